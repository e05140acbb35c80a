#include "markup/HtmlNesting.h"

#include "chapters/TagVocabulary.h"
#include "markup/HtmlTags.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace markup {

namespace {

std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool oneOf(const std::string& name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&name](const char* n) { return name == n; });
}

// Elements of running text: they may stand in a paragraph and are carried over a line's end.
bool isInline(const std::string& n)
{
    return oneOf(n, {"a",    "abbr",  "acronym", "b",     "bdi",  "bdo",   "big",    "cite",   "code",
                     "data", "del",   "dfn",     "em",    "font", "i",     "ins",    "kbd",    "mark",
                     "meter", "nobr", "progress", "q",    "rp",   "rt",    "ruby",   "s",      "samp",
                     "small", "span", "strike",  "strong", "sub", "sup",   "time",   "tt",     "u",
                     "var"});
}

bool isVoidText(const std::string& n) { return oneOf(n, {"br", "img", "wbr"}); }
bool isVoidBlock(const std::string& n) { return oneOf(n, {"hr"}); }

bool isBlock(const std::string& n)
{
    return oneOf(n, {"address", "article", "aside",  "blockquote", "caption", "center", "dd",     "details",
                     "dialog",  "div",     "dl",     "dt",         "fieldset", "figcaption", "figure", "footer",
                     "form",    "h1",      "h2",     "h3",         "h4",      "h5",     "h6",     "header",
                     "hgroup",  "legend",  "li",     "main",       "menu",    "nav",    "ol",     "p",
                     "pre",     "search",  "section", "summary",   "table",   "tbody",  "td",     "tfoot",
                     "th",      "thead",   "tr",     "ul"});
}

// Lists: what stands in them stands in list items.
bool isList(const std::string& n) { return oneOf(n, {"ul", "ol", "menu"}); }

// Blocks that hold text only: another block opened inside one ends it first.
bool holdsTextOnly(const std::string& n) { return oneOf(n, {"p", "h1", "h2", "h3", "h4", "h5", "h6", "pre", "address"}); }

// Elements whose content a browser reads as raw text, up to their end tag.
bool holdsRawText(const std::string& n) { return oneOf(n, {"script", "style"}); }

} // namespace

// The line as text and tags, read as a browser reads them: a comment and the content of a script
// or style element are neither text nor tags, and may go on over lines; "<" that starts no tag
// ("a < b") is text; so is a tag of an element the pass does not know, which goes through untouched.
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
            text += line[i++];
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
        if (tag.kind == Kind::Other || holdsRawText(tag.name)) {
            if (tag.kind == Kind::Start && !tag.selfClosing)
                opaqueUntil_ = "</" + tag.name;
            opaque(tag.end);
            continue;
        }
        const std::string& name = tag.name;
        if (!(isInline(name) || isBlock(name) || isVoidText(name) || isVoidBlock(name))) {
            text += line.substr(i, tag.end - i);
            i = tag.end;
            continue;
        }
        flush();
        Token t{line.substr(i, tag.end - i), name, tag.kind == Kind::End};
        t.selfClosing = tag.selfClosing;
        out.push_back(std::move(t));
        i = tag.end;
    }
    flush();
    return out;
}

namespace {

bool blank(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// The end tag of an element opened as `written`, in the letter case it was opened in.
std::string endTagOf(const std::string& written)
{
    std::size_t j = 1;
    while (j < written.size() && written[j] != ' ' && written[j] != '>' && written[j] != '\t' && written[j] != '/')
        ++j;
    return "</" + written.substr(1, j - 1) + ">";
}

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
    std::string shown;
    for (const Token& t : tokens(line))
        if (!t.opaque)
            shown += t.text;
    opaqueUntil_ = until;
    return shown;
}

bool THtmlNesting::acceptsText() const
{
    if (blocks_.empty())
        return !rules_.Strict && !prose_;
    const Open& top = blocks_.back();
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
    if (!blocks_.empty() && isList(blocks_.back().name)) {
        p.name = "li";
        p.written = "<LI>";
    } else {
        p.name = "p";
        const bool first = prose_ && !firstUsed_ && !rules_.FirstParagraphOpen.empty();
        p.written = first ? rules_.FirstParagraphOpen : rules_.ParagraphOpen;
        if (prose_)
            firstUsed_ = true;
    }
    out_ += p.written;
    blocks_.push_back(std::move(p));
}

void THtmlNesting::reopenInline()
{
    for (; inlineWritten_ < inline_.size(); ++inlineWritten_)
        out_ += inline_[inlineWritten_].written;
}

void THtmlNesting::closeInline()
{
    for (; inlineWritten_ > 0; --inlineWritten_)
        out_ += endTagOf(inline_[inlineWritten_ - 1].written);
    inline_.erase(std::remove_if(inline_.begin(), inline_.end(), [](const Open& o) { return !o.carried; }),
                  inline_.end());
}

void THtmlNesting::closeBlock(std::size_t index)
{
    closeInline();
    while (blocks_.size() > index) {
        const Open& top = blocks_.back();
        out_ += top.autoParagraph && top.name == "p" ? rules_.ParagraphClose : endTagOf(top.written);
        blocks_.pop_back();
    }
}

void THtmlNesting::endInline(const std::string& name, const std::string& endTag)
{
    const auto it = std::find_if(inline_.rbegin(), inline_.rend(), [&name](const Open& o) { return o.name == name; });
    if (it == inline_.rend())
        return;
    const std::size_t k = static_cast<std::size_t>(inline_.rend() - it) - 1;
    if (k < inlineWritten_) {
        for (; inlineWritten_ > k + 1; --inlineWritten_)
            out_ += endTagOf(inline_[inlineWritten_ - 1].written);
        out_ += endTag.empty() ? endTagOf(inline_[k].written) : endTag;
        inlineWritten_ = k;
    }
    inline_.erase(inline_.begin() + static_cast<std::ptrdiff_t>(k));
}

void THtmlNesting::text(const std::string& s, bool phrasing)
{
    if (!phrasing) {
        out_ += s;
        return;
    }
    ensureParagraph();
    // A line of prose inside a block that an earlier line opened (a centred paragraph, a heading
    // over several lines) starts on a line of its own, as the writer wrote it.
    if (prose_ && !lineHadText_ && !blocks_.empty() && !blocks_.back().autoParagraph &&
        blocks_.back().name != "blockquote" && blocks_.back().line < line_ && !lastEndedInBreak_)
        out_ += "<BR>";
    reopenInline();
    out_ += s;
    lineHadText_ = true;
}

std::string THtmlNesting::Line(const std::string& line, bool prose)
{
    out_.clear();
    prose_ = prose;
    lineHadText_ = false;
    ++line_;
    const std::vector<Token> all = tokens(line);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Token& t = all[i];
        if (t.opaque) {
            text(t.text, false);
        } else if (t.name.empty()) {
            text(t.text, !blank(t.text));
        } else if (t.selfClosing) {
            // "<i/>", "<p/>": an element without content (as an e-book's XHTML reads it), which
            // nothing closes.
            if (isVoidText(t.name) || isInline(t.name)) {
                ensureParagraph();
                out_ += t.text;
            } else {
                closeInline();
                while (!blocks_.empty() && holdsTextOnly(blocks_.back().name))
                    closeBlock(blocks_.size() - 1);
                out_ += t.text;
            }
        } else if (isInline(t.name) && !t.end) {
            // A browser ends an open link before another link starts (a nobr before another
            // nobr): the page ends it there itself.
            if (oneOf(t.name, {"a", "nobr"}))
                endInline(t.name, {});
            text(t.text, true);
            // As a browser does, an element opened a fourth time as written, its earlier ones
            // still open, is carried over a line's end three times only: a text that opens
            // "<b and b>" in every paragraph and closes none grows no longer with each line.
            int same = 0;
            for (auto it = inline_.rbegin(); it != inline_.rend(); ++it)
                if (it->carried && it->written == t.text && ++same == 3)
                    it->carried = false;
            inline_.push_back({t.name, t.text});
            inlineWritten_ = inline_.size();
        } else if (isInline(t.name)) {
            endInline(t.name, t.text); // when its element is not open, the end tag goes
        } else if (isVoidText(t.name)) {
            ensureParagraph();
            out_ += t.text;
        } else if (isVoidBlock(t.name)) {
            closeInline();
            while (!blocks_.empty() && holdsTextOnly(blocks_.back().name))
                closeBlock(blocks_.size() - 1);
            out_ += t.text;
        } else if (!t.end) {
            closeInline();
            while (!blocks_.empty() && holdsTextOnly(blocks_.back().name))
                closeBlock(blocks_.size() - 1);
            // A list item ends the one still open before it, as a browser reads them, and with
            // it the divisions and paragraphs opened inside it since; so do dd and dt.
            if (oneOf(t.name, {"li", "dd", "dt"})) {
                for (std::size_t k = blocks_.size(); k-- > 0;) {
                    const std::string& n = blocks_[k].name;
                    if (t.name == "li" ? n == "li" : oneOf(n, {"dd", "dt"})) {
                        closeBlock(k);
                        break;
                    }
                    if (!oneOf(n, {"address", "div", "p"}))
                        break;
                }
            }
            Open b{t.name, t.text};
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
            out_ += t.text;
            blocks_.push_back(std::move(b));
        } else {
            const auto it = std::find_if(blocks_.rbegin(), blocks_.rend(), [&t](const Open& o) { return o.name == t.name; });
            if (it == blocks_.rend())
                continue;
            const std::size_t k = static_cast<std::size_t>(blocks_.rend() - it) - 1;
            closeBlock(k + 1);
            out_ += t.text;
            blocks_.pop_back();
        }
    }
    // A line that ends inside a comment closes nothing: its end tags would be part of the comment.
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
    opaqueUntil_.clear();
    closeBlock(0);
    inline_.clear();
    inlineWritten_ = 0;
    lastEndedInBreak_ = false;
    return out_;
}

} // namespace markup
