/*
 * Runs LogDailyWordCount repeatedly on one project file under a settable clock and checks what it
 * leaves in the Daily section and the audit log. The first run stores the day, the word count and
 * the time as a start; later runs that day leave it alone, and the first run on another day logs
 * the growth since then and starts anew. Results are read back through a new TBigIniFile, so they
 * have to be on disk.
 */
#include "reports/DailyWordCount.h"

#include "ReportsTestSupport.h"
#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "platform/Str.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace {

class DailyWordCountTest : public FixedDateFormatTest {
protected:
    // file must be declared before ini, which is built from it. The -99 in dailyStart is no count
    // that a run gives, so it shows whether a run has set it.
    std::string file = S(testenv::path("work.quil"));
    std::unique_ptr<TBigIniFile> ini = std::make_unique<TBigIniFile>(file);
    int dailyStart = -99;
    std::vector<TDailyAnnouncement> shown;

    bool run(int count)
    {
        return LogDailyWordCount(ini.get(), file, count, testenv::clock().now(), "Jo", dailyStart,
                                 [this](const TDailyAnnouncement& a) { shown.push_back(a); });
    }
    TStrings log() const
    {
        TBigIniFile onDisk(file);
        TStrings lines;
        onDisk.ReadNumberedList("AuditLog", lines);
        return lines;
    }
    std::string stored(const char* key) const { return TBigIniFile(file).ReadString("Daily", key, "?"); }
};

TEST_F(DailyWordCountTest, ADayOfGrowthIsLoggedAtTheStartOfThatDayOnTheNextRun)
{
    EXPECT_FALSE(run(5000)); // 10/03/2025 09:30: the first writing day starts
    EXPECT_EQ(stored("Day"), "10");
    EXPECT_EQ(stored("StartCount"), "5000");
    EXPECT_EQ(stored("StartDate"), "10/03/2025 09:30:00");
    EXPECT_EQ(dailyStart, 5000);

    testenv::clock().advance(6 * 3600 * 1000);
    EXPECT_FALSE(run(5800)); // same day: nothing logged, the start stays
    EXPECT_EQ(stored("StartCount"), "5000");

    testenv::clock().setNow(QDateTime(QDate(2025, 3, 11), QTime(8, 0, 0)));
    // The growth is counted from the day's start, 6200 - 5000 = 1200, so words added after the
    // last run of the 10th still belong to the 10th.
    EXPECT_TRUE(run(6200));
    EXPECT_EQ(log(), (TStrings{"10/03/2025 09:30:00|DAILYWORDCOUNT|1200|Jo||||"}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].NotifyText, "Daily Word Count: (1,200)");
    EXPECT_EQ(shown[0].BannerTitle, "Daily Word Count!");
    EXPECT_EQ(shown[0].BannerText, "You wrote : 1,200 words today!");
    EXPECT_EQ(stored("Day"), "11");
    EXPECT_EQ(stored("StartCount"), "6200");
    EXPECT_EQ(stored("StartDate"), "11/03/2025 08:00:00");
    EXPECT_EQ(dailyStart, 6200);

    EXPECT_FALSE(run(6300)) << "the new day is not logged twice";
    EXPECT_EQ(log().size(), 1u);
}

TEST_F(DailyWordCountTest, ADayWithoutNetGrowthLeavesNoLineButStartsANewDay)
{
    run(3000);
    testenv::clock().setNow(QDateTime(QDate(2025, 3, 11), QTime(10, 0, 0)));
    EXPECT_FALSE(run(2500));
    EXPECT_TRUE(log().empty());
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(stored("StartCount"), "2500");
    EXPECT_EQ(stored("Day"), "11");
}

TEST_F(DailyWordCountTest, TheFirstDayOfAnEmptyWorkCountsFromZero)
{
    // A start of 0 is a real start, unlike the -1 of a missing one, so the later runs of the day
    // must not replace it.
    run(0);
    testenv::clock().advance(3600 * 1000);
    run(0);
    run(800); // the first commit of the day's writing
    EXPECT_EQ(stored("StartCount"), "0");
    testenv::clock().setNow(QDateTime(QDate(2025, 3, 11), QTime(9, 0, 0)));
    EXPECT_TRUE(run(800));
    EXPECT_EQ(log(), (TStrings{"10/03/2025 09:30:00|DAILYWORDCOUNT|800|Jo||||"}));
}

TEST_F(DailyWordCountTest, TheSameDayOfALaterMonthIsANewDay)
{
    run(1000);
    testenv::clock().setNow(QDateTime(QDate(2025, 4, 10), QTime(9, 0, 0)));
    // The day number is 10 again, so the new day has to be seen from the whole start date.
    EXPECT_TRUE(run(1500));
    EXPECT_EQ(log(), (TStrings{"10/03/2025 09:30:00|DAILYWORDCOUNT|500|Jo||||"}));
}

TEST_F(DailyWordCountTest, AnUnreadableStartFallsBackToTheDayOfTheMonth)
{
    ini->WriteString("Daily", "Day", "9");
    ini->WriteString("Daily", "StartCount", "100");
    ini->WriteString("Daily", "StartDate", "sometime");
    // With no readable date, day 9 is compared with today's 10: a new day, 400 - 100 = 300 words,
    // stamped with the current time for want of the real start.
    EXPECT_TRUE(run(400));
    EXPECT_EQ(log(), (TStrings{"10/03/2025 09:30:00|DAILYWORDCOUNT|300|Jo||||"}));

    // Same day of the month: the day goes on.
    ini->WriteString("Daily", "StartDate", "garbled");
    EXPECT_FALSE(run(900));
    EXPECT_EQ(log().size(), 1u);
}

TEST_F(DailyWordCountTest, AStoredDayWithoutAStartCountStartsAfresh)
{
    ini->WriteString("Daily", "Day", "2");
    ini->WriteString("Daily", "StartCount", "-1");
    ini->WriteString("Daily", "StartDate", "02/03/2025 10:00:00");
    // The 2nd is over, but without a start count there is no growth to work out, so nothing is
    // logged and today starts at 700.
    EXPECT_FALSE(run(700));
    EXPECT_EQ(stored("Day"), "10");
    EXPECT_EQ(stored("StartCount"), "700");
    EXPECT_EQ(stored("StartDate"), "10/03/2025 09:30:00");
    EXPECT_TRUE(log().empty());
}

TEST_F(DailyWordCountTest, NothingHappensWithoutAProject)
{
    // An empty file name or a null ini ends the call before it touches dailyStart or creates the
    // file.
    EXPECT_FALSE(LogDailyWordCount(ini.get(), "", 10, testenv::clock().now(), "Jo", dailyStart));
    EXPECT_FALSE(LogDailyWordCount(nullptr, file, 10, testenv::clock().now(), "Jo", dailyStart));
    EXPECT_EQ(dailyStart, -99);
    EXPECT_FALSE(QFile::exists(Q(file)));
}

} // namespace
