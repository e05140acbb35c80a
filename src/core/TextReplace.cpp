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

// Finds the folded pattern in text from byte `from` on, trying only character starts. Returns the
// byte range of the match in text, or npos.
std::size_t findFolded(std::string_view text, std::size_t from, const std::vector<char32_t>& pattern,
                       std::size_t& matchEnd)
{
    for (std::size_t start = from; start < text.size();) {
        const Unit first = decodeAt(text, start);
        if (fold(first.value) == pattern[0]) {
            std::size_t i = start + first.length;
            std::size_t k = 1;
            while (k < pattern.size() && i < text.size()) {
                const Unit u = decodeAt(text, i);
                if (fold(u.value) != pattern[k]) break;
                i += u.length;
                ++k;
            }
            if (k == pattern.size()) {
                matchEnd = i;
                return start;
            }
        }
        start += first.length;
    }
    return std::string_view::npos;
}

// Finds an upper-case ASCII marker in text regardless of ASCII letter case.
std::size_t findMarker(std::string_view text, std::string_view marker, std::size_t from)
{
    if (from >= text.size()) return std::string_view::npos;
    const auto it = std::search(text.begin() + from, text.end(), marker.begin(), marker.end(), [](char a, char m) {
        return ((a >= 'a' && a <= 'z') ? char(a - 'a' + 'A') : a) == m;
    });
    return it == text.end() ? std::string_view::npos : std::size_t(it - text.begin());
}

// Deletes blocks from the first opening marker through the first closing marker after it, as long
// as the first closing marker of the text lies after the first opening one. Blocks do not nest, and
// a stray closing marker before the first block stops all removal.
std::string stripBlocks(const std::string& text, std::string_view open, std::string_view close)
{
    std::string t = text;
    // After a deletion nothing before the deleted block can hold a marker, except one that the
    // deletion itself has joined together: searches resume just before the join.
    const std::size_t back = std::max(open.size(), close.size()) - 1;
    std::size_t from = 0;
    while (true) {
        const std::size_t o = findMarker(t, open, from);
        if (o == std::string::npos) break;
        const std::size_t c = findMarker(t, close, from);
        if (c == std::string::npos || c <= o) break;
        t.erase(o, c + close.size() - o);
        from = o > back ? o - back : 0;
    }
    return t;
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
    std::string result;
    result.reserve(Text.size());
    std::size_t rest = 0;
    while (rest < Text.size()) {
        std::size_t matchEnd = 0;
        const std::size_t p = findFolded(Text, rest, pattern, matchEnd);
        if (p == std::string::npos) break;
        result.append(Text, rest, p - rest);
        result += NewPattern;
        rest = matchEnd;
        if (!(Flags & rfReplaceAll)) break;
    }
    result.append(Text, rest, std::string::npos);
    return result;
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

std::string StripComments(const std::string& Text) { return stripBlocks(Text, "/*", "*/"); }
std::string StripSceneBlocks(const std::string& Text) { return stripBlocks(Text, "[SCENE]", "[/SCENE]"); }
std::string StripAuthorNotes(const std::string& Text) { return stripBlocks(Text, "[AN]", "[/AN]"); }
std::string StripIgnoreBlocks(const std::string& Text) { return stripBlocks(Text, "[IGNORE]", "[/IGNORE]"); }
