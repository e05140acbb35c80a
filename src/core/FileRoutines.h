#pragma once
// Shared routines for paths and folders, temporary files, identity strings, the user's folders,
// file search, the trash, file state and times and sounds.
// Paths use "/"; a folder path that has passed through AddBackslash ends with "/".
#include <QByteArray>
#include <QDateTime>

#include <functional>
#include <string>
#include <vector>

using TStrings = std::vector<std::string>;

// Appends "/" to a non-empty path that does not end with one.
std::string AddBackslash(const std::string& Path);
// The file-name part of FileName placed into Folder.
std::string PathInFolder(const std::string& FileName, const std::string& Folder);
// The name of the folder a path names ("/a/b/" and "/a/b/c.txt" both give "b"; "/a/b" gives "a").
std::string LastFolderName(const std::string& Path);
// A path of MaxLen characters or more as its first 15 characters, ".../", its folder's name, "/"
// and its file name; a shorter path unchanged.
std::string ShortenPath(const std::string& Path, int MaxLen);

// The process's private temporary folder with a trailing "/"; "" when it cannot be had.
std::string GetTempFolder();
// Writes Bytes into a new file "~XXXXXX" + Extension of the private temporary folder, created
// exclusively and readable by the user alone. Its name, or "" (and no file) when that failed.
std::string WriteTempFile(const std::string& Extension, const std::string& Bytes);
// Writes each of Lines followed by LineEnd over FileName as one whole: through a temporary file
// renamed over the old one. False when that failed, the old file as it was and the system's reason
// in Why where given.
bool WriteLinesWhole(const std::string& FileName, const TStrings& Lines, const char* LineEnd,
                     std::string* Why = nullptr);
// Writes Bytes into FileName, which is created exclusively (a file or link already there is never
// written through) and readable by the user alone. False, with no file left, when that failed.
bool WriteNewPrivateFile(const std::string& FileName, const std::string& Bytes);
// A new random GUID: "{" 8-4-4-4-12 upper-case hexadecimal digits "}", 38 characters.
std::string NewGUIDString();
// Whether `name` is a GUID in its braced text form: "{" 8-4-4-4-12 hexadecimal digits "}", in
// either letter case.
bool IsBracedGuid(const std::string& name);
// The logged-on user's name and the computer's name; "" on failure.
std::string GetWindowsUserName();
std::string GetMachineName();
// The user's folder behind a shell-folder name ("AppData", "Personal", "My Pictures") with a
// trailing "/"; "/" alone for a name that means nothing here.
std::string GetShellFolder(const std::string& Name);

// Appends to List the full paths of the files in Folder (and its sub-folders when Recurse is set)
// whose upper-cased extension occurs in the upper-cased Extensions; "*.*" takes every file.
// Hidden entries are skipped. False, with List cleared, when a folder cannot be read.
bool FindFiles(const std::string& Folder, TStrings& List, const std::string& Extensions, bool Recurse);

// Moves FileName to the trash (AllowUndo) or deletes it for good; with Confirm the user is asked
// first. True when the file is gone from its place.
bool DeleteToRecycleBin(const std::string& FileName, bool AllowUndo, bool Confirm);

// Copies Source over Target keeping the modification time, through a temporary file in Target's
// folder renamed over Target: an old Target is never deleted first and stays as it was when the
// copy fails. Why (when given) gets "" or what failed, with the path and the system's reason.
bool CopyFileKeepTime(const std::string& Source, const std::string& Target, std::string* Why = nullptr);
// The name a copy of `Copy` is kept under beside the document `Document`:
// "<document's name> - <Label>.<ext>", numbered " 2", " 3" … past such files holding other bytes;
// one already holding the copy's bytes is that name. No later copy of the document goes there.
std::string KeptCopyName(const std::string& Document, const std::string& Label, const std::string& Copy);
// The same where `holds` tells whether a file already kept holds the copy.
std::string KeptCopyName(const std::string& Document, const std::string& Label,
                         const std::function<bool(const QByteArray& kept)>& holds);

// True when the file exists and is held by someone else (or cannot be opened for read and write).
bool IsFileInUse(const std::string& FileName);
// The file's creation time in local time (its last change where the file system keeps none);
// the current time when there is no such file.
QDateTime FileDateTime(const std::string& FileName);
// Whole days since the file was last written, at the two-second resolution of archive dates;
// -1 for a missing file.
int FileAgeDays(const std::string& FileName);

// Starts playing a wave file and returns at once; silent when it cannot be played.
void PlaySoundFile(const std::string& FileName);
