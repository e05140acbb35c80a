/*
 * Turns titles into file names and keeps names given in one run apart. A title is cleaned first,
 * replaced by the cleaned fallback if nothing is left, then joined to the cleaned extension; the
 * distinct-name classes compare that finished name with those already given.
 */
#include "core/TitleFileName.h"

#include "core/TextRoutines.h"
#include "core/TextSearch.h"

std::string TitleAsFileName(const std::string& title)
{
    std::string name;
    for (char c : StripInvalidFileChars(title))
        if (c != '/' && c != '\\' && c != ':')
            name += c;
    // Leading dots hide the file or climb out of the folder; blanks at either end make names that
    // look equal but are not.
    const std::size_t b = name.find_first_not_of(". ");
    if (b == std::string::npos)
        return {};
    // A character other than a dot or blank was found above, so this search can't fail. For " ..My
    // Tale " b is 3 and e is 9, which gives the seven characters "My Tale".
    const std::size_t e = name.find_last_not_of(' ');
    return name.substr(b, e - b + 1);
}

namespace {

std::string extensionAsFileName(const std::string& extension)
{
    std::string ext;
    for (char c : StripInvalidFileChars(extension))
        if (c != '/' && c != '\\' && c != ':')
            ext += c;
    return ext;
}

// The fallback is cleaned like a title, so it can come out empty too.
std::string baseFileName(const std::string& title, const std::string& fallback)
{
    std::string name = TitleAsFileName(title);
    return name.empty() ? TitleAsFileName(fallback) : name;
}

} // namespace

std::string TitleFileName(const std::string& title, const std::string& extension, const std::string& fallback)
{
    return baseFileName(title, fallback) + extensionAsFileName(extension);
}

std::string TDistinctNames::Next(const std::string& base, const std::string& suffix)
{
    std::string name = base + suffix;
    // Numbered names are checked as well: after "Tale (2)" and "Tale", a second "Tale" skips 2 and
    // becomes "Tale (3)".
    for (int n = 2; taken_.count(IgnoringCaseKey(name)) != 0; ++n)
        name = base + " (" + std::to_string(n) + ")" + suffix;
    taken_.insert(IgnoringCaseKey(name));
    return name;
}

std::string TDistinctFileNames::Next(const std::string& title, const std::string& extension)
{
    return names_.Next(baseFileName(title, fallback_), extensionAsFileName(extension));
}

std::vector<std::string> DistinctFileNames(const std::vector<std::string>& titles, const std::string& extension,
                                           const std::string& fallback)
{
    // One object serves the whole list, since it remembers the names given; the first of several
    // equal titles keeps its plain name.
    TDistinctFileNames names(fallback);
    std::vector<std::string> result;
    result.reserve(titles.size());
    for (const std::string& title : titles)
        result.push_back(names.Next(title, extension));
    return result;
}
