#pragma once
// One tag of a page read as a browser reads it: where it ends (a ">" inside a quoted attribute
// value does not end it, a "'" inside an unquoted one starts nothing), its name and attributes,
// and whether HTML reads it without an error.
#include <string>
#include <string_view>
#include <vector>

namespace markup {

struct THtmlTag {
    enum class Kind {
        Text,    // "<" starts no tag here ("a < b", "x<3"): a browser shows it
        Start,   // "<b>", "<span class=x>", "<br/>"
        End,     // "</b>"
        Comment, // "<!-- ... -->"
        Other,   // "<!DOCTYPE ...>", "<?...>", "</ x>": read and not shown
    };
    Kind kind = Kind::Text;
    // One past its ">" (or past "-->"); npos when the text ends first: a browser would read on.
    std::size_t end = std::string_view::npos;
    std::string name; // lower case; start and end tags
    std::vector<std::string> attributes; // names, lower case, as written in order
    // The attributes' values in the same order, quotes taken off, references as written; empty
    // for an attribute written without one ("allowfullscreen").
    std::vector<std::string> values;
    bool selfClosing = false; // "/>"
    // Where an attribute follows a quoted value with no blank between ("class=\"a\"id=\"b\""):
    // a browser reads the tag as if a blank stood there.
    std::vector<std::size_t> missingBlanks;
    // Read without a parse error but for those missing blanks: no quote or "<" in a name or an
    // unquoted value, no attribute twice, "/" only before the ">", none on an end tag.
    bool clean = true;
};

// The tag that the "<" at `at` starts, `text` ending where reading must stop. With `stopAtError`
// the reading stops at the first error, leaving `clean` false and `end` npos: a caller that takes
// only tags read without an error then reads a text of many broken tags once, not once per "<".
THtmlTag ReadHtmlTag(std::string_view text, std::size_t at, bool stopAtError = false);

} // namespace markup
