/*
 * Builds the act and ratings reports from small made-up works and checks the HTML they return,
 * then runs both through the main window and reads the viewer's text. The helpers pair up by
 * number: one writes chapter settings into ini sections C1, C2 and so on, the other makes list
 * rows whose third field names the section to look up. Exact report lines are compared whole,
 * while looser checks search the report as one text.
 */
#include "harness/ChapterListRows.h"
#include "core/uBigIni.h"
#include "chapters/ChaptersFront.h"
#include "window/uMain.h"
#include "window/uMainForm.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "work/ProjectProperties.h"
#include "projects/ProjectsTestSupport.h"
#include "reports/ActRatingsReports.h"

#include <QDialog>
#include <QString>
#include <QAction>
#include <QFile>
#include <QTextBrowser>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

std::string page(const TStrings& lines) { return ReportText(lines); }

// Compares whole elements, so an expected string must carry the exact indentation, tag case and
// embedded line ends; a fragment of a line is not found.
bool has(const TStrings& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Chapters C1… with the given goals and acts (a negative act leaves the key out).
std::unique_ptr<TBigIniFile> work(const std::vector<std::pair<int, int>>& goalsAndActs)
{
    auto ini = std::make_unique<TBigIniFile>(S(testenv::path(QStringLiteral("w.quil"))));
    for (std::size_t i = 0; i < goalsAndActs.size(); ++i) {
        // Sections count from 1 while the loop counts from 0, which keeps them in step with the
        // section names that rows() puts in its third field.
        const std::string s = "C" + std::to_string(i + 1);
        ini->WriteInteger(s, "WordGoal", goalsAndActs[i].first);
        // Act 0 is a real value and is written; only a negative one is skipped.
        if (goalsAndActs[i].second >= 0)
            ini->WriteInteger(s, "Act", goalsAndActs[i].second);
    }
    return ini;
}

// The count stands in each row twice, once with its thousands separator for display and once as
// plain digits.
std::vector<TChapterReportRow> rows(std::size_t n)
{
    std::vector<TChapterReportRow> r;
    for (std::size_t i = 0; i < n; ++i)
        r.push_back({"Ch" + std::to_string(i + 1), "1,000", "C" + std::to_string(i + 1), "1000"});
    return r;
}

} // namespace

TEST(ActReport, ProjectedGoalAndDifference)
{
    // The difference is the words written less the sum of the chapter goals: 2500 - (1000 + 2000)
    // gives -500. Only a positive result gets a plus, so equal figures print as "-0".
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> chapters;
        int words;
        std::string projected, difference;
    };
    const Case cases[] = {
        {"goals above the count", {{1000, 0}, {2000, 1}}, 2500, "3,000", "-500"},
        {"goals below the count", {{2000, 2}}, 2500, "2,000", "+500"},
        {"equal", {{2500, 3}}, 2500, "2,500", "-0"},
        {"no chapters", {}, 2500, "0", "+2,500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ini = work(c.chapters);
        // The word total comes from the project values, not from the rows: in the first case the
        // two rows add up to 2,000, yet the report must show 2,500.
        const TStrings l = ActReport({"Salt", 5, 4000, c.words}, rows(c.chapters.size()), *ini, {});
        EXPECT_TRUE(has(l, "        <b>Projected Word Goal</b> : " + c.projected + "<BR>"));
        EXPECT_TRUE(has(l, "        <b>Projected Difference</b> : " + c.difference + "</P>"));
        // The totals row is a single element of the list with its line ends inside it, and the
        // word count cell has a space before its closing tag.
        EXPECT_TRUE(has(l, "     <TR>\n\r          <TD>&nbsp;</TD>\n\r          <TD>" + c.projected +
                               "</TD>\n\r          <TD>" + ReportThousands(c.words) +
                               " </TD>\n\r          <TD>&nbsp;</TD>\n\r     </TR>\n\r"));
        EXPECT_TRUE(has(l, "                 <P><b>Status</b>: Published<BR>\n\r"));
        // What is left is measured against the project goal of 4000, so it is 1,500 in every case,
        // whatever the chapter goals are.
        EXPECT_TRUE(has(l, "        <B>Project Word Count Left</B> : " + ReportThousands(4000 - c.words) + "<BR>"));
    }
}

TEST(ActReport, ActNamesAndAWorkWithoutGoal)
{
    // The acts are 0, 4, 9 and one missing key, and the page must hold Prologue, Epilogue and
    // Unknown among its cells.
    auto ini = work({{0, 0}, {0, 4}, {0, 9}, {0, -1}});
    const TStrings l = ActReport({"Salt", 42, -1, 2500}, rows(4), *ini, {});
    const std::string text = page(l);
    EXPECT_NE(text.find("<TD align=\"center\">Prologue</td>"), std::string::npos);
    EXPECT_NE(text.find("<TD align=\"center\">Epilogue</td>"), std::string::npos);
    EXPECT_NE(text.find("<TD align=\"center\">Unknown</td>"), std::string::npos);
    EXPECT_NE(text.find("<TITLE>Act Report: (Salt)</TITLE>"), std::string::npos);
    EXPECT_TRUE(has(l, "                 <P><b>Status</b>: Overview<BR>\n\r"));
    // This line ends in a lower-case break tag, unlike the line with a real goal, and the
    // comparison is exact.
    EXPECT_TRUE(has(l, "        <B>Project Word Count Goal</B> : No Goal Set<br>")) << "no goal shows no -1";
    EXPECT_EQ(text.find("Project Word Count Left"), std::string::npos) << "nothing left to no goal";
}

TEST(RatingsReport, AverageRoundsToTheNearestWholeNumber)
{
    // The sums are divided by five: 24 / 5 is 4.8 and gives 5, 3 / 5 is 0.6 and gives 1. The last
    // case adds up to -4, and its -0.8 must come out as 0, not -1. Five whole numbers divided by
    // five never end in a half, so there is no tie to settle.
    const std::pair<std::array<int, 5>, int> cases[] = {
        {{3, 4, 5, 2, 1}, 3}, {{5, 5, 5, 5, 4}, 5}, {{1, 0, 0, 0, 0}, 0},
        {{0, 0, 0, 0, 0}, 0}, {{1, 1, 1, 0, 0}, 1}, {{-5, 0, 0, 0, 1}, 0},
    };
    for (const auto& [ratings, average] : cases)
        EXPECT_EQ(RatingAverage(ratings), average) << ratings[0] << ratings[1] << ratings[2] << ratings[3] << ratings[4];
}

TEST(RatingsReport, RowsScaleNamesAndDefaultTitles)
{
    auto ini = work({});
    // The three ratings left out count as nothing but still share in the division by five.
    ini->WriteInteger("C1", "Rating01", 5);
    ini->WriteInteger("C1", "Rating05", 4);
    ini->WriteString("C2", "Title", "Landfall");
    const std::string text = page(RatingsReport("Salt", rows(12), *ini, {}));
    for (const char* scale : {"Relevance", "Tension", "Humour", "Quality", "General"})
        EXPECT_NE(text.find(std::string(">") + scale), std::string::npos) << scale;
    // A chapter without a Title is named after its row, counted from 0, so twelve rows run from
    // "Chapter - 0" to "Chapter - 11". C2 has a title and shows that instead.
    EXPECT_NE(text.find("<TD align=\"left\">Chapter - 0</td>"), std::string::npos);
    EXPECT_NE(text.find("<TD align=\"left\">Landfall</td>"), std::string::npos);
    EXPECT_NE(text.find("<TD align=\"left\">Chapter - 11</td>"), std::string::npos);
    // 9 / 5 rounds to 2; the average cell closes in capitals.
    EXPECT_NE(text.find("<TD align=\"center\">2</TD>"), std::string::npos);

    // A name under Properties replaces the built-in one of the same number, here the third scale,
    // Humour. With no rows passed, only the headings can hold either name.
    ini->WriteString("Properties", "Rating03", "Dread");
    const std::string renamed = page(RatingsReport("Salt", {}, *ini, {}));
    EXPECT_NE(renamed.find(">Dread"), std::string::npos);
    EXPECT_EQ(renamed.find(">Humour"), std::string::npos);
    EXPECT_EQ(renamed.find("<TD align=\"left\">"), std::string::npos); // header row only
}

TEST(ActRatingsCommands, ShowTheFixtureWorkInTheViewer)
{
    Studio s;
    const QString file = testenv::path(QStringLiteral("Works/work.quil"));
    // Copied before the ini is opened on the same path below, so that the ini finds the fixture's
    // chapters there.
    QFile::copy(testenv::fixture(QStringLiteral("reports/work.quil")), file);
    s.w.work().ProjectFileName = S(file);
    s.w.work().ProjectIni = std::make_unique<TBigIniFile>(s.w.work().ProjectFileName);
    s.w.work().ProjectProperties = std::make_unique<TProjectProperties>();
    s.w.work().ProjectProperties->Title = "Salt & Stone";
    s.w.work().ProjectGoalValue = 3000;
    const char* r[][4] = {{"Landfall", "800", "C1", "800"},
                          {"Fog", "250", "C2", "250"},
                          {"Cut", "1,400", "C3", "1400"},
                          {"Harbour", "500", "C4", "500"}};
    for (const auto& row : r)
        AddChapterRow(s.w, {QLatin1String(row[0]), QLatin1String(row[1]), QLatin1String(row[2]), QLatin1String(row[3])});

    ScriptedAnswerer answers;
    QStringList pages;
    // Takes the text while the dialog is being answered, as the request is the only way to reach
    // it. Plain text has no tags, so the expectations below are written without them.
    const auto grab = [&](platform::ModalRequest& req) {
        pages << req.dialog->findChild<QTextBrowser*>(QStringLiteral("htmReport"))->toPlainText();
        return platform::ModalAnswer{1, {}};
    };
    // One answer for each report, used in order: pages[0] is the act report and pages[1] the
    // ratings report.
    answers.then(grab).then(grab);
    s.w.action(QStringLiteral("actReportProjectAct"))->trigger();
    s.w.action(QStringLiteral("actReportProjectRatings"))->trigger();
    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Project Progress Report for Salt & Stone"));
    EXPECT_EQ(answers.asked()[1].caption, QStringLiteral("Project Ratings Report for Salt & Stone"));
    // Goals 1,000 + 1,200 + 500 against the 2,950 words the list holds.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Projected Word Goal : 2,700")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Status: Published")));
    // The fourth row has no title in the fixture and is named by its index, 3.
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Chapter - 3")));
}
