#include "markup/FinishedPage.h"

#include "core/ByteSearch.h"
#include "core/LinkRoutines.h"
#include "markup/GuardedParser.h"
#include "markup/HtmlTags.h"
#include "markup/MarkdownHtmlLines.h"
#include "markup/PageFreshStarts.h"
#include "markup/ParserText.h"
#include "markup/ProseHtml.h"
#include "markup/ReadingWithoutParser.h"

#include <gumbo.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

namespace markup {

namespace {

struct TSpan {
    std::size_t from;
    std::size_t to;
};

// The text without the verbatim marks and where the blocks they paired round lie in it, outermost
// only; a mark without its partner goes.
struct TMarkedText {
    std::string text;
    std::vector<TSpan> deliberate;
};

TMarkedText withoutMarks(std::string_view marked)
{
    TMarkedText out;
    if (FindAnyByte(marked, "\x0E\x0F") == std::string_view::npos) {
        out.text = std::string(marked);
        return out;
    }
    std::vector<bool> paired(marked.size(), false);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        if (marked[i] == kVerbatimOpen) {
            open.push_back(i);
        } else if (marked[i] == kVerbatimClose && !open.empty()) {
            paired[open.back()] = paired[i] = true;
            open.pop_back();
        }
    }
    out.text.reserve(marked.size());
    int depth = 0;
    std::size_t from = 0;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        const char c = marked[i];
        if (c != kVerbatimOpen && c != kVerbatimClose) {
            out.text += c;
            continue;
        }
        if (!paired[i])
            continue;
        if (c == kVerbatimOpen && depth++ == 0)
            from = out.text.size();
        else if (c == kVerbatimClose && --depth == 0 && out.text.size() > from)
            out.deliberate.push_back({from, out.text.size()});
    }
    return out;
}

// Elements whose content a browser reads as text up to their end tag. (A noscript too, in a browser
// that runs script; one that runs none, such as the e-book converter, reads its content as
// elements: what the writer typed there is shown as typed in both readings.)
bool rawTextElement(GumboTag t)
{
    switch (t) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_PLAINTEXT:
        return true;
    default:
        return false;
    }
}

bool blankText(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; });
}

// What the parser reads before each piece: a page's body begun.
constexpr std::string_view kBody = "<body>";
// How often a piece is read again for the noscript elements written on purpose that its reading
// finds one after another; past that it is read as one the parser gave up on.
constexpr int kNoscriptRounds = 16;

// One reading of the text: what of it the parser found that stays as written and what becomes the
// writer's text.
class TReading {
public:
    TReading(std::string_view text, const std::string& parsed, const std::vector<TSpan>& deliberate, TProsePage page)
        : t_(text), base_(parsed.data()), deliberate_(&deliberate), page_(page)
    {
    }

    // Reads `parsed` from `from` to `to` as a page of its own whose body it is, as a current browser
    // reads it. `parsed` is the text as this reader reads it: the same length, a "<" it takes for a
    // letter changed so that the parser reads none there.
    void read(std::size_t from, std::size_t to)
    {
        TParserFreeReading quick;
        if (ReadWithoutParser(t_, std::string_view(base_, t_.size()), from, to,
                              [this](std::size_t a, std::size_t b) { return wholeInDeliberate(a, b); }, page_, quick)) {
            for (const auto& [a, b] : quick.kept)
                kept.push_back({a, b});
            for (auto& [span, asHeld] : quick.rewritten)
                rewritten.push_back({{span.first, span.second}, std::move(asHeld)});
            contextBound = contextBound || quick.contextBound;
            leavesOpen = leavesOpen || quick.leavesOpen;
            return;
        }
        GumboOptions options = kGumboDefaultOptions;
        options.max_errors = 0;
        // A whole page, not a fragment: the parser's rules for a fragment keep an element of running
        // text typed in foreign content there ("<math><b>"), where a browser reading a page breaks
        // out of it. The body's own start tag comes first, so that nothing of the piece goes into a
        // head.
        const std::string_view piece(base_ + from, to - from);
        const TParserText given(piece);
        std::string page;
        page.reserve(kBody.size() + given.text().size());
        page.append(kBody).append(given.text());
        given_ = &given;
        from_ = from;
        text_ = page.data() + kBody.size();
        TGuardedReading reading;
        GumboOutput* out = nullptr;
        // A noscript written on purpose holds raw text for a browser that runs script, up to the
        // first end tag of its name, wherever that stands (in an attribute typed after it); the
        // parser, which reads its content as elements, is given that text with no "<" in it. Each
        // such noscript found may change how what follows is read, so the page is read again until
        // no more are found.
        for (int round = 0;; ++round) {
            reading = ReadHtmlGuarded(options, page);
            out = reading.output();
            if (out == nullptr || !rawNoscripts(out->root, page))
                break;
            if (round == kNoscriptRounds) {
                out = nullptr;
                break;
            }
        }
        if (out == nullptr) {
            unreadable = true;
            given_ = nullptr;
            return;
        }
        walk(out->root);
        given_ = nullptr;
    }

    std::vector<TSpan> kept;      // tags, comments and raw text that stay as written
    std::vector<TSpan> refused;   // tags that become the writer's text
    std::vector<std::pair<TSpan, std::string>> rewritten; // tags that pass, as the page holds them
    // Whether what was read holds an element whose judgment the elements open before it may change
    // (`contextBound`): one refused or passing with its end tag only, one a browser reads in its
    // own way (a form, a table, a select, a template, a noscript, foreign content). Whether an
    // element such as these may stay open or listed for reopening after what was read
    // (`leavesOpen`), which would change how the text after it is read.
    bool contextBound = false;
    bool leavesOpen = false;
    // Whether the parser gave up on what was read: none of its tags is then known to pass.
    bool unreadable = false;

private:
    // Where a piece the parser read starts and ends in the text: its pieces point into what it read
    // (a copy of an element a browser opens again points at the tag it copies).
    std::size_t at(const GumboStringPiece& piece) const
    {
        return from_ + given_->source(static_cast<std::size_t>(piece.data - text_));
    }
    std::size_t end(const GumboStringPiece& piece) const
    {
        return from_ + given_->sourceEnd(static_cast<std::size_t>(piece.data - text_) + piece.length);
    }
    // Whether the parser read `piece` in the body's start tag put before the text.
    bool beforeText(const GumboStringPiece& piece) const { return piece.data < text_; }

    // Blanks the content of each noscript written on purpose that the reading found and whose
    // content still holds a "<"; whether it blanked any.
    bool rawNoscripts(GumboNode* root, std::string& page) const
    {
        bool blanked = false;
        std::vector<GumboNode*> todo{root};
        while (!todo.empty()) {
            GumboNode* node = todo.back();
            todo.pop_back();
            if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
                continue;
            const GumboElement& e = node->v.element;
            if (e.tag_namespace == GUMBO_NAMESPACE_HTML && e.tag == GUMBO_TAG_NOSCRIPT && e.original_tag.length > 0 &&
                e.original_tag.data[0] == '<' && !beforeText(e.original_tag) &&
                wholeInDeliberate(at(e.original_tag), end(e.original_tag))) {
                const std::size_t from = static_cast<std::size_t>(e.original_tag.data - page.data()) + e.original_tag.length;
                const std::size_t to = RawTextEnd(page, from, "noscript");
                for (std::size_t i = page.find('<', from); i < to && i != std::string::npos; i = page.find('<', i + 1)) {
                    page[i] = ' ';
                    blanked = true;
                }
                continue;
            }
            for (unsigned k = e.children.length; k-- > 0;)
                todo.push_back(static_cast<GumboNode*>(e.children.data[k]));
        }
        return blanked;
    }

    bool wholeInDeliberate(std::size_t from, std::size_t to) const
    {
        auto it = std::upper_bound(deliberate_->begin(), deliberate_->end(), from,
                                   [](std::size_t at, const TSpan& s) { return at < s.from; });
        if (it == deliberate_->begin())
            return false;
        --it;
        return it->from <= from && to <= it->to;
    }

    // Whether the parser's element, its start tag read from the text, passes the rule. `tag` is
    // then the tag as a browser acts on it: its values with their references resolved, once.
    bool passes(const GumboElement& e, std::string_view source, bool& withEndTag, THtmlTag& tag) const
    {
        if (!passesRule(e, source, withEndTag, tag))
            return false;
        for (unsigned k = 0; k < e.attributes.length; ++k)
            tag.values[k] = static_cast<const GumboAttribute*>(e.attributes.data[k])->value;
        return true;
    }

    // The rule read on the values as typed.
    bool passesRule(const GumboElement& e, std::string_view source, bool& withEndTag, THtmlTag& tag) const
    {
        tag = ReadHtmlTag(source, 0, true);
        if (tag.kind != THtmlTag::Kind::Start || tag.end != source.size() || FindAnyByte(source, "\r\n") != npos)
            return false;
        // The attributes a browser acts on, as the parser read them, each value as typed: the rule
        // reads its character references once, as a browser does, whatever reads the tag.
        tag.attributes.clear();
        tag.values.clear();
        for (unsigned k = 0; k < e.attributes.length; ++k) {
            const auto* a = static_cast<const GumboAttribute*>(e.attributes.data[k]);
            std::string name = a->name;
            for (char& c : name)
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c | 0x20);
            tag.attributes.push_back(std::move(name));
            std::string_view typed(a->original_value.data, a->original_value.length);
            if (typed.size() >= 2 && (typed.front() == '"' || typed.front() == '\'') && typed.back() == typed.front())
                typed = typed.substr(1, typed.size() - 2);
            tag.values.emplace_back(typed);
        }
        switch (ProseTagUse(tag, page_)) {
        case TProseTagUse::Text: return false;
        case TProseTagUse::AsWritten: return true;
        case TProseTagUse::WithItsEndTag: break;
        }
        withEndTag = true;
        // An element that hides what it holds passes with its own end tag and nothing a reader would
        // lose between: blanks and void elements (a medium's sources).
        if (e.original_end_tag.length == 0)
            return false;
        for (unsigned k = 0; k < e.children.length; ++k) {
            const auto* child = static_cast<const GumboNode*>(e.children.data[k]);
            if (child->type == GUMBO_NODE_WHITESPACE)
                continue;
            if (child->type == GUMBO_NODE_TEXT &&
                blankText({child->v.text.original_text.data, child->v.text.original_text.length}))
                continue;
            if (child->type == GUMBO_NODE_ELEMENT && child->v.element.children.length == 0 &&
                (HtmlElementTraits(gumbo_normalized_tagname(child->v.element.tag)) & kHtmlVoid) != 0)
                continue;
            return false;
        }
        return true;
    }

    void walk(GumboNode* root)
    {
        // Depth first without recursion: a deep page makes no deep stack. `inNoscript`: a browser
        // that runs script reads what a noscript holds as text, which the parser reads as elements.
        std::vector<std::pair<GumboNode*, bool>> todo{{root, false}};
        while (!todo.empty()) {
            auto [node, inNoscript] = todo.back();
            todo.pop_back();
            if (node->type == GUMBO_NODE_COMMENT) {
                // A comment as written; what a parser reads as a broken one ("<!x>", "<?x>", "</3")
                // would hide the words in it.
                const GumboText& c = node->v.text;
                if (t_.substr(at(c.original_text), 4) == "<!--")
                    kept.push_back({at(c.original_text), end(c.original_text)});
                continue;
            }
            if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
                continue;
            const GumboElement& e = node->v.element;
            bool keep = true;
            bool bound = node != root && readsInItsOwnWay(e);
            if (node != root && e.tag_namespace == GUMBO_NAMESPACE_HTML && e.tag == GUMBO_TAG_FORM)
                leavesOpen = true; // the parser drops any later form until one is closed
            if (e.original_tag.length > 0 && e.original_tag.data[0] == '<' && !beforeText(e.original_tag)) {
                const std::size_t from = at(e.original_tag);
                const std::size_t to = end(e.original_tag);
                const std::string_view source = t_.substr(from, to - from);
                // The writer's tag that passes is written anew from what the parser read of it; an
                // end tag, which acts on no attribute, stays as typed.
                if (!wholeInDeliberate(from, to)) {
                    bool withEndTag = false;
                    THtmlTag read;
                    keep = !inNoscript && passes(e, source, withEndTag, read);
                    bound = bound || !keep || withEndTag;
                    if (keep)
                        rewritten.push_back({{from, to}, TagWrittenAnew(read, source, page_)});
                    else
                        refused.push_back({from, to});
                } else {
                    kept.push_back({from, to});
                }
                if (e.original_end_tag.length > 0 && e.original_end_tag.data[0] == '<')
                    (keep ? kept : refused).push_back({at(e.original_end_tag), end(e.original_end_tag)});
            }
            contextBound = contextBound || bound;
            // A formatting element a browser opens again after whatever closed it, until its own
            // end tag; an end tag that closes another element leaves it to be opened again.
            leavesOpen = leavesOpen || (bound && (e.original_end_tag.length == 0 || formatting(e)));
            const bool raw = keep && e.tag_namespace == GUMBO_NAMESPACE_HTML && rawTextElement(e.tag);
            const bool noscript = inNoscript || (e.tag_namespace == GUMBO_NAMESPACE_HTML && e.tag == GUMBO_TAG_NOSCRIPT);
            for (unsigned k = e.children.length; k-- > 0;) {
                auto* child = static_cast<GumboNode*>(e.children.data[k]);
                if (raw && (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE)) {
                    const GumboText& text = child->v.text;
                    kept.push_back({at(text.original_text), end(text.original_text)});
                    continue;
                }
                todo.push_back({child, noscript});
            }
        }
    }

    static bool formatting(const GumboElement& e)
    {
        if (e.tag_namespace != GUMBO_NAMESPACE_HTML)
            return false;
        switch (e.tag) {
        case GUMBO_TAG_A:
        case GUMBO_TAG_B:
        case GUMBO_TAG_BIG:
        case GUMBO_TAG_CODE:
        case GUMBO_TAG_EM:
        case GUMBO_TAG_FONT:
        case GUMBO_TAG_I:
        case GUMBO_TAG_NOBR:
        case GUMBO_TAG_S:
        case GUMBO_TAG_SMALL:
        case GUMBO_TAG_STRIKE:
        case GUMBO_TAG_STRONG:
        case GUMBO_TAG_TT:
        case GUMBO_TAG_U:
            return true;
        default:
            return false;
        }
    }

    static bool readsInItsOwnWay(const GumboElement& e)
    {
        if (e.tag_namespace != GUMBO_NAMESPACE_HTML)
            return true;
        switch (e.tag) {
        case GUMBO_TAG_FORM:
        case GUMBO_TAG_TABLE:
        case GUMBO_TAG_SELECT:
        case GUMBO_TAG_TEMPLATE:
        case GUMBO_TAG_NOSCRIPT:
            return true;
        default:
            return false;
        }
    }

    static constexpr std::size_t npos = std::string_view::npos;
    std::string_view t_;
    const char* base_;
    const TParserText* given_ = nullptr; // what the parser reads of the piece from `from_`
    const char* text_ = nullptr;         // where it starts in what the parser reads
    std::size_t from_ = 0;
    const std::vector<TSpan>* deliberate_;
    TProsePage page_;
};

void byStart(std::vector<TSpan>& spans)
{
    std::sort(spans.begin(), spans.end(), [](const TSpan& a, const TSpan& b) { return a.from < b.from; });
}

// Whether the "<" at `at` follows a backslash that escapes it (an odd run of backslashes).
bool escapedByBackslash(std::string_view text, std::size_t at)
{
    std::size_t n = 0;
    while (n < at && text[at - 1 - n] == '\\')
        ++n;
    return n % 2 == 1;
}

bool asciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool asciiAlnum(char c) { return asciiLetter(c) || (c >= '0' && c <= '9'); }

// Whether a complete character reference starts at the "&" at `at` ("&amp;", "&#62;").
bool referenceAt(std::string_view text, std::size_t at)
{
    std::size_t p = at + 1;
    if (p < text.size() && text[p] == '#')
        ++p;
    const std::size_t first = p;
    while (p < text.size() && asciiAlnum(text[p]) && p - first < 32)
        ++p;
    return p > first && p < text.size() && text[p] == ';';
}

// Whether the "<" at `at` may start markup a parser reads: a tag, a comment or a declaration. Not an
// end tag ("</b>"), which closes what it names or nothing and acts on no attribute (the page's
// nesting pass settles one that closes nothing), nor a "<" before a blank, a digit or a sign.
bool opensMarkup(std::string_view text, std::size_t at)
{
    if (at + 1 >= text.size())
        return false;
    const char c = text[at + 1];
    if (c == '/')
        return !(at + 2 < text.size() && asciiLetter(text[at + 2]));
    return asciiLetter(c) || c == '!' || c == '?';
}

// The length of the automatic link a CommonMark reader reads at the "<" at `at` ("<https://a.org/x>",
// "<ann@example.org>"), 0 when none starts there.
std::size_t autolinkLength(std::string_view text, std::size_t at)
{
    std::size_t p = at + 1;
    const auto end = [&text](std::size_t q) {
        while (q < text.size() && text[q] != '>') {
            const auto c = static_cast<unsigned char>(text[q]);
            if (c <= ' ' || c == '<' || c == 0x7F)
                return std::size_t(0);
            ++q;
        }
        return q < text.size() ? q + 1 : 0;
    };
    if (p < text.size() && asciiLetter(text[p])) {
        std::size_t q = p + 1;
        while (q < text.size() && q - p < 32 && (asciiAlnum(text[q]) || text[q] == '+' || text[q] == '.' || text[q] == '-'))
            ++q;
        if (q - p >= 2 && q < text.size() && text[q] == ':')
            if (const std::size_t e = end(q + 1); e > 0)
                return e - at;
    }
    // An e-mail address: a name of its signs, "@", a domain.
    std::size_t q = p;
    while (q < text.size() && (asciiAlnum(text[q]) || std::string_view(".!#$%&'*+/=?^_`{|}~-").find(text[q]) != std::string_view::npos))
        ++q;
    if (q == p || q >= text.size() || text[q] != '@')
        return 0;
    std::size_t r = q + 1;
    while (r < text.size() && (asciiAlnum(text[r]) || text[r] == '-' || text[r] == '.'))
        ++r;
    return r > q + 1 && r < text.size() && text[r] == '>' ? r + 1 - at : 0;
}

// Elements whose tags change how a parser reads what follows them (as text, as foreign content, out
// of order): the parser must see these, wherever they come from. Not a select: a current browser
// reads what it holds as it reads a body (an "<xmp>" there holds raw text), where the parser's
// older rules leave out most of it; the parser that does not see it reads it as a browser does.
bool changesTheReading(const std::string& name)
{
    static const char* const names[] = {"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes",
                                        "noscript", "plaintext", "svg", "math", "template", "table",
                                        "foreignobject", "desc", "mi", "mo", "mn", "ms", "mtext", "annotation-xml"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Whether a start tag of foreign content ("<svg", "<math", in any letter case) may stand in `t`.
bool opensForeignContent(std::string_view t)
{
    const auto startsWith = [&t](std::size_t at, std::string_view name) {
        if (t.size() - at < name.size())
            return false;
        for (std::size_t i = 0; i < name.size(); ++i)
            if ((t[at + i] | 0x20) != name[i])
                return false;
        return true;
    };
    for (std::size_t at = t.find('<'); at != std::string_view::npos; at = t.find('<', at + 1))
        if (startsWith(at + 1, "svg") || startsWith(at + 1, "math"))
            return true;
    return false;
}

// What the parser is given of a tag that lies whole in a block written as HTML on purpose: nothing,
// unless it changes how the rest is read. It stays as written whatever it holds, and a page of
// such HTML (a chapter in one "#HTML#" block, its elements never closed) costs the parser no deep
// tree: every "<" of it is read as a blank, so that an attribute's "<!--" or "<xmp>" starts
// nothing the browser does not start.
void hideDeliberateTags(const std::string& t, const std::vector<TSpan>& deliberate, std::string& parsed)
{
    // Where foreign content may be open, every tag of a block is given: a paragraph, a division,
    // emphasis and many more end foreign content in a browser ("<svg>...<p>"), and a tag hidden
    // would leave the text after it read as foreign content, which a browser no longer reads so.
    if (opensForeignContent(t))
        return;
    // A "<" after the text's last ">" starts no tag that ends: the parser is given none (below).
    const std::size_t lastGt = t.rfind('>');
    if (lastGt == std::string::npos)
        return;
    for (const TSpan& block : deliberate) {
        const std::string_view within = std::string_view(t).substr(0, block.to);
        for (std::size_t at = t.find('<', block.from); at < block.to && at < lastGt; at = t.find('<', at + 1)) {
            const THtmlTag tag = ReadHtmlTag(within, at, true);
            if ((tag.kind != THtmlTag::Kind::Start && tag.kind != THtmlTag::Kind::End) || tag.end == std::string_view::npos ||
                !tag.clean || changesTheReading(tag.name))
                continue;
            for (std::size_t i = at; i < tag.end; ++i)
                if (t[i] == '<')
                    parsed[i] = ' ';
            at = tag.end - 1;
        }
    }
}

} // namespace

std::string Deliberate(const std::string& html)
{
    if (html.find('<') == std::string::npos)
        return html;
    return kVerbatimOpen + html + kVerbatimClose;
}

namespace {

// The parser's reading of the whole text, `parsed` being what it is given. Where the writer opens
// elements line after line and never closes them, the parser's lists of open elements grow with
// the page and each new element is compared with them all: the text is read in pieces that start
// afresh at a line break where no markup is open. An element left open in one piece a browser
// keeps open, or opens again, in the next, which changes what is read there only for an element
// whose judgment depends on what stays open round it, on its own end tag or on what it holds: up
// to the last piece holding such an element the text is read as one, and all of it when that
// reading leaves such an element open to the pieces after it.
struct TPageReading {
    std::vector<TSpan> kept;
    std::vector<TSpan> refused;
    std::vector<std::pair<TSpan, std::string>> rewritten;
    bool unreadable = false;
    // Whether anything read is read otherwise according to the elements open round it (see
    // TReading::contextBound), or an end tag holds a "<" of its own.
    bool contextBound = false;
};

TPageReading readPage(std::string_view t, const std::string& parsed, const std::vector<TSpan>& deliberate,
                      TProsePage page)
{
    constexpr std::size_t kLeastPiece = 4 * 1024;
    std::size_t lastBound = std::string_view::npos;
    std::vector<std::size_t> starts = PageFreshStarts(parsed, kLeastPiece, lastBound);
    starts.insert(starts.begin(), 0);
    starts.push_back(parsed.size());
    const std::size_t pieces = starts.size() - 1;
    // From the last piece back, each on its own, up to the last that holds such an element.
    std::vector<TReading> readings;
    readings.reserve(pieces);
    std::size_t bound = 0; // the pieces before it are read as one
    for (std::size_t i = pieces; i-- > 0;) {
        TReading piece(t, parsed, deliberate, page);
        piece.read(starts[i], starts[i + 1]);
        const bool holdsBound = lastBound != std::string_view::npos && starts[i] <= lastBound && lastBound < starts[i + 1];
        if (!piece.contextBound && !holdsBound && i > 0) {
            readings.push_back(std::move(piece));
            continue;
        }
        bound = i + 1;
        if (i > 0) {
            piece = TReading(t, parsed, deliberate, page);
            piece.read(0, starts[bound]);
        }
        if (bound < pieces && piece.leavesOpen) {
            readings.clear();
            piece = TReading(t, parsed, deliberate, page);
            piece.read(0, parsed.size());
        }
        readings.push_back(std::move(piece));
        break;
    }
    TPageReading out;
    out.contextBound = lastBound != std::string_view::npos;
    for (TReading& r : readings) {
        out.unreadable = out.unreadable || r.unreadable;
        out.contextBound = out.contextBound || r.contextBound;
        out.kept.insert(out.kept.end(), r.kept.begin(), r.kept.end());
        out.refused.insert(out.refused.end(), r.refused.begin(), r.refused.end());
        out.rewritten.insert(out.rewritten.end(), std::make_move_iterator(r.rewritten.begin()),
                             std::make_move_iterator(r.rewritten.end()));
    }
    return out;
}

// One reading of the text `t` and what it makes of it: the tags refused and, of the other "<" that
// start markup no tag that stays accounts for, every one (`allStrays`) or the first only, shown as
// typed; `strays` tells how many there were, `refusals` how many tags were refused, `bound` whether
// the parser gave up or what it read is read otherwise according to the elements open round it.
// The blocks written as HTML on purpose lie in `deliberate`, and are moved to where they lie in the
// result.
std::string judgeOnce(const std::string& t, std::vector<TSpan>& deliberate, TProsePage page, TPageReader reader,
                      bool allStrays, std::size_t& strays, std::size_t& refusals, bool& bound)
{
    strays = 0;

    // What a CommonMark reader passes on as HTML: not its automatic links, which are links of its own
    // making (kept where they lead to no script), nor a "<" after the backslash that escapes it, but
    // on a line it takes for HTML, where it reads no Markdown and passes the backslash on too.
    std::string markdownParsed; // a browser reads the text itself
    std::vector<TSpan> autolinks;
    if (reader == TPageReader::CommonMark) {
        markdownParsed = t;
        TMarkdownHtmlLines htmlLines;
        for (std::size_t line = 0; line < t.size();) {
            const std::size_t end = std::min(FindAnyByte(t, "\r\n", line), t.size());
            const bool html = htmlLines.next(std::string_view(t).substr(line, end - line));
            for (std::size_t at = t.find('<', line); at < end; at = t.find('<', at + 1)) {
                if (escapedByBackslash(t, at)) {
                    if (!html)
                        markdownParsed[at] = ' ';
                    continue;
                }
                const std::size_t n = autolinkLength(std::string_view(t).substr(0, end), at);
                if (n == 0 || AddressRunsScript(std::string_view(t).substr(at + 1, n - 2)))
                    continue;
                autolinks.push_back({at, at + n});
                markdownParsed[at] = ' ';
                at += n - 1;
            }
            line = end + 1;
        }
    }
    const std::string& parsed = reader == TPageReader::CommonMark ? markdownParsed : t;
    // What the parser is given differs from `parsed` only where no reader's markup may start, and
    // `parsed` still tells which "<" this reader takes for markup: a "<" the page's own text follows
    // with no ">" (on a page set inside a template, or on a Markdown line taken for HTML) is shown as
    // typed like any other.
    std::string forParser = parsed;
    hideDeliberateTags(t, deliberate, forParser);
    // A "<" with no ">" after it starts a tag the parser never finishes and drops, with what follows:
    // it is spared reading it as one tag of endless attributes, and the "<" is shown as typed below.
    const std::size_t lastGt = t.rfind('>');
    for (std::size_t at = t.find('<', lastGt == std::string::npos ? 0 : lastGt); at != std::string::npos; at = t.find('<', at + 1))
        forParser[at] = ' ';
    TPageReading reading = readPage(t, forParser, deliberate, page);
    bound = reading.unreadable || reading.contextBound;
    // Where the parser gave up, every "<" it would have judged there is shown as typed at once.
    allStrays = allStrays || reading.unreadable;
    std::vector<TSpan> kept = std::move(reading.kept);
    std::vector<TSpan> refused = std::move(reading.refused);
    refusals = refused.size();
    std::vector<std::pair<TSpan, std::string>> rewritten = std::move(reading.rewritten);
    if (reader == TPageReader::CommonMark)
        kept.insert(kept.end(), autolinks.begin(), autolinks.end());
    byStart(kept);
    byStart(refused);
    std::sort(rewritten.begin(), rewritten.end(),
              [](const auto& a, const auto& b) { return a.first.from < b.first.from; });

    const auto escapeLetter = [reader, &t](std::string& out, std::size_t at) {
        if (reader == TPageReader::CommonMark && escapedByBackslash(t, at))
            out.pop_back(); // "\<" shown as "<" whether a paragraph or a block of HTML holds it
        out += "&lt;";
    };
    std::string out;
    out.reserve(t.size() + t.size() / 16);
    // Each block's ends, in order, and where they stand in `out`.
    std::vector<std::size_t*> ends;
    for (TSpan& block : deliberate) {
        ends.push_back(&block.from);
        ends.push_back(&block.to);
    }
    const std::vector<TSpan> blocks = deliberate;
    std::size_t e = 0;
    const auto moveEnds = [&](std::size_t at) {
        for (; e < ends.size() && *ends[e] <= at; ++e)
            *ends[e] = out.size();
    };
    std::size_t k = 0, r = 0, w = 0, d = 0;
    std::size_t keptTo = 0; // the end of the kept spans begun so far
    for (std::size_t at = 0; at < t.size();) {
        moveEnds(at);
        while (r < refused.size() && refused[r].to <= at)
            ++r;
        if (r < refused.size() && refused[r].from == at) {
            // Its "<" shown as typed, and what follows then reads as text: a tag a later step made
            // may hold the escaped prose of several lines, which stays as escaped.
            const TSpan s = refused[r];
            for (std::size_t i = s.from; i < s.to; ++i) {
                moveEnds(i);
                if (t[i] == '<' && (reader == TPageReader::Browser || parsed[i] == '<'))
                    escapeLetter(out, i);
                else if (reader == TPageReader::Browser && t[i] == '>')
                    out += "&gt;";
                else if (reader == TPageReader::Browser && t[i] == '&' && !referenceAt(t, i))
                    out += "&amp;";
                else
                    out += t[i];
            }
            at = s.to;
            continue;
        }
        while (w < rewritten.size() && rewritten[w].first.from < at)
            ++w;
        if (w < rewritten.size() && rewritten[w].first.from == at) {
            out += rewritten[w].second;
            at = rewritten[w].first.to;
            keptTo = std::max(keptTo, at);
            continue;
        }
        while (k < kept.size() && kept[k].from <= at) {
            keptTo = std::max(keptTo, kept[k].to);
            ++k;
        }
        const char c = t[at];
        if (c == '<' && at >= keptTo && opensMarkup(t, at) && (reader == TPageReader::Browser || parsed[at] == '<')) {
            while (d < blocks.size() && blocks[d].to <= at)
                ++d;
            const bool inBlock = d < blocks.size() && blocks[d].from <= at;
            if (!inBlock && (strays++ == 0 || allStrays)) {
                escapeLetter(out, at);
                ++at;
                continue;
            }
        }
        if (c == '<') {
            out += c;
            ++at;
            continue;
        }
        // The text up to where anything of the above may next apply, as it stands.
        std::size_t next = std::min(t.find('<', at + 1), t.size());
        for (std::size_t q = r; q < refused.size(); ++q)
            if (refused[q].from > at) {
                next = std::min(next, refused[q].from);
                break;
            }
        if (w < rewritten.size())
            next = std::min(next, rewritten[w].first.from);
        if (e < ends.size())
            next = std::min(next, std::max(*ends[e], at + 1));
        out.append(t, at, next - at);
        at = next;
    }
    moveEnds(t.size());
    return out;
}

} // namespace

namespace {

// Every "<" of the text shown as typed: no tag, no comment, nothing of the text read as markup.
std::string everyTagAsTyped(const std::string& t)
{
    std::string out;
    out.reserve(t.size() + t.size() / 16);
    for (const char c : t)
        out += c == '<' ? std::string_view("&lt;") : std::string_view(&c, 1);
    return out;
}

// `bound` is then whether the last reading was bound to the elements open round what it read.
std::string judged(std::string_view marked, TProsePage page, TPageReader reader, bool keepBlocks, bool& bound)
{
    bound = true;
    TMarkedText m = withoutMarks(marked);
    if (m.text.find('<') == std::string::npos) {
        bound = false;
        return std::move(m.text);
    }
    // A "<" that starts no tag the parser kept may have started one it dropped, whose text then held
    // tags of the writer's ("<a title=\" and <i>kept</i>", its quote never closed), and a tag shown as
    // typed may have begun what hid more of the text from the parser (a raw text, a comment): once
    // they are shown as typed, the text is read again, until a reading changes nothing. A few
    // readings settle what a writer's slip leaves; from the fourth on, every such "<" is shown as
    // typed at once. A text that a few more still do not settle is shown as typed whole.
    constexpr int kAllStrays = 4;
    constexpr int kReadings = 8;
    std::string t = std::move(m.text);
    for (int reading = 1;; ++reading) {
        std::size_t strays = 0;
        std::size_t refusals = 0;
        std::string out = judgeOnce(t, m.deliberate, page, reader, reading >= kAllStrays, strays, refusals, bound);
        if (strays == 0 && refusals == 0) {
            if (!keepBlocks)
                return out;
            std::vector<std::pair<std::size_t, std::size_t>> blocks;
            blocks.reserve(m.deliberate.size());
            for (const TSpan& b : m.deliberate)
                blocks.emplace_back(b.from, b.to);
            return MarkVerbatim(out, std::move(blocks));
        }
        if (reading == kReadings) {
            bound = true;
            return everyTagAsTyped(out);
        }
        t = std::move(out);
    }
}

} // namespace

std::string JudgeFinishedPage(std::string_view marked, TProsePage page, TPageReader reader)
{
    bool bound = false;
    return judged(marked, page, reader, false, bound);
}

std::string JudgeKeepingBlocks(std::string_view marked, TProsePage page, bool& judgeAgain)
{
    return judged(marked, page, TPageReader::Browser, true, judgeAgain);
}

std::string WithoutVerbatimMarks(std::string_view marked)
{
    std::string out(marked);
    std::erase_if(out, [](char c) { return c == kVerbatimOpen || c == kVerbatimClose; });
    return out;
}

} // namespace markup
