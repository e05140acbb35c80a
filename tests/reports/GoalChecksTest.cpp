// The goal checks against a work's document: when a goal shows, when it is reached (once), and
// when it is dropped.
#include "ReportsTestSupport.h"

#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "reports/Achievements.h"
#include "reports/GoalChecks.h"

#include <QDate>
#include <map>
#include <memory>

namespace {

// Each test gets a small work file and an ini open on it. The checks write through ini while
// stored() opens the file anew, so a change has to reach the disk to be seen. flags lives in
// memory and is passed by reference: a check sets its flag when it announces a goal and stays
// quiet while that flag is set.
class GoalChecks : public FixedDateFormatTest {
protected:
    void SetUp() override
    {
        FixedDateFormatTest::SetUp();
        file = S(testenv::writeFile(QStringLiteral("Novel.quil"), "[Project]\r\nTitle=Novel\r\n"));
        ini = std::make_unique<TBigIniFile>(file);
    }
    // What another reader of the file sees.
    int stored(const char* section, const char* key) const { return TBigIniFile(file).ReadInteger(section, key, -99); }

    std::string file;
    std::unique_ptr<TBigIniFile> ini;
    TGoalReachedFlags flags;
};

// Without a goal (0 or below) both headers show the empty cell: no difference to no goal.
TEST_F(GoalChecks, DifferencesOfTheTwoHeadersDifferOnlyAtEquality)
{
    struct Case {
        int goal, count;
        const char* project;
        const char* chapter;
    };
    // The difference is count less goal: 400 against 1,000 gives -600. At equality the project
    // form gives +0 and the chapter form -0, so the two functions cannot be merged without
    // changing a header.
    for (const Case& c : {Case{1000, 400, "-600", "-600"}, Case{1000, 1000, "+0", "-0"},
                          Case{1000, 1500, "+500", "+500"}, Case{-1, 2000, "000,000", "000,000"},
                          Case{0, 2000, "000,000", "000,000"}}) {
        EXPECT_EQ(ProjectGoalDifference(c.goal, c.count), c.project) << c.goal << " " << c.count;
        EXPECT_EQ(ChapterGoalDifference(c.goal, c.count), c.chapter) << c.goal << " " << c.count;
    }
}

TEST_F(GoalChecks, ProjectGoalShowsWhatIsMissingAndIsAnnouncedOnceWhenReached)
{
    ini->WriteInteger("Project", "WordGoal", 12000);
    // The label is what is still missing, 12,000 - 10,000 = 2,000, while the bar holds the plain
    // counts.
    TGoalCheck r = CheckProjectGoal(*ini, 10000, flags);
    EXPECT_FALSE(r.Announce);
    EXPECT_EQ(r.Bar.Max, 12000);
    EXPECT_EQ(r.Bar.Value, 10000);
    EXPECT_EQ(r.Bar.Label, " : 2,000");

    r = CheckProjectGoal(*ini, 12000, flags); // equality counts as reached
    EXPECT_TRUE(r.Announce);
    EXPECT_TRUE(flags.Project);
    EXPECT_EQ(r.NotifyText, "You have reached your project goal!\nGoal: 12,000\nCurrent: 12,000");
    EXPECT_EQ(r.BannerTitle, "Project Goal Reached");
    EXPECT_EQ(r.Bar.Label, " : 000,000");
    EXPECT_EQ(r.Bar.Value, r.Bar.Max) << "the check that finds it reached shows it full";
    EXPECT_EQ(stored("Project", "WordGoal"), -1) << "a reached goal is cleared in the file";
    EXPECT_EQ(CheckProjectGoal(*ini, 12000, flags).Bar.Value, 0) << "then no goal: empty";

    // The save writes the goal back from memory: reached again, but the flag keeps it quiet.
    ini->WriteInteger("Project", "WordGoal", 12000);
    EXPECT_FALSE(CheckProjectGoal(*ini, 12500, flags).Announce);
    flags.Project = false; // as a project load does
    ini->WriteInteger("Project", "WordGoal", 12000);
    EXPECT_TRUE(CheckProjectGoal(*ini, 12500, flags).Announce);
}

TEST_F(GoalChecks, ProjectGoalOfZeroOrNoneIsSilent)
{
    // A new work stores 0 until its author sets a goal; the target dialog cannot set 0 on purpose.
    for (int goal : {0, -1}) {
        SCOPED_TRACE(goal);
        flags = {};
        ini->WriteInteger("Project", "WordGoal", goal);
        // Each of these counts is at or above the goal, so a plain comparison of the two would
        // announce it; whether there is a goal at all has to be settled first.
        for (int words : {0, 64, 500}) {
            const TGoalCheck r = CheckProjectGoal(*ini, words, flags);
            EXPECT_FALSE(r.Announce);
            EXPECT_TRUE(r.NotifyText.empty());
            EXPECT_EQ(r.Bar.Value, r.Bar.Min) << "a row with no goal shows an empty bar, never a reached one";
            EXPECT_EQ(r.Bar.Label, " : 000,000");
        }
        EXPECT_FALSE(flags.Project);
        EXPECT_EQ(ini->ReadInteger("Project", "WordGoal", -99), goal) << "the stored value is left as it is";
    }
}

TEST_F(GoalChecks, DailyGoalBelongsToItsDayAndIsDroppedTheNextDayReachedOrNot)
{
    const QDate monday(2025, 3, 10);
    // The arguments are the count at the day's start, the count to reach and the day. The bar runs
    // between the two counts, and 1,200 on the way to 1,500 leaves 300.
    SetDailyGoal(*ini, 1000, 1500, monday);
    EXPECT_EQ(TBigIniFile(file).ReadString("Project", "DayStartDate", ""), "10/03/2025");

    TGoalCheck r = CheckProjectDailyGoal(*ini, 1200, monday, flags);
    EXPECT_EQ(r.Bar.Min, 1000);
    EXPECT_EQ(r.Bar.Max, 1500);
    EXPECT_EQ(r.Bar.Value, 1200);
    EXPECT_EQ(r.Bar.Label, " : 300");

    // Past midnight the goal is gone without a message, and the new day is stamped.
    r = CheckProjectDailyGoal(*ini, 1600, monday.addDays(1), flags);
    // 1,600 is past the goal of 1,500, so the date has to count before the words do; otherwise
    // yesterday's goal would be announced today.
    EXPECT_FALSE(r.Announce);
    EXPECT_EQ(r.Bar.Label, " : 000,000");
    EXPECT_EQ(stored("Project", "DayEndCount"), -1);
    EXPECT_EQ(stored("Project", "DayStartCount"), -1);
    EXPECT_EQ(TBigIniFile(file).ReadString("Project", "DayStartDate", ""), "11/03/2025");
}

TEST_F(GoalChecks, DailyGoalReachedIsAnnouncedOnceAndCleared)
{
    const QDate today(2025, 3, 10);
    SetDailyGoal(*ini, 1000, 1500, today);
    TGoalCheck r = CheckProjectDailyGoal(*ini, 1500, today, flags);
    EXPECT_TRUE(r.Announce);
    EXPECT_EQ(r.BannerText, "You have reached your Daily Goal!\nGoal: 1,500\nCurrent: 1,500");
    EXPECT_EQ(stored("Project", "DayEndCount"), -1);
    SetDailyGoal(*ini, 1500, 1600, today); // a new goal without the command's flag reset
    // 1,700 passes the new goal of 1,600, yet the flag from the first goal is still set. Code that
    // sets a new goal must clear the flag if that goal is to be announced.
    EXPECT_FALSE(CheckProjectDailyGoal(*ini, 1700, today, flags).Announce);
}

TEST_F(GoalChecks, DailyGoalWithAnUnreadableDateIsDropped)
{
    ini->WriteInteger("Project", "DayStartCount", 100);
    ini->WriteInteger("Project", "DayEndCount", 900);
    // The same day in another locale's form (the work was saved there) is that day: the goal stays.
    ini->WriteString("Project", "DayStartDate", "2025-03-10");
    EXPECT_EQ(CheckProjectDailyGoal(*ini, 200, QDate(2025, 3, 10), flags).Bar.Label, " : 700");

    ini->WriteString("Project", "DayStartDate", "the tenth"); // no date in any form
    // A date that cannot be read cannot be shown to be today, so the goal is treated like one from
    // an earlier day: cleared, with the label for no goal.
    const TGoalCheck r = CheckProjectDailyGoal(*ini, 200, QDate(2025, 3, 10), flags);
    EXPECT_EQ(r.Bar.Label, " : 000,000");
    EXPECT_EQ(stored("Project", "DayEndCount"), -1);
}

TEST_F(GoalChecks, CancelledDailyGoalLeavesNoGoalButStampsToday)
{
    // An end count of -1 has to read as no goal, since 900 words are more than -1 and would
    // otherwise count as reached.
    SetDailyGoal(*ini, 800, -1, QDate(2025, 3, 10));
    EXPECT_EQ(stored("Project", "DayEndCount"), -1);
    EXPECT_EQ(TBigIniFile(file).ReadString("Project", "DayStartDate", ""), "10/03/2025");
    EXPECT_FALSE(CheckProjectDailyGoal(*ini, 900, QDate(2025, 3, 10), flags).Announce);
}

TEST_F(GoalChecks, MonthlyGoalLivesForItsMonth)
{
    // The arguments are the start count, the end count and the month number. The label is the
    // rest, 9,000 - 4,000 = 5,000.
    SetMonthlyGoal(*ini, 3000, 9000, 3);
    TGoalCheck r = CheckMonthlyGoal(*ini, 4000, 3, flags);
    EXPECT_EQ(r.Bar.Min, 3000);
    EXPECT_EQ(r.Bar.Label, " : 5,000");

    // First tick of April: gone, no message, the label left alone.
    r = CheckMonthlyGoal(*ini, 9500, 4, flags);
    // 9,500 would reach the goal, but its month is over. LabelSet is false here, so a caller must
    // look at it before it uses the label.
    EXPECT_FALSE(r.Announce);
    EXPECT_FALSE(r.LabelSet);
    for (const char* key : {"StartCount", "EndCount", "Month", "DaysInMonth"})
        EXPECT_EQ(stored("Monthly", key), -1) << key;

    SetMonthlyGoal(*ini, 3000, 9000, 4);
    r = CheckMonthlyGoal(*ini, 9000, 4, flags);
    EXPECT_TRUE(r.Announce);
    EXPECT_EQ(r.NotifyText,
              "You have reached your monthly goal!\nStart Count: 3,000\nEnd Count: 9,000\nCurrent Count: 9,000");
    EXPECT_TRUE(TBigIniFile(file).ReadBool("Monthly", "DoneNotifier", false));
    SetMonthlyGoal(*ini, 9000, 9100, 4);
    EXPECT_FALSE(CheckMonthlyGoal(*ini, 9200, 4, flags).Announce) << "once per run until the command clears it";
}

TEST_F(GoalChecks, NaNoWriMoGoalIsFiftyThousandNewWordsInNovember)
{
    // The target is the start plus 50,000: 20,000 gives 70,000, so at 45,000 words 25,000 are
    // missing.
    SetNaNoWriMoGoal(*ini, 20000, QDate(2025, 11, 1));
    EXPECT_EQ(stored("NaNoWriMo", "EndCount"), 70000);
    EXPECT_EQ(TBigIniFile(file).ReadString("NaNoWriMo", "StartDate", ""), "01/11/2025");

    TGoalCheck r = CheckNaNoWriMoGoal(*ini, 45000, true, flags);
    EXPECT_TRUE(r.Visible);
    EXPECT_EQ(r.Bar.Label, " : 25,000");

    r = CheckNaNoWriMoGoal(*ini, 70000, true, flags);
    EXPECT_TRUE(r.Announce);
    EXPECT_FALSE(r.Visible) << "the row goes once the goal is reached";
    EXPECT_EQ(r.NotifyText,
              "You have reached the NanoWriMo Goal of 50,000 words written!\nStart Count: 20,000\nCurrent: 70,000");
    EXPECT_EQ(stored("NaNoWriMo", "EndCount"), -1);
}

TEST_F(GoalChecks, NaNoWriMoOutsideNovemberClearsTheGoalSilently)
{
    SetNaNoWriMoGoal(*ini, 20000, QDate(2025, 11, 20));
    // 90,000 is past the 70,000 goal and the stored date lies in November, yet the false for the
    // third argument decides: the goal is cleared and nothing is announced.
    const TGoalCheck r = CheckNaNoWriMoGoal(*ini, 90000, false, flags);
    EXPECT_FALSE(r.Visible);
    EXPECT_FALSE(r.Announce);
    EXPECT_EQ(stored("NaNoWriMo", "StartCount"), -1);

    // On the day before November no goal is stored: the end count is -1 and the date is 01/01/1970
    // instead of the given day.
    SetNaNoWriMoGoal(*ini, 20000, QDate(2025, 10, 31));
    EXPECT_EQ(TBigIniFile(file).ReadString("NaNoWriMo", "StartDate", ""), "01/01/1970");
    EXPECT_EQ(stored("NaNoWriMo", "EndCount"), -1);
}

// The milestone timer's awards, with a plain map as the project's achievement section.
std::vector<std::string> award(int words, std::map<std::string, bool>& keys)
{
    std::vector<std::string> given;
    // The first function answers whether a key is held and the second records an award, so a key
    // given in this call reads as held from then on. keys[k] adds a missing key as false, which
    // means not held.
    AwardMilestones(
        words, [&](const std::string& k) { return keys[k]; },
        [&](const TMilestone& m) {
            keys[m.Key] = true;
            given.push_back(m.Key);
        });
    return given;
}

TEST(Milestones, AreAwardedInOrderEachAfterTheOneBefore)
{
    std::map<std::string, bool> keys;
    EXPECT_TRUE(award(4999, keys).empty());
    EXPECT_EQ(award(5000, keys), std::vector<std::string>{"5K"});
    EXPECT_TRUE(award(5000, keys).empty()) << "set once";

    std::map<std::string, bool> big;
    // One jump in the count gives every milestone it passes, from the smallest up, not just the
    // highest.
    EXPECT_EQ(award(600000, big),
              (std::vector<std::string>{"5K", "10K", "20K", "30K", "40K", "50K", "100K", "200K", "WarAndPeace"}));
    std::map<std::string, bool> exact;
    // The eight milestones up to 200K are given and the last is not: its limit is exclusive, while
    // 5K is given at exactly 5,000.
    EXPECT_EQ(award(587286, exact).size(), 8u) << "War and Peace needs more than its count";

    big["5K"] = false; // the key deleted from the document
    EXPECT_EQ(award(600000, big), std::vector<std::string>{"5K"});
}

TEST(Achievements, ProjectKeysNeedAFileAndGlobalKeysKeepTheOtherSettings)
{
    const std::string settings =
        S(testenv::writeFile(QStringLiteral("Quillaro.cfg"), "[Options]\r\nAuthor=Me\r\n"));
    {
        // The inner block ends the life of this object before the file is read again, so the
        // checks after it see what was written to disk, with the Author line still in place.
        TBigIniFile doc(settings);
        EXPECT_FALSE(HasGlobalAchievement(doc, "NaNoWriMo"));
        SetGlobalAchievement(doc, "NaNoWriMo", true);
    }
    EXPECT_TRUE(HasGlobalAchievement(TBigIniFile(settings), "NaNoWriMo"));
    EXPECT_EQ(TBigIniFile(settings).ReadString("Options", "Author", ""), "Me");

    const std::string work = S(testenv::writeFile(QStringLiteral("W.quil"), "[Project]\r\n"));
    TBigIniFile doc(work);
    // A refused call returns false, and the lookup after it shows that the open document did not
    // keep the key either.
    EXPECT_FALSE(SetProjectAchievement(&doc, "", "5K", true)) << "no file name: nothing stored";
    EXPECT_FALSE(HasProjectAchievement(&doc, work, "5K"));
    EXPECT_FALSE(SetProjectAchievement(nullptr, work, "5K", true));
    EXPECT_TRUE(SetProjectAchievement(&doc, work, "5K", true));
    EXPECT_TRUE(TBigIniFile(work).ReadBool("Achievements", "5K", false));
    EXPECT_TRUE(HasProjectAchievement(&doc, work, "5K"));
}

} // namespace
