#include "markup/FinishedPage.h"

#include "markup/HtmlTags.h"
#include "markup/ProseHtml.h"

#include <gumbo.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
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
    if (marked.find_first_of("\x0E\x0F") == std::string_view::npos) {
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

// Gumbo's memory, taken from blocks freed together once the tree is read: nothing of the tree is
// freed one node at a time (and no walk of a deep tree frees it).
class TArena {
public:
    static void* allocate(void* self, std::size_t size) { return static_cast<TArena*>(self)->take(size); }
    static void deallocate(void*, void*) {}

private:
    void* take(std::size_t size)
    {
        size = (size + 15) & ~std::size_t(15);
        if (blocks_.empty() || left_ < size) {
            const std::size_t n = std::max<std::size_t>(size, 256 * 1024);
            blocks_.emplace_back(new char[n]);
            next_ = blocks_.back().get();
            left_ = n;
        }
        void* p = next_;
        next_ += size;
        left_ -= size;
        return p;
    }
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    std::size_t left_ = 0;
};

// Elements whose content a browser reads as text up to their end tag.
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

// One reading of the text: what of it the parser found that stays as written and what becomes the
// writer's text.
class TReading {
public:
    TReading(std::string_view text, const std::vector<TSpan>& deliberate, TProsePage page)
        : t_(text), deliberate_(deliberate), page_(page)
    {
    }

    // `parsed` is the text as this reader reads it: the same length, a "<" it takes for a letter
    // changed so that the parser reads none there.
    void read(const std::string& parsed)
    {
        TArena arena;
        GumboOptions options = kGumboDefaultOptions;
        options.allocator = &TArena::allocate;
        options.deallocator = &TArena::deallocate;
        options.userdata = &arena;
        options.max_errors = 0;
        options.fragment_context = GUMBO_TAG_BODY;
        options.fragment_namespace = GUMBO_NAMESPACE_HTML;
        GumboOutput* out = gumbo_parse_with_options(&options, parsed.data(), parsed.size());
        walk(out->root);
    }

    std::vector<TSpan> kept;      // tags, comments and raw text that stay as written
    std::vector<TSpan> refused;   // tags that become the writer's text
    std::vector<std::pair<TSpan, std::string>> rewritten; // tags that pass, as the page holds them

private:
    bool wholeInDeliberate(std::size_t from, std::size_t to) const
    {
        auto it = std::upper_bound(deliberate_.begin(), deliberate_.end(), from,
                                   [](std::size_t at, const TSpan& s) { return at < s.from; });
        if (it == deliberate_.begin())
            return false;
        --it;
        return it->from <= from && to <= it->to;
    }

    // Whether the parser's element, its start tag read from the text, passes the rule.
    bool passes(const GumboElement& e, std::string_view source) const
    {
        THtmlTag tag = ReadHtmlTag(source, 0, true);
        if (tag.kind != THtmlTag::Kind::Start || tag.end != source.size() || source.find_first_of("\r\n") != npos)
            return false;
        // The attributes as the parser read them, references resolved: what a browser acts on.
        tag.attributes.clear();
        tag.values.clear();
        for (unsigned k = 0; k < e.attributes.length; ++k) {
            const auto* a = static_cast<const GumboAttribute*>(e.attributes.data[k]);
            std::string name = a->name;
            for (char& c : name)
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c | 0x20);
            tag.attributes.push_back(std::move(name));
            tag.values.emplace_back(a->value);
        }
        switch (ProseTagUse(tag, page_)) {
        case TProseTagUse::Text: return false;
        case TProseTagUse::AsWritten: return true;
        case TProseTagUse::WithItsEndTag: break;
        }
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
                const GumboText& c = node->v.text;
                kept.push_back({c.start_pos.offset, c.start_pos.offset + c.original_text.length});
                continue;
            }
            if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
                continue;
            const GumboElement& e = node->v.element;
            bool keep = true;
            if (e.original_tag.length > 0 && e.original_tag.data[0] == '<') {
                const std::size_t from = e.start_pos.offset;
                const std::size_t to = from + e.original_tag.length;
                const std::string_view source = t_.substr(from, to - from);
                if (!wholeInDeliberate(from, to)) {
                    keep = !inNoscript && passes(e, source);
                    if (keep) {
                        std::string asHeld = TagAsPageHoldsIt(source, page_);
                        if (asHeld != source)
                            rewritten.push_back({{from, to}, std::move(asHeld)});
                        else
                            kept.push_back({from, to});
                    } else {
                        refused.push_back({from, to});
                    }
                } else {
                    kept.push_back({from, to});
                }
                if (e.original_end_tag.length > 0 && e.original_end_tag.data[0] == '<') {
                    const std::size_t endFrom = e.end_pos.offset;
                    (keep ? kept : refused).push_back({endFrom, endFrom + e.original_end_tag.length});
                }
            }
            const bool raw = keep && e.tag_namespace == GUMBO_NAMESPACE_HTML && rawTextElement(e.tag);
            const bool noscript = inNoscript || (e.tag_namespace == GUMBO_NAMESPACE_HTML && e.tag == GUMBO_TAG_NOSCRIPT);
            for (unsigned k = e.children.length; k-- > 0;) {
                auto* child = static_cast<GumboNode*>(e.children.data[k]);
                if (raw && (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE)) {
                    const GumboText& text = child->v.text;
                    kept.push_back({text.start_pos.offset, text.start_pos.offset + text.original_text.length});
                    continue;
                }
                todo.push_back({child, noscript});
            }
        }
    }

    static constexpr std::size_t npos = std::string_view::npos;
    std::string_view t_;
    const std::vector<TSpan>& deliberate_;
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

} // namespace

std::string Deliberate(const std::string& html)
{
    if (html.find('<') == std::string::npos)
        return html;
    return kVerbatimOpen + html + kVerbatimClose;
}

std::string JudgeFinishedPage(std::string_view marked, TProsePage page, TPageReader reader)
{
    TMarkedText m = withoutMarks(marked);
    const std::string& t = m.text;
    if (t.find('<') == std::string::npos)
        return std::move(m.text);

    TReading reading(t, m.deliberate, page);
    reading.read(t);
    std::vector<TSpan> kept = std::move(reading.kept);
    std::vector<TSpan> refused = std::move(reading.refused);
    std::vector<std::pair<TSpan, std::string>> rewritten = std::move(reading.rewritten);
    if (reader == TPageReader::CommonMark) {
        // The post's tags already stand with their blanks, and no book reads it.
        for (const auto& [span, asHeld] : rewritten)
            kept.push_back(span);
        rewritten.clear();
        // In a paragraph the reader takes "\<" for a "<" shown as typed, and what stands after it
        // for text; in a block of HTML it passes both on as written. A "<" is kept only where both
        // readings keep it.
        std::string inParagraph = t;
        bool any = false;
        for (std::size_t at = inParagraph.find('<'); at != std::string::npos; at = inParagraph.find('<', at + 1))
            if (escapedByBackslash(t, at)) {
                inParagraph[at] = ' ';
                any = true;
            }
        if (any) {
            TReading second(t, m.deliberate, page);
            second.read(inParagraph);
            refused.insert(refused.end(), second.refused.begin(), second.refused.end());
            // A tag kept in the first reading that the second refuses is refused: the refusal wins
            // below. Kept spans of the second reading alone hold no "<" the first did not read.
        }
    }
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
    std::size_t k = 0, r = 0, w = 0, d = 0;
    std::size_t keptTo = 0; // the end of the kept spans begun so far
    for (std::size_t at = 0; at < t.size();) {
        while (r < refused.size() && refused[r].to <= at)
            ++r;
        if (r < refused.size() && refused[r].from == at) {
            // Its "<" shown as typed, and what follows then reads as text: a tag a later step made
            // may hold the escaped prose of several lines, which stays as escaped.
            const TSpan s = refused[r];
            for (std::size_t i = s.from; i < s.to; ++i)
                if (t[i] == '<')
                    escapeLetter(out, i);
                else
                    out += t[i];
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
        if (c == '<' && at >= keptTo) {
            while (d < m.deliberate.size() && m.deliberate[d].to <= at)
                ++d;
            const bool inBlock = d < m.deliberate.size() && m.deliberate[d].from <= at;
            if (!inBlock) {
                escapeLetter(out, at);
                ++at;
                continue;
            }
        }
        out += c;
        ++at;
    }
    return out;
}

} // namespace markup
