/*
 * Gathers file, folder, archive and desktop routines behind plain std::string names, converting to
 * Qt strings where Qt does the work. Several functions only pass the call on; the others add
 * checks on what is on disk.
 */
#include "work/ProjectFileOps.h"

#include "core/ArchiveRoutines.h"
#include "core/CompressedCopy.h"
#include "core/FileRoutines.h"
#include "platform/Desktop.h"
#include "platform/Str.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace projectfs {

std::string AddSlash(const std::string& path) { return AddBackslash(path); }

std::string FolderOf(const std::string& fileName)
{
    // A relative name is resolved against the current directory; the file need not exist.
    return AddBackslash(S(QFileInfo(Q(fileName)).absolutePath()));
}

std::string NameOf(const std::string& fileName) { return S(QFileInfo(Q(fileName)).fileName()); }

bool FileExists(const std::string& fileName)
{
    // A folder of that name does not count.
    return !fileName.empty() && QFileInfo(Q(fileName)).isFile();
}

bool FolderExists(const std::string& folder)
{
    return !folder.empty() && QFileInfo(Q(folder)).isDir();
}

bool MakeFolders(const std::string& folder)
{
    if (folder.empty())
        return false;
    // The result of mkpath is not needed, as the check below decides.
    QDir().mkpath(Q(folder));
    return FolderExists(folder);
}

bool DeleteFileIfThere(const std::string& fileName)
{
    // True also when there was nothing to delete; remove runs only for an existing file.
    return !FileExists(fileName) || QFile::remove(Q(fileName));
}

bool CopyKeepTime(const std::string& source, const std::string& target)
{
    return CopyFileKeepTime(source, target);
}

bool ZipOneFile(const std::string& zipName, const std::string& fileName, std::string* why)
{
    return ZipFiles(zipName, FolderOf(fileName), TStrings{fileName}, why);
}

// The leading :: picks the global routine; without it the function would call itself endlessly.
// The same holds for ZipHoldsFileAsIs.
void RemoveArchiveLeftovers(const std::string& zipName) { ::RemoveArchiveLeftovers(zipName); }

bool ZipHoldsFileAsIs(const std::string& zipName, const std::string& fileName)
{
    return ::ZipHoldsFileAsIs(zipName, fileName);
}

std::string InflateToTemp(const std::string& compressedCopy) { return DecompressFile(compressedCopy); }

bool OpenFolder(const std::string& folder) { return platform::openUrl(QUrl::fromLocalFile(Q(folder))); }

std::string NewGuid() { return NewGUIDString(); }
std::string UserName() { return GetWindowsUserName(); }
std::string MachineName() { return GetMachineName(); }
std::string ShellFolder(const std::string& name) { return GetShellFolder(name); }

} // namespace projectfs
