#pragma once
// The Chapter Manager's file exports as plain work: every checked chapter of the rows into a file
// of its own in a folder, in one of the text forms.
#include "work/ChapterRows.h"

#include <functional>
#include <string>

class TBigIniFile;

namespace markup {
struct TExportWork;
}

// The forms, in the order of the manager's export menu.
enum class TChapterFileForm { Raw, HTML, Text, BBCode, Markdown };

struct TChapterFilesResult {
    int Written = 0;
    // The file that could not be written, which stopped the export; "" when none.
    std::string Unwritten;
    // Why it could not be written, in the system's words.
    std::string Why;
};

// Each checked row's chapter, its export stamped in the work's document first, written whole into
// `folder` (with its trailing "/") under its title in `form`. `progress` is told each row reached.
TChapterFilesResult ExportChapterFiles(const markup::TExportWork& w, const TChapterRows& rows, const std::string& folder,
                                       TChapterFileForm form, const std::function<void(int)>& progress);

// Each checked row's chapter, as the work's document holds it now, into a chapter file of its own
// in `folder` (with its trailing "/") under the row's title. A file that cannot be written stops
// the export. `progress` is told each row reached.
TChapterFilesResult ExportChapterFilesAsChapters(const TBigIniFile& doc, const TChapterRows& rows,
                                                 const std::string& folder, const std::function<void(int)>& progress);
