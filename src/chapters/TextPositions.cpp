/*
 * Converts between byte offsets in UTF-8 and positions in UTF-16 units. Both directions walk from
 * the front of the text with step, so they agree on where a character begins. The cost of a call
 * grows with the distance walked.
 */
#include "chapters/TextPositions.h"

namespace {

// Bytes of the character at `i` and its UTF-16 units; a malformed byte is one byte, one unit.
void step(std::string_view s, std::size_t i, std::size_t& bytes, int& units)
{
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = 1;
    if (c >= 0xC2 && c <= 0xDF)
        len = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        len = 3;
    else if (c >= 0xF0 && c <= 0xF4)
        len = 4;
    if (len > 1) {
        // A sequence cut off by the end of the text counts as one byte, which also keeps the loop
        // below inside the text.
        if (i + len > s.size())
            len = 1;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                len = 1;
                break;
            }
    }
    bytes = len;
    units = len == 4 ? 2 : 1;
}

} // namespace

int Utf16Length(std::string_view utf8) { return Utf16PosOfByte(utf8, utf8.size()); }

int Utf16PosOfByte(std::string_view utf8, std::size_t byteOffset)
{
    int pos = 0;
    for (std::size_t i = 0; i < utf8.size() && i < byteOffset;) {
        std::size_t bytes = 0;
        int units = 0;
        step(utf8, i, bytes, units);
        if (i + bytes > byteOffset)
            break;
        i += bytes;
        pos += units;
    }
    return pos;
}

std::size_t BytePosOfUtf16(std::string_view utf8, int utf16Pos)
{
    std::size_t i = 0;
    int pos = 0;
    while (i < utf8.size() && pos < utf16Pos) {
        std::size_t bytes = 0;
        int units = 0;
        step(utf8, i, bytes, units);
        // With "a" before a four-byte character, position 2 falls between that character's two
        // units: 1 + 2 > 2, so the result stays at byte 1.
        if (pos + units > utf16Pos)
            break;
        i += bytes;
        pos += units;
    }
    return i;
}
