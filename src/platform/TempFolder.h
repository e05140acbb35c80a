#pragma once
#include <QString>

namespace platform {

// The process's private temporary folder inside the system's temporary folder, made on first use
// with mode 0700 and checked to be ours on every call. No trailing separator; "" when it cannot
// be made or something else stands in its place.
QString privateTempFolder();

// Removes the process's private temporary folder with what it holds (at exit).
void removePrivateTempFolder();

// Removes the private temporary folders that processes of this user which are no longer running
// left in the system's temporary folder (at start). Folders of other users, of running processes
// and anything that is not a real folder stay.
void removeStaleTempFolders();

} // namespace platform
