// Start-up of the main window: splash, settings folder, first-run copies, settings, word lists.
#include "core/FileRoutines.h"
#include "core/ProgramFolder.h"
#include "window/Ribbon.h"
#include "core/SettingsSession.h"
#include "window/uMain.h"
#include "window/WriterLabel.h"
#include "window/uNotify.h"
#include "window/uSplash.h"
#include "window/uWarning.h"
#include "chapters/ChapterEditor.h"
#include "work/ChapterStore.h"
#include "chapters/ChaptersFront.h"
#include "core/WordLists.h"
#include "projects/ProjectsFront.h"
#include "projects/SideDocumentCheck.h"
#include "tools/ToolDocumentCopies.h"
#include "reports/ReportsFront.h"
#include "platform/Clock.h"
#include "platform/Str.h"

#include <QLabel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QListWidget>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QToolBar>
#include <QToolButton>

// Holds the options for the whole run in a function-local static, built at the first call.
// FormCreate reads showSplash and splashPauseMs from it, so a caller that wants other values must
// set them through this reference before FormCreate runs.
TStartupOptions& TfrmMain::startupOptions()
{
    static TStartupOptions options;
    return options;
}

namespace {

bool exists(const std::string& path) { return QFileInfo::exists(Q(path)); }

// A missing source is passed over without a word. The target is then still missing, and FormCreate
// tells the user when it comes to read that word list.
void copyKeepingTime(const std::string& from, const std::string& to)
{
    if (exists(from))
        CopyFileKeepTime(from, to);
}

// Blocks the caller but not the program: the local event loop goes on painting and running timers
// until the single shot ends it. Handlers can therefore run in the middle of FormCreate. Zero or
// less returns at once, without handling events.
void pause(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// An action the window does not have is skipped. QAction::setChecked emits toggled on a change but
// never triggered, so applySettings sets the matching widgets itself instead of counting on a
// handler of the action.
void setChecked(TfrmMain& w, const char* action, bool on)
{
    if (QAction* a = w.action(QLatin1String(action)))
        a->setChecked(on);
}

} // namespace

// The order matters: folders and first-run copies come before the settings, the settings before
// applySettings, and the word lists only after their files had a chance to be copied. Failures
// found on the way are kept and told near the end, once the window is set up.
void TfrmMain::FormCreate()
{
    const TStartupOptions& options = startupOptions();
    // Events are handled during the splash and its pause, so a running timer could fire before
    // settings and word lists exist.
    tmrUpdate->stop();

    // Splash window with its five steps.
    TfrmSplash* splash = nullptr;
    if (options.showSplash) {
        splash = new TfrmSplash(this);
        splash->show();
        QApplication::processEvents();
    }
    splash_ = splash;
    // Looks at splash_ at each call, so the steps can be reported the same way when no splash is
    // shown.
    auto progress = [this](int step) {
        if (splash_)
            splash_->SetProgress(step);
    };
    pause(options.splashPauseMs);

    StartupPending = true;
    progress(1);
    ui.pcProject->setCurrentIndex(0);

    // The program's sound folder; a read-only installation simply keeps what it has.
    QDir().mkpath(Q(ProgramSoundsDir()));

    // Comes before the copies and StartSettings, which work with files at these paths.
    prefs().Paths.CreateFolders();

    // First run: the word lists come from the program's data folder.
    if (!exists(prefs().Paths.AutoCorrectFileName))
        copyKeepingTime(ProgramDataFile("AutoCorrect.lst"), prefs().Paths.AutoCorrectFileName);
    // Copied only when missing, so a dictionary the user already has is never overwritten here.
    if (!exists(prefs().Paths.DictionaryFileName))
        copyKeepingTime(ProgramDataFile("quillaro.dict"), prefs().Paths.DictionaryFileName);

    // The result outlives this step: FirstRun is used at once, while CopiesFailed, Cut and Found
    // wait for the messages at the end.
    const TSettingsStart settingsStart = StartSettings(prefs(), TSettingsContext::ForCurrentUser(prefs().Paths));
    std::string copiesFailed = settingsStart.CopiesFailed;
    if (settingsStart.FirstRun)
        PlaySoundFile(ProgramSoundsDir() + "Welcome to Quillaro.wav");
    applySettings();
    progress(2);

    // No work open: the silent form of the New command.
    SilentNew = true;
    projects().actFileNewExecute();
    SilentNew = false;
    // Set after the New command, so whatever that command left here does not count.
    CurrentChapterIndex = -1;
    ui.nbProject->setCurrentIndex(5);
    const QDateTime now = platform::clock().now();
    // The start itself stands in for the last backup: started at 14:35 on the 7th, the work holds
    // hour 14 and day 7.
    work().LastBackupHour = now.time().hour();
    work().LastBackupDay = now.date().day();
    for (QToolButton* b : {ui.btnEditorOrg, ui.btnEditorDict, ui.btnEditorNotes, ui.btnEditorPlan})
        if (b)
            b->setVisible(prefs().Settings.MoreButtons);
    ui.pcFormatTabs->setCurrentIndex(0);

    // Quick-correct list.
    prefs().QuickCorrectList.clear();
    if (exists(prefs().Paths.AutoCorrectFileName)) {
        wordlists::ReadLines(prefs().Paths.AutoCorrectFileName, prefs().QuickCorrectList);
    } else {
        ShowWarning("Quillaro", "Auto Correct File Missing!");
    }
    progress(3);

    // Dictionary.
    if (!exists(prefs().Paths.DictionaryFileName))
        copyKeepingTime(ProgramDataFile("Quillaro.dict"), prefs().Paths.DictionaryFileName);
    // Built even when the dictionary file is missing, so the pointer is set from here until
    // FormClose resets it; only the loading depends on the file.
    prefs().WordLists = std::make_unique<TWordLists>(prefs().Paths.DictionaryFileName, prefs().Paths.CustomDictionaryFileName);
    if (exists(prefs().Paths.DictionaryFileName))
        prefs().WordLists->LoadUserDictionary();
    else
        ShowWarning("Quillaro", "Dictionary File Missing!");
    progress(4);

    LastActivityTick = platform::clock().tickCount();

    // The tool documents keep a copy of how they were at start, taken only from a document that
    // reads whole.
    for (const auto& [doc, kind] : {std::pair{prefs().Settings.IdeasFile, &IdeasDocumentKind()},
                                    std::pair{prefs().Settings.RegistryFile, &RegistryDocumentKind()}}) {
        // Both documents are tried, but only the first failure is kept. If the settings copy
        // failed earlier, its reason stays and a later one from the ideas document is dropped, so
        // the user gets a single notice.
        if (std::string why = TakeStartCopy(doc, *kind); !why.empty() && copiesFailed.empty())
            copiesFailed = why;
    }
    progress(5);
    if (!copiesFailed.empty())
        NotifyWarning("A start-up copy could not be made; the older copy is kept. " + copiesFailed);
    // The cut is marked as told only after the warning has been shown; an empty text means there
    // is nothing to tell.
    if (const std::string text = CutSettingsText(prefs().Paths.SettingsFileName, settingsStart.Cut); !text.empty()) {
        ShowWarning("Settings Cut Short", text);
        CutSettingsSaid(prefs().Paths.SettingsFileName);
    }
    if (!settingsStart.Found.empty())
        ShowWarning("Settings File", prefs().Paths.SettingsFileName + "\n\n" + settingsStart.Found);

    // Lets the splash show its last step for a moment. With splashPauseMs at 0 the argument is 0
    // and pause returns at once.
    pause(options.splashPauseMs > 0 ? 50 : 0);
    tmrUpdateControlsTimer();
    chapters().LoadCliches();
}

// Carries the stored settings into the window; collectSettings reads most of them back from the
// same actions and widgets at close. A toggle handled there but not set here would be saved with
// whatever state its action happened to have.
void TfrmMain::applySettings()
{
    TSettings& s = prefs().Settings;
    if (!s.CurrentDir.empty())
        QDir::setCurrent(Q(s.CurrentDir));

    setChecked(*this, "actSettingsQSearch", s.QSearch);
    ui.pnlQSearch->setVisible(s.QSearch);

    setChecked(*this, "actSettingsScene", s.ViewSceneSelector);
    ui.pnlScene->setMinimumHeight(0);
    // QSplitter fits these numbers to the space it has, so they act as proportions: a stored
    // height of 150 asks for 150 to 600, about a fifth. collectSettings stores the height only
    // while the panel is shown and above zero.
    ui.spltScene->setSizes({s.ScenePanelHeight, 600});
    ui.pnlScene->setVisible(s.ViewSceneSelector);

    setChecked(*this, "actSettingsFormatTabs", s.ToggleFormatTabs);
    ui.pcFormatTabs->setVisible(s.ToggleFormatTabs);
    // The focus bar and the format tabs take turns: exactly one of them is set visible.
    ui.tbFocus->setVisible(!s.ToggleFormatTabs);

    if (TRibbonPane* tools = ui.pnlTools)
        tools->setTag(s.ShowMoreTools);

    setChecked(*this, "actSettingsWYG", s.FormatedEditing);
    ui.pbarScene->hide();

    ui.pnlGoals->setVisible(s.GoalsPanel);
    setChecked(*this, "actSettingsGoals", s.GoalsPanel);

    tmrFTP->setInterval(FtpTimerIntervalMs(s.FTPInterval, tmrFTP->interval()));

    const TTimerSetup timed = TimedBackupTimerSetup(s.EnabledTimedBU, s.TimedInt);
    // An interval of zero or less leaves the timer's present one in place. It is set before the
    // start below, so the first period already has the right length.
    tmrTimedBU->setInterval(timed.IntervalMs > 0 ? timed.IntervalMs : tmrTimedBU->interval());
    timed.Enabled ? tmrTimedBU->start() : tmrTimedBU->stop();

    // move takes the position with the window frame, the same one x() and y() give
    // collectSettings, so the window does not creep between sessions.
    move(s.Left, s.Top);

    setChecked(*this, "actSettingsToolBar", s.Quick);
    ui.tbQuick->setVisible(s.Quick);
    setChecked(*this, "actSettingsWordWrap", s.WordWrap);
    ui.rtfEditor->SetWrapMode(s.WordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);

    // Through the editor's base look, which its zoom scales; a plain widget font would be lost at the first zoom.
    ui.rtfEditor->SetEditorFont(s.Font_Name, s.Font_Size > 0 ? s.Font_Size : 12, s.Font_ColorFG);
    ui.rtfEditor->SetBackgroundColor(s.Font_ColorBG);
    // Starts from the widget's own palette and changes two roles, leaving the others as they were.
    QPalette nav = ui.pnlFocusNav->palette();
    nav.setColor(QPalette::Window, ToQColor(s.Font_ColorBG));
    nav.setColor(QPalette::WindowText, ToQColor(s.Font_ColorFG));
    ui.pnlFocusNav->setAutoFillBackground(true);
    ui.pnlFocusNav->setPalette(nav);
    ui.tsChapterTitle_Nav->setPalette(nav);
    // An item view paints its background with Base and its items with Text, so the Window roles
    // used above would not colour this list.
    QPalette scenes = ui.lbSceneSelector->palette();
    scenes.setColor(QPalette::Base, ToQColor(s.Font_ColorBG));
    scenes.setColor(QPalette::Text, ToQColor(s.Font_ColorFG));
    ui.lbSceneSelector->setPalette(scenes);

    for (const std::string& dir : {s.ExportDir, s.MediaDir, s.DocumentDir, s.BackupDir, s.InterchangeDir})
        QDir().mkpath(Q(dir));
    // Replaces the CurrentDir set at the top. It follows the mkpath loop because changing to a
    // folder that does not exist fails; a relative folder in that loop is still resolved against
    // CurrentDir.
    QDir::setCurrent(Q(s.DocumentDir));
    work().ProjectFolder = s.DocumentDir;
    work().ProjectMediaDir = s.MediaDir;
    work().ProjectBackupDir = s.BackupDir;
    work().ProjectInterchangeDir = s.InterchangeDir;
    work().ProjectExportDir = s.ExportDir;

    const TTimerSetup autoSave = AutoSaveTimerSetup(s.AutoSaveTimer);
    if (autoSave.Enabled) {
        tmrAutoSave->setInterval(autoSave.IntervalMs);
        tmrAutoSave->start();
    } else {
        tmrAutoSave->stop();
    }

    setChecked(*this, "actSettingsBlackBox", s.EnableBlackBox);
    setChecked(*this, "actSettingsZizaValues", s.IncludeZizaValues);
    setChecked(*this, "actSettingsRibbon", s.VisibleRibbon);
    ui.spkMain->setVisible(s.VisibleRibbon);
    // Toggles whose check mark is the setting itself.
    setChecked(*this, "actSettingsAutoSave", s.AutoSave);
    setChecked(*this, "actSettingsAutoBackup", s.AutoBackup);
    setChecked(*this, "actSettingsAutoCorrect", s.AutoCorrect);
    setChecked(*this, "actSettingsOpenOnExport", s.AutoOpenOnExport);
    setChecked(*this, "actSettingsRefreshReports", s.UpdateCILOND);
    setChecked(*this, "actSettingDontIncludeSCENETag", s.DontIncludeSceneTag);
    setChecked(*this, "actSettingsNameCap", s.NameCapRunAfterQuick);
    setChecked(*this, "actSettingsChangePanel", s.ChangePanel);
    setChecked(*this, "actSettingsSyntax", s.SyntaxHighlighting);
    setChecked(*this, "actSettingsAutoTrimAndTidy", s.AutoTrimAndTidy);
    setChecked(*this, "actSettingsSaveToProject", s.SaveToProject);
    // collectSettings writes this member back to the settings, so it has to be loaded here or the
    // close would store a stale value.
    MoreButtons = s.MoreButtons;

    reports().applySettings(s);
    TMainStatus& status = mainStatus();
    // These are copies: a later change in prefs() reaches the notifier only when it is copied
    // again.
    status.settings().ShowNotifications = s.ShowNotifications;
    status.settings().NotifierType = s.NotifierType;
}
