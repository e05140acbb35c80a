/*
 * Checks that chapter text comes out of CleanChapterText as well-formed UTF-8 with typographic
 * marks made plain as the cleanup kind asks. Table cases cover UTF-8 and Windows-1252 input, text
 * that needs no change must pass through every kind intact, and IsWellFormedUtf8, used to verify
 * the results, is tested by itself at the end.
 */
#include "chapters/TextCleanup.h"

#include <gtest/gtest.h>

TEST(TextCleanup, QuotesAndDashesByKind)
{
    struct Case {
        const char* name;
        std::string in;
        TCleanupKind kind;
        std::string out;
    };
    const std::string ldq = "\xE2\x80\x9C", rdq = "\xE2\x80\x9D", lsq = "\xE2\x80\x98", rsq = "\xE2\x80\x99";
    const std::string en = "\xE2\x80\x93", em = "\xE2\x80\x94";
    // Some literals are split, as in "\x97" "c", because a hex escape takes in every hex digit
    // that follows it and would swallow the letter.
    const Case cases[] = {
        {"utf8 quotes, commit", ldq + "Hi" + rdq + " it" + rsq + "s " + lsq + "x" + rsq, TCleanupKind::Quotes,
         "\"Hi\" it's 'x'"},
        {"dashes stay on commit", "a " + en + " b" + em + "c", TCleanupKind::Quotes, "a " + en + " b" + em + "c"},
        {"dashes go on switch", "a " + en + " b" + em + "c", TCleanupKind::QuotesAndDashes, "a - b-c"},
        {"grave accent stays on switch", "a`b", TCleanupKind::QuotesAndDashes, "a`b"},
        {"paste: grave accent too", ldq + "a" + rdq + em + en + "`", TCleanupKind::PlainPaste, "\"a\"---"},
        {"1252 quotes", "\x93Hi\x94 it\x92s \x91x\x92", TCleanupKind::Quotes, "\"Hi\" it's 'x'"},
        {"1252 dashes on switch", "a \x96 b\x97" "c", TCleanupKind::QuotesAndDashes, "a - b-c"},
        {"1252 dashes kept on commit as UTF-8", "a\x96" "b", TCleanupKind::Quotes, "a" + en + "b"},
        {"program quote markers", "\xE1Hi\xE2", TCleanupKind::Quotes, "\"Hi\""},
        {"other 1252 bytes become their characters", "caf\xE9 \x85 \x80", TCleanupKind::Quotes,
         "caf\xC3\xA9 \xE2\x80\xA6 \xE2\x82\xAC"},
        {"undefined 1252 byte", "a\x81z", TCleanupKind::Quotes, "a?z"},
        {"truncated sequence", "a\xE2\x80", TCleanupKind::Quotes, "a\"\xE2\x82\xAC"},
        {"overlong form is no character", "\xC0\xAF", TCleanupKind::Quotes, "\xC3\x80\xC2\xAF"},
        {"empty", "", TCleanupKind::PlainPaste, ""},
    };
    for (const Case& c : cases) {
        // Bytes that form no valid sequence are converted one at a time: in the truncated case
        // 0xE2 becomes a plain quote, like the program's own marker, and 0x80 becomes the euro
        // sign.
        const std::string got = CleanChapterText(c.in, c.kind);
        EXPECT_EQ(got, c.out) << c.name;
        EXPECT_TRUE(IsWellFormedUtf8(got)) << c.name;
    }
}

TEST(TextCleanup, WellFormedTextWithoutQuotesPassesUnchanged)
{
    // Continuation bytes 0x91..0x94 inside letters are no quotes.
    const std::string text = "\xC3\x93 \xC3\x91 \xC5\x93 \xD1\x91 \xE2\x82\xAC \xF0\x9F\x98\x80 [B]x[/B]\r\n\t";
    // Even PlainPaste, which replaces the most, must leave tags, line breaks and tabs alone.
    for (TCleanupKind k : {TCleanupKind::Quotes, TCleanupKind::QuotesAndDashes, TCleanupKind::PlainPaste})
        EXPECT_EQ(CleanChapterText(text, k), text);
}

TEST(TextCleanup, WellFormedCheck)
{
    EXPECT_TRUE(IsWellFormedUtf8("plain \xC3\xA9 \xF0\x9F\x98\x80"));
    // A continuation byte with no lead byte before it.
    EXPECT_FALSE(IsWellFormedUtf8("\x93"));
    EXPECT_FALSE(IsWellFormedUtf8("\xED\xA0\x80"));     // surrogate
    EXPECT_FALSE(IsWellFormedUtf8("\xF4\x90\x80\x80")); // past U+10FFFF
    EXPECT_FALSE(IsWellFormedUtf8("\xE0\x80\x80"));     // overlong
}
