#pragma once
// What the backup managers do with the archives and compressed copies of a backup folder,
// without any window.
#include <string>
#include <vector>

using TStrings = std::vector<std::string>;

enum class TBackupScope {
    Project, // files whose name contains the work's base name, in any case
    Global,  // every archive and compressed copy of the folder
};

// The backup files of Folder (not of its sub-folders), in the order found. For the project scope
// `ProjectFileName` names the work whose base name the file names must contain.
TStrings ScanBackupFolder(const std::string& Folder, TBackupScope Scope, const std::string& ProjectFileName);

// The row icon for a file: ".zip" 0, ".quilbak" 1, ".7z" 3, anything else 2.
int BackupFileIcon(const std::string& FileName);
// The "Days Old" cell: "Recent" for 0 days, otherwise the thousands-separated count and " Days Old".
std::string DaysOldText(int Days);
// The paths among `Files` whose age in whole days is greater than `Days`.
std::vector<bool> OlderThan(const TStrings& Files, int Days);

// Moves (renames) or copies a file into Folder under its own name; a copy replaces a file of that
// name and keeps the time stamp. True on success.
bool MoveBackupTo(const std::string& FileName, const std::string& Folder);
bool CopyBackupTo(const std::string& FileName, const std::string& Folder);

enum class TExtractOutcome { Extracted, Failed, Passed };
// Unpacks a zip or inflates a compressed copy into Root/<base name>/ (made even for a file of
// another kind, which is passed over); a compressed copy becomes <base name>.quil there. Nothing
// there is replaced: a file whose name is taken comes out as "<name> (2).<extension>" (then (3),
// ...). A zip that does not unpack (damaged, or with entries leaving the folder) fails, and so does
// a compressed copy that does not inflate: neither leaves a folder it made, and the failure puts
// its reason into Why (when given), showing nothing itself. Files (when given) gets the number of
// files written.
TExtractOutcome ExtractBackup(const std::string& FileName, const std::string& Root, std::string* Why = nullptr,
                              int* Files = nullptr);
