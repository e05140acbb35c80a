#pragma once
// The bars and summary line of each chart report, computed from the work without any window.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using TStrings = std::vector<std::string>;

struct TChartBar {
    int Value = 0;
    std::string Label;
    std::uint8_t Red = 0, Green = 0, Blue = 0;
};

struct TChartReport {
    std::vector<TChartBar> Bars;
    std::string Summary; // empty: the window keeps its own "Total : "
    std::string Caption; // empty: the window keeps "Report"
    bool NothingToReport = false;
};

// Gives one colour component from 0 to 254 per call.
using TColourDraw = std::function<int()>;
// Draws from the application's random generator.
TColourDraw RandomColourDraw();

// A chapter list row: caption and the hidden plain "Word Count" cell.
struct TChartChapterRow {
    std::string Title;
    std::string WordCount;
};

TChartReport ChapterWordCountChart(const std::vector<TChartChapterRow>& Rows, const TColourDraw& Draw);
// AuditLog lines newest first; the daily word-count lines become the bars in that order.
TChartReport DailyCountsChart(const TStrings& AuditLog, const TColourDraw& Draw);

enum class TChapterKeyChart { Importance, ThreeAct };
// Values of the chapters' `Importance` or `Act` key; values outside 0 to 4 are in no bar. The
// summary counts the chapters in the bars.
TChartReport ChapterKeyChart(TChapterKeyChart Kind, const std::vector<int>& KeyValues);
