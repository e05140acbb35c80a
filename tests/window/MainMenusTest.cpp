/*
 * Builds a real TfrmMain for each fixture test and compares its menus, popups, ribbon panes and
 * tool bars with the layout written out here. Menus are found by object name and read in two ways:
 * entries gives the captions as shown, reached gives the names of the commands behind them, so
 * wording and wiring can fail separately. ActionRunBy connects the two, since an entry may carry a
 * caption of its own and pass the work on to a table action. Later tests go beyond the layout:
 * they run the control refresh under a set clock, collect what can be reached from anywhere,
 * narrow the window and press access keys.
 */
#include "window/MainActionTable.h"
#include "window/MenuBuilder.h"
#include "window/Ribbon.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "harness/QtPrint.h"
#include "harness/ScriptedAnswerer.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Readable menu listings in failure messages.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace {

// Global because Qt's message handler is a plain function pointer and cannot carry the fixture
// along.
QStringList g_warnings;

// While this is installed, messages of other levels are dropped and not passed on to the previous
// handler.
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type == QtWarningMsg)
        g_warnings << msg;
}

// A menu's entries as the user reads them: captions, "-" for separators.
QStringList entries(const QMenu* menu)
{
    // Captions keep their ampersands, so a moved access key fails a comparison just as a changed
    // word does.
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// The caption must match in full, ampersand included. Null comes back both when no entry has it
// and when the entry opens no sub-menu, so callers that go on to use the result assert it first.
QMenu* submenu(const QMenu* menu, const QString& caption)
{
    for (QAction* a : menu->actions())
        if (a->text() == caption)
            return a->menu();
    return nullptr;
}

// Also accepts an entry whose caption is followed by a tab and a key, so a test need not know the
// key that a renamed entry displays.
QAction* entry(const QMenu* menu, const QString& caption)
{
    for (QAction* a : menu->actions())
        if (a->text() == caption || a->text().section(QLatin1Char('\t'), 0, 0) == caption)
            return a;
    return nullptr;
}

// The table actions an entry list reaches, in order ("-" for separators, "+caption" for submenus).
QStringList reached(const QMenu* menu)
{
    // A sub-menu is reported by caption only and not entered; to see its content, call this again
    // on the result of submenu. The caption keeps its ampersand, as in "+&Predefined".
    QStringList out;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator())
            out << QStringLiteral("-");
        else if (a->menu())
            out << QLatin1Char('+') + a->text();
        else
            out << ActionRunBy(a);
    }
    return out;
}

// Gives each test a window of its own, so a test may enable actions, change the clock or resize
// without leaving altered widgets to the next one.
class MainMenusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list outlives the fixture, so it is emptied here to hold only what this window's
        // construction reports.
        g_warnings.clear();
        // The handler is swapped for the constructor alone. Warnings that come later, while a test
        // works with the window, go the usual way and are not collected.
        QtMessageHandler old = qInstallMessageHandler(collectWarnings);
        main = std::make_unique<TfrmMain>();
        qInstallMessageHandler(old);
    }

    // Limited to direct children of the window, which sets the free popups apart from menus nested
    // in the menu bar. Null when there is none of that name.
    QMenu* popup(const char* name) const
    {
        return main->findChild<QMenu*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }
    // Searches below the menu bar at any depth, so it leaves out the free popups that belong to
    // the window directly.
    QMenu* topMenu(const char* name) const { return main->menuBar()->findChild<QMenu*>(QLatin1String(name)); }
    // Searches the whole window and matches type as well as name: an object of the right name but
    // another class gives null.
    template <class T>
    T* named(const char* name) const
    {
        return main->findChild<T*>(QLatin1String(name));
    }

    // Held by pointer because it can only be built inside SetUp, once the warning handler is in
    // place.
    std::unique_ptr<TfrmMain> main;
};

TEST_F(MainMenusTest, WindowBuildsHeadlessAndEveryEntryFindsItsAction)
{
    // Rests on the wording of the warning: if the text "no action" is changed where it is issued,
    // this check no longer notices an entry without its action.
    for (const QString& w : g_warnings)
        EXPECT_FALSE(w.contains(QLatin1String("no action"))) << w.toStdString();
    // The ampersands matter here: Settings uses G, which leaves Alt+S to a command, and R is the
    // one letter given twice, to Reports and Series.
    QStringList titles;
    for (QAction* a : main->menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Insert", "Pro&ject", "&Chapter", "E&ditors", "&Proofing",
                                   "&Reports", "&Tools", "Settin&gs", "Se&ries", "&Help"}));
    // The series menu is offered, so that a series can be started or opened; the ribbon's series
    // tab exists but is not.
    EXPECT_TRUE(topMenu("mnuSeries")->menuAction()->isVisible());
    TRibbon* ribbon = main->ui.spkMain;
    // indexOf gives -1 when the page is not in the ribbon, and the visibility of a tab at -1 would
    // say nothing, hence the assertion in between.
    const int seriesTab = ribbon->indexOf(ribbon->findChild<QWidget*>(QStringLiteral("tabSeries")));
    ASSERT_GE(seriesTab, 0);
    EXPECT_FALSE(ribbon->isTabVisible(seriesTab));
}

TEST_F(MainMenusTest, ChapterPopupOrder)
{
    QMenu* p = popup("popProject");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(entries(p),
              (QStringList{"Add", "Add &Multiple Chapters", "Insert Chapter", "-", "Edit", "-", "Rename Chapter", "-",
                           "&Delete to Recycle Bin", "-", "&Styles", "-", "Set Chapter Style", "Clear Chapter Style",
                           "-", "Chapter &Manager", "-", "Marker", "-", "Move - Up", "Move - Down", "-",
                           "Sort Content", "Set Project Goal for Today", "Set Word Count Goal for Project"}));
    // The style list is filled when the menu opens; until then it has nothing to offer.
    QMenu* styles = submenu(p, QStringLiteral("&Styles"));
    ASSERT_NE(styles, nullptr);
    EXPECT_EQ(styles->objectName(), QStringLiteral("mnuStyles"));
    EXPECT_TRUE(styles->actions().isEmpty());

    QMenu* marker = submenu(p, QStringLiteral("Marker"));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(entries(marker), (QStringList{"Remove Marker", "-", "&Numbers", "S&tars", "&Callouts", "Lightning",
                                            "Pentagons", "&Other"}));
    // The size includes separators and sub-menus, so ten is the full length of this menu.
    EXPECT_EQ(reached(submenu(marker, QStringLiteral("&Numbers"))).size(), 10);
}

TEST_F(MainMenusTest, ZoomMenuCarriesFactorsInItsHints)
{
    QMenu* zoom = popup("popZoomDropdown");
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(entries(zoom), (QStringList{"50%", "-", "100%", "-", "200%", "300%", "400%"}));
    // The factor is kept as text in the status tip, apart from the caption, and the two must stay
    // in step: "50%" goes with ".5" and "200%" with "2".
    QStringList hints;
    for (QAction* a : zoom->actions())
        if (!a->isSeparator())
            hints << a->statusTip();
    EXPECT_EQ(hints, (QStringList{".5", "1", "2", "3", "4"}));
    // The three zoom buttons open this one menu.
    for (const char* b : {"btnZoom", "btnZoom1", "btnZoom2"}) {
        auto* button = named<QToolButton>(b);
        ASSERT_NE(button, nullptr) << b;
        // Compares pointers: a second menu with the same entries would not do, since a change made
        // to one would be missing in the other.
        EXPECT_EQ(button->menu(), zoom) << b;
        EXPECT_EQ(button->toolTip(), QStringLiteral("Set Editor Zoom")) << b;
    }
}

TEST_F(MainMenusTest, SmallFixedMenus)
{
    QMenu* ctx = popup("popContextPanel");
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(entries(ctx), (QStringList{"Spelling Pane", "Plan Pane", "Notes Pane"}));
    // The three panes are told apart by object name here, as these entries are checkable items of
    // the menu itself.
    QStringList names;
    for (QAction* a : ctx->actions()) {
        names << a->objectName();
        EXPECT_TRUE(a->isCheckable());
    }
    EXPECT_EQ(names, (QStringList{"mnuContextSpell", "mnuContextPlan", "mnuContextNotes"}));

    // Rebuilt when they open; the fixed part comes first.
    EXPECT_EQ(reached(popup("popBookmarks")),
              (QStringList{"actBookmarksAdd", "actBookmarksDelete", "-", "actBookmarksManager", "-"}));
    // The closing separator belongs to the fixed part, ready for the entries that are added behind
    // it.
    EXPECT_EQ(reached(popup("popSnipDropDown")), (QStringList{"actSnipManage", "actSnipSave", "-"}));
    // These have no fixed part, but the menu objects must exist from the start because buttons are
    // bound to them.
    for (const char* empty : {"popMRU", "popCustomCTD", "popEditorTheme"}) {
        ASSERT_NE(popup(empty), nullptr) << empty;
        EXPECT_TRUE(popup(empty)->actions().isEmpty()) << empty;
    }

    // Command names are given exactly as they are, even where the pattern varies: actItemSelectAll
    // stands beside actItemsSelectInvert.
    EXPECT_EQ(reached(popup("popItemsDropdown")),
              (QStringList{"actItemSelectAll", "actItemSelectNone", "-", "actItemsSelectInvert", "-",
                           "actItemsSelectUnused", "-", "actItemFindByTag"}));
    EXPECT_EQ(reached(popup("popDictDropDown")),
              (QStringList{"actDictSelectAll", "actDictSelectNone", "-", "actDictSelectInvert", "-",
                           "actDictSelectUnused", "-", "actDictSearchByWord", "-", "actDictFindByTag"}));
    EXPECT_EQ(reached(popup("popDocu")),
              (QStringList{"actDocuSelectAll", "actDocuSelectNone", "-", "actDocuSelectInvert", "-",
                           "actDocuFindByTitle", "actDocuFindBySummary"}));
}

TEST_F(MainMenusTest, SeriesDropDownAndToolBar)
{
    QMenu* s = popup("popSeriesDropDown");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(reached(s), (QStringList{"actSeriesNew", "actSeriesOpen", "-", "actSeriesSave", "actSeriesSaveAs", "-",
                                       "+Move", "+Content", "-", "actSeriesViewLog", "-", "actSeriesProperties"}));
    EXPECT_EQ(reached(submenu(s, QStringLiteral("Move"))), (QStringList{"actSeriesMoveUp", "actSeriesMoveDown"}));
    EXPECT_EQ(reached(submenu(s, QStringLiteral("Content"))),
              (QStringList{"actSeriesAdd", "actSeriesEdit", "actSeriesDelete"}));

    // The drop-down is a widget placed in the bar, so the bar's action for it does not bear the
    // button's name; widgetForAction leads to the widget. Ordinary commands get a button too, but
    // without a menu, and are listed by the action. A separator would show up as an empty name.
    QStringList bar;
    for (QAction* a : main->ui.tbSeries->actions()) {
        if (auto* b = qobject_cast<QToolButton*>(main->ui.tbSeries->widgetForAction(a)); b && b->menu())
            bar << b->objectName();
        else
            bar << a->objectName();
    }
    EXPECT_EQ(bar, (QStringList{"btnSeriesDropDown", "actSeriesAdd", "actSeriesEdit", "actSeriesDelete",
                                "actSeriesItemProp", "actSeriesMoveUp", "actSeriesMoveDown", "actSeriesProperties"}));
    EXPECT_EQ(named<QToolButton>("btnSeriesDropDown")->menu(), s);
}

TEST_F(MainMenusTest, MacroMenuGroupsAndUserSets)
{
    QMenu* z = popup("popZizaDropDown");
    ASSERT_NE(z, nullptr);
    // The two separators before and after the user's own sets are part of the comparison, so a new
    // group has to be entered at its exact place.
    EXPECT_EQ(entries(z), (QStringList{"&Properties", "&Dates", "Publisher", "&Chapter", "S&pecial", "&Standard",
                                       "C&onditionals", "-", "&Custom", "&Global", "-", "Custom Macro Editor"}));
    EXPECT_EQ(entries(submenu(z, QStringLiteral("Publisher"))),
              (QStringList{"#PUBLISHERNAME#", "#PUBLISHEREMAIL#", "#PUBLISHERWEBSITE#", "-", "#PUBLISHERSTREET01#",
                           "#PUBLISHERSTREET02#", "#PUBLISHERTOWN#", "#PUBLISHERCOUNTY#", "#PUBLISHERCOUNTRY#",
                           "#PUBLISHERZIP#", "#PUBLISHERTELEPHONE#"}));
    EXPECT_EQ(entries(submenu(z, QStringLiteral("S&pecial"))),
              (QStringList{"#CHARLISTVIS#", "#CHARLISTVISHTML#", "-", "#PROJWORDCOUNT#", "-", "#GUID#", "#ISBN#", "-",
                           "#FNDEF#", "#FNDEFHTML#"}));
    for (const char* user : {"mnuZizaCustom", "mnuZizaGlobal"}) {
        auto* m = named<QMenu>(user);
        ASSERT_NE(m, nullptr) << user;
        // A sub-menu is greyed out through the action that stands for it in its parent menu, so
        // that action is asked and not the menu.
        EXPECT_FALSE(m->menuAction()->isEnabled()) << user; // until filled
    }
    EXPECT_EQ(named<QToolButton>("btnZizaDropDown")->menu(), z);
    EXPECT_EQ(named<QToolButton>("btnZizaDropDown2")->menu(), z);
}

TEST_F(MainMenusTest, ProofingMenusShareTheirGroups)
{
    // The same groups appear in the menu bar and in a popup, but the cliche caption is spelled
    // differently in the two, and the user-defined sub-menus have different object names so that
    // they can be told apart by name.
    const struct {
        QMenu* menu;
        const char* cliches;
        const char* userDefined;
    } cases[] = {{topMenu("mnuProofing"), "Cliche's and Problem Words/Phrase's", "mnuUserDefinedSearchOnly"},
                 {popup("popProofing"), "&Cliche's and Problem Words/Phrases", "mnuUserDefined"}};
    for (const auto& c : cases) {
        ASSERT_NE(c.menu, nullptr);
        QMenu* cl = submenu(c.menu, QLatin1String(c.cliches));
        ASSERT_NE(cl, nullptr) << c.cliches;
        EXPECT_EQ(reached(cl), (QStringList{"+&Predefined", "+&User Defined Search Only", "actSearchCliche",
                                            "actSearchAddToCliche", "actSearchClicheEditor"}));
        EXPECT_EQ(submenu(cl, QStringLiteral("&User Defined Search Only"))->objectName(), c.userDefined);
        EXPECT_EQ(reached(submenu(cl, QStringLiteral("&Predefined"))).size(), 10);
        EXPECT_EQ(reached(submenu(c.menu, QStringLiteral("&Best Practices"))),
                  (QStringList{"actBestPracticesCapitalizeNewSentences", "actBestPracticeSingleSpace",
                               "actBestPracticesSpaceAfterParagraph", "actBestPracticesUsingSaidTooOften",
                               "actBestSpaceAfterPunctuation"}));
        // The captions are shared by both menus but differ from those of the actions, so each
        // entry is found by its own wording and then traced to the command it runs.
        for (auto [caption, action] :
             {std::pair{"&Find Next Spelling Error", "actProofingSpellNextError"},
              std::pair{"Spelling &Replace All", "actProofingSpellReplaceAll"},
              std::pair{"Add to Selected Text &Spell Check Dictionary", "actProofAddToDict"}}) {
            QAction* e = entry(c.menu, QLatin1String(caption));
            ASSERT_NE(e, nullptr) << caption;
            EXPECT_EQ(ActionRunBy(e), QLatin1String(action));
        }
    }
    EXPECT_EQ(named<QToolButton>("btnProofing")->menu(), popup("popProofing"));
}

// An entry that reads differently from its action still runs it, follows its enabling and does not
// take its key (two holders of one key would both go dead).
TEST_F(MainMenusTest, RenamedEntryRunsItsAction)
{
    QAction* target = main->action(QStringLiteral("actProofingSpellNextError"));
    QAction* proxy = entry(topMenu("mnuProofing"), QStringLiteral("&Find Next Spelling Error"));
    ASSERT_NE(proxy, nullptr);
    // The key is only written into the caption, in the form the platform shows to users; the next
    // check makes sure that the entry does not hold it as a shortcut.
    EXPECT_TRUE(proxy->text().endsWith(target->shortcut().toString(QKeySequence::NativeText)));
    EXPECT_TRUE(proxy->shortcut().isEmpty());

    // Switched both ways, so an entry that is merely disabled from the start, or enabled for good,
    // cannot pass.
    target->setEnabled(false);
    EXPECT_FALSE(proxy->isEnabled());
    target->setEnabled(true);
    EXPECT_TRUE(proxy->isEnabled());
    // Counted on the real action and not on the entry. It must come to exactly 1: 0 means that the
    // entry is not connected, 2 that it is connected twice. The action has to be enabled by now,
    // because a disabled one ignores a trigger.
    int ran = 0;
    QObject::connect(target, &QAction::triggered, [&ran] { ++ran; });
    proxy->trigger();
    EXPECT_EQ(ran, 1);

    QAction* backup = entry(topMenu("mnuFile"), QStringLiteral("Create Backup (Time Stamped)"));
    ASSERT_NE(backup, nullptr);
    EXPECT_EQ(ActionRunBy(backup), QStringLiteral("actFileBackup"));
}

TEST_F(MainMenusTest, SettingsTogglesAndTheirPlaces)
{
    QMenu* s = topMenu("mnuSettings");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(reached(submenu(s, QStringLiteral("&Automation Settings"))),
              (QStringList{"actSettingsAutoSave", "actSettingsAutoBackup", "actSettingsSaveToProject",
                           "actSettingsAutoTrimAndTidy", "actSettingsOpenOnExport", "actSettingsRefreshReports",
                           "actSettingsAutoCorrect"}));
    EXPECT_EQ(reached(submenu(s, QStringLiteral("&Toggle Settings"))),
              (QStringList{"actSettingDontIncludeSCENETag", "actSettingsZizaValues", "actSettingsBlackBox",
                           "actSettingsNameCap"}));
    EXPECT_EQ(reached(submenu(s, QStringLiteral("&View Settings"))),
              (QStringList{"actSettingsRibbon", "actSettingsToolBar", "actSettingsQSearch", "actSettingsFormatTabs",
                           "actSettingsGoals", "actSettingsScene", "actSettingsWordWrap", "actSettingsChangePanel"}));
    // These commands exist, so code that looks them up by name finds them, but they are not
    // offered to the user.
    for (const char* hidden : {"actSettingsSyntax", "actSettingsWYG", "actFileRestoreSeriesBak"})
        EXPECT_FALSE(main->action(QLatin1String(hidden))->isVisible()) << hidden;

    // Seven of them are large buttons of the ribbon's "General" pane.
    auto* general = named<TRibbonPane>("pnlGeneral");
    ASSERT_NE(general, nullptr);
    // Buttons without a default action are skipped, as they are not bound to a command. What is
    // left is compared in the order in which the pane holds its children.
    QStringList buttons;
    for (QToolButton* b : general->findChildren<QToolButton*>())
        if (b->defaultAction())
            buttons << b->defaultAction()->objectName();
    EXPECT_EQ(buttons, (QStringList{"actSettingsAutoSave", "actSettingsAutoBackup", "actSettingsSaveToProject",
                                    "actSettingsAutoCorrect", "actSettingsZizaValues", "actSettingsToolBar",
                                    "actSettingsWordWrap"}));
    EXPECT_EQ(named<QToolButton>("btnQToolbar")->defaultAction(), main->action(QStringLiteral("actSettingsToolBar")));
}

TEST_F(MainMenusTest, NamedRibbonAndToolBarButtons)
{
    // A line with a popup name demands a button with exactly that menu; a line with nullptr
    // demands some default action but does not say which.
    const struct {
        const char* button;
        const char* container;
        const char* popup; // nullptr: bound to an action instead
    } cases[] = {
        {"btnEditorOrg", "pnlEditors", nullptr},     {"btnEditorDict", "pnlEditors", nullptr},
        {"btnEditorNotes", "pnlEditors", nullptr},   {"btnEditorPlan", "pnlEditors", nullptr},
        {"btnEditorDocu", "pnlEditors", nullptr},    {"btnFormatting", "pnlTools", "popFormatting"},
        {"btnSelection", "pnlTools", "popSelection"}, {"btnOther", "pnlTools", "popOther"},
        {"btnProofing", "pnlTools", "popProofing"},  {"btnSnip", "pnlTools", "popSnipDropDown"},
        {"btnZizaDropDown", "pnlTools", "popZizaDropDown"}, {"btnZoom", "pnlTools", "popZoomDropdown"},
        {"btnBookmarks", "pnlTools", "popBookmarks"}, {"btnBookmarksQuick", "tbQuick", "popBookmarks"},
        {"btnSnip1", "tbQuick", "popSnipDropDown"},  {"btnZoom1", "tbQuick", "popZoomDropdown"},
        {"btnCustomCTDDropper", "tbQuick", "popCustomCTD"}, {"btnEditorTheme2", "tbQuick", "popEditorTheme"},
        {"btnSnip2", "tbFocus", "popSnipDropDown"},  {"btnZizaDropDown2", "tbFocus", "popZizaDropDown"},
        {"btnCustomCTDDropper2", "tbFocus", "popCustomCTD"}, {"btnZoom2", "tbFocus", "popZoomDropdown"},
        {"btnEditorTheme3", "tbFocus", "popEditorTheme"}, {"btnSeriesDropDown", "tbSeries", "popSeriesDropDown"},
    };
    for (const auto& c : cases) {
        QWidget* container = named<QWidget>(c.container);
        ASSERT_NE(container, nullptr) << c.container;
        // Searched inside the named container, so a button that exists but sits on the wrong bar
        // or pane fails here.
        auto* b = container->findChild<QToolButton*>(QLatin1String(c.button));
        ASSERT_NE(b, nullptr) << c.button << " in " << c.container;
        if (c.popup)
            EXPECT_EQ(b->menu(), popup(c.popup)) << c.button;
        else
            EXPECT_NE(b->defaultAction(), nullptr) << c.button;
        // Each name belongs to one object only: the control refresh finds them by name.
        EXPECT_EQ(main->findChildren<QObject*>(QLatin1String(c.button)).size(), 1) << c.button;
    }
    for (const char* pane : {"pnlTools", "pnlEditors"}) {
        ASSERT_NE(named<TRibbonPane>(pane), nullptr) << pane;
        // The name is put together from the pane's: "pnlTools" leads to "pnlTools_More". The
        // temporary byte array lives until the end of the whole expression, so its data is still
        // valid during the search.
        EXPECT_NE(named<QToolButton>((QByteArray(pane) + "_More").constData()), nullptr) << pane;
    }
    EXPECT_NE(named<TRibbonPane>("pnlNanoWri"), nullptr);
}

// Descends into sub-menus and stops at the first hit. An entry that opens a sub-menu is judged by
// its content only. A null menu reaches nothing.
bool menuReaches(const QMenu* menu, const QString& action)
{
    if (!menu)
        return false;
    for (const QAction* a : menu->actions())
        if (a->menu() ? menuReaches(a->menu(), action) : ActionRunBy(a) == action)
            return true;
    return false;
}

// Recognizes a button by the object name of its default action; one that only opens a popup has to
// be looked for through menuReaches.
bool hasButtonFor(const QWidget* container, const QString& action)
{
    for (const QToolButton* b : container->findChildren<QToolButton*>())
        if (b->defaultAction() && b->defaultAction()->objectName() == action)
            return true;
    return false;
}

// Commands that the design puts in several places at once.
TEST_F(MainMenusTest, CommandsSitInEveryPlaceTheyBelong)
{
    // Checks presence only: a command may sit in further places without failing. The names of top
    // menus and popups can be mixed in one list because the loop tries both.
    const struct {
        const char* action;
        std::vector<const char*> menus;  // top menus or popups that reach it
        std::vector<const char*> panels; // ribbon panes or tool bars with a button for it
    } cases[] = {
        {"actFileProperties", {"mnuFile", "popProperties"}, {"pnlRibbonFile", "tbQuick"}},
        {"actApplicationSettings", {"mnuSettings"}, {"pnlRibbonOther", "tbQuick"}},
        {"actZizaCustomEditor", {"mnuTools", "popOther", "popZizaDropDown"}, {"pnlRibbonOther"}},
        {"actToolsCustomTagFileEditor", {"mnuTools", "popOther"}, {"pnlRibbonOther"}},
        {"actContentViewProjectProgressGoal", {"mnuProject", "popGoals", "popProperties"}, {"pnlRibbonOther"}},
        {"actSettingsScene", {"mnuSettings"}, {"tbFocus"}},
        {"actReportProjectChapterSizeWC", {"mnuReports"}, {"pnlReportsProject"}},
        {"actReportChapterCharactersUsed", {"mnuReports"}, {"pnlReportsChapter", "pnlReportsCharacters"}},
        {"actReportCharacters", {"mnuReports"}, {"pnlReportsCharacters"}},
    };
    for (const auto& c : cases) {
        const QString action = QLatin1String(c.action);
        for (const char* m : c.menus) {
            QMenu* menu = topMenu(m) ? topMenu(m) : popup(m);
            ASSERT_NE(menu, nullptr) << m;
            EXPECT_TRUE(menuReaches(menu, action)) << c.action << " in " << m;
        }
        for (const char* p : c.panels) {
            QWidget* panel = named<QWidget>(p);
            ASSERT_NE(panel, nullptr) << p;
            // A pane holds a button for the command, whereas a tool bar can hold the action
            // itself; either counts as being there.
            EXPECT_TRUE(hasButtonFor(panel, action) || panel->actions().contains(main->action(action)))
                << c.action << " on " << p;
        }
    }
    // The content tab's "Other" pane is where the progress report sits.
    EXPECT_NE(named<QWidget>("tabContent")->findChild<QWidget*>(QStringLiteral("pnlRibbonOther")), nullptr);
}

// The control refresh shows and hides the optional parts by the names given here.
TEST_F(MainMenusTest, RefreshShowsOptionalButtonsAndNovemberItems)
{
    // Set before the first refresh, so both refreshes run with a project file object in place; its
    // path lies in the test environment.
    main->work().ProjectIni = std::make_unique<TBigIniFile>(testenv::path(QStringLiteral("work.quil")).toStdString());
    main->show();
    // Handles three kinds of object under one name. Widgets are asked directly, but a menu is
    // passed over, because a closed menu is hidden anyway; the action of the same name tells
    // whether it is offered. An unknown name fails and counts as not visible.
    auto visible = [this](const char* name) {
        if (auto* w = named<QWidget>(name); w && !qobject_cast<QMenu*>(w))
            return !w->isHidden(); // not hidden itself; its ribbon tab may be another one
        auto* a = main->findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(a, nullptr) << name;
        return a && a->isVisible();
    };
    main->tmrUpdateControlsTimer(); // March
    for (const char* hidden : {"btnFormatting", "btnEditorOrg", "pnlNanoWri", "mnuNano", "sepNano"})
        EXPECT_FALSE(visible(hidden)) << hidden;
    EXPECT_TRUE(visible("btnZoom"));

    // The pane's tag, the MoreButtons switch and the date are all changed before the second
    // refresh, so this test shows their joint effect and not which of them brings out which part.
    named<TRibbonPane>("pnlTools")->setTag(1);
    main->MoreButtons = true;
    // Moving the clock changes nothing by itself; the timer's slot is called by hand afterwards,
    // so the test need not wait for it.
    testenv::clock().setNow(QDateTime(QDate(2025, 11, 3), QTime(10, 0)));
    main->tmrUpdateControlsTimer();
    for (const char* shown : {"btnFormatting", "btnProofing", "btnEditorOrg", "btnEditorDocu", "pnlNanoWri", "mnuNano",
                              "sepNano"})
        EXPECT_TRUE(visible(shown)) << shown;
}

// Actions that the design leaves on no menu, button or bar; everything else must be reachable.
const QSet<QString> kUnplacedActions = {
    QStringLiteral("actSettingsViewSceneBar"), // follows the options dialog only
};

// Adds to the set that is passed in, so results from several starting points build up. The same
// menu can hang from several buttons, as the zoom popup does, and is walked only once thanks to
// the set of menus seen.
void collectMenu(const QMenu* menu, QSet<QString>& out, QSet<const QMenu*>& seen)
{
    if (!menu || seen.contains(menu))
        return;
    // Marked before its entries are visited, so a menu that leads back to itself ends the
    // recursion.
    seen.insert(menu);
    for (const QAction* a : menu->actions()) {
        if (a->menu())
            collectMenu(a->menu(), out, seen);
        else if (const QString run = ActionRunBy(a); !run.isEmpty())
            out.insert(run);
    }
}

TEST_F(MainMenusTest, EveryActionIsReachable)
{
    QSet<QString> reachable;
    // Shared by the three passes below that walk menus; a menu already covered from the menu bar
    // is not walked again as a popup or from a button.
    QSet<const QMenu*> seen;
    for (const QAction* top : main->menuBar()->actions())
        collectMenu(top->menu(), reachable, seen);
    for (const QMenu* pop : main->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        collectMenu(pop, reachable, seen);
    // A button can offer a command in two ways, as its default action and through its drop-down,
    // so both are collected. A button without a menu passes null, which collectMenu accepts.
    for (const QToolButton* b : main->findChildren<QToolButton*>()) {
        if (b->defaultAction())
            reachable.insert(b->defaultAction()->objectName());
        collectMenu(b->menu(), reachable, seen);
    }
    for (const QToolBar* bar : main->findChildren<QToolBar*>())
        for (const QAction* a : bar->actions())
            if (a->objectName().startsWith(QLatin1String("act")))
                reachable.insert(a->objectName());

    // Works in both directions: a command that can be reached nowhere fails, and so does one on
    // the list of exceptions once it has been placed, so that list cannot go stale.
    for (const TActionDef& def : MainActionDefs()) {
        const QString name = QString::fromUtf8(def.name);
        EXPECT_EQ(reachable.contains(name), !kUnplacedActions.contains(name)) << def.name;
    }
}

} // namespace

// On a laptop screen the quick bar does not fit: what does not fit is in its overflow menu, drop-downs
// included, each with its menu.
TEST_F(MainMenusTest, TheQuickBarsDropDownsStayWithinReachOfANarrowWindow)
{
    main->show();
    main->resize(1024, 700);
    // Delivers the layout events that showing and resizing have queued; until then the bar may not
    // yet have decided which buttons fit.
    QApplication::sendPostedEvents();
    auto* bar = named<QToolBar>("tbQuick");
    // This is the name that Qt itself gives to the extension button of a tool bar, so the look-up
    // depends on Qt and not on the application.
    auto* overflow = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(overflow, nullptr);
    int hidden = 0;
    for (const char* name : {"btnBookmarksQuick", "btnSnip1", "btnZoom1", "btnCustomCTDDropper", "btnEditorTheme2"}) {
        auto* b = named<QToolButton>(name);
        ASSERT_NE(b, nullptr) << name;
        // A button that still fits in the bar is within reach and needs no entry in the overflow
        // menu.
        if (b->isVisible())
            continue;
        ++hidden;
        ASSERT_TRUE(overflow->isVisible()) << name;
        ASSERT_NE(overflow->menu(), nullptr);
        const QList<QAction*> listed = overflow->menu()->actions();
        // The overflow menu lists actions, not widgets, so the drop-down button needs a default
        // action that stands for it there and carries the menu.
        ASSERT_TRUE(b->defaultAction() && listed.contains(b->defaultAction())) << name << " is out of reach";
        QMenu* entry = b->defaultAction()->menu();
        ASSERT_NE(entry, nullptr) << name;
        // Stands in for opening the sub-menu: it gives code that fills the menu on demand its
        // chance without showing a popup. Only then can the content be compared.
        Q_EMIT entry->aboutToShow();
        EXPECT_EQ(entry->actions(), b->menu()->actions()) << name << " lists what its drop-down lists";
    }
    // If all five buttons fitted, the loop would have checked nothing; the width of 1024 has to
    // stay below what the bar needs.
    EXPECT_GT(hidden, 0) << "the bar is wider than the window";
}

// Reports and the series menu share R as their access key: each press reaches the next of the two,
// so neither is out of reach; Alt+S belongs to Save Series alone and saves on every press.
TEST_F(MainMenusTest, SharedAccessKeyReachesBothMenusAndAltSSaves)
{
    main->show();
    // Shortcuts and access keys are matched against the active window, so the presses below need
    // this window to be it.
    QApplication::setActiveWindow(main.get());
    // Returns the name of the menu that the press opened, or an empty text when it opened none.
    // The popup is closed again so that the next press goes to the window and not to the open
    // menu.
    const auto press = [this](Qt::Key key) {
        QTest::keyClick(main.get(), key, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        const QString name = popup ? popup->objectName() : QString();
        if (popup)
            popup->close();
        return name;
    };
    // A set, because it does not matter which menu comes first: four presses leave room for both
    // to come round, and repeats fall together.
    QSet<QString> opened;
    for (int k = 0; k < 4; ++k)
        opened << press(Qt::Key_R);
    EXPECT_EQ(opened, (QSet<QString>{QStringLiteral("mnuReports"), QStringLiteral("mnuSeries")}));

    QAction* save = main->action(QStringLiteral("actSeriesSave"));
    ASSERT_EQ(save->shortcut(), QKeySequence(QStringLiteral("Alt+S")));
    // Enabled by hand, since the commands are created disabled and a disabled action would not
    // answer to its key.
    save->setEnabled(true);
    int saves = 0;
    QObject::connect(save, &QAction::triggered, [&saves] { ++saves; });
    ScriptedAnswerer answers; // the save asks where; the author cancels
    // One answer of 0 for each of the three presses that follow; a change in the number of presses
    // needs the same number of answers.
    answers.then(0).then(0).then(0);
    // The empty name shows that no menu opened on Alt+S, while the counter below shows that the
    // command ran each time.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(press(Qt::Key_S), QString()) << k;
    EXPECT_EQ(saves, 3) << "every press saves";
    // Shows that each of the three answers was used, so the saves really got as far as asking.
    EXPECT_TRUE(answers.allAnswered());
}
