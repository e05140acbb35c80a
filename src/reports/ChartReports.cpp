/*
 * Turns chapter rows, audit log lines or chapter key values into a TChartReport of bars and texts,
 * without touching a window. The two word-count charts read their counts from text through one
 * strict parser and colour each bar from the caller's draw function. The key chart instead tallies
 * values into five fixed, coloured bars. Empty input to a word-count chart sets NothingToReport
 * and returns before any bar or summary is made.
 */
#include "reports/ChartReports.h"

#include "core/TextRoutines.h"
#include "reports/AuditLog.h"

#include <QRandomGenerator>
#include <QString>

#include <array>

namespace {

// Counts are written by their own routines as whole numbers; anything else is charted as 0.
int wholeNumber(const std::string& text)
{
    // toInt accepts no thousands separators, so "1200" gives 1200 while "1,200" or an empty text
    // gives 0.
    bool ok = false;
    const int value = QString::fromStdString(text).trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Takes exactly three draws per bar, in the order blue, green, red; a Draw that returns a fixed
// sequence depends on that order.
TChartBar randomBar(int value, std::string label, const TColourDraw& draw)
{
    TChartBar bar;
    bar.Value = value;
    bar.Label = std::move(label);
    bar.Blue = static_cast<std::uint8_t>(draw());
    bar.Green = static_cast<std::uint8_t>(draw());
    bar.Red = static_cast<std::uint8_t>(draw());
    return bar;
}

} // namespace

TColourDraw RandomColourDraw()
{
    // The bound is exclusive, so a component is at most 254 and no bar comes out pure white.
    return [] { return static_cast<int>(QRandomGenerator::global()->bounded(255)); };
}

TChartReport ChapterWordCountChart(const std::vector<TChartChapterRow>& Rows, const TColourDraw& Draw)
{
    TChartReport report;
    if (Rows.empty()) {
        report.NothingToReport = true;
        return report;
    }
    std::int64_t total = 0;
    for (const TChartChapterRow& row : Rows) {
        const int count = wholeNumber(row.WordCount);
        total += count;
        report.Bars.push_back(randomBar(count, row.Title + " " + FormatThousands(count) + " Words", Draw));
    }
    report.Summary = "Total Words : " + FormatThousands(static_cast<std::int32_t>(total)) + " in " +
                     std::to_string(Rows.size()) + " Chapter.";
    return report;
}

TChartReport DailyCountsChart(const TStrings& AuditLog, const TColourDraw& Draw)
{
    TChartReport report;
    std::vector<TStrings> days;
    for (const std::string& line : AuditLog) {
        TStrings fields = AuditFields(line);
        // The size test must come first, since a line without a second field has no kind to
        // compare. The kind matches in any letter case.
        if (fields.size() >= 2 && QString::fromStdString(fields[1]).toUpper() == QLatin1String("DAILYWORDCOUNT"))
            days.push_back(std::move(fields));
    }
    if (days.empty()) {
        report.NothingToReport = true;
        return report;
    }
    std::int64_t total = 0;
    for (const TStrings& day : days) {
        if (day.size() < 3)
            continue;
        const int count = wholeNumber(day[2]);
        total += count;
        report.Bars.push_back(randomBar(count, FormatThousands(count) + " Words", Draw));
    }
    const auto n = static_cast<std::int64_t>(days.size());
    const std::string tail = " in " + std::to_string(n) + " Days.";
    // An average is given only for two or more days with a positive total; otherwise the plain sum
    // is shown. The division drops the fraction: 1000 words in 3 days give 333.
    if (total < 1 || n < 2)
        report.Summary = "Words : " + FormatThousands(static_cast<std::int32_t>(total)) + tail;
    else
        report.Summary = "AVG Words : " + FormatThousands(static_cast<std::int32_t>(total / n)) + tail;
    return report;
}

TChartReport ChapterKeyChart(TChapterKeyChart Kind, const std::vector<int>& KeyValues)
{
    struct Fixed {
        const char* label;
        std::uint8_t r, g, b;
    };
    // A key value is the index into its table, so the order of the entries must stay as the stored
    // values 0 to 4 expect.
    static constexpr std::array<Fixed, 5> importance{{{"Main Story Line", 0, 0, 128},
                                                      {"Sub-Plot", 255, 0, 0},
                                                      {"Theme", 0, 128, 0},
                                                      {"Synposis", 0, 0, 255},
                                                      {"Data", 0, 0, 0}}};
    static constexpr std::array<Fixed, 5> acts{{{"00 - Prologue", 255, 0, 0},
                                                {"01 - Act One", 0, 0, 128},
                                                {"02 - Act Two", 0, 255, 255},
                                                {"03 - Act Three", 0, 0, 255},
                                                {"04 - Epilogue", 255, 0, 0}}};
    const auto& table = Kind == TChapterKeyChart::Importance ? importance : acts;
    std::array<int, 5> counts{};
    // The range test also guards the array index: values 0, 0, 2, 7 give the counts 2, 0, 1, 0, 0.
    for (int v : KeyValues)
        if (v >= 0 && v <= 4)
            ++counts[static_cast<std::size_t>(v)];
    // No summary: the window's own "Total : " stays under these two charts.
    TChartReport report;
    // All five bars are added even when their count is 0, so an empty KeyValues still yields a
    // chart and NothingToReport stays false.
    for (std::size_t i = 0; i < table.size(); ++i)
        report.Bars.push_back({counts[i], table[i].label, table[i].r, table[i].g, table[i].b});
    if (Kind == TChapterKeyChart::ThreeAct)
        report.Caption = "Three Act Chart";
    return report;
}
