#include "chapters/EditorTextCommands.h"

#include "app/TextRoutines.h"
#include "chapters/TagInserts.h"

namespace edittext {

std::string Upper(const std::string& text)
{
    std::string t = text;
    for (char& c : t)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return t;
}

std::string Lower(const std::string& text)
{
    std::string t = text;
    for (char& c : t)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return t;
}

std::string SentenceCase(const std::string& text) { return CapitalizeFirst(Lower(text)); }

std::string TitleCase(const std::string& text) { return TitleCaseWords(Lower(text)); }

std::string TrimLeft(const std::string& text)
{
    std::size_t b = 0;
    while (b < text.size() && static_cast<unsigned char>(text[b]) < 33)
        ++b;
    return text.substr(b);
}

std::string TrimRight(const std::string& text)
{
    std::size_t e = text.size();
    while (e > 0 && static_cast<unsigned char>(text[e - 1]) < 33)
        --e;
    return text.substr(0, e);
}

std::string TrimBoth(const std::string& text) { return TrimLeft(TrimRight(text)); }

std::string TrimBlankLines(const std::string& text)
{
    std::string out;
    for (const std::string& line : taginsert::SplitLines(text))
        if (!TrimBoth(line).empty())
            out += line + "\r\n";
    return out;
}

std::string ConvertWordTagsBack(const std::string& text)
{
    static const char* const pairs[][2] = {{"[WordB]", "[B]"},   {"[/WordB]", "[/B]"},   {"[WordI]", "[I]"},
                                           {"[/WordI]", "[/I]"}, {"[WordEM]", "[EM]"},   {"[/WordEM]", "[/EM]"},
                                           {"[WordU]", "[U]"},   {"[/WordU]", "[/U]"}};
    std::string t = text;
    for (const auto& p : pairs)
        t = ReplaceText(t, p[0], p[1], rfReplaceAll | rfIgnoreCase);
    return t;
}

int CountQuotes(const std::string& text)
{
    int n = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0x22 || c == 0x93 || c == 0x94 || c == 0xE1 || c == 0xE2)
            ++n;
    }
    return n;
}

} // namespace edittext
