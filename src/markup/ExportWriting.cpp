/*
 * Builds the titles, folders and file names an export needs and writes its finished lines to disk,
 * keeping no state between calls.
 */
#include "markup/ExportWriting.h"

#include "core/FileRoutines.h"
#include "core/IncomingText.h"
#include "core/uBigIni.h"
#include "platform/Str.h"
#include "work/OpenWork.h"

#include <QFileInfo>

namespace markup {

std::string ProjectTitleOrFileName(const TOpenWork& work)
{
    // Only the last suffix goes: "a.b.txt" gives "a.b".
    const std::string fallback = S(QFileInfo(Q(work.ProjectFileName)).completeBaseName());
    return work.ProjectIni ? work.ProjectIni->ReadString("Properties", "Title", fallback) : fallback;
}

std::string WithDefaultExtension(const std::string& fileName, const std::string& extension)
{
    // Whatever follows the last dot counts as an extension, so "notes.v2" comes back unchanged.
    if (fileName.empty() || extension.empty() || !QFileInfo(Q(fileName)).suffix().isEmpty())
        return fileName;
    return extension.front() == '.' ? fileName + extension : fileName + "." + extension;
}

// A relative name is resolved against the current directory.
std::string FolderOf(const std::string& fileName) { return AddBackslash(S(QFileInfo(Q(fileName)).absolutePath())); }

// Unlike WithDefaultExtension, adds no dot: the caller's extension must bring its own.
std::string ChangeFileExt(const std::string& fileName, const std::string& extension)
{
    const QFileInfo info(Q(fileName));
    // Counted in UTF-8 bytes, as fileName is, plus one for the dot: "a.html" keeps 6 - 4 - 1 = 1
    // byte.
    const std::string base = info.suffix().isEmpty() ? fileName : fileName.substr(0, fileName.size() - info.suffix().toUtf8().size() - 1);
    return base + extension;
}

void AppendLines(TLines& lines, const std::string& text)
{
    for (std::string& line : TextLines(text))
        lines.push_back(std::move(line));
}

bool SaveExportLines(const TLines& lines, const std::string& fileName,
                     const std::function<void(const std::string&)>& warn)
{
    std::string why;
    if (WriteLinesWhole(fileName, lines, "\r\n", &why))
        return true;
    // Calling an empty std::function would throw.
    if (warn)
        warn("Unable to write - " + fileName + "\n" + why);
    return false;
}

} // namespace markup
