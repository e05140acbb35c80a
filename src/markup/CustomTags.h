#pragma once
// The work's own tags and the link tag: both are replaced before any format's own table runs,
// and the tag stripper removes what is left of them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

class TBigIniFile;

namespace markup {

// Output modes of the markup helpers.
enum class TOutputMode : int { Text = 0, HTML = 1, LaTeX = 2, BBCode = 3, Markdown = 4 };

// One tag of the work's list "CustomCTDTags" (section "CustomTag_" + name).
struct TCustomTag {
    std::string Name;
    std::string Open;  // the marks as written in chapter text
    std::string Close;
    // Replacements by output mode (indexed by TOutputMode): open, close.
    std::array<std::string, 5> OpenContent;
    std::array<std::string, 5> CloseContent;
};
using TCustomTags = std::vector<TCustomTag>;

// The work's custom tags in list order; empty without a document.
TCustomTags ReadCustomTags(const TBigIniFile* project);

// The marks the tag stripper and the word count delete: every non-blank Open and Close, in list
// order. A blank mark would delete the blanks between words, so it is never one.
std::vector<std::string> CustomTagMarks(const TCustomTags& tags);

// The marks ApplyCustomTags replaces: Open and Close of every tag that has both, in list order.
std::vector<std::string> ReplacedCustomTagMarks(const TCustomTags& tags);
// The bytes of `text` from `at` on that the longest of `marks` matches there as ApplyCustomTags
// matches it (MatchLengthAt); 0 when none begins there.
std::size_t CustomMarkLengthAt(std::string_view text, std::size_t at, const std::vector<std::string>& marks);

// Every custom tag whose Open and Close are both non-blank: Open, then Close, replaced by the
// mode's contents, any letter case. Later tags see the replacements of earlier ones.
std::string ApplyCustomTags(const std::string& text, TOutputMode mode, const TCustomTags& tags);

// Link tags "[URL=address]label[/URL]" in the form of the mode: text "[address] label", HTML
// "<A href=\"address\">label</A>" (the address as HtmlLinkAddress gives it, a "[" as "%5B": no link
// tag stands in an address to be converted again inside it), Markdown
// MarkdownLink(address) + " label"; any other mode leaves the text as it is. Each line on its own:
// a link never reaches over a line's end (a page's link without its "[/URL]" ends with its line).
// An opening that is no link (see tags::LinkOpeningLength) and the "[/URL]" it ran into stay as
// written.
std::string ConvertURLTags(const std::string& text, TOutputMode mode);

// The link a Markdown post makes of a link tag's address: an automatic link "<address>", the
// address percent-encoded as in a page (an automatic link ends at a blank, "<" or ">"), a "[" too.
// Without a scheme a Markdown reader would take "<b>" for HTML (a bold word, the link lost): such
// an address is written as an HTML link, which a Markdown reader passes on, "<a href=\"b\">b</a>",
// its text escaped so that it shows as typed.
std::string MarkdownLink(const std::string& address);

// The text with every "[" and "]" inside a link tag's address (tags::LinkOpeningLength)
// percent-encoded ("%5B", "%5D"), so that no later step reads a bracket tag or a footnote mark there
// and the address reaches its link whole; `customMarks`, which their own step replaces before the
// links are made, stay. With `keptBracket` ("&#91;" for a page or a post), the "[" of each link tag
// inside an opening that never closes, and of the closing tag of an opening shown as typed, is
// written so, and no later step that changes brackets makes a link of it.
std::string SealLinkAddresses(const std::string& text, const std::vector<std::string>& customMarks = {},
                              const std::string& keptBracket = {});

// The writer's text for a page on which nothing the writer typed is HTML (a note, a research
// document): every "<", ">" and "&" as a character reference, but in the openings of link tags,
// whose addresses the link conversion writes into the page itself, once.
std::string EscapeAllButLinkTags(const std::string& text);

// The text without bracket tags, link tags, footnote marks "[FN01]".."[FN20]" and the custom
// tags' marks; a line break "[BR]" becomes the line end CR LF. Unknown bracketed words ("[HR]", "[FN21]") and a link opening that never closes, with
// the "[/URL]" it ran into, stay.
std::string StripTags(const std::string& text, const TCustomTags& tags);

} // namespace markup
