// LoadProject: the window is cleared, the work's document read and the window filled from it.
#include "projects/ProjectsFront.h"

#include "core/AppTitle.h"
#include "core/FileRoutines.h"
#include "core/Settings.h"
#include "core/uBigIni.h"
#include "window/RecentFiles.h"
#include "window/uMain.h"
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
std::string earlierCopiesNote(const TfrmMain& m, const std::string& fileName, const TBigIniFile& damaged)
{
    std::string own = ReadProjectFolders(damaged, fileName, FolderSettingsOf(m.prefs().Settings)).BackupDir;
    if (own.empty())
        own = projectfs::FolderOf(fileName) + "Backup/";
    return EarlierCopiesNote(fileName, {own, m.work().ProjectBackupDir, m.prefs().Settings.BackupDir}, m.prefs().Paths.BlackBoxDir);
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
    TfrmMain& m = main_;
    // The rows go into the list in one insertion, drawn once.
    QList<QTreeWidgetItem*> rows;
    TRowPump rowPump;
    TChapterLoadHooks hooks;
    hooks.Started = [&](int places) {
        progress("Loading Chapters...", 0, std::max(0, places - 1));
        rows.reserve(places);
    };
    hooks.Each = [&](const TChapterLoad& chapter, int place) {
        progressItem("Loading Chapter [" + chapter.Title + "]", place);
        rowPump();
        const int words = m.reports().CountWords(chapter.Text);
        m.chapters().RememberChapterWords(chapter.GUID, words);
        rows.push_back(NewListRow(ChapterRow(chapter, words)));
    };
    LoadWorkChapters(m.work(), hooks);
    QTreeWidget& lv = *m.ui.lvProject;
    lv.setUpdatesEnabled(false);
    lv.addTopLevelItems(rows);
    lv.setUpdatesEnabled(true);
    m.work().SetList(TRecordList::Chapters, ColumnTexts(lv, kChapterGuidColumn));
}

void ProjectsFront::fillElementLists()
{
    TfrmMain& m = main_;
    const TBigIniFile& doc = *m.work().ProjectIni;
    QTreeWidget* const views[] = {m.ui.lvCharacters, m.ui.lvItems, m.ui.lvLocations, m.ui.lvOrganizations,
                                  m.ui.lvNotes,      m.ui.lvDefinitions, m.ui.lvPlan};
    const TRecordList workLists[] = {TRecordList::Characters, TRecordList::Items,      TRecordList::Locations,
                                     TRecordList::Organizations, TRecordList::Notes, TRecordList::Dictionary,
                                     TRecordList::Plan};
    // The rows are filled here with the progress of each; the work then takes the list they show.
    const auto& lists = ElementLists();
    for (std::size_t k = 0; k < lists.size(); ++k) {
        const TElementListInfo& info = lists[k];
        QTreeWidget& lv = *views[k];
        m.work().SetList(workLists[k], {});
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
        m.work().SetList(workLists[k], ColumnTexts(lv, 0));
    }
    m.work().SetList(TRecordList::Documents, {});
    TStrings docs;
    doc.ReadNumberedList(kDocumentsList.Section, docs);
    for (const std::string& guid : docs)
        if (!guid.empty())
            AddListRow(*m.ui.lvDocu, DocumentRow(doc, guid));
    // A document's row shows its title first and its GUID in a hidden column.
    m.work().SetList(TRecordList::Documents, ColumnTexts(*m.ui.lvDocu, 2));
}

void ProjectsFront::fillSundries()
{
    TfrmMain& m = main_;
    const TBigIniFile& doc = *m.work().ProjectIni;
    progress("Loading sundries...", 0);
    pump();
    m.ui.lvFavs->clear();
    for (const std::string& guid : ReadProjectList(doc, kFavoritesList))
        AddListRow(*m.ui.lvFavs, FavouriteRow(doc, guid));
    m.ui.lvToDo->clear();
    for (const TLoadRow& row : ToDoRows(doc))
        AddListRow(*m.ui.lvToDo, row);
}

bool ProjectsFront::LoadProject(std::string FileName)
{
    TfrmMain& m = main_;
    if (QString::fromStdString(FileName).trimmed().isEmpty() || m.LoadSaveBusy)
        return false;

    // A damaged or foreign file is refused before anything is written because of it.
    std::unique_ptr<TBigIniFile> doc;
    if (QFileInfo::exists(Q(FileName))) {
        if (const TWorkRefusal refusal = CheckWorkFile(FileName, doc); !refusal.Why.empty()) {
            std::string text = FileName + "\n\n" + refusal.Why + "\nNothing was opened or written.";
            if (refusal.Damaged)
                text += "\n\n" + earlierCopiesNote(m, FileName, *doc);
            ShowWarning("Cannot Open File", text);
            return false;
        }
    }
    // The working copy a save makes for the compressed copy stays behind when that save is killed.
    QFile::remove(Q(CompressedCopyWorkName(FileName)));
    const bool hadGUID = doc && !doc->ReadString("Properties", "GUID", std::string()).empty();

    m.LoadSaveBusy = true;
    m.reports().WordCountDepth.Reset();
    m.CountDownSeconds = -1;
    m.tmrCountDown->stop();
    m.reports().GoalReachedFlags.Daily = false;
    // The document just read saves reading the file again, unless the work open now is this same
    // file: its properties are stored into the file first, and then read from there.
    RegisterWork(FileName, FileName == m.work().ProjectFileName ? nullptr : doc.get());

    progress_ = new TfrmProgForm(&m);
    if (!m.QuietLoad)
        progress_->showCentred();

    m.tmrUpdate->stop();
    m.LastPokeMinute = 0;
    m.tmrAutoSave->stop();
    m.TimersPaused = true;
    m.tmrHourly->stop();
    m.tmrUndo->stop();
    m.ui.nbProject->setCurrentIndex(0);
    m.ui.pcEditor->setCurrentIndex(0);
    m.ui.pcEditor->setEnabled(false);
    m.ui.nbProject->setEnabled(false);
    m.ui.lvProject->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pump();
    m.recentFiles().AddToMRU(FileName);

    m.SilentNew = true;
    actFileNewExecute();
    m.SilentNew = false;
    pump();
    setLabel(m.ui.stTimer, QStringLiteral(" : 00:00:00"));
    m.reports().ClearGoalRows();

    m.work().ProjectFolder = S(QFileInfo(Q(FileName)).absolutePath()) + "/";
    m.work().ProjectFileName = FileName;
    m.mainStatus().setProjectFileName(FileName);
    pump();
    // Before any work was open the backup folder is the settings' one.
    if (m.work().ProjectBackupDir.empty())
        m.work().ProjectBackupDir = m.prefs().Settings.BackupDir;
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
        m.work().ProjectFileName.clear();
        ShowWarning("Cannot Open File", FileName + "\n\nThe file could not be read: " + why);
        return false;
    }
    m.CurrentChapterIndex = -1;
    // Entries whose records the file lacks would show as empty rows; the work opens without them.
    const TWorkOpened opened = TakeWorkDocument(m.work(), std::move(doc), FileName, m.prefs().Settings);
    SetApplicationTitle(nameOnly(FileName));
    progress("Loading Project Details...", 0);
    pump();

    *layout_ = opened.Layout;
    m.PendingChapterIndex = layout_->CurrentChapter;
    m.ui.lvProject->setColumnWidth(0, layout_->Column01);
    m.ui.lvProject->setColumnWidth(1, layout_->Column02);
    setHeight(m.ui.lvPlan, layout_->PlanHeight);
    setHeight(m.ui.lvNotes, layout_->NotesHeight);
    setHeight(m.elements().pcChapterReport, layout_->ChapterReportHeight);
    m.ui.pbar->setValue(0);
    m.ui.nbProject->setCurrentIndex(0);
    pump();
    pump();

    fillChapters();
    fillElementLists();
    for (const auto& [key, kind] : kPreviewHeights) {
        if (QWidget* w = m.elements().previewPanel(kind))
            setHeight(w, m.work().ProjectIni->ReadInteger("Options", key, w->height()));
    }
    fillSundries();
    m.work().KeepListsWithWrites();

    progress("Loading settings...", 0);
    pump();
    if (m.ui.Splitter1) {
        QList<int> sizes = m.ui.Splitter1->sizes();
        if (sizes.size() == 2) {
            const int total = sizes[0] + sizes[1];
            sizes[0] = layout_->PanelWidth;
            sizes[1] = std::max(0, total - layout_->PanelWidth);
            m.ui.Splitter1->setSizes(sizes);
        }
    }
    static const char* const ratingDefaults[] = {"Relevance", "Tension", "Humour", "Quality", "General"};
    for (int i = 0; i < 5; ++i) {
        const std::string key = "Rating0" + std::to_string(i + 1);
        setLabel(m.chapters().panel().stRating.at(static_cast<std::size_t>(i)),
                 Q(m.work().ProjectIni->ReadString("Properties", key, ratingDefaults[i]) + " : "));
    }
    progress("Finished Loading!", 0);
    pump();

    const std::string name = nameOnly(FileName);
    SetApplicationTitle(name);
    m.setWindowTitle(Q("Quillaro :: " + name));
    m.mainStatus().sysTray().setHint(m.windowTitle());
    m.prefs().Settings.LastFile = m.work().ProjectFileName;
    m.work().SetModified(false);
    m.ui.pbar->setValue(0);
    const QDateTime now = platform::clock().now();
    m.work().LastBackupHour = now.time().hour();
    m.work().LastBackupDay = now.date().day();

    onOpenZipDone();
    // The backup warns by itself when it could not write; only a written one is announced.
    Notify(ZipBackupProject(false) ? "File loaded: " + name + "\nBacked up to zip!" : "File loaded: " + name);
    QApplication::restoreOverrideCursor();

    if (!m.QuietLoad) {
        m.ui.pcProject->setCurrentIndex(0);
        m.ui.pcEditor->setEnabled(true);
        m.ui.nbProject->setEnabled(true);
        m.work().SetModified(false);
        pump();
        if (m.prefs().Settings.AutoSaveTimer > 0) {
            m.tmrAutoSave->start();
            m.tmrHourly->start();
        }
        // The loading is done; its window stays above every other and would hide the series questions.
        if (progress_)
            progress_->hide();
        SeriesAfterLoad(FileName);
        m.ui.nbProject->setCurrentIndex(0);
        m.ui.pcEditor->setCurrentIndex(0);
    }

    if (QTreeWidget* versions = m.chapters().versionsList()) {
        for (int i = 0; i < versions->columnCount(); ++i)
            versions->setColumnWidth(
                i, m.work().ProjectIni->ReadInteger("Settings", "VersionCol" + std::to_string(i), versions->columnWidth(i)));
    }

    LoadProjectProperties();
    EnsureWorkGUID(m.work(), [](const std::string& text) { ShowWarning("Quillaro", text); });
    // A load for a batch export leaves the author's tag cloud as it was.
    if (!m.QuietLoad)
        BuildGlobalTagCloud(m.prefs(), m.work(), m.chapters().chapterRows());

    CheckWorkFolders(m.work(), m.prefs().Settings, opened.Folders);

    m.tmrUpdate->start();
    m.tmrUndo->start();
    m.ui.pbar->setValue(0);
    m.ui.lvProject->setEnabled(true);
    m.ui.pcEditor->setEnabled(true);
    m.ui.nbProject->setEnabled(true);
    m.work().SetModified(false);
    m.TimersPaused = false;
    m.tmrSelector->start();
    m.tmrUpdateControlsTimer();

    if (QWidget* nano = m.reports().goals.pnlNano)
        nano->setVisible(m.work().ProjectIni->ReadInteger("NaNoWriMo", "StartCount", -1) != -1 && now.date().month() == 11);

    // The work's words as the chapter list counted them while it was filled.
    const int words = projectWords();

    if (!m.QuietLoad)
        m.tmrUpdateTimer();
    m.work().DailyStartCount = m.work().ProjectIni->ReadInteger("Daily", "StartCount", -1);
    LogDailyWordCount(m.work().ProjectIni.get(), m.work().ProjectFileName, words, now, m.prefs().Settings.Author, m.work().DailyStartCount,
                      [](const TDailyAnnouncement& a) { Notify(a.NotifyText); });

    m.LoadSaveBusy = false;
    m.EditorBusy = false;
    m.work().SetModified(false);
    m.ui.rtfEditor->SetModified(false);

    // The log is measured as the file holds it, before this load adds its own line.
    const QAction* tidy = m.action(QStringLiteral("actSettingsAutoTrimAndTidy"));
    const bool trimLog = tidy && tidy->isChecked() && AuditLogNeedsAutoTrim(*m.work().ProjectIni, true);
    AddAuditEntry("Loaded", m.work().ProjectFileName);
    // The cliché list lives in the settings, which another copy of the program may have changed.
    m.chapters().LoadCliches();
    if (trimLog) {
        m.SilentNew = true;
        TrimAndTidyAuditLog(m.work().ProjectIni.get(), m.work().ProjectFileName, true, TLogPrompts{});
        m.SilentNew = false;
        m.mainStatus().setPanelText(TMainStatus::PanelFile,
                                    QStringLiteral("File Loaded, Audit Log Auto Tidied! (") +
                                        Q(platform::dateTimeText(platform::clock().now())) + QLatin1Char(')'));
        m.mainStatus().tmrClearSbar().restart(TMainStatus::ClearStatusMs);
    }
    StartWorkSession(m.work(), words);
    delete progress_;
    progress_ = nullptr;
    pump();
    // Said once the work shows; the open-time zip keeps the file as it was found.
    if (!opened.Missing.empty()) {
        if (m.QuietLoad)
            NotifyWarning(nameOnly(FileName) + ": " + MissingRecordsNote(opened.Missing));
        else
            ShowWarning("Missing Records", FileName + "\n\n" + MissingRecordsNote(opened.Missing));
    }
    m.ui.rtfEditor->setFocus();
    // The first work the author opens, whichever way (the Open command, a recent file, the last
    // work at start): the batch export's quiet loads are the program's own.
    if (!m.QuietLoad)
        m.reports().AwardGlobalAchievement("OpenDocument", "Achievement Opened File", "Loaded First File!");
    return true;
}

// Leaves a load that could not read its file with no work open and nothing left busy.
void ProjectsFront::endLoad()
{
    TfrmMain& m = main_;
    QApplication::restoreOverrideCursor();
    delete progress_;
    progress_ = nullptr;
    m.ui.pbar->setValue(0);
    m.ui.lvProject->setEnabled(true);
    m.ui.pcEditor->setEnabled(true);
    m.ui.nbProject->setEnabled(true);
    m.TimersPaused = false;
    m.LoadSaveBusy = false;
    m.EditorBusy = false;
    m.tmrUpdate->start();
}
