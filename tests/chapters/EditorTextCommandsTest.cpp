/*
 * Checks the edittext functions by comparing returned strings and counts with literal
 * expectations, covering case changes, trimming, blank-line removal, tag conversion and quote
 * counting. The tests share no state and can run in any order. Several inputs contain multi-byte
 * UTF-8 characters, so they also pin down where a function must work on whole characters and where
 * on single bytes.
 */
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
    // EXPECT_EQ does not stop the test, so the streamed input tells which row failed.
    for (const auto& c : cases) {
        EXPECT_EQ(UpperCase(c.in), c.upper) << c.in;
        EXPECT_EQ(LowerCase(c.in), c.lower) << c.in;
        EXPECT_EQ(SentenceCase(c.in), c.sentence) << c.in;
        EXPECT_EQ(TitleCase(c.in), c.title) << c.in;
    }
}

TEST(EditorTextCommands, MacroCaptionsChangeOnlyAsciiLetters)
{
    // Unlike UpperCase, Upper leaves the bytes C3 A9 and C3 BC as they are.
    EXPECT_EQ(Upper("caf\xC3\xA9 z\xC3\xBC"), "CAF\xC3\xA9 Z\xC3\xBC");
}

TEST(EditorTextCommands, TrimsTreatEveryByteBelow33AsWhiteSpace)
{
    // The \x01 next to the trailing blanks goes with them, while the inner " \n " stays.
    const std::string s = "\t\r\n  a \n b\x01 \r\n";
    EXPECT_EQ(TrimLeft(s), "a \n b\x01 \r\n");
    EXPECT_EQ(TrimRight(s), "\t\r\n  a \n b");
    EXPECT_EQ(TrimBoth(s), "a \n b");
    // Bytes C2 and A0 are above 32 only when compared as unsigned; as negative signed chars they
    // would be stripped.
    EXPECT_EQ(TrimBoth("\xC2\xA0x\xC2\xA0"), "\xC2\xA0x\xC2\xA0") << "non-breaking spaces are text";
}

TEST(EditorTextCommands, TrimBlankLinesKeepsOrderAndAlwaysEndsWithABreak)
{
    // Lines holding only spaces or tabs count as blank, and a bare \n comes back as \r\n.
    EXPECT_EQ(TrimBlankLines("a\n\n  \t\nb\r\n \r\nc"), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(TrimBlankLines("no blank line"), "no blank line\r\n");
    // With no line left, not even the final break is written.
    EXPECT_EQ(TrimBlankLines("\n \n"), "");
}

TEST(EditorTextCommands, WordCompatibleTagsComeBackInAnyCase)
{
    // An unknown tag such as [WordX] passes through unchanged.
    EXPECT_EQ(ConvertWordTagsBack("[WordB]a[/WordB] [wordi]b[/WORDI] [WordEm]c[/wordem] [WORDU]d[/WordU] [WordX]"),
              "[B]a[/B] [I]b[/I] [EM]c[/EM] [U]d[/U] [WordX]");
}

// The quotation marks of every script count; the single quotes, whose closing one is the
// apostrophe, do not.
TEST(EditorTextCommands, QuoteCountCountsTheQuotationMarksOfEveryScript)
{
    // Marks are counted singly, not in pairs, so "a" "b without its last mark gives 3. A lone E1
    // byte counts as a mark, but the E1 that begins a Georgian letter's UTF-8 sequence does not.
    const struct {
        std::string text;
        int quotes;
    } cases[] = {
        {"\"a\" \"b", 3},
        {"\u201Cx\u201D", 2},                                  // English
        {"\u201EGuten Tag\u201C, sagte sie.", 2},               // German, Polish, Czech
        {"\u00AB Bonjour \u00BB, dit-elle.", 2},                // French
        {"\u00BBGr\u00FC\u00DF Gott\u00AB", 2},               // German guillemets
        {"\u2039un\u203A \u00AB\u2039deux\u203A\u00BB", 6}, // single guillemets
        {"\u300C\u3053\u3093\u306B\u3061\u306F\u300D\u300E\u672C\u300F", 4}, // Japanese corner brackets
        {"\u301D\u4F60\u597D\u301E \uFF02x\uFF02", 4},         // double prime and fullwidth quotes
        {"\u201Ex\u201D \u201Fy", 3},
        {"a \u2014 b \u2026 c \u2013 d", 0},                   // em dash, ellipsis, en dash
        {"\u2018it\u2019s\u201A \u201B'", 0},                 // single quotes and apostrophes
        {"\u10D0 Georgian", 0},                                // a letter that starts with 0xE1
        {std::string("\x93y\x94\xE1") + "z", 3},               // lone bytes of older text
        {std::string("\x84Tag\x93 \xABoui\xBB \x8Bx\x9B"), 6},
        {"none", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountQuotes(c.text), c.quotes) << c.text;
}
