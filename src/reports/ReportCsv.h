#pragma once
// Comma-separated report texts: quoted fields with their inner double quotes doubled, so that a
// title such as He said "no" stays one field for every reader.
#include <string>
#include <utility>
#include <vector>

using TStrings = std::vector<std::string>;

// A double quote, the value with each inner double quote doubled, and a double quote.
std::string CsvQuoted(const std::string& Value);

// A two-column list as saved from the project report window: the header line, then each row's
// two columns quoted and joined by a comma, exactly as shown.
TStrings TwoColumnCsvLines(const std::string& Header,
                           const std::vector<std::pair<std::string, std::string>>& Rows);
