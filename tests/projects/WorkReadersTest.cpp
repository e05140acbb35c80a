// Every command that reads or changes a work that is not the open one (a series' member added or
// loaded, a work given to the registry, a compressed copy restored) reads it as the open does and
// writes no more than the keys it owns: a work holding a DOS end mark in a chapter's text keeps every
// byte past it, and one holding a control byte in a value the work is built on is refused untouched.
// Chapter files are read the same way.
#include "core/SharedDocuments.h"
#include "ProjectsTestSupport.h"

#include "chapters/ChapterEditor.h"
#include "chapters/ChapterFile.h"
#include "chapters/ChaptersFront.h"
#include "core/CompressedCopy.h"
#include "markup/ChapterImport.h"
#include "platform/Clock.h"
#include "projects/SafetyCopies.h"
#include "projects/Series.h"
#include "projects/SeriesDocument.h"
#include "projects/WorkFile.h"
#include "projects/WorkFileKeys.h"
#include "tools/WorksRegistry.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"

#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <random>

namespace {

const QByteArray nul(1, '\0');

// The sample work as the program saved it, without the cached word count and the GUID, which the
// commands below then write.
QByteArray sample()
{
    QByteArray bytes = testenv::readFile(testenv::fixture(QStringLiteral("projects/sameoutput/opened.quil")));
    bytes.replace("<home>", testenv::home().toUtf8());
    for (const QByteArray& line : {QByteArray("CurrentWC=155\r\n"), QByteArray("GUID={GUID-1}\r\n")}) {
        EXPECT_TRUE(bytes.contains(line));
        bytes.replace(line, "");
    }
    return bytes;
}

// The work with `from` replaced by `to`.
QByteArray changed(const QByteArray& from, const QByteArray& to)
{
    QByteArray bytes = sample();
    EXPECT_TRUE(bytes.contains(from)) << from.toStdString();
    return bytes.replace(from, to);
}

// The bytes without the lines of `keys`, which a command owns.
QByteArray withoutKeys(QByteArray bytes, const QList<QByteArray>& keys)
{
    for (const QByteArray& key : keys) {
        for (qsizetype at = bytes.indexOf("\r\n" + key + "="); at >= 0; at = bytes.indexOf("\r\n" + key + "=")) {
            const qsizetype end = bytes.indexOf("\r\n", at + 2);
            bytes.remove(at, end - at);
        }
    }
    return bytes;
}

bool holdsControlBytes(const QByteArray& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f';
    });
}

int countWords(const std::string& text)
{
    int words = 0;
    bool inWord = false;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\r' || c == '\n' || c == '\t';
        words += !space && !inWord;
        inWord = !space;
    }
    return words;
}

std::string seriesDocument()
{
    return S(testenv::writeFile(QStringLiteral("Works/Saga.qlSeries"),
                                "[Properties]\r\nTitle=Saga\r\n\r\n[Content]\r\nCount=0\r\n\r\n"));
}

// What a command did with the work: read it (false: refused it) and, read, what it found.
struct TRead {
    bool read = false;
    std::int64_t words = -1;
};

struct TCommand {
    const char* what;
    // The keys it owns in the work's file.
    QList<QByteArray> owns;
    // Runs the command on the work's file; returns the file to compare with the work's bytes before
    // (the work itself, or the copy the command made of it).
    std::function<QString(const QString& work, TRead& read)> run;
};

std::vector<TCommand> commands()
{
    return {
        {"Series > Add",
         {"SeriesDoc", "CurrentWC"},
         [](const QString& work, TRead& read) {
             TOpenWork open;
             open.SeriesFileName = seriesDocument();
             TSeriesEntryHooks hooks;
             hooks.CountWords = countWords;
             const TSeriesEntry entry = JoinWorkToSeries(open, S(work), hooks);
             read.read = entry.Refused.empty();
             read.words = entry.Words;
             EXPECT_EQ(entry.NotWritten, "");
             return work;
         }},
        {"loading a series that lists it",
         {"SeriesDoc", "CurrentWC"},
         [](const QString& work, TRead& read) {
             const QString series = testenv::writeFile(QStringLiteral("Works/Saga.qlSeries"),
                                                       "[Properties]\r\nTitle=Saga\r\n\r\n[Content]\r\nCount=1\r\n1=" +
                                                           work.toUtf8() + "\r\n\r\n");
             ScriptedAnswerer answers;
             Studio s;
             answers.then(7); // Load first in series? No
             s.projects().series().LoadSeries(S(series));
             EXPECT_TRUE(answers.allAnswered());
             // Listed either way: a work left out would leave the series at its next save.
             EXPECT_EQ(s.w.ui.lvSeries->topLevelItemCount(), 1);
             // Counted when read; a work refused is listed uncounted.
             read.read = s.w.ui.lvSeries->topLevelItemCount() == 1 &&
                         s.w.ui.lvSeries->topLevelItem(0)->text(scDataWC).toInt() > 0;
             return work;
         }},
        {"the registry's Add Existing Files",
         {"GUID"},
         [](const QString& work, TRead& read) {
             const std::string registry = S(testenv::path(QStringLiteral("Works/Registry.qlrDOC")));
             QFile::remove(Q(registry));
             TSharedDocuments documents;
             RegisterWork(documents.Of(registry), S(work), TRegisterWorkHooks{});
             TStrings listed;
             TBigIniFile(registry).ReadNumberedList("Contents", listed);
             read.read = listed.size() == 1 && TBigIniFile(registry).ReadString(listed[0], "Filename", "") == S(work);
             return work;
         }},
        {"Restore Project from Backup file",
         {},
         [](const QString& work, TRead& read) {
             const QString working = testenv::path(QStringLiteral("Backups/Harbour.copy"));
             QFile::remove(working);
             EXPECT_TRUE(QFile::copy(work, working));
             const std::string bak = S(testenv::path(QStringLiteral("Backups/Harbour.quilBak")));
             bool written = false;
             CompressFile(bak, S(working), &written);
             EXPECT_TRUE(written);
             const QString target = testenv::path(QStringLiteral("Works/Restored.quil"));
             QFile::remove(target);
             ScriptedAnswerer answers;
             answers.then(1, Q(bak)).then(1, target);
             TSafetyCopyState state;
             state.ProjectBackupDir = S(testenv::path(QStringLiteral("Backups/")));
             TSafetyCopyServices services;
             services.AskYes = [](const std::string&) { return false; };
             actFileRestoreBakExecute(state, services);
             read.read = true;
             return target;
         }},
    };
}

struct TWorkCase {
    const char* what;
    QByteArray bytes;
    bool refused; // a control byte where the work is built on it
};

std::vector<TWorkCase> works()
{
    return {
        {"an end mark in a chapter's text",
         changed("2=[SCENE]Dawn on the pier[/SCENE]", "2=[SCENE]Dawn\x1A on the pier[/SCENE]"), false},
        {"a vertical tab in a chapter's count", changed("[{GUID-3}_Content]\r\nCount=15", "[{GUID-3}_Content]\r\nCount=1\x0B" "5"),
         true},
        {"a SOH in a GUID of the chapter list", changed("2={GUID-3}", "2={GUID\x01-3}"), true},
        {"a NUL in a favourite", changed("[Favorites]\r\nCount=0", "[Favorites]\r\nCount=1\r\n1={GUID-4}" + nul), true},
        {"a control byte in a value naming a record", changed("PlanGUID=\r\n", "PlanGUID={GUID-\x02" "5}\r\n"), true},
        {"a control byte in a key", changed("LastSearch=", "Last\x01Search="), true},
    };
}

} // namespace

TEST(WorkReaders, EveryCommandOnAnotherWorkReadsItWholeAndWritesOnlyItsKeys)
{
    // The words of the work as every chapter holds them, end mark or not.
    std::int64_t words = 0;
    {
        const QString clean = testenv::writeFile(QStringLiteral("Works/Clean.quil"), sample());
        TOpenWork open;
        open.SeriesFileName = seriesDocument();
        TSeriesEntryHooks hooks;
        hooks.CountWords = countWords;
        words = JoinWorkToSeries(open, S(clean), hooks).Words;
        ASSERT_GT(words, 100);
    }
    for (const TCommand& command : commands()) {
        for (const TWorkCase& w : works()) {
            SCOPED_TRACE(std::string(command.what) + ", " + w.what);
            const QString file = testenv::writeFile(QStringLiteral("Works/Harbour.quil"), w.bytes);
            TRead read;
            const QString after = command.run(file, read);
            const QByteArray bytes = testenv::readFile(after);
            EXPECT_EQ(withoutKeys(bytes, command.owns), w.bytes) << "no more than the keys it owns";
            if (std::string(command.what) == "Restore Project from Backup file")
                continue;
            EXPECT_EQ(read.read, !w.refused);
            if (w.refused) {
                EXPECT_EQ(bytes, w.bytes) << "a work refused is left untouched";
                continue;
            }
            for (const QByteArray& key : command.owns)
                EXPECT_TRUE(bytes.contains("\r\n" + key + "=")) << key.toStdString();
            if (read.words >= 0)
                EXPECT_EQ(read.words, words) << "every chapter counted, past the end mark";
        }
    }
}

// The keys are written into the work's own lines whatever its form: a key it holds keeps its place,
// one it lacks ends its section, a section it lacks ends the file; nothing else changes.
TEST(WorkReaders, KeysGoIntoTheLinesTheyOwn)
{
    const struct {
        const char* what;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"a key held", "[ChapterList]\r\nCount=0\r\n\r\n[Project]\r\nSeriesDoc=old\r\nX=1\r\n\r\n",
         "[ChapterList]\r\nCount=0\r\n\r\n[Project]\r\nSeriesDoc=S\r\nX=1\r\n\r\n"},
        {"a key lacking, line ends of another system", "[ChapterList]\nCount=0\n\n[Project]\nX=1\n\n[Options]\nY=2\n",
         "[ChapterList]\nCount=0\n\n[Project]\nX=1\nSeriesDoc=S\n\n[Options]\nY=2\n"},
        {"a section lacking, no last line break", "[ChapterList]\r\nCount=0", "[ChapterList]\r\nCount=0\r\n[Project]\r\nSeriesDoc=S\r\n\r\n"},
        {"a repeated section, an end mark", "[Project]\r\nA=1\x1A\r\n[ChapterList]\r\nCount=0\r\n[project]\r\nSeriesDoc=no\r\n",
         "[Project]\r\nA=1\x1A\r\nSeriesDoc=S\r\n[ChapterList]\r\nCount=0\r\n[project]\r\nSeriesDoc=no\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = testenv::writeFile(QStringLiteral("Works/Keys.quil"), c.before);
        EXPECT_EQ(WriteWorkFileKeys(S(file), {{"Project", "SeriesDoc", "S"}}), "");
        EXPECT_EQ(testenv::readFile(file), c.after);
        EXPECT_EQ(WriteWorkFileKeys(S(file), {{"Project", "SeriesDoc", "S"}}), "") << "held already";
        EXPECT_EQ(testenv::readFile(file), c.after);
    }
    // A work the open refuses takes nothing.
    const QByteArray cut = "[Properties]\r\nDiscontinuedOn=1\r\n\r\n[ChapterList]\r\nCount=2\r\n1={A}\r\n";
    const QString file = testenv::writeFile(QStringLiteral("Works/Cut.quil"), cut);
    EXPECT_NE(WriteWorkFileKeys(S(file), {{"Project", "SeriesDoc", "S"}}), "");
    EXPECT_EQ(testenv::readFile(file), cut);
}

namespace {

const QByteArray kChapterFile = "[Chapter]\r\nGUID={6C1E2A54-3B7D-4F0A-9E21-5A8C0D7B1F07}\r\nTitle=Storm\r\n\r\n"
                                "[Chapter_Plan]\r\nCount=0\r\nPlanGUID=\r\n\r\n[Chapter_Notes]\r\nCount=0\r\n\r\n"
                                "[Chapter_Content]\r\nCount=3\r\n1=Thunder\x1A over the bay.\r\n2=Rain on the slates.\r\n"
                                "3=Then quiet.\r\n\r\n";
const TStrings kChapterLines = {"Thunder over the bay.", "Rain on the slates.", "Then quiet."};

struct TChapterCase {
    const char* what;
    QByteArray bytes;
    bool refused;
};

std::vector<TChapterCase> chapterFiles()
{
    const auto with = [](const QByteArray& from, const QByteArray& to) {
        QByteArray bytes = kChapterFile;
        EXPECT_TRUE(bytes.contains(from));
        return bytes.replace(from, to);
    };
    return {
        {"an end mark in the text", kChapterFile, false},
        {"a vertical tab in the text's count", with("Count=3", "Count=3\x0B"), true},
        {"a SOH in its GUID", with("GUID={6C1E2A54", "GUID={6C1E\x01" "2A54"), true},
        {"binary data", "\x89PNG\r\n\x1A\n" + nul + "IHDR", true},
    };
}

} // namespace

// A chapter file imported as a new chapter or over the shown one brings its whole text, past an end
// mark; one whose count or GUID holds a control byte is refused with the chapter as it was. The file
// is never written.
TEST(WorkReaders, ChapterFilesAreReadWholeOrRefusedUntouched)
{
    for (const TChapterCase& c : chapterFiles()) {
        SCOPED_TRACE(c.what);
        const QString chapterFile = testenv::writeFile(QStringLiteral("In/Storm.vekChap"), c.bytes);
        {
            ScriptedAnswerer answers;
            Studio s;
            s.newWork(answers, QStringLiteral("Works/Novel.quil"));
            const TStrings before = s.w.work().List(TRecordList::Chapters);
            const TChapterFileImport in = ImportChapterFileAsNew(s.w.work(), s.w.chapters().chapterRows(),
                                                                 S(chapterFile), testenv::clock().now());
            EXPECT_EQ(in.result == TChapterFileImport::Result::Refused, c.refused) << in.why;
            if (!c.refused) {
                EXPECT_EQ(*s.w.work().Chapters->GetChapterLines(in.guid), kChapterLines);
            } else {
                EXPECT_EQ(s.w.work().List(TRecordList::Chapters), before);
            }
        }
        {
            ScriptedAnswerer answers;
            Studio s;
            s.newWork(answers, QStringLiteral("Works/Novel.quil"));
            s.projects().tmrSelectorTimer();
            s.w.ui.lvProject->topLevelItem(0)->setSelected(true);
            s.w.ui.lvProject->setCurrentItem(s.w.ui.lvProject->topLevelItem(0));
            const std::string guid = s.w.work().List(TRecordList::Chapters).front();
            s.w.ui.rtfEditor->SetText("Mine.");
            s.projects().SaveCurrentChapter();
            const std::string mine = s.w.work().Chapters->GetChapterText(guid);
            ASSERT_EQ(mine.rfind("Mine.", 0), 0u);
            answers.then(1, chapterFile);
            if (c.refused)
                answers.then(1); // the warning
            else
                answers.then(6).then(6); // the ID mismatch, the overwrite
            s.trigger("actImportCurrentVekChap");
            EXPECT_TRUE(answers.allAnswered());
            if (c.refused) {
                EXPECT_EQ(s.w.work().Chapters->GetChapterText(guid), mine);
                EXPECT_TRUE(answers.texts().join(' ').contains(QStringLiteral("was left as it was")));
            } else {
                EXPECT_EQ(*s.w.work().Chapters->GetChapterLines(guid), kChapterLines);
            }
        }
        EXPECT_EQ(testenv::readFile(chapterFile), c.bytes);
    }
}

// A chapter written as a chapter file over one that holds an end mark keeps what the file holds
// beyond the chapter's own keys and lists.
TEST(WorkReaders, AChapterFileWrittenOverAnotherKeepsWhatLiesPastItsEndMark)
{
    const QString file = testenv::writeFile(QStringLiteral("Out/Storm.vekChap"), kChapterFile + "[Mine]\r\nNote=kept\r\n\r\n");
    TBigIniFile project(S(testenv::path(QStringLiteral("Works/P.quil"))));
    project.WriteString("{C}", "Title", "Storm");
    project.WriteNumberedList("{C}_Content", {"New text."});
    std::string why;
    ASSERT_TRUE(WriteChapterFile(project, "{C}", S(file), testenv::clock().now(), &why)) << why;
    const TBigIniFile written(S(file));
    EXPECT_EQ(written.ReadString("Mine", "Note", ""), "kept");
    TStrings content;
    written.ReadNumberedList("Chapter_Content", content);
    EXPECT_EQ(content, TStrings{"New text."});
}

// Random control bytes put anywhere into the sample work: the open and every reader of another work
// decide alike. A work refused is left as it was; one opened holds every chapter with all its words,
// keeps the file as it was beside it when it dropped anything, and once saved holds no control byte
// and opens with the same chapters. A series joining it writes its keys alone.
TEST(WorkReaders, RandomControlBytesNeverCostAChapter)
{
    TSettings settings;
    settings.BackupDir = S(testenv::path(QStringLiteral("Backups/")));
    settings.ExportDir = S(testenv::path(QStringLiteral("Exports/")));
    settings.MediaDir = S(testenv::path(QStringLiteral("Media/")));
    settings.DocumentDir = S(testenv::path(QStringLiteral("Works/")));
    settings.EnableQuilBak = false;
    for (const char* folder : {"Works", "Backups", "Exports", "Media", "Random"})
        QDir().mkpath(testenv::path(QLatin1String(folder)));
    const QByteArray base = sample();
    const auto squeezed = [](const std::string& text) {
        std::string out;
        for (const char c : text)
            if (static_cast<unsigned char>(c) > ' ')
                out += c;
        return out;
    };
    std::map<std::string, std::string> chapters;
    TStrings order;
    {
        const QString file = testenv::writeFile(QStringLiteral("Random/Base.quil"), base);
        TOpenWork work;
        std::string why;
        ASSERT_TRUE(OpenWorkFile(work, settings, S(file), &why)) << why;
        order = work.List(TRecordList::Chapters);
        for (const std::string& guid : order)
            chapters[guid] = squeezed(work.Chapters->GetChapterText(guid));
    }
    const auto sameChapters = [&](const TOpenWork& work) {
        EXPECT_EQ(work.List(TRecordList::Chapters), order);
        for (const std::string& guid : work.List(TRecordList::Chapters))
            EXPECT_EQ(squeezed(work.Chapters->GetChapterText(guid)), chapters[guid]) << guid;
    };

    const std::vector<char> controls = {'\0', '\x01', '\x02', '\x08', '\x0B', '\x1A', '\x1B', '\x1F'};
    std::mt19937 rng(20250611u);
    for (int round = 0; round < 80; ++round) {
        // One to three bytes, most of them in values.
        QByteArray bytes = base;
        const int count = std::uniform_int_distribution<int>(1, 3)(rng);
        for (int i = 0; i < count; ++i) {
            const QList<QByteArray> now = bytes.split('\n');
            const int line = std::uniform_int_distribution<int>(0, static_cast<int>(now.size()) - 1)(rng);
            qsizetype start = 0;
            for (int l = 0; l < line; ++l)
                start += now[l].size() + 1;
            const QByteArray& text = now[line];
            const qsizetype eq = text.indexOf('=');
            const bool inValue = eq >= 0 && std::uniform_int_distribution<int>(0, 3)(rng) > 0;
            const qsizetype from = inValue ? eq + 1 : 0;
            const qsizetype to = std::max(from, text.endsWith('\r') ? text.size() - 1 : text.size());
            qsizetype at = start + std::uniform_int_distribution<qsizetype>(from, to)(rng);
            // Between two characters, as a writer or a program puts one: a byte inside a
            // character's UTF-8 would make the file no UTF-8, read then as Windows-1252.
            while (at < bytes.size() && (static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80)
                ++at;
            bytes.insert(at, controls[std::uniform_int_distribution<std::size_t>(0, controls.size() - 1)(rng)]);
        }
        SCOPED_TRACE("round " + std::to_string(round));
        const QString name = QStringLiteral("Random/W%1.quil").arg(round);
        const QString file = testenv::writeFile(name, bytes);
        const QString member = testenv::writeFile(QStringLiteral("Random/M%1.quil").arg(round), bytes);

        TOpenWork work;
        std::string why;
        TWorkOpened opened;
        const bool opens = OpenWorkFile(work, settings, S(file), &why, &opened);

        TOpenWork other;
        other.SeriesFileName = seriesDocument();
        const TSeriesEntry joined = JoinWorkToSeries(other, S(member), TSeriesEntryHooks{});
        EXPECT_EQ(joined.Refused.empty(), opens) << joined.Refused << " / " << why;
        EXPECT_EQ(withoutKeys(testenv::readFile(member), {"SeriesDoc", "CurrentWC"}), bytes);

        if (!opens) {
            EXPECT_EQ(testenv::readFile(file), bytes) << why;
            continue;
        }
        sameChapters(work);
        if (!opened.ControlsDropped.empty() || opened.OtherRecordsWithControls > 0) {
            EXPECT_EQ(testenv::readFile(Q(opened.KeptAsFound)), bytes);
        }
        ASSERT_TRUE(SaveWorkFile(work, settings, S(file), TWorkShown{}, TWorkSaveCopies{}));
        EXPECT_FALSE(holdsControlBytes(testenv::readFile(file)));
        TOpenWork again;
        ASSERT_TRUE(OpenWorkFile(again, settings, S(file), &why)) << why;
        sameChapters(again);
    }
}

// The open of a work the program left control bytes in says what it dropped and where the file as
// it was is kept; the work's file then holds none of them, and a series it joins keeps every chapter.
TEST(WorkReaders, OpeningAWorkThatHeldControlBytesSaysWhereTheFileAsItWasIsKept)
{
    ScriptedAnswerer answers;
    Studio s;
    const std::string series = seriesDocument();
    s.projects().series().LoadSeries(series);
    const QByteArray bytes = changed("2=[SCENE]Dawn on the pier[/SCENE]", "2=[SCENE]Dawn\x1A on the pier[/SCENE]");
    const QString file = testenv::writeFile(QStringLiteral("Works/Harbour.quil"), bytes);

    answers.then(1, file).then(6).then(1); // the file, "Add Harbour.quil to series?" Yes, the note
    s.trigger("actFileOpen");
    EXPECT_TRUE(answers.allAnswered());
    const QString kept = testenv::path(QStringLiteral("Works/Harbour - With Control Characters.quil"));
    EXPECT_EQ(testenv::readFile(kept), bytes);
    const QString said = answers.texts().join('\n');
    EXPECT_TRUE(said.contains(QStringLiteral("\"Chapter 01 The Harbour\""))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("The file as it was is kept as ") + kept)) << said.toStdString();

    ASSERT_TRUE(s.projects().SaveProject(S(file)));
    const QByteArray saved = testenv::readFile(file);
    EXPECT_FALSE(holdsControlBytes(saved));
    EXPECT_TRUE(saved.contains("SeriesDoc=" + QByteArray::fromStdString(series)));
    TSettings settings = s.w.prefs().Settings;
    TOpenWork work;
    std::string why;
    ASSERT_TRUE(OpenWorkFile(work, settings, S(file), &why)) << why;
    EXPECT_EQ(work.List(TRecordList::Chapters).size(), 4u);
    TStrings lines;
    work.ProjectIni->ReadNumberedList("{GUID-4}_Content", lines);
    EXPECT_EQ(lines.size(), 17u);
}
