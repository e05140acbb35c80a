/*
 * Ties the project commands to the main window. Its short accessors return references and pointers
 * into the window's own fields, so commands share one open work, one set of busy flags and one set
 * of timers. init() connects menu actions and timers to their handlers and has to run before these
 * respond. Safety-copy commands receive a snapshot of the state and a set of callbacks, and a
 * restore comes back through those callbacks into LoadProject() or OpenWork(). The destructor
 * detaches the callbacks that the work and its document would otherwise keep.
 */
#include "projects/ProjectsFront.h"
#include "options/OptionsFront.h"

#include "core/Settings.h"
#include "core/SettingsPaths.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/WriterLabel.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "projects/ProjectDocument.h"
#include "work/ProjectFileOps.h"
#include "work/ProjectProperties.h"
#include "projects/SafetyCopies.h"
#include "projects/Series.h"
#include "projects/WorkFile.h"
#include "chapters/ChapterEditor.h"
#include "chapters/TimerPause.h"
#include "reports/AuditLog.h"
#include "reports/ReportsFront.h"
#include "tools/WorksRegistry.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace {

// Stops, until the returned pause ends, the timers that commit or save the work: the safety
// copies must not change while the writer picks one to restore.
TTimerPause pauseSavingTimers(const TfrmMain& m)
{
    // The pause lasts as long as the returned object, so a caller must keep it in a named local: a
    // discarded temporary would end it within the same statement.
    return TTimerPause({m.tmrSaveToProject, m.tmrAutoSave, m.tmrTimedBU, m.tmrHourly, m.tmrFTP});
}

} // namespace

// Only binds the window and makes an empty layout and zip record; widgets, actions and timers are
// first touched in init().
ProjectsFront::ProjectsFront(TfrmMain& main)
    : main_(main), layout_(std::make_unique<TProjectLayout>()), lastZip_(std::make_unique<TLastZip>())
{
}

// A const method can hand out a changeable work because main_ is a reference: the front's
// constness does not extend to the window. The accessors below rely on the same rule.
TOpenWork& ProjectsFront::work() const { return main_.work(); }

TProgramSettings& ProjectsFront::prefs() const { return main_.prefs(); }

QWidget* ProjectsFront::window() const { return &main_; }

// Can be null when the window has no action of that name, so test the result before using it.
QAction* ProjectsFront::action(const char* Name) const { return main_.action(QLatin1String(Name)); }

ReportsFront& ProjectsFront::reports() const { return main_.reports(); }

ChaptersFront& ProjectsFront::chapters() const { return main_.chapters(); }

TMainStatus& ProjectsFront::status() const { return main_.mainStatus(); }

QStackedWidget* ProjectsFront::projectPages() const { return main_.ui.nbProject; }

QTabWidget* ProjectsFront::projectTabs() const { return main_.ui.pcProject; }

QTabWidget* ProjectsFront::editorPages() const { return main_.ui.pcEditor; }

// Covers typing not yet committed to the work. It is separate from work().IsModified(), and
// LeaveOpenWork() tests both kinds of change before deciding whether to ask.
bool ProjectsFront::editorModified() const { return main_.ui.rtfEditor->Modified(); }

QTimer* ProjectsFront::autoSaveTimer() const { return main_.tmrAutoSave; }

QTimer* ProjectsFront::hourlyTimer() const { return main_.tmrHourly; }

QTimer* ProjectsFront::ftpTimer() const { return main_.tmrFTP; }

QTimer* ProjectsFront::selectorTimer() const { return main_.tmrSelector; }

// Returned by reference so that an assignment such as currentChapterIndex() = -1 changes the
// window's own field; -1 stands for no current chapter.
int& ProjectsFront::currentChapterIndex() const { return main_.CurrentChapterIndex; }

int& ProjectsFront::pendingChapterIndex() const { return main_.PendingChapterIndex; }

// While this is set, Save As and LeaveOpenWork() turn back at once, and New goes on only for a
// silent reset. Event processing in the middle of an operation could otherwise start a second one.
bool& ProjectsFront::loadSaveBusy() const { return main_.LoadSaveBusy; }

// Good for one use: actFileNewExecute() skips its question and file dialog when this is set, then
// clears it, so a caller has to set it again before each silent reset.
bool& ProjectsFront::silentNew() const { return main_.SilentNew; }

int& ProjectsFront::countDownSeconds() const { return main_.CountDownSeconds; }

QTreeWidget* ProjectsFront::seriesList() const { return main_.ui.lvSeries; }

THeaderBar* ProjectsFront::seriesHeader() const { return main_.ui.hdrSeries; }

QWidget* ProjectsFront::seriesPage() const { return main_.ui.tsSeriesView; }

ElementsFront& ProjectsFront::elements() const { return main_.elements(); }

TRecentFiles& ProjectsFront::recentFiles() const { return main_.recentFiles(); }

QTreeWidget* ProjectsFront::favouritesList() const { return main_.ui.lvFavs; }

QTreeWidget* ProjectsFront::toDoList() const { return main_.ui.lvToDo; }

QTreeWidget* ProjectsFront::quickSearchList() const { return main_.ui.lvQuickSearch; }

QWidget* ProjectsFront::chaptersPanel() const { return main_.ui.pnlChapters; }

QSplitter* ProjectsFront::chaptersSplitter() const { return main_.ui.Splitter1; }

THeaderBar* ProjectsFront::projectHeader() const { return main_.ui.hdrProject; }

THeaderBar* ProjectsFront::chapterHeader() const { return main_.ui.hdrChapter; }

TWriterLabel* ProjectsFront::chapterTitleLabel() const { return main_.ui.tsChapterTitle; }

TWriterLabel* ProjectsFront::navigatorTitleLabel() const { return main_.ui.tsChapterTitle_Nav; }

QLabel* ProjectsFront::timerLabel() const { return main_.ui.stTimer; }

QProgressBar* ProjectsFront::progressBar() const { return main_.ui.pbar; }

TChapterEditor* ProjectsFront::chapterEditor() const { return main_.ui.rtfEditor; }

QTimer* ProjectsFront::updateTimer() const { return main_.tmrUpdate; }

QTimer* ProjectsFront::undoTimer() const { return main_.tmrUndo; }

QTimer* ProjectsFront::countDownTimer() const { return main_.tmrCountDown; }

bool& ProjectsFront::timersPaused() const { return main_.TimersPaused; }

bool& ProjectsFront::editorBusy() const { return main_.EditorBusy; }

bool& ProjectsFront::quietLoad() const { return main_.QuietLoad; }

int& ProjectsFront::lastPokeMinute() const { return main_.LastPokeMinute; }

// An unsigned 32-bit count, so take elapsed ticks by unsigned subtraction: from 4294967290 to 5
// gives 11 even across the wrap to zero.
std::uint32_t& ProjectsFront::lastActivityTick() const { return main_.LastActivityTick; }

void ProjectsFront::updateNow() const { main_.tmrUpdateTimer(); }

void ProjectsFront::refreshControlStates() const { main_.tmrUpdateControlsTimer(); }

// Calls the timer's handler directly, so the work is done on return. clearWorkLists() depends on
// this when it reads the window title for the tray hint straight afterwards.
void ProjectsFront::refreshTitle() const { main_.tmrUpdateTitleTimer(); }

void ProjectsFront::uncheckEditorActions() const { main_.UncheckEditorActions(); }

// Clears displays only; unlike resetWindow(), it does not release the document or empty the work's
// lists.
void ProjectsFront::resetDisplays()
{
    main_.ui.stTimer->setText(QStringLiteral(" : 00:00:00"));
    main_.reports().ClearGoalRows();
    main_.ui.lvToDo->clear();
}

// Reaches into the window's work, so that work must still exist when this front is destroyed.
ProjectsFront::~ProjectsFront()
{
    // The window's document outlives this front; its later writes no longer ask for the lists, nor
    // the writer (a file changed on disk is then kept as it is).
    main_.work().AskOverwrite = nullptr;
    if (main_.work().ProjectIni)
        main_.work().ProjectIni->SetBeforeWrite(nullptr);
}

// Call once, after the window's actions and timers exist: the connections add up, and a second
// call would run each handler twice per trigger.
void ProjectsFront::init()
{
    const std::pair<const char*, void (ProjectsFront::*)()> commands[] = {
        {"actFileNew", &ProjectsFront::actFileNewExecute},
        {"actFileNewGeneric", &ProjectsFront::actFileNewGenericExecute},
        {"actFileOpen", &ProjectsFront::actFileOpenExecute},
        {"actFileSave", &ProjectsFront::actFileSaveExecute},
        {"actFileSaveAs", &ProjectsFront::actFileSaveAsExecute},
        {"actFileSaveAsTemplate", &ProjectsFront::actFileSaveAsTemplateExecute},
    };
    for (const auto& [name, handler] : commands) {
        // A name without an action is skipped silently, so a misspelled entry leaves its command
        // dead with no message. The handler pointer is copied into the lambda because the table
        // ends with init().
        if (QAction* a = main_.action(QLatin1String(name)))
            QObject::connect(a, &QAction::triggered, &main_, [this, h = handler] { (this->*h)(); });
    }
    // Making or opening a work needs no open work; the control refresh enables the rest.
    for (const char* name : {"actFileNew", "actFileNewGeneric", "actFileOpen"})
        if (QAction* a = main_.action(QLatin1String(name)))
            a->setEnabled(true);
    initTemplates();
    main_.work().AskOverwrite = [](const std::string& fileName) {
        // Only Yes allows the overwrite; any other answer counts as a refusal.
        return AskDefaultNo(OverwriteQuestion(fileName)) == TfrmAsk::ResultYes;
    };
    // The safety-copy commands read the window's state at the moment they run.
    const std::pair<const char*, std::function<void()>> safetyCommands[] = {
        {"actFileBackup", [this] { ::actFileBackupExecute(safetyState(), safetyServices()); }},
        {"actFileRestoreBak",
         [this] {
             // Held to the end of the lambda, the pause also covers the load that the restore
             // starts through safetyServices(), and it ends on every way out.
             const TTimerPause quiet = pauseSavingTimers(main_);
             ::actFileRestoreBakExecute(safetyState(), safetyServices());
         }},
        {"actFileRestoreSeriesBak",
         [this] {
             const TTimerPause quiet = pauseSavingTimers(main_);
             ::actFileRestoreSeriesBakExecute(safetyState(), safetyServices());
         }},
        {"actToolsViewBackupDir", [this] { ::actToolsViewBackupDirExecute(safetyState(), safetyServices()); }},
        {"actToolsViewBlackBox", [this] { ::actToolsViewBlackBoxExecute(safetyServices()); }},
    };
    for (const auto& [name, handler] : safetyCommands) {
        if (QAction* a = main_.action(QLatin1String(name)))
            QObject::connect(a, &QAction::triggered, &main_, handler);
    }
    // These need no open work. The series restore stays as the menus leave it (not offered), and
    // the control refresh governs the time-stamped backup.
    for (const char* name : {"actFileRestoreBak", "actToolsViewBackupDir", "actToolsViewBlackBox"})
        if (QAction* a = main_.action(QLatin1String(name)))
            a->setEnabled(true);
    // Connecting does not start a timer; these lines only decide what a timeout runs.
    QObject::connect(main_.tmrAutoSave, &QTimer::timeout, &main_, [this] { tmrAutoSaveTimer(); });
    QObject::connect(main_.tmrTimedBU, &QTimer::timeout, &main_, [this] { tmrTimedBUTimer(); });
    QObject::connect(main_.tmrHourly, &QTimer::timeout, &main_, [this] { tmrHourlyTimer(); });
    QObject::connect(main_.tmrSelector, &QTimer::timeout, &main_, [this] { tmrSelectorTimer(); });
    initSeries();
    initFtp();
    initRecycle();
    initProperties();
}

// Works from the open document, so the properties have to be in it first: makeNewWork() writes
// them before writeNewWork() calls this inside its batch.
void ProjectsFront::LoadProjectProperties()
{
    LoadWorkProperties(main_.work(), main_.prefs().Settings, [](const std::string& m) { ShowWarning("Quillaro", m); });
}

void ProjectsFront::SaveProjectProperties(bool quiet)
{
    // Left empty when quiet, so no warning box can come from this call.
    TWarnFn warn;
    if (!quiet)
        warn = [](const std::string& m) { ShowWarning("Quillaro", m); };
    SaveWorkProperties(main_.work(), warn);
}

std::string ProjectsFront::registryFileName() const
{
    // A path in the settings wins, and an empty one means the default. It is looked up on each
    // call, so a changed setting counts from the next registration.
    return main_.prefs().Settings.RegistryFile.empty() ? main_.prefs().Paths.RegistryFileName : main_.prefs().Settings.RegistryFile;
}

void ProjectsFront::RegisterWork(const std::string& FileName, TBigIniFile* document)
{
    // The hooks let the free RegisterWork() act on the window's work without knowing the window.
    // The document is the one passed in, else the open one, else null.
    TRegisterWorkHooks hooks;
    // The work's document in memory saves reading the whole file again.
    hooks.Document = document ? document : main_.work().ProjectIni.get();
    hooks.ProjectFileName = main_.work().ProjectFileName;
    hooks.ProjectOpen = main_.work().ProjectIni != nullptr;
    hooks.Quiet = quietLoad();
    // A write failure here is reported by the caller's own write of the work.
    hooks.SaveProperties = [this] { SaveProjectProperties(true); };
    hooks.LoadProperties = [this] { LoadProjectProperties(); };
    // Pending clicks and timers may run here, so the values copied into the hooks above can be
    // older than the window's state afterwards.
    hooks.LetMessagesRun = [] { QCoreApplication::processEvents(); };
    hooks.SetProjectGUID = [this](const std::string& guid) {
        // The GUID is held twice, in the work and in its properties; both are set together so that
        // neither keeps the old identity.
        main_.work().ProjectGUID = guid;
        main_.work().ProjectProperties->ProjectGUID = guid;
    };
    ::RegisterWork(main_.prefs().SideDocuments.Of(registryFileName()), FileName, hooks);
}

bool ProjectsFront::autoBackupOn() const
{
    // The action's check mark is what counts here, and a missing action reads as off.
    const QAction* a = main_.action(QStringLiteral("actSettingsAutoBackup"));
    return a && a->isChecked();
}

bool ProjectsFront::autoSaveOn() const
{
    const QAction* a = main_.action(QStringLiteral("actSettingsAutoSave"));
    return a && a->isChecked();
}

TSafetyCopyState ProjectsFront::safetyState() const
{
    // Filled for a single command: flags such as Modified and LoadSaveBusy do not follow later
    // changes, so build a new snapshot for each call.
    TSafetyCopyState s;
    s.ProjectOpen = main_.work().ProjectIni != nullptr;
    s.ProjectFileName = main_.work().ProjectFileName;
    s.ProjectBackupDir = main_.work().ProjectBackupDir;
    s.Modified = main_.work().IsModified();
    s.LoadSaveBusy = main_.LoadSaveBusy;
    s.EditorBusy = main_.EditorBusy;
    s.AutoBackup = autoBackupOn();
    s.BlackBox = main_.prefs().Settings.EnableBlackBox;
    s.BlackBoxDir = main_.prefs().Paths.BlackBoxDir;
    s.DocumentDir = main_.prefs().Settings.DocumentDir;
    return s;
}

// The callbacks hold this front and a bare pointer to its zip record, so the returned set must not
// outlive the front.
TSafetyCopyServices ProjectsFront::safetyServices()
{
    TSafetyCopyServices s;
    s.SaveProject = [this](const std::string& f) { SaveProject(f); };
    s.Notify = [](const std::string& t) { Notify(t); };
    s.NotifyWarning = [](const std::string& t) { NotifyWarning(t); };
    s.AskYes = [](const std::string& q) { return Ask(q) == TfrmAsk::ResultYes; };
    s.LoadProject = [this](const std::string& f) {
        // A copy restored over the open work's own file is what the writer asked for: committing
        // or saving the work being left would write its old state over it.
        if (!main_.work().ProjectFileName.empty() && QFileInfo(Q(f)) == QFileInfo(Q(main_.work().ProjectFileName))) {
            // With no current chapter, the load has no shown text to commit over the file just
            // restored.
            main_.CurrentChapterIndex = -1;
            LoadProject(f);
        } else {
            // Another file takes the normal way: with a.quil open, restoring b.quil first commits
            // the shown chapter and may ask about saving, and Cancel keeps a.quil open.
            OpenWork(f);
        }
    };
    s.LoadSeries = [this](const std::string& f) { series().LoadSeries(f); };
    s.DialogParent = &main_;
    // The services are rebuilt for each command, but this record belongs to the front and so
    // carries over from one command to the next.
    s.LastZip = lastZip_.get();
    s.ShowBlackBoxPage = [this] { main_.options().ShowBlackBoxPage(); };
    return s;
}

bool ProjectsFront::ZipBackupProject(bool Silent)
{
    return ::ZipBackupProject(safetyState(), safetyServices(), Silent);
}

// Hands on a null document when no work is open. Within writeNewWork() the entry falls inside the
// batch and reaches the disk in the same write as the first chapter.
void ProjectsFront::AddAuditEntry(const std::string& Kind, const std::string& Text)
{
    ::AddAuditEntry(main_.work().ProjectIni.get(), main_.work().ProjectFileName, Kind, Text, main_.prefs().Settings.Author,
                    platform::clock().now());
}

// True means the window may close. With no work open, or one without a file name, there is nothing
// to save here and the answer is true at once.
bool ProjectsFront::SaveBeforeClose()
{
    TfrmMain& m = main_;
    if (!m.work().ProjectIni || m.work().ProjectFileName.empty())
        return true;
    // The save reports its own failure; the window then stays open with the work in it.
    if (!SaveProject(m.work().ProjectFileName, TSaveQuestions::SeriesMembership))
        return false;
    // Reached only after a successful save.
    m.work().SetModified(false);
    // This last write also decides: if it fails, the result is false although the save before it
    // succeeded.
    return m.work().ProjectIni->UpdateFile();
}
