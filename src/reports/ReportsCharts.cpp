// The chart report commands: each reads the open work, fills the chart window and shows it.
#include "reports/ReportsFront.h"

#include "chapters/ChaptersFront.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "reports/AuditLog.h"
#include "reports/WorkReports.h"
#include "reports/uDLGChartReport.h"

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
    explicit TLongRead(TfrmMain& main) : main_(main)
    {
        if (main_.tmrAutoSave)
            main_.tmrAutoSave->stop();
        if (main_.tmrSaveToProject)
            main_.tmrSaveToProject->stop();
        main_.EditorBusy = true;
    }
    ~TLongRead()
    {
        main_.EditorBusy = false;
        if (main_.ui.pbar)
            main_.ui.pbar->setValue(0);
        if (main_.tmrSaveToProject)
            main_.tmrSaveToProject->start();
        // An interval of 0 means the author turned auto-save off; it stays off.
        if (main_.tmrAutoSave && main_.prefs().Settings.AutoSaveTimer > 0)
            main_.tmrAutoSave->start();
        QCoreApplication::processEvents();
    }
    TLongRead(const TLongRead&) = delete;
    TLongRead& operator=(const TLongRead&) = delete;

private:
    TfrmMain& main_;
};

} // namespace

void ReportsFront::initCharts()
{
    const auto connectAction = [this](const char* name, void (ReportsFront::*handler)()) {
        if (QAction* a = main_.action(QLatin1String(name))) {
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
    if (main_.ui.pcProject && main_.ui.pcProject->count() > 0)
        main_.ui.pcProject->setCurrentIndex(0);
    if (Report.NothingToReport) {
        NotifyWarning("Nothing to report on.");
        return;
    }
    TfrmDLGChartReport dlg(&main_);
    QProgressBar* bar = main_.ui.pbar;
    if (bar)
        bar->setMaximum(std::max(0, static_cast<int>(Report.Bars.size()) - 1));
    for (const TChartBar& b : Report.Bars) {
        dlg.AddBar(b);
        if (bar)
            bar->setValue(static_cast<int>(dlg.Bars().size()) - 1);
    }
    dlg.ShowSeries();
    if (!Report.Summary.empty())
        dlg.stTotal->setText(Q(Report.Summary));
    if (!Report.Caption.empty())
        dlg.setWindowTitle(Q(Report.Caption));
    platform::showModal(dlg);
    if (bar)
        bar->setValue(0);
}

void ReportsFront::actReportWCChartExecute()
{
    if (main_.work().ProjectFileName.empty() || !main_.ui.lvProject)
        return;
    showChart(ChapterWordCountChart(ChartChapterRows(chapterRows()), RandomColourDraw()));
}

void ReportsFront::actReportProjectDailyCountsExecute()
{
    if (main_.work().ProjectFileName.empty() || !main_.work().ProjectIni)
        return;
    TLongRead busy(main_);
    TStrings log;
    main_.work().ProjectIni->ReadNumberedList(kAuditLogSection, log);
    showChart(DailyCountsChart(log, RandomColourDraw()));
}

void ReportsFront::actReportProjectImportanceChartExecute()
{
    if (main_.work().ProjectFileName.empty() || !main_.work().ProjectIni || !main_.ui.lvProject)
        return;
    TLongRead busy(main_);
    showChart(ChapterKeyChart(TChapterKeyChart::Importance, ChapterKeyValues(main_.work(), chapterRows(), "Importance")));
}

void ReportsFront::actReportProjectThreeActChartExecute()
{
    if (main_.work().ProjectFileName.empty() || !main_.work().ProjectIni || !main_.ui.lvProject)
        return;
    TLongRead busy(main_);
    showChart(ChapterKeyChart(TChapterKeyChart::ThreeAct, ChapterKeyValues(main_.work(), chapterRows(), "Act")));
}
