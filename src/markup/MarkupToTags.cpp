#include "markup/MarkupToTags.h"

#include "core/TextRoutines.h"
#include "markup/HtmlVocabulary.h"
#include "markup/LeanHTML.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<const char*, const char*>>;

std::string replaceEach(std::string text, const Pairs& pairs)
{
    for (const auto& [from, to] : pairs)
        text = ReplaceAll(text, from, to);
    return text;
}

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Position of `needle` (upper-case ASCII) in `text` at or after `from`, ignoring case; npos if absent.
std::size_t findNoCase(std::string_view text, std::string_view needle, std::size_t from)
{
    if (needle.size() > text.size())
        return std::string::npos;
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < needle.size() && upper(text[i + k]) == needle[k])
            ++k;
        if (k == needle.size())
            return i;
    }
    return std::string::npos;
}

// Every opening tag named `name` (upper case), from "<" through the next ">", becomes `tag`.
std::string replaceOpeningTags(const std::string& text, std::string_view name, std::string_view tag)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (;;) {
        std::size_t lt = text.find('<', pos);
        while (lt != std::string::npos) {
            const std::size_t after = lt + 1 + name.size();
            if (findNoCase(std::string_view(text).substr(lt + 1, name.size()), name, 0) == 0 &&
                (after >= text.size() || text[after] == '>' || text[after] == '/' ||
                 std::isspace(static_cast<unsigned char>(text[after]))))
                break;
            lt = text.find('<', lt + 1);
        }
        if (lt == std::string::npos)
            break;
        const std::size_t gt = text.find('>', lt);
        if (gt == std::string::npos)
            break; // an unclosed tag ends the conversion of this element
        out.append(text, pos, lt - pos);
        out.append(tag);
        pos = gt + 1;
    }
    out.append(text, pos, std::string::npos);
    return out;
}

} // namespace

std::string RTFToTags(const std::string& rtf)
{
    // A control word ends at its space; a hex escape does not, so the space after it is text.
    // "\'81\'63" is a two-byte ellipsis; a lone "\'63" is the letter c and left to the decoder.
    // The document's own "<" and ">", typed or escaped, are kept apart from markup by the HTML
    // writer, which sees them as the characters they are.
    static const Pairs pairs{
        {"\\rquote ", "'"},    {"\\lquote ", "'"},     {"\\ldblquote ", "\""}, {"\\rdblquote ", "\""},
        {"\\endash ", "-"},    {"\\rquote", "'"},      {"\\lquote", "'"},       {"\\ldblquote", "\""},
        {"\\rdblquote", "\""}, {"\\endash", "-"},      {"\\'85", "..."},        {"\\'91", "'"},
        {"\\'92", "'"},        {"\\'93", "\""},        {"\\'94", "\""},         {"\\'81\\'63", "..."},
        {"\\'96", "-"}};
    return replaceEach(rtf, pairs);
}

std::string HTMLToTags(const std::string& html)
{
    std::string text = html;
    for (const char* level : {"1", "2", "3", "4"}) {
        const std::string name = std::string("H") + level;
        text = replaceOpeningTags(text, name, "[" + name + "]");
        text = ReplaceAll(text, "</" + name + ">", "[/" + name + "]");
    }
    text = replaceOpeningTags(text, "HR", "[BREAK]");
    text = replaceOpeningTags(text, "BLOCKQUOTE", "[QUOTE]");
    text = ReplaceAll(text, "</BLOCKQUOTE>", "[/QUOTE]");
    text = replaceOpeningTags(text, "PRE", "[MONO]");
    text = ReplaceAll(text, "</PRE>", "[/MONO]");
    return text;
}

namespace {

bool isHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Position of the first tag named `name` (upper case; "/P" for a closing tag) at or after `from`:
// its name is followed by ">", "/" or a blank, so "<HEAD" is not "<HEADER".
std::size_t findTag(std::string_view text, std::string_view name, std::size_t from)
{
    for (std::size_t lt = text.find('<', from); lt != std::string::npos; lt = text.find('<', lt + 1)) {
        const std::size_t after = lt + 1 + name.size();
        if (after < text.size() && findNoCase(text.substr(lt + 1, name.size()), name, 0) == 0 &&
            (text[after] == '>' || text[after] == '/' || isHtmlSpace(text[after])))
            return lt;
    }
    return std::string::npos;
}

// Removes each element named `name` with all it holds; an element left open keeps the rest.
std::string stripElement(std::string text, std::string_view name)
{
    const std::string close = "/" + std::string(name);
    for (std::size_t at = findTag(text, name, 0); at != std::string::npos; at = findTag(text, name, at)) {
        const std::size_t end = findTag(text, close, at);
        if (end == std::string::npos)
            break;
        text.erase(at, text.find('>', end) + 1 - at);
    }
    return text;
}

std::string stripBetween(std::string text, std::string_view open, std::string_view close)
{
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        const std::size_t end = text.find(close, at + open.size());
        if (end == std::string::npos)
            break;
        text.erase(at, end + close.size() - at);
    }
    return text;
}

// As a browser shows it: outside "<pre>" every run of blanks and line ends is one blank.
std::string collapseWhiteSpace(const std::string& html)
{
    std::string out;
    out.reserve(html.size());
    std::size_t i = 0;
    while (i < html.size()) {
        const std::size_t pre = findTag(html, "PRE", i);
        const std::size_t stop = pre == std::string::npos ? html.size() : pre;
        for (; i < stop; ++i) {
            if (!isHtmlSpace(html[i]))
                out += html[i];
            else if (out.empty() || out.back() != ' ')
                out += ' ';
        }
        if (pre == std::string::npos)
            break;
        const std::size_t end = findTag(html, "/PRE", pre);
        const std::size_t to = end == std::string::npos ? html.size() : end;
        for (; i < to; ++i) {
            if (html[i] == '\r' && i + 1 < to && html[i + 1] == '\n')
                continue;
            out += html[i] == '\r' ? '\n' : html[i];
        }
    }
    return out;
}

// The traits of the element a tag names ("<p class=x>", "</TD>"), as the element table has them; 0
// for what names no element it knows.
unsigned tagTraits(std::string_view tag)
{
    std::size_t p = tag.size() > 1 && tag[1] == '/' ? 2 : 1;
    std::string name;
    for (; p < tag.size() && std::isalnum(static_cast<unsigned char>(tag[p])); ++p)
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(tag[p])));
    if (p < tag.size() && tag[p] != '>' && tag[p] != '/' && !isHtmlSpace(tag[p]))
        return 0;
    return markup::HtmlElementTraits(name);
}

// Whether a tag's element stands on lines of its own: a block, the page's frame, a part of a table
// but its cells (which the row holds on its line).
bool standsApart(unsigned traits)
{
    return (traits & (markup::kHtmlBlock | markup::kHtmlFrame)) != 0 ||
           ((traits & markup::kHtmlTablePart) != 0 && (traits & markup::kHtmlRowPart) == 0);
}

// Removes every element of which a browser shows nothing (a script, a template, a medium's
// fallback), with all it holds, as the element table has them.
std::string stripNeverShown(std::string text)
{
    // Raw text first: a script's "<video>" is no element.
    for (const bool raw : {true, false})
        for (const markup::THtmlElement& e : markup::HtmlElements()) {
            if ((e.Traits & markup::kHtmlVoid) != 0 || ((e.Traits & markup::kHtmlRawText) != 0) != raw ||
                !markup::NeverShowsItsContent(e.Name))
                continue;
            std::string name = e.Name;
            for (char& c : name)
                c = upper(c);
            text = stripElement(std::move(text), name);
        }
    return text;
}

// Block elements stand on lines of their own (a line break before each opening tag and after each
// closing one); the cells of a table row are parted by tabs.
std::string breakAroundBlocks(const std::string& html)
{
    std::string out;
    out.reserve(html.size() + html.size() / 8);
    std::size_t i = 0;
    int cellsInRow = 0;
    for (std::size_t lt = html.find('<'); lt != std::string::npos; lt = html.find('<', i)) {
        const std::size_t gt = html.find('>', lt);
        if (gt == std::string::npos)
            break;
        const std::string_view tag(html.data() + lt, gt + 1 - lt);
        const bool closing = tag.size() > 1 && tag[1] == '/';
        const unsigned traits = tagTraits(tag);
        const bool block = standsApart(traits);
        out.append(html, i, lt - i);
        if (!closing && (traits & markup::kHtmlRow) != 0)
            cellsInRow = 0;
        if (!closing && (traits & markup::kHtmlRowPart) != 0 && cellsInRow++ > 0) {
            while (!out.empty() && out.back() == ' ')
                out.pop_back();
            out += '\t';
        }
        if (block && !closing)
            out += '\n';
        out.append(tag);
        if (block && closing)
            out += '\n';
        i = gt + 1;
    }
    out.append(html, i, std::string::npos);
    return out;
}

// Readings of the program's own that go ahead of HTML's, matched without regard to case as older
// pages write them: a no-break space is a plain blank in a chapter, a soft hyphen nothing, and the
// two quote markers are single bytes the HTML export turns back into quotes.
std::string_view ownReading(const std::string& name, bool& found)
{
    static const std::pair<const char*, const char*> own[] = {
        {"nbsp", " "}, {"amp", "&"},       {"lt", "<"},        {"gt", ">"}, {"quot", "\""},
        {"apos", "'"}, {"lquot", "\xE1"}, {"rquot", "\xE2"}, {"shy", ""}};
    std::string lower = name;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [entity, value] : own)
        if (lower == entity) {
            found = true;
            return value;
        }
    found = false;
    return {};
}

// The longest name HTML knows has 31 letters.
constexpr std::size_t kLongestReference = 40;

std::string decodeEntities(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t amp = text.find('&', i);
        if (amp == std::string::npos)
            break;
        out.append(text, i, amp - i);
        i = amp + 1;
        const std::size_t semi = text.find(';', amp);
        if (semi == std::string::npos || semi - amp > kLongestReference) {
            out += '&';
            continue;
        }
        const std::string name = text.substr(amp + 1, semi - amp - 1);
        bool done = false;
        if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits = name.substr(hex ? 2 : 1);
            if (!digits.empty() &&
                digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") == std::string::npos) {
                // A number past the last code point stops growing there: it stands for nothing.
                unsigned long cp = 0;
                for (const char d : digits)
                    cp = std::min(cp * (hex ? 16 : 10) + static_cast<unsigned long>(std::isdigit(static_cast<unsigned char>(d))
                                                                                         ? d - '0'
                                                                                         : std::tolower(d) - 'a' + 10),
                                  0x110000UL);
                if (cp > 0 && cp <= 0x10FFFF)
                    utf8::Append(out, static_cast<char32_t>(cp));
                done = true;
            }
        } else if (const std::string_view own = ownReading(name, done); done) {
            out += own;
        } else if (const std::string_view character = markup::CharacterOfName(name); !character.empty()) {
            out += character;
            done = true;
        }
        if (done)
            i = semi + 1;
        else
            out += '&';
    }
    out.append(text, i, std::string::npos);
    return out;
}

} // namespace

std::string HTMLImportToTags(const std::string& html)
{
    // What a browser would not show: declarations, comments and the elements it shows nothing of
    // (the page's head, its title, style sheets, scripts, templates, a medium's fallback).
    std::string text = stripBetween(stripBetween(html, "<?", "?>"), "<!--", "-->");
    text = stripBetween(text, "<!", ">");
    text = stripNeverShown(std::move(text));
    text = breakAroundBlocks(collapseWhiteSpace(text));
    struct Emphasis {
        const char* name;
        const char* open;
        const char* close;
    };
    for (const Emphasis& e : {Emphasis{"B", "[B]", "[/B]"}, {"STRONG", "[B]", "[/B]"}, {"I", "[I]", "[/I]"},
                              {"EM", "[I]", "[/I]"}, {"EMPHASIS", "[I]", "[/I]"}, {"U", "[U]", "[/U]"}}) {
        text = replaceOpeningTags(text, e.name, e.open);
        text = ReplaceAll(text, std::string("</") + e.name + ">", e.close);
    }
    text = replaceOpeningTags(text, "BR", "[BR]\n");
    text = decodeEntities(StripHTMLTags(HTMLToTags(text)));
    // One chapter line per paragraph: the lines trimmed, the empty ones left out.
    TStrings lines;
    SplitToList(lines, text, '\n');
    std::string out;
    for (const std::string& raw : lines) {
        const std::string line = ReplaceAll(TrimText(raw), "* * *", "[BREAK]");
        if (line.empty())
            continue;
        if (!out.empty())
            out += "\r\n";
        out += line;
    }
    return out;
}

std::string UnreadCharactersNote(int count)
{
    if (count <= 0)
        return std::string();
    return (count == 1 ? std::string("1 character") : std::to_string(count) + " characters") +
           " could not be read: half of a character past U+FFFF without its other half. Each shows as \uFFFD.";
}

std::string RTFImportToTags(const std::string& rtf, const std::string& pictureFolder, bool breakMark,
                            int* unreadCharacters)
{
    TLeanHTML converter;
    converter.ParagraphClass = "Para";
    std::string text = converter.ConvertRTFToHTML(RTFToTags(rtf), pictureFolder);
    if (unreadCharacters)
        *unreadCharacters = converter.UnreadCharacters();
    static const Pairs tags{{"<b>", "[B]"}, {"</b>", "[/B]"}, {"<I>", "[I]"}, {"</i>", "[/I]"},
                            {"<U>", "[U]"}, {"</U>", "[/U]"}, {"<BR>", ""},   {"* * *", "[BREAK]"}};
    text = replaceEach(text, tags);
    if (breakMark)
        text = ReplaceAll(text, "OoOoO", "[BREAK]");
    text = StripHTMLTags(text);
    // A style switched on and off with nothing between (a heading's bold that runs on over its
    // paragraph mark) leaves no tags behind.
    for (std::size_t before = 0; before != text.size();) {
        before = text.size();
        text = replaceEach(std::move(text), {{"[B][/B]", ""}, {"[I][/I]", ""}, {"[U][/U]", ""}});
    }
    // One pass, so that a reference the author typed ("&lt;", written "&amp;lt;") stays as typed.
    static const Pairs entities{{"&GT;", ">"}, {"&LT;", "<"}, {"&AMP;", "&"}, {"&NBSP;", ""}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto entity = std::find_if(entities.begin(), entities.end(), [&](const auto& pair) {
            return text[i] == '&' && findNoCase(std::string_view(text).substr(i, std::strlen(pair.first)), pair.first, 0) == 0;
        });
        if (entity == entities.end()) {
            out += text[i++];
        } else {
            out += entity->second;
            i += std::strlen(entity->first);
        }
    }
    return out;
}
