/*
 * Checks where a notice ends up: the message panel of the status bar, a tray balloon, a popup, or
 * several of these together. The fixture builds a TMainStatus on a bare status bar and gives it a
 * recording tray, so each test calls a notify routine and then reads the panel, the recorded
 * balloons, the popup list and the timers. Expected stamps rest on the test clock standing at
 * 09:30 on 10 March 2025. Timer handlers are called by hand after the clock is moved, so no test
 * waits. The later tests use a whole main window to check the free notify routines, the clickable
 * captions and the status tips.
 */
#include "window/HeaderBar.h"
#include "window/ListCaptions.h"
#include "window/MainActionTable.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "window/uPopupNotifier.h"
#include "harness/ScriptedAnswerer.h"
#include "reports/ReportsFront.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "harness/QtPrint.h"
#include "window/WriterLabel.h"
#include "harness/ShownText.h"

#include <QApplication>
#include <QLabel>
#include <QAction>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolTip>
#include <QHelpEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using BalloonIcon = TTrayIcon::BalloonIcon;

// One recorded showBalloon() call. The fields follow the order of the braces in
// FakeTray::showBalloon(), so a new field has to be added in both places.
struct Balloon {
    QString title;
    QString text;
    BalloonIcon icon;
    int timeoutMs;
    std::size_t popupsBefore; // popups already shown when the balloon came
};

// A tray that records what it was asked to show.
class FakeTray final : public TTrayIcon {
public:
    // Takes the popup pointer by reference, not by value: the fixture points it at a new notifier
    // in each makeStatus(), and the tray has to see the current one. Both references are borrowed
    // from the fixture, which outlives the tray.
    FakeTray(bool available, std::vector<Balloon>& balloons, const TPopupNotifier*& popups)
        : available_(available), balloons_(balloons), popups_(popups)
    {
    }
    bool available() const override { return available_; }
    void setVisible(bool visible) override { visible_ = visible; }
    bool isVisible() const override { return visible_; }
    void showBalloon(const QString& title, const QString& text, BalloonIcon icon, int timeoutMs) override
    {
        // Counting the popups at the moment of the call is what lets a test prove the order. If
        // the popup came first, popupsBefore would be 1 instead of 0.
        balloons_.push_back({title, text, icon, timeoutMs, popups_ ? popups_->items().size() : 0});
    }

private:
    bool available_;
    bool visible_ = false;
    std::vector<Balloon>& balloons_;
    const TPopupNotifier*& popups_;
};

class NotifyTest : public ::testing::Test {
protected:
    // Tests start with a working tray; one that needs another state calls makeStatus() again,
    // which replaces everything built here.
    void SetUp() override { makeStatus(true); }
    void TearDown() override
    {
        // The status goes while the bar and the balloon list it refers to still exist. The
        // deferred deletes are then flushed by hand, since no event loop runs between tests to
        // carry out a deleteLater().
        status.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Builds a fresh status on the same bar. Tests with a table call it once per row, so that
    // popups, timers and tray visibility from one row cannot satisfy the checks of the next.
    void makeStatus(bool trayAvailable)
    {
        // The old status is destroyed before the new one is built, otherwise both would be
        // attached to the bar for a moment.
        status.reset();
        balloons.clear();
        status = std::make_unique<TMainStatus>(bar);
        // Points into the new status, so it has to be set again after each rebuild; until then it
        // refers to the destroyed one.
        popups = &status->popNotifier();
        status->setTrayIcon(std::make_unique<FakeTray>(trayAvailable, balloons, popups));
        // Fixed formats keep the expected stamps independent of the machine's regional settings.
        status->setDateTimeFormats(QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss"));
    }

    // The panel text as shown, stamp included, so comparisons must expect the date and time in
    // front of the message.
    QString message() const { return status->panelText(TMainStatus::PanelMessage); }

    QStatusBar bar;
    std::vector<Balloon> balloons;
    const TPopupNotifier* popups = nullptr;
    // Declared last, so it is destroyed before the bar, the balloons and the popup pointer that it
    // and its tray use.
    std::unique_ptr<TMainStatus> status;
};

} // namespace

// Each line break character becomes " - " in the panel, so a pair of them gives two dashes:
// "a\r\nb" turns into "a -  - b". The balloon has room for several lines and gets the text
// unchanged. An empty message still writes the stamp and the colon.
TEST_F(NotifyTest, MessagePanelGetsTheStampAndOneLineWhileTheBalloonKeepsTheLines)
{
    struct Case {
        const char* text;
        QString panel;
    };
    const Case cases[] = {
        {"Saved to File", QStringLiteral("10/03/2025 09:30:00 : Saved to File")},
        {"first\n\rsecond", QStringLiteral("10/03/2025 09:30:00 : first -  - second")},
        {"a\r\nb", QStringLiteral("10/03/2025 09:30:00 : a -  - b")},
        {"", QStringLiteral("10/03/2025 09:30:00 : ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same status serves all rows, so the record is emptied to let the size check count
        // just this row's balloon.
        balloons.clear();
        status->Notify(c.text);
        EXPECT_EQ(message(), c.panel);
        ASSERT_EQ(balloons.size(), 1u);
        EXPECT_EQ(balloons[0].text, QString::fromUtf8(c.text));
    }
}

// NotifierType 0 asks for a balloon, 1 for a popup, 2 for neither and 3 for both; values outside
// that range act like 2. ShowNotifications off suppresses balloon and popup alike. The message
// panel is written in every row.
TEST_F(NotifyTest, SettingsDecideWhereTheNoticeGoes)
{
    enum Routine { Plain, Warning, Info };
    struct Case {
        const char* name;
        bool show;
        int type;
        Routine routine;
        bool balloon;
        BalloonIcon icon;
        std::size_t popups;
        // Plain notices show the tray icon only along with a balloon. Warnings and infos show it
        // in every row, even with notifications off or sent to the status bar alone.
        bool trayVisible;
    };
    const Case cases[] = {
        {"balloon", true, 0, Plain, true, BalloonIcon::None, 0, true},
        {"popup", true, 1, Plain, false, BalloonIcon::None, 1, false},
        {"status bar", true, 2, Plain, false, BalloonIcon::None, 0, false},
        {"both", true, 3, Plain, true, BalloonIcon::None, 1, true},
        {"unknown type", true, 4, Plain, false, BalloonIcon::None, 0, false},
        {"negative type", true, -1, Plain, false, BalloonIcon::None, 0, false},
        {"off", false, 0, Plain, false, BalloonIcon::None, 0, false},
        {"off, both", false, 3, Plain, false, BalloonIcon::None, 0, false},
        {"warning balloon", true, 0, Warning, true, BalloonIcon::Warning, 0, true},
        {"warning, off", false, 0, Warning, false, BalloonIcon::None, 0, true},
        {"warning, status bar", true, 2, Warning, false, BalloonIcon::None, 0, true},
        {"info popup", true, 1, Info, false, BalloonIcon::None, 1, true},
        {"info both", true, 3, Info, true, BalloonIcon::Information, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilding also brings back default settings, so a row depends on nothing but the two
        // values set next.
        makeStatus(true);
        status->settings().ShowNotifications = c.show;
        status->settings().NotifierType = c.type;
        if (c.routine == Plain)
            status->Notify("Backup done");
        else if (c.routine == Warning)
            status->NotifyWarning("Backup done");
        else
            status->NotifyInfo("Backup done");

        EXPECT_EQ(message(), QStringLiteral("10/03/2025 09:30:00 : Backup done"));
        // An ASSERT, because the checks below index the first balloon and must not run on an empty
        // list.
        ASSERT_EQ(balloons.size(), c.balloon ? 1u : 0u);
        if (c.balloon) {
            // The icon column counts only in rows that expect a balloon; elsewhere its None is a
            // filler that is not compared.
            EXPECT_EQ(balloons[0].icon, c.icon);
            EXPECT_EQ(balloons[0].timeoutMs, 1500);
            EXPECT_EQ(balloons[0].popupsBefore, 0u) << "the balloon comes before the popup";
        }
        ASSERT_EQ(status->popNotifier().items().size(), c.popups);
        if (c.popups) {
            const TPopupItem* item = status->popNotifier().items()[0];
            EXPECT_EQ(item->caption(), QStringLiteral("Quillaro"));
            EXPECT_EQ(item->text(), QStringLiteral("Backup done"));
            EXPECT_TRUE(item->isVisible());
        }
        EXPECT_EQ(status->sysTray().isVisible(), c.trayVisible);
        // Both timers are started by every notice, including those that showed no balloon, popup
        // or tray icon.
        EXPECT_TRUE(status->tmrClearSbar().isActive());
        EXPECT_TRUE(status->sysNotifierHide().isActive());
    }
}

// Type 3 asks for balloon and popup, but an unavailable tray leaves only the popup half. The
// warning does not force the icon visible here, unlike with a tray present. Two popups are listed
// while the panel holds just the later message.
TEST_F(NotifyTest, WithoutASystemTrayOnlyTheStatusBarAndPopupShow)
{
    makeStatus(false);
    status->settings().NotifierType = 3;
    status->Notify("one");
    status->NotifyWarning("two");
    EXPECT_TRUE(balloons.empty());
    EXPECT_FALSE(status->sysTray().isVisible());
    EXPECT_EQ(status->popNotifier().items().size(), 2u);
    EXPECT_EQ(message(), QStringLiteral("10/03/2025 09:30:00 : two"));
}

// The title is worked out anew for each notice: the first balloon has the bare program name, and
// after a project is set the second adds the file name, with the "Books/" folder left out.
TEST_F(NotifyTest, BalloonTitleNamesTheProjectFileWithoutItsFolder)
{
    status->Notify("x");
    status->setProjectFileName(testenv::path(QStringLiteral("Books/Novel.quil")).toStdString());
    status->NotifyInfo("y");
    ASSERT_EQ(balloons.size(), 2u);
    EXPECT_EQ(balloons[0].title, QStringLiteral("Quillaro"));
    EXPECT_EQ(balloons[1].title, QStringLiteral("Quillaro :: Novel.quil"));
}

// A new notice restarts the countdown instead of letting the first one run out. The second comes
// at start + 15000, so its 20000 interval ends at start + 35000, not at start + 20000.
TEST_F(NotifyTest, MessagePanelClearsTwentySecondsAfterTheLatestNotice)
{
    status->settings().NotifierType = 1;
    const std::uint32_t start = testenv::clock().tickCount();
    status->Notify("first");
    testenv::clock().advance(15000);
    status->Notify("second");
    EXPECT_EQ(status->tmrClearSbar().deadline(), start + 35000);
    EXPECT_EQ(status->tmrClearSbar().interval(), 20000);
    // Moving the test clock does not close popups: the first is still listed after 15000, although
    // a popup's own interval is 2000.
    EXPECT_EQ(status->popNotifier().items().size(), 2u);

    testenv::clock().advance(20000);
    // Called by hand, since advancing the test clock only changes the time that is read. The
    // handler empties the panel, stops its own timer and leaves no popup behind.
    status->tmrClearSbarTimer();
    EXPECT_EQ(message(), QString());
    EXPECT_FALSE(status->tmrClearSbar().isActive());
    EXPECT_TRUE(status->popNotifier().items().empty());
}

// The tray icon is hidden 8000 after the notice that set the deadline. A second warning at 5000
// leaves it at 8000, while a plain notice at 5000 sets it anew to 5000 + 8000 = 13000.
TEST_F(NotifyTest, WarningsKeepTheTrayDeadlineWhilePlainNoticesMoveIt)
{
    struct Case {
        const char* name;
        bool secondIsWarning;
        std::uint32_t deadlineAfterStart;
    };
    for (const Case c : {Case{"two warnings", true, 8000}, Case{"warning then notice", false, 13000}}) {
        SCOPED_TRACE(c.name);
        makeStatus(true);
        // Deadlines are tick counts of the test clock, so they are compared relative to this
        // reading.
        const std::uint32_t start = testenv::clock().tickCount();
        status->NotifyWarning("disk almost full");
        testenv::clock().advance(5000);
        if (c.secondIsWarning)
            status->NotifyWarning("disk full");
        else
            status->Notify("saved");
        EXPECT_EQ(status->sysNotifierHide().deadline(), start + c.deadlineAfterStart);
        EXPECT_TRUE(status->sysTray().isVisible());

        // The handler does not check the deadline itself: it hides the icon and stops the timer
        // although the clock stands only 5000 after the start.
        status->sysNotifierHideTimer();
        EXPECT_FALSE(status->sysTray().isVisible());
        EXPECT_FALSE(status->sysNotifierHide().isActive());
        // Takes back the 5000 of this row, so that the next one starts from the same time.
        testenv::clock().setTick(start);
    }
}

// A warning is used because it makes the icon visible under any notification setting. The handler
// is checked for being set before it is called, as an empty one cannot be run.
TEST_F(NotifyTest, ClickingTheTrayIconHidesIt)
{
    status->NotifyWarning("x");
    ASSERT_TRUE(status->sysTray().isVisible());
    ASSERT_TRUE(status->sysTray().onClick);
    status->sysTray().onClick();
    EXPECT_FALSE(status->sysTray().isVisible());
}

// Each of the three popups meets a different end: the first is clicked, the second times out and
// the third is left alone to show that closing one does not touch its neighbours.
TEST_F(NotifyTest, PopupsCloseOnAClickAndAfterTheirInterval)
{
    status->settings().NotifierType = 1;
    status->Notify("clicked");
    status->Notify("timed out");
    status->Notify("stays");
    // A copy, because the live list drops popups as they close and its indexes shift. The copied
    // pointers are still used after closing, so a closed popup must be hidden first and not
    // deleted on the spot.
    auto items = status->popNotifier().items();
    ASSERT_EQ(items.size(), 3u);

    // The release alone closes the popup; no press is sent before it.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), items[0]->mapToGlobal(QPointF(3, 3)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(items[0], &release);
    EXPECT_FALSE(items[0]->isVisible());

    EXPECT_TRUE(items[1]->closeTimer()->isActive());
    EXPECT_EQ(items[1]->closeTimer()->interval(), 2000);
    // Emits the timer's signal directly, which runs the close at once instead of after two real
    // seconds.
    QMetaObject::invokeMethod(items[1]->closeTimer(), "timeout", Qt::DirectConnection);
    EXPECT_FALSE(items[1]->isVisible());

    ASSERT_EQ(status->popNotifier().items().size(), 1u);
    EXPECT_EQ(status->popNotifier().items()[0]->text(), QStringLiteral("stays"));
    EXPECT_TRUE(items[2]->isVisible());
}

// Guards the names, widths and alignments of the panels. The table needs one row per panel in
// index order, since the loop runs to PanelCount and uses the same index for both.
TEST_F(NotifyTest, PanelsAsDesigned)
{
    const struct {
        const char* name;
        int width;
        QString text;
        Qt::Alignment align;
    } panels[] = {
        {"sbPanel0", 100, QString(), Qt::AlignHCenter},                   {"sbPanel1", 75, QString(), Qt::AlignHCenter},
        {"sbPanel2", 125, QString(), Qt::AlignHCenter},                   {"sbPanel3", 400, QString(), Qt::AlignLeft},
        {"sbPanel4", 650, QString(), Qt::AlignLeft},                      {"sbPanel5", 150, QStringLiteral("Update"), Qt::AlignRight},
    };
    for (int i = 0; i < TMainStatus::PanelCount; ++i) {
        SCOPED_TRACE(i);
        auto* label = bar.findChild<QLabel*>(QString::fromLatin1(panels[i].name));
        ASSERT_NE(label, nullptr);
        // Looking a panel up by object name and by index has to give the same label, as other
        // tests use either way.
        EXPECT_EQ(label, status->panel(i));
        EXPECT_EQ(label->sizeHint().width(), panels[i].width);
        // Date and time hold text that depends on the clock, so they are checked separately after
        // ShowDateTime().
        if (i != TMainStatus::PanelDate && i != TMainStatus::PanelTime)
            EXPECT_EQ(label->text(), panels[i].text);
        // The mask drops the vertical part of the alignment, which the table does not describe.
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, panels[i].align);
    }
    status->ShowDateTime();
    EXPECT_EQ(status->panelText(TMainStatus::PanelDate), QStringLiteral("10/03/2025"));
    EXPECT_EQ(status->panelText(TMainStatus::PanelTime), QStringLiteral("09:30:00"));
}

// Where the status bar cuts a long message, the panel's tool tip gives it whole; a message that
// fits has none. The panel keeps its width either way.
TEST_F(NotifyTest, AMessageCutByThePanelIsReadWholeInItsToolTip)
{
    QLabel* panel = status->panel(TMainStatus::PanelMessage);
    // The bar is not shown in this test, so no layout has given the label its size; whether a
    // message is cut depends on that width.
    panel->resize(panel->sizeHint());
    // Sends the event Qt sends when the pointer rests on a widget, and returns the tip that came
    // up, or an empty string for none. Earlier tips are put away first so that they are not
    // mistaken for this one.
    const auto tipOver = [panel] {
        QToolTip::hideText();
        QHelpEvent over(QEvent::ToolTip, QPoint(5, 5), panel->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(panel, &over);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    status->Notify("Saved");
    EXPECT_EQ(tipOver(), QString()) << "the whole message shows already";

    const std::string longMessage = "Replaced [the old harbour master of the northern quay] with [the harbour master] - "
                                    "(7) times in 3 chapters. Every chapter holding the text was committed first, "
                                    "and the work was marked modified.";
    status->Notify(longMessage);
    // The tip equals the panel's text, so it carries the stamp as well as the message.
    EXPECT_EQ(tipOver(), message());
    EXPECT_TRUE(message().endsWith(QString::fromStdString(longMessage)));
    // The hint stays at the designed 650: a long message must not widen the panel and push the
    // others aside.
    EXPECT_EQ(panel->sizeHint().width(), 650);
    QToolTip::hideText();

    // The writer's search text and file names in a message are read as typed, not as markup.
    const std::string typed = "<b>Found</b> [<i>harbour</i> & quay] in \"Draft [*] <u>two</u>.quil\" - (7) times in 3 "
                              "chapters, every chapter holding the text committed first and the work marked modified.";
    status->Notify(typed);
    ASSERT_TRUE(message().endsWith(QString::fromStdString(typed)));
    // QToolTip renders text that looks like HTML as rich text, so an unescaped bold tag would
    // vanish from view. What is compared is therefore the text as shown, not the raw string of the
    // tip.
    EXPECT_EQ(ShownToolTip(tipOver()), message());
    QToolTip::hideText();
}

// Section 8 holds the insert mode, 9 Caps and 10 Num. A lock that is off leaves its section empty.
TEST_F(NotifyTest, KeyIndicatorsFillTheLastThreeHeaderSections)
{
    struct Case {
        bool overwrite, caps, num;
        QString s8, s9, s10;
    };
    const Case cases[] = {
        {false, false, false, QStringLiteral("Ins"), QString(), QString()},
        {true, true, false, QStringLiteral("Ovr"), QStringLiteral("Caps"), QString()},
        {false, false, true, QStringLiteral("Ins"), QString(), QStringLiteral("Num")},
    };
    // Eleven sections, so the last three have the indexes 8 to 10. The same header serves all
    // rows: the third can pass only if the "Ovr" and "Caps" of the second are replaced.
    THeaderBar header(QStringLiteral("hdrChapter"), std::vector<int>(11, 40));
    header.setSectionText(7, QStringLiteral("untouched"));
    for (const Case& c : cases) {
        status->setOverwriteMode(c.overwrite);
        // The reader replaces the real keyboard state, which the test could neither set nor rely
        // on.
        status->setKeyboardLockReader([&c] { return TKeyboardLocks{c.caps, c.num}; });
        status->UpdateKeyIndicators(header);
        EXPECT_EQ(header.sectionText(8), c.s8);
        EXPECT_EQ(header.sectionText(9), c.s9);
        EXPECT_EQ(header.sectionText(10), c.s10);
    }
    EXPECT_EQ(header.sectionText(7), QStringLiteral("untouched"));
}

// The inner block ends the window's life halfway through, so the same routines are tried with and
// without a window. Without one they have no target and must return quietly.
TEST(NotifyRoutines, ReachTheMainWindowWhileItExists)
{
    {
        TfrmMain main;
        auto* bar = main.findChild<QStatusBar*>(QStringLiteral("sbar"));
        ASSERT_NE(bar, nullptr);
        auto* panel = bar->findChild<QLabel*>(QStringLiteral("sbPanel4"));
        ASSERT_NE(panel, nullptr);
        // Creating the window is enough to make its status the target; nothing is registered by
        // hand.
        EXPECT_EQ(NotifyTarget(), &main.mainStatus());
        // Type 2 confines the notice to the panel, so no balloon or popup appears on the machine
        // running the test.
        main.mainStatus().settings().NotifierType = 2;
        main.mainStatus().setDateTimeFormats(QStringLiteral("yyyy-MM-dd"), QStringLiteral("HH:mm"));
        Notify("Saved to File @ 09:30");
        EXPECT_EQ(panel->text(), QStringLiteral("2025-03-10 09:30 : Saved to File @ 09:30"));
    }
    EXPECT_EQ(NotifyTarget(), nullptr);
    Notify("nobody listens");
    NotifyWarning("nobody listens");
    NotifyInfo("nobody listens");
}

// The captions act as links: a click runs a command, and the pointer changes their style. Counters
// on the commands' signals show which caption reaches which command.
TEST(ListCaptions, LightUpUnderTheMouseAndRunTheirCommandsOnClick)
{
    TfrmMain main;
    CreateMainActions(&main);
    int saves = 0, seriesSaves = 0, searches = 0;
    QObject::connect(main.action(QStringLiteral("actFileSave")), &QAction::triggered, [&] { ++saves; });
    QObject::connect(main.action(QStringLiteral("actSeriesSave")), &QAction::triggered, [&] { ++seriesSaves; });
    QObject::connect(main.ui.btnQuickSearch, &QPushButton::clicked, [&] { ++searches; });
    // The captions answer to the release of the left button, so that is all the helper sends.
    const auto click = [](QLabel* l) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), l->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(l, &release);
    };

    // A disabled command stays off.
    click(main.ui.stProject);
    // The action is still disabled at this point, so the click on the caption must not get round
    // that.
    EXPECT_EQ(saves, 0);
    main.action(QStringLiteral("actFileSave"))->setEnabled(true);
    main.action(QStringLiteral("actSeriesSave"))->setEnabled(true);
    click(main.ui.stProject);
    click(main.ui.stProjectToDo);
    ScriptedAnswerer answers;
    answers.then(0); // with no series open, saving it asks for a name: cancelled
    click(main.ui.stSeries);
    click(main.ui.stQuickSearch);
    click(main.ui.stFavs);
    // Two saves come from stProject and stProjectToDo, which share one command. The click on
    // stFavs adds to none of the counters.
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(seriesSaves, 1);
    EXPECT_EQ(searches, 1);

    struct Case {
        QLabel* caption;
        bool italic;
    };
    QLabel* banner = main.reports().goals.stArchTitle;
    ASSERT_NE(banner, nullptr);
    // Read before any style change, to compare with the size after hovering.
    const int bannerSize = banner->font().pointSize();
    // The second value tells whether the caption turns italic under the pointer. Blue and
    // underline are common to all four, and leaving must remove underline and italic again.
    for (const Case& c : {Case{main.ui.stProject, true}, Case{main.ui.stSeries, false}, Case{main.ui.stFavs, false},
                          Case{banner, true}}) {
        SCOPED_TRACE(c.caption->objectName().toStdString());
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(c.caption, &enter);
        const QString over = c.caption->styleSheet();
        EXPECT_TRUE(over.contains(QStringLiteral("#0000ff")));
        EXPECT_TRUE(over.contains(QStringLiteral("underline")));
        EXPECT_EQ(over.contains(QStringLiteral("italic")), c.italic);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(c.caption, &leave);
        const QString out = c.caption->styleSheet();
        EXPECT_TRUE(out.contains(QStringLiteral("#000080")));
        EXPECT_FALSE(out.contains(QStringLiteral("underline")));
        EXPECT_FALSE(out.contains(QStringLiteral("italic")));
    }
    // Makes Qt apply the latest style sheet to the font now; otherwise the size read next could be
    // one from before the change.
    banner->ensurePolished();
    EXPECT_EQ(banner->font().pointSize(), bannerSize) << "the banner's title keeps its size";
    // The banner shares the hover style but not the command, so the count stays at 2.
    click(banner);
    EXPECT_EQ(saves, 2) << "the banner's title is no save caption";
}

// The tip of a tool bar button under the pointer stays out of the status bar: its panels (date,
// time, messages) keep showing, and a command's message is read there after a menu command.
TEST(StatusBar, ButtonTipsLeaveThePanelsAndMessagesInView)
{
    TfrmMain main;
    // isVisible() is true only for widgets in a shown window, so the panel checks below need this.
    main.show();
    main.mainStatus().settings().NotifierType = 2;
    QStatusBar* bar = main.statusBar();
    // The button has no variable of its own here, so it is found by its status tip. If that
    // wording changes, the search has to change with it.
    QWidget* find = nullptr;
    for (QWidget* w : main.ui.tbQuick->findChildren<QWidget*>())
        if (w->statusTip() == QStringLiteral("Find text in current chapter"))
            find = w;
    ASSERT_NE(find, nullptr);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(find, &enter);
    // By default Qt sends a widget's status tip to the main window's status bar as a temporary
    // message, and such a message hides the ordinary widgets there. An empty message therefore
    // goes together with visible panels.
    EXPECT_TRUE(bar->currentMessage().isEmpty()) << bar->currentMessage().toStdString();
    for (int i = 0; i < TMainStatus::PanelCount; ++i)
        EXPECT_TRUE(main.mainStatus().panel(i)->isVisible()) << "panel " << i;

    // A command's message while the pointer still rests on the button.
    NotifyWarning("Nothing to report on.");
    // The pointer has not left the button, so this would fail if a tip still covered the panel.
    EXPECT_TRUE(main.mainStatus().panel(TMainStatus::PanelMessage)->isVisible());
    EXPECT_TRUE(main.mainStatus().panelText(TMainStatus::PanelMessage).endsWith(QStringLiteral("Nothing to report on.")))
        << main.mainStatus().panelText(TMainStatus::PanelMessage).toStdString();
}
