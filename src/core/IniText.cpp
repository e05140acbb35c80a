/*
 * Holds the text rules that reading and writing INI documents must share. Names are matched by
 * folding both sides, with a shortcut in EqualsFolded for plain ASCII. Line breaks are swapped for
 * two Unicode separators and back, so EncodeLineBreaks and DecodeLineBreaks must agree on the same
 * byte sequences. ParseInt32 accepts a text only as a whole and sets its result only on success.
 */
#include "core/IniText.h"
#include "platform/Utf8.h"

#include <QChar>

#include <cstring>

namespace ini {

namespace {

bool isAscii(std::string_view s)
{
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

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
        const std::size_t len = utf8::Decode(s, i, cp);
        if (len == 0) {
            // A byte that starts no valid character is copied alone and the next one is tried
            // afresh, so E9 followed by "A" gives E9 and "a".
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        // Folding can change the length: the Kelvin sign U+212A takes three bytes and becomes "k".
        utf8::Append(out, QChar::toCaseFolded(cp));
        i += len;
    }
    return out;
}

// The second argument must come from FoldCase: "Count" passed there would match nothing. Lengths
// are compared only for ASCII text, since other text can change length when folded.
bool EqualsFolded(std::string_view raw, std::string_view folded)
{
    if (isAscii(raw)) {
        if (raw.size() != folded.size())
            return false;
        for (std::size_t i = 0; i < raw.size(); ++i)
            if (asciiLower(raw[i]) != folded[i])
                return false;
        return true;
    }
    return FoldCase(raw) == folded;
}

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
            // Tested after each digit, so the 64-bit value cannot overflow however long the text
            // is. "$80000000" passes and becomes -2147483648.
            if (v > 0xFFFFFFFFull)
                return false;
        }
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
        // The limit is one above the largest positive number, so that "-2147483648" gets through.
        // Without the minus sign the same digits are refused further down.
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
    // Both separators begin with E2 80, so the third byte decides. Others that share the start,
    // such as the dash E2 80 94, are stepped over unchanged.
    std::size_t at = value.find("\xE2\x80");
    while (at != std::string::npos) {
        const char third = at + 2 < value.size() ? value[at + 2] : '\0';
        if (third == '\xA8' || third == '\xA9') {
            value.replace(at, 3, 1, third == '\xA8' ? '\n' : '\r');
            ++at;
        } else {
            at += 2;
        }
        at = value.find("\xE2\x80", at);
    }
    return value;
}

} // namespace ini
