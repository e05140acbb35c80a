// The counts tick and the goal checks it runs.
#include "reports/ReportsFront.h"

#include "window/HeaderBar.h"
#include "core/Settings.h"
#include "core/TextRoutines.h"
#include "core/ProgramSettings.h"
#include "core/uBigIni.h"
#include "window/uNotify.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChaptersFront.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"
#include "reports/DailyWordCount.h"
#include "reports/WorkCounts.h"
#include "work/ChapterRows.h"
#include "work/OpenWork.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace {

void pump() { QCoreApplication::processEvents(); }

// Stops the counts timer for the length of a check and restarts it after it. The per-second
// tick is held, not restarted: restarting it every 750 ms would keep it from ever firing.
class TCountsPause {
public:
    TCountsPause(QTimer* counts, ReportsFront& reports, bool alsoSecond)
        : counts_(counts), reports_(reports), second_(alsoSecond)
    {
        counts_->stop();
        if (second_)
            reports_.HoldSecondTick(true);
    }
    ~TCountsPause()
    {
        counts_->start();
        if (second_)
            reports_.HoldSecondTick(false);
        pump();
    }
    TCountsPause(const TCountsPause&) = delete;
    TCountsPause& operator=(const TCountsPause&) = delete;

private:
    QTimer* counts_;
    ReportsFront& reports_;
    bool second_;
};

void fullBar(QProgressBar* bar)
{
    bar->setRange(0, 1);
    bar->setValue(1);
}

// Nothing counted yet against the goal: no chapter shown, or an empty chapter.
void emptyBar(QProgressBar* bar, int goal)
{
    bar->setRange(0, goal > 0 ? goal : 1);
    bar->setValue(0);
}

} // namespace

int ReportsFront::projectCount() const { return WorkWordCount(work(), chapterRows()); }

void ReportsFront::ClearGoalRows()
{
    for (QProgressBar* b : {goals.pbarGoalDay, goals.pbarGoalMonth, goals.pbarGoalProject, goals.pbarGoalNano,
                            goals.pbarGoalChapter, chapterGoalBar()})
        if (b)
            emptyBar(b, 1);
    for (QLabel* l : {goals.stGoalDay, goals.stGoalMonth, goals.stGoalChapter, goals.stGoalProject, goals.stGoalNano})
        if (l)
            l->setText(QStringLiteral(" : 000,000"));
}

void ReportsFront::showBar(QProgressBar* b, QLabel* l, const TGoalCheck& check)
{
    // A bar whose goal lies below its start shows empty rather than being refused by the widget.
    b->setRange(check.Bar.Min, std::max(check.Bar.Min, check.Bar.Max));
    b->setValue(std::clamp(check.Bar.Value, b->minimum(), b->maximum()));
    if (check.LabelSet)
        l->setText(Q(check.Bar.Label));
}

void ReportsFront::CheckProjectGoal()
{
    if (!work().ProjectIni || work().ProjectFileName.empty())
        return;
    TCountsPause pause(countsTimer(), *this, true);
    const TGoalCheck r = ::CheckProjectGoal(*work().ProjectIni, projectCount(), GoalReachedFlags);
    showBar(goals.pbarGoalProject, goals.stGoalProject, r);
    if (r.Announce) {
        Notify(r.NotifyText);
        ShowGoalBanner(r.BannerTitle, r.BannerText);
        playIfExists(prefs().Settings.ProjectGoalSound);
    }
}

void ReportsFront::CheckProjectDailyGoal()
{
    if (!work().ProjectIni || work().ProjectFileName.empty())
        return;
    TCountsPause pause(countsTimer(), *this, true);
    const TGoalCheck r =
        ::CheckProjectDailyGoal(*work().ProjectIni, projectCount(), platform::clock().today(), GoalReachedFlags);
    showBar(goals.pbarGoalDay, goals.stGoalDay, r);
    if (r.Announce) {
        Notify(r.NotifyText);
        ShowGoalBanner(r.BannerTitle, r.BannerText);
        playIfExists(prefs().Settings.DailyGoalSound);
    }
}

void ReportsFront::CheckMonthlyGoal()
{
    if (!work().ProjectIni || work().ProjectFileName.empty())
        return;
    countsTimer()->stop();
    const TGoalCheck r =
        ::CheckMonthlyGoal(*work().ProjectIni, projectCount(), platform::clock().today().month(), GoalReachedFlags);
    showBar(goals.pbarGoalMonth, goals.stGoalMonth, r);
    if (r.Announce) {
        Notify(r.NotifyText);
        ShowGoalBanner(r.BannerTitle, r.BannerText);
        playIfExists(prefs().Settings.MonthlyGoalSound);
    }
    countsTimer()->start();
    pump();
}

void ReportsFront::CheckNaNoWriMoGoal()
{
    if (!work().ProjectIni || work().ProjectFileName.empty())
        return;
    TCountsPause pause(countsTimer(), *this, true);
    const TGoalCheck r = ::CheckNaNoWriMoGoal(*work().ProjectIni, projectCount(), platform::clock().today().month() == 11,
                                              GoalReachedFlags);
    showBar(goals.pbarGoalNano, goals.stGoalNano, r);
    goals.pnlNano->setVisible(r.Visible);
    if (r.Announce) {
        Notify(r.NotifyText);
        ShowGoalBanner(r.BannerTitle, r.BannerText);
    }
}

void ReportsFront::CheckChapterGoal()
{
    if (!work().ProjectIni)
        return;
    TCountsPause pause(countsTimer(), *this, true);
    pump();
    auto* chapterBar = goals.pbarGoalChapter;
    const std::string guid = chapters().selectedChapterGUID();
    if (guid.empty()) {
        // A full bar would claim a goal reached while no chapter is shown.
        emptyBar(chapterBar, 1);
        emptyBar(chapterGoalBar(), 1);
        goals.stGoalChapter->setText(QStringLiteral(" : 000,000"));
        return;
    }
    // A chapter without a goal of its own (0, or no key yet, as in a chapter just added) works
    // towards the work's default chapter goal, as the chapter switch reads it; a goal of 0 would
    // be reached with the first word, so it counts as none.
    const int g = ChapterGoalOf(work(), prefs().Settings, guid);
    const int w = EditorWords();
    if (g <= 0) {
        emptyBar(chapterBar, 1);
        emptyBar(chapterGoalBar(), 1);
        return;
    }
    if (w < 1) {
        emptyBar(chapterBar, g);
        emptyBar(chapterGoalBar(), g);
        return;
    }
    if (w < g) {
        work().ChangeChapterLine(guid, [](TChapterLine& line) { line.GoalState = "FALSE"; });
        for (QProgressBar* b : {chapterBar, chapterGoalBar()}) {
            b->setRange(0, g);
            b->setValue(w);
        }
        return;
    }
    fullBar(chapterBar);
    fullBar(chapterGoalBar());
    if (GoalReachedFlags.Chapter)
        return;
    GoalReachedFlags.Chapter = true;
    // A chapter that was never below its goal since the work was opened stays silent.
    if (Q(work().ChapterLine(guid).GoalState).toUpper() != QLatin1String("FALSE"))
        return;
    work().ChangeChapterLine(guid, [](TChapterLine& line) { line.GoalState = "TRUE"; });
    const std::string msg = "You have reached your goal for chapter [" + work().ChapterLine(guid).Title + "]!\nGoal: " +
                            FormatThousands(g) + "\nCurrent: " + FormatThousands(w);
    Notify(msg);
    ShowGoalBanner("Chapter Goal Reached", msg);
    playIfExists(prefs().Settings.ChapterGoalSound);
}

void ReportsFront::HoldSecondTick(bool hold) { secondTickHolds_ += hold ? 1 : (secondTickHolds_ > 0 ? -1 : 0); }

void ReportsFront::tmrUpdateCountsTimer()
{
    if (loadSaveBusy() || timersPaused() || !work().ProjectIni)
        return;
    HoldSecondTick(true);
    countsTimer()->stop();

    const TCountCells project = ProjectCountCells(work(), projectCount());
    projectHeader()->setSectionText(0, Q(project.Words));
    projectHeader()->setSectionText(1, Q(project.Goal));
    projectHeader()->setSectionText(2, Q(project.Difference));

    CheckMonthlyGoal();
    CheckProjectGoal();
    CheckProjectDailyGoal();
    CheckChapterGoal();
    auto* nano = goals.pnlNano;
    if (platform::clock().today().month() == 11 && !nano->isHidden())
        CheckNaNoWriMoGoal();
    else
        nano->hide();
    // The checks restart the counts timer they pause; this tick keeps it off until it ends.
    countsTimer()->stop();

    // Running totals of the chapters that count, top down.
    const TStrings order = work().List(TRecordList::Chapters);
    const std::vector<std::string> totals = RunningTotals(work(), chapterRows());
    for (std::size_t i = 0; i < order.size() && i < totals.size(); ++i)
        work().ChangeChapterLine(order[i], [&total = totals[i]](TChapterLine& line) { line.RunningTotal = total; });

    const int c = EditorWords();
    const TCountCells chapter = ChapterCountCells(work(), c);
    const std::string selectedGuid = chapters().selectedChapterGUID();
    const bool selected = chapters().selectedChapterIndex() >= 0;
    if (!selected) {
        // No chapter shown (also while a reopened work waits to show its chapter): no counts.
        for (int section : {2, 3, 4})
            chapterHeader()->setSectionText(section, QStringLiteral("000,000"));
    } else {
        chapterHeader()->setSectionText(2, Q(chapter.Words));
        chapterHeader()->setSectionText(3, Q(chapter.Goal));
    }
    // Without a goal the difference shows the empty cell, not one against a goal of nothing.
    if (selected) {
        const std::string& diff = chapter.Difference;
        chapterHeader()->setSectionText(4, Q(diff));
        goals.stGoalChapter->setText(Q(" : " + diff));
        pump();
        if (c < work().ChapterGoalValue) {
            GoalReachedFlags.Chapter = false;
        } else if (!GoalReachedFlags.Chapter && work().ChapterGoalValue > 0) {
            const std::string goal = FormatThousands(work().ChapterGoalValue);
            const std::string title = work().ChapterLine(selectedGuid).Title;
            Notify("Chapter Goal Reached!\n" + (selected ? title + "\n" : std::string()) + goal);
            projects().AddAuditEntry("ChapterGoalComplete", title + "|" + goal);
            GoalReachedFlags.Chapter = true;
            playIfExists(prefs().Settings.ChapterGoalSound);
        }
    }
    if (selected)
        work().ChangeChapterLine(selectedGuid, [&chapter, c](TChapterLine& line) {
            line.Words = chapter.Words;
            line.Count = std::to_string(c);
        });

    HoldSecondTick(false);
    countsTimer()->start();
    // The day's words are those of the chapters as stored, recounted when a day starts or ends.
    LogDailyWordCount(work().ProjectIni.get(), work().ProjectFileName, [this] { return RecountProjectWords(); },
                      platform::clock().now(), prefs().Settings.Author, work().DailyStartCount, [this](const TDailyAnnouncement& a) {
                          Notify(a.NotifyText);
                          ShowGoalBanner(a.BannerTitle, a.BannerText);
                      });
}
