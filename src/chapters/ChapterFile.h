#pragma once
// The chapter file ".vekChap": one chapter's record, plan, notes and text, for moving a chapter
// into another work.
#include <QDateTime>

#include <string>

class TBigIniFile;

inline constexpr const char* kChapterFileExtension = ".vekChap";

// Writes the chapter `guid` of `project` into `fileName`. An existing file is updated: the keys
// and lists written here replace their old values, anything else in it stays. `now` stands in
// for missing creation and update stamps. False when the file could not be written.
bool WriteChapterFile(const TBigIniFile& project, const std::string& guid, const std::string& fileName,
                      const QDateTime& now);
