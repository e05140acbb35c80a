#include "markup/ReadingWithoutParser.h"

#include "markup/HtmlTags.h"
#include "markup/PageFreshStarts.h"
#include "markup/ProseHtml.h"

#include <algorithm>
#include <iterator>

namespace markup {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool asciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Elements whose start tag a browser's parser in a page's body makes into an element wherever it
// stands among such elements and tables (none read as raw text, no form, nothing of a document's
// frame, no select), and whose end tag makes none.
bool alwaysInserted(std::string_view name)
{
    static constexpr std::string_view names[] = {
        "a", "abbr", "acronym", "address", "article", "aside", "b", "bdi", "bdo", "big", "blockquote", "br",
        "center", "cite", "code", "data", "dd", "del", "dfn", "div", "dl", "dt", "em", "figcaption", "figure",
        "font", "footer", "h1", "h2", "h3", "h4", "h5", "h6", "header", "hr", "i", "img", "ins", "kbd", "li",
        "main", "mark", "nav", "ol", "p", "q", "s", "samp", "section", "small", "span", "strike", "strong", "sub",
        "sup", "time", "tt", "u", "ul", "var", "wbr"};
    return std::binary_search(std::begin(names), std::end(names), name);
}

bool voidElement(std::string_view name) { return name == "br" || name == "hr" || name == "img" || name == "wbr"; }

// The tables the parser has open, as far as the parts typed in them go: a table, its rows and
// cells. A row or a cell outside every table the parser leaves out, and a table opened between a
// table's cells closes that table, so those are told.
class TTables {
public:
    // Whether the parser makes an element of the start tag of `name` (a table or one of its parts)
    // here; false when it may not.
    bool start(const std::string& name)
    {
        if (name == "table") {
            if (!open_.empty() && open_.back().empty()) {
                open_.pop_back(); // a table begun between the cells of another ends that one
                endedUnwritten_ = true;
            }
            open_.emplace_back();
            return true;
        }
        if (open_.empty())
            return false;
        open_.back() = name == "tr" ? std::string() : name;
        return true;
    }
    void end(const std::string& name)
    {
        if (name == "table") {
            if (!open_.empty())
                open_.pop_back();
        } else if (!open_.empty() && (name == "tr" || open_.back() == name)) {
            open_.back().clear();
        }
    }
    // Whether a table is still open, or one ended without its end tag: what follows it may then
    // be read otherwise, as the parser's own reading reports.
    bool leftOpen() const { return !open_.empty() || endedUnwritten_; }

private:
    bool endedUnwritten_ = false;
    std::vector<std::string> open_; // of each open table, the cell open in it ("td", "th") or none
};

bool tablePart(const std::string& name) { return name == "table" || name == "tr" || name == "td" || name == "th"; }

} // namespace

bool ReadWithoutParser(std::string_view text, std::string_view parsed, std::size_t from, std::size_t to,
                       const std::function<bool(std::size_t, std::size_t)>& deliberate, TProsePage page,
                       TParserFreeReading& out)
{
    const std::string_view s = parsed.substr(0, to);
    TParserFreeReading read;
    TTables tables;
    for (std::size_t at = s.find('<', from); at < to; at = s.find('<', at)) {
        const char c = at + 1 < to ? s[at + 1] : ' ';
        if (c == '!' || c == '?')
            return false;
        const bool endTag = c == '/';
        if (!endTag && !asciiLetter(c)) {
            ++at; // a "<" that starts nothing
            continue;
        }
        const std::size_t end = TokenizerTagEnd(s, at);
        if (end == npos)
            return false;
        const std::string_view source = text.substr(at, end - at);
        if (endTag) {
            // Written plainly ("</em>"): it acts on no attribute, and is written as typed whether it
            // closes anything or not.
            std::size_t p = at + 2;
            while (p < end && (asciiLetter(s[p]) || (s[p] >= '0' && s[p] <= '9')))
                ++p;
            if (p == at + 2 || p + 1 != end)
                return false;
            const std::string name = ReadHtmlTag(source, 0, true).name;
            if (tablePart(name))
                tables.end(name);
            else if (!alwaysInserted(name) || voidElement(name))
                return false;
            read.contextBound = read.contextBound || name == "table";
            at = end;
            continue;
        }
        if (std::any_of(source.begin(), source.end(), [](char b) { return b == '&' || b == '\r' || b == '\n' || b == '\0'; }))
            return false;
        const THtmlTag tag = ReadHtmlTag(source, 0, true);
        if (tag.kind != THtmlTag::Kind::Start || tag.end != source.size())
            return false;
        // Of a block written on purpose the parser sees only a table's own tags; they stay.
        const bool onPurpose = deliberate(at, end);
        if (onPurpose && tag.name != "table")
            return false;
        if (!(alwaysInserted(tag.name) || (tablePart(tag.name) && tables.start(tag.name))))
            return false;
        read.contextBound = read.contextBound || tag.name == "table";
        if (onPurpose) {
            read.kept.push_back({at, end});
        } else {
            if (ProseTagUse(tag, page) != TProseTagUse::AsWritten)
                return false;
            // Its values hold no reference: they are what a browser reads.
            read.rewritten.push_back({{at, end}, TagWrittenAnew(tag, source, page)});
        }
        at = end;
    }
    read.leavesOpen = tables.leftOpen();
    out = std::move(read);
    return true;
}

} // namespace markup
