// Replacing without regard to case, and removing tags and marked-up blocks.
#include "core/TextRoutines.h"
#include "core/TextSearch.h"
#include "platform/Utf8.h"

#include <QChar>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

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
        {"ﬁx", "X", "s", "ﬁs"},    // the ligature upper-cases to two letters; it must stay whole
        {"ﬁx", "FI", "-", "-x"},   // a whole ligature is its two letters to a search
        {"ﬁx", "F", "-", "ﬁx"},    // but one of them is not the ligature
        {"Straße", "STRASSE", "x", "x"},
        {"STRASSE", "straße", "x", "x"},
        {"Straße", "ẞ", "ss", "Strasse"}, // capital and small sharp s are one letter
        {"GROẞ groß", "ß", "ss", "GROss gross"},
        {"über ÜBER", "Ü", "Ue", "Ueber UeBER"},
        // The dotted capital is "i" ignoring case, its dot the i's own, and the dotless small i no
        // "i": the program's tags read alike under every locale.
        {"İzmir Ilgaz ılık", "i", "_", "_zm_r _lgaz ılık"},
        {"ISTANBUL", "İstanbul", "x", "x"},
        {"I\u0307STANBUL i\u0307stanbul", "İstanbul", "x", "x x"},
        // An accent typed as one character or as a letter and a combining accent is one.
        {"cafe\u0301 caf\u00E9", "CAF\u00C9", "T", "T T"},
        {"caf\u00E9", "CAFE\u0301", "T", "T"},
        {"cafe\u0301", "cafe", "x", "cafe\u0301"}, // never a letter without its accent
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

// The removal rule done the obvious way: find both markers in an upper-cased copy, erase in place,
// start over. The one-pass routine must give the same text for every input.
std::string stripByErasing(std::string t, const std::string& open, const std::string& close, TCloseRule rule)
{
    const auto upper = [](std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        return s;
    };
    while (true) {
        const std::string u = upper(t);
        const std::size_t o = u.find(open);
        if (o == std::string::npos) break;
        const std::size_t c = rule == TCloseRule::FirstInText ? u.find(close) : u.find(close, o);
        if (c == std::string::npos || c <= o) break;
        t.erase(o, c + close.size() - o);
    }
    return t;
}

std::string randomText(std::mt19937& rng, const std::vector<std::string>& pieces, int length)
{
    std::string t;
    for (int i = 0; i < length; ++i)
        t += pieces[rng() % pieces.size()];
    return t;
}

TEST(TextStrip, OnePassRemovalMatchesErasingInPlace)
{
    struct Markers {
        const char* open;
        const char* close;
        std::vector<std::string> pieces;
    };
    // Pieces that split and join markers in every way: a removal may join a new marker.
    const Markers kinds[] = {
        {"/*", "*/", {"/*", "*/", "/", "*", "a", "\n", "/*/"}},
        {"[SCENE]", "[/SCENE]", {"[SCENE]", "[/scene]", "[", "SCE", "NE]", "[/", "x", "]", "/SCENE]"}},
        {"[URL=", "]", {"[URL=", "[url=", "[UR", "L=", "]", "a", "[", " "}},
        {"[AN]", "[/AN]", {"[AN]", "[/AN]", "[A", "N]", "[/A", "[", "/", "]", "q"}},
    };
    std::mt19937 rng(1234);
    for (const Markers& k : kinds) {
        for (TCloseRule rule : {TCloseRule::FirstInText, TCloseRule::FirstAfterOpen}) {
            for (int n = 0; n < 3000; ++n) {
                const std::string text = randomText(rng, k.pieces, 1 + n % 24);
                ASSERT_EQ(StripSpans(text, k.open, k.close, rule), stripByErasing(text, k.open, k.close, rule))
                    << k.open << " in " << text;
            }
        }
    }
    const std::string text = "a/*x*/b";
    EXPECT_EQ(StripComments(text), stripByErasing(text, "/*", "*/", TCloseRule::FirstInText));
}

// Replacing every match the case-blind search finds, one after another: what the replace must
// give, however it finds its candidates faster.
std::string replaceBySearch(const std::string& text, const std::string& pattern, const std::string& with)
{
    const TSearchText t = TSearchText::FromUtf8(text, TCaseRule::Unicode);
    const TSearchText p = TSearchText::FromUtf8(pattern, TCaseRule::Unicode);
    std::string out;
    std::ptrdiff_t rest = 0;
    for (TTextSpan hit = t.Find(p); hit.Found(); hit = t.Find(p, hit.End())) {
        out.append(text, static_cast<std::size_t>(rest), static_cast<std::size_t>(hit.Start - rest));
        out += with;
        rest = hit.End();
    }
    return out + text.substr(static_cast<std::size_t>(rest));
}

TEST(TextReplace, FastSearchFindsWhatTheCaseBlindSearchFinds)
{
    const std::vector<std::string> pieces = {"[", "b", "B", "]", "k", "K", "\u212A", "s", "S", "\u017F", "\u00DF",
                                             "\u1E9E", "\uFB01", "f", "i", "I", "\u0130", "\u0131", "\u00E9",
                                             "e\u0301", "\u00C9", "x", "/", "[b]", "\xE9", "\x93", "\uFEFF", "\u0301",
                                             "\xE2", "\x80", "\u2019", "\u201D", "\u20AC", "\u00E2", "\u00C2",
                                             "\u2014", "\xE2\x80"};
    // The converters' own markers: quote bytes, a lead byte alone, the misread dash.
    const std::vector<std::string> patterns = {"[B]", "[b", "sk", "K]", "\u00E9x", "S", "\u212A", "][", "ss",
                                               "FI", "i", "\u00DF", "E\u0301", "\x93", "\xE2", "\x80",
                                               "\u00E2\u20AC\u201D", "\u2019", "\u00C2\u20AC"};
    std::mt19937 rng(99);
    for (int n = 0; n < 4000; ++n) {
        const std::string text = randomText(rng, pieces, 1 + n % 30);
        const std::string& pattern = patterns[n % patterns.size()];
        ASSERT_EQ(ReplaceAll(text, pattern, "<>"), replaceBySearch(text, pattern, "<>"))
            << pattern << " in " << text;
    }
}

// A character beyond ASCII that the search reads as ASCII alone ("\u00DF" as "ss", the Kelvin sign as
// "k") is found by the ASCII pattern it reads as: no text holding one is passed over unsearched.
TEST(TextReplace, AsciiPatternsFindEveryCharacterReadAsAscii)
{
    int found = 0;
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        if ((c >= 0xD800 && c <= 0xDFFF) || QChar::category(c) == QChar::Other_NotAssigned ||
            QChar::category(c) == QChar::Other_PrivateUse)
            continue;
        std::string one;
        utf8::Append(one, c);
        const std::u32string key = IgnoringCaseKey(one, TCaseRule::Unicode);
        if (key.empty() || std::any_of(key.begin(), key.end(), [](char32_t k) { return k >= 0x80; }))
            continue;
        const std::string ascii(key.begin(), key.end());
        EXPECT_EQ(ReplaceAll("<" + one + ">", ascii, "#"), "<#>") << "U+" << std::hex << unsigned(c);
        EXPECT_EQ(MatchLengthAt("<" + one + ">", 1, ascii), one.size()) << "U+" << std::hex << unsigned(c);
        ++found;
    }
    EXPECT_GE(found, 10) << "the sharp s, the ligatures, the Kelvin sign, the long s and the dotted capital I at least";
}

TEST(TextReplace, MatchLengthAtReadsAsTheReplaceMatches)
{
    const struct {
        std::string text;
        std::size_t at;
        std::string pattern;
        std::size_t length;
    } cases[] = {
        {"a[SHOUT]b", 1, "[shout]", 7},
        {"a[shout]b", 0, "[shout]", 0},
        {"[stra\u00DFe]", 0, "[STRASSE]", 9},
        {"[cafe\u0301]", 0, "[CAF\u00C9]", 8},
        {"[caf\u00E9]", 0, "[CAFE\u0301]", 7},
        {"[cafe\u0301]", 0, "[cafe", 0}, // a letter without its accent is no match
        {"[i\u0307zmi\u0307r]", 0, "[\u0130ZM\u0130R]", 11}, // the dotted capital lowered outside Turkish
        {"[i\u0307zmi\u0307r]", 0, "[IZMIR]", 11},
        {"[I\u0307ZMI\u0307R]", 0, "[izmir]", 11},
        {"[\u0131zmir]", 0, "[IZMIR]", 0}, // the dotless i is no i
        {"[x", 0, "[x]", 0},
        {"", 0, "[x]", 0},
        {"[x]", 0, "", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchLengthAt(c.text, c.at, c.pattern), c.length) << c.pattern << " in " << c.text;
}

} // namespace

