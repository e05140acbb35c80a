#pragma once
// Straight and curly quotes. Exported text gets the single-byte (Windows-1252) curly forms, which
// the HTML writers turn into character references; text coming in may hold either those bytes or
// the UTF-8 forms. A byte 0x91..0x94 is a quote only where it stands alone, never where it is part
// of a well-formed UTF-8 sequence ("ё" is D1 91).
#include <string>

// Straight double quotes to alternating 0x93 / 0x94; every line starts with an opening quote.
std::string SmartDoubleQuotes(const std::string& Text);
// Straight double quotes to alternating 0x91 / 0x92 (same line rule); lone 0x93 / 0x94 become
// 0x91 / 0x92 without disturbing the alternation. UTF-8 curly quotes are left alone.
std::string ConvertToSingleQuotes(const std::string& Text);
// Curly double quotes (either form) to '"'; the result is well-formed UTF-8, every other stray
// byte or invalid sequence becoming one "?".
std::string StraightenDoubleQuotes(const std::string& Text);
// Curly single quotes (either form) to "'"; the same re-encoding as above.
std::string StraightenSingleQuotes(const std::string& Text);
// The single-byte quotes as characters: stand-alone 0x91 / 0x92 / 0x93 / 0x94 become U+2018 /
// U+2019 / U+201C / U+201D, and the HTML import's markers 0xE1 / 0xE2 become U+201C / U+201D.
// Text leaving the program (files, clipboard, windows) must be well-formed UTF-8.
std::string QuoteBytesToUtf8(const std::string& Text);
// Both at once. Running the two above one after the other turns a lone 0x91 / 0x92 into "?"
// before it can be straightened; this keeps it as "'".
std::string StraightenQuotes(const std::string& Text);

// What the export converters do with the quotes of a chapter's text.
struct TQuoteSwitches {
    bool ConvertToSingle = false; // project "ConvertToSingle"
    bool FancyQuotes = false;     // project "ExportFancyCap"
    bool PlainQuotes = false;     // the window's plain-quote mode: straighten instead
};
// Plain mode straightens; otherwise the single-quote conversion runs before the curly double
// quotes, so with both on every double quote ends up single.
std::string ApplyQuoteSwitches(const std::string& Text, const TQuoteSwitches& Switches);
