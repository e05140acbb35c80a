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
// file to store, or on any error, an existing archive of that name is left as it was, and Why
// (when given) says what went wrong, in the system's words where it refused ("No space left on
// device"). What a killed earlier write of ZipName left is removed first.
bool ZipFiles(const std::string& ZipName, const std::string& BaseFolder, const TStrings& Files,
              std::string* Why = nullptr);

// An archive (or a whole copy of one) is written as "<ZipName>.XXXXXX" and renamed; a run killed
// meanwhile leaves that file. Removes such files (platform::removeStaleTemporaries): writing the
// same archive again is the moment.
void RemoveArchiveLeftovers(const std::string& ZipName);

// True when ZipName holds exactly one entry, stored under FileName's own name, with the size and
// CRC-32 of FileName as it is now: the archive can stand in for a new one of the same file.
bool ZipHoldsFileAsIs(const std::string& ZipName, const std::string& FileName);

// The most an archive or compressed copy of PackedSize bytes may unpack to: 100 times its size,
// at least 64 MB and at most 2 GB, far above any real work and far below what fills a disk.
std::int64_t UnpackLimit(std::int64_t PackedSize);

// The most entries an archive may unpack to: far above the program's own archives (one file each)
// and any folder of writing, far below the hundreds of thousands that keep a disk busy for minutes.
inline constexpr std::int64_t MaxArchiveEntries = 10000;

// Extracts every entry of ZipName below Folder (made with its parents), recreating sub-folders and
// replacing existing files. The entries are unpacked into a hidden folder inside Folder first and
// moved into place only when all came out whole, all or nothing: when one cannot be moved, those
// moved are put back. So a refused archive leaves Folder as it was. Refused: more than
// MaxArchiveEntries entries, an entry that would land outside Folder (".." steps or an absolute
// name) or names the folder itself, more than UnpackLimit bytes, a damaged entry, a place taken by
// something else, an entry named like the hidden folders. An extraction killed part way leaves
// its hidden folders in Folder; before anything else the next one into Folder puts back the files
// that one replaced and takes away those it moved in (so Folder is never left a mix of old and new
// files, and the files replaced are never lost), then removes the hidden folders.
// False with Why (when given) saying what went wrong.
// With KeepBoth no file is replaced: an entry whose place holds something already comes out beside
// it under its name with " (2)", " (3)"... before the extension.
// Files (when given) gets the number of files the archive put into Folder (its folders not counted).
enum class TUnzipClash { Replace, KeepBoth };
bool UnzipFile(const std::string& ZipName, const std::string& Folder, std::string* Why = nullptr,
               TUnzipClash Clash = TUnzipClash::Replace, int* Files = nullptr);
