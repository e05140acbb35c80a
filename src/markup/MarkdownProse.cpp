#include "markup/MarkdownProse.h"

#include "chapters/TagVocabulary.h"
#include "markup/ProseHtml.h"

#include <cctype>
#include <string_view>

namespace markup {

namespace {

bool asciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool opensHtml(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '!' || c == '?';
}

// Whether a reader would take the writer's "&" at `at` for a character reference and show the
// character it names: "&#" (a number, "&#14;", "&#x0D;") or a name ended by ";" ("&foo;"). A
// page shows such a text as typed when it names nothing the page may hold, and so does the post.
bool readAsReference(std::string_view text, std::size_t at)
{
    std::size_t p = at + 1;
    if (p < text.size() && text[p] == '#')
        return true;
    while (p < text.size() && asciiAlnum(text[p]))
        ++p;
    return p > at + 1 && p < text.size() && text[p] == ';';
}

// The length of one of `marks` at `at` (any ASCII letter case), 0 when none starts there.
std::size_t markAt(std::string_view text, std::size_t at, const std::vector<std::string>& marks)
{
    for (const std::string& m : marks)
        if (!m.empty() && tags::FindNoCase(text.substr(at, m.size()), m) == 0)
            return m.size();
    return 0;
}

} // namespace

std::string EscapeProseForMarkdown(const std::string& text, const std::vector<std::string>& customMarks)
{
    const std::vector<TProsePiece> pieces = ProsePieces(text, MarksHoldingHtmlSigns(customMarks));
    // The first letters of the custom tags' marks, which pass whole for their own step.
    std::string markStarts;
    for (const std::string& m : customMarks)
        if (!m.empty())
            markStarts += {static_cast<char>(std::tolower(static_cast<unsigned char>(m[0]))),
                           static_cast<char>(std::toupper(static_cast<unsigned char>(m[0])))};
    // The last "[" before the place read, and how far the text is searched for it.
    std::size_t lastOpening = std::string::npos;
    std::size_t searched = 0;
    const auto footnoteLabel = [&](std::size_t bracket) {
        for (; searched < bracket; ++searched)
            if (text[searched] == '[')
                lastOpening = searched;
            else if (text[searched] == '\n' || text[searched] == '\r')
                lastOpening = std::string::npos;
        return lastOpening != std::string::npos && lastOpening + 1 < text.size() && text[lastOpening + 1] == '^';
    };
    // Whether what is read next may stand first on a line of the post: after a line end, and after
    // a tag or markup, which may end the line before it (a line break, a heading, an item of a list).
    bool lineStart = true;
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const TProsePiece& p : pieces) {
        if (p.Kind != TProseKind::Prose) {
            // A comment of the writer's is hidden on every page: in the post too, whatever it holds
            // (a reader that takes "--" in a comment for text would show it).
            if (p.Kind == TProseKind::Markup && p.Text.substr(0, 4) == "<!--")
                continue;
            out += p.Kind == TProseKind::Markup ? MarkupAsWritten(p, customMarks) : std::string(p.Text);
            lineStart = true;
            continue;
        }
        const auto first = static_cast<std::size_t>(p.Text.data() - text.data());
        for (std::size_t i = 0; i < p.Text.size(); ++i) {
            // The letter after "<" may start the next piece ("<" then a custom tag's mark).
            const std::size_t at = first + i;
            const char c = p.Text[i];
            if (c == '\r' || c == '\n') {
                out += c;
                lineStart = true;
                continue;
            }
            if (c == ' ' || c == '\t') {
                out += c;
                continue;
            }
            // Tags and the custom tags' marks are read by the later steps as written.
            std::size_t mark = 0;
            if (c == '[')
                if (const auto tag = tags::MatchTagAt(p.Text, i))
                    mark = tag->length;
            if (mark == 0 && markStarts.find(c) != std::string::npos)
                mark = markAt(p.Text, i, customMarks);
            if (mark > 0) {
                out.append(p.Text, i, mark);
                i += mark - 1;
                lineStart = true;
                continue;
            }
            // A number and "." or ")" first on a line begin an ordered list: the sign is escaped.
            if (lineStart && c >= '0' && c <= '9') {
                std::size_t n = i;
                while (n < p.Text.size() && n - i < 10 && p.Text[n] >= '0' && p.Text[n] <= '9')
                    ++n;
                if (n - i <= 9 && n < p.Text.size() && (p.Text[n] == '.' || p.Text[n] == ')')) {
                    out.append(p.Text, i, n - i);
                    out += '\\';
                    out += p.Text[n];
                    i = n;
                    lineStart = false;
                    continue;
                }
            }
            const char before = at > 0 ? text[at - 1] : ' ';
            const char after = at + 1 < text.size() ? text[at + 1] : ' ';
            bool escaped = false;
            switch (c) {
            // A reader takes a backslash before a sign for that sign, backticks for code, "*" and "_"
            // for emphasis ("_" but inside a word of letters); the writer's are signs.
            case '\\':
            case '`':
            case '*': escaped = true; break;
            case '_': escaped = !(asciiAlnum(before) && asciiAlnum(after)); break;
            // First on a line these begin a heading, a quotation, a list, a rule, a heading's
            // underline or a block of code.
            case '#':
            case '>':
            case '-':
            case '+':
            case '=':
            case '~': escaped = lineStart; break;
            // "<" before a letter is HTML or an automatic link, "&" that starts a reference the
            // character it names; "](" ends a link's or an image's text and starts its address
            // ("[t](x)", "![i](x)"), and "]:" after a label at a paragraph's start defines an
            // address for "[t][label]": what the writer typed so is text, as on the pages. A
            // footnote's "[^1]:" stays the reader's note.
            case '<': escaped = opensHtml(after); break;
            case '&': escaped = readAsReference(text, at); break;
            case '(': escaped = before == ']'; break;
            case ':': escaped = before == ']' && !footnoteLabel(at - 1); break;
            default: break;
            }
            if (escaped)
                out += '\\';
            out += c;
            lineStart = false;
        }
    }
    return out;
}

} // namespace markup
