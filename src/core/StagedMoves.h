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
// Before the first move a journal of the moves is written whole into `asideFolder`; it goes once
// every file is in place or every move is undone. A run killed in between leaves it, and
// UndoInterruptedMoves puts the places back as they were from it.
std::string MoveAllOrNothing(const std::vector<TStagedFile>& files, const std::string& asideFolder,
                             const TRenameFile& rename = {});

// When `asideFolder` holds the journal of moves a killed run left unfinished: puts back every file
// replaced, removes every file moved in and the folders made for them, then removes the journal.
// Only places inside `within` (a folder) are touched; a journal naming others is not followed.
// True when there was nothing to undo or all was undone.
bool UndoInterruptedMoves(const std::string& asideFolder, const std::string& within);

// The folders from `folder` up to the first that exists, deepest first: those that making it
// creates, and that must go again when what needed them is undone.
std::vector<std::string> MissingFolders(const std::string& folder);
