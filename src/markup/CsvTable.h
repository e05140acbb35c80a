#pragma once
// Comma-separated tables as the table viewer reads and writes them.
#include <string>
#include <vector>

using TCsvRow = std::vector<std::string>;

// One line split into fields: blanks and control characters before a field are skipped; a field
// may be quoted, "" standing for one quote inside. A comma that ends the line opens no further
// field. Only the first 4,095 characters of a line count.
TCsvRow ParseCSVLine(const std::string& line);
// The lines of a file's text (CR LF, LF or CR), each split; a final line break adds no row.
std::vector<TCsvRow> ParseCSVText(const std::string& text);
// Each cell followed by ",", unquoted, each row ending in CR LF.
std::string FormatCSVText(const std::vector<TCsvRow>& rows);
