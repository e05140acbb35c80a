// LoadProject: the window is cleared, the work's document read and the window filled from it.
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
#include "projects/WorkFileCheck.h"
#include "work/WorkLists.h"
#include "projects/uProgressForm.h"
#include "reports/AuditLog.h"
#include "reports/DailyWordCount.h"
#include "reports/ReportsFront.h"
#include "reports/WordCount.h"
#include "chapters/ChapterPanel.h"
#include "chapters/ChaptersFront.h"
#include "elements/ElementsFront.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <future>
#include <memory>

namespace {

void pump() { QCoreApplication::processEvents(); }

// Lets window messages run now and then while a list fills. Each pass lays the filled lists out
// again, so letting them run after every row made a long (or falsely counted) list quadratic.
class TRowPump {
public:
    TRowPump() { since_.start(); }
    void operator()()
    {
        constexpr qint64 kIntervalMs = 40;
        if (since_.elapsed() < kIntervalMs)
            return;
        pump();
        since_.restart();
    }

private:
    QElapsedTimer since_;
};

std::string nameOnly(const std::string& fileName) { return S(QFileInfo(Q(fileName)).fileName()); }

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

void ProjectsFront::fillChapters()
{
    // Each chapter's record is made as it is read; the list then shows the whole order at once.
    TRowPump rowPump;
    TChapterLoadHooks hooks;
    hooks.CountWords = [this](const TChapterLoad& chapter) {
        const int words = reports().CountWords(chapter.Text);
        chapters().RememberChapterWords(chapter.GUID, words);
        return words;
    };
    hooks.Started = [this](int places) { progress("Loading Chapters...", 0, std::max(0, places - 1)); };
    hooks.Each = [&](const TChapterLoad& chapter, int place) {
        progressItem("Loading Chapter [" + chapter.Title + "]", place);
        rowPump();
    };
    LoadWorkChapters(work(), hooks);
}

void ProjectsFront::fillElementLists()
{
    const TBigIniFile& doc = *work().ProjectIni;
    const ElementsFront& pages = elements();
    QTreeWidget* const views[] = {pages.listOf(TElementKind::Character),    pages.listOf(TElementKind::Item),
                                  pages.listOf(TElementKind::Location),     pages.listOf(TElementKind::Organization),
                                  pages.listOf(TElementKind::Note),         pages.listOf(TElementKind::Dictionary),
                                  pages.listOf(TElementKind::Plan)};
    const TRecordList workLists[] = {TRecordList::Characters, TRecordList::Items,      TRecordList::Locations,
                                     TRecordList::Organizations, TRecordList::Notes, TRecordList::Dictionary,
                                     TRecordList::Plan};
    // The rows are filled here with the progress of each; the work then takes the list they show.
    const auto& lists = ElementLists();
    for (std::size_t k = 0; k < lists.size(); ++k) {
        const TElementListInfo& info = lists[k];
        QTreeWidget& lv = *views[k];
        work().SetList(workLists[k], {});
        TStrings guids;
        doc.ReadNumberedList(info.Section, guids);
        progress(info.PhaseText, 0, std::max(0, static_cast<int>(guids.size()) - 1));
        TRowPump rowPump;
        for (std::size_t i = 0; i < guids.size(); ++i) {
            // An empty entry (a gap, or a "Count" larger than the list) names no element.
            if (guids[i].empty())
                continue;
            const TLoadRow row = ElementRow(doc, info.Kind, guids[i]);
            AddListRow(lv, row);
            progressItem(info.ItemText + doc.ReadString(guids[i], info.NameKey, std::string()) + "]",
                         static_cast<int>(i));
            rowPump();
        }
        work().SetList(workLists[k], ColumnTexts(lv, 0));
    }
    work().SetList(TRecordList::Documents, {});
    TStrings docs;
    doc.ReadNumberedList(kDocumentsList.Section, docs);
    QTreeWidget& documents = *pages.listOf(TElementKind::Document);
    for (const std::string& guid : docs)
        if (!guid.empty())
            AddListRow(documents, DocumentRow(doc, guid));
    // A document's row shows its title first and its GUID in a hidden column.
    work().SetList(TRecordList::Documents, ColumnTexts(documents, 2));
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

bool ProjectsFront::LoadProject(std::string FileName)
{
    if (QString::fromStdString(FileName).trimmed().isEmpty() || loadSaveBusy())
        return false;

    // A damaged or foreign file is refused before anything is written because of it.
    std::unique_ptr<TBigIniFile> doc;
    if (QFileInfo::exists(Q(FileName))) {
        if (const TWorkRefusal refusal = CheckWorkFile(FileName, doc); !refusal.Why.empty()) {
            std::string text = FileName + "\n\n" + refusal.Why + "\nNothing was opened or written.";
            if (refusal.Damaged)
                text += "\n\n" + earlierCopiesNote(work(), prefs(), FileName, *doc);
            ShowWarning("Cannot Open File", text);
            return false;
        }
    }
    // The working copy a save makes for the compressed copy stays behind when that save is killed.
    QFile::remove(Q(CompressedCopyWorkName(FileName)));
    const bool hadGUID = doc && !doc->ReadString("Properties", "GUID", std::string()).empty();

    loadSaveBusy() = true;
    reports().WordCountDepth.Reset();
    countDownSeconds() = -1;
    countDownTimer()->stop();
    reports().GoalReachedFlags.Daily = false;
    // The document just read saves reading the file again, unless the work open now is this same
    // file: its properties are stored into the file first, and then read from there.
    RegisterWork(FileName, FileName == work().ProjectFileName ? nullptr : doc.get());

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
    // The archive of the file being opened is written beside the loading, which only reads the
    // file; it is waited for before anything may write the file again (and before a failed load
    // returns). What it has to say is said from here, on the window's thread.
    auto zipWarning = std::make_shared<std::string>();
    TSafetyCopyServices zipServices;
    zipServices.NotifyWarning = [zipWarning](const std::string& text) { *zipWarning = text; };
    zipServices.LastZip = safetyServices().LastZip;
    std::future<bool> onOpenZip = std::async(std::launch::async, [state = safetyState(), zipServices] {
        return ZipBackupBeforeChange(state, zipServices, "OnOpenFile");
    });
    const auto onOpenZipDone = [&] {
        if (!onOpenZip.valid())
            return;
        onOpenZip.get();
        if (!zipWarning->empty())
            if (const TSafetyCopyServices services = safetyServices(); services.NotifyWarning)
                services.NotifyWarning(*zipWarning);
    };

    // Registration may have given the file its GUID; only then is it read again.
    if (!doc || !hadGUID)
        doc = std::make_unique<TBigIniFile>(FileName);
    if (doc->ReadFailed()) {
        onOpenZipDone();
        const std::string why = doc->LastError();
        doc.reset();
        endLoad();
        work().ProjectFileName.clear();
        ShowWarning("Cannot Open File", FileName + "\n\nThe file could not be read: " + why);
        return false;
    }
    currentChapterIndex() = -1;
    // Entries whose records the file lacks would show as empty rows; the work opens without them.
    const TWorkOpened opened = TakeWorkDocument(work(), std::move(doc), FileName, prefs().Settings);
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

    fillChapters();
    fillElementLists();
    for (const auto& [key, kind] : kPreviewHeights) {
        if (QWidget* w = elements().previewPanel(kind))
            setHeight(w, work().ProjectIni->ReadInteger("Options", key, w->height()));
    }
    fillSundries();
    work().KeepListsWithWrites();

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
        setLabel(chapters().panel().stRating.at(static_cast<std::size_t>(i)),
                 Q(work().ProjectIni->ReadString("Properties", key, ratingDefaults[i]) + " : "));
    }
    progress("Finished Loading!", 0);
    pump();

    const std::string name = nameOnly(FileName);
    SetApplicationTitle(name);
    window()->setWindowTitle(Q("Quillaro :: " + name));
    status().sysTray().setHint(window()->windowTitle());
    prefs().Settings.LastFile = work().ProjectFileName;
    work().SetModified(false);
    progressBar()->setValue(0);
    const QDateTime now = platform::clock().now();
    work().LastBackupHour = now.time().hour();
    work().LastBackupDay = now.date().day();

    onOpenZipDone();
    // The backup warns by itself when it could not write; only a written one is announced.
    Notify(ZipBackupProject(false) ? "File loaded: " + name + "\nBacked up to zip!" : "File loaded: " + name);
    QApplication::restoreOverrideCursor();

    if (!quietLoad()) {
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

    if (QTreeWidget* versions = chapters().versionsList()) {
        for (int i = 0; i < versions->columnCount(); ++i)
            versions->setColumnWidth(
                i, work().ProjectIni->ReadInteger("Settings", "VersionCol" + std::to_string(i), versions->columnWidth(i)));
    }

    LoadProjectProperties();
    EnsureWorkGUID(work(), [](const std::string& text) { ShowWarning("Quillaro", text); });
    // A load for a batch export leaves the author's tag cloud as it was.
    if (!quietLoad())
        BuildGlobalTagCloud(prefs(), work(), chapters().chapterRows());

    CheckWorkFolders(work(), prefs().Settings, opened.Folders);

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

    if (QWidget* nano = reports().goals.pnlNano)
        nano->setVisible(work().ProjectIni->ReadInteger("NaNoWriMo", "StartCount", -1) != -1 && now.date().month() == 11);

    // The work's words as the chapter list counted them while it was filled.
    const int words = projectWords();

    if (!quietLoad())
        updateNow();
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
    chapterEditor()->setFocus();
    // The first work the author opens, whichever way (the Open command, a recent file, the last
    // work at start): the batch export's quiet loads are the program's own.
    if (!quietLoad())
        reports().AwardGlobalAchievement("OpenDocument", "Achievement Opened File", "Loaded First File!");
    return true;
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
