#pragma once
#include <string>
#include <string_view>

namespace markup {

// Which lines of a Markdown post a reader takes for HTML, in which it reads no Markdown, so that a
// link there must be an HTML link. A line that starts with a tag, a comment or a declaration
// (after the marks of a quotation, a list item or a heading and the bracket tags the post drops)
// starts an HTML block; it goes on over the lines a hard break ("\\" at the end) joins to it, and
// one that "<pre", "<script", "<style" or "<textarea" starts goes on to that element's end tag.
// Taking a line for HTML that a reader takes for a paragraph loses nothing: a reader takes an HTML
// link inside a paragraph too.
class TMarkdownHtmlLines {
public:
    // Whether a reader takes `line`, the next line of the post, for HTML.
    bool next(std::string_view line);

private:
    bool startsHtml(std::string_view line);

    bool goesOn_ = false;
    std::string rawUntil_;
};

} // namespace markup
