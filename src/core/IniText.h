#pragma once
// Text rules shared by the INI documents: case-insensitive name matching, integer texts and the
// storage of line breaks inside values.
#include <cstdint>
#include <string>
#include <string_view>

namespace ini {

// The form two names are compared in: Unicode simple case folding of every well-formed UTF-8
// character; bytes that are not UTF-8 (older single-byte files) stay as they are, so two
// different such names never fold alike.
std::string FoldCase(std::string_view s);
// FoldCase(raw) == folded, without building a string for plain ASCII text.
bool EqualsFolded(std::string_view raw, std::string_view folded);

// Decimal with an optional sign, or "$" and hexadecimal digits (a 32-bit pattern, so
// "$FFFFFFFF" is -1). False when the text is anything else or out of range.
bool ParseInt32(std::string_view s, std::int32_t& out);

// A value must never add lines to the file: LF is stored as U+2028 and CR as U+2029.
std::string EncodeLineBreaks(std::string value);
std::string DecodeLineBreaks(std::string value);

} // namespace ini
