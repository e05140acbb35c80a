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
    TSettings& s = main_.Settings;
    s.AutoSave = isChecked(main_, "actSettingsAutoSave");
    s.AutoBackup = isChecked(main_, "actSettingsAutoBackup");
    s.SaveToProject = isChecked(main_, "actSettingsSaveToProject");
    s.AutoTrimAndTidy = isChecked(main_, "actSettingsAutoTrimAndTidy");
    s.ChangePanel = isChecked(main_, "actSettingsChangePanel");
    s.NameCapRunAfterQuick = isChecked(main_, "actSettingsNameCap");
}

void OptionsFront::actSettingsOpenOnExportExecute()
{
    main_.Settings.AutoOpenOnExport = isChecked(main_, "actSettingsOpenOnExport");
}

void OptionsFront::actSettingsRefreshReportsExecute()
{
    main_.Settings.UpdateCILOND = isChecked(main_, "actSettingsRefreshReports");
}

void OptionsFront::actSettingsCountToggleExecute()
{
    main_.Settings.DontIncludeSceneTag = isChecked(main_, "actSettingDontIncludeSCENETag");
    main_.Settings.IncludeZizaValues = isChecked(main_, "actSettingsZizaValues");
    // The counts change at once, not at the next counts tick: the list, then the headers and goals.
    main_.reports().applySettings(main_.Settings);
    main_.chapters().actContentRefreshChapterListExecute();
    main_.reports().tmrUpdateCountsTimer();
}

void OptionsFront::actSettingsBlackBoxExecute()
{
    main_.Settings.EnableBlackBox = isChecked(main_, "actSettingsBlackBox");
}

void OptionsFront::actSettingsRibbonExecute()
{
    main_.Settings.VisibleRibbon = isChecked(main_, "actSettingsRibbon");
    main_.ui.spkMain->setVisible(main_.Settings.VisibleRibbon);
}

void OptionsFront::actSettingsToolBarExecute()
{
    main_.Settings.Quick = isChecked(main_, "actSettingsToolBar");
    main_.ui.tbQuick->setVisible(main_.Settings.Quick);
}

void OptionsFront::actSettingsQSearchExecute()
{
    main_.Settings.QSearch = isChecked(main_, "actSettingsQSearch");
    main_.ui.pnlQSearch->setVisible(main_.Settings.QSearch);
}

void OptionsFront::actSettingsFormatTabsExecute()
{
    main_.Settings.ToggleFormatTabs = isChecked(main_, "actSettingsFormatTabs");
    main_.ui.pcFormatTabs->setVisible(main_.Settings.ToggleFormatTabs);
    main_.ui.tbFocus->setVisible(!main_.Settings.ToggleFormatTabs);
}

void OptionsFront::actSettingsGoalsExecute()
{
    // The panel's visibility is the setting; the check mark follows it.
    QWidget* goals = main_.ui.pnlGoals;
    goals->setVisible(goals->isHidden());
    main_.Settings.GoalsPanel = !goals->isHidden();
    if (QAction* a = main_.action(QStringLiteral("actSettingsGoals")))
        a->setChecked(main_.Settings.GoalsPanel);
}

void OptionsFront::actSettingsSceneExecute()
{
    main_.Settings.ViewSceneSelector = isChecked(main_, "actSettingsScene");
    main_.ui.pnlScene->setVisible(main_.Settings.ViewSceneSelector);
}

void OptionsFront::actSettingsViewSceneBarExecute()
{
    main_.Settings.ViewSceneProgressBar = isChecked(main_, "actSettingsViewSceneBar");
    main_.ui.pbarScene->setVisible(main_.Settings.ViewSceneProgressBar);
}

void OptionsFront::actSettingsWordWrapExecute()
{
    // Switching the wrap resets the editor's zoom: keep it.
    TChapterEditor* editor = main_.ui.rtfEditor;
    const double zoom = editor->ZoomFactor();
    main_.Settings.WordWrap = isChecked(main_, "actSettingsWordWrap");
    editor->SetWrapMode(main_.Settings.WordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    editor->viewport()->update();
    QApplication::processEvents();
    editor->SetZoomFactor(zoom);
    editor->viewport()->update();
    QApplication::processEvents();
}
