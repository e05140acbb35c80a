// Replacing without regard to case (as a reader sees the text, core/TextSearch.h), and removing tags
// and marked-up blocks. The program's tags and markers are its own ASCII names, read alike under
// every locale: the replace folds case by Unicode's rule whatever the locale ("[I]" is "[i]" to a
// Turkish writer too).
#include "core/TextRoutines.h"

#include "core/TextSearch.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

bool isAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

constexpr TCaseRule kRule = TCaseRule::Unicode;

// The characters beyond ASCII whose case-blind search key is ASCII alone ("ß" is read as "ss",
// "ﬁ" as "fi", the Kelvin sign as "k", the Greek question mark as ";", the dotted capital "İ" as
// "i", the curled apostrophe as "'"). Every other character beyond ASCII keeps one beyond ASCII in
// its key, so it can never be part of a match of an ASCII pattern.
constexpr char32_t kReadAsAscii[] = {0xDF,   0x130,  0x17F,  0x37E,  0x1E9E, 0x1FEF, 0x2019, 0x212A, 0xFB00,
                                     0xFB01, 0xFB02, 0xFB03, 0xFB04, 0xFB05, 0xFB06, 0xFEFF};

// MatchLengthAt, with the pattern's search key made on the first call that needs it and kept in
// `prepared` for the next.
std::size_t matchLengthAt(std::string_view Text, std::size_t At, std::string_view Pattern,
                          std::optional<TSearchText>& prepared)
{
    if (Pattern.empty() || At >= Text.size())
        return 0;
    const std::string_view rest = Text.substr(At);
    if (isAscii(Pattern)) {
        // An ASCII pattern matches ASCII text letter for letter in either case, where no mark or
        // other part of a character follows; text beyond ASCII is read as the search reads it.
        std::size_t k = 0;
        while (k < Pattern.size() && k < rest.size() && static_cast<unsigned char>(rest[k]) < 0x80 &&
               asciiLower(rest[k]) == asciiLower(Pattern[k]))
            ++k;
        const bool asciiNext = k == rest.size() || static_cast<unsigned char>(rest[k]) < 0x80;
        if (k == Pattern.size() && asciiNext)
            return k;
        if (asciiNext)
            return 0;
    }
    // Each character of a match gives the key one unit or more and takes four bytes at most. The
    // piece searched ends where a character begins that no mark joins to the one before it.
    if (!prepared)
        prepared = TSearchText::FromUtf8(Pattern, kRule);
    const TSearchText& pattern = *prepared;
    std::size_t end = std::min(rest.size(), 4 * pattern.Key().size() + 4);
    for (;;) {
        while (end < rest.size() && (static_cast<unsigned char>(rest[end]) & 0xC0) == 0x80)
            ++end;
        char32_t cp = 0;
        const std::size_t length = end < rest.size() ? utf8::Decode(rest, end, cp) : 0;
        if (length == 0 || !JoinsCharacterBefore(rest, end))
            break;
        end += length;
    }
    const TTextSpan hit = TSearchText::FromUtf8(rest.substr(0, end), kRule).Find(pattern);
    return hit.Found() && hit.Start == 0 ? static_cast<std::size_t>(hit.Length) : 0;
}

// The characters read as ASCII (kReadAsAscii) at which a match of an ASCII pattern whose key begins
// with `first` may begin, as UTF-8: those whose own key begins so ("ß", read as "ss", begins a
// match of "s" but none of "[b]"). Most of the program's tags and markers begin with a sign no
// such character's key begins with, and have none.
const std::vector<std::string>& beginningsReadAsAscii(char first)
{
    static const std::vector<std::vector<std::string>> byFirst = [] {
        std::vector<std::vector<std::string>> table(128);
        for (const char32_t c : kReadAsAscii) {
            std::string one;
            utf8::Append(one, c);
            const std::u32string key = IgnoringCaseKey(one, kRule);
            if (!key.empty() && key.front() < 0x80)
                table[key.front()].push_back(one);
        }
        return table;
    }();
    return byFirst[static_cast<unsigned char>(first) & 0x7F];
}

// Whether a case-blind search may find `pattern` in `text`; false means certainly not.
bool mayHold(std::string_view text, std::string_view pattern)
{
    // A byte of no character matches only itself.
    if (utf8::SequenceLength(pattern, 0) == 0)
        return text.find(pattern[0]) != std::string_view::npos;
    // A dash, a quotation mark or a currency sign (U+2010 to U+20CF) whose key is itself is read
    // so from no other character: a text without it holds no match (the converters' markers of
    // misread dashes, "\u00E2\u20AC\u201D", are looked for in every chapter).
    for (std::size_t i = 0; i < pattern.size();) {
        char32_t cp = 0;
        const std::size_t length = utf8::Decode(pattern, i, cp);
        if (length == 0)
            break;
        if (cp >= 0x2010 && cp <= 0x20CF) {
            const std::string_view one = pattern.substr(i, length);
            if (IgnoringCaseKey(one, kRule) == std::u32string(1, cp))
                return text.find(one) != std::string_view::npos;
        }
        i += length;
    }
    return true;
}

bool markerAt(std::string_view text, std::size_t at, std::string_view marker)
{
    if (at + marker.size() > text.size()) return false;
    for (std::size_t k = 0; k < marker.size(); ++k) {
        const char a = text[at + k];
        if (((a >= 'a' && a <= 'z') ? char(a - 'a' + 'A') : a) != marker[k]) return false;
    }
    return true;
}

// Finds an upper-case ASCII marker in text regardless of ASCII letter case.
std::size_t findMarker(std::string_view text, std::string_view marker, std::size_t from)
{
    if (from >= text.size()) return std::string_view::npos;
    if (marker.empty()) return from;
    // Candidates are found by a byte search for the first character (in both cases for a letter).
    const char upper = marker[0];
    const char lower = (upper >= 'A' && upper <= 'Z') ? char(upper - 'A' + 'a') : upper;
    std::size_t nextUpper = text.find(upper, from);
    std::size_t nextLower = lower == upper ? std::string_view::npos : text.find(lower, from);
    while (nextUpper != std::string_view::npos || nextLower != std::string_view::npos) {
        const bool takeUpper = nextUpper < nextLower;
        const std::size_t p = takeUpper ? nextUpper : nextLower;
        if (p + marker.size() > text.size()) break;
        if (markerAt(text, p, marker)) return p;
        if (takeUpper)
            nextUpper = text.find(upper, p + 1);
        else
            nextLower = text.find(lower, p + 1);
    }
    return std::string_view::npos;
}

// Removes spans from the first opening marker to a closing marker, over and over, in one forward
// pass. The text is `out` (finished: it holds no opening marker, and under the first-in-text rule
// no closing marker either), then `carry` (a few bytes taken back from `out` after a removal,
// where the removal may have joined a new marker), then `text` from byte `i` on.
// `tidyLineStarts`: a span that opens a line also takes the blanks after it, which separated it
// from the words it stood before.
std::string stripSpans(std::string_view text, std::string_view open, std::string_view close, TCloseRule rule,
                       bool tidyLineStarts = false)
{
    std::string out;
    out.reserve(text.size());
    std::string carry;
    std::size_t i = 0;
    const std::size_t back = std::max(open.size(), close.size()) - 1;
    // Offset of `marker` in the rest (carry, then text from i), at or after offset `from`.
    const auto findInRest = [&](std::string_view marker, std::size_t from) {
        if (from < carry.size()) {
            const std::string joined = carry + std::string(text.substr(i, marker.size() - 1));
            for (std::size_t p = from; p < carry.size(); ++p)
                if (markerAt(joined, p, marker)) return p;
            from = carry.size();
        }
        const std::size_t r = findMarker(text, marker, i + (from - carry.size()));
        return r == std::string_view::npos ? r : carry.size() + (r - i);
    };
    for (;;) {
        const std::size_t o = findInRest(open, 0);
        if (o == std::string_view::npos) break;
        const std::size_t c = findInRest(close, rule == TCloseRule::FirstInText ? 0 : o);
        if (c == std::string_view::npos || c <= o) break;
        // Keep the rest up to the opening marker, drop it through the closing marker.
        if (o <= carry.size()) {
            out.append(carry, 0, o);
        } else {
            out += carry;
            out.append(text.substr(i, o - carry.size()));
        }
        const std::size_t drop = c + close.size();
        if (drop <= carry.size()) {
            carry.erase(0, drop);
        } else {
            i += drop - carry.size();
            carry.clear();
        }
        if (tidyLineStarts && (out.empty() || out.back() == '\n' || out.back() == '\r')) {
            const auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
            std::size_t b = 0;
            while (b < carry.size() && blank(carry[b]))
                ++b;
            carry.erase(0, b);
            if (carry.empty())
                while (i < text.size() && blank(text[i]))
                    ++i;
        }
        const std::size_t k = std::min(back, out.size());
        std::string taken(out, out.size() - k);
        taken += carry;
        carry.swap(taken);
        out.resize(out.size() - k);
    }
    out += carry;
    out.append(text.substr(i));
    return out;
}

// The replace of an ASCII pattern, without the search key of the whole text: every export runs it
// for each tag and marker, over every chapter. A match begins at the pattern's first letter in
// either case or at a character read as ASCII whose key begins so; each such place, found by a
// byte search, is checked as the search would check it (MatchLengthAt), from the few characters
// there; the leftmost match is taken first.
std::string replaceAscii(const std::string& text, std::string_view pattern, const std::string& with, bool all)
{
    constexpr std::size_t none = std::string::npos;
    const char lower = asciiLower(pattern[0]);
    const char upper = (lower >= 'a' && lower <= 'z') ? char(lower - 'a' + 'A') : lower;
    const std::vector<std::string>& others = beginningsReadAsAscii(lower);
    // The next place of each kind of beginning at or after `from`, found again only once passed.
    std::vector<std::size_t> next(2 + others.size(), 0);
    const auto findFrom = [&](std::size_t k, std::size_t from) {
        if (k == 0)
            return text.find(lower, from);
        if (k == 1)
            return upper == lower ? none : text.find(upper, from);
        return text.find(others[k - 2], from);
    };
    for (std::size_t k = 0; k < next.size(); ++k)
        next[k] = findFrom(k, 0);
    std::optional<TSearchText> prepared;
    std::string result;
    std::size_t rest = 0;
    bool replaced = false;
    for (;;) {
        const std::size_t i = *std::min_element(next.begin(), next.end());
        if (i == none)
            break;
        const std::size_t length = matchLengthAt(text, i, pattern, prepared);
        const std::size_t after = length == 0 ? i + 1 : i + length;
        for (std::size_t k = 0; k < next.size(); ++k)
            if (next[k] != none && next[k] < after)
                next[k] = findFrom(k, after);
        if (length == 0)
            continue;
        if (!replaced)
            result.reserve(text.size() + (with.size() > pattern.size() ? text.size() / 8 : 0));
        replaced = true;
        result.append(text, rest, i - rest);
        result += with;
        rest = after;
        if (!all)
            break;
    }
    if (!replaced)
        return text;
    result.append(text, rest, std::string::npos);
    return result;
}

// Whether the byte at `at` stands as a character of its own: it begins no well-formed sequence, and
// none that begins up to three bytes before takes it in. A byte from 0xC0 on is
// never inside a sequence, so one found there starts it.
bool strayByteAt(std::string_view text, std::size_t at)
{
    if (utf8::SequenceLength(text, at) > 0)
        return false; // it begins a character
    for (std::size_t back = 1; back <= 3 && back <= at; ++back) {
        const auto b = static_cast<unsigned char>(text[at - back]);
        if (b < 0x80)
            return true;
        if (b >= 0xC0)
            return utf8::SequenceLength(text, at - back) <= back;
    }
    return true;
}

// The replace of a pattern of one byte that starts no character (the converters' quote bytes):
// it matches that byte wherever it stands as a character of its own, found by a byte search, and
// not inside a character that holds the same byte. Nothing, when a mark or joiner follows one of
// those bytes: the search then decides where a character ends.
std::optional<std::string> replaceStrayByte(const std::string& text, char byte, const std::string& with, bool all)
{
    std::string result;
    std::size_t rest = 0;
    for (std::size_t i = text.find(byte); i != std::string::npos; i = text.find(byte, i + 1)) {
        if (!strayByteAt(text, i))
            continue;
        if (JoinsCharacterBefore(text, i + 1))
            return std::nullopt;
        if (rest == 0 && result.empty())
            result.reserve(text.size() + (with.size() > 1 ? text.size() / 8 : 0));
        result.append(text, rest, i - rest);
        result += with;
        rest = i + 1;
        if (!all)
            break;
    }
    if (rest == 0)
        return text;
    result.append(text, rest, std::string::npos);
    return result;
}

} // namespace

std::string ReplaceText(const std::string& Text, const std::string& OldPattern, const std::string& NewPattern,
                        TReplaceFlags Flags)
{
    // Matching ignores case whatever rfIgnoreCase says: tags and markers replaced through here
    // match in any letter case.
    if (Text.empty()) return std::string();
    if (OldPattern.empty()) return Text;
    if (!isAscii(OldPattern) && !mayHold(Text, OldPattern)) return Text;
    if (isAscii(OldPattern))
        return replaceAscii(Text, OldPattern, NewPattern, (Flags & rfReplaceAll) != 0);
    if (OldPattern.size() == 1)
        if (std::optional<std::string> r = replaceStrayByte(Text, OldPattern[0], NewPattern, (Flags & rfReplaceAll) != 0))
            return *std::move(r);
    const TSearchText text = TSearchText::FromUtf8(Text, kRule);
    const TSearchText pattern = TSearchText::FromUtf8(OldPattern, kRule);
    std::string result;
    std::size_t rest = 0;
    for (TTextSpan hit = text.Find(pattern); hit.Found() && hit.Length > 0;
         hit = text.Find(pattern, hit.End())) {
        if (rest == 0)
            result.reserve(Text.size() + (NewPattern.size() > OldPattern.size() ? Text.size() / 8 : 0));
        result.append(Text, rest, static_cast<std::size_t>(hit.Start) - rest);
        result += NewPattern;
        rest = static_cast<std::size_t>(hit.End());
        if (!(Flags & rfReplaceAll)) break;
    }
    if (rest == 0) return Text;
    result.append(Text, rest, std::string::npos);
    return result;
}

std::size_t MatchLengthAt(std::string_view Text, std::size_t At, std::string_view Pattern)
{
    std::optional<TSearchText> prepared;
    return matchLengthAt(Text, At, Pattern, prepared);
}

std::string ReplaceAll(const std::string& Text, const std::string& OldPattern, const std::string& NewPattern)
{
    return ReplaceText(Text, OldPattern, NewPattern, rfReplaceAll | rfIgnoreCase);
}

std::string StripHTMLTags(const std::string& Text)
{
    std::string r;
    r.reserve(Text.size());
    std::size_t i = 0;
    while (i < Text.size()) {
        const std::size_t lt = Text.find('<', i);
        if (lt == std::string::npos) break;
        const std::size_t gt = Text.find('>', lt + 1);
        if (gt == std::string::npos) break; // an unclosed "<" and what follows it stay
        r.append(Text, i, lt - i);
        i = gt + 1;
    }
    r.append(Text, i, std::string::npos);
    return r;
}

std::string StripSpans(const std::string& Text, std::string_view Open, std::string_view Close, TCloseRule Rule)
{
    if (Open.empty() || Close.empty()) return Text;
    return stripSpans(Text, Open, Close, Rule);
}

std::string StripComments(const std::string& Text) { return stripSpans(Text, "/*", "*/", TCloseRule::FirstInText); }
std::string StripCommentsTidyingLineStarts(const std::string& Text)
{
    return stripSpans(Text, "/*", "*/", TCloseRule::FirstInText, true);
}
std::string StripSceneBlocks(const std::string& Text)
{
    return stripSpans(Text, "[SCENE]", "[/SCENE]", TCloseRule::FirstInText);
}
std::string StripAuthorNotes(const std::string& Text) { return stripSpans(Text, "[AN]", "[/AN]", TCloseRule::FirstInText); }
std::string StripIgnoreBlocks(const std::string& Text)
{
    return stripSpans(Text, "[IGNORE]", "[/IGNORE]", TCloseRule::FirstInText);
}
