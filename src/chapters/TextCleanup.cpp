#include "chapters/TextCleanup.h"

#include <cstdint>

namespace {

// Length of the well-formed UTF-8 sequence at `i`, 0 when the byte there does not start one.
std::size_t sequenceLength(std::string_view s, std::size_t i, char32_t& cp)
{
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    std::size_t len = 0;
    char32_t min = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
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

bool IsWellFormedUtf8(std::string_view text)
{
    char32_t cp = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = sequenceLength(text, i, cp);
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
        std::size_t len = sequenceLength(text, i, cp);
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
                appendUtf8(out, cp);
            break;
        case U'`':
            out += kind == TCleanupKind::PlainPaste ? '-' : '`';
            break;
        default:
            appendUtf8(out, cp);
        }
    }
    return out;
}
