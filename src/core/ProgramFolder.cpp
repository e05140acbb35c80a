/*
 * Settles where the data folder is and builds full paths inside it. Every path goes through
 * ProgramDataDir, which looks once and keeps the result in a static text that SetProgramDataDir
 * can replace. That text has no lock around its changes.
 */
#include "core/ProgramFolder.h"
#include "buildpaths.h"

#include "platform/Str.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Empty means not yet found, so a lookup that fails is tried again at the next call.
std::string& chosenFolder()
{
    static std::string folder;
    return folder;
}

// Empty stays empty, as "/" would name the root folder.
std::string withSlash(const std::string& folder)
{
    if (folder.empty() || folder.back() == '/') return folder;
    return folder + '/';
}

bool isFolder(const std::string& path) { return !path.empty() && QFileInfo(Q(path)).isDir(); }

} // namespace

std::string FindProgramDataDir(const std::string& programDir, const std::string& installedDir,
                               const std::string& sourceDir)
{
    // An empty base gives no candidate; "data" alone would be searched in the current folder.
    const std::string beside = programDir.empty() ? std::string() : withSlash(programDir) + "data";
    const std::string inSource = sourceDir.empty() ? std::string() : withSlash(sourceDir) + "resources/data";
    for (const std::string& candidate : {beside, installedDir, inSource})
        if (isFolder(candidate)) return withSlash(S(QDir::cleanPath(Q(candidate))));
    return std::string();
}

std::string ProgramDataDir()
{
    std::string& folder = chosenFolder();
    if (folder.empty()) {
        // Without an application object there is no program folder to look beside.
        const std::string programDir =
            QCoreApplication::instance() ? S(QCoreApplication::applicationDirPath()) : std::string();
        folder = FindProgramDataDir(programDir, QUILLARO_INSTALLED_DATA_DIR, QUILLARO_SOURCE_DIR);
    }
    return folder;
}

// The folder is taken without a check that it exists.
void SetProgramDataDir(const std::string& folder) { chosenFolder() = withSlash(folder); }

std::string ProgramDataFile(const std::string& name)
{
    const std::string dir = ProgramDataDir();
    // Without a data folder the result is empty, never a bare relative name.
    return dir.empty() ? std::string() : dir + name;
}

std::string ProgramSoundsDir() { return ProgramDataFile("Sounds/"); }
std::string ProgramHelpDir() { return ProgramDataFile("Help/"); }
std::string ProgramHelpImageDir() { return ProgramDataFile("Help/img/"); }
