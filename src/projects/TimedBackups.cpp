/*
 * Decides when the timed backups are due, names their zip archives and writes them. A tick goes to
 * PlanHourlyJobs, which compares the time with the THourlyClock its caller keeps and returns
 * flags; it writes no file itself. ArchiveSideDocuments then builds a name for each side document
 * and hands it to WriteTimedArchive. The clock must persist between ticks, since it is what stops
 * a job from being planned twice.
 */
#include "projects/TimedBackups.h"

#include "core/ArchiveRoutines.h"
#include "core/Settings.h"
#include "core/SettingsPaths.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "projects/SafetyCopies.h"

#include <QDir>

#include <QFileInfo>

namespace {

// Drops only the last extension: "My.Novel.txt" gives "My.Novel".
std::string baseName(const std::string& fileName)
{
    return QFileInfo(QString::fromStdString(fileName)).completeBaseName().toStdString();
}

std::string twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')).toStdString();
}

} // namespace

const char* ArchivePrefix(TBackupDocument doc)
{
    switch (doc) {
    case TBackupDocument::Ideas:
        return "Ideas File - ";
    case TBackupDocument::Registry:
        return "Registry File - ";
    case TBackupDocument::Submissions:
        return "Submission File - ";
    case TBackupDocument::Project:
        break;
    }
    return "";
}

std::string HourlyArchiveName(const std::string& backupDir, TBackupDocument doc, const std::string& fileName,
                              const QTime& at)
{
    // `backupDir` must end with a separator, as none is added here. At 14:00 "Novel.txt" gives
    // "Novel - 1400.zip", the same name every day.
    return backupDir + ArchivePrefix(doc) + baseName(fileName) + " - " + twoDigits(at.hour()) + "00.zip";
}

std::string DailyArchiveName(const std::string& backupDir, TBackupDocument doc, const std::string& fileName,
                             const QDate& on)
{
    return backupDir + ArchivePrefix(doc) + baseName(fileName) + " - " + twoDigits(on.day()) +
           twoDigits(on.month()) + QStringLiteral("%1").arg(on.year(), 4, 10, QLatin1Char('0')).toStdString() +
           ".zip";
}

void THourlyClock::Reset(const QDateTime& now)
{
    LastBackupHour = now.time().hour();
    LastBackupDay = now.date().day();
}

THourlyPlan PlanHourlyJobs(const QDateTime& now, THourlyClock& clock, bool autoBackup)
{
    THourlyPlan plan;
    const QTime t = now.time();
    const bool onTheHour = t.minute() == 0 && t.second() == 0;
    // Stands before the `autoBackup` test, so the day still rolls over when backups are off.
    if (now.date().day() != clock.LastBackupDay && t.hour() == 0 && onTheHour) {
        clock.LastBackupDay = now.date().day();
        plan.RollOver = true;
    }
    if (!autoBackup)
        return plan;
    // Several ticks can fall within one second; storing the hour lets only the first plan the job.
    // At 00:00:00 with the clock at 23 and yesterday, all three flags are set.
    if (t.hour() != clock.LastBackupHour && onTheHour) {
        clock.LastBackupHour = t.hour();
        plan.Hourly = true;
    }
    plan.Daily = plan.RollOver;
    return plan;
}

bool WriteTimedArchive(const std::string& archive, const std::string& backupDir, const std::string& file,
                       const std::function<void(const std::string&)>& warn)
{
    QDir().mkpath(Q(backupDir));
    std::string why;
    const bool written = ZipFiles(archive, S(QFileInfo(Q(file)).absolutePath()), TStrings{file}, &why);
    // `warn` may be empty, and calling an empty std::function throws; the result still tells the
    // caller.
    if (!written && warn)
        warn(BackupNotWrittenText(archive, why));
    return written;
}

void ArchiveSideDocuments(const TSettings& s, const TSettingsPaths& paths, const std::string& backupDir, bool daily,
                          const std::function<void()>& letMessagesRun,
                          const std::function<void(const std::string&)>& warn)
{
    const std::pair<TBackupDocument, std::string> docs[] = {
        {TBackupDocument::Ideas, s.IdeasFile.empty() ? paths.IdeasFileName : s.IdeasFile},
        {TBackupDocument::Registry, s.RegistryFile.empty() ? paths.RegistryFileName : s.RegistryFile},
        {TBackupDocument::Submissions, s.SubmissionFile.empty() ? paths.SubmissionFileName : s.SubmissionFile},
    };
    for (const auto& [kind, file] : docs) {
        if (letMessagesRun)
            letMessagesRun();
        // Tested after the messages ran, as they may have changed what is on disk.
        if (file.empty() || !QFileInfo::exists(Q(file)))
            continue;
        const QDateTime now = platform::clock().now();
        const std::string archive = daily ? DailyArchiveName(backupDir, kind, file, now.date())
                                          : HourlyArchiveName(backupDir, kind, file, now.time());
        // The result is not needed: a failure goes to `warn`, and the next document still gets its
        // turn.
        WriteTimedArchive(archive, backupDir, file, warn);
    }
}
