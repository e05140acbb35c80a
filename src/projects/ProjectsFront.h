#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TBigIniFile;
class TfrmMain;
class TfrmProgForm;
class TfrmWizNewProject;
struct TSafetyCopyState;
struct TSafetyCopyServices;
struct TLastZip;
struct TProjectLayout;
struct TWorkShown;
struct TWorkOpened;
struct TChapterLoadHooks;
enum class TRecordList : int;
class TSeries;
class QAction;
class QWidget;
class ReportsFront;
class ChaptersFront;
class TMainStatus;
class QTreeWidget;
class QStackedWidget;
class QTabWidget;
class QTimer;
class TOpenWork;
class TProgramSettings;
class ElementsFront;
class TRecentFiles;
class THeaderBar;
class QLabel;
class QProgressBar;
class QSplitter;
class TChapterEditor;
class TWriterLabel;

// Projects, series and backups: the command handlers of this area and the services it offers to the others.
class ProjectsFront {
public:
    // What a save may ask the writer. A save the writer ordered (the Save command, Yes to a
    // "save first?") offers the work to an open series it is not in, and asks again whether to
    // write over a work's file changed on disk; the others (the timed saves, which come while the
    // writer may be typing, the saves before a backup or a change, the template's) ask that only
    // of a file the writer was not asked about yet, and nothing else.
    enum class TSaveQuestions { None, SeriesMembership };

    explicit ProjectsFront(TfrmMain& main);
    ~ProjectsFront();
    ProjectsFront(const ProjectsFront&) = delete;
    ProjectsFront& operator=(const ProjectsFront&) = delete;

    // Connects this area's actions and widgets once the window's widgets and actions exist.
    void init();

    // Saves the open work before the window closes; false when it could not be saved.
    bool SaveBeforeClose();
    // The open series' changes before the window closes: saved on Yes, left on No, the window kept
    // open on Cancel or when the series could not be written. True when nothing was changed.
    bool KeepSeriesBeforeClose();

    // File commands.
    void actFileNewExecute();
    void actFileNewGenericExecute();
    void actFileOpenExecute();
    // The writer's Save: a work with no file yet is saved as; an open series is offered the work.
    void actFileSaveExecute();
    void actFileSaveAsExecute();
    void actFileSaveAsTemplateExecute();

    // ---- New from a template and the new-project wizard (ProjectsTemplates.cpp)
    void initTemplates();
    void actFileNewWithTemplateExecute();
    void actFileNewWithWizardExecute();
private:
    // The save of the Save command, the fields' carets and the focus kept; a work with no file is
    // saved as only when the save may ask, else not saved.
    // Saves the work to its file (a work without one: Save As, where the writer asks) and gives the
    // editors back their carets and the focus; true when the work was saved.
    bool saveKeepingPlaces(TSaveQuestions Questions);
    void newFromTemplate(const std::string& templateFile);
    void newFromWizard(const TfrmWizNewProject& wiz);
    // The timer and goal displays and the to-do list of a work being replaced.
    void resetDisplays();
    // The backup, export and media folders of a work made under `ProjectFileName`.
    void applyNewWorkFolders();
    // The properties command, when the settings ask for it after a New.
    void showPropertiesWhenAsked();

public:
    // ---- end of templates and wizard
    // The project properties dialog over the open work; ends by registering the work.
    void actFilePropertiesExecute();

    // Writes what only the window holds into the work's document and makes the safety copies.
    // False (after telling the user) when the document could not be written: `Modified` stays set
    // and the file on disk holds what was last written to it whole.
    bool SaveProject(const std::string& FileName, TSaveQuestions Questions = TSaveQuestions::None);
    // Opens a work and fills the window from it. False (after telling the user) when the file is
    // not a work this program can read; nothing on disk is changed then.
    // By value: callers pass the window's own file name, which the load clears before it is done.
    bool LoadProject(std::string FileName);
    // Before another work takes the place of the open one: commits the chapter shown in the editor
    // and, when the work has unsaved changes, asks `Question` (Yes saves, No goes on without
    // saving, Cancel keeps the work; `AlwaysAsk`: also when nothing is unsaved). False when the
    // open work must stay: the question was called off, the save failed, or a load or save is running.
    bool LeaveOpenWork(const std::string& Question = "Save First?", bool AlwaysAsk = false);
    // Every command that opens a work by its name comes through here: the open work is left as
    // LeaveOpenWork says, then the named one is loaded. False when nothing was opened.
    // By value, as LoadProject: the save of the work being left may change the name passed.
    bool OpenWork(std::string FileName);

    // Timed jobs; the window's timers call them, tests call them directly. Their saves ask nothing.
    void tmrAutoSaveTimer();
    void tmrTimedBUTimer();
    void tmrHourlyTimer();
    // Shows the chapter remembered by the last save once the load has settled.
    void tmrSelectorTimer();

    // FTP upload of the work (ProjectsFtp.cpp).
    void initFtp();
    void actFileFTPUploadExecute();
    void tmrFTPTimer();

    // The chapter switch: commits the chapter shown in the editor into the document and the
    // chapter store, then shows the selected chapter.
    void lvProjectClick();
    // Commits the chapter shown in the editor when nothing else is busy.
    void SaveCurrentChapter();

    // The properties record to and from the document.
    void LoadProjectProperties();
    // `quiet`: a failed write is left to the caller to report.
    void SaveProjectProperties(bool quiet = false);
    // Enters the work in the works registry.
    // `document`: the work's document as read already; else the open work's own when it is bound
    // to FileName, else the file is read.
    void RegisterWork(const std::string& FileName, TBigIniFile* document = nullptr);
    // The running zip of the work (only while automatic backup is on).
    bool ZipBackupProject(bool Silent);
    void AddAuditEntry(const std::string& Kind, const std::string& Text);

    // ---- The open series (ProjectsSeries.cpp).
    TSeries& series();
    // The work's words as the chapter list counts them.
    int ProjectWordCount() const;
    // The save's and the load's series questions; the save asks only when `Questions` says so,
    // and writes a changed series either way.
    void SeriesAfterSave(const std::string& FileName, TSaveQuestions Questions);
    void SeriesAfterLoad(const std::string& FileName);
    // With a series open and the work not in it: Question, and on Yes the work is added.
    void OfferSeriesMembership(const std::string& FileName, const std::string& Question);
    // ---- end of the series
    // ---- Recycle bin and backup managers (ProjectsRecycle.cpp, ProjectsBackupManagers.cpp).
    void initRecycle();
    void actContentRecycleBinExecute();
    // Puts a binned chapter back at the end of the chapter list and shows it (ProjectsChapters.cpp);
    // with the chapter store full it warns and leaves the chapter in the bin (false).
    bool RestoreBinnedChapter(const std::string& id, const std::string& title);
    // The stamped zip taken before a change that is hard to undo.
    void ZipBeforeChange(const std::string& Reason);
    void actContentBackupManagerExecute();
    void actToolsGlobalBackupManagerExecute();
    // ---- end of recycle bin and backup managers

    // The progress window of a running load; nullptr otherwise.
    TfrmProgForm* progressForm() const { return progress_; }

private:
    // What the handler files reach of the window, defined beside the constructor: a handler file
    // that needs nothing more of the window does without its header.
    TOpenWork& work() const;
    TProgramSettings& prefs() const;
    QWidget* window() const;
    QAction* action(const char* Name) const;
    ReportsFront& reports() const;
    ChaptersFront& chapters() const;
    // The status bar: its messages and date formats, the tray icon.
    TMainStatus& status() const;
    // The project's pages and tabs, and the editor's pages.
    QStackedWidget* projectPages() const;
    QTabWidget* projectTabs() const;
    QTabWidget* editorPages() const;
    // The chapter editor holds changes not yet committed to the chapter store.
    bool editorModified() const;
    QTimer* autoSaveTimer() const;
    QTimer* hourlyTimer() const;
    QTimer* ftpTimer() const;
    QTimer* selectorTimer() const;
    // The chapter shown in the editor (-1: none) and the one the selector timer will show.
    int& currentChapterIndex() const;
    int& pendingChapterIndex() const;
    // A load, save or import is running: commits and timed jobs wait.
    bool& loadSaveBusy() const;
    // A New under way that asks nothing.
    bool& silentNew() const;
    // The seconds left of the writing countdown; -1 when none runs.
    int& countDownSeconds() const;
    // The works of the open series as its list shows them, the totals under it and its page.
    QTreeWidget* seriesList() const;
    THeaderBar* seriesHeader() const;
    QWidget* seriesPage() const;
    ElementsFront& elements() const;
    TRecentFiles& recentFiles() const;
    // The lists a work fills besides its chapters and elements, and the one a New empties.
    QTreeWidget* favouritesList() const;
    QTreeWidget* toDoList() const;
    QTreeWidget* quickSearchList() const;
    // The chapter list's panel and the splitter between it and the pages beside it.
    QWidget* chaptersPanel() const;
    QSplitter* chaptersSplitter() const;
    // The word count headers of the work and of the chapter, and the chapter's title captions.
    THeaderBar* projectHeader() const;
    THeaderBar* chapterHeader() const;
    TWriterLabel* chapterTitleLabel() const;
    TWriterLabel* navigatorTitleLabel() const;
    // The writing timer's display.
    QLabel* timerLabel() const;
    QProgressBar* progressBar() const;
    TChapterEditor* chapterEditor() const;
    // The timers a load or save holds still besides the auto-save and the hourly one.
    QTimer* updateTimer() const;
    QTimer* undoTimer() const;
    QTimer* countDownTimer() const;
    // A whole load or save: the timer handlers do nothing.
    bool& timersPaused() const;
    // A chapter switch, commit or scan is under way.
    bool& editorBusy() const;
    // A load that shows nothing and asks nothing (the batch export's).
    bool& quietLoad() const;
    int& lastPokeMinute() const;
    std::uint32_t& lastActivityTick() const;
    // The periodic refresh, the action states and the captions follow the work at once.
    void updateNow() const;
    void refreshControlStates() const;
    void refreshTitle() const;
    // No editor page action is checked: the save shows the chapter page.
    void uncheckEditorActions() const;

    void initProperties();

    // Steps of the save and the load, in ProjectsSave.cpp and ProjectsLoad.cpp.
    // What the save writes that only the window holds.
    TWorkShown shownState();
    void restoreAfterSave();
    // The steps of the load that show the work as the open fills it.
    void beginLoad(const std::string& FileName, TBigIniFile* doc);
    void showTakenWork(const std::string& FileName, const TWorkOpened& opened);
    TChapterLoadHooks chapterLoadHooks();
    void elementListStarted(TRecordList list, std::size_t entries);
    void fillSundries();
    void showFilledWork(const std::string& FileName);
    void showLoadedPages(const std::string& FileName);
    void endLoad();
    void progress(const std::string& text, int position, int maximum = -1);
    void progressItem(const std::string& text, int position);
    // The work's words from the chapter list's counts, leaving out excluded chapters.
    int projectWords() const;

    // The New command's reset of the window and its first chapter, in ProjectsCommands.cpp.
    void resetWindow();
    void clearWorkLists();
    bool makeNewWork(const std::string& FileName);
    // The first write of a new work: the document made so far with its first chapter and the
    // first line of its log. False (said under `caption`, nothing left open) when it failed.
    bool writeNewWork(const std::string& caption);
    void addFirstChapter();
    void ensureProjectFolder();

    TSafetyCopyState safetyState() const;
    TSafetyCopyServices safetyServices();
    bool autoBackupOn() const;
    bool autoSaveOn() const;
    std::string registryFileName() const;
    void backupSideDocuments(bool daily);

    void initSeries();
    std::shared_ptr<TSeries> series_;

    TfrmMain& main_;
    TfrmProgForm* progress_ = nullptr;
    // The layout last read or written; the save keeps it for sizes a hidden window cannot tell.
    std::unique_ptr<TProjectLayout> layout_;
    // The work's last zip archive: an archive of the unchanged file is copied, not made again.
    std::unique_ptr<TLastZip> lastZip_;
    // Set by the timed backup: the running zip its save makes is announced.
    bool announceRunningZip_ = false;
};
