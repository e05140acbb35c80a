/*
 * Converts quotes between the straight form, the single-byte curly form and the UTF-8 curly form.
 * The byte-wise conversions share one walk, mapLoneBytes, which copies multi-byte characters
 * untouched and hands each other byte to a callback, so that a 0x93 inside a character is not
 * taken for a quote. The straightening routines accept both curly forms and end with reencodeUtf8,
 * which has to come last because it turns a stand-alone quote byte into "?". ApplyQuoteSwitches
 * chooses among the routines for an export.
 */
#include "markup/QuoteConversion.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr unsigned char kOpenSingle = 0x91;
constexpr unsigned char kCloseSingle = 0x92;
constexpr unsigned char kOpenDouble = 0x93;
constexpr unsigned char kCloseDouble = 0x94;

// Plain char may be signed, and 0x93 would then compare as a negative number, so byte tests go
// through this cast. It checks no bound: i must be below s.size().
unsigned char at(const std::string& s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// False past the end, so a sequence cut off by the end of the text fails its test instead of being
// read beyond it.
bool inRange(const std::string& s, std::size_t i, unsigned char lo, unsigned char hi)
{
    return i < s.size() && at(s, i) >= lo && at(s, i) <= hi;
}

// Length of the well-formed UTF-8 sequence starting at i (1 for ASCII), 0 when none starts there.
std::size_t wellFormedLength(const std::string& s, std::size_t i)
{
    const unsigned char b = at(s, i);
    if (b < 0x80) return 1;
    // 0xC0 and 0xC1 are left out: they could only begin overlong forms of ASCII characters.
    if (b >= 0xC2 && b <= 0xDF) return inRange(s, i + 1, 0x80, 0xBF) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        // The second byte carries the extra limits: after 0xE0 a value below 0xA0 would be
        // overlong, after 0xED one above 0x9F would be a surrogate.
        const unsigned char lo = b == 0xE0 ? 0xA0 : 0x80;
        const unsigned char hi = b == 0xED ? 0x9F : 0xBF;
        return inRange(s, i + 1, lo, hi) && inRange(s, i + 2, 0x80, 0xBF) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one above 0x8F would
        // pass U+10FFFF.
        const unsigned char lo = b == 0xF0 ? 0x90 : 0x80;
        const unsigned char hi = b == 0xF4 ? 0x8F : 0xBF;
        return inRange(s, i + 1, lo, hi) && inRange(s, i + 2, 0x80, 0xBF) && inRange(s, i + 3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// Calls `lone(byte, out)` for every ASCII byte and every byte that is not part of a well-formed
// sequence, and copies the multi-byte characters.
template <typename Lone>
std::string mapLoneBytes(const std::string& text, Lone lone)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = wellFormedLength(text, i);
        if (n > 1) {
            out.append(text, i, n);
            i += n;
        } else {
            lone(at(text, i), out);
            ++i;
        }
    }
    return out;
}

// Decodes and encodes again: a byte outside any complete sequence, and a complete sequence that
// encodes an overlong form, a surrogate, U+FFFE, U+FFFF or a value past U+10FFFF, become one "?".
std::string reencodeUtf8(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = at(s, i);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        std::size_t len = 0;
        std::uint32_t cp = 0;
        std::uint32_t minimum = 0;
        // The lead ranges are wider than in wellFormedLength, so that a complete but invalid
        // sequence is consumed whole: C0 80 gives cp 0, below the minimum 0x80, and becomes one
        // "?" instead of two.
        if (b >= 0xC0 && b <= 0xDF) {
            len = 2, cp = b & 0x1Fu, minimum = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3, cp = b & 0x0Fu, minimum = 0x800;
        } else if (b >= 0xF0 && b <= 0xF7) {
            len = 4, cp = b & 0x07u, minimum = 0x10000;
        }
        // A continuation byte or 0xF8..0xFF in the lead position leaves len at 0 and so counts as
        // incomplete. The size test keeps the loop below within the string.
        bool complete = len > 0 && i + len <= s.size();
        // Each continuation byte adds six bits: E2 80 9C starts with 0x2, goes to 0x80 and ends at
        // 0x201C.
        for (std::size_t k = 1; complete && k < len; ++k) {
            if ((at(s, i + k) & 0xC0u) != 0x80u)
                complete = false;
            else
                cp = (cp << 6) | (at(s, i + k) & 0x3Fu);
        }
        if (!complete) {
            out += '?';
            // Only the lead byte is given up and the next one is read afresh, so E2 41 becomes
            // "?A" and the letter survives.
            ++i;
            continue;
        }
        const bool valid = cp >= minimum && !(cp >= 0xD800 && cp <= 0xDFFF) && cp != 0xFFFE && cp != 0xFFFF &&
                           cp <= 0x10FFFF;
        if (valid)
            out.append(s, i, len);
        else
            out += '?';
        i += len;
    }
    return out;
}

// `from` must not be empty: find would then hit at the same i for ever. The search resumes behind
// each hit, and the tail after the last one is copied at the end.
std::string replaceBytes(const std::string& text, const std::string& from, char to)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    for (std::size_t hit = text.find(from); hit != std::string::npos; hit = text.find(from, i)) {
        out.append(text, i, hit - i);
        out += to;
        i = hit + from.size();
    }
    out.append(text, i, std::string::npos);
    return out;
}

const std::string kUtf8OpenSingle = "\xE2\x80\x98";
const std::string kUtf8CloseSingle = "\xE2\x80\x99";
const std::string kUtf8OpenDouble = "\xE2\x80\x9C";
const std::string kUtf8CloseDouble = "\xE2\x80\x9D";

// The alternating walk of the two typographic routines.
std::string alternateDoubleQuotes(const std::string& text, unsigned char open, unsigned char close,
                                  bool loneDoublesToSingles)
{
    // Lives across the calls of `step`, which mapLoneBytes makes in text order. Curly quotes
    // already in the text, in either form, leave it alone; only a straight quote flips it.
    bool isOpen = false;
    auto step = [&](unsigned char b, std::string& out) {
        if (b == '"') {
            out += static_cast<char>(isOpen ? close : open);
            isOpen = !isOpen;
        } else if (loneDoublesToSingles && b == kOpenDouble) {
            out += static_cast<char>(kOpenSingle);
        } else if (loneDoublesToSingles && b == kCloseDouble) {
            out += static_cast<char>(kCloseSingle);
        } else {
            out += static_cast<char>(b);
        }
        // A quote left unclosed spoils only its own line: in "a, line break, "b" the second line
        // still gets 0x93 and 0x94.
        if (b == '\n' || b == '\r') isOpen = false;
    };
    return mapLoneBytes(text, step);
}

std::string straightenLoneBytes(const std::string& text, bool doubles, bool singles)
{
    return mapLoneBytes(text, [&](unsigned char b, std::string& out) {
        if (doubles && (b == kOpenDouble || b == kCloseDouble))
            out += '"';
        else if (singles && (b == kOpenSingle || b == kCloseSingle))
            out += '\'';
        else
            out += static_cast<char>(b);
    });
}

} // namespace

std::string SmartDoubleQuotes(const std::string& Text)
{
    return alternateDoubleQuotes(Text, kOpenDouble, kCloseDouble, false);
}

std::string ConvertToSingleQuotes(const std::string& Text)
{
    return alternateDoubleQuotes(Text, kOpenSingle, kCloseSingle, true);
}

std::string StraightenDoubleQuotes(const std::string& Text)
{
    std::string t = replaceBytes(Text, kUtf8OpenDouble, '"');
    t = replaceBytes(t, kUtf8CloseDouble, '"');
    return reencodeUtf8(straightenLoneBytes(t, true, false));
}

std::string StraightenSingleQuotes(const std::string& Text)
{
    std::string t = straightenLoneBytes(Text, false, true);
    t = replaceBytes(t, kUtf8CloseSingle, '\'');
    t = replaceBytes(t, kUtf8OpenSingle, '\'');
    return reencodeUtf8(t);
}

std::string QuoteBytesToUtf8(const std::string& Text)
{
    // Most text holds no stand-alone byte at all: hand it back without copying it byte by byte.
    std::size_t i = 0;
    // wellFormedLength counts only bytes that are there, so i cannot overshoot, and it reaches the
    // size exactly when no stray byte stopped the walk.
    while (i < Text.size() && wellFormedLength(Text, i) > 0)
        i += wellFormedLength(Text, i);
    if (i == Text.size())
        return Text;
    // A 0xE1 or 0xE2 that leads a well-formed character never gets here, so only stand-alone ones
    // are read as markers. Other stray bytes stay as they are.
    return mapLoneBytes(Text, [](unsigned char b, std::string& out) {
        switch (b) {
        case kOpenSingle: out += kUtf8OpenSingle; break;
        case kCloseSingle: out += kUtf8CloseSingle; break;
        case kOpenDouble:
        case 0xE1: out += kUtf8OpenDouble; break;
        case kCloseDouble:
        case 0xE2: out += kUtf8CloseDouble; break;
        default: out += static_cast<char>(b);
        }
    });
}

std::string StraightenQuotes(const std::string& Text)
{
    // Lone bytes go first or at least before reencodeUtf8, which would leave "?" in their place.
    std::string t = straightenLoneBytes(Text, true, true);
    for (const std::string* q : {&kUtf8OpenDouble, &kUtf8CloseDouble})
        t = replaceBytes(t, *q, '"');
    for (const std::string* q : {&kUtf8OpenSingle, &kUtf8CloseSingle})
        t = replaceBytes(t, *q, '\'');
    return reencodeUtf8(t);
}

std::string ApplyQuoteSwitches(const std::string& Text, const TQuoteSwitches& Switches)
{
    // Plain mode overrules the other two switches. Without it nothing is re-encoded, and with no
    // switch set the text comes back unchanged.
    if (Switches.PlainQuotes) return StraightenQuotes(Text);
    std::string t = Text;
    // This uses up every straight double quote: "a" becomes 0x91 a 0x92, and SmartDoubleQuotes
    // finds nothing left to change.
    if (Switches.ConvertToSingle) t = ConvertToSingleQuotes(t);
    if (Switches.FancyQuotes) t = SmartDoubleQuotes(t);
    return t;
}
