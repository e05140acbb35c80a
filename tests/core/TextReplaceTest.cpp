// Replacing without regard to case, and removing tags and marked-up blocks.
#include "core/TextRoutines.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

bool isValidUtf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size())).toUtf8() == QByteArray(s.data(), qsizetype(s.size()));
}

TEST(TextReplace, TagsMatchInAnyLetterCase)
{
    const std::string once = ReplaceAll("Tag [b]x[/B]", "[B]", "<b>");
    EXPECT_EQ(once, "Tag <b>x[/B]");
    EXPECT_EQ(ReplaceAll(once, "[/B]", "</b>"), "Tag <b>x</b>");
}

TEST(TextReplace, FlagsChooseFirstOrAllButNeverCaseSensitivity)
{
    EXPECT_EQ(ReplaceText("a-A-a", "A", "b", rfIgnoreCase), "b-A-a");
    EXPECT_EQ(ReplaceText("a-A-a", "A", "b", rfReplaceAll), "b-b-b");
    EXPECT_EQ(ReplaceText("Aa", "a", "x", 0), "xa");
    EXPECT_EQ(ReplaceText("x", "", "y", rfReplaceAll), "x");
    EXPECT_EQ(ReplaceText("", "a", "y", rfReplaceAll), "");
}

TEST(TextReplace, ReplacementIsNeverSearchedAgain)
{
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("abab", "ab", "b"), "bb");
    EXPECT_EQ(ReplaceAll("aaa", "aa", "x"), "xa");
    EXPECT_EQ(ReplaceAll("[BR][br]", "[br]", ""), "");
}

TEST(TextReplace, MatchesWholeCharactersWhereCaseChangesByteLength)
{
    const struct {
        std::string text, oldPattern, newPattern, result;
    } cases[] = {
        {"ﬁx ﬁne", "ﬁ", "fi", "fix fine"},
        {"ﬁx", "X", "s", "ﬁs"},   // the ligature upper-cases to two letters; it must stay whole
        {"ﬁx", "FI", "-", "ﬁx"},  // and it is not the two letters
        {"Straße", "STRASSE", "x", "Straße"},
        {"Straße", "ẞ", "ss", "Strasse"}, // capital and small sharp s are one letter
        {"GROẞ groß", "ß", "ss", "GROss gross"},
        {"über ÜBER", "Ü", "Ue", "Ueber UeBER"},
        {"İzmir Ilgaz ılık", "i", "_", "İzm_r _lgaz ılık"}, // dotted capital and dotless small i stay apart
        {"ΣΟΦΟΣ σοφος", "σοφος", "x", "x x"},
        {"caf\xE9 CAF\xC9 Caf\xE9", "CAF\xE9", "T", "T CAF\xC9 T"}, // single-byte text matches byte for byte
    };
    for (const auto& c : cases) {
        const std::string r = ReplaceAll(c.text, c.oldPattern, c.newPattern);
        EXPECT_EQ(r, c.result) << c.text << " / " << c.oldPattern;
        if (isValidUtf8(c.text)) {
            EXPECT_TRUE(isValidUtf8(r)) << c.text;
        }
    }
}

TEST(TextStrip, HtmlTagsRemovedFromLessThanToNextGreaterThan)
{
    EXPECT_EQ(StripHTMLTags("a < b > c"), "a  c");
    EXPECT_EQ(StripHTMLTags("<p>Hi <b>there</b></p>"), "Hi there");
    EXPECT_EQ(StripHTMLTags("a > b <c> d"), "a > b  d");
    EXPECT_EQ(StripHTMLTags("<<a>>"), ">");
    EXPECT_EQ(StripHTMLTags("x <i>y</i> <unclosed"), "x y <unclosed");
    EXPECT_EQ(StripHTMLTags(""), "");
}

TEST(TextStrip, BlockRemovers)
{
    using Fn = std::string (*)(const std::string&);
    const struct {
        Fn fn;
        std::string text, result;
    } cases[] = {
        {StripSceneBlocks, "a[SCENE]x[/SCENE]b[/SCENE]c", "ab[/SCENE]c"},     // a leftover closing marker stays
        {StripSceneBlocks, "a[/SCENE]b[SCENE]c[/SCENE]d", "a[/SCENE]b[SCENE]c[/SCENE]d"}, // stray closer stops all
        {StripSceneBlocks, "a[scene]x[/Scene]b", "ab"},
        {StripSceneBlocks, "a[SCENE]unclosed", "a[SCENE]unclosed"},
        {StripAuthorNotes, "a[AN]note[/AN]b", "ab"},
        {StripAuthorNotes, "a[AN]1[AN]2[/AN]3[/AN]b", "a3[/AN]b"}, // blocks do not nest
        {StripIgnoreBlocks, "1[IGNORE]x[/IGNORE]2[ignore]y\r\nz[/ignore]3", "123"},
        {StripComments, "a/*x*/b/*y", "ab/*y"},
        {StripComments, "a/*/b", "ab"},
        {StripComments, "//*x*/*y*/z", "z"}, // the first removal joins "/" and "*" into a new opener
        {StripComments, "", ""},
        {StripComments, "no comments", "no comments"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.fn(c.text), c.result) << c.text;
}

TEST(TextStrip, BlockRemoversKeepEverythingOutsideBlocksOnLongTexts)
{
    std::string text, expected;
    for (int i = 0; i < 2000; ++i) {
        text += "word" + std::to_string(i) + " /* note " + std::to_string(i) + " */";
        expected += "word" + std::to_string(i) + " ";
    }
    EXPECT_EQ(StripComments(text), expected);
}

} // namespace
