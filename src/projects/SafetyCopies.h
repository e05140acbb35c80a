#pragma once
// The work's safety copies: the running zip with its predecessor, zips before a hard-to-undo
// change and on demand, black-box copies, the compressed copy and its restore.
#include "core/CompressedCopy.h"

#include <QDateTime>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

// The warning of an archive that could not be written, with the reason ("No space left on device").
std::string BackupNotWrittenText(const std::string& archive, const std::string& why);

// Archive and copy names. The base name is the file's name without its last extension.
std::string ProjectBaseName(const std::string& projectFileName);
std::string RunningZipName(const std::string& backupDir, const std::string& projectFileName);
std::string PreviousZipName(const std::string& backupDir, const std::string& projectFileName);
// "Base - Reason - DDMMYYYY - HHNN.zip"; a "/" in the reason is dropped so it cannot name a folder.
std::string BeforeChangeZipName(const std::string& backupDir, const std::string& projectFileName,
                                const std::string& reason, const QDateTime& at);
// "Base - DDMMYYYY - HHNN.zip"
std::string ManualZipName(const std::string& backupDir, const std::string& projectFileName, const QDateTime& at);
std::string BlackBoxName(const std::string& blackBoxDir, const std::string& fileName);
// "Base.last.ext"
std::string BlackBoxPreviousName(const std::string& blackBoxDir, const std::string& fileName);

// What the safety copies need to know of the open work and the settings.
struct TSafetyCopyState {
    bool ProjectOpen = false; // a project document is held
    std::string ProjectFileName;
    std::string ProjectBackupDir;
    bool Modified = false;
    bool LoadSaveBusy = false;
    bool EditorBusy = false;
    bool AutoBackup = true; // check mark of the automatic backup
    bool BlackBox = true;   // black-box copies on
    std::string BlackBoxDir;
    std::string DocumentDir;
};

// The last zip archive written of the work and the state of the file it was made from. An archive
// of the same, unchanged file is then copied instead of compressed a second time.
struct TLastZip {
    std::string Archive;
    std::string Source;
    std::int64_t Size = -1;
    std::int64_t ModifiedNs = 0;
};

// The main window's routines the safety copies call.
struct TSafetyCopyServices {
    std::function<void(const std::string&)> SaveProject; // saves the open work under that name
    std::function<void(const std::string&)> Notify;
    std::function<void(const std::string&)> NotifyWarning;
    std::function<bool(const std::string&)> AskYes;       // a yes/no question; true on Yes
    std::function<void(const std::string&)> LoadProject;
    std::function<void(const std::string&)> LoadSeries;
    std::function<bool(const std::string&)> OpenFolder;   // the desktop's file manager when unset
    std::function<void()> ShowBlackBoxPage;               // the options dialog on its black-box page
    QWidget* DialogParent = nullptr;
    TLastZip* LastZip = nullptr; // held by the window; none: every archive is compressed afresh
};

// The running zip, its predecessor kept; only while automatic backup is on. True when written;
// a failed archive is warned about also when Silent.
bool ZipBackupProject(const TSafetyCopyState& state, const TSafetyCopyServices& services, bool Silent);
// Saves a modified work first (not during a load or save), then zips it stamped with `Reason`.
// Shows nothing unless the archive could not be written.
bool ZipBackupBeforeChange(const TSafetyCopyState& state, const TSafetyCopyServices& services,
                           const std::string& Reason);
// Copies the file as it is on disk into the black box, the previous copy kept. Silent.
bool CopyToBlackBox(const TSafetyCopyState& state, const std::string& FileName);

// The save's compressed copy of the work ("<work>.quilBak" in the backup folder), the previous one
// kept ("<work>.last.quilBak"), made from `workingCopy` (the work as the save wrote it; removed in
// every case). The new copy is compressed under a temporary name, and only once it is whole does
// the current copy become the previous one and the new one take its place: a run killed meanwhile
// leaves two different generations. Shows nothing (it runs on a worker thread); the result is for
// ReportCompressOutcome.
TCompressResult WriteCompressedCopy(const std::string& workingCopy, const std::string& backupDir,
                                    const std::string& projectFile);

// For the message that refuses a damaged work: the earlier copies of it that exist in the black
// box and in the given backup folders (newest first), and how to bring one back.
std::string EarlierCopiesNote(const std::string& projectFileName, const std::vector<std::string>& backupDirs,
                              const std::string& blackBoxDir);

// "Create Backup": a time-stamped zip on demand.
void actFileBackupExecute(const TSafetyCopyState& state, const TSafetyCopyServices& services);
// "Restore Project from Backup file" and "Restore Series from Backup file".
void actFileRestoreBakExecute(const TSafetyCopyState& state, const TSafetyCopyServices& services);
void actFileRestoreSeriesBakExecute(const TSafetyCopyState& state, const TSafetyCopyServices& services);
// "View Current Back-Up Directory" and "View Blackbox".
void actToolsViewBackupDirExecute(const TSafetyCopyState& state, const TSafetyCopyServices& services);
void actToolsViewBlackBoxExecute(const TSafetyCopyServices& services);
