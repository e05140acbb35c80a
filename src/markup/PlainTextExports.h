#pragma once
// Text transforms of the raw exports: Word-compatible emphasis tags and obscured text.
#include <string>

namespace markup {

// Renames the bold, italic, emphasis and underline tags into their "Word" forms ("[B]" becomes
// "[WordB]"), whatever their case.
std::string ToWordCompatibleTags(const std::string& text);

// Every ASCII letter becomes "N" (upper case) or "n" (lower case); every other byte, including
// each byte of a multi-byte character, stays, so words, lengths and lines are kept.
std::string ObscureText(std::string text);

} // namespace markup
