#include "projects/WorkFile.h"

#include "core/CompressedCopy.h"
#include "core/FileRoutines.h"
#include "core/IniReadAround.h"
#include "core/Settings.h"
#include "core/TextCount.h"
#include "core/uBigIni.h"
#include "platform/Clock.h"
#include "platform/Identity.h"
#include "platform/Str.h"
#include "projects/ProjectNames.h"
#include "projects/PropertyDefaults.h"
#include "projects/WorkFileCheck.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"
#include "work/ProjectProperties.h"

#include <QFile>
#include <QFileInfo>

#include <future>

namespace {

std::string folderOf(const std::string& fileName) { return S(QFileInfo(Q(fileName)).absolutePath()) + "/"; }

// The compressed copy in the backup folder, the previous one kept. The work file is copied at
// once; the copy is compressed on a worker thread while the save goes on (the level-9 stream is
// most of a save), and the result is what finishing it reports.
std::future<TCompressResult> startCompressedCopy(const std::string& projectFile, const std::string& backupDir)
{
    const std::string tmp = CompressedCopyWorkName(projectFile);
    if (!CopyFileKeepTime(projectFile, tmp)) {
        QFile::remove(Q(tmp));
        return {};
    }
    return std::async(std::launch::async,
                      [tmp, backupDir, projectFile] { return WriteCompressedCopy(tmp, backupDir, projectFile); });
}

// Waits for the compressed copy and reports a failure, on the calling thread.
void finishCompressedCopy(std::future<TCompressResult>& copy)
{
    if (copy.valid())
        ReportCompressOutcome(copy.get());
}

// The section of the versions list's widths, written by every save after the rest of the work.
constexpr char kVersionColumnsSection[] = "Settings";

// The safety copies' view of the work as it is now.
TSafetyCopyState safetyOf(const TOpenWork& work, TSafetyCopyState state)
{
    state.ProjectOpen = work.ProjectIni != nullptr;
    state.ProjectFileName = work.ProjectFileName;
    state.ProjectBackupDir = work.ProjectBackupDir;
    state.Modified = work.IsModified();
    return state;
}

// The work's record lists, the chapters' looks (each one's marker from its record, its colours and
// face from the store), the layout, the folders and what the window shows go into the document.
void writeShown(TOpenWork& work, const TWorkShown& shown)
{
    TBigIniFile& doc = *work.ProjectIni;
    for (const std::string& guid : work.List(TRecordList::Chapters)) {
        if (guid.empty())
            continue;
        WriteChapterRowLook(doc, guid, ChapterRowLookOf(work, guid));
    }
    WriteWorkLists(doc, WorkRecordLists(work), true);
    WriteProjectList(doc, kFavoritesList, shown.Favourites ? *shown.Favourites : ReadProjectList(doc, kFavoritesList));

    TProjectLayout l = shown.Layout ? *shown.Layout : ReadProjectLayout(doc);
    l.WordGoal = work.ProjectGoalValue;
    l.LastCTFile = work.LastCTFile;
    l.LastSearch = work.LastSearch;
    l.LastReplace = work.LastReplace;
    l.SeriesDoc = work.SeriesFileName;
    WriteProjectLayout(doc, l, shown.ProjectWords, platform::clock().today().day(), work.DailyStartCount);
    TProjectFolders folders;
    folders.ExportDir = work.ProjectExportDir;
    folders.InterchangeDir = work.ProjectInterchangeDir;
    folders.BackupDir = work.ProjectBackupDir;
    folders.MediaDir = work.ProjectMediaDir;
    WriteProjectFolders(doc, folders);
    // Written whole again either way: the list stands where every save puts it.
    WriteToDoList(doc, shown.ToDo ? *shown.ToDo : ReadToDoList(doc));
}

} // namespace

TFolderSettings FolderSettingsOf(const TSettings& s)
{
    return {s.ExportDir, s.DocumentDir, s.BackupDir, s.MediaDir, s.InterchangeDir};
}

namespace {

// The document read from `fileName` becomes the work's: the work takes its name, folders, layout
// values and an empty chapter store.
TWorkOpened takeWorkDocument(TOpenWork& work, std::unique_ptr<TBigIniFile> doc, const std::string& fileName,
                             const TSettings& settings)
{
    TWorkOpened opened;
    work.ProjectFileName = fileName;
    work.ProjectFolder = folderOf(fileName);
    work.ProjectIni = std::move(doc);
    TBigIniFile& ini = *work.ProjectIni;
    opened.Missing = DropMissingRecords(ini);
    opened.Layout = ReadProjectLayout(ini);
    work.LastCTFile = opened.Layout.LastCTFile;
    work.LastSearch = opened.Layout.LastSearch;
    work.LastReplace = opened.Layout.LastReplace;
    work.ProjectGoalValue = opened.Layout.WordGoal;
    opened.Folders = ReadProjectFolders(ini, fileName, FolderSettingsOf(settings));
    work.Chapters->ClearChapterStore();
    work.ClearChapterLines();
    CompleteProjectFolders(opened.Folders);
    work.ProjectBackupDir = opened.Folders.BackupDir;
    work.ProjectExportDir = opened.Folders.ExportDir;
    work.ProjectMediaDir = opened.Folders.MediaDir;
    work.ProjectInterchangeDir = opened.Folders.InterchangeDir;
    return opened;
}

// Each chapter of the file's chapter list, in its order, goes into the chapter store and gets its
// record; the work's chapter order is then the list's chapters.
void loadWorkChapters(TOpenWork& work, const TChapterLoadHooks& hooks)
{
    const TBigIniFile& doc = *work.ProjectIni;
    TStrings list;
    doc.ReadNumberedList(kChapterList.Section, list);
    const int places = static_cast<int>(list.size());
    if (hooks.Started)
        hooks.Started(places);
    work.DailyStartCount = 0;
    TStrings order;
    order.reserve(list.size());
    for (int i = 0; i < places; ++i) {
        const std::string& guid = list[static_cast<std::size_t>(i)];
        if (guid.empty())
            continue;
        const TChapterLoad chapter = ReadChapterLoad(doc, guid, i);
        StoreChapterLoad(*work.Chapters, chapter);
        if (hooks.Each)
            hooks.Each(chapter, i);
        work.SetChapterLine(guid, ChapterLineOf(chapter, hooks.CountWords ? hooks.CountWords(chapter) : 0));
        order.push_back(guid);
    }
    work.SetList(TRecordList::Chapters, std::move(order));
}

} // namespace

void LoadWorkProperties(TOpenWork& work, const TSettings& settings, const std::function<void(const std::string&)>& warn)
{
    ::LoadProjectProperties(work.ProjectIni.get(), work.ProjectFileName,
                            PropertyDefaultsFrom(settings, platform::userName(), platform::machineName()),
                            *work.ProjectProperties, warn);
    if (!work.ProjectProperties->ProjectGUID.empty())
        work.ProjectGUID = work.ProjectProperties->ProjectGUID;
}

void SaveWorkProperties(TOpenWork& work, const std::function<void(const std::string&)>& warn)
{
    if (!work.ProjectIni)
        return;
    if (work.ProjectProperties->ProjectGUID.empty())
        work.ProjectProperties->ProjectGUID = work.ProjectGUID;
    ::SaveProjectProperties(work.ProjectIni.get(), work.ProjectFileName, *work.ProjectProperties, warn);
    work.ProjectGUID = work.ProjectProperties->ProjectGUID;
}

namespace {

// A work without a GUID gets one, written into its file with the properties record at once.
void ensureWorkGUID(TOpenWork& work, const std::function<void(const std::string&)>& warn)
{
    if (!work.ProjectGUID.empty())
        return;
    work.ProjectGUID = NewGUIDString();
    work.ProjectIni->WriteString("Properties", "GUID", work.ProjectGUID);
    work.ProjectIni->UpdateFile();
    SaveWorkProperties(work, warn);
}

// The work's folders settled: a folder that is gone becomes the setting's or the user's, and the
// settings' defaults follow what was found.
void checkWorkFolders(TOpenWork& work, TSettings& settings, TProjectFolders folders)
{
    TFolderSettings fs = FolderSettingsOf(settings);
    CheckProjectFolders(folders, fs, TUserFolders::ForCurrentUser());
    work.ProjectExportDir = folders.ExportDir;
    work.ProjectMediaDir = folders.MediaDir;
    work.ProjectBackupDir = folders.BackupDir;
    work.ProjectFolder = folders.ProjectFolder;
    work.ProjectInterchangeDir = folders.InterchangeDir;
    settings.ExportDir = fs.ExportDir;
    settings.MediaDir = fs.MediaDir;
    settings.BackupDir = fs.BackupDir;
    settings.DocumentDir = fs.DocumentDir;
    settings.InterchangeDir = fs.InterchangeDir;
}

} // namespace

std::string ControlsDroppedNote(const TWorkOpened& opened)
{
    // Enough of a title to tell it: a damaged file may hold one of a megabyte.
    constexpr int kTitleShown = 60;
    const std::size_t chapters = opened.ControlsDropped.size();
    const int others = opened.OtherRecordsWithControls;
    if (chapters == 0 && others == 0)
        return {};
    // A box can name a few; the rest are counted.
    constexpr std::size_t kNamed = 10;
    std::string where;
    for (std::size_t i = 0; i < chapters && i < kNamed; ++i)
        where += (i == 0 ? "" : i + 1 == chapters ? " and " : ", ") +
                 ("\"" + ShortenedText(opened.ControlsDropped[i], kTitleShown) + "\"");
    if (chapters > kNamed)
        where += " and " + std::to_string(chapters - kNamed) + " more";
    where = chapters == 0 ? std::string() : (chapters == 1 ? "the chapter " : "the chapters ") + where;
    if (others > 0)
        where += (chapters ? " and " : "") + std::to_string(others) + (others == 1 ? " other record" : " other records");
    const std::string kept = opened.KeptAsFound.empty()
                                 ? "A copy of the file as it was could not be kept: " + opened.KeptAsFoundWhy
                                 : "The file as it was is kept as " + opened.KeptAsFound;
    return "Control characters, which are no text, were dropped from " + where +
           ". The work's file is written without them from now on. " + kept;
}

void StartWorkSession(TOpenWork& work, int words)
{
    work.SessionStartCount = words;
    work.SessionStartTime = platform::clock().now().toMSecsSinceEpoch();
    work.SavedRevision = work.ProjectIni->Revision();
    work.SavedWrittenRevision = work.ProjectIni->WrittenRevision();
}

bool OpenWorkFile(TOpenWork& work, TSettings& settings, const std::string& fileName, std::string* why,
                  TWorkOpened* opened, const TWorkOpenSteps& steps)
{
    const auto refuse = [why](const std::string& text) {
        if (why)
            *why = text;
        return false;
    };
    // A damaged or foreign file is refused before anything is written because of it.
    std::unique_ptr<TBigIniFile> doc;
    TControlsDropped dropped;
    std::vector<std::string> stray;
    std::string keptAsFound;
    std::string keptWhy;
    std::string readAround;
    std::vector<TListPastItems> pastItems;
    if (QFileInfo::exists(Q(fileName))) {
        if (const TWorkRefusal refusal = CheckWorkFile(fileName, doc, &stray); !refusal.Why.empty()) {
            if (steps.Refused)
                steps.Refused(refusal, doc.get());
            return refuse(refusal.Why);
        }
        readAround = ReadAroundNote(*doc, &pastItems);
        if (const std::string endsShort = WorkWrittenByProgram(*doc) ? EndsShortNote(*doc) : std::string();
            !endsShort.empty())
            readAround += (readAround.empty() ? "" : "\n") + endsShort;
        dropped = DropStrayControls(*doc, stray);
        // The document holds the values without them from now on, and every write of the work
        // writes it: the file as it was is kept first, beside it.
        if (dropped.Any()) {
            const TKeptAsFound kept = KeepFileAsFound(fileName, "With Control Characters");
            keptAsFound = kept.Copy;
            keptWhy = kept.Why;
        }
    }
    // The working copy a save makes for the compressed copy stays behind when that save is killed.
    QFile::remove(Q(CompressedCopyWorkName(fileName)));
    const bool hadGUID = doc && !doc->ReadString("Properties", "GUID", std::string()).empty();
    if (steps.Accepted)
        steps.Accepted(doc.get());
    // The step's writes (the work it replaces written as it goes, the same file among them) are in
    // the file the work takes.
    if (!doc || (!hadGUID && steps.Accepted) || doc->FileChangedOnDisk()) {
        // Read again as the step may have left it, without what the first read dropped (which is
        // what is said); the first read writes nothing of its own.
        if (doc)
            doc->Detach();
        doc = ReadWorkDocument(fileName);
        DropStrayControls(*doc, stray);
    }
    if (doc->ReadFailed())
        return refuse("The file could not be read: " + doc->LastError());
    // Counted as they are read, so that no later write stores the damaged count.
    SettleListCounts(*doc, pastItems);

    TWorkOpened found = takeWorkDocument(work, std::move(doc), fileName, settings);
    found.Found = readAround;
    found.ControlsDropped = std::move(dropped.Chapters);
    found.OtherRecordsWithControls = dropped.OtherRecords;
    found.KeptAsFound = keptAsFound;
    found.KeptAsFoundWhy = keptWhy;
    if (steps.Taken)
        steps.Taken(found);
    loadWorkChapters(work, steps.Chapters);
    work.ReadListsFromDocument(steps.ListStarted);
    work.GuardWrites();
    const QDateTime now = platform::clock().now();
    work.LastBackupHour = now.time().hour();
    work.LastBackupDay = now.date().day();
    if (steps.Filled)
        steps.Filled(found);

    const std::function<void(const std::string&)> warn =
        steps.Warn ? steps.Warn : [why](const std::string& text) {
            if (why)
                *why = text;
        };
    LoadWorkProperties(work, settings, warn);
    ensureWorkGUID(work, warn);
    checkWorkFolders(work, settings, found.Folders);
    work.DailyStartCount = work.ProjectIni->ReadInteger("Daily", "StartCount", -1);
    // What the open dropped reaches the file with the next write; a save writes it too.
    work.SetModified(!found.ControlsDropped.empty() || found.OtherRecordsWithControls > 0);
    work.SavedRevision = work.ProjectIni->Revision();
    work.SavedWrittenRevision = work.ProjectIni->WrittenRevision();
    if (opened)
        *opened = std::move(found);
    return true;
}

std::string OverwriteQuestion(const std::string& fileName)
{
    return "The work's file was changed on disk since this copy of the program read or wrote it:\n" + fileName +
           "\n\nAnother copy of the program, or another program, saved it there. Writing this copy's work now "
           "replaces what was saved.\n\nOverwrite the file with this copy's work? (No keeps the file as it is; "
           "this copy's changes stay here, unsaved.)";
}

bool WorkUnchanged(const TOpenWork& work, const std::string& fileName, bool editorModified)
{
    return work.ProjectIni && fileName == work.ProjectFileName && fileName == work.ProjectIni->FileName() &&
           !work.IsModified() && !editorModified && work.ProjectIni->Revision() == work.SavedRevision;
}

bool SaveWorkFile(TOpenWork& work, TSettings& settings, const std::string& fileName, const TWorkShown& shown,
                  const TWorkSaveCopies& copies)
{
    if (!work.ProjectIni)
        return false;
    // Saving a work with no unsaved changes again makes no new generation of its safety copies:
    // each one would push out the older copy, the one holding the text from before a mistake
    // saved moments ago, with a copy of the same state. A copy that is missing is still made.
    const auto copyWanted = [&copies](const std::string& copy) {
        return !copies.Unchanged || !QFileInfo::exists(Q(copy));
    };
    work.ProjectFileName = fileName;
    work.ProjectFolder = folderOf(fileName);
    const TSafetyCopyState safety = safetyOf(work, copies.Safety);
    if (safety.BlackBox && copyWanted(BlackBoxName(safety.BlackBoxDir, fileName)))
        CopyToBlackBox(safety, fileName);

    TBigIniFile& doc = *work.ProjectIni;
    // Everything the save puts into the work goes in one write: the open asks every saved work for
    // the versions list's widths, and a first save that wrote the rest before them would leave, for
    // the moment between the two writes, a file the open refuses as cut short.
    writeShown(work, shown);
    for (const auto& [key, height] : shown.PreviewHeights)
        doc.WriteInteger("Options", key, height);
    for (std::size_t i = 0; i < shown.VersionColumns.size(); ++i)
        doc.WriteInteger(kVersionColumnsSection, "VersionCol" + std::to_string(i), shown.VersionColumns[i]);
    if (work.ProjectGUID.empty()) {
        work.ProjectGUID = NewGUIDString();
        doc.WriteString("Properties", "GUID", work.ProjectGUID);
    }
    if (!doc.UpdateFile())
        return false;
    settings.LastFile = work.ProjectFileName;

    std::future<TCompressResult> compressedCopy;
    if (settings.EnableQuilBak && copyWanted(CompressedCopyName(work.ProjectBackupDir, work.ProjectFileName)))
        compressedCopy = startCompressedCopy(work.ProjectFileName, work.ProjectBackupDir);
    else
        QFile::remove(Q(CompressedCopyWorkName(work.ProjectFileName))); // left by a save that was killed

    if (copyWanted(RunningZipName(work.ProjectBackupDir, work.ProjectFileName)))
        ZipBackupProject(safetyOf(work, copies.Safety), copies.Services, !copies.AnnounceZip);
    finishCompressedCopy(compressedCopy);
    return true;
}
