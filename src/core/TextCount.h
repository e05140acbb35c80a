#pragma once
// Counting characters as a reader sees them.
#include <string_view>

// The characters of a UTF-8 text as a reader counts them: each user-perceived character (a
// grapheme cluster: a letter with its accents, a Hangul syllable, an emoji with its joiners and
// modifiers) once, blanks included; line breaks are not characters of the text and are not counted.
inline constexpr char kCharacterCountRule[] =
    "Characters as a reader sees them, blanks included and line breaks not: a letter with its accents, "
    "a character of any script or an emoji counts once.";
int CountCharacters(std::string_view Text);
