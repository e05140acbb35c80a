#pragma once
// A table written as a spreadsheet workbook (".xlsx", one worksheet).
#include <string>
#include <vector>

// Cells that read as plain decimal numbers are stored as numbers, every other cell as text (a
// cell starting "=" stays text: a table's text never becomes a formula). An existing file is
// replaced only once the new one is complete. On failure `error` holds the writer's own text and,
// where a file operation failed, the system's reason on a line of its own ("No space left on device").
bool WriteXlsxWorkbook(const std::string& fileName, const std::vector<std::vector<std::string>>& rows,
                       std::string& error);
