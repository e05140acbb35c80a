// Every report page takes what the writer typed (chapter titles and fields, the work's properties,
// names of characters and elements) as text: "&", "<" and ">" become entities and, inside an
// attribute, so does the double quote. Tags the writer put into a chapter plan still become markup.
#include "ReportsTestSupport.h"

#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "markup/MarkupTestSupport.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "reports/ActRatingsReports.h"
#include "reports/ChapterProfileReports.h"
#include "reports/DramatisPersonae.h"
#include "reports/GoalPlanSheets.h"
#include "reports/ProjectReports.h"
#include "reports/StageGoalsReport.h"
#include "work/ProjectProperties.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each field says which it is, so that a page that lets one through names it.
std::string typed(const std::string& field) { return field + " & <Name> \"q\""; }
// The expected form of typed(): only the three signs change and the quotes stay, so it matches a
// field in the text of a page, not one inside an attribute.
std::string shown(const std::string& field) { return field + " &amp; &lt;Name&gt; \"q\""; }

const char kChapter[] = "C1";
const char kCharacter[] = "H1";

// Stands in for the tag converter: bold tags only.
std::string boldTags(const std::string& text)
{
    // The rest of the text passes through untouched, so the entities the tests expect must come
    // from the report, and before this step: escaping afterwards would turn the bold tags into
    // text too.
    return QString::fromStdString(text)
        .replace(QStringLiteral("[B]"), QStringLiteral("<b>"))
        .replace(QStringLiteral("[/B]"), QStringLiteral("</b>"))
        .toStdString();
}

// Fills the sources the reports read from (the chapter's keys, the report rows, the work's
// properties) with typed texts that carry their field names. googletest builds a new fixture for
// each test, so a test may change props without touching the others.
class TypedTextInPages : public FixedDateFormatTest {
protected:
    TBigIniFile ini{S(testenv::path(QStringLiteral("typed.quil")))};
    TProjectProperties props;
    std::vector<TChapterReportRow> chapters;
    std::vector<TCharacterReportRow> characters;

    void SetUp() override
    {
        // This override hides the base's SetUp, which fixes the date and time forms, so it has to
        // be called; the base's TearDown still runs by itself.
        FixedDateFormatTest::SetUp();
        for (const char* key : {"Title", "Summary", "Description", "OutWith", "Arc", "Chapter_Theme"})
            ini.WriteString(kChapter, key, typed(key));
        // The chapter names its viewpoint by id. The same id opens the character row below, which
        // links the chapter to the full name the viewpoint report must show.
        ini.WriteString(kChapter, "Viewpoint", kCharacter);
        ini.WriteInteger(kChapter, "WordGoal", 1000);
        // This is no date, and the timeline report is expected to show it as typed text, escaped
        // like the rest.
        ini.WriteString(kChapter, "DateCreated", typed("Created"));
        ini.WriteNumberedList(std::string(kChapter) + "_Plan", {"[B]Open[/B] " + typed("Plan")});
        ini.WriteString("Properties", "Rating01", typed("Scale"));
        chapters = {{typed("Title"), "800", kChapter, "800"}};
        characters = {{kCharacter, typed("Display"), typed("Full"), "1", typed("First"), typed("Last")}};
        props.Title = typed("Work");
        props.SubTitle = typed("Sub");
        props.Author = typed("Author");
        // Kept plain because it goes into link addresses, where other rules hold; a later test
        // sets one with signs in it.
        props.EMail = "jane@quill.invalid";
        props.WWW = typed("Site");
        props.Category = typed("Category");
        props.SubCategory = typed("Genre");
        props.Copyright = typed("Copyright");
        props.Rating = typed("Rating");
        props.Theme = typed("WorkTheme");
        props.ISBN = typed("ISBN");
    }

    QDateTime now() const { return platform::clock().now(); }
};

} // namespace

TEST_F(TypedTextInPages, EveryReportShowsTheTypedTextAndOpensNoElementOfIt)
{
    const std::string work = typed("Work");
    const TReportRun run;
    TWordsPerHourFacts hourly;
    hourly.Title = work;
    // This is finished markup in which SheetAuthorLine has escaped the name, so the sheets must
    // put it in as it is; escaping it again would turn &amp; into &amp;amp; and the Author check
    // would fail.
    hourly.AuthorLine = SheetAuthorLine(now(), typed("Author"), "jane@quill.invalid");
    hourly.Goal = 100;
    hourly.Rate = 50;
    TDailyPlanFacts daily;
    daily.Title = work;
    daily.AuthorLine = hourly.AuthorLine;
    daily.Start = daily.End = now().date();
    const TProgressFacts progress{&props, 0, 2000, 800};
    const TStageGoalDates dates{now().date(), now().date(), now().date(), now().date(), now().date()};

    struct Case {
        const char* report;
        // Each builder runs only in the loop below and captures by reference, so what it names
        // must stay alive until then.
        std::function<TStrings()> build;
        std::vector<std::string> fields; // each must be on the page, escaped
    };
    const std::vector<Case> cases = {
        {"chapter sizes", [&] { return ChapterSizeReport(work, chapters, ini, run); }, {"Work", "Title"}},
        {"long synopsis", [&] { return SynopsisReport(TSynopsisKind::Long, work, chapters, ini, run); },
         {"Work", "Title", "Summary", "Description"}},
        {"short synopsis", [&] { return SynopsisReport(TSynopsisKind::Short, work, chapters, ini, run); },
         {"Work", "Title", "Summary"}},
        {"primary viewpoint", [&] { return PrimaryViewpointReport(work, chapters, characters, ini, run); },
         {"Work", "Title", "Full"}},
        {"characters", [&] { return CharacterReport(false, work, characters, run); },
         {"Work", "Display", "Full", "First", "Last"}},
        {"items used", [&] {
             return ElementUsageReport(TElementUsageKind::Items, typed("Chapter"),
                                       {{typed("Display"), typed("Item")}}, run);
         },
         {"Chapter", "Display", "Item"}},
        {"progress", [&] { return ProgressReport(progress, chapters, ini, run); },
         {"Work", "Sub", "Author", "Site", "Category", "Genre", "Copyright", "Rating", "WorkTheme", "ISBN", "Title", "Arc",
          "Chapter_Theme", "OutWith"}},
        {"acts", [&] { return ActReport({work, 0, 2000, 800}, chapters, ini, run); }, {"Work", "Title"}},
        {"ratings", [&] { return RatingsReport(work, chapters, ini, run); }, {"Work", "Title", "Scale"}},
        {"stage goals", [&] { return StageGoalsReport(work, dates, {{typed("Title"), "800", 0}}, now(), run); },
         {"Work", "Title"}},
        {"chapter profile", [&] { return ChapterProfileReport(work, chapters, ini, boldTags, run); },
         {"Work", "Title", "Summary", "OutWith", "Plan"}},
        {"chapter timeline", [&] { return ChapterTimelineReport(work, chapters, ini, 800, now(), run); },
         {"Work", "Title", "Created"}},
        {"Dramatis Personae", [&] { return DramatisPersonaeReport(work, {{typed("Full"), typed("Look")}}, run); },
         {"Work", "Full", "Look"}},
        {"words per hour", [&] { return WordsPerHourSheet(hourly, run); }, {"Work", "Author"}},
        {"daily plan", [&] { return DailyPlanSheet(daily, run); }, {"Work", "Author"}},
    };
    for (const Case& c : cases) {
        const std::string page = ReportText(c.build());
        // Every typed text holds this same tag, so one search catches any field that went in raw,
        // listed or not.
        EXPECT_EQ(page.find("<Name>"), std::string::npos) << c.report << ": a typed text went in as markup";
        // Catches what the search above cannot: a field left out, or one escaped twice and so
        // written with &amp;amp;.
        for (const std::string& field : c.fields)
            EXPECT_NE(page.find(shown(field)), std::string::npos) << c.report << ": " << field;
    }
}

TEST_F(TypedTextInPages, TheTitleOfThePageIsEscapedInItsHead)
{
    const std::string page = ReportText(SynopsisReport(TSynopsisKind::Short, typed("Work"), chapters, ini, {}));
    EXPECT_NE(page.find("<HEAD><TITLE>Chapter Synopsis (Short) Report: (" + shown("Work") + ")</TITLE>"),
              std::string::npos);
}

TEST_F(TypedTextInPages, PlanTagsStillBecomeMarkupBesideTheEscapedText)
{
    const std::string page = ReportText(ChapterProfileReport("Salt", chapters, ini, boldTags, {}));
    EXPECT_NE(page.find("<b>Open</b> " + shown("Plan") + "<BR>"), std::string::npos);
}

// A link in the plan leads where typed: its address is escaped once, where the converter writes it
// into the link, and the writer's signs around it read as typed.
TEST_F(TypedTextInPages, APlansLinkAddressIsEscapedOnce)
{
    ini.WriteNumberedList(std::string(kChapter) + "_Plan", {"See [URL=https://example.org/?a=1&b=2]the query[/URL] & <more>."});
    Converter conv;
    const std::string page = ReportText(ChapterProfileReport(
        "Salt", chapters, ini, [&conv](const std::string& plan) { return markup::TagsToHTML(plan, conv.ctx); }, {}));
    // One &amp; in the address reads back as the typed ampersand. Escaped twice it would be
    // &amp;amp;, and the link would lead to another address.
    EXPECT_NE(page.find("See <A href=\"https://example.org/?a=1&amp;b=2\">the query</A> &amp; &lt;more&gt;."),
              std::string::npos)
        << page;
}

TEST_F(TypedTextInPages, AddressesTypedIntoLinksCannotEndTheirAttribute)
{
    // Put in raw, the first quote would end the href and the rest would become attributes of the
    // link.
    props.PostedURL = "https://posted.invalid/?a=1&b=\"x\" onclick=\"y\"";
    props.EMail = "jane\"<x>@quill.invalid";
    const std::string page = ReportText(ProgressReport({&props, 0, 2000, 800}, {}, ini, {}));
    // Quotes and spaces are percent-encoded, as %22 and %20, while the ampersand stays a separator
    // in the query and is only written as an entity.
    EXPECT_NE(page.find("<a href=\"https://posted.invalid/?a=1&amp;b=%22x%22%20onclick=%22y%22\" "
                        "target=\"_blank\">"),
              std::string::npos);
    EXPECT_NE(page.find("<a href=\"mailto:jane%22%3Cx%3E@quill.invalid\">"), std::string::npos);
    EXPECT_EQ(page.find("onclick=\"y\""), std::string::npos);

    // The sheets' author line builds its own mail link, so the same address is checked there as
    // well; the name becomes the link's text.
    const std::string line = SheetAuthorLine(now(), "Jane", "jane\"<x>@quill.invalid");
    EXPECT_NE(line.find("<a href=\"mailto:jane%22%3Cx%3E@quill.invalid\">Jane</a>"), std::string::npos) << line;
}
