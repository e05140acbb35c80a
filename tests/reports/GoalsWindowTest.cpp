// The goals, achievements and count-down as the main window runs them on an open work.
#include "harness/SettingsOnDisk.h"
#include "harness/ChapterListRows.h"
#include "../projects/ProjectsTestSupport.h"
#include "chapters/ChaptersFront.h"

#include "window/HeaderBar.h"
#include "window/uNotify.h"
#include "chapters/ChapterEditor.h"
#include "work/ChapterStore.h"
#include "platform/Clock.h"
#include "projects/ListRows.h"
#include "reports/Achievements.h"
#include "reports/AuditLog.h"
#include "reports/GoalDialogs.h"
#include "reports/ReportsFront.h"
#include "reports/uDLGChapterProgress.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Runs the goal commands, achievements and count-down on a real main window with a new work, then
// checks them where a writer or a later session would find them: header cells, goal rows and bars,
// banner, stored work and audit log. GoalStudio sets up the window and holds the queue of dialog
// answers, which must be filled before the command that asks. Timer handlers are called directly
// and the clock is moved by hand, so no test waits for real time. A counts tick refreshes most
// figures, and several tests deliberately check before or after one.
QString message(Studio& s) { return s.w.mainStatus().panelText(TMainStatus::PanelMessage); }
QLabel* label(Studio& s, const char* name) { return s.w.findChild<QLabel*>(QLatin1String(name)); }
QWidget* widget(Studio& s, const char* name) { return s.w.findChild<QWidget*>(QLatin1String(name)); }

// A window with a new work whose first chapter is selected and counts `words`.
struct GoalStudio {
    // Members are destroyed in reverse order, so the answerer outlives the window that asks it.
    ScriptedAnswerer answers;
    Studio s;
    std::vector<std::string> played;
    explicit GoalStudio(int words = 0)
    {
        s.newWork(answers, QStringLiteral("Works/Novel.quil"));
        // Records the file names instead of playing them. The callback holds `this`, so the object
        // must stay where it was built.
        reports().PlaySound = [this](const std::string& f) { played.push_back(f); };
        QTreeWidgetItem* row = first();
        s.w.ui.lvProject->setCurrentItem(row);
        row->setSelected(true);
        setWords(words);
    }
    ReportsFront& reports() { return s.w.reports(); }
    QTreeWidgetItem* first() { return s.w.ui.lvProject->topLevelItem(0); }
    // The shown chapter: the counts tick takes its count from the editor.
    void setWords(int words)
    {
        // The stored count and the editor text are changed together, since a tick reads the shown
        // chapter from the editor but builds its totals from the counts already held. Setting one
        // alone would leave the two apart for a tick.
        s.w.work().ChangeChapterLine(guid(), [words](TChapterLine& line) { line.Count = std::to_string(words); });
        s.w.ui.rtfEditor->setPlainText(QStringLiteral("word ").repeated(words));
    }
    std::string guid() { return S(first()->text(2)); }
    // Goes through a fresh reread on each call, so a test compares what was stored at that moment;
    // new entries come at the front.
    TStrings audit()
    {
        TStrings lines;
        s.reread().ReadNumberedList(kAuditLogSection, lines);
        return lines;
    }
    // The target dialog answered with `target`.
    void answerTarget(int target)
    {
        // The cast is unchecked, so the next dialog to open must be the word target dialog. The
        // value is set when it opens and then confirmed with 1.
        answers.then([target](platform::ModalRequest& req) {
            static_cast<TfrmDLGWordCountSetTarget*>(req.dialog)->seTarget->setValue(target);
            return platform::ModalAnswer{1, {}};
        });
    }
};

TEST(GoalsWindow, AchievementIsShownAndStoredOnceWithBannerAndSound)
{
    GoalStudio g;
    TfrmMain& w = g.s.w;
    w.prefs().Settings.AchievementSound = S(testenv::writeFile(QStringLiteral("Sounds/arch.wav"), "RIFF"));
    w.prefs().Settings.SoundOnArc = true;
    w.prefs().Settings.NotificationOnArc = true;
    // Page 0 is the content page. The status message is kept to show that nothing is added to it
    // there.
    w.ui.nbProject->setCurrentIndex(0);
    const QString before = message(g.s);

    g.reports().AwardProjectAchievement("BackupManager", "First Use: Backup Manager", "Used it!");
    // isHidden() reads the widget's own state, while isVisible() would also depend on whether its
    // parent windows are shown.
    EXPECT_FALSE(w.ui.pnlArch->isHidden());
    EXPECT_FALSE(widget(g.s, "imgArchi")->isHidden()) << "achievements show the picture";
    EXPECT_EQ(label(g.s, "stArchTitle")->text(), QStringLiteral("First Use: Backup Manager"));
    EXPECT_EQ(label(g.s, "lblArch")->text(), QStringLiteral("Used it!"));
    EXPECT_TRUE(w.tmrArch->isActive());
    EXPECT_EQ(w.tmrArch->interval(), 8000);
    EXPECT_EQ(g.played, std::vector<std::string>{w.prefs().Settings.AchievementSound});
    EXPECT_EQ(message(g.s), before) << "on the content page the banner alone tells it";
    EXPECT_TRUE(g.s.reread().ReadBool("Achievements", "BackupManager", false));

    // Hidden by hand, so that a second showing would be noticed.
    w.ui.pnlArch->hide();
    g.reports().AwardProjectAchievement("BackupManager", "First Use: Backup Manager", "Used it!");
    EXPECT_TRUE(w.ui.pnlArch->isHidden()) << "a set achievement is not shown again";
    EXPECT_EQ(g.played.size(), 1u);

    // Elsewhere the notification comes too; with sounds off nothing plays.
    w.ui.nbProject->setCurrentIndex(1);
    w.prefs().Settings.SoundOnArc = false;
    g.reports().ShowAchievement("Used A Comment!", "First comment");
    EXPECT_TRUE(message(g.s).endsWith(QStringLiteral("Used A Comment! - First comment"))) << S(message(g.s));
    EXPECT_EQ(g.played.size(), 1u);
    // Stands in for the 8 seconds running out.
    g.reports().tmrArchTimer();
    EXPECT_TRUE(w.ui.pnlArch->isHidden());
}

TEST(GoalsWindow, MilestoneTickAwardsReachedCountsAndRefreshesTheHeader)
{
    GoalStudio g(5000);
    // The goal equals the count, to test both edges at once: 5000 words reach the 5K milestone,
    // and the difference to the goal is nothing.
    g.s.w.work().ProjectGoalValue = 5000;
    g.reports().tmrArchiCheckTimer();
    EXPECT_TRUE(g.s.reread().ReadBool("Achievements", "5K", false));
    EXPECT_FALSE(g.s.reread().ReadBool("Achievements", "10K", false));
    EXPECT_EQ(label(g.s, "stArchTitle")->text(), QStringLiteral("First 5,000 Words"));
    EXPECT_EQ(g.s.w.ui.hdrProject->sectionText(0), QStringLiteral("5,000"));
    // A goal met exactly shows as -0, which tells it apart from the 000,000 of a work without a
    // goal.
    EXPECT_EQ(g.s.w.ui.hdrProject->sectionText(2), QStringLiteral("-0"));
}

TEST(GoalsWindow, ProjectGoalCommandStoresTheGoalAndZeroRemovesIt)
{
    GoalStudio g(1300);
    g.answerTarget(2000);
    g.reports().actContentWCGoalExecute();
    EXPECT_EQ(g.s.w.work().ProjectGoalValue, 2000);
    EXPECT_EQ(g.s.reread().ReadInteger("Project", "WordGoal", 0), 2000);
    EXPECT_TRUE(g.s.reread().ReadBool("Achievements", "ProjectWordGoal", false));
    // 2000 - 1300 = 700 words to go. The row gives them without a sign, the header cell as a
    // negative difference.
    EXPECT_EQ(label(g.s, "stGoalProject")->text(), QStringLiteral(" : 700"));
    EXPECT_EQ(g.s.w.ui.hdrProject->sectionText(2), QStringLiteral("-700"));
    EXPECT_TRUE(g.s.w.work().IsModified());

    g.answerTarget(0);
    g.reports().actContentWCGoalExecute();
    EXPECT_EQ(g.s.w.work().ProjectGoalValue, 0);
    // The default of 1 makes a missing key fail here: a value of 0 or less has to be stored.
    EXPECT_LE(g.s.reread().ReadInteger("Project", "WordGoal", 1), 0);
    EXPECT_EQ(g.s.w.ui.hdrProject->sectionText(1), QStringLiteral("000,000")) << "no goal";
    EXPECT_EQ(g.s.w.ui.hdrProject->sectionText(2), QStringLiteral("000,000")) << "no difference to no goal";
    EXPECT_EQ(label(g.s, "stGoalProject")->text(), QStringLiteral(" : 000,000"));
    EXPECT_TRUE(g.answers.allAnswered());
}

// A writer who opens a goal dialog to look and cancels it (Cancel, Escape or the window's close
// box all answer it so) keeps every goal as it was, in the work and in the cells and rows shown.
TEST(GoalsWindow, CancellingAnyGoalDialogLeavesEveryGoalAsItWas)
{
    // Each command gets a window of its own, so a goal changed by one cancel cannot hide or cause
    // a failure in the next.
    const char* const commands[] = {"actContentWCGoal", "actEditWCGoal", "actContentSetProjectGoalToday",
                                    "actContentSetMonthlyGoal"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        GoalStudio g(1300);
        TfrmMain& w = g.s.w;
        // Four different targets, so a goal written to the wrong place would show up as a wrong
        // number.
        g.answerTarget(2000);
        g.s.trigger("actContentWCGoal");
        g.answerTarget(1500);
        g.s.trigger("actEditWCGoal");
        g.answerTarget(1800);
        g.s.trigger("actContentSetProjectGoalToday");
        g.answerTarget(5000);
        g.s.trigger("actContentSetMonthlyGoal");
        g.reports().tmrUpdateCountsTimer();
        // Gathers the project header's goal and difference, the chapter header's goal and
        // difference, then the four goal rows, in that order; the check below relies on the first
        // four.
        const auto shown = [&] {
            QStringList texts;
            for (int section : {1, 2})
                texts << w.ui.hdrProject->sectionText(section);
            for (int section : {3, 4})
                texts << w.ui.hdrChapter->sectionText(section);
            for (const char* row : {"stGoalProject", "stGoalChapter", "stGoalDay", "stGoalMonth"})
                texts << label(g.s, row)->text();
            return texts;
        };
        const TBigIniFile before = g.s.reread();
        const QStringList cells = shown();
        // Makes sure the goals really were set (1300 - 2000 = -700, 1300 - 1500 = -200). Without
        // it, comparing before and after could pass on empty cells.
        ASSERT_EQ(cells.mid(0, 4), (QStringList{QStringLiteral("2,000"), QStringLiteral("-700"),
                                                QStringLiteral("1,500"), QStringLiteral("-200")}));

        g.answers.then(0);
        g.s.trigger(command);
        // The tick redraws the cells, so a goal changed in the work but not yet on screen would
        // come out here.
        g.reports().tmrUpdateCountsTimer();
        EXPECT_EQ(w.work().ProjectGoalValue, 2000);
        EXPECT_EQ(w.work().ChapterGoalValue, 1500);
        const TBigIniFile after = g.s.reread();
        EXPECT_EQ(after.ReadInteger("Project", "WordGoal", 0), 2000);
        EXPECT_EQ(w.work().ProjectIni->ReadInteger(g.guid(), "WordGoal", 0), 1500);
        // Daily and monthly goals are kept as a start and an end count, and both must survive: a
        // moved start would change the goal even with the same end.
        for (const char* key : {"DayStartCount", "DayEndCount"})
            EXPECT_EQ(after.ReadInteger("Project", key, 0), before.ReadInteger("Project", key, 0)) << key;
        for (const char* key : {"StartCount", "EndCount", "Month"})
            EXPECT_EQ(after.ReadInteger("Monthly", key, 0), before.ReadInteger("Monthly", key, 0)) << key;
        EXPECT_EQ(shown(), cells);
        EXPECT_TRUE(g.answers.allAnswered());
    }
}

// 0 in the target dialog removes the goal of that kind; the chapter keeps none rather than the
// work's default when it is shown again.
TEST(GoalsWindow, ZeroRemovesTheDailyMonthlyAndChapterGoals)
{
    GoalStudio g(1300);
    TfrmMain& w = g.s.w;
    g.answerTarget(1800);
    g.s.trigger("actContentSetProjectGoalToday");
    g.answerTarget(5000);
    g.s.trigger("actContentSetMonthlyGoal");
    g.answerTarget(1500);
    g.s.trigger("actEditWCGoal");
    g.reports().tmrUpdateCountsTimer();
    // Shows that the daily goal was in place before it is removed: 1800 - 1300 = 500.
    ASSERT_EQ(label(g.s, "stGoalDay")->text(), QStringLiteral(" : 500"));

    for (const char* command : {"actContentSetProjectGoalToday", "actContentSetMonthlyGoal", "actEditWCGoal"}) {
        g.answerTarget(0);
        g.s.trigger(command);
    }
    g.reports().tmrUpdateCountsTimer();
    // With 1300 words a target of 0 would count as passed if it were treated as a goal, and the
    // tick would announce it.
    EXPECT_FALSE(g.reports().GoalReachedFlags.Daily) << "a removed goal is not a reached one";
    EXPECT_FALSE(g.reports().GoalReachedFlags.Monthly);
    EXPECT_NE(label(g.s, "stArchTitle")->text(), QStringLiteral("Daily Goal Reached"));
    for (const char* row : {"stGoalDay", "stGoalMonth", "stGoalChapter"})
        EXPECT_EQ(label(g.s, row)->text(), QStringLiteral(" : 000,000")) << row;
    EXPECT_EQ(w.ui.hdrChapter->sectionText(3), QStringLiteral("000,000"));
    EXPECT_EQ(w.ui.hdrChapter->sectionText(4), QStringLiteral("000,000"));

    // Shown again, the chapter still has no goal (its stored 0 would mean the work's default).
    w.work().ProjectIni->WriteInteger("Options", "DefaultChapterGoal", 1000);
    w.CurrentChapterIndex = -1; // shown anew from the work, as after opening it
    g.s.projects().lvProjectClick();
    // Any value below 1 stands for no goal, so the test does not depend on which one is used.
    EXPECT_LT(w.work().ChapterGoalValue, 1) << "the removed goal stays removed";
    g.reports().tmrUpdateCountsTimer();
    EXPECT_EQ(w.ui.hdrChapter->sectionText(3), QStringLiteral("000,000"));
    EXPECT_TRUE(g.answers.allAnswered());
}

// A goal command cancelled sets no goal, and so earns no achievement for setting one.
TEST(GoalsWindow, ACancelledGoalCommandAwardsNoAchievement)
{
    const struct {
        const char* command;
        const char* achievement;
        const char* title;
    } cases[] = {{"actContentWCGoal", "ProjectWordGoal", "Set Project Word Count Goal!"},
                 {"actContentSetProjectGoalToday", "DayWordGoal", "Set Daily Word Count Goal!"},
                 {"actContentSetMonthlyGoal", "MonthlyWordGoal", "Set Monthly Word Count Goal!"}};
    for (const auto& c : cases) {
        // A new window for each case, since an achievement once stored is not given again.
        GoalStudio g(1300);
        // The shown chapter is past the work's default chapter goal: its banner comes with the
        // first counts tick, before any of these commands.
        g.reports().tmrUpdateCountsTimer();
        g.answers.then(0);
        g.s.trigger(c.command);
        EXPECT_FALSE(g.s.reread().ReadBool("Achievements", c.achievement, false)) << c.command;
        EXPECT_NE(label(g.s, "stArchTitle")->text(), QLatin1String(c.title)) << c.command;

        // The same command is then confirmed in the same window. This also proves that the key and
        // title in the table are right, so the checks after the cancel did not pass on a misspelt
        // name.
        g.answerTarget(2000);
        g.s.trigger(c.command);
        EXPECT_TRUE(g.s.reread().ReadBool("Achievements", c.achievement, false)) << c.command;
        EXPECT_EQ(label(g.s, "stArchTitle")->text(), QLatin1String(c.title)) << c.command;
        EXPECT_TRUE(g.answers.allAnswered()) << c.command;
    }
}

// A chapter goal set with its command shows in the goal bar at once, not after the next commit.
TEST(GoalsWindow, ANewChapterGoalShowsInTheGoalBarAtOnce)
{
    GoalStudio g(300);
    auto* bar = g.s.w.findChild<QProgressBar*>(QStringLiteral("pbarGoalChapter"));
    ASSERT_NE(bar, nullptr);
    g.answerTarget(1200);
    g.s.trigger("actEditWCGoal");
    // Checked before any tick, so the command itself must have set the bar; the tick further down
    // must then leave it alone.
    EXPECT_EQ(bar->maximum(), 1200);
    EXPECT_EQ(bar->value(), 300);
    EXPECT_EQ(g.s.w.work().ProjectIni->ReadInteger(g.guid(), "WordGoal", 0), 1200);
    g.reports().tmrUpdateCountsTimer();
    EXPECT_EQ(bar->maximum(), 1200);
    // The chapter's row shows the signed difference, 300 - 1200 = -900, unlike the project's row,
    // which shows the words still to go.
    EXPECT_EQ(label(g.s, "stGoalChapter")->text(), QStringLiteral(" : -900"));
    EXPECT_TRUE(g.answers.allAnswered());
}

// The chapter header shows the goal as the dialog leaves it at once: a new goal, and no goal
// after 0, not the old one until the next counts tick.
TEST(GoalsWindow, TheChapterHeaderFollowsTheChapterGoalCommandAtOnce)
{
    GoalStudio g(300);
    THeaderBar& header = *g.s.w.ui.hdrChapter;
    g.answerTarget(1200);
    g.s.trigger("actEditWCGoal");
    // There is no tick between the command and these checks, so the figures come from the command
    // itself.
    EXPECT_EQ(header.sectionText(3), QStringLiteral("1,200"));
    EXPECT_EQ(header.sectionText(4), QStringLiteral("-900"));

    // Removing the goal must clear both the goal and the difference; a -900 left behind would
    // belong to a goal that no longer exists.
    g.answerTarget(0);
    g.s.trigger("actEditWCGoal");
    EXPECT_LT(g.s.w.work().ChapterGoalValue, 1);
    EXPECT_EQ(header.sectionText(3), QStringLiteral("000,000"));
    EXPECT_EQ(header.sectionText(4), QStringLiteral("000,000"));
    EXPECT_EQ(g.s.w.ui.pbarScene->value(), 0) << "no goal: the bar is empty";
    EXPECT_TRUE(g.answers.allAnswered());
}

TEST(GoalsWindow, CountsTickFillsTotalsAndCompletesTheChapterGoalOnce)
{
    GoalStudio g;
    TfrmMain& w = g.s.w;
    // Column 2 holds the chapter's id, column 3 its count and column 5 the running total that the
    // tick fills in.
    auto* second = AddChapterRow(w, {QStringLiteral("Two"), QString(), QStringLiteral("G2"), QStringLiteral("300")});
    auto* third = AddChapterRow(w, {QStringLiteral("Three"), QString(), QStringLiteral("G3"), QStringLiteral("50")});
    w.work().ProjectIni->WriteString("G2", "DisIncluded", "1");
    SetChapterState(w, "G2", 3); // the excluded picture
    w.work().ProjectIni->WriteInteger(g.guid(), "WordGoal", 1000); // the stored goal is not reached
    // The goal of 3 held in the work differs from the stored 1000, so completing it at three words
    // shows that the tick goes by the value held for the shown chapter.
    w.work().ChapterGoalValue = 3;
    const std::size_t lines = g.audit().size();
    // A chapter already at its goal when shown stays quiet (the switch sets the flag).
    g.reports().GoalReachedFlags.Chapter = true;
    w.ui.rtfEditor->setPlainText(QStringLiteral("one two three"));
    g.reports().tmrUpdateCountsTimer();
    EXPECT_EQ(g.audit().size(), lines);

    // The flag has to clear before the goal can be announced again: two words are below 3, and the
    // third then completes it.
    w.ui.rtfEditor->setPlainText(QStringLiteral("one two"));
    g.reports().tmrUpdateCountsTimer();
    EXPECT_FALSE(g.reports().GoalReachedFlags.Chapter) << "below the goal the flag clears";
    w.ui.rtfEditor->setPlainText(QStringLiteral("one two three"));
    g.reports().tmrUpdateCountsTimer();
    EXPECT_EQ(g.first()->text(3), QStringLiteral("3")) << "the shown chapter's count follows the editor";
    EXPECT_EQ(w.ui.hdrChapter->sectionText(4), QStringLiteral("-0"));
    EXPECT_EQ(label(g.s, "stGoalChapter")->text(), QStringLiteral(" : -0"));
    // Totals use the counts as the last tick left them; the shown chapter's count follows after.
    EXPECT_EQ(second->text(5), QStringLiteral("2")) << "an excluded chapter repeats the total above it";
    // The first row still held 2 from the tick before, so the total is 2 + 50; the 300 words of
    // the excluded chapter are left out.
    EXPECT_EQ(third->text(5), QStringLiteral("52"));
    // Stops the test if the entry is missing, before the front of the log is read.
    ASSERT_EQ(g.audit().size(), lines + 1);
    EXPECT_NE(g.audit().front().find("|ChapterGoalComplete|Chapter 01|3|"), std::string::npos) << g.audit().front();

    g.reports().tmrUpdateCountsTimer();
    EXPECT_EQ(g.first()->text(5), QStringLiteral("3"));
    // The first row now holds 3, giving 3 + 50.
    EXPECT_EQ(w.ui.hdrProject->sectionText(0), QStringLiteral("53"));
    EXPECT_EQ(g.audit().size(), lines + 1) << "the message comes once";

    // One word clears the flag while the goal is still 3. Otherwise the silence after the goal is
    // removed could come from the flag and not from the missing goal.
    w.ui.rtfEditor->setPlainText(QStringLiteral("one"));
    g.reports().tmrUpdateCountsTimer();
    w.work().ChapterGoalValue = -1;
    w.ui.rtfEditor->setPlainText(QStringLiteral("one two three four"));
    g.reports().tmrUpdateCountsTimer();
    EXPECT_EQ(w.ui.hdrChapter->sectionText(2), QStringLiteral("4"));
    EXPECT_EQ(w.ui.hdrChapter->sectionText(4), QStringLiteral("000,000")) << "no goal: no difference";
    EXPECT_EQ(g.audit().size(), lines + 1);
}

// A no-break space joins two words wherever the shown chapter is counted, as in its stored text:
// the header, the row and the totals, the goal bar, the goal command and the progress window all
// give the one figure, which does not jump when the chapter is left.
TEST(GoalsWindow, TheShownChapterCountsAsItsStoredTextEverywhere)
{
    GoalStudio g;
    TfrmMain& w = g.s.w;
    // The literal is split because a hex escape takes in every hex digit that follows, and the b,
    // e and a of the next word are hex digits.
    const std::string text = "alpha\xC2\xA0" "beta gamma";
    const int stored = g.reports().CountWords(text);
    ASSERT_EQ(stored, 2) << "the stored text's count";
    w.ui.rtfEditor->SetText(text);
    w.work().ProjectIni->WriteInteger(g.guid(), "WordGoal", 10);
    w.work().ChapterGoalValue = 10;
    g.reports().tmrUpdateCountsTimer();
    g.reports().tmrUpdateCountsTimer(); // the totals read the rows as the tick before left them
    EXPECT_EQ(w.ui.hdrChapter->sectionText(2), QStringLiteral("2"));
    // 2 - 10 = -8; counting the joined words apart would give -7.
    EXPECT_EQ(w.ui.hdrChapter->sectionText(4), QStringLiteral("-8"));
    EXPECT_EQ(g.first()->text(3), QStringLiteral("2"));
    EXPECT_EQ(w.ui.hdrProject->sectionText(0), QStringLiteral("2"));
    auto* bar = w.findChild<QProgressBar*>(QStringLiteral("pbarGoalChapter"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), 2);

    QString words, characters;
    // Filled by reference while the command below runs the dialog, and checked once it has closed.
    g.answers.then([&](platform::ModalRequest& req) {
        auto* d = static_cast<TfrmDLGChapterProgress*>(req.dialog);
        words = d->txtCurrentWordCount->text();
        characters = d->txtCharacters->text();
        return platform::ModalAnswer{1, {}};
    });
    g.s.trigger("actChapterProgress");
    EXPECT_EQ(words, QStringLiteral("2"));
    // 5 + 1 + 4 + 1 + 5 = 16.
    EXPECT_EQ(characters, QStringLiteral("16")) << "the characters of the text, the no-break blank one of them";

    // Without a goal the goal command offers the count and a thousand more.
    w.work().ChapterGoalValue = 0;
    // The dialog is confirmed unchanged, so the value read is the command's own suggestion: 2 +
    // 1000.
    int offered = 0;
    g.answers.then([&](platform::ModalRequest& req) {
        offered = static_cast<TfrmDLGWordCountSetTarget*>(req.dialog)->seTarget->value();
        return platform::ModalAnswer{1, {}};
    });
    g.s.trigger("actEditWCGoal");
    EXPECT_EQ(offered, 1002);
    EXPECT_TRUE(g.answers.allAnswered());
}

TEST(GoalsWindow, ChapterProgressCountsCharactersAsAReaderSeesThem)
{
    GoalStudio g;
    TfrmMain& w = g.s.w;
    // Greek 5, Cyrillic 4, "café" with its accent typed apart 4, Japanese 2, a family emoji of
    // three people joined 1, German 1; blanks, commas and the exclamation mark 8; the line break
    // none: 25.
    w.ui.rtfEditor->SetText("\u03A3\u03BF\u03C6\u03AF\u03B1, \u0451\u043B\u043A\u0430, cafe\u0301, "
                            "\u4E09\u6642 \U0001F469\u200D\U0001F469\u200D\U0001F467!\r\n\u00DF");
    // The selection starts after the five Greek letters, the comma and the blank, at position 7.
    w.ui.rtfEditor->SetSelStart(7);
    w.ui.rtfEditor->SetSelLength(4); // the Cyrillic word
    QString characters, selected, rule;
    g.answers.then([&](platform::ModalRequest& req) {
        auto* d = static_cast<TfrmDLGChapterProgress*>(req.dialog);
        characters = d->txtCharacters->text();
        selected = d->txtSeletedCharacters->text();
        // Looked up by name, so a missing label leaves the rule empty and fails the check below
        // rather than ending the run.
        if (auto* shown = d->findChild<QLabel*>(QStringLiteral("lblCharacterRule")))
            rule = shown->text();
        return platform::ModalAnswer{1, {}};
    });
    g.s.trigger("actChapterProgress");
    EXPECT_EQ(characters, QStringLiteral("25"));
    EXPECT_EQ(selected, QStringLiteral("4"));
    EXPECT_TRUE(rule.contains(QStringLiteral("line breaks"))) << "the report says how it counts: " << S(rule);
}

TEST(GoalsWindow, DailyGoalIsRebasedWhenTheDayChanges)
{
    GoalStudio g(1000);
    g.answerTarget(1500);
    g.reports().actContentSetProjectGoalTodayExecute();
    EXPECT_EQ(label(g.s, "stGoalDay")->text(), QStringLiteral(" : 500"));
    EXPECT_TRUE(g.s.reread().ReadBool("Achievements", "DayWordGoal", false));

    testenv::clock().advance(24LL * 3600 * 1000);
    // 1600 words would pass yesterday's 1500, so a goal that was not dropped at the change of day
    // would be announced here.
    g.setWords(1600);
    g.reports().tmrUpdateCountsTimer();
    EXPECT_EQ(label(g.s, "stGoalDay")->text(), QStringLiteral(" : 000,000"));
    // An end count of -1 marks a day without a goal; the default of 0 keeps a missing key from
    // passing.
    EXPECT_EQ(g.s.reread().ReadInteger("Project", "DayEndCount", 0), -1);
    EXPECT_FALSE(g.reports().GoalReachedFlags.Daily) << "yesterday's goal gives no message";

    // The new day's goal is set above the current 1600 and then met exactly, which is enough to
    // count as reached.
    g.answerTarget(1700);
    g.reports().actContentSetProjectGoalTodayExecute();
    g.setWords(1700);
    g.reports().tmrUpdateCountsTimer();
    EXPECT_TRUE(g.reports().GoalReachedFlags.Daily);
    EXPECT_EQ(label(g.s, "stArchTitle")->text(), QStringLiteral("Daily Goal Reached"));
    EXPECT_TRUE(widget(g.s, "imgArchi")->isHidden()) << "goal banners have no picture";
}

TEST(GoalsWindow, TheDailyLogCountsTheChaptersAsStored)
{
    GoalStudio g(0);
    // The day starts from 0, so the words logged for it equal the whole count at its end.
    ASSERT_EQ(g.s.reread().ReadString("Daily", "StartCount", ""), "0");
    // A chapter whose stored text the list has not counted yet (its row still says 0).
    const std::string imported = "{C0000000-0000-0000-0000-0000000000D1}";
    AddChapterRow(g.s.w, {QStringLiteral("Imported"), QStringLiteral("0"), Q(imported), QStringLiteral("0")});
    // 300 words in the stored text against 0 in the row: a log built from the rows would report
    // none.
    g.s.w.work().Chapters->AddChapterSlot(imported, QStringLiteral("word ").repeated(300).toStdString());

    testenv::clock().advance(24LL * 3600 * 1000);
    g.reports().tmrUpdateCountsTimer();
    const TStrings log = g.audit();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find("|DAILYWORDCOUNT|300|"), std::string::npos) << log.front();
    // The new day starts from the same figure that was logged, so these words are not counted
    // again tomorrow.
    EXPECT_EQ(g.s.reread().ReadString("Daily", "StartCount", ""), "300");
}

TEST(GoalsWindow, CountDownRunsOutWithTheWordsWrittenInTheAuditLog)
{
    GoalStudio g(400);
    TfrmMain& w = g.s.w;
    g.answers.then([](platform::ModalRequest& req) {
        auto* d = static_cast<TfrmDLGTimer*>(req.dialog);
        d->seMinute->setValue(0);
        d->seSecond->setValue(3);
        return platform::ModalAnswer{1, {}};
    });
    g.reports().actToolsSetTimerExecute();
    EXPECT_EQ(w.CountDownSeconds, 3);
    EXPECT_TRUE(w.tmrCountDown->isActive());
    EXPECT_FALSE(w.ui.pnlTimer->isHidden());
    // The confirmed values go to the program's settings, from where the dialog offers them next
    // time.
    EXPECT_EQ(settingsOnDisk(w.prefs()).ReadInteger("TimerDLG", "Second", 0), 3);

    // The count-down began at 400 words, so 520 makes 120 written.
    g.setWords(520);
    // Each call takes one second off: 3, 2, 1.
    g.reports().tmrCountDownTimer();
    g.reports().tmrCountDownTimer();
    EXPECT_EQ(w.CountDownSeconds, 1);
    // Queued just before the last tick because that tick opens the message that the time is up.
    g.answers.then(1);
    g.reports().tmrCountDownTimer();
    EXPECT_EQ(w.CountDownSeconds, -1);
    EXPECT_FALSE(w.tmrCountDown->isActive());
    EXPECT_TRUE(w.ui.pnlTimer->isHidden());
    EXPECT_TRUE(g.answers.texts().join('|').contains(QStringLiteral("You've Written (120) words in this time!")));
    EXPECT_NE(g.audit().front().find("|TimerCompleted|Words Written - 120|"), std::string::npos)
        << g.audit().front();

    // No words written: the warning alone, no audit line.
    const std::size_t lines = g.audit().size();
    g.answers.then([](platform::ModalRequest& req) {
        // The minutes stay at the 0 confirmed before, so a single tick runs the timer out.
        static_cast<TfrmDLGTimer*>(req.dialog)->seSecond->setValue(1);
        return platform::ModalAnswer{1, {}};
    });
    g.reports().actToolsSetTimerExecute();
    g.answers.then(1);
    g.reports().tmrCountDownTimer();
    EXPECT_EQ(g.answers.asked().back().text, QStringLiteral("Timer has run out!"));
    EXPECT_EQ(g.audit().size(), lines);
}

TEST(GoalsWindow, CountDownToggleAndStopNeedATimerAndConsent)
{
    GoalStudio g(100);
    TfrmMain& w = g.s.w;
    g.answers.then(1);
    // With no count-down set, the command gives a message instead of starting one, and the queued
    // 1 closes it.
    g.reports().actToolsToggleTimerExecute();
    EXPECT_EQ(g.answers.asked().back().text, QStringLiteral("Timer is not setup!"));

    g.answers.then(1); // the timer dialog as last confirmed (all zero)
    g.reports().actToolsSetTimerExecute();
    // Set directly, because the confirmed dialog was all zero and there would be no time left to
    // pause.
    w.CountDownSeconds = 60;
    g.answers.then(1);
    // Pausing shows the words so far and needs an answer; resuming shows nothing, so one answer
    // serves both toggles.
    g.reports().actToolsToggleTimerExecute();
    EXPECT_FALSE(w.tmrCountDown->isActive());
    EXPECT_TRUE(g.answers.asked().back().text.contains(QStringLiteral("Words So Far : \n0")));
    g.reports().actToolsToggleTimerExecute();
    EXPECT_TRUE(w.tmrCountDown->isActive());

    // 7 answers No and 6 answers Yes. A count of -1 afterwards means that no timer is set, the
    // same state as after running out.
    g.answers.then(7);
    g.reports().actToolsTimerStopAndClearExecute();
    EXPECT_EQ(w.CountDownSeconds, 60) << "No leaves the count-down running";
    g.answers.then(6);
    g.reports().actToolsTimerStopAndClearExecute();
    EXPECT_EQ(w.CountDownSeconds, -1);
    EXPECT_FALSE(w.tmrCountDown->isActive());
    EXPECT_TRUE(g.answers.allAnswered());
}

// Bars of goals that are not set show empty, and a new window or a cleared one keeps no bar of
// the work it showed before.
TEST(GoalsWindow, RowsWithoutAGoalOrAWorkShowEmpty)
{
    const auto bar = [](TfrmMain& w, const char* name) {
        auto* b = w.findChild<QProgressBar*>(QLatin1String(name));
        // A bar that is not found gives -1, so a wrong name fails the checks instead of passing as
        // empty.
        return b ? std::pair{b->value(), b->maximum()} : std::pair{-1, -1};
    };
    const char* const rows[] = {"pbarGoalDay", "pbarGoalMonth", "pbarGoalProject", "pbarGoalChapter"};
    {
        // In a block of its own, so this window is gone before GoalStudio builds the next one.
        TfrmMain fresh;
        for (const char* row : rows)
            EXPECT_EQ(bar(fresh, row).first, 0) << row << ": no work open";
    }
    GoalStudio g(40);
    TfrmMain& w = g.s.w;
    // With the default at 0 as well, the chapter has no goal to fall back on.
    w.work().ProjectIni->WriteInteger("Options", "DefaultChapterGoal", 0);
    w.work().ChapterGoalValue = -1;
    g.reports().tmrUpdateCountsTimer();
    for (const char* row : rows)
        EXPECT_EQ(bar(w, row).first, 0) << row << ": no goal set";
    EXPECT_EQ(w.ui.pbarScene->value(), 0);

    // Goals set: the bars fill towards them.
    w.work().ProjectIni->WriteInteger("Project", "WordGoal", 100);
    w.work().ProjectIni->WriteInteger("Options", "DefaultChapterGoal", 80);
    SetDailyGoal(*w.work().ProjectIni, 0, 100, platform::clock().today());
    SetMonthlyGoal(*w.work().ProjectIni, 0, 100, platform::clock().today().month());
    g.reports().tmrUpdateCountsTimer();
    for (const char* row : {"pbarGoalDay", "pbarGoalMonth", "pbarGoalProject"})
        EXPECT_EQ(bar(w, row), (std::pair{40, 100})) << row;
    // The chapter has no stored goal of its own, so its bar takes the work's default of 80.
    EXPECT_EQ(bar(w, "pbarGoalChapter"), (std::pair{40, 80}));

    // The window cleared for a new work shows none of them.
    g.answers.then(6).then(0);
    g.s.trigger("actFileNew");
    for (const char* row : rows)
        EXPECT_EQ(bar(w, row).first, 0) << row << " after the window was cleared";
    EXPECT_EQ(label(g.s, "stGoalProject")->text(), QStringLiteral(" : 000,000"));
    EXPECT_TRUE(g.answers.allAnswered());
}

// The cells above the chapter list and under the editor show the open work's figures; once the
// window is cleared for a new work, by New (its file dialog cancelled) or by the silent New the
// tools use, none of them keeps a figure of the work before.
TEST(GoalsWindow, NewLeavesNoFigureOfTheWorkBefore)
{
    // The lambdas capture nothing, so they convert to plain function pointers and both ways fit
    // one table.
    const struct {
        const char* what;
        void (*clear)(GoalStudio&);
    } ways[] = {
        {"New", [](GoalStudio& g) {
             g.answers.then(6).then(0);
             g.s.trigger("actFileNew");
         }},
        {"the silent New", [](GoalStudio& g) {
             // No answer is queued, since this way is expected to ask nothing.
             g.s.w.SilentNew = true;
             g.s.projects().actFileNewExecute();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        GoalStudio g(123);
        TfrmMain& w = g.s.w;
        g.answerTarget(5000);
        g.reports().actContentWCGoalExecute();
        w.work().ChapterGoalValue = 100;
        g.reports().tmrUpdateCountsTimer();
        // Makes sure there are figures to lose: 123 - 5000 = -4,877 for the project and 123 - 100
        // = +23 for the chapter, which is past its goal.
        ASSERT_EQ(w.ui.hdrProject->sectionText(2), QStringLiteral("-4,877"));
        ASSERT_EQ(w.ui.hdrChapter->sectionText(4), QStringLiteral("+23"));

        way.clear(g);
        for (int section : {0, 1, 2})
            EXPECT_EQ(w.ui.hdrProject->sectionText(section), QStringLiteral("000,000")) << "project cell " << section;
        for (int section : {2, 3, 4})
            EXPECT_EQ(w.ui.hdrChapter->sectionText(section), QStringLiteral("000,000")) << "chapter cell " << section;
        // A tick may still come after the window is cleared, and it must not bring back figures
        // from the work before.
        g.reports().tmrUpdateCountsTimer();
        EXPECT_EQ(w.ui.hdrProject->sectionText(2), QStringLiteral("000,000")) << "no work: no tick brings it back";
        EXPECT_TRUE(g.answers.allAnswered());
    }
}

TEST(GoalsWindow, NaNoWriMoRowShowsInNovemberOnly)
{
    GoalStudio g(20000);
    TfrmMain& w = g.s.w;
    QWidget* nano = widget(g.s, "pnlNano");

    // The last day before the month begins. No answer is queued because the refusal goes to the
    // status bar, not to a dialog.
    testenv::clock().setNow(QDateTime(QDate(2025, 10, 31), QTime(10, 0)));
    g.reports().actToolsNaNoWriMoSetupExecute();
    EXPECT_TRUE(nano->isHidden());
    EXPECT_TRUE(message(g.s).contains(QStringLiteral("It's not November!")));

    testenv::clock().setNow(QDateTime(QDate(2025, 11, 1), QTime(10, 0)));
    g.answers.then(1); // the notice
    g.reports().actToolsNaNoWriMoSetupExecute();
    EXPECT_FALSE(nano->isHidden());
    // The goal is 50,000 words on top of those already there: 20000 + 50000 = 70000.
    EXPECT_EQ(g.s.reread().ReadInteger("NaNoWriMo", "EndCount", 0), 70000);
    // Kept in the program's settings, unlike the achievements above that are stored in the work.
    EXPECT_TRUE(HasGlobalAchievement(settingsOnDisk(w.prefs()), "NaNoWriMo"));
    g.reports().tmrUpdateCountsTimer();
    EXPECT_FALSE(nano->isHidden());
    EXPECT_EQ(label(g.s, "stGoalNano")->text(), QStringLiteral(" : 50,000"));

    // One second into December; the counts tick itself has to notice that the month is over and
    // hide the row.
    testenv::clock().setNow(QDateTime(QDate(2025, 12, 1), QTime(0, 0, 1)));
    g.reports().tmrUpdateCountsTimer();
    EXPECT_TRUE(nano->isHidden());
    EXPECT_TRUE(g.answers.allAnswered());
}

} // namespace
