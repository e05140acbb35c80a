#pragma once
#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/ProgramSettings.h"
#include "window/uMainForm.h"
#include "work/OpenWork.h"

class QAction;
class QTimer;
class TfrmSplash;
class ProjectsFront;
class ChaptersFront;
class MarkupFront;
class ElementsFront;
class ReportsFront;
class ToolsFront;
class OptionsFront;
struct TRefreshState;
class TMainStatus;
class TRecentFiles;
class TWorkListViews;

// How the window starts; tests set the splash pause to 0.
struct TStartupOptions {
    int splashPauseMs = 1000;
    bool showSplash = true;
};

// The main window: the hub that owns the shared widgets, the open work, the program's settings,
// the timers and one front object per area of the program.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The action of the main window's action table with this object name, or nullptr.
    QAction* action(const QString& name) const;

    ProjectsFront& projects() { return *projects_; }
    ChaptersFront& chapters() { return *chapters_; }
    MarkupFront& markup() { return *markup_; }
    ElementsFront& elements() { return *elements_; }
    ReportsFront& reports() { return *reports_; }
    ToolsFront& tools() { return *tools_; }
    OptionsFront& options() { return *options_; }
    // The status bar, tray icon and popup notifier.
    TMainStatus& mainStatus() { return *status_; }
    // The recent-files and bookmark commands.
    TRecentFiles& recentFiles() { return *recentFiles_; }

    // The shared widgets, by their names.
    TMainUi ui;

    static TStartupOptions& startupOptions();
    // The whole start-up; runs once from the constructor.
    void FormCreate();
    // The first showing: closes the splash and starts the per-second refresh.
    void FormShow();
    // The file named on the command line (tests set it).
    std::optional<std::string> CommandLineOverride;
    // The current folder as the program was started in it: a relative name on the command line
    // names a file there, though start-up moves the current folder to the documents folder.
    QString StartFolder;
    // Shows an HTML file of the help folder on the welcome page.
    void LoadHTMLPage(const std::string& fileName);
    void htmWelcomeHotClick(const QString& link);
    void htmPreviewHotClick(const QString& link);
    // Shows the notebook page named by the page action's tag.
    void actEditorContentExecute(QAction* sender);
    // The question before closing; false keeps the window open.
    bool FormCloseQuery();
    // Shut-down: prunes the remembered lists and writes the settings back.
    void FormClose();

    // The open work and the program's settings, owned here and handed to the areas.
    TOpenWork& work() { return work_; }
    const TOpenWork& work() const { return work_; }
    // The views of the work's chapter order and element lists.
    TWorkListViews& listViews() { return *listViews_; }
    TProgramSettings& prefs() { return prefs_; }
    const TProgramSettings& prefs() const { return prefs_; }

private:
    // Declared before the fronts, which are destroyed first and may still reach them.
    TProgramSettings prefs_;
    TOpenWork work_;
    // After the work: they stop listening to it before it goes.
    std::unique_ptr<TWorkListViews> listViews_;
    int modifiedListener_ = 0;

public:
    // Busy flags that keep handlers and timers apart.
    bool TimersPaused = false; // a whole load or save: timer handlers do nothing
    bool LoadSaveBusy = false; // load, save, custom-document import: commit and timed jobs refuse
    bool EditorBusy = false;   // chapter switch, commit, scene scan, quick-correct pass
    bool SilentNew = false;
    bool QuietLoad = false;
    bool StartupPending = false;

    int CurrentChapterIndex = -1;
    int PendingChapterIndex = -1;
    std::uint32_t LastActivityTick = 0;
    int LastPokeMinute = 0;
    int CountDownSeconds = -1;
    bool MoreButtons = false;

    // Timers, by their names; handlers are plain methods that tests call directly.
    QTimer* tmrUpdate = nullptr;
    QTimer* tmrUpdateControls = nullptr;
    QTimer* tmrUpdateTitle = nullptr;
    QTimer* tmrUpdateCounts = nullptr;
    QTimer* tmrUpdateScenes = nullptr;
    QTimer* tmrUpdateChapters = nullptr;
    QTimer* tmrSelector = nullptr;
    QTimer* tmrSaveToProject = nullptr;
    QTimer* tmrAutoSave = nullptr;
    QTimer* tmrTimedBU = nullptr;
    QTimer* tmrHourly = nullptr;
    QTimer* tmrFTP = nullptr;
    QTimer* tmrUndo = nullptr;
    QTimer* tmrSyntax = nullptr;
    QTimer* tmrArchiCheck = nullptr;
    QTimer* tmrArch = nullptr;
    QTimer* tmrCountDown = nullptr;
    QTimer* tmrZero = nullptr;
    // Runs while a write of a file another copy of the program shares waits for that copy
    // (core/SharedWrites.h): the window goes on meanwhile.
    QTimer* tmrSharedWrites = nullptr;

    void tmrUpdateControlsTimer();
    void tmrSharedWritesTimer();
    void tmrUpdateTimer();
    void tmrUpdateTitleTimer();
    void tmrZeroTimer();
    // The state the enabling rules read, taken from the window now.
    TRefreshState currentRefreshState() const;
    // Commands that need a selection in the chapter editor follow it as soon as it appears or goes.
    void rtfEditorSelectionChanged();
    // ---- Help links and small window commands (uMainCommands.cpp)
    void connectWindowCommands();
    void actApplicationExitExecute();
    void actHelpContentsExecute();
    void actHelpAboutNaNoWriMoExecute();
    void actHelpLinksCharacterTipsExecute();
    void actHelpLinkStoryStructureExecute();
    void actHelpLinkThreeActExecute();
    // Opens the address held in the sender's hint.
    void actHelpOnlineExecute(QAction* sender);
    void btnThreeActHelpClick();
    void actToolsViewConfigDirExecute();
    void actSelectAllExecute();
    void actSelectClearExecute();
    void actSelectNoneExecute();
    void mnuZoomLevelClick(QAction* item);
    void pnlToolsMoreOptionsButtonClick();
    void pnlEditorsMoreOptionsButtonClick();
    void Label1Click();
    void mnuContextSpellClick();
    void mnuContextPlanClick();
    void mnuContextNotesClick();
    void btnContextNextClick();
    void btnContextBackClick();
    void SpeedButton2Click();
    // ---- end of the window commands
    // Clears the check marks of the ten page actions; SyncEditorActions then checks the shown page's.
    void UncheckEditorActions();
    void SyncEditorActions();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void createTimers();
    std::string commandLineFile() const;
    void openCommandLineFile(const std::string& file);
    // Inflates a compressed copy of a work (or a series) into a file the user names.
    void extractCompressedWork(const std::string& file, bool series);
    void actOnNoFile();
    void showWelcomePage();
    void connectPageCommands();
    // Check marks, panels, fonts, folders and timers from `Settings`.
    void applySettings();
    // `Settings` from the check marks, panels and window state, before it is written back.
    void collectSettings();
    TfrmSplash* splash_ = nullptr;
    TRecentFiles* recentFiles_ = nullptr;
    bool closed_ = false;
    // The e-book converter's path is set and names an existing program.
    bool ebookConverterReady() const;
    // Enables or disables every command and control the rules name, for the state `s`.
    void applyEnabledFlags(const TRefreshState& s);
    // Whether the editor had a selection when the commands were last enabled.
    bool enabledForSelection_ = false;
    // An action or a control of the window by object name (cached).
    QObject* namedObject(const char* name);

    std::unique_ptr<ProjectsFront> projects_;
    std::unique_ptr<ChaptersFront> chapters_;
    std::unique_ptr<MarkupFront> markup_;
    std::unique_ptr<ElementsFront> elements_;
    std::unique_ptr<ReportsFront> reports_;
    std::unique_ptr<ToolsFront> tools_;
    std::unique_ptr<OptionsFront> options_;
    QHash<QString, QObject*> named_;
    std::unique_ptr<TMainStatus> status_;
};
