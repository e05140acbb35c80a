#include "markup/HtmlComments.h"

#include "markup/HtmlTags.h"

namespace markup {

namespace {

// The text of a comment with no "--" in it and no "-" at its end.
std::string mendedContent(std::string_view content)
{
    std::string out;
    out.reserve(content.size() + 2);
    for (char c : content) {
        if (c == '-' && !out.empty() && out.back() == '-')
            out += ' ';
        out += c;
    }
    if (!out.empty() && out.back() == '-')
        out += ' ';
    return out;
}

} // namespace

std::string XmlReadableComments(std::string_view html)
{
    std::string out;
    out.reserve(html.size());
    std::size_t from = 0;
    for (std::size_t lt = html.find('<'); lt != std::string_view::npos; lt = html.find('<', lt + 1)) {
        if (lt < from)
            continue;
        const THtmlTag tag = ReadHtmlTag(html, lt);
        if (tag.end == std::string_view::npos)
            break;
        if (tag.kind != THtmlTag::Kind::Comment) {
            // A ">" or "<" inside a quoted attribute belongs to its tag.
            if (tag.kind != THtmlTag::Kind::Text)
                lt = tag.end - 1;
            continue;
        }
        // The comment's words: between "<!--" and its end ("-->", "--!>", or at once for "<!-->").
        const std::size_t open = lt + 4;
        std::size_t close = tag.end;
        if (html.substr(0, tag.end).ends_with("--!>"))
            close -= 4;
        else if (html.substr(0, tag.end).ends_with("-->") && tag.end - 3 >= open)
            close -= 3;
        else
            close = open;
        const std::string_view content = html.substr(open, close - open);
        const std::string mended = mendedContent(content);
        const bool wellEnded = html.substr(close, 3) == "-->" && close + 3 == tag.end;
        if (mended != content || !wellEnded) {
            out.append(html.substr(from, lt - from));
            out += "<!--" + mended + "-->";
            from = tag.end;
        }
        lt = tag.end - 1;
    }
    out.append(html.substr(from));
    return out;
}

} // namespace markup
