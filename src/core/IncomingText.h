#pragma once
// Text that comes in from outside the program (an imported file, a pasted or dropped text) made
// what the chapters hold: UTF-8 without control characters. A control byte is no text, so every
// way in goes through here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The character a single byte stands for in the Windows-1252 code page.
char32_t Cp1252ToUnicode(unsigned char byte);
// Text bytes as UTF-8: valid UTF-8 sequences are kept, every other byte is read as Windows-1252.
std::string BytesToUtf8(std::string_view bytes);

// The bytes decoded as the byte-order mark they start with says (UTF-8, UTF-16 in either byte
// order), the mark dropped; nothing when they start with none.
std::optional<std::string> TextByMark(std::string_view bytes);
// A text file's bytes as UTF-8: UTF-16 (either byte order) and UTF-8 known by their byte-order
// mark, which is dropped; anything else as BytesToUtf8 reads it.
std::string IncomingTextToUtf8(std::string_view bytes);
// A page's bytes as UTF-8: by its byte-order mark, else by the character set the page declares
// (`<meta charset=...>` or the content type's "charset=") through the system's converters; a page
// that declares none, or one the system does not know, as IncomingTextToUtf8 reads it.
std::string IncomingHtmlToUtf8(std::string_view bytes);

// What a character is to the text the program keeps. The one place that says which characters are
// control characters: DropControlCharacters below and the fields every window types into ask here.
enum class TTextCharacter {
    Text,    // kept as it is
    Tab,     // the writer's: kept
    LineEnd, // CR, LF, the line and paragraph separators (U+2028, U+2029): where the text has lines
    Break,   // a vertical tab, a form feed, the next line (U+0085): a soft line or page break, which
             // ends a line wherever the text has lines
    Control, // NUL, the DOS end mark and the other C0 controls, DEL, the C1 controls: no text, dropped
};
TTextCharacter ClassifyCharacter(char32_t c);

// The text without control characters but tab and the line ends (CR, LF): a vertical tab or a form
// feed (a soft line or page break) becomes a line end (LF), the rest (NUL, the DOS end mark,
// DEL, the C1 controls) is dropped. Expects UTF-8.
std::string DropControlCharacters(std::string_view text);
// The same for the lines of a list: a line broken by a vertical tab or form feed becomes two.
std::vector<std::string> DropControlCharacters(const std::vector<std::string>& lines);

// The lines of a text: CR LF, LF and CR each end one; a line end at the very end starts no line.
std::vector<std::string> TextLines(std::string_view text);

// A text file from outside the program (a list, a snippet, a file another program saved, an
// included file) as the program takes text: IncomingTextToUtf8, then DropControlCharacters. Every
// reader of such a file goes through here. Nothing when the file cannot be read (no such file, a
// folder, a read error), the reason (without the file's name) in `why` where given.
std::optional<std::string> ReadIncomingText(const std::string& fileName, std::string* why = nullptr);
// The same file as lines (TextLines of it: a vertical tab or form feed ends a line too).
std::optional<std::vector<std::string>> ReadIncomingLines(const std::string& fileName, std::string* why = nullptr);
