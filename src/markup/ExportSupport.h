#pragma once
// Helpers the exports of the markup area share over the open work; none needs a window.
#include "core/uBigIni.h"
#include "markup/ExportFrame.h"

#include <functional>
#include <string>

class TOpenWork;
struct TSettings;

namespace markup {
struct TExportWork;
}

namespace markup::exports {

// The chapter's "Title", or else its row caption.
std::string ChapterTitle(const TOpenWork& work, const std::string& guid, const std::string& rowCaption);
// The work's author, or else the author of the settings.
std::string WorkAuthor(const TOpenWork& work, const TSettings& settings);
bool UseChapterHeaders(const TOpenWork& work);
// An export text of the open work ("Chapter_HTML"); "" without one.
std::string ExportText(const TOpenWork& work, const char* key);

// A heading through the work's variables, the chapter's variables and the template, in that order.
std::string ExpandHeading(const TExportWork& w, const std::string& title, const std::string& guid,
                          const std::string& templateName);
// The chapter's text through variables and template (unless "Export_DisableZiza"), with its
// footnote list at its end when it has footnote marks and does not place the list itself, and
// then the HTML or plain-text converter (unless "Export_ForceRaw"). In HTML the footnote marks
// link to `footnoteAnchor`, which the chapter's text then holds: a page with several chapters
// gives each its own.
std::string ConvertedChapterText(const TExportWork& w, const std::string& guid, const std::string& targetFile, bool html,
                                 const std::string& footnoteAnchor = kFootnoteAnchor);

// The open work's page frame for HTML exports.
THtmlFrame WorkPageFrame(const TOpenWork& work);

// Writes the lines to the file in one go, replacing it only when whole; a file that cannot be
// written is told to `failed` (without one, in the warning box) and gives false, and an existing
// one stays as it was.
bool SaveExportLines(const std::string& fileName, const TStrings& lines,
                     const std::function<void(const std::string&)>& failed = {});
bool FileExists(const std::string& fileName);
void DeleteFileIfThere(const std::string& fileName);
std::string FolderOf(const std::string& fileName);

// Held for a whole-work export: the chapters' export stamps reach the work's file in one write at
// the end instead of one write of the whole file per chapter. A failed write is told to `warn`.
class TWorkWrites {
public:
    TWorkWrites(TOpenWork& work, std::function<void(const std::string&)> warn);
    ~TWorkWrites();
    TWorkWrites(const TWorkWrites&) = delete;
    TWorkWrites& operator=(const TWorkWrites&) = delete;

private:
    TOpenWork& work_;
    std::function<void(const std::string&)> warn_;
    TWriteBatch batch_;
};

} // namespace markup::exports
