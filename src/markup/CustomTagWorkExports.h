#pragma once
// The exports through a custom tag file, as plain work over the open work: a chapter's text and the
// file's header or footer lines through the work's variables and template, and the batch form of
// the whole work.
#include "work/ChapterRows.h"

#include <string>
#include <vector>

struct recTagFile;

namespace markup {

struct TExportWork;

// The tag file's header or footer lines through the work's and the chapter's variables and the
// template of `fileName`.
std::string CustomTagLines(const TExportWork& w, const std::vector<std::string>& lines, const std::string& guid,
                           const std::string& fileName);
// The chapter's text through variables and template, with its footnote list, converted by the tag
// file without its header and footer (the exports write those once per file).
std::string CustomTagChapter(const TExportWork& w, const std::string& guid, const std::string& fileName,
                             const recTagFile& tagFile);
// The batch form: the chapters that take part, no header or footer, written as `target` with the
// tag file's extension. False at once when the tag file is missing; else whether the file was written.
bool ExportWorkCustomTags(const TExportWork& w, const TChapterRows& rows, const std::string& target,
                          const std::string& tagFileName, bool includeExcluded, const std::string& tagList, int tagMode);

} // namespace markup
