// The window's variable services over the open work, headless.
#include "markup/MarkupFront.h"
#include "harness/ElementListRows.h"

#include "core/uBigIni.h"
#include "work/ChapterStore.h"
#include "markup/QuoteConversion.h"
#include "work/ProjectProperties.h"
#include "projects/ProjectsTestSupport.h"
#include "reports/ReportsFront.h"

#include <QTreeWidget>

namespace {

// Each test opens a window of its own, creates a work in it, changes that work's properties, rows
// or chapter text, and checks that the word count and the markup services follow. The work has to
// be created before its properties, document and chapters are used.
TEST(MarkupFront, TheWordCountExpandsTheVariablesOfTheOpenWork)
{
    ScriptedAnswerer answers;
    Studio s;
    s.w.reports().CountSettings.IncludeZizaValues = true;
    // Nothing open: the variable is one word of its own.
    EXPECT_EQ(s.w.reports().CountWords("#TITLE# here"), 2);

    s.newWork(answers, QStringLiteral("Works/Tale.quil"));
    ASSERT_TRUE(s.w.work().ProjectIni);
    s.w.work().ProjectProperties->ZizaTags = true;
    s.w.work().ProjectProperties->Title = "A Long Dark Night";
    // The title gives four words and "here" the fifth.
    EXPECT_EQ(s.w.reports().CountWords("#TITLE# here"), 5);
    // Variable names match in any case, and a doubled # yields one literal #.
    EXPECT_EQ(s.w.markup().ReplaceProjectVariables("#title#, ##1"), "A Long Dark Night, #1");

    s.w.work().ProjectProperties->ZizaTags = false;
    EXPECT_EQ(s.w.reports().CountWords("#TITLE# here"), 2);
}

TEST(MarkupFront, TemplateAndChapterVariablesReadTheWindowsLists)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Tale.quil"));
    ASSERT_TRUE(s.w.work().ProjectIni);
    s.w.work().ProjectProperties->ZizaTags = true;

    TBigIniFile& doc = *s.w.work().ProjectIni;
    // CH-2 is added before CH-1, so output sorted by key would fail; guid[4] is the digit, which
    // makes the names First2 and First1.
    for (const char* guid : {"{CH-2}", "{CH-1}"}) {
        AddElementListRow(s.w, TRecordList::Characters, QStringList{QLatin1String(guid)});
        doc.WriteString(guid, "FirstName", std::string("First") + guid[4]);
        doc.WriteString(guid, "LastName", "Last");
        doc.WriteString(guid, "Visualization", "tall");
    }
    EXPECT_EQ(s.w.markup().ExpandExportTemplate("#CHARLISTVIS#", "book.txt"),
              "First Name - Last Name - Visualization\nFirst2 - Last - tall\nFirst1 - Last - tall\n")
        << "characters in the list's order";

    // Column 2 of the chapter's tree row holds the key that the chapter store and the work
    // document both use.
    const std::string chapter = S(s.w.ui.lvProject->topLevelItem(0)->text(2));
    s.w.work().Chapters->SetChapterText(chapter, "one two three");
    EXPECT_EQ(s.w.markup().ReplaceChapterVariables("#CHAPTERWORDCOUNT#", chapter), "3");
    // A second document opened from the same path sees only what was saved, so a stamp kept in
    // memory would read as empty.
    EXPECT_FALSE(TBigIniFile(s.w.work().ProjectFileName).ReadString(chapter, "DateCreated", "").empty())
        << "the stamp reaches the file";
}

TEST(MarkupFront, QuoteSwitchesFollowTheWorkAndThePlainQuoteMode)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Tale.quil"));
    ASSERT_TRUE(s.w.work().ProjectProperties);
    s.w.work().ProjectProperties->ExportFancyCap = true;
    s.w.work().ProjectProperties->ConvertToSingle = false;
    MarkupFront& m = s.w.markup();
    EXPECT_FALSE(m.PlainQuotesMode) << "off from start-up";
    // The literal is split because "a" is a hex digit and would otherwise be read as part of the
    // \x93 escape.
    EXPECT_EQ(ApplyQuoteSwitches("\"a\"", m.ExportQuoteSwitches()), "\x93" "a\x94");
    m.PlainQuotesMode = true;
    // Plain mode also turns curly quotes already in the text back to straight ones, with
    // ExportFancyCap still on.
    EXPECT_EQ(ApplyQuoteSwitches("\x93" "a\x94", m.ExportQuoteSwitches()), "\"a\"");
}

} // namespace
