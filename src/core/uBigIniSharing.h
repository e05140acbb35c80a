#pragma once
// What a shared document (TBigIniFile::OpenShared) keeps beside its text: how its file is read,
// what the file was when the document last read or wrote it, and what the document changed since
// its last write. Only the INI engine's own sources include this.
#include "core/uBigIni.h"
#include "platform/SharedFile.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

struct TBigIniFile::TSharing {
    // What the document changed in one section since its last write.
    struct TSectionChanges {
        std::string Name;
        // Erased: the section is what the document holds of it, nothing of the file's.
        bool Erased = false;
        // Its numbered list was written: "Count" and the numbered keys are the document's.
        bool List = false;
        // The keys written or deleted, in the order first changed (as first written).
        std::vector<std::string> Keys;
        std::unordered_set<std::string> FoldedKeys;
    };

    TReadOptionsFor ReadOptions;
    platform::FileStamp Read;
    std::vector<TSectionChanges> Sections;
    std::unordered_map<std::string, std::size_t> ByFoldedName;
    // Sections moved to the front (true) or the end (false), in order.
    std::vector<std::pair<std::string, bool>> Moves;

    TSectionChanges& Changes(const std::string& section);
    void Clear();
};
