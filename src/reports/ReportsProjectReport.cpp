// The project progress and goal report: every figure the program keeps about the open work's
// progress, in one window.
#include "reports/ReportsFront.h"

#include "work/ChapterStore.h"
#include "chapters/ChaptersFront.h"
#include "core/uBigIni.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "projects/ListRows.h"
#include "reports/AuditLog.h"
#include "reports/ProjectProgressGoal.h"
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

constexpr int kWordsColumn = 1; // "W/C"
constexpr int kGuidColumn = 2;
constexpr int kCountColumn = 3; // "Word Count", plain decimal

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
    TfrmMain& m = main_;
    if (!m.ui.lvProject || !m.work().Chapters)
        return 0;
    // The texts must outlive the views the count reads.
    std::vector<std::string> texts;
    std::vector<bool> counts;
    const QTreeWidget& list = *m.ui.lvProject;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem& row = *list.topLevelItem(i);
        const std::string guid = S(row.text(kGuidColumn));
        const int state = row.data(0, kStateIndexRole).toInt();
        texts.push_back(m.work().Chapters->GetChapterText(guid));
        counts.push_back(ChapterCounts(state < 0 ? 0 : state,
                                       m.work().ProjectIni && m.work().ProjectIni->ReadBool(guid, "DisIncluded", false)));
    }
    std::vector<TChapterText> chapters;
    for (std::size_t i = 0; i < texts.size(); ++i)
        chapters.push_back({texts[i], counts[i]});
    return ::RecountProjectWords(chapters, CurrentCountSettings(), WordCountDepth);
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

    TBigIniFile& doc = *m.work().ProjectIni;
    const QTreeWidget& list = *m.ui.lvProject;
    TProjectProgressInput in;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem& row = *list.topLevelItem(i);
        const std::string guid = S(row.text(kGuidColumn));
        in.Chapters.push_back({S(row.text(0)), S(row.text(kWordsColumn)), S(row.text(kCountColumn)),
                               doc.ReadBool(guid, "DisIncluded", false), doc.ReadInteger(guid, "WordGoal", 0)});
    }
    if (QTreeWidgetItem* selected = m.chapters().selectedChapterRow())
        in.SelectedIndex = list.indexOfTopLevelItem(selected);
    in.ProjectCount = projectCount();
    in.DailyStartCount = doc.ReadInteger("Daily", "StartCount", -1);
    in.Now = platform::clock().now();
    in.DailyStartDate = doc.ReadString("Daily", "StartDate", platform::dateTimeText(in.Now));
    in.DayStartCount = doc.ReadInteger("Project", "DayStartCount", -1);
    in.DayEndCount = doc.ReadInteger("Project", "DayEndCount", -1);
    in.ProjectGoal = doc.ReadInteger("Project", "WordGoal", 0);
    doc.ReadNumberedList(kAuditLogSection, in.AuditLog);
    in.SessionStartCount = m.work().SessionStartCount;
    in.SessionStart = QDateTime::fromMSecsSinceEpoch(m.work().SessionStartTime);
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
