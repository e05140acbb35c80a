#include "markup/MarkdownSpans.h"

#include "chapters/TagVocabulary.h"
#include "platform/Utf8.h"

#include <QChar>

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

namespace {

// What a character beside a sign of emphasis is to a reader. A symbol ("+", an emoji) is
// punctuation to some readers and not to others: it is both.
enum TCharClass : unsigned { kBlank = 1, kPunctuation = 2, kOther = 4 };

unsigned classOf(char32_t c)
{
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f')
        return kBlank;
    if (c < 0x80)
        return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E)
                   ? kPunctuation
                   : kOther;
    switch (QChar::category(c)) {
    case QChar::Separator_Space: return kBlank;
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other: return kPunctuation;
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other: return kPunctuation | kOther;
    default: return kOther;
    }
}

// A run of signs is left-flanking when what follows it is no blank and, if punctuation, what
// precedes it is a blank or punctuation; right-flanking the other way round. Both hold for every
// reading of the characters or the run is not taken as such.
bool flanks(unsigned inside, unsigned outside)
{
    for (unsigned in = 1; in <= kOther; in <<= 1)
        for (unsigned out = 1; out <= kOther; out <<= 1)
            if ((inside & in) && (outside & out) && (in == kBlank || (in == kPunctuation && out == kOther)))
                return false;
    return true;
}

// Whether a run with `before` and `after` round it is right-flanking for some reading of them.
bool mayFlankRight(unsigned before, unsigned after)
{
    for (unsigned b = 1; b <= kOther; b <<= 1)
        for (unsigned a = 1; a <= kOther; a <<= 1)
            if ((before & b) && (after & a) && b != kBlank && (b != kPunctuation || a != kOther))
                return true;
    return false;
}

struct TEmphasisKind {
    std::string_view open, close;            // the tags
    std::string_view markOpen, markClose;    // in Markdown
    std::string_view htmlOpen, htmlClose;    // in HTML
    bool innerSign;                          // the marks end inside with a sign of their own ("**_")
};

const TEmphasisKind kKinds[] = {
    {"[EM]", "[/EM]", "**_", "_**", "<strong><em>", "</em></strong>", true},
    {"[B]", "[/B]", "**", "**", "<strong>", "</strong>", false},
    {"[I]", "[/I]", "*", "*", "<em>", "</em>", false},
};

struct TEmphasisTag {
    std::size_t at;
    std::size_t length;
    std::size_t kind;
    bool opening;
    std::size_t partner = std::string::npos; // the index of the tag that ends or opens its span
    bool dropped = false;
    bool html = false;
};

} // namespace

std::string EmphasisAsMarkdown(const std::string& text)
{
    std::vector<TEmphasisTag> found;
    for (std::size_t at = text.find('['); at != std::string::npos; at = text.find('[', at + 1))
        for (std::size_t k = 0; k < std::size(kKinds); ++k) {
            const bool opens = tagAt(text, at, kKinds[k].open);
            if (opens || tagAt(text, at, kKinds[k].close)) {
                found.push_back({at, (opens ? kKinds[k].open : kKinds[k].close).size(), k, opens});
                break;
            }
        }
    if (found.empty())
        return text;
    // Spans paired: a closing ends the innermost open span of its kind; one directly followed by an
    // opening of its kind goes on as one span; the rest pair with nothing and go.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < found.size(); ++i) {
        TEmphasisTag& t = found[i];
        if (t.opening) {
            open.push_back(i);
            continue;
        }
        const auto it = std::find_if(open.rbegin(), open.rend(), [&](std::size_t o) { return found[o].kind == t.kind; });
        if (it == open.rend()) {
            t.dropped = true;
            continue;
        }
        if (i + 1 < found.size() && found[i + 1].opening && found[i + 1].kind == t.kind && found[i + 1].at == t.at + t.length) {
            t.dropped = true;
            found[++i].dropped = true;
            continue;
        }
        found[*it].partner = i;
        t.partner = *it;
        open.erase(std::next(it).base());
    }
    for (const std::size_t o : open)
        found[o].dropped = true;

    // What a reader sees beside a tag: another tag's sign or HTML is punctuation, a line's end a blank.
    const auto before = [&](std::size_t i) -> unsigned {
        std::size_t at = found[i].at;
        for (std::size_t j = i; j > 0 && found[j - 1].at + found[j - 1].length == at; --j) {
            if (!found[j - 1].dropped)
                return kPunctuation;
            at = found[j - 1].at;
        }
        if (at == 0)
            return kBlank;
        std::size_t start = at - 1;
        while (start > 0 && at - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        char32_t c = 0;
        return utf8::Decode(text, start, c) == at - start ? classOf(c) : kOther;
    };
    const auto after = [&](std::size_t i) -> unsigned {
        std::size_t at = found[i].at + found[i].length;
        for (std::size_t j = i + 1; j < found.size() && found[j].at == at; ++j) {
            if (!found[j].dropped)
                return kPunctuation;
            at = found[j].at + found[j].length;
        }
        if (at >= text.size())
            return kBlank;
        char32_t c = 0;
        return utf8::Decode(text, at, c) > 0 ? classOf(c) : kOther;
    };
    std::size_t enclosing = 0; // the spans open round the tag read
    for (std::size_t i = 0; i < found.size(); ++i) {
        TEmphasisTag& t = found[i];
        if (t.dropped)
            continue;
        if (!t.opening) {
            --enclosing;
            continue;
        }
        const bool inner = kKinds[t.kind].innerSign;
        const unsigned content = inner ? kPunctuation : after(i);
        // An opening inside another span must not be able to close: a reader would end the outer
        // span with it ("**_**x" with a symbol x ends at the second "**").
        const bool opens = flanks(content, before(i)) && (enclosing == 0 || !mayFlankRight(before(i), content));
        const bool closes = flanks(inner ? kPunctuation : before(t.partner), after(t.partner));
        ++enclosing;
        // Two signs run together: the closing of the span before and this opening.
        const bool joined = i > 0 && !found[i - 1].dropped && !found[i - 1].opening &&
                            found[i - 1].at + found[i - 1].length == t.at && !found[found[i - 1].partner].html;
        t.html = found[t.partner].html = !opens || !closes || joined;
    }
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    std::size_t from = 0;
    for (const TEmphasisTag& t : found) {
        out.append(text, from, t.at - from);
        from = t.at + t.length;
        if (t.dropped)
            continue;
        const TEmphasisKind& k = kKinds[t.kind];
        out += t.opening ? (t.html ? k.htmlOpen : k.markOpen) : (t.html ? k.htmlClose : k.markClose);
    }
    out.append(text, from, std::string::npos);
    return out;
}

} // namespace markup
