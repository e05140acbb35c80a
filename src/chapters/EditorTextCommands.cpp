#include "chapters/EditorTextCommands.h"
#include "platform/Utf8.h"

#include "core/IncomingText.h"
#include "core/TextRoutines.h"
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

std::string UpperCase(const std::string& text) { return UpperCaseText(text); }

std::string LowerCase(const std::string& text) { return LowerCaseText(text); }

std::string SentenceCase(const std::string& text) { return CapitalizeFirst(text); }

std::string TitleCase(const std::string& text) { return TitleCaseWords(text); }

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
    for (const std::string& line : TextLines(text))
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
    // Double quotes only: the straight one, the curly pair (U+201C, U+201D) and the lone bytes of
    // older text (0x93 and 0x94 of Windows-1252, the import's markers 0xE1 and 0xE2). A dash, an
    // ellipsis or a letter whose UTF-8 form merely starts with 0xE1 or 0xE2 is no quote, or every
    // chapter with a dash would look unbalanced.
    int n = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (const std::size_t len = utf8::SequenceLength(text, i); len > 1) {
            n += text.compare(i, len, "\xE2\x80\x9C") == 0 || text.compare(i, len, "\xE2\x80\x9D") == 0;
            i += len;
            continue;
        }
        n += c == 0x22 || c == 0x93 || c == 0x94 || c == 0xE1 || c == 0xE2;
        ++i;
    }
    return n;
}

} // namespace edittext
