#include "markup/HtmlVocabulary.h"

#include "chapters/TagVocabulary.h"
#include "core/LinkRoutines.h"

#include <algorithm>
#include <string>
#include <utility>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace markup {

namespace {

constexpr unsigned kI = kHtmlInline, kB = kHtmlBlock, kV = kHtmlVoid, kL = kHtmlList, kT = kHtmlTablePart,
                   kR = kHtmlRawText, kF = kHtmlFormControl, kD = kHtmlFrame, kH = kHtmlShownWhenAsked,
                   kM = kHtmlFormatting, kX = kHtmlTextOnly, kN = kHtmlNotInItself, kY = kHtmlRubyText,
                   kP = kHtmlPlainBlock, kZ = kHtmlNotRendered, kC = kHtmlCell, kW = kHtmlRowPart,
                   kRow = kHtmlRow, kG = kHtmlRowGroup, kCols = kHtmlColumns, kLi = kHtmlListItem,
                   kDt = kHtmlTerm, kO = kHtmlOneOpen, kS = kHtmlSummary, kIn = kHtmlIndents;

// The elements HTML has that the program knows: what each is, and the attributes each takes
// besides the global ones, the older presentational attributes included (pages written for older
// browsers use them, and the program's own frames do). The elements of a document's frame, those
// of raw text and the form controls take none here: typed in prose they never pass (nothing would
// close a SELECT or a LABEL, and a SELECT shows none of the text it holds). What a browser shows
// of each is as HTML's rendering rules have it: a map, a picture and a slot show what they hold;
// a medium, a canvas, a meter and a frame show a widget or a picture instead; a closed details
// element shows its summary only.
struct ElementRow {
    const char* name;
    unsigned traits;
    const char* attributes; // separated by blanks
};

constexpr ElementRow kElements[] = {
    {"a", kI | kM | kO, "href target download ping rel hreflang type referrerpolicy name charset coords shape rev"},
    {"abbr", kI, ""},
    {"acronym", kI, ""},
    {"address", kB | kX | kP, ""},
    {"area", kI | kV | kZ, "alt coords shape href target download ping rel referrerpolicy nohref hreflang type"},
    {"article", kB, ""},
    {"aside", kB, ""},
    {"audio", kI | kH, "src crossorigin preload autoplay loop muted controls"},
    {"b", kI | kM, ""},
    {"base", kD | kV | kZ, ""},
    {"bdi", kI, ""},
    {"bdo", kI, ""},
    {"big", kI | kM, ""},
    {"blockquote", kB | kIn, "cite"},
    {"body", kD, ""},
    {"br", kI | kV, "clear"},
    {"button", kI | kF, ""},
    {"canvas", kI | kH, "width height"},
    {"caption", kT | kC, "align"},
    {"center", kB, ""},
    {"cite", kI, ""},
    {"code", kI | kM, ""},
    {"col", kT | kV, "span align char charoff valign width"},
    {"colgroup", kT | kH | kCols, "span align char charoff valign width"},
    {"data", kI, "value"},
    {"datalist", kI | kF | kZ, ""},
    {"dd", kB | kDt | kIn, ""},
    {"del", kI, "cite datetime"},
    {"details", kB | kH, "open name"},
    {"dfn", kI, ""},
    {"dialog", kB | kH | kP, "open"},
    {"div", kB | kP, "align"},
    {"dl", kB | kIn, "compact"},
    {"dt", kB | kDt, ""},
    {"em", kI | kM, ""},
    {"embed", kI | kV, "src type width height align hspace name vspace"},
    {"fieldset", kB, "disabled form name"},
    {"figcaption", kB, ""},
    {"figure", kB | kIn, ""},
    {"font", kI | kM, "color face size"},
    {"footer", kB, ""},
    {"form", kB | kN, "accept-charset action autocomplete enctype method name novalidate target rel"},
    {"h1", kB | kX, "align"},
    {"h2", kB | kX, "align"},
    {"h3", kB | kX, "align"},
    {"h4", kB | kX, "align"},
    {"h5", kB | kX, "align"},
    {"h6", kB | kX, "align"},
    {"head", kD | kZ, ""},
    {"header", kB, ""},
    {"hgroup", kB, ""},
    {"hr", kB | kV, "align color noshade size width"},
    {"html", kD, ""},
    {"i", kI | kM, ""},
    {"iframe", kI | kR | kH,
     "src name width height allow allowfullscreen loading referrerpolicy sandbox align frameborder longdesc "
     "marginheight marginwidth scrolling hspace vspace"},
    {"img", kI | kV,
     "alt src srcset sizes crossorigin usemap ismap width height referrerpolicy decoding loading fetchpriority align "
     "border hspace vspace name longdesc lowsrc"},
    {"input", kI | kV | kF, ""},
    {"ins", kI, "cite datetime"},
    {"kbd", kI, ""},
    {"label", kI | kF, ""},
    {"legend", kB | kP, "align"},
    {"li", kB | kLi, "value type"},
    {"link", kD | kV | kZ, ""},
    {"main", kB | kP, ""},
    {"map", kI, "name"},
    {"mark", kI, ""},
    {"menu", kB | kL | kIn, "compact"},
    {"meta", kD | kV | kZ, ""},
    {"meter", kI | kH, "value min max low high optimum"},
    {"nav", kB, ""},
    {"nobr", kI | kM | kO, ""},
    {"noembed", kI | kR | kZ, ""},
    {"noframes", kI | kR | kZ, ""},
    {"noscript", kI | kR | kZ, ""},
    {"object", kI | kH,
     "data type name form width height align archive border classid codebase codetype declare hspace standby "
     "typemustmatch vspace usemap"},
    {"ol", kB | kL | kIn, "reversed start type compact"},
    {"optgroup", kF, ""},
    {"option", kF, ""},
    {"output", kI | kF, ""},
    {"p", kB | kX | kP, "align"},
    {"picture", kI, ""},
    {"plaintext", kB | kR, ""},
    {"pre", kB | kX, "width"},
    {"progress", kI | kH, "value max"},
    {"q", kI, "cite"},
    {"rp", kI | kH | kY | kZ, ""},
    {"rt", kI | kY, ""},
    {"ruby", kI, ""},
    {"s", kI | kM, ""},
    {"samp", kI, ""},
    {"script", kR | kZ, ""},
    {"search", kB | kP, ""},
    {"section", kB, ""},
    {"select", kI | kF, ""},
    {"slot", kI, "name"},
    {"small", kI | kM, ""},
    {"source", kI | kV, "type media src srcset sizes width height"},
    {"span", kI, ""},
    {"strike", kI | kM, ""},
    {"strong", kI | kM, ""},
    {"style", kR | kZ, ""},
    {"sub", kI, ""},
    {"summary", kB | kS, ""},
    {"sup", kI, ""},
    {"table", kB,
     "align background bgcolor border bordercolor cellpadding cellspacing frame height hspace rules summary vspace "
     "width"},
    {"tbody", kT | kG, "align background char charoff height valign"},
    {"td", kT | kC | kW,
     "colspan rowspan headers abbr align axis background bgcolor bordercolor char charoff height nowrap scope valign "
     "width"},
    {"template", kI | kH | kZ, ""},
    {"textarea", kI | kR | kF, ""},
    {"tfoot", kT | kG, "align background char charoff height valign"},
    {"th", kT | kC | kW,
     "colspan rowspan headers scope abbr align axis background bgcolor bordercolor char charoff height nowrap valign "
     "width"},
    {"thead", kT | kG, "align background char charoff height valign"},
    {"time", kI, "datetime"},
    {"title", kD | kR | kZ, ""},
    {"tr", kT | kRow, "align background bgcolor bordercolor char charoff height valign"},
    {"track", kI | kV, "default kind label src srclang"},
    {"tt", kI | kM, ""},
    {"u", kI | kM, ""},
    {"ul", kB | kL | kIn, "compact type"},
    {"var", kI, ""},
    {"video", kI | kH, "src crossorigin poster preload autoplay playsinline loop muted controls width height"},
    {"wbr", kI | kV, ""},
    {"xmp", kB | kR, ""},
};

// The attributes HTML requires of an element: one of them at least where several are named.
constexpr std::pair<const char*, const char*> kRequired[] = {
    {"bdo", "dir"}, {"data", "value"}, {"img", "src"}, {"map", "name"},
    {"meter", "value"}, {"source", "src srcset"}, {"track", "src"},
};

// The elements a void element stands in only.
constexpr std::pair<const char*, const char*> kVoidParents[] = {
    {"area", "map"}, {"source", "audio picture video"}, {"track", "audio video"}};

// The void elements a book's XHTML holds as they are typed (an image only with a source the
// converter takes into the book), and those that stand only inside another element, which go as
// that element goes.
constexpr const char kVoidInBook[] = "area br col hr img source track";

// The elements a book's XHTML (of EPUB 2's kind) holds, which the e-book converter keeps with the
// words after them. It leaves out a medium, an embedded object, a canvas and a template with the
// words after them, and the book's validator refuses the elements HTML has added since (sections,
// media, ruby, marks, times) and those of forms: typed in prose, every other element is the
// writer's text on a book's page.
constexpr const char kInBook[] =
    "a abbr acronym address b bdo big blockquote br caption center cite code col colgroup dd del dfn div dl dt em "
    "font h1 h2 h3 h4 h5 h6 hr i img ins kbd li ol p pre q samp small span strong sub sup table tbody td "
    "tfoot th thead tr tt u ul var";

// The attributes a book's XHTML lacks, by element: typed in prose, a tag with one is the writer's
// text on a book's page.
constexpr std::pair<const char*, const char*> kNotInBook[] = {{"ol", "start reversed"}, {"li", "value"}};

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

// Looked up by a view of a name, without a string made for each look.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

void addWords(NameSet& into, std::string_view words)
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

struct Element {
    unsigned traits = 0;
    NameSet attributes;
    std::vector<std::string> required; // one of them at least
    std::string_view parents;
    NameSet notInBook; // attributes a book's XHTML lacks
};

struct Vocabulary {
    std::unordered_map<std::string, Element, NameHash, std::equal_to<>> elements;
    std::vector<THtmlElement> list;
    NameSet global;
    NameSet addresses;

    Vocabulary()
    {
        addWords(addresses, kAddressAttributes);
        for (const ElementRow& row : kElements) {
            Element& e = elements[row.name];
            e.traits = row.traits;
            addWords(e.attributes, row.attributes);
            list.push_back({row.name, row.traits});
        }
        addWords(global, kGlobal);
        for (const auto& [name, attributes] : kRequired) {
            NameSet words;
            addWords(words, attributes);
            elements[name].required.assign(words.begin(), words.end());
        }
        for (const auto& [name, parents] : kVoidParents)
            elements[name].parents = parents;
        addWords(voidInBook, kVoidInBook);
        addWords(inBook, kInBook);
        for (const auto& [name, attributes] : kNotInBook)
            addWords(elements[name].notInBook, attributes);
    }
    NameSet voidInBook;
    NameSet inBook;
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

// An attribute's address as the URL reader gets it: references read first, as in any attribute
// value ("&#106;", "&#x6A", "&colon;"); a character past ASCII that a reference names is no letter
// of a scheme and is read as one.
std::string decodedAddress(std::string_view value)
{
    std::string decoded;
    std::size_t p = 0;
    while (p < value.size()) {
        if (value[p] != '&') {
            decoded += value[p++];
            continue;
        }
        if (const TNumericReference ref = ReadNumericReference(value, p); ref.Length > 0) {
            decoded += ref.Value < 0x80 ? static_cast<char>(ref.Value) : '\x7F';
            p += ref.Length;
            continue;
        }
        std::size_t n = 0;
        for (const auto& [name, c] :
             {std::pair<std::string_view, char>{"&colon;", ':'}, {"&Tab;", '\t'}, {"&NewLine;", '\n'}})
            if (n == 0 && value.substr(p, name.size()) == name) {
                decoded += c;
                n = name.size();
            }
        if (n == 0)
            decoded += value[p++];
        else
            p += n;
    }
    return decoded;
}

// Whether the source of an image `tag` is a "data:" image's address, as a browser reads it.
bool dataImage(const THtmlTag& tag)
{
    const auto at = std::find(tag.attributes.begin(), tag.attributes.end(), "src");
    const std::size_t k = static_cast<std::size_t>(at - tag.attributes.begin());
    if (at == tag.attributes.end() || k >= tag.values.size())
        return false;
    const std::string address = decodedAddress(tag.values[k]);
    return BrowserScheme(address) == "data" &&
           tags::FindNoCase(std::string_view(address).substr(address.find(':') + 1), "image/") == 0;
}

bool runsScript(std::string_view element, std::string_view attribute, std::string_view value)
{
    if (vocabulary().addresses.count(attribute) == 0)
        return false;
    // Each image candidate of a "srcset" is an address of its own.
    std::size_t from = 0;
    do {
        const std::size_t comma = attribute == "srcset" ? value.find(',', from) : std::string_view::npos;
        const std::string_view one = value.substr(from, comma == std::string_view::npos ? comma : comma - from);
        if (AddressRunsScript(decodedAddress(one), mediaAddress(element, attribute)))
            return true;
        from = comma == std::string_view::npos ? comma : comma + 1;
    } while (from != std::string_view::npos);
    return false;
}

} // namespace

TNumericReference ReadNumericReference(std::string_view text, std::size_t at)
{
    TNumericReference ref;
    if (text.substr(at, 2) != "&#")
        return ref;
    std::size_t q = at + 2;
    const bool hex = q < text.size() && (text[q] == 'x' || text[q] == 'X');
    q += hex ? 1 : 0;
    const std::size_t first = q;
    char32_t value = 0;
    for (; q < text.size(); ++q) {
        const char c = text[q];
        const int d = asciiDigit(c)                                                  ? c - '0'
                      : hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10
                                                                                     : -1;
        if (d < 0)
            break;
        value = std::min<char32_t>(value * (hex ? 16 : 10) + static_cast<char32_t>(d), 0x110000);
    }
    if (q == first)
        return ref;
    ref.Closed = q < text.size() && text[q] == ';';
    ref.Length = q + (ref.Closed ? 1 : 0) - at;
    ref.Value = value;
    return ref;
}

bool ReadAsReplacement(char32_t value) { return value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF; }

namespace {

// `text` with every numeric reference a browser reads as U+FFFD written `as`.
std::string replacementsWritten(std::string_view text, std::string_view as)
{
    std::string out;
    std::size_t kept = 0;
    for (std::size_t p = text.find("&#"); p != std::string_view::npos; p = text.find("&#", p + 1)) {
        const TNumericReference ref = ReadNumericReference(text, p);
        if (ref.Length == 0 || !ReadAsReplacement(ref.Value))
            continue;
        out.append(text, kept, p - kept);
        out += as;
        kept = p + ref.Length;
        p = kept - 1;
    }
    if (kept == 0)
        return std::string(text);
    out.append(text, kept, std::string_view::npos);
    return out;
}

bool tagBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

} // namespace

std::string WithReplacementReferences(std::string_view text)
{
    if (text.empty() || text[0] != '<' || text.find("&#") == std::string_view::npos)
        return replacementsWritten(text, "&#xFFFD;");
    // A tag: each attribute's value as that attribute reads it. An address gets the character as
    // a browser sends it, percent-encoded: U+FFFD is no character of an address.
    std::string out;
    std::size_t p = 1;
    while (p < text.size() && !tagBlank(text[p]) && text[p] != '/' && text[p] != '>')
        ++p;
    out.append(text, 0, p);
    while (p < text.size()) {
        const std::size_t nameStart = p;
        while (p < text.size() && (tagBlank(text[p]) || text[p] == '/'))
            ++p;
        if (p >= text.size() || text[p] == '>') {
            out.append(text, nameStart, std::string_view::npos);
            return out;
        }
        const std::size_t first = p;
        while (p < text.size() && !tagBlank(text[p]) && text[p] != '/' && text[p] != '>' && text[p] != '=')
            ++p;
        std::string name(text.substr(first, p - first));
        for (char& c : name)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        std::size_t q = p;
        while (q < text.size() && tagBlank(text[q]))
            ++q;
        if (q >= text.size() || text[q] != '=') {
            out.append(text, nameStart, p - nameStart);
            continue;
        }
        ++q;
        while (q < text.size() && tagBlank(text[q]))
            ++q;
        std::size_t valueStart = q, valueEnd = q;
        if (q < text.size() && (text[q] == '"' || text[q] == '\'')) {
            valueStart = q + 1;
            valueEnd = std::min(text.find(text[q], valueStart), text.size());
        } else {
            while (valueEnd < text.size() && !tagBlank(text[valueEnd]) && text[valueEnd] != '>')
                ++valueEnd;
        }
        out.append(text, nameStart, valueStart - nameStart);
        const bool address = vocabulary().addresses.count(name) > 0;
        out += replacementsWritten(text.substr(valueStart, valueEnd - valueStart), address ? "%EF%BF%BD" : "&#xFFFD;");
        p = valueEnd;
    }
    return out;
}

const std::vector<THtmlElement>& HtmlElements()
{
    return vocabulary().list;
}

unsigned HtmlElementTraits(std::string_view name)
{
    // A tag's name is asked for several times in a row as the tag is read and placed.
    thread_local std::string lastName;
    thread_local unsigned lastTraits = 0;
    if (name == lastName)
        return lastTraits;
    const Vocabulary& v = vocabulary();
    const auto row = v.elements.find(name);
    lastName = name;
    lastTraits = row == v.elements.end() ? 0 : row->second.traits;
    return lastTraits;
}

bool NeverShowsItsContent(std::string_view name)
{
    const Vocabulary& v = vocabulary();
    const auto row = v.elements.find(name);
    if (row == v.elements.end())
        return false;
    const unsigned traits = row->second.traits;
    return (traits & kHtmlNotRendered) != 0 ||
           ((traits & kHtmlShownWhenAsked) != 0 && row->second.attributes.count("open") == 0);
}

bool HidesItsContent(const THtmlTag& tag)
{
    const Vocabulary& v = vocabulary();
    const auto row = v.elements.find(tag.name);
    if (row == v.elements.end() || (row->second.traits & kHtmlShownWhenAsked) == 0)
        return false;
    const bool open = std::find(tag.attributes.begin(), tag.attributes.end(), "open") != tag.attributes.end();
    return !(open && row->second.attributes.count("open") > 0);
}

std::string_view HtmlVoidStandsIn(std::string_view name)
{
    const Vocabulary& v = vocabulary();
    const auto row = v.elements.find(name);
    return row == v.elements.end() ? std::string_view() : row->second.parents;
}

TProseTagUse ProseTagUse(const THtmlTag& tag, TProsePage page)
{
    const Vocabulary& v = vocabulary();
    const auto row = v.elements.find(tag.name);
    if (tag.end == std::string_view::npos || !tag.clean || row == v.elements.end())
        return TProseTagUse::Text;
    const unsigned traits = row->second.traits;
    // Raw text passes only where nothing stands between the start and end tags (a frame).
    if ((traits & (kHtmlFrame | kHtmlFormControl)) != 0 ||
        (traits & (kHtmlRawText | kHtmlShownWhenAsked)) == kHtmlRawText)
        return TProseTagUse::Text;
    const bool isVoid = (traits & kHtmlVoid) != 0;
    if (tag.kind == THtmlTag::Kind::End)
        return isVoid ? TProseTagUse::Text : TProseTagUse::AsWritten;
    if (tag.kind != THtmlTag::Kind::Start || (tag.selfClosing && !isVoid))
        return TProseTagUse::Text;
    const std::vector<std::string>& required = row->second.required;
    if (!required.empty() && std::none_of(required.begin(), required.end(), [&tag](const std::string& a) {
            return std::find(tag.attributes.begin(), tag.attributes.end(), a) != tag.attributes.end();
        }))
        return TProseTagUse::Text;
    if (page == TProsePage::Book &&
        (v.inBook.count(tag.name) == 0 ||
         (isVoid && (v.voidInBook.count(tag.name) == 0 || (tag.name == "img" && !dataImage(tag)))) ||
         std::any_of(tag.attributes.begin(), tag.attributes.end(),
                     [&row](const std::string& a) { return row->second.notInBook.count(a) > 0; })))
        return TProseTagUse::Text;
    for (std::size_t k = 0; k < tag.attributes.size(); ++k) {
        const std::string& name = tag.attributes[k];
        if (!(v.global.count(name) > 0 || row->second.attributes.count(name) > 0 || customAttribute(name)))
            return TProseTagUse::Text;
        if (k < tag.values.size() && runsScript(tag.name, name, tag.values[k]))
            return TProseTagUse::Text;
    }
    // Ruby's parentheses are for a browser without ruby, and ruby text passes right inside a ruby
    // only: what they hold is the writer's on purpose.
    const bool hides = HidesItsContent(tag) && (traits & kHtmlRubyText) == 0;
    return hides ? TProseTagUse::WithItsEndTag : TProseTagUse::AsWritten;
}

} // namespace markup
