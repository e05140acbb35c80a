/*
 * Checks searching, whole-word rules, case-blind comparison and character counting against tables
 * of expected results, and checks a search key updated by edits against one built anew. A text and
 * a term each become a TSearchText, from UTF-8 or UTF-16 and with the same case setting, and a
 * find gives a TTextSpan counted in the units of the searched text, bytes or UTF-16 units. A
 * search that fails gives a span starting at -1, so Found is asked before a span is used to cut
 * text. The tests share the two spellings of "café" and the helper that applies edits, and none
 * depends on another having run.
 */
#include "core/CaseBlindLists.h"
#include "core/TextCount.h"
#include "core/TextSearch.h"
#include "core/WordRule.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

namespace {

// "café" with its accent as one character and as "e" and a combining acute.
const std::string kCafeComposed = "caf\xC3\xA9";
// This spelling takes 6 bytes of UTF-8 or 5 UTF-16 units, the composed one 5 bytes or 4 units, so
// the length of a match shows that it was measured in the text and not in the term.
const std::string kCafeDecomposed = "cafe\xCC\x81";

// Applies the edits to the text as an editor would.
QString edited(const QString& text, const std::vector<std::pair<TTextSpan, QString>>& edits)
{
    QString out = text;
    // The spans count positions in the text before any edit, so the last edit goes first: a
    // replacement of another length then shifts only what lies behind it. This needs the edits in
    // ascending order and without overlap.
    for (auto it = edits.rbegin(); it != edits.rend(); ++it)
        out.replace(it->first.Start, it->first.Length, it->second);
    return out;
}

} // namespace

// Ignoring case compares what characters fold to, not single letters: "ß" reads as "ss", so
// "STRASSE" is found in "Straße", while the same search with case kept fails. Accents count under
// both settings, and an accent typed as one character or as two is the same under both. The dot
// above is the exception: ignoring case, it belongs to an "i" or "j" directly before it and is not
// compared.
TEST(TextSearch, FindsTermsAsTheReaderSeesThemInEveryScript)
{
    const struct {
        // Printed when the row fails. EXPECT_EQ lets the loop go on, so one run reports all the
        // failing rows of the table.
        const char* name;
        std::string text, term;
        // The first is handed to the search as it is, the second is the answer expected from it.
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
        {"dotted capital I against the small i and its dot", "İstanbul'da", "i\u0307stanbul", true, true},
        {"the dotless i is no i outside Turkish", "ILIK su", "ılık", true, false},
        {"the dotless i is no i, small", "kir su", "k\u0131r", true, false},
        {"dotted capital lowered outside Turkish, against the capital", "i\u0307zmi\u0307r", "\u0130ZM\u0130R", true, true},
        {"dotted capital lowered outside Turkish, against plain letters", "i\u0307zmi\u0307r", "IZMIR", true, true},
        {"dotted capital written as I and a dot", "I\u0307ZMI\u0307R", "izmir", true, true},
        {"dotted capital written as I and a dot, against the capital", "I\u0307ZMI\u0307R", "\u0130zm\u0130r", true, true},
        {"dotted capital against its lowered form", "\u0130ZM\u0130R", "i\u0307zmi\u0307r", true, true},
        {"the dot of a j", "j\u0307ak", "JAK", true, true},
        {"a dot above is kept when case counts", "i\u0307zmir", "izmir", false, false},
        {"a dot above another mark above is a mark of its own", "i\u0300\u0307", "\u00EC", true, false},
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

// The search compares normalised characters, whose number can differ from that of the original, so
// this pins the way back: start and length have to cut the match out of the text as it was typed.
TEST(TextSearch, AMatchMapsBackOntoTheOriginal)
{
    // Bytes of UTF-8: "Un " is 3 bytes, the decomposed "café" 6.
    const std::string text = "Un " + kCafeDecomposed + " noir, " + kCafeDecomposed;
    const TSearchText bytes = TSearchText::FromUtf8(text, true);
    const TSearchText term = TSearchText::FromUtf8("CAF\xC3\x89", true);
    // The term is the composed capital form, 5 bytes long, yet the match has to report the 6 bytes
    // that the small decomposed form takes in the text.
    const TTextSpan first = bytes.Find(term);
    EXPECT_EQ(first.Start, 3);
    EXPECT_EQ(first.Length, 6);
    // Starting one byte into the first match must not give that match again, nor a part of it. The
    // second begins at 3 + 6 + 7 = 16, the 7 being the bytes of " noir, ".
    const TTextSpan second = bytes.Find(term, first.Start + 1);
    EXPECT_EQ(second.Start, 16);
    EXPECT_EQ(second.Length, 6);
    // Byte 17 lies inside the last match, so what is left of the text holds no whole occurrence.
    EXPECT_FALSE(bytes.Find(term, second.Start + 1).Found());

    // UTF-16 units: an emoji before the word takes two.
    const QString wide = QString::fromUtf8("\xF0\x9F\x98\x80 " + kCafeDecomposed + "!");
    // Text and term may come from different encodings, as their keys are compared and not their
    // bytes. The span counts units of the text: 2 for the emoji and 1 for the blank put the word
    // at 3, and its decomposed form is 5 units long.
    const TTextSpan hit = TSearchText::FromUtf16(wide, false).Find(TSearchText::FromUtf8(kCafeComposed, false));
    EXPECT_EQ(hit.Start, 3);
    EXPECT_EQ(hit.Length, 5);

    // A term across line breaks.
    const TSearchText lines = TSearchText::FromUtf8("one\ntwo\r\nthree\ntwo\r\nthreefold", false);
    using Place = std::pair<std::ptrdiff_t, std::ptrdiff_t>; // start and length
    // Gives start and length as a pair, so that one comparison checks both. The positions below
    // follow from "one" at 0, "two" at 4, "three" at 9, the second "two" at 15 and "threefold" at
    // 20.
    const auto at = [&](const char* term, std::ptrdiff_t from, bool whole) {
        const TTextSpan span = lines.Find(TSearchText::FromUtf8(term, false), from, whole);
        return Place(span.Start, span.Length);
    };
    EXPECT_EQ(at("e\ntw", 0, false), Place(2, 4));
    EXPECT_EQ(at("o\r\nth", 0, false), Place(6, 5));
    // The first "o" before a CR LF stands at 6, so a search from 7 has to go on to the one at 17.
    EXPECT_EQ(at("o\r\nth", 7, false), Place(17, 5));
    // The length counts both bytes of each CR LF: 3 + 2 + 5 + 1 + 3 + 2 + 5 = 21.
    EXPECT_EQ(at("two\r\nthree\ntwo\r\nthree", 0, false), Place(4, 21));
    // The occurrence at 4 would stand as whole words but begins before the start at 5. The one at
    // 15 is followed by "fold", so no match is left.
    EXPECT_EQ(at("two\r\nthree", 5, true).first, -1) << "not in threefold";
    // Three of the four characters agree at position 2. A search that goes line by line must still
    // compare the rest of the term after the break.
    EXPECT_EQ(at("e\ntx", 0, false).first, -1);

    // A byte that begins no character matches only itself and is never skipped over.
    const std::string stray = "a\xFF" "b";
    EXPECT_EQ(TSearchText::FromUtf8(stray, true).Find(TSearchText::FromUtf8("\xFF" "B", true)).Start, 1);
    // If the stray byte were left out of the key, "a" and "b" would become neighbours and this
    // would be found.
    EXPECT_FALSE(TextContains(stray, "ab", true));
}

// Both texts have to agree from end to end, so "三時" is not the same as "三時半", though a search
// would find it there. Two empty texts are the same, whereas an empty term finds nothing in a
// search.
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
        {"\u0130ZM\u0130R", "i\u0307zmi\u0307r", true},
        {"IZMIR", "I\u0307ZMI\u0307R", true},
        {"KIR", "k\u0131r", false},
        {"K\u0130R", "kir", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
}

// Puts the same rows to the two users of the word rule: ContainsWord on UTF-8, and a TWordMap on
// UTF-16 asked about places found by other means. A change to the rule that reaches just one of
// them fails here.
TEST(TextSearch, OneRuleTellsWhereAWordStandsOnItsOwn)
{
    const struct {
        const char* name;
        std::string text, term;
        // Holds for both checks below. A row is true as soon as one occurrence stands as a word,
        // whatever the others do.
        bool found;
    } cases[] = {
        {"between blanks", "we met Mira there", "Mira", true},
        {"inside a longer word", "we met Miranda", "Mira", false},
        {"at the end of a longer word", "we met Almira", "Mira", false},
        {"a name inside a name", "JoAnn said", "Ann", false},
        {"a word inside a word", "the tomcat", "cat", false},
        {"between guillemets", "\u00ABMira\u00BB", "Mira", true},
        {"between low and high quotes", "\u201EMira\u201C", "Mira", true},
        {"between curly quotes", "\u201CMira\u201D", "Mira", true},
        {"in brackets", "(Mira) [Mira]", "Mira", true},
        {"before a dash", "Mira\u2014then", "Mira", true},
        {"before an ellipsis", "Mira\u2026", "Mira", true},
        {"between single quotes", "'Mira'", "Mira", true},
        {"before a possessive", "Mira's coat", "Mira", true},
        {"before a curly possessive", "Mira\u2019s coat", "Mira", true},
        {"before 'd", "Mira'd go", "Mira", true},
        {"before 'll", "Mira'll go", "Mira", true},
        {"before 'M", "MIRA'M GOING", "MIRA", true},
        {"before 're", "Mira're", "Mira", true},
        {"before 've", "Mira've", "Mira", true},
        {"before another letter after an apostrophe", "Mira'x", "Mira", false},
        {"before \"n't\"", "don't", "don", false},
        {"after an apostrophe inside a name", "O'Neil", "Neil", false},
        {"an ending alone", "Mira's", "s", false},
        {"a contraction whole", "don't go", "don't", true},
        {"underscores part words", "_Mira_ and Mira_x", "Mira", true},
        {"a digit after", "Mira2", "Mira", false},
        {"a digit before", "2Mira", "Mira", false},
        {"digits inside a number", "1942", "42", false},
        {"accented word inside a longer word", "caf\u00E9s", kCafeComposed, false},
        {"accented word at the end", "un " + kCafeDecomposed, kCafeComposed, true},
        {"Greek inside a longer word", "\u03C3\u03BF\u03C6\u03AF\u03B1\u03C2", "\u03C3\u03BF\u03C6\u03AF\u03B1", false},
        {"Greek in guillemets", "\u00AB\u03A3\u03BF\u03C6\u03AF\u03B1\u00BB", "\u03C3\u03BF\u03C6\u03AF\u03B1", true},
        {"Cyrillic word", "\u0401\u043B\u043A\u0430, \u0438 \u0432\u0441\u0451", "\u0451\u043B\u043A\u0430", true},
        {"Japanese name in a sentence", "時計は三時十一分に止まった。", "三時", true},
        {"Chinese name in a sentence", "他在北京工作", "北京", true},
        {"Thai name in a sentence", "ฉันไปกรุงเทพเมื่อวาน", "กรุงเทพ", true},
        {"Latin name in Japanese", "私はMiraです", "Mira", true},
        {"Latin name inside a Latin word beside Japanese", "私はMiranda", "Mira", false},
        {"Arabic word with a prefix", "قرأت الكتاب", "كتاب", false},
        {"Arabic word alone", "قرأت كتاب جديد", "كتاب", true},
        {"a term ending in an apostrophe, inside a word", "at seven o'clock", "o'", false},
        {"a term ending in an apostrophe, where the word ends", "Jack o' lantern", "o'", true},
        {"a term beginning with an apostrophe, inside a word", "th'em", "'em", false},
        {"a term beginning with an apostrophe, where the word begins", "tell 'em", "'em", true},
        {"a term ending in an apostrophe before an ending", "the Po's", "Po'", false},
        {"a term ending in a point, inside a word of letters joined by points", "the U.S.A. flag", "U.S.", false},
        {"a term ending in a point, the abbreviation's final dot", "the U.S. army", "U.S.", true},
        {"a term ending in a point, inside a longer word", "Mr.s Jones", "Mr.", false},
        {"digits inside a number with a comma", "It cost 2,000 dollars", "2", false},
        {"digits inside a number with a point", "and 2.5 days", "2", false},
        {"digits inside a sum", "$1,234.50 and 1.234,50", "234", false},
        {"a word after a soft hyphen", "co\u00ADoperate", "operate", false},
        {"a word before a soft hyphen", "co\u00ADoperate", "co", false},
        {"a word after a zero-width non-joiner", "Auf\u200Clage", "Lage", false},
        {"a word before a word joiner", "Auf\u2060lage", "Auf", false},
        {"a word before a direction mark", "Auf\u200Elage", "Auf", false},
        {"a Persian word before a zero-width non-joiner", "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645", "\u0645\u06CC", false},
        {"a word before a Catalan middle dot", "col\u00B7lecci\u00F3", "col", false},
        {"a Hebrew word before a geresh", "\u05E6\u05F3\u05D9\u05E4\u05E1", "\u05E6", false},
        {"a Hebrew word before gershayim", "\u05E6\u05D4\u05F4\u05DC", "\u05E6\u05D4", false},
        {"a name after an elided article", "le ch\u00E2teau d'Alba", "Alba", true},
        {"a name after an elided preposition", "dell\u2019Alba", "Alba", true},
        {"the elided article itself", "qu'Alba", "qu'", true},
        {"a word before a Turkish suffix, no name known", "Alba'n\u0131n evi", "Alba", false},
        {"an apostrophe inside a word", "to Hawai'i, Ma'am", "Hawai", false},
        {"the same", "the Qur\u2019an", "Qur", false},
        {"a straight apostrophe finds a curled one", "I don\u2019t know", "don't", true},
        {"a curled apostrophe finds a straight one", "O'Neill came", "O\u2019Neill", true},
        {"a term ending in a point, inside a word at its start", "uU.S.", "U.S.", false},
        {"a term of dashes between words", "wait--no", "--", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ContainsWord(c.text, c.term, true), c.found) << c.name;
        // The rule on a text of the editor's kind, where the term is found at all.
        const QString wide = QString::fromStdString(c.text);
        const QString term = QString::fromStdString(c.term);
        // The map is built from the whole text because the rule looks beyond the term: "U.S."
        // stands as a word in "the U.S. army" but not in "U.S.A.", which the characters after it
        // decide.
        const TWordMap words(wide);
        // Every literal occurrence is tried, stepping by one unit so that overlapping ones count
        // too, and a single one that stands is enough.
        bool stands = false;
        for (qsizetype at = wide.indexOf(term); at >= 0; at = wide.indexOf(term, at + 1))
            stands = stands || words.StandsAsWord({at, term.size()});
        // QString's search compares code units exactly, so a row whose term differs from the text
        // in case, in the way an accent is typed or in the shape of an apostrophe may have no
        // occurrence to ask about. Without this condition the small Greek name in guillemets would
        // fail, since stands would stay false where true is expected.
        if (wide.contains(term))
            EXPECT_EQ(stands, c.found) << c.name;
    }
}

// A name of the work (the mention check's) is found as a word of its own, or before the suffix
// Turkish writes after a name, which a search of words leaves on the word.
TEST(TextSearch, ANameIsFoundBeforeTheSuffixTurkishWritesAfterIt)
{
    const struct {
        std::string text, term;
        // What FindWord and FindName are expected to find. A name search accepts what the word
        // search accepts and adds the place before a Turkish suffix: "Alba" in "Alba'nın" is a
        // name there but no word.
        bool word, name;
    } cases[] = {
        {"Alba'n\u0131n evi", "Alba", false, true},
        {"ALBA'NIN", "ALBA", false, true},
        {"le livre d'Alba'n\u0131n", "alba", false, true},
        {"Alba\u2019n\u0131n", "Alba", false, true},
        {"Alba'n\u0131n", "Alb", false, false},
        {"xAlba'n\u0131n", "Alba", false, false},
        {"Alba'NIN", "Alba", false, false}, // capitals after a name in small letters are no suffix
        {"Don't", "Don", false, false},
        {"O'Neill", "O", false, false},
        {"Alba's coat", "Alba", true, true},
        {"Alba", "Alba", true, true},
    };
    for (const auto& c : cases) {
        const TSearchText text = TSearchText::FromUtf8(c.text, true), term = TSearchText::FromUtf8(c.term, true);
        EXPECT_EQ(text.FindWord(term).Found(), c.word) << c.term << " in " << c.text;
        const TTextSpan name = text.FindName(term);
        EXPECT_EQ(name.Found(), c.name) << c.term << " in " << c.text;
        // A span that was not found starts at -1, which as an unsigned position would make substr
        // throw. Sizes are compared and not letters, because "alba" matches "Alba"; the 4 bytes
        // show that neither the apostrophe nor the suffix was taken into the match.
        if (name.Found())
            EXPECT_EQ(c.text.substr(std::size_t(name.Start), std::size_t(name.Length)).size(), c.term.size()) << c.text;
    }
}

// A match may not cut through a character as the reader sees it, even where its code points agree
// exactly. This goes for flags, joined emoji, vowel signs, Hangul typed as letters, and a CR LF,
// which is one unit that a lone line feed does not match.
TEST(TextSearch, AMatchBeginsAndEndsWhereAReaderSeesACharacter)
{
    const std::string family = "\U0001F469\u200D\U0001F469\u200D\U0001F467";
    // A flag is two regional letters: ES, DE and SE. Germany followed by Sweden reads D E S E,
    // whose middle two spell Spain, so a plain comparison of code points would find a flag nobody
    // sees.
    const std::string spain = "\U0001F1EA\U0001F1F8", germany = "\U0001F1E9\U0001F1EA", sweden = "\U0001F1F8\U0001F1EA";
    const struct {
        const char* name;
        std::string text, term;
        bool found;
    } cases[] = {
        {"a flag across the halves of two", germany + sweden, spain, false},
        {"a flag of its own", spain + germany, spain, true},
        {"the second of two flags", germany + sweden, sweden, true},
        {"a child inside a family", family, "\U0001F467", false},
        {"the first of a family", family, "\U0001F469", false},
        {"the family whole", "we " + family + " three", family, true},
        {"a thumb without its skin tone", "\U0001F44D\U0001F3FD", "\U0001F44D", false},
        {"a thumb with its skin tone", "ok \U0001F44D\U0001F3FD", "\U0001F44D\U0001F3FD", true},
        {"a Thai consonant without its vowel", "\u0E01\u0E34\u0E19", "\u0E01", false},
        {"a Thai consonant with its vowel", "\u0E01\u0E34\u0E19", "\u0E01\u0E34", true},
        {"a Devanagari consonant without its vowel sign", "\u0915\u093F\u0924\u093E\u092C", "\u0915", false},
        {"a Devanagari consonant with its vowel sign", "\u0915\u093F\u0924\u093E\u092C", "\u0915\u093F", true},
        {"a Hangul syllable inside one typed as letters", "\u1100\u1161\u11A8", "\uAC00", false},
        {"a Hangul syllable against its letters", "\u1100\u1161\u11A8", "\uAC01", true},
        {"a letter without its accent", "un " + kCafeDecomposed, "cafe", false},
        {"a line feed inside a CR LF", "one\r\ntwo", "\n", false},
        {"a line feed inside a CR LF beside Cyrillic", "\u0436\r\n\u0436", "\n", false},
        {"a line feed of its own", "one\ntwo", "\n", true},
    };
    for (const auto& c : cases)
        for (const bool wholeWord : {false, true}) {
            // A term that is a character of its own also stands as a word here.
            const bool found = wholeWord ? ContainsWord(c.text, c.term, false) : TextContains(c.text, c.term, false);
            // Asking for a whole word may narrow a search but must not add a match, so rows
            // expected to fail are checked both ways. Rows with a match are checked without the
            // word rule alone.
            if (!wholeWord || !c.found)
                EXPECT_EQ(found, c.found) << c.name << (wholeWord ? ", whole word" : "");
        }

    // Where a match is, in UTF-16 units: the flag after the two halves of others.
    const QString flags = QString::fromStdString(germany + sweden + spain);
    // Each flag takes 4 UTF-16 units. The letters E S also occur at unit 2, across the first two
    // flags, and have to be passed over in favour of the real flag at 8.
    const TTextSpan hit = TSearchText::FromUtf16(flags, false).Find(TSearchText::FromUtf8(spain, false));
    EXPECT_EQ(hit.Start, 8);
    EXPECT_EQ(hit.Length, 4);
}

// Random edits go both to a key that is kept and to the plain text, and after each round a key
// built from that text has to agree in content, size and search results. The kept key lives
// through all 40 rounds, so a small mistake in one update is carried on and shows up later.
TEST(TextSearch, AKeyKeptInStepWithEditsSearchesAsANewOne)
{
    // Pieces whose characters join across an edit: the letters of flags, a joiner, accents and
    // vowel signs, Hangul letters, line ends.
    const QStringList pieces = {
        QStringLiteral("Mira "), QStringLiteral("\U0001F1E9"), QStringLiteral("\U0001F1EA"), QStringLiteral("\U0001F1F8"),
        QStringLiteral("\u200D"), QStringLiteral("\U0001F467"), QStringLiteral("\U0001F469"), QStringLiteral("e\u0301"),
        QStringLiteral("\u0301"), QStringLiteral("\u0E01\u0E34"), QStringLiteral("\u0E34"), QStringLiteral("\u1100"),
        QStringLiteral("\u1161"), QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("STRASSE "),
        QStringLiteral("stra\u00DFe"), QStringLiteral("\u03A3\u03BF\u03C6\u03AF\u03B1 "), QString()};
    // Several terms exist in the text only when pieces meet: the Spanish flag from two single
    // letters, "é" from "e" and an accent, the syllable from two Hangul letters. An edit can make
    // or break them without touching their other half, which is where an update limited to the
    // edited span would go wrong.
    const QStringList terms = {QStringLiteral("mira"), QStringLiteral("\U0001F1EA\U0001F1F8"), QStringLiteral("\U0001F467"),
                               QStringLiteral("\u00E9"), QStringLiteral("e"), QStringLiteral("\u0E01"),
                               QStringLiteral("\uAC00"), QStringLiteral("strasse"), QStringLiteral("\u03C3\u03BF\u03C6\u03AF\u03B1"),
                               QStringLiteral("\n"), QStringLiteral("\nmira"), QStringLiteral("\n\r\n"),
                               QStringLiteral("e\u0301\n")};
    // The fixed seed gives the same edits on every run with the same standard library, so a
    // failing round can be reached again.
    std::mt19937 rng(77);
    // Gives 0 to n - 1 and needs n to be at least 1, as the distribution requires an ordered
    // range.
    const auto pick = [&](qsizetype n) { return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(rng)); };
    for (const bool ignoreCase : {false, true}) {
        QString text;
        for (int i = 0; i < 60; ++i)
            text += pieces[pick(pieces.size())];
        TSearchText kept = TSearchText::FromUtf16(text, ignoreCase);
        for (int round = 0; round < 40; ++round) {
            // A few edits at code point boundaries, ascending and apart.
            std::vector<qsizetype> cuts;
            for (int i = 0; i < 4; ++i) {
                // The added one allows a cut at the very end and keeps the range valid when the
                // edits have emptied the text.
                qsizetype at = pick(text.size() + 1);
                // A cut between the two halves of a surrogate pair moves back before the pair, as
                // an edit there would leave half a character. The bounds are tested first because
                // at the end there is no unit to read.
                if (at > 0 && at < text.size() && text.at(at).isLowSurrogate())
                    --at;
                cuts.push_back(at);
            }
            std::sort(cuts.begin(), cuts.end());
            // The sorted cuts give two spans that cannot overlap but may touch or be empty. Equal
            // cuts make an insertion, an empty piece makes a deletion, and both spans count
            // positions before either edit.
            std::vector<std::pair<TTextSpan, QString>> edits = {{{cuts[0], cuts[1] - cuts[0]}, pieces[pick(pieces.size())]},
                                                                {{cuts[2], cuts[3] - cuts[2]}, pieces[pick(pieces.size())]}};
            std::vector<TTextEdit> asEdits;
            for (const auto& e : edits)
                asEdits.push_back({e.first, e.second});
            kept.Replace(asEdits);
            // The next round picks its cuts from this new text, so it has to change in step with
            // the key.
            text = edited(text, edits);

            const TSearchText fresh = TSearchText::FromUtf16(text, ignoreCase);
            // ASSERT_EQ ends the test at the first difference, since later rounds would build on a
            // key already wrong. The keys come first, as a difference there explains any wrong
            // search after it.
            ASSERT_EQ(kept.Key(), fresh.Key()) << "round " << round;
            // Size counts units of the original text and not of the key, which can be longer: "ß"
            // is one unit but reads as "ss" when case is ignored.
            ASSERT_EQ(kept.Size(), text.size());
            for (const QString& t : terms) {
                const TSearchText term = TSearchText::FromUtf16(t, ignoreCase);
                for (const bool whole : {false, true})
                    for (qsizetype from = 0; from <= text.size(); from += 7) {
                        // Equal keys do not yet show that matches map back to the same places, so
                        // the spans are compared too. Steps of 7 start searches at many places,
                        // some of them inside a character or a match.
                        const TTextSpan a = kept.Find(term, from, whole), b = fresh.Find(term, from, whole);
                        ASSERT_EQ(a.Start, b.Start) << "round " << round << ", from " << from;
                        ASSERT_EQ(a.Length, b.Length);
                    }
            }
        }
    }

    // A text of UTF-8 takes edits in bytes.
    const std::string bytes = "Un caf\xC3\xA9 " + std::string("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA") + " noir";
    TSearchText utf8 = TSearchText::FromUtf8(bytes, true);
    // Spans count bytes although the new text is given in UTF-16: "café" is 5 bytes at 3, and the
    // flag 8 bytes at 9. Both positions are those before the edits, so the second is not adjusted
    // for the first.
    utf8.Replace({{{3, 5}, u"CAFE\u0301"}, {{9, 8}, u"\U0001F1EA\U0001F1F8"}});
    const std::string after = "Un CAFE\xCC\x81 \xF0\x9F\x87\xAA\xF0\x9F\x87\xB8 noir";
    EXPECT_EQ(utf8.Key(), TSearchText::FromUtf8(after, true).Key());
    EXPECT_EQ(utf8.Size(), std::ptrdiff_t(after.size()));
    // The decomposed "CAFE" with its accent takes 6 bytes where 5 stood, which moves the flag from
    // 9 to 10. The update has to shift the positions behind an edit by its change in bytes, not in
    // UTF-16 units.
    EXPECT_EQ(utf8.Find(TSearchText::FromUtf8("\xF0\x9F\x87\xAA\xF0\x9F\x87\xB8", true)).Start, 10);
}

// The first spelling stays as it was written and the order is kept: "straße" comes before
// "STRASSE", so the capitals are dropped. Blanks count, so "mira " is an entry of its own, and an
// empty entry is kept like any other.
TEST(TextSearch, DistinctIgnoringCaseKeepsTheFirstOfTheEntriesThatReadAlike)
{
    EXPECT_EQ(DistinctIgnoringCase({"Mira", "stra\u00DFe", "MIRA", "STRASSE", "caf\u00E9", "CAFE\u0301", "mira ", ""}),
              (std::vector<std::string>{"Mira", "stra\u00DFe", "caf\u00E9", "mira ", ""}));
}

// Counts characters as they are seen, not bytes or code points: the family of three emoji and two
// joiners is 1. Blanks count, but line breaks do not, whether CR LF, LF or CR, so the last row
// gives 3 + 3 + 5 + 4 = 15.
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
