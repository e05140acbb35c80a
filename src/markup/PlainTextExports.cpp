/*
 * Rewrites text for raw exports without parsing it: tags by plain replacement, letters byte by
 * byte.
 */
#include "markup/PlainTextExports.h"

#include "core/TextRoutines.h"

namespace markup {

std::string ToWordCompatibleTags(const std::string& text)
{
    static const char* const pairs[][2] = {{"[B]", "[WordB]"},   {"[/B]", "[/WordB]"},   {"[I]", "[WordI]"},
                                           {"[/I]", "[/WordI]"}, {"[EM]", "[WordEM]"},   {"[/EM]", "[/WordEM]"},
                                           {"[U]", "[WordU]"},   {"[/U]", "[/WordU]"}};
    std::string t = text;
    // The pairs can run in turn because each new tag begins with "[Word" or "[/Word", which no
    // later pair searches for.
    for (const auto& p : pairs)
        t = ReplaceAll(t, p[0], p[1]);
    return t;
}

std::string ObscureText(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = 'N';
        else if (c >= 'a' && c <= 'z')
            c = 'n';
    }
    return text;
}

} // namespace markup
