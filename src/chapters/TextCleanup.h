#pragma once
// Clean-up of text entering a chapter: curly quotes become straight, dashes become "-", and the
// result is always well-formed UTF-8. Both the UTF-8 forms and the lone single bytes of the
// Windows-1252 code page are recognised.
#include <string>
#include <string_view>

enum class TCleanupKind {
    Quotes,          // the chapter commit: curly quotes straightened, dashes kept
    QuotesAndDashes, // the chapter switch: also en and em dashes to "-"
    PlainPaste,      // plain paste: also the grave accent to "-"
};

// A byte that is not part of a well-formed UTF-8 sequence is read as a Windows-1252 character
// (0x93 a curly double quote, 0x85 an ellipsis, 0xE9 "é"); the program's own lone quote markers
// 0xE1 and 0xE2 are double quotes; the five bytes 1252 leaves undefined become "?".
std::string CleanChapterText(std::string_view text, TCleanupKind kind);

// True when the text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsWellFormedUtf8(std::string_view text);
