#pragma once
// UTF-8 sequences for the routines that work on bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

// Length of the well-formed sequence starting at s[i] (no overlong forms, no surrogates, nothing
// above U+10FFFF) and its code point; 0 when no well-formed sequence starts there.
std::size_t Decode(std::string_view s, std::size_t i, char32_t& cp);
inline std::size_t SequenceLength(std::string_view s, std::size_t i)
{
    char32_t cp;
    return Decode(s, i, cp);
}
// Appends the code point; a surrogate or a value above U+10FFFF becomes U+FFFD.
void Append(std::string& out, char32_t cp);

} // namespace utf8
