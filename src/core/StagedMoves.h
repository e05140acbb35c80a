#pragma once
// Files prepared in a staging folder and put in place all or nothing.
#include <functional>
#include <string>
#include <system_error>
#include <vector>

// One staged file (From) and the place it goes (To); a folder to make has no From.
struct TStagedFile {
    std::string From;
    std::string To;
};

// Renames `from` over `to`; the platform's rename unless a caller passes its own.
using TRenameFile = std::function<std::error_code(const std::string& from, const std::string& to)>;

// Puts every staged file in place in turn, making the folders on its way. When one cannot be put
// in place, all moved before it go back, the files they replaced come back and the folders made
// go again: the places are then as they were. Replaced files wait in `asideFolder` (an empty folder
// on the same file system as the places) until every file is in place. "" on success, else
// "Cannot write <place>: <reason>".
std::string MoveAllOrNothing(const std::vector<TStagedFile>& files, const std::string& asideFolder,
                             const TRenameFile& rename = {});

// The folders from `folder` up to the first that exists, deepest first: those that making it
// creates, and that must go again when what needed them is undone.
std::vector<std::string> MissingFolders(const std::string& folder);
