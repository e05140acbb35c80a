#pragma once
// What the once-a-second backup watcher must do at a given time, and the names of the hourly and
// daily archives it writes into the work's backup folder.
#include <QDateTime>

#include <string>

// The side documents backed up beside the work, in the order they are archived.
enum class TBackupDocument { Project, Ideas, Registry, Submissions };

// "Ideas File - " and the like; empty for the work itself.
const char* ArchivePrefix(TBackupDocument doc);
// Folder + prefix + base name + " - " + HH + "00.zip" (a ring of 24 per document).
std::string HourlyArchiveName(const std::string& backupDir, TBackupDocument doc, const std::string& fileName,
                              const QTime& at);
// Folder + prefix + base name + " - " + DDMMYYYY + ".zip" (one per date).
std::string DailyArchiveName(const std::string& backupDir, TBackupDocument doc, const std::string& fileName,
                             const QDate& on);

// The hour whose hourly job has run and the day whose midnight roll-over has run.
struct THourlyClock {
    int LastBackupHour = -1;
    int LastBackupDay = -1;
    // Both taken from `now`: the next hourly job is at the next full hour, the next roll-over at
    // the next midnight.
    void Reset(const QDateTime& now);
};

struct THourlyPlan {
    bool RollOver = false; // the day changed at 00:00:00: roll the daily goal over
    bool Hourly = false;   // write the hourly archives
    bool Daily = false;    // write the daily archives
};

// Decides one tick of the watcher and advances `clock` for the jobs it plans. Only the exact
// second hh:00:00 triggers a job: a missed second skips that hour (or that day).
THourlyPlan PlanHourlyJobs(const QDateTime& now, THourlyClock& clock, bool autoBackup);
