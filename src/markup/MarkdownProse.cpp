#include "markup/MarkdownProse.h"

#include "markup/ProseHtml.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

namespace markup {

namespace {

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
    const auto alnum = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
    while (p < text.size() && alnum(text[p]))
        ++p;
    return p > at + 1 && p < text.size() && text[p] == ';';
}

// A run of backticks of the text: where it starts, how long it is, on which line, and whether it
// may open or close a code span.
struct TBacktickRun {
    std::size_t at;
    std::size_t length;
    std::size_t line;
    bool mayOpen;
    bool mayClose;
};

// The code spans a Markdown reader finds in the text, in order, as [first, second) ranges: a run of
// backticks opens one that the next run of the same length on its line closes; a run with no such
// partner is text. Outside a span a backslash takes the first backtick after it for itself, inside
// one it is a letter. A tag that passes as HTML is read before any span that would start inside
// it; a link tag's opening becomes a link, its backticks percent-encoded.
std::vector<std::pair<std::size_t, std::size_t>> codeSpans(const std::string& text, const std::vector<TProsePiece>& pieces)
{
    std::vector<TBacktickRun> runs;
    std::size_t line = 0;
    std::size_t counted = 0; // the line breaks before it are counted
    for (const TProsePiece& p : pieces) {
        if (p.Kind == TProseKind::Markup && !p.Sealed)
            continue;
        const bool prose = p.Kind != TProseKind::Markup;
        const auto first = static_cast<std::size_t>(p.Text.data() - text.data());
        for (std::size_t i = p.Text.find('`'); i != std::string_view::npos; i = p.Text.find('`', i)) {
            std::size_t n = 1;
            while (i + n < p.Text.size() && p.Text[i + n] == '`')
                ++n;
            const std::size_t at = first + i;
            for (; counted < at; ++counted)
                if (text[counted] == '\n' || (text[counted] == '\r' && text[counted + 1] != '\n'))
                    ++line;
            std::size_t slashes = 0;
            while (slashes < at && text[at - 1 - slashes] == '\\')
                ++slashes;
            if (prose && slashes % 2 == 1) {
                runs.push_back({at, n, line, false, true});
                if (n > 1)
                    runs.push_back({at + 1, n - 1, line, true, false});
            } else {
                runs.push_back({at, n, line, prose, true});
            }
            i += n;
        }
    }
    std::map<std::size_t, std::vector<std::size_t>> byLength; // the runs of each length, in order
    for (std::size_t k = 0; k < runs.size(); ++k)
        byLength[runs[k].length].push_back(k);
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const TBacktickRun& open = runs[k];
        if (!open.mayOpen)
            continue;
        const std::vector<std::size_t>& same = byLength[open.length];
        auto partner = std::upper_bound(same.begin(), same.end(), k);
        while (partner != same.end() && !runs[*partner].mayClose && runs[*partner].line == open.line)
            ++partner;
        if (partner == same.end() || runs[*partner].line != open.line)
            continue;
        spans.emplace_back(open.at, runs[*partner].at + open.length);
        k = *partner;
    }
    return spans;
}

} // namespace

std::string EscapeProseForMarkdown(const std::string& text, const std::vector<std::string>& customMarks)
{
    if (text.find_first_of("<]&") == std::string::npos)
        return text;
    const std::vector<TProsePiece> pieces = ProsePieces(text, MarksHoldingHtmlSigns(customMarks));
    const std::vector<std::pair<std::size_t, std::size_t>> code =
        text.find('`') == std::string::npos ? std::vector<std::pair<std::size_t, std::size_t>>() : codeSpans(text, pieces);
    auto span = code.begin();
    // Inside a code span a reader shows every character as typed, a backslash too.
    const auto inCode = [&](std::size_t at) {
        while (span != code.end() && span->second <= at)
            ++span;
        return span != code.end() && at >= span->first;
    };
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
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (const TProsePiece& p : pieces) {
        if (p.Kind != TProseKind::Prose) {
            out += p.Kind == TProseKind::Markup ? MarkupAsWritten(p, customMarks) : std::string(p.Text);
            continue;
        }
        for (std::size_t i = 0; i < p.Text.size(); ++i) {
            // The letter after "<" may start the next piece ("<" then a custom tag's mark).
            const std::size_t at = static_cast<std::size_t>(p.Text.data() - text.data()) + i;
            const char c = p.Text[i];
            // A reader takes "<" before a letter for HTML or an automatic link, and "&" that starts a
            // reference for the character it names; "](" ends a link's or an image's text and starts
            // its address ("[t](x)", "![i](x)"), and "]:" after a label at a paragraph's start
            // defines an address for "[t][label]": what the writer typed so is text, as on the
            // pages. A footnote's "[^1]:" stays the reader's note.
            const bool opens = c == '<' ? at + 1 < text.size() && opensHtml(text[at + 1])
                               : c == '&' ? readAsReference(text, at)
                               : c == '(' ? at > 0 && text[at - 1] == ']'
                               : c == ':' ? at > 0 && text[at - 1] == ']' && !footnoteLabel(at - 1)
                                          : false;
            if (opens && !inCode(at))
                out += '\\';
            out += c;
        }
    }
    return out;
}

} // namespace markup
