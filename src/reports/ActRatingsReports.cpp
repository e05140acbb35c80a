/*
 * Builds two HTML pages as lists of text pieces: one compares chapter word goals with the
 * project's words, the other tabulates five ratings per chapter with their average. Both follow
 * the same order of opening, table start, one row per chapter, table end, footer and closing, and
 * report progress through Run.step() before each row. The chapter rows supply the GUID, which
 * names the section of the document where each chapter's own values are read.
 */
#include "reports/ActRatingsReports.h"

#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "reports/GoalChecks.h"

namespace {

constexpr char kLeft[] = "<TD align=\"left\">";
constexpr char kCenter[] = "<TD align=\"center\">";
constexpr char kRule[] = R"(        <HR width="30%" align="center">)";

} // namespace

std::string ActName(int Act)
{
    static const char* const names[] = {"Prologue", "Act One", "Act Two", "Act Three", "Epilogue"};
    // The bounds test guards the array, so a damaged act number gives "Unknown". A chapter without
    // an "Act" key is read as 0 and shows as "Prologue".
    return Act >= 0 && Act <= 4 ? names[Act] : "Unknown";
}

TStrings ActReport(const TActFacts& Facts, const std::vector<TChapterReportRow>& Chapters, const TBigIniFile& Ini,
                   const TReportRun& Run)
{
    TStrings l;
    AddReportOpening(l, "Act Report: (" + Facts.Subject + ")",
                     "<H1 align=\"center\">Act Report For : " + HtmlEscapeText(Facts.Subject) + "</H1>");
    AddReportTableStart(l, {{"Chapter Title", 30, ""},
                            {"Word Count Goal", 20, ""},
                            {"Word Count Current", 20, ""},
                            {"Act", 30, ""}});
    // Kept wide so that damaged goals cannot overflow the sum.
    long long goals = 0;
    const int n = static_cast<int>(Chapters.size());
    for (int i = 0; i < n; ++i) {
        Run.step(i, n);
        const TChapterReportRow& c = Chapters[static_cast<std::size_t>(i)];
        // A chapter without a goal counts as 0 and still gets its row.
        const long long goal = Ini.ReadInteger(c.GUID, "WordGoal", 0);
        goals += goal;
        l.push_back(ReportRow(ReportCell(kLeft, c.Title) + ReportCell(kCenter, ReportThousands(goal)) +
                              ReportCell(kCenter, c.WC) +
                              ReportCell(kCenter, ActName(Ini.ReadInteger(c.GUID, "Act", 0)))));
    }
    const long long words = Facts.ProjectWords;
    // The totals row has four cells to match the four columns. Its word figure is the project's
    // count from Facts, not a sum of the chapter cells, so the two need not agree.
    l.push_back("     <TR>\n\r          <TD>&nbsp;</TD>\n\r          <TD>" + ReportThousands(goals) +
                "</TD>\n\r          <TD>" + ReportThousands(words) +
                " </TD>\n\r          <TD>&nbsp;</TD>\n\r     </TR>\n\r");
    AddReportTableEnd(l, false);
    l.push_back(kRule);
    l.push_back(R"(            <H2 align="left">Project Status</H2>)");
    l.push_back("                 <P><b>Status</b>: " + ProjectStatusName(Facts.ProjectStatus) + "<BR>\n\r");
    l.push_back("        <B>Project Word Count</B> : " + ReportThousands(words) + "<br>");
    // Both 0 and -1 mean that no goal is set, so the goal and the words left are shown only for a
    // positive value.
    if (Facts.ProjectGoal > 0) {
        l.push_back("        <B>Project Word Count Goal</B> : " + ReportThousands(Facts.ProjectGoal) + "<br>");
        l.push_back("        <B>Project Word Count Left</B> : " + ReportThousands(Facts.ProjectGoal - words) + "<BR>");
    } else {
        l.push_back(std::string("        <B>Project Word Count Goal</B> : ") + kNoGoalSet + "<br>");
    }
    l.push_back("        <b>Projected Word Goal</b> : " + ReportThousands(goals) + "<BR>");
    // The sign is written as text and the subtraction is turned round to keep the number itself
    // from going negative. Chapter goals of 50000 against 52000 words give + and 2000; against
    // 48000 words they give - and 2000.
    if (goals < words)
        l.push_back("        <b>Projected Difference</b> : +" + ReportThousands(words - goals) + "</P>");
    else
        l.push_back("        <b>Projected Difference</b> : -" + ReportThousands(goals - words) + "</P>");
    l.push_back(kRule);
    AddReportFooterA(l, Run);
    AddReportClosing(l);
    return l;
}

std::array<std::string, 5> RatingScaleNames(const TBigIniFile& Ini)
{
    static const char* const defaults[] = {"Relevance", "Tension", "Humour", "Quality", "General"};
    std::array<std::string, 5> names;
    // Index 0 reads key "Rating01" and index 4 reads "Rating05". The chapter sections use the same
    // key names for the ratings themselves, so a name and its numbers share a position.
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = Ini.ReadString("Properties", "Rating0" + std::to_string(i + 1), defaults[i]);
    return names;
}

int RatingAverage(const std::array<int, 5>& Ratings)
{
    // Unrated scales count as 0 and still share in the division by five. Ratings adding up to 18
    // give 20 / 5 = 4, and 17 gives 19 / 5 = 3. The wide sum keeps damaged values from
    // overflowing.
    long long sum = 0;
    for (int r : Ratings)
        sum += r;
    // A fifth never ends in a half, so adding 2 before dividing rounds to the nearest.
    return sum > 0 ? static_cast<int>((sum + 2) / 5) : 0;
}

TStrings RatingsReport(const std::string& Subject, const std::vector<TChapterReportRow>& Chapters,
                       const TBigIniFile& Ini, const TReportRun& Run)
{
    TStrings l;
    AddReportOpening(l, "Chapter Ratings Report: (" + Subject + ")",
                     "<H1 align=\"center\">Chapter Ratings Report For : " + HtmlEscapeText(Subject) + "</H1>");
    std::vector<THtmlColumn> columns{{"Title", 30, ""}};
    // The scale columns stand between the title and the average, seven columns in all. The cells
    // of each row below must be added in that same order.
    for (const std::string& name : RatingScaleNames(Ini))
        columns.push_back({name, 10, ""});
    columns.push_back({"Average", 10, ""});
    AddReportTableStart(l, columns);
    const int n = static_cast<int>(Chapters.size());
    for (int i = 0; i < n; ++i) {
        Run.step(i, n);
        const std::string& section = Chapters[static_cast<std::size_t>(i)].GUID;
        std::string cells =
            ReportCell(kLeft, Ini.ReadString(section, "Title", "Chapter - " + ReportThousands(i)));
        std::array<int, 5> ratings{};
        for (std::size_t r = 0; r < ratings.size(); ++r) {
            // Each rating is kept as well as shown, because the average cell can be made only once
            // all five have been read.
            ratings[r] = Ini.ReadInteger(section, "Rating0" + std::to_string(r + 1), 0);
            cells += ReportCell(kCenter, std::to_string(ratings[r]));
        }
        // This cell is put together by hand, with its own indentation and closing tag, and
        // completes the row before ReportRow() wraps it.
        cells += std::string(17, ' ') + kCenter + std::to_string(RatingAverage(ratings)) + "</TD>\n\r";
        l.push_back(ReportRow(cells));
    }
    AddReportTableEnd(l, false);
    l.push_back("        <P>&nbsp;</P>");
    l.push_back(kRule);
    AddReportFooterA(l, Run);
    AddReportClosing(l);
    return l;
}
