#pragma once
// The chapter file ".vekChap": one chapter's record, plan, notes and text, for moving a chapter
// into another work.
#include <QDateTime>

#include <memory>
#include <string>
#include <vector>

using TStrings = std::vector<std::string>;

class TBigIniFile;

inline constexpr const char* kChapterFileExtension = ".vekChap";

// Writes the chapter `guid` of `project` into `fileName`. An existing file is updated: the keys
// and lists written here replace their old values, anything else in it stays (read as the imports
// read it, past DOS end marks). `now` stands in
// for missing creation and update stamps. False when the file could not be written, with what
// failed and the system's reason in `why` where given.
bool WriteChapterFile(const TBigIniFile& project, const std::string& guid, const std::string& fileName,
                      const QDateTime& now, std::string* why = nullptr);

// A chapter file read as a work's file is read (it has the same form): past DOS end marks, a file
// whose control bytes stand where they may not be dropped (a list's "Count", its GUID) refused, the
// document never written back. Every import of a chapter file reads it so.
struct TChapterFileRead {
    std::unique_ptr<TBigIniFile> Doc; // null when refused
    std::string Why;                  // why it was refused ("" when it was read)
};
TChapterFileRead ReadChapterFileDocument(const std::string& fileName);

// The chapter GUID a chapter file carries, "" when it has none.
std::string ChapterFileGUID(const TBigIniFile& file);
// Whether a chapter file's GUID may name a new chapter of `project`: the braced GUID form, and no
// section of the work named by it or by it and "_" (a binned chapter keeps its sections). A file
// from someone else must not write into the work's own sections or another chapter's.
bool FreeChapterGUID(const TBigIniFile& project, const std::string& guid);
// Copies the record, plan ("PlanGUID" with it), notes and content of a chapter file into the
// chapter `guid` of `project` (in memory; the caller writes the work). Keys the file lacks get the
// values of a fresh chapter, the title the file's path without extension, the stamps `now`; control
// characters stay out (IncomingText.h).
// Returns the content lines.
TStrings ReadChapterFile(const TBigIniFile& file, const std::string& fileName, TBigIniFile& project,
                         const std::string& guid, const QDateTime& now);
