#pragma once
// Small pieces the export commands of this area share: the chapter list's rows, the work's
// title, writing a file, the export folder.
#include <string>

class TfrmMain;
class QTreeWidgetItem;

namespace exportsupport {

inline constexpr int kTitleColumn = 0;
inline constexpr int kGUIDColumn = 2;

// The chapter list's selected row, or nullptr.
QTreeWidgetItem* selectedRow(const TfrmMain& m);
std::string rowGUID(const QTreeWidgetItem* row);
std::string rowCaption(const QTreeWidgetItem* row);
// "Properties" "Title", else the work's file name without folder and extension.
std::string projectTitle(const TfrmMain& m);
// "Properties" "Author", else the settings' default author.
std::string projectAuthor(const TfrmMain& m);
// Title, and " - " subtitle when the work has one, cleaned for a file name, plus `ext`.
std::string proposedFileName(const TfrmMain& m, const std::string& ext);
std::string trim(const std::string& s);
// Replaces the file with `text`; false when it could not be written whole.
bool writeTextFile(const std::string& fileName, const std::string& text, QString* reason = nullptr);
// Opens the folder when the setting asks for it after an export.
void openExportFolder(const TfrmMain& m, const std::string& folder);

} // namespace exportsupport
