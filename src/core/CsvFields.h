#pragma once
// Fields of the comma-separated files the program writes: the table viewer's tables, the chapter
// list and the reports. Quoting follows the common form every spreadsheet reads: a quoted field
// may hold commas, line breaks and quotes, each quote inside doubled.
#include <string>

// The value between double quotes, each double quote inside it doubled.
std::string CsvQuoted(const std::string& Value);

// The value as it stands where a reader takes it back unchanged; quoted as above where it holds a
// comma, a double quote or a line break, or begins with a blank or control character (which a
// reader skips before a field).
std::string CsvField(const std::string& Value);
