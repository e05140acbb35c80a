#include "chapters/EditorTextCommands.h"

#include <gtest/gtest.h>

using namespace edittext;

TEST(EditorTextCommands, CaseCommandsChangeWholeCharacters)
{
    const struct {
        const char* in;
        const char* upper;
        const char* lower;
        const char* sentence;
        const char* title;
    } cases[] = {
        {"the END. and MORE", "THE END. AND MORE", "the end. and more", "The end. and more", "The End. And More"},
        {"one,two;three.four five-six", "ONE,TWO;THREE.FOUR FIVE-SIX", "one,two;three.four five-six",
         "One,two;three.four five-six", "One,Two;Three.four Five-Six"},
        {"\u00E9lan vital", "\u00C9LAN VITAL", "\u00E9lan vital", "\u00C9lan vital", "\u00C9lan Vital"},
        {"\u00FCber \u00C9COLE \u03C9\u03BC\u03AD\u03B3\u03B1", "\u00DCBER \u00C9COLE \u03A9\u039C\u0388\u0393\u0391",
         "\u00FCber \u00E9cole \u03C9\u03BC\u03AD\u03B3\u03B1", "\u00DCber \u00E9cole \u03C9\u03BC\u03AD\u03B3\u03B1",
         "\u00DCber \u00C9cole \u03A9\u03BC\u03AD\u03B3\u03B1"},
        {"\u0434\u0438\u043C\u0430 \u0418\u0412\u0410\u041D", "\u0414\u0418\u041C\u0410 \u0418\u0412\u0410\u041D",
         "\u0434\u0438\u043C\u0430 \u0438\u0432\u0430\u043D", "\u0414\u0438\u043C\u0430 \u0438\u0432\u0430\u043D",
         "\u0414\u0438\u043C\u0430 \u0418\u0432\u0430\u043D"},
        {"\uFB01ne day", "FINE DAY", "\uFB01ne day", "Fine day", "Fine Day"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpperCase(c.in), c.upper) << c.in;
        EXPECT_EQ(LowerCase(c.in), c.lower) << c.in;
        EXPECT_EQ(SentenceCase(c.in), c.sentence) << c.in;
        EXPECT_EQ(TitleCase(c.in), c.title) << c.in;
    }
}

TEST(EditorTextCommands, MacroCaptionsChangeOnlyAsciiLetters)
{
    EXPECT_EQ(Upper("caf\xC3\xA9 z\xC3\xBC"), "CAF\xC3\xA9 Z\xC3\xBC");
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
