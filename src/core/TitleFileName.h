#pragma once
// File names made from titles the author typed.
#include <string>
#include <vector>

// `title` as one file-name component: without the characters file names cannot hold, without
// "/", "\" and ":", and without leading dots, so that the name stays inside the folder it is
// put into. "" when nothing usable is left.
std::string TitleAsFileName(const std::string& title);

// The file name for `title`: TitleAsFileName(title), or `fallback` where that leaves nothing,
// followed by `extension` (whose separators are dropped as well). Every file named after a title,
// chapter caption or other text of a work goes through this or TitleAsFileName.
std::string TitleFileName(const std::string& title, const std::string& extension,
                          const std::string& fallback = "Untitled");

// One file name per title for files written side by side into one folder: `fallback` where a
// title leaves nothing usable, and " (2)", " (3)" ... before `extension` where a name (compared
// without regard to case) is already taken by an earlier one.
std::vector<std::string> DistinctFileNames(const std::vector<std::string>& titles, const std::string& extension,
                                           const std::string& fallback);
