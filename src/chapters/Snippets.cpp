/*
 * Lists the snippet files of a folder, builds the path for a typed name, and reads and writes
 * snippet text. Line breaks are "\n" in the text handed out but "\r\n" in the file written. A
 * failed read gives no value, which differs from the empty text of a file without lines.
 */
#include "chapters/Snippets.h"

#include "core/TitleFileName.h"
#include "core/TextRoutines.h"
#include "core/FileRoutines.h"
#include "core/IncomingText.h"
#include "platform/Str.h"

#include <QDir>
#include <QFileInfo>

std::vector<std::string> SnippetFiles(const std::string& snipsDir)
{
    std::vector<std::string> out;
    const QDir dir(Q(snipsDir));
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort))
        if (fi.suffix().compare(QLatin1String("snip"), Qt::CaseInsensitive) == 0)
            out.push_back(S(fi.absoluteFilePath()));
    return out;
}

std::string SnippetPath(const std::string& snipsDir, const std::string& typedName, bool dropExtension)
{
    std::string name = typedName;
    if (dropExtension) {
        // Cuts at the last dot only: "a.b.txt" becomes "a.b", while a name whose one dot comes
        // first is left empty.
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos)
            name.erase(dot);
    }
    // A name stays inside the folder.
    name = TitleAsFileName(name);
    if (name.empty())
        return {};
    std::string dir = snipsDir;
    // An empty folder gets no slash, which would turn a relative path into one at the root.
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir + name + ".snip";
}

std::optional<std::string> SnippetInsertText(const std::string& fileName, std::string* why)
{
    const std::optional<std::vector<std::string>> lines = ReadIncomingLines(fileName, why);
    if (!lines)
        return std::nullopt;
    std::string text;
    for (const std::string& line : *lines)
        text += line + "\n";
    return text;
}

bool WriteSnippet(const std::string& fileName, const std::vector<std::string>& lines, std::string& why)
{
    return WriteLinesWhole(fileName, lines, "\r\n", &why);
}
