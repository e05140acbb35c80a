// The registry's and the submissions' reports take the typed titles, authors, publishers and
// amounts as text: an author "Jane <Quill>" shows as typed and opens no element in the cell.
#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "tools/RegistryReports.h"
#include "tools/SubmissionReports.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The field name goes in front so that each text can be told from the others in the page. The
// ampersand and the angle brackets would change the markup if written as they stand.
std::string typed(const std::string& field) { return field + " & <Name> \"q\""; }
// The quotes stay as typed: in the text of a cell only the ampersand and the brackets need
// replacing. "Title" is looked for as Title &amp; &lt;Name&gt; "q".
std::string shown(const std::string& field) { return field + " &amp; &lt;Name&gt; \"q\""; }

std::string joined(const TStrings& lines)
{
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

} // namespace

TEST(TypedTextInReports, EveryToolReportShowsTheTypedTextAndOpensNoElementOfIt)
{
    TBigIniFile doc(S(testenv::path(QStringLiteral("typed.qlsDOC"))));
    // The document's title differs from the "Work" of the row below, so the fields expected of
    // each report also show which source it took its title from.
    doc.WriteString("{S1}", "WorkName", typed("WorkName"));
    doc.WriteString("{S1}", "PublisherGUID", "{P1}");
    doc.WriteString("{S1}", "PublisherName", typed("Publisher"));
    doc.WriteBool("{S1}", "ResponseType_Sold", true);
    doc.WriteInteger("{S1}", "Likes", 3);
    const std::vector<TSubmissionReportRow> rows = {{"{S1}", typed("Work"), typed("Status"), typed("Paid")}};
    const std::vector<TReportWork> works = {{typed("Title"), typed("Author"), 4}};

    struct Case {
        const char* report;
        std::function<TStrings()> build;
        std::vector<std::string> fields;
    };
    // The lambdas hold doc, rows and works by reference and run in the loop below, while all three
    // still live.
    const std::vector<Case> cases = {
        {"work status", [&] { return BuildRegistryReport(TRegistryReport::WorkStatus, works); }, {"Title", "Author"}},
        {"completed works", [&] { return BuildRegistryReport(TRegistryReport::Completed, works); },
         {"Title", "Author"}},
        {"by response", [&] { return SubmissionsByResponseReport(doc, rows, "10/03/2025"); }, {"WorkName"}},
        {"by publisher", [&] { return SubmissionsByPublisherReport(doc, rows, "10/03/2025"); },
         {"Publisher", "Work", "Status"}},
        {"earnings", [&] { return SubmissionEarningsReport(rows, "10/03/2025"); }, {"Work", "Paid"}},
        {"feedback", [&] { return SubmissionFeedbackReport(doc, rows, "10/03/2025"); }, {"Work"}},
    };
    for (const Case& c : cases) {
        const std::string page = joined(c.build());
        // This search covers the whole page, so it also catches a typed text missing from the list
        // of fields. The loop after it is needed because a report that dropped the text would pass
        // here.
        EXPECT_EQ(page.find("<Name>"), std::string::npos) << c.report << ": a typed text went in as markup";
        for (const std::string& field : c.fields)
            EXPECT_NE(page.find(shown(field)), std::string::npos) << c.report << ": " << field;
    }
}
