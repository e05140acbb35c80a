#pragma once
// The conditional export's choices, kept per work in its document ("Dialogs" section), so the
// next export of the work offers the last ones.
#include <string>
#include <vector>

class TBigIniFile;

struct TConditionalExportChoices {
    std::string FileName; // of the single-file export
    std::string Folder;   // of the file-per-chapter export, with its trailing "/"
    int TagType = 0;      // 0: a chapter with any of the tags, 1: with all of them
    int ExportType = 0;   // 0: one file, 1: a file per chapter
    std::vector<std::string> Tags;
};

// The last choices; the folder is `exportDir` until one was chosen.
TConditionalExportChoices ReadConditionalExportChoices(const TBigIniFile& doc, const std::string& exportDir);
void WriteConditionalExportChoices(TBigIniFile& doc, const TConditionalExportChoices& choices);
// The tags as one comma-separated list, the form the exports' tag filter takes.
std::string ConditionalTagList(const TConditionalExportChoices& choices);
