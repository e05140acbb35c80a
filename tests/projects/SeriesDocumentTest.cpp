// The series document saved with its copies, and a work joining the series, with no window: the
// plain calls must write what the window's series commands write.
#include "projects/SeriesDocument.h"

#include "core/CompressedCopy.h"
#include "core/ProgramSettings.h"
#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "projects/SafetyCopies.h"
#include "work/OpenWork.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::string p(const QString& relative) { return S(testenv::path(relative)); }

struct SeriesFolders {
    SeriesFolders()
    {
        for (const char* folder : {"Works", "Backups", "BlackBox"})
            QDir().mkpath(testenv::path(QLatin1String(folder)));
        prefs.Settings.BackupDir = p(QStringLiteral("Backups/"));
        prefs.Paths.BlackBoxDir = p(QStringLiteral("BlackBox/"));
        prefs.Settings.EnableBlackBox = true;
    }
    TProgramSettings prefs;
};

} // namespace

// The rows as the list holds them (a missing work, a work twice) are saved as
// the works that exist, each once, in order; the black box keeps the document as it was, the
// compressed copy holds it as saved and the previous copy moves to its ".last" name on rotation.
TEST(SeriesDocument, SaveWritesTheDocumentItsAuditLineAndItsCopies)
{
    SeriesFolders f;
    const std::string a = S(testenv::writeFile(QStringLiteral("Works/A.quil"), "[Properties]\r\nTitle=A\r\n"));
    const std::string b = S(testenv::writeFile(QStringLiteral("Works/B.quil"), "[Properties]\r\nTitle=B\r\n"));
    const QString series = testenv::writeFile(QStringLiteral("Works/Saga.qlSeries"),
                                              "[Properties]\r\nTitle=Saga\r\n[Content]\r\nCount=1\r\n1=" +
                                                  QByteArray::fromStdString(a) + "\r\n");
    const QByteArray before = testenv::readFile(series);
    const std::string file = S(series);

    TOpenWork work;
    work.ProjectFileName = b;
    work.SeriesModified = true;
    const std::vector<std::string> rows = {a, p(QStringLiteral("Works/Gone.quil")), b, a};
    std::vector<std::string> shown{a};
    std::string why;
    ASSERT_TRUE(SaveSeriesDocument(work, f.prefs, file, rows, shown, &why)) << why;
    EXPECT_EQ(shown, (std::vector<std::string>{a, b})) << "what was written is what the list shows from now on";

    const std::string t = platform::dateTimeText(testenv::clock().now());
    EXPECT_EQ(testenv::readFile(series).toStdString(),
              "[Properties]\r\nTitle=Saga\r\nCurrent=" + b + "\r\nModifiedOn=" + t + "\r\n\r\n[Content]\r\nCount=2\r\n1=" +
                  a + "\r\n2=" + b + "\r\n\r\n[AuditLog]\r\nCount=1\r\n1=" + t + "|SAVED|File||||\r\n\r\n");
    EXPECT_EQ(work.SeriesFileName, file);
    EXPECT_FALSE(work.SeriesModified);
    EXPECT_EQ(f.prefs.Settings.LastSeries, file);
    EXPECT_EQ(testenv::readFile(Q(BlackBoxName(f.prefs.Paths.BlackBoxDir, file))), before);

    const std::string backup = p(QStringLiteral("Backups/Saga.seriesBak"));
    const std::string inflated = DecompressFile(backup);
    ASSERT_FALSE(inflated.empty());
    EXPECT_EQ(testenv::readFile(Q(inflated)), testenv::readFile(series));
    EXPECT_FALSE(QFileInfo::exists(testenv::path(QStringLiteral("Works/Saga.~Stmp"))));

    const QByteArray copy = testenv::readFile(Q(backup));
    RotateSeriesBackup(SeriesBackupFolder(work, f.prefs.Settings), file);
    EXPECT_FALSE(QFileInfo::exists(Q(backup)));
    EXPECT_EQ(testenv::readFile(testenv::path(QStringLiteral("Backups/Saga.last.seriesBAK"))), copy);
}

// A document that cannot be written leaves the series marked as changed and says why.
TEST(SeriesDocument, AFailedSaveKeepsTheSeriesChanged)
{
    SeriesFolders f;
    testenv::writeFile(QStringLiteral("Blocker"), "a file, not a folder");
    const std::string unwritable = p(QStringLiteral("Blocker/Saga.qlSeries"));
    TOpenWork work;
    work.SeriesModified = true;
    std::string why;
    std::vector<std::string> shown;
    EXPECT_FALSE(SaveSeriesDocument(work, f.prefs, unwritable, {}, shown, &why));
    EXPECT_NE(why.find(unwritable), std::string::npos) << why;
    EXPECT_TRUE(work.SeriesModified);
    EXPECT_FALSE(QFileInfo::exists(testenv::path(QStringLiteral("Backups/Saga.seriesBak"))));
}

// A work without a count is counted once from its chapters and keeps the count; it learns its
// series, and so does the open work's document when it is that work.
TEST(SeriesDocument, AJoiningWorkIsCountedOnceAndLearnsItsSeries)
{
    SeriesFolders f;
    const std::string series = S(testenv::writeFile(QStringLiteral("Works/Saga.qlSeries"), "[Properties]\r\n"));
    const std::string file = S(testenv::writeFile(
        QStringLiteral("Works/B.quil"),
        "[Properties]\r\nTitle=Book Two\r\n[Project]\r\nWordGoal=900\r\n[ChapterList]\r\nCount=2\r\n1={C1}\r\n2={C2}\r\n"
        "[{C1}]\r\nTitle=One\r\n[{C1}_Content]\r\nCount=2\r\n1=one two\r\n2=three\r\n"
        "[{C2}]\r\nTitle=Two\r\n[{C2}_Content]\r\nCount=1\r\n1=four\r\n"));
    TOpenWork work;
    work.SeriesFileName = series;
    work.ProjectFileName = file;
    work.ProjectIni = std::make_unique<TBigIniFile>(file);

    std::vector<std::string> counted;
    std::vector<std::string> statuses;
    TSeriesEntryHooks hooks;
    hooks.Documents = &f.prefs.SideDocuments;
    hooks.Status = [&statuses](const std::string& s) { statuses.push_back(s); };
    hooks.CountWords = [&counted](const std::string& text) {
        counted.push_back(text);
        return static_cast<int>(std::count(text.begin(), text.end(), ' ') + 1 + std::count(text.begin(), text.end(), '\n'));
    };
    const TSeriesEntry entry = JoinWorkToSeries(work, file, hooks);
    EXPECT_EQ(entry.Title, "Book Two");
    EXPECT_EQ(entry.Words, 4);
    EXPECT_EQ(entry.Goal, 900);
    EXPECT_EQ(counted, (std::vector<std::string>{"one two\r\nthree", "four"}));
    EXPECT_EQ(statuses, (std::vector<std::string>{"Reading project contents...", "Reading chapter One",
                                                  "Reading chapter Two"}));
    EXPECT_TRUE(work.SeriesModified);
    EXPECT_EQ(TBigIniFile(file).ReadInteger("Project", "CurrentWC", -1), 4);
    EXPECT_EQ(TBigIniFile(file).ReadString("Project", "SeriesDoc", ""), series);
    EXPECT_EQ(work.ProjectIni->ReadString("Project", "SeriesDoc", ""), series);
    EXPECT_EQ(work.ProjectIni->ReadInteger("Project", "CurrentWC", -1), 4);
    TStrings audit;
    TBigIniFile(series).ReadNumberedList("AuditLog", audit);
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_NE(audit[0].find("|ADDED|" + file), std::string::npos);

    // The count is kept: the next join reads it and counts nothing.
    counted.clear();
    EXPECT_EQ(JoinWorkToSeries(work, file, hooks).Words, 4);
    EXPECT_TRUE(counted.empty());
}
