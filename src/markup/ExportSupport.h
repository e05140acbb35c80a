#pragma once
// Helpers the export commands of the markup area share over the open work.
#include "core/uBigIni.h"
#include "markup/ExportFrame.h"

#include <string>

class TfrmMain;
class QTreeWidgetItem;

namespace markup::exports {

// The chapter row selected in the chapter list, or nullptr.
QTreeWidgetItem* SelectedChapterRow(TfrmMain& main);
std::string RowGuid(const QTreeWidgetItem* row);
std::string RowCaption(const QTreeWidgetItem* row);

// The chapter's "Title", or else its row caption.
std::string ChapterTitle(TfrmMain& main, const std::string& guid, const std::string& rowCaption);
// The work's author, or else the author of the settings.
std::string WorkAuthor(TfrmMain& main);
bool UseChapterHeaders(TfrmMain& main);
// An export text of the open work ("Chapter_HTML"); "" without one.
std::string ExportText(TfrmMain& main, const char* key);

// A heading through the work's variables, the chapter's variables and the template, in that order.
std::string ExpandHeading(TfrmMain& main, const std::string& title, const std::string& guid,
                          const std::string& templateName);
// The chapter's text through variables and template (unless "Export_DisableZiza"), with its
// footnote list at its end when it has footnote marks and does not place the list itself, and
// then the HTML or plain-text converter (unless "Export_ForceRaw"). In HTML the footnote marks
// link to `footnoteAnchor`, which the chapter's text then holds: a page with several chapters
// gives each its own.
std::string ConvertedChapterText(TfrmMain& main, const std::string& guid, const std::string& targetFile, bool html,
                                 const std::string& footnoteAnchor = kFootnoteAnchor);

// The open work's page frame for HTML exports.
THtmlFrame WorkPageFrame(TfrmMain& main);

// Writes the lines to the file in one go, replacing it only when whole; a file that cannot be
// written is reported and gives false, and an existing one stays as it was.
bool SaveExportLines(const std::string& fileName, const TStrings& lines);
bool FileExists(const std::string& fileName);
void DeleteFileIfThere(const std::string& fileName);
std::string FolderOf(const std::string& fileName);

// The export folder of the work, made when missing (one level; a failure is left to the dialog).
void MakeExportDir(TfrmMain& main);
// A save dialog starting in the export folder; "" when cancelled. A name without extension gets `ext`.
std::string AskExportFile(TfrmMain& main, const char* title, const char* filter, const std::string& proposedName,
                          const std::string& ext);
// A folder dialog starting in the export folder; "" when cancelled, else the folder with a trailing "/".
std::string AskExportFolder(TfrmMain& main);
void OpenFolderWhenAsked(TfrmMain& main, const std::string& folder);
// The progress bar across the chapter rows.
void ProgressStep(TfrmMain& main, int row);
void ProgressReset(TfrmMain& main);

// Held for a whole-work export: the chapters' export stamps reach the work's file in one write at
// the end instead of one write of the whole file per chapter. A failed write is told.
class TWorkWrites {
public:
    explicit TWorkWrites(TfrmMain& main);
    ~TWorkWrites();
    TWorkWrites(const TWorkWrites&) = delete;
    TWorkWrites& operator=(const TWorkWrites&) = delete;

private:
    TfrmMain& main_;
    TWriteBatch batch_;
};

} // namespace markup::exports
