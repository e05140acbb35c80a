// The settings toggles: one click flips the setting, shows what it governs and writes nothing.
#include "OptionsTestSupport.h"
#include "../chapters/ChapterWindowSupport.h"

#include "window/HeaderBar.h"
#include "window/Ribbon.h"
#include "core/Settings.h"
#include "chapters/ChapterEditor.h"
#include "reports/ReportsFront.h"

#include <QProgressBar>
#include <QTabWidget>
#include <QToolBar>

TEST(SettingsToggles, EachFlipsItsSettingAndWhatItShows)
{
    OptionsStudio st;
    st.w.show();
    // The pointer to member lets one loop read a different bool of the settings for each action.
    struct Case {
        const char* action;
        bool TSettings::*field;
        QWidget* shown; // the part of the window the toggle shows or hides, if any
    };
    TMainUi& ui = st.w.ui;
    const Case cases[] = {
        {"actSettingsAutoSave", &TSettings::AutoSave, nullptr},
        {"actSettingsAutoBackup", &TSettings::AutoBackup, nullptr},
        {"actSettingsSaveToProject", &TSettings::SaveToProject, nullptr},
        {"actSettingsAutoTrimAndTidy", &TSettings::AutoTrimAndTidy, nullptr},
        {"actSettingsChangePanel", &TSettings::ChangePanel, nullptr},
        {"actSettingsOpenOnExport", &TSettings::AutoOpenOnExport, nullptr},
        {"actSettingsRefreshReports", &TSettings::UpdateCILOND, nullptr},
        {"actSettingsBlackBox", &TSettings::EnableBlackBox, nullptr},
        {"actSettingsRibbon", &TSettings::VisibleRibbon, ui.spkMain},
        {"actSettingsToolBar", &TSettings::Quick, ui.tbQuick},
        {"actSettingsQSearch", &TSettings::QSearch, ui.pnlQSearch},
        {"actSettingsFormatTabs", &TSettings::ToggleFormatTabs, ui.pcFormatTabs},
        {"actSettingsScene", &TSettings::ViewSceneSelector, ui.pnlScene},
        {"actSettingsGoals", &TSettings::GoalsPanel, ui.pnlGoals},
        {"actSettingsNameCap", &TSettings::NameCapRunAfterQuick, nullptr},
        {"actSettingsViewSceneBar", &TSettings::ViewSceneProgressBar, ui.pbarScene},
    };
    const QByteArray fileBefore = testenv::readFile(QString::fromStdString(st.settingsFile()));
    for (const Case& c : cases) {
        QAction* a = st.act(c.action);
        // Triggering a disabled action does nothing, so without this stop a greyed-out toggle
        // would be reported as a wrong setting.
        ASSERT_TRUE(a->isEnabled()) << c.action;
        // Two rounds test both directions and bring the setting back to where it began, so no case
        // changes the start of the next.
        for (int round = 0; round < 2; ++round) {
            const bool was = a->isChecked();
            a->trigger();
            EXPECT_EQ(a->isChecked(), !was) << c.action;
            EXPECT_EQ(st.w.prefs().Settings.*c.field, !was) << c.action;
            if (c.shown) {
                // A part must be hidden exactly when its toggle was on before the click: was true
                // means now off, so isHidden() is true.
                EXPECT_EQ(c.shown->isHidden(), was) << c.action;
            }
        }
    }
    // With the format tabs hidden the focus toolbar shows, and the other way round.
    st.act("actSettingsFormatTabs")->trigger();
    // Exactly one of the two is hidden, whichever state the tabs started in; the second trigger
    // checks the opposite state.
    EXPECT_EQ(ui.tbFocus->isHidden(), !ui.pcFormatTabs->isHidden());
    st.act("actSettingsFormatTabs")->trigger();
    EXPECT_EQ(ui.tbFocus->isHidden(), !ui.pcFormatTabs->isHidden());
    // Compares the whole file byte for byte after all the clicks, the format tabs' extra two
    // included.
    EXPECT_EQ(testenv::readFile(QString::fromStdString(st.settingsFile())), fileBefore) << "toggles write nothing";
}

TEST(SettingsToggles, WordWrapKeepsTheZoom)
{
    OptionsStudio st;
    TChapterEditor* editor = st.w.ui.rtfEditor;
    // Set before the toggle so that a change of wrap mode that reset the zoom would be noticed.
    editor->SetZoomFactor(2.0);
    // Compared with NoWrap rather than with one wrapping mode, so any kind of wrapping counts as
    // on.
    const bool wrapped = editor->lineWrapMode() != QTextEdit::NoWrap;
    st.act("actSettingsWordWrap")->trigger();
    EXPECT_EQ(editor->lineWrapMode() != QTextEdit::NoWrap, !wrapped);
    EXPECT_EQ(st.w.prefs().Settings.WordWrap, !wrapped);
    EXPECT_DOUBLE_EQ(editor->ZoomFactor(), 2.0);
}

TEST(SettingsToggles, WordCountTogglesReachTheCountAtOnce)
{
    OptionsStudio st;
    const std::string text = "one two [SCENE]three four[/SCENE] five";
    // The counter's own figure is the baseline: five words with the scene's two, three without
    // them.
    const int withScene = st.w.reports().CountWords(text);
    st.act("actSettingDontIncludeSCENETag")->trigger();
    EXPECT_TRUE(st.w.prefs().Settings.DontIncludeSceneTag);
    EXPECT_LT(st.w.reports().CountWords(text), withScene);
    st.act("actSettingDontIncludeSCENETag")->trigger();
    EXPECT_EQ(st.w.reports().CountWords(text), withScene);
    st.act("actSettingsZizaValues")->trigger();
    // The two copies of the setting are compared with each other, so the check holds whether the
    // toggle started on or off.
    EXPECT_EQ(st.w.reports().CountSettings.IncludeZizaValues, st.w.prefs().Settings.IncludeZizaValues);
}

TEST(SettingsToggles, WordCountTogglesRecountTheListAndTheHeadersAtOnce)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open({{testGuid(1), {"one two [SCENE]three four[/SCENE] five"}, "Title=One\r\n"},
                        {testGuid(2), {"[SCENE]six[/SCENE] seven"}, "Title=Two\r\n"}}));
    // The chapter header gives the count of the chapter on show, so the first one is opened before
    // any figure is read.
    s.show(0);
    // Runs the counts tick by hand once, to fill in the starting figures.
    s.w.reports().tmrUpdateCountsTimer();
    // In order: project total, chapter on show, first row, second row.
    const auto shown = [&s] {
        return QStringList{s.w.ui.hdrProject->sectionText(0), s.w.ui.hdrChapter->sectionText(2), s.row(0)->text(1),
                           s.row(1)->text(1)};
    };
    // 5 words in One and 2 in Two make 7. The parentheses keep the macro from splitting the list
    // at its commas.
    EXPECT_EQ(shown(), (QStringList{"7", "5", "5", "2"}));
    // No counts tick runs in between: the toggle itself brings every figure up to date.
    s.w.tmrUpdateCounts->stop();
    s.w.action(QStringLiteral("actSettingDontIncludeSCENETag"))->trigger();
    // Without scene text One loses "three four" and keeps 3, Two loses "six" and keeps 1, so the
    // project total is 4.
    EXPECT_EQ(shown(), (QStringList{"4", "3", "3", "1"}));
    s.w.action(QStringLiteral("actSettingDontIncludeSCENETag"))->trigger();
    EXPECT_EQ(shown(), (QStringList{"7", "5", "5", "2"}));
}

TEST(SettingsToggles, ColouringTogglesCannotBeExecuted)
{
    OptionsStudio st;
    for (const char* name : {"actSettingsSyntax", "actSettingsWYG"}) {
        QAction* a = st.act(name);
        const bool was = a->isChecked();
        // Runs the controls tick by hand, so the actions are in the state it gives them before one
        // is triggered.
        st.w.tmrUpdateControlsTimer();
        a->trigger();
        // A checkable action that did run would have flipped its check mark, so an unchanged mark
        // shows that the trigger was ignored.
        EXPECT_EQ(a->isChecked(), was) << name;
    }
}
