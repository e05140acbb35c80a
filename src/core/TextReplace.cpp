// Replacing without regard to case, and removing tags and marked-up blocks.
#include "core/TextRoutines.h"

#include <QChar>

#include <algorithm>
#include <string_view>

namespace {

// One unit of UTF-8 text: a code point, or a byte that starts no valid sequence (kept apart from
// every code point so that it matches only the same byte).
struct Unit {
    char32_t value;
    std::size_t length;
};

constexpr char32_t kStrayByteBase = 0x110000;

bool isCont(unsigned char b) { return (b & 0xC0) == 0x80; }

Unit decodeAt(std::string_view s, std::size_t i)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = at(i);
    const std::size_t left = s.size() - i;
    if (b0 < 0x80) return {b0, 1};
    if (b0 >= 0xC2 && b0 <= 0xDF && left >= 2 && isCont(at(i + 1)))
        return {char32_t(((b0 & 0x1F) << 6) | (at(i + 1) & 0x3F)), 2};
    if (b0 >= 0xE0 && b0 <= 0xEF && left >= 3 && isCont(at(i + 1)) && isCont(at(i + 2))) {
        const unsigned char b1 = at(i + 1);
        const bool overlong = b0 == 0xE0 && b1 < 0xA0;
        const bool surrogate = b0 == 0xED && b1 > 0x9F;
        if (!overlong && !surrogate)
            return {char32_t(((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (at(i + 2) & 0x3F)), 3};
    }
    if (b0 >= 0xF0 && b0 <= 0xF4 && left >= 4 && isCont(at(i + 1)) && isCont(at(i + 2)) && isCont(at(i + 3))) {
        const unsigned char b1 = at(i + 1);
        const bool overlong = b0 == 0xF0 && b1 < 0x90;
        const bool tooHigh = b0 == 0xF4 && b1 > 0x8F;
        if (!overlong && !tooHigh)
            return {char32_t(((b0 & 0x07) << 18) | ((b1 & 0x3F) << 12) | ((at(i + 2) & 0x3F) << 6) |
                             (at(i + 3) & 0x3F)),
                    4};
    }
    return {kStrayByteBase + b0, 1};
}

char32_t fold(char32_t c)
{
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    if (c >= kStrayByteBase) return c;
    return QChar::toCaseFolded(c);
}

std::vector<char32_t> foldedUnits(std::string_view s)
{
    std::vector<char32_t> r;
    for (std::size_t i = 0; i < s.size();) {
        const Unit u = decodeAt(s, i);
        r.push_back(fold(u.value));
        i += u.length;
    }
    return r;
}

// Whether the folded pattern matches the text at `start` (a character start); the byte just past
// the match goes to `matchEnd`.
bool matchesAt(std::string_view text, std::size_t start, const std::vector<char32_t>& pattern, std::size_t& matchEnd)
{
    std::size_t i = start;
    std::size_t k = 0;
    while (k < pattern.size() && i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            // An ASCII byte is a whole character of its own.
            if (char32_t((b >= 'A' && b <= 'Z') ? b + ('a' - 'A') : b) != pattern[k]) return false;
            ++i;
            ++k;
            continue;
        }
        const Unit u = decodeAt(text, i);
        if (fold(u.value) != pattern[k]) return false;
        i += u.length;
        ++k;
    }
    if (k != pattern.size()) return false;
    matchEnd = i;
    return true;
}

// The only characters beyond ASCII whose simple case folding is an ASCII letter: the Kelvin sign
// (to "k") and the long s (to "s"). A pattern starting with another ASCII character can only
// start where the text holds that byte in one of its two cases.
bool asciiStartOnly(char32_t first) { return first < 0x80 && first != 'k' && first != 's'; }

// Finds the folded pattern in text from byte `from` on, trying only character starts. Returns the
// byte range of the match in text, or npos.
std::size_t findFolded(std::string_view text, std::size_t from, const std::vector<char32_t>& pattern,
                       std::size_t& matchEnd)
{
    if (asciiStartOnly(pattern[0])) {
        // Every ASCII byte starts a character, so the candidates are found by a byte search.
        const char lower = static_cast<char>(pattern[0]);
        const char upper = (lower >= 'a' && lower <= 'z') ? static_cast<char>(lower - 'a' + 'A') : lower;
        std::size_t nextLower = text.find(lower, from);
        std::size_t nextUpper = upper == lower ? std::string_view::npos : text.find(upper, from);
        while (nextLower != std::string_view::npos || nextUpper != std::string_view::npos) {
            const bool takeLower = nextUpper == std::string_view::npos ||
                                   (nextLower != std::string_view::npos && nextLower < nextUpper);
            const std::size_t start = takeLower ? nextLower : nextUpper;
            if (matchesAt(text, start, pattern, matchEnd)) return start;
            if (takeLower)
                nextLower = text.find(lower, start + 1);
            else
                nextUpper = text.find(upper, start + 1);
        }
        return std::string_view::npos;
    }
    for (std::size_t start = from; start < text.size();) {
        const Unit first = decodeAt(text, start);
        if (fold(first.value) == pattern[0] && matchesAt(text, start, pattern, matchEnd)) return start;
        start += first.length;
    }
    return std::string_view::npos;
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

} // namespace

std::string ReplaceText(const std::string& Text, const std::string& OldPattern, const std::string& NewPattern,
                        TReplaceFlags Flags)
{
    // Matching ignores case whatever rfIgnoreCase says: tags and markers replaced through here
    // match in any letter case.
    if (Text.empty()) return std::string();
    if (OldPattern.empty()) return Text;
    const std::vector<char32_t> pattern = foldedUnits(OldPattern);
    std::size_t matchEnd = 0;
    std::size_t p = findFolded(Text, 0, pattern, matchEnd);
    if (p == std::string::npos) return Text;
    std::string result;
    result.reserve(Text.size() + (NewPattern.size() > OldPattern.size() ? Text.size() / 8 : 0));
    std::size_t rest = 0;
    while (rest < Text.size()) {
        if (rest > 0) p = findFolded(Text, rest, pattern, matchEnd);
        if (p == std::string::npos) break;
        result.append(Text, rest, p - rest);
        result += NewPattern;
        rest = matchEnd;
        if (!(Flags & rfReplaceAll)) break;
    }
    result.append(Text, rest, std::string::npos);
    return result;
}

std::u32string CaseFoldKey(std::string_view Text)
{
    std::u32string r;
    r.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size();) {
        const unsigned char b = static_cast<unsigned char>(Text[i]);
        if (b < 0x80) {
            r += char32_t((b >= 'A' && b <= 'Z') ? b + ('a' - 'A') : b);
            ++i;
            continue;
        }
        const Unit u = decodeAt(Text, i);
        r += fold(u.value);
        i += u.length;
    }
    return r;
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
