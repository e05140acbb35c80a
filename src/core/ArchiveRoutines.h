#pragma once
// Zip archives of the program's own files.
#include <cstdint>
#include <string>
#include <vector>

using TStrings = std::vector<std::string>;

// Writes a new archive ZipName (replacing one of that name) holding the listed files that exist
// and are not in use, each under its path relative to BaseFolder (relative names in Files are
// taken from BaseFolder). A file that shares only the root with BaseFolder keeps its full path.
// True when the archive was written with at least one file; nothing is shown either way. With no
// file to store, or on any error, an existing archive of that name is left as it was.
bool ZipFiles(const std::string& ZipName, const std::string& BaseFolder, const TStrings& Files);

// True when ZipName holds exactly one entry, stored under FileName's own name, with the size and
// CRC-32 of FileName as it is now: the archive can stand in for a new one of the same file.
bool ZipHoldsFileAsIs(const std::string& ZipName, const std::string& FileName);

// The most an archive or compressed copy of PackedSize bytes may unpack to: 100 times its size,
// at least 64 MB and at most 2 GB, far above any real work and far below what fills a disk.
std::int64_t UnpackLimit(std::int64_t PackedSize);

// Extracts every entry of ZipName below Folder (made with its parents), recreating sub-folders and
// replacing existing files. The entries are unpacked into a hidden folder inside Folder first and
// moved into place only when all came out whole, so a refused archive leaves Folder as it was.
// Refused: an entry that would land outside Folder (".." steps or an absolute name) or names the
// folder itself, more than UnpackLimit bytes, a damaged entry, a place taken by something else.
// False with Why (when given) saying what went wrong.
bool UnzipFile(const std::string& ZipName, const std::string& Folder, std::string* Why = nullptr);
