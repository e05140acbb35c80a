#pragma once
// What the export commands of the markup area share on the window's side: the selected chapter
// row, the file and folder questions, the export folder and the progress bar.
#include <string>

class TfrmMain;
class QTreeWidgetItem;

namespace markup::exports {

// The chapter row selected in the chapter list, or nullptr.
QTreeWidgetItem* SelectedChapterRow(TfrmMain& main);
std::string RowGuid(const QTreeWidgetItem* row);
std::string RowCaption(const QTreeWidgetItem* row);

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

} // namespace markup::exports

// The e-book, post and raw-text commands' view of the chapter list and the export folder.
namespace exportsupport {

// The chapter list's first selected row, or nullptr.
QTreeWidgetItem* selectedRow(const TfrmMain& m);
std::string rowGUID(const QTreeWidgetItem* row);
std::string rowCaption(const QTreeWidgetItem* row);
// Opens the folder when the setting asks for it after an export.
void openExportFolder(const TfrmMain& m, const std::string& folder);

} // namespace exportsupport
