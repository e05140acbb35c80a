#pragma once
#include <QString>

namespace platform {

// True when the existing file cannot be opened for reading and writing, or another open handle
// holds a lock on it (the way programs here keep a file to themselves). Opens, tests and closes;
// changes nothing. False for a missing file.
bool isFileLockedByOther(const QString& fileName);

} // namespace platform
