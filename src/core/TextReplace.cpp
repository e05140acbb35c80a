// Replacing without regard to case (as a reader sees the text, core/TextSearch.h), and removing tags
// and marked-up blocks.
#include "core/TextRoutines.h"

#include "core/TextSearch.h"
#include "platform/Utf8.h"

#include <QChar>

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

// The characters beyond ASCII whose case-blind search key is ASCII alone ("ß" is read as "ss",
// "ﬁ" as "fi", the Kelvin sign as "k", the Greek question mark as ";"), and the dot above that an
// "i" takes into its own ("i̇" is read as "i"). Every other character beyond ASCII keeps one beyond
// ASCII in its key, so it can never be part of a match of an ASCII pattern.
constexpr char32_t kReadAsAscii[] = {0xDF,   0x130,  0x131,  0x17F,  0x307,  0x37E,  0x1E9E, 0x1FEF, 0x212A,
                                     0xFB00, 0xFB01, 0xFB02, 0xFB03, 0xFB04, 0xFB05, 0xFB06, 0xFEFF};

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
        prepared = TSearchText::FromUtf8(Pattern, true);
    const TSearchText& pattern = *prepared;
    std::size_t end = std::min(rest.size(), 4 * pattern.Key().size() + 4);
    for (;;) {
        while (end < rest.size() && (static_cast<unsigned char>(rest[end]) & 0xC0) == 0x80)
            ++end;
        char32_t cp = 0;
        const std::size_t length = end < rest.size() ? utf8::Decode(rest, end, cp) : 0;
        if (length == 0 || !(QChar::isMark(cp) || cp == 0x200D))
            break;
        end += length;
    }
    const TTextSpan hit = TSearchText::FromUtf8(rest.substr(0, end), true).Find(pattern);
    return hit.Found() && hit.Start == 0 ? static_cast<std::size_t>(hit.Length) : 0;
}

bool readAsAscii(char32_t cp)
{
    return std::find(std::begin(kReadAsAscii), std::end(kReadAsAscii), cp) != std::end(kReadAsAscii);
}

// Whether a match of an ASCII pattern whose key begins with `first` may begin at the character
// `cp` read as ASCII: its key begins so ("ß", read as "ss", begins no match of "[b]").
bool mayBeginWith(char32_t cp, char first)
{
    static const std::vector<std::pair<char32_t, char32_t>> firstOfKey = [] {
        std::vector<std::pair<char32_t, char32_t>> table;
        for (const char32_t c : kReadAsAscii) {
            std::string one;
            utf8::Append(one, c);
            const std::u32string key = IgnoringCaseKey(one);
            table.emplace_back(c, key.empty() ? char32_t(0) : key.front());
        }
        return table;
    }();
    for (const auto& [c, begins] : firstOfKey)
        if (c == cp)
            return begins == char32_t(static_cast<unsigned char>(first));
    return false;
}

// Whether the ASCII `pattern` may be found in `text` by a case-blind search: its bytes stand in the
// text in some letter case, or the text holds a character read as ASCII. False means no match
// for certain, found without building the text's search key: most replacements of a tag in a
// chapter find nothing.
bool mayHoldAscii(std::string_view text, std::string_view pattern)
{
    // The candidates are the places of the first letter in either case, each found once.
    const char lower = asciiLower(pattern[0]);
    const char upper = (lower >= 'a' && lower <= 'z') ? char(lower - 'a' + 'A') : lower;
    constexpr std::size_t none = std::string_view::npos;
    std::size_t nextLower = text.find(lower);
    std::size_t nextUpper = upper == lower ? none : text.find(upper);
    while (nextLower != none || nextUpper != none) {
        const bool takeLower = nextUpper == none || (nextLower != none && nextLower < nextUpper);
        const std::size_t at = takeLower ? nextLower : nextUpper;
        if (at + pattern.size() > text.size())
            break;
        std::size_t k = 1;
        while (k < pattern.size() && asciiLower(text[at + k]) == asciiLower(pattern[k]))
            ++k;
        if (k == pattern.size())
            return true;
        if (takeLower)
            nextLower = text.find(lower, at + 1);
        else
            nextUpper = text.find(upper, at + 1);
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) < 0xC0)
            continue;
        char32_t cp = 0;
        if (utf8::Decode(text, i, cp) == 0)
            continue;
        if (readAsAscii(cp))
            return true;
    }
    return false;
}

// Whether a case-blind search may find `pattern` in `text`; false means certainly not.
bool mayHold(std::string_view text, std::string_view pattern)
{
    if (isAscii(pattern))
        return mayHoldAscii(text, pattern);
    // A byte of no character matches only itself.
    if (utf8::SequenceLength(pattern, 0) == 0)
        return text.find(pattern[0]) != std::string_view::npos;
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

// The replace of an ASCII pattern, without the search key of the whole text: every exports runs it
// for each tag and marker, over every chapter. A match begins at the pattern's first letter in
// either case or at a character read as ASCII, and each such place is checked as the search would
// check it (MatchLengthAt), from the few characters there; the leftmost match is taken first.
std::string replaceAscii(const std::string& text, std::string_view pattern, const std::string& with, bool all)
{
    const char first = asciiLower(pattern[0]);
    std::optional<TSearchText> prepared;
    std::string result;
    std::size_t rest = 0;
    bool replaced = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        if (b < 0x80) {
            if (asciiLower(char(b)) == first)
                length = matchLengthAt(text, i, pattern, prepared);
        } else if (b >= 0xC0) {
            char32_t cp = 0;
            if (utf8::Decode(text, i, cp) != 0 && mayBeginWith(cp, first))
                length = matchLengthAt(text, i, pattern, prepared);
        }
        if (length == 0) {
            ++i;
            continue;
        }
        if (!replaced)
            result.reserve(text.size() + (with.size() > pattern.size() ? text.size() / 8 : 0));
        replaced = true;
        result.append(text, rest, i - rest);
        result += with;
        rest = i += length;
        if (!all)
            break;
    }
    if (!replaced)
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
    if (OldPattern.empty() || !mayHold(Text, OldPattern)) return Text;
    if (isAscii(OldPattern))
        return replaceAscii(Text, OldPattern, NewPattern, (Flags & rfReplaceAll) != 0);
    const TSearchText text = TSearchText::FromUtf8(Text, true);
    const TSearchText pattern = TSearchText::FromUtf8(OldPattern, true);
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
