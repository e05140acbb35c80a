#include "projects/SafetyCopies.h"

#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "projects/ProjectFileOps.h"

#include <QFile>
#include <QFileInfo>

namespace {

void call(const std::function<void(const std::string&)>& fn, const std::string& text)
{
    if (fn)
        fn(text);
}

std::string stamp(const QDateTime& at)
{
    return S(at.toString(QStringLiteral("ddMMyyyy"))) + " - " + S(at.toString(QStringLiteral("HHmm")));
}

void warnNotWritten(const TSafetyCopyServices& services, const std::string& archive)
{
    call(services.NotifyWarning, "Backup failed - could not write (" + archive + ")");
}

// Keeps one older generation: `previous` is replaced by `current`, which then makes room.
void rotate(const std::string& current, const std::string& previous)
{
    projectfs::DeleteFileIfThere(previous);
    if (projectfs::FileExists(current) && projectfs::CopyKeepTime(current, previous))
        projectfs::DeleteFileIfThere(current);
}

bool writeZip(const TSafetyCopyState& state, const std::string& zipName)
{
    projectfs::MakeFolders(state.ProjectBackupDir);
    return projectfs::ZipOneFile(zipName, state.ProjectFileName);
}

// Puts the finished file `fresh` in place of `current`, whose old content becomes `previous`.
// Nothing rotates before the new generation exists, so failures never eat the older copies.
bool promote(const std::string& fresh, const std::string& current, const std::string& previous)
{
    rotate(current, previous);
    projectfs::DeleteFileIfThere(current);
    if (QFile::rename(Q(fresh), Q(current)))
        return true;
    projectfs::DeleteFileIfThere(fresh);
    return false;
}

constexpr char kPartSuffix[] = ".part";

struct RestoreKind {
    const char* openCaption;
    const char* openFilter;
    const char* saveFilter;
    const char* extension;
};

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
    if (QFileInfo(Q(target)).suffix().isEmpty())
        target += kind.extension;
    if (!projectfs::FileExists(backup))
        return;
    // A copy that does not inflate cleanly is reported by the inflater; the target stays as it was.
    const std::string inflated = projectfs::InflateToTemp(backup);
    if (inflated.empty() || !projectfs::FileExists(inflated))
        return;
    if (!projectfs::CopyKeepTime(inflated, target)) {
        call(services.NotifyWarning,
             "Could not restore to (" + target + ") - the restored file is kept at (" + inflated + ")");
        return;
    }
    projectfs::DeleteFileIfThere(inflated);
    if (projectfs::FileExists(target) && services.AskYes &&
        services.AskYes("File is decompressed, would you like to open it?"))
        call(open, target);
}

} // namespace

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
    const QFileInfo info(Q(fileName));
    const QString suffix = info.suffix();
    return projectfs::AddSlash(blackBoxDir) + S(info.completeBaseName()) + ".last" +
           (suffix.isEmpty() ? std::string() : "." + S(suffix));
}

bool ZipBackupProject(const TSafetyCopyState& state, const TSafetyCopyServices& services, bool Silent)
{
    if (!state.ProjectOpen || !state.AutoBackup || state.ProjectFileName.empty())
        return false;
    const std::string archive = RunningZipName(state.ProjectBackupDir, state.ProjectFileName);
    const std::string fresh = archive + kPartSuffix;
    if (!writeZip(state, fresh) ||
        !promote(fresh, archive, PreviousZipName(state.ProjectBackupDir, state.ProjectFileName))) {
        warnNotWritten(services, archive);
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
    if (state.ProjectFileName.empty())
        return false;
    if (state.ProjectOpen && !state.LoadSaveBusy && state.Modified)
        call(services.SaveProject, state.ProjectFileName);
    const std::string archive =
        BeforeChangeZipName(state.ProjectBackupDir, state.ProjectFileName, Reason, platform::clock().now());
    if (!writeZip(state, archive)) {
        warnNotWritten(services, archive);
        return false;
    }
    return true;
}

bool CopyToBlackBox(const TSafetyCopyState& state, const std::string& FileName)
{
    if (!state.BlackBox || FileName.empty())
        return false;
    projectfs::MakeFolders(state.BlackBoxDir);
    const std::string target = BlackBoxName(state.BlackBoxDir, FileName);
    const std::string fresh = target + kPartSuffix;
    if (!projectfs::CopyKeepTime(FileName, fresh)) {
        projectfs::DeleteFileIfThere(fresh);
        return false;
    }
    return promote(fresh, target, BlackBoxPreviousName(state.BlackBoxDir, FileName));
}

void actFileBackupExecute(const TSafetyCopyState& state, const TSafetyCopyServices& services)
{
    if (!state.ProjectOpen || state.ProjectFileName.empty() || state.EditorBusy || state.LoadSaveBusy)
        return;
    if (state.Modified)
        call(services.SaveProject, state.ProjectFileName);
    const std::string archive = ManualZipName(state.ProjectBackupDir, state.ProjectFileName, platform::clock().now());
    if (!writeZip(state, archive)) {
        warnNotWritten(services, archive);
        return;
    }
    call(services.Notify, "(" + projectfs::NameOf(state.ProjectFileName) + ") - Backed Up To:- \n" + archive);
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
    if (!projectfs::FolderExists(folder)) {
        call(services.NotifyWarning, "The Back Up Directory Doesn't Exist!  Attempting to create and open...");
        if (!projectfs::MakeFolders(folder))
            return;
    }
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
