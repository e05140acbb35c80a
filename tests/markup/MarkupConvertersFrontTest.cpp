// The window's converters read the open work's custom tags and export options when they run.
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "harness/TestEnv.h"
#include "markup/MarkupFront.h"
#include "platform/Str.h"
#include "work/ProjectProperties.h"

#include <gtest/gtest.h>

// One front, taken from the window once, is asked again after each change to the open work, so
// tags or options it had cached would fail here. The steps build on each other: no work document,
// then a custom tag, then export options.
TEST(MarkupFront, UsesTheOpenWorksTagsAndOptions)
{
    TfrmMain w;
    MarkupFront& m = w.markup();
    w.work().ProjectIni.reset();
    EXPECT_EQ(m.ApplyCustomTags("{a}x{/a}", 4), "{a}x{/a}");
    EXPECT_EQ(m.StripTags("{a}[B]x[/B]{/a}"), "{a}x{/a}");

    w.work().ProjectIni = std::make_unique<TBigIniFile>(S(testenv::path(QStringLiteral("work.quil"))));
    w.work().ProjectIni->WriteNumberedList("CustomCTDTags", {"Aside"});
    w.work().ProjectIni->WriteString("CustomTag_Aside", "Open", "{a}");
    w.work().ProjectIni->WriteString("CustomTag_Aside", "Close", "{/a}");
    w.work().ProjectIni->WriteString("CustomTag_Aside", "MarkDownOpenContent", "*");
    w.work().ProjectIni->WriteString("CustomTag_Aside", "MarkDownCloseContent", "*");
    // Index 4 selects the Markdown contents, which turn the pair into asterisks, and {A} matches
    // the mark stored as {a} because case is ignored.
    EXPECT_EQ(m.ApplyCustomTags("{A}x{/a}", 4), "*x*");
    EXPECT_EQ(m.StripTags("{a}x{/a}"), "x");

    *w.work().ProjectProperties->exportText("Tag_MarkDown") = "---";
    *w.work().ProjectProperties->exportText("Scene_MarkDown_Open") = "## ";
    w.work().ProjectProperties->BreakBeforeScene = true;
    EXPECT_EQ(m.TagsToMarkdown("{a}x{/a}[SCENE]S[/SCENE]"), "*x*\r\n\r\n---\r\n\r\n## S\r\n");

    w.work().ProjectProperties->ExportFancyCap = true;
    EXPECT_EQ(m.TagsToHTML("\"a\""), "<P class=\"ql\">&#8220;a&#8221;</P>\r\n");
    // ExportFancyCap is still on here, so straight quotes and untouched dots show that this mode
    // overrides it.
    m.PlainQuotesMode = true;
    EXPECT_EQ(m.TagsToHTML("\"a\"..."), "<P class=\"ql\">\"a\"...</P>\r\n");
}
