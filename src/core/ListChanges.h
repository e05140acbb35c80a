#pragma once
// The one rule by which what a writer changed in a list reaches the list as it is now, whoever else
// changed it since: the entries the writer took out come out, those it put in go in after the entry
// it put them after, those it moved go where it moved them; every other entry stays as it is now.
// The settings dialogs' lists and the list files beside the settings file are all written so.
#include <functional>
#include <string>
#include <vector>

using TStrings = std::vector<std::string>;

// `before`: the list as the writer was shown it; `after`: as the writer left it; `now`: as it is now
// (another running copy of the program may have written it since). Entries are whole texts; a list
// may hold one more than once, each time counting. When nothing came between (`now` is `before`)
// the result is `after`; when the writer changed nothing (`after` is `before`) it is `now`. An entry
// the writer put in that the list holds already (the other copy put in the same) is there once; one
// the writer moved that the other took out stays out.
TStrings LayListChanges(const TStrings& before, const TStrings& after, const TStrings& now);

// The entries of `after` that `before` lacks (each as often as it lacks it), in `after`'s order: what
// a writer put in. What the two lists begin and end with alike is no part of it, so that a change of
// a few entries in a long list costs those few.
TStrings EntriesPutIn(const TStrings& before, const TStrings& after);
// An entry's key in a list that holds one entry a key (a quick-correct list: one correction a word).
using TListKey = std::function<std::string(const std::string& entry)>;

// LayListChanges for such a list, whose entries are the same when their keys are: an entry the writer
// put in or changed takes the place of every entry the list holds now under its key (two writers who
// change one key leave the later one's entry, once), and an entry the writer took out takes out what
// the list holds under its key. An entry the writer changed whose key the list no longer holds (the
// other copy took it out) is not put back: it goes into `notLaid`, for the writer to be told.
TStrings LayKeyedListChanges(const TStrings& before, const TStrings& after, const TStrings& now, const TListKey& keyOf,
                             TStrings& notLaid);
