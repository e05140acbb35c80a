#pragma once
// The chapters' stored text as it stands, written one file per chapter or gathered for the
// obscured text: plain work on the open work and the chapter rows. The commands choose the
// folder or file, ask and tell.
#include "work/ChapterRows.h"

#include <functional>
#include <string>

class TOpenWork;

namespace markup {

// How the raw files are named.
enum class TRawFileNames {
    RowTitle,     // the row's caption as the list shows it
    ChapterTitle, // the chapter's "Title", else the row's caption
};

struct TRawTextProgress {
    // The chapter row reached.
    std::function<void(int row)> Row;
    // The work's file not written at the end.
    std::function<void(const std::string&)> Warn;
};

// What a raw export wrote.
struct TRawFilesWritten {
    // Files written whole, each of a chapter whose export is stamped.
    int Written = 0;
    // The file that could not be written and the system's reason; "" when every file was written.
    std::string Failure;
};

// Every row's chapter written as stored into `folder` (with its trailing "/"), Word-compatible tags
// when asked, and its export stamped in the work's document once its file is written. A file that
// cannot be written stops the export; the caller says so, with what was written before it.
TRawFilesWritten ExportRawChapterFiles(TOpenWork& work, const TChapterRows& rows, const std::string& folder,
                                       TRawFileNames names, bool wordCompatible, const TRawTextProgress& progress);

// Every row's chapter text, each followed by a line break, its export stamped: the text the
// obscured export of the whole work starts from.
std::string GatherWorkRawText(TOpenWork& work, const TChapterRows& rows, const TRawTextProgress& progress);
// The chapter's text followed by a line break, its export stamped: the obscured chapter's start.
std::string GatherChapterRawText(TOpenWork& work, const std::string& guid);

} // namespace markup
