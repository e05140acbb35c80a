#include "markup/HtmlVocabulary.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace markup {

namespace {

// The elements and the attributes each takes besides the global ones, the older presentational
// attributes included (pages written for older browsers use them, and the program's own frames do).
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
    {"button", "disabled form formaction formenctype formmethod formnovalidate formtarget name popovertarget "
               "popovertargetaction type value command commandfor"},
    {"canvas", "width height"},
    {"caption", "align"},
    {"center", ""},
    {"cite", ""},
    {"code", ""},
    {"col", "span align char charoff valign width"},
    {"colgroup", "span align char charoff valign width"},
    {"data", "value"},
    {"datalist", ""},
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
    {"img", "alt src srcset sizes crossorigin usemap ismap width height referrerpolicy decoding loading fetchpriority "
            "align border hspace vspace name longdesc lowsrc"},
    {"input", "accept alpha alt autocomplete checked colorspace dirname disabled form formaction formenctype "
              "formmethod formnovalidate formtarget height list max maxlength min minlength multiple name pattern "
              "placeholder popovertarget popovertargetaction readonly required size src step type value width align "
              "usemap"},
    {"ins", "cite datetime"},
    {"kbd", ""},
    {"label", "for form"},
    {"legend", "align"},
    {"li", "value type"},
    {"main", ""},
    {"map", "name"},
    {"mark", ""},
    {"menu", "compact"},
    {"meter", "value min max low high optimum"},
    {"nav", ""},
    {"object", "data type name form width height align archive border classid codebase codetype declare hspace "
               "standby typemustmatch vspace usemap"},
    {"ol", "reversed start type compact"},
    {"optgroup", "disabled label"},
    {"option", "disabled label selected value"},
    {"output", "for form name"},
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
    {"select", "autocomplete disabled form multiple name required size"},
    {"slot", "name"},
    {"small", ""},
    {"source", "type media src srcset sizes width height"},
    {"span", ""},
    {"strike", ""},
    {"strong", ""},
    {"sub", ""},
    {"summary", ""},
    {"sup", ""},
    {"table", "align bgcolor border cellpadding cellspacing frame rules summary width"},
    {"tbody", "align char charoff valign"},
    {"td", "colspan rowspan headers abbr align axis bgcolor char charoff height nowrap scope valign width"},
    {"tfoot", "align char charoff valign"},
    {"th", "colspan rowspan headers scope abbr align axis bgcolor char charoff height nowrap valign width"},
    {"thead", "align char charoff valign"},
    {"time", "datetime"},
    {"tr", "align bgcolor char charoff valign"},
    {"track", "default kind label src srclang"},
    {"tt", ""},
    {"u", ""},
    {"ul", "compact type"},
    {"var", ""},
    {"video", "src crossorigin poster preload autoplay playsinline loop muted controls width height"},
    {"wbr", ""},
};

constexpr const char* kVoid[] = {"area", "br", "col", "embed", "hr", "img", "input", "source", "track", "wbr"};

// Every element takes these, the event handlers among them.
constexpr const char kGlobal[] =
    "accesskey autocapitalize autocorrect autofocus class contenteditable dir draggable enterkeyhint hidden id inert "
    "inputmode is itemid itemprop itemref itemscope itemtype lang nonce popover role slot spellcheck style tabindex "
    "title translate writingsuggestions xml:lang xml:space "
    "onabort onauxclick onbeforeinput onbeforematch onbeforetoggle onblur oncancel oncanplay oncanplaythrough "
    "onchange onclick onclose oncommand oncontextlost oncontextmenu oncontextrestored oncopy oncuechange oncut "
    "ondblclick ondrag ondragend ondragenter ondragleave ondragover ondragstart ondrop ondurationchange onemptied "
    "onended onerror onfocus onformdata oninput oninvalid onkeydown onkeypress onkeyup onload onloadeddata "
    "onloadedmetadata onloadstart onmousedown onmouseenter onmouseleave onmousemove onmouseout onmouseover "
    "onmouseup onpaste onpause onplay onplaying onprogress onratechange onreset onresize onscroll onscrollend "
    "onsecuritypolicyviolation onseeked onseeking onselect onslotchange onstalled onsubmit onsuspend ontimeupdate "
    "ontoggle onvolumechange onwaiting onwheel";

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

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

    Vocabulary()
    {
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

} // namespace

bool KnownHtmlElement(std::string_view name) { return vocabulary().elements.count(lower(name)) > 0; }

bool VoidHtmlElement(std::string_view name) { return vocabulary().voids.count(lower(name)) > 0; }

bool KnownHtmlAttribute(std::string_view element, std::string_view attribute)
{
    const Vocabulary& v = vocabulary();
    const auto row = v.elements.find(lower(element));
    if (row == v.elements.end())
        return false;
    const std::string name = lower(attribute);
    return v.global.count(name) > 0 || row->second.count(name) > 0 || customAttribute(name);
}

} // namespace markup
