#pragma once
// The converters from bracket-tag chapter text to the output formats. Each format is an ordered
// table of replacements (every one over the whole text, any letter case, left to right, inserted
// text not searched again) followed by a pass over the lines.
#include "markup/CustomTags.h"

#include <functional>
#include <string>

struct TProjectProperties;
struct recTagFile;

namespace markup {

// What the converters read besides the text: the work's export options, its custom tags and the
// variable expansions, which are identities when not given.
struct TConvertContext {
    const TProjectProperties* Export = nullptr; // required
    TCustomTags CustomTags;
    // Curly quotes become straight ones in the HTML converters (previews, e-book pages).
    bool PlainQuotesMode = false;
    // The page is an e-book's: its body and quotation blocks hold blocks only, and the HTML the
    // writer typed passes where a book holds it (TagsToHTML; ProseTagUse).
    bool EbookPage = false;
    std::function<std::string(const std::string&)> ReplaceProjectVariables;
    // (text, target file name) -> text with the template blocks of that target kept.
    std::function<std::string(const std::string&, const std::string&)> ExpandExportTemplate;
};

// The body of an HTML page: every prose line a paragraph of class "ql" (the first "drop" with
// drop capitals on); lines joined by CR LF. The writer's "<", ">" and "&" read as typed; what the
// writer typed as HTML on purpose passes as written (EscapeProse, markup/ProseHtml.h).
std::string TagsToHTML(const std::string& text, const TConvertContext& ctx);
// HTML for a web post: plain "<P>" paragraphs, scene headings as "<H2>"; the writer's text as in
// TagsToHTML.
std::string TagsToHTMLPost(const std::string& text, const TConvertContext& ctx);
// Readable plain text: "*bold*", "/italic/", "_underline_", footnotes as "[n]", a line break "[BR]"
// a line end.
std::string TagsToText(const std::string& text, const TConvertContext& ctx);
// A bulletin-board post; tags BBCode shares with ours ("[B]", "[CENTER]") pass unchanged.
std::string TagsToBBCode(const std::string& text, const TConvertContext& ctx);
// A Markdown post: a blank line between paragraphs and headings, "[BR]" a hard line break, every
// block on lines of its own (MarkdownBlocks.h); the writer's signs as typed (MarkdownProse.h), the
// emphasis as a reader takes it (MarkdownSpans.h); whatever markup has no Markdown form is stripped.
// Footnote marks in both posts show their numbers ("[1]").
std::string TagsToMarkdown(const std::string& text, const TConvertContext& ctx);
// The text in the author's own tag set, with its header and footer lines.
std::string TagsToCustomExport(const std::string& text, const recTagFile& tagFile, const TConvertContext& ctx);

// Windows-1252 quote bytes, recognised only where such a byte stands alone and not inside the
// UTF-8 form of another character.
// Straight double quotes alternate left 0x93 / right 0x94, starting over after CR or LF.
std::string SmartDoubleQuoteBytes(const std::string& text);
// Straight double quotes alternate left 0x91 / right 0x92 (starting over after CR or LF); the
// curly double quote bytes 0x93 and 0x94 become 0x91 and 0x92.
std::string SingleQuoteBytes(const std::string& text);

} // namespace markup
