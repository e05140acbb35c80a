#pragma once
// The file, folder and archive routines the open work and the areas share, in one place.
#include <string>

namespace projectfs {

std::string AddSlash(const std::string& path);
// The folder of a file with a trailing "/".
std::string FolderOf(const std::string& fileName);
// The file's name without its folder.
std::string NameOf(const std::string& fileName);
bool FileExists(const std::string& fileName);
bool FolderExists(const std::string& folder);
// Creates the folder with its missing parents; true when it exists afterwards.
bool MakeFolders(const std::string& folder);
bool DeleteFileIfThere(const std::string& fileName);
// Target is replaced only by a whole copy; the time stamp travels with it.
bool CopyKeepTime(const std::string& source, const std::string& target);
// Writes ZipName holding the one file under its own name; true when it was written, else `why`
// (when given) says why not.
bool ZipOneFile(const std::string& zipName, const std::string& fileName, std::string* why = nullptr);
// Removes what a killed earlier write of that archive left beside it.
void RemoveArchiveLeftovers(const std::string& zipName);
// True when the archive holds just this file, under its own name, as the file is now.
bool ZipHoldsFileAsIs(const std::string& zipName, const std::string& fileName);
// Inflates a compressed copy into a temporary file and returns its name; "" (after telling the
// user) when it does not inflate cleanly.
std::string InflateToTemp(const std::string& compressedCopy);
// Hands the folder to the desktop's file manager; does not wait.
bool OpenFolder(const std::string& folder);

std::string NewGuid();
std::string UserName();
std::string MachineName();
// The user's folder behind "Personal" or "My Pictures", ending with "/".
std::string ShellFolder(const std::string& name);

} // namespace projectfs
