#pragma once
// Counting characters as a reader sees them.
#include <string>
#include <string_view>

// The characters of a UTF-8 text as a reader counts them: each user-perceived character (a
// grapheme cluster: a letter with its accents, a Hangul syllable, an emoji with its joiners and
// modifiers) once, blanks included; line breaks are not characters of the text and are not counted.
inline constexpr char kCharacterCountRule[] =
    "Characters as a reader sees them, blanks included and line breaks not: a letter with its accents, "
    "a character of any script or an emoji counts once.";
int CountCharacters(std::string_view Text);

// The text cut to its first `characters` characters as a reader counts them (never inside one),
// with "…" where it was cut; the text itself when it is no longer. Reads no further into a long text
// than the cut needs.
std::string ShortenedText(std::string_view Text, int characters);
