/*
 * Turns submission rows and their document records into complete HTML pages, returned as lists of
 * lines. Each report opens its page with head, walks the rows while reporting progress, and closes
 * the page with tail. The table texts (work, status, paid) come from the rows, while response
 * flags, publishers and feedback counts are looked up in the document under the row's GUID, so a
 * row finds its data only when its GUID names a section there. The earnings report works from the
 * rows alone. Nothing here changes the document or keeps state between calls.
 */
#include "tools/SubmissionReports.h"

#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "tools/SubmissionsDocument.h"

#include <algorithm>
#include <cstdint>

namespace {

const char kTableOpen[] = "<TABLE width=85% cellpadding=0 cellspacing=0 border=1 align=\"center\">";

// Every text of a record (work, publisher, status, amount) is typed and goes in escaped.
std::string esc(const std::string& text) { return HtmlEscapeText(text); }

// Puts the same title and date into the page title and the visible heading. The title goes in as
// markup, unescaped, so callers pass a literal of their own; tail must later close the body opened
// here.
void head(TStrings& l, const std::string& title, const std::string& date)
{
    l.push_back("<HTML><HEAD><TITLE>" + title + esc(date) + "</TITLE>");
    l.push_back(kHtmlCharsetLine);
    l.push_back("</HEAD>");
    l.push_back("<BODY>");
    l.push_back("<h2 align=\"center\">" + title + esc(date) + "</h2>");
}

void tail(TStrings& l)
{
    l.push_back("</BODY>");
    l.push_back("</HTML>");
}

// Writes the header row only. The cells arrive as finished markup and are not escaped; the caller
// adds the data rows and the closing table tag.
void tableOpen(TStrings& l, std::initializer_list<const char*> headerCells)
{
    l.push_back(kTableOpen);
    l.push_back("\t<TR>");
    for (const char* cell : headerCells)
        l.push_back(cell);
    l.push_back("\t</TR>");
}

// The progress argument defaults to an empty std::function, and calling an empty one throws, so it
// is tested here. The index runs from 0 to count - 1 and never reaches count.
void step(const TReportProgress& progress, int index, int count)
{
    if (progress)
        progress(index, count);
}

std::string trimmed(const std::string& s)
{
    // For "  ab " the first kept position is 2 and the last is 3, so 3 - 2 + 1 = 2 characters are
    // taken. A text of blanks alone has no such position and must leave before the subtraction.
    const std::size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return "";
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

} // namespace

// Sorts the GUIDs into three lists in one pass, then writes a section for each list and a summary
// of their sizes. The flags are tested independently: a record marked both Sold and Published
// appears in two sections and counts in both totals, so the totals need not add up to the number
// of rows.
TStrings SubmissionsByResponseReport(const TBigIniFile& doc, const std::vector<TSubmissionReportRow>& rows,
                                     const std::string& date, const TReportProgress& progress)
{
    TStrings rejected, sold, published;
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i) {
        step(progress, i, count);
        const std::string& guid = rows[i].GUID;
        if (doc.ReadBool(guid, "ResponseType_Rejected", false)) rejected.push_back(guid);
        if (doc.ReadBool(guid, "ResponseType_Sold", false)) sold.push_back(guid);
        if (doc.ReadBool(guid, "ResponseType_Published", false)) published.push_back(guid);
    }
    TStrings l;
    head(l, "Submission By Response Type Report: ", date);
    // The lists are complete by now, so pointers to them are enough. The order here is the order
    // of the sections on the page.
    const std::pair<const char*, const TStrings*> groups[] = {
        {"Rejected", &rejected}, {"Sold", &sold}, {"Published", &published}};
    for (const auto& [name, list] : groups) {
        l.push_back(std::string("<h2 align=\"center\">") + name + "</h2>");
        for (const std::string& guid : *list) {
            l.push_back("<p align=\"center\">");
            l.push_back(esc(doc.ReadString(guid, "WorkName", "")) + "<br>");
            l.push_back("</p>");
        }
        // An empty group keeps its heading and says None beneath it.
        if (list->empty())
            l.push_back("<p align=\"center\">None</p>");
        l.push_back("<hr width=30% align=\"center\">");
    }
    l.push_back("<h3 align=\"left\">Summary:</h3>");
    l.push_back("<p><b>Works Rejected</b>: " + FormatThousands(static_cast<std::int32_t>(rejected.size())) + "<br>");
    l.push_back("<b>Works Sold</b>: " + FormatThousands(static_cast<std::int32_t>(sold.size())) + "<br>");
    l.push_back("<b>Works Published</b>: " + FormatThousands(static_cast<std::int32_t>(published.size())) + "</p>");
    tail(l);
    return l;
}

// Works in two passes: the first collects the distinct publishers, the second writes one table for
// each and picks its rows by comparing publisher GUIDs.
TStrings SubmissionsByPublisherReport(const TBigIniFile& doc, const std::vector<TSubmissionReportRow>& rows,
                                      const std::string& date, const TReportProgress& progress)
{
    // Publishers in order of first appearance, keyed by the record's publisher GUID.
    TStrings guids, names;
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i) {
        step(progress, i, count);
        if (trimmed(rows[i].GUID).empty())
            continue;
        const std::string pub = doc.ReadString(rows[i].GUID, "PublisherGUID", "");
        // Only the first record of a publisher supplies the name, so a different name in a later
        // record with the same GUID is ignored. Records without a publisher GUID share the empty
        // key and form one group.
        if (std::find(guids.begin(), guids.end(), pub) == guids.end()) {
            guids.push_back(pub);
            names.push_back(doc.ReadString(rows[i].GUID, "PublisherName", ""));
        }
    }
    TStrings l;
    head(l, "Submission By Publisher Report: ", date);
    const int groups = static_cast<int>(guids.size());
    for (int g = 0; g < groups; ++g) {
        // Progress starts again at 0 here and now counts publishers instead of rows.
        step(progress, g, groups);
        const std::string name = trimmed(names[g]).empty() ? "Unknown" : names[g];
        l.push_back("<h2 align=\"center\">" + esc(name) + "<br></h2>");
        tableOpen(l, {"\t\t<TH bgcolor=\"navy\" width=40%><font color=\"white\">Work</font></TH>",
                      "\t\t<TH bgcolor=\"navy\" width=30%><font color=\"white\">Status</font></TH>",
                      "\t\t<TH bgcolor=\"navy\" width=30%><font color=\"white\">Reponse</font></TH>"});
        // The whole row list is scanned for each publisher, which keeps display order inside a
        // group but makes the work grow with publishers times rows.
        for (const TSubmissionReportRow& row : rows) {
            if (doc.ReadString(row.GUID, "PublisherGUID", "") != guids[g])
                continue;
            std::string response;
            if (doc.ReadBool(row.GUID, "ResponseType_Rejected", false)) response += "Rejected,";
            if (doc.ReadBool(row.GUID, "ResponseType_Sold", false)) response += " Sold,";
            if (doc.ReadBool(row.GUID, "ResponseType_Published", false)) response += " Published,";
            // Each flag adds its name and a comma, so the last character is always a comma to
            // drop. Rejected and Sold give "Rejected, Sold,", shown as "Rejected, Sold"; Sold
            // alone gives " Sold,", whose leading blank the trim removes.
            response = response.empty() ? "No Response" : trimmed(response.substr(0, response.size() - 1));
            l.push_back("\t<TR>");
            l.push_back("\t\t<TD>" + esc(row.Work) + "</TD>");
            l.push_back("\t\t<TD>" + esc(row.Status) + "</TD>");
            l.push_back("\t\t<TD>" + response + "</TD>");
            l.push_back("\t</TR>");
        }
        l.push_back("</TABLE>");
        l.push_back("<hr width=30% align=\"center\">");
    }
    tail(l);
    return l;
}

// Adds up the amounts while listing them as typed. ReadStoredAmount also accepts the decimal
// separators of other locales, so "12,5" adds 12.5 under a "." locale. Rows without a readable
// amount still count as works: "10", "" and "5" give a total of 15 and an average of 5.
TStrings SubmissionEarningsReport(const std::vector<TSubmissionReportRow>& rows, const std::string& date,
                                  const TReportProgress& progress)
{
    TStrings l;
    head(l, "Submission Earnings Report: ", date);
    tableOpen(l, {"\t\t<TH bgcolor=\"navy\" width=70%><font color=\"white\">Work</font></TH>",
                  "\t\t<TH bgcolor=\"navy\" width=30%><font color=\"white\">Paid</font></TH>"});
    // Double precision: a single-precision total already loses cents at 100,000.10.
    double total = 0;
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i) {
        step(progress, i, count);
        double paid = 0;
        // The editor's own default is "0": a record without the amount earned nothing.
        if (!ReadStoredAmount(rows[i].Paid, paid))
            paid = 0;
        total += paid;
        l.push_back("\t<TR>");
        l.push_back("\t\t<TD>" + esc(rows[i].Work) + "</TD>");
        l.push_back("\t\t<TD>" + esc(rows[i].Paid) + "</TD>");
        l.push_back("\t</TR>");
    }
    l.push_back("</TABLE>");
    l.push_back("<h3 align=\"left\">Summary:</h3>");
    l.push_back("<p align=\"left\"><b>Total Works</b>: " + FormatThousands(count) + "<br>");
    l.push_back("<b>Total Earnings</b>: " + FormatGeneralNumber(total) + "<br>");
    // With no rows the total is 0, so this branch also keeps the division below from running with
    // a count of 0.
    if (total == 0)
        l.push_back("<b>Average Earnings</b>: 0.00</p>");
    else
        l.push_back("<b>Average Earnings</b>: " + FormatGeneralNumber(total / count) + "</p>");
    tail(l);
    return l;
}

// Reads three counts for each row, missing ones as 0, and sums them in the same walk for the
// summary.
TStrings SubmissionFeedbackReport(const TBigIniFile& doc, const std::vector<TSubmissionReportRow>& rows,
                                  const std::string& date, const TReportProgress& progress)
{
    TStrings l;
    head(l, "Submission Feedback Report: ", date);
    tableOpen(l, {"\t\t<TH bgcolor=\"navy\" width=60%><font color=\"white\">Work</font></TH>",
                  "\t\t<TH bgcolor=\"navy\"  align=\"center\" width=15%><font color=\"white\">Comments</font></TH>",
                  "\t\t<TH bgcolor=\"navy\"  align=\"center\" width=15%><font color=\"white\">Likes</font></TH>",
                  "\t\t<TH bgcolor=\"navy\"  align=\"center\" width=15%><font color=\"white\">Hits</font></TH>"});
    // The position in this array ties each key to its total and its column, so it must keep the
    // order of the header cells above and of the names in the summary.
    const char* keys[] = {"Comments", "Likes", "Hits"};
    std::int64_t totals[3] = {0, 0, 0};
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i) {
        step(progress, i, count);
        l.push_back("\t<TR>");
        l.push_back("\t\t<TD>" + esc(rows[i].Work) + "</TD>");
        for (int k = 0; k < 3; ++k) {
            const std::int32_t value = doc.ReadInteger(rows[i].GUID, keys[k], 0);
            totals[k] += value;
            l.push_back("\t\t<TD align=\"center\">" + FormatThousands(value) + "</TD>");
        }
        l.push_back("\t</TR>");
    }
    const auto shown = [](std::int64_t v) { return FormatThousands(static_cast<std::int32_t>(v)); };
    l.push_back("</TABLE>");
    l.push_back("<h3 align=\"left\">Summary:</h3>");
    l.push_back("<p align=\"left\">");
    l.push_back("<b>Total Works</b>: " + FormatThousands(count) + "<br>");
    l.push_back("<b>Total Comments</b>: " + shown(totals[0]) + "<br>");
    l.push_back("<b>Total Likes</b>: " + shown(totals[1]) + "<br>");
    l.push_back("<b>Total Hits</b>: " + shown(totals[2]) + "<br>");
    const char* names[] = {"Comments", "Likes", "Hits"};
    for (int k = 0; k < 3; ++k) {
        const std::string label = std::string("<b>Average ") + names[k] + "</b>: ";
        // A zero total covers the empty list and so avoids dividing by 0. The average is an
        // integer division that drops the fraction: 7 likes over 2 works show as 3.
        l.push_back(totals[k] == 0 ? label + "0<br>" : label + shown(totals[k] / count) + "<br>");
    }
    l.push_back("</p>");
    tail(l);
    return l;
}
