/*
 * Chapter text with #NAME# variables is run against a real document on disk, and both the returned
 * text and the stamps left in the chapter's section are checked. The fixture fixes the date
 * formats and the clock, then ties the document, the properties and a word counter into one
 * context that run() hands to ReplaceChapterVariables. Tests change that shared state before they
 * call run(). Order matters, since a run can stamp the chapter and a later one reads the stamp.
 * The footnote helpers are also tested on their own.
 */
#include "markup/ChapterVariables.h"

#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "work/ProjectProperties.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Not a full GUID: here the id serves as the name of the chapter's section, and the start of its
// list sections' names.
const std::string kGuid = "{C0FFEE-01}";

class ChapterVariables : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The formats are shared beyond this fixture, so the old ones are kept for TearDown to put
        // back; otherwise later tests would inherit these.
        oldDate_ = std::make_unique<platform::TShortDateFormat>(platform::shortDateFormat());
        oldTime_ = platform::longTimeFormat();
        platform::setShortDateFormat(platform::TShortDateFormat(QStringLiteral("dd/MM/yyyy"), QLatin1Char('/')));
        platform::setLongTimeFormat(QStringLiteral("HH:mm:ss"));
        // Values stamped or defaulted from the clock must read 10/03/2025 and 09:30:00 until a
        // test moves it.
        testenv::clock().setNow(QDateTime(QDate(2025, 3, 10), QTime(9, 30, 0)));

        file = S(testenv::path(QStringLiteral("work.quil")));
        doc = std::make_unique<TBigIniFile>(file);
        // With this switch off the text comes back unchanged and nothing is stamped, so every test
        // of a replacement needs it on.
        props.ZizaTags = true;
        props.HTMLBreak = "<HR>";
        // The context points to the fixture's own document and properties. A test can therefore
        // change `props` between runs, and the next run sees it.
        ctx.Project = doc.get();
        ctx.Properties = &props;
        // Counts its calls, so a test can tell whether the words were counted at all. Any other id
        // gets 0, which would show up in the text.
        ctx.ChapterWordCount = [this](const std::string& guid) {
            ++countCalls;
            return guid == kGuid ? 12345 : 0;
        };
    }
    void TearDown() override
    {
        platform::setShortDateFormat(*oldDate_);
        platform::setLongTimeFormat(oldTime_);
    }
    std::string run(const std::string& text) { return ReplaceChapterVariables(text, kGuid, ctx); }
    // What another reader of the file sees.
    std::string onDisk(const char* key) { return TBigIniFile(file).ReadString(kGuid, key, "<none>"); }

    std::string file;
    std::unique_ptr<TBigIniFile> doc;
    TProjectProperties props;
    TChapterVariablesContext ctx;
    int countCalls = 0;

private:
    std::unique_ptr<platform::TShortDateFormat> oldDate_;
    QString oldTime_;
};

TEST_F(ChapterVariables, ValuesComeFromTheChaptersSection)
{
    // The title holds a variable itself, and #CHAPTERTITLE# is expected with the id in its place:
    // a value that has been put in is expanded too.
    const std::pair<const char*, const char*> keys[] = {
        {"Title", "The Storm (#CHAPTERGUID#)"}, {"Summary", "sum"}, {"Description", "desc"},
        {"Tags", "sea"}, {"Chapter_Theme", "loss"}, {"Arc", "rise"}, {"DateLastExported", "01/01/2025"},
        {"TimeLastExported", "08:00:00"}, {"ExportCount", "1234567"}, {"DateCreated", "02/02/2024"},
        {"TimeCreated", "07:00:00"}, {"DateUpdated", "03/03/2024"}, {"TimeUpdated", "06:00:00"}};
    for (const auto& [key, value] : keys)
        doc->WriteString(kGuid, key, value);
    doc->WriteNumberedList(kGuid + "_Notes", {"note 1", "note 2"});

    // Names are matched in any letter case. A list gives every line its CR LF, the last one
    // included, while a list or footnotes the chapter doesn't have give nothing.
    const std::pair<const char*, std::string> cases[] = {
        {"#CHAPTERTITLE#", "The Storm (" + kGuid + ")"},
        {"#chapterguid#", kGuid},
        {"#ChapterSummary#", "sum"},
        {"#CHAPTERDESCRIPTION#", "desc"},
        {"#CHAPTERTAGS#", "sea"},
        {"#CHAPTERTHEME#", "loss"},
        {"#CHAPTERARC#", "rise"},
        {"#LASTEXPORTDATE#", "01/01/2025"},
        {"#LASTEXPORTTIME#", "08:00:00"},
        {"#EXPORTCOUNT#", "1234567"},
        {"#exportcountcomma#", "1,234,567"},
        {"#CHAPTERWORDCOUNT#", "12345"},
        {"#CHAPTERWORDCOUNTCOMMA#", "12,345"},
        {"#CHAPTERCREATEDATE#", "02/02/2024"},
        {"#CHAPTERCREATETIME#", "07:00:00"},
        {"#CHAPTERUPDATEDATE#", "03/03/2024"},
        {"#CHAPTERUPDATETIME#", "06:00:00"},
        {"#CHAPTERNOTES#", "note 1\r\nnote 2\r\n"},
        {"#CHAPTERPLAN#", ""},
        {"#FNDEF#", ""},
        {"#FNDEFHTML#", ""},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        // The angle brackets show that nothing is added around a value, and make an empty one
        // visible as "<>".
        EXPECT_EQ(run(std::string("<") + text + ">"), "<" + value + ">");
    }
}

// Going into a page, the chapter's values are page text; its footnotes are its prose and go in as
// the chapter's text does.
TEST_F(ChapterVariables, InAPageTheChaptersValuesAreText)
{
    doc->WriteString(kGuid, "Title", "Lists & Quotes <1>");
    doc->WriteString(kGuid, "Tags", "a&b");
    doc->WriteString(kGuid, "Footnote0", "<i>see</i> p. 2");
    doc->WriteNumberedList(kGuid + "_Plan", {"x < y"});
    ctx.HtmlValues = true;
    // The plan's "<" is escaped but its line end is kept. The footnote keeps its tags, and being
    // the last entry it has no line end.
    EXPECT_EQ(run("#CHAPTERTITLE#|#CHAPTERTAGS#|#CHAPTERPLAN#|#FNDEF#"),
              "Lists &amp; Quotes &lt;1&gt;|a&amp;b|x &lt; y\r\n|[1] - <i>see</i> p. 2");
    // The same stored values come back plain, so the escaping is done on the way into the text and
    // not in the document.
    ctx.HtmlValues = false;
    EXPECT_EQ(run("#CHAPTERTITLE#|#CHAPTERTAGS#"), "Lists & Quotes <1>|a&b");
}

TEST_F(ChapterVariables, MissingKeysAndAChapterWithoutStampsTakeTheirDefaults)
{
    // The title falls back to nothing and the export count to 0. The update date and time fall
    // back to the clock's present.
    EXPECT_EQ(run("[#CHAPTERTITLE#|#EXPORTCOUNT#|#CHAPTERUPDATEDATE#|#CHAPTERUPDATETIME#]"),
              "[|0|10/03/2025|09:30:00]");
}

TEST_F(ChapterVariables, FootnoteListsNumberFromOneAndSkipTheGaps)
{
    // Keys count from 0 and the list from 1, so Footnote4 is shown as [5] and the gap does not
    // renumber it. Footnote20 would be number 21, past the last mark, [FN20].
    doc->WriteString(kGuid, "Footnote0", "first");
    doc->WriteString(kGuid, "Footnote1", "second");
    doc->WriteString(kGuid, "Footnote4", "fifth");
    doc->WriteString(kGuid, "Footnote20", "never shown");
    EXPECT_EQ(run("#FNDEF#|"), "[1] - first\n\r[2] - second\n\r[5] - fifth|");
    // The HTML list line by line, each line followed by LF CR, the last one without.
    props.HTMLBreak = "<HR width=30%>";
    EXPECT_EQ(run("#FNDEFHTML#|"),
              "<a name='footnotes'>\n\r<HR width=30%>\n\r<h4>Footnotes</h4>\n\r<P>\n\r"
              "<B>[1]</b> - <i>first</i><BR>\n\r<B>[2]</b> - <i>second</i><BR>\n\r"
              "<B>[5]</b> - <i>fifth</i><BR>\n\r</P>|");
    props.HTMLBreak.clear();
    // rfind with position 0 tests how the text begins. An empty HTMLBreak is replaced by a
    // built-in rule.
    EXPECT_EQ(run("#FNDEFHTML#").rfind("<a name='footnotes'>\n\r<HR width=30% align=center>\n\r<h4>", 0), 0u);
    // The same lists for the exports that add them to a chapter that does not place its own.
    EXPECT_EQ(ChapterFootnoteList(*doc, kGuid, TFootnoteListForm::Plain, ""), run("#FNDEF#"));
    // HTMLBreak was cleared above, so the empty break passed here must lead to the same built-in
    // rule.
    EXPECT_EQ(ChapterFootnoteList(*doc, kGuid, TFootnoteListForm::HTML, ""), run("#FNDEFHTML#"));
    // Without footnotes the HTML form gives nothing at all, not a heading over an empty list.
    EXPECT_EQ(ChapterFootnoteList(*doc, "{no such chapter}", TFootnoteListForm::HTML, ""), "");
}

TEST(FootnoteMarks, AreFoundFromOneToTwentyInAnyCase)
{
    // A mark needs exactly two digits from 01 to 20 and its closing bracket, so [FN1], [FN1x] and
    // an unclosed [FN01 are refused.
    const std::pair<const char*, bool> cases[] = {
        {"a[FN01]b", true},  {"[fn20]", true},     {"[Fn09]", true},    {"[FN21]", false}, {"[FN00]", false},
        {"[FN1]", false},    {"[FN01", false},     {"plain text", false}, {"[FN1x]", false},
    };
    for (const auto& [text, found] : cases)
        EXPECT_EQ(HasFootnoteMarks(text), found) << text;
    EXPECT_TRUE(NamesFootnoteList("x #fndef# y"));
    EXPECT_TRUE(NamesFootnoteList("#FNDEFHTML#"));
    // The closing # is part of the name, so a longer name that begins the same way doesn't count.
    EXPECT_FALSE(NamesFootnoteList("#FNDEFS#"));
}

TEST_F(ChapterVariables, TheWordCountIsTakenOnlyForTheUpperCaseSpelling)
{
    EXPECT_EQ(run("#chapterwordcount#"), "#chapterwordcount#");
    EXPECT_EQ(countCalls, 0);
    // The capital spelling sets off the counting, but the replacement ignores case. Both spellings
    // are filled in from a single count.
    EXPECT_EQ(run("#chapterwordcount# #CHAPTERWORDCOUNT#"), "12345 12345");
    EXPECT_EQ(countCalls, 1);
}

TEST_F(ChapterVariables, TheFirstExportStampsTheCreationOnce)
{
    // A text without variables is enough: the stamp comes from the call, not from a replacement.
    run("text");
    EXPECT_EQ(onDisk("DateCreated"), "10/03/2025");
    EXPECT_EQ(onDisk("TimeCreated"), "09:30:00");
    EXPECT_EQ(onDisk("DateUpdated"), "<none>") << "ModifyOnExport is off";

    // Moving the clock shows that the second run keeps the first stamp, both in the text and on
    // disk.
    testenv::clock().setNow(QDateTime(QDate(2025, 4, 1), QTime(12, 0, 0)));
    EXPECT_EQ(run("#CHAPTERCREATEDATE# #CHAPTERCREATETIME#"), "10/03/2025 09:30:00");
    EXPECT_EQ(onDisk("DateCreated"), "10/03/2025");
}

TEST_F(ChapterVariables, ModifyOnExportStampsTheUpdateOnEveryCall)
{
    props.ModifyOnExport = true;
    // Even an empty text stamps the update.
    run("");
    EXPECT_EQ(onDisk("DateUpdated"), "10/03/2025");
    testenv::clock().setNow(QDateTime(QDate(2025, 4, 1), QTime(12, 0, 0)));
    // The new time appears in the text of the same call, so the stamp is made before the variables
    // are replaced.
    EXPECT_EQ(run("#CHAPTERUPDATEDATE# #CHAPTERUPDATETIME#"), "01/04/2025 12:00:00");
    EXPECT_EQ(onDisk("DateUpdated"), "01/04/2025");
    EXPECT_EQ(onDisk("TimeUpdated"), "12:00:00");
}

TEST_F(ChapterVariables, WithTheSwitchOffNothingIsReplacedOrStamped)
{
    props.ZizaTags = false;
    // Switched on to show that ZizaTags decides first: the update isn't stamped either.
    props.ModifyOnExport = true;
    EXPECT_EQ(run("#CHAPTERTITLE# #FNDEF#"), "#CHAPTERTITLE# #FNDEF#");
    EXPECT_EQ(onDisk("DateCreated"), "<none>");
    EXPECT_EQ(onDisk("DateUpdated"), "<none>");
}

} // namespace
