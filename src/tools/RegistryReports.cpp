/*
 * Turns a list of works and their stage numbers into an HTML page, either of all works with totals
 * or of just the finished or discontinued ones. ReadWorkStage fetches a work's stage from its
 * project file, and BuildRegistryReport filters the collected works through listed() and names
 * their stages with WorkStageName. The stage numbers 0 to 6 are shared by the name table, the
 * filter and the counters, so a new stage has to be added to all of them. An empty result stands
 * for a report with nothing to show, for which RegistryReportEmptyMessage has the text.
 */
#include "tools/RegistryReports.h"

#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "projects/WorkFileCheck.h"

#include <QFileInfo>

#include "platform/Str.h"

// The range is checked before the table is indexed, so -1 or 7 gives "Unknown" instead of reading
// outside it.
std::string WorkStageName(std::int32_t status)
{
    static const char* const names[] = {"Overview", "Draft", "Edit 1", "Edit 2", "Complete", "Published", "Discontinued"};
    return status >= 0 && status <= 6 ? names[status] : "Unknown";
}

// A project file that is not there counts as stage 0, the same as a document without a "Status"
// key, so such a work is reported as "Overview".
std::int32_t ReadWorkStage(const std::string& projectFileName)
{
    if (!QFileInfo(Q(projectFileName)).isFile())
        return 0;
    return ReadWorkDocument(projectFileName)->ReadInteger("Properties", "Status", 0);
}

namespace {

std::string titleOf(TRegistryReport kind)
{
    switch (kind) {
    case TRegistryReport::Completed:
        return "Work's Status Complete/Published";
    case TRegistryReport::Discontinued:
        return "Work's Status Discontinued";
    case TRegistryReport::WorkStatus:
        break;
    }
    return "Work's Status";
}

// Decides which works get a table row: stages 4 and 5 for the completed report, 6 for the
// discontinued one, and every work, even one with an unknown stage, for the general report.
bool listed(TRegistryReport kind, std::int32_t status)
{
    switch (kind) {
    case TRegistryReport::Completed:
        return status == 4 || status == 5;
    case TRegistryReport::Discontinued:
        return status == 6;
    case TRegistryReport::WorkStatus:
        break;
    }
    return true;
}

} // namespace

TStrings BuildRegistryReport(TRegistryReport kind, const std::vector<TReportWork>& works)
{
    const std::string t = titleOf(kind);
    TStrings lines = {
        "<HTML><HEAD><TITLE>" + t + "</TITLE>",
        kHtmlCharsetLine,
        "</HEAD>",
        "<BODY>",
        "<h1 align=\"center\">" + t + "</h1>",
        "<TABLE width=100% cellspacing=0 cellpadding=0 border=1>",
        "<TR>",
        "<TH bgcolor=\"navy\" width=30%><font color=\"white\">Title</font></TH>",
        "<TH bgcolor=\"navy\" width=30%><font color=\"white\">Author</font></TH>",
        "<TH bgcolor=\"navy\" width=40%><font color=\"white\">Status</font></TH>",
        "</TR>",
    };
    // Counts by stage 0..6; index 7 holds every other value.
    std::int32_t counts[8] = {};
    int rows = 0;
    for (const TReportWork& w : works) {
        // Counting comes before the filter, and each work raises exactly one counter; a status of
        // 9 goes to index 7.
        ++counts[w.Status >= 0 && w.Status <= 6 ? w.Status : 7];
        if (!listed(kind, w.Status))
            continue;
        ++rows;
        // Titles and authors are typed: "Jane <Quill>" must not open an element in the cell.
        lines.insert(lines.end(), {"<TR>", "<TD>" + HtmlEscapeText(w.Title) + "</TD>",
                                   "<TD>" + HtmlEscapeText(w.Author) + "</TD>",
                                   "<TD>" + WorkStageName(w.Status) + "</TD>", "</TR>"});
    }
    // A filtered report without rows returns no lines at all. The general report is built even for
    // an empty list, with all its totals at 0.
    if (kind != TRegistryReport::WorkStatus && rows == 0)
        return {};
    lines.push_back("</TABLE>");
    if (kind == TRegistryReport::WorkStatus) {
        lines.push_back("<h2 align=\"left\">Totals</h2>");
        lines.push_back("<P>");
        const char* const labels[] = {"Overview", "Draft", "Edit 1", "Edit 2", "Complete", "Published"};
        for (int i = 0; i < 6; ++i)
            lines.push_back(std::string(labels[i]) + ": " + FormatThousands(counts[i]) + "<BR>");
        // Discontinued works have a line of their own so that the stages add up to the total.
        lines.push_back("Discontinued: " + FormatThousands(counts[6]) + "<BR>");
        lines.push_back("Unknown: " + FormatThousands(counts[7]) + "<BR>");
        // Taken from the list's size, which equals the sum of the eight counts. Works with stages
        // 0, 4 and 9 give Overview 1, Complete 1, Unknown 1 and Total 3.
        lines.push_back("Total: " + FormatThousands(static_cast<std::int32_t>(works.size())) + "<BR>");
        lines.push_back("</P>");
    }
    lines.push_back("</BODY>");
    lines.push_back("</HTML>");
    return lines;
}

// Separate from titleOf(), whose wording goes into the page itself; changing one leaves the other
// as it is.
std::string RegistryReportCaption(TRegistryReport kind)
{
    switch (kind) {
    case TRegistryReport::Completed:
        return "Work Status - Complete/Published";
    case TRegistryReport::Discontinued:
        return "Work Status - Discontinued";
    case TRegistryReport::WorkStatus:
        break;
    }
    return "Work Status";
}

// Only the two filtered reports can come out empty, so the general report has no text of its own
// and would get the one for completed works.
std::string RegistryReportEmptyMessage(TRegistryReport kind)
{
    return kind == TRegistryReport::Discontinued ? "There are no discontinued works!" : "There are no completed works!";
}
