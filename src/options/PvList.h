#pragma once
// Image-list files of the pvList kind: plain text, one path a line, each relative to the folder
// of the list file itself, lines ended by CR LF.
#include <string>
#include <vector>

using TStrings = std::vector<std::string>;

// The entries of `fileName` as full paths, resolved against the file's own folder ("/" or "\"
// between names); lines whose file does not exist are left out. Empty when the file cannot be
// read. The process's current folder is not touched.
TStrings ReadPvList(const std::string& fileName);

// Writes the entries whose file exists, each relative to the folder of `fileName` and written
// with "/", through a temporary file renamed over the old one. False, with `error` set, when it
// could not be written; `written` receives the number of lines.
bool WritePvList(const std::string& fileName, const TStrings& entries, int& written, std::string& error);

// `existing` followed by each entry of `entries` that it does not hold (letter case aside).
TStrings MergePvEntries(const TStrings& existing, const TStrings& entries);
