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
#include "window/uNotify.h"
#include "work/OpenWork.h"

#include <QAction>
#include <QCoreApplication>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <array>
#include <functional>
#include <utility>

namespace {

void pump() { QCoreApplication::processEvents(); }

// The timers that would change counts or commit the chapter while the report reads the work:
// paused for the report's whole life and restarted as they were.
class TReportPause {
public:
    // editorBusy is held by reference, so setting it here is seen at once by the caller's own
    // guard.
    TReportPause(const std::array<QTimer*, 6>& timers, bool& editorBusy, QProgressBar* bar,
                 std::function<void()> clearMessage)
        : timers_(timers), editorBusy_(editorBusy), bar_(bar), clearMessage_(std::move(clearMessage))
    {
        editorBusy_ = true;
        // Each timer's state is noted before it is stopped, since afterwards isActive() would be
        // false for all. A null slot stays false.
        for (std::size_t i = 0; i < timers_.size(); ++i) {
            wasActive_[i] = timers_[i] && timers_[i]->isActive();
            if (timers_[i])
                timers_[i]->stop();
        }
    }
    ~TReportPause()
    {
        // The flag falls before the first pump, while the timers are still stopped, so events
        // handled there find the editor free but no tick among them.
        editorBusy_ = false;
        if (bar_) {
            bar_->setRange(0, 1);
            bar_->setValue(0);
        }
        pump();
        clearMessage_();
        // start() reuses the timer's own interval, counted afresh from here. A timer that was idle
        // stays idle.
        for (std::size_t i = 0; i < timers_.size(); ++i)
            if (timers_[i] && wasActive_[i])
                timers_[i]->start();
        pump();
    }
    // A copy's destructor would restart the timers and free the editor while the report still
    // runs.
    TReportPause(const TReportPause&) = delete;
    TReportPause& operator=(const TReportPause&) = delete;

private:
    std::array<QTimer*, 6> timers_;
    bool& editorBusy_;
    QProgressBar* bar_;
    std::function<void()> clearMessage_;
    std::array<bool, 6> wasActive_{};
};

} // namespace

int ReportsFront::RecountProjectWords()
{
    // Counts the stored texts anew, unlike the report below, which adds up cached counts.
    return RecountWorkWords(work(), chapterRows(), CurrentCountSettings(), WordCountDepth);
}

void ReportsFront::actContentViewProjectProgressGoalExecute()
{
    // The editorBusy() test also bars a second report: the pumps below could deliver the same
    // command again, and TReportPause has raised the flag by then.
    if (Q(work().ProjectFileName).trimmed().isEmpty() || !work().ProjectIni || editorBusy() || loadSaveBusy() ||
        work().List(TRecordList::Chapters).empty())
        return;
    QProgressBar* bar = progressBar();
    // Declared before the dialog, so it is destroyed after it, and also on an exception.
    TReportPause pause({updateTimer(), countsTimer(), controlsTimer(), scenesTimer(), autoSaveTimer(), saveToProjectTimer()},
                       editorBusy(), bar, [this] { setStatusText(TMainStatus::PanelMessage, QString()); });
    // index counts from 0: with 12 steps the maximum is 11, and index 11 fills the bar. max()
    // keeps an empty run from giving -1.
    const auto progress = [bar](int index, int count) {
        if (bar) {
            bar->setMaximum(std::max(0, count - 1));
            bar->setValue(index);
        }
        pump();
    };
    setStatusText(TMainStatus::PanelMessage, QStringLiteral("Collating information for report..."));
    pump();

    // One set of rows serves both the input and the word count, so the figures describe the same
    // chapters.
    const TChapterRows rows = chapterRows();
    TProjectProgressInput in = WorkProgressInput(work(), rows, platform::clock().now());
    // With no chapter selected the input keeps its default index.
    if (const int selected = chapters().selectedChapterIndex(); selected >= 0)
        in.SelectedIndex = selected;
    in.ProjectCount = WorkWordCount(work(), rows);
    in.CountDownSeconds = countDownSeconds();
    in.CountDownStartCount = CountDownStartCount;

    setStatusText(TMainStatus::PanelMessage, QStringLiteral("Calculating information for report..."));
    pump();
    const auto phase = [this, bar](const std::string& text) {
        if (bar)
            bar->setValue(0);
        setStatusText(TMainStatus::PanelMessage, Q(text));
        pump();
    };
    const TProjectProgressFigures figures = ProjectProgressFigures(in, RandomColourDraw(), progress, phase);
    // A start count replaced by the calculation is handed back to the work, so the work and the
    // report hold the same one.
    if (figures.DailyStartReplaced)
        work().DailyStartCount = figures.DailyStartCount;

    if (QTabWidget* tabs = chapterListTabs(); tabs && tabs->count() > 0)
        tabs->setCurrentIndex(0);
    setStatusText(TMainStatus::PanelMessage, QStringLiteral("Building Charts"));
    pump();
    TfrmDLGProjectReport dlg(work(), *this, markup(), window());
    dlg.Fill(figures);
    setStatusText(TMainStatus::PanelMessage, QString());
    if (bar)
        bar->setValue(0);
    pump();
    dlg.pcCharts->setCurrentIndex(0);
    platform::showModal(dlg);
}
