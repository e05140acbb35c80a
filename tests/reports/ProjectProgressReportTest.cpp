// The project progress and goal report: its figures, its window's saves and reset, and the
// chapter progress dialog.
#include "ChartReading.h"
#include "harness/ChapterListRows.h"
#include "../projects/ProjectsTestSupport.h"
#include "chapters/ChaptersFront.h"
#include "ReportsTestSupport.h"

#include "chapters/ChapterEditor.h"
#include "work/ChapterStore.h"
#include "core/CsvFields.h"
#include "harness/OpenedUrls.h"
#include "platform/Clock.h"
#include "projects/ListRows.h"
#include "reports/ProjectProgressGoal.h"
#include "reports/ReportCsv.h"
#include "reports/ReportsFront.h"
#include "reports/uDLGChapterProgress.h"
#include "reports/uDLGProjectReport.h"
#include "window/HeaderBar.h"
#include "window/uAsk.h"
#include "window/uMainForm.h"
#include "window/uNotify.h"

#include <QChartView>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cerrno>
#include <cstring>

namespace {

// Hands out 0, 1, 2, … so the order of the colour components shows.
TColourDraw counting()
{
    // The counter sits behind a shared_ptr because the returned callable may be copied: every copy
    // then draws from the one sequence, where an int captured by value would restart in each copy.
    // The remainder keeps a component between 0 and 254, so the 256th draw is 0 again.
    auto next = std::make_shared<int>(0);
    return [next] { return (*next)++ % 255; };
}

// One row of the chapter list. The word count is held twice, as the grouped text shown to the
// writer ("1,400") and as plain digits ("1400"), and guid names the section of the work file that
// holds the chapter's goal and its exclusion flag.
struct Row {
    const char* title;
    const char* wc;
    const char* guid;
    const char* count;
};
// The chapter list of the fixture work; "Cut" (C3) is excluded in its section.
const Row kRows[] = {{"Landfall", "800", "C1", "800"},
                     {"Fog", "250", "C2", "250"},
                     {"Cut", "1,400", "C3", "1400"},
                     {"Harbour", "500", "C4", "500"}};

QDateTime now() { return platform::clock().now(); }

// Joins two sources: titles and counts come from kRows, while exclusion and goal are read from the
// fixture's ini under each guid. A changed count therefore has to be changed in kRows, a changed
// goal in work.quil, and the expected figures with either.
TProjectProgressInput fixtureInput()
{
    const TBigIniFile ini{S(testenv::fixture(QStringLiteral("reports/work.quil")))};
    TProjectProgressInput in;
    for (const Row& r : kRows)
        in.Chapters.push_back({r.title, r.wc, r.count, ini.ReadBool(r.guid, "DisIncluded", false),
                               ini.ReadInteger(r.guid, "WordGoal", 0)});
    // Index 1 is Fog, which is why the current chapter's count is expected as 250.
    in.SelectedIndex = 1;
    // 800 + 250 + 500, without the 1,400 of the excluded Cut. The total is handed in rather than
    // summed from Chapters, so a case that changes the chapters has to set it as well.
    in.ProjectCount = 1550;
    in.DailyStartCount = 1000;
    in.DailyStartDate = "10/03/2025 08:00:00";
    in.ProjectGoal = 2000;
    in.Now = now();
    // 75 minutes with 1550 - 1000 = 550 words written gives 7.33 words a minute, shown as 7.
    in.SessionStart = now().addSecs(-75 * 60);
    in.SessionStartCount = 1000;
    return in;
}

using Field = std::string TProjectProgressFigures::*;

} // namespace

class ProjectProgressFiguresTest : public FixedDateFormatTest {};

TEST_F(ProjectProgressFiguresTest, FiguresOfTheFixtureWork)
{
    const TProjectProgressFigures f = ProjectProgressFigures(fixtureInput(), counting());
    // Pointers to members pair each figure with its text, so one loop can check them all. The
    // average shows what it divides by: 1550 / 4 = 387.5, shown as 387, so the excluded chapter
    // still counts in the divisor and the fraction is dropped. The shortest and longest, 250 and
    // 800, do leave Cut out, otherwise the longest would be 1,400.
    const std::pair<Field, const char*> expected[] = {
        {&TProjectProgressFigures::CurrentWordCount, "1,550"},
        {&TProjectProgressFigures::ProjectedWordCount, "1,500"}, // C3's goal is left out with C3
        {&TProjectProgressFigures::ProjectedDifference, "+50"},
        {&TProjectProgressFigures::ProjectGoal, "2,000"},
        {&TProjectProgressFigures::ProjectDifference, "-450"},
        {&TProjectProgressFigures::DayGoal, "No Goal Set"},
        {&TProjectProgressFigures::DayGoalDifference, ""},
        {&TProjectProgressFigures::TotalChapters, "4"},
        {&TProjectProgressFigures::AverageWords, "387"},
        {&TProjectProgressFigures::LongestWords, "800"},
        {&TProjectProgressFigures::ShortestWords, "250"},
        {&TProjectProgressFigures::CurrentChapterCount, "250"},
        {&TProjectProgressFigures::SessionTimer, "01:15"},
        {&TProjectProgressFigures::SessionWPM, "7"}, // 550 words in 75 minutes
        {&TProjectProgressFigures::CountThisSession, "550"},
        {&TProjectProgressFigures::CountSoFar, "550"},
        {&TProjectProgressFigures::CountAtStart, "1,000"},
        {&TProjectProgressFigures::CountStart, "10/03/2025 08:00:00"},
        {&TProjectProgressFigures::Timer, "No Timer Currently Running"},
        {&TProjectProgressFigures::CountSinceTimer, "000,000"},
        {&TProjectProgressFigures::DailyAverage, "There is no data to calculate from!"},
    };
    for (const auto& [field, text] : expected)
        EXPECT_EQ(f.*field, text);
    EXPECT_EQ(f.Projected.Max, 1500);
    EXPECT_EQ(f.Project.Max, 2000);
    EXPECT_EQ(f.Project.Value, 1550);
    // Without a day goal the range is 0 to 1 rather than 0 to 0, because a QProgressBar whose
    // minimum and maximum are both 0 turns into a moving busy indicator.
    EXPECT_EQ(f.Day.Max, 1);
    EXPECT_EQ(f.Day.Value, 0);
    // The input brought a day start of 1000, so there was nothing to replace; the flag is raised
    // when the start is -1, as the next test shows.
    EXPECT_FALSE(f.DailyStartReplaced);
    EXPECT_TRUE(f.DailyBars.empty());

    // Cut gets no bar, so index 2 is Harbour, the fourth chapter. The size is asserted first
    // because the lines below index into the vector.
    ASSERT_EQ(f.ChapterBars.size(), 3u);
    EXPECT_EQ(f.ChapterBars[0].Label, "Landfall - (800)");
    EXPECT_EQ(f.ChapterBars[2].Label, "Harbour - (500)");
    EXPECT_EQ(f.ChapterBars[1].Value, 250);
    // Blue, green and red are drawn in that order, a fresh colour per bar.
    EXPECT_EQ(f.ChapterBars[0].Blue, 0);
    EXPECT_EQ(f.ChapterBars[0].Red, 2);
    EXPECT_EQ(f.ChapterBars[1].Blue, 3);
    ASSERT_EQ(f.ChapterRows.size(), 3u);
    EXPECT_EQ(f.ChapterRows[1].First, "Fog");
    EXPECT_EQ(f.ChapterRows[1].Second, "250");
}

TEST_F(ProjectProgressFiguresTest, FiguresFollowTheWorkTheGoalsAndTheClock)
{
    // Each case edits a fresh copy of the fixture input and names the single figure to look at, so
    // a new rule needs one more line in the table and no new test.
    struct Case {
        const char* name;
        std::function<void(TProjectProgressInput&)> change;
        Field field;
        const char* text;
    };
    // Some cases traced: 605 minutes and 30 seconds give "10:05", the seconds being dropped; 59
    // seconds are no full minute, so the rate is "00" instead of a division by zero; 38 words in 4
    // minutes are 9.5 and round up to "10"; 3725 seconds are 3600 + 120 + 5, hence "01:02:05". A
    // difference gets its plus sign only above the goal, so an exact hit reads "-0". For the daily
    // start, -1 means none is known, while 0 is a real start.
    const Case cases[] = {
        {"session just started", [](auto& in) { in.SessionStart = now(); }, &TProjectProgressFigures::SessionTimer,
         "00:00"},
        {"no minute yet, no rate", [](auto& in) { in.SessionStart = now().addSecs(-59); },
         &TProjectProgressFigures::SessionWPM, "00"},
        {"ten hours", [](auto& in) { in.SessionStart = now().addSecs(-(10 * 60 + 5) * 60 - 30); },
         &TProjectProgressFigures::SessionTimer, "10:05"},
        {"rate rounds to nearest", [](auto& in) { in.SessionStartCount = 1550 - 38; in.SessionStart = now().addSecs(-4 * 60); },
         &TProjectProgressFigures::SessionWPM, "10"},
        {"words lost this session", [](auto& in) { in.SessionStartCount = 2000; },
         &TProjectProgressFigures::CountThisSession, "000,000"},
        {"beyond the goal", [](auto& in) { in.ProjectGoal = 1200; }, &TProjectProgressFigures::ProjectDifference,
         "+350"},
        {"exactly on the goal", [](auto& in) { in.ProjectGoal = 1550; }, &TProjectProgressFigures::ProjectDifference,
         "-0"},
        {"no daily start: the count so far is none", [](auto& in) { in.DailyStartCount = -1; },
         &TProjectProgressFigures::CountSoFar, "000,000"},
        {"no daily start: the day starts at the count", [](auto& in) { in.DailyStartCount = -1; },
         &TProjectProgressFigures::CountAtStart, "1,550"},
        {"a work begun today: every word counts today", [](auto& in) { in.DailyStartCount = 0; },
         &TProjectProgressFigures::CountSoFar, "1,550"},
        {"a work begun today: the day started at none", [](auto& in) { in.DailyStartCount = 0; },
         &TProjectProgressFigures::CountAtStart, "0"},
        {"day goal", [](auto& in) { in.DayStartCount = 1000; in.DayEndCount = 2000; },
         &TProjectProgressFigures::DayGoal, "2,000"},
        {"day goal difference", [](auto& in) { in.DayStartCount = 1000; in.DayEndCount = 2000; },
         &TProjectProgressFigures::DayGoalDifference, "-450"},
        {"count-down running", [](auto& in) { in.CountDownSeconds = 3725; }, &TProjectProgressFigures::Timer,
         "01:02:05"},
        {"count since the count-down", [](auto& in) { in.CountDownSeconds = 60; in.CountDownStartCount = 1500; },
         &TProjectProgressFigures::CountSinceTimer, "50"},
        {"count-down without a start count", [](auto& in) { in.CountDownSeconds = 60; },
         &TProjectProgressFigures::CountSinceTimer, "000,000"},
        {"no chapter selected", [](auto& in) { in.SelectedIndex = -1; },
         &TProjectProgressFigures::CurrentChapterCount, "0"},
        {"one chapter: the average is the count",
         [](auto& in) { in.Chapters.resize(1); in.ProjectCount = 800; },
         &TProjectProgressFigures::AverageWords, "800"},
        {"all excluded: shortest is 0, not a stale figure",
         [](auto& in) { for (auto& c : in.Chapters) c.Excluded = true; in.ProjectCount = 0; },
         &TProjectProgressFigures::ShortestWords, "0"},
        {"all excluded: longest", [](auto& in) { for (auto& c : in.Chapters) c.Excluded = true; in.ProjectCount = 0; },
         &TProjectProgressFigures::LongestWords, "0"},
        {"all excluded: projected", [](auto& in) { for (auto& c : in.Chapters) c.Excluded = true; in.ProjectCount = 0; },
         &TProjectProgressFigures::ProjectedWordCount, "0"},
        {"all excluded: chapters still counted",
         [](auto& in) { for (auto& c : in.Chapters) c.Excluded = true; in.ProjectCount = 0; },
         &TProjectProgressFigures::TotalChapters, "4"},
    };
    for (const Case& c : cases) {
        // The loop shares one expectation, so without the trace a failure would not tell which
        // case it belongs to.
        SCOPED_TRACE(c.name);
        // Built anew for each case; otherwise an excluded chapter or a moved session start would
        // carry over into the cases after it.
        TProjectProgressInput in = fixtureInput();
        c.change(in);
        EXPECT_EQ(ProjectProgressFigures(in, counting()).*c.field, c.text);
    }

    // Besides the texts, a missing day start is handed back as a number with a flag, so the caller
    // can store the count of 1550 as the start of the day.
    TProjectProgressInput in = fixtureInput();
    in.DailyStartCount = -1;
    const TProjectProgressFigures f = ProjectProgressFigures(in, counting());
    EXPECT_TRUE(f.DailyStartReplaced);
    EXPECT_EQ(f.DailyStartCount, 1550);

    // The same input goes on with its chapters excluded. The total has to be set to 0 by hand,
    // since it isn't derived from the chapters.
    for (auto& ch : in.Chapters)
        ch.Excluded = true;
    in.ProjectCount = 0;
    const TProjectProgressFigures none = ProjectProgressFigures(in, counting());
    EXPECT_TRUE(none.ChapterBars.empty());
    EXPECT_TRUE(none.ChapterRows.empty());
}

TEST_F(ProjectProgressFiguresTest, DailyLinesOldestFirstFromTheAuditLog)
{
    TProjectProgressInput in = fixtureInput();
    // The log runs from newest to oldest and the result is expected the other way round. The lines
    // also cover an entry of another kind, which is skipped, a keyword in lower case, which still
    // matches, a date and count that cannot be read, and a line that ends before its count.
    in.AuditLog = {"11/03/2025 09:00:00|DAILYWORDCOUNT|1500|Ann||||", "10/03/2025 09:00:00|NOTE|x|Ann||||",
                   "10/03/2025 08:00:00|dailywordcount|1000|Ann||||", "not a date|DAILYWORDCOUNT|x|Ann",
                   "09/03/2025|DAILYWORDCOUNT"};
    // The callbacks only record what they receive. The phases are compared in order, the daily
    // chart before the chapters, while of the steps just the number is checked.
    std::vector<int> steps;
    std::vector<std::string> phases;
    const TProjectProgressFigures f =
        ProjectProgressFigures(in, counting(), [&](int index, int) { steps.push_back(index); },
                               [&](const std::string& text) { phases.push_back(text); });
    EXPECT_EQ(phases, (std::vector<std::string>{"Calculating Daily Word Count Chart...", "Calculating Chapters Chart..."}));
    // A line of two fields is a day without a bar or a row; an unreadable count is 0.
    ASSERT_EQ(f.DailyBars.size(), 3u);
    // The unreadable line comes first because the log is read from its end, not because dates are
    // sorted. Its date text is kept as it stands, while a readable one loses its time in the bar
    // label and keeps it in the row.
    EXPECT_EQ(f.DailyBars[0].Label, "not a date - (0) Words");
    EXPECT_EQ(f.DailyBars[1].Label, "10/03/2025 - (1,000) Words");
    EXPECT_EQ(f.DailyBars[2].Label, "11/03/2025 - (1,500) Words");
    EXPECT_EQ(f.DailyBars[2].Value, 1500);
    ASSERT_EQ(f.DailyRows.size(), 3u);
    EXPECT_EQ(f.DailyRows[1].First, "10/03/2025 08:00:00");
    EXPECT_EQ(f.DailyRows[2].Second, "1,500");
    // (0 + 1000 + 1500) / 3 = 833.3, shown as 833. The unreadable count weighs in as a 0, but the
    // line without a count field is not in the divisor: with it the average would be 625.
    EXPECT_EQ(f.DailyAverage, "Average Words Per Day (From Audit Log) : 833");
    // Each chapter twice (statistics, chart) and each daily line once report their progress.
    EXPECT_EQ(steps.size(), 4u + 4u + 4u);
}

TEST(ReportCsv, InnerQuotesAreDoubled)
{
    EXPECT_EQ(CsvQuoted("He said \"no\""), "\"He said \"\"no\"\"\"");
    EXPECT_EQ(CsvQuoted(""), "\"\"");
    // The header goes out exactly as it was passed, quotes included, while both cells of a row are
    // quoted. That keeps the commas in "a, b" and "1,234" from splitting a column.
    EXPECT_EQ(TwoColumnCsvLines("\"Date/Time\",Word Count", {{"a, b", "1,234"}}),
              (TStrings{"\"Date/Time\",Word Count", "\"a, b\",\"1,234\""}));
}

// ---- The command and its window on an open work

namespace {

// A main window with a work open, put together by hand instead of through a load: a writable copy
// of the fixture file, its ini, an audit log, four chapter rows with their text slots, and a
// running session. Tests queue answers in `answers` for each dialog they expect, in the order in
// which the dialogs open.
struct ReportStudio : FixedDateFormatTest {
    std::unique_ptr<Studio> studio;
    ScriptedAnswerer answers;

    void SetUp() override
    {
        FixedDateFormatTest::SetUp();
        studio = std::make_unique<Studio>();
        TfrmMain& w = studio->w;
        const QString file = testenv::path(QStringLiteral("Works/work.quil"));
        QFile::copy(testenv::fixture(QStringLiteral("reports/work.quil")), file);
        // QFile::copy also copies the permissions, so a read-only fixture would yield a work file
        // that could not be written.
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        w.work().ProjectFileName = S(file);
        // The ini is opened from the name set just above, so these two steps can't be swapped.
        w.work().ProjectIni = std::make_unique<TBigIniFile>(w.work().ProjectFileName);
        w.work().ProjectIni->WriteNumberedList("AuditLog", {"11/03/2025 09:00:00|DAILYWORDCOUNT|1500|Ann||||",
                                                     "10/03/2025 08:00:00|DAILYWORDCOUNT|1000|Ann||||"});
        // The second title holds quotes to exercise the CSV escaping and the chart labels. The
        // rows that count add up to 800 + 1234 + 500 = 2534; Cut gets state 3, the excluded one,
        // and its 1,400 stays out.
        const char* rows[][4] = {{"Landfall", "800", "C1", "800"}, {"He said \"no\"", "1,234", "C2", "1234"},
                                 {"Cut", "1,400", "C3", "1400"}, {"Fog", "500", "C4", "500"}};
        for (const auto& r : rows) {
            AddChapterRow(w, {QLatin1String(r[0]), QLatin1String(r[1]), QLatin1String(r[2]), QLatin1String(r[3])},
                          std::string(r[2]) == "C3" ? 3 : 0);
            // The guid is passed a second time as the chapter's text, which makes each stored text
            // a single word. The reset test depends on this when it expects a recount of 3.
            w.work().Chapters->AddChapterSlot(r[2], r[2]);
        }
        // Makes the second row the current one, so the report's current chapter count is 1,234 and
        // the chapter dialog is about C2.
        w.ui.lvProject->setCurrentItem(w.ui.lvProject->topLevelItem(1));
        w.ui.lvProject->topLevelItem(1)->setSelected(true);
        // Against the 2534 words of the rows this leaves 534 for the session.
        w.work().SessionStartCount = 2000;
        w.work().SessionStartTime = now().addSecs(-75 * 60).toMSecsSinceEpoch();
        // A folder that none of the saves choose, so the CSV test can tell an export folder that
        // was kept from one that was replaced.
        w.work().ProjectExportDir = p(QStringLiteral("Exports/"));
    }
    TfrmMain& w() { return studio->w; }

    // Opens the report and hands its window to `inside` while it is shown.
    void runReport(const std::function<void(TfrmDLGProjectReport&)>& inside)
    {
        // The trigger below does not return until the dialog has been answered, so `inside` runs
        // during this call and can be captured by reference. Answers that `inside` queues itself
        // line up behind this one and are used by the dialogs opened from within the report.
        answers.then([&](platform::ModalRequest& req) {
            inside(*static_cast<TfrmDLGProjectReport*>(req.dialog));
            return platform::ModalAnswer{1, {}};
        });
        w().action(QStringLiteral("actContentViewProjectProgressGoal"))->trigger();
        // If the report never opened, the expectations in `inside` would not run and the test
        // could pass without checking anything; an answer left in the queue exposes that.
        ASSERT_TRUE(answers.allAnswered());
    }
};

QString text(QLineEdit* e) { return e->text(); }

} // namespace

using ProjectReportWindow = ReportStudio;

TEST_F(ProjectReportWindow, ShowsTheWorkPausingTheTimersUntilItCloses)
{
    // Two timers run and one is stopped beforehand, so the checks at the end can tell resuming
    // what ran from simply starting everything.
    w().tmrAutoSave->start();
    w().tmrSaveToProject->start();
    w().tmrUpdateScenes->stop(); // stays as it was
    // In this work a 0 here is taken as no day start: the window shows 2,534 at start and the work
    // holds that count afterwards. Compare the last test of the file, where the ini stores a
    // StartCount of "0" and the day keeps its start at none.
    w().work().DailyStartCount = 0;
    // Starts from the last tab so that the return to the first one, checked below, is a visible
    // change.
    w().ui.pcProject->setCurrentIndex(w().ui.pcProject->count() - 1);
    // Both start with the opposite of what is expected, so they fail if the window was never
    // shown.
    bool busy = false, autoSave = true;
    runReport([&](TfrmDLGProjectReport& dlg) {
        busy = w().EditorBusy;
        autoSave = w().tmrAutoSave->isActive();
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Project Progress/Goal Report"));
        EXPECT_EQ(dlg.pcCharts->currentWidget(), dlg.tsChapterCounts);
        EXPECT_EQ(dlg.pcCharts->tabText(1), QStringLiteral("Daily Word Counts"));
        EXPECT_EQ(text(dlg.txtCurrentWordCount), QStringLiteral("2,534"));
        EXPECT_EQ(text(dlg.txtCurrentChapterCount), QStringLiteral("1,234"));
        EXPECT_EQ(text(dlg.txtCountThisSession), QStringLiteral("534"));
        EXPECT_EQ(text(dlg.txtSessionTimer), QStringLiteral("01:15"));
        EXPECT_EQ(text(dlg.txtCountAtStart), QStringLiteral("2,534"));
        EXPECT_EQ(text(dlg.txtDayGoal), QStringLiteral("No Goal Set"));
        // The fixture's goal is 0 and the day has none: empty bars, never the busy indicator.
        EXPECT_GT(dlg.pbarProject->maximum(), dlg.pbarProject->minimum());
        EXPECT_EQ(dlg.pbarDayGoal->value(), 0);
        EXPECT_EQ(dlg.pbarProjected->maximum(), 1500);
        // QProgressBar ignores a value outside its range, so 2534 has to be cut to the maximum of
        // 1500 before it is set; otherwise the bar would keep its former value.
        EXPECT_EQ(dlg.pbarProjected->value(), 1500) << "a count beyond the projection shows a full bar";
        ASSERT_EQ(dlg.ChapterBars().size(), 3u);
        // Positions on the axis count from 1, so the third bar stands at 3.
        EXPECT_EQ(dlg.ChapterBars()[2].X, 3);
        EXPECT_EQ(dlg.ChapterBars()[1].Label, "He said \"no\" - (1,234)");
        ASSERT_EQ(dlg.DailyBars().size(), 2u);
        EXPECT_EQ(dlg.DailyBars()[0].Label, "10/03/2025 - (1,000) Words");
        // The lists keep their rows in the order of their first column.
        ASSERT_EQ(dlg.lvChapters->topLevelItemCount(), 3);
        // Fog is the last of the three bars but the first row: the chart keeps the chapter order,
        // while the list sorts by title.
        EXPECT_EQ(dlg.lvChapters->topLevelItem(0)->text(0), QStringLiteral("Fog"));
        EXPECT_EQ(dlg.lvChapters->topLevelItem(1)->text(1), QStringLiteral("1,234"));
        EXPECT_EQ(dlg.lvDailyWordCounts->topLevelItem(0)->text(0), QStringLiteral("10/03/2025 08:00:00"));
        // (1000 + 1500) / 2 = 1250.
        EXPECT_EQ(dlg.lblDWCAVG->text(), QStringLiteral("Average Words Per Day (From Audit Log) : 1,250"));
    });
    EXPECT_TRUE(busy);
    EXPECT_FALSE(autoSave);
    EXPECT_FALSE(w().EditorBusy);
    EXPECT_TRUE(w().tmrAutoSave->isActive());
    EXPECT_TRUE(w().tmrSaveToProject->isActive());
    EXPECT_FALSE(w().tmrUpdateScenes->isActive());
    EXPECT_EQ(w().ui.pcProject->currentIndex(), 0);
    EXPECT_EQ(w().work().DailyStartCount, 2534) << "a work without a day start takes the count as its start";
    EXPECT_TRUE(w().mainStatus().panelText(TMainStatus::PanelMessage).isEmpty());
}

// The chapter chart stands a bar for every chapter counted, also for two chapters of one title and
// count, each with its title under the axis as the writer typed it.
TEST_F(ProjectReportWindow, EveryChapterHasItsOwnBarWithItsTitleAsTyped)
{
    // Only the guids differ, so anything that tells bars apart by their label would merge these
    // two.
    for (const char* guid : {"C5", "C6"}) {
        AddChapterRow(w(), {QStringLiteral("Storm <&\"> night"), QStringLiteral("2,511"), QLatin1String(guid),
                            QStringLiteral("2511")});
        w().work().Chapters->AddChapterSlot(guid, guid);
    }
    runReport([&](TfrmDLGProjectReport& dlg) {
        dlg.show();
        // The plotted bars and axis texts are read from the chart as it is laid out, so the
        // pending show and layout events have to run first.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        ASSERT_EQ(dlg.ChapterBars().size(), 5u);
        EXPECT_EQ(BarsInPlot(*dlg.chtChapters).size(), 5u) << "one bar per chapter counted";
        const QStringList titles{"Landfall - (800)", "He said \"no\" - (1,234)", "Fog - (500)",
                                 "Storm <&\"> night - (2,511)", "Storm <&\"> night - (2,511)"};
        EXPECT_EQ(UncutTexts(ShownCategories(*dlg.chtChapters), titles), titles);
    });
}

TEST_F(ProjectReportWindow, RefusesWhileBusyOrWithoutChapters)
{
    // Each flag is cleared before the next attempt, so that each refusal is caused by one
    // condition alone.
    w().EditorBusy = true;
    w().action(QStringLiteral("actContentViewProjectProgressGoal"))->trigger();
    w().EditorBusy = false;
    w().LoadSaveBusy = true;
    w().action(QStringLiteral("actContentViewProjectProgressGoal"))->trigger();
    w().LoadSaveBusy = false;
    w().work().SetList(TRecordList::Chapters, {});
    w().action(QStringLiteral("actContentViewProjectProgressGoal"))->trigger();
    EXPECT_TRUE(answers.asked().empty());
    // A refused command must not leave the busy flag set, or the next attempt would be refused as
    // well.
    EXPECT_FALSE(w().EditorBusy);
}

TEST_F(ProjectReportWindow, ProjectHeaderDifferenceOpensTheReport)
{
    bool shown = false;
    answers.then([&](platform::ModalRequest& req) {
        shown = req.dialog && req.dialog->objectName() == QStringLiteral("frmDLGProjectReport");
        return platform::ModalAnswer{1, {}};
    });
    // Sections count from 0, so this is a click on the third column's header.
    Q_EMIT w().ui.hdrProject->sectionClicked(2);
    EXPECT_TRUE(shown);
}

TEST_F(ProjectReportWindow, SavesAListAsCsvAndOffersToOpenIt)
{
    // The name has no extension, so the save has to add ".csv"; the daily file further down brings
    // its own and must not get a second one.
    const QString csv = testenv::path(QStringLiteral("Reports/counts"));
    QDir().mkpath(testenv::path(QStringLiteral("Reports")));
    OpenedUrls opened;
    QString viewerCaption;
    runReport([&](TfrmDLGProjectReport& dlg) {
        // Cancelled: nothing written and the export folder kept.
        answers.then(0, QString());
        dlg.mnuChapterSaveToCSV->trigger();
        EXPECT_EQ(w().work().ProjectExportDir, p(QStringLiteral("Exports/")));

        // No: shown in the table viewer under the report's caption.
        answers.then(1, csv).then(TfrmAsk::ResultNo).then([&](platform::ModalRequest& req) {
            viewerCaption = req.caption;
            return platform::ModalAnswer{1, {}};
        });
        dlg.mnuChapterSaveToCSV->trigger();
        EXPECT_EQ(testenv::readFile(csv + QStringLiteral(".csv")),
                  testenv::readFile(testenv::fixture(QStringLiteral("reports/chapter-counts.csv"))));
        // A completed save makes the folder of the chosen file the new export folder, unlike the
        // cancelled one above.
        EXPECT_EQ(w().work().ProjectExportDir, p(QStringLiteral("Reports/")));

        // Yes: handed to the desktop.
        answers.then(1, csv + QStringLiteral("-daily.csv")).then(TfrmAsk::ResultYes);
        dlg.mnuSaveToCSV->trigger();
    });
    EXPECT_EQ(viewerCaption, QStringLiteral("Chapter Report for [work.quil]"));
    const QStringList asked = answers.texts();
    EXPECT_TRUE(asked.contains(QStringLiteral("Report saved to [counts.csv]\nLaunch Now?"))) << asked.join('|').toStdString();
    // One address after two saves: answering No opened the inner viewer and passed nothing to the
    // desktop.
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0].toLocalFile(), csv + QStringLiteral("-daily.csv"));
    // Lines end in CR LF, and the rows follow the sorted list, oldest day first.
    EXPECT_EQ(testenv::readFile(csv + QStringLiteral("-daily.csv")),
              QByteArray("\"Date/Time\",Word Count\r\n\"10/03/2025 08:00:00\",\"1,000\"\r\n"
                         "\"11/03/2025 09:00:00\",\"1,500\"\r\n"));
}

TEST_F(ProjectReportWindow, ReportsACsvThatCouldNotBeWritten)
{
    // A plain file stands where the path needs a folder, so opening fails with ENOTDIR and the
    // message has to carry the system's text for that error. The second answer below closes the
    // message.
    testenv::writeFile(QStringLiteral("plain"), "x");
    runReport([&](TfrmDLGProjectReport& dlg) {
        answers.then(1, testenv::path(QStringLiteral("plain/counts.csv"))).then(1);
        dlg.mnuChapterSaveToCSV->trigger();
    });
    EXPECT_TRUE(answers.texts().contains(QStringLiteral("File not Saved!\n") + QString::fromLocal8Bit(std::strerror(ENOTDIR))))
        << answers.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ProjectReportWindow, SavesEitherChartAsAJpegAndShowsItsFolder)
{
    OpenedUrls opened;
    const QString jpeg = testenv::path(QStringLiteral("chapters.jpg"));
    QSize onScreen;
    runReport([&](TfrmDLGProjectReport& dlg) {
        dlg.show();
        dlg.chtChapters->resize(500, 300);
        // The size is read back instead of assuming 500 by 300, because the window's layout may
        // have the last word; the picture must match what is on screen.
        onScreen = dlg.chtChapters->size();
        answers.then(0, QString());
        dlg.mnuSaveChartAsJPEGDaily->trigger();
        answers.then(1, jpeg);
        dlg.mnuSaveChartToJPEGChapter->trigger();
    });
    EXPECT_EQ(QImage(jpeg).size(), onScreen);
    // The cancelled save of the daily chart opens nothing, so the one address is the folder of the
    // chapter picture.
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(QDir(opened.urls[0].toLocalFile()), QDir(testenv::home()));
    // Index 0 is the report itself and 1 the cancelled daily save.
    EXPECT_EQ(answers.asked()[2].caption, QStringLiteral("Save Chart as JPEG"));
}

TEST_F(ProjectReportWindow, ResetStartsANewSessionOnlyWhenNotRefused)
{
    const qint64 before = w().work().SessionStartTime;
    runReport([&](TfrmDLGProjectReport& dlg) {
        answers.then(TfrmAsk::ResultNo);
        dlg.btnResetSession->click();
        EXPECT_EQ(w().work().SessionStartCount, 2000);
        EXPECT_EQ(w().work().SessionStartTime, before);
        EXPECT_EQ(text(dlg.txtCountThisSession), QStringLiteral("534"));

        // One second later the time of the reset differs from the time the report was opened, so a
        // start time left over from the opening would fail the comparison with now() at the end.
        testenv::clock().advance(1000);
        // Closing the question without choosing a button still resets; it is No that refuses.
        answers.then(TfrmAsk::ResultClosed);
        dlg.btnResetSession->click();
        EXPECT_EQ(text(dlg.txtCountThisSession), QStringLiteral("000,000"));
        EXPECT_EQ(text(dlg.txtSessionTimer), QStringLiteral("00:00"));
        EXPECT_EQ(text(dlg.txtSessionWPM), QStringLiteral("00"));
    });
    EXPECT_EQ(answers.asked()[1].text,
              QStringLiteral("Are you sure, this will reset the session totals, timers, and counts?"));
    // Recounted from the stored texts: one word in each chapter that counts.
    EXPECT_EQ(w().work().SessionStartCount, 3);
    EXPECT_EQ(w().work().SessionStartTime, now().toMSecsSinceEpoch());
    EXPECT_GT(w().work().SessionStartTime, before);
}

TEST_F(ProjectReportWindow, ChapterProgressShowsTheShownChapterAgainstItsStoredGoal)
{
    w().ui.rtfEditor->setPlainText(QStringLiteral("One two three four\nfive"));
    QTextCursor c = w().ui.rtfEditor->textCursor();
    c.setPosition(0);
    // Selects "One two": 7 characters and 2 words. The whole text has 18 characters on its first
    // line and 4 on its second, 22 together.
    c.setPosition(7, QTextCursor::KeepAnchor);
    w().ui.rtfEditor->setTextCursor(c);
    w().work().ProjectIni->WriteInteger("C2", "WordGoal", 1200);
    // The dialog's texts are copied out while it is open, since its widgets can't be relied on
    // once it has been answered. The -1 defaults give away a bar that was never read.
    struct Shown {
        QString caption, words, selected, goal, diff, chars, selChars;
        int max = -1, value = -1;
    } shown;
    answers.then([&](platform::ModalRequest& req) {
        auto* d = static_cast<TfrmDLGChapterProgress*>(req.dialog);
        shown = {d->windowTitle(),          d->txtCurrentWordCount->text(), d->txtSelectedWordCount->text(),
                 d->txtChapterGoal->text(), d->txtDiffence->text(),         d->txtCharacters->text(),
                 d->txtSeletedCharacters->text(), d->pbar->maximum(),       d->pbar->value()};
        return platform::ModalAnswer{1, {}};
    });
    QAction* a = w().action(QStringLiteral("actChapterProgress"));
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(shown.caption, QStringLiteral("Chapter: He said \"no\""));
    EXPECT_EQ(shown.words, QStringLiteral("5"));
    EXPECT_EQ(shown.selected, QStringLiteral("2"));
    EXPECT_EQ(shown.goal, QStringLiteral("1,200"));
    // 5 - 1200 = -1195.
    EXPECT_EQ(shown.diff, QStringLiteral("-1,195"));
    EXPECT_EQ(shown.chars, QStringLiteral("22")); // the line break is no character of the text
    EXPECT_EQ(shown.selChars, QStringLiteral("7"));
    EXPECT_EQ(shown.max, 1200);
    EXPECT_EQ(shown.value, 5);

    // An empty chapter without a goal: zeros and an empty bar.
    w().work().ProjectIni->WriteInteger("C2", "WordGoal", 0);
    w().ui.rtfEditor->clear();
    answers.then([&](platform::ModalRequest& req) {
        auto* d = static_cast<TfrmDLGChapterProgress*>(req.dialog);
        shown.words = d->txtCurrentWordCount->text();
        shown.chars = d->txtCharacters->text();
        shown.diff = d->txtDiffence->text();
        shown.max = d->pbar->maximum();
        shown.value = d->pbar->value();
        return platform::ModalAnswer{1, {}};
    });
    w().action(QStringLiteral("actEditCheckWCProgress"))->trigger();
    EXPECT_EQ(shown.words, QStringLiteral("0"));
    EXPECT_EQ(shown.chars, QStringLiteral("0"));
    // Nothing written against no goal carries a plus sign here, whereas the project's difference
    // reads "-0" when the count meets its goal.
    EXPECT_EQ(shown.diff, QStringLiteral("+0"));
    EXPECT_GT(shown.max, 0) << "never the busy indicator";
    EXPECT_EQ(shown.value, 0);
}

namespace {

class WorkBegunToday : public FixedDateFormatTest {};

} // namespace

// Runs the program twice on one work file. The first window creates the work, writes twelve words
// and saves; the second loads the file an hour later and must still take 0 as the day's start, so
// that all twelve words count for today.
TEST_F(WorkBegunToday, EveryWordWrittenCountsTodayAlsoAfterTheWorkIsOpenedAgain)
{
    ScriptedAnswerer answers;
    std::string file;
    {
        Studio s;
        s.newWork(answers, QStringLiteral("Works/Begun.quil"));
        ASSERT_EQ(s.w.work().ProjectIni->ReadString("Daily", "StartCount", ""), "0") << "the day starts with the work";
        s.w.ui.rtfEditor->SetText("Twelve words were written on the first day of this new work.");
        // The order matters: the editor's text goes into the chapter first, then the counts are
        // brought up to date, and the project is written last so that the file holds both.
        s.w.projects().SaveCurrentChapter();
        s.w.reports().tmrUpdateCountsTimer();
        ASSERT_TRUE(s.projects().SaveProject(s.w.work().ProjectFileName));
        // Copied out because the window and its work are destroyed at the end of this block.
        file = s.w.work().ProjectFileName;
    }
    // Opened again the same day (the program started anew): the day still began at none.
    testenv::clock().advance(3600 * 1000);
    Studio again;
    ASSERT_TRUE(again.projects().LoadProject(file));
    // Called directly, so the work that follows a load is done without waiting for the timer to
    // fire.
    again.projects().tmrSelectorTimer();
    // Read through a fresh ini object, so it is the file on disk that is checked. A start replaced
    // by the current count would read "12" here.
    EXPECT_EQ(TBigIniFile(file).ReadString("Daily", "StartCount", ""), "0");
    QString atStart, soFar;
    answers.then([&](platform::ModalRequest& req) {
        auto& dlg = *static_cast<TfrmDLGProjectReport*>(req.dialog);
        atStart = dlg.txtCountAtStart->text();
        soFar = dlg.txtCountSoFar->text();
        return platform::ModalAnswer{1, {}};
    });
    again.w.action(QStringLiteral("actContentViewProjectProgressGoal"))->trigger();
    EXPECT_EQ(atStart, QStringLiteral("0"));
    EXPECT_EQ(soFar, QStringLiteral("12"));
    EXPECT_TRUE(answers.allAnswered());
}
