#pragma once
// The bar charts of the report windows: bars placed at X = 1, 2, 3 … in the order added, each in
// its own colour with its label under the axis and above the bar, and the chart saved as a JPEG.
#include <QString>

#include <string>
#include <vector>

class QChartView;
class QWidget;
struct TChartBar;

struct TPlacedBar {
    int X;
    int Value;
    std::string Label;
    unsigned Rgb;
};

// An empty chart as the report windows show it: white, no legend, no title, no zoom.
QChartView* NewBarChartView(QWidget* Parent, const QString& ObjectName);

// The top of a value axis for whole-number bars up to `Top`: a whole multiple of `Step`, which is
// 1, 2 or 5 times a power of ten, with room above the highest bar.
int WholeNumberAxisTop(int Top, int& Step);

// Adds the bar at X = last X + 1 (1 for the first).
void PlaceBar(std::vector<TPlacedBar>& Bars, const TChartBar& Bar);

// Puts the bars into the view's chart as one series with visible axes; call once per chart.
void DrawBars(QChartView& View, const std::vector<TPlacedBar>& Bars);

// The chart at its current on-screen size as a JPEG of quality 100; a name without extension gets
// ".jpg". Returns the file written, or "" when it could not be written whole: an older file then
// stays as it was and `Why` gets the reason.
QString SaveChartAsJpeg(QChartView& View, const QString& FileName, QString& Why);
