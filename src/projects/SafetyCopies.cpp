/*
 * Makes, rotates, restores and lists the backup copies of a work. Zips go through writeZip, which
 * copies the last archive if the file has not changed since and compresses the file otherwise. The
 * running zip, the compressed copy and the black-box copy are built under a temporary name, then
 * put in place by promote, which first moves the old file to its predecessor's name; stamped zips
 * are written straight under their own name. Only the caller's TLastZip carries anything from one
 * zip to the next. Zips are made from the file on disk, so edits are in them only once saved.
 */
#include "projects/SafetyCopies.h"

#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "work/ProjectFileOps.h"
#include "projects/ProjectNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// An unset service is skipped; calling an empty std::function would throw std::bad_function_call.
void call(const std::function<void(const std::string&)>& fn, const std::string& text)
{
    if (fn)
        fn(text);
}

// In Qt's format MM is the month and mm the minute, so 14:07 ends in 1407. Two stamps taken within
// one minute are equal. Since the day leads, names do not sort by age, and copiesIn goes by
// modification time instead.
std::string stamp(const QDateTime& at)
{
    return S(at.toString(QStringLiteral("ddMMyyyy"))) + " - " + S(at.toString(QStringLiteral("HHmm")));
}

void warnNotWritten(const TSafetyCopyServices& services, const std::string& archive, const std::string& why)
{
    call(services.NotifyWarning, BackupNotWrittenText(archive, why));
}

// Keeps one older generation: `current` becomes `previous`, renamed over it.
void rotate(const std::string& current, const std::string& previous)
{
    // With no current file nothing moves, so the previous generation stays where it is.
    if (projectfs::FileExists(current))
        std::rename(current.c_str(), previous.c_str());
}

// Size and modification time (to the nanosecond) of a file, or size -1 when it cannot be read.
TLastZip fileState(const std::string& fileName)
{
    TLastZip s;
    std::error_code ec;
    const auto size = std::filesystem::file_size(fileName, ec);
    // The fields are filled only after both queries succeed, so a file whose size is known but
    // whose time is not also comes back with size -1.
    if (ec)
        return s;
    const auto modified = std::filesystem::last_write_time(fileName, ec);
    if (ec)
        return s;
    s.Source = fileName;
    s.Size = static_cast<std::int64_t>(size);
    // The file clock's epoch depends on the platform, so this number is only good for comparing
    // with another one taken the same way.
    s.ModifiedNs = std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
    return s;
}

// An archive made moments ago of the same, unchanged file is byte for byte the archive that
// compressing again would give (same entry, content and time stamp): copying it saves the work,
// and when that archive is the very one asked for, nothing needs writing at all. The copy goes
// through a temporary file renamed over `zipName`, so an archive of that name is never deleted first.
bool copyEarlierZip(const TLastZip& last, const TLastZip& now, const std::string& zipName)
{
    // Two unreadable states would otherwise match each other, both with size -1 and no source, so
    // a negative size is ruled out. Equal states say nothing about what has happened to the
    // archive since, which is why it is checked as well, after the cheap comparisons.
    if (last.Archive.empty() || now.Size < 0 || last.Source != now.Source || last.Size != now.Size ||
        last.ModifiedNs != now.ModifiedNs || !projectfs::ZipHoldsFileAsIs(last.Archive, now.Source))
        return false;
    // Two manual backups of an unchanged file within one minute share a name, so the second finds
    // its archive in place and writes nothing.
    return last.Archive == zipName || projectfs::CopyKeepTime(last.Archive, zipName);
}

// Writes `zipName` holding the work; `finalName` is the name it ends up under, remembered so that
// the next archive of the unchanged file can be a copy of it.
bool writeZip(const TSafetyCopyState& state, const TSafetyCopyServices& services, const std::string& zipName,
              const std::string& finalName, std::string& why)
{
    projectfs::MakeFolders(state.ProjectBackupDir);
    projectfs::RemoveArchiveLeftovers(zipName);
    // Taken before the file is compressed, so that it can be compared with the state afterwards.
    const TLastZip now = fileState(state.ProjectFileName);
    if (services.LastZip && copyEarlierZip(*services.LastZip, now, zipName)) {
        // Source, size and time are already equal here, so only the archive's name changes. It has
        // to be the final name, as the temporary one is gone once promote has renamed it.
        services.LastZip->Archive = finalName;
        return true;
    }
    if (!projectfs::ZipOneFile(zipName, state.ProjectFileName, &why))
        return false;
    if (services.LastZip) {
        // The file must not have changed while it was read, or the archive may not match it.
        const TLastZip after = fileState(state.ProjectFileName);
        *services.LastZip = after.Size == now.Size && after.ModifiedNs == now.ModifiedNs ? after : TLastZip{};
        // Size -1 is also what remains when the file's state could not be read before or after.
        // The empty name tells copyEarlierZip that there is nothing to copy.
        services.LastZip->Archive = services.LastZip->Size < 0 ? std::string() : finalName;
    }
    return true;
}

// Puts the finished file `fresh` in place of `current`, whose old content becomes `previous`.
// Nothing rotates before the new generation exists, so failures never eat the older copies.
bool promote(const std::string& fresh, const std::string& current, const std::string& previous,
             std::string* why = nullptr)
{
    rotate(current, previous);
    // The callers build `fresh` in the same folder as `current`, so the rename puts the finished
    // file in place without copying its content.
    if (std::rename(fresh.c_str(), current.c_str()) == 0)
        return true;
    // The reason is fetched before the deletion below, which may change errno.
    if (why)
        *why = std::strerror(errno);
    projectfs::DeleteFileIfThere(fresh);
    return false;
}

// Appended to the full name, as in Book.zip.part, so the unfinished file lies beside its target.
// That name does not end in .zip, so isCopyOf does not list it among the copies.
constexpr char kPartSuffix[] = ".part";

// What differs between restoring a work and restoring a series; the steps themselves are shared in
// restore.
struct RestoreKind {
    const char* openCaption;
    const char* openFilter;
    const char* saveFilter;
    const char* extension;
};

// Asks for the backup and then for the target, inflates the backup to a temporary file, copies
// that to the target and offers to open it. Cancelling either dialog ends it before anything is
// written. `open` is the loader that suits the kind of document.
void restore(const TSafetyCopyState& state, const TSafetyCopyServices& services, const RestoreKind& kind,
             const std::function<void(const std::string&)>& open)
{
    const std::string backup = S(platform::chooseOpenFile(services.DialogParent, QString::fromUtf8(kind.openCaption),
                                                          Q(state.ProjectBackupDir),
                                                          QString::fromUtf8(kind.openFilter)));
    if (backup.empty())
        return;
    std::string target = S(platform::chooseSaveFile(services.DialogParent,
                                                    QStringLiteral("Enter a filename to restore to..."),
                                                    Q(state.DocumentDir), QString::fromUtf8(kind.saveFilter)));
    if (target.empty())
        return;
    // A name typed without an extension gets the kind's own: for a work, Book becomes Book.quil,
    // while Book.old stays as typed.
    if (QFileInfo(Q(target)).suffix().isEmpty())
        target += kind.extension;
    if (!projectfs::FileExists(backup))
        return;
    // A copy that does not inflate cleanly is reported by the inflater; the target stays as it was.
    const std::string inflated = projectfs::InflateToTemp(backup);
    if (inflated.empty() || !projectfs::FileExists(inflated))
        return;
    // When the copy fails the temporary file must stay, because the warning sends the user to it;
    // it is deleted only after the target has been written.
    if (!projectfs::CopyKeepTime(inflated, target)) {
        call(services.NotifyWarning,
             "Could not restore to (" + target + ") - the restored file is kept at (" + inflated + ")");
        return;
    }
    projectfs::DeleteFileIfThere(inflated);
    // Without an AskYes service the question cannot be put, and the restored file is left
    // unopened.
    if (projectfs::FileExists(target) && services.AskYes &&
        services.AskYes("File is decompressed, would you like to open it?"))
        call(open, target);
}

// The names the program gives the copies of the work `base` in a backup folder: the running zip
// and its predecessor, the stamped zips ("Base - ... .zip") and the compressed copies.
bool isCopyOf(const QString& name, const QString& base)
{
    // The base must match in case, the endings need not. For the base Book, the name Book.Last.zip
    // leaves .Last.zip, which is found in the list below.
    if (!name.startsWith(base))
        return false;
    const QString rest = name.mid(base.size());
    for (const char* end : {".zip", ".Last.zip", ".quilBak", ".last.quilBak"})
        if (rest.compare(QLatin1String(end), Qt::CaseInsensitive) == 0)
            return true;
    // The separator is part of the test: Book Two.zip leaves " Two.zip", so it does not pass as a
    // copy of Book.
    return rest.startsWith(QLatin1String(" - ")) && rest.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
}

// The copies found in one folder as lines of the note, newest first.
std::string copiesIn(const std::string& folder, std::vector<QFileInfo> copies)
{
    if (copies.empty())
        return {};
    // The vector was taken by value, so sorting it leaves the caller's order alone.
    std::sort(copies.begin(), copies.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
    constexpr std::size_t kListed = 6;
    std::string text = "\n  in " + folder;
    for (std::size_t i = 0; i < copies.size() && i < kListed; ++i)
        text += "\n    " + S(copies[i].fileName()) + "   " + platform::dateTimeText(copies[i].lastModified());
    // With eight copies, six are listed and the last line says "and 2 more".
    if (copies.size() > kListed)
        text += "\n    and " + std::to_string(copies.size() - kListed) + " more";
    return text;
}

} // namespace

std::string BackupNotWrittenText(const std::string& archive, const std::string& why)
{
    return "Backup failed - could not write (" + archive + ")" + (why.empty() ? std::string() : ": " + why);
}

// completeBaseName cuts at the last dot, so My.Book.quil gives My.Book and the inner dot survives.
std::string ProjectBaseName(const std::string& projectFileName)
{
    return S(QFileInfo(Q(projectFileName)).completeBaseName());
}

std::string RunningZipName(const std::string& backupDir, const std::string& projectFileName)
{
    return projectfs::AddSlash(backupDir) + ProjectBaseName(projectFileName) + ".zip";
}

std::string PreviousZipName(const std::string& backupDir, const std::string& projectFileName)
{
    return projectfs::AddSlash(backupDir) + ProjectBaseName(projectFileName) + ".Last.zip";
}

std::string BeforeChangeZipName(const std::string& backupDir, const std::string& projectFileName,
                                const std::string& reason, const QDateTime& at)
{
    std::string word = reason;
    // Removes every slash, wherever it stands: the reason Merge/Split appears in the name as
    // MergeSplit.
    std::erase(word, '/');
    return projectfs::AddSlash(backupDir) + ProjectBaseName(projectFileName) + " - " + word + " - " + stamp(at) +
           ".zip";
}

std::string ManualZipName(const std::string& backupDir, const std::string& projectFileName, const QDateTime& at)
{
    return projectfs::AddSlash(backupDir) + ProjectBaseName(projectFileName) + " - " + stamp(at) + ".zip";
}

std::string BlackBoxName(const std::string& blackBoxDir, const std::string& fileName)
{
    return projectfs::AddSlash(blackBoxDir) + projectfs::NameOf(fileName);
}

std::string BlackBoxPreviousName(const std::string& blackBoxDir, const std::string& fileName)
{
    // Qt gives the suffix without its dot, so the dot is added back: Book.quil becomes
    // Book.last.quil. A name without an extension simply ends in .last.
    const QFileInfo info(Q(fileName));
    const QString suffix = info.suffix();
    std::string name = projectfs::AddSlash(blackBoxDir) + S(info.completeBaseName()) + ".last";
    if (!suffix.isEmpty())
        name += '.' + S(suffix);
    return name;
}

bool ZipBackupProject(const TSafetyCopyState& state, const TSafetyCopyServices& services, bool Silent)
{
    // False covers both a backup that was not due and one that failed; only the failure brings a
    // warning.
    if (!state.ProjectOpen || !state.AutoBackup || state.ProjectFileName.empty())
        return false;
    const std::string archive = RunningZipName(state.ProjectBackupDir, state.ProjectFileName);
    const std::string fresh = archive + kPartSuffix;
    std::string why;
    // promote runs only when writeZip has succeeded, so the running zip is not moved aside for an
    // archive that was never finished. Whichever step fails supplies the reason.
    if (!writeZip(state, services, fresh, archive, why) ||
        !promote(fresh, archive, PreviousZipName(state.ProjectBackupDir, state.ProjectFileName), &why)) {
        warnNotWritten(services, archive, why);
        return false;
    }
    if (!Silent)
        call(services.Notify, platform::dateTimeText(platform::clock().now()) + " : (" +
                                  projectfs::NameOf(state.ProjectFileName) + ") - Backed up to - (" + archive + ")");
    return true;
}

bool ZipBackupBeforeChange(const TSafetyCopyState& state, const TSafetyCopyServices& services,
                           const std::string& Reason)
{
    // A file name is enough here: neither AutoBackup nor an open project is required, unlike in
    // ZipBackupProject.
    if (state.ProjectFileName.empty())
        return false;
    // The archive is read from disk, so pending edits must be saved first to be in it. While a
    // load or save is running, the file is zipped as it stands.
    if (state.ProjectOpen && !state.LoadSaveBusy && state.Modified)
        call(services.SaveProject, state.ProjectFileName);
    const std::string archive =
        BeforeChangeZipName(state.ProjectBackupDir, state.ProjectFileName, Reason, platform::clock().now());
    std::string why;
    // Working name and final name are the same, because a stamped archive has no predecessor to
    // rotate.
    if (!writeZip(state, services, archive, archive, why)) {
        warnNotWritten(services, archive, why);
        return false;
    }
    return true;
}

TCompressResult WriteCompressedCopy(const std::string& workingCopy, const std::string& backupDir,
                                    const std::string& projectFile)
{
    const std::string copy = CompressedCopyName(backupDir, projectFile);
    const std::string fresh = copy + kPartSuffix;
    TCompressResult result = CompressFileQuietly(fresh, workingCopy);
    // Done before the outcome is looked at, so that no return below leaves the working copy
    // behind.
    projectfs::DeleteFileIfThere(workingCopy);
    // Without a finished new copy nothing is rotated, and the older generations keep their names.
    if (result.Outcome != TCompressOutcome::Written)
        return result;
    // promote has already tried to remove the unplaced file, so the result must no longer say
    // Written. It names the intended copy and the system's reason.
    if (std::string why; !promote(fresh, copy, LastCompressedCopyName(backupDir, projectFile), &why))
        return {TCompressOutcome::Failed, copy + ": " + why};
    return result;
}

bool CopyToBlackBox(const TSafetyCopyState& state, const std::string& FileName)
{
    if (!state.BlackBox || FileName.empty())
        return false;
    projectfs::MakeFolders(state.BlackBoxDir);
    const std::string target = BlackBoxName(state.BlackBoxDir, FileName);
    const std::string fresh = target + kPartSuffix;
    // Whatever a failed copy left under the temporary name is removed; the existing black-box
    // copies have not been touched yet.
    if (!projectfs::CopyKeepTime(FileName, fresh)) {
        projectfs::DeleteFileIfThere(fresh);
        return false;
    }
    // No reason is asked for, since nothing is shown; the caller learns only whether the copy is
    // in place.
    return promote(fresh, target, BlackBoxPreviousName(state.BlackBoxDir, FileName));
}

std::string EarlierCopiesNote(const std::string& projectFileName, const std::vector<std::string>& backupDirs,
                              const std::string& blackBoxDir)
{
    std::string listed;
    std::vector<QFileInfo> blackBox;
    for (const std::string& name :
         {BlackBoxName(blackBoxDir, projectFileName), BlackBoxPreviousName(blackBoxDir, projectFileName)})
        if (const QFileInfo info(Q(name)); info.isFile())
            blackBox.push_back(info);
    // A place without copies adds no text at all, which is how the test further down knows that
    // nothing was found anywhere.
    listed += copiesIn("the black box, " + projectfs::AddSlash(blackBoxDir), blackBox);
    const QString base = Q(ProjectBaseName(projectFileName));
    std::vector<QString> searched;
    for (const std::string& dir : backupDirs) {
        // Absolute paths make a relative and a full spelling of one folder equal, so it is
        // searched once. An empty entry must be skipped, because QDir takes an empty path as the
        // program's current folder.
        const QString folder = QDir(Q(dir)).absolutePath();
        if (dir.empty() || std::find(searched.begin(), searched.end(), folder) != searched.end())
            continue;
        searched.push_back(folder);
        std::vector<QFileInfo> copies;
        // A folder that does not exist gives an empty list, so it needs no test of its own.
        for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files))
            if (isCopyOf(info.fileName(), base))
                copies.push_back(info);
        listed += copiesIn(projectfs::AddSlash(S(folder)), copies);
    }
    if (listed.empty()) {
        std::string folders;
        for (const QString& folder : searched)
            folders += (folders.empty() ? "" : ", ") + projectfs::AddSlash(S(folder));
        return "No earlier copy of this work was found in the black box (" + projectfs::AddSlash(blackBoxDir) +
               ") or the backup folders (" + folders + ").";
    }
    return "Earlier copies of this work, newest first:" + listed +
           "\n\nTo bring one back, restore it to another name or folder and open that; keep this file until "
           "the copy is checked.\n"
           "  A black-box copy: Tools > View Blackbox, choose it, Resurrect, and pick another folder.\n"
           "  A .quilBak: File > Backup Restore... > Restore Project from Backup file, and name a new file.\n"
           "  A .zip holds the work as its one file: unpack it into another folder with the file manager or "
           "any zip program.";
}

void actFileBackupExecute(const TSafetyCopyState& state, const TSafetyCopyServices& services)
{
    // Unlike ZipBackupBeforeChange, this gives up altogether while the editor is busy or a load or
    // save is running, and it does so without a message.
    if (!state.ProjectOpen || state.ProjectFileName.empty() || state.EditorBusy || state.LoadSaveBusy)
        return;
    if (state.Modified)
        call(services.SaveProject, state.ProjectFileName);
    const std::string archive = ManualZipName(state.ProjectBackupDir, state.ProjectFileName, platform::clock().now());
    std::string why;
    if (!writeZip(state, services, archive, archive, why)) {
        warnNotWritten(services, archive, why);
        return;
    }
    // Built piece by piece: g++ 12 misreads the equivalent chain of `+` as an overflow.
    std::string note = "(";
    note += projectfs::NameOf(state.ProjectFileName);
    note += ") - Backed Up To:- \n";
    note += archive;
    call(services.Notify, note);
}

void actFileRestoreBakExecute(const TSafetyCopyState& state, const TSafetyCopyServices& services)
{
    static constexpr RestoreKind kProject{"Select Backup File To Restore", "Quillaro Project Backup File (*.quilBak)",
                                          "Quillaro Project Files (*.quil)", ".quil"};
    restore(state, services, kProject, services.LoadProject);
}

void actFileRestoreSeriesBakExecute(const TSafetyCopyState& state, const TSafetyCopyServices& services)
{
    static constexpr RestoreKind kSeries{"Select Series Backup File To Restore",
                                         "Quillaro Series Backup File (*.seriesBak *.seriesBAK)",
                                         "Quillaro Series Files (*.qlSeries)", ".qlSeries"};
    restore(state, services, kSeries, services.LoadSeries);
}

void actToolsViewBackupDirExecute(const TSafetyCopyState& state, const TSafetyCopyServices& services)
{
    const std::string folder = projectfs::AddSlash(state.ProjectBackupDir);
    // A missing folder is announced, created and then opened; if it cannot be created, nothing is
    // opened.
    if (!projectfs::FolderExists(folder)) {
        call(services.NotifyWarning, "The Back Up Directory Doesn't Exist!  Attempting to create and open...");
        if (!projectfs::MakeFolders(folder))
            return;
    }
    // The window's own routine takes precedence over the desktop's file manager, and its result is
    // not looked at.
    if (services.OpenFolder)
        services.OpenFolder(folder);
    else
        projectfs::OpenFolder(folder);
}

void actToolsViewBlackBoxExecute(const TSafetyCopyServices& services)
{
    if (services.ShowBlackBoxPage)
        services.ShowBlackBoxPage();
}
