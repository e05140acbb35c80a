#include "app/IniText.h"

#include <QChar>

#include <cstring>

namespace ini {

namespace {

bool isAscii(std::string_view s)
{
    // Unsigned, because a plain char may be signed and would then never reach 0x80.
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

// Length of the well-formed UTF-8 sequence at s[i] and its code point; 0 when malformed.
std::size_t decodeUtf8(std::string_view s, std::size_t i, char32_t& cp)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t len;
    char32_t min;
    // C0 and C1 could only begin overlong forms, and 80 to BF are continuation bytes, so none of
    // them is accepted as a lead.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 80 A8 goes 0x2, 0x80, 0x2028.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 gives 0, below 0x800), surrogates and values past the
    // Unicode range.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

constexpr char kLineSep[] = "\xE2\x80\xA8"; // U+2028 holds a stored LF
constexpr char kParaSep[] = "\xE2\x80\xA9"; // U+2029 holds a stored CR

} // namespace

std::string FoldCase(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out += asciiLower(static_cast<char>(b));
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t len = decodeUtf8(s, i, cp);
        // A malformed byte is copied unchanged and only that byte is skipped, so folding resumes
        // at the next one.
        if (len == 0) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        // Folding can change the byte length: the Kelvin sign U+212A takes three bytes and folds
        // to a one-byte k.
        appendUtf8(out, QChar::toCaseFolded(cp));
        i += len;
    }
    return out;
}

bool EqualsFolded(std::string_view raw, std::string_view folded)
{
    if (isAscii(raw)) {
        // Comparing sizes is valid only here, since ASCII folding keeps the length; other text has
        // to be folded first.
        if (raw.size() != folded.size())
            return false;
        for (std::size_t i = 0; i < raw.size(); ++i)
            if (asciiLower(raw[i]) != folded[i])
                return false;
        return true;
    }
    return FoldCase(raw) == folded;
}

// The whole string must be a number, with no spaces allowed; on failure `out` keeps its old value.
bool ParseInt32(std::string_view s, std::int32_t& out)
{
    if (s.empty())
        return false;
    if (s[0] == '$') {
        if (s.size() == 1)
            return false;
        std::uint64_t v = 0;
        for (std::size_t i = 1; i < s.size(); ++i) {
            const char c = s[i];
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return false;
            v = (v << 4) | static_cast<std::uint64_t>(d);
            // Checked after every digit, so v cannot overflow however long the input is, and
            // leading zeros do no harm.
            if (v > 0xFFFFFFFFull)
                return false;
        }
        // Hex digits give the bit pattern, so $FFFFFFFF reads as -1.
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        return true;
    }
    std::size_t i = 0;
    bool negative = false;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        i = 1;
    }
    if (i == s.size())
        return false;
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
        // The limit is one above the largest int32 so that -2147483648 passes; the same digits
        // without a minus are refused after the loop.
        if (v > 2147483648LL)
            return false;
    }
    if (negative)
        v = -v;
    if (v > 2147483647LL)
        return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

std::string EncodeLineBreaks(std::string value)
{
    if (value.find_first_of("\r\n") == std::string::npos)
        return value;
    std::string out;
    out.reserve(value.size() + 8);
    for (char c : value) {
        if (c == '\n')
            out += kLineSep;
        else if (c == '\r')
            out += kParaSep;
        else
            out += c;
    }
    return out;
}

std::string DecodeLineBreaks(std::string value)
{
    std::size_t at = value.find("\xE2\x80");
    while (at != std::string::npos) {
        // A sequence cut off at the end of the value yields a zero here, which matches neither
        // separator.
        const char third = at + 2 < value.size() ? value[at + 2] : '\0';
        if (third == '\xA8' || third == '\xA9') {
            value.replace(at, 3, 1, third == '\xA8' ? '\n' : '\r');
            ++at;
        } else {
            // Other characters with this prefix, such as the dash E2 80 94, stay as they are.
            at += 2;
        }
        at = value.find("\xE2\x80", at);
    }
    return value;
}

} // namespace ini
