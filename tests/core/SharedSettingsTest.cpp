// Two running copies of the program on one settings file: each write carries only what its
// session changed onto the file as it is on disk then, each session takes in what the other wrote
// when it next reads, and a copy killed at its write leaves the file it found or the merged one.
#include "core/ProgramSettings.h"
#include "core/SettingsFileCut.h"
#include "core/SettingsSession.h"
#include "core/uBigIni.h"
#include "SettingsFileSupport.h"
#include "harness/KilledChild.h"
#include "harness/TestEnv.h"
#include "platform/SharedFile.h"
#include "platform/Str.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <random>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TChange = std::function<void(TBigIniFile&)>;

// What `values` must hold: a value, or nullopt for a key that must be absent.
void expectHolds(const TValues& values, const std::map<std::string, std::optional<std::string>>& wanted)
{
    for (const auto& [key, value] : wanted) {
        const auto found = values.find(key);
        if (!value)
            EXPECT_EQ(found, values.end()) << key << " must be gone";
        else if (found == values.end())
            ADD_FAILURE() << key << " is missing";
        else
            EXPECT_EQ(found->second, *value) << key;
    }
}

const QByteArray kStartingFile = "[Options]\r\nAuthor=Ann\r\nAutoSave=1\r\n\r\n"
                                 "[ZizaTags]\r\nCount=2\r\n1=Hero\r\n2=Town\r\n\r\n"
                                 "[var_Hero]\r\nValue=Ann Marlow\r\n\r\n"
                                 "[Old]\r\nKey=kept\r\n\r\n";

std::unique_ptr<TBigIniFile> openShared(const std::string& fileName)
{
    return TBigIniFile::OpenShared(fileName, [](const std::string&) { return TBigIniReadOptions{}; });
}

// The whole document as it reads.
TStrings linesOf(const TBigIniFile& doc)
{
    TStrings lines;
    doc.ReadAll(lines);
    return lines;
}

// The close as far as its settings go: the copy, then the write.
void close(TProgramSettings& program)
{
    EXPECT_EQ(RefreshSettingsBackup(program.Paths), "");
    EXPECT_EQ(WriteSettingsFile(program), "");
}

// A command that adds a global macro, as the macro page writes them: the list of names
// and the macro's own section; written at once.
void addMacro(TProgramSettings& program, const std::string& name, const std::string& value)
{
    TBigIniFile& ini = program.SettingsIni();
    TStrings names;
    ini.ReadNumberedList("ZizaTags", names);
    names.push_back(name);
    ini.WriteString("var_" + name, "Value", value);
    ini.WriteNumberedList("ZizaTags", names);
    EXPECT_TRUE(ini.UpdateFile()) << ini.LastError();
}

void writeList(TProgramSettings& program, const std::string& section, const TStrings& items)
{
    TBigIniFile& ini = program.SettingsIni();
    ini.WriteNumberedList(section, items);
    EXPECT_TRUE(ini.UpdateFile()) << ini.LastError();
}

} // namespace

// Two documents read the file before either writes; each changes something else; written in
// either order, the file holds both changes and what neither touched, and the first writer takes
// in the second's changes when it next reads.
TEST(SharedSettings, TwoDocumentsWrittenInEitherOrderKeepBothChanges)
{
    const std::string file = S(testenv::path(QStringLiteral("Quillaro.cfg")));
    const auto put = [](const char* section, const char* key, const char* value) -> TChange {
        return [=](TBigIniFile& d) { d.WriteString(section, key, value); };
    };
    const struct {
        const char* what;
        TChange a, b;
        std::map<std::string, std::optional<std::string>> wanted;
    } cases[] = {
        {"keys of one section", put("Options", "Author", "Alma"), put("Options", "AutoSave", "0"),
         {{"Options/Author", "Alma"}, {"Options/AutoSave", "0"}, {"Old/Key", "kept"}, {"ZizaTags/2", "Town"}}},
        {"a section each", put("var_HarbourA", "Value", "Quay"), put("var_HarbourB", "Value", "Pier"),
         {{"var_HarbourA/Value", "Quay"}, {"var_HarbourB/Value", "Pier"}, {"var_Hero/Value", "Ann Marlow"}}},
        {"a key deleted, another written", [](TBigIniFile& d) { d.DeleteKey("Options", "AutoSave"); },
         put("Options", "Author", "Bee"),
         {{"Options/AutoSave", std::nullopt}, {"Options/Author", "Bee"}}},
        {"a section erased, one left alone", [](TBigIniFile& d) { d.EraseSection("Old"); },
         put("var_Hero", "Value", "Ann Lee"),
         {{"Old/Key", std::nullopt}, {"var_Hero/Value", "Ann Lee"}, {"Options/Author", "Ann"}}},
        {"a section erased and written anew",
         [](TBigIniFile& d) {
             d.EraseSection("Old");
             d.WriteString("Old", "New", "fresh");
         },
         put("Options", "AutoSave", "0"),
         {{"Old/Key", std::nullopt}, {"Old/New", "fresh"}, {"Options/AutoSave", "0"}}},
        {"a shorter list, a key elsewhere", [](TBigIniFile& d) { d.WriteNumberedList("ZizaTags", {"Hero"}); },
         put("Options", "Author", "Bee"),
         {{"ZizaTags/Count", "1"}, {"ZizaTags/1", "Hero"}, {"ZizaTags/2", std::nullopt}, {"Options/Author", "Bee"}}},
        {"a list and a value of its section",
         [](TBigIniFile& d) { d.WriteNumberedList("ZizaTags", {"Hero", "Town", "Harbour"}); },
         put("ZizaTags", "Sorted", "1"),
         {{"ZizaTags/Count", "3"}, {"ZizaTags/3", "Harbour"}, {"ZizaTags/Sorted", "1"}}},
    };
    for (const auto& c : cases)
        for (const bool aFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (aFirst ? ", A written first" : ", B written first"));
            testenv::writeFile(QStringLiteral("Quillaro.cfg"), kStartingFile);
            const auto a = openShared(file);
            const auto b = openShared(file);
            c.a(*a);
            c.b(*b);
            TBigIniFile& first = aFirst ? *a : *b;
            TBigIniFile& second = aFirst ? *b : *a;
            ASSERT_TRUE(first.UpdateFile()) << first.LastError();
            ASSERT_TRUE(second.UpdateFile()) << second.LastError();
            expectHolds(valuesOf(file), c.wanted);

            // Both documents read as the file now reads.
            const TBigIniFile onDisk(file);
            EXPECT_EQ(linesOf(second), linesOf(onDisk)) << "the writer holds what it wrote";
            EXPECT_TRUE(first.TakeInOtherWrites());
            EXPECT_EQ(linesOf(first), linesOf(onDisk)) << "the other takes it in";
            EXPECT_FALSE(first.TakeInOtherWrites()) << "nothing moved since";
        }
}

// One key changed by both: the later writer's stands, as with any shared settings. One list changed
// by both: each copy's entries are laid onto the list as the other left it.
TEST(SharedSettings, ForOneKeyTheLaterWriterWinsAndAListKeepsEachCopysEntries)
{
    const std::string file = S(testenv::path(QStringLiteral("Quillaro.cfg")));
    for (const bool aFirst : {true, false}) {
        SCOPED_TRACE(aFirst ? "A written first" : "B written first");
        testenv::writeFile(QStringLiteral("Quillaro.cfg"), kStartingFile);
        const auto a = openShared(file);
        const auto b = openShared(file);
        a->WriteString("Options", "Author", "Alma");
        a->WriteNumberedList("ZizaTags", {"Hero", "Alma's"});
        b->WriteString("Options", "Author", "Bee");
        b->WriteNumberedList("ZizaTags", {"Bee's", "Town"});
        ASSERT_TRUE((aFirst ? a : b)->UpdateFile());
        ASSERT_TRUE((aFirst ? b : a)->UpdateFile());
        EXPECT_EQ(valuesOf(file).at("Options/Author"), aFirst ? "Bee" : "Alma");
        // A took Town out and put Alma's in; B took Hero out and put Bee's in.
        const TValues values = valuesOf(file);
        EXPECT_EQ(values.at("ZizaTags/Count"), "2");
        EXPECT_EQ(aFirst ? values.at("ZizaTags/1") : values.at("ZizaTags/2"), "Bee's");
        EXPECT_EQ(aFirst ? values.at("ZizaTags/2") : values.at("ZizaTags/1"), "Alma's");
    }
}

// A change not yet written (a batch of writes held, a write that failed) stays over what the other
// copy wrote when the document takes that in, and goes into its next write.
TEST(SharedSettings, TakingInKeepsTheChangesNotYetWritten)
{
    const std::string file = S(testenv::path(QStringLiteral("Quillaro.cfg")));
    testenv::writeFile(QStringLiteral("Quillaro.cfg"), kStartingFile);
    const auto a = openShared(file);
    const auto b = openShared(file);
    b->HoldWrites();
    b->WriteString("Options", "Author", "Bee");
    ASSERT_TRUE(b->UpdateFile());
    a->WriteString("Options", "AutoSave", "0");
    a->WriteString("Options", "Author", "Alma");
    ASSERT_TRUE(a->UpdateFile());

    EXPECT_TRUE(b->TakeInOtherWrites());
    EXPECT_EQ(b->ReadString("Options", "AutoSave", ""), "0") << "the other copy's change is read";
    EXPECT_EQ(b->ReadString("Options", "Author", ""), "Bee") << "this session's own stays";
    EXPECT_TRUE(b->Changed());
    ASSERT_TRUE(b->ReleaseWrites());
    expectHolds(valuesOf(file), {{"Options/AutoSave", "0"}, {"Options/Author", "Bee"}});
}

// Alone on its file a shared document writes the very bytes it always wrote.
TEST(SharedSettings, AloneOnItsFileAWriteIsAsBefore)
{
    const std::string file = S(testenv::path(QStringLiteral("Quillaro.cfg")));
    const TChange change = [](TBigIniFile& d) {
        d.WriteString("Options", "Author", "Alma");
        d.WriteNumberedList("ZizaTags", {"Hero"});
        d.EraseSection("Old");
        d.WriteString("New", "Key", "value");
    };
    testenv::writeFile(QStringLiteral("Quillaro.cfg"), kStartingFile);
    {
        TBigIniFile plain(file);
        change(plain);
        ASSERT_TRUE(plain.UpdateFile());
    }
    const QByteArray expected = testenv::readFile(Q(file));
    testenv::writeFile(QStringLiteral("Quillaro.cfg"), kStartingFile);
    const auto shared = openShared(file);
    change(*shared);
    ASSERT_TRUE(shared->UpdateFile());
    EXPECT_EQ(testenv::readFile(Q(file)), expected);
}

// The issue as an author meets it: copy B starts, then copy A; each adds a macro, A opens a work
// (its recent files), B adds a tag to the cloud, A changes the author, B the auto-save; closed in
// either order, the settings file holds every change, and ".bak" the file the second close found.
TEST(SharedSettings, TwoSessionsClosedInEitherOrderKeepEveryChange)
{
    const TSettingsPaths p = settingsPaths();
    for (const bool aClosesFirst : {true, false}) {
        SCOPED_TRACE(aClosesFirst ? "A closes first" : "B closes first");
        QFile::remove(Q(p.SettingsFileName));
        {
            auto first = started(p);
            first->Settings.Author = "Ann";
            addMacro(*first, "Hero", "Ann Marlow");
            writeList(*first, "GlobalTagCloud", {"STORM"});
            close(*first);
        }
        auto b = started(p);
        auto a = started(p);
        addMacro(*a, "HarbourA", "Quay");
        writeList(*a, "FileMRU", {"/works/Sweep.quil"});
        addMacro(*b, "HarbourB", "Pier");
        TStrings cloud;
        b->SettingsIni().ReadNumberedList("GlobalTagCloud", cloud);
        cloud.push_back("NIGHT");
        writeList(*b, "GlobalTagCloud", cloud);
        a->Settings.Author = "Alma";
        b->Settings.AutoSave = !b->Settings.AutoSave;
        const bool autoSave = b->Settings.AutoSave;

        close(aClosesFirst ? *a : *b);
        const TValues atSecondClose = valuesOf(p.SettingsFileName);
        close(aClosesFirst ? *b : *a);

        const TValues values = valuesOf(p.SettingsFileName);
        expectHolds(values, {{"ZizaTags/Count", "3"},
                             {"ZizaTags/1", "Hero"},
                             {"ZizaTags/2", "HarbourA"},
                             {"ZizaTags/3", "HarbourB"},
                             {"var_HarbourA/Value", "Quay"},
                             {"var_HarbourB/Value", "Pier"},
                             {"var_Hero/Value", "Ann Marlow"},
                             {"FileMRU/1", "/works/Sweep.quil"},
                             {"GlobalTagCloud/Count", "2"},
                             {"GlobalTagCloud/2", "NIGHT"},
                             {"Default/Author", "Alma"},
                             {"Options/AutoSave", autoSave ? "1" : "0"}});
        EXPECT_EQ(valuesOf(p.SettingsBackupFileName()), atSecondClose);
        EXPECT_FALSE(SettingsFileCutShort(p.SettingsFileName));
        EXPECT_TRUE(testenv::readFile(Q(p.SettingsFileName)).startsWith("[SettingsFile]\r\n"));

        // The next start reads them all.
        auto next = started(p);
        EXPECT_EQ(next->Settings.Author, "Alma");
        EXPECT_EQ(next->Settings.AutoSave, autoSave);
    }
}

// A session that changed nothing of a setting shows, at its next read, what another copy wrote of
// it; one it changed keeps its own (TakeInSettings, as the settings dialog opens).
TEST(SharedSettings, ASettingThisSessionLeftAloneTakesWhatAnotherCopyWrote)
{
    const TSettingsPaths p = settingsPaths();
    auto a = started(p);
    auto b = started(p);
    b->Settings.Author = "Bee";
    b->Settings.Website = "https://bee.example";
    b->Settings.OptionsHTMLHeader = {"<meta name=\"b\">"};
    close(*b);

    a->Settings.Website = "https://alma.example";
    TSettings mine = a->Settings;
    TSettings asRead = a->AsRead->Settings;
    TakeInSettings(mine, asRead, a->SettingsIni(), a->AsRead->Context);
    EXPECT_EQ(mine.Author, "Bee");
    EXPECT_EQ(mine.OptionsHTMLHeader, TStrings{"<meta name=\"b\">"});
    EXPECT_EQ(mine.Website, "https://alma.example");
    EXPECT_EQ(asRead.Author, "Bee") << "taken in, it is no change of this session";
    EXPECT_NE(asRead.Website, "https://alma.example") << "still a change of this session";
    EXPECT_EQ(mine.LastDocDir, a->Settings.LastDocDir) << "what no key holds stays";
}

// A setting a command wrote at once (the wizard's author) and another copy wrote after it: the
// later write stands through this session's close.
TEST(SharedSettings, ASettingWrittenAtOnceYieldsToALaterWriteOfAnotherCopy)
{
    const TSettingsPaths p = settingsPaths();
    auto a = started(p);
    auto b = started(p);
    a->Settings.Author = "Alma";
    TBigIniFile& ini = a->SettingsIni();
    ini.WriteString("Default", "Author", "Alma");
    ASSERT_TRUE(ini.UpdateFile());
    b->Settings.Author = "Bee";
    close(*b);
    close(*a);
    EXPECT_EQ(valuesOf(p.SettingsFileName)["Default/Author"], "Bee");
}

// The file written by a copy of the program before it marked its files (or by hand): a merged
// write frames it all the same.
TEST(SharedSettings, AMergedWriteIsFramedAsEveryWrite)
{
    const TSettingsPaths p = settingsPaths();
    testenv::writeFile(Q(p.SettingsFileName).mid(testenv::home().size() + 1), kStartingFile);
    auto a = started(p);
    TBigIniFile other(p.SettingsFileName);
    other.WriteString("Options", "AutoSave", "0");
    ASSERT_TRUE(other.UpdateFile());
    TBigIniFile& ini = a->SettingsIni();
    ini.WriteString("var_HarbourA", "Value", "Quay");
    ASSERT_TRUE(ini.UpdateFile());
    const QByteArray bytes = testenv::readFile(Q(p.SettingsFileName));
    EXPECT_TRUE(bytes.startsWith("[SettingsFile]\r\nEndsWith=EndOfFile\r\n\r\n")) << bytes.left(60).toStdString();
    EXPECT_TRUE(bytes.endsWith("[EndOfFile]\r\nWhole=1\r\n\r\n"));
    expectHolds(valuesOf(p.SettingsFileName), {{"Options/AutoSave", "0"}, {"var_HarbourA/Value", "Quay"}});
}

namespace {

// Runs `work` in a child process; its exit code (-1 when it did not end by itself).
pid_t spawn(const std::function<int()>& work, int startSignal)
{
    const pid_t child = ::fork();
    if (child == 0) {
        char go = 0;
        if (::read(startSignal, &go, 1) != 1)
            ::_exit(3);
        ::_exit(work());
    }
    return child;
}

int exitCode(pid_t child)
{
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// Two processes, each a session of its own, write their own keys at the same moments, each key
// with a write of its own: the file ends holding every key of both.
TEST(SharedSettings, TwoProcessesWritingAtOnceLoseNothing)
{
    const TSettingsPaths p = settingsPaths();
    testenv::writeFile(Q(p.SettingsFileName).mid(testenv::home().size() + 1), kStartingFile);
    constexpr int kWrites = 120;
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    const auto copy = [&p](const std::string& name) {
        return [&p, name] {
            auto program = started(p);
            for (int i = 0; i < kWrites; ++i) {
                TBigIniFile& ini = program->SettingsIni();
                ini.WriteString(name, "Key" + std::to_string(i), std::to_string(i * 7));
                if (!ini.UpdateFile())
                    return 1;
            }
            return 0;
        };
    };
    const pid_t a = spawn(copy("CopyA"), gate[0]);
    const pid_t b = spawn(copy("CopyB"), gate[0]);
    ASSERT_EQ(::write(gate[1], "go", 2), 2);
    EXPECT_EQ(exitCode(a), 0);
    EXPECT_EQ(exitCode(b), 0);
    ::close(gate[0]);
    ::close(gate[1]);

    const TValues values = valuesOf(p.SettingsFileName);
    for (const char* name : {"CopyA", "CopyB"})
        for (int i = 0; i < kWrites; ++i)
            EXPECT_EQ(values.count(std::string(name) + "/Key" + std::to_string(i)), 1u) << name << " " << i;
    EXPECT_FALSE(SettingsFileCutShort(p.SettingsFileName));
}

// A copy killed at any moment of its merging write (reading the other copy's file, laying its
// change over it, writing, renaming) leaves the file as the other copy wrote it or the merged one,
// never a mix; the lock it held keeps no later write out.
TEST(SharedSettings, AKillAtTheMergingWriteLeavesTheOldFileOrTheMergedOne)
{
    const TSettingsPaths p = settingsPaths();
    // Large enough that the write takes a while for the kills to land in.
    {
        TBigIniFile big(p.SettingsFileName);
        for (int i = 0; i < 60000; ++i)
            big.WriteString("Big", "Key" + std::to_string(i), "value of some length " + std::to_string(i));
        ASSERT_TRUE(big.UpdateFile());
    }
    auto a = started(p);
    TBigIniFile& mine = a->SettingsIni();
    mine.WriteString("var_HarbourA", "Value", "Quay");
    mine.HoldWrites(); // the write is the child's
    {
        TBigIniFile other(p.SettingsFileName);
        other.WriteString("var_HarbourB", "Value", "Pier");
        ASSERT_TRUE(other.UpdateFile());
    }
    const QByteArray theirs = testenv::readFile(Q(p.SettingsFileName));
    // The write is made in a child process, as the other copy of the program.
    const auto write = [&mine] { ::_exit(mine.ReleaseWrites() ? 0 : 1); };
    const auto start = std::chrono::steady_clock::now();
    const pid_t whole = ::fork();
    if (whole == 0)
        write();
    ASSERT_EQ(exitCode(whole), 0);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    const QByteArray merged = testenv::readFile(Q(p.SettingsFileName));
    ASSERT_NE(merged, theirs);
    expectHolds(valuesOf(p.SettingsFileName), {{"var_HarbourA/Value", "Quay"}, {"var_HarbourB/Value", "Pier"}});

    std::mt19937 moments(std::random_device{}());
    int killedBefore = 0;
    for (int round = 0; round < 40; ++round) {
        testenv::writeFile(Q(p.SettingsFileName).mid(testenv::home().size() + 1), theirs);
        const auto pause = std::chrono::microseconds(
            std::uniform_int_distribution<long long>(0, span.count())(moments));
        const bool killed = killedchild::runKilledAfter(write, pause);
        const QByteArray left = testenv::readFile(Q(p.SettingsFileName));
        ASSERT_TRUE(left == theirs || left == merged) << "round " << round << ": a mix";
        if (killed && left == theirs)
            ++killedBefore;
    }
    EXPECT_GT(killedBefore, 0) << "no kill landed before the write was done";

    // The lock a killed copy left does not keep the next write out.
    testenv::writeFile(Q(p.SettingsFileName).mid(testenv::home().size() + 1), theirs);
    const pid_t holder = ::fork();
    if (holder == 0) {
        platform::SharedFileLock lock(Q(p.SettingsFileName));
        QString why;
        if (lock.lock(why))
            ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(holder, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the holder took the lock and was killed holding it";
    ASSERT_TRUE(QFile::exists(Q(p.SettingsFileName + ".lock")));
    auto next = started(p);
    TBigIniFile& ini = next->SettingsIni();
    ini.WriteString("Options", "Author", "Alma");
    ASSERT_TRUE(ini.UpdateFile()) << ini.LastError();
    expectHolds(valuesOf(p.SettingsFileName),
                {{"var_HarbourB/Value", "Pier"}, {"Options/Author", "Alma"}, {"Big/Key59999", "value of some length 59999"}});
    mine.Detach();
}
