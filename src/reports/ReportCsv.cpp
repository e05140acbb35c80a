#include "reports/ReportCsv.h"

std::string CsvQuoted(const std::string& Value)
{
    std::string out = "\"";
    for (char ch : Value) {
        if (ch == '"')
            out += '"';
        out += ch;
    }
    return out + "\"";
}

TStrings TwoColumnCsvLines(const std::string& Header, const std::vector<std::pair<std::string, std::string>>& Rows)
{
    TStrings lines{Header};
    for (const auto& [first, second] : Rows)
        lines.push_back(CsvQuoted(first) + "," + CsvQuoted(second));
    return lines;
}
