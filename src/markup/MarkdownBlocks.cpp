#include "markup/MarkdownBlocks.h"

#include "chapters/TagVocabulary.h"
#include "core/IncomingText.h"
#include "markup/MarkdownSpans.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace markup {

namespace {

constexpr char kLineEnd[] = "\r\n";

bool named(const tags::TagMatch& m, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), m.tag->name) != names.end();
}

// The tags of the blocks that stand on lines of their own.
bool standsApart(const tags::TagMatch& m)
{
    return named(m, {"TITLE", "H1", "H2", "H3", "H4", "SCENE", "QUOTE", "AN", "OL", "UL", "LI", "BREAK"});
}

// The order of a block's opening tags at the start of a line: a quotation holds a list, whose item
// holds a heading, which holds emphasis and the rest.
int rank(const tags::TagMatch& m)
{
    if (m.closing)
        return 3;
    if (named(m, {"QUOTE", "AN"}))
        return 0;
    if (named(m, {"LI"}))
        return 1;
    if (named(m, {"TITLE", "H1", "H2", "H3", "H4", "SCENE"}))
        return 2;
    return 3;
}

std::optional<tags::TagMatch> tagAt(std::string_view text, std::size_t at)
{
    return text[at] == '[' ? tags::MatchTagAt(text, at) : std::nullopt;
}

// A line end before each opening tag of a block and after each closing one (and around a break);
// a title's text made bold. `signs` gets the sign of each item of a list, in order.
std::string breakAroundBlocks(const std::string& text, std::vector<std::string>& signs)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::vector<bool> numbered; // the lists open, innermost last
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<tags::TagMatch> m = tagAt(text, at);
        if (!m) {
            out += text[at++];
            continue;
        }
        const std::string_view tag(text.data() + at, m->length);
        at += m->length;
        if (!standsApart(*m)) {
            out += tag;
            continue;
        }
        if (!m->closing)
            out += kLineEnd;
        if (named(*m, {"TITLE"}))
            out += m->closing ? "[/B]" + std::string(tag) : std::string(tag) + "[B]";
        else
            out += tag;
        if (named(*m, {"LI"}) && !m->closing)
            signs.push_back(!numbered.empty() && numbered.back() ? "1. " : "* ");
        if (named(*m, {"OL", "UL"})) {
            if (!m->closing)
                numbered.push_back(m->tag->name == "OL");
            else if (!numbered.empty())
                numbered.pop_back();
        }
        if (m->closing || named(*m, {"BREAK"}))
            out += kLineEnd;
    }
    return out;
}

// On each line, the opening tags of blocks among the tags it starts with go first, in their order.
std::string blocksFirst(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    struct Lead {
        std::string_view text;
        int rank;
    };
    std::vector<Lead> lead;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t at = start;
        lead.clear();
        while (at < text.size() && text[at] != '\r' && text[at] != '\n') {
            if (text[at] == ' ' || text[at] == '\t') {
                lead.push_back({std::string_view(text).substr(at, 1), 3});
                ++at;
            } else if (const std::optional<tags::TagMatch> m = tagAt(text, at)) {
                lead.push_back({std::string_view(text).substr(at, m->length), rank(*m)});
                at += m->length;
            } else {
                break;
            }
        }
        std::stable_sort(lead.begin(), lead.end(), [](const Lead& a, const Lead& b) { return a.rank < b.rank; });
        for (const Lead& l : lead)
            out += l.text;
        std::size_t end = at;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        if (end < text.size())
            ++end;
        out.append(text, at, end - at);
        start = end;
    }
    return out;
}

// Each "[LI]" becomes its item's sign.
std::string itemSigns(const std::string& text, const std::vector<std::string>& signs)
{
    std::string out;
    out.reserve(text.size());
    std::size_t item = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<tags::TagMatch> m = tagAt(text, at);
        if (!m) {
            out += text[at++];
            continue;
        }
        if (named(*m, {"LI"}) && !m->closing && item < signs.size())
            out += signs[item++];
        else
            out.append(text, at, m->length);
        at += m->length;
    }
    return out;
}

} // namespace

std::string LayOutMarkdownBlocks(const std::string& text)
{
    std::vector<std::string> signs;
    std::string laid = breakAroundBlocks(text, signs);
    for (const auto& [open, close] : {std::pair{"[QUOTE]", "[/QUOTE]"}, {"[AN]", "[/AN]"}, {"[MONO]", "[/MONO]"}})
        laid = FitSpansToMarkdown(laid, open, close);
    return itemSigns(blocksFirst(FitEmphasisToMarkdown(laid)), signs);
}

std::string MarkdownParagraphs(const std::string& lines)
{
    std::vector<std::string> blocks;
    bool goesOn = false;
    for (const std::string& line : TextLines(lines)) {
        if (line.empty() || line == "\\")
            continue;
        if (!goesOn) {
            blocks.push_back(line);
        } else if (blocks.back()[0] == '#') {
            blocks.back().pop_back();
            blocks.back() += "<br>" + line;
        } else {
            blocks.back() += kLineEnd + line;
        }
        // The writer's own backslash is written doubled: only an odd one at the end breaks the line.
        const std::string& last = blocks.back();
        const std::size_t kept = last.find_last_not_of('\\');
        goesOn = (last.size() - (kept == std::string::npos ? 0 : kept + 1)) % 2 == 1;
    }
    std::string out;
    for (const std::string& b : blocks)
        out += (out.empty() ? "" : kLineEnd) + b + kLineEnd;
    return out;
}

} // namespace markup
