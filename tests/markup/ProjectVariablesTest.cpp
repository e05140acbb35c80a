/*
 * Checks how ReplaceProjectVariables fills the #NAME# marks of a text from a work's properties,
 * its document, the settings, the clock and the writer's macros. The fixture wires all of these
 * into one context by pointer, so a test changes a source and calls run() to see the effect at
 * once. The values are checked as typed, as page text under HtmlValues and with their signs
 * escaped under MarkdownValues. Further tests fix the order of replacement, the cases in which the
 * text comes back unchanged, and the Roman numerals.
 */
#include "markup/ProjectVariables.h"

#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "work/ProjectProperties.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Date and time formats are set for the whole program, so SetUp saves the old ones before it sets
// its own and TearDown puts them back. Otherwise later tests would run with these formats.
class ProjectVariables : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldDate_ = std::make_unique<platform::TShortDateFormat>(platform::shortDateFormat());
        oldTime_ = platform::longTimeFormat();
        platform::setShortDateFormat(platform::TShortDateFormat(QStringLiteral("dd/MM/yyyy"), QLatin1Char('/')));
        platform::setLongTimeFormat(QStringLiteral("HH:mm:ss"));

        workFile = S(testenv::path(QStringLiteral("Works/Saga.quil")));
        settingsFile = S(testenv::path(QStringLiteral("settings.ini")));
        doc = std::make_unique<TBigIniFile>(workFile);
        props.ZizaTags = true;
        // The context only points at the properties, the document and the settings. They are
        // members of the fixture so that they stay alive for every call of run().
        ctx.Properties = &props;
        ctx.Project = doc.get();
        ctx.ProjectFileName = workFile;
        settingsDoc = std::make_unique<TBigIniFile>(settingsFile);
        ctx.Settings = settingsDoc.get();
        ctx.UserName = "ann";
        ctx.MachineName = "desk";
        // Counts its calls, so that TheWordCountRunsOnlyWhenAskedFor can tell whether the count
        // was asked for at all.
        ctx.ProjectWordCount = [this] {
            ++countCalls;
            return 1234567;
        };
    }
    void TearDown() override
    {
        platform::setShortDateFormat(*oldDate_);
        platform::setLongTimeFormat(oldTime_);
    }

    std::string run(const std::string& text) { return ReplaceProjectVariables(text, ctx); }

    // A macro has two parts: its name in the numbered list "ZizaTags" and its value in a section
    // of its own, "var_" plus the name. Only one value is written here; each further name in the
    // list needs its own WriteString.
    void macro(TBigIniFile& file, const TStrings& names, const std::string& name, const std::string& value)
    {
        file.WriteNumberedList("ZizaTags", names);
        file.WriteString("var_" + name, "Value", value);
    }

    std::string workFile;
    std::string settingsFile;
    // The program's settings as its session holds them.
    std::unique_ptr<TBigIniFile> settingsDoc;
    std::unique_ptr<TBigIniFile> doc;
    TProjectProperties props;
    TProjectVariablesContext ctx;
    int countCalls = 0;

private:
    std::unique_ptr<platform::TShortDateFormat> oldDate_;
    QString oldTime_;
};

TEST_F(ProjectVariables, EveryVariableTakesItsValue)
{
    props.Title = "Storm";
    props.SubTitle = "Book One";
    props.Author = "A. Writer";
    props.WWW = "writer.example";
    props.EMail = "a@writer.example";
    props.Subject = "Sea";
    props.Category = "Fantasy";
    props.Summary = "Ships.";
    props.SubCategory = "Epic";
    props.Tags = "sea,ships";
    props.Series = "Tides";
    props.SeriesOrder = 14;
    props.Theme = "Loss";
    props.Premise = "What if";
    props.PostedURL = "http://posted.example/1";
    props.Editor = "Ed";
    props.EditorEMail = "ed@example.org";
    props.EditorWWW = "http://ed.example";
    props.CreatedDate = QDate(2024, 2, 1);
    props.CompletedOn = QDate(2024, 3, 2);
    props.DraftOn = QDate(2024, 4, 3);
    props.Edit1On = QDate(2024, 5, 4);
    props.Edit2On = QDate(2024, 6, 5);
    props.PublishedOn = QDate(2024, 7, 6);
    props.DiscontinuedOn = QDate(2024, 8, 7);
    props.Notes = TStrings{"n1", "n2"};
    props.Disclaimer = TStrings{"d1"};
    props.Rating = "T";
    props.ProjectGUID = "{0A-1B}";
    props.ISBN = "978-0";
    doc->WriteString("Properties", "PublisherName", "Pub House");
    doc->WriteString("Properties", "PublisherTown", "Harbour");
    // Fixes the moment that #DATE#, #TIME# and #DATETIME# read, so their values can be written
    // into the table.
    testenv::clock().setNow(QDateTime(QDate(2025, 3, 10), QTime(9, 30, 5)));

    // The variables are matched in any letter case. An order of 14 appears both as "14" and as
    // "XIV", the word count gets thousands separators, a publisher field never written gives
    // nothing, and "##" stands for a single "#".
    const std::pair<const char*, std::string> cases[] = {
        {"#TITLE#", "Storm"},
        {"#subtitle#", "Book One"},
        {"#Author#", "A. Writer"},
        {"#WEBSITE#", "writer.example"},
        {"#EMAIL#", "a@writer.example"},
        {"#SUBJECT#", "Sea"},
        {"#CATEGORY#", "Fantasy"},
        {"#SUMMARY#", "Ships."},
        {"#SUBCATEGORY#", "Epic"},
        {"#TAGS#", "sea,ships"},
        {"#SERIES#", "Tides"},
        {"#SERIESORDER#", "14"},
        {"#PROJECTTHEME#", "Loss"},
        {"#PROJECTPREMISE#", "What if"},
        {"#seriesorderroman#", "XIV"},
        {"#POSTINGWWW#", "http://posted.example/1"},
        {"#EDITOR#", "Ed"},
        {"#EDITOREMAIL#", "ed@example.org"},
        {"#EDITORWWW#", "http://ed.example"},
        {"#EDITORWEBHTML#", "[URL=http://ed.example]Ed[/URL]"},
        {"#EDITOREMAILHTML#", "[URL=mailto:ed@example.org]Ed[/URL]"},
        {"#DATECREATED#", "01/02/2024"},
        {"#DATECOMPLETED#", "02/03/2024"},
        {"#DATEDRAFT#", "03/04/2024"},
        {"#DATEEDIT1#", "04/05/2024"},
        {"#DATEEDIT2#", "05/06/2024"},
        {"#DATEPUBLISHED#", "06/07/2024"},
        {"#DATEDISTONTINUED#", "07/08/2024"},
        {"#PROJWORDCOUNT#", "1,234,567"},
        {"#NOTES#", "n1\r\nn2\r\n"},
        {"#DISCLAIMER#", "d1\r\n"},
        {"#PUBLISHERNAME#", "Pub House"},
        {"#PUBLISHERTOWN#", "Harbour"},
        {"[#PUBLISHERZIP#]", "[]"},
        {"#RATING#", "T"},
        {"#GUID#", "{0A-1B}"},
        {"#ISBN#", "978-0"},
        {"#DATETIME#", "10/03/2025 09:30:05"},
        {"#DATE#", "10/03/2025"},
        {"#TIME#", "09:30:05"},
        {"#COMPUTERNAME#", "desk"},
        {"#USERNAME#", "ann"},
        {"#FILENAME#", workFile},
        {"#DIRECTORY#", S(testenv::path(QStringLiteral("Works/")))},
        {"100## sure", "100# sure"},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        // The brackets show that the text around a variable stays. They also keep the result from
        // ever being empty, which would bring the input back instead of the value.
        EXPECT_EQ(run(std::string("<") + text + ">"), "<" + value + ">");
    }
}

// Going into a page, every value is page text: a name reads as typed and a typed address never
// ends its attribute. The macros are the writer's own markup and go in as written. Anywhere else
// (text, posts, custom tags) the values go in as typed, as the table above shows.
TEST_F(ProjectVariables, InAPageEveryValueIsTextAndTheLinksHoldTheirAddresses)
{
    props.Title = "Lists & Quotes";
    props.SubTitle = "Part <1>";
    props.Author = "Ann <Quill> & Co";
    props.Editor = "Ed & Sons";
    // The address holds a quote and a blank on purpose. In the link they become %22 and %20, so
    // the quote cannot end the href early.
    props.EditorWWW = "http://ed.example/a\"b c";
    props.EditorEMail = "ed@example.org";
    props.Notes = TStrings{"1 < 2", "A&B"};
    doc->WriteString("Properties", "PublisherName", "Pen & Ink");
    macro(*doc, {"Sig"}, "Sig", "<b>A & B</b>");
    ctx.HtmlValues = true;

    const std::pair<const char*, std::string> cases[] = {
        {"By #AUTHOR#", "By Ann &lt;Quill&gt; &amp; Co"},
        {"#TITLE#: #SUBTITLE#", "Lists &amp; Quotes: Part &lt;1&gt;"},
        {"#EDITORWEBHTML#", "<a href=\"http://ed.example/a%22b%20c\">Ed &amp; Sons</a>"},
        {"#EDITOREMAILHTML#", "<a href=\"mailto:ed@example.org\">Ed &amp; Sons</a>"},
        {"#NOTES#", "1 &lt; 2\r\nA&amp;B\r\n"},
        {"#PUBLISHERNAME#", "Pen &amp; Ink"},
        {"#SIG#", "<b>A & B</b>"},
    };
    for (const auto& [text, page] : cases)
        EXPECT_EQ(run(text), page) << text;

    // An address left empty or at its default makes no link: the editor's name alone.
    props.EditorWWW = "http://";
    props.EditorEMail.clear();
    EXPECT_EQ(run("#EDITORWEBHTML#|#EDITOREMAILHTML#"), "Ed &amp; Sons|Ed &amp; Sons");

    // Anywhere else the links are link tags, which each conversion makes a link of its own kind;
    // an address not given or one that would run script makes none, and a Markdown post's reader
    // reads the name as typed.
    ctx.HtmlValues = false;
    EXPECT_EQ(run("By #AUTHOR#|#EDITORWEBHTML#|#EDITOREMAILHTML#"), "By Ann <Quill> & Co|Ed & Sons|Ed & Sons");
    props.Editor = "<b>Ed</b> & Sons";
    // The blanks around the address are dropped, the one inside becomes %20, and "]" becomes %5D
    // because it would otherwise end the URL tag.
    props.EditorWWW = " https://ed.example/a b]c ";
    props.EditorEMail = "ed@example.org";
    EXPECT_EQ(run("#EDITORWEBHTML#|#EDITOREMAILHTML#"),
              "[URL=https://ed.example/a%20b%5Dc]<b>Ed</b> & Sons[/URL]|[URL=mailto:ed@example.org]<b>Ed</b> & Sons[/URL]");
    ctx.MarkdownValues = true;
    // The scheme is refused in any letter case, so only the editor's name is left, while the
    // e-mail beside it still gets its link.
    props.EditorWWW = "JavaScript:alert(1)";
    EXPECT_EQ(run("#EDITORWEBHTML#|#EDITOREMAILHTML#"),
              "&lt;b&gt;Ed&lt;/b&gt; &amp; Sons|[URL=mailto:ed@example.org]&lt;b&gt;Ed&lt;/b&gt; &amp; Sons[/URL]");
    // Both switches are on now, and the name is still escaped only once: "&lt;", not "&amp;lt;".
    ctx.HtmlValues = true;
    EXPECT_EQ(run("#EDITORWEBHTML#"), "&lt;b&gt;Ed&lt;/b&gt; &amp; Sons");

    // An e-mail typed with its scheme, in any case, keeps that one scheme.
    props.Editor = "Ed";
    props.EditorEMail = " MailTo:ed@example.org";
    EXPECT_EQ(run("#EDITOREMAILHTML#"), "<a href=\"MailTo:ed@example.org\">Ed</a>");
    ctx.HtmlValues = false;
    EXPECT_EQ(run("#EDITOREMAILHTML#"), "[URL=MailTo:ed@example.org]Ed[/URL]");
}

// Takes away one condition at a time and restores it before the next: the switch, the file name,
// the document. Without any one of them even "##" stays as typed; with all three back, both marks
// are replaced.
TEST_F(ProjectVariables, NothingHappensWithoutAWorkOrWithTheSwitchOff)
{
    props.Title = "Storm";
    const std::string text = "#TITLE# and ## stay";
    props.ZizaTags = false;
    EXPECT_EQ(run(text), text);
    props.ZizaTags = true;
    ctx.ProjectFileName.clear();
    EXPECT_EQ(run(text), text);
    ctx.ProjectFileName = workFile;
    ctx.Project = nullptr;
    EXPECT_EQ(run(text), text);
    ctx.Project = doc.get();
    EXPECT_EQ(run(text), "Storm and # stay");
}

TEST_F(ProjectVariables, LaterVariablesAreReplacedInsideEarlierValuesOnly)
{
    props.Title = "By #AUTHOR#";
    props.Author = "Me of #TITLE#";
    // #TITLE# is replaced first and brings in #AUTHOR#, which is still to come and so is filled.
    // The #TITLE# inside the author's value arrives after its turn and stays, so values that name
    // each other cannot loop.
    EXPECT_EQ(run("#TITLE#"), "By Me of #TITLE#");
}

TEST_F(ProjectVariables, AnEmptyResultGivesTheTextBack)
{
    props.SubTitle.clear();
    // The variable is the whole text and its value is empty, so the result would be empty and the
    // input comes back. With an "a" before it the result is "a", and the empty value is accepted.
    EXPECT_EQ(run("#SUBTITLE#"), "#SUBTITLE#");
    EXPECT_EQ(run("a#SUBTITLE#"), "a");
}

TEST_F(ProjectVariables, TheWordCountRunsOnlyWhenAskedFor)
{
    // The title is unset, so only the blank before the date is left of it. The test sets no time
    // itself and relies on the test clock already standing at this date.
    EXPECT_EQ(run("#TITLE# #DATE#"), " 10/03/2025");
    EXPECT_EQ(countCalls, 0);
    EXPECT_EQ(run("#projwordcount# words"), "1,234,567 words");
    EXPECT_EQ(countCalls, 1);
}

TEST_F(ProjectVariables, RomanNumerals)
{
    // Zero and negative numbers have no numeral and give "0". The others cover the subtractive
    // pairs: 1994 is M, CM, XC and IV.
    const std::pair<int, const char*> cases[] = {{-3, "0"},   {0, "0"},     {1, "I"},         {4, "IV"},
                                                 {9, "IX"},   {14, "XIV"},  {40, "XL"},       {90, "XC"},
                                                 {400, "CD"}, {900, "CM"},  {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}};
    for (const auto& [value, roman] : cases)
        EXPECT_EQ(RomanNumeral(value), roman) << value;
    // The variable follows the same rule as the direct call: an order of 0 reads "0".
    props.SeriesOrder = 0;
    EXPECT_EQ(run("#SeriesOrderRoman#"), "0");
}

TEST_F(ProjectVariables, GlobalMacrosComeBeforeTheWorksOwn)
{
    {
        TBigIniFile& settings = *settingsDoc;
        // The second name begins with "#" and so is matched without a closing one, even at the
        // start of a longer word. The empty name in the list has to leave the text alone.
        macro(settings, {"Hero", "#ship", ""}, "Hero", "Ayla");
        settings.WriteString("var_#ship", "Value", "Wave");
    }
    // "Hero" is defined in the settings and in the work. The settings are applied first, so by the
    // time the work's turn comes no #hero# is left for its value.
    macro(*doc, {"Hero", "Villain"}, "Hero", "Project hero");
    doc->WriteString("var_Villain", "Value", "Morg");

    // "#shipwright's" becomes "Wavewright's" because only "#ship" is replaced, and #VILLAIN#,
    // known to the work alone, still gets its value.
    EXPECT_EQ(run("#hero# met #VILLAIN#; the #shipwright's #SHIP."), "Ayla met Morg; the Wavewright's Wave.");
    // A change of the settings shows at the next call.
    settingsDoc->WriteString("var_Hero", "Value", "Bren");
    EXPECT_EQ(run("#Hero#"), "Bren");
}

TEST_F(ProjectVariables, WorkMacrosWorkWithoutASettingsFile)
{
    // A missing settings document only drops the global macros; those of the work still apply.
    ctx.Settings = nullptr;
    // The "##" comes in with the macro's value and still turns into "#", so that replacement runs
    // after the macros have been filled in.
    macro(*doc, {"Place"}, "Place", "Port ##1");
    EXPECT_EQ(run("At #place#."), "At Port #1.");
}

} // namespace
