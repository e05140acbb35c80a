/*
 * Judges lines one by one, so one object must see a post's lines in order. An awaited end tag
 * outranks the hard-break flag, and startsHtml, which may set that tag's name, is asked only when
 * neither is pending.
 */
#include "markup/MarkdownHtmlLines.h"

#include "chapters/TagVocabulary.h"

namespace markup {

bool TMarkdownHtmlLines::next(std::string_view line)
{
    const std::size_t last = line.find_last_not_of(" \t");
    if (last == std::string_view::npos || line.substr(0, last + 1) == "\\")
        return false; // no text; what it closes or joins does not change
    bool html = goesOn_;
    if (!rawUntil_.empty()) {
        html = true;
        // The line holding the end tag is still HTML itself; only later lines can be Markdown
        // again.
        if (tags::FindNoCase(line, "</" + rawUntil_) != std::string_view::npos)
            rawUntil_.clear();
    } else if (!html) {
        html = startsHtml(line);
    }
    // Read after rawUntil_ is settled: while an element stays open, its name alone carries the
    // state.
    goesOn_ = html && rawUntil_.empty() && line[last] == '\\';
    return html;
}

bool TMarkdownHtmlLines::startsHtml(std::string_view line)
{
    std::size_t p = 0;
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    while (p < line.size()) {
        const char c = line[p];
        if (c == ' ' || c == '\t' || c == '>' || c == '#' || c == '*' || c == '-' || c == '+' || c == '_' ||
            c == '.' || c == ')' || (c >= '0' && c <= '9')) {
            ++p;
        } else if (c == '[') {
            // The comparison adds 1 for a slash, so the name in "[/B]" is read from p + 2.
            std::size_t q = p + 1 + (p + 1 < line.size() && line[p + 1] == '/');
            while (q < line.size() && (letter(line[q]) || (line[q] >= '0' && line[q] <= '9')))
                ++q;
            if (q >= line.size() || line[q] != ']' || q == p + 1)
                break;
            p = q + 1;
        } else {
            break;
        }
    }
    if (p + 1 >= line.size() || line[p] != '<')
        return false;
    const char next = line[p + 1];
    if (!(letter(next) || next == '/' || next == '!' || next == '?'))
        return false;
    for (const char* raw : {"pre", "script", "style", "textarea"}) {
        const std::string opening = std::string("<") + raw;
        const std::size_t after = p + opening.size();
        // "<pre" ending the line or "<pre>" matches, "<pretty>" does not; an end tag later on the
        // same line leaves nothing pending.
        if (tags::FindNoCase(line.substr(p, opening.size()), opening) == 0 &&
            (after >= line.size() || line[after] == '>' || line[after] == ' ' || line[after] == '\t') &&
            tags::FindNoCase(line, "</" + std::string(raw), after) == std::string_view::npos)
            rawUntil_ = raw;
    }
    return true;
}

} // namespace markup
