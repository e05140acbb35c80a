#pragma once
// The whole work as HTML or plain text, one file or one per chapter, and one chapter as an HTML
// page: built from the work's document, chapter texts and properties in the order of the chapter
// rows, and written. They ask nothing; the commands ask for the file first.
//
// The whole-work exports share their arguments: the target file (a folder with a trailing "/" for
// the one-file-per-chapter kinds), whether chapters not marked for export take part, a
// comma-separated tag filter ("" for none) and its mode (0 any tag, 1 all tags). Each stamps the
// chapters it writes in the work's document and writes that once at the end.
#include "work/ChapterRows.h"

#include <string>
#include <vector>

namespace markup {

struct TExportWork;

// One page holding every chapter that takes part; false without an open work or a selected row.
bool ExportWorkHtml(const TExportWork& w, const TChapterRows& rows, const std::string& fileName, bool includeExcluded,
                    const std::string& tagList, int tagMode);
// The same page whether or not a row is selected: for works loaded one after another by a batch
// run, where no chapter has been chosen.
bool ExportWholeWorkHtml(const TExportWork& w, const TChapterRows& rows, const std::string& fileName,
                         bool includeExcluded, const std::string& tagList, int tagMode);
// One page per chapter into `folder`; true when one was written.
bool ExportWorkHtmlPages(const TExportWork& w, const TChapterRows& rows, const std::string& folder,
                         bool includeExcluded, const std::string& tagList, int tagMode);
// The chapter of `row` as a page (nothing of the chapter when it fails the tag filter).
bool ExportChapterHtml(const TExportWork& w, const TChapterRow& row, const std::string& fileName,
                       const std::string& tagList, int tagMode);
// The chapter's "Title" (or else `rowCaption`) through the work's and the chapter's variables and
// the template of `templateName` ("test.html"): the title one-file-per-chapter exports use.
std::string ChapterExportTitle(const TExportWork& w, const std::string& guid, const std::string& rowCaption,
                               const std::string& templateName);
// The HTML page of one chapter as the one-file-per-chapter export writes it into `fileName`,
// `pageTitle` in its head and `heading` over the chapter, both written as text (a "&" or "<" in
// them is a letter); one line per entry.
std::vector<std::string> ChapterHtmlPage(const TExportWork& w, const std::string& guid, const std::string& pageTitle,
                                         const std::string& heading, const std::string& fileName);

// The whole work as one plain-text file.
bool ExportWorkText(const TExportWork& w, const TChapterRows& rows, const std::string& fileName, bool includeExcluded,
                    const std::string& tagList, int tagMode);
// One plain-text file per chapter into `folder`; true when one was written.
bool ExportWorkTextFiles(const TExportWork& w, const TChapterRows& rows, const std::string& folder,
                         bool includeExcluded, const std::string& tagList, int tagMode);

} // namespace markup
