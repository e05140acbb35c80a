#include "chapters/EditorTextCommands.h"

#include <gtest/gtest.h>

using namespace edittext;

TEST(EditorTextCommands, CaseChangesTouchOnlyAsciiLetters)
{
    EXPECT_EQ(Upper("caf\xC3\xA9 z\xC3\xBC"), "CAF\xC3\xA9 Z\xC3\xBC");
    EXPECT_EQ(Lower("\xC3\x89T\xC3\x89 ABC"), "\xC3\x89t\xC3\x89 abc");
    EXPECT_EQ(SentenceCase("the END. and MORE"), "The end. and more") << "only the very first character";
    EXPECT_EQ(TitleCase("one,two;three.four five-six"), "One,Two;Three.Four Five-six");
}

TEST(EditorTextCommands, TrimsTreatEveryByteBelow33AsWhiteSpace)
{
    const std::string s = "\t\r\n  a \n b\x01 \r\n";
    EXPECT_EQ(TrimLeft(s), "a \n b\x01 \r\n");
    EXPECT_EQ(TrimRight(s), "\t\r\n  a \n b");
    EXPECT_EQ(TrimBoth(s), "a \n b");
    EXPECT_EQ(TrimBoth("\xC2\xA0x\xC2\xA0"), "\xC2\xA0x\xC2\xA0") << "non-breaking spaces are text";
}

TEST(EditorTextCommands, TrimBlankLinesKeepsOrderAndAlwaysEndsWithABreak)
{
    EXPECT_EQ(TrimBlankLines("a\n\n  \t\nb\r\n \r\nc"), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(TrimBlankLines("no blank line"), "no blank line\r\n");
    EXPECT_EQ(TrimBlankLines("\n \n"), "");
}

TEST(EditorTextCommands, WordCompatibleTagsComeBackInAnyCase)
{
    EXPECT_EQ(ConvertWordTagsBack("[WordB]a[/WordB] [wordi]b[/WORDI] [WordEm]c[/wordem] [WORDU]d[/WordU] [WordX]"),
              "[B]a[/B] [I]b[/I] [EM]c[/EM] [U]d[/U] [WordX]");
}

TEST(EditorTextCommands, QuoteCountCountsDoubleQuotesOnly)
{
    const struct {
        std::string text;
        int quotes;
    } cases[] = {
        {"\"a\" \"b", 3},
        {"\xE2\x80\x9Cx\xE2\x80\x9D", 2},                      // the curly pair
        {"a \xE2\x80\x94 b \xE2\x80\xA6 c \xE2\x80\x93 d", 0},  // em dash, ellipsis, en dash
        {"\xE2\x80\x98it\xE2\x80\x99s", 0},                    // single quotes are no double quotes
        {"\xE1\x83\x90 Georgian", 0},                           // a letter that starts with 0xE1
        {std::string("\x93y\x94\xE1") + "z", 3},                // lone bytes of older text
        {"none", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountQuotes(c.text), c.quotes) << c.text;
}
