#pragma once
// What the export commands of the markup area share on the window's side: the file and folder
// questions, the export folder and the progress bar.
#include <string>

class QProgressBar;
class QWidget;
class TOpenWork;
struct TSettings;

namespace markup::exports {

// The export folder of the work, made when missing (one level; a failure is left to the dialog).
void MakeExportDir(const TOpenWork& work);
// A save dialog starting in the export folder; "" when cancelled. A name without extension gets `ext`.
std::string AskExportFile(QWidget* parent, const TOpenWork& work, const char* title, const char* filter, const std::string& proposedName,
                          const std::string& ext);
// A folder dialog starting in the export folder; "" when cancelled, else the folder with a trailing "/".
std::string AskExportFolder(QWidget* parent, const TOpenWork& work);
void OpenFolderWhenAsked(const TSettings& settings, const std::string& folder);
// The progress bar across the work's `chapters` chapters.
void ProgressStep(QProgressBar* bar, int chapters, int row);
void ProgressReset(QProgressBar* bar);

} // namespace markup::exports

// The e-book, post and raw-text commands' view of the export folder.
namespace exportsupport {

// Opens the folder when the setting asks for it after an export.
void openExportFolder(const TSettings& settings, const std::string& folder);

} // namespace exportsupport
