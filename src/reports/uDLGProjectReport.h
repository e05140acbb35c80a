#pragma once
// The project progress and goal report window: a column of figures on the left, the chapter and
// daily word-count charts with their lists on the right, CSV and JPEG saves, and the reset of the
// writing session.
#include "reports/BarChart.h"

#include <QDialog>

#include <string>
#include <vector>

class QAction;
class QChartView;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QWidget;
class MarkupFront;
class ReportsFront;
class TOpenWork;
struct TProjectProgressFigures;
struct TProgressRange;

class TfrmDLGProjectReport : public QDialog {
    Q_OBJECT
public:
    // The saves change the work's export folder and show the file through the markup area's CSV
    // viewer; the reset starts the work's writing session from the reports' recount.
    TfrmDLGProjectReport(TOpenWork& work, ReportsFront& reports, MarkupFront& markup, QWidget* parent = nullptr);

    // Every field, bar, chart and list from the computed figures.
    void Fill(const TProjectProgressFigures& Figures);

    QWidget* pnlStats = nullptr;
    QSplitter* Splitter1 = nullptr;
    QWidget* pnlCharts = nullptr;

    QLineEdit* txtCurrentWordCount = nullptr;
    QLineEdit* txtProjectedWordCount = nullptr;
    QLineEdit* txtProjectedDifference = nullptr;
    QProgressBar* pbarProjected = nullptr;
    QLineEdit* txtProjectGoal = nullptr;
    QLineEdit* txtProjectDifference = nullptr;
    QProgressBar* pbarProject = nullptr;
    QLineEdit* txtDayGoal = nullptr;
    QLineEdit* txtDayGoalDifference = nullptr;
    QProgressBar* pbarDayGoal = nullptr;
    QLineEdit* txtTotalChapters = nullptr;
    QLineEdit* txtShortestWords = nullptr;
    QLineEdit* txtLongestWords = nullptr;
    QLineEdit* txtAverageWords = nullptr;
    QLineEdit* txtCurrentChapterCount = nullptr;
    QLineEdit* txtCountAtStart = nullptr;
    QLineEdit* txtCountSoFar = nullptr;
    QLineEdit* txtCountStart = nullptr;
    QLineEdit* txtTimer = nullptr;
    QLineEdit* txtCountSinceTimer = nullptr;
    QLineEdit* txtCountThisSession = nullptr;
    QToolButton* btnResetSession = nullptr;
    QLineEdit* txtSessionTimer = nullptr;
    QLineEdit* txtSessionWPM = nullptr;

    QTabWidget* pcCharts = nullptr;
    QWidget* tsChapterCounts = nullptr;
    QWidget* tsDaily = nullptr;
    QChartView* chtChapters = nullptr;
    QChartView* chtReport = nullptr;
    QLabel* lblDWCAVG = nullptr;
    QTreeWidget* lvChapters = nullptr;
    QTreeWidget* lvDailyWordCounts = nullptr;
    QMenu* popChapters = nullptr;
    QMenu* popDailyWordCounts = nullptr;
    QAction* mnuChapterSaveToCSV = nullptr;
    QAction* mnuSaveChartToJPEGChapter = nullptr;
    QAction* mnuSaveToCSV = nullptr;
    QAction* mnuSaveChartAsJPEGDaily = nullptr;

    void mnuSaveToCSVClick();
    void mnuChapterSaveToCSVClick();
    void mnuSaveChartAsJPEGDailyClick();
    void mnuSaveChartToJPEGChapterClick();
    void btnResetSessionClick();

    const std::vector<TPlacedBar>& ChapterBars() const { return chapterBars_; }
    const std::vector<TPlacedBar>& DailyBars() const { return dailyBars_; }

private:
    void buildStats();
    void buildCharts();
    struct TChartPage {
        const char* Name;
        const char* Caption;
        const char* Chart;
        const char* List;
        const char* FirstColumn;
    };
    QWidget* chartPage(const TChartPage& Page, QChartView*& chart, QTreeWidget*& list, QLabel** average);
    void saveListToCSV(QTreeWidget& List, const std::string& Header, const std::string& CaptionStem);
    void saveChartToJPEG(QChartView& Chart);

    TOpenWork& work_;
    ReportsFront& reports_;
    MarkupFront& markup_;
    std::vector<TPlacedBar> chapterBars_;
    std::vector<TPlacedBar> dailyBars_;
};
