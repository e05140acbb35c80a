#pragma once
// What the once-a-second backup watcher must do at a given time, and the names of the hourly and
// daily archives it writes into the work's backup folder.
#include <QDateTime>

#include <functional>
#include <string>

struct TSettings;
struct TSettingsPaths;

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

// One archive holding the one file under its own name, written into `backupDir` (made when missing).
// A failure is said with the archive's path through `warn`, since the author relies on these archives.
bool WriteTimedArchive(const std::string& archive, const std::string& backupDir, const std::string& file,
                       const std::function<void(const std::string&)>& warn);
// The hourly (or daily) archives of the side documents that exist (the ideas, the works registry and
// the submissions, as the settings name them), into the work's backup folder. `letMessagesRun` runs
// before each.
void ArchiveSideDocuments(const TSettings& settings, const TSettingsPaths& paths, const std::string& backupDir,
                          bool daily, const std::function<void()>& letMessagesRun,
                          const std::function<void(const std::string&)>& warn);
