#pragma once
// The list files of the settings folder that two running copies of the program write (the quick
// correct list, the dictionary, the writer's own words): one entry a line, CR LF after each. They
// are written as the settings file is: a write carries only what this copy changed, from the list
// as it was shown to the list as the writer left it, laid onto the file as it is then
// (LayListChanges), under the lock beside the file, waiting for the other copy as
// core/SharedWrites.h says.
#include <functional>
#include <string>
#include <vector>

using TStrings = std::vector<std::string>;

struct TListChange {
    std::string FileName;
    TStrings Before;
    TStrings After;
    // The list's own order (sorted, each word once), for a list that took in another copy's entries;
    // a list nobody else changed is written as the writer left it.
    std::function<void(TStrings&)> Settle;
    // Runs with the list as written, once the write is made (which may be after WriteListChange
    // returned).
    std::function<void(const TStrings&)> Written;
};

// Writes the change on behalf of `owner` (whose life a write left pending does not outlast: it calls
// sharedwrites::Forget). A change of the file not yet written (pending, or failed) goes with it.
// True when written or left pending; false when it failed, which is said (core/SharedWrites.h).
bool WriteListChange(const void* owner, TListChange change);
