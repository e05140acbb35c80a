#pragma once
// Plain text files of one entry a line, as the word-list pages and the list manager exchange them.
#include <string>
#include <vector>

using TStrings = std::vector<std::string>;

// The line break of the platform's own text files.
inline constexpr const char* kPlatformLineBreak = "\n";

// Writes each line followed by `lineBreak` through a temporary file renamed over the old one, so
// a failed write leaves the previous file whole. False, with `error` set, when it could not.
bool SaveLines(const std::string& fileName, const TStrings& lines, const char* lineBreak, std::string& error);
