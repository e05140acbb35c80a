#include "markup/MarkupToTags.h"

#include "core/TextRoutines.h"
#include "markup/LeanHTML.h"

#include <cctype>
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

std::string stripBlocks(std::string text, std::string_view open, std::string_view close)
{
    std::size_t from = 0;
    for (;;) {
        const std::size_t start = findNoCase(text, open, from);
        if (start == std::string::npos)
            return text;
        const std::size_t end = findNoCase(text, close, start + open.size());
        if (end == std::string::npos)
            return text; // unclosed: the text after it is kept rather than lost
        text.erase(start, end + close.size() - start);
        from = start;
    }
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
    static const Pairs pairs{
        {"\\rquote ", "'"},    {"\\lquote ", "'"},     {"\\ldblquote ", "\""}, {"\\rdblquote ", "\""},
        {"\\endash ", "-"},    {"\\rquote", "'"},      {"\\lquote", "'"},       {"\\ldblquote", "\""},
        {"\\rdblquote", "\""}, {"\\endash", "-"},      {"\\'85", "..."},        {"\\'91", "'"},
        {"\\'92", "'"},        {"\\'93", "\""},        {"\\'94", "\""},         {"\\'81\\'63", "..."},
        {"\\'96", "-"},        {"<", "&lt;"},          {">", "&gt;"}};
    return replaceEach(rtf, pairs);
}

std::string StripStyleBlocks(const std::string& html) { return stripBlocks(html, "<STYLE", "</STYLE>"); }

std::string StripScriptBlocks(const std::string& html) { return stripBlocks(html, "<SCRIPT", "</SCRIPT>"); }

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

std::string HTMLImportToTags(const std::string& html)
{
    static const Pairs inline_{{"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", ""},
                               {"<b>", "[B]"},
                               {"</b>", "[/B]"},
                               {"<strong>", "[B]"},
                               {"</strong>", "[/B]"},
                               {"<I>", "[I]"},
                               {"</i>", "[/I]"},
                               {"<emphasis>", "[I]"},
                               {"</emphasis>", "[/I]"},
                               {"<em>", "[I]"},
                               {"</em>", "[/I]"},
                               {"<U>", "[U]"},
                               {"</U>", "[/U]"},
                               {"<BR>", "[BR]\n\r"},
                               {"</P>", "[BR]\n\r[BR]\n\r"},
                               {"* * *", "[BREAK]"},
                               {"<TITLE>", "[TITLE]"},
                               {"</TITLE>", "[/TITLE]"}};
    // The quote markers are single bytes the HTML export turns back into quotes.
    static const Pairs entities{{"&nbsp;", " "},      {"&gt;", ">"},        {"&lt;", "<"},
                                {"&quot;", "\""},     {"&lquot;", "\xE1"}, {"&rquot;", "\xE2"}};
    std::string text = replaceEach(html, inline_);
    text = StripHTMLTags(HTMLToTags(StripScriptBlocks(StripStyleBlocks(text))));
    return replaceEach(text, entities);
}

std::string RTFImportToTags(const std::string& rtf, const std::string& pictureFolder, bool breakMark)
{
    TLeanHTML converter;
    converter.ParagraphClass = "Para";
    std::string text = converter.ConvertRTFToHTML(RTFToTags(rtf), pictureFolder);
    static const Pairs tags{{"<b>", "[B]"}, {"</b>", "[/B]"}, {"<I>", "[I]"}, {"</i>", "[/I]"},
                            {"<U>", "[U]"}, {"</U>", "[/U]"}, {"<BR>", ""},   {"* * *", "[BREAK]"}};
    text = replaceEach(text, tags);
    if (breakMark)
        text = ReplaceAll(text, "OoOoO", "[BREAK]");
    text = StripHTMLTags(text);
    static const Pairs entities{{"&gt;", ">"}, {"&lt;", "<"}, {"&nbsp;", ""}};
    return replaceEach(text, entities);
}
