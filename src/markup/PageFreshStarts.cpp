/*
 * Walks a page once from its start, stepping over tags, comments and raw text as a browser's
 * tokenizer would, and collects the line starts that lie outside them. PageFreshStarts drives the
 * walk: at each "<" it works out where the construct ends and jumps there, so line breaks inside
 * are never looked at. TokenizerTagEnd finds the end of a tag, RawTextEnd the end tag of an
 * element whose content is not markup. When a construct stays open or an element changes how the
 * rest is read, the walk stops and the starts found so far are returned.
 */
#include "markup/PageFreshStarts.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace markup {

namespace {

bool asciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool parserBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Setting bit 0x20 turns "A" (0x41) into "a" (0x61); the bytes of other scripts stay as they are.
std::string lowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c | 0x20);
    return out;
}

} // namespace

std::size_t RawTextEnd(std::string_view s, std::size_t from, std::string_view name)
{
    for (std::size_t p = s.find("</", from); p != std::string_view::npos; p = s.find("</", p + 2)) {
        const std::size_t after = p + 2 + name.size();
        // The name must be followed by a blank, "/" or ">", so "</titles>" does not end a title,
        // nor does "</title" at the very end of the text.
        if (after < s.size() && lowerAscii(s.substr(p + 2, name.size())) == name &&
            (parserBlank(s[after]) || s[after] == '/' || s[after] == '>'))
            return p;
    }
    return std::string_view::npos;
}

std::size_t TokenizerTagEnd(std::string_view s, std::size_t at)
{
    constexpr std::size_t npos = std::string_view::npos;
    const std::size_t n = s.size();
    // Reads the sign after the "<", so the caller must make sure that `at` + 1 lies inside the
    // text. For <a b=">">x with `at` 0 the result is 9, the place of the "x": the quoted ">" is
    // passed over.
    std::size_t p = at + (s[at + 1] == '/' ? 2 : 1);
    while (p < n && !parserBlank(s[p]) && s[p] != '/' && s[p] != '>')
        ++p;
    for (;;) {
        while (p < n && (parserBlank(s[p]) || s[p] == '/'))
            ++p;
        if (p >= n)
            return npos;
        if (s[p] == '>')
            return p + 1;
        ++p; // an attribute's name, whose first sign may be "="
        while (p < n && !parserBlank(s[p]) && s[p] != '/' && s[p] != '>' && s[p] != '=')
            ++p;
        while (p < n && parserBlank(s[p]))
            ++p;
        if (p >= n)
            return npos;
        // An attribute without a value: the sign at `p` already belongs to the next attribute or
        // to the tag's end.
        if (s[p] != '=')
            continue;
        ++p;
        while (p < n && parserBlank(s[p]))
            ++p;
        if (p >= n)
            return npos;
        if (s[p] == '>')
            return p + 1;
        if (s[p] == '"' || s[p] == '\'') {
            const std::size_t q = s.find(s[p], p + 1);
            if (q == npos)
                return npos;
            p = q + 1;
            continue;
        }
        // In a value without quotes a "/" is part of the value; only a blank or ">" ends it.
        while (p < n && !parserBlank(s[p]) && s[p] != '>')
            ++p;
    }
}

std::vector<std::size_t> PageFreshStarts(std::string_view s, std::size_t least, std::size_t& lastBound)
{
    constexpr std::size_t npos = std::string_view::npos;
    // The content of these is jumped over up to their end tag. From the names in `stops` on, no
    // line counts as a fresh start, so the walk ends there.
    static const char* const raw[] = {"style", "xmp", "iframe", "noembed", "noframes", "textarea", "title", "script"};
    static const char* const stops[] = {"select", "template", "svg", "math", "plaintext", "noscript"};
    std::vector<std::size_t> starts;
    lastBound = npos;
    std::size_t last = 0;
    const std::size_t n = s.size();
    for (std::size_t p = 0; p < n;) {
        const char c = s[p];
        if (c == '\n') {
            // `last` begins at 0, so the first start also keeps its distance from the page's
            // start. With `least` 4, "ab\ncd\nef" gives only 6: the line at 3 comes too early. A
            // break that ends the page starts no line.
            if (p + 1 < n && p + 1 - last >= least) {
                starts.push_back(p + 1);
                last = p + 1;
            }
            ++p;
            continue;
        }
        if (c != '<' || p + 1 >= n) {
            ++p;
            continue;
        }
        const char d = s[p + 1];
        std::size_t end = npos;
        if (s.substr(p, 4) == "<!--") {
            const std::size_t from = p + 4;
            // "<!-->" and "<!--->" are whole comments; a search for "-->" from here would run on
            // into the text after them.
            if (from < n && s[from] == '>')
                end = from + 1;
            else if (s.substr(from, 2) == "->")
                end = from + 2;
            else {
                // A "--!>" ends it only before the first "-->": it is looked for up to there, so
                // that a page of comments is read once, not to its end for each.
                const std::size_t a = s.find("-->", from);
                const std::size_t b = s.substr(0, a == npos ? n : a).find("--!>", from);
                end = b != npos ? b + 4 : a == npos ? npos : a + 3;
            }
        } else if (d == '!' || d == '?') {
            const std::size_t gt = s.find('>', p + 2);
            end = gt == npos ? npos : gt + 1;
        } else if (d == '/') {
            if (p + 2 >= n) {
                ++p;
                continue;
            }
            if (asciiLetter(s[p + 2])) {
                end = TokenizerTagEnd(s, p);
                // The search begins after the tag's own "<". Later finds overwrite earlier ones,
                // so the last one stays.
                if (end != npos && s.substr(p + 1, end - p - 1).find('<') != npos)
                    lastBound = p;
            } else {
                // "</" before anything but a letter is read as a comment up to the first ">",
                // quotes or not.
                const std::size_t gt = s.find('>', p + 2);
                end = gt == npos ? npos : gt + 1;
            }
        } else if (asciiLetter(d)) {
            end = TokenizerTagEnd(s, p);
            if (end == npos)
                break;
            std::size_t nameEnd = p + 1;
            while (nameEnd < n && !parserBlank(s[nameEnd]) && s[nameEnd] != '/' && s[nameEnd] != '>')
                ++nameEnd;
            const std::string name = lowerAscii(s.substr(p + 1, nameEnd - p - 1));
            if (std::find(std::begin(stops), std::end(stops), name) != std::end(stops))
                break;
            if (std::find(std::begin(raw), std::end(raw), name) != std::end(raw)) {
                const std::size_t close = RawTextEnd(s, end, name);
                // A script's text may hide its end tag in what a browser reads as escaped.
                if (close == npos || (name == "script" && s.substr(end, close - end).find("<!--") != npos))
                    break;
                end = TokenizerTagEnd(s, close);
            }
        } else {
            ++p;
            continue;
        }
        // Still open at the end of the text, so no later line break can lie outside it.
        if (end == npos)
            break;
        p = end;
    }
    return starts;
}

} // namespace markup
