// Case changes, byte shift, sound codes, positions, filters, lists, whole words and word counts.
#include "core/TextRoutines.h"
#include "harness/LocaleInUse.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct Case {
    std::string in;
    std::string out;
};

TEST(TextCase, CapitalizeFirstChangesWholeCharacters)
{
    const Case cases[] = {
        {"", ""},
        {"hELLO wORLD", "Hello world"},
        {"\u00C9COLE", "\u00C9cole"},
        {"\u00E9cole \u00C9T\u00C9", "\u00C9cole \u00E9t\u00E9"},
        {"1ABC", "1abc"},
        {"\uFB01NALLY", "Finally"}, // a ligature's capital is its first letter
        {"\xE9T\xC9", "\xE9t\xC9"}, // bytes of no character stay as they are
    };
    for (const auto& c : cases) EXPECT_EQ(CapitalizeFirst(c.in), c.out) << c.in;
}

TEST(TextCase, TitleCaseWordsStartsEveryWordAndNoneInsideOne)
{
    const Case cases[] = {
        {"", ""},
        // A hyphen parts two words; an apostrophe between letters joins them.
        {"anne-marie o'neil", "Anne-Marie O'neil"},
        {"anselme's hat", "Anselme's Hat"},
        {"a,b.c;d e", "A,B.c;D E"}, // letters joined by a point are one word
        {"HELLO\nWORLD", "Hello\nWorld"},
        {"hello world\r\nhello world", "Hello World\r\nHello World"}, // every line starts a word
        {"one\ttwo\u2028three", "One\tTwo\u2028Three"},
        {"\u0149 \u0149a", "\u02BCN \u02BCNa"}, // the apostrophe is no capital: the n after it is
        {"\u00E9lan vital", "\u00C9lan Vital"},
        {"x  \"quoted\"", "X  \"Quoted\""},
        {"3RD street", "3rd Street"}, // a digit begins the word: the letters after it are inside it
    };
    for (const auto& c : cases) EXPECT_EQ(TitleCaseWords(c.in), c.out) << c.in;
}

// Every case change works on whole characters of any script, with the mappings that give several
// characters for one.
TEST(TextCase, EveryCaseChangeWorksOnWholeCharacters)
{
    const struct {
        const char* in;
        const char* upper;
        const char* lower;
        const char* title;
    } cases[] = {
        {"\u00E9lan vital", "\u00C9LAN VITAL", "\u00E9lan vital", "\u00C9lan Vital"},
        {"\u00FCber \u00E9cole \u03C9\u03BC\u03AD\u03B3\u03B1", "\u00DCBER \u00C9COLE \u03A9\u039C\u0388\u0393\u0391",
         "\u00FCber \u00E9cole \u03C9\u03BC\u03AD\u03B3\u03B1", "\u00DCber \u00C9cole \u03A9\u03BC\u03AD\u03B3\u03B1"},
        {"\u0414\u0418\u041C\u0410 \u0434\u0438\u043C\u0430", "\u0414\u0418\u041C\u0410 \u0414\u0418\u041C\u0410",
         "\u0434\u0438\u043C\u0430 \u0434\u0438\u043C\u0430", "\u0414\u0438\u043C\u0430 \u0414\u0438\u043C\u0430"},
        {"stra\u00DFe \u00DFo", "STRASSE SSO", "stra\u00DFe \u00DFo", "Stra\u00DFe Sso"},
        {"\uFB01ne \uFB02ow", "FINE FLOW", "\uFB01ne \uFB02ow", "Fine Flow"},
        {"\u01C4ak", "\u01C4AK", "\u01C6ak", "\u01C5ak"}, // a letter pair takes its title form
        {"\u4E2D\u6587 ok", "\u4E2D\u6587 OK", "\u4E2D\u6587 ok", "\u4E2D\u6587 Ok"},
        {"caf\xE9 x", "CAF\xE9 X", "caf\xE9 x", "Caf\xE9 X"}, // a lone byte is kept
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpperCaseText(c.in), c.upper) << c.in;
        EXPECT_EQ(LowerCaseText(c.in), c.lower) << c.in;
        EXPECT_EQ(TitleCaseWords(c.in), c.title) << c.in;
    }
}

// The case commands case a text whole, as a reader reads it: a Greek word ends in a final sigma
// wherever lower case puts one there, a Turkish reader's "i" and "I" are two letters with capitals
// of their own, and a ligature or the Dutch "ĳ" changes as one character.
TEST(TextCase, CaseCommandsKnowWhereAWordEndsAndWhoseLetterItIs)
{
    const struct {
        QLocale::Language language;
        const char* in;
        const char* upper;
        const char* lower;
        const char* title;
        const char* sentence;
    } cases[] = {
        {QLocale::C, "ΟΔΥΣΣΕΑΣ ΚΑΙ ΣΟΦΙΑ", "ΟΔΥΣΣΕΑΣ ΚΑΙ ΣΟΦΙΑ", "οδυσσεας και σοφια", "Οδυσσεας Και Σοφια",
         "Οδυσσεας και σοφια"},
        {QLocale::Greek, "ΑΣ, ΒΣ. Σ ΟΔΟΣ", "ΑΣ, ΒΣ. Σ ΟΔΟΣ", "ας, βς. σ οδος", "Ας, Βς. Σ Οδος", "Ας, βς. σ οδος"},
        {QLocale::English, "ΟΔΥΣΣΕΑΣ\nΣΟΦΙΑ", "ΟΔΥΣΣΕΑΣ\nΣΟΦΙΑ", "οδυσσεας\nσοφια", "Οδυσσεας\nΣοφια",
         "Οδυσσεας\nσοφια"},
        {QLocale::Turkish, "istanbul ılık", "İSTANBUL ILIK", "istanbul ılık", "İstanbul Ilık", "İstanbul ılık"},
        {QLocale::Turkish, "İZMİR IRMAK", "İZMİR IRMAK", "izmir ırmak", "İzmir Irmak", "İzmir ırmak"},
        {QLocale::English, "\u0130stanbul", "\u0130STANBUL", "i\u0307stanbul", "\u0130stanbul", "\u0130stanbul"},
        {QLocale::Dutch, "\u0133sselmeer \u0132S", "\u0132SSELMEER \u0132S", "\u0133sselmeer \u0133s",
         "\u0132sselmeer \u0132s", "\u0132sselmeer \u0133s"},
        {QLocale::C, "\uFB01ne \uFB02OW stra\u00DFe", "FINE FLOW STRASSE", "\uFB01ne \uFB02ow stra\u00DFe",
         "Fine Flow Stra\u00DFe", "Fine \uFB02ow stra\u00DFe"},
        {QLocale::C, "\u0149 \u0149A", "\u02BCN \u02BCNA", "\u0149 \u0149a", "\u02BCN \u02BCNa", "\u02BCN \u0149a"},
    };
    for (const auto& c : cases) {
        const testenv::LocaleInUse locale(c.language);
        const std::string in = c.in;
        EXPECT_EQ(UpperCaseText(in), c.upper) << c.in;
        EXPECT_EQ(LowerCaseText(in), c.lower) << c.in;
        EXPECT_EQ(TitleCaseWords(in), c.title) << c.in;
        EXPECT_EQ(CapitalizeFirst(in), c.sentence) << c.in;
    }
    // Whether a word is written in capitals is Unicode's judgement in every language: Greek
    // capitals keep their accents, though the Greek upper case drops them.
    const testenv::LocaleInUse greek(QLocale::Greek);
    EXPECT_TRUE(WrittenInCapitals("ΩΜΈΓΑ"));
    EXPECT_EQ(WithFirstCapital("άννα"), "Άννα");
}

// A word begins after opening punctuation of every language as after a blank, and the Dutch "ij"
// begins a word as the one letter "IJ" to a Dutch reader only.
TEST(TextCase, WordsBeginAfterOpeningPunctuationInEveryLanguage)
{
    const struct {
        QLocale::Language language;
        const char* in;
        const char* title;
        const char* sentence;
    } cases[] = {
        {QLocale::English, "(the old man) said [so]", "(The Old Man) Said [So]", "(The old man) said [so]"},
        {QLocale::English, "\u201Cwell,\u201D she said", "\u201CWell,\u201D She Said", "\u201CWell,\u201D she said"},
        {QLocale::French, "\u00ABle petit prince\u00BB et \u00AB\u00A0la rose\u00A0\u00BB",
         "\u00ABLe Petit Prince\u00BB Et \u00AB\u00A0La Rose\u00A0\u00BB",
         "\u00ABLe petit prince\u00BB et \u00AB\u00A0la rose\u00A0\u00BB"},
        {QLocale::German, "\u201Edas boot\u201C und (die see)", "\u201EDas Boot\u201C Und (Die See)",
         "\u201EDas boot\u201C und (die see)"},
        {QLocale::Spanish, "\u00BFd\u00F3nde est\u00E1? \u00A1qu\u00E9 d\u00EDa!",
         "\u00BFD\u00F3nde Est\u00E1? \u00A1Qu\u00E9 D\u00EDa!", "\u00BFD\u00F3nde est\u00E1? \u00A1qu\u00E9 d\u00EDa!"},
        {QLocale::Dutch, "ijsselmeer en IJMUIDEN", "IJsselmeer En IJmuiden", "IJsselmeer en ijmuiden"},
        {QLocale::Dutch, "(ijs) bij de dijk", "(IJs) Bij De Dijk", "(IJs) bij de dijk"},
        {QLocale::Dutch, "ij", "IJ", "IJ"},
        {QLocale::Dutch, "het ijzer, 'ijs'", "Het IJzer, 'IJs'", "Het ijzer, 'ijs'"},
        {QLocale::English, "ijsselmeer", "Ijsselmeer", "Ijsselmeer"},
    };
    for (const auto& c : cases) {
        const testenv::LocaleInUse locale(c.language);
        EXPECT_EQ(TitleCaseWords(c.in), c.title) << c.in;
        EXPECT_EQ(CapitalizeFirst(c.in), c.sentence) << c.in;
    }
    const testenv::LocaleInUse dutch(QLocale::Dutch);
    EXPECT_EQ(WithFirstCapital("ijs"), "IJs");
    EXPECT_EQ(KeepFirstCapital("Ijs", "ijzer"), "IJzer");
}

TEST(TextCase, CapitalsAreJudgedAndGivenInEveryScript)
{
    const struct {
        std::string text;
        bool capitals, beginsWithCapital;
    } judged[] = {
        {"\u00C9COLE", true, true},   {"\u00E9COLE", false, false}, {"\u00DCbr", false, true},
        {"\u03A9\u039C\u0395\u0393\u0391", true, true}, {"\u03C9\u03BC\u03B5\u03B3\u03B1", false, false},
        {"\u0401\u043B\u043A\u0430", false, true}, {"STRA\u00DFE", false, true}, // "ß" has a capital form
        {"\u4E09\u6642", true, true}, {"'teh", false, true}, {"\u0130stanbul", false, true},
    };
    for (const auto& c : judged) {
        EXPECT_EQ(WrittenInCapitals(c.text), c.capitals) << c.text;
        EXPECT_EQ(BeginsWithCapital(c.text), c.beginsWithCapital) << c.text;
    }
    const struct {
        std::string word, suggestion, placed;
    } kept[] = {
        {"\u00D1andu", "\u00F1and\u00FA", "\u00D1and\u00FA"},
        {"\u00F1andu", "\u00F1and\u00FA", "\u00F1and\u00FA"},
        {"\u00E9xample", "example", "example"},
        {"\u00C9xample", "example", "Example"},
        {"\u03A9meg", "\u03C9\u03BC\u03AD\u03B3\u03B1", "\u03A9\u03BC\u03AD\u03B3\u03B1"},
        {"\u0401lk", "\u0451\u043B\u043A\u0430", "\u0401\u043B\u043A\u0430"},
        {"\u01C5ungla", "\u01C6ungla", "\u01C5ungla"}, // a letter pair takes its title form
        {"Fsh", "\uFB01sh", "Fish"},
        {"", "the", "the"},
    };
    for (const auto& c : kept)
        EXPECT_EQ(KeepFirstCapital(c.word, c.suggestion), c.placed) << c.word << " -> " << c.suggestion;
}

TEST(TextShift, RoundTripsAndWrapsAroundByteRange)
{
    const std::string secret = "Pa55 w\xC3\xB6rd\xFF";
    for (int amount : {1, 7, 200, -13, 513}) {
        const std::string enc = ShiftEncode(secret, amount);
        EXPECT_NE(enc, secret) << amount;
        EXPECT_EQ(ShiftDecode(enc, amount), secret) << amount;
    }
    EXPECT_EQ(ShiftEncode(std::string("\xFF"), 1), std::string(1, '\0'));
    EXPECT_EQ(ShiftEncode("ab", -1), "`a");
    EXPECT_EQ(ShiftEncode("", 5), "");
}

TEST(TextShift, DecodeTurnsBlankAndOneByteValuesIntoEmpty)
{
    for (const std::string& v : {std::string(), std::string("x"), std::string("  "), std::string("\t\r\n")})
        EXPECT_EQ(ShiftDecode(v, 3), "") << '"' << v << '"';
    // Blanks inside a value are decoded like any other byte.
    EXPECT_EQ(ShiftDecode(" #", 3), std::string("\x1D ", 2));
}

TEST(TextSoundex, CodesTable)
{
    const Case cases[] = {
        {"Robert", "R163"},  {"Rupert", "R163"},   {"Tymczak", "T52"}, {"Pfister", "P1236"},
        {"pfyster", "P1236"}, {"Bister", "B236"},  {"Ashcraft", "A2613"}, {"A", "A"},
        {"Lloyd", "L43"},     // the first letter's class is not coded
        {"Jackson", "J25"},   {"1st", "123"},      {"Müller", "M46"}, // bytes of "ü" code nothing
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Soundex(c.in), c.out) << c.in;
}

TEST(TextPositions, NthPosFindsOverlappingOccurrencesFromEitherEnd)
{
    const struct {
        std::string pattern, text;
        int n, pos;
    } cases[] = {
        {"a", "banana", 1, 2},  {"a", "banana", 2, 4},  {"a", "banana", 5, 8}, // beyond the end: not found
        {"a", "banana", -1, 6}, {"a", "banana", -2, 4}, {"a", "banana", -3, 2},
        {"a", "banana", -4, 0}, {"a", "banana", 0, 0},  {"aa", "aaa", 2, 2},
        {"aa", "aaa", -1, 2},   {"aa", "aaa", -2, 1},   {"x", "abc", 1, 4},
        {"", "abc", 1, 4},      {"", "abc", -1, 0},     {"abcd", "abc", -1, 0},
        {"a", "banana", -2147483647 - 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NthPos(c.pattern, c.text, c.n), c.pos) << c.pattern << " in " << c.text << " n=" << c.n;
}

TEST(TextPositions, CopyRangeIsInclusiveAndTrimmed)
{
    EXPECT_EQ(CopyRange("  Hello world  ", 1, 8), "Hello");
    EXPECT_EQ(CopyRange("  Hello world  ", 3, 3), "H");
    EXPECT_EQ(CopyRange("\tab\r\n", 1, 5), "ab");
    EXPECT_EQ(CopyRange("abcdef", 5, 4), "");
    // Out-of-range bounds are clamped to the text.
    EXPECT_EQ(CopyRange("abc", 0, 10), "abc");
    EXPECT_EQ(CopyRange("abc", 7, 9), "");
}

TEST(TextFilters, StripInvalidFileCharsKeepsPathSeparators)
{
    EXPECT_EQ(StripInvalidFileChars("a\"b*c?d<e>f|g\th\ni\rj:k\\l/m"), "abcdefghij:k\\l/m");
    EXPECT_EQ(StripInvalidFileChars("Chapter 1 – Début"), "Chapter 1 – Début");
}

TEST(TextFilters, StripPunctuationAndDigits)
{
    EXPECT_EQ(StripPunctuationAndDigits("*?\"<>/-_|{}~!#$%&'()+[]:;\\0123456789\t\n\r"), "");
    EXPECT_EQ(StripPunctuationAndDigits("It's 42-nd (test), a.b=c@d^e`f"), "Its nd test, a.b=c@d^e`f");
    EXPECT_EQ(StripPunctuationAndDigits("Señor"), "Señor");
}

TEST(TextLists, SplitToListKeepsInnerEmptyPiecesDropsTrailingOne)
{
    const struct {
        std::string text;
        TStrings items;
    } cases[] = {
        {"a,,b", {"a", "", "b"}}, {"a,b,", {"a", "b"}}, {",a", {"", "a"}},
        {",", {""}},              {",,", {"", ""}},     {"abc", {"abc"}},
    };
    for (const auto& c : cases) {
        TStrings list{"old"};
        SplitToList(list, c.text, ',');
        EXPECT_EQ(list, c.items) << c.text;
    }
    TStrings kept{"old", "items"};
    SplitToList(kept, "", ',');
    EXPECT_EQ(kept, (TStrings{"old", "items"}));
    TStrings lines;
    SplitToList(lines, "one\ntwo", '\n');
    EXPECT_EQ(lines, (TStrings{"one", "two"}));
}

TEST(TextLists, ParseCommaTextReadsQuotedAndPlainItems)
{
    const struct {
        std::string text;
        TStrings items;
    } cases[] = {
        {"\"a\"\"b\", c,", {"a\"b", "c", ""}},
        {"  x , y", {"x ", "y"}}, // trailing blanks before a comma stay
        {"\"a, b\",c", {"a, b", "c"}},
        {"\"a\"b,c", {"a", "b", "c"}}, // text right after a closing quote starts the next item
        {"\"open, to the end", {"open, to the end"}},
        {"a\tb", {"a", "b"}}, // a control byte ends a plain item
        {"", {}},
        {"   ", {}},
        {",", {"", ""}},
    };
    for (const auto& c : cases) {
        TStrings list{"stale"};
        ParseCommaText(list, c.text);
        EXPECT_EQ(list, c.items) << c.text;
    }
}

TEST(TextLists, ParseCommaTextReadsALongLineWhole)
{
    const std::string field(5000, 'x');
    TStrings list;
    ParseCommaText(list, field + ",tail\xC3\xA9");
    EXPECT_EQ(list, (TStrings{field, "tail\xC3\xA9"}));
}

TEST(TextWholeWord, GivesWhereTheWordStandsAsAWordOfItsOwn)
{
    // Positions count bytes from 1.
    const struct {
        std::string word, text;
        bool ignoreCase;
        int result;
    } cases[] = {
        {"end", "The end.", false, 5},
        {"END", "The end.", true, 5},
        {"END", "The end.", false, 0},
        {"cat", "a cat sat", false, 3},
        {"cat", "concat ", false, 0},         // the end of a longer word is no word
        {"cat", "tomcat", false, 0},
        {"cat", "cat. a cat here", false, 1}, // the first place it stands
        {"x", "[B]x[/B]", false, 4},
        {"go", "say \"go", false, 6},
        {"word", "line\nword", false, 6},
        {"well", "well-known", false, 1},
        {"known", "well-known", false, 6},
        {"cat", "cat", false, 1},
        {"Cat", "cAT", true, 1},
        {"cat", "cats", false, 0},
        {"", "text", false, -1},
        {"word", "", false, -1},
        {"\xC3\xA9", "caf\xC3\xA9 \xC3\xA9", false, 7}, // not the end of "café": the "é" after it
        {"ΣΟΦΊΑ", "Η σοφία μιλά", true, 4},
        {"ЁЛКА", "Ёлка, ёлка", true, 1},
        {"caf\xC3\xA9", "un cafe\xCC\x81.", false, 4}, // the accent typed apart
        {"三時", "時計は三時十一分に止まった。", false, 10}, // no blank around a word in Japanese
        {"กรุงเทพ", "ฉันไปกรุงเทพเมื่อวาน", false, 16},
        {"Mira", "私はMiraです", false, 7},
        {"Mira", "私はMiranda", false, 0},
        {"Mira", "\xC2\xABMira\xC2\xBB", false, 3},
        {"Ann", "JoAnn said", false, 0},
        {"don", "don't", false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindWholeWord(c.word, c.text, c.ignoreCase), c.result) << c.word << " in " << c.text;
}

TEST(TextCount, CountWordStartsCountsRunsOfNonWhiteSpace)
{
    const struct {
        std::string text;
        int count;
    } cases[] = {
        {"  one two\tthree ", 3}, {"", 0},         {"   ", 0},
        {"e.g.,and", 1},          {"a - b", 3},    {"a\r\nb\fc\vd", 4},
        {"naïve café", 2},        {"a\xC2\xA0" "b", 1}, // a no-break space is two bytes, never white space
    };
    for (const auto& c : cases) EXPECT_EQ(CountWordStarts(c.text), c.count) << c.text;
}

} // namespace
