#include "markup/HtmlVocabulary.h"

#include <algorithm>
#include <string>
#include <utility>
#include <unordered_map>
#include <unordered_set>

namespace markup {

namespace {

// The elements a page's text may hold and the attributes each takes besides the global ones, the
// older presentational attributes included (pages written for older browsers use them, and the
// program's own frames do). Form controls are not among them: typed in prose, nothing would close
// a SELECT or a LABEL, and a SELECT shows none of the text it holds.
struct ElementRow {
    const char* name;
    const char* attributes; // separated by blanks
};

constexpr ElementRow kElements[] = {
    {"a", "href target download ping rel hreflang type referrerpolicy name charset coords shape rev"},
    {"abbr", ""},
    {"acronym", ""},
    {"address", ""},
    {"area", "alt coords shape href target download ping rel referrerpolicy nohref hreflang type"},
    {"article", ""},
    {"aside", ""},
    {"audio", "src crossorigin preload autoplay loop muted controls"},
    {"b", ""},
    {"bdi", ""},
    {"bdo", ""},
    {"big", ""},
    {"blockquote", "cite"},
    {"br", "clear"},
    {"canvas", "width height"},
    {"caption", "align"},
    {"center", ""},
    {"cite", ""},
    {"code", ""},
    {"col", "span align char charoff valign width"},
    {"colgroup", "span align char charoff valign width"},
    {"data", "value"},
    {"dd", ""},
    {"del", "cite datetime"},
    {"details", "open name"},
    {"dfn", ""},
    {"dialog", "open"},
    {"div", "align"},
    {"dl", "compact"},
    {"dt", ""},
    {"em", ""},
    {"embed", "src type width height align hspace name vspace"},
    {"fieldset", "disabled form name"},
    {"figcaption", ""},
    {"figure", ""},
    {"font", "color face size"},
    {"footer", ""},
    {"form", "accept-charset action autocomplete enctype method name novalidate target rel"},
    {"h1", "align"},
    {"h2", "align"},
    {"h3", "align"},
    {"h4", "align"},
    {"h5", "align"},
    {"h6", "align"},
    {"header", ""},
    {"hgroup", ""},
    {"hr", "align color noshade size width"},
    {"i", ""},
    {"iframe", "src name width height allow allowfullscreen loading referrerpolicy sandbox align frameborder "
               "longdesc marginheight marginwidth scrolling hspace vspace"},
    {"img", "alt src srcset sizes crossorigin usemap ismap width height referrerpolicy decoding loading fetchpriority "
            "align border hspace vspace name longdesc lowsrc"},
    {"ins", "cite datetime"},
    {"kbd", ""},
    {"legend", "align"},
    {"li", "value type"},
    {"main", ""},
    {"map", "name"},
    {"mark", ""},
    {"menu", "compact"},
    {"meter", "value min max low high optimum"},
    {"nav", ""},
    {"nobr", ""},
    {"object", "data type name form width height align archive border classid codebase codetype declare hspace "
               "standby typemustmatch vspace usemap"},
    {"ol", "reversed start type compact"},
    {"p", "align"},
    {"picture", ""},
    {"pre", "width"},
    {"progress", "value max"},
    {"q", "cite"},
    {"rp", ""},
    {"rt", ""},
    {"ruby", ""},
    {"s", ""},
    {"samp", ""},
    {"search", ""},
    {"section", ""},
    {"slot", "name"},
    {"small", ""},
    {"source", "type media src srcset sizes width height"},
    {"span", ""},
    {"strike", ""},
    {"strong", ""},
    {"sub", ""},
    {"summary", ""},
    {"sup", ""},
    {"table", "align background bgcolor border bordercolor cellpadding cellspacing frame height hspace rules summary "
              "vspace width"},
    {"tbody", "align background char charoff height valign"},
    {"td", "colspan rowspan headers abbr align axis background bgcolor bordercolor char charoff height nowrap scope "
           "valign width"},
    {"tfoot", "align background char charoff height valign"},
    {"th", "colspan rowspan headers scope abbr align axis background bgcolor bordercolor char charoff height nowrap "
           "valign width"},
    {"thead", "align background char charoff height valign"},
    {"time", "datetime"},
    {"tr", "align background bgcolor bordercolor char charoff height valign"},
    {"track", "default kind label src srclang"},
    {"tt", ""},
    {"u", ""},
    {"ul", "compact type"},
    {"var", ""},
    {"video", "src crossorigin poster preload autoplay playsinline loop muted controls width height"},
    {"wbr", ""},
};

constexpr const char* kVoid[] = {"area", "br", "col", "embed", "hr", "img", "source", "track", "wbr"};

// Every element takes these. The event handlers ("onclick", "onerror", ...) are not among them:
// what the writer typed in the prose never runs in a page.
constexpr const char kGlobal[] =
    "accesskey autocapitalize autocorrect autofocus class contenteditable dir draggable enterkeyhint hidden id inert "
    "inputmode is itemid itemprop itemref itemscope itemtype lang nonce popover role slot spellcheck style tabindex "
    "title translate writingsuggestions xml:lang xml:space";

// The attributes that hold an address a browser follows or loads.
constexpr const char kAddressAttributes[] =
    "action archive background cite classid codebase data formaction href itemid itemtype longdesc lowsrc ping "
    "poster src srcset usemap";

void addWords(std::unordered_set<std::string>& into, std::string_view words)
{
    std::size_t from = 0;
    while (from < words.size()) {
        std::size_t end = words.find(' ', from);
        if (end == std::string_view::npos)
            end = words.size();
        if (end > from)
            into.emplace(words.substr(from, end - from));
        from = end + 1;
    }
}

struct Vocabulary {
    std::unordered_map<std::string, std::unordered_set<std::string>> elements;
    std::unordered_set<std::string> global;
    std::unordered_set<std::string> voids;
    std::unordered_set<std::string> addresses;

    Vocabulary()
    {
        addWords(addresses, kAddressAttributes);
        for (const ElementRow& row : kElements)
            addWords(elements[row.name], row.attributes);
        addWords(global, kGlobal);
        for (const char* v : kVoid)
            voids.emplace(v);
    }
};

const Vocabulary& vocabulary()
{
    static const Vocabulary v;
    return v;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// "data-" and "aria-" attributes name what the page or its readers add: any name after the dash
// that an XML name allows, in lower case.
bool customAttribute(std::string_view name)
{
    for (std::string_view prefix : {std::string_view("data-"), std::string_view("aria-")}) {
        if (!startsWith(name, prefix) || name.size() == prefix.size())
            continue;
        const std::string_view rest = name.substr(prefix.size());
        bool ok = true;
        for (char c : rest)
            ok = ok && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.');
        if (ok)
            return true;
    }
    return false;
}

// Where an address only ever loads an image or a medium, which runs nothing: a "data:" address
// may stand there.
bool mediaAddress(std::string_view element, std::string_view attribute)
{
    if (attribute == "srcset" || attribute == "poster" || attribute == "lowsrc" || attribute == "background")
        return true;
    return attribute == "src" &&
           (element == "img" || element == "audio" || element == "video" || element == "source" || element == "track");
}

bool asciiDigit(char c) { return c >= '0' && c <= '9'; }
bool asciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The scheme a browser reads at the start of an address, in lower case ("javascript"), empty when
// the address has none. References are read first, as in any attribute value ("&#106;", "&#x6A",
// "&colon;"); then the URL reader drops blanks and controls at the start and tabs and line breaks
// anywhere ("java\tscript:").
std::string schemeOf(std::string_view value)
{
    std::string scheme;
    // Takes the next character of the address as the URL reader sees it; false once it is known
    // whether a scheme is there.
    const auto take = [&scheme](char c) {
        if (c == '\t' || c == '\n' || c == '\r' || (scheme.empty() && static_cast<unsigned char>(c) <= ' '))
            return true;
        if (c == ':')
            return false;
        if (!(asciiLetter(c) || (!scheme.empty() && (asciiDigit(c) || c == '+' || c == '-' || c == '.')))) {
            scheme = "\x7F"; // no scheme: an address relative to the page
            return false;
        }
        scheme += static_cast<char>(c | 0x20);
        return true;
    };
    std::size_t p = 0;
    bool more = true;
    while (more && p < value.size()) {
        if (value[p] != '&') {
            more = take(value[p++]);
            continue;
        }
        if (value.substr(p, 2) == "&#") {
            std::size_t q = p + 2;
            const bool hex = q < value.size() && (value[q] == 'x' || value[q] == 'X');
            q += hex ? 1 : 0;
            const std::size_t first = q;
            unsigned long cp = 0;
            for (; q < value.size(); ++q) {
                const char c = value[q];
                const int d = asciiDigit(c) ? c - '0'
                              : hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10
                                                                              : -1;
                if (d < 0)
                    break;
                cp = std::min(cp * (hex ? 16 : 10) + static_cast<unsigned long>(d), 0x110000ul);
            }
            if (q > first) {
                more = take(cp < 0x80 ? static_cast<char>(cp) : '\x7F'); // nothing past ASCII is in a scheme
                p = q + (q < value.size() && value[q] == ';' ? 1 : 0);
                continue;
            }
        }
        std::size_t n = 0;
        for (const auto& [name, c] :
             {std::pair<std::string_view, char>{"&colon;", ':'}, {"&Tab;", '\t'}, {"&NewLine;", '\n'}})
            if (n == 0 && value.substr(p, name.size()) == name) {
                more = take(c);
                n = name.size();
            }
        if (n == 0)
            more = take(value[p++]);
        else
            p += n;
    }
    // A scheme is there only when a ":" ended it.
    return !more && scheme != "\x7F" ? scheme : std::string();
}

bool runsScript(std::string_view element, std::string_view attribute, std::string_view value)
{
    if (vocabulary().addresses.count(std::string(attribute)) == 0)
        return false;
    // Each image candidate of a "srcset" is an address of its own.
    std::size_t from = 0;
    do {
        const std::size_t comma = attribute == "srcset" ? value.find(',', from) : std::string_view::npos;
        const std::string scheme = schemeOf(value.substr(from, comma == std::string_view::npos ? comma : comma - from));
        if (scheme == "javascript" || scheme == "vbscript" || (scheme == "data" && !mediaAddress(element, attribute)))
            return true;
        from = comma == std::string_view::npos ? comma : comma + 1;
    } while (from != std::string_view::npos);
    return false;
}

} // namespace

bool KnownHtmlElement(std::string_view name)
{
    return vocabulary().elements.count(std::string(name)) > 0;
}

bool VoidHtmlElement(std::string_view name)
{
    return vocabulary().voids.count(std::string(name)) > 0;
}

TProseTagUse ProseTagUse(const THtmlTag& tag)
{
    const Vocabulary& v = vocabulary();
    const auto row = v.elements.find(tag.name);
    if (tag.end == std::string_view::npos || !tag.clean || row == v.elements.end())
        return TProseTagUse::Text;
    const bool isVoid = v.voids.count(tag.name) > 0;
    if (tag.kind == THtmlTag::Kind::End)
        return isVoid || tag.name == "iframe" ? TProseTagUse::Text : TProseTagUse::AsWritten;
    if (tag.kind != THtmlTag::Kind::Start || (tag.selfClosing && !isVoid))
        return TProseTagUse::Text;
    for (std::size_t k = 0; k < tag.attributes.size(); ++k) {
        const std::string& name = tag.attributes[k];
        if (!(v.global.count(name) > 0 || row->second.count(name) > 0 || customAttribute(name)))
            return TProseTagUse::Text;
        if (k < tag.values.size() && runsScript(tag.name, name, tag.values[k]))
            return TProseTagUse::Text;
    }
    return tag.name == "iframe" ? TProseTagUse::WithItsEndTag : TProseTagUse::AsWritten;
}

} // namespace markup
