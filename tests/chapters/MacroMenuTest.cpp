// The writer's own macros, global and of the work, inserted through each way the macro menu opens.
#include "ChapterWindowSupport.h"

#include "chapters/ChapterEditor.h"
#include "core/uBigIni.h"
#include "window/uMain.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

QAction* entryOf(QMenu* menu, const QString& caption)
{
    for (QAction* a : menu->actions())
        if (a->text() == caption)
            return a;
    ADD_FAILURE() << "no entry " << caption.toStdString();
    return nullptr;
}

struct TMacroSteps {
    bool setEntryEnabled = false; // "&Global" or "&Custom" as the open macro menu shows it
    bool setOpened = false;       // its submenu opened when the pointer rested on it
    QString macro;                // the first macro it lists
};

// In the open macro menu: rests on the entry of the set, which opens its submenu, then picks the
// first macro there with Enter, as the keyboard does.
TMacroSteps insertFirstMacro(QMenu* macros, QMenu* set, const QString& setCaption)
{
    TMacroSteps steps;
    QAction* entry = entryOf(macros, setCaption);
    if (!entry)
        return steps;
    steps.setEntryEnabled = entry->isEnabled();
    macros->setActiveAction(entry);
    steps.setOpened = set->isVisible();
    if (steps.setOpened && !set->actions().isEmpty()) {
        steps.macro = set->actions().front()->text();
        set->setActiveAction(set->actions().front());
        QTest::keyClick(set, Qt::Key_Return);
    }
    return steps;
}

void closeMenus()
{
    while (QWidget* open = QApplication::activePopupWidget())
        open->close();
}

} // namespace

// The menu is opened for the first time with the macros already there, as after a restart. Each
// way shows the one macro menu: its "&Global" and "&Custom" entries open and insert.
TEST(MacroMenu, TheWritersMacrosInsertFromEveryWayTheMenuOpens)
{
    enum class Way { MenuBar, Ribbon, FocusToolBar };
    const struct {
        const char* name;
        Way way;
        const char* set;
        const char* inserted;
    } cases[] = {
        {"Insert > Macros > Global", Way::MenuBar, "&Global", "#SIGNATURE#"},
        {"Insert > Macros > Custom", Way::MenuBar, "&Custom", "#VILLAIN#"},
        {"the ribbon's Macros drop-down, Global", Way::Ribbon, "&Global", "#SIGNATURE#"},
        {"the ribbon's Macros drop-down, Custom", Way::Ribbon, "&Custom", "#VILLAIN#"},
        {"the focus tool bar's Macros drop-down, Global", Way::FocusToolBar, "&Global", "#SIGNATURE#"},
        {"the focus tool bar's Macros drop-down, Custom", Way::FocusToolBar, "&Custom", "#VILLAIN#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChapterWindow s;
        {
            TBigIniFile& settings = s.w.prefs().SettingsIni();
            settings.WriteNumberedList("ZizaTags", {"signature"});
            ASSERT_TRUE(settings.UpdateFile());
        }
        ASSERT_TRUE(s.open({{testGuid(1), {"Told by"}, ""}}, "[ZizaTags]\r\nCount=1\r\n1=villain\r\n"));
        s.show(0);
        TChapterEditor& ed = *s.w.ui.rtfEditor;
        ASSERT_TRUE(ed.TakesText());
        ed.SetSelStart(ed.TextLength());
        s.w.tmrUpdateControlsTimer();

        QMenu* macros = s.w.ui.popZizaDropDown;
        QMenu* set = QLatin1String(c.set) == QLatin1String("&Global") ? s.w.ui.mnuZizaGlobal : s.w.ui.mnuZizaCustom;
        TMacroSteps steps;
        if (c.way == Way::MenuBar) {
            auto* insert = s.w.findChild<QMenu*>(QStringLiteral("mnuInsert"));
            ASSERT_NE(insert, nullptr);
            insert->popup(QPoint(0, 0));
            QAction* macrosEntry = entryOf(insert, QStringLiteral("&Macros"));
            ASSERT_NE(macrosEntry, nullptr);
            ASSERT_TRUE(macrosEntry->isEnabled());
            insert->setActiveAction(macrosEntry);
            ASSERT_TRUE(macros->isVisible());
            steps = insertFirstMacro(macros, set, QLatin1String(c.set));
            closeMenus();
        } else {
            auto* button = s.w.findChild<QToolButton*>(QLatin1String(c.way == Way::Ribbon ? "btnZizaDropDown" : "btnZizaDropDown2"));
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->isEnabled());
            ASSERT_EQ(button->menu(), macros);
            // The drop-down runs the menu until it closes: the steps are taken while it is open.
            QTimer::singleShot(0, [&] {
                steps = insertFirstMacro(macros, set, QLatin1String(c.set));
                closeMenus();
            });
            button->showMenu();
        }
        EXPECT_TRUE(steps.setEntryEnabled);
        EXPECT_TRUE(set->menuAction()->isEnabled());
        EXPECT_TRUE(steps.setOpened);
        EXPECT_EQ(steps.macro, QLatin1String(c.inserted));
        EXPECT_EQ(ed.Text(), std::string("Told by") + c.inserted);
    }
}

// A set with no macros, or a chapter that may not change, leaves its entry greyed.
TEST(MacroMenu, AnEntryWithNothingToInsertStaysGreyed)
{
    ChapterWindow s;
    ASSERT_TRUE(s.open({{testGuid(1), {"Told by"}, ""}}, "[ZizaTags]\r\nCount=1\r\n1=villain\r\n"));
    s.show(0);
    Q_EMIT s.w.ui.popZizaDropDown->aboutToShow();
    EXPECT_FALSE(s.w.ui.mnuZizaGlobal->menuAction()->isEnabled()) << "no global macros";
    EXPECT_TRUE(s.w.ui.mnuZizaCustom->menuAction()->isEnabled());

    s.w.ui.rtfEditor->setReadOnly(true);
    Q_EMIT s.w.ui.popZizaDropDown->aboutToShow();
    EXPECT_FALSE(s.w.ui.mnuZizaCustom->menuAction()->isEnabled()) << "a chapter that may not change";
}
