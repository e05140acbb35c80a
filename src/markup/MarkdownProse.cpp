#include "markup/MarkdownProse.h"

#include "markup/ProseHtml.h"

namespace markup {

namespace {

bool opensHtml(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '!' || c == '?';
}

} // namespace

std::string EscapeProseForMarkdown(const std::string& text, const std::vector<std::string>& keptMarks)
{
    if (text.find('<') == std::string::npos)
        return text;
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (const TProsePiece& p : ProsePieces(text, keptMarks)) {
        if (p.Kind != TProseKind::Prose) {
            out += p.Text;
            continue;
        }
        for (std::size_t i = 0; i < p.Text.size(); ++i) {
            // The letter after "<" may start the next piece ("<" then a custom tag's mark).
            const std::size_t at = static_cast<std::size_t>(p.Text.data() - text.data()) + i;
            if (p.Text[i] == '<' && at + 1 < text.size() && opensHtml(text[at + 1]))
                out += '\\';
            out += p.Text[i];
        }
    }
    return out;
}

} // namespace markup
