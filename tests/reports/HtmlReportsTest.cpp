/*
 * Feeds hand-written chapter, character and element rows to the report builders and checks the
 * HTML they return. Whole pages go through expectPage, which compares them with stored pages,
 * while the later progress tests search the page text for single fragments, so that each one pins
 * a single rule. Both ways depend on repeatable output: the fixture works under a fixed date
 * format and on a test clock that is moved by hand, so dates and the elapsed time in a footer come
 * out the same on each run. The last test needs no report and looks only at the name and folder of
 * the temporary page file.
 */
#include "ReportsTestSupport.h"
#include "core/FileRoutines.h"
#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "work/ProjectProperties.h"
#include "reports/ProjectReports.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The work of tests/fixtures/reports: four chapters, the third excluded from the work.
const std::vector<TChapterReportRow> kChapters = {
    {"Landfall <i>at dawn</i>", "800", "C1", "800"},
    {"Fog & Rope", "250", "C2", "250"},
    {"The Cut Scene", "1,400", "C3", "1400"},
    {"Harbour", "500", "C4", "500"},
};

// H2 and H4 write the unused marker with different capitals, so the character pages below are
// built from both spellings.
const std::vector<TCharacterReportRow> kCharacters = {
    {"H1", "Mara", "Mara Quill", "3", "Landfall <i>at dawn</i>", "Harbour"},
    {"H2", "Tobias", "Tobias Reed", "Unused", "Unused", "Unused"},
    {"H3", "Ned", "Ned Vale", "2", "Fog & Rope", "Harbour"},
    {"H4", "Old Wen", "Wen Marsh", "unused", "unused", "unused"},
};

// Pages are compared byte for byte with the reviewed pages beside the fixture work; set
// QUILLARO_WRITE_GOLDEN to rewrite them after a deliberate change, then review the diff.
void expectPage(const TStrings& lines, const char* golden)
{
    // The lines are joined first, so the comparison covers line ends as well as content.
    const QByteArray page = QByteArray::fromStdString(ReportText(lines));
    const QString file = testenv::fixture(QStringLiteral("reports/") + QLatin1String(golden));
    // When the variable is set, the page is written first and then read back by the comparison
    // below. The file object ends with this block, which closes and flushes it; if it lived
    // longer, the read could meet an incomplete file.
    if (qEnvironmentVariableIsSet("QUILLARO_WRITE_GOLDEN")) {
        QFile out(file);
        // A failed open leaves only this helper, not the calling test, so the remaining pages are
        // still compared.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(page);
    }
    EXPECT_EQ(page.toStdString(), testenv::readFile(file).toStdString()) << golden;
}

// GoogleTest builds a new fixture for each test, so ini is read afresh and nothing one test does
// to it reaches the next.
class HtmlReports : public FixedDateFormatTest {
protected:
    TBigIniFile ini{S(testenv::fixture(QStringLiteral("reports/work.quil")))};
    // Every report here takes 15 ms between its start and its footer.
    TReportRun run()
    {
        TReportRun r;
        // The start is taken before the clock moves. The other way round, start and footer would
        // fall on the same tick and the time taken would be 0 instead of 15 ms. As run() is an
        // argument of the report call, the clock has already moved when the builder starts.
        r.StartTick = testenv::clock().tickCount();
        testenv::clock().advance(15);
        return r;
    }
};

} // namespace

TEST_F(HtmlReports, ChapterPagesMatchTheReviewedPages)
{
    expectPage(ChapterSizeReport("Salt & Stone", kChapters, ini, run()), "chapter-sizes.html");
    expectPage(SynopsisReport(TSynopsisKind::Long, "Salt & Stone", kChapters, ini, run()), "synopsis-long.html");
    expectPage(SynopsisReport(TSynopsisKind::Short, "Salt & Stone", kChapters, ini, run()), "synopsis-short.html");
    expectPage(PrimaryViewpointReport("Salt & Stone", kChapters, kCharacters, ini, run()), "primary-viewpoint.html");
}

TEST_F(HtmlReports, CharacterAndElementPagesMatchTheReviewedPages)
{
    // The two calls differ only in the flag, so the stored pages show what it selects.
    expectPage(CharacterReport(false, "Salt & Stone", kCharacters, run()), "characters.html");
    expectPage(CharacterReport(true, "Salt & Stone", kCharacters, run()), "characters-unused.html");
    expectPage(ElementUsageReport(TElementUsageKind::Characters, "Harbour",
                                  {{"Mara", "Mara Quill"}, {"Ned", "Ned Vale"}}, run()),
               "chapter-characters.html");
    // An empty list must still give a complete page.
    expectPage(ElementUsageReport(TElementUsageKind::Organizations, "Harbour", {}, run()),
               "chapter-organizations-none.html");
}

TEST_F(HtmlReports, ProgressPageMatchesTheReviewedPage)
{
    TProjectProperties p;
    p.Title = "Salt & Stone";
    p.Author = "Jane Quill";
    p.EMail = "jane@quill.invalid";
    p.WWW = "https://quill.invalid";
    p.Copyright = "(c) 2025 Jane Quill";
    p.Rating = "T";
    p.Category = "Fiction";
    p.CreatedDate = QDate(2024, 1, 2);
    // Stages reached show their dates; the others none.
    p.DraftOn = QDate(2024, 3, 5);
    // The facts hold a pointer to p, which therefore has to outlive the report call. The 1550 is
    // 800 + 250 + 500, the kept chapters without the 1400 of the third, and the -1 stands in the
    // place of the goal.
    TProgressFacts facts{&p, 5, -1, 1550};
    expectPage(ProgressReport(facts, kChapters, ini, run()), "progress.html");
}

TEST_F(HtmlReports, ProgressLinksTheTitleAndIsbnOnlyWhenSet)
{
    TProjectProperties p;
    p.Title = "Salt";
    p.SubTitle = "A Tale";
    p.PostedURL = "https://posted.invalid/salt";
    p.ISBN = "978-0-00-000000-0";
    // With a goal of 2000 and 1550 words written, the remaining line is 1550 - 2000 = -450: the
    // sign is negative while words are still missing.
    TProgressFacts facts{&p, 0, 2000, 1550};
    const std::string page = ReportText(ProgressReport(facts, {}, ini, run()));
    EXPECT_NE(page.find("<b>Title</b> : <a href=\"https://posted.invalid/salt\" target=\"_blank\">Salt - A Tale</a><br>"),
              std::string::npos);
    EXPECT_NE(page.find(std::string("<B>ISBN</B> : <a href=\"") + kIsbnAgencySiteURL +
                        "\" target=\"_blank\">978-0-00-000000-0</a><BR>"),
              std::string::npos);
    EXPECT_NE(page.find("<B>Project Word Count Remaining</B> : -450<BR>"), std::string::npos);
    EXPECT_NE(page.find("<B>Projected Word Count Difference</B> : +1,550</P>"), std::string::npos);
}

// A website or posted address left empty or at "http://" (the settings' default) makes no link:
// a link without a host leads nowhere and is no valid address.
TEST_F(HtmlReports, ProgressMakesNoLinkOfAnAddressLeftAtItsDefault)
{
    TProjectProperties p;
    p.Title = "Salt";
    // The third entry has blanks around a bare scheme, so it counts as empty only if the blanks
    // are ignored.
    for (const char* address : {"http://", "", "  https:// "}) {
        p.WWW = address;
        p.PostedURL = address;
        const std::string page = ReportText(ProgressReport({&p, 0, 0, 0}, {}, ini, run()));
        EXPECT_NE(page.find("<B>Website</B> : <BR>"), std::string::npos) << address;
        EXPECT_NE(page.find("<b>Title</b> : Salt - <br>"), std::string::npos) << address;
        // The ratings link is looked up on the same page. Equal positions mean that the first http
        // link is that one, so neither the website nor the title made a link ahead of it.
        EXPECT_EQ(page.find("href=\"http"), page.find("href=\"" + std::string(kRatingsSiteURL))) << address;
    }
    // An address typed without a scheme still makes a link, with the text unchanged in both the
    // target and the label.
    p.WWW = "quill.invalid";
    const std::string page = ReportText(ProgressReport({&p, 0, 0, 0}, {}, ini, run()));
    EXPECT_NE(page.find("<B>Website</B> : <a href=\"quill.invalid\" target=\"_blank\">quill.invalid</a><BR>"),
              std::string::npos);
}

// The links lead to the addresses typed, a blank in them encoded; a mail link is made only of an
// e-mail address given.
TEST_F(HtmlReports, ProgressLinksLeadToTheTypedAddresses)
{
    TProjectProperties p;
    p.Title = "Salt";
    p.Author = "Ann";
    p.Copyright = "Ann & Co";
    // The outer blanks are dropped and the inner one becomes %20.
    p.WWW = " https://example.org/my page ";
    // HTML accepts the name &not without a semicolon, so a bare &not_b in the attribute would be
    // read as a not sign and the link would lead elsewhere. The ampersand must therefore reach the
    // page as &amp;.
    p.PostedURL = "https://example.org/?q=a&not_b=1";
    std::string page = ReportText(ProgressReport({&p, 0, 0, 0}, {}, ini, run()));
    EXPECT_NE(page.find("<B>Website</B> : <a href=\"https://example.org/my%20page\" target=\"_blank\">"),
              std::string::npos) << page;
    EXPECT_NE(page.find("<b>Title</b> : <a href=\"https://example.org/?q=a&amp;not_b=1\" target=\"_blank\">Salt - </a>"),
              std::string::npos) << page;
    EXPECT_NE(page.find("<b>Author</b> : Ann<BR>"), std::string::npos) << page;
    EXPECT_NE(page.find("<B>Copyright</B> : Ann &amp; Co<BR>"), std::string::npos) << page;
    EXPECT_EQ(page.find("mailto:"), std::string::npos) << page;

    p.EMail = "ann@example.org";
    page = ReportText(ProgressReport({&p, 0, 0, 0}, {}, ini, run()));
    EXPECT_NE(page.find("<b>Author</b> : <a href=\"mailto:ann@example.org\">Ann</a><BR>"), std::string::npos) << page;
    EXPECT_NE(page.find("<B>Copyright</B> : <a href=\"mailto:ann@example.org\">Ann &amp; Co</a><BR>"), std::string::npos)
        << page;
}

// A work without a goal (0 as new, -1 once a goal was reached) shows neither a goal of "-1" nor
// words remaining to one.
TEST_F(HtmlReports, ProgressWithoutAGoalSaysSoAndCountsNothingRemaining)
{
    TProjectProperties p;
    p.Title = "Salt";
    for (const int goal : {0, -1}) {
        TProgressFacts facts{&p, 0, goal, 1550};
        const std::string page = ReportText(ProgressReport(facts, {}, ini, run()));
        EXPECT_NE(page.find("<B>Project Word Count Goal</B> : No Goal Set<BR>"), std::string::npos) << goal;
        EXPECT_EQ(page.find("Project Word Count Remaining"), std::string::npos) << goal;
        EXPECT_EQ(page.find(": -1<"), std::string::npos) << goal;
        // 1,551 is what 1550 minus a goal of -1 would give, so its absence shows that the marker
        // is not used in the sum.
        EXPECT_EQ(page.find("+1,551"), std::string::npos) << goal;
    }
}

TEST(HtmlReportFrame, NamesTheTemporaryFileAfterTheStemAndTickInThePrivateFolder)
{
    // TEMP names a shared folder; the reports stay in the program's own.
    qputenv("TEMP", testenv::path(QStringLiteral("t")).toUtf8());
    // The largest 32-bit tick must appear in the name as an unsigned number; passed through a
    // signed 32-bit value it would read -1.
    const std::string name = ReportTempFileName("PrimaryVP", 4294967295u);
    // TEMP is removed before the expected folder is asked for, so the two sides of the comparison
    // are made under different environments and agree only if the variable has no say.
    qunsetenv("TEMP");
    EXPECT_EQ(name, GetTempFolder() + "PrimaryVP4294967295.html");
    const QFileInfo folder(QFileInfo(Q(name)).absolutePath());
    // Only the group and other bits are kept by the mask, and none of them may be set. The owner's
    // own rights are not part of the check.
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther |
                                      QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
}
