#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "window/ControlRefresh.h"
#include "window/MainActionTable.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QLabel>
#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QStackedWidget>
#include "chapters/ChapterEditor.h"
#include "chapters/ChaptersFront.h"
#include "window/WriterLabel.h"
#include "harness/ShownText.h"
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A window with an open work bound to a file in the test folder.
struct OpenWork {
    TfrmMain w;
    explicit OpenWork(bool withFile)
    {
        const std::string file = withFile ? testenv::path(QStringLiteral("Book1.quil")).toStdString() : std::string();
        w.work().ProjectIni = std::make_unique<TBigIniFile>(file);
        w.work().ProjectFileName = file;
    }
    bool on(const char* name) { return w.action(QLatin1String(name))->isEnabled(); }
};

TChapterLine chapterLine(const char* title)
{
    TChapterLine line;
    line.Title = title;
    return line;
}

} // namespace

TEST(MainWindowRefresh, DoesNothingWithoutAWorkOrWhilePaused)
{
    TfrmMain w;
    w.tmrUpdateControlsTimer();
    EXPECT_FALSE(w.action(QStringLiteral("actFileSave"))->isEnabled());
    w.tmrUpdateTitleTimer();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillaro :: Click New/Open for file"));

    OpenWork work(true);
    work.w.TimersPaused = true;
    work.w.tmrUpdateControlsTimer();
    EXPECT_FALSE(work.on("actFileSave"));
}

// The status bar's date and time run with or without a work, shown the same way.
TEST(MainWindowRefresh, TheStatusBarShowsTodaysDateAndTimeWithoutAWork)
{
    TfrmMain idle;
    OpenWork work(true);
    const auto stamp = [](TfrmMain& w) {
        return QStringList{w.mainStatus().panelText(TMainStatus::PanelDate),
                           w.mainStatus().panelText(TMainStatus::PanelTime)};
    };
    EXPECT_EQ(stamp(idle), stamp(work.w)) << "from the start";
    EXPECT_NE(stamp(idle).front(), QStringLiteral("00/00/1900"));
    EXPECT_NE(stamp(idle).back(), QStringLiteral("00:00"));

    testenv::clock().advance((26LL * 3600 + 7 * 60 + 5) * 1000);
    const QStringList before = stamp(idle);
    idle.tmrUpdateControlsTimer();
    work.w.tmrUpdateControlsTimer();
    EXPECT_NE(stamp(idle), before) << "the clock runs";
    EXPECT_EQ(stamp(idle), stamp(work.w));
}

TEST(MainWindowRefresh, ActionsAndStatusFollowTheWork)
{
    OpenWork unsaved(false);
    unsaved.w.tmrUpdateControlsTimer();
    EXPECT_TRUE(unsaved.on("actFileSave"));
    EXPECT_FALSE(unsaved.on("actFileBackup"));
    EXPECT_FALSE(unsaved.w.ui.rtfEditor->isEnabled());
    EXPECT_EQ(unsaved.w.mainStatus().panelText(TMainStatus::PanelFile),
              QStringLiteral("No current file, please create or open one!"));
    unsaved.w.tmrUpdateTitleTimer();
    EXPECT_EQ(unsaved.w.windowTitle(), QStringLiteral("Quillaro :: "));

    OpenWork saved(true);
    saved.w.work().SetModified(true);
    auto* row = saved.w.chapters().InsertChapter(-1, std::string(), chapterLine("Chapter 0"));
    row->setSelected(true);
    saved.w.tmrUpdateControlsTimer();
    EXPECT_TRUE(saved.on("actFileBackup"));
    EXPECT_TRUE(saved.on("actContentEdit"));
    EXPECT_TRUE(saved.w.ui.rtfEditor->isEnabled());
    EXPECT_EQ(saved.w.mainStatus().panelText(TMainStatus::PanelFile), QStringLiteral("Book1.quil"));
    EXPECT_EQ(saved.w.mainStatus().panelText(TMainStatus::PanelModified), QStringLiteral("Modified"));
    EXPECT_EQ(saved.w.ui.tsChapterTitle->text(), QStringLiteral("Chapter 0 - *"));
    saved.w.tmrUpdateTitleTimer();
    EXPECT_EQ(saved.w.windowTitle(), QStringLiteral("Quillaro :: - (Book1.quil)*"));
}

// The writing month's commands are offered with a work in every month, so that they can be used
// in November; outside it they say so themselves. Without a work, or before it has a file to keep
// the goal in, they stay off.
TEST(MainWindowRefresh, WritingMonthCommandsAreOfferedInEveryMonthWithAWork)
{
    TfrmMain idle;
    OpenWork unsaved(false);
    OpenWork saved(true);
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        testenv::clock().setNow(QDateTime(QDate(2025, month, 15), QTime(10, 0)));
        for (TfrmMain* w : {&idle, &unsaved.w, &saved.w})
            w->tmrUpdateControlsTimer();
        for (const char* name : {"actToolsNaNoWriMoSetup", "actToolsNaNoWriMoCheck"}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(idle.action(QLatin1String(name))->isEnabled());
            EXPECT_FALSE(unsaved.on(name));
            EXPECT_TRUE(saved.on(name));
        }
        if (month == 11)
            continue;
        const std::pair<const char*, const char*> warnings[] = {
            {"actToolsNaNoWriMoSetup", "It's not November!  You cannot do this right now!"},
            {"actToolsNaNoWriMoCheck", "It's not November, you cannot do this at this time!"}};
        for (const auto& [name, warning] : warnings) {
            saved.w.mainStatus().setPanelText(TMainStatus::PanelMessage, QString());
            saved.w.action(QLatin1String(name))->trigger();
            const QString said = saved.w.mainStatus().panelText(TMainStatus::PanelMessage);
            EXPECT_TRUE(said.endsWith(QLatin1String(" : ") + QLatin1String(warning))) << said.toStdString();
        }
    }
}

TEST(MainWindowRefresh, IdleReminderOnceAtFifteenMinutes)
{
    OpenWork work(true);
    work.w.LastActivityTick = platform::clock().tickCount();
    struct Step {
        int minutes;
        int lastPoke;
    };
    for (const Step& s : {Step{14, 0}, Step{15, 15}, Step{16, 15}, Step{29, 15}, Step{30, 30}}) {
        testenv::clock().setTick(work.w.LastActivityTick + static_cast<std::uint32_t>(s.minutes) * 60000u);
        work.w.tmrUpdateTimer();
        EXPECT_EQ(work.w.LastPokeMinute, s.lastPoke) << s.minutes << " idle minutes";
    }
}

TEST(MainWindowRefresh, HourlyWatchersFollowAutoSave)
{
    OpenWork work(true);
    work.w.tmrAutoSave->start();
    work.w.tmrUpdateTimer();
    EXPECT_TRUE(work.w.tmrHourly->isActive());
    EXPECT_TRUE(work.w.tmrArchiCheck->isActive());
    work.w.tmrAutoSave->stop();
    work.w.tmrUpdateTimer();
    EXPECT_FALSE(work.w.tmrHourly->isActive());
    EXPECT_FALSE(work.w.tmrArchiCheck->isActive());
}

TEST(MainWindowRefresh, PageActionsFollowTheShownPage)
{
    TfrmMain w;
    w.ui.nbProject->setCurrentIndex(7);
    w.SyncEditorActions();
    EXPECT_TRUE(w.action(QStringLiteral("actEditorDictionary"))->isChecked());
    EXPECT_FALSE(w.action(QStringLiteral("actEditorContent"))->isChecked());
    w.UncheckEditorActions();
    EXPECT_FALSE(w.action(QStringLiteral("actEditorDictionary"))->isChecked());
}

// A command that nothing handles must not look as if it worked, whatever the enabling rules say;
// as soon as an area connects its handler the same rules switch it on.
TEST(MainWindowRefresh, OnlyHandledCommandsAreEnabled)
{
    OpenWork work(true);
    auto* row = work.w.chapters().InsertChapter(-1, std::string(), chapterLine("Chapter 0"));
    row->setSelected(true);
    work.w.tmrUpdateControlsTimer();
    const std::vector<TEnableFlag> rules = ComputeEnabledFlags(work.w.currentRefreshState());
    for (const TActionDef& def : MainActionDefs()) {
        QAction* a = work.w.action(QLatin1String(def.name));
        SCOPED_TRACE(def.name);
        bool ruled = false;
        const bool wanted = FinalEnabled(rules, def.name, &ruled);
        if (ruled) {
            EXPECT_EQ(a->isEnabled(), wanted && ActionHasHandler(a));
        }
        // A plain check mark is read where it matters; every other enabled command runs something.
        if (a->isEnabled() && !a->isCheckable()) {
            EXPECT_TRUE(ActionHasHandler(a));
        }
    }

    QAction* unhandled = nullptr;
    for (const TEnableFlag& f : rules)
        if (QAction* a = work.w.action(QLatin1String(f.name)); a && f.enabled && !ActionHasHandler(a)) {
            unhandled = a;
            break;
        }
    if (!unhandled)
        GTEST_SKIP() << "every command the rules enable is handled";
    int runs = 0;
    unhandled->setVisible(true); // the commands without effect are hidden as well
    QObject::connect(unhandled, &QAction::triggered, &work.w, [&runs] { ++runs; });
    work.w.tmrUpdateControlsTimer();
    EXPECT_TRUE(unhandled->isEnabled()) << "connecting a handler is all it takes";
}

// Qt counts the menus and buttons that show an action among its receivers; they are no handler.
TEST(MainWindowRefresh, ShowingACommandIsNoHandler)
{
    QMainWindow window;
    CreateMainActions(&window);
    QAction* a = window.findChild<QAction*>(QStringLiteral("actCharAdd"));
    ASSERT_NE(a, nullptr);
    QMenu menu;
    menu.addAction(a);
    window.menuBar()->addAction(a);
    QToolBar bar;
    bar.addAction(a);
    QToolButton button;
    button.setDefaultAction(a);
    a->setCheckable(true);
    QActionGroup group(&window);
    group.addAction(a);
    EXPECT_FALSE(ActionHasHandler(a));
    const auto c = QObject::connect(a, &QAction::triggered, &window, [] {});
    EXPECT_TRUE(ActionHasHandler(a));
    QObject::disconnect(c);
    EXPECT_FALSE(ActionHasHandler(a));
    QObject::connect(a, &QAction::toggled, &window, [] {});
    EXPECT_TRUE(ActionHasHandler(a));
}

// Every command of the table runs a handler of some area; the few that have no effect in this
// program are neither shown nor enabled, so nothing offered looks as if it worked and did nothing.
TEST(MainWindowRefresh, CommandsWithoutAHandlerAreHiddenAndOff)
{
    OpenWork work(true);
    auto* row = work.w.chapters().InsertChapter(-1, std::string(), chapterLine("Chapter 0"));
    row->setSelected(true);
    work.w.tmrUpdateControlsTimer();
    QStringList unhandled;
    for (const TActionDef& def : MainActionDefs()) {
        QAction* a = work.w.action(QLatin1String(def.name));
        if (ActionHasHandler(a))
            continue;
        unhandled << QLatin1String(def.name);
        EXPECT_FALSE(a->isVisible()) << def.name;
        EXPECT_FALSE(a->isEnabled()) << def.name;
    }
    EXPECT_EQ(unhandled, (QStringList{QStringLiteral("actContentSort"), QStringLiteral("actPlanImport"),
                                      QStringLiteral("actPlanExport"), QStringLiteral("actPlanRefresh"),
                                      QStringLiteral("actPlanGeneratePlanFromProject"),
                                      QStringLiteral("actPlanGenerateChapterFromPlan")}));
}

// The captions follow the work's modified state when it turns, without waiting on the title timer
// (the tests hold every timer of the window).
TEST(MainWindowRefresh, TheCaptionsFollowTheModifiedStateAtOnce)
{
    OpenWork work(true);
    work.w.work().SetModified(true);
    EXPECT_EQ(work.w.windowTitle(), QStringLiteral("Quillaro :: - (Book1.quil)*"));
    EXPECT_EQ(work.w.ui.stProject->text(), QStringLiteral("Project: Book1.quil *"));
    work.w.work().SetModified(false);
    EXPECT_EQ(work.w.windowTitle(), QStringLiteral("Quillaro :: - (Book1.quil)"));
}

// A work's file name shows as typed in the title bar and the list's caption, a "[*]" in it too.
TEST(MainWindowRefresh, AFileNameShowsAsTypedInTheTitleBarAndTheCaption)
{
    TfrmMain w;
    const QString name = QStringLiteral("Draft [*] <b>me & Ёлка.quil");
    const std::string file = testenv::path(name).toStdString();
    w.work().ProjectIni = std::make_unique<TBigIniFile>(file);
    w.work().ProjectFileName = file;
    w.winId(); // the title the window system is given
    w.work().SetModified(true);
    EXPECT_EQ(w.windowHandle()->title(), QStringLiteral("Quillaro :: - (") + name + QStringLiteral(")*"));
    EXPECT_EQ(ShownText(*w.ui.stProject), QStringLiteral("Project: ") + name + QStringLiteral(" *"));
    w.work().SetModified(false);
    EXPECT_EQ(w.windowHandle()->title(), QStringLiteral("Quillaro :: - (") + name + QLatin1Char(')'));
}
