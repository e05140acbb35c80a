/*
 * Opens small works in a window and checks that the chapter list, the work's chapter records and
 * the saved file stay in step through recounts, markers, styles, colours and lookups. The records
 * lead: a row displays its record, and a save writes the record, not the cells. Text is different
 * for the shown chapter, whose latest words may be in the editor and not yet in the store. Each
 * test creates its answerer before the window, and an answer must be queued before the call that
 * opens its dialog.
 */
#include "ChapterWindowSupport.h"

#include "chapters/ChapterEditor.h"
#include "work/ChapterStore.h"
#include "projects/ListRows.h"
#include "projects/uDLGProperties.h"
#include "window/HeaderBar.h"
#include "reports/ReportsFront.h"

#include <QDialog>
#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// The second chapter is excluded by DisIncluded=1, so 1000, 2000 and 500 words give running totals
// of 1000, 1000 and 1500.
std::vector<TTestChapter> threeChapters()
{
    return {{testGuid(1), {words(1000)}, "Title=One\r\n"},
            {testGuid(2), {words(2000)}, "Title=Two\r\nDisIncluded=1\r\n"},
            {testGuid(3), {words(500)}, "Title=Three\r\n"}};
}

// Reads one column from top to bottom. Column 1 shows the words with a thousands separator, 3 the
// plain count and 5 the running total.
QStringList column(QTreeWidget& lv, int c)
{
    QStringList out;
    for (int i = 0; i < lv.topLevelItemCount(); ++i)
        out << lv.topLevelItem(i)->text(c);
    return out;
}

} // namespace

TEST(ChapterList, RecountLeavesExcludedChaptersOutOfTheRunningTotal)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(threeChapters()));
    // Records that show no counts yet, the last one no running total either.
    for (int i = 1; i <= 3; ++i)
        s.w.work().ChangeChapterLine(testGuid(i), [i](TChapterLine& line) {
            line.Words.clear();
            line.Count.clear();
            if (i == 3)
                line.RunningTotal.clear();
        });
    // The blanks must show first, or the figures after the recount could be left over from
    // loading.
    ASSERT_EQ(column(s.list(), 1), (QStringList{"", "", ""})) << "the list shows the records";
    ASSERT_EQ(s.row(2)->text(5), QString());

    s.w.chapters().actContentRefreshChapterListExecute();
    EXPECT_EQ(column(s.list(), 1), (QStringList{"1,000", "2,000", "500"}));
    EXPECT_EQ(column(s.list(), 3), (QStringList{"1000", "2000", "500"}));
    EXPECT_EQ(column(s.list(), 5), (QStringList{"1,000", "1,000", "1,500"}));
}

TEST(ChapterList, RecountTakesTheShownChapterFromTheEditorAndSkipsRowsWithoutAGuid)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(threeChapters()));
    // Rows count from 0, so this is the third chapter. Its editor text gives 3 words in place of
    // the stored 500, and the total becomes 1000 + 3, as the second chapter is excluded.
    s.show(2);
    s.w.ui.rtfEditor->SetText("only three words");
    TChapterLine bareLine;
    bareLine.Title = "No GUID";
    // A row without a GUID belongs to no chapter; the recount must leave alone both the row and
    // the record under the empty id.
    QTreeWidgetItem* bare = s.w.chapters().InsertChapter(-1, std::string(), bareLine);
    ASSERT_NE(bare, nullptr);

    s.w.chapters().actContentRefreshChapterListExecute();
    EXPECT_EQ(s.row(2)->text(1), QStringLiteral("3"));
    EXPECT_EQ(s.row(2)->text(5), QStringLiteral("1,003"));
    EXPECT_EQ(s.w.work().ChapterLine(std::string()), bareLine) << "left as it was";
    EXPECT_EQ(bare->text(1), QString());

    // Nothing is counted while a load or save runs.
    s.w.ui.rtfEditor->SetText("one");
    // The editor now holds one word, so a 3 after this call shows that the recount did not run.
    s.w.LoadSaveBusy = true;
    s.w.chapters().actContentRefreshChapterListExecute();
    EXPECT_EQ(s.row(2)->text(1), QStringLiteral("3"));
    s.w.LoadSaveBusy = false;
}

// Recounts after each kind of change that can make an earlier count stale: a stored text, a count
// setting, a custom tag. A count kept from an earlier pass may be used only while none of these
// has changed.
TEST(ChapterList, RecountFollowsEveryChangeOfAStoredTextOrOfTheCountSettings)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(threeChapters()));
    const auto recount = [&s] {
        s.w.chapters().actContentRefreshChapterListExecute();
        return column(s.list(), 1);
    };
    EXPECT_EQ(recount(), (QStringList{"1,000", "2,000", "500"}));

    // Five words: At, sea, one, [FOAM] and two. Leaving out the scene takes away At and sea, which
    // gives 3, and once [FOAM] is a known mark 2 remain.
    s.w.work().Chapters->SetChapterText(testGuid(1), "[SCENE]At sea[/SCENE] one [FOAM] two");
    EXPECT_EQ(recount(), (QStringList{"5", "2,000", "500"}));
    s.w.reports().CountSettings.DontIncludeSceneTag = true;
    EXPECT_EQ(recount(), (QStringList{"3", "2,000", "500"}));
    // A custom tag the work gains: its mark is no word from the next recount on.
    s.w.work().ProjectIni->WriteNumberedList("CustomCTDTags", {"Foam"});
    s.w.work().ProjectIni->WriteString("CustomTag_Foam", "Open", "[FOAM]");
    EXPECT_EQ(recount(), (QStringList{"2", "2,000", "500"}));
    s.w.work().Chapters->SetChapterText(testGuid(3), "a b");
    EXPECT_EQ(recount(), (QStringList{"2", "2,000", "2"}));

    // While the work's variables are counted they may change at any time: nothing is kept.
    int expanded = 0;
    s.w.reports().CountSettings.IncludeZizaValues = true;
    s.w.reports().CountSettings.ReplaceProjectVariables = [&expanded](const std::string& t) {
        ++expanded;
        return t;
    };
    // Two recounts over three chapters, the excluded one among them, expand six texts; a kept
    // count would make it fewer.
    recount();
    recount();
    EXPECT_EQ(expanded, 6);
}

// Leaving a chapter must bring its words, its running total and the totals below it up to date
// without an explicit recount.
TEST(ChapterList, AChapterShownEmptyCountsItsWordsOnceWrittenAndLeft)
{
    // As after Add Multiple: the chapter is empty when shown, is written, and the author moves on.
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open({{testGuid(1), {}, "Title=One\r\n"}, {testGuid(2), {words(100)}, "Title=Two\r\n"}}));
    s.show(0);
    s.w.ui.rtfEditor->SetText(words(30));
    s.show(1);
    EXPECT_EQ(column(s.list(), 1), (QStringList{"30", "100"}));
    EXPECT_EQ(column(s.list(), 5), (QStringList{"30", "130"}));
    EXPECT_EQ(s.w.projects().ProjectWordCount(), 130);

    // The timed commit of the shown chapter, then a save: the work's stored count has every chapter.
    s.show(0);
    s.w.ui.rtfEditor->SetText(words(40));
    // The commit already stores the 40 words, so leaving the chapter afterwards finds editor and
    // store alike. The row must still come up to 40, and 40 + 100 must reach the file.
    s.w.chapters().SaveCurrentChapter();
    s.show(1);
    EXPECT_EQ(s.row(0)->text(1), QStringLiteral("40"));
    ASSERT_TRUE(s.projects().SaveProject(s.file));
    EXPECT_EQ(s.ondisk("Project", "CurrentWC"), "140");
}

TEST(ChapterList, TheWorksCustomTagMarksAreNoWordsInAnyCount)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    // An aside tag with both marks and a whisper tag without a close mark.
    const std::string tags = "[CustomCTDTags]\r\nCount=2\r\n1=Aside\r\n2=Whisper\r\n"
                             "[CustomTag_Aside]\r\nOpen=<<aside>>\r\nClose=<</aside>>\r\n"
                             "[CustomTag_Whisper]\r\nOpen=[W]\r\nClose=\r\n";
    // Marks match in any letter case, so the first text has 3 words. In the second, [w] is a mark
    // but [SHOUT] is not yet one, which makes 4.
    ASSERT_TRUE(s.open({{testGuid(1), {"one <<aside>> two <</ASIDE>> three"}, "Title=One\r\n"},
                        {testGuid(2), {"four [w] five [SHOUT] six"}, "Title=Two\r\n"}},
                       tags));
    EXPECT_EQ(column(s.list(), 3), (QStringList{"3", "4"})) << "counted while the work loaded";
    s.show(0);
    s.w.reports().tmrUpdateCountsTimer();
    EXPECT_EQ(s.w.ui.hdrChapter->sectionText(2), QStringLiteral("3"));
    EXPECT_EQ(s.w.ui.hdrProject->sectionText(0), QStringLiteral("7"));
    EXPECT_EQ(s.w.reports().RecountProjectWords(), 7);
    // The marks touch the words here; taking them out must still leave two words, seven and eight.
    s.w.ui.rtfEditor->SetText("<<Aside>>seven<</aside>> eight");
    s.w.reports().tmrUpdateCountsTimer();
    EXPECT_EQ(s.w.ui.hdrChapter->sectionText(2), QStringLiteral("2")) << "the editor's text counts the same way";

    // A tag added in the work's properties (written at once, kept on Cancel) counts from then on.
    answers.then([](platform::ModalRequest& r) {
        auto* d = qobject_cast<TfrmDLGProps*>(r.dialog);
        EXPECT_NE(d, nullptr);
        if (d) {
            d->txtTag_Title->setText(QStringLiteral("Shout"));
            // Typed without brackets, yet [SHOUT] in the second chapter is then recognised, and
            // its count drops from 4 to 3.
            d->txtTag_Open->setText(QStringLiteral("SHOUT"));
            d->btnCTAddClick();
        }
        return platform::ModalAnswer{0, QString()};
    });
    s.trigger("actFileProperties");
    EXPECT_TRUE(answers.allAnswered());
    s.w.chapters().actContentRefreshChapterListExecute();
    // The list takes the shown chapter from the editor, 2 words. The project recount below takes
    // its stored text, 3 words, and with 3 from the second chapter that makes 6.
    EXPECT_EQ(column(s.list(), 3), (QStringList{"2", "3"}));
    EXPECT_EQ(s.w.reports().RecountProjectWords(), 6) << "the stored first chapter and the second";
}

TEST(ChapterList, MarkersFollowTheActionsTagOnlyForASelectedRow)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(threeChapters()));
    // Cleared after opening, so that the flag reports only what the marker actions do.
    s.w.work().SetModified(false);
    s.w.action(QStringLiteral("actMarkerHeart"))->trigger();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RowImageIndex(*s.row(i)), -1) << "no row selected";
    EXPECT_FALSE(s.w.work().IsModified());

    s.list().setCurrentItem(s.row(1));
    // The digits in an action's name are not the image: actMarker00 sets 1 and actMarker09 sets
    // 10. An image of -1 means no marker.
    const struct {
        const char* action;
        int image;
    } cases[] = {{"actMarker00", 1}, {"actMarker09", 10}, {"actMarkerStarOrage", 13}, {"actMarkerHeart", 22},
                 {"actMarkerPentYellow", 41}};
    for (const auto& c : cases) {
        s.w.action(QLatin1String(c.action))->trigger();
        EXPECT_EQ(RowImageIndex(*s.row(1)), c.image) << c.action;
    }
    EXPECT_TRUE(s.w.work().IsModified());

    s.w.work().SetModified(false);
    s.w.action(QStringLiteral("actMarkerRemove"))->trigger();
    EXPECT_EQ(RowImageIndex(*s.row(1)), -1);
    EXPECT_FALSE(s.w.work().IsModified()) << "removing a marker does not mark the work";

    // The marker reaches the work's file with the next save.
    s.w.action(QStringLiteral("actMarkerCog"))->trigger();
    ASSERT_TRUE(s.projects().SaveProject(s.file));
    EXPECT_EQ(s.ondisk(testGuid(2), "Flag"), "21");
}

TEST(ChapterList, TheWorkHoldsWhatEachRowShowsAndNoRowChangedBehindItsBackCounts)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(threeChapters()));
    s.list().setCurrentItem(s.row(1));
    s.w.action(QStringLiteral("actMarkerCog"))->trigger();
    s.w.chapters().actContentRefreshChapterListExecute();
    const TChapterLine& two = s.w.work().ChapterLine(testGuid(2));
    EXPECT_EQ(two.Flag, 21);
    EXPECT_EQ(two.Count, "2000");
    EXPECT_EQ(two.RunningTotal, "1,000") << "excluded: the total of the chapters above it";
    EXPECT_EQ(s.w.work().ChapterLine(testGuid(3)).RunningTotal, "1,500");

    // What a row shows but the work does not hold is no chapter's: not for the plain work, not
    // for the save.
    s.row(1)->setText(0, QStringLiteral("Not the work's"));
    s.row(1)->setText(3, QStringLiteral("99"));
    s.row(1)->setData(0, kImageIndexRole, 5);
    // Title, count and flag come from the record, so the 99 and the image 5 put into the row do
    // not appear here.
    const TChapterRows rows = s.w.chapters().chapterRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].Title, "Two");
    EXPECT_EQ(rows[1].Count, "2000");
    EXPECT_EQ(rows[1].Flag, 21);
    EXPECT_TRUE(rows[1].Selected) << "which row is chosen is the list's";
    ASSERT_TRUE(s.projects().SaveProject(s.file));
    EXPECT_EQ(s.ondisk(testGuid(2), "Flag"), "21");
}

// Styles live in the settings: the numbered list ChapterStyles gives the names, and a section
// ChapterStyle_ plus the name gives the values. The test calls popProjectPopup after each change
// of the list to have the submenu filled from it again.
TEST(ChapterList, StylesFromTheSettingsAndClearingThem)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(threeChapters()));
    {
        TBigIniFile& settings = s.w.prefs().SettingsIni();
        settings.WriteNumberedList("ChapterStyles", TStrings{"Draft", "Broken"});
        settings.WriteString("ChapterStyle_Draft", "Flag", "12");
        settings.WriteString("ChapterStyle_Draft", "BackColor", "clYellow");
        settings.WriteString("ChapterStyle_Draft", "ForeColor", "$000000FF");
        settings.WriteString("ChapterStyle_Broken", "FontName", "Serif");
        settings.WriteString("ChapterStyle_Broken", "BackColor", "not a colour");
        ASSERT_TRUE(settings.UpdateFile());
    }
    auto* styles = s.w.findChild<QMenu*>(QStringLiteral("mnuStyles"));
    ASSERT_NE(styles, nullptr);
    s.w.chapters().popProjectPopup();
    ASSERT_EQ(styles->actions().size(), 2);
    EXPECT_TRUE(styles->menuAction()->isEnabled());
    EXPECT_EQ(styles->actions()[0]->text(), QStringLiteral("Draft"));
    EXPECT_EQ(styles->actions()[0]->statusTip(), QStringLiteral("ChapterStyle_Draft"));

    // Without a selected row nothing changes.
    styles->actions()[0]->trigger();
    EXPECT_EQ(s.w.work().Chapters->GetChapterFace(testGuid(1)), "default");

    const std::string g = testGuid(1);
    s.list().setCurrentItem(s.row(0));
    s.w.work().SetModified(false);
    styles->actions()[0]->trigger();
    EXPECT_EQ(RowImageIndex(*s.row(0)), 12);
    EXPECT_EQ(s.w.work().Chapters->GetChapterFace(g), "Times New Roman") << "a style without a font";
    EXPECT_EQ(s.w.work().Chapters->GetChapterColor(g), clYellow);
    // Colour numbers hold red in the lowest byte and blue in the third, so $000000FF is red.
    EXPECT_EQ(s.w.work().Chapters->GetChapterFGColor(g), clRed);
    EXPECT_TRUE(s.w.work().IsModified());

    // A colour that cannot be read stops the style there: the face is set, the colours stay.
    styles->actions()[1]->trigger();
    EXPECT_EQ(RowImageIndex(*s.row(0)), -1);
    EXPECT_EQ(s.w.work().Chapters->GetChapterFace(g), "Serif");
    EXPECT_EQ(s.w.work().Chapters->GetChapterColor(g), clYellow);

    // The style above took the marker off, so one is set again for the clearing to leave alone.
    s.w.action(QStringLiteral("actMarkerKey"))->trigger();
    s.trigger("actContentClearStyle");
    EXPECT_EQ(s.w.work().Chapters->GetChapterColor(g), clSilver);
    EXPECT_EQ(s.w.work().Chapters->GetChapterFGColor(g), clWindowText);
    EXPECT_EQ(s.w.work().Chapters->GetChapterFace(g), "default");
    EXPECT_EQ(RowImageIndex(*s.row(0)), 24) << "the marker stays";

    // An empty style list leaves the submenu disabled.
    {
        TBigIniFile& settings = s.w.prefs().SettingsIni();
        // Only the list goes; the ChapterStyle_ sections are not erased, and the menu must go by
        // the list.
        settings.EraseSection("ChapterStyles");
        ASSERT_TRUE(settings.UpdateFile());
    }
    s.w.chapters().popProjectPopup();
    EXPECT_TRUE(styles->isEmpty());
    EXPECT_FALSE(styles->menuAction()->isEnabled());
}

TEST(ChapterList, ColourAndStyleDialogsChangeOnlyOnOk)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(threeChapters()));
    const std::string g = testGuid(2);
    s.list().setCurrentItem(s.row(1));
    s.w.work().SetModified(false);

    // The answer's text is the chosen colour in red, green, blue order, so #00ff00 must arrive as
    // clLime.
    answers.then(1, QStringLiteral("#00ff00"));
    s.w.chapters().actContentSetColorExecute();
    EXPECT_EQ(s.w.work().Chapters->GetChapterColor(g), clLime);
    answers.then(0, QString());
    s.w.chapters().actContentSetColorExecute();
    EXPECT_EQ(s.w.work().Chapters->GetChapterColor(g), clLime) << "cancelled";

    answers.then(0);
    s.w.chapters().actContentSetStyleExecute();
    EXPECT_EQ(s.w.work().Chapters->GetChapterColor(g), clLime) << "cancelled";
    // The dialog's background button is pressed, its colour window answered, then OK.
    answers.then([&answers](platform::ModalRequest& req) {
        // The click opens the colour window before it returns, so its answer has to be queued
        // first. If the button were not found, the colour would stay lime and the check for blue
        // would fail.
        answers.then(1, QStringLiteral("#0000ff"));
        if (auto* b = req.dialog->findChild<QPushButton*>(QStringLiteral("cbBGColor")))
            b->click();
        return platform::ModalAnswer{1, QString()};
    });
    s.w.chapters().actContentSetStyleExecute();
    EXPECT_EQ(s.w.work().Chapters->GetChapterColor(g), clBlue);
    EXPECT_EQ(s.w.work().Chapters->GetChapterFace(g), "default") << "the face is not the user's to change";
    EXPECT_FALSE(s.w.work().IsModified()) << "colour and style dialogs do not mark the work";
}

TEST(ChapterList, LookupsByGuid)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    // One GUID is stored in lower case and the other in upper case, so case is tried in both
    // directions. SelectChapterByGUID compares exactly, and without a match it keeps the current
    // row.
    ASSERT_TRUE(s.open({{"{abc-1}", {"x"}, "Title=A\r\n"}, {"{ABC-2}", {"y"}, "Title=B\r\n"}}));
    ChaptersFront& c = s.w.chapters();
    EXPECT_EQ(c.FindChapterItem("{ABC-1}"), 0) << "letter case does not matter";
    EXPECT_EQ(c.FindChapterItem("{abc-2}"), 1);
    EXPECT_EQ(c.FindChapterItem("{none}"), -1);
    EXPECT_TRUE(c.ChapterExists("{Abc-2}"));
    EXPECT_FALSE(c.ChapterExists("{none}"));

    s.show(0);
    c.SelectChapterByGUID("{abc-2}");
    EXPECT_EQ(s.list().currentItem(), s.row(0)) << "exact comparison";
    c.SelectChapterByGUID("{ABC-2}");
    EXPECT_EQ(s.list().currentItem(), s.row(1));
    EXPECT_EQ(s.w.CurrentChapterIndex, 0) << "selected, not shown";
    EXPECT_EQ(s.w.ui.rtfEditor->Text(), "x");
}

TEST(ChapterList, RowsArePaintedInTheirChaptersColours)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(threeChapters()));
    s.w.work().Chapters->SetChapterColor(testGuid(1), clYellow);
    // A selected row could be drawn in the highlight colour instead of its own.
    s.list().clearSelection();
    s.list().setCurrentItem(nullptr);
    s.w.resize(1200, 800);
    s.w.show();
    // Lets the pending show and layout events run, so that the rows are in place before the
    // picture is taken and their rectangles are read.
    QCoreApplication::processEvents();
    const QImage image = s.list().viewport()->grab().toImage();
    const QRect first = s.list().visualItemRect(s.row(0));
    const QRect second = s.list().visualItemRect(s.row(1));
    // The point sampled must hit bare background, 150 pixels in at mid height; a letter there
    // would change the colour read.
    EXPECT_EQ(image.pixelColor(first.left() + 150, first.center().y()), QColor(Qt::yellow));
    // No colour was set for the second chapter, so it shows the default silver.
    EXPECT_EQ(image.pixelColor(second.left() + 150, second.center().y()), QColor(0xC0, 0xC0, 0xC0));
}
