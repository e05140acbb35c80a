#include "core/TextCount.h"
#include "core/TextSearch.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

// "café" with its accent as one character and as "e" and a combining acute.
const std::string kCafeComposed = "caf\xC3\xA9";
const std::string kCafeDecomposed = "cafe\xCC\x81";

} // namespace

TEST(TextSearch, FindsTermsAsTheReaderSeesThemInEveryScript)
{
    const struct {
        const char* name;
        std::string text, term;
        bool ignoreCase, found;
    } cases[] = {
        {"Greek, any case", "Η Σοφία μιλά", "σοφία", true, true},
        {"Greek, case kept", "Η Σοφία μιλά", "σοφία", false, false},
        {"Greek final sigma against capitals", "ο λόγος του", "ΛΌΓΟΣ", true, true},
        {"Greek accents still count", "ο λόγος του", "ΛΟΓΟΣ", true, false},
        {"Cyrillic, any case", "Ёлка в лесу", "ёлка", true, true},
        {"Cyrillic, case kept", "Ёлка в лесу", "ёлка", false, false},
        {"German sharp s against capitals", "Die Straße ist lang", "STRASSE", true, true},
        {"German sharp s, case kept", "Die Straße ist lang", "Strasse", false, false},
        {"Turkish dotted capital I", "İstanbul'da", "istanbul", true, true},
        {"Turkish dotless i", "ILIK su", "ılık", true, true},
        {"Latin accents, any case", "ÉCOLE NORMALE", "école", true, true},
        {"ligature against letters", "the \xEF\xAC\x81sh", "FISH", true, true},
        {"Chinese and Japanese", "時計は三時十一分に止まった。", "三時", false, true},
        {"Arabic", "قرأت الكتاب", "كتاب", true, true},
        {"Hebrew", "שלום עולם", "עולם", true, true},
        {"emoji with joiners", "We \xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 three",
         "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", false, true},
        {"composed term in decomposed text", "Un " + kCafeDecomposed + " noir", kCafeComposed, false, true},
        {"decomposed term in composed text", "Un " + kCafeComposed + " noir", kCafeDecomposed, true, true},
        {"composed capital against decomposed small", "Un " + kCafeDecomposed, "CAF\xC3\x89", true, true},
        {"a letter without its accent is another letter", "Un " + kCafeDecomposed + " noir", "cafe", true, false},
        {"an accent alone is no match", "Un " + kCafeComposed, "\xCC\x81", false, false},
        {"Hangul syllables against their letters", "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB \xEA\xB5\xAD", "한",
         false, true},
        {"an empty term finds nothing", "text", "", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextContains(c.text, c.term, c.ignoreCase), c.found) << c.name;
}

TEST(TextSearch, AMatchMapsBackOntoTheOriginal)
{
    // Bytes of UTF-8: "Un " is 3 bytes, the decomposed "café" 6.
    const std::string text = "Un " + kCafeDecomposed + " noir, " + kCafeDecomposed;
    const TSearchText bytes = TSearchText::FromUtf8(text, true);
    const TSearchText term = TSearchText::FromUtf8("CAF\xC3\x89", true);
    const TTextSpan first = bytes.Find(term);
    EXPECT_EQ(first.Start, 3);
    EXPECT_EQ(first.Length, 6);
    const TTextSpan second = bytes.Find(term, first.Start + 1);
    EXPECT_EQ(second.Start, 16);
    EXPECT_EQ(second.Length, 6);
    EXPECT_FALSE(bytes.Find(term, second.Start + 1).Found());

    // UTF-16 units: an emoji before the word takes two.
    const QString wide = QString::fromUtf8("\xF0\x9F\x98\x80 " + kCafeDecomposed + "!");
    const TTextSpan hit = TSearchText::FromUtf16(wide, false).Find(TSearchText::FromUtf8(kCafeComposed, false));
    EXPECT_EQ(hit.Start, 3);
    EXPECT_EQ(hit.Length, 5);

    // A byte that begins no character matches only itself and is never skipped over.
    const std::string stray = "a\xFF" "b";
    EXPECT_EQ(TSearchText::FromUtf8(stray, true).Find(TSearchText::FromUtf8("\xFF" "B", true)).Start, 1);
    EXPECT_FALSE(TextContains(stray, "ab", true));
}

TEST(TextSearch, SameIgnoringCaseComparesTextsAsTheyRead)
{
    const struct {
        std::string a, b;
        bool same;
    } cases[] = {
        {"Mira", "mira", true},
        {"ΣΟΦΊΑ", "σοφία", true},
        {"ЁЛКА", "ёлка", true},
        {"STRASSE", "straße", true},
        {kCafeComposed, "CAFE\xCC\x81", true},
        {"cafe", kCafeComposed, false},
        {"三時", "三時", true},
        {"三時", "三時半", false},
        {"", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(TextSearch, AWordStandsAloneOrBesideAScriptWrittenWithoutSpaces)
{
    const struct {
        const char* name;
        std::string text, term;
        bool found;
    } cases[] = {
        {"between blanks", "we met Mira there", "Mira", true},
        {"inside a longer word", "we met Miranda", "Mira", false},
        {"between guillemets", "\xC2\xABMira\xC2\xBB", "Mira", true},
        {"before an apostrophe", "Mira's coat", "Mira", true},
        {"accented word inside a longer word", "cafés", kCafeComposed, false},
        {"accented word at the end", "un " + kCafeDecomposed, kCafeComposed, true},
        {"Greek inside a longer word", "σοφίας", "σοφία", false},
        {"Cyrillic word", "Ёлка, и всё", "ёлка", true},
        {"Japanese name in a sentence", "時計は三時十一分に止まった。", "三時", true},
        {"Chinese name in a sentence", "他在北京工作", "北京", true},
        {"Thai name in a sentence", "ฉันไปกรุงเทพเมื่อวาน", "กรุงเทพ", true},
        {"Latin name in Japanese", "私はMiraです", "Mira", true},
        {"Latin name inside a Latin word beside Japanese", "私はMiranda", "Mira", false},
        {"Arabic word with a prefix", "قرأت الكتاب", "كتاب", false},
        {"Arabic word alone", "قرأت كتاب جديد", "كتاب", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContainsWord(c.text, c.term, true), c.found) << c.name;
}

TEST(TextCount, CountsWhatAReaderSeesAsOneCharacter)
{
    const struct {
        const char* name;
        std::string text;
        int count;
    } cases[] = {
        {"empty", "", 0},
        {"ASCII with blanks", "a b c", 5},
        {"composed accent", kCafeComposed, 4},
        {"decomposed accent", kCafeDecomposed, 4},
        {"Greek", "Σοφία", 5},
        {"Cyrillic", "Ёлка", 4},
        {"German", "Straße", 6},
        {"Chinese and Japanese", "三時十一分", 5},
        {"Arabic", "كتاب", 4},
        {"Hangul letters of one syllable", "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB", 1},
        {"emoji family with joiners",
         "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", 1},
        {"flag", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", 1},
        {"thumb with skin tone", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 1},
        {"line breaks are not counted", "one\r\ntwo\nthree\rfour", 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountCharacters(c.text), c.count) << c.name;
}
