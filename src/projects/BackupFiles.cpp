#include "projects/BackupFiles.h"

#include "core/ArchiveRoutines.h"
#include "core/CompressedCopy.h"
#include "core/FileRoutines.h"
#include "core/StagedMoves.h"
#include "core/TextRoutines.h"
#include "platform/Str.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

std::string lowerSuffix(const std::string& FileName)
{
    const QString suffix = QFileInfo(Q(FileName)).suffix().toLower();
    return suffix.isEmpty() ? std::string() : "." + S(suffix);
}

// The name without its folder and last extension ("Novel.last.quilBak" gives "Novel.last").
QString baseName(const std::string& FileName) { return QFileInfo(Q(FileName)).completeBaseName(); }

// `Folder` + `Stem` + `Extension`, or with " (2)", " (3)"... after the stem when that is taken.
std::string freeName(const std::string& Folder, const QString& Stem, const QString& Extension)
{
    QString name = Q(Folder) + Stem + Extension;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = Q(Folder) + Stem + QStringLiteral(" (%1)").arg(n) + Extension;
    return S(name);
}

} // namespace

TStrings ScanBackupFolder(const std::string& Folder, TBackupScope Scope, const std::string& ProjectFileName)
{
    TStrings found;
    const std::string extensions = Scope == TBackupScope::Project ? ".ZIP .QUILBAK .7Z" : ".ZIP .QUILBAK .7Z ";
    if (!QFileInfo(Q(Folder)).isDir() || !FindFiles(AddBackslash(Folder), found, extensions, false))
        return {};
    TStrings rows;
    const QString key = baseName(ProjectFileName).toUpper();
    for (const std::string& file : found) {
        if (Scope == TBackupScope::Project) {
            if (!QFileInfo(Q(file)).fileName().toUpper().contains(key))
                continue;
        } else if (!QFileInfo::exists(Q(file))) {
            continue;
        }
        rows.push_back(file);
    }
    return rows;
}

int BackupFileIcon(const std::string& FileName)
{
    const std::string ext = lowerSuffix(FileName);
    if (ext == ".zip")
        return 0;
    if (ext == ".quilbak")
        return 1;
    if (ext == ".7z")
        return 3;
    return 2;
}

std::string DaysOldText(int Days)
{
    return Days >= 1 ? FormatThousands(Days) + " Days Old" : std::string("Recent");
}

std::vector<bool> OlderThan(const TStrings& Files, int Days)
{
    std::vector<bool> older;
    older.reserve(Files.size());
    for (const std::string& file : Files)
        older.push_back(FileAgeDays(file) > Days);
    return older;
}

bool MoveBackupTo(const std::string& FileName, const std::string& Folder)
{
    const QString target = Q(PathInFolder(FileName, AddBackslash(Folder)));
    if (QFileInfo(target) == QFileInfo(Q(FileName)))
        return true;
    if (QFile::rename(Q(FileName), target))
        return true;
    // Across file systems a rename cannot work: copy, then remove the original.
    if (QFileInfo::exists(target) || !CopyFileKeepTime(FileName, S(target)))
        return false;
    if (QFile::remove(Q(FileName)))
        return true;
    QFile::remove(target);
    return false;
}

bool CopyBackupTo(const std::string& FileName, const std::string& Folder)
{
    const std::string target = PathInFolder(FileName, AddBackslash(Folder));
    if (QFileInfo(Q(target)) == QFileInfo(Q(FileName)))
        return true;
    return CopyFileKeepTime(FileName, target);
}

TExtractOutcome ExtractBackup(const std::string& FileName, const std::string& Root, std::string* Why, int* Files)
{
    if (Files)
        *Files = 0;
    const QString base = baseName(FileName);
    const std::string folder = AddBackslash(AddBackslash(Root) + S(base));
    const std::string ext = lowerSuffix(FileName);
    // A damaged or refused archive is a failure the report must show, not a silent skip.
    // No extracted file takes the place of another: a work's archive and its compressed copy both
    // hold "<name>.quil", and each is kept.
    if (ext == ".zip")
        return UnzipFile(FileName, folder, Why, TUnzipClash::KeepBoth, Files) ? TExtractOutcome::Extracted
                                                                              : TExtractOutcome::Failed;
    if (ext != ".quilbak") {
        QDir().mkpath(Q(folder));
        return TExtractOutcome::Passed;
    }
    // Inflated first: a copy that does not inflate leaves no folder behind, and its reason is said
    // with the others in the command's one report.
    std::string why;
    const std::string inflated = DecompressFile(FileName, &why);
    if (inflated.empty()) {
        if (Why)
            *Why = why;
        return TExtractOutcome::Failed;
    }
    const std::vector<std::string> made = MissingFolders(S(QDir::cleanPath(Q(folder))));
    bool copied = QDir().mkpath(Q(folder));
    if (!copied)
        why = "Cannot write " + folder + ": the folder cannot be made.";
    else
        copied = CopyFileKeepTime(inflated, freeName(folder, base, QStringLiteral(".quil")), &why);
    QFile::remove(Q(inflated));
    if (!copied) {
        for (const std::string& m : made)
            QDir().rmdir(Q(m));
        if (Why)
            *Why = why;
        return TExtractOutcome::Failed;
    }
    if (Files)
        *Files = 1;
    return TExtractOutcome::Extracted;
}
