#pragma once
// The work's recycle bin: the numbered list "RecycleBin" of chapter ids whose chapters have left
// the chapter list but keep their sections in the file until deleted for good.
#include <string>
#include <vector>

class TBigIniFile;
using TStrings = std::vector<std::string>;

inline constexpr const char* kRecycleBinSection = "RecycleBin";

struct TRecycleRow {
    std::string id;
    std::string title;   // key "Title" of the chapter's section
    std::string summary; // key "Summary" of the chapter's section
};

TStrings ReadRecycleBin(const TBigIniFile& doc);
// One row per listed id, in list order; missing keys give empty cells.
std::vector<TRecycleRow> RecycleBinRows(const TBigIniFile& doc);
// Appends `id`; false (nothing changed) when the id is already listed. The caller writes the file,
// once the chapter is out of the chapter order too.
bool AddToRecycleBin(TBigIniFile& doc, const std::string& id);
// Erases every section of the chapter (record, text, notes, description, plan, versions and each
// version's record and text) and writes the file. The list itself is left to the caller.
void PurgeBinnedChapter(TBigIniFile& doc, const std::string& id);
