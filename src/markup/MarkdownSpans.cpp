#include "markup/MarkdownSpans.h"

#include "chapters/TagVocabulary.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace markup {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// One line (no line break in it), its spans settled; `inside` carries an open span from line to line.
std::string fitLine(const std::string& line, const std::string& open, const std::string& close, bool& inside)
{
    bool any = false;
    for (const char c : line)
        any = any || !isBlank(c);
    if (!any)
        return line; // a blank line holds no span, and one that runs on waits for the next line
    // texts[0] tag[0] texts[1] tag[1] ... texts[n]: a tag is true for an opening one.
    std::vector<std::string> texts(1);
    std::vector<bool> opening;
    const auto tag = [&](bool opens) {
        opening.push_back(opens);
        texts.emplace_back();
    };
    if (inside)
        tag(true);
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t o = tags::FindNoCase(line, open, at);
        const std::size_t c = tags::FindNoCase(line, close, at);
        const std::size_t next = std::min(o, c);
        texts.back() += line.substr(at, next == std::string::npos ? std::string::npos : next - at);
        if (next == std::string::npos)
            break;
        const bool opens = next == o;
        if (opens != inside) {
            tag(opens);
            inside = opens;
        }
        at = next + (opens ? open.size() : close.size());
    }
    const bool runsOn = inside;
    if (runsOn)
        tag(false);

    // Blanks after an opening tag go before it, blanks before a closing tag after it.
    for (std::size_t k = 0; k < opening.size(); ++k) {
        std::string& before = texts[k];
        std::string& after = texts[k + 1];
        if (opening[k]) {
            std::size_t n = 0;
            while (n < after.size() && isBlank(after[n]))
                ++n;
            before += after.substr(0, n);
            after.erase(0, n);
        } else {
            std::size_t n = before.size();
            while (n > 0 && isBlank(before[n - 1]))
                --n;
            after.insert(0, before.substr(n));
            before.erase(n);
        }
    }
    // A span that holds nothing goes, its two tags with it.
    std::string out = texts[0];
    for (std::size_t k = 0; k < opening.size(); ++k) {
        if (opening[k] && k + 1 < opening.size() && texts[k + 1].empty()) {
            out += texts[k + 2];
            ++k;
            continue;
        }
        out += (opening[k] ? open : close) + texts[k + 1];
    }
    inside = runsOn;
    return out;
}

struct TSpanKind {
    std::string_view open;
    std::string_view close;
};

const TSpanKind kEmphasis[] = {{"[EM]", "[/EM]"}, {"[B]", "[/B]"}, {"[I]", "[/I]"}};

bool tagAt(const std::string& text, std::size_t at, std::string_view tag)
{
    return tags::FindNoCase(std::string_view(text).substr(at, tag.size()), tag) == 0;
}

// Crossing spans of the three kinds made to nest; a second open of a kind already open and a
// close with nothing of its kind open stay as written (the fitting drops them).
std::string nestEmphasis(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    std::vector<std::size_t> open; // kinds, outermost first
    for (std::size_t at = 0; at < text.size();) {
        bool matched = false;
        for (std::size_t k = 0; k < std::size(kEmphasis) && text[at] == '[' && !matched; ++k) {
            const TSpanKind& kind = kEmphasis[k];
            const auto it = std::find(open.begin(), open.end(), k);
            if (tagAt(text, at, kind.open)) {
                if (it == open.end())
                    open.push_back(k);
                out.append(text, at, kind.open.size());
                at += kind.open.size();
                matched = true;
            } else if (tagAt(text, at, kind.close)) {
                if (it != open.end()) {
                    const std::vector<std::size_t> inner(it + 1, open.end());
                    for (auto i = inner.rbegin(); i != inner.rend(); ++i)
                        out += kEmphasis[*i].close;
                    out.append(text, at, kind.close.size());
                    for (std::size_t i : inner)
                        out += kEmphasis[i].open;
                    open.erase(it);
                } else {
                    out.append(text, at, kind.close.size());
                }
                at += kind.close.size();
                matched = true;
            }
        }
        if (!matched)
            out += text[at++];
    }
    return out;
}

} // namespace

std::string FitEmphasisToMarkdown(const std::string& text)
{
    // Bold twice: the blanks that italics inside it give out then stand just inside it.
    std::string fit = nestEmphasis(text);
    for (const TSpanKind& kind : {kEmphasis[0], kEmphasis[1], kEmphasis[2], kEmphasis[1]})
        fit = FitSpansToMarkdown(fit, std::string(kind.open), std::string(kind.close));
    return fit;
}

std::string FitSpansToMarkdown(const std::string& text, const std::string& open, const std::string& close)
{
    if (tags::FindNoCase(text, open) == std::string::npos && tags::FindNoCase(text, close) == std::string::npos)
        return text;
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    bool inside = false;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        out += fitLine(text.substr(start, end - start), open, close, inside);
        if (end == text.size())
            break;
        out += text[end];
        start = end + 1;
    }
    return out;
}

} // namespace markup
