// The chart report commands: each reads the open work, fills the chart window and shows it.
#include "reports/ReportsFront.h"

#include "chapters/ChaptersFront.h"
#include "core/ProgramSettings.h"
#include "core/Settings.h"
#include "core/uBigIni.h"
#include "window/uNotify.h"
#include "window/WriterText.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "reports/AuditLog.h"
#include "reports/WorkReports.h"
#include "reports/uDLGChartReport.h"
#include "work/OpenWork.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Keeps the auto-save and the chapter commit from firing while a chart reads the whole work.
class TLongRead {
public:
    // Stops both timers and marks the editor busy for as long as the object lives. The flag and
    // the settings are held by reference, so both must outlive it.
    TLongRead(QTimer* autoSave, QTimer* saveToProject, bool& editorBusy, QProgressBar* bar, const TSettings& settings)
        : autoSave_(autoSave), saveToProject_(saveToProject), editorBusy_(editorBusy), bar_(bar), settings_(settings)
    {
        if (autoSave_)
            autoSave_->stop();
        if (saveToProject_)
            saveToProject_->stop();
        editorBusy_ = true;
    }
    ~TLongRead()
    {
        // The flag is cleared before the timers restart and events are handled, so their handlers
        // find the editor free. It is set to false, not to its earlier value, so two of these must
        // not overlap: the inner one would free the editor too early.
        editorBusy_ = false;
        if (bar_)
            bar_->setValue(0);
        if (saveToProject_)
            saveToProject_->start();
        // An interval of 0 means the author turned auto-save off; it stays off.
        if (autoSave_ && settings_.AutoSaveTimer > 0)
            autoSave_->start();
        QCoreApplication::processEvents();
    }
    // A copy would run the destructor twice and restart the timers while the first object was
    // still reading.
    TLongRead(const TLongRead&) = delete;
    TLongRead& operator=(const TLongRead&) = delete;

private:
    QTimer* autoSave_;
    QTimer* saveToProject_;
    bool& editorBusy_;
    QProgressBar* bar_;
    // The interval is looked up through this reference at the end, so a change made in the
    // meantime counts.
    const TSettings& settings_;
};

} // namespace

void ReportsFront::initCharts()
{
    const auto connectAction = [this](const char* name, void (ReportsFront::*handler)()) {
        if (QAction* a = action(name)) {
            QObject::connect(a, &QAction::triggered, a, [this, handler] { (this->*handler)(); });
            a->setEnabled(true);
        }
    };
    connectAction("actReportWCChart", &ReportsFront::actReportWCChartExecute);
    connectAction("actReportProjectDailyCounts", &ReportsFront::actReportProjectDailyCountsExecute);
    connectAction("actReportProjectImportanceChart", &ReportsFront::actReportProjectImportanceChartExecute);
    connectAction("actReportProjectThreeActChart", &ReportsFront::actReportProjectThreeActChartExecute);
}

void ReportsFront::showChart(const TChartReport& Report)
{
    if (QTabWidget* tabs = chapterListTabs(); tabs && tabs->count() > 0)
        tabs->setCurrentIndex(0);
    // Checked before the chart window is built, so an empty report gives a notice and no window.
    if (Report.NothingToReport) {
        NotifyWarning("Nothing to report on.");
        return;
    }
    TfrmDLGChartReport dlg(window());
    QProgressBar* bar = progressBar();
    if (bar)
        bar->setMaximum(std::max(0, static_cast<int>(Report.Bars.size()) - 1));
    for (const TChartBar& b : Report.Bars) {
        dlg.AddBar(b);
        // The count is taken after adding, so the first bar sets 0 and the fifth of five sets 4,
        // the maximum.
        if (bar)
            bar->setValue(static_cast<int>(dlg.Bars().size()) - 1);
    }
    // Comes after the loop, when the window has all its bars.
    dlg.ShowSeries();
    if (!Report.Summary.empty())
        dlg.stTotal->setText(Q(Report.Summary));
    if (!Report.Caption.empty())
        ShowWriterTitle(dlg, Q(Report.Caption));
    // Blocks until the chart is closed. A caller's TLongRead therefore keeps the timers stopped
    // while the chart is on screen as well as during the reading.
    platform::showModal(dlg);
    if (bar)
        bar->setValue(0);
}

void ReportsFront::actReportWCChartExecute()
{
    if (work().ProjectFileName.empty())
        return;
    // Needs only a project file name, and runs without a TLongRead, so the timers go on.
    showChart(ChapterWordCountChart(ChartChapterRows(chapterRows()), RandomColourDraw()));
}

void ReportsFront::actReportProjectDailyCountsExecute()
{
    if (work().ProjectFileName.empty() || !work().ProjectIni)
        return;
    // Must be a named local: a temporary would end at the semicolon and restart the timers before
    // the log is read.
    TLongRead busy(autoSaveTimer(), saveToProjectTimer(), editorBusy(), progressBar(), prefs().Settings);
    TStrings log;
    work().ProjectIni->ReadNumberedList(kAuditLogSection, log);
    showChart(DailyCountsChart(log, RandomColourDraw()));
}

void ReportsFront::actReportProjectImportanceChartExecute()
{
    if (work().ProjectFileName.empty() || !work().ProjectIni)
        return;
    TLongRead busy(autoSaveTimer(), saveToProjectTimer(), editorBusy(), progressBar(), prefs().Settings);
    // Both key charts work the same way: ChapterKeyValues collects one ini key over the chapters,
    // and the enum value tells ChapterKeyChart which chart to make of it.
    showChart(ChapterKeyChart(TChapterKeyChart::Importance, ChapterKeyValues(work(), chapterRows(), "Importance")));
}

void ReportsFront::actReportProjectThreeActChartExecute()
{
    if (work().ProjectFileName.empty() || !work().ProjectIni)
        return;
    TLongRead busy(autoSaveTimer(), saveToProjectTimer(), editorBusy(), progressBar(), prefs().Settings);
    showChart(ChapterKeyChart(TChapterKeyChart::ThreeAct, ChapterKeyValues(work(), chapterRows(), "Act")));
}
