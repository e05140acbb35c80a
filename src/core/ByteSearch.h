#pragma once
// The search for the first of a few bytes. A string's own search for any of a set compares each
// character of the text with the whole set by a call of its own; over a chapter that is most of a
// pass's time. Positions here are 0-based, as the string's own.
#include <array>
#include <cstddef>
#include <string_view>

// The first place at or after `from` holding one of `bytes`, npos when none does.
inline std::size_t FindAnyByte(std::string_view text, std::string_view bytes, std::size_t from = 0)
{
    std::array<bool, 256> wanted{};
    for (char b : bytes)
        wanted[static_cast<unsigned char>(b)] = true;
    for (std::size_t at = from; at < text.size(); ++at)
        if (wanted[static_cast<unsigned char>(text[at])])
            return at;
    return std::string_view::npos;
}
