#pragma once
#include <string>
#include <vector>

namespace platform {

struct FolderEntry {
    std::string name;
    bool isFolder = false;
    bool isFile = false;   // a regular file (links followed)
    bool isHidden = false; // a name starting with "."
};

enum class FolderRead { Ok, Missing, Failed };

// The entries of a folder in the order the file system gives them, without "." and "..".
FolderRead readFolder(const std::string& folder, std::vector<FolderEntry>& entries);

} // namespace platform
