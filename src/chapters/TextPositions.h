#pragma once
// Editor positions count UTF-16 units; the core holds UTF-8 bytes. These convert between the two
// for well-formed UTF-8 (each byte that starts no well-formed sequence counts as one unit).
#include <cstddef>
#include <string_view>

// Number of UTF-16 units the text takes in the editor.
int Utf16Length(std::string_view utf8);
// The editor position of a byte offset (an offset inside a character counts as its start).
int Utf16PosOfByte(std::string_view utf8, std::size_t byteOffset);
// The byte offset of an editor position; positions past the end give the text's size, a position
// inside a surrogate pair gives the start of that character.
std::size_t BytePosOfUtf16(std::string_view utf8, int utf16Pos);
