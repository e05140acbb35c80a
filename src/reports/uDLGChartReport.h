#pragma once
// The window the chart reports are shown in: one bar series, a summary line and "Save as JPEG".
#include "reports/BarChart.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QChartView;
class QLabel;
struct TChartBar;

class TfrmDLGChartReport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGChartReport(QWidget* parent = nullptr);
    ~TfrmDLGChartReport() override;

    // Adds a bar at X = last X + 1, so bars stand at 1, 2, 3 … in the order added.
    void AddBar(const TChartBar& Bar);
    // Puts the series into the chart; call once after the last bar.
    void ShowSeries();

    using TPlacedBar = ::TPlacedBar;
    const std::vector<TPlacedBar>& Bars() const { return bars_; }

    void actFileSaveAsJPEGExecute();
    // Shows the saved picture's folder; replaced in tests.
    std::function<void(const std::string&)> OpenFolder;

    QChartView* chtReport = nullptr;
    QLabel* stTotal = nullptr;
    QAction* actFileSaveAsJPEG = nullptr;

private:
    std::vector<TPlacedBar> bars_;
};
