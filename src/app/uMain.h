#pragma once
#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <string>

#include "app/uMainForm.h"

class QAction;
class QTimer;
class TBigIniFile;
class ChapterStore;
class ProjectsFront;
class ChaptersFront;
class MarkupFront;
class ElementsFront;
class ReportsFront;
class ToolsFront;
class OptionsFront;
struct TRefreshState;
class TMainStatus;

// The main window: the hub that owns the shared widgets, the open work's state, the settings
// state, the timers and one front object per area of the program.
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

    // The shared widgets, by their names.
    TMainUi ui;

    // The open work.
    std::unique_ptr<TBigIniFile> ProjectIni;
    std::string ProjectFileName;
    std::string ProjectFolder;
    std::string ProjectBackupDir;
    std::string ProjectExportDir;
    std::string ProjectMediaDir;
    std::string ProjectInterchangeDir;
    std::string ProjectGUID;
    bool Modified = false;
    // Every chapter's text and list style, by GUID.
    std::unique_ptr<ChapterStore> Chapters;
    // The open series.
    std::string SeriesFileName;
    bool SeriesModified = false;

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
    std::string LastSearch;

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

    void tmrUpdateControlsTimer();
    void tmrUpdateTimer();
    void tmrUpdateTitleTimer();
    void tmrZeroTimer();
    // The state the enabling rules read, taken from the window now.
    TRefreshState currentRefreshState() const;
    // Clears the check marks of the ten page actions; SyncEditorActions then checks the shown page's.
    void UncheckEditorActions();
    void SyncEditorActions();

private:
    void createTimers();
    // The e-book converter's path is set and names an existing program.
    bool ebookConverterReady() const;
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
