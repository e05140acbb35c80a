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

namespace {

// The quotation marks that open or close a quotation in the languages the program is written in:
// the straight and curly double quotes, the low ones of German, Polish or Czech („ ‟ ⹂), the
// guillemets of French, Russian or Swiss German, double and single (« » ‹ ›), the corner brackets
// of Chinese and Japanese, white and halfwidth too (「 」 『 』 ｢ ｣, and their vertical forms),
// the double prime quotes (〝 〞 〟) and the fullwidth quote. The single quotes (' ‘ ’ ‚ ‛) are
// left out: "’" is the apostrophe of every "it’s", which would leave every chapter unbalanced.
bool isQuotationMark(char32_t cp)
{
    switch (cp) {
    case U'"': case 0x00AB: case 0x00BB: case 0x201C: case 0x201D: case 0x201E: case 0x201F:
    case 0x2039: case 0x203A: case 0x2E42: case 0x300C: case 0x300D: case 0x300E: case 0x300F:
    case 0x301D: case 0x301E: case 0x301F: case 0xFE41: case 0xFE42: case 0xFE43: case 0xFE44:
    case 0xFF02: case 0xFF62: case 0xFF63:
        return true;
    default:
        return false;
    }
}

// The same marks as the lone bytes of older text (Windows-1252: „ ‹ “ ” › « »), and the import's
// quote markers 0xE1 and 0xE2.
bool isQuotationByte(unsigned char b)
{
    return b == 0x84 || b == 0x8B || b == 0x93 || b == 0x94 || b == 0x9B || b == 0xAB || b == 0xBB || b == 0xE1 ||
           b == 0xE2;
}

} // namespace

int CountQuotes(const std::string& text)
{
    // A dash, an ellipsis or a letter whose UTF-8 form merely starts with 0xE1 or 0xE2 is no quote,
    // or every chapter with a dash would look unbalanced.
    int n = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        if (const std::size_t length = utf8::Decode(text, i, cp); length != 0) {
            n += isQuotationMark(cp);
            i += length;
            continue;
        }
        n += isQuotationByte(static_cast<unsigned char>(text[i]));
        ++i;
    }
    return n;
}

} // namespace edittext
