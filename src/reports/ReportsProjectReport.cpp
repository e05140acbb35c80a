// The project progress and goal report: every figure the program keeps about the open work's
// progress, in one window.
#include "reports/ReportsFront.h"

#include "chapters/ChaptersFront.h"
#include "core/uBigIni.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "reports/ProjectProgressGoal.h"
#include "reports/WorkCounts.h"
#include "reports/WorkReports.h"
#include "reports/uDLGProjectReport.h"
#include "window/uMain.h"
#include "window/uNotify.h"

#include <QAction>
#include <QCoreApplication>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <array>

namespace {

void pump() { QCoreApplication::processEvents(); }

// The timers that would change counts or commit the chapter while the report reads the work:
// paused for the report's whole life and restarted as they were.
class TReportPause {
public:
    explicit TReportPause(TfrmMain& m)
        : m_(m), timers_{m.tmrUpdate, m.tmrUpdateCounts, m.tmrUpdateControls, m.tmrUpdateScenes, m.tmrAutoSave,
                         m.tmrSaveToProject}
    {
        m_.EditorBusy = true;
        for (std::size_t i = 0; i < timers_.size(); ++i) {
            wasActive_[i] = timers_[i] && timers_[i]->isActive();
            if (timers_[i])
                timers_[i]->stop();
        }
    }
    ~TReportPause()
    {
        m_.EditorBusy = false;
        if (QProgressBar* bar = m_.ui.pbar) {
            bar->setRange(0, 1);
            bar->setValue(0);
        }
        pump();
        m_.mainStatus().setPanelText(TMainStatus::PanelMessage, QString());
        for (std::size_t i = 0; i < timers_.size(); ++i)
            if (timers_[i] && wasActive_[i])
                timers_[i]->start();
        pump();
    }
    TReportPause(const TReportPause&) = delete;
    TReportPause& operator=(const TReportPause&) = delete;

private:
    TfrmMain& m_;
    std::array<QTimer*, 6> timers_;
    std::array<bool, 6> wasActive_{};
};

} // namespace

int ReportsFront::RecountProjectWords()
{
    return RecountWorkWords(main_.work(), chapterRows(), CurrentCountSettings(), WordCountDepth);
}

void ReportsFront::actContentViewProjectProgressGoalExecute()
{
    TfrmMain& m = main_;
    if (Q(m.work().ProjectFileName).trimmed().isEmpty() || !m.work().ProjectIni || m.EditorBusy || m.LoadSaveBusy ||
        !m.ui.lvProject || m.ui.lvProject->topLevelItemCount() == 0)
        return;
    TReportPause pause(m);
    TMainStatus& status = m.mainStatus();
    QProgressBar* bar = m.ui.pbar;
    const auto progress = [bar](int index, int count) {
        if (bar) {
            bar->setMaximum(std::max(0, count - 1));
            bar->setValue(index);
        }
        pump();
    };
    status.setPanelText(TMainStatus::PanelMessage, QStringLiteral("Collating information for report..."));
    pump();

    const TChapterRows rows = chapterRows();
    TProjectProgressInput in = WorkProgressInput(m.work(), rows, platform::clock().now());
    if (QTreeWidgetItem* selected = m.chapters().selectedChapterRow())
        in.SelectedIndex = m.ui.lvProject->indexOfTopLevelItem(selected);
    in.ProjectCount = WorkWordCount(m.work(), rows);
    in.CountDownSeconds = m.CountDownSeconds;
    in.CountDownStartCount = CountDownStartCount;

    status.setPanelText(TMainStatus::PanelMessage, QStringLiteral("Calculating information for report..."));
    pump();
    const auto phase = [&status, bar](const std::string& text) {
        if (bar)
            bar->setValue(0);
        status.setPanelText(TMainStatus::PanelMessage, Q(text));
        pump();
    };
    const TProjectProgressFigures figures = ProjectProgressFigures(in, RandomColourDraw(), progress, phase);
    if (figures.DailyStartReplaced)
        m.work().DailyStartCount = figures.DailyStartCount;

    if (m.ui.pcProject && m.ui.pcProject->count() > 0)
        m.ui.pcProject->setCurrentIndex(0);
    status.setPanelText(TMainStatus::PanelMessage, QStringLiteral("Building Charts"));
    pump();
    TfrmDLGProjectReport dlg(m);
    dlg.Fill(figures);
    status.setPanelText(TMainStatus::PanelMessage, QString());
    if (bar)
        bar->setValue(0);
    pump();
    dlg.pcCharts->setCurrentIndex(0);
    platform::showModal(dlg);
}
