// A settings file that does not read whole is kept as it was beside the settings and said once;
// the line a cut runs through is never read; a whole one, however edited by hand, is left alone.
#include "core/SettingsFileCut.h"

#include "core/ProgramSettings.h"
#include "core/SettingsSession.h"
#include "core/uBigIni.h"
#include "SettingsFileSupport.h"
#include "harness/SmallDisk.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A settings file as the program wrote it before it marked its files: the key every save writes
// first, then the writer's own.
QByteArray written()
{
    const QString file = testenv::path(QStringLiteral("Whole.cfg"));
    {
        TBigIniFile ini(S(file));
        ini.WriteString("Options", "LastSeries", "");
        ini.WriteString("Options", "Author", "Ann");
        ini.WriteNumberedList("Macros", {"first macro", "second macro"});
    }
    return testenv::readFile(file);
}

} // namespace

TEST(SettingsFileCut, OnlyAFileThatDoesNotReadWholeIsCutShort)
{
    const QByteArray whole = written();
    const struct {
        const char* what;
        QByteArray bytes;
        bool cut;
    } cases[] = {
        {"as written", whole, false},
        {"marked, as written", "[SettingsFile]\r\nEndsWith=EndOfFile\r\n\r\n[Options]\r\nAuthor=Ann\r\n\r\n"
                               "[EndOfFile]\r\nWhole=1\r\n\r\n", false},
        {"marked, cut after a section's empty line", "[SettingsFile]\r\nEndsWith=EndOfFile\r\n\r\n[Options]\r\n"
                                                     "Author=Ann\r\n\r\n", true},
        {"marked, cut inside the closing line", "[SettingsFile]\r\nEndsWith=EndOfFile\r\n\r\n[EndOfFile]\r\nWhole=", true},
        {"marked, a closing name without its line", "[SettingsFile]\r\nEndsWith=EndOfFile\r\n\r\n[EndOfFile]\r\n"
                                                     "[Notes]\r\nWhole=1\r\n", true},
        {"marked, a closing line without its section", "[SettingsFile]\r\nEndsWith=EndOfFile\r\n\r\n[Options]\r\n"
                                                       "Whole=1\r\n\r\n", true},
        {"cut inside a line", whole.left(whole.indexOf("second") + 3), true},
        {"cut at a line's end", whole.left(whole.indexOf("2=second macro") + 16), true},
        {"cut inside a line of a file written by hand", "[Options]\r\nAuthor=A", true},
        {"written by hand, one line break at its end", "[Options]\r\nAuthor=Ann\r\n", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        const QString file = testenv::writeFile(QStringLiteral("Quillaro.cfg"), c.bytes);
        EXPECT_EQ(SettingsFileCutShort(S(file)), c.cut) << c.what;
    }
    EXPECT_FALSE(SettingsFileCutShort(S(testenv::path(QStringLiteral("None.cfg")))));
}

// The file as it was goes beside it, said once; the same cut found again is the copy already kept
// (nothing new to say); another cut goes under the next number and never over the first.
TEST(SettingsFileCut, TheCutFileIsKeptBesideItOnce)
{
    const QByteArray whole = written();
    const QByteArray cut = whole.left(whole.indexOf("second") + 3);
    const QString file = testenv::writeFile(QStringLiteral("Quillaro.cfg"), cut);
    const std::string name = S(file);
    const std::string kept = S(testenv::path(QStringLiteral("Quillaro - Cut Short.cfg")));

    const TCutSettingsCopy first = KeepCutSettingsFile(name);
    EXPECT_EQ(first.Kept, kept);
    EXPECT_FALSE(first.Earlier);
    EXPECT_EQ(testenv::readFile(Q(kept)), cut);
    const std::string text = CutSettingsText(name, first);
    EXPECT_NE(text.find(kept), std::string::npos) << text;
    EXPECT_NE(text.find("cut short"), std::string::npos) << text;
    CutSettingsSaid(name);

    const TCutSettingsCopy again = KeepCutSettingsFile(name);
    EXPECT_EQ(again.Kept, kept);
    EXPECT_TRUE(again.Earlier);
    EXPECT_EQ(CutSettingsText(name, again), "");

    const QByteArray other = whole.left(whole.indexOf("Author") + 2);
    testenv::writeFile(QStringLiteral("Quillaro.cfg"), other);
    const TCutSettingsCopy second = KeepCutSettingsFile(name);
    EXPECT_EQ(second.Kept, S(testenv::path(QStringLiteral("Quillaro - Cut Short 2.cfg"))));
    EXPECT_EQ(testenv::readFile(Q(second.Kept)), other);
    CutSettingsSaid(name);
    EXPECT_EQ(testenv::readFile(Q(kept)), cut);

    testenv::writeFile(QStringLiteral("Quillaro.cfg"), whole);
    const TCutSettingsCopy none = KeepCutSettingsFile(name);
    EXPECT_EQ(none.Kept, "");
    EXPECT_EQ(none.Why, "");
    EXPECT_EQ(CutSettingsText(name, none), "");
}

namespace {

// A start of the program as far as its settings go; `s` gets the settings it read.
TSettingsStart startSettings(const TSettingsPaths& p, TSettings& s)
{
    TProgramSettings program;
    program.Paths = p;
    const TSettingsStart start = StartSettings(program, fixedContext(p));
    s = program.Settings;
    return start;
}

// The close's write of the settings `s`.
std::string writeSettings(const TSettingsPaths& p, const TSettings& s)
{
    TProgramSettings program;
    program.Paths = p;
    program.Settings = s;
    return WriteSettingsFile(program);
}

// One run of the program as far as its settings go: the start, then the close.
TSettingsStart session(const TSettingsPaths& p)
{
    TProgramSettings program;
    program.Paths = p;
    const TSettingsStart start = StartSettings(program, fixedContext(p));
    EXPECT_EQ(RefreshSettingsBackup(p), "");
    EXPECT_EQ(WriteSettingsFile(program), "");
    return start;
}

// A settings file as the program writes it: a close with the writer's own settings, the writer's
// macros and tag cloud as their pages write them, then a whole run.
QByteArray programWritten(const TSettingsPaths& p)
{
    TSettings s = DefaultSettings(fixedContext(p));
    s.Author = "Ann Writer";
    s.Copyright = "Copyright © 2025, Ann Writer";
    s.DefaultChapterGoal = 2500;
    s.SubmissionFile = p.SettingsDir + "Quillaro.qlsDOC";
    EXPECT_EQ(writeSettings(p, s), "");
    {
        TBigIniFile ini(p.SettingsFileName);
        ini.WriteNumberedList("ZizaTags", {"Hero", "Town"});
        ini.WriteString("var_Hero", "Value", "Ann Marlow");
        ini.WriteString("var_Town", "Value", "Greywater");
        ini.WriteNumberedList("GlobalTagCloud", {"storm", "harbour"});
    }
    session(p);
    return testenv::readFile(Q(p.SettingsFileName));
}

void removeSettingsFiles(const TSettingsPaths& p)
{
    QDir folder(Q(p.SettingsDir));
    for (const QString& name : folder.entryList({QStringLiteral("Quillaro*.cfg"), QStringLiteral("Quillaro*.bak")}, QDir::Files))
        folder.remove(name);
}

const std::string kCutCopy = "Quillaro - Cut Short.cfg";

} // namespace

// The file the program writes, cut at every byte and taken through a start and a close: every cut
// is kept as it was and said, the start reads every line the cut left whole, and no key of the file
// the close writes holds a value the cut made (a half value, or a half line taken for a key): each
// holds what the whole file held or the value with no settings file at all.
TEST(SettingsFileCut, EveryCutOfAProgramWrittenFileIsKeptAndSaidAndNoHalfValueIsWritten)
{
    // Thousands of starts and closes, each write flushed: in memory where the system allows.
    const QString memory = testenv::path(QStringLiteral("memory"));
    SmallDisk inMemory(memory, 64 << 20);
    const TSettingsPaths p = settingsPaths(memory);
    session(p);
    const TValues defaults = valuesOf(p.SettingsFileName);
    removeSettingsFiles(p);
    const QByteArray whole = programWritten(p);
    const TValues written = valuesOf(p.SettingsFileName);
    ASSERT_EQ(written.at("var_Hero/Value"), "Ann Marlow");
    const std::string kept = p.SettingsDir + kCutCopy;

    // Where each line of the whole file ends (its last byte before the line break).
    std::vector<std::pair<qsizetype, std::string>> lineEnds;
    std::string section;
    for (qsizetype start = 0, end; start < whole.size(); start = end + 2) {
        end = whole.indexOf("\r\n", start);
        const std::string line = whole.mid(start, end - start).toStdString();
        if (line.size() > 1 && line.front() == '[')
            section = line.substr(1, line.size() - 2);
        else if (!line.empty())
            lineEnds.emplace_back(end, section + "/" + line.substr(0, line.find('=')));
    }

    // A cut in the line breaks after the closing line loses nothing: those are the bytes of a whole
    // file whose ends were trimmed by hand (the next test).
    const qsizetype lastLineEnd = whole.size() - 4;
    for (qsizetype cut = 1; cut < lastLineEnd; ++cut) {
        SCOPED_TRACE("cut after byte " + std::to_string(cut));
        removeSettingsFiles(p);
        const QByteArray bytes = whole.left(cut);
        testenv::writeFile(Q(p.SettingsFileName).mid(testenv::home().size() + 1), bytes);
        const TSettingsStart start = session(p);
        ASSERT_EQ(start.Cut.Kept, kept);
        ASSERT_EQ(testenv::readFile(Q(kept)), bytes);
        ASSERT_NE(CutSettingsText(p.SettingsFileName, start.Cut), "");

        const TValues after = valuesOf(p.SettingsFileName);
        // A list the cut ran through is counted as the items it still holds: the count of the
        // numbered items written, no row made up for the ones the cut took.
        const auto countsItsItems = [&after](const std::string& key, const std::string& value) {
            if (!key.ends_with("/Count"))
                return false;
            const std::string list = key.substr(0, key.size() - 5);
            int held = 0;
            for (auto it = after.lower_bound(list); it != after.end() && it->first.starts_with(list); ++it) {
                const std::string item = it->first.substr(list.size());
                held += !item.empty() && std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; });
            }
            return value == std::to_string(held);
        };
        for (const auto& [key, value] : after) {
            const auto was = written.find(key);
            const auto byDefault = defaults.find(key);
            ASSERT_TRUE((was != written.end() && was->second == value) ||
                        (byDefault != defaults.end() && byDefault->second == value) || countsItsItems(key, value))
                << key << "=" << value;
        }
        for (const auto& [end, key] : lineEnds) {
            if (end < cut) {
                ASSERT_TRUE(after.count(key) && (after.at(key) == written.at(key) || countsItsItems(key, after.at(key))))
                    << key << "=" << (after.count(key) ? after.at(key) : "(missing)") << ", written " << written.at(key);
            }
        }
    }
}

// A whole file the program wrote, edited by hand as editors leave files: no copy, nothing to say,
// the file as the writer left it and every setting read.
TEST(SettingsFileCut, AWholeFileEditedByHandIsNeverTakenForCut)
{
    const TSettingsPaths p = settingsPaths();
    const QByteArray whole = programWritten(p);
    QByteArray lf = whole;
    lf.replace("\r\n", "\n");
    QByteArray renamed = whole;
    renamed.replace("Author=Ann Writer", "Author=Ann Marlow-Writer");
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"as written", whole},
        {"its last empty line trimmed", whole.chopped(2)},
        {"no line break at its end", whole.chopped(4)},
        {"LF line ends", lf},
        {"LF line ends, no line break at its end", lf.chopped(2)},
        {"blank lines added at its end", whole + "\r\n  \r\n"},
        {"a byte-order mark put first", "\xEF\xBB\xBF" + whole},
        {"a value changed", renamed},
        {"a section added after its closing section", whole + "[Notes]\r\nPlot=the storm\r\n"},
        {"a section added after it, no line break at its end", whole + "[Notes]\r\nPlot=the storm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        removeSettingsFiles(p);
        testenv::writeFile(Q(p.SettingsFileName).mid(testenv::home().size() + 1), c.bytes);
        EXPECT_FALSE(SettingsFileCutShort(p.SettingsFileName));
        TSettings s;
        const TSettingsStart start = startSettings(p, s);
        EXPECT_EQ(start.Cut.Kept, "");
        EXPECT_EQ(start.Cut.Why, "");
        EXPECT_EQ(CutSettingsText(p.SettingsFileName, start.Cut), "");
        EXPECT_FALSE(QFileInfo::exists(Q(p.SettingsDir + kCutCopy)));
        EXPECT_EQ(testenv::readFile(Q(p.SettingsFileName)), c.bytes);
        EXPECT_EQ(s.DefaultChapterGoal, 2500);
    }
}

// The cut line is left out of the file once the file is kept; the box says what is so: the line
// not read, the copy holding the file up to the cut, and the whole copy an earlier start kept.
TEST(SettingsFileCut, TheMessageSaysWhatBecameOfTheFile)
{
    const TSettingsPaths p = settingsPaths();
    const QByteArray whole = programWritten(p);
    session(p); // the whole file becomes the copy of the start before
    const qsizetype at = whole.indexOf("SubmissionFile=") + static_cast<qsizetype>(std::string("SubmissionFile=").size()) + 10;
    const QByteArray cut = whole.left(at);
    testenv::writeFile(Q(p.SettingsFileName).mid(testenv::home().size() + 1), cut);

    TSettings s;
    const TSettingsStart start = startSettings(p, s);
    EXPECT_EQ(s.SubmissionFile, p.SettingsDir + "Quillaro.qlsDOC") << "the default, not the half path";
    EXPECT_EQ(start.Cut.CutLine, cut.mid(cut.lastIndexOf('\n') + 1).toStdString());
    EXPECT_EQ(testenv::readFile(Q(p.SettingsFileName)), cut.left(cut.lastIndexOf('\n') + 1));
    EXPECT_EQ(start.Cut.WholeCopy, p.SettingsLastBackupFileName());
    EXPECT_EQ(testenv::readFile(Q(start.Cut.WholeCopy)), whole);

    const std::string text = CutSettingsText(p.SettingsFileName, start.Cut);
    for (const std::string& said : {p.SettingsFileName, std::string("cut short"), start.Cut.CutLine, p.SettingsDir + kCutCopy,
                                    p.SettingsLastBackupFileName()})
        EXPECT_NE(text.find(said), std::string::npos) << said << "\n" << text;
    EXPECT_EQ(text.find("after the cut, in"), std::string::npos) << text;

    // Found again at the next start, once the writer was told (the program was killed later, before
    // it closed): the same cut, not said again.
    CutSettingsSaid(p.SettingsFileName);
    TSettings again;
    const TSettingsStart next = startSettings(p, again);
    EXPECT_TRUE(next.Cut.Earlier);
    EXPECT_EQ(CutSettingsText(p.SettingsFileName, next.Cut), "");
    EXPECT_EQ(testenv::readFile(Q(p.SettingsDir + kCutCopy)), cut);
}

// A whole file the program wrote with a section added by hand after its end mark: whole, nothing
// kept or said, and the added section read.
TEST(SettingsFileCut, ASectionAddedByHandAfterTheEndMarkIsWhole)
{
    const TSettingsPaths p = settingsPaths();
    const QByteArray whole = programWritten(p);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"a section with its line breaks", whole + "[Mine]\r\nNote=kept\r\n"},
        {"a section without a last line break", whole + "[Mine]\r\nNote=kept"},
        {"after a blank line, LF ends", whole + "\n[Mine]\nNote=kept\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        removeSettingsFiles(p);
        QFile::remove(Q(p.SettingsDir + "Quillaro - Cut Short.untold"));
        testenv::writeFile(Q(p.SettingsFileName).mid(testenv::home().size() + 1), c.bytes);
        EXPECT_FALSE(SettingsFileCutShort(p.SettingsFileName));
        TProgramSettings program;
        program.Paths = p;
        const TSettingsStart start = StartSettings(program, fixedContext(p));
        EXPECT_EQ(CutSettingsText(p.SettingsFileName, start.Cut), "");
        EXPECT_FALSE(QFileInfo::exists(Q(p.SettingsDir + kCutCopy)));
        EXPECT_EQ(program.SettingsIni().ReadString("Mine", "Note", ""), "kept");
        EXPECT_EQ(testenv::readFile(Q(p.SettingsFileName)), c.bytes);
    }
}

// What a command reads of the settings mid-session is what the session holds: never the half line
// a cut left in the file, and the values the session's commands wrote.
TEST(SettingsFileCut, MidSessionReadersSeeTheSessionsValues)
{
    const TSettingsPaths p = settingsPaths();
    const QByteArray whole = programWritten(p);
    const QByteArray cut = whole.left(whole.indexOf("Ann Marlow") + 3); // "Value=Ann" and no line break
    testenv::writeFile(Q(p.SettingsFileName).mid(testenv::home().size() + 1), cut);
    TProgramSettings program;
    program.Paths = p;
    StartSettings(program, fixedContext(p));
    TBigIniFile& ini = program.SettingsIni();
    EXPECT_EQ(ini.ReadString("var_Hero", "Value", "(none)"), "(none)") << "the half line is not a value";

    // A command writes; another, later, reads.
    ini.WriteString("var_Town", "Value", "Saltmere");
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(program.SettingsIni().ReadString("var_Town", "Value", ""), "Saltmere");
    EXPECT_EQ(valuesOf(p.SettingsFileName)["var_Town/Value"], "Saltmere");
    // The file the write left is whole, marked, and holds no half line.
    EXPECT_FALSE(SettingsFileCutShort(p.SettingsFileName));
    EXPECT_FALSE(testenv::readFile(Q(p.SettingsFileName)).contains("Value=Ann\r\n"));
}

// A file found cut while the session runs (another program, or a hand, left it so) is kept as found
// before this session's next write replaces it; the half line is never read, what the session held
// of the part after the cut is written back, and the next start says the cut.
TEST(SettingsFileCut, ACutFoundWhileTheSessionRunsIsKeptBeforeItsWriteAndSaidNextStart)
{
    const TSettingsPaths p = settingsPaths();
    const QByteArray whole = programWritten(p);
    TProgramSettings program;
    program.Paths = p;
    StartSettings(program, fixedContext(p));
    const QByteArray cut = whole.left(whole.indexOf("Ann Marlow") + 3);
    testenv::writeFile(Q(p.SettingsFileName).mid(testenv::home().size() + 1), cut);

    TBigIniFile& ini = program.SettingsIni();
    EXPECT_EQ(ini.ReadString("var_Hero", "Value", ""), "Ann Marlow") << "the half line is not read over the whole one";
    ini.WriteString("var_Town", "Value", "Saltmere");
    ASSERT_TRUE(ini.UpdateFile()) << ini.LastError();
    EXPECT_EQ(testenv::readFile(Q(p.SettingsDir + kCutCopy)), cut);
    EXPECT_FALSE(SettingsFileCutShort(p.SettingsFileName));
    const TValues values = valuesOf(p.SettingsFileName);
    EXPECT_EQ(values.at("var_Hero/Value"), "Ann Marlow");
    EXPECT_EQ(values.at("var_Town/Value"), "Saltmere");
    EXPECT_EQ(values.at("ZizaTags/2"), "Town");
    EXPECT_EQ(values.at("Default/Author"), "Ann Writer") << "what stood before the cut stays";
    EXPECT_EQ(values.at("GlobalTagCloud/2"), "harbour") << "what the session held after the cut stays";

    TProgramSettings next;
    next.Paths = p;
    const std::string text = CutSettingsText(p.SettingsFileName, StartSettings(next, fixedContext(p)).Cut);
    EXPECT_NE(text.find(p.SettingsDir + kCutCopy), std::string::npos) << text;
}

// The close copies the file to ".bak" before anything of the close writes it.
TEST(SettingsFileCut, TheBackupHoldsTheFileAsItWasBeforeTheCloseRewroteIt)
{
    const TSettingsPaths p = settingsPaths();
    programWritten(p);
    TProgramSettings program;
    program.Paths = p;
    StartSettings(program, fixedContext(p));
    program.SettingsIni().WriteNumberedList("FileMRU", {"/gone/Missing.quil"});
    ASSERT_TRUE(program.SettingsIni().UpdateFile());
    const QByteArray beforeClose = testenv::readFile(Q(p.SettingsFileName));

    // The close: the copy, then the close's own changes and its one write.
    ASSERT_EQ(RefreshSettingsBackup(p), "");
    program.SettingsIni().WriteNumberedList("FileMRU", {});
    program.Settings.Author = "Changed At Close";
    ASSERT_EQ(WriteSettingsFile(program), "");
    EXPECT_EQ(testenv::readFile(Q(p.SettingsBackupFileName())), beforeClose);
    EXPECT_NE(testenv::readFile(Q(p.SettingsFileName)), beforeClose);
}

namespace {

// Runs a start of the program in a child process that is killed right after its `n`-th whole
// write reaches its file (0: never). True when the kill came before the start ended.
bool startKilledAfterWrite(const TSettingsPaths& p, int n)
{
    const pid_t child = ::fork();
    if (child == 0) {
        int writes = 0;
        platform::watchWholeWrites([&writes, n](const QString&) {
            if (++writes == n)
                ::kill(::getpid(), SIGKILL);
        });
        TProgramSettings program;
        program.Paths = p;
        const TSettingsStart start = StartSettings(program, fixedContext(p));
        // The window shows the box, then notes it was shown.
        if (!CutSettingsText(p.SettingsFileName, start.Cut).empty())
            CutSettingsSaid(p.SettingsFileName);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace

// The start that finds a cut file is killed after each of its writes in turn (the note, the copy,
// the file without its cut line, the copies of the earlier starts): the next start says the cut,
// names the copy holding the file as it was cut, and reads no half value; once said, it is not
// said again.
TEST(SettingsFileCut, AStartKilledAtAnyWriteLeavesTheCutToTheNextStart)
{
    const TSettingsPaths p = settingsPaths();
    const QByteArray whole = programWritten(p);
    session(p); // the whole file becomes the copy of the start before
    const QByteArray cut = whole.left(whole.indexOf("Ann Marlow") + 3);
    int killedAt = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("killed after write " + std::to_string(n));
        removeSettingsFiles(p);
        QFile::remove(Q(p.SettingsDir + "Quillaro - Cut Short.untold"));
        testenv::writeFile(Q(p.SettingsFileName).mid(testenv::home().size() + 1), cut);
        testenv::writeFile(Q(p.SettingsLastBackupFileName()).mid(testenv::home().size() + 1), whole);
        if (!startKilledAfterWrite(p, n))
            break;
        killedAt = n;

        TProgramSettings next;
        next.Paths = p;
        const TSettingsStart start = StartSettings(next, fixedContext(p));
        const std::string text = CutSettingsText(p.SettingsFileName, start.Cut);
        ASSERT_NE(text, "") << "the cut is said";
        EXPECT_NE(text.find(p.SettingsDir + kCutCopy), std::string::npos) << text;
        EXPECT_EQ(testenv::readFile(Q(p.SettingsDir + kCutCopy)), cut);
        EXPECT_EQ(next.SettingsIni().ReadString("var_Hero", "Value", "(none)"), "(none)");
        EXPECT_EQ(next.SettingsIni().ReadString("Default", "Author", ""), "Ann Writer");
        CutSettingsSaid(p.SettingsFileName);

        TProgramSettings after;
        after.Paths = p;
        EXPECT_EQ(CutSettingsText(p.SettingsFileName, StartSettings(after, fixedContext(p)).Cut), "");
    }
    EXPECT_GE(killedAt, 3) << "the note, the copy and the file without its cut line are writes of the start";
}
