#include "projects/TimedBackups.h"

#include <QFileInfo>

namespace {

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
    if (now.date().day() != clock.LastBackupDay && t.hour() == 0 && onTheHour) {
        clock.LastBackupDay = now.date().day();
        plan.RollOver = true;
    }
    if (!autoBackup)
        return plan;
    if (t.hour() != clock.LastBackupHour && onTheHour) {
        clock.LastBackupHour = t.hour();
        plan.Hourly = true;
    }
    plan.Daily = plan.RollOver;
    return plan;
}
