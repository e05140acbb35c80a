/*
 * Splits comma-separated text into rows, builds such text from rows and trims a table's empty
 * edges. One record reader serves both a single line and a whole text: it leaves the position on
 * the unquoted line break, and ParseCSVText steps over that before the next record.
 */
#include "markup/CsvTable.h"

#include "core/CsvFields.h"

#include <algorithm>

namespace {

bool lineBreak(char c) { return c == '\r' || c == '\n'; }
// Without the cast, UTF-8 bytes above 127 would be negative where char is signed, and would be
// skipped as blanks.
bool blank(char c) { return static_cast<unsigned char>(c) <= ' ' && !lineBreak(c); }

// Reads the record starting at `i` up to its unquoted line break, which is left at `i`.
TCsvRow parseRecord(const std::string& text, std::size_t& i)
{
    TCsvRow fields;
    const std::size_t n = text.size();
    while (i < n && !lineBreak(text[i])) {
        while (i < n && blank(text[i]))
            ++i;
        std::string field;
        // Skipping blanks may reach the end, where text[i] is the string's closing null; "a, "
        // therefore ends with an empty second field.
        if (text[i] == '"') {
            ++i;
            while (i < n) {
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            // Anything between the closing quote and the next comma is not part of the field.
            while (i < n && text[i] != ',' && !lineBreak(text[i]))
                ++i;
        } else {
            while (i < n && text[i] != ',' && !lineBreak(text[i]))
                field += text[i++];
        }
        fields.push_back(std::move(field));
        // Stepping over the comma can end the loop: "a,b," gives two fields, "a,,b" three.
        if (i < n && text[i] == ',')
            ++i;
    }
    return fields;
}

} // namespace

TCsvRow ParseCSVLine(const std::string& line)
{
    std::size_t i = 0;
    return parseRecord(line, i);
}

std::vector<TCsvRow> ParseCSVText(const std::string& text)
{
    std::vector<TCsvRow> rows;
    std::size_t i = 0;
    while (i < text.size()) {
        rows.push_back(parseRecord(text, i));
        // CR LF counts as one break; a blank line still gives a row, one without fields.
        if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        ++i;
    }
    return rows;
}

std::string FormatCSVText(const std::vector<TCsvRow>& rows)
{
    std::string out;
    for (const TCsvRow& row : rows) {
        // The comma after the last cell keeps a trailing empty one: "a" and "" become "a,,", which
        // reads back as two fields.
        for (const std::string& cell : row)
            out += CsvField(cell) + ",";
        out += "\r\n";
    }
    return out;
}

void TrimTableEnds(std::vector<TCsvRow>& rows)
{
    const auto blank = [](const std::string& cell) { return cell.empty(); };
    while (!rows.empty() && std::all_of(rows.back().begin(), rows.back().end(), blank))
        rows.pop_back();
    std::size_t width = 0;
    // Rows {"a","",""} and {"","b",""} give width 2. Shorter rows are not padded.
    for (const TCsvRow& row : rows)
        for (std::size_t c = row.size(); c > width; --c)
            if (!row[c - 1].empty()) {
                width = c;
                break;
            }
    for (TCsvRow& row : rows)
        if (row.size() > width)
            row.resize(width);
}
