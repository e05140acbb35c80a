/*
 * Checks the step between a work's document and the rows of the window's lists. The readers turn a
 * section into plain row data (caption, cells, picture indexes, colours), so the tests need no
 * window. Most values come from the OddCases fixture, whose sections leave out or empty some keys;
 * the flag test writes its own document.
 */
#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "projects/ProjectRows.h"

#include <gtest/gtest.h>

namespace {

// Sections of the fixture: this one has a title of its own, the one below has none.
const std::string kFirst = "{C0000000-0000-0000-0000-000000000001}";
const std::string kThird = "{C0000000-0000-0000-0000-000000000003}";

TBigIniFile oddCases() { return TBigIniFile(testenv::fixture(QStringLiteral("projects/OddCases.quil")).toStdString()); }

} // namespace

// The last argument of ReadChapterLoad is the entry's position, used only when no title is stored:
// position 2 gives "Chapter 2".
TEST(ProjectRows, ChapterRowsCarryTitleTextLooksAndPictures)
{
    const TBigIniFile doc = oddCases();
    const TChapterLoad first = ReadChapterLoad(doc, kFirst, 0);
    EXPECT_EQ(first.Title, "Opening");
    EXPECT_EQ(first.Text, "The [B]first[/B] line.\r\nSecond line here.\r\n");
    EXPECT_EQ(first.Flag, -1) << "a stored flag of 0 means no flag";
    EXPECT_EQ(first.StateIndex, 1) << "out with the editor";
    EXPECT_EQ(first.Color, clRed);
    EXPECT_EQ(first.FGColor, clBlack);
    EXPECT_EQ(first.Face, "default");

    const TChapterLoad third = ReadChapterLoad(doc, kThird, 2);
    EXPECT_EQ(third.Title, "Chapter 2") << "a missing title is named by the entry's position";
    EXPECT_EQ(third.Flag, 3);
    EXPECT_EQ(third.StateIndex, 3) << "not included";
    EXPECT_EQ(third.Color, clSilver);
    EXPECT_EQ(third.Face, "Georgia");

    const TLoadRow row = ChapterRow(third, 1234);
    EXPECT_EQ(row.Caption, "Chapter 2");
    // The cells are compared by position. The count appears twice, grouped as 1,234 and plain as
    // 1234, with the chapter's id between them.
    EXPECT_EQ(row.SubItems, (TStrings{"1,234", kThird, "1234", "FALSE", "0", "", ""}));
    EXPECT_EQ(row.ImageIndex, 3);
    EXPECT_EQ(row.StateIndex, 3);
}

TEST(ProjectRows, FlagsThatAreNoPictureShowNone)
{
    TBigIniFile doc(testenv::path(QStringLiteral("flags.quil")).toStdString());
    const struct {
        const char* stored;
        int shown;
    } cases[] = {{"-1", -1}, {"0", -1}, {"7", 7}, {"seven", -1}, {"", -1}};
    // Each turn overwrites the same key. Both 0 and text that is no number give -1, while 7 passes
    // unchanged.
    for (const auto& c : cases) {
        doc.WriteString("{X}", "Flag", c.stored);
        EXPECT_EQ(ReadChapterLoad(doc, "{X}", 0).Flag, c.shown) << "Flag=" << c.stored;
    }
}

// An empty field still takes its cell, so the later columns keep their places; the organization's
// row falls back to its id as caption.
TEST(ProjectRows, ElementRowsKeepTheirIdentityWhenShownFieldsAreEmpty)
{
    const TBigIniFile doc = oddCases();
    const TLoadRow guild = ElementRow(doc, TElementList::Organizations, "{0A000000-0000-0000-0000-000000000001}");
    EXPECT_EQ(guild.Caption, "{0A000000-0000-0000-0000-000000000001}");
    EXPECT_EQ(guild.SubItems, (TStrings{"", "The Guild", "0", "", "", "", ""}));
    EXPECT_EQ(guild.ImageIndex, 3);

    const TLoadRow act1 = ElementRow(doc, TElementList::Plan, "{9A000000-0000-0000-0000-000000000001}");
    EXPECT_EQ(act1.SubItems, (TStrings{"Act One", "Draft", "Opening", "Setup", "", "", "", "", "", ""}));
    const TLoadRow act2 = ElementRow(doc, TElementList::Plan, "{9A000000-0000-0000-0000-000000000002}");
    EXPECT_EQ(act2.SubItems[2], "") << "without an associated entry its cell stays, empty";
    EXPECT_EQ(act2.SubItems[3], "Conflict") << "the summary stays under \"Summary\"";
    EXPECT_EQ(act2.ImageIndex, 6);

    const TLoadRow document = DocumentRow(doc, "{D0000000-0000-0000-0000-000000000001}");
    EXPECT_EQ(document.Caption, "Untitled");
    EXPECT_EQ(document.SubItems, (TStrings{"Research notes", "{D0000000-0000-0000-0000-000000000001}"}));

    const TLoadRow favourite = FavouriteRow(doc, kFirst);
    EXPECT_EQ(favourite.Caption, "Opening");
    EXPECT_EQ(favourite.SubItems, (TStrings{kFirst, "", ""}));
}

// The gap in the middle keeps its row, unchecked and named "Untitled", so the third item isn't
// moved up.
TEST(ProjectRows, ToDoRowsTakeDefaultsForMissingItems)
{
    const std::vector<TLoadRow> rows = ToDoRows(oddCases());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Caption, "Fix the ending");
    EXPECT_TRUE(rows[0].Checked);
    EXPECT_EQ(rows[1].Caption, "Untitled");
    EXPECT_FALSE(rows[1].Checked);
    EXPECT_EQ(rows[2].Caption, "Check names");
    EXPECT_TRUE(rows[2].Checkable);
}
