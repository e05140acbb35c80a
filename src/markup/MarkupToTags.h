#pragma once
// Rich text and HTML from outside turned into the chapter's bracket-tag text.
#include <string>

// Simplifies RTF before conversion: typographic quotes and dashes become plain ones, and the
// document's own angle brackets are escaped so that the HTML stage keeps them as text.
std::string RTFToTags(const std::string& rtf);
// Headings, rules, quotations and preformatted blocks to bracket tags; the rest is left alone.
std::string HTMLToTags(const std::string& html);

// A whole HTML document as chapter text: emphasis, breaks and the blocks above as tags, every
// other tag removed, the common entities decoded. What a browser shows none of (a script, a
// template, a medium's fallback) does not come in; every block element ends a paragraph.
std::string HTMLImportToTags(const std::string& html);
// A whole RTF document as chapter text; pictures are written into `pictureFolder`. With
// `breakMark` set, "OoOoO" (the scene mark of the text editor's documents) becomes a break too.
// `unreadCharacters`, where given, counts what could not be read (UnreadCharactersNote).
std::string RTFImportToTags(const std::string& rtf, const std::string& pictureFolder, bool breakMark = false,
                            int* unreadCharacters = nullptr);
// What the author is told of `count` characters of a rich-text document that could not be read:
// halves of characters past U+FFFF without their other half, each shown as U+FFFD. Empty for none.
std::string UnreadCharactersNote(int count);
