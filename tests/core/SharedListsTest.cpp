// Lists two running copies of the program change at once: what one copy changed in a list (from the
// list as it was shown to the list as the writer left it) is laid onto the list as the other left it,
// in the settings file's numbered lists and in the list files beside it (quick correct, the
// dictionaries), whichever copy writes first; in two processes too.
#include "core/ListChanges.h"
#include "core/SettingsEdit.h"
#include "core/SharedListFile.h"
#include "core/WordLists.h"
#include "core/uBigIni.h"
#include "SettingsFileSupport.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The list file's lines as the disk holds them (each ends with CR LF).
TStrings linesOnDisk(const std::string& fileName)
{
    const QByteArray bytes = testenv::readFile(Q(fileName));
    EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n")) << bytes.right(20).toStdString();
    TStrings lines;
    for (const QByteArray& line : bytes.split('\n'))
        if (!line.isEmpty())
            lines.push_back(line.chopped(line.endsWith('\r') ? 1 : 0).toStdString());
    return lines;
}

bool byBytes(const std::string& a, const std::string& b) { return a < b; }

} // namespace

// Each row: the list as shown to the writer, as the writer left it, as the other copy left it
// meanwhile, and what the list must hold once the writer's change is laid on.
TEST(ListChanges, WhatTheWriterChangedIsLaidOntoWhatTheOtherLeft)
{
    const struct {
        const char* what;
        TStrings before, after, now, laid;
    } rows[] = {
        {"nobody else wrote", {"a", "b", "c"}, {"a", "x", "c"}, {"a", "b", "c"}, {"a", "x", "c"}},
        {"the writer changed nothing", {"a", "b"}, {"a", "b"}, {"b", "c"}, {"b", "c"}},
        {"each put one in", {"harbuor|harbour", "teh|the"}, {"harbuor|harbour", "quya|quay", "teh|the"},
         {"harbuor|harbour", "teh|the", "wnat|want"}, {"harbuor|harbour", "quya|quay", "teh|the", "wnat|want"}},
        {"both put the same in", {"a"}, {"a", "x"}, {"a", "x"}, {"a", "x"}},
        {"the writer took one out, the other put one in", {"a", "b", "c"}, {"a", "c"}, {"a", "b", "c", "d"},
         {"a", "c", "d"}},
        {"the other took out the one the writer's follows", {"a", "b"}, {"a", "b", "x"}, {"a"}, {"a", "x"}},
        {"the writer put one in first", {"a", "b"}, {"x", "a", "b"}, {"a", "b", "y"}, {"x", "a", "b", "y"}},
        {"the writer moved one, the other put one in", {"a", "b", "c"}, {"c", "a", "b"}, {"a", "b", "c", "d"},
         {"c", "a", "b", "d"}},
        {"the writer moved one the other took out", {"a", "b", "c"}, {"c", "a", "b"}, {"a", "b"}, {"a", "b"}},
        {"an entry held twice, one taken out", {"a", "a", "b"}, {"a", "b"}, {"a", "a", "b", "c"}, {"a", "b", "c"}},
        {"the writer changed one, the other put one in first", {"a", "b", "c"}, {"a", "B", "c"}, {"x", "a", "b", "c"},
         {"x", "a", "B", "c"}},
        {"the writer changed one the other had changed too", {"a", "b"}, {"a", "B"}, {"a", "b2"}, {"a", "B", "b2"}},
        {"the writer emptied it", {"a", "b"}, {}, {"a", "b", "c"}, {"c"}},
        {"the other emptied it", {"a", "b"}, {"a", "b", "x"}, {}, {"x"}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(LayListChanges(r.before, r.after, r.now), r.laid) << r.what;
}

// A list of one entry a key (a quick-correct list: one correction a word). Each row: the list as
// shown to the writer, as the writer left it, as the other copy left it meanwhile, what the list
// must hold once the writer's change is laid on, and what the writer is told was not laid.
TEST(ListChanges, AKeyedListKeepsOneEntryAKeyAndPutsBackNoEntryAnotherTookOut)
{
    const auto word = [](const std::string& e) { return e.substr(0, e.find('|')); };
    const struct {
        const char* what;
        TStrings before, after, now, laid, notLaid;
    } rows[] = {
        {"both changed one word: the later stands, once", {"adn|and", "teh|the"}, {"adn|AND", "teh|the"},
         {"adn|an", "teh|the"}, {"adn|AND", "teh|the"}, {}},
        {"both put in one word", {"teh|the"}, {"teh|the", "wnat|what"}, {"teh|the", "wnat|want"},
         {"teh|the", "wnat|what"}, {}},
        {"the writer took out what the other changed", {"adn|and", "teh|the"}, {"teh|the"}, {"adn|an", "teh|the"},
         {"teh|the"}, {}},
        {"the writer changed what the other took out", {"adn|and", "teh|the"}, {"adn|an", "teh|the"}, {"teh|the"},
         {"teh|the"}, {"adn|an"}},
        {"a word held twice, changed once", {"adn|and"}, {"adn|an"}, {"adn|and", "adn|AND", "teh|the"},
         {"adn|an", "teh|the"}, {}},
        {"other words as they are now", {"adn|and"}, {"adn|and", "qiuet|quiet"}, {"adn|and", "odd line", "teh|the"},
         {"adn|and", "qiuet|quiet", "odd line", "teh|the"}, {}},
        {"the writer changed nothing", {"adn|and"}, {"adn|and"}, {"adn|an"}, {"adn|an"}, {}},
    };
    for (const auto& r : rows) {
        TStrings notLaid;
        EXPECT_EQ(LayKeyedListChanges(r.before, r.after, r.now, word, notLaid), r.laid) << r.what;
        EXPECT_EQ(notLaid, r.notLaid) << r.what;
    }
}

// A dialog showed the settings, another copy wrote them, the writer changed one value and one list:
// only those reach the settings, by their entries; nothing the writer left alone is written.
TEST(SettingsEdit, OnlyWhatTheWriterChangedIsWritten)
{
    const std::string file = S(testenv::path(QStringLiteral("Quillaro.cfg")));
    testenv::writeFile(QStringLiteral("Quillaro.cfg"), "[Options]\r\nAutoBackup=1\r\n\r\n[Default]\r\nAuthor=Ann\r\n\r\n"
                                                       "[ZizaTags]\r\nCount=1\r\n1=Hero\r\n\r\n");
    const auto mine = TBigIniFile::OpenShared(file, [](const std::string&) { return TBigIniReadOptions{}; });
    TSettingsEdit edit(*mine);
    TStrings macros;
    edit.ReadNumberedList("ZizaTags", macros);
    const bool backup = edit.ReadBool("Options", "AutoBackup", true);
    const std::string author = edit.ReadString("Default", "Author", "");

    {
        // The other copy, meanwhile.
        TBigIniFile other(file);
        other.WriteBool("Options", "AutoBackup", false);
        other.WriteNumberedList("ZizaTags", {"Hero", "HarbourB"});
        other.WriteString("var_HarbourB", "Value", "Pier");
        ASSERT_TRUE(other.UpdateFile());
    }

    macros.push_back("HarbourA");
    edit.WriteNumberedList("ZizaTags", macros);
    edit.WriteBool("Options", "AutoBackup", backup);
    edit.WriteString("Default", "Author", author == "Ann" ? "Alma" : author);
    ASSERT_TRUE(edit.Write()) << mine->LastError();

    const TValues values = valuesOf(file);
    EXPECT_EQ(values.at("Options/AutoBackup"), "0") << "a value shown and left alone is not written";
    EXPECT_EQ(values.at("Default/Author"), "Alma");
    EXPECT_EQ(values.at("ZizaTags/Count"), "3");
    EXPECT_EQ(values.at("ZizaTags/1"), "Hero");
    EXPECT_EQ(values.at("ZizaTags/2"), "HarbourA");
    EXPECT_EQ(values.at("ZizaTags/3"), "HarbourB");
    EXPECT_EQ(values.at("var_HarbourB/Value"), "Pier");

    // Written, what the dialog shows is what it wrote: written again unchanged, nothing moves.
    {
        TBigIniFile other(file);
        other.WriteString("Default", "Author", "Bee");
        ASSERT_TRUE(other.UpdateFile());
    }
    edit.WriteString("Default", "Author", "Alma");
    ASSERT_TRUE(edit.Write());
    EXPECT_EQ(valuesOf(file).at("Default/Author"), "Bee");
}

// A key the settings file lacks when the dialog shows it (a fresh install, an option never used)
// is shown as its default. Each row: what the other copy writes of it meanwhile (empty: nothing),
// what the writer leaves in the dialog, and what the file then holds.
TEST(SettingsEdit, AKeyTheFileLackedIsWrittenOnlyWhereTheOtherCopyLeftItUnwritten)
{
    struct Row {
        const char* other;
        bool left;
        const char* onDisk;
    };
    for (const Row& row : {Row{"", true, "1"}, Row{"0", true, "0"}, Row{"0", false, "0"}, Row{"", false, "0"},
                           Row{"1", false, "0"}}) {
        SCOPED_TRACE(std::string("other wrote [") + row.other + "], writer left " + (row.left ? "1" : "0"));
        const std::string file = S(testenv::path(QStringLiteral("Quillaro.cfg")));
        testenv::writeFile(QStringLiteral("Quillaro.cfg"), "[Default]\r\nAuthor=Ann\r\n\r\n");
        const auto mine = TBigIniFile::OpenShared(file, [](const std::string&) { return TBigIniReadOptions{}; });
        TSettingsEdit edit(*mine);
        EXPECT_TRUE(edit.ReadBool("Options", "AutoBackup", true)) << "the default is shown";
        edit.ReadString("Default", "Author", "");
        if (*row.other) {
            TBigIniFile other(file);
            other.WriteString("Options", "AutoBackup", row.other);
            ASSERT_TRUE(other.UpdateFile());
        }
        edit.WriteBool("Options", "AutoBackup", row.left);
        edit.WriteString("Default", "Author", "Alma");
        ASSERT_TRUE(edit.Write()) << mine->LastError();
        const TValues values = valuesOf(file);
        EXPECT_EQ(values.at("Options/AutoBackup"), row.onDisk);
        EXPECT_EQ(values.at("Default/Author"), "Alma");
    }
}

// Two copies each add an entry to a list file they read alike; written in either order, the file
// holds both, kept in the list's order; a copy alone on the file writes its list as it left it.
TEST(SharedListFile, EachCopysEntryIsOnDiskWhicheverWritesFirst)
{
    const std::string file = S(testenv::path(QStringLiteral("AutoCorrect.lst")));
    const TStrings read{"teh|the||||", "wnat|want||||"};
    for (const bool aFirst : {true, false}) {
        SCOPED_TRACE(aFirst ? "A writes first" : "B writes first");
        testenv::writeFile(QStringLiteral("AutoCorrect.lst"), "teh|the||||\r\nwnat|want||||\r\n");
        int a = 0, b = 0;
        TStrings aHolds, bHolds;
        const auto change = [&](TStrings after, TStrings& holds) {
            return TListChange{file, read, std::move(after), byBytes, {}, [&holds](const TStrings& l) { holds = l; }};
        };
        const auto writeA = [&] {
            return WriteListChange(&a, change({"quya|quay||||", "teh|the||||", "wnat|want||||"}, aHolds));
        };
        const auto writeB = [&] {
            return WriteListChange(&b, change({"harbuor|harbour||||", "teh|the||||", "wnat|want||||"}, bHolds));
        };
        ASSERT_TRUE(aFirst ? writeA() : writeB());
        ASSERT_TRUE(aFirst ? writeB() : writeA());
        const TStrings both{"harbuor|harbour||||", "quya|quay||||", "teh|the||||", "wnat|want||||"};
        EXPECT_EQ(linesOnDisk(file), both);
        EXPECT_EQ(aFirst ? bHolds : aHolds, both) << "the second writer holds the list as written";
    }

    // Alone on the file: the list as the writer left it, in its own order.
    testenv::writeFile(QStringLiteral("AutoCorrect.lst"), "wnat|want||||\r\nteh|the||||\r\n");
    int c = 0;
    ASSERT_TRUE(WriteListChange(&c, {file, {"wnat|want||||", "teh|the||||"},
                                     {"wnat|want||||", "teh|the||||", "adn|and||||"}, byBytes, {}, {}}));
    EXPECT_EQ(testenv::readFile(Q(file)), QByteArray("wnat|want||||\r\nteh|the||||\r\nadn|and||||\r\n"));
    // A file gone meanwhile gets the list whole.
    QFile::remove(Q(file));
    ASSERT_TRUE(WriteListChange(&c, {file, {"teh|the||||"}, {"teh|the||||", "adn|and||||"}, byBytes, {}, {}}));
    EXPECT_EQ(linesOnDisk(file), (TStrings{"teh|the||||", "adn|and||||"}));
}

// Two processes, each a copy of the program, add their own entries to the quick-correct list and
// words to the writer's own dictionary at the same moments, each a write of its own from the list as
// that copy last saw it: every entry and word of both is on disk at the end.
TEST(SharedListFile, TwoProcessesAddingAtOnceLoseNoEntry)
{
    const TSettingsPaths p = settingsPaths();
    const std::string file = p.AutoCorrectFileName;
    testenv::writeFile(Q(file).mid(testenv::home().size() + 1), "teh|the||||\r\n");
    testenv::writeFile(Q(p.DictionaryFileName).mid(testenv::home().size() + 1), "the\r\ncat\r\nsat\r\non\r\nmat\r\n");
    constexpr int kEntries = 60;
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    const auto copy = [&](const std::string& name) {
        const pid_t child = ::fork();
        if (child != 0)
            return child;
        char go = 0;
        if (::read(gate[0], &go, 1) != 1)
            ::_exit(3);
        TStrings held{"teh|the||||"};
        int owner = 0;
        TWordLists words(p.DictionaryFileName, p.CustomDictionaryFileName);
        for (int i = 0; i < kEntries; ++i) {
            TStrings after = held;
            after.push_back(name + std::to_string(i) + "|x||||");
            if (!WriteListChange(&owner, {file, held, after, byBytes, {}, [&held](const TStrings& l) { held = l; }}) ||
                !words.AddToUserDictionary(name + "word" + std::to_string(i)))
                ::_exit(1);
        }
        ::_exit(0);
    };
    const pid_t a = copy("a");
    const pid_t b = copy("b");
    ASSERT_EQ(::write(gate[1], "go", 2), 2);
    for (const pid_t child : {a, b}) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    const TStrings lines = linesOnDisk(file);
    const std::set<std::string> held(lines.begin(), lines.end());
    EXPECT_EQ(held.size(), lines.size()) << "no entry twice";
    const TStrings wordLines = linesOnDisk(p.CustomDictionaryFileName);
    const std::set<std::string> words(wordLines.begin(), wordLines.end());
    for (const char* name : {"a", "b"})
        for (int i = 0; i < kEntries; ++i) {
            EXPECT_EQ(held.count(name + std::to_string(i) + "|x||||"), 1u) << name << i;
            EXPECT_EQ(words.count(name + std::string("word") + std::to_string(i)), 1u) << name << "word" << i;
        }
}
