// LoadProject: the window is cleared and shows the work as the one open of the work's file fills it.
#include "projects/ProjectsFront.h"

#include "core/AppTitle.h"
#include "core/FileRoutines.h"
#include "core/Settings.h"
#include "core/uBigIni.h"
#include "window/RecentFiles.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "window/WorkListViews.h"
#include "window/uMain.h"
#include "chapters/ChapterEditor.h"
#include "work/ChapterStore.h"
#include "options/GlobalTagCloud.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "projects/ListRows.h"
#include "projects/ProjectDocument.h"
#include "work/ProjectFileOps.h"
#include "projects/ProjectNames.h"
#include "work/ProjectProperties.h"
#include "projects/ProjectRows.h"
#include "projects/SafetyCopies.h"
#include "projects/WorkFile.h"
#include "work/WorkLists.h"
#include "projects/uProgressForm.h"
#include "reports/AuditLog.h"
#include "reports/DailyWordCount.h"
#include "reports/ReportsFront.h"
#include "reports/WordCount.h"
#include "chapters/ChapterPanel.h"
#include "chapters/ChaptersFront.h"
#include "elements/ElementsFront.h"
#include "window/WriterText.h"
#include "window/WriterLabel.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace {

void pump() { QCoreApplication::processEvents(); }

std::string nameOnly(const std::string& fileName) { return S(QFileInfo(Q(fileName)).fileName()); }

// The element list a record list shows, with its progress texts; null for the chapters and the
// documents.
const TElementListInfo* elementListInfo(TRecordList list)
{
    const auto& lists = ElementLists();
    const int k = static_cast<int>(list) - static_cast<int>(TRecordList::Characters);
    return k >= 0 && k < static_cast<int>(lists.size()) ? &lists[static_cast<std::size_t>(k)] : nullptr;
}

// Names each element in the progress window as its list's view makes the element's row from its
// record (the row's name column holds the name the record gives it), with the bar at its place:
// making the rows is where the open of a long list spends its time, and the list is then shown
// in one insertion. For the time of an open.
class TElementRowsShown {
public:
    using TShowItem = std::function<void(const std::string& text, int place)>;
    TElementRowsShown(TWorkListViews& views, TShowItem show) : views_(views), show_(std::move(show))
    {
        for (TRecordList list : elementLists())
            views_[list].SetRowMade([this](const QTreeWidgetItem& row) {
                if (itemText_)
                    show_(itemText_ + S(row.text(1)) + "]", place_++);
            });
    }
    ~TElementRowsShown()
    {
        for (TRecordList list : elementLists())
            views_[list].SetRowMade(nullptr);
    }
    TElementRowsShown(const TElementRowsShown&) = delete;
    TElementRowsShown& operator=(const TElementRowsShown&) = delete;

    // The rows made from now on are those of `list`.
    void started(TRecordList list)
    {
        const TElementListInfo* info = elementListInfo(list);
        itemText_ = info ? info->ItemText : nullptr;
        place_ = 0;
    }

private:
    static std::vector<TRecordList> elementLists()
    {
        std::vector<TRecordList> lists;
        for (int i = 0; i < kRecordListCount; ++i)
            if (elementListInfo(static_cast<TRecordList>(i)))
                lists.push_back(static_cast<TRecordList>(i));
        return lists;
    }

    TWorkListViews& views_;
    TShowItem show_;
    const char* itemText_ = nullptr;
    int place_ = 0;
};

// Where the copies of a damaged work may be: its own backup folder as far as the file still says,
// the one in use now (the open-time zip goes there) and the settings' one.
std::string earlierCopiesNote(const TOpenWork& work, const TProgramSettings& prefs, const std::string& fileName,
                              const TBigIniFile& damaged)
{
    std::string own = ReadProjectFolders(damaged, fileName, FolderSettingsOf(prefs.Settings)).BackupDir;
    if (own.empty())
        own = projectfs::FolderOf(fileName) + "Backup/";
    return EarlierCopiesNote(fileName, {own, work.ProjectBackupDir, prefs.Settings.BackupDir}, prefs.Paths.BlackBoxDir);
}

void setLabel(QLabel* l, const QString& text)
{
    if (l)
        l->setText(text);
}

void setHeight(QWidget* w, int height)
{
    if (w)
        w->resize(w->width(), height);
}

} // namespace

void ProjectsFront::progress(const std::string& text, int position, int maximum)
{
    if (progress_)
        progress_->showPhase(Q(text), position, maximum);
}

void ProjectsFront::progressItem(const std::string& text, int position)
{
    // Window messages run with each item shown, now and then. Each pass lays the filled lists out
    // again, so letting them run after every row made a long (or falsely counted) list quadratic.
    if (!progress_ || !progress_->itemDue())
        return;
    progress_->showItem(Q(text), position);
    pump();
}

TChapterLoadHooks ProjectsFront::chapterLoadHooks()
{
    // Each chapter's record is made as it is read; the list then shows the whole order at once.
    TChapterLoadHooks hooks;
    hooks.CountWords = [this](const TChapterLoad& chapter) {
        const int words = reports().CountWords(chapter.Text);
        chapters().RememberChapterWords(chapter.GUID, words);
        return words;
    };
    hooks.Started = [this](int places) { progress("Loading Chapters...", 0, std::max(0, places - 1)); };
    hooks.Each = [this](const TChapterLoad& chapter, int place) {
        progressItem("Loading Chapter [" + chapter.Title + "]", place);
    };
    return hooks;
}

void ProjectsFront::elementListStarted(TRecordList list, std::size_t entries)
{
    // The element lists' phases, in the order of the work's lists, an empty list's too; the
    // documents show none.
    if (const TElementListInfo* info = elementListInfo(list)) {
        progress(info->PhaseText, 0, std::max(0, static_cast<int>(entries) - 1));
        pump();
    }
}

void ProjectsFront::fillSundries()
{
    const TBigIniFile& doc = *work().ProjectIni;
    progress("Loading sundries...", 0);
    pump();
    favouritesList()->clear();
    for (const std::string& guid : ReadProjectList(doc, kFavoritesList))
        AddListRow(*favouritesList(), FavouriteRow(doc, guid));
    toDoList()->clear();
    for (const TLoadRow& row : ToDoRows(doc))
        AddListRow(*toDoList(), row);
}

void ProjectsFront::beginLoad(const std::string& FileName, TBigIniFile* doc)
{
    loadSaveBusy() = true;
    reports().WordCountDepth.Reset();
    countDownSeconds() = -1;
    countDownTimer()->stop();
    reports().GoalReachedFlags.Daily = false;
    // The document just read saves reading the file again, unless the work open now is this same
    // file: its properties are stored into the file first, and then read from there.
    RegisterWork(FileName, FileName == work().ProjectFileName ? nullptr : doc);

    progress_ = new TfrmProgForm(window());
    if (!quietLoad())
        progress_->showCentred();

    updateTimer()->stop();
    lastPokeMinute() = 0;
    autoSaveTimer()->stop();
    timersPaused() = true;
    hourlyTimer()->stop();
    undoTimer()->stop();
    projectPages()->setCurrentIndex(0);
    editorPages()->setCurrentIndex(0);
    editorPages()->setEnabled(false);
    projectPages()->setEnabled(false);
    chapters().setChapterListOn(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pump();
    recentFiles().AddToMRU(FileName);

    silentNew() = true;
    actFileNewExecute();
    silentNew() = false;
    pump();
    setLabel(timerLabel(), QStringLiteral(" : 00:00:00"));
    reports().ClearGoalRows();

    work().ProjectFolder = S(QFileInfo(Q(FileName)).absolutePath()) + "/";
    work().ProjectFileName = FileName;
    status().setProjectFileName(FileName);
    pump();
    // Before any work was open the backup folder is the settings' one.
    if (work().ProjectBackupDir.empty())
        work().ProjectBackupDir = prefs().Settings.BackupDir;
    currentChapterIndex() = -1;
}

void ProjectsFront::showTakenWork(const std::string& FileName, const TWorkOpened& opened)
{
    SetApplicationTitle(nameOnly(FileName));
    progress("Loading Project Details...", 0);
    pump();

    *layout_ = opened.Layout;
    pendingChapterIndex() = layout_->CurrentChapter;
    chapters().setChapterColumnWidths(layout_->Column01, layout_->Column02);
    setHeight(elements().listOf(TElementKind::Plan), layout_->PlanHeight);
    setHeight(elements().listOf(TElementKind::Note), layout_->NotesHeight);
    setHeight(elements().pcChapterReport, layout_->ChapterReportHeight);
    progressBar()->setValue(0);
    projectPages()->setCurrentIndex(0);
    pump();
    pump();
}

void ProjectsFront::showFilledWork(const std::string& FileName)
{
    for (const auto& [key, kind] : kPreviewHeights) {
        if (QWidget* w = elements().previewPanel(kind))
            setHeight(w, work().ProjectIni->ReadInteger("Options", key, w->height()));
    }
    fillSundries();

    progress("Loading settings...", 0);
    pump();
    if (chaptersSplitter()) {
        QList<int> sizes = chaptersSplitter()->sizes();
        if (sizes.size() == 2) {
            const int total = sizes[0] + sizes[1];
            sizes[0] = layout_->PanelWidth;
            sizes[1] = std::max(0, total - layout_->PanelWidth);
            chaptersSplitter()->setSizes(sizes);
        }
    }
    static const char* const ratingDefaults[] = {"Relevance", "Tension", "Humour", "Quality", "General"};
    for (int i = 0; i < 5; ++i) {
        const std::string key = "Rating0" + std::to_string(i + 1);
        if (TWriterLabel* label = chapters().panel().stRating.at(static_cast<std::size_t>(i)))
            ShowWriterText(*label, Q(work().ProjectIni->ReadString("Properties", key, ratingDefaults[i])),
                           QStringLiteral(" : "));
    }
    progress("Finished Loading!", 0);
    pump();

    const std::string name = nameOnly(FileName);
    SetApplicationTitle(name);
    ShowWriterTitle(*window(), Q("Quillaro :: " + name));
    status().sysTray().setHint(ShownWindowTitle(*window()));
    prefs().Settings.LastFile = work().ProjectFileName;
    work().SetModified(false);
    progressBar()->setValue(0);
}

bool ProjectsFront::LoadProject(std::string FileName)
{
    if (QString::fromStdString(FileName).trimmed().isEmpty() || loadSaveBusy())
        return false;

    // The archive of the file being opened is written beside the loading, which only reads the
    // file; it is waited for before anything may write the file again (and before a failed load
    // returns). What it has to say is said from here, on the window's thread.
    auto zipWarning = std::make_shared<std::string>();
    std::future<bool> onOpenZip;
    const auto onOpenZipDone = [&] {
        if (!onOpenZip.valid())
            return;
        onOpenZip.get();
        if (!zipWarning->empty())
            if (const TSafetyCopyServices services = safetyServices(); services.NotifyWarning)
                services.NotifyWarning(*zipWarning);
    };

    bool accepted = false;
    TWorkOpenSteps steps;
    steps.Refused = [&](const TWorkRefusal& refusal, const TBigIniFile* doc) {
        std::string text = FileName + "\n\n" + refusal.Why + "\nNothing was opened or written.";
        if (refusal.Damaged && doc)
            text += "\n\n" + earlierCopiesNote(work(), prefs(), FileName, *doc);
        ShowWarning("Cannot Open File", text);
    };
    steps.Accepted = [&](TBigIniFile* doc) {
        accepted = true;
        beginLoad(FileName, doc);
        TSafetyCopyServices zipServices;
        zipServices.NotifyWarning = [zipWarning](const std::string& text) { *zipWarning = text; };
        zipServices.LastZip = safetyServices().LastZip;
        onOpenZip = std::async(std::launch::async, [state = safetyState(), zipServices] {
            return ZipBackupBeforeChange(state, zipServices, "OnOpenFile");
        });
    };
    steps.Taken = [&](const TWorkOpened& opened) { showTakenWork(FileName, opened); };
    steps.Chapters = chapterLoadHooks();
    TElementRowsShown elementRows(main_.listViews(),
                                  [this](const std::string& text, int place) { progressItem(text, place); });
    steps.ListStarted = [this, &elementRows](TRecordList list, std::size_t entries) {
        elementListStarted(list, entries);
        elementRows.started(list);
    };
    steps.Filled = [&](const TWorkOpened&) {
        showFilledWork(FileName);
        onOpenZipDone();
        // The backup warns by itself when it could not write; only a written one is announced.
        const std::string name = nameOnly(FileName);
        Notify(ZipBackupProject(false) ? "File loaded: " + name + "\nBacked up to zip!" : "File loaded: " + name);
        QApplication::restoreOverrideCursor();
        if (!quietLoad())
            showLoadedPages(FileName);
        if (QTreeWidget* versions = chapters().versionsList()) {
            for (int i = 0; i < versions->columnCount(); ++i)
                versions->setColumnWidth(i, work().ProjectIni->ReadInteger("Settings", "VersionCol" + std::to_string(i),
                                                                           versions->columnWidth(i)));
        }
    };
    steps.Warn = [](const std::string& text) { ShowWarning("Quillaro", text); };

    std::string why;
    TWorkOpened opened;
    if (!OpenWorkFile(work(), prefs().Settings, FileName, &why, &opened, steps)) {
        if (accepted) {
            onOpenZipDone();
            endLoad();
            work().ProjectFileName.clear();
            ShowWarning("Cannot Open File", FileName + "\n\n" + why);
        }
        return false;
    }
    // A load for a batch export leaves the author's tag cloud as it was.
    if (!quietLoad())
        BuildGlobalTagCloud(prefs(), work(), chapters().chapterRows());

    updateTimer()->start();
    undoTimer()->start();
    progressBar()->setValue(0);
    chapters().setChapterListOn(true);
    editorPages()->setEnabled(true);
    projectPages()->setEnabled(true);
    work().SetModified(false);
    timersPaused() = false;
    selectorTimer()->start();
    refreshControlStates();

    const QDateTime now = platform::clock().now();
    if (QWidget* nano = reports().goals.pnlNano)
        nano->setVisible(work().ProjectIni->ReadInteger("NaNoWriMo", "StartCount", -1) != -1 && now.date().month() == 11);

    // The work's words as the chapter list counted them while it was filled.
    const int words = projectWords();

    if (!quietLoad())
        updateNow();
    // As the file holds it: the refresh may have put a count of its own there.
    work().DailyStartCount = work().ProjectIni->ReadInteger("Daily", "StartCount", -1);
    LogDailyWordCount(work().ProjectIni.get(), work().ProjectFileName, words, now, prefs().Settings.Author, work().DailyStartCount,
                      [](const TDailyAnnouncement& a) { Notify(a.NotifyText); });

    loadSaveBusy() = false;
    editorBusy() = false;
    work().SetModified(false);
    chapterEditor()->SetModified(false);

    // The log is measured as the file holds it, before this load adds its own line.
    const QAction* tidy = action("actSettingsAutoTrimAndTidy");
    const bool trimLog = tidy && tidy->isChecked() && AuditLogNeedsAutoTrim(*work().ProjectIni, true);
    AddAuditEntry("Loaded", work().ProjectFileName);
    // The cliché list lives in the settings, which another copy of the program may have changed.
    chapters().LoadCliches();
    if (trimLog) {
        silentNew() = true;
        TrimAndTidyAuditLog(work().ProjectIni.get(), work().ProjectFileName, true, TLogPrompts{});
        silentNew() = false;
        status().setPanelText(TMainStatus::PanelFile,
                              QStringLiteral("File Loaded, Audit Log Auto Tidied! (") +
                                  Q(platform::dateTimeText(platform::clock().now())) + QLatin1Char(')'));
        status().tmrClearSbar().restart(TMainStatus::ClearStatusMs);
    }
    StartWorkSession(work(), words);
    delete progress_;
    progress_ = nullptr;
    pump();
    // Said once the work shows; the open-time zip keeps the file as it was found.
    if (!opened.Missing.empty()) {
        if (quietLoad())
            NotifyWarning(nameOnly(FileName) + ": " + MissingRecordsNote(opened.Missing));
        else
            ShowWarning("Missing Records", FileName + "\n\n" + MissingRecordsNote(opened.Missing));
    }
    if (!opened.Found.empty()) {
        if (quietLoad())
            NotifyWarning(nameOnly(FileName) + ": " + opened.Found);
        else
            ShowWarning("Damaged File", FileName + "\n\n" + opened.Found);
    }
    if (const std::string note = ControlsDroppedNote(opened); !note.empty()) {
        work().SetModified(true);
        if (quietLoad())
            NotifyWarning(nameOnly(FileName) + ": " + note);
        else
            ShowWarning("Control Characters Dropped", FileName + "\n\n" + note);
    }
    chapterEditor()->setFocus();
    // The first work the author opens, whichever way (the Open command, a recent file, the last
    // work at start): the batch export's quiet loads are the program's own.
    if (!quietLoad())
        reports().AwardGlobalAchievement("OpenDocument", "Achievement Opened File", "Loaded First File!");
    return true;
}

void ProjectsFront::showLoadedPages(const std::string& FileName)
{
    projectTabs()->setCurrentIndex(0);
    editorPages()->setEnabled(true);
    projectPages()->setEnabled(true);
    work().SetModified(false);
    pump();
    if (prefs().Settings.AutoSaveTimer > 0) {
        autoSaveTimer()->start();
        hourlyTimer()->start();
    }
    // The loading is done; its window stays above every other and would hide the series questions.
    if (progress_)
        progress_->hide();
    SeriesAfterLoad(FileName);
    projectPages()->setCurrentIndex(0);
    editorPages()->setCurrentIndex(0);
}

// Leaves a load that could not read its file with no work open and nothing left busy.
void ProjectsFront::endLoad()
{
    QApplication::restoreOverrideCursor();
    delete progress_;
    progress_ = nullptr;
    progressBar()->setValue(0);
    chapters().setChapterListOn(true);
    editorPages()->setEnabled(true);
    projectPages()->setEnabled(true);
    timersPaused() = false;
    loadSaveBusy() = false;
    editorBusy() = false;
    updateTimer()->start();
}
