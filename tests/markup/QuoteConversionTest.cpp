/*
 * Pins down, byte for byte, how straight, Windows-1252 and UTF-8 quotes are turned into one
 * another. Most tests hand a routine and a table of inputs and results to check; those that nest
 * routines or set switches compare directly. Curly quotes made from straight ones are expected as
 * lone 1252 bytes, and a separate routine turns such bytes into UTF-8 characters. The tests share
 * kLetters, whose letters contain those same bytes, so a routine that replaced bytes without
 * regard to whole characters would fail.
 */
#include "markup/QuoteConversion.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Routine = std::function<std::string(const std::string&)>;

struct QuoteCase {
    const char* name;
    std::string in;
    std::string out;
};

// A mismatch doesn't stop the loop, so one run reports every failing row, each under its name.
void check(const Routine& routine, std::initializer_list<QuoteCase> cases)
{
    for (const QuoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(routine(c.in), c.out);
    }
}

// Letters whose UTF-8 forms end in the bytes the single-byte quotes use (0x91..0x94).
const std::string kLetters = "\xC3\x93 \xC3\x91 \xC5\x93 \xD1\x91 \xD1\x93 \xD1\x94";

TEST(QuoteConversion, SmartDoubleQuotesAlternatePerLine)
{
    // A hex escape takes in every hex digit after it, so a literal is split where a letter from a
    // to f follows: "\x93" "a", but "\x93hi" needs no split.
    check(SmartDoubleQuotes, {
        {"empty", "", ""},
        {"pair", "say \"hi\" now", "say \x93hi\x94 now"},
        {"three on a line: open, close, open", "\"a\" \"b", "\x93" "a\x94 \x93" "b"},
        {"each line starts with an opening quote (LF)", "\"one\n\"two", "\x93one\n\x93two"},
        {"each line starts with an opening quote (CR)", "\"one\r\"two", "\x93one\r\x93two"},
        {"single quotes untouched", "it's", "it's"},
        {"UTF-8 letters untouched", kLetters + " \"x\"", kLetters + " \x93x\x94"},
    });
}

TEST(QuoteConversion, ConvertToSingleQuotesTurnsEveryDoubleQuoteSingle)
{
    // In the third row only straight quotes count towards the alternation: two open and close
    // round a, the lone 0x94 becomes 0x92, and the quote before b still opens as 0x91.
    check(ConvertToSingleQuotes, {
        {"empty", "", ""},
        {"straight pair", "\"a\"", "\x91" "a\x92"},
        {"lone curly doubles become singles without moving the alternation",
         "\x93x\x94 \"a\" \x94 \"b", "\x91x\x92 \x91" "a\x92 \x92 \x91" "b"},
        {"line rule", "\"a\n\"b\"", "\x91" "a\n\x91" "b\x92"},
        {"UTF-8 curly doubles stay", "\xE2\x80\x9C" "a\xE2\x80\x9D", "\xE2\x80\x9C" "a\xE2\x80\x9D"},
        {"UTF-8 letters untouched", kLetters, kLetters},
    });
}

TEST(QuoteConversion, StraighteningRecognisesBothFormsAndRepairsTheRest)
{
    check(StraightenDoubleQuotes, {
        {"empty", "", ""},
        {"UTF-8 curly doubles", "\xE2\x80\x9C" "a\xE2\x80\x9D", "\"a\""},
        {"lone 1252 curly doubles", "\x93" "a\x94", "\"a\""},
        {"UTF-8 letters untouched", kLetters, kLetters},
        {"single quotes left (UTF-8)", "\xE2\x80\x98x\xE2\x80\x99", "\xE2\x80\x98x\xE2\x80\x99"},
        {"lone 1252 ellipsis becomes ?", "wait\x85", "wait?"},
        {"lone 1252 single quote becomes ?", "\x91x", "?x"},
        {"overlong form is one ?", "a\xC0\xAF" "b", "a?b"},
        {"surrogate is one ?", "a\xED\xA0\x80" "b", "a?b"},
        {"U+FFFE is one ?", "a\xEF\xBF\xBE" "b", "a?b"},
        {"beyond U+10FFFF is one ?", "a\xF4\x90\x80\x80" "b", "a?b"},
        {"four-byte character kept", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"truncated sequence at the end", "ab\xE2\x80", "ab??"},
    });
    // The hyphen's last byte equals the 1252 opening single quote, 0x91, so characters must be
    // matched whole.
    check(StraightenSingleQuotes, {
        {"empty", "", ""},
        {"UTF-8 curly singles", "\xE2\x80\x98x\xE2\x80\x99", "'x'"},
        {"lone 1252 curly singles", "\x91x\x92", "'x'"},
        {"UTF-8 letters untouched", kLetters, kLetters},
        {"lone 1252 double becomes ?", "\x93x", "?x"},
        {"non-breaking hyphen (E2 80 91) is no quote", "a\xE2\x80\x91" "b", "a\xE2\x80\x91" "b"},
    });
}

TEST(QuoteConversion, StraightenQuotesKeepsLoneSingleQuotesThatTheTwoStepsLose)
{
    const std::string mixed = "\x91" "a\x92 \x93" "b\x94 \xE2\x80\x9C" "c\xE2\x80\x9D \xE2\x80\x98" "d\xE2\x80\x99";
    // The double-quote step turns the lone 0x91 and 0x92 into ? before the single-quote step can
    // see them; the UTF-8 singles round d survive.
    EXPECT_EQ(StraightenSingleQuotes(StraightenDoubleQuotes(mixed)), "?a? \"b\" \"c\" 'd'");
    EXPECT_EQ(StraightenQuotes(mixed), "'a' \"b\" \"c\" 'd'");
    EXPECT_EQ(StraightenQuotes(kLetters), kLetters);
    EXPECT_EQ(StraightenQuotes(""), "");
}

TEST(QuoteConversion, LoneQuoteBytesLeaveAsUtf8Characters)
{
    // U+1E9E is E1 BA 9E and U+2014 is E2 80 94: both begin with a marker byte, and the second
    // also ends in a quote byte.
    check(QuoteBytesToUtf8, {
        {"empty", "", ""},
        {"the four quote bytes", "\x91" "a\x92 \x93" "b\x94", "\u2018a\u2019 \u201Cb\u201D"},
        {"the import's markers", "\xE1" "c\xE2", "\u201C" "c\u201D"},
        {"letters holding the same bytes stay whole", kLetters + " \u1E9E\u2014", kLetters + " \u1E9E\u2014"},
        {"UTF-8 quotes stay", "\u201Cx\u201D", "\u201Cx\u201D"},
        {"other stray bytes are not guessed at", "a\x85" "b", "a\x85" "b"},
    });
}

TEST(QuoteConversion, ExportSwitches)
{
    const std::string text = "\"Hi,\" she said.";
    // The switches stand in the order single quotes, curly double quotes, plain mode; with none
    // set the text passes unchanged.
    EXPECT_EQ(ApplyQuoteSwitches(text, {}), text);
    EXPECT_EQ(ApplyQuoteSwitches(text, {false, true, false}), "\x93Hi,\x94 she said.");
    EXPECT_EQ(ApplyQuoteSwitches(text, {true, false, false}), "\x91Hi,\x92 she said.");
    // The single-quote conversion runs first and leaves no straight double quote behind.
    EXPECT_EQ(ApplyQuoteSwitches(text, {true, true, false}), "\x91Hi,\x92 she said.");
    // Plain mode overrides both switches and straightens what is already curly.
    EXPECT_EQ(ApplyQuoteSwitches("\x93Hi\x94 \x91x\x92", {true, true, true}), "\"Hi\" 'x'");
}

} // namespace
