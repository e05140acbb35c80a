#pragma once
// Snippets: one plain-text file per snippet, extension ".snip" (any case), directly in the
// snippet folder.
#include <optional>
#include <string>
#include <vector>

// Full paths of the folder's snippet files, in the order the folder lists them.
std::vector<std::string> SnippetFiles(const std::string& snipsDir);
// The path a typed name gives: extension dropped when `dropExtension`, characters invalid in
// file names removed, ".snip" appended; "" when nothing is left of the name.
std::string SnippetPath(const std::string& snipsDir, const std::string& typedName, bool dropExtension);
// The text a snippet inserts, read as outside text is (IncomingText.h): each line followed by a
// line break, the last one included. Nothing when the file cannot be read, the reason in `why`.
std::optional<std::string> SnippetInsertText(const std::string& fileName, std::string* why = nullptr);
// Writes the lines, each followed by a line break, replacing the file whole; false, with the
// system's reason in `why` and the old file as it was, when the file cannot be written.
bool WriteSnippet(const std::string& fileName, const std::vector<std::string>& lines, std::string& why);
