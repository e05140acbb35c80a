/*
 * Builds the progress summary of a work as a list of HTML lines, from the work's properties, the
 * chapter rows and the section each chapter has in the ini file. Lines are pushed in page order:
 * opening, property block, chapter table, totals row, status block, footer, closing. The chapter
 * loop does two jobs at once: it writes one row per chapter and adds up the goals and versions
 * that the totals row shows, with the goal sum used again in the status block. Moving a push
 * therefore moves that part of the page.
 */
#include "work/ProjectProperties.h"
#include "reports/ProjectReports.h"

#include "core/LinkRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "reports/GoalChecks.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"

namespace {

// An attribute value of the program's own: a fixed address.
std::string quoted(const std::string& text) { return "\"" + HtmlEscape(text) + "\""; }

const char kNewWindow[] = " target=\"_blank\"";

std::string esc(const std::string& text) { return HtmlEscapeText(text); }

// Text of nothing but spaces counts as blank, so an ISBN made of spaces gives no ISBN line.
bool blank(const std::string& text) { return Q(text).trimmed().isEmpty(); }

std::string date(const QDate& d) { return platform::shortDateFormat().toText(d); }

// A stage not reached yet shows no date.
std::string stageDate(const QDate& d) { return IsStageDateSet(d) ? date(d) : std::string(); }

// Opens and closes its own paragraph between two rules, so it has to run before the chapter table
// is started. Plain fields pass through esc, which keeps a "<" or "&" in a category or theme from
// being read as markup.
void addProperties(TStrings& l, const TProjectProperties& p)
{
    l.push_back(R"(<HR width="30%" align="center">)");
    l.push_back(R"(<h3 align="left">Basic Properties</H3>)");
    l.push_back(R"(<P align="left">)");
    // An address left empty or at its default ("http://", "mailto:" with no e-mail) leads
    // nowhere: no link is made of it.
    l.push_back("<b>Title</b> : " + HtmlLink(p.PostedURL, p.Title + " - " + p.SubTitle, kNewWindow) + "<br>");
    l.push_back("<b>Author</b> : " + HtmlLink(MailAddress(p.EMail), p.Author) + "<BR>");
    // The link text is emptied along with the address, so that a bare default is not shown as if
    // it were a site.
    l.push_back("<B>Website</B> : " + HtmlLink(p.WWW, AddressGiven(p.WWW) ? p.WWW : std::string(), kNewWindow) + "<BR>");
    l.push_back("<B>Created</B> : " + date(p.CreatedDate) + "<BR>");
    // The four stage dates can come out empty, while the created date above is written without the
    // stage test.
    l.push_back("<B>Draft Date</B> : " + stageDate(p.DraftOn) + "<BR>");
    l.push_back("<B>Edit 01 Date</B> : " + stageDate(p.Edit1On) + "<BR>");
    l.push_back("<B>Edit 02 Date</B> : " + stageDate(p.Edit2On) + "<BR>");
    l.push_back("<B>Completed Date</B> : " + stageDate(p.CompletedOn) + "<BR>");
    l.push_back("<B>Category</b> : " + esc(p.Category) + "<BR>");
    l.push_back("<B>Sub-Category</B> : " + esc(p.SubCategory) + "<BR>");
    l.push_back("<B>Copyright</B> : " + HtmlLink(MailAddress(p.EMail), p.Copyright) + "<BR>");
    l.push_back("<B>Rating</B> : <a href=" + quoted(kRatingsSiteURL) + " target=\"_blank\">" + esc(p.Rating) +
                "</a><BR>");
    l.push_back("<B>Theme</B> : " + esc(p.Theme) + "<BR>");
    // The one optional line of the block: the other fields keep their label even when the value is
    // empty.
    if (!blank(p.ISBN))
        l.push_back("<B>ISBN</B> : <a href=" + quoted(kIsbnAgencySiteURL) + " target=\"_blank\">" + esc(p.ISBN) +
                    "</a><BR>");
    l.push_back("</P>");
    l.push_back(R"(<HR width="30%" align="center">)");
}

// The opening is written as it stands and has to be a complete tag; only the text is escaped. The
// spaces merely indent the page source.
std::string cell(int spaces, const std::string& opening, const std::string& text, const char* close = "</td>")
{
    return std::string(static_cast<std::size_t>(spaces), ' ') + opening + esc(text) + close + "\n\r";
}

std::string gapLine(const std::string& label, long long target, long long value, const char* end)
{
    // The gap is kept positive and the sign is put in front as text. A target of 50000 with 42000
    // written gives "-" and 8000; equal figures give "+" and 0.
    const long long gap = target > value ? target - value : value - target;
    return "        <B>" + label + "</B> : " + (target > value ? "-" : "+") + ReportThousands(gap) + end;
}

} // namespace

TStrings ProgressReport(const TProgressFacts& Facts, const std::vector<TChapterReportRow>& Chapters,
                        const TBigIniFile& Ini, const TReportRun& Run)
{
    static const TProjectProperties none;
    // Without properties the page is still built, from a default-constructed set, so the code
    // below needs no null test.
    const TProjectProperties& p = Facts.Properties ? *Facts.Properties : none;
    const std::string& subject = p.Title;
    TStrings l;
    AddReportOpening(l, "Project Progress Report For : (" + subject + ")",
                     "<H1 align=\"center\">Project Progress Report For : (" + esc(subject) + ")</H1>");
    addProperties(l, p);
    // Ten columns: each chapter row and the totals row below must supply ten cells in this order,
    // or the figures land under the wrong headings.
    AddReportTableStart(l,
                        {{"Chapter Title", 15, "left"},
                         {"W/C Goal", 5, "center"},
                         {"W/Count", 5, "center"},
                         {"R/Total", 5, "center"},
                         {"Status", 5, "center"},
                         {"Importance", 10, "center"},
                         {"Arc", 20, "left"},
                         {"Theme", 15, "left"},
                         {"Out With", 10, "left"},
                         {"Versions", 5, "center"}},
                        true);
    const char* left = "<TD align=\"left\">";
    const char* center = "<TD align=\"center\">";
    long long running = 0;
    long long goals = 0;
    long long versions = 0;
    const int n = static_cast<int>(Chapters.size());
    for (int i = 0; i < n; ++i) {
        Run.step(i, n);
        const TChapterReportRow& c = Chapters[static_cast<std::size_t>(i)];
        // An excluded chapter still gets its row but adds no words. Counts of 1000, 500 (excluded)
        // and 200 show running totals of 1000, 1000 and 1200.
        if (!Ini.ReadBool(c.GUID, "DisIncluded", false)) {
            // A count that cannot be read leaves the running total as it was.
            bool ok = false;
            const long long words = Q(c.WordCount).trimmed().toLongLong(&ok);
            if (ok)
                running += words;
        }
        const long long goal = Ini.ReadInteger(c.GUID, "WordGoal", 0);
        goals += goal;
        const int importance = Ini.ReadInteger(c.GUID, "Importance", 0);
        TStrings list;
        // The versions sit in a section of their own, named after the chapter's GUID with a
        // suffix. The list is declared inside the loop so that each chapter starts with an empty
        // one.
        Ini.ReadNumberedList(c.GUID + "_Versions", list);
        versions += static_cast<long long>(list.size());
        std::string cells = cell(17, left, c.Title) + cell(17, center, ReportThousands(goal)) + cell(17, center, c.WC) +
                            cell(17, center, ReportThousands(running), "</TD>") +
                            cell(17, center, ChapterStatusName(Ini.ReadInteger(c.GUID, "Status", 0)));
        // ImportanceName also answers "Unknown" outside 0 to 4; the test here only picks the other
        // spelling of the closing tag.
        cells += importance >= 0 && importance <= 4 ? cell(17, center, ImportanceName(importance))
                                                    : cell(17, center, "Unknown", "</TD>");
        // The keys stand in the order of the Arc, Theme and Out With headings.
        for (const char* key : {"Arc", "Chapter_Theme", "OutWith"})
            cells += cell(21, left, Ini.ReadString(c.GUID, key, ""), "</TD>");
        cells += cell(21, center, ReportThousands(static_cast<long long>(list.size())), "</TD>");
        l.push_back(ReportRow(cells));
    }
    const std::string td(17, ' ');
    const std::string words = ReportThousands(Facts.ProjectWords);
    // The totals row fills the ten columns as one blank, the goals, the project words twice, five
    // blanks and the versions. Both word cells show the stored project count, not the sum made in
    // the loop.
    std::string totals = "           <TR>\n\r" + td + "<TD>&nbsp;</TD>\n\r" + td + "<TD><b>" + ReportThousands(goals) +
                         "</b></TD>\n\r" + td + "<TD><b>" + words + "</b></TD>\n\r" + td + "<TD><i><b>" + words +
                         "</b></i></TD>\n\r";
    for (int i = 0; i < 5; ++i)
        totals += td + "<TD>&nbsp;</TD>\n\r";
    totals += td + "<TD><i><b>" + ReportThousands(versions) + "</b></i></TD>\n\r" + "           </TR>\n\r";
    l.push_back(totals);
    AddReportTableEnd(l, false);
    l.push_back(R"(            <HR width="30%" align="center">)");
    l.push_back(R"(            <H2 align="left">Project Status</H2>)");
    // This paragraph stays open over the count and goal lines and is closed by the "</P>" that the
    // last gapLine call is given.
    l.push_back("                 <P><b>Status</b> : " + ProjectStatusName(Facts.ProjectStatus) + "<br>\n\r");
    l.push_back("        <B>Project Word Count</B> : " + words + "<BR>");
    // A work without a goal (0, or -1 once one was reached) says so, and has no words remaining.
    if (Facts.ProjectGoal > 0) {
        l.push_back("        <B>Project Word Count Goal</B> : " + ReportThousands(Facts.ProjectGoal) + "<BR>");
        l.push_back(gapLine("Project Word Count Remaining", Facts.ProjectGoal, Facts.ProjectWords, "<BR>"));
    } else {
        l.push_back(std::string("        <B>Project Word Count Goal</B> : ") + kNoGoalSet + "<BR>");
    }
    l.push_back("        <B>Projected Word Count Goal (From Chapter Goals)</B> : " + ReportThousands(goals) + "<BR>");
    // This compares the sum of the chapter goals with the project words, so it is shown even when
    // the work itself has no goal.
    l.push_back(gapLine("Projected Word Count Difference", goals, Facts.ProjectWords, "</P>"));
    l.push_back("        <P>&nbsp;</P>");
    l.push_back(R"(        <HR width="30%" align="center">)");
    AddReportFooterB(l, Run);
    AddReportClosing(l);
    return l;
}
