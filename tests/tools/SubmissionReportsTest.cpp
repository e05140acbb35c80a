/*
 * Checks the text of four submission reports: by response type, by publisher, earnings and
 * feedback. The response, publisher and feedback reports get a fixture document as well as the
 * listed rows, while the earnings report works from the rows alone. The returned lines are joined
 * into one string and compared whole or searched for exact fragments, so spacing, tabs and order
 * of markup count. Sums and averages are checked too, with empty lists, a GUID that has no record
 * and amounts that cannot be read.
 */
#include "tools/SubmissionReports.h"

#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <gtest/gtest.h>

namespace {

const std::string kDate = "10/03/2025 09:30:00";

// googletest builds a new fixture object for each test, so a test may add to rows without touching
// what the next one sees.
class SubmissionReportsTest : public ::testing::Test {
protected:
    TBigIniFile doc{S(testenv::fixture(QStringLiteral("tools/submissions.qlsDOC")))};
    // The rows as the list shows them: GUID, Work, Status, Paid.
    std::vector<TSubmissionReportRow> rows = {
        {"{S1}", "Alpha", "Reponded", "10"}, {"{S2}", "Beta", "Posted", "20"}, {"{S3}", "Gamma", "Ongoing", "0"}};
};

// Ends every line with a newline. A line break inside one returned line and a break between two
// lines look the same afterwards, so the tests fix the text but not how it is split into lines.
std::string joined(const TStrings& lines)
{
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

TEST_F(SubmissionReportsTest, ByResponseTypeListsEachSubmissionUnderEveryTypeItHas)
{
    // The work names come from the rows and the response types from the document. Beta is both
    // sold and published, so it stands under two headings and counts once in each sum; Gamma has
    // no response and appears nowhere.
    EXPECT_EQ(joined(SubmissionsByResponseReport(doc, rows, kDate)),
              "<HTML><HEAD><TITLE>Submission By Response Type Report: 10/03/2025 09:30:00</TITLE>\n"
              "<meta charset=\"utf-8\">\n"
              "</HEAD>\n"
              "<BODY>\n"
              "<h2 align=\"center\">Submission By Response Type Report: 10/03/2025 09:30:00</h2>\n"
              "<h2 align=\"center\">Rejected</h2>\n<p align=\"center\">\nAlpha<br>\n</p>\n<hr width=30% align=\"center\">\n"
              "<h2 align=\"center\">Sold</h2>\n<p align=\"center\">\nBeta<br>\n</p>\n<hr width=30% align=\"center\">\n"
              "<h2 align=\"center\">Published</h2>\n<p align=\"center\">\nBeta<br>\n</p>\n<hr width=30% align=\"center\">\n"
              "<h3 align=\"left\">Summary:</h3>\n"
              "<p><b>Works Rejected</b>: 1<br>\n<b>Works Sold</b>: 1<br>\n<b>Works Published</b>: 1</p>\n"
              "</BODY>\n</HTML>\n");

    // The document still holds its submissions here, so the zeros show that the report goes by the
    // rows it is given.
    const std::string empty = joined(SubmissionsByResponseReport(doc, {}, kDate));
    size_t nones = 0;
    // Steps one character past each hit, so the loop ends and no placeholder is counted twice;
    // three are expected, one for each response type.
    for (size_t at = empty.find("<p align=\"center\">None</p>"); at != std::string::npos;
         at = empty.find("<p align=\"center\">None</p>", at + 1))
        ++nones;
    EXPECT_EQ(nones, 3u);
    EXPECT_NE(empty.find("<p><b>Works Rejected</b>: 0<br>\n<b>Works Sold</b>: 0<br>\n<b>Works Published</b>: 0</p>"),
              std::string::npos);
}

TEST_F(SubmissionReportsTest, ByPublisherGroupsByRecordGuidUnderTheFirstTypedName)
{
    const std::string html = joined(SubmissionsByPublisherReport(doc, rows, kDate));
    const std::string header = "<TABLE width=85% cellpadding=0 cellspacing=0 border=1 align=\"center\">\n\t<TR>\n"
                               "\t\t<TH bgcolor=\"navy\" width=40%><font color=\"white\">Work</font></TH>\n"
                               "\t\t<TH bgcolor=\"navy\" width=30%><font color=\"white\">Status</font></TH>\n"
                               "\t\t<TH bgcolor=\"navy\" width=30%><font color=\"white\">Reponse</font></TH>\n\t</TR>\n";
    // The fragment runs from the first publisher heading to the closing tags, so it also fixes the
    // order of the groups and rules out a third one after Unknown. Beta's two types share one
    // cell, parted by a comma.
    EXPECT_NE(html.find("<h2 align=\"center\">Harbour Press<br></h2>\n" + header +
                        "\t<TR>\n\t\t<TD>Alpha</TD>\n\t\t<TD>Reponded</TD>\n\t\t<TD>Rejected</TD>\n\t</TR>\n"
                        "\t<TR>\n\t\t<TD>Beta</TD>\n\t\t<TD>Posted</TD>\n\t\t<TD>Sold, Published</TD>\n\t</TR>\n"
                        "</TABLE>\n<hr width=30% align=\"center\">\n"
                        "<h2 align=\"center\">Unknown<br></h2>\n" + header +
                        "\t<TR>\n\t\t<TD>Gamma</TD>\n\t\t<TD>Ongoing</TD>\n\t\t<TD>No Response</TD>\n\t</TR>\n"
                        "</TABLE>\n<hr width=30% align=\"center\">\n</BODY>\n</HTML>\n"),
              std::string::npos)
        << html;
    // A heading for the other spelling would mean that one publisher had been split into two
    // groups.
    EXPECT_EQ(html.find("<h2 align=\"center\">Harbour<br>"), std::string::npos);
}

TEST_F(SubmissionReportsTest, EarningsTotalAndAverage)
{
    std::string html = joined(SubmissionEarningsReport(rows, kDate));
    EXPECT_NE(html.find("\t<TR>\n\t\t<TD>Beta</TD>\n\t\t<TD>20</TD>\n\t</TR>\n"), std::string::npos);
    // 10 + 20 + 0 gives 30, and 30 over 3 works gives 10; the unpaid Gamma counts in the divisor.
    EXPECT_NE(html.find("</TABLE>\n<h3 align=\"left\">Summary:</h3>\n<p align=\"left\"><b>Total Works</b>: 3<br>\n"
                        "<b>Total Earnings</b>: 30<br>\n<b>Average Earnings</b>: 10</p>\n</BODY>\n</HTML>\n"),
              std::string::npos)
        << html;

    html = joined(SubmissionEarningsReport({{"{S1}", "Alpha", "", "10"}, {"{S2}", "Beta", "", "20"}}, kDate));
    EXPECT_NE(html.find("<b>Total Earnings</b>: 30<br>\n<b>Average Earnings</b>: 15</p>"), std::string::npos);

    // With no works there is nothing to divide by, and the average is the fixed text 0.00, unlike
    // the plain 0 of the total.
    html = joined(SubmissionEarningsReport({}, kDate));
    EXPECT_NE(html.find("<b>Total Works</b>: 0<br>\n<b>Total Earnings</b>: 0<br>\n"
                        "<b>Average Earnings</b>: 0.00</p>"),
              std::string::npos);
}

TEST_F(SubmissionReportsTest, EarningsCountEveryStoredFormAnUnreadableAmountAsNothingAndKeepTheCents)
{
    // Rows whose amount cannot be read still count as works: 10 over 3 rows gives
    // 3.33333333333333, which is 15 significant digits. In the third case 1,5e+3 is 1500, so the
    // total is 1500.5 and the average 750.25.
    const struct {
        std::vector<TSubmissionReportRow> rows;
        const char* total;
        const char* average;
    } cases[] = {
        // A record without the key, or with a text that is no amount, earned nothing.
        {{{"{S1}", "Alpha", "", "10"}, {"{S9}", "Lost", "", ""}, {"{S8}", "Typed", "", "twenty"}}, "10",
         "3.33333333333333"},
        // An amount saved under another locale's decimal separator counts all the same.
        {{{"{S1}", "Alpha", "", "1236.1"}, {"{S8}", "Comma", "", "12,5"}}, "1248.6", "624.3"},
        {{{"{S1}", "Alpha", "", "1,5e+3"}, {"{S8}", "Dot", "", "0.5"}}, "1500.5", "750.25"},
        {{{"{S1}", "Big", "", "100000.10"}, {"{S2}", "Small", "", "0.20"}}, "100000.3", "50000.15"},
        {{{"{S1}", "A", "", "0.10"}, {"{S2}", "B", "", "0.20"}, {"{S3}", "C", "", "0.01"}}, "0.31", "0.103333333333333"},
    };
    for (const auto& c : cases) {
        const std::string html = joined(SubmissionEarningsReport(c.rows, kDate));
        EXPECT_NE(html.find(std::string("<b>Total Earnings</b>: ") + c.total + "<br>\n<b>Average Earnings</b>: " +
                            c.average + "</p>"),
                  std::string::npos)
            << html;
        // The cell shows the stored text and not the number read from it, so 12,5 keeps its comma
        // although the total is written with a point.
        EXPECT_NE(html.find("<TD>" + c.rows.back().Paid + "</TD>"), std::string::npos) << "shown as it stands";
    }
}

TEST_F(SubmissionReportsTest, FeedbackTotalsAndWholeNumberAverages)
{
    // A listed GUID without a record adds 0 to every total.
    rows.push_back({"{MISSING}", "Delta", "", ""});
    // Four rows are listed, one of them without a record, and the sums are divided by 4: comments
    // 4 / 4 = 1, likes 10 / 4 = 2.5 shown as 2, hits 1600 / 4 = 400.
    const std::string html = joined(SubmissionFeedbackReport(doc, rows, kDate));
    EXPECT_NE(html.find("\t\t<TH bgcolor=\"navy\"  align=\"center\" width=15%><font color=\"white\">Hits</font></TH>\n"),
              std::string::npos);
    EXPECT_NE(html.find("\t<TR>\n\t\t<TD>Beta</TD>\n\t\t<TD align=\"center\">1</TD>\n\t\t<TD align=\"center\">0</TD>\n"
                        "\t\t<TD align=\"center\">1,500</TD>\n\t</TR>\n"),
              std::string::npos);
    EXPECT_NE(html.find("<p align=\"left\">\n<b>Total Works</b>: 4<br>\n<b>Total Comments</b>: 4<br>\n"
                        "<b>Total Likes</b>: 10<br>\n<b>Total Hits</b>: 1,600<br>\n<b>Average Comments</b>: 1<br>\n"
                        "<b>Average Likes</b>: 2<br>\n<b>Average Hits</b>: 400<br>\n</p>\n</BODY>\n</HTML>\n"),
              std::string::npos)
        << html;

    EXPECT_NE(joined(SubmissionFeedbackReport(doc, {}, kDate)).find("<b>Average Comments</b>: 0<br>\n<b>Average Likes</b>: 0<br>\n<b>Average Hits</b>: 0<br>"),
              std::string::npos);
}

} // namespace
