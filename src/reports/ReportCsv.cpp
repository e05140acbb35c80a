/*
 * Builds CSV text from two-column lists and chapter rows. The chapter text is made once for the
 * clipboard, and splitting that same text gives the lines for a file, so the two cannot differ in
 * content.
 */
#include "reports/ReportCsv.h"

#include "core/CsvFields.h"
#include "core/IncomingText.h"

#include <QString>

TStrings TwoColumnCsvLines(const std::string& Header, const std::vector<std::pair<std::string, std::string>>& Rows)
{
    TStrings lines{Header};
    for (const auto& [first, second] : Rows)
        lines.push_back(CsvQuoted(first) + "," + CsvQuoted(second));
    return lines;
}

namespace {

std::string csvField(const std::string& value)
{
    // Blankness is judged on a trimmed copy; a value with any visible text keeps its outer spaces.
    return QString::fromStdString(value).trimmed().isEmpty() ? std::string("\"\"") : CsvQuoted(value);
}

std::string trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

} // namespace

std::string ChapterCsvText(const std::vector<TChapterCsvRow>& Chapters)
{
    std::string text = "Title, Summary, Word Count, Running Total, Description\n\r";
    long long total = 0;
    for (const TChapterCsvRow& c : Chapters) {
        // Chapters of 100 and 250 words give running totals of 100 and 350.
        total += c.Words;
        text += csvField(c.Title) + "," + csvField(c.Summary) + "," + std::to_string(c.Words) + "," +
                std::to_string(total) + "," + csvField(c.Description) + "\n\r";
    }
    return trimmed(text);
}

TStrings ChapterCsvFileLines(const std::string& Text)
{
    return TextLines(trimmed(Text));
}
