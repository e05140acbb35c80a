#pragma once
// The versions of a chapter in the project document: chapter GUID + "_Versions" lists the version
// ids oldest first; each id has a section ("Title", "DateTime", "Notes") and id + "_Content" with
// one entry per paragraph.
#include "work/ChapterRows.h"

#include <functional>
#include <string>
#include <vector>

class TBigIniFile;

struct TVersionEntry {
    std::string Id;
    std::string Title;
    std::string DateTime;
    std::string Notes;
};

std::vector<std::string> VersionIds(const TBigIniFile& doc, const std::string& chapterGuid);
// The stored entry; a missing "DateTime" reads as `fallbackDateTime`, missing title and note empty.
TVersionEntry ReadVersion(const TBigIniFile& doc, const std::string& id, const std::string& fallbackDateTime);
std::vector<std::string> ReadVersionContent(const TBigIniFile& doc, const std::string& id);
// Appends the id to the chapter's list and writes the entry and its content.
void AddVersion(TBigIniFile& doc, const std::string& chapterGuid, const TVersionEntry& entry,
                const std::vector<std::string>& lines);
void WriteVersion(TBigIniFile& doc, const TVersionEntry& entry, const std::vector<std::string>& lines);
// A new version of each checked row's chapter holding its stored content, each on disk before the
// next one's; `progress` is told each row reached. Gives the versions made.
int AddVersionsOfChecked(TBigIniFile& doc, const TChapterRows& rows, const std::string& dateTime,
                         const std::string& title, const std::string& notes, const std::function<void(int)>& progress);
// Drops the id from the chapter's list and erases both of its sections.
void DeleteVersion(TBigIniFile& doc, const std::string& chapterGuid, const std::string& id);

// The first changed paragraph at or after `from`: both texts have the line, the lines differ
// exactly and neither is blank. -1 when there is none.
int NextChangedLine(const std::vector<std::string>& version, const std::vector<std::string>& editor, int from);
// 1-based index of the first character (UTF-16 unit) at or after `from` where the editor's line
// differs from the version's, or -1 when the editor's line only adds to the version's or ends.
int NextDifferingChar(const std::string& versionLine, const std::string& editorLine, int from);
