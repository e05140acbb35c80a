// The settings toggles: checkable actions whose check mark has flipped when these run.
#include "options/OptionsFront.h"

#include "window/Ribbon.h"
#include "window/uMain.h"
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

bool isChecked(const TfrmMain& m, const char* name)
{
    const QAction* a = m.action(QLatin1String(name));
    return a && a->isChecked();
}

} // namespace

void OptionsFront::actSettingsPlainExecute()
{
    TSettings& s = main_.prefs().Settings;
    s.AutoSave = isChecked(main_, "actSettingsAutoSave");
    s.AutoBackup = isChecked(main_, "actSettingsAutoBackup");
    s.SaveToProject = isChecked(main_, "actSettingsSaveToProject");
    s.AutoTrimAndTidy = isChecked(main_, "actSettingsAutoTrimAndTidy");
    s.ChangePanel = isChecked(main_, "actSettingsChangePanel");
    s.NameCapRunAfterQuick = isChecked(main_, "actSettingsNameCap");
}

void OptionsFront::actSettingsOpenOnExportExecute()
{
    main_.prefs().Settings.AutoOpenOnExport = isChecked(main_, "actSettingsOpenOnExport");
}

void OptionsFront::actSettingsRefreshReportsExecute()
{
    main_.prefs().Settings.UpdateCILOND = isChecked(main_, "actSettingsRefreshReports");
}

void OptionsFront::actSettingsCountToggleExecute()
{
    main_.prefs().Settings.DontIncludeSceneTag = isChecked(main_, "actSettingDontIncludeSCENETag");
    main_.prefs().Settings.IncludeZizaValues = isChecked(main_, "actSettingsZizaValues");
    // The counts change at once, not at the next counts tick: the list, then the headers and goals.
    main_.reports().applySettings(main_.prefs().Settings);
    main_.chapters().actContentRefreshChapterListExecute();
    main_.reports().tmrUpdateCountsTimer();
}

void OptionsFront::actSettingsBlackBoxExecute()
{
    main_.prefs().Settings.EnableBlackBox = isChecked(main_, "actSettingsBlackBox");
}

void OptionsFront::actSettingsRibbonExecute()
{
    main_.prefs().Settings.VisibleRibbon = isChecked(main_, "actSettingsRibbon");
    main_.ui.spkMain->setVisible(main_.prefs().Settings.VisibleRibbon);
}

void OptionsFront::actSettingsToolBarExecute()
{
    main_.prefs().Settings.Quick = isChecked(main_, "actSettingsToolBar");
    main_.ui.tbQuick->setVisible(main_.prefs().Settings.Quick);
}

void OptionsFront::actSettingsQSearchExecute()
{
    main_.prefs().Settings.QSearch = isChecked(main_, "actSettingsQSearch");
    main_.ui.pnlQSearch->setVisible(main_.prefs().Settings.QSearch);
}

void OptionsFront::actSettingsFormatTabsExecute()
{
    main_.prefs().Settings.ToggleFormatTabs = isChecked(main_, "actSettingsFormatTabs");
    main_.ui.pcFormatTabs->setVisible(main_.prefs().Settings.ToggleFormatTabs);
    main_.ui.tbFocus->setVisible(!main_.prefs().Settings.ToggleFormatTabs);
}

void OptionsFront::actSettingsGoalsExecute()
{
    // The panel's visibility is the setting; the check mark follows it.
    QWidget* goals = main_.ui.pnlGoals;
    goals->setVisible(goals->isHidden());
    main_.prefs().Settings.GoalsPanel = !goals->isHidden();
    if (QAction* a = main_.action(QStringLiteral("actSettingsGoals")))
        a->setChecked(main_.prefs().Settings.GoalsPanel);
}

void OptionsFront::actSettingsSceneExecute()
{
    main_.prefs().Settings.ViewSceneSelector = isChecked(main_, "actSettingsScene");
    main_.ui.pnlScene->setVisible(main_.prefs().Settings.ViewSceneSelector);
}

void OptionsFront::actSettingsViewSceneBarExecute()
{
    main_.prefs().Settings.ViewSceneProgressBar = isChecked(main_, "actSettingsViewSceneBar");
    main_.ui.pbarScene->setVisible(main_.prefs().Settings.ViewSceneProgressBar);
}

void OptionsFront::actSettingsWordWrapExecute()
{
    // Switching the wrap resets the editor's zoom: keep it.
    TChapterEditor* editor = main_.ui.rtfEditor;
    const double zoom = editor->ZoomFactor();
    main_.prefs().Settings.WordWrap = isChecked(main_, "actSettingsWordWrap");
    editor->SetWrapMode(main_.prefs().Settings.WordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    editor->viewport()->update();
    QApplication::processEvents();
    editor->SetZoomFactor(zoom);
    editor->viewport()->update();
    QApplication::processEvents();
}
