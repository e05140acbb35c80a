/*
 * Checks the text of an idle reminder and the decision to show one. FillPoke is tested alone on
 * single lines, and ShowIdlePoke is run against a settings file that a test writes first or leaves
 * out. What would appear on screen is collected through a callback, so a test can count the
 * reminders and compare both their texts.
 */
#include "reports/IdleReminder.h"

#include "ReportsTestSupport.h"
#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Idle times are passed in milliseconds.
constexpr std::uint32_t kMinute = 60 * 1000;

class IdleReminderTest : public FixedDateFormatTest {
protected:
    std::string settings = S(testenv::path("Quillaro.cfg"));
    QDateTime now{QDate(2025, 3, 10), QTime(9, 45, 0)};

    void writeSettings(bool doPoke, const TStrings& pokes)
    {
        TBigIniFile ini(settings);
        ini.WriteBool("Options", "DoPoke", doPoke);
        ini.WriteNumberedList("Pokes", pokes);
        ASSERT_TRUE(ini.UpdateFile());
    }
    // The settings are read from disk at each call, so only what writeSettings saved is seen. An
    // empty random function leaves the choice to the real source.
    std::vector<TPoke> show(std::uint32_t idleMs, const TRandomIndex& random = {})
    {
        std::vector<TPoke> shown;
        ShowIdlePoke(TBigIniFile(settings), idleMs, now, [&](const TPoke& p) { shown.push_back(p); }, random);
        return shown;
    }
};

TEST_F(IdleReminderTest, PlaceholdersAreFilledInAnyCase)
{
    // Seconds are whole: 900,999 ms gives 900. The 1005 minutes are 16 hours and 45 minutes, and
    // the plain count gets a thousands separator. A blank line falls back to a fixed text.
    struct Case {
        const char* line;
        std::uint32_t idle;
        const char* expected;
    } const cases[] = {
        {"You have been idle #TIME# minutes!", 15 * kMinute, "You have been idle 00:15:00 minutes!"},
        {"#MINUTES# min, #SECONDS# s", 15 * kMinute + 999, "15 min, 900 s"},
        {"#min#/#Minute#/#minutes# #second#/#SECONDS#", 30 * kMinute, "30/30/30 1,800/1,800"},
        {"Over #TIME#: #MIN# minutes", 1005 * kMinute, "Over 16:45:00: 1,005 minutes"},
        {"No placeholder", 15 * kMinute, "No placeholder"},
        {"   ", 15 * kMinute, "You have been idle 15+ minutes!"},
        {"", 15 * kMinute, "You have been idle 15+ minutes!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(FillPoke(c.line, c.idle), c.expected);
    }
}

TEST_F(IdleReminderTest, AnEmptyListGivesTheDefaultTextInBalloonAndStatusBar)
{
    writeSettings(true, {});
    const auto shown = show(15 * kMinute);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Message, "You have been idle 00:15:00 minutes!");
    EXPECT_EQ(shown[0].StatusText, "10/03/2025 09:45:00 : You have been idle 00:15:00 minutes!");
}

TEST_F(IdleReminderTest, MissingSettingsMeanRemindersOn)
{
    // No settings are written here, so the defaults decide both whether a reminder appears and
    // what it says.
    const auto shown = show(15 * kMinute);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Message, "You have been idle 00:15:00 minutes!");
}

TEST_F(IdleReminderTest, NothingIsShownWhileRemindersAreOff)
{
    writeSettings(false, {"Write!"});
    EXPECT_TRUE(show(15 * kMinute).empty());
}

TEST_F(IdleReminderTest, EveryLineOfTheListCanBeChosen)
{
    writeSettings(true, {"First #MIN#", "Second", "Last"});
    std::set<std::string> seen;
    int bound = 0;
    for (int i = 0; i < 3; ++i) {
        const auto shown = show(15 * kMinute, [&](int b) { bound = b; return i; });
        ASSERT_EQ(shown.size(), 1u);
        seen.insert(shown[0].Message);
    }
    EXPECT_EQ(bound, 3);
    EXPECT_EQ(seen, (std::set<std::string>{"First 15", "Second", "Last"}));

    // With the real random source every message still comes from the list.
    for (int i = 0; i < 20; ++i) {
        const auto shown = show(15 * kMinute);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].Message == "First 15" || shown[0].Message == "Second" || shown[0].Message == "Last");
    }
}

} // namespace
