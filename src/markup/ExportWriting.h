#pragma once
// Small pieces the export commands share: names of the files they write and the writing itself.
#include <functional>
#include <string>
#include <vector>

class TOpenWork;

namespace markup {

using TLines = std::vector<std::string>;

// The work's "Title", or its file name without folder and extension when it has none.
std::string ProjectTitleOrFileName(const TOpenWork& work);
// The chosen name with the extension added when it has none ("" stays "").
std::string WithDefaultExtension(const std::string& fileName, const std::string& extension);
// The file's folder with a trailing separator.
std::string FolderOf(const std::string& fileName);
// The file name with its extension replaced (an empty extension removes it).
std::string ChangeFileExt(const std::string& fileName, const std::string& extension);
// Appends the text's lines (CR LF, LF or CR ends a line).
void AppendLines(TLines& lines, const std::string& text);
// Writes every line followed by CR LF, replacing the file only when whole; a failure is told to
// `warn` and gives false.
bool SaveExportLines(const TLines& lines, const std::string& fileName,
                     const std::function<void(const std::string&)>& warn);

} // namespace markup
