#include "markup/CsvTable.h"

namespace {

constexpr std::size_t kMaxLine = 4095;

bool blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

} // namespace

TCsvRow ParseCSVLine(const std::string& fullLine)
{
    const std::string line = fullLine.substr(0, kMaxLine);
    TCsvRow fields;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        while (i < n && blank(line[i]))
            ++i;
        std::string field;
        if (i < n && line[i] == '"') {
            ++i;
            while (i < n) {
                if (line[i] == '"') {
                    if (i + 1 < n && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            // Anything between the closing quote and the next comma is not part of the field.
            while (i < n && line[i] != ',')
                ++i;
        } else {
            while (i < n && line[i] != ',')
                field += line[i++];
        }
        fields.push_back(std::move(field));
        if (i < n && line[i] == ',')
            ++i;
    }
    return fields;
}

std::vector<TCsvRow> ParseCSVText(const std::string& text)
{
    std::vector<TCsvRow> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        rows.push_back(ParseCSVLine(text.substr(start, end - start)));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return rows;
}

std::string FormatCSVText(const std::vector<TCsvRow>& rows)
{
    std::string out;
    for (const TCsvRow& row : rows) {
        for (const std::string& cell : row)
            out += cell + ",";
        out += "\r\n";
    }
    return out;
}
