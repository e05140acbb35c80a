/*
 * Checks the helpers that keep lists in an ini file: counted lines (a Count key and Line0, Line1
 * and so on under one name) and numbered lists with the newest entry first. The tests of counted
 * lines work on one open TBigIniFile and compare its sections in memory. The newest-first tests
 * read the result back through a second TBigIniFile, so a change that stays inside the first
 * object fails them. Files go into the test folder under fixed names, so each test writes or
 * clears its own starting state.
 */
#include "core/ListHelpers.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

std::string listFile(const QByteArray& bytes) { return S(testenv::writeFile("list.ini", bytes)); }

TStrings numbered(const std::string& file, const std::string& section)
{
    TBigIniFile ini(file);
    TStrings items;
    ini.ReadNumberedList(section, items);
    return items;
}

TEST(ListHelpers, ReadStringsCLReadsUpToTheCount)
{
    TBigIniFile ini(listFile("[Rec]\nNotesCount=3\nNotesLine0=a\nNotesLine2=c\nNotesLine3=beyond\n"
                             "PlotCount=0\nPlotLine0=x\nBadCount=many\nBadLine0=x\n"));
    TStrings list{"old"};
    ReadStringsCL(&ini, "rec", "notes", &list);
    EXPECT_EQ(list, (TStrings{"a", "", "c"}));
    for (const char* name : {"Plot", "Bad", "Missing"}) {
        list = {"old"};
        ReadStringsCL(&ini, "Rec", name, &list);
        EXPECT_TRUE(list.empty()) << name;
    }
}

// A missing argument leaves the caller's list as it was, unlike a missing count, which empties it.
TEST(ListHelpers, ArgumentsMissingDoNothing)
{
    TBigIniFile ini("");
    ini.WriteString("Rec", "NotesCount", "1");
    ini.WriteString("Rec", "NotesLine0", "a");
    TStrings list{"old"};
    ReadStringsCL(nullptr, "Rec", "Notes", &list);
    ReadStringsCL(&ini, "", "Notes", &list);
    ReadStringsCL(&ini, "Rec", "", &list);
    EXPECT_EQ(list, (TStrings{"old"}));
    ReadStringsCL(&ini, "Rec", "Notes", nullptr);

    // The list still holds "old", so a write that slipped through would turn NotesLine0 from "a"
    // into "old".
    WriteStringsCL(nullptr, "Rec", "Notes", &list);
    WriteStringsCL(&ini, "Rec", "Notes", nullptr);
    WriteStringsCL(&ini, "", "Notes", &list);
    WriteStringsCL(&ini, "Rec", "", &list);
    TStrings lines;
    ini.ReadSectionValues("Rec", lines);
    EXPECT_EQ(lines, (TStrings{"NotesCount=1", "NotesLine0=a"}));
    // The section names are compared too, because a write under an empty section name would not
    // show among the values of "Rec".
    ini.ReadSections(lines);
    EXPECT_EQ(lines, (TStrings{"Rec"}));
}

TEST(ListHelpers, WriteStringsCLLeavesOlderLinesAndTheFileAlone)
{
    const QByteArray bytes = "[Rec]\nTitle=t\nNotesCount=3\nNotesLine0=a\nNotesLine1=b\nNotesLine2=c\n";
    const std::string file = listFile(bytes);
    TBigIniFile ini(file);
    const TStrings one{"only\nline"};
    WriteStringsCL(&ini, "Rec", "Notes", &one);
    TStrings lines;
    ini.ReadSectionValues("Rec", lines);
    EXPECT_EQ(lines, (TStrings{"Title=t", "NotesCount=1", "NotesLine0=only\xE2\x80\xA8line", "NotesLine1=b",
                               "NotesLine2=c"}));
    TStrings back;
    ReadStringsCL(&ini, "Rec", "Notes", &back);
    EXPECT_EQ(back, one);
    EXPECT_TRUE(ini.Changed());
    EXPECT_EQ(testenv::readFile(Q(file)), bytes);
}

// The count is the largest 32-bit integer. Reading must end at the last line held, or it would add
// some two billion empty entries.
TEST(ListHelpers, DamagedCountIsBounded)
{
    TBigIniFile ini(listFile("[Rec]\nNotesCount=2147483647\nNotesLine0=a\n"));
    TStrings list;
    ReadStringsCL(&ini, "Rec", "Notes", &list);
    EXPECT_EQ(list, TStrings{"a"}) << "no line made up past the last one held";
}

// An item already listed moves to the top in its stored spelling, found without regard to case.
// The maximum is applied after the insert: "e" before a, b, c, d with a maximum of 2 leaves e, a.
TEST(ListHelpers, AddToIniListKeepsNewestFirst)
{
    const struct {
        const char* name;
        TStrings before;
        std::string item;
        int max;
        TStrings after;
    } cases[] = {
        {"new item pushes the oldest out", {"a", "b", "c"}, "d", 3, {"d", "a", "b"}},
        {"known item moves to the top", {"a", "b", "c"}, "c", 3, {"c", "a", "b"}},
        {"stored spelling is kept", {"Alpha", "\xC3\x84rger"}, "\xC3\xA4RGER", 5, {"\xC3\x84rger", "Alpha"}},
        {"first of a list", {}, "x", 250, {"x"}},
        {"shrinks to a lower maximum", {"a", "b", "c", "d"}, "e", 2, {"e", "a"}},
        {"item is stored untrimmed", {"a"}, " b ", 3, {" b ", "a"}},
    };
    for (const auto& c : cases) {
        const std::string file = S(testenv::path("mru.ini"));
        // Every case uses the same file name, so what the previous case left must go first; the
        // case with an empty list relies on it.
        QFile::remove(Q(file));
        if (!c.before.empty()) {
            TBigIniFile ini(file);
            ini.WriteNumberedList("Bookmarks", c.before);
        }
        {
            TBigIniFile ini(file);
            AddToIniList(ini, "Bookmarks", c.item, c.max);
        }
        EXPECT_EQ(numbered(file, "bookmarks"), c.after) << c.name;
    }
}

// The bytes are compared after each ini object is destroyed, so a save on closing would be noticed
// as well.
TEST(ListHelpers, BlankItemChangesNothing)
{
    const QByteArray bytes = "[Bookmarks]\nCount=1\n1=a\n";
    const std::string file = listFile(bytes);
    for (const char* blank : {"", "   ", "\t \r"}) {
        TBigIniFile ini(file);
        AddToIniList(ini, "Bookmarks", blank, 3);
        AddToIniFileList(ini, "Bookmarks", blank, 3);
    }
    EXPECT_EQ(testenv::readFile(Q(file)), bytes);
}

// Adding one file also clears the list of blank entries and of files no longer on disk. Adding a
// missing file leaves the list as it was. The maximum of 50 is never reached here.
TEST(ListHelpers, AddToIniFileListDropsMissingFiles)
{
    const std::string kept = S(testenv::writeFile("work/kept.quil", "x"));
    const std::string added = S(testenv::writeFile("work/added.quil", "x"));
    const std::string gone = S(testenv::path("work/gone.quil"));
    const std::string file = S(testenv::path("settings.ini"));
    {
        TBigIniFile ini(file);
        ini.WriteNumberedList("IdeaFiles", {gone, kept, ""});
    }
    TBigIniFile ini(file);
    AddToIniFileList(ini, "IdeaFiles", added, 50);
    // The first object is still open here, so the helper itself must make its change visible to a
    // second reader.
    EXPECT_EQ(numbered(file, "IdeaFiles"), (TStrings{added, kept}));
    AddToIniFileList(ini, "IdeaFiles", gone, 50);
    EXPECT_EQ(numbered(file, "IdeaFiles"), (TStrings{added, kept}));
}

} // namespace
