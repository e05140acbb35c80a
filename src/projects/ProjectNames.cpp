/*
 * Builds the names by string work alone; whether a file or folder exists is not looked at. Each
 * name is a folder ending in "/", a stem and a fixed extension, and the names made from a project
 * file share one stem, so they stay recognisable as belonging together.
 */
#include "projects/ProjectNames.h"

#include "core/TitleFileName.h"
#include "core/TextRoutines.h"
#include "platform/Str.h"

#include <QFileInfo>

namespace {

std::string withSlash(const std::string& folder)
{
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

// The file's folder (with "/") and its name without the last extension.
std::string stem(const std::string& fileName)
{
    const QFileInfo fi(Q(fileName));
    const QString name = fi.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the name is returned, without its folder. A dot in first place does not count as an
    // extension: "Novel.v2.txt" gives "Novel.v2", but ".novel" stays whole.
    return S(name.left(dot > 0 ? dot : name.size()));
}

std::string folderOf(const std::string& fileName)
{
    const std::string::size_type slash = fileName.rfind('/');
    // A bare file name gives an empty folder, so the name built from it stays relative.
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

} // namespace

std::string WorkFileName(const std::string& chosen)
{
    // Without this an empty choice would become a file called ".quil".
    if (chosen.empty())
        return chosen;
    return folderOf(chosen) + stem(chosen) + ".quil";
}

std::string TemplateFileName(const std::string& templatesDir, const std::string& name)
{
    // The name must not lead out of the templates folder.
    const std::string clean = TitleAsFileName(name);
    if (clean.empty())
        return {};
    return withSlash(templatesDir) + clean + ".quilDOT";
}

std::string CompressedCopyName(const std::string& backupDir, const std::string& projectFile)
{
    return withSlash(backupDir) + stem(projectFile) + ".quilBak";
}

std::string LastCompressedCopyName(const std::string& backupDir, const std::string& projectFile)
{
    return withSlash(backupDir) + stem(projectFile) + ".last.quilBak";
}

std::string CompressedCopyWorkName(const std::string& projectFile)
{
    return folderOf(projectFile) + stem(projectFile) + ".~tmp";
}
