#pragma once
// Text changes of the editor commands that write no tags: case changes, trims, the Word-compatible
// tag conversion and the quote count. Plain functions over UTF-8 text.
#include <string>

namespace edittext {

// A macro's caption: only the ASCII letters change.
std::string Upper(const std::string& text);
// The case commands change whole characters of every script.
std::string UpperCase(const std::string& text);
std::string LowerCase(const std::string& text);
std::string SentenceCase(const std::string& text);
std::string TitleCase(const std::string& text);
// White space is every byte below 33; the selection is one string, not a list of lines.
std::string TrimLeft(const std::string& text);
std::string TrimRight(const std::string& text);
std::string TrimBoth(const std::string& text);
// Only the non-blank lines, each followed by a line break.
std::string TrimBlankLines(const std::string& text);
// "[WordB]" → "[B]" and the other Word-compatible forms, any case.
std::string ConvertWordTagsBack(const std::string& text);
// The quotation marks of every script that open or close a quotation (" “ ” „ « » ‹ › 「 」 ...),
// as characters or as the lone bytes of older text, with the import's quote markers; not the
// single quotes, whose closing one is the apostrophe.
int CountQuotes(const std::string& text);

} // namespace edittext
