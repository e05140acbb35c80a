// The pages of the chapter profile and timeline, Dramatis Personae, the goal plan sheets and the
// stage goals report, the viewpoint chart and the chapter CSV text, from one fixture work.
#include "ReportsTestSupport.h"

#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "projects/StageGoals.h"
#include "reports/ChapterProfileReports.h"
#include "reports/DramatisPersonae.h"
#include "reports/GoalPlanSheets.h"
#include "reports/ReportCsv.h"
#include "reports/StageGoalsReport.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The chapter list of tests/fixtures/reports/plans.quil; "The Cut Scene" is excluded.
const std::vector<TChapterReportRow> kChapters = {
    {"Landfall", "800", "C1", "800"},
    {"Fog, \"Rope\"", "250", "C2", "250"},
    {"The Cut Scene", "1,400", "C3", "1400"},
    {"Harbour", "500", "C4", "500"},
};

// Pages are compared byte for byte with the reviewed pages beside the fixture work; set
// QUILLARO_WRITE_GOLDEN to rewrite them after a deliberate change, then review the diff.
void expectGolden(const std::string& bytes, const char* golden)
{
    const QString file = testenv::fixture(QStringLiteral("reports/") + QLatin1String(golden));
    if (qEnvironmentVariableIsSet("QUILLARO_WRITE_GOLDEN")) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    EXPECT_EQ(bytes, testenv::readFile(file).toStdString()) << golden;
}

// Stands in for the tag converter: bold tags only, so the conversion shows in the page.
std::string boldTags(const std::string& text)
{
    return QString::fromStdString(text)
        .replace(QStringLiteral("[B]"), QStringLiteral("<b>"))
        .replace(QStringLiteral("[/B]"), QStringLiteral("</b>"))
        .toStdString();
}

class PlanningReports : public FixedDateFormatTest {
protected:
    // Read only: a write would go back into the fixture when the document is destroyed.
    const TBigIniFile ini{S(testenv::fixture(QStringLiteral("reports/plans.quil")))};
    // Every page here takes 15 ms between its start and its footer.
    TReportRun run()
    {
        TReportRun r;
        r.StartTick = testenv::clock().tickCount();
        testenv::clock().advance(15);
        return r;
    }
    QDateTime now() const { return platform::clock().now(); }
};

} // namespace

TEST_F(PlanningReports, ChapterProfileAndTimelineMatchTheReviewedPages)
{
    std::vector<int> steps;
    TReportRun r = run();
    r.Progress = [&](int index, int) { steps.push_back(index); };
    // Goals 1,000, 2,000, 500 and none run to 1,000, 3,000, 3,500, 3,500; a blank plan is "Empty".
    expectGolden(ReportText(ChapterProfileReport("Salt & Stone", kChapters, ini, boldTags, r)), "chapter-profile.html");
    EXPECT_EQ(steps, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3})) << "messages run as a row starts and after it";

    // Created 1 and 31 March (a missing date counts as today, an unreadable one not at all):
    // 30 days, and 1,550 words of the counted chapters over them.
    const TStrings timeline = ChapterTimelineReport("Salt & Stone", kChapters, ini, 1550, now(), run());
    expectGolden(ReportText(timeline), "chapter-timeline.html");
}

TEST_F(PlanningReports, TimelineOfChaptersMadeOnOneDayShowsTheCountAsItsAverage)
{
    TBigIniFile sameDay{S(testenv::path(QStringLiteral("same.quil")))};
    for (const char* guid : {"C1", "C2"})
        sameDay.WriteString(guid, "DateCreated", "10/03/2025");
    const std::string page = ReportText(
        ChapterTimelineReport("One Day", {{"A", "10", "C1", "10"}, {"B", "20", "C2", "20"}}, sameDay, 30, now(), run()));
    EXPECT_NE(page.find("<b>Days Between</b> : \"<i>0</i>\"<br>"), std::string::npos);
    EXPECT_NE(page.find("<b>Average Word (On Days Between)</b> : \"<i>30</i>\"</p>"), std::string::npos);
    EXPECT_NE(page.find("<b>First Entry Date</b> : 10/03/2025<br>"), std::string::npos);

    // Dates stored under another locale (the work was saved there) are the dates they are.
    for (const char* guid : {"C1", "C2"})
        sameDay.WriteString(guid, "DateCreated", "2025-03-01");
    const std::string elsewhere = ReportText(
        ChapterTimelineReport("One Day", {{"A", "10", "C1", "10"}, {"B", "20", "C2", "20"}}, sameDay, 30, now(), run()));
    EXPECT_NE(elsewhere.find("<b>First Entry Date</b> : 01/03/2025<br>"), std::string::npos);

    // Texts that are no date in any form: the span is today alone, never today back to 1990.
    for (const char* guid : {"C1", "C2"})
        sameDay.WriteString(guid, "DateCreated", "early spring");
    const std::string unread = ReportText(
        ChapterTimelineReport("One Day", {{"A", "10", "C1", "10"}, {"B", "20", "C2", "20"}}, sameDay, 30, now(), run()));
    for (const char* line : {"<b>First Entry Date</b> : 10/03/2025<br>", "<b>Last Entry Date</b> : 10/03/2025<br>",
                             "<b>Days Between</b> : \"<i>0</i>\"<br>",
                             "<b>Average Word (On Days Between)</b> : \"<i>30</i>\"</p>", ">early spring - "})
        EXPECT_NE(unread.find(line), std::string::npos) << line;
}

TEST_F(PlanningReports, DramatisPersonaeLinksAnEncodedSearchAndKeepsTheStoredText)
{
    const std::vector<TDramatisRow> rows = {{"Mara Quill", ini.ReadString("H1", "Visualization", "")},
                                            {"Tobias Reed", ini.ReadString("H2", "Visualization", "")}};
    expectGolden(ReportText(DramatisPersonaeReport("Salt & Stone", rows, run())), "dramatis-personae.html");
    // The text cannot end the attribute or add parameters to the address.
    EXPECT_EQ(ImageSearchAttribute("a\" onclick=\"x&y#z <b>"),
              std::string("https://duckduckgo.com/?q=a%22+onclick%3D%22x%26y%23z+%3Cb%3E&amp;iax=images&amp;ia=images"));
}

TEST_F(PlanningReports, ViewpointChartHasABarPerCharacterInListOrder)
{
    int next = 0;
    const TChartReport chart =
        ViewpointChart({{"Mira", "12"}, {"Ned", ""}, {"Wen", "1200"}}, 12, [&next] { return next++; });
    ASSERT_EQ(chart.Bars.size(), 3u);
    EXPECT_EQ(chart.Bars[0].Label, "Mira 12 VP");
    EXPECT_EQ(chart.Bars[1].Label, "Ned 0 VP");
    EXPECT_EQ(chart.Bars[1].Value, 0);
    EXPECT_EQ(chart.Bars[2].Label, "Wen 1,200 VP");
    EXPECT_EQ(chart.Bars[0].Blue, 0);
    EXPECT_EQ(chart.Bars[0].Red, 2);
    EXPECT_EQ(chart.Summary, "Total Characters : 3 in 12 Chapters.");
    EXPECT_TRUE(ViewpointChart({}, 4, [] { return 0; }).NothingToReport);
}

TEST_F(PlanningReports, WordsPerHourSheetRunsHourByHourPastMidnight)
{
    TWordsPerHourFacts f;
    f.Title = "Salt & Stone";
    f.AuthorLine = SheetAuthorLine(now(), "Ann Wren", "ann@example.invalid");
    f.ProjectCount = 12000;
    f.Goal = 5000;
    f.Rate = 250;
    f.Start = QTime(9, 0);
    // 20 hours from 09:00: rows 10:00:00 to 05:00:00, targets 250 to 5,000.
    expectGolden(ReportText(WordsPerHourSheet(f, run())), "words-per-hour.html");

    struct Case {
        int goal, rate;
        const char* hours;
        const char* last;
    };
    for (const Case& c : {Case{1000, 300, "3", "900"}, Case{0, 250, "0", nullptr}, Case{5000, 0, "0", nullptr}}) {
        f.Goal = c.goal;
        f.Rate = c.rate;
        const std::string page = ReportText(WordsPerHourSheet(f, run()));
        EXPECT_NE(page.find(std::string("<B>Total Hours</B> : ") + c.hours + "<BR>"), std::string::npos) << c.goal;
        if (c.last)
            EXPECT_NE(page.find(std::string("<TD align=\"center\">") + c.last + "</TD>\r\n       <TD>&nbsp; </TD>\r\n"
                                                                               "</TR>\r\n</TABLE>"),
                      std::string::npos);
        else
            EXPECT_NE(page.find("<B>End Time</B> : 09:00:00</P>"), std::string::npos) << "no hours: ends as it starts";
    }
}

// The sheets' author line links mail only to an e-mail address given, as every page's links do.
TEST_F(PlanningReports, SheetAuthorLineLinksMailOnlyToAnAddressGiven)
{
    const struct {
        const char* email;
        const char* author;
    } cases[] = {
        {"", "Ann &amp; Co"},
        {"  ", "Ann &amp; Co"},
        {"ann@example.invalid", "<a href=\"mailto:ann@example.invalid\">Ann &amp; Co</a>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        EXPECT_EQ(SheetAuthorLine(now(), "Ann & Co", c.email), std::string("10/03/2025 09:30:00 <B>by</B> ") + c.author + "<BR>");
    }
}

TEST_F(PlanningReports, DailyPlanListsEveryDayOfThePlan)
{
    TDailyPlanFacts f;
    f.Title = "Salt & Stone";
    f.AuthorLine = SheetAuthorLine(now(), "Ann Wren", "ann@example.invalid");
    f.ProjectCount = 1550;
    f.ChapterRows = 4;
    f.Start = QDate(2025, 3, 1);
    f.End = QDate(2025, 3, 11);
    f.Chapters = 4;
    f.WordsPerChapter = 2500;
    std::vector<int> steps;
    TReportRun r = run();
    r.Progress = [&](int index, int count) { steps.push_back(index * 100 + count); };
    // Eleven days, the first and the last included, sharing 10,000 words.
    expectGolden(ReportText(DailyPlanSheet(f, r)), "daily-plan.html");
    ASSERT_EQ(steps.size(), 12u);
    EXPECT_EQ(steps[10], 10 * 100 + 11);
    EXPECT_EQ(steps.back(), 11) << "the bar returns to 0";

    f.Chapters = 1;
    f.WordsPerChapter = 9; // fewer words than days
    const std::string page = ReportText(DailyPlanSheet(f, run()));
    EXPECT_NE(page.find("<B>Words Per Day Goal</B>: 1<BR>"), std::string::npos);
    EXPECT_NE(page.find("<B>End Planned Word Count Goal</B>: 9<BR>"), std::string::npos);
}

TEST_F(PlanningReports, DailyPlanDaysWordsAndTotalAgree)
{
    TDailyPlanFacts f;
    f.Title = "Salt & Stone";
    f.Start = QDate(2026, 12, 15);
    f.End = QDate(2027, 1, 15);
    f.Chapters = 10;
    f.WordsPerChapter = 5000;
    const QString page = QString::fromStdString(ReportText(DailyPlanSheet(f, run())));
    const QRegularExpression dayRow(QStringLiteral("Day : \\d+ : (\\S+)</TD>\r\n\\s*<TD align=\"center\">Approx\\. "
                                                   "\\(([\\d,]+)\\) words today\\."));
    int days = 0;
    long long words = 0;
    int most = 0;
    QString last;
    for (auto m = dayRow.globalMatch(page); m.hasNext();) {
        const QRegularExpressionMatch row = m.next();
        ++days;
        const int share = row.captured(2).remove(QLatin1Char(',')).toInt();
        words += share;
        most = std::max(most, share);
        last = row.captured(1);
    }
    EXPECT_EQ(days, 32);
    EXPECT_EQ(last, QStringLiteral("15/01/2027")) << "the end date is the last day listed";
    EXPECT_EQ(words, 50000) << "the days add up to the chapters' words";
    EXPECT_EQ(most, 1563);
    for (const char* line : {"<B>Planned Days</B>: 32<BR>", "<B>Words Per Day Goal</B>: 1,563<BR>",
                             "<B>End Planned Word Count Goal</B>: 50,000<BR>", "Total 32 days.",
                             "Total 50,000 words."})
        EXPECT_TRUE(page.contains(QLatin1String(line))) << line;
}

TEST(PlanningDates, MonthStepsKeepTheDayOrTakeTheLastOfAShorterMonth)
{
    EXPECT_EQ(MoveByMonths(QDate(2025, 1, 31), 1), QDate(2025, 2, 28));
    EXPECT_EQ(MoveByMonths(QDate(2024, 1, 31), 1), QDate(2024, 2, 29));
    EXPECT_EQ(MoveByMonths(QDate(2025, 3, 31), -1), QDate(2025, 2, 28));
    EXPECT_EQ(MoveByMonths(QDate(2025, 3, 15), -1), QDate(2025, 2, 15));
}

TEST_F(PlanningReports, StageGoalsListTheChaptersBelowEachStage)
{
    TStageGoalDates dates = DefaultStageGoals(QDate(2025, 3, 10));
    dates[0] = QDate(2025, 3, 6); // passed 4 days 9.5 hours ago: 4 days, without sign
    const std::vector<TStageChapter> chapters = {
        {"Landfall", "800", 1}, {"Fog, \"Rope\"", "250", 2}, {"The Cut Scene", "1,400", 7}, {"Harbour", "500", 4}};
    expectGolden(ReportText(StageGoalsReport("Salt & Stone", dates, chapters, now(), run())), "stage-goals.html");
}

// A missing or unreadable stage date takes its default; one in another locale's form reads as
// its date; written back, every date left as read keeps the text it was stored as.
TEST_F(PlanningReports, StageGoalsReadTheirDefaultsForMissingOrUnreadableDatesAndKeepWhatTheyRead)
{
    TBigIniFile work{S(testenv::path(QStringLiteral("stages.quil")))};
    work.WriteString(kStageGoalsSection, "Draft", "01/04/2025");
    work.WriteString(kStageGoalsSection, "Edit01", "soon");
    work.WriteString(kStageGoalsSection, "Edit02", "2025-04-30");
    const TStoredStageGoals stored = ReadStoredStageGoals(work, QDate(2025, 3, 10));
    TStageGoalDates dates;
    for (std::size_t i = 0; i < dates.size(); ++i)
        dates[i] = stored[i].date();
    EXPECT_EQ(dates[0], QDate(2025, 3, 10));
    EXPECT_EQ(dates[1], QDate(2025, 4, 1));
    EXPECT_EQ(dates[2], QDate(2025, 4, 7));
    EXPECT_EQ(dates[3], QDate(2025, 4, 30));
    EXPECT_EQ(dates[4], QDate(2025, 5, 5));

    dates[1] = QDate(2025, 4, 2);
    WriteStageGoals(work, dates, stored);
    const auto text = [&work](const char* key) { return work.ReadString(kStageGoalsSection, key, ""); };
    EXPECT_EQ(text("Overview"), "10/03/2025");
    EXPECT_EQ(text("Draft"), "02/04/2025");
    EXPECT_EQ(text("Edit01"), "soon");
    EXPECT_EQ(text("Edit02"), "2025-04-30");
    EXPECT_EQ(text("Complete"), "05/05/2025");
}

TEST_F(PlanningReports, ChapterCsvQuotesEveryTextAndRunsTheTotal)
{
    std::vector<TChapterCsvRow> rows;
    int words = 100;
    for (const char* guid : {"C1", "C2"}) {
        rows.push_back({ini.ReadString(guid, "Title", ""), ini.ReadString(guid, "Summary", ""),
                        ini.ReadString(guid, "Description", ""), words});
        words = 250;
    }
    const std::string text = ChapterCsvText(rows);
    EXPECT_EQ(text, "Title, Summary, Word Count, Running Total, Description\n\r"
                    "\"Landfall\",\"The keeper wakes.\",100,100,\"Fog over the harbour.\"\n\r"
                    "\"Fog, \"\"Rope\"\"\",\"\",250,350,\" a \"");
    std::string file;
    for (const std::string& line : ChapterCsvFileLines(text))
        file += line + "\r\n";
    expectGolden(file, "chapter-report.csv");
    EXPECT_EQ(ChapterCsvText({}), "Title, Summary, Word Count, Running Total, Description");
}
