// The goal commands: project, chapter, daily, monthly and NaNoWriMo goals and the chapter report.
#include "reports/ReportsFront.h"

#include "window/HeaderBar.h"
#include "core/Settings.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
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

#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>

namespace {

std::string th(int v) { return FormatThousands(v); }

} // namespace

void ReportsFront::actContentWCGoalExecute()
{
    TfrmMain& m = main_;
    if (!m.work().ProjectIni)
        return;
    m.tmrAutoSave->stop();
    const int start = m.work().ProjectGoalValue > 0 ? m.work().ProjectGoalValue : projectCount() + 10000;
    const int goal = ShowWordCountTarget(start, &m);
    // A writer who opened the dialog to look and cancels keeps the goal; 0 removes it.
    if (goal < 0) {
        m.tmrAutoSave->start();
        return;
    }
    m.work().ProjectGoalValue = goal;
    m.work().ProjectIni->WriteInteger("Project", "WordGoal", m.work().ProjectGoalValue);
    m.work().ProjectIni->UpdateFile();
    m.tmrAutoSave->start();
    m.ui.hdrProject->setSectionText(1, Q(GoalCellText(m.work().ProjectGoalValue)));
    m.work().SetModified(true);
    GoalReachedFlags.Project = false;
    if (m.work().ProjectGoalValue > 0)
        AwardProjectAchievement("ProjectWordGoal", "Set Project Word Count Goal!",
                                "You've set the project word count goal, go for it!");
    tmrUpdateCountsTimer();
}

void ReportsFront::actEditWCGoalExecute()
{
    TfrmMain& m = main_;
    QTreeWidgetItem* row = m.chapters().selectedChapterRow();
    if (!row || !m.work().ProjectIni || m.work().ProjectFileName.empty())
        return;
    m.tmrAutoSave->stop();
    const int start =
        m.work().ChapterGoalValue > 0 ? m.work().ChapterGoalValue : EditorWords() + 1000;
    const int goal = ShowWordCountTarget(start, &m);
    if (goal < 0) {
        m.tmrAutoSave->start();
        return;
    }
    // A chapter's stored 0 stands for the work's default chapter goal; a goal removed is none at all.
    m.work().ChapterGoalValue = goal > 0 ? goal : kNoChapterGoal;
    // The goal bar reads the chapter's goal from the work; it would show the old one until the
    // next commit of the chapter.
    if (const QString guid = row->text(kChapterGuidColumn).trimmed(); !guid.isEmpty())
        m.work().ProjectIni->WriteInteger(S(guid), "WordGoal", m.work().ChapterGoalValue);
    if (row->columnCount() > kChapterGoalStateColumn)
        row->setText(kChapterGoalStateColumn, QStringLiteral("FALSE"));
    m.tmrAutoSave->start();
    m.work().SetModified(true);
    GoalReachedFlags.Chapter = false;
    CheckChapterGoal();
    // The chapter header shows the goal as the dialog left it (a new one, or none after 0), not
    // the old one until the next tick.
    tmrUpdateCountsTimer();
}

void ReportsFront::actContentSetProjectGoalTodayExecute()
{
    TfrmMain& m = main_;
    if (!m.work().ProjectIni || m.work().ProjectFileName.empty())
        return;
    const int p = projectCount();
    const int goal = ShowWordCountTarget(p, &m);
    if (goal < 0)
        return;
    SetDailyGoal(*m.work().ProjectIni, p, goal, platform::clock().today());
    GoalReachedFlags.Daily = false;
    if (goal > 0)
        AwardProjectAchievement("DayWordGoal", "Set Daily Word Count Goal!",
                                "You've set the project daily count goal, go for it!");
    tmrUpdateCountsTimer();
}

void ReportsFront::actContentCheckDailyGoalExecute()
{
    TfrmMain& m = main_;
    if (!m.work().ProjectIni)
        return;
    const int g = m.work().ProjectIni->ReadInteger("Project", "WordGoal", -1);
    if (g == -1)
        return;
    const int p = projectCount();
    if (p < g) {
        NotifyWarning("You have yet to reach your goal today!\n\r" + th(g - p) + " words left!");
        return;
    }
    ShowPlainMessage(Q("You have reached the goal today!\n\rBy: " + th(p - g) + " words."));
    playIfExists(m.prefs().Settings.DailyGoalSound);
}

void ReportsFront::actContentSetMonthlyGoalExecute()
{
    TfrmMain& m = main_;
    if (!m.work().ProjectIni || m.work().ProjectFileName.empty())
        return;
    const int p = projectCount();
    const int goal = ShowWordCountTarget(p, &m);
    if (goal < 0)
        return;
    SetMonthlyGoal(*m.work().ProjectIni, p, goal, platform::clock().today().month());
    GoalReachedFlags.Monthly = false;
    if (goal > 0)
        AwardProjectAchievement("MonthlyWordGoal", "Set Monthly Word Count Goal!",
                                "You've set the project monthly count goal, go for it!");
    tmrUpdateCountsTimer();
}

void ReportsFront::actToolsNaNoWriMoSetupExecute()
{
    TfrmMain& m = main_;
    if (!m.work().ProjectIni)
        return;
    auto* nano = goals.pnlNano;
    const QDate today = platform::clock().today();
    if (today.month() != 11) {
        nano->hide();
        SetNaNoWriMoGoal(*m.work().ProjectIni, -1, today);
        NotifyWarning("It's not November!  You cannot do this right now!");
        GoalReachedFlags.Nano = true;
        return;
    }
    nano->show();
    // The goal is stored before the counts tick, which would otherwise find none and hide the row.
    SetNaNoWriMoGoal(*m.work().ProjectIni, projectCount(), today);
    tmrUpdateCountsTimer();
    ShowNotice("NaNoWriMo", "You're all set up for NaNoWriMo!\n\rNaNoWriMo is the national writing month of "
                            "November, and you're taking part in what has become a world-wide event.");
    AwardGlobalAchievement("NaNoWriMo", "NaNoWriMo!", "You've taken part in NaNoWriMo!");
    GoalReachedFlags.Nano = false;
}

void ReportsFront::actToolsNaNoWriMoCheckExecute()
{
    TfrmMain& m = main_;
    if (!m.work().ProjectIni)
        return;
    const int p = projectCount();
    const QDate today = platform::clock().today();
    if (today.month() != 11) {
        NotifyWarning("It's not November, you cannot do this at this time!");
        return;
    }
    const int s = m.work().ProjectIni->ReadInteger("NaNoWriMo", "StartCount", 0);
    if (p - s < 50000) {
        ShowPlainMessage(
            Q("You have yet to reach the NaNoWriMo Goal, you have (" + th(s - p + 50000) + ") to go!"));
        return;
    }
    ShowPlainMessage(Q("You have reached the NaNoWriMo Goal of 50,000 words in November!\n\rYou wrote (" +
                                 th(p - s) + ") words."));
    m.work().ProjectIni->WriteString("NaNoWriMo", "EndDate", platform::shortDateFormat().toText(today));
}

void ReportsFront::actChapterProgressExecute()
{
    TfrmMain& m = main_;
    QTreeWidgetItem* row = m.chapters().selectedChapterRow();
    if (!row || !m.work().ProjectIni || QString::fromStdString(m.work().ProjectFileName).trimmed().isEmpty())
        return;
    const std::string guid = S(row->text(kChapterGuidColumn));
    const std::string sel = m.ui.rtfEditor->SelText();
    const int w = EditorWords();
    const int g = m.work().ProjectIni->ReadInteger(guid, "WordGoal", 0);
    const int s = CountWords(sel);
    const int l = static_cast<int>(m.ui.rtfEditor->Text().size());
    const int ml = static_cast<int>(sel.size());

    TfrmDLGChapterProgress dlg(&m);
    dlg.setWindowTitle(QStringLiteral("Chapter: ") + row->text(0));
    dlg.txtCurrentWordCount->setText(Q(th(w)));
    dlg.txtSelectedWordCount->setText(Q(th(s)));
    dlg.txtChapterGoal->setText(Q(th(g)));
    dlg.txtDiffence->setText(Q(w < g ? "-" + th(g - w) : "+" + th(std::abs(g - w))));
    dlg.txtCharacters->setText(Q(th(l)));
    dlg.txtSeletedCharacters->setText(Q(th(ml)));
    // A goal of 0 or less leaves an empty bar rather than the widget's busy indicator.
    dlg.pbar->setRange(0, std::max(1, g));
    dlg.pbar->setValue(g > 0 ? std::clamp(w, 0, g) : 0);
    QCoreApplication::processEvents();
    platform::showModal(dlg);
}
