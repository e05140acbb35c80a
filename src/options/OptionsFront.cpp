#include "options/OptionsFront.h"

#include "core/FileRoutines.h"
#include "core/SettingsEdit.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/WriterLabel.h"
#include "window/uNotify.h"
#include "chapters/ChapterEditor.h"
#include "chapters/Proofing.h"
#include "core/WordLists.h"
#include "options/MacroSets.h"
#include "options/OptionsListPages.h"
#include "options/OptionsPresets.h"
#include "options/OptionsPublisherPage.h"
#include "options/OptionsTransfer.h"
#include "projects/FtpSettings.h"
#include "reports/ReportsFront.h"
#include "options/uDLGOptions.h"
#include "platform/Modal.h"
#include "platform/Str.h"

#include <QCoreApplication>
#include <QLabel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>

#include <cmath>
#include <optional>
#include <QToolBar>

#include <algorithm>

namespace {

bool isChecked(const TfrmMain& m, const char* name)
{
    const QAction* a = m.action(QLatin1String(name));
    return a && a->isChecked();
}

void setChecked(TfrmMain& m, const char* name, bool on)
{
    if (QAction* a = m.action(QLatin1String(name)))
        a->setChecked(on);
}

} // namespace

OptionsFront::OptionsFront(TfrmMain& main) : main_(main) {}

TOpenWork& OptionsFront::work() const { return main_.work(); }

QWidget* OptionsFront::window() const { return &main_; }

QAction* OptionsFront::action(const char* name) const { return main_.action(QLatin1String(name)); }

TProgramSettings& OptionsFront::prefs() const { return main_.prefs(); }

ReportsFront& OptionsFront::reports() const { return main_.reports(); }

ChaptersFront& OptionsFront::chapters() const { return main_.chapters(); }

TRibbon* OptionsFront::ribbon() const { return main_.ui.spkMain; }

QToolBar* OptionsFront::quickToolBar() const { return main_.ui.tbQuick; }

QToolBar* OptionsFront::focusToolBar() const { return main_.ui.tbFocus; }

QWidget* OptionsFront::quickSearchPanel() const { return main_.ui.pnlQSearch; }

QTabWidget* OptionsFront::formatTabs() const { return main_.ui.pcFormatTabs; }

QWidget* OptionsFront::goalsPanel() const { return main_.ui.pnlGoals; }

QWidget* OptionsFront::scenePanel() const { return main_.ui.pnlScene; }

QProgressBar* OptionsFront::sceneProgressBar() const { return main_.ui.pbarScene; }

TChapterEditor* OptionsFront::chapterEditor() const { return main_.ui.rtfEditor; }

void OptionsFront::init()
{
    initMacros();
    const std::pair<const char*, void (OptionsFront::*)()> commands[] = {
        {"actApplicationSettings", &OptionsFront::actApplicationSettingsExecute},
        {"actToolsPublisherManager", &OptionsFront::actToolsPublisherManagerExecute},
        {"actSettingsAutoSave", &OptionsFront::actSettingsPlainExecute},
        {"actSettingsAutoBackup", &OptionsFront::actSettingsPlainExecute},
        {"actSettingsSaveToProject", &OptionsFront::actSettingsPlainExecute},
        {"actSettingsAutoTrimAndTidy", &OptionsFront::actSettingsPlainExecute},
        {"actSettingsNameCap", &OptionsFront::actSettingsPlainExecute},
        {"actSettingsViewSceneBar", &OptionsFront::actSettingsViewSceneBarExecute},
        {"actSettingsChangePanel", &OptionsFront::actSettingsPlainExecute},
        {"actSettingsOpenOnExport", &OptionsFront::actSettingsOpenOnExportExecute},
        {"actSettingsRefreshReports", &OptionsFront::actSettingsRefreshReportsExecute},
        {"actSettingDontIncludeSCENETag", &OptionsFront::actSettingsCountToggleExecute},
        {"actSettingsZizaValues", &OptionsFront::actSettingsCountToggleExecute},
        {"actSettingsBlackBox", &OptionsFront::actSettingsBlackBoxExecute},
        {"actSettingsRibbon", &OptionsFront::actSettingsRibbonExecute},
        {"actSettingsToolBar", &OptionsFront::actSettingsToolBarExecute},
        {"actSettingsQSearch", &OptionsFront::actSettingsQSearchExecute},
        {"actSettingsFormatTabs", &OptionsFront::actSettingsFormatTabsExecute},
        {"actSettingsGoals", &OptionsFront::actSettingsGoalsExecute},
        {"actSettingsScene", &OptionsFront::actSettingsSceneExecute},
        {"actSettingsWordWrap", &OptionsFront::actSettingsWordWrapExecute},
    };
    for (const auto& [name, handler] : commands) {
        if (QAction* a = main_.action(QLatin1String(name))) {
            QObject::connect(a, &QAction::triggered, &main_, [this, h = handler] { (this->*h)(); });
            a->setEnabled(true);
        }
    }
    // The colouring toggles cannot be executed: the tag colouring only reads their check marks.
    for (const char* name : {"actSettingsSyntax", "actSettingsWYG"})
        if (QAction* a = main_.action(QLatin1String(name))) {
            a->setEnabled(false);
            a->setVisible(false);
        }
}

void OptionsFront::collectCheckMarks(TSettings& s) const
{
    s.AutoSave = isChecked(main_, "actSettingsAutoSave");
    s.AutoBackup = isChecked(main_, "actSettingsAutoBackup");
    s.AutoCorrect = isChecked(main_, "actSettingsAutoCorrect");
    s.SaveToProject = isChecked(main_, "actSettingsSaveToProject");
    s.VisibleRibbon = isChecked(main_, "actSettingsRibbon");
    s.ToggleFormatTabs = isChecked(main_, "actSettingsFormatTabs");
    // The editor's base look is what the editor page shows (a theme from the menu may have changed it).
    const TChapterEditor& ed = *main_.ui.rtfEditor;
    s.WordWrap = ed.lineWrapMode() != QTextEdit::NoWrap;
    if (!ed.FontName().empty())
        s.Font_Name = ed.FontName();
    if (ed.FontSize() > 0)
        s.Font_Size = static_cast<int>(std::lround(ed.FontSize()));
    s.Font_ColorFG = ed.FontColor();
    s.Font_ColorBG = ed.BackgroundColor();
}

void OptionsFront::actToolsPublisherManagerExecute()
{
    // The dialog's creation runs its FormCreate; nothing of the settings goes in or out here.
    TfrmDLGOptions dlg(main_.prefs().SettingsIni(), main_.prefs().Paths.BlackBoxDir, &main_);
    auto* page = new TPublisherPage(dlg, main_.prefs().SettingsIni());
    dlg.showSinglePage(pgPublisherManager);
    page->LoadPublisherList();
    QCoreApplication::processEvents();
    if (platform::showModal(dlg) == QDialog::Accepted)
        page->SavePublisherList();
}

void OptionsFront::actApplicationSettingsExecute()
{
    TProgramSettings& prefs = main_.prefs();
    TSettings s = prefs.Settings;
    collectCheckMarks(s);
    // The dialog shows what another running copy of the program wrote of a setting this session
    // left alone; OK takes it in.
    std::optional<TSettings> asRead;
    if (prefs.AsRead) {
        asRead = prefs.AsRead->Settings;
        TakeInSettings(s, *asRead, prefs.SettingsIni(), prefs.AsRead->Context);
    }
    TfrmDLGOptions dlg(prefs.SettingsIni(), prefs.Paths.BlackBoxDir, &main_);
    TOptionsFileValues f;
    {
        TBigIniFile& ini = prefs.SettingsIni();
        f = ReadOptionsFileValues(ini);
        FillPublisherRows(dlg, ini);
        FillStoredLists(dlg, ini);
    }
    auto* themes = new TThemePage(dlg, prefs.SettingsIni());
    AttachListPages(dlg);
    new TPublisherPage(dlg, prefs.SettingsIni());
    auto* styles = new TStylePage(dlg, prefs.SettingsIni());
    FillOptionsDialog(dlg, s, f);
    FillQuickCorrectRows(dlg, prefs.QuickCorrectList);
    if (prefs.WordLists)
        FillDictionaryItems(dlg, prefs.WordLists->WordList());
    dlg.ExportDir = main_.work().ProjectExportDir;
    dlg.WordLists = prefs.WordLists.get();
    dlg.WebSearchAddress = TLookupAddresses::Read(prefs.SettingsIni()).Search;

    // What the dialog shows, as its OK writes it: OK writes only what the writer changes of it, so
    // that what another copy writes while the dialog is open stays. The settings as this session
    // last read or wrote them stand for what is shown: a setting this session changed since is its
    // own change and goes with OK, and so does what the dialog corrects of what it was given.
    TSettingsEdit edit(prefs.SettingsIni());
    const TOptionsFileValues shownFile = f;
    {
        TBigIniFile rendered{std::string()};
        WriteOptionsValues(rendered, asRead ? *asRead : s, shownFile);
        WriteStoredLists(dlg, rendered);
        edit.NoteShown(rendered);
    }
    const TStrings wordsShown = DictionaryItems(dlg);

    const int result = platform::showModal(dlg);
    // The word-list pages' file dialogs move the export folder whatever the result.
    main_.work().ProjectExportDir = dlg.ExportDir;
    if (result != QDialog::Accepted)
        return;
    // Only a selected theme is saved: saving none would reset the editor values OK is about to take.
    if (const int theme = dlg.ctl<QComboBox>("cboEditorTheme")->currentIndex(); theme >= 0)
        themes->SaveEditorTheme(theme);
    if (const int style = dlg.ctl<QComboBox>("cboChapterStyles")->currentIndex(); style >= 0)
        styles->SaveChapterStyle(style);
    ReadOptionsDialog(dlg, s, f);
    s.CurrentDir = AddBackslash(S(QDir::currentPath()));
    applyOptions(s);
    if (asRead)
        prefs.AsRead->Settings = *asRead;

    WriteStoredLists(dlg, edit.Edited());
    WriteOptionsValues(edit.Edited(), s, f);
    edit.Lay();
    TBigIniFile& ini = prefs.SettingsIni();
    // Stored protected, the user name is compared as typed.
    const bool credentialStored =
        f.FtpUserName == shownFile.FtpUserName || WriteStoredCredential(ini, "Dialogs", "FTP_Username", f.FtpUserName);
    // A write that could not be made is said where every write of the settings is.
    ini.UpdateFile();
    if (!credentialStored)
        NotifyWarning("The FTP user name could not be stored protected and was left empty.");

    saveQuickCorrect(QuickCorrectShown(dlg), QuickCorrectLines(dlg));
    saveDictionary(wordsShown, DictionaryItems(dlg));
}

void OptionsFront::applyOptions(const TSettings& s)
{
    main_.prefs().Settings = s;
    TSettings& m = main_.prefs().Settings;
    TMainUi& ui = main_.ui;
    setChecked(main_, "actSettingsAutoSave", s.AutoSave);
    setChecked(main_, "actSettingsAutoCorrect", s.AutoCorrect);
    setChecked(main_, "actSettingsRefreshReports", s.UpdateCILOND);
    setChecked(main_, "actSettingsOpenOnExport", s.AutoOpenOnExport);
    setChecked(main_, "actSettingsZizaValues", s.IncludeZizaValues);
    setChecked(main_, "actSettingsBlackBox", s.EnableBlackBox);
    setChecked(main_, "actSettingsSaveToProject", s.SaveToProject);
    setChecked(main_, "actSettingsAutoBackup", s.AutoBackup);
    setChecked(main_, "actSettingsWordWrap", s.WordWrap);
    setChecked(main_, "actSettingDontIncludeSCENETag", s.DontIncludeSceneTag);
    setChecked(main_, "actSettingsViewSceneBar", s.ViewSceneProgressBar);
    ui.pbarScene->setVisible(s.ViewSceneProgressBar);
    // The word count reads its own copy of the two counting switches.
    main_.reports().applySettings(s);
    ui.pcFormatTabs->setVisible(s.ToggleFormatTabs);
    ui.tbFocus->setVisible(!s.ToggleFormatTabs);

    // The editor's base look (its zoom stays) and the panels that take its colours.
    ui.rtfEditor->SetWrapMode(s.WordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    ui.rtfEditor->SetEditorFont(s.Font_Name, s.Font_Size > 0 ? s.Font_Size : 12, s.Font_ColorFG);
    ui.rtfEditor->SetBackgroundColor(s.Font_ColorBG);
    QPalette nav = ui.pnlFocusNav->palette();
    nav.setColor(QPalette::Window, ToQColor(s.Font_ColorBG));
    nav.setColor(QPalette::WindowText, ToQColor(s.Font_ColorFG));
    ui.pnlFocusNav->setAutoFillBackground(true);
    ui.pnlFocusNav->setPalette(nav);
    ui.tsChapterTitle_Nav->setPalette(nav);
    QPalette scenes = ui.lbSceneSelector->palette();
    scenes.setColor(QPalette::Base, ToQColor(s.Font_ColorBG));
    scenes.setColor(QPalette::Text, ToQColor(s.Font_ColorFG));
    ui.lbSceneSelector->setPalette(scenes);

    const TTimerSetup timed = TimedBackupTimerSetup(s.EnabledTimedBU, s.TimedInt);
    if (timed.Enabled) {
        main_.tmrTimedBU->setInterval(timed.IntervalMs);
        main_.tmrTimedBU->start();
    } else {
        main_.tmrTimedBU->stop();
    }
    // No FTP interval, no FTP backup; the switch reaches the file at shut-down.
    if (s.FTPInterval <= 0)
        m.EnableFTPBackup = false;
    else
        main_.tmrFTP->setInterval(MinutesToMs(s.FTPInterval));
    const TTimerSetup autoSave = AutoSaveTimerSetup(s.AutoSaveTimer);
    if (autoSave.Enabled) {
        main_.tmrAutoSave->setInterval(autoSave.IntervalMs);
        main_.tmrAutoSave->start();
    } else {
        main_.tmrAutoSave->stop();
    }
}

void OptionsFront::saveQuickCorrect(TStrings shown, TStrings lines)
{
    // A page the writer left as shown writes nothing: the order of its rows is the page's own, and
    // what it cannot show is not its to write.
    TStrings before = shown, after = lines;
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    if (before != after)
        main_.prefs().WriteQuickCorrect(std::move(shown), std::move(lines));
}

void OptionsFront::saveDictionary(const TStrings& shown, TStrings words)
{
    // An unchanged list is not rewritten: a dictionary that failed to load must not be emptied.
    if (!main_.prefs().WordLists || words == shown)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    wordlists::SortCaseInsensitive(words);
    main_.prefs().WriteDictionary(shown, std::move(words));
    QApplication::restoreOverrideCursor();
    main_.ui.rtfEditor->viewport()->update();
}

void OptionsFront::ShowBlackBoxPage()
{
    TfrmDLGOptions dlg(main_.prefs().SettingsIni(), main_.prefs().Paths.BlackBoxDir, &main_);
    dlg.showSinglePage(pgBlackBox);
    // Shown as it stands; switched in Settings, since nothing here is carried back.
    auto* enabled = dlg.ctl<QCheckBox>("chkGeneral_BlackBox");
    enabled->setChecked(main_.prefs().Settings.EnableBlackBox);
    enabled->setEnabled(false);
    enabled->setToolTip(QStringLiteral("Switch the black box on or off in Settings"));
    platform::showModal(dlg);
}
