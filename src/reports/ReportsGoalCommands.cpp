// The goal commands: project, chapter, daily, monthly and NaNoWriMo goals and the chapter report.
#include "core/TextCount.h"
#include "reports/ReportsFront.h"

#include "window/HeaderBar.h"
#include "window/WriterText.h"
#include "core/Settings.h"
#include "core/TextRoutines.h"
#include "core/ProgramSettings.h"
#include "core/uBigIni.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChaptersFront.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "reports/GoalDialogs.h"
#include "reports/uDLGChapterProgress.h"
#include "work/ChapterRows.h"
#include "work/OpenWork.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

std::string th(int v) { return FormatThousands(v); }

} // namespace

// The dialog's answer has three meanings: below 0 is a cancel, 0 removes the goal, and a larger
// number sets it. The goal is kept both in the work and in its document, so the two must be
// changed together.
void ReportsFront::actContentWCGoalExecute()
{
    if (!work().ProjectIni)
        return;
    // Autosave rests while the goal is being chosen and stored. Each way out from here on has to
    // start it again, the cancel included.
    autoSaveTimer()->stop();
    // Offers the present goal, or 10,000 words more than the work has: 12,000 words without a goal
    // give 22,000.
    const int start = work().ProjectGoalValue > 0 ? work().ProjectGoalValue : projectCount() + 10000;
    const int goal = ShowWordCountTarget(start, window());
    // A writer who opened the dialog to look and cancels keeps the goal; 0 removes it.
    if (goal < 0) {
        autoSaveTimer()->start();
        return;
    }
    work().ProjectGoalValue = goal;
    work().ProjectIni->WriteInteger("Project", "WordGoal", work().ProjectGoalValue);
    work().ProjectIni->UpdateFile();
    autoSaveTimer()->start();
    projectHeader()->setSectionText(1, Q(GoalCellText(work().ProjectGoalValue)));
    work().SetModified(true);
    // Cleared before the tick below, whose project check is handed this flag; left set from the
    // old goal, it would tell the check that the new one was already reached.
    GoalReachedFlags.Project = false;
    if (work().ProjectGoalValue > 0)
        AwardProjectAchievement("ProjectWordGoal", "Set Project Word Count Goal!",
                                "You've set the project word count goal, go for it!");
    tmrUpdateCountsTimer();
}

void ReportsFront::actEditWCGoalExecute()
{
    if (chapters().selectedChapterIndex() < 0 || !work().ProjectIni || work().ProjectFileName.empty())
        return;
    // Taken before the dialog opens, so the key and the list line written below belong to the
    // chapter the command began with.
    const std::string chosen = chapters().selectedChapterGUID();
    autoSaveTimer()->stop();
    // A chapter of 2,300 words without a goal is offered 3,300.
    const int start =
        work().ChapterGoalValue > 0 ? work().ChapterGoalValue : EditorWords() + 1000;
    const int goal = ShowWordCountTarget(start, window());
    if (goal < 0) {
        autoSaveTimer()->start();
        return;
    }
    // A chapter's stored 0 stands for the work's default chapter goal; a goal removed is none at all.
    work().ChapterGoalValue = goal > 0 ? goal : kNoChapterGoal;
    // The goal bar reads the chapter's goal from the work; it would show the old one until the
    // next commit of the chapter.
    if (const QString guid = Q(chosen).trimmed(); !guid.isEmpty())
        work().ProjectIni->WriteInteger(S(guid), "WordGoal", work().ChapterGoalValue);
    // CheckChapterGoal announces only a chapter whose state is FALSE. Setting it here lets a new
    // goal that the text already meets be announced, for example 2,000 for a chapter of 2,500
    // words.
    work().ChangeChapterLine(chosen, [](TChapterLine& line) { line.GoalState = "FALSE"; });
    autoSaveTimer()->start();
    work().SetModified(true);
    GoalReachedFlags.Chapter = false;
    // Called directly because the tick below does nothing while a load or save runs or the timers
    // are paused. If this check announces the goal it sets the flag, so the tick does not announce
    // it a second time.
    CheckChapterGoal();
    // The chapter header shows the goal as the dialog left it (a new one, or none after 0), not
    // the old one until the next tick.
    tmrUpdateCountsTimer();
}

void ReportsFront::actContentSetProjectGoalTodayExecute()
{
    if (!work().ProjectIni || work().ProjectFileName.empty())
        return;
    const int p = projectCount();
    const int goal = ShowWordCountTarget(p, window());
    if (goal < 0)
        return;
    // The count handed over is the one taken before the dialog opened, the same number the dialog
    // started from.
    SetDailyGoal(*work().ProjectIni, p, goal, platform::clock().today());
    GoalReachedFlags.Daily = false;
    if (goal > 0)
        AwardProjectAchievement("DayWordGoal", "Set Daily Word Count Goal!",
                                "You've set the project daily count goal, go for it!");
    tmrUpdateCountsTimer();
}

void ReportsFront::actContentCheckDailyGoalExecute()
{
    if (!work().ProjectIni)
        return;
    const int g = work().ProjectIni->ReadInteger("Project", "WordGoal", -1);
    if (g == -1)
        return;
    const int p = projectCount();
    // With 9,500 words against 10,000 the warning tells of 500 left. Exactly 10,000 counts as
    // reached, by 0 words.
    if (p < g) {
        NotifyWarning("You have yet to reach your goal today!\n\r" + th(g - p) + " words left!");
        return;
    }
    ShowPlainMessage(Q("You have reached the goal today!\n\rBy: " + th(p - g) + " words."));
    playIfExists(prefs().Settings.DailyGoalSound);
}

void ReportsFront::actContentSetMonthlyGoalExecute()
{
    if (!work().ProjectIni || work().ProjectFileName.empty())
        return;
    const int p = projectCount();
    const int goal = ShowWordCountTarget(p, window());
    if (goal < 0)
        return;
    // The goal is stored with the month's number, in the same form in which CheckMonthlyGoal
    // passes the current month.
    SetMonthlyGoal(*work().ProjectIni, p, goal, platform::clock().today().month());
    GoalReachedFlags.Monthly = false;
    if (goal > 0)
        AwardProjectAchievement("MonthlyWordGoal", "Set Monthly Word Count Goal!",
                                "You've set the project monthly count goal, go for it!");
    tmrUpdateCountsTimer();
}

void ReportsFront::actToolsNaNoWriMoSetupExecute()
{
    if (!work().ProjectIni)
        return;
    auto* nano = goals.pnlNano;
    const QDate today = platform::clock().today();
    // Outside November the row is hidden, -1 is stored in place of a start count, and the reached
    // flag is set, so the flag does not stand open for a goal that cannot be worked on.
    if (today.month() != 11) {
        nano->hide();
        SetNaNoWriMoGoal(*work().ProjectIni, -1, today);
        NotifyWarning("It's not November!  You cannot do this right now!");
        GoalReachedFlags.Nano = true;
        return;
    }
    // The row must be shown before the tick, which runs the NaNoWriMo check only for a row that is
    // not hidden.
    nano->show();
    // The goal is stored before the counts tick, which would otherwise find none and hide the row.
    SetNaNoWriMoGoal(*work().ProjectIni, projectCount(), today);
    tmrUpdateCountsTimer();
    ShowNotice("NaNoWriMo", "You're all set up for NaNoWriMo!\n\rNaNoWriMo is the national writing month of "
                            "November, and you're taking part in what has become a world-wide event.");
    AwardGlobalAchievement("NaNoWriMo", "NaNoWriMo!", "You've taken part in NaNoWriMo!");
    // Cleared only after the tick and the notice, so that tick still ran with the flag as it was
    // before.
    GoalReachedFlags.Nano = false;
}

void ReportsFront::actToolsNaNoWriMoCheckExecute()
{
    if (!work().ProjectIni)
        return;
    const int p = projectCount();
    const QDate today = platform::clock().today();
    if (today.month() != 11) {
        NotifyWarning("It's not November, you cannot do this at this time!");
        return;
    }
    // Without a stored start count the start is 0, and all the work's words count as written for
    // the event.
    const int s = work().ProjectIni->ReadInteger("NaNoWriMo", "StartCount", 0);
    // The goal is measured from the start count. Starting at 20,000 and standing at 65,000, the
    // author has written 45,000 and is told of 5,000 to go; at 70,000 the goal is reached.
    if (p - s < 50000) {
        ShowPlainMessage(
            Q("You have yet to reach the NaNoWriMo Goal, you have (" + th(s - p + 50000) + ") to go!"));
        return;
    }
    ShowPlainMessage(Q("You have reached the NaNoWriMo Goal of 50,000 words in November!\n\rYou wrote (" +
                                 th(p - s) + ") words."));
    // Written at each check that finds the goal reached, so a later check in November replaces the
    // date of an earlier one.
    work().ProjectIni->WriteString("NaNoWriMo", "EndDate", platform::shortDateFormat().toText(today));
}

// The figures are gathered once, before the dialog is built, and do not follow the text
// afterwards. A chapter must be selected and the work must have a file name that is more than
// blanks.
void ReportsFront::actChapterProgressExecute()
{
    if (chapters().selectedChapterIndex() < 0 || !work().ProjectIni ||
        QString::fromStdString(work().ProjectFileName).trimmed().isEmpty())
        return;
    const std::string guid = chapters().selectedChapterGUID();
    const std::string sel = chapterEditor()->SelText();
    const int w = EditorWords();
    const int g = work().ProjectIni->ReadInteger(guid, "WordGoal", 0);
    // The selection is counted with the same settings as the whole chapter, so the two figures can
    // be compared.
    const int s = CountWords(sel);
    const int l = CountCharacters(chapterEditor()->Text());
    const int ml = CountCharacters(sel);

    TfrmDLGChapterProgress dlg(window());
    ShowWriterTitle(dlg, QStringLiteral("Chapter: ") + Q(work().ChapterLine(guid).Title));
    dlg.txtCurrentWordCount->setText(Q(th(w)));
    dlg.txtSelectedWordCount->setText(Q(th(s)));
    dlg.txtChapterGoal->setText(Q(th(g)));
    // The sign tells the side of the goal: 800 words against 1,000 show -200, 1,250 show +250, and
    // meeting it exactly shows +0.
    dlg.txtDiffence->setText(Q(w < g ? "-" + th(g - w) : "+" + th(std::abs(g - w))));
    dlg.txtCharacters->setText(Q(th(l)));
    dlg.txtSeletedCharacters->setText(Q(th(ml)));
    // A goal of 0 or less leaves an empty bar rather than the widget's busy indicator.
    dlg.pbar->setRange(0, std::max(1, g));
    // QProgressBar ignores a value outside its range, so 1,250 words against 1,000 are cut to
    // 1,000 and show a full bar.
    dlg.pbar->setValue(g > 0 ? std::clamp(w, 0, g) : 0);
    QCoreApplication::processEvents();
    // The dialog lives on the stack, so it must be shown modally: it is destroyed as soon as this
    // method returns.
    platform::showModal(dlg);
}
