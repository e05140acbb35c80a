#pragma once
// Comma-separated tables as the table viewer reads and writes them.
#include <string>
#include <vector>

using TCsvRow = std::vector<std::string>;

// One record split into fields: blanks and control characters before a field are skipped; a field
// may be quoted, "" standing for one quote inside, and then also holds commas and line breaks. A
// comma that ends the record opens no further field. Lines have no length limit.
TCsvRow ParseCSVLine(const std::string& line);
// The records of a file's text, each ended by an unquoted CR LF, LF or CR; a final line break adds
// no row.
std::vector<TCsvRow> ParseCSVText(const std::string& text);
// Each cell followed by ",", each row ending in CR LF; a cell is quoted only where reading it back
// needs it (a comma, a quote, a line break or a leading blank).
std::string FormatCSVText(const std::vector<TCsvRow>& rows);
// Drops the empty rows at the end of a table and the columns right of its last filled cell, so
// that a grid larger than its contents writes only what it holds.
void TrimTableEnds(std::vector<TCsvRow>& rows);
