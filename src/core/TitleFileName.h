#pragma once
// File names made from titles the author typed.
#include <set>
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

// Names given side by side by one command, as they come: `base` + `suffix`, with " (2)", " (3)" ...
// before the suffix where that name (compared without regard to case and to how its accents were
// typed, as many disks and archives and the sections of a document compare names) was already given. Two chapters or documents of
// one title thus get two names, and neither takes the other's place.
class TDistinctNames {
public:
    std::string Next(const std::string& base, const std::string& suffix = std::string());

private:
    std::set<std::u32string> taken_;
};

// Names for files written side by side into one folder by one command, given as the files come:
// TitleFileName(title, extension, fallback) made distinct as TDistinctNames makes names.
class TDistinctFileNames {
public:
    explicit TDistinctFileNames(std::string fallback = "Untitled") : fallback_(std::move(fallback)) {}
    std::string Next(const std::string& title, const std::string& extension);

private:
    std::string fallback_;
    TDistinctNames names_;
};

// One file name per title for files written side by side into one folder (TDistinctFileNames).
std::vector<std::string> DistinctFileNames(const std::vector<std::string>& titles, const std::string& extension,
                                           const std::string& fallback);
