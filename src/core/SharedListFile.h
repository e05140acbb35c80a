#pragma once
// The list files of the settings folder that two running copies of the program write (the quick
// correct list, the dictionary, the writer's own words): one entry a line, CR LF after each. They
// are written as the settings file is: a write carries only what this copy changed, from the list
// as it was shown to the list as the writer left it, laid onto the file as it is then
// (LayListChanges), under the lock beside the file, waiting for the other copy as
// core/SharedWrites.h says.
#include "core/ListChanges.h"

#include <functional>
#include <string>
#include <vector>

struct TListChange {
    std::string FileName;
    TStrings Before;
    TStrings After;
    // The list's own order, for a list that took in another copy's entries: each entry the writer
    // put in goes to its place by it in the list as the file holds it (which is taken to be in that
    // order), found by halving, so that an entry costs what it is and not the whole list. Without
    // one, an entry goes where the writer put it. A list nobody else changed is written as the
    // writer left it.
    std::function<bool(const std::string&, const std::string&)> Less;
    // What the list makes of itself once another copy's entries are in it (each word once).
    std::function<void(TStrings&)> Settle;
    // Runs with the list as written, once the write is made (which may be after WriteListChange
    // returned; a write made inside another window's event loop runs it once that loop is done).
    std::function<void(const TStrings&)> Written;
    // For a list of one entry a key, the key (LayKeyedListChanges): a change of an entry another copy
    // took out meanwhile is not written, and the writer is told.
    TListKey Key = {};
};

// Writes the change on behalf of `owner` (whose life a write left pending does not outlast: it calls
// sharedwrites::Forget, or GiveUp once the close has asked about it). A change of the file not yet written (pending, or failed) goes with it.
// True when written or left pending; false when it failed, which is said (core/SharedWrites.h).
bool WriteListChange(const void* owner, TListChange change);

// Tells the writer that what this copy changed of `items` was not written: another running copy of
// the program took them out of `fileName` meanwhile (`how`: "took these entries out of", "deleted
// these records of"), and a change of them would have put them back. Nothing when there are none.
void SayChangesOfGoneItems(const std::string& fileName, const std::string& how, const TStrings& items);
