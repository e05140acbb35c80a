// Unicode's word boundaries are ICU's to find: the rules below are those of UAX #29 in ICU's rule
// language, read from Unicode's character properties, with the colon and the underscore taken out
// of the signs that join; the choices on apostrophes are laid on the words ICU gives.
#include "core/WordRule.h"

#include <QtGlobal>

#include <unicode/rbbi.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace {

// What a place of the text is.
enum : std::uint8_t {
    kInside = 1,  // a word, or an ending joined to one, runs on across it
    kBegins = 2,  // a word begins at it
    kJoined = 4,  // Unicode's rule joins across it (before the choices on apostrophes)
    kElided = 8,  // the word that begins at it is an elided article or preposition
    kSuffix = 16, // an apostrophe that would begin a suffix after a name ("Alba|'nın")
};

// UAX #29 (the rules WB3 to WB999), without a dictionary: every rule joins what it names; ICU
// chains rules that share a character, and breaks wherever none joins. WB4 (marks and format
// characters join what they follow) runs through every rule as $ExFm*.
constexpr char16_t kRules[] = uR"(
!!chain;
!!quoted_literals_only;
$CR           = [\p{Word_Break = CR}];
$LF           = [\p{Word_Break = LF}];
$Newline      = [\p{Word_Break = Newline}];
$Extend       = [\p{Word_Break = Extend}];
$ZWJ          = [\p{Word_Break = ZWJ}];
$RI           = [\p{Word_Break = Regional_Indicator}];
$Format       = [\p{Word_Break = Format}];
$Katakana     = [\p{Word_Break = Katakana}];
$HebrewLetter = [\p{Word_Break = Hebrew_Letter}];
$ALetter      = [\p{Word_Break = ALetter}];
$SingleQuote  = [\p{Word_Break = Single_Quote}];
$DoubleQuote  = [\p{Word_Break = Double_Quote}];
$MidNumLet    = [\p{Word_Break = MidNumLet}];
$MidNum       = [\p{Word_Break = MidNum}];
$Numeric      = [\p{Word_Break = Numeric}];
$WSegSpace    = [\p{Word_Break = WSegSpace}];
$ExtPict      = [\p{Extended_Pictographic}];
# The program's choice: the colon and the underscore part words.
$MidLetter    = [\p{Word_Break = MidLetter} - [\u003A \uFE13 \uFE55 \uFF1A]];
$ExtendNumLet = [\p{Word_Break = ExtendNumLet} - [\u005F \uFF3F]];

$ExFm       = [$Extend $Format $ZWJ];
$AHLetter   = [$ALetter $HebrewLetter];
$MidNumLetQ = [$MidNumLet $SingleQuote];

$CR $LF;
$ZWJ $ExtPict;
$WSegSpace $WSegSpace;
^$ExFm+;
[^$CR $LF $Newline $ExFm] $ExFm*;
$AHLetter $ExFm* $AHLetter;
$AHLetter $ExFm* ($MidLetter | $MidNumLetQ) $ExFm* $AHLetter;
$HebrewLetter $ExFm* $SingleQuote;
$HebrewLetter $ExFm* $DoubleQuote $ExFm* $HebrewLetter;
$Numeric $ExFm* $Numeric;
$AHLetter $ExFm* $Numeric;
$Numeric $ExFm* $AHLetter;
$Numeric $ExFm* ($MidNum | $MidNumLetQ) $ExFm* $Numeric;
$Katakana $ExFm* $Katakana;
[$AHLetter $Numeric $Katakana $ExtendNumLet] $ExFm* $ExtendNumLet;
$ExtendNumLet $ExFm* [$AHLetter $Numeric $Katakana];
^$RI $ExFm* $RI;
.;
)";

// The rules compiled once, and an iterator of them for each thread.
icu::RuleBasedBreakIterator& wordBreaks()
{
    static const std::unique_ptr<const icu::RuleBasedBreakIterator> compiled = [] {
        UParseError where{};
        UErrorCode status = U_ZERO_ERROR;
        auto rules = std::make_unique<const icu::RuleBasedBreakIterator>(icu::UnicodeString(kRules), where, status);
        if (U_FAILURE(status))
            qFatal("The word rules do not compile (%s, line %d)", u_errorName(status), int(where.line));
        return rules;
    }();
    thread_local const std::unique_ptr<icu::RuleBasedBreakIterator> mine(compiled->clone());
    return *mine;
}

bool holdsLetterOrDigit(char32_t cp) { return (U_GET_GC_MASK(cp) & (U_GC_L_MASK | U_GC_N_MASK)) != 0; }

bool isApostrophe(char32_t cp) { return cp == U'\'' || cp == 0x2019 || cp == 0x02BC; }

// A code point of a word and where it begins in the text.
struct TPoint {
    qsizetype at;
    char32_t cp;
};

// Whether the points hold `word` in any case (the words below are small letters).
bool spells(const TPoint* first, const TPoint* end, std::u32string_view word)
{
    if (std::size_t(end - first) != word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (char32_t(u_tolower(UChar32(first[i].cp))) != word[i])
            return false;
    return true;
}

// The endings an apostrophe puts after an English word that stays that word ("Anselme's", "she'll",
// "I'd", "we're", "you've", "I'm"). "n't" is none: "don't" holds no "don".
bool isEnding(const TPoint* first, const TPoint* end)
{
    for (const std::u32string_view ending : {U"s", U"d", U"ll", U"m", U"re", U"ve"})
        if (spells(first, end, ending))
            return true;
    return false;
}

// The articles and prepositions that French, Italian and Catalan elide before a word.
bool isElided(const TPoint* first, const TPoint* end)
{
    static constexpr std::u32string_view kElided[] = {
        U"l",     U"d",      U"j",      U"m",      U"n",     U"s",     U"t",     U"c",     U"v",   U"\u00E7",
        U"qu",    U"jusqu",  U"lorsqu", U"puisqu", U"quoiqu", U"presqu", U"quelqu", U"un",   U"dell", U"dall",
        U"nell",  U"sull",   U"all",    U"coll",   U"quest", U"quell", U"bell",  U"sant",  U"anch", U"dov",
        U"com",   U"cos",    U"quant",  U"tutt",   U"senz",  U"mezz",  U"nessun"};
    return std::any_of(std::begin(kElided), std::end(kElided), [&](std::u32string_view w) { return spells(first, end, w); });
}

// Whether `points` follow a Turkish name as its suffix: letters, all small (or all capitals after a
// name in capitals), a vowel among them.
bool isNameSuffix(const TPoint* name, const TPoint* apostrophe, const TPoint* end)
{
    const auto letter = [](const TPoint& p) { return (U_GET_GC_MASK(p.cp) & (U_GC_L_MASK | U_GC_M_MASK)) != 0; };
    const auto capital = [](const TPoint& p) { return u_isupper(UChar32(p.cp)) || u_istitle(UChar32(p.cp)); };
    const auto small = [](const TPoint& p) { return u_islower(UChar32(p.cp)) != 0; };
    if (apostrophe - name < 2 || apostrophe + 1 == end || !capital(*name) || !std::all_of(name, apostrophe, letter))
        return false;
    const TPoint* suffix = apostrophe + 1;
    if (!std::all_of(suffix, end, letter))
        return false;
    const bool nameInCapitals = std::none_of(name, apostrophe, small);
    if (std::any_of(suffix, end, capital) && !(nameInCapitals && std::none_of(suffix, end, small)))
        return false;
    return std::any_of(suffix, end, [](const TPoint& p) {
        return std::u32string_view(U"aeiouöüıâîû").find(char32_t(u_tolower(UChar32(p.cp)))) != std::u32string_view::npos;
    });
}

// A piece of a word by the choices on apostrophes.
struct TPiece {
    std::size_t first, end; // indexes of its points
    enum { Word, Elided, Ending } kind;
};

// The pieces of a word as Unicode's rule reads it, by the choices on apostrophes, in order, and
// the index of the apostrophe where a suffix after a name would begin (the size where none does).
std::vector<TPiece> piecesOf(const std::vector<TPoint>& points, std::size_t& suffixAt)
{
    const auto apostropheIn = [&](std::size_t from, std::size_t to, bool last) {
        std::size_t found = to;
        for (std::size_t i = from + 1; i + 1 < to; ++i)
            if (isApostrophe(points[i].cp)) {
                found = i;
                if (!last)
                    break;
            }
        return found;
    };
    std::size_t first = 0, end = points.size();
    std::vector<TPiece> before, after;
    // An English ending at the end.
    if (const std::size_t a = apostropheIn(first, end, true); a < end && isEnding(&points[a + 1], points.data() + end)) {
        after.push_back(TPiece{a, end, TPiece::Ending});
        end = a;
    }
    // An elided word at the start.
    if (const std::size_t a = apostropheIn(first, end, false); a < end && isElided(&points[first], &points[a])) {
        before.push_back(TPiece{first, a + 1, TPiece::Elided});
        first = a + 1;
    }
    // A Turkish suffix after a name: the word holds one apostrophe. It parts nothing here; only
    // where the word before it is known as a name is it taken off.
    suffixAt = points.size();
    if (const std::size_t a = apostropheIn(first, end, false);
        a < end && apostropheIn(a, end, false) == end && isNameSuffix(&points[first], &points[a], points.data() + end))
        suffixAt = a;
    before.push_back(TPiece{first, end, TPiece::Word});
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

} // namespace

TWordMap::TWordMap(QStringView text) : places_(std::size_t(text.size()) + 1, 0)
{
    if (text.isEmpty())
        return;
    icu::RuleBasedBreakIterator& breaks = wordBreaks();
    UErrorCode status = U_ZERO_ERROR;
    UText* read = utext_openUChars(nullptr, text.utf16(), text.size(), &status);
    breaks.setText(read, status);
    if (U_FAILURE(status)) {
        utext_close(read);
        return;
    }
    qsizetype from = breaks.first();
    for (qsizetype to = breaks.next(); to != icu::BreakIterator::DONE; to = breaks.next()) {
        readSegment(text, from, to);
        from = to;
    }
    utext_close(read);
}

// A stretch between two of Unicode's boundaries: a word where it holds a letter or a digit.
void TWordMap::readSegment(QStringView text, qsizetype from, qsizetype to)
{
    bool word = false, apostrophe = false;
    for (qsizetype i = from; i < to;) {
        char32_t cp = 0;
        U16_NEXT(text.utf16(), i, to, cp);
        word = word || holdsLetterOrDigit(cp);
        apostrophe = apostrophe || isApostrophe(cp);
    }
    if (!word)
        return;
    for (qsizetype p = from + 1; p < to; ++p)
        places_[std::size_t(p)] |= kJoined;
    if (!apostrophe) {
        places_[std::size_t(from)] |= kBegins;
        for (qsizetype p = from + 1; p < to; ++p)
            places_[std::size_t(p)] |= kInside;
        return;
    }
    // The choices on apostrophes.
    std::vector<TPoint> points;
    for (qsizetype i = from; i < to;) {
        const qsizetype at = i;
        char32_t cp = 0;
        U16_NEXT(text.utf16(), i, to, cp);
        points.push_back({at, cp});
    }
    const auto placeOf = [&](std::size_t point) { return point < points.size() ? points[point].at : to; };
    std::size_t suffixAt = points.size();
    for (const TPiece& piece : piecesOf(points, suffixAt)) {
        const qsizetype start = placeOf(piece.first), end = placeOf(piece.end);
        if (piece.kind != TPiece::Ending)
            places_[std::size_t(start)] |= piece.kind == TPiece::Elided ? kBegins | kElided : kBegins;
        for (qsizetype p = start + 1; p < end; ++p)
            places_[std::size_t(p)] |= kInside;
    }
    if (suffixAt < points.size())
        places_[std::size_t(placeOf(suffixAt))] |= kSuffix;
}

bool TWordMap::RunsAcross(qsizetype at) const
{
    return at >= 0 && std::size_t(at) < places_.size() && (places_[std::size_t(at)] & kInside) != 0;
}

bool TWordMap::BeginsWord(qsizetype at) const
{
    return at >= 0 && std::size_t(at) < places_.size() && (places_[std::size_t(at)] & kBegins) != 0;
}

bool TWordMap::StandsAsWord(TTextSpan span) const
{
    if (!span.Found() || span.Length <= 0 || std::size_t(span.End()) >= places_.size())
        return false;
    return !RunsAcross(span.Start) && !RunsAcross(span.End());
}

TTextSpan TWordMap::NextWord(qsizetype from) const
{
    const std::size_t size = places_.size() - 1;
    std::size_t p = std::size_t(std::max<qsizetype>(from, 0));
    while (p < size && (places_[p] & kBegins) == 0)
        ++p;
    if (p >= size)
        return {};
    std::size_t q = p + 1;
    while (q < size && (places_[q] & kInside) != 0)
        ++q;
    return {std::ptrdiff_t(p), std::ptrdiff_t(q - p)};
}

TTextSpan TWordMap::Joined(TTextSpan word) const
{
    if (!word.Found() || std::size_t(word.End()) >= places_.size())
        return word;
    std::size_t start = std::size_t(word.Start), end = std::size_t(word.End());
    while (start > 0 && (places_[start] & kJoined) != 0)
        --start;
    while (end + 1 < places_.size() && (places_[end] & kJoined) != 0)
        ++end;
    return {std::ptrdiff_t(start), std::ptrdiff_t(end - start)};
}

bool TWordMap::Elided(TTextSpan word) const { return BeginsWord(word.Start) && (places_[std::size_t(word.Start)] & kElided) != 0; }

bool TWordMap::SuffixAfterName(qsizetype at) const
{
    return at >= 0 && std::size_t(at) < places_.size() && (places_[std::size_t(at)] & kSuffix) != 0;
}

TTextSpan TWordMap::NameBeforeSuffix(TTextSpan word) const
{
    if (!word.Found() || std::size_t(word.End()) >= places_.size())
        return {};
    for (std::ptrdiff_t p = word.Start + 1; p < word.End(); ++p)
        if ((places_[std::size_t(p)] & kSuffix) != 0)
            return {word.Start, p - word.Start};
    return {};
}
