#include "markup/ProseHtml.h"

#include "chapters/TagVocabulary.h"
#include "core/ByteSearch.h"
#include "core/TextRoutines.h"
#include "markup/CustomTags.h"
#include "markup/HtmlTags.h"
#include "markup/HtmlVocabulary.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace markup {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool digit(char c) { return c >= '0' && c <= '9'; }
bool alnum(char c) { return digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A code point a numeric reference may name without an error: no NUL, surrogate, control other
// than a blank (carriage return included), noncharacter or value past Unicode.
bool referable(std::uint32_t cp)
{
    if (cp == 0x09 || cp == 0x0A || cp == 0x0C)
        return true;
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return false;
    return !(cp >= 0xFDD0 && cp <= 0xFDEF) && (cp & 0xFFFEu) != 0xFFFEu;
}

// The length of the complete character reference at `at` ("&amp;", "&#8212;", "&#x2014;", "&#0;"),
// 0 when none starts there ("&copy 2025", "AT&T", "&#;", "&#1;").
std::size_t referenceLength(std::string_view text, std::size_t at)
{
    std::size_t p = at + 1;
    if (p < text.size() && text[p] == '#') {
        // One a browser reads as U+FFFD is written so (MarkupAsWritten).
        const TNumericReference ref = ReadNumericReference(text, at);
        return ref.Closed && (referable(ref.Value) || ReadAsReplacement(ref.Value)) ? ref.Length : 0;
    }
    const std::size_t first = p;
    while (p < text.size() && alnum(text[p]) && p - first < 32)
        ++p;
    if (p == first || p >= text.size() || text[p] != ';' || !KnownCharacterName(text.substr(first, p - first)))
        return 0;
    return p + 1 - at;
}

bool hasTrait(const std::string& name, unsigned traits) { return (HtmlElementTraits(name) & traits) != 0; }

// The length of what the writer typed as HTML at the "<" at `at`, 0 when it is text (ProseTagUse),
// on one line: `text` ends with the line. An element that hides its content passes when its end
// tag follows with nothing a reader would lose between: blanks and, but in raw text, the tags of
// void elements that pass (a medium's sources, an image map's areas, a picture's image). Its end
// tag then passes as any end tag does, with its start tag.
std::size_t tagLength(std::string_view text, std::size_t at, TProsePage page)
{
    const THtmlTag tag = ReadHtmlTag(text, at, true);
    switch (ProseTagUse(tag, page)) {
    case TProseTagUse::Text: return 0;
    case TProseTagUse::AsWritten: return tag.end - at;
    case TProseTagUse::WithItsEndTag: break;
    }
    const bool raw = hasTrait(tag.name, kHtmlRawText);
    for (std::size_t p = tag.end;;) {
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t'))
            ++p;
        if (p >= text.size() || text[p] != '<')
            return 0;
        const THtmlTag next = ReadHtmlTag(text, p, true);
        if (next.kind == THtmlTag::Kind::End && next.end != npos && next.clean && next.name == tag.name)
            return tag.end - at;
        if (raw || next.kind != THtmlTag::Kind::Start || !hasTrait(next.name, kHtmlVoid) ||
            ProseTagUse(next, page) != TProseTagUse::AsWritten)
            return 0;
        p = next.end;
    }
}

// A tag that passes as written, with a blank where the writer left none between two attributes
// ("<span class="a" id="b">"): a browser reads it so, and a checker finds no error in it.
std::string spacedTag(std::string_view tag)
{
    const std::vector<std::size_t> missing = ReadHtmlTag(tag, 0).missingBlanks;
    std::string out;
    std::size_t from = 0;
    for (std::size_t at : missing) {
        out.append(tag, from, at - from);
        out += ' ';
        from = at;
    }
    out.append(tag, from, std::string_view::npos);
    return out;
}

// An image of a book's page as the book takes it: one without a text to stand for it gets the
// empty one (a picture that says nothing a reader would miss), which the book's XHTML requires.
std::string withTextForBook(std::string tag)
{
    const THtmlTag read = ReadHtmlTag(tag, 0);
    if (read.kind != THtmlTag::Kind::Start || read.name != "img" ||
        std::find(read.attributes.begin(), read.attributes.end(), "alt") != read.attributes.end())
        return tag;
    const std::size_t close = tag.size() - (tag.size() >= 2 && tag[tag.size() - 2] == '/' ? 2 : 1);
    tag.insert(close, tag[close - 1] == ' ' ? "alt=\"\"" : " alt=\"\"");
    return tag;
}

bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// The element a start or end tag at `at` names, lower case, as far as its name goes ("<b>",
// "</b>", "<b class=x", "<i title=don't>"); empty when no tag of a named element starts there.
std::string elementNamed(std::string_view text, std::size_t at, bool& end)
{
    std::size_t p = at + 1;
    end = p < text.size() && text[p] == '/';
    if (end)
        ++p;
    if (p >= text.size() || !letter(text[p]))
        return {};
    std::size_t q = p;
    while (q < text.size() && alnum(text[q]))
        ++q;
    if (q < text.size() && !blank(text[q]) && text[q] != '/' && text[q] != '>')
        return {};
    std::string name(text.substr(p, q - p));
    for (char& c : name)
        c = static_cast<char>(c | 0x20);
    return name;
}

bool tablePart(const std::string& name) { return hasTrait(name, kHtmlTablePart); }

bool blankText(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return blank(c); });
}

// Which verbatim marks pair up, as brackets do; the others are dropped.
std::vector<bool> pairedMarks(std::string_view text)
{
    std::vector<bool> paired(text.size(), false);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kVerbatimOpen) {
            open.push_back(i);
        } else if (text[i] == kVerbatimClose && !open.empty()) {
            paired[open.back()] = true;
            paired[i] = true;
            open.pop_back();
        }
    }
    return paired;
}

class TSplitter {
public:
    // `notWhole`: where the start tags of the tables that are shown as text stand; with
    // `everyTable`, every table is.
    TSplitter(std::string_view text, const std::vector<std::string>& marks, TProsePage page,
              std::unordered_set<std::size_t> notWhole = {}, bool everyTable = false)
        : t_(text), marks_(marks), page_(page), tablesNotWhole_(std::move(notWhole)), refuseEveryTable_(everyTable)
    {
        for (const std::string& m : marks_)
            if (!m.empty())
                for (char c : {m[0], static_cast<char>(m[0] ^ 0x20)})
                    if (alnum(c) || c == m[0])
                        stops_ += c;
        for (char c : stops_)
            isStop_[static_cast<unsigned char>(c)] = true;
    }

    std::vector<TProsePiece> run()
    {
        const bool anyMark = FindAnyByte(t_, kMarks) != npos;
        const std::vector<bool> paired = anyMark ? pairedMarks(t_) : std::vector<bool>();
        std::size_t i = 0;
        int depth = 0;
        while (i < t_.size()) {
            std::size_t stop = i;
            while (stop < t_.size() && !isStop_[static_cast<unsigned char>(t_[stop])])
                ++stop;
            add(i, stop, depth > 0 ? TProseKind::Verbatim : TProseKind::Prose);
            if (stop == t_.size())
                break;
            i = stop;
            const char c = t_[i];
            if (c == kVerbatimOpen || c == kVerbatimClose) {
                if (paired[i])
                    depth += c == kVerbatimOpen ? 1 : -1;
                ++i;
                continue;
            }
            bool sealed = false;
            // Inside a tag shown as text ("<span onclick=\"x\" title=\"<b>\">") a "<" or "&" of a
            // quoted value is the writer's text too.
            const bool inTextTag = depth == 0 && i < textTagEnd_ && (c == '<' || c == '&');
            const std::size_t n = inTextTag ? 0 : depth > 0 ? verbatimTagLength(i, sealed) : markupLength(i, sealed);
            if (n == 0 && depth == 0 && c == '<' && !inTextTag) {
                const THtmlTag shown = ReadHtmlTag(t_.substr(0, lineEnd(i)), i, true);
                if ((shown.kind == THtmlTag::Kind::Start || shown.kind == THtmlTag::Kind::End) && shown.end != npos)
                    textTagEnd_ = shown.end;
            }
            if (n > 0)
                add(i, i + n, TProseKind::Markup,
                    depth == 0 && sealed && t_[i] == '<' && !ReadHtmlTag(t_.substr(0, i + n), i).missingBlanks.empty(),
                    sealed);
            else
                add(i, i + 1, depth > 0 ? TProseKind::Verbatim : TProseKind::Prose);
            spans_.back().verbatim = depth > 0;
            i += std::max<std::size_t>(n, 1);
        }
        std::vector<TProsePiece> pieces;
        pieces.reserve(spans_.size());
        for (const Span& s : spans_)
            pieces.push_back({t_.substr(s.from, s.to - s.from), s.kind, s.missingBlanks, s.sealed, s.verbatim});
        return pieces;
    }

    // Where the start tags of the tables that passed stand whose tables are not whole: a part of
    // one is shown as text, or something a browser would move out of the table stands where only
    // its parts may (text, a tag other than a part's, a link), outside its cells and caption.
    // Such a table is shown as text, all its parts with it. Read off the pieces of a run as the
    // nesting pass reads them: the tables that passed, each part of one ending what its place
    // ends; a table's own parts shown as text are told from those of a table shown as text by
    // pairing the tables with their end tags as the run did. The contents of a verbatim block are
    // the writer's and judged by no one.
    std::unordered_set<std::size_t> tablesNotWhole() const
    {
        std::unordered_set<std::size_t> notWhole;
        if (!sawTable_)
            return notWhole;
        struct Table {
            std::size_t at; // npos: one of a verbatim block, not judged
            bool whole = true;
            std::vector<std::string> parts = {}; // those open, innermost last
        };
        std::vector<Table> tables;      // the tables that passed and are open, innermost last
        std::vector<bool> pairedTables; // every table's start tag, as the run paired them: passed
        const auto judged = [&tables] { return !tables.empty() && tables.back().at != npos; };
        // Outside its cells and caption: where only a table's parts may stand.
        const auto strayText = [&] {
            if (!judged())
                return;
            const std::vector<std::string>& parts = tables.back().parts;
            if (parts.empty() || !hasTrait(parts.back(), kHtmlCell))
                tables.back().whole = false;
        };
        const auto open = [&](std::size_t at) {
            strayText();
            tables.push_back({at});
            pairedTables.push_back(true);
        };
        const auto close = [&] {
            if (!pairedTables.empty())
                pairedTables.pop_back();
            if (tables.empty())
                return;
            if (tables.back().at != npos && !tables.back().whole)
                notWhole.insert(tables.back().at);
            tables.pop_back();
        };
        for (const Span& span : spans_) {
            const std::string_view text = t_.substr(span.from, span.to - span.from);
            bool end = false;
            if (span.verbatim || span.kind == TProseKind::Verbatim) {
                if (span.kind == TProseKind::Markup && elementNamed(t_, span.from, end) == "table")
                    end ? close() : open(npos);
                continue;
            }
            if (span.kind == TProseKind::Prose) {
                for (std::size_t p = text.find('<'); p != npos; p = text.find('<', p + 1)) {
                    if (text.substr(p, 4) == "<!--")
                        continue;
                    const std::string name = elementNamed(t_, span.from + p, end);
                    if (name == "table" && !end) {
                        pairedTables.push_back(false);
                    } else if (name == "table") {
                        if (!pairedTables.empty())
                            pairedTables.pop_back();
                    } else if (tablePart(name) && judged() && !pairedTables.empty() && pairedTables.back()) {
                        // A part of the innermost table shown as text, not of a table shown so.
                        tables.back().whole = false;
                    }
                }
                if (!blankText(text))
                    strayText();
                continue;
            }
            if (text.substr(0, 4) == "<!--")
                continue;
            const std::string name = text[0] == '<' ? elementNamed(t_, span.from, end) : std::string();
            if (name == "table") {
                end ? close() : open(span.from);
            } else if (!tablePart(name)) {
                strayText();
            } else if (judged()) {
                openOrClosePart(tables.back().parts, name, end);
            }
        }
        while (!tables.empty())
            close();
        return notWhole;
    }

private:
    // What a part's tag does to the parts of its table that are open, as a browser reads it: a
    // cell ends the cell before it and stands in a row, one made when there is none; a row ends
    // the row before it; a row group, a caption or a column group ends all the table's parts; a
    // column ends them unless it stands in a column group; an end tag ends its part and those
    // inside it.
    static void openOrClosePart(std::vector<std::string>& parts, const std::string& name, bool end)
    {
        const auto group = [](const std::string& n) { return hasTrait(n, kHtmlRowGroup); };
        const auto row = [](const std::string& n) { return hasTrait(n, kHtmlRow); };
        if (end) {
            const auto it = std::find(parts.rbegin(), parts.rend(), name);
            if (it != parts.rend())
                parts.erase(it.base() - 1, parts.end());
        } else if (hasTrait(name, kHtmlRowPart)) {
            while (!parts.empty() && !row(parts.back()) && !group(parts.back()))
                parts.pop_back();
            if (parts.empty() || !row(parts.back()))
                parts.push_back("tr"); // the row a browser makes
            parts.push_back(name);
        } else if (row(name)) {
            while (!parts.empty() && !group(parts.back()))
                parts.pop_back();
            parts.push_back(name);
        } else if (hasTrait(name, kHtmlVoid)) {
            if (parts.empty() || !hasTrait(parts.back(), kHtmlColumns))
                parts.clear();
        } else {
            parts.clear();
            parts.push_back(name);
        }
    }

    struct Span {
        std::size_t from, to;
        TProseKind kind;
        bool missingBlanks = false;
        bool sealed = false;
        bool verbatim = false; // inside a verbatim block
    };
    static constexpr char kMarks[] = {kVerbatimOpen, kVerbatimClose, '\0'};

    // What passes as written at `at` outside verbatim blocks; 0 when nothing does. `sealed` as
    // TProsePiece has it.
    std::size_t markupLength(std::size_t at, bool& sealed)
    {
        std::size_t n = 0;
        switch (t_[at]) {
        case '<':
            n = t_.substr(at, 4) == "<!--" ? commentLength(at) : pairedTagLength(at);
            sealed = n > 0;
            break;
        case '&': n = referenceLength(t_, at); break;
        case '[': n = linkOpeningLength(at, sealed); break;
        default: break;
        }
        return n > 0 || marks_.empty() ? n : CustomMarkLengthAt(t_, at, marks_);
    }

    // A tag of prose passes as tagLength says, with more conditions that its neighbours set: a
    // part of a table passes inside a table only, a summary inside a details element, ruby text
    // inside a ruby, a form not inside a
    // form, a table only when it is whole (tablesNotWhole), and an end tag only when the start
    // tag it belongs to did. Shown as text, a start tag takes its end tag with it: the writer's
    // characters stay, and nothing is closed that the page never opened.
    std::size_t pairedTagLength(std::size_t at)
    {
        std::size_t n = tagLength(t_.substr(0, lineEnd(at)), at, page_);
        bool end = false;
        const std::string name = elementNamed(t_, at, end);
        const unsigned traits = name.empty() ? 0 : HtmlElementTraits(name);
        if (traits == 0)
            return n;
        if (!end && tablePart(name) && !inTable())
            n = 0;
        // A summary passes in a details element that passed only, an image map's area in a map, a
        // medium's source in a medium or a picture: anywhere else it is no HTML.
        if (!end && (traits & kHtmlSummary) != 0 && !inside("details"))
            n = 0;
        if (!end && (traits & kHtmlVoid) != 0 && !insideOneOf(HtmlVoidStandsIn(name)))
            n = 0;
        // Ruby text passes right in a ruby only: one that passed on its line, with no block since,
        // which the nesting pass keeps open there.
        if (!end && (traits & kHtmlRubyText) != 0 && rubyOpenTill_ != lineEnd(at))
            n = 0;
        // A browser never shows what ruby's parentheses hold: they pass only closed on their line
        // round text alone ("<rp>(</rp>"), so that no word of the writer's goes into them.
        if (!end && n > 0 && (traits & kHtmlRubyText) != 0 && NeverShowsItsContent(name)) {
            const std::size_t next = t_.find('<', at + n);
            const THtmlTag closing = next < lineEnd(at) ? ReadHtmlTag(t_, next) : THtmlTag();
            if (closing.kind != THtmlTag::Kind::End || closing.name != name)
                n = 0;
        }
        if ((traits & kHtmlVoid) == 0)
            n = paired(name, traits, end, at, n);
        if (n > 0)
            followRuby(name, traits, end, at);
        return n;
    }

    // What a tag that passed does to the ruby open on its line: a block ends it, and so does an
    // end tag of an element opened before it, which the nesting pass ends it with.
    void followRuby(const std::string& name, unsigned traits, bool end, std::size_t at)
    {
        if (name == "ruby" && !end) {
            rubyOpenTill_ = lineEnd(at);
            insideRuby_.clear();
            return;
        }
        if (rubyOpenTill_ != lineEnd(at) || (traits & kHtmlVoid) != 0)
            return;
        const auto inside = std::find(insideRuby_.rbegin(), insideRuby_.rend(), name);
        if ((traits & (kHtmlBlock | kHtmlTablePart)) != 0 || (end && inside == insideRuby_.rend()))
            rubyOpenTill_ = npos;
        else if (end)
            insideRuby_.erase(inside.base() - 1, insideRuby_.end());
        else
            insideRuby_.push_back(name);
    }

    // What pairing a tag of an element with content with the others leaves of its length `n`.
    std::size_t paired(const std::string& name, unsigned traits, bool end, std::size_t at, std::size_t n)
    {
        std::vector<bool>& starts = open_[name];
        if (!end && (traits & kHtmlNotInItself) != 0 && std::find(starts.begin(), starts.end(), true) != starts.end())
            n = 0;
        if (!end && name == "table") {
            if (refuseEveryTable_ || tablesNotWhole_.count(at) > 0)
                n = 0;
            sawTable_ = sawTable_ || n > 0;
        }
        if (!end) {
            starts.push_back(n > 0);
            return n;
        }
        if (starts.empty())
            return n;
        const bool startPassed = starts.back();
        starts.pop_back();
        return startPassed ? n : 0;
    }

    // The tags of a verbatim block all pass; they open and close elements all the same.
    void noteVerbatimTag(std::size_t at)
    {
        bool end = false;
        const std::string name = elementNamed(t_, at, end);
        const unsigned traits = name.empty() ? 0 : HtmlElementTraits(name);
        if (traits == 0 || (traits & kHtmlVoid) != 0)
            return;
        std::vector<bool>& starts = open_[name];
        if (!end)
            starts.push_back(true);
        else if (!starts.empty())
            starts.pop_back();
    }

    // Whether the innermost `name` open passed.
    bool inside(const std::string& name)
    {
        const std::vector<bool>& open = open_[name];
        return !open.empty() && open.back();
    }

    bool inTable() { return inside("table"); }

    // Whether one of the elements `names` (separated by blanks) is open and passed; true for none.
    bool insideOneOf(std::string_view names)
    {
        bool any = names.empty();
        for (std::size_t from = 0; from < names.size() && !any;) {
            std::size_t end = names.find(' ', from);
            if (end == npos)
                end = names.size();
            any = inside(std::string(names.substr(from, end - from)));
            from = end + 1;
        }
        return any;
    }

    // Where the line that holds `at` ends; asked for ever later places.
    std::size_t lineEnd(std::size_t at)
    {
        if (lineEnd_ == npos || at > lineEnd_)
            lineEnd_ = std::min(FindAnyByte(t_, "\r\n", at), t_.size());
        return lineEnd_;
    }

    // Where the stretch of prose or verbatim text that holds `at` ends: at the next verbatim mark,
    // which no tag or comment reaches over. Asked for ever later places; the comment search below
    // is kept for the stretch.
    std::size_t stretchEnd(std::size_t at)
    {
        if (stretchEnd_ == npos || at > stretchEnd_) {
            stretchEnd_ = std::min(FindAnyByte(t_, kMarks, at), t_.size());
            noCommentEndFrom_ = npos;
        }
        return stretchEnd_;
    }

    // A whole comment, over lines if need be, read without an error.
    std::size_t commentLength(std::size_t at)
    {
        const std::size_t end = stretchEnd(at);
        // Once no comment ends after a point, none that starts later does: no second search.
        if (at >= noCommentEndFrom_)
            return 0;
        const THtmlTag tag = ReadHtmlTag(t_.substr(0, end), at);
        if (tag.end == npos)
            noCommentEndFrom_ = at;
        return tag.end != npos && tag.clean ? tag.end - at : 0;
    }

    // A link tag's address reaches the link as written, in a verbatim block too; an opening that
    // never closes on its line is the writer's text. So is one that would reach into or out of a
    // verbatim block: its "[" is sealed, since the marks are gone when the links are made.
    std::size_t linkOpeningLength(std::size_t at, bool& sealed)
    {
        if (tags::FindNoCase(t_.substr(at, 5), "[URL=") != 0)
            return 0;
        if (!openings_)
            openings_.emplace(t_);
        const std::size_t n = openings_->Length(at);
        if (n == 0 || FindAnyByte(t_.substr(at, n), kMarks) == npos)
            return n;
        sealed = true;
        return 1;
    }

    // Inside a verbatim block every tag and comment passes as written, however a browser takes it.
    std::size_t verbatimTagLength(std::size_t at, bool& sealed)
    {
        if (t_[at] == '[')
            return linkOpeningLength(at, sealed);
        sealed = true;
        if (t_[at] != '<')
            return 0;
        const std::size_t end = stretchEnd(at);
        if (nextGt_ == npos || nextGt_ < at)
            nextGt_ = std::min(t_.find('>', at), t_.size());
        // Every tag and comment ends in a ">".
        if (nextGt_ >= end)
            return 0;
        const bool comment = t_.substr(at, 4) == "<!--";
        if (comment && at >= noCommentEndFrom_)
            return 0;
        const THtmlTag tag = ReadHtmlTag(t_.substr(0, end), at);
        if (tag.kind == THtmlTag::Kind::Text || tag.end == npos) {
            if (comment)
                noCommentEndFrom_ = at;
            return 0;
        }
        noteVerbatimTag(at);
        return tag.end - at;
    }

    // Neighbouring text of one kind is one piece.
    void add(std::size_t from, std::size_t to, TProseKind kind, bool missingBlanks = false, bool sealed = false)
    {
        if (from >= to)
            return;
        if (kind != TProseKind::Markup && !spans_.empty() && spans_.back().kind == kind && spans_.back().to == from)
            spans_.back().to = to;
        else
            spans_.push_back({from, to, kind, missingBlanks, sealed});
    }

    std::string_view t_;
    const std::vector<std::string>& marks_;
    TProsePage page_;
    std::string stops_ = std::string("<&[") + kVerbatimOpen + kVerbatimClose;
    std::array<bool, 256> isStop_{}; // the bytes of stops_, looked up at each character
    std::size_t noCommentEndFrom_ = npos;
    std::size_t lineEnd_ = npos;
    std::size_t stretchEnd_ = npos;
    std::size_t nextGt_ = npos;
    std::size_t textTagEnd_ = 0; // the end of the last tag shown as text
    std::optional<tags::TLinkOpenings> openings_; // read at the first link opening
    // The start tags of elements with content still open, by element, innermost last: whether
    // each passed. An end tag belongs to the innermost one, as a browser pairs them.
    std::unordered_map<std::string, std::vector<bool>> open_;
    std::vector<Span> spans_;
    std::unordered_set<std::size_t> tablesNotWhole_;
    bool refuseEveryTable_ = false;
    bool sawTable_ = false;             // a table's start tag passed
    std::size_t rubyOpenTill_ = npos;   // the end of the line on which a ruby that passed is open
    std::vector<std::string> insideRuby_; // the elements opened in it since, innermost last
};

} // namespace

std::vector<TProsePiece> ProsePieces(std::string_view text, const std::vector<std::string>& keptMarks,
                                     TProsePage page)
{
    // A table shown as text may leave another not whole: an end tag of a part inside it belongs
    // to the table around it then. Each run shows more tables as text, never fewer; a text that
    // still shows new ones after a few runs (tables in tables, each broken by the one inside) has
    // every table shown as text, which leaves none of them broken, in linear time.
    constexpr int kRuns = 4;
    std::unordered_set<std::size_t> notWhole;
    for (int run = 0;; ++run) {
        TSplitter splitter(text, keptMarks, page, notWhole, run == kRuns);
        std::vector<TProsePiece> pieces = splitter.run();
        const std::unordered_set<std::size_t> more = splitter.tablesNotWhole();
        if (more.empty())
            return pieces;
        notWhole.insert(more.begin(), more.end());
    }
}

std::string MarkupAsWritten(const TProsePiece& piece, const std::vector<std::string>& customMarks)
{
    // A reference a browser reads as U+FFFD, in the text or in a value, is written so.
    const bool readsReferences = !piece.Text.empty() && (piece.Text[0] == '&' || piece.Text[0] == '<') &&
                                 piece.Text.substr(0, 4) != "<!--";
    const std::string spaced = piece.MissingBlanks ? spacedTag(piece.Text) : std::string(piece.Text);
    const std::string tag = readsReferences ? WithReplacementReferences(spaced) : spaced;
    if (!piece.Sealed || tag.find('[') == std::string::npos)
        return tag;
    std::string out;
    for (std::size_t i = 0; i < tag.size();) {
        // A custom tag's mark is expanded there as anywhere: it makes no link and runs nothing.
        if (const std::size_t mark = CustomMarkLengthAt(tag, i, customMarks); mark > 0) {
            out.append(tag, i, mark);
            i += mark;
            continue;
        }
        if (tag[i] != '[')
            out += tag[i];
        else
            out += "&#91;";
        ++i;
    }
    return out;
}

std::string TagWrittenAnew(const THtmlTag& read, std::string_view typed, TProsePage page)
{
    // The name in the letter case typed, which a browser reads as the same name.
    const std::string_view name = typed.substr(1, read.name.size());
    std::string out = "<" + std::string(name.size() == read.name.size() ? name : std::string_view(read.name));
    for (std::size_t k = 0; k < read.attributes.size(); ++k) {
        out += ' ';
        out += read.attributes[k];
        const std::string_view value = k < read.values.size() ? std::string_view(read.values[k]) : std::string_view();
        if (value.empty())
            continue;
        out += "=\"";
        for (const char c : value) {
            switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            case '[': out += "&#91;"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                    out += "&#" + std::to_string(static_cast<int>(c)) + ";";
                else
                    out += c;
            }
        }
        out += '"';
    }
    out += '>';
    return page == TProsePage::Book ? withTextForBook(std::move(out)) : out;
}

std::string EscapeProse(std::string_view text, const std::vector<std::string>& customMarks,
                        const std::function<std::string(std::string)>& eachText, TProsePage page,
                        bool keepVerbatim)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    bool inBlock = false;
    // The raw-text element open in a block written for pages (a script), whose text holds no
    // references: its text stays as written.
    std::string rawOpen;
    for (const TProsePiece& p : ProsePieces(text, MarksHoldingHtmlSigns(customMarks), page)) {
        const bool verbatim = p.Kind == TProseKind::Verbatim || p.InVerbatim;
        if (keepVerbatim && verbatim != inBlock) {
            out += verbatim ? kVerbatimOpen : kVerbatimClose;
            inBlock = verbatim;
        }
        if (p.InVerbatim && p.Kind == TProseKind::Markup && !p.Text.empty() && p.Text[0] == '<') {
            bool end = false;
            const std::string name = elementNamed(p.Text, 0, end);
            if (end && name == rawOpen)
                rawOpen.clear();
            else if (!end && rawOpen.empty() && hasTrait(name, kHtmlRawText))
                rawOpen = name;
        }
        if (p.Kind == TProseKind::Markup) {
            out += page != TProsePage::Book ? MarkupAsWritten(p, customMarks)
                                            : withTextForBook(MarkupAsWritten(p, customMarks));
            continue;
        }
        std::string piece = p.Kind == TProseKind::Prose ? HtmlEscapeText(std::string(p.Text))
                            : rawOpen.empty()            ? WithReplacementReferences(p.Text)
                                                         : std::string(p.Text);
        out += eachText ? eachText(std::move(piece)) : piece;
    }
    if (inBlock)
        out += kVerbatimClose;
    return out;
}

std::string MarkVerbatim(std::string_view text, std::vector<std::pair<std::size_t, std::size_t>> ranges)
{
    std::sort(ranges.begin(), ranges.end());
    std::string out;
    out.reserve(text.size() + 2 * ranges.size());
    std::size_t at = 0;
    for (std::size_t k = 0; k < ranges.size();) {
        const std::size_t from = std::min(ranges[k].first, text.size());
        std::size_t to = std::min(ranges[k].second, text.size());
        for (++k; k < ranges.size() && ranges[k].first <= to; ++k)
            to = std::max(to, std::min(ranges[k].second, text.size()));
        if (from >= to || from < at)
            continue;
        out.append(text, at, from - at);
        out += kVerbatimOpen;
        out.append(text, from, to - from);
        out += kVerbatimClose;
        at = to;
    }
    out.append(text, at, std::string_view::npos);
    return out;
}

std::vector<std::string> MarksHoldingHtmlSigns(const std::vector<std::string>& marks)
{
    std::vector<std::string> kept;
    std::copy_if(marks.begin(), marks.end(), std::back_inserter(kept),
                 [](const std::string& m) { return m.find_first_of("<>&") != std::string::npos; });
    return kept;
}

} // namespace markup
