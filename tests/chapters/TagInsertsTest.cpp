/*
 * Runs the tag inserts on a bare editor: a test sets a text, selects part of it, calls one insert
 * and compares the text and often the caret or the selection. Positions count UTF-16 units, with a
 * line break as one. The caret normally lands behind the inserted block, but an insert with
 * nothing to enclose leaves it after the opening mark, ready for typing. The last test repeats the
 * inserts on a read-only editor, where they must return false and alter nothing.
 */
#include "chapters/ChapterEditor.h"
#include "chapters/TagInserts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

using namespace taginsert;

namespace {

// The start goes first because the length is measured from it.
void select(TChapterEditor& ed, int start, int length)
{
    ed.SetSelStart(start);
    ed.SetSelLength(length);
}

} // namespace

TEST(TagInserts, WrapTrimsOneBlankEachSideAndPlacesTheCaret)
{
    struct Case {
        const char* name;
        std::string text;
        int start, length;
        std::string expected;
        int caret;
    };
    // "😀" takes two editor positions: carets count UTF-16 units.
    const Case cases[] = {
        {"nothing selected: caret between the marks", "ab", 1, 0, "a[B][/B]b", 4},
        {"word and trailing blank: blank after the close", "one two", 0, 4, "[B]one[/B] two", 10},
        {"one blank dropped at each end only", "x  mid  y", 1, 7, "x [B] mid [/B] y", 14},
        {"a lone blank: the wrap goes after it", "a b", 1, 1, "a [B][/B]b", 5},
        {"wide characters", "\xC3\xA9 \xF0\x9F\x98\x80 z", 2, 3, "\xC3\xA9 [B]\xF0\x9F\x98\x80[/B] z", 11},
    };
    // In the second case the selection covers the word and its blank: the blank ends up behind the
    // closing mark and the caret before it, at 3 + 3 + 4 = 10. The emoji case adds 2 positions
    // before the wrap, 3 for the opening mark, 2 for the emoji and 4 for the closing mark, which
    // gives 11.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TChapterEditor ed;
        ed.SetText(c.text);
        select(ed, c.start, c.length);
        WrapSelection(ed, "[B]", "[/B]");
        EXPECT_EQ(ed.Text(), c.expected);
        EXPECT_EQ(ed.SelStart(), c.caret);
        EXPECT_EQ(ed.SelLength(), 0);
    }
}

// Wrapping is no toggle, unlike the comment and ignore inserts: tags already present are enclosed
// once more.
TEST(TagInserts, WrappingTwiceNestsTheTags)
{
    TChapterEditor ed;
    ed.SetText("word");
    select(ed, 0, 4);
    WrapSelection(ed, "[I]", "[/I]");
    select(ed, 0, ed.TextLength());
    WrapSelection(ed, "[I]", "[/I]");
    EXPECT_EQ(ed.Text(), "[I][I]word[/I][/I]");
}

TEST(TagInserts, ListsTitlesAndBreaks)
{
    TChapterEditor ed;
    // The unordered list keeps the blanks the ordered list trims.
    ed.SetText(" a\nb ");
    select(ed, 0, 5);
    InsertList(ed, "UL", false);
    EXPECT_EQ(ed.Text(), "[UL]\n[LI] a[/LI]\n[LI]b [/LI]\n[/UL]\n");
    ed.SetText(" a\nb ");
    select(ed, 0, 5);
    InsertList(ed, "OL", true);
    EXPECT_EQ(ed.Text(), " [OL]\n[LI]a[/LI]\n[LI]b[/LI]\n[/OL]\n ");
    // The caret stops after the list's own line break, in front of the blank that was kept
    // outside.
    EXPECT_EQ(ed.SelStart(), ed.TextLength() - 1);

    ed.SetText("");
    InsertList(ed, "OL", true);
    EXPECT_EQ(ed.Text(), "[OL]\n[/OL]\n");
    EXPECT_EQ(ed.SelStart(), 4) << "an empty list leaves the caret right after the opening tag";

    // Two lines: the title marks on lines of their own, an empty line after each.
    ed.SetText("Part One\nThe Return");
    select(ed, 0, ed.TextLength());
    InsertTitle(ed);
    EXPECT_EQ(ed.Text(), "[TITLE]\n\nPart One[BR]\nThe Return[BR]\n[/TITLE]\n\n");
    ed.SetText("Alone");
    select(ed, 0, 5);
    InsertTitle(ed);
    EXPECT_EQ(ed.Text(), "[TITLE]Alone[/TITLE]\n");

    ed.SetText("before lost after");
    // Six positions: the word and a blank on either side. The caret ends at 7 + 7 = 14, after the
    // break tag and before the second blank.
    select(ed, 6, 6);
    InsertBreak(ed);
    EXPECT_EQ(ed.Text(), "before [BREAK] after") << "the selected word is lost, its blanks stay";
    EXPECT_EQ(ed.SelStart(), 14);
}

namespace {
std::string askedHeading;
// Counts the calls, which tells a heading that was asked for from one taken out of the selection.
// It lives outside the tests because answerHeading is passed as a plain function, so a test resets
// it before relying on it.
int asked = 0;
std::string answerHeading()
{
    ++asked;
    return askedHeading;
}
} // namespace

TEST(TagInserts, SceneHeadingStripsTagsAndAsksWhenNothingIsLeft)
{
    TChapterEditor ed;
    ed.SetText("x [B]The Inn[/B]\n/* dusk */ y");
    select(ed, 2, 25);
    asked = 0;
    ASSERT_TRUE(InsertScene(ed, {}, &answerHeading));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(ed.Text(), "x [SCENE]\nThe Inn[BR]\n dusk[BR]\n[/SCENE] y") << "comment marks are stripped too";

    ed.SetText("[B][/B] ~~ tail");
    select(ed, 0, 11);
    asked = 0;
    // A heading typed in is handled differently from a selected one: its comment is kept, and the
    // comment's line gets no break tag.
    askedHeading = "Night\n/* todo */";
    ASSERT_TRUE(InsertScene(ed, {"~~"}, &answerHeading));
    EXPECT_EQ(asked, 1) << "only tags and custom marks selected: the heading is asked for";
    EXPECT_EQ(ed.Text(), "[SCENE]\nNight[BR]\n/* todo */\n[/SCENE] tail");
    EXPECT_EQ(ed.SelStart(), ed.TextLength() - 5) << "the caret follows the block";

    ed.SetText("[I][/I]");
    select(ed, 0, 7);
    askedHeading = "  ";
    EXPECT_FALSE(InsertScene(ed, {}, &answerHeading));
    EXPECT_EQ(ed.Text(), "[I][/I]") << "a blank heading changes nothing";
}

TEST(TagInserts, CommentAndIgnoreToggles)
{
    struct Case {
        bool comment;
        std::string selected;
        std::string expected;
    };
    const Case cases[] = {
        {true, " plain text ", "/* plain text */"},
        {true, "/* a */ b /* c */", " a  b  c "},
        {true, "only /* one mark", "/* only /* one mark */"},
        {false, "skip me", "[IGNORE]skip me[/IGNORE]"},
        // Present as written, then removed in any case.
        {false, "[IGNORE]x[/IGNORE] [ignore]y", "x y"},
        {false, "[ignore]x[/ignore]", "[IGNORE][ignore]x[/ignore][/IGNORE]"},
    };
    // Marks are removed when the selection holds both the opening and the closing one; with the
    // opening one alone it is wrapped again. Comment marks get a blank on their inner side, ignore
    // tags do not. The ignore pair is looked for in upper case, but once it is found the
    // lower-case tags go too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        TChapterEditor ed;
        ed.SetText(c.selected);
        select(ed, 0, ed.TextLength());
        ToggleSelection(ed, c.comment);
        EXPECT_EQ(ed.Text(), c.expected);
        EXPECT_EQ(ed.SelStart(), ed.TextLength());
    }
    TChapterEditor ed;
    ToggleSelection(ed, true);
    EXPECT_EQ(ed.Text(), "/*  */");
    EXPECT_EQ(ed.SelStart(), 2) << "an empty toggle leaves the caret after the opening mark";
}

TEST(TagInserts, StripRemovesVocabularyAndCustomMarksAndKeepsTheResultSelected)
{
    TChapterEditor ed;
    ed.SetText("a [b]bold[/B] [URL=\"x\"]link[/url] <<hi>> [NOTATAG] z");
    select(ed, 1, ed.TextLength() - 2);
    // Custom marks are removed as literal pieces, so the word between them stays, as does a
    // bracketed word that is no known tag.
    StripSelection(ed, {"<<", ">>"});
    EXPECT_EQ(ed.Text(), "a bold link hi [NOTATAG] z");
    EXPECT_EQ(ed.SelText(), "bold link hi [NOTATAG]");
}

// On a text that may not change every insert reports the refusal and leaves the text, the
// selection and the caret as they were (a moved caret would be written as the chapter's place),
// and the scene heading is not even asked for.
TEST(TagInserts, ARefusedInsertLeavesTextSelectionAndCaret)
{
    bool asked = false;
    const auto heading = [&asked] {
        asked = true;
        return std::string("Heading");
    };
    const std::pair<const char*, std::function<bool(TChapterEditor&)>> inserts[] = {
        {"wrap", [](TChapterEditor& ed) { return WrapSelection(ed, "[B]", "[/B]"); }},
        {"title", [](TChapterEditor& ed) { return InsertTitle(ed); }},
        {"list", [](TChapterEditor& ed) { return InsertList(ed, "OL", true); }},
        {"scene", [&heading](TChapterEditor& ed) { return InsertScene(ed, {}, heading); }},
        {"break", [](TChapterEditor& ed) { return InsertBreak(ed); }},
        {"comment", [](TChapterEditor& ed) { return ToggleSelection(ed, true); }},
        {"strip", [](TChapterEditor& ed) { return StripSelection(ed, {}); }},
    };
    // The writable run is the counterpart: the same insert must succeed and change the text, which
    // ties the refusal to the read-only state.
    for (const auto& [name, insert] : inserts)
        for (bool readOnly : {true, false}) {
            SCOPED_TRACE(std::string(name) + (readOnly ? ", read-only" : ", writable"));
            TChapterEditor ed;
            ed.SetText("one [I]two[/I] three");
            select(ed, 3, 12); // " [I]two[/I] ": a blank at each end
            // Set once the text and the selection are in place, so that just the insert meets it.
            ed.setReadOnly(readOnly);
            asked = false;
            EXPECT_EQ(insert(ed), !readOnly);
            EXPECT_EQ(ed.Text() == "one [I]two[/I] three", readOnly) << ed.Text();
            if (readOnly) {
                EXPECT_EQ(ed.SelStart(), 3);
                EXPECT_EQ(ed.SelLength(), 12);
                EXPECT_FALSE(asked);
            }
        }
}
