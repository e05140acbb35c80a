// The work's file opened into the open work and saved back with its safety copies, with no window:
// the open is the window's own, and a save given nothing a window shows keeps the file's favourites,
// to-do list and layout.
#include "projects/WorkFile.h"

#include "core/ArchiveRoutines.h"
#include "core/Settings.h"
#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "reports/AuditLog.h"
#include "reports/WordCount.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <zlib.h>

namespace {

const QString kFolder = QStringLiteral("projects/sameoutput/");

// A golden work of the window's save, its folders in this test's home.
QByteArray golden(const char* name)
{
    QByteArray bytes = testenv::readFile(testenv::fixture(kFolder + QLatin1String(name)));
    return bytes.replace("<home>", testenv::home().toUtf8());
}

QByteArray inflated(const QByteArray& copy)
{
    QByteArray out(64 * 1024 * 1024, '\0');
    uLongf size = static_cast<uLongf>(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(copy.constData()),
                   static_cast<uLong>(copy.size())) != Z_OK)
        return "not a compressed copy";
    out.resize(static_cast<qsizetype>(size));
    return out;
}

// The content of the one entry `entry` of a zip archive.
QByteArray zipped(const QString& zip, const QString& entry)
{
    static int n = 0;
    const QString out = testenv::path(QStringLiteral("unzipped%1").arg(++n));
    if (!UnzipFile(S(zip), S(out)))
        return QByteArray("<no archive>");
    return testenv::readFile(out + QLatin1Char('/') + entry);
}

// The work's words as its chapter list counts them: every chapter that counts, by the one rule.
int workWords(const TOpenWork& work)
{
    TStrings chapters;
    work.ProjectIni->ReadNumberedList("ChapterList", chapters);
    std::vector<std::string> texts;
    std::vector<TChapterText> counted;
    texts.reserve(chapters.size());
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        const TChapterLoad c = ReadChapterLoad(*work.ProjectIni, chapters[i], static_cast<int>(i));
        texts.push_back(work.Chapters->GetChapterText(chapters[i]));
        counted.push_back({texts.back(), ChapterCounts(c.StateIndex, work.ProjectIni->ReadBool(c.GUID, "DisIncluded", false))});
    }
    TWordCountDepth depth;
    return RecountProjectWords(counted, TWordCountSettings{}, depth);
}

// What a window hands the save of a work it shows: its count. The favourites, the to-do list and the
// sizes stay as the file holds them.
TWorkShown counted(const TOpenWork& work)
{
    TWorkShown shown;
    shown.ProjectWords = workWords(work);
    return shown;
}

struct Folders {
    Folders()
    {
        for (const char* folder : {"Works", "Backups", "Exports", "Media", "Documents/Interchange"})
            QDir().mkpath(testenv::path(QLatin1String(folder)));
        settings.BackupDir = S(testenv::path(QStringLiteral("Backups/")));
        settings.ExportDir = S(testenv::path(QStringLiteral("Exports/")));
        settings.MediaDir = S(testenv::path(QStringLiteral("Media/")));
        settings.DocumentDir = S(testenv::path(QStringLiteral("Works/")));
        settings.EnableQuilBak = true;
        settings.Author = "Ann Writer";
    }
    TSettings settings;
};

} // namespace

// Opened, the shown chapter given one more line, saved: the file is the window's resave to the byte;
// the compressed copy holds the file as the save wrote it, the black box the file as it was, the
// running zip the file as saved, and each keeps the copy it replaced as its previous generation.
// A second save with nothing changed writes no new generation.
TEST(WorkFileRoundTrip, OpenChangeAndSaveWriteTheWindowsFileAndSafetyCopies)
{
    Folders f;
    const QString file = testenv::writeFile(QStringLiteral("Works/Harbour.quil"), golden("opened.quil"));
    const QByteArray asOpened = testenv::readFile(file);
    const QString backups = testenv::path(QStringLiteral("Backups/"));
    const QString blackBox = testenv::path(QStringLiteral("BlackBox/"));
    // The generations an earlier save left.
    testenv::writeFile(QStringLiteral("Backups/Harbour.quilBak"), "the earlier compressed copy");
    testenv::writeFile(QStringLiteral("BlackBox/Harbour.quil"), "the earlier black-box copy");
    ASSERT_TRUE(ZipFiles(S(backups + QStringLiteral("Harbour.zip")), S(testenv::path(QStringLiteral("Works/Old"))),
                         TStrings{S(testenv::writeFile(QStringLiteral("Works/Old/Harbour.quil"), "earlier"))}));

    TOpenWork work;
    std::string why;
    TWorkOpened opened;
    ASSERT_TRUE(OpenWorkFile(work, f.settings, S(file), &why, &opened)) << why;
    EXPECT_EQ(work.ProjectFileName, S(file));
    EXPECT_EQ(work.ProjectBackupDir, S(backups));
    EXPECT_EQ(work.ProjectGUID, "{GUID-1}");
    EXPECT_FALSE(work.IsModified());
    EXPECT_EQ(work.DailyStartCount, 0);
    EXPECT_TRUE(opened.Missing.empty());
    TStrings chapters;
    work.ProjectIni->ReadNumberedList("ChapterList", chapters);
    ASSERT_EQ(chapters.size(), 4u);
    for (const std::string& guid : chapters) {
        TStrings lines;
        work.ProjectIni->ReadNumberedList(guid + "_Content", lines);
        ASSERT_NE(work.Chapters->GetChapterLines(guid), nullptr) << guid;
        EXPECT_EQ(*work.Chapters->GetChapterLines(guid), lines) << guid;
    }
    EXPECT_EQ(testenv::readFile(file), asOpened) << "opening writes nothing";

    // The writer adds to the chapter the window shows, which commits it.
    ASSERT_EQ(opened.Layout.CurrentChapter, 3);
    const std::string shown = chapters[3];
    std::vector<std::string> lines = *work.Chapters->GetChapterLines(shown);
    lines.back() += "One more line.";
    work.ProjectIni->WriteNumberedList(shown + "_Content", lines);
    work.Chapters->SetChapterLines(shown, lines);
    work.SetModified(true);

    TWorkSaveCopies copies;
    copies.Safety.AutoBackup = true;
    copies.Safety.BlackBox = true;
    copies.Safety.BlackBoxDir = S(blackBox);
    std::vector<std::string> warnings;
    copies.Services.NotifyWarning = [&warnings](const std::string& text) { warnings.push_back(text); };
    copies.Unchanged = WorkUnchanged(work, S(file), false);
    EXPECT_FALSE(copies.Unchanged);
    ASSERT_TRUE(SaveWorkFile(work, f.settings, S(file), counted(work), copies));
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(f.settings.LastFile, S(file));
    const QByteArray saved = testenv::readFile(file);

    // The window's save ends with its line in the log.
    ASSERT_TRUE(AddAuditEntry(work.ProjectIni.get(), work.ProjectFileName, "Saved", work.ProjectFileName,
                              f.settings.Author, platform::clock().now()));
    EXPECT_EQ(testenv::readFile(file).toStdString(), golden("resaved.quil").toStdString());

    EXPECT_EQ(inflated(testenv::readFile(backups + QStringLiteral("Harbour.quilBak"))), saved);
    EXPECT_EQ(testenv::readFile(backups + QStringLiteral("Harbour.last.quilBak")), "the earlier compressed copy");
    EXPECT_EQ(testenv::readFile(blackBox + QStringLiteral("Harbour.quil")), asOpened);
    EXPECT_EQ(testenv::readFile(blackBox + QStringLiteral("Harbour.last.quil")), "the earlier black-box copy");
    EXPECT_EQ(zipped(backups + QStringLiteral("Harbour.zip"), QStringLiteral("Harbour.quil")), saved);
    EXPECT_EQ(zipped(backups + QStringLiteral("Harbour.Last.zip"), QStringLiteral("Harbour.quil")), "earlier");
    EXPECT_TRUE(QDir(testenv::path(QStringLiteral("Works"))).entryList({QStringLiteral("*.~tmp")}).isEmpty());

    // Saved again with nothing changed: the file and every generation stay as they are.
    // As the window's save ends.
    work.SetModified(false);
    work.SavedRevision = work.ProjectIni->Revision();
    const QByteArray before = testenv::readFile(file);
    const QStringList copyNames = {QStringLiteral("Harbour.quilBak"), QStringLiteral("Harbour.last.quilBak"),
                                   QStringLiteral("Harbour.zip"), QStringLiteral("Harbour.Last.zip")};
    std::vector<QByteArray> generations;
    for (const QString& name : copyNames)
        generations.push_back(testenv::readFile(backups + name));
    generations.push_back(testenv::readFile(blackBox + QStringLiteral("Harbour.last.quil")));
    copies.Unchanged = WorkUnchanged(work, S(file), false);
    EXPECT_TRUE(copies.Unchanged);
    ASSERT_TRUE(SaveWorkFile(work, f.settings, S(file), counted(work), copies));
    EXPECT_EQ(testenv::readFile(file), before);
    for (int i = 0; i < copyNames.size(); ++i)
        EXPECT_EQ(testenv::readFile(backups + copyNames[i]), generations[static_cast<std::size_t>(i)]) << S(copyNames[i]);
    EXPECT_EQ(testenv::readFile(blackBox + QStringLiteral("Harbour.last.quil")), generations.back());
}

// A file that is no whole work is refused before anything is taken from it or written because of it.
TEST(WorkFileRoundTrip, AFileThatIsNoWholeWorkIsRefusedAndTheWorkLeftEmpty)
{
    Folders f;
    QByteArray cut = golden("opened.quil");
    cut.truncate(cut.indexOf("[AuditLog]") + 20);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut short", cut},
        {"binary", QByteArray("\x01\x02\x03 not text", 13)},
        {"foreign", "[Fruit]\r\nApple=1\r\n\r\n"},
    };
    for (const auto& c : cases) {
        const QString file = testenv::writeFile(QStringLiteral("Works/Harbour.quil"), c.bytes);
        TOpenWork work;
        std::string why;
        EXPECT_FALSE(OpenWorkFile(work, f.settings, S(file), &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
        EXPECT_EQ(work.ProjectIni, nullptr) << c.name;
        EXPECT_TRUE(work.ProjectFileName.empty()) << c.name;
        EXPECT_EQ(testenv::readFile(file), c.bytes) << c.name;
    }
}

// The plain open gives every chapter of the order its record, as the load of the window makes it;
// the save writes each chapter's marker from the work's record.
TEST(WorkFileRoundTrip, TheOpenGivesEachChapterItsRecordAndTheSaveWritesTheWorksMarkers)
{
    Folders f;
    const QString file = testenv::writeFile(QStringLiteral("Works/Harbour.quil"), golden("opened.quil"));
    TOpenWork work;
    std::string why;
    TWorkOpened opened;
    ASSERT_TRUE(OpenWorkFile(work, f.settings, S(file), &why, &opened)) << why;
    TStrings chapters;
    work.ProjectIni->ReadNumberedList("ChapterList", chapters);
    const TChapterRows rows = work.ChapterRows();
    ASSERT_EQ(rows.size(), chapters.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TChapterLoad c = ReadChapterLoad(*work.ProjectIni, chapters[i], static_cast<int>(i));
        EXPECT_EQ(rows[i].GUID, chapters[i]);
        EXPECT_EQ(rows[i].Title, c.Title) << i;
        EXPECT_EQ(rows[i].Flag, c.Flag) << i;
        EXPECT_EQ(rows[i].StateIndex, c.StateIndex) << i;
        EXPECT_EQ(rows[i].GoalState, "FALSE") << i;
    }

    ASSERT_GE(chapters.size(), 2u);
    work.ChangeChapterLine(chapters[1], [](TChapterLine& line) { line.Flag = 17; });
    ASSERT_TRUE(SaveWorkFile(work, f.settings, S(file), counted(work), {}));
    EXPECT_EQ(TBigIniFile(S(file)).ReadString(chapters[1], "Flag", "<none>"), "17");
}
