/*
 * Builds the chapter size, synopsis, viewpoint, character and element usage pages, each returned
 * as a list of HTML lines. The builders share one sequence: opening, table start with the column
 * headings, one step call per source row, table end, footer, closing. The calls append to the same
 * list, so their order is the order of the page. Chapter details are read from the ini section
 * named by the row's GUID, whereas characters and elements come complete in their rows. The name
 * functions turn stored numbers into words and have a fallback for numbers out of range.
 */
#include "reports/ProjectReports.h"

#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "platform/Str.h"

#include <QString>

namespace {

constexpr char kLeft[] = "<TD align=\"left\">";
constexpr char kCenter[] = "<TD align=\"center\">";

// Adds the closing parenthesis only, so the text passed in has to contain the opening one.
std::string titleText(const std::string& text, const std::string& subject) { return text + subject + ")"; }

// Only the subject is escaped; the text before it is written as it stands and must be fixed
// wording of the program.
std::string headingLine(const std::string& text, const std::string& subject)
{
    return "<H1 align=\"center\">" + text + HtmlEscapeText(subject) + "</H1>";
}

// The hidden count column; false when it holds no whole number.
bool countOf(const std::string& text, long long& out)
{
    // On failure the caller's variable is left untouched, so it must be initialised before the
    // call.
    bool ok = false;
    const long long v = Q(text).trimmed().toLongLong(&ok);
    if (ok)
        out = v;
    return ok;
}

// A signed difference the way the pages show it: " - n" when the target is above the value.
std::string signedGap(long long target, long long value, const char* minus, const char* plus)
{
    // The two prefixes are written raw and may carry a tag as well as the sign, as the totals row
    // of the size report does. A goal of 3000 against 2500 words gives the minus prefix and 500;
    // equal figures take the plus prefix and 0.
    return target > value ? minus + ReportThousands(target - value) : plus + ReportThousands(value - target);
}

} // namespace

// A number outside 0 to 4 falls back to the first stage. The upper bound is the last index of the
// array, so a new name needs the bound raised with it.
std::string ChapterStatusName(int Status)
{
    static const char* const names[] = {"Overview", "Draft", "Edit 1", "Edit 2", "Complete"};
    return Status >= 0 && Status <= 4 ? names[Status] : "Overview";
}

// Unlike the two status functions, this one has a separate word for a number out of range instead
// of using the first name.
std::string ImportanceName(int Importance)
{
    static const char* const names[] = {"Main Story Line", "Sub-Plot", "Theme", "Synposis", "Data"};
    return Importance >= 0 && Importance <= 4 ? names[Importance] : "Unknown";
}

// Shares its first five names with the chapter stages and adds two that apply to a whole work,
// hence the bound of 6.
std::string ProjectStatusName(int Status)
{
    static const char* const names[] = {"Overview", "Draft",     "Edit 1",      "Edit 2",
                                        "Complete", "Published", "Discontinued"};
    return Status >= 0 && Status <= 6 ? names[Status] : "Overview";
}

// Lists goal, count and difference per chapter and sums the first two. The difference in the last
// row is worked out from those sums, not added up from the rows.
TStrings ChapterSizeReport(const std::string& Subject, const std::vector<TChapterReportRow>& Chapters,
                           const TBigIniFile& Ini, const TReportRun& Run)
{
    TStrings l;
    AddReportOpening(l, titleText("Chapter Sizes (Word Count) Report: (", Subject),
                     headingLine("Chapter Sizes (Word Count) Report For : ", Subject));
    AddReportTableStart(l, {{"Chapter Title", 30, ""},
                            {"Word Count Goal", 30, ""},
                            {"Word Count Current", 20, ""},
                            {"Word Count Difference (+/-)", 20, ""}});
    long long goals = 0;
    long long counts = 0;
    const int n = static_cast<int>(Chapters.size());
    for (int i = 0; i < n; ++i) {
        Run.step(i, n);
        const TChapterReportRow& c = Chapters[static_cast<std::size_t>(i)];
        const long long goal = Ini.ReadInteger(c.GUID, "WordGoal", 0);
        // Starts at 0 because countOf writes nothing for an unreadable count; such a chapter is
        // listed with 0 words and its full goal outstanding.
        long long count = 0;
        countOf(c.WordCount, count);
        goals += goal;
        counts += count;
        l.push_back(ReportRow(ReportCell(kLeft, c.Title) + ReportCell(kCenter, ReportThousands(goal)) +
                              ReportCell(kCenter, ReportThousands(count)) +
                              ReportCell(kCenter, signedGap(goal, count, " - ", " + "))));
    }
    const std::string td(9, ' ');
    // Here signedGap opens the last cell itself through its prefixes, so only the closing tags
    // follow it.
    l.push_back("<tr>\n\r" + td + "<td>&nbsp;</td>" + td + "<td>" + ReportThousands(goals) + "</td>" + td + "<td>" +
                ReportThousands(counts) + "</td>" + td + signedGap(goals, counts, "<td> - ", "<td> + ") + "</td></tr>");
    AddReportTableEnd(l, false);
    AddReportFooterA(l, Run);
    AddReportClosing(l);
    return l;
}

// One builder serves both kinds. The long one adds a Description column, and the heading and the
// cell for it are added under the same test, which keeps the columns and cells equal in number.
TStrings SynopsisReport(TSynopsisKind Kind, const std::string& Subject,
                        const std::vector<TChapterReportRow>& Chapters, const TBigIniFile& Ini,
                        const TReportRun& Run)
{
    const bool isLong = Kind == TSynopsisKind::Long;
    const std::string name = isLong ? "Chapter Synopsis (Long) Report" : "Chapter Synopsis (Short) Report";
    TStrings l;
    AddReportOpening(l, titleText(name + ": (", Subject), headingLine(name + " For : ", Subject));
    std::vector<THtmlColumn> columns{{"Chapter Title", 30, ""}, {"Summary", 30, ""}};
    if (isLong)
        columns.push_back({"Description", 40, ""});
    AddReportTableStart(l, columns);
    // The long report aligns its cells to the top, so that a short title starts level with a long
    // description beside it.
    const std::string open = isLong ? "<TD align=\"left\" valign=\"top\">" : kLeft;
    const int n = static_cast<int>(Chapters.size());
    for (int i = 0; i < n; ++i) {
        Run.step(i, n);
        const TChapterReportRow& c = Chapters[static_cast<std::size_t>(i)];
        std::string cells = ReportCell(open, c.Title) + ReportCell(open, Ini.ReadString(c.GUID, "Summary", ""));
        if (isLong)
            cells += ReportCell(open, Ini.ReadString(c.GUID, "Description", ""));
        l.push_back(ReportRow(cells));
    }
    AddReportTableEnd(l, false);
    AddReportFooterA(l, Run);
    AddReportClosing(l);
    return l;
}

// Each chapter stores the GUID of its viewpoint character, which is looked up here to show the
// full name. A chapter with no viewpoint, or one whose character is not in the list, shows "None".
TStrings PrimaryViewpointReport(const std::string& Subject, const std::vector<TChapterReportRow>& Chapters,
                                const std::vector<TCharacterReportRow>& Characters, const TBigIniFile& Ini,
                                const TReportRun& Run)
{
    TStrings l;
    AddReportOpening(l, titleText("Primary Viewpoint Report: (", Subject),
                     headingLine("Primary Viewpoint Report For : ", Subject));
    AddReportTableStart(l, {{"Chapter Title", 40, "left"}, {"Primary View Point", 60, "left"}});
    const int n = static_cast<int>(Chapters.size());
    for (int i = 0; i < n; ++i) {
        Run.step(i, n);
        const TChapterReportRow& c = Chapters[static_cast<std::size_t>(i)];
        const std::string vp = Ini.ReadString(c.GUID, "Viewpoint", "");
        const TCharacterReportRow* who = nullptr;
        // Without this test a chapter with no viewpoint would match a character row whose GUID is
        // empty.
        if (!vp.empty())
            for (const TCharacterReportRow& ch : Characters)
                if (ch.GUID == vp) {
                    // The pointer refers to an element of the caller's vector, which does not
                    // change during the report. The search stops at the first match, so with a
                    // repeated GUID the earlier row is shown.
                    who = &ch;
                    break;
                }
        std::string cells = ReportCell(kLeft, c.Title);
        // The "None" cell is a complete piece of markup, so it does not go through ReportCell.
        cells += who ? ReportCell(kLeft, who->FullName) : "             <TD Align=\"left\">None</td>";
        l.push_back(ReportRow(cells));
    }
    AddReportTableEnd(l, true);
    AddReportFooterA(l, Run);
    AddReportClosing(l);
    return l;
}

// Both variants walk the whole character list; the unused one filters the rows and keeps just the
// two name columns.
TStrings CharacterReport(bool UnusedOnly, const std::string& Subject,
                         const std::vector<TCharacterReportRow>& Characters, const TReportRun& Run)
{
    const std::string name = UnusedOnly ? "Unused Character Report For : " : "Character Report For : ";
    TStrings l;
    AddReportOpening(l, titleText(name + "(", Subject), headingLine(name, Subject));
    // The headings here must agree with the cells built in the loop: two for the unused report,
    // five for the full one.
    if (UnusedOnly)
        AddReportTableStart(l, {{"Display Name", 30, "left"}, {"Full Name", 30, "left"}});
    else
        AddReportTableStart(l, {{"Display Name", 10, "left"},
                                {"Full Name", 30, "left"},
                                {"Chapter's Mentioned", 10, "center"},
                                {"First Appear's", 30, "left"},
                                {"Last Appear's", 30, "left"}});
    const int n = static_cast<int>(Characters.size());
    for (int i = 0; i < n; ++i) {
        Run.step(i, n);
        const TCharacterReportRow& c = Characters[static_cast<std::size_t>(i)];
        std::string cells = ReportCell(kLeft, c.DisplayName) + ReportCell(kLeft, c.FullName);
        if (UnusedOnly) {
            // Matches the word anywhere in the text, in any letter case. The step call has already
            // run by then, so progress counts skipped characters too.
            if (!Q(c.Mentioned).contains(QLatin1String("unused"), Qt::CaseInsensitive))
                continue;
        } else {
            cells += ReportCell(kCenter, c.Mentioned) + ReportCell(kLeft, c.FirstAppears) +
                     ReportCell(kLeft, c.LastAppears);
        }
        l.push_back(ReportRow(cells));
    }
    AddReportTableEnd(l, true);
    AddReportFooterA(l, Run);
    AddReportClosing(l);
    return l;
}

// Organizations leaves the switch and is answered by the last return, which also ensures that the
// function returns a value on every path.
TReportTexts ElementUsageTexts(TElementUsageKind Kind)
{
    switch (Kind) {
    case TElementUsageKind::Characters:
        return {"actReportChapterCharactersUsed", "CharUsed", "Characted Used - Report for "};
    case TElementUsageKind::Items:
        return {"actReportChapterItemsUsed", "ItemsUsed", "Items Used - Report for "};
    case TElementUsageKind::Locations:
        return {"actReportChapterLocationsUsed", "LocationsUsed", "Locations Used - Report for "};
    case TElementUsageKind::Organizations:
        break;
    }
    return {"actReportChapterOrganizationsUsed", "OrganizationsUsed", "Organizations Used - Report for "};
}

TStrings ElementUsageReport(TElementUsageKind Kind, const std::string& Subject,
                            const std::vector<TElementUsageRow>& Rows, const TReportRun& Run)
{
    // Indexed by the number of the enumerator, so the names must stay in the order in which
    // TElementUsageKind declares its kinds. A new kind needs an entry here as well as a case in
    // ElementUsageTexts.
    static const char* const names[] = {"Characters", "Items", "Locations", "Organizations"};
    const std::string name = std::string(names[static_cast<int>(Kind)]) + " Used Report";
    TStrings l;
    AddReportOpening(l, titleText(name + ": (", Subject), headingLine(name + " For : ", Subject));
    // Only characters have the second column headed "Full Name"; the cells are filled the same way
    // for all four kinds.
    AddReportTableStart(
        l, {{"Display Name", 30, ""}, {Kind == TElementUsageKind::Characters ? "Full Name" : "Name", 30, ""}});
    const int n = static_cast<int>(Rows.size());
    for (int i = 0; i < n; ++i) {
        Run.step(i, n);
        const TElementUsageRow& r = Rows[static_cast<std::size_t>(i)];
        l.push_back(ReportRow(ReportCell(kLeft, r.DisplayName) + ReportCell(kLeft, r.Name)));
    }
    AddReportTableEnd(l, false);
    AddReportFooterA(l, Run);
    AddReportClosing(l);
    return l;
}
