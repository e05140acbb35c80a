/*
 * Checks how backup archives are named and when hourly and daily backups fall due, with fixed
 * dates and times passed in. PlanHourlyJobs compares a moment with the hour and day held in a
 * THourlyClock, reports the jobs that are due and moves the clock on. Its answer therefore depends
 * on earlier calls with the same clock: the table test uses a new clock for each row, while the
 * last test keeps one to show that a job does not repeat.
 */
#include "projects/TimedBackups.h"

#include <gtest/gtest.h>

TEST(TimedBackups, ArchiveNames)
{
    const QDate march6(2024, 3, 6);
    const std::string dir = "/b/";
    EXPECT_EQ(HourlyArchiveName(dir, TBackupDocument::Project, "/w/Novel.quil", QTime(14, 0)), "/b/Novel - 1400.zip");
    EXPECT_EQ(HourlyArchiveName(dir, TBackupDocument::Project, "/w/Novel.quil", QTime(0, 0)), "/b/Novel - 0000.zip");
    // The date is written as day, month, year without separators, so 6 March 2024 becomes
    // 06032024.
    EXPECT_EQ(DailyArchiveName(dir, TBackupDocument::Project, "/w/Novel.quil", march6), "/b/Novel - 06032024.zip");
    EXPECT_EQ(DailyArchiveName(dir, TBackupDocument::Ideas, "/s/Quillaro.qliDOC", march6),
              "/b/Ideas File - Quillaro - 06032024.zip");
    EXPECT_EQ(HourlyArchiveName(dir, TBackupDocument::Registry, "/s/Works.reg", QTime(9, 0)),
              "/b/Registry File - Works - 0900.zip");
    EXPECT_EQ(HourlyArchiveName(dir, TBackupDocument::Submissions, "/s/My.Subs.qsub", QTime(23, 0)),
              "/b/Submission File - My.Subs - 2300.zip")
        << "only the last extension leaves the base name";
}

TEST(TimedBackups, OnlyTheExactSecondOfTheHourTriggersJobs)
{
    const QDate day(2025, 3, 10);
    const struct {
        const char* what;
        QDateTime now;
        bool autoBackup;
        bool rollOver, hourly, daily;
        int hourAfter, dayAfter;
    } cases[] = {
        {"half past", QDateTime(day, QTime(13, 30)), true, false, false, false, 13, 10},
        {"full hour", QDateTime(day, QTime(14, 0, 0)), true, false, true, false, 14, 10},
        {"one second late", QDateTime(day, QTime(14, 0, 1)), true, false, false, false, 13, 10},
        {"midnight", QDateTime(day.addDays(1), QTime(0, 0, 0)), true, true, true, true, 0, 11},
        {"midnight missed", QDateTime(day.addDays(1), QTime(0, 0, 1)), true, false, false, false, 13, 10},
        {"midnight, backup off", QDateTime(day.addDays(1), QTime(0, 0, 0)), false, true, false, false, 13, 11},
        {"full hour, backup off", QDateTime(day, QTime(15, 0, 0)), false, false, false, false, 13, 10},
    };
    for (const auto& c : cases) {
        // The last backup was at hour 13 on day 10. At midnight with backups off, the day still
        // moves to 11 but the hour stays 13.
        THourlyClock clock{13, 10};
        const THourlyPlan plan = PlanHourlyJobs(c.now, clock, c.autoBackup);
        EXPECT_EQ(plan.RollOver, c.rollOver) << c.what;
        EXPECT_EQ(plan.Hourly, c.hourly) << c.what;
        EXPECT_EQ(plan.Daily, c.daily) << c.what;
        EXPECT_EQ(clock.LastBackupHour, c.hourAfter) << c.what;
        EXPECT_EQ(clock.LastBackupDay, c.dayAfter) << c.what;
    }
}

TEST(TimedBackups, AJobRunsOncePerHourAndDay)
{
    THourlyClock clock;
    clock.Reset(QDateTime(QDate(2025, 3, 10), QTime(13, 30)));
    const QDateTime two(QDate(2025, 3, 10), QTime(14, 0));
    EXPECT_TRUE(PlanHourlyJobs(two, clock, true).Hourly);
    // The first call moved the stored hour from 13 to 14, so the same moment is no longer due.
    EXPECT_FALSE(PlanHourlyJobs(two, clock, true).Hourly) << "the same second seen twice";
    const QDateTime midnight(QDate(2025, 3, 11), QTime(0, 0));
    EXPECT_TRUE(PlanHourlyJobs(midnight, clock, true).Daily);
    // The call before has already stored day 11.
    EXPECT_FALSE(PlanHourlyJobs(midnight, clock, true).RollOver);
}
