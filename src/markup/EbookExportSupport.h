#pragma once
// Small pieces the export commands of this area share over the open work: its title and author,
// the file name proposed for it, writing a file. The chapter rows and the export folder are the
// window's side (ExportCommands.h).
#include <string>

class QString;
class TOpenWork;
struct TSettings;

namespace exportsupport {

// "Properties" "Title", else the work's file name without folder and extension.
std::string projectTitle(const TOpenWork& work);
// "Properties" "Author", else the settings' default author.
std::string projectAuthor(const TOpenWork& work, const TSettings& settings);
// Title, and " - " subtitle when the work has one, cleaned for a file name, plus `ext`.
std::string proposedFileName(const TOpenWork& work, const std::string& ext);
std::string trim(const std::string& s);
// Replaces the file with `text`; false when it could not be written whole.
bool writeTextFile(const std::string& fileName, const std::string& text, QString* reason = nullptr);

} // namespace exportsupport
