// The settings toggles: checkable actions whose check mark has flipped when these run.
#include "options/OptionsFront.h"

#include "window/Ribbon.h"
#include "core/ProgramSettings.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChaptersFront.h"
#include "reports/ReportsFront.h"

#include <QAction>
#include <QProgressBar>
#include <QApplication>
#include <QTabWidget>
#include <QToolBar>
#include <QWidget>

namespace {

// A null action reads as unchecked, so the callers can pass on the result of action() without a
// test.
bool isChecked(const QAction* a) { return a && a->isChecked(); }

} // namespace

// Serves six toggles at once: whichever was clicked, all six settings are taken again from their
// check marks, so the handler need not know its sender.
void OptionsFront::actSettingsPlainExecute()
{
    TSettings& s = prefs().Settings;
    s.AutoSave = isChecked(action("actSettingsAutoSave"));
    s.AutoBackup = isChecked(action("actSettingsAutoBackup"));
    s.SaveToProject = isChecked(action("actSettingsSaveToProject"));
    s.AutoTrimAndTidy = isChecked(action("actSettingsAutoTrimAndTidy"));
    s.ChangePanel = isChecked(action("actSettingsChangePanel"));
    s.NameCapRunAfterQuick = isChecked(action("actSettingsNameCap"));
}

void OptionsFront::actSettingsOpenOnExportExecute()
{
    prefs().Settings.AutoOpenOnExport = isChecked(action("actSettingsOpenOnExport"));
}

void OptionsFront::actSettingsRefreshReportsExecute()
{
    prefs().Settings.UpdateCILOND = isChecked(action("actSettingsRefreshReports"));
}

void OptionsFront::actSettingsCountToggleExecute()
{
    prefs().Settings.DontIncludeSceneTag = isChecked(action("actSettingDontIncludeSCENETag"));
    prefs().Settings.IncludeZizaValues = isChecked(action("actSettingsZizaValues"));
    // The counts change at once, not at the next counts tick: the list, then the headers and goals.
    reports().applySettings(prefs().Settings);
    // Both refreshes come after applySettings, because the reports have to know the new flags
    // before the counts are made again. The timer's handler is called directly to do its work now.
    chapters().actContentRefreshChapterListExecute();
    reports().tmrUpdateCountsTimer();
}

void OptionsFront::actSettingsBlackBoxExecute()
{
    prefs().Settings.EnableBlackBox = isChecked(action("actSettingsBlackBox"));
}

void OptionsFront::actSettingsRibbonExecute()
{
    prefs().Settings.VisibleRibbon = isChecked(action("actSettingsRibbon"));
    // Visibility is taken from the setting just stored, so the two cannot differ. The tool bar,
    // quick search and scene toggles below work the same way.
    ribbon()->setVisible(prefs().Settings.VisibleRibbon);
}

void OptionsFront::actSettingsToolBarExecute()
{
    prefs().Settings.Quick = isChecked(action("actSettingsToolBar"));
    quickToolBar()->setVisible(prefs().Settings.Quick);
}

void OptionsFront::actSettingsQSearchExecute()
{
    prefs().Settings.QSearch = isChecked(action("actSettingsQSearch"));
    quickSearchPanel()->setVisible(prefs().Settings.QSearch);
}

void OptionsFront::actSettingsFormatTabsExecute()
{
    prefs().Settings.ToggleFormatTabs = isChecked(action("actSettingsFormatTabs"));
    formatTabs()->setVisible(prefs().Settings.ToggleFormatTabs);
    // The focus tool bar is the counterpart of the format tabs: showing one hides the other.
    focusToolBar()->setVisible(!prefs().Settings.ToggleFormatTabs);
}

void OptionsFront::actSettingsGoalsExecute()
{
    // The panel's visibility is the setting; the check mark follows it.
    QWidget* goals = goalsPanel();
    // isHidden tells whether the panel itself was hidden. isVisible would also be false while a
    // parent is not on screen, and the toggle would then go the wrong way.
    goals->setVisible(goals->isHidden());
    prefs().Settings.GoalsPanel = !goals->isHidden();
    // Setting the mark from code does not emit triggered, only toggled when it changes.
    if (QAction* a = action("actSettingsGoals"))
        a->setChecked(prefs().Settings.GoalsPanel);
}

void OptionsFront::actSettingsSceneExecute()
{
    prefs().Settings.ViewSceneSelector = isChecked(action("actSettingsScene"));
    scenePanel()->setVisible(prefs().Settings.ViewSceneSelector);
}

void OptionsFront::actSettingsViewSceneBarExecute()
{
    prefs().Settings.ViewSceneProgressBar = isChecked(action("actSettingsViewSceneBar"));
    sceneProgressBar()->setVisible(prefs().Settings.ViewSceneProgressBar);
}

void OptionsFront::actSettingsWordWrapExecute()
{
    // Switching the wrap resets the editor's zoom: keep it.
    TChapterEditor* editor = chapterEditor();
    // Has to be read before SetWrapMode, after which the old factor is lost.
    const double zoom = editor->ZoomFactor();
    prefs().Settings.WordWrap = isChecked(action("actSettingsWordWrap"));
    editor->SetWrapMode(prefs().Settings.WordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    editor->viewport()->update();
    // Lets the events queued by the new wrap mode run first, so that they do not come after the
    // zoom is restored.
    QApplication::processEvents();
    editor->SetZoomFactor(zoom);
    editor->viewport()->update();
    // Gets the editor repainted at the restored zoom before the handler returns.
    QApplication::processEvents();
}
