/*
 * Checks how elements of a work are found by name in its text, and a few helpers that work per
 * kind of element. A name is tested against a single text first, then against a comma-separated
 * list, and finally over a run of chapters whose hits become the columns of a table. The rules
 * differ by kind: the dictionary ignores case where characters and items respect it, and counts
 * are formatted differently. The remaining tests cover the delete questions, the erasing of a
 * record with its sub-sections and the merging of tag lists. They call the functions directly and
 * need no window or loaded work.
 */
#include "core/uBigIni.h"
#include "elements/ElementKinds.h"
#include "harness/TestEnv.h"

#include <gtest/gtest.h>

TEST(MentionSearch, NameTestsPerKind)
{
    TElementNames anna;
    anna.FirstName = "Anna";
    anna.MiddleName = "Marie";
    anna.LastName = "Lee";
    // Alternates are a comma-separated list, and the blank after the comma is not part of the next
    // name.
    anna.Alternates = "The Widow, Red";
    TElementNames spaced;
    spaced.FirstName = "Mary";
    spaced.LastName = "Ann Lee";
    TElementNames lantern;
    lantern.DisplayName = "Old Lantern";
    lantern.Name = "Lantern";
    TElementNames colour;
    colour.Word = "colour, color";
    // With every field empty there is nothing to look for, so no text may count as a mention.
    TElementNames nameless;
    TElementNames threeOClock;
    // Names in scripts that put no blanks between words: a rule that wants a word boundary on both
    // sides would never find them inside a sentence.
    threeOClock.Name = "三時";
    TElementNames bangkok;
    bangkok.Name = "กรุงเทพ";
    TElementNames sophia;
    // Greek does use blanks, so this word is matched whole, and its accented letter has to compare
    // equal in both cases.
    sophia.Word = "σοφία";
    TElementNames cat;
    cat.Word = "cat";

    // Each row points to one of the names above, so those have to outlive the table.
    const struct {
        TElementKind kind;
        const TElementNames* names;
        const char* text;
        bool mentioned;
    } cases[] = {
        {TElementKind::Character, &anna, "Then Anna left.", true},
        {TElementKind::Character, &anna, "Then Annabel left.", false},      // inside a longer word
        {TElementKind::Character, &anna, "They saw Red at dawn.", true},     // second alternate, blank trimmed
        {TElementKind::Character, &anna, "They saw red at dawn.", false},    // characters match case
        {TElementKind::Character, &anna, "Ask \"Anna\" first.", true},
        {TElementKind::Character, &spaced, "Then Mary Ann Lee came.", true}, // a last name with a blank
        {TElementKind::Item, &lantern, "a lantern, dimmed", false},           // items match case
        {TElementKind::Item, &lantern, "the Lantern.", true},
        {TElementKind::Item, &lantern, "the Old Lantern glowed", true},
        {TElementKind::Dictionary, &colour, "THE COLOR FADED", true},         // the dictionary ignores case
        {TElementKind::Dictionary, &colour, "discolouration", false},
        {TElementKind::Character, &nameless, "Anything at all", false},
        {TElementKind::Item, &nameless, "Anything at all", false},
        // Scripts written without spaces: the name stands where it appears.
        {TElementKind::Location, &threeOClock, "時計は三時十一分に止まった。", true},
        {TElementKind::Location, &threeOClock, "時計は二時に止まった。", false},
        {TElementKind::Location, &bangkok, "ฉันไปกรุงเทพเมื่อวาน", true},
        {TElementKind::Dictionary, &sophia, "Η ΣΟΦΊΑ ΤΟΥ", true},    // the dictionary ignores case in every script
        {TElementKind::Dictionary, &sophia, "φιλοσοφίας", false},
        {TElementKind::Dictionary, &cat, "THE TOMCAT SLEPT", false},           // a word inside a word
        {TElementKind::Dictionary, &cat, "\u00ABCat\u00BB, she said", true},
        {TElementKind::Character, &anna, "\u201EAnna\u201C rief er", true},
        {TElementKind::Character, &anna, "Then\u2014Anna\u2026", true},
    };
    // The text is printed on failure, as the rows have no other label; EXPECT lets the remaining
    // rows run.
    for (const auto& c : cases)
        EXPECT_EQ(ElementMentioned(c.kind, *c.names, c.text), c.mentioned) << c.text;
}

TEST(MentionSearch, FindElementInTextTriesEveryPiece)
{
    // Only the sign of the outcome is tested: above 0 is found, below 1 is not. The last argument
    // turns case off, which is the only difference between the next two calls.
    EXPECT_GT(FindElementInText("Cat, Dog", "a Dog barked", false), 0);
    EXPECT_LT(FindElementInText("Cat, Dog", "a dog barked", false), 1);
    EXPECT_GT(FindElementInText("Cat, Dog", "a dog barked", true), 0);
    EXPECT_LT(FindElementInText("", "a dog barked", false), 1);
    // After splitting and trimming, both pieces are empty. An empty piece has to be passed over,
    // because an empty string can be found in any text.
    EXPECT_LT(FindElementInText(" , ", "a dog barked", false), 1);
}

TEST(MentionSearch, MentionColumnsCountChaptersAndViewpoints)
{
    const std::string me = "{A}";
    TElementNames anna;
    anna.FirstName = "Anna";
    const std::vector<TMentionChapter> chapters = {
        {"{1}", "Opening", me, "Anna walked in.", 1500},
        {"{2}", "Middle", "", "Nobody here.", 0},
        {"{3}", "Ending", me, "Nobody either.", 2000},
        {"{4}", "Coda", "{B}", "Anna again.", 9},
    };
    // Anna is named in chapters 1 and 4, which gives 2 mentions, first "Opening" and last "Coda".
    // She is the viewpoint of 1 and 3, which gives 2 and 1500 + 2000 = 3,500. The 9 of "Coda"
    // stays out because its viewpoint is {B}. An element without mentions shows "Unused" instead
    // of titles.
    EXPECT_EQ(MentionTable(TElementKind::Character, {{me, anna}, {"{Z}", TElementNames{}}}, chapters),
              (std::vector<std::vector<std::string>>{{"2", "2", "3,500", "Opening", "Coda"},
                                                     {"Unused", "0", "0", "Unused", "Unused"}}));

    // Large counts: items show thousands commas, characters do not.
    TElementNames lantern;
    lantern.Name = "Lantern";
    std::vector<TMentionChapter> many(1200, TMentionChapter{"{c}", "Same", "", "The Lantern.", 0});
    // Only the last chapter has another title, so the third column proves that the search ran to
    // the end.
    many.back().Title = "Last";
    int searched = 0;
    EXPECT_EQ(MentionTable(TElementKind::Item, {{"{I}", lantern}}, many, [&searched] { ++searched; }),
              (std::vector<std::vector<std::string>>{{"1,200", "Same", "Last"}}));
    EXPECT_EQ(searched, 1200) << "told after each chapter";
    for (TMentionChapter& c : many)
        c.Text = "Anna.";
    // The same 1,200 hits without a comma; for characters only the summed figure in the third
    // column is grouped.
    EXPECT_EQ(MentionTable(TElementKind::Character, {{"{A}", anna}}, many)[0][0], "1200");
}

TEST(ElementKinds, DeleteQuestionsPerKind)
{
    EXPECT_EQ(DeleteQuestion(TElementKind::Character, 3), "Are you sure?  This will delete 3 items?");
    // The only one of these questions that groups its number.
    EXPECT_EQ(DeleteQuestion(TElementKind::Item, 1200), "Are you sure?\n\r1,200 items will be deleted?");
    EXPECT_EQ(DeleteQuestion(TElementKind::Document, 2), "Okay to delete [2] items?");
    // These kinds leave the number out altogether.
    for (TElementKind k : {TElementKind::Location, TElementKind::Organization, TElementKind::Note,
                           TElementKind::Dictionary, TElementKind::Plan})
        EXPECT_EQ(DeleteQuestion(k, 5), "Are you sure?");
}

TEST(ElementKinds, EraseRemovesTheRecordAndItsSubSectionsOnly)
{
    TBigIniFile doc(testenv::path(QStringLiteral("erase.quil")).toStdString());
    // {H} has a sub-section with the same suffix as {G}, so an erase that went by suffix alone
    // would show.
    for (const char* s : {"{G}", "{G}_Notes", "{G}_Bio", "{G}_Corrections", "{G}_Abilities", "{H}", "{H}_Notes"})
        doc.WriteString(s, "Count", "1");
    EraseElement(doc, TElementKind::Character, "{G}");
    TStrings sections;
    doc.ReadSections(sections);
    EXPECT_EQ(sections, (TStrings{"{H}", "{H}_Notes"}));
}

TEST(ElementKinds, MergeTagsAddsOnlyMissingTags)
{
    // Tags are compared without regard to case, but the spelling already there wins: "BLUE" is
    // dropped because "blue" exists, and "GREEN" is added as typed.
    EXPECT_EQ(MergeTags("Red,blue", "BLUE,GREEN"), "Red,blue,GREEN");
    EXPECT_EQ(MergeTags("X", "BLUE,GREEN"), "X,BLUE,GREEN");
    // A list of blanks counts as empty, so the result has no comma in front.
    EXPECT_EQ(MergeTags("  ", "BLUE"), "BLUE");
    // The existing tag is " b" with its blank, which does not equal "B", so "B" is added.
    EXPECT_EQ(MergeTags("a, b", "B"), "a, b,B") << "blanks are significant";
}
