#include "core/TitleFileName.h"

#include "core/TextRoutines.h"

#include <QString>

#include <set>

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
    const std::size_t e = name.find_last_not_of(' ');
    return name.substr(b, e - b + 1);
}

std::string TitleFileName(const std::string& title, const std::string& extension, const std::string& fallback)
{
    std::string name = TitleAsFileName(title);
    if (name.empty())
        name = TitleAsFileName(fallback);
    for (char c : StripInvalidFileChars(extension))
        if (c != '/' && c != '\\' && c != ':')
            name += c;
    return name;
}

std::vector<std::string> DistinctFileNames(const std::vector<std::string>& titles, const std::string& extension,
                                           const std::string& fallback)
{
    std::vector<std::string> names;
    names.reserve(titles.size());
    std::set<QString> taken;
    for (const std::string& title : titles) {
        const std::string base = TitleFileName(title, std::string(), fallback);
        std::string name = base + extension;
        for (int n = 2; taken.count(QString::fromUtf8(name).toCaseFolded()) != 0; ++n)
            name = base + " (" + std::to_string(n) + ")" + extension;
        taken.insert(QString::fromUtf8(name).toCaseFolded());
        names.push_back(name);
    }
    return names;
}
