#include "markup/HtmlNesting.h"

#include "chapters/TagVocabulary.h"
#include "markup/FinishedPage.h"
#include "markup/HtmlTags.h"
#include "markup/HtmlVocabulary.h"
#include "markup/ProseHtml.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace markup {

namespace {

constexpr std::size_t npos = std::string::npos;

std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool is(const std::string& name, unsigned traits) { return (HtmlElementTraits(name) & traits) != 0; }

// The elements the pass places: those of running text, blocks and the parts of tables. Form
// controls and the elements of a document's frame go through untouched, as text does.
bool placed(const std::string& n)
{
    return is(n, kHtmlInline | kHtmlBlock | kHtmlTablePart) && !is(n, kHtmlFormControl | kHtmlFrame);
}

// Elements of running text: they stand in a paragraph.
bool isInline(const std::string& n) { return is(n, kHtmlInline) && !is(n, kHtmlVoid); }

// Lists: what stands in them stands in list items.
bool isList(const std::string& n) { return is(n, kHtmlList); }

// Blocks that hold text only: another block opened inside one ends it first.
bool holdsTextOnly(const std::string& n) { return is(n, kHtmlTextOnly); }

bool rowGroup(const std::string& n) { return is(n, kHtmlRowGroup); }

// How deep the pass lets elements nest. Readers of pages stop far deeper than this (the e-book
// converter cuts a book at about 255 levels and leaves out all after), and no text the writer
// means needs more: blocks in blocks; of them, those that set their text in from the sides
// (quotations, lists) only as deep as leaves a printed page's line room for its words; inline
// elements in a paragraph.
constexpr std::size_t kMaxBlocks = 32;
constexpr std::size_t kMaxIndents = 8;
constexpr std::size_t kMaxInline = 32;
// Past the bounds the pass still follows the blocks and inline elements left out, so that each
// ends what it would have ended; past these it only counts them, and the cost of a tag stays
// the same however deep the text goes.
constexpr std::size_t kMaxOpenBlocks = 128;
constexpr std::size_t kMaxOpenInline = 128;
// Of the formatting elements of one name, this many at most go on in the next paragraph: a text
// that opens "<font color=...>" of its own in every line and closes none grows no longer with each
// line, and the outer ones of other names still go on.
constexpr std::size_t kCarriedOfAName = 3;

// How many levels the parts of a block `name` take inside it: a table's row group, row and cell,
// a list's item, a details element's summary.
std::size_t partsDepth(const std::string& name)
{
    if (name == "table")
        return 3;
    return is(name, kHtmlList) || name == "dl" || name == "details" ? 1 : 0;
}

// Whether `part` is a part of a `container` that stands in one only: a list item in a list, a term
// or its description in a description list, a summary in a details element.
bool standsIn(const std::string& part, const std::string& container)
{
    if (is(part, kHtmlListItem))
        return is(container, kHtmlList);
    if (is(part, kHtmlTerm))
        return container == "dl";
    if (is(part, kHtmlSummary))
        return container == "details";
    return false;
}

// The name of an element opened as `written`, as written there: up to a blank of any kind a browser
// reads there ("<b\ftitle=x>" names "b"), a "/" or the ">".
std::string writtenName(const std::string& written)
{
    std::size_t j = 1;
    while (j < written.size() && written.find_first_of(" \t\n\r\f/>", j) != j)
        ++j;
    return written.substr(1, j - 1);
}

// The start tag `written` as it is opened again in a later paragraph: without its id, which names
// one element of the page only.
std::string reopenedCopy(const std::string& written)
{
    const THtmlTag tag = ReadHtmlTag(written, 0);
    if (std::find(tag.attributes.begin(), tag.attributes.end(), "id") == tag.attributes.end())
        return written;
    std::string copy = "<" + writtenName(written);
    for (std::size_t k = 0; k < tag.attributes.size(); ++k) {
        if (tag.attributes[k] == "id")
            continue;
        copy += ' ' + tag.attributes[k];
        if (k < tag.values.size() && !tag.values[k].empty()) {
            std::string value;
            for (const char c : tag.values[k])
                value += c == '"' ? std::string("&quot;") : std::string(1, c);
            copy += "=\"" + value + '"';
        }
    }
    return copy + ">";
}

// What a browser compares to find an element opened a fourth time: its name and attributes, in
// any order.
std::string kindOf(const THtmlTag& tag)
{
    std::vector<std::string> attributes;
    for (std::size_t k = 0; k < tag.attributes.size(); ++k)
        attributes.push_back(tag.attributes[k] + '=' + (k < tag.values.size() ? tag.values[k] : std::string()));
    std::sort(attributes.begin(), attributes.end());
    std::string kind = tag.name;
    for (const std::string& a : attributes)
        kind += '\x1F' + a;
    return kind;
}

// Whether a formatting element of the kind `inner` opened inside one of the kind `outer`, of the
// same name, shows all the outer one adds to the text it holds: every attribute of the outer one
// the inner one has too, with the same value, or with one of its own for what the inner value
// replaces (a colour, a face, a size, a title, a language, a direction). A class or a style
// adds to the outer one's.
bool showsAllOf(const std::string& inner, const std::string& outer)
{
    static const std::string_view replaced[] = {"color", "face", "size", "title", "lang", "xml:lang", "dir"};
    const auto attributesOf = [](const std::string& kind) {
        std::vector<std::pair<std::string_view, std::string_view>> list;
        std::size_t at = kind.find('\x1F');
        while (at != std::string::npos) {
            const std::size_t next = kind.find('\x1F', at + 1);
            const std::string_view a = std::string_view(kind).substr(at + 1, next == std::string::npos ? next : next - at - 1);
            const std::size_t eq = a.find('=');
            list.emplace_back(a.substr(0, eq), a.substr(eq + 1));
            at = next;
        }
        return list;
    };
    const auto in = attributesOf(inner);
    for (const auto& [name, value] : attributesOf(outer)) {
        if (name == "id")
            continue; // not opened again
        const auto same = std::find_if(in.begin(), in.end(), [&name](const auto& a) { return a.first == name; });
        if (same == in.end())
            return false;
        if (same->second != value && std::find(std::begin(replaced), std::end(replaced), name) == std::end(replaced))
            return false;
    }
    return true;
}

} // namespace

// The line as text and tags, read as a browser reads them: a comment, an element of raw text
// (a script, a style) and the content of an element that hides it (a closed dialog, a video's
// fallback) are neither text nor tags, and may go on over lines; "<" that starts no tag ("a < b")
// is text; so is a tag of an element the pass does not place, which goes through untouched.
// A tag that does not end on its line would read on into the pass's own tags: its "<" is text, and
// written as such.
std::vector<THtmlNesting::Token> THtmlNesting::tokens(const std::string& line)
{
    std::vector<Token> out;
    std::string text;
    std::size_t i = 0;
    // Every tag and comment ends in a ">": past the last one, a "<" is read only as far as it
    // takes to tell what it would start, so that a line of many "<" costs no more than its length.
    const std::size_t lastGt = line.rfind('>');
    const auto flush = [&] {
        if (!text.empty())
            out.push_back({std::move(text), {}, false});
        text.clear();
    };
    // Whether what is read at `to` lies in a block written on purpose: the verbatim marks read up to
    // there counted.
    std::size_t counted = 0;
    const auto marked = [&](std::size_t to) {
        for (; counted < to; ++counted) {
            if (line[counted] == kVerbatimOpen)
                ++markDepth_;
            else if (line[counted] == kVerbatimClose && markDepth_ > 0)
                --markDepth_;
        }
        return markDepth_ > 0;
    };
    const auto opaque = [&](std::size_t to) {
        flush();
        Token t{line.substr(i, to - i), {}, false};
        t.opaque = true;
        out.push_back(std::move(t));
        i = to;
    };
    while (i < line.size()) {
        if (!opaqueUntil_.empty()) {
            // The rest of a comment or of raw text that an earlier tag began.
            const std::size_t at = tags::FindNoCase(line, opaqueUntil_, i);
            if (at == std::string::npos) {
                opaque(line.size());
                break;
            }
            std::size_t to = at + opaqueUntil_.size();
            if (opaqueUntil_ != "-->") {
                const std::size_t gt = line.find('>', to);
                to = gt == std::string::npos ? line.size() : gt + 1;
            }
            opaqueUntil_.clear();
            opaque(to);
            continue;
        }
        if (line[i] != '<') {
            const std::size_t next = std::min(line.find('<', i), line.size());
            text.append(line, i, next - i);
            i = next;
            continue;
        }
        const bool mayEnd = lastGt != std::string::npos && lastGt > i;
        const THtmlTag tag = ReadHtmlTag(mayEnd ? std::string_view(line) : std::string_view(line).substr(0, i + 4), i);
        using Kind = THtmlTag::Kind;
        if (tag.kind == Kind::Text) {
            text += line[i++];
            continue;
        }
        if (tag.kind == Kind::Comment) {
            if (tag.end == std::string::npos)
                opaqueUntil_ = "-->";
            opaque(tag.end == std::string::npos ? line.size() : tag.end);
            continue;
        }
        if (tag.end == std::string::npos) {
            text += "&lt;";
            ++i;
            continue;
        }
        const bool start = tag.kind == Kind::Start && !tag.selfClosing;
        const bool hides = start && HidesItsContent(tag);
        if (tag.kind == Kind::Other || (is(tag.name, kHtmlRawText) && !is(tag.name, kHtmlShownWhenAsked))) {
            if (start)
                opaqueUntil_ = "</" + tag.name;
            opaque(tag.end);
            continue;
        }
        const std::string& name = tag.name;
        if (!placed(name)) {
            text += line.substr(i, tag.end - i);
            i = tag.end;
            continue;
        }
        flush();
        Token t{line.substr(i, tag.end - i), name, tag.kind == Kind::End};
        t.marked = marked(i);
        t.selfClosing = tag.selfClosing;
        t.hides = hides;
        if (start && is(name, kHtmlFormatting))
            t.kind = kindOf(tag);
        out.push_back(std::move(t));
        i = tag.end;
        // What the element holds is not shown: read as a comment is, up to its end tag.
        if (hides)
            opaqueUntil_ = "</" + name;
    }
    flush();
    marked(line.size());
    return out;
}

namespace {

bool blank(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// The end tag of an element opened as `written`, in the letter case it was opened in.
std::string endTagOf(const std::string& written) { return "</" + writtenName(written) + ">"; }

// The end tag of an element opened as `written`; none for one the pass left out.
std::string closingOf(const std::string& written) { return written.empty() ? std::string() : endTagOf(written); }

bool endsInBreak(const std::string& s)
{
    std::size_t e = s.size();
    while (e > 0 && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return e >= 4 && lower(s.substr(e - 4, 4)) == "<br>";
}

} // namespace

THtmlNesting::THtmlNesting(THtmlNestingRules rules) : rules_(std::move(rules)) {}

std::string THtmlNesting::WithoutHiddenText(const std::string& line)
{
    const std::string until = opaqueUntil_;
    const int depth = markDepth_;
    std::string shown;
    for (const Token& t : tokens(line))
        if (!t.opaque)
            shown += t.text;
    opaqueUntil_ = until;
    markDepth_ = depth;
    return shown;
}

bool THtmlNesting::acceptsText() const
{
    if (blocks_.empty())
        return !rules_.Strict && !prose_ && !blockOnLine_;
    const Open& top = blocks_.back();
    // What a block left out holds stands in paragraphs of the pass, so that it runs into no text
    // around it.
    if (top.written.empty())
        return false;
    if (top.name == "blockquote")
        return !top.holdsParagraphs;
    return !isList(top.name);
}

void THtmlNesting::ensureParagraph()
{
    if (acceptsText())
        return;
    Open p;
    p.autoParagraph = true;
    if (!blocks_.empty() && isList(blocks_.back().name) && !blocks_.back().written.empty()) {
        p.name = "li";
        p.written = "<LI>";
    } else {
        p.name = "p";
        const bool first = prose_ && !firstUsed_ && !rules_.FirstParagraphOpen.empty();
        p.written = first ? rules_.FirstParagraphOpen : rules_.ParagraphOpen;
        if (prose_)
            firstUsed_ = true;
    }
    out_ += Deliberate(p.written);
    pushBlock(std::move(p));
}

void THtmlNesting::reopenInline()
{
    for (; inlineWritten_ < inline_.size(); ++inlineWritten_) {
        Open& o = inline_[inlineWritten_];
        o.hidden = hiddenInside(inlineWritten_);
        if (!o.hidden)
            out_ += o.marked ? Deliberate(o.written) : o.written;
    }
}

std::string THtmlNesting::inlineClosing(std::size_t k) const
{
    return inline_[k].hidden ? std::string() : closingOf(inline_[k].written);
}

bool THtmlNesting::hiddenInside(std::size_t k) const
{
    const Open& outer = inline_[k];
    if (!outer.carried || outer.written.empty())
        return false;
    // The next of its name, with only formatting elements between, which open again with it.
    std::size_t j = k + 1;
    while (j < inline_.size() && inline_[j].name != outer.name && inline_[j].carried)
        ++j;
    if (j == inline_.size() || inline_[j].name != outer.name || !inline_[j].carried || inline_[j].written.empty())
        return false;
    return showsAllOf(inline_[j].kind, outer.kind);
}

void THtmlNesting::closeInline()
{
    for (; inlineWritten_ > 0; --inlineWritten_)
        out_ += inlineClosing(inlineWritten_ - 1);
    for (Open& o : inline_)
        o.hidden = false;
    inline_.erase(std::remove_if(inline_.begin(), inline_.end(), [](const Open& o) { return !o.carried; }),
                  inline_.end());
    // Of the formatting elements of one name only the innermost few open again: a text that opens
    // "<b class=cN>" in every line and closes none would otherwise open all of them again in every
    // paragraph. Those of other names around them go on, as a browser carries them on.
    std::map<std::string, std::size_t> inside;
    for (std::size_t k = inline_.size(); k-- > 0;)
        if (++inside[inline_[k].name] > kCarriedOfAName)
            inline_[k].carried = false;
    inline_.erase(std::remove_if(inline_.begin(), inline_.end(), [](const Open& o) { return !o.carried; }),
                  inline_.end());
}

std::size_t THtmlNesting::inlineDepth() const
{
    std::size_t written = 0;
    for (std::size_t k = 0; k < inlineWritten_; ++k)
        written += inline_[k].written.empty() ? 0 : 1;
    return written;
}

void THtmlNesting::pushBlock(Open block)
{
    if (!block.written.empty()) {
        ++blocksWritten_;
        indentsWritten_ += is(block.name, kHtmlIndents) ? 1 : 0;
    }
    blocks_.push_back(std::move(block));
}

bool THtmlNesting::writes(const std::string& name) const
{
    // A part stands in its own container whatever the depth (the container left room for it), and
    // is left out with it.
    if (!blocks_.empty() && standsIn(name, blocks_.back().name))
        return !blocks_.back().written.empty();
    if (blocksWritten_ + 1 + partsDepth(name) > kMaxBlocks)
        return false;
    return !is(name, kHtmlIndents) || indentsWritten_ < kMaxIndents;
}

bool THtmlNesting::ignoring() const { return ignored_ > 0 || blocks_.size() >= kMaxOpenBlocks; }

void THtmlNesting::ignore(const std::string& name)
{
    ++tooDeep_[name];
    ++ignored_;
}

void THtmlNesting::endAutoParagraph()
{
    closeInline();
    if (!blocks_.empty() && blocks_.back().autoParagraph)
        closeBlock(blocks_.size() - 1);
}

void THtmlNesting::closeBlock(std::size_t index)
{
    closeInline();
    while (blocks_.size() > index) {
        const Open& top = blocks_.back();
        out_ += top.autoParagraph && top.name == "p" ? rules_.ParagraphClose : closingOf(top.written);
        popBlock();
    }
}

void THtmlNesting::endInline(const std::string& name, const std::string& endTag)
{
    const auto it = std::find_if(inline_.rbegin(), inline_.rend(), [&name](const Open& o) { return o.name == name; });
    if (it == inline_.rend())
        return;
    const std::size_t k = static_cast<std::size_t>(inline_.rend() - it) - 1;
    std::size_t closedTo = k + 1; // those from here on were written and are closed now
    if (k < inlineWritten_) {
        closedTo = inlineWritten_;
        for (; inlineWritten_ > k + 1; --inlineWritten_) {
            out_ += inlineClosing(inlineWritten_ - 1);
            inline_[inlineWritten_ - 1].hidden = false;
        }
        out_ += inline_[k].written.empty() || endTag.empty() ? closingOf(inline_[k].written) : endTag;
        inlineWritten_ = k;
    }
    // Those opened inside it end with it; a formatting element opens again where text comes.
    const auto from = inline_.begin() + static_cast<std::ptrdiff_t>(k);
    const auto closedEnd = inline_.begin() + static_cast<std::ptrdiff_t>(closedTo);
    inline_.erase(std::remove_if(from + 1, closedEnd, [](const Open& o) { return !o.carried; }), closedEnd);
    inline_.erase(from);
    // One of its name opened hidden outside it shows again from here: it and the formatting
    // elements after it open again, in their order, where the next text comes.
    std::size_t outer = k;
    while (outer > 0 && inline_[outer - 1].name != name)
        --outer;
    if (outer == 0 || !inline_[outer - 1].hidden || outer - 1 >= inlineWritten_)
        return;
    for (; inlineWritten_ > outer - 1; --inlineWritten_) {
        out_ += inlineClosing(inlineWritten_ - 1);
        inline_[inlineWritten_ - 1].hidden = false;
    }
}

void THtmlNesting::text(const std::string& s, bool phrasing)
{
    if (!phrasing) {
        out_ += s;
        return;
    }
    ensureParagraph();
    // A line of prose inside a block that an earlier line opened (a centred paragraph, a heading
    // over several lines) starts on a line of its own, as the writer wrote it, when the block
    // shows text before it.
    if (prose_ && !lineHadText_ && !blocks_.empty() && !blocks_.back().autoParagraph &&
        blocks_.back().name != "blockquote" && blocks_.back().line < line_ && !lastEndedInBreak_ &&
        blocks_.back().holdsText)
        out_ += Deliberate("<BR>");
    reopenInline();
    out_ += s;
    lineHadText_ = true;
    if (!blocks_.empty())
        blocks_.back().holdsText = true;
}

void THtmlNesting::popBlock()
{
    const bool heldText = blocks_.back().holdsText;
    if (!blocks_.back().written.empty()) {
        --blocksWritten_;
        indentsWritten_ -= is(blocks_.back().name, kHtmlIndents) ? 1 : 0;
    }
    blocks_.pop_back();
    if (heldText && !blocks_.empty())
        blocks_.back().holdsText = true;
    blockOnLine_ = true;
}

void THtmlNesting::startBlock()
{
    blockOnLine_ = true;
    closeInline();
    while (!blocks_.empty() && holdsTextOnly(blocks_.back().name))
        closeBlock(blocks_.size() - 1);
}

std::size_t THtmlNesting::innermost(const std::string& name, std::size_t above) const
{
    for (std::size_t k = blocks_.size(); k-- > above;)
        if (blocks_[k].name == name)
            return k;
    return npos;
}

std::size_t THtmlNesting::innermostOf(unsigned traits, std::size_t above) const
{
    for (std::size_t k = blocks_.size(); k-- > above;)
        if (is(blocks_[k].name, traits))
            return k;
    return npos;
}

std::size_t THtmlNesting::openBlockNamed(const std::string& name) const
{
    for (std::size_t k = blocks_.size(); k-- > 0;) {
        const std::string& open = blocks_[k].name;
        if (open == name)
            return k;
        // An end tag reaches no further than its table (a part's) or its cell (any other's).
        if (name != "table" && (open == "table" || (!is(name, kHtmlTablePart) && is(open, kHtmlCell))))
            return npos;
    }
    return npos;
}

std::size_t THtmlNesting::innermostRowGroup(std::size_t table) const
{
    for (std::size_t k = blocks_.size(); k-- > table + 1;)
        if (rowGroup(blocks_[k].name))
            return k;
    return table;
}

void THtmlNesting::openTablePart(const std::string& name, std::size_t table)
{
    closeInline();
    if (is(name, kHtmlRowPart)) {
        if (const std::size_t row = innermostOf(kHtmlRow, table + 1); row != npos) {
            closeBlock(row + 1);
        } else {
            // A cell stands in a row: one the writer left out is made, as a browser makes it.
            closeBlock(innermostRowGroup(table) + 1);
            // One left out with its table is made so too.
            const bool written = !blocks_[table].written.empty();
            Open made{"tr", written ? "<TR>" : ""};
            out_ += Deliberate(made.written);
            made.line = line_;
            pushBlock(std::move(made));
        }
    } else if (is(name, kHtmlRow)) {
        closeBlock(innermostRowGroup(table) + 1);
    } else {
        closeBlock(table + 1);
    }
}

std::vector<THtmlNesting::Open> THtmlNesting::endInsideRuby()
{
    std::size_t k = inlineWritten_;
    while (k > 0 && inline_[k - 1].name != "ruby")
        --k;
    if (k == 0)
        return {};
    for (; inlineWritten_ > k; --inlineWritten_) {
        out_ += inlineClosing(inlineWritten_ - 1);
        inline_[inlineWritten_ - 1].hidden = false;
    }
    std::vector<Open> after;
    std::copy_if(inline_.begin() + static_cast<std::ptrdiff_t>(k), inline_.end(), std::back_inserter(after),
                 [](const Open& o) { return o.carried; });
    inline_.resize(k);
    return after;
}

std::string THtmlNesting::Line(const std::string& line, bool prose)
{
    out_.clear();
    prose_ = prose;
    lineHadText_ = false;
    blockOnLine_ = false;
    ++line_;
    const std::vector<Token> all = tokens(line);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Token& t = all[i];
        const bool tablePart = !t.name.empty() && is(t.name, kHtmlTablePart) && !t.end;
        const std::size_t table = tablePart ? innermost("table") : npos;
        if (t.opaque) {
            text(t.text, false);
        } else if (t.name.empty()) {
            text(t.text, !blank(t.text));
        } else if (t.selfClosing) {
            // "<i/>", "<p/>": an element without content (as an e-book's XHTML reads it), which
            // nothing closes.
            if (is(t.name, kHtmlInline)) {
                ensureParagraph();
                out_ += t.text;
            } else {
                startBlock();
                out_ += t.text;
            }
        } else if (tablePart && ignoring()) {
            // A table past every bound: its cells' text stands in paragraphs where the table is.
            endAutoParagraph();
            if (!t.hides && !is(t.name, kHtmlVoid))
                ignore(t.name);
        } else if (table != npos) {
            // A part of a table ends the parts its place in the table closes, as a browser reads
            // them; a column or a column group has no place the pass keeps open. The parts of a
            // table on the page are all on it (the table left room for them); those of a table left
            // out are left out with it.
            openTablePart(t.name, table);
            const bool written = !blocks_[table].written.empty();
            if (written)
                out_ += t.text;
            if (!t.hides && !is(t.name, kHtmlVoid)) {
                Open part{t.name, written ? t.text : std::string()};
                part.line = line_;
                pushBlock(std::move(part));
            }
        } else if (t.hides && is(t.name, kHtmlBlock)) {
            // A closed dialog: it ends the paragraph as any block does, and what it holds follows
            // as hidden text, its end tag with it.
            startBlock();
            out_ += t.text;
        } else if (is(t.name, kHtmlVoid)) {
            if (is(t.name, kHtmlBlock))
                startBlock();
            else
                ensureParagraph();
            out_ += t.text;
        } else if (!t.end && !t.hides && isInline(t.name) && inline_.size() >= kMaxOpenInline) {
            ++inlineTooDeep_[t.name]; // past every bound an inline element is only counted
        } else if (!t.end && (t.hides || isInline(t.name))) {
            // A browser ends an open link before another link starts (a nobr before another
            // nobr): the page ends it there itself. Ruby text stands right in its ruby: the
            // elements opened since end before it and open again inside it.
            if (is(t.name, kHtmlOneOpen))
                endInline(t.name, {});
            const std::vector<Open> reopened = is(t.name, kHtmlRubyText) ? endInsideRuby() : std::vector<Open>();
            // Only a formatting element goes on where the next paragraph's text comes, and as a
            // browser keeps three of a kind at most, one opened while three of its kind are open
            // goes, with its end tag: it adds nothing but the same formatting again, which
            // HTML's readers old and new would close differently. A text that opens "<b and b>"
            // in every paragraph and closes none grows no longer with each line.
            Open o{t.name, t.text};
            o.kind = t.kind;
            o.marked = t.marked;
            o.carried = is(t.name, kHtmlFormatting);
            if ((o.carried && std::count_if(inline_.begin(), inline_.end(), [&o](const Open& e) {
                                  return !e.written.empty() && e.kind == o.kind;
                              }) >= 3) ||
                (!t.hides && inlineDepth() >= kMaxInline)) {
                o.written.clear();
                o.carried = false;
            } else {
                text(t.text, true);
                o.written = reopenedCopy(t.text);
            }
            if (!t.hides) {
                // One left out is in the output as soon as those before it are.
                const bool allWritten = inlineWritten_ == inline_.size();
                inline_.push_back(std::move(o));
                if (allWritten)
                    inlineWritten_ = inline_.size();
            }
            inline_.insert(inline_.end(), reopened.begin(), reopened.end());
        } else if (const auto deep = inlineTooDeep_.find(t.name);
                   t.end && deep != inlineTooDeep_.end() && deep->second > 0) {
            --deep->second; // the end of one past every bound goes too
        } else if (isInline(t.name) || t.hides) {
            endInline(t.name, t.text); // when its element is not open, the end tag goes
        } else if (!t.end && is(t.name, kHtmlNotInItself) && innermost(t.name) != npos) {
            continue; // a browser ignores a form opened inside a form
        } else if (!t.end) {
            // A start tag ends what it ends whether or not its block goes into the page.
            startBlock();
            if (ignoring()) {
                ignore(t.name);
                continue;
            }
            // A list item ends the one still open before it, as a browser reads them, and with
            // it the plain blocks opened inside it since (divisions, paragraphs); so do a term
            // and its description.
            if (const unsigned item = HtmlElementTraits(t.name) & (kHtmlListItem | kHtmlTerm); item != 0) {
                for (std::size_t k = blocks_.size(); k-- > 0;) {
                    const std::string& n = blocks_[k].name;
                    if (is(n, item)) {
                        closeBlock(k);
                        break;
                    }
                    if (!is(n, kHtmlPlainBlock))
                        break;
                }
            }
            // A block past the bounds is left out, and what it holds stands in paragraphs.
            const bool written = writes(t.name);
            Open b{t.name, written ? t.text : std::string()};
            b.line = line_;
            if (t.name == "blockquote") {
                // A quotation that ends on its own line may hold its text as it stands; one that
                // goes on holds paragraphs, one per line, as strict pages always want.
                int depth = 1;
                for (std::size_t j = i + 1; j < all.size() && depth > 0; ++j)
                    if (all[j].name == "blockquote" && !all[j].selfClosing)
                        depth += all[j].end ? -1 : 1;
                b.holdsParagraphs = rules_.Strict || depth > 0;
            }
            out_ += b.written;
            pushBlock(std::move(b));
        } else if (const auto deep = tooDeep_.find(t.name); deep != tooDeep_.end() && deep->second > 0) {
            // The end of one past every bound goes too, and ends the paragraph its text stood in.
            --deep->second;
            --ignored_;
            endAutoParagraph();
        } else if (std::size_t k = openBlockNamed(t.name); k != npos) {
            // A paragraph the pass opened for the text of a block left out ends with that block.
            if (blocks_[k].autoParagraph && k > 0 && blocks_[k - 1].written.empty() && blocks_[k - 1].name == t.name)
                --k;
            closeBlock(k + 1);
            if (!blocks_[k].written.empty())
                out_ += t.text;
            popBlock();
        }
    }
    // A line that ends inside a comment or hidden content closes nothing: its end tags would be
    // part of it.
    if (!opaqueUntil_.empty())
        return out_;
    closeInline();
    if (!blocks_.empty() && blocks_.back().autoParagraph)
        closeBlock(blocks_.size() - 1);
    lastEndedInBreak_ = endsInBreak(out_);
    return out_;
}

std::string THtmlNesting::Finish()
{
    out_.clear();
    // An element whose content the text left open ends with the text; a comment stays as it is.
    if (opaqueUntil_.rfind("</", 0) == 0)
        out_ += opaqueUntil_ + ">";
    opaqueUntil_.clear();
    closeBlock(0);
    inline_.clear();
    tooDeep_.clear();
    inlineTooDeep_.clear();
    ignored_ = 0;
    inlineWritten_ = 0;
    lastEndedInBreak_ = false;
    return out_;
}

} // namespace markup
