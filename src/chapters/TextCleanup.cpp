/*
 * Turns text of uncertain encoding into UTF-8 with plain quotes. CleanChapterText walks the input
 * one character at a time, falls back on loneByte where utf8::Decode gives 0, and sends both
 * results through one switch that does the replacing. IsWellFormedUtf8 uses the same decoder but
 * only tests.
 */
#include "chapters/TextCleanup.h"
#include "platform/Utf8.h"

#include <cstdint>

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 where the code page defines nothing.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The character a lone byte stands for; 0 when none.
char32_t loneByte(unsigned char c)
{
    if (c == 0xE1 || c == 0xE2)
        return U'"'; // the program's own opening and closing double-quote markers
    if (c >= 0x80 && c <= 0x9F)
        return kCp1252High[c - 0x80];
    return c; // 0xA0..0xFF: the same code point in 1252 and Latin-1
}

} // namespace

// Stops at the first position the decoder rejects; empty text counts as well-formed.
bool IsWellFormedUtf8(std::string_view text)
{
    char32_t cp = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = utf8::Decode(text, i, cp);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

std::string CleanChapterText(std::string_view text, TCleanupKind kind)
{
    const bool dashes = kind != TCleanupKind::Quotes;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        std::size_t len = utf8::Decode(text, i, cp);
        // Just this one byte is consumed, so decoding resumes at the next byte and a damaged
        // sequence cannot swallow good text after it. A lone 0x93 becomes U+201C here and then a
        // straight quote in the switch.
        if (len == 0) {
            cp = loneByte(static_cast<unsigned char>(text[i]));
            len = 1;
            if (cp == 0)
                cp = U'?';
        }
        i += len;
        switch (cp) {
        case 0x201C:
        case 0x201D:
            out += '"';
            break;
        case 0x2018:
        case 0x2019:
            out += '\'';
            break;
        case 0x2013:
        case 0x2014:
            if (dashes)
                out += '-';
            else
                utf8::Append(out, cp);
            break;
        case U'`':
            out += kind == TCleanupKind::PlainPaste ? '-' : '`';
            break;
        default:
            utf8::Append(out, cp);
        }
    }
    return out;
}
