// Every report page and the note, research and element sheet pages, read by the Nu HTML parser:
// only the errors the page frames make on purpose are allowed. All pages go to the parser in one
// run. The exports of a work and its e-books are checked by the whole Nu HTML Checker and the
// EPUB validator (TagSamplerCheckTest).
#include "ExportWorkSupport.h"

#include "core/uBigIni.h"
#include "elements/ElementSheets.h"
#include "harness/HtmlChecker.h"
#include "reports/ActRatingsReports.h"
#include "reports/HtmlReport.h"
#include "tools/RegistryReports.h"
#include "tools/SubmissionReports.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

QString save(const QString& name, const TStrings& lines)
{
    return testenv::writeFile(QStringLiteral("pages/") + name, QByteArray::fromStdString(ReportText(lines)));
}

// The pages other tests prove, byte for byte, to be what the program writes.
QStringList reviewedPages()
{
    QStringList pages;
    QDirIterator reports(testenv::fixture(QStringLiteral("reports")), {QStringLiteral("*.html")}, QDir::Files);
    while (reports.hasNext())
        pages << reports.next();
    for (const char* page : {"elements/note-page.html", "elements/research-page.html", "elements/CharacterSheet.html"})
        pages << testenv::fixture(QLatin1String(page));
    return pages;
}

// The registry's, the submissions' and the act and rating reports and an item sheet, made here.
QStringList madePages()
{
    QStringList pages;
    const TItemSheet item{"Key", "Key & Lock", "Latch", "Iron", "https://example.org/?a=1&b=2", "Forge",
                          {{"Open", "Magic", "1500", "Any door"}}, {"A note", "Two lines"}};
    const std::vector<std::string> itemLines = ItemSheetLines(item, "Jane", QDateTime(QDate(2025, 3, 10), QTime(9, 30)));
    pages << save(QStringLiteral("item.html"), TStrings(itemLines.begin(), itemLines.end()));
    const std::vector<TReportWork> works = {{"Salt & Stone", "Jane", 2}, {"Fog", "Ned", 5}, {"Tide", "Ann", 6}};
    pages << save(QStringLiteral("registry-status.html"), BuildRegistryReport(TRegistryReport::WorkStatus, works))
          << save(QStringLiteral("registry-completed.html"), BuildRegistryReport(TRegistryReport::Completed, works))
          << save(QStringLiteral("registry-discontinued.html"),
                  BuildRegistryReport(TRegistryReport::Discontinued, works));
    const TBigIniFile subs(S(testenv::fixture(QStringLiteral("tools/submissions.qlsDOC"))));
    const std::vector<TSubmissionReportRow> rows = {
        {"{S1}", "Alpha", "Reponded", "10"}, {"{S2}", "Beta", "Posted", "20"}, {"{S3}", "Gamma", "Ongoing", "0"}};
    const std::string date = "10/03/2025 09:30:00";
    pages << save(QStringLiteral("submissions-response.html"), SubmissionsByResponseReport(subs, rows, date))
          << save(QStringLiteral("submissions-publisher.html"), SubmissionsByPublisherReport(subs, rows, date))
          << save(QStringLiteral("submissions-earnings.html"), SubmissionEarningsReport(rows, date))
          << save(QStringLiteral("submissions-feedback.html"), SubmissionFeedbackReport(subs, rows, date));
    TBigIniFile work(S(testenv::path(QStringLiteral("acts.quil"))));
    std::vector<TChapterReportRow> chapters;
    for (int i = 1; i <= 3; ++i) {
        const std::string guid = "C" + std::to_string(i);
        work.WriteInteger(guid, "Act", i);
        work.WriteInteger(guid, "WordGoal", 1000 * i);
        chapters.push_back({"Chapter " + std::to_string(i), "500", guid, "500"});
    }
    pages << save(QStringLiteral("acts.html"), ActReport({"Salt & Stone", 2, 5000, 1500}, chapters, work, {}))
          << save(QStringLiteral("ratings.html"), RatingsReport("Salt & Stone", chapters, work, {}));
    return pages;
}

} // namespace

TEST(HtmlPagesCheck, EveryKindOfPageReadsWithoutAnErrorTheProgramDidNotMean)
{
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << "; `make test` installs it";

    const QStringList pages = reviewedPages() + madePages();

    bool ran = false;
    const std::vector<THtmlProblem> problems = CheckHtmlPages(pages, ran);
    ASSERT_TRUE(ran) << DescribeHtmlProblems(problems);
    std::vector<THtmlProblem> faults;
    int doctypes = 0;
    for (const THtmlProblem& p : problems) {
        doctypes += MadeOnPurpose(p) ? 1 : 0;
        if (!MadeOnPurpose(p))
            faults.push_back(p);
    }
    EXPECT_TRUE(faults.empty()) << DescribeHtmlProblems(faults);
    EXPECT_EQ(doctypes, pages.size()) << "every page was read from its start";
}

// The parser does catch what these pages once did wrong: the character set after the head, and
// a font left open in a table cell.
TEST(HtmlPagesCheck, TheParserFindsACharsetAfterTheHeadAndAnElementLeftOpen)
{
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << "; `make test` installs it";
    const QString page = testenv::writeFile(
        QStringLiteral("old.html"),
        "<HTML>\r\n<HEAD><TITLE>Old</TITLE></HEAD>\r\n<meta charset=\"utf-8\">\r\n<BODY>\r\n<TABLE><TR>\r\n"
        "<TD><font color=\"white\">Editor</TD>\r\n</TR></TABLE>\r\n</BODY>\r\n</HTML>\r\n");
    bool ran = false;
    std::vector<THtmlProblem> problems = CheckHtmlPages({page}, ran);
    ASSERT_TRUE(ran);
    QStringList found;
    for (const THtmlProblem& p : problems)
        if (!MadeOnPurpose(p))
            found << QString::number(p.Line) + QLatin1Char(' ') + p.Message;
    EXPECT_TRUE(found.filter(QStringLiteral("3 “meta” element outside “head”")).size() == 1) << found.join('\n').toStdString();
    EXPECT_TRUE(found.filter(QStringLiteral("6 Unclosed element “font”")).size() == 1) << found.join('\n').toStdString();
}
