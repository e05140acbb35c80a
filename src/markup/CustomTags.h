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

// Every custom tag whose Open and Close are both non-blank: Open, then Close, replaced by the
// mode's contents, any letter case. Later tags see the replacements of earlier ones.
std::string ApplyCustomTags(const std::string& text, TOutputMode mode, const TCustomTags& tags);

// Link tags "[URL=address]label[/URL]" in the form of the mode: text "[address] label", HTML
// "<A href=\"address\">label</A>" (the address as HtmlLinkAddress gives it), Markdown
// "<address>label" (percent-encoded as in a page); any other mode leaves the text as it is. An
// opening that never closes (see LinkOpeningLength) and the "[/URL]" it ran into stay as written.
std::string ConvertURLTags(const std::string& text, TOutputMode mode);

// The length of the link tag's opening at `at` ("[URL=address]"), 0 when none starts there or it
// never closes: no "]" follows it, or the first one ends the "[/URL]" its address ran into
// ("[URL=a <s[/URL]"). Such an opening and that "[/URL]" are the writer's text, in every output.
std::size_t LinkOpeningLength(std::string_view text, std::size_t at);

// The address of a link tag as written between "[URL=" and "]": trimmed, and the quotes the
// writer put round it taken off; a quote inside it is part of the address ("O'Brien").
std::string LinkTagAddress(std::string_view written);

// The text without bracket tags, link tags, footnote marks "[FN01]".."[FN20]" and the custom
// tags' marks. Unknown bracketed words ("[HR]", "[FN21]") and a link opening that never closes, with
// the "[/URL]" it ran into, stay.
std::string StripTags(const std::string& text, const TCustomTags& tags);

} // namespace markup
