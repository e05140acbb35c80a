#pragma once
// Rich text and HTML from outside turned into the chapter's bracket-tag text.
#include <string>

// Simplifies RTF before conversion: typographic quotes and dashes become plain ones, and the
// document's own angle brackets are escaped so that the HTML stage keeps them as text.
std::string RTFToTags(const std::string& rtf);
// Removes every style sheet / script block ("<STYLE" .. "</STYLE>"); an opening without a later
// closing tag is left as it is.
std::string StripStyleBlocks(const std::string& html);
std::string StripScriptBlocks(const std::string& html);
// Headings, rules, quotations and preformatted blocks to bracket tags; the rest is left alone.
std::string HTMLToTags(const std::string& html);

// A whole HTML document as chapter text: emphasis, breaks and the blocks above as tags, every
// other tag removed, the common entities decoded.
std::string HTMLImportToTags(const std::string& html);
// A whole RTF document as chapter text; pictures are written into `pictureFolder`. With
// `breakMark` set, "OoOoO" (the scene mark of the text editor's documents) becomes a break too.
std::string RTFImportToTags(const std::string& rtf, const std::string& pictureFolder, bool breakMark = false);
