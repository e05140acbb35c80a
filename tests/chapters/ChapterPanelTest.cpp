/*
 * Drives the chapter properties panel inside a test window and checks what its controls do to the
 * editor, the header, the chapter list row and the project file. A typical test opens a work of
 * two chapters, calls show(0), changes controls and then reads widgets or stored keys. Panel
 * fields reach the file when another chapter is shown, so show(1) is the commit that has to come
 * before an ondisk check; the do-not-count box is the exception and writes at once. The answerer
 * is declared ahead of the window in each test, so it outlives the window, and an answer is queued
 * before the click that needs it.
 */
#include "ChapterWindowSupport.h"
#include "harness/ElementListRows.h"
#include "harness/LocaleDates.h"

#include "chapters/ChapterEditor.h"
#include "core/HelpLinks.h"
#include "harness/OpenedUrls.h"
#include "projects/ListRows.h"
#include "chapters/ChapterRecord.h"
#include "window/WriterLabel.h"
#include "window/uNotify.h"
#include "window/WriterText.h"
#include "window/DateBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QWheelEvent>

#include <functional>

namespace {

// The two lengths make totals easy to tell apart: 100 + 50 = 150 with both chapters counted, 50
// when the first is left out.
std::vector<TTestChapter> chapters()
{
    // The key strings end in a line break because tests append further keys to them with +=.
    return {{testGuid(1), {words(100)}, "Title=First\r\n"}, {testGuid(2), {words(50)}, "Title=Second\r\n"}};
}

// Keys as the author types them: the box sees user edits, not programmatic ones.
void typeKey(QWidget* w, int key, const QString& text = QString())
{
    // sendEvent delivers at once and does not take the event over, so both events can live on the
    // stack and the widget has reacted by the time typeKey returns.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// The key code is taken from the upper-case letter and the text keeps the case typed: "e" is sent
// as key 0x45 with text "e". This matches Qt's key codes for Latin letters and digits, which is
// what the tests type.
void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text)
        typeKey(w, c.toUpper().unicode(), QString(c));
}

} // namespace

// Controls are found by object name, so renaming one in the window breaks this test even when the
// panel's own members still compile.
TEST(ChapterPanel, HasTheElevenPagesAndTheNamedControls)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    TChapterPanel& p = s.panel();
    // Pages are numbered from 0, so index 10 is the last page only while there are eleven; the
    // count is asserted before the captions are read.
    ASSERT_EQ(p.pcOther->count(), 11);
    EXPECT_EQ(p.pcOther->tabText(1), QStringLiteral("'In' Reports"));
    EXPECT_EQ(p.pcOther->tabText(10), QStringLiteral("&Footnotes"));
    // The search starts at the main window and goes down through its children, so a control may
    // sit on any page but must have its name set and belong to the window.
    for (const char* name : {"txtChapter_Title", "cboChapter_Viewpoint", "lbChapter_ExportWhen", "sbRating05",
                             "stRatAVG", "teChapter_Ends", "lvFootnotes", "cboChapter_PlanGUID"})
        EXPECT_NE(s.w.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
}

// Two buttons beside the act box lead to different places: the first shows a message within the
// program, the second opens an address.
TEST(ChapterPanel, TheActBoxOffersTheThreeActPageAndTheArticle)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(chapters()));
    s.show(0);
    TChapterPanel& p = s.panel();
    for (QToolButton* help : {p.btnThreeActHelp, p.btnThreeActHelp1}) {
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->toolTip(), QStringLiteral("Click for Description"));
        EXPECT_EQ(help->parentWidget(), p.cboAct->parentWidget()) << "beside the act box";
    }
    // The answer is queued before the click because the message is modal and asks for it while the
    // click is still being handled.
    answers.then(0);
    QTest::mouseClick(p.btnThreeActHelp, Qt::LeftButton);
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Three Act Brief Description"));

    // Created after the first button was clicked, so the single address expected below can only
    // come from the second button.
    OpenedUrls opened;
    QTest::mouseClick(p.btnThreeActHelp1, Qt::LeftButton);
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0].toString(), QLatin1String(helpaddress::ThreeActStructure));
}

// The list row carries the state as a number: 0 for neither box, 1 for with-editor, 2 for posted.
// The test walks 0, 1, 2, 0 and checks that marker, read-only state and row number move together.
TEST(ChapterPanel, PostedAndWithEditorExcludeEachOther)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(chapters()));
    s.show(0);
    TChapterPanel& p = s.panel();

    p.chkChapter_WithEditor->setChecked(true);
    EXPECT_TRUE(s.w.ui.rtfEditor->isReadOnly());
    EXPECT_FALSE(s.w.ui.imgWithEditor->isHidden());
    EXPECT_TRUE(p.txtChapter_OutWith->isEnabled());
    EXPECT_EQ(s.row(0)->data(0, kStateIndexRole).toInt(), 1);
    // The name is filled in so that the later check for an empty box shows it being cleared rather
    // than never having been set.
    p.txtChapter_OutWith->setText(QStringLiteral("Jane"));

    // Checking posted has to undo with-editor fully: its box, its marker and the name of the
    // person, while the editor stays locked because posted locks it as well.
    p.chkChapter_Posted->setChecked(true);
    EXPECT_FALSE(p.chkChapter_WithEditor->isChecked());
    EXPECT_TRUE(s.w.ui.imgWithEditor->isHidden());
    EXPECT_FALSE(s.w.ui.imgPosted->isHidden());
    EXPECT_TRUE(s.w.ui.rtfEditor->isReadOnly());
    EXPECT_TRUE(s.w.ui.tsChapterTitle->styleSheet().contains(QStringLiteral("#808080")));
    EXPECT_FALSE(p.txtChapter_OutWith->isEnabled());
    EXPECT_EQ(p.txtChapter_OutWith->text(), QString()) << "unchecking with-editor empties the box";
    EXPECT_EQ(s.row(0)->data(0, kStateIndexRole).toInt(), 2);

    // The posted marker works as a switch for the box. With both boxes off nothing locks the
    // editor any more, so it takes text again and the row goes back to 0.
    p.imgPostedClick();
    EXPECT_FALSE(p.chkChapter_Posted->isChecked());
    EXPECT_FALSE(s.w.ui.rtfEditor->isReadOnly());
    EXPECT_TRUE(s.w.ui.imgPosted->isHidden());
    EXPECT_EQ(s.row(0)->data(0, kStateIndexRole).toInt(), 0);

    // Both reach the document with the next commit.
    p.chkChapter_WithEditor->setChecked(true);
    p.txtChapter_OutWith->setText(QStringLiteral("Jane"));
    // Posted was switched off before with-editor was set again, so the commit made here has to
    // store 1 for the one and 0 for the other.
    s.show(1);
    EXPECT_EQ(s.ondisk(testGuid(1), "OutWithEditor"), "1");
    EXPECT_EQ(s.ondisk(testGuid(1), "OutWith"), "Jane");
    EXPECT_EQ(s.ondisk(testGuid(1), "Posted"), "0");
    EXPECT_FALSE(s.w.ui.rtfEditor->isReadOnly()) << "the next chapter is not with the editor";
}

// The box changes the totals of other rows, which is why its effect is read from the second row
// while the first chapter is the one shown.
TEST(ChapterPanel, DoNotCountIsWrittenAtOnceAndUpdatesTheTotals)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(chapters()));
    s.show(0);
    // Both chapters counted: 100 + 50 = 150.
    EXPECT_EQ(s.row(1)->text(5), QStringLiteral("150"));
    s.panel().chkChapter_Disincluded->setChecked(true);
    // No other chapter has been shown since the box was checked, so a value found in the file here
    // was written by the box itself and not by a commit.
    EXPECT_EQ(s.ondisk(testGuid(1), "DisIncluded"), "1");
    EXPECT_FALSE(s.w.ui.imgDisIncluded->isHidden());
    EXPECT_EQ(s.row(0)->data(0, kStateIndexRole).toInt(), 3);
    // The first chapter's 100 words drop out and the second chapter's 50 remain; row state 3 marks
    // the chapter left out.
    EXPECT_EQ(s.row(1)->text(5), QStringLiteral("50"));

    s.panel().chkChapter_Disincluded->setChecked(false);
    EXPECT_EQ(s.ondisk(testGuid(1), "DisIncluded"), "0");
    EXPECT_TRUE(s.w.ui.imgDisIncluded->isHidden());
    EXPECT_EQ(s.row(1)->text(5), QStringLiteral("150"));
}

// A chapter's dates stored under another locale (the work was saved there) show as the dates they
// are, never as the dates of the chapter shown before.
TEST(ChapterPanel, DatesStoredInAnotherLocalesFormShowAsTheyAre)
{
    // The first chapter is shown under the starting locale, so the date boxes already hold dates
    // that a failed read would leave standing.
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(chapters()));
    s.show(0);
    // The stored texts use dots where en_GB uses slashes, so the form in use does not match them.
    // 01.12.2026 also tells the orders apart: day first it is 1 December, month first it would be
    // 12 January.
    const testenv::LocaleDates british("en_GB");
    TChapterRecord r;
    r.ChapterStart = "01.12.2026";
    r.ChapterEnds = "24.12.2026";
    // The record goes straight to the panel, without a file or a list row, so the check covers
    // only the reading of the two date texts.
    s.panel().ShowRecord(r);
    EXPECT_EQ(s.panel().deChapter_Starts->date(), QDate(2026, 12, 1));
    EXPECT_EQ(s.panel().deChapter_Ends->date(), QDate(2026, 12, 24));
}

// Story times set under one locale keep their value under another: set as 14:30 under ja_JP they
// are stored as "14時30分00秒", show as 14:30:00 under de_DE, and a commit that leaves their box
// writes them back as stored, dates likewise; a text no form reads is kept as stored and said,
// never replaced by the time the chapter was shown.
TEST(ChapterPanel, StoryTimesStoredUnderOneLocaleKeepTheirValueUnderAnother)
{
    // The work is saved under ja_JP, loaded again under de_DE and edited there. The first chapter
    // has a time that can be read under both, the second a text that is no time at all.
    ScriptedAnswerer answers;
    ChapterWindow s;
    // Not const, unlike in the other tests here, because the locale is changed halfway through.
    testenv::LocaleDates locale("ja_JP");
    std::vector<TTestChapter> work = chapters();
    work[1].keys += "Chapter_TimeEnds=half past two\r\n";
    ASSERT_TRUE(s.open(work));
    TChapterPanel& p = s.panel();
    s.show(0);
    p.teChapter_Starts->setTime(QTime(14, 30));
    p.deChapter_Starts->setDate(QDate(2026, 12, 1));
    s.show(1); // the switch commits the chapter left
    // Asserted, not just expected: the rest of the test is about this text being foreign to de_DE,
    // and it means nothing if another form was stored.
    ASSERT_EQ(s.ondisk(testGuid(1), "Chapter_TimeStart"), "14時30分00秒");
    const std::string storedDate = s.ondisk(testGuid(1), "Chapter_Start");
    ASSERT_EQ(storedDate, "2026/12/01");

    locale.use("de_DE");
    // Loading the file again makes the panel read the stored texts under the new locale instead of
    // keeping values from the first showing.
    ASSERT_TRUE(s.projects().LoadProject(s.file));
    // The timer would show the work's remembered chapter later on; stopped, it leaves the choice
    // to the explicit show call.
    s.w.tmrSelector->stop();
    s.show(0);
    EXPECT_EQ(p.teChapter_Starts->time(), QTime(14, 30));
    EXPECT_EQ(p.deChapter_Starts->date(), QDate(2026, 12, 1));
    // A chapter without changes is not written, so an unrelated field is edited to force a commit.
    // Only then do the unchanged time and date prove that the commit kept them.
    p.txtChapter_Summary->setText(QStringLiteral("A change elsewhere"));
    s.show(1);
    EXPECT_EQ(s.ondisk(testGuid(1), "Summary"), "A change elsewhere") << "the chapter was written";
    EXPECT_EQ(s.ondisk(testGuid(1), "Chapter_TimeStart"), "14時30分00秒");
    EXPECT_EQ(s.ondisk(testGuid(1), "Chapter_Start"), storedDate);

    // The second chapter is now shown, so its unreadable time has been met and the status line has
    // to quote it.
    const QString said = s.w.mainStatus().panelText(TMainStatus::PanelMessage);
    EXPECT_TRUE(said.contains(QStringLiteral("\"half past two\""))) << S(said);
    // Again an edit that has nothing to do with the time, so that leaving the second chapter
    // really writes it.
    p.txtChapter_Summary->setText(QStringLiteral("Another change"));
    s.show(0);
    EXPECT_EQ(s.ondisk(testGuid(2), "Chapter_TimeEnds"), "half past two");

    // A time the writer sets is written in the form in use.
    s.show(1);
    // Once the box is set, its value replaces the unreadable text, and the form is that of de_DE:
    // 16:45:00.
    p.teChapter_Ends->setTime(QTime(16, 45));
    s.show(0);
    EXPECT_EQ(s.ondisk(testGuid(2), "Chapter_TimeEnds"), "16:45:00");
}

// A story date of any year a writer types or pastes (the Norman landing, the 1600s, the days
// before 14 September 1752, the year 9999) shows as stored, stands through an edit of the
// chapter's text or panel and a switch, is written as given, and reads back from the file, under
// day-first and month-first locales alike, each of them given each way.
TEST(ChapterPanel, StoryDatesOfAnyYearAreKeptAndTakenAsGiven)
{
    using testenv::TDateWay;
    // Twelve rows: three locales with four dates each. 12 March 1605 is the telling one for day
    // and month order, because swapped it is still a valid date, 3 December. Within a locale the
    // rows cover the three ways of giving a date.
    const struct {
        const char* locale;
        QDate date;
        TDateWay way; // how the date is given again
    } cases[] = {
        {"en_GB", QDate(1066, 10, 14), TDateWay::Separators}, {"en_GB", QDate(1605, 3, 12), TDateWay::Digits},
        {"en_GB", QDate(1752, 9, 2), TDateWay::Pasted},       {"en_GB", QDate(9999, 12, 31), TDateWay::Separators},
        {"en_US", QDate(1066, 10, 14), TDateWay::Digits},     {"en_US", QDate(1605, 3, 12), TDateWay::Pasted},
        {"en_US", QDate(1752, 9, 2), TDateWay::Separators},   {"en_US", QDate(9999, 12, 31), TDateWay::Digits},
        {"de_DE", QDate(1066, 10, 14), TDateWay::Pasted},     {"de_DE", QDate(1605, 3, 12), TDateWay::Separators},
        {"de_DE", QDate(1752, 9, 2), TDateWay::Digits},       {"de_DE", QDate(9999, 12, 31), TDateWay::Pasted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + S(c.date.toString(Qt::ISODate)) + " " + testenv::dateWayName(c.way));
        // Has to come before shortDateFormat is asked for a text, so that the stored dates are in
        // the form of this row's locale.
        const testenv::LocaleDates dates(c.locale);
        ScriptedAnswerer answers;
        ChapterWindow s;
        const std::string stored = platform::shortDateFormat().toText(c.date);
        // The end is one day before the start, so that mixing up the two boxes shows, and giving
        // the start date to the end box later is a real change.
        const std::string storedEnd = platform::shortDateFormat().toText(c.date.addDays(-1));
        std::vector<TTestChapter> work = chapters();
        work[0].keys += "Chapter_Start=" + stored + "\r\nChapter_Ends=" + storedEnd + "\r\n";
        ASSERT_TRUE(s.open(work));
        TChapterPanel& p = s.panel();
        s.show(0);
        EXPECT_EQ(p.deChapter_Starts->date(), c.date);

        // The chapter's text edited, then a field of its panel.
        s.w.ui.rtfEditor->SetText("Rewritten.");
        s.show(1);
        // Asserted first because an unwritten chapter would keep its dates too, and the two checks
        // after it would then pass without testing anything.
        ASSERT_EQ(s.ondisk(testGuid(1) + "_Content", "1"), "Rewritten.") << "the chapter was written";
        EXPECT_EQ(s.ondisk(testGuid(1), "Chapter_Start"), stored);
        EXPECT_EQ(s.ondisk(testGuid(1), "Chapter_Ends"), storedEnd);
        s.show(0);
        // The second round edits a panel field instead of the text, since either kind of change
        // alone must be enough to write the chapter without disturbing its dates.
        p.txtChapter_Summary->setText(QStringLiteral("Landing"));
        s.show(1);
        ASSERT_EQ(s.ondisk(testGuid(1), "Summary"), "Landing");
        EXPECT_EQ(s.ondisk(testGuid(1), "Chapter_Start"), stored);
        EXPECT_EQ(s.ondisk(testGuid(1), "Chapter_Ends"), storedEnd);

        // The same date given to the other box.
        s.show(0);
        // The end box goes from the day before to c.date, so the file has to change from storedEnd
        // to the same text as the start.
        testenv::enterDate(*p.deChapter_Ends, c.way, c.date);
        EXPECT_EQ(p.deChapter_Ends->date(), c.date);
        s.show(1);
        EXPECT_EQ(s.ondisk(testGuid(1), "Chapter_Ends"), stored);

        // Read back from the file, both boxes must give the same date, which shows that the text
        // written can be read by the form that wrote it.
        ASSERT_TRUE(s.projects().LoadProject(s.file));
        s.w.tmrSelector->stop();
        s.show(0);
        EXPECT_EQ(p.deChapter_Starts->date(), c.date);
        EXPECT_EQ(p.deChapter_Ends->date(), c.date);
    }
}

// A story date no date box shows (the year 50), one stored empty and one no form reads: the boxes
// show blank, never the dates of the chapter shown before (which a writer correcting them would
// store); each is kept as stored through an edit and a switch, and the writer is told of those
// that are not empty; a date typed into the blank box is the date stored.
TEST(ChapterPanel, AStoryDateNoBoxShowsIsKeptAndShownBlank)
{
    const testenv::LocaleDates dates("en_GB");
    // The flag says whether the end text has to be quoted in the status line. In the last row the
    // start is empty and only the end is unreadable, so the two boxes are handled independently.
    const struct {
        const char* start;
        const char* ends;
        bool said;
    } cases[] = {{"12/03/0050", "13/03/0050", true}, {"", "", false}, {"", "the day after", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.ends);
        ScriptedAnswerer answers;
        ChapterWindow s;
        std::vector<TTestChapter> work = chapters();
        // The first chapter gets dates from 1605 that the boxes can show; if they were left
        // standing, they would be visible when the second chapter comes up.
        work[0].keys += "Chapter_Start=12/03/1605\r\nChapter_Ends=13/03/1605\r\n";
        work[1].keys += std::string("Chapter_Start=") + c.start + "\r\nChapter_Ends=" + c.ends + "\r\n";
        ASSERT_TRUE(s.open(work));
        TChapterPanel& p = s.panel();
        s.show(0);
        ASSERT_EQ(p.deChapter_Starts->date(), QDate(1605, 3, 12));
        s.show(1);
        for (TDateBox* box : {p.deChapter_Starts, p.deChapter_Ends})
            EXPECT_EQ(box->text().trimmed(), QString()) << S(box->objectName()) << ": no other date shown in its place";
        const QString said = s.w.mainStatus().panelText(TMainStatus::PanelMessage);
        // Only the end text is looked for, within quotes. For the row with empty dates this
        // searches for two quotes side by side, which must not appear.
        EXPECT_EQ(said.contains(QLatin1Char('"') + QLatin1String(c.ends) + QLatin1Char('"')), c.said) << S(said);
        // The edit makes the commit happen, so the stored dates checked next have gone through a
        // write while their boxes were blank.
        p.txtChapter_Summary->setText(QStringLiteral("Morning"));
        s.show(0);
        ASSERT_EQ(s.ondisk(testGuid(2), "Summary"), "Morning") << "the chapter was written";
        EXPECT_EQ(s.ondisk(testGuid(2), "Chapter_Start"), c.start);
        EXPECT_EQ(s.ondisk(testGuid(2), "Chapter_Ends"), c.ends);

        s.show(1);
        // The year 150 is within what the date box can hold, unlike the year 50 above, and it has
        // to be written with its leading zero.
        testenv::typeIntoDateBox(*p.deChapter_Starts, QStringLiteral("01/02/0150"));
        s.show(0);
        EXPECT_EQ(s.ondisk(testGuid(2), "Chapter_Start"), "01/02/0150");
        // Only the box that was typed into is stored anew; the other one is still blank on screen
        // and must not write that blank over the text in the file.
        EXPECT_EQ(s.ondisk(testGuid(2), "Chapter_Ends"), c.ends);
    }
}

// No work is opened, so there is no chapter and no list row behind the boxes. Their handlers still
// run, and they must neither show a marker nor unlock the editor.
TEST(ChapterPanel, BoxesWithoutAnOpenWorkChangeOnlyThemselves)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    s.panel().chkChapter_Posted->setChecked(true);
    s.panel().chkChapter_Disincluded->setChecked(true);
    EXPECT_TRUE(s.w.ui.imgPosted->isHidden());
    EXPECT_TRUE(s.w.ui.imgDisIncluded->isHidden());
    // With no chapter shown the editor takes no text; the box taken off does not give it back.
    s.panel().chkChapter_Posted->setChecked(false);
    EXPECT_TRUE(s.w.ui.rtfEditor->isReadOnly());
}

// The average divides by five whatever the number of ratings set, so a rating left at 0 pulls it
// down.
TEST(ChapterPanel, RatingAverageDropsTheRemainder)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    TChapterPanel& p = s.panel();
    // Worked out: 3 + 4 + 5 = 12, and 12 / 5 = 2.4 gives 2; 49 / 5 = 9.8 gives 9, where rounding
    // would give 10.
    const struct {
        std::array<int, 5> ratings;
        int average;
    } cases[] = {{{3, 4, 5, 0, 0}, 2}, {{0, 0, 0, 0, 0}, 0}, {{10, 10, 10, 10, 9}, 9}};
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < 5; ++i)
            p.sbRating[i]->setValue(c.ratings[i]);
        EXPECT_EQ(p.pbarRating->value(), c.average);
        EXPECT_EQ(p.stRatAVG->text(), QString::number(c.average));
        EXPECT_EQ(p.stRat[2]->text(), QString::number(c.ratings[2]));
    }
}

// The header follows keys typed in the panel, not values set by code. That is why the test types
// where the header should change and calls setText where it needs a title the header has not seen
// yet.
TEST(ChapterPanel, TitleTypingFollowsInTheHeader)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(chapters()));
    s.show(0);
    TChapterPanel& p = s.panel();
    // Cleared so that the modified flag found after the typing is owed to the typing alone.
    s.w.work().SetModified(false);
    // With the old title selected, the first key replaces it; otherwise the new text would be
    // added to "First".
    p.txtChapter_Title->selectAll();
    typeText(p.txtChapter_Title, QStringLiteral("Renamed"));
    EXPECT_EQ(s.w.ui.tsChapterTitle->text(), QStringLiteral("Renamed"));
    EXPECT_EQ(s.w.ui.tsChapterTitle_Nav->text(), QStringLiteral("Renamed"));
    EXPECT_TRUE(s.w.work().IsModified());

    p.txtChapter_Title->selectAll();
    typeKey(p.txtChapter_Title, Qt::Key_Delete);
    EXPECT_EQ(s.w.ui.tsChapterTitle->text(), QStringLiteral("Renamed")) << "a cleared title leaves the header";

    // The header is given a wrong text so that copying the title into it can be seen.
    ShowWriterText(*s.w.ui.tsChapterTitle, QStringLiteral("stale"));
    s.w.work().SetModified(false);
    p.txtChapter_Title->setText(QStringLiteral("Final"));
    // The title box itself got no key, so it is the key in the goal box that brings "Final" to the
    // header.
    typeText(p.txtChapter_Goal, QStringLiteral("x"));
    EXPECT_EQ(s.w.ui.tsChapterTitle->text(), QStringLiteral("Final")) << "typing a goal copies the title again";
    EXPECT_TRUE(s.w.work().IsModified());
}

TEST(ChapterPanel, PlanEntryTitleAndTheCopiedId)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    // Only the first plan entry has a section with a title. The second exists as a list row alone,
    // which is what leads to "Unknown" below.
    ASSERT_TRUE(s.open(chapters(), "[{PLAN-1}]\r\nTitle=The heist\r\n"));
    for (const char* id : {"{PLAN-1}", "{PLAN-2}"})
        AddElementListRow(s.w, TRecordList::Plan, QStringList{QLatin1String(id)});
    s.show(0);
    TChapterPanel& p = s.panel();
    // The choices come from the rows of the plan list when the box is dropped down, so this has to
    // run before an index can be chosen.
    p.cboChapter_PlanGUIDDropDown();
    ASSERT_EQ(p.cboChapter_PlanGUID->count(), 2);
    p.cboChapter_PlanGUID->setCurrentIndex(0);
    p.cboChapter_PlanGUIDClick();
    EXPECT_EQ(p.stChapter_Plan->text(), QStringLiteral("Plan: The heist"));
    p.cboChapter_PlanGUID->setCurrentIndex(1);
    p.cboChapter_PlanGUIDClick();
    EXPECT_EQ(p.stChapter_Plan->text(), QStringLiteral("Plan: Unknown"));
    s.show(1);
    // The id is kept even though no title was found for it: "Unknown" is only what the label says,
    // not what is stored.
    EXPECT_EQ(s.ondisk(testGuid(1) + "_Plan", "PlanGUID"), "{PLAN-2}");

    // The copy button reports with a message, so an answer must be waiting before the click.
    answers.then(1);
    p.btnChapter_CopyID->click();
    EXPECT_EQ(QApplication::clipboard()->text(), Q(testGuid(2)));
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_TRUE(answers.texts().join(QLatin1Char('|')).contains(QStringLiteral("Chapter ID copied to clipboard!")));
}

TEST(ChapterPanel, HeaderCaptionsRenameAndTheMarkerTogglesTheCount)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(chapters()));
    s.show(0);
    // Sends the release without a press before it, so what the header does on a click has to hang
    // on the release.
    const auto click = [](QWidget* w) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    };
    for (QLabel* title : {s.w.ui.tsChapterTitle, s.w.ui.tsChapterTitle_Nav}) {
        SCOPED_TRACE(title->objectName().toStdString());
        QString asked;
        // Notes the class of the dialog asked for and closes it with result 0. A plain message has
        // no dialog object, hence the null check. The lambda writes to a local of this loop pass,
        // so the click has to follow within the same pass.
        answers.then([&asked](platform::ModalRequest& req) {
            asked = req.dialog ? req.dialog->metaObject()->className() : QString();
            return platform::ModalAnswer{0, QString()};
        });
        click(title);
        EXPECT_EQ(asked, QStringLiteral("TfrmDLGRenameChapter"));
    }
    // Two clicks on the marker, with the file read after each: the first writes 1, the second 0,
    // without another chapter being shown.
    click(s.w.ui.imgDisIncluded);
    EXPECT_EQ(s.ondisk(testGuid(1), "DisIncluded"), "1");
    click(s.w.ui.imgDisIncluded);
    EXPECT_EQ(s.ondisk(testGuid(1), "DisIncluded"), "0");

    // The pointer over the title: blue, italic and underlined, on the state's background.
    s.panel().chkChapter_Posted->setChecked(true);
    // The events are sent by hand, so the result does not depend on where the real pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(s.w.ui.tsChapterTitle, &enter);
    const QString over = s.w.ui.tsChapterTitle->styleSheet();
    EXPECT_TRUE(over.contains(QStringLiteral("#0000FF")) && over.contains(QStringLiteral("italic")) &&
                over.contains(QStringLiteral("underline")) && over.contains(QStringLiteral("#808080")))
        << over.toStdString();
    // Leaving takes back the colour and the italics but not the grey background, which belongs to
    // the posted state and not to the pointer.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(s.w.ui.tsChapterTitle, &leave);
    const QString away = s.w.ui.tsChapterTitle->styleSheet();
    EXPECT_TRUE(away.contains(QStringLiteral("#000080")) && !away.contains(QStringLiteral("italic")) &&
                away.contains(QStringLiteral("#808080")))
        << away.toStdString();
    EXPECT_TRUE(answers.allAnswered());
}

TEST(ChapterPanel, TheContextPaneShowsThePlanAndNotesOfTheShownChapter)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(chapters()));
    ASSERT_NE(s.w.ui.memContext_Plan, nullptr);
    ASSERT_NE(s.w.ui.memContext_Notes, nullptr);
    EXPECT_TRUE(s.w.ui.memContext_Plan->isReadOnly());
    s.show(0);
    s.panel().memChapter_Plan->setPlainText(QStringLiteral("Act one\nAct two"));
    s.panel().memChapter_Notes->setPlainText(QStringLiteral("Check the tides"));
    // Going to another editor page and back makes the context pane take over what was just put
    // into the plan and notes boxes, with no commit in between.
    s.w.ui.pcEditor->setCurrentIndex(2);
    s.w.ui.pcEditor->setCurrentIndex(0);
    EXPECT_EQ(s.w.ui.memContext_Plan->toPlainText(), QStringLiteral("Act one\nAct two"));
    EXPECT_EQ(s.w.ui.memContext_Notes->toPlainText(), QStringLiteral("Check the tides"));
    // Another chapter shown brings its own (empty) plan and notes.
    s.show(1);
    EXPECT_TRUE(s.w.ui.memContext_Plan->toPlainText().isEmpty());
    // The pane shows its text on the same background colour as the editor.
    EXPECT_EQ(s.w.ui.memContext_Plan->palette().color(QPalette::Base),
              s.w.ui.rtfEditor->palette().color(QPalette::Base));
}

// The dialog is opened twice: once closed with 0, where the field and the modified flag must stay
// untouched, and once with 1, where both change.
TEST(ChapterPanel, TagButtonEditsTheTagFieldInTheTagListEditor)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    std::vector<TTestChapter> work = chapters();
    work[0].keys += "Tags=Night, storm\r\n";
    ASSERT_TRUE(s.open(work));
    s.show(0);
    TChapterPanel& p = s.panel();
    ASSERT_EQ(p.txtChapter_Tags->text(), QStringLiteral("Night, storm"));
    s.w.work().SetModified(false);

    QStringList shown;
    answers.then(tagEditor(shown, {QStringLiteral("Night")}, 0));
    p.btnTag->click();
    // The field is split at the comma and the space after it is dropped, so the editor is handed
    // "Night" and "storm".
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Night"), QStringLiteral("storm")}));
    EXPECT_EQ(p.txtChapter_Tags->text(), QStringLiteral("Night, storm")) << "cancelled";
    EXPECT_FALSE(s.w.work().IsModified());

    answers.then(tagEditor(shown, {QStringLiteral("Night"), QStringLiteral("DAWN")}, 1));
    p.btnTag->click();
    // The tags come back joined by a comma alone, so the space of "Night, storm" is gone from the
    // field.
    EXPECT_EQ(p.txtChapter_Tags->text(), QStringLiteral("Night,DAWN"));
    EXPECT_TRUE(s.w.work().IsModified());
    s.show(1);
    EXPECT_EQ(s.w.work().ProjectIni->ReadString(testGuid(1), "Tags", ""), "Night,DAWN") << "the commit takes the field";
    EXPECT_TRUE(answers.allAnswered());
}

// Closing asks to save only a modified work, so every field the commit keeps must mark it when the
// author changes it, and filling the fields at a chapter switch must not.
TEST(ChapterPanel, EveryKeptFieldTheAuthorChangesMarksTheWork)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(chapters()));
    s.show(0);
    TChapterPanel& p = s.panel();
    // Cleared before the switch, so that a mark found afterwards could only come from filling the
    // fields of the second chapter.
    s.w.work().SetModified(false);
    s.show(1);
    EXPECT_FALSE(s.w.work().IsModified()) << "a chapter switch fills the fields without marking the work";

    // The edits are kept as functions so that they run one at a time in the loop. They use keys or
    // a check mark, as a user would, on one control of each kind.
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"tags", [&] { typeText(p.txtChapter_Tags, QStringLiteral("night")); }},
        {"arc", [&] { typeText(p.txtChapter_Arc, QStringLiteral("a")); }},
        {"rating", [&] { typeKey(p.sbRating[0], Qt::Key_PageUp); }},
        {"export when", [&] { p.lbChapter_ExportWhen->item(2)->setCheckState(Qt::Checked); }},
        {"chapter starts", [&] { typeKey(p.deChapter_Starts, Qt::Key_Up); }},
        {"time ends", [&] { typeKey(p.teChapter_Ends, Qt::Key_Up); }},
    };
    for (const auto& [what, edit] : edits) {
        // Cleared before each edit; otherwise the mark left by the first field would hide a later
        // field that fails to set it.
        s.w.work().SetModified(false);
        edit();
        EXPECT_TRUE(s.w.work().IsModified()) << what;
    }
}

TEST(ChapterPanel, TheWheelScrollsThePropertiesPastTheirDropDowns)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(chapters()));
    s.show(0);
    TChapterPanel& p = s.panel();
    // The properties page has to be in front and the window really shown, or the scroll area has
    // no layout and no range to scroll.
    s.w.ui.pcEditor->setCurrentWidget(s.w.ui.tsEditor_Properites);
    s.w.show();
    s.w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.w));
    // A panel shorter than its fields, as on a small screen.
    QScrollArea* area = s.w.ui.sbChapter_Properties;
    // At 160 pixels the fields do not fit, which gives the scroll bar a range; the assertion after
    // the event pass confirms it.
    area->setFixedHeight(160);
    QApplication::processEvents();
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0);
    // The case of interest is a drop-down that the pointer merely passes over, so the box must not
    // have the focus.
    ASSERT_FALSE(p.cboAct->hasFocus());
    const QString act = p.cboAct->currentText();
    const int top = area->verticalScrollBar()->value();

    const QPointF at = QRectF(p.cboAct->rect()).center();
    // An angle of -120 is one notch of the wheel towards the user, which scrolls down.
    QWheelEvent down(at, p.cboAct->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    // The event goes to the drop-down itself, which by default would move to its next entry. The
    // box has to let it pass so that it reaches the scroll area around it.
    QApplication::sendEvent(p.cboAct, &down);
    EXPECT_EQ(p.cboAct->currentText(), act) << "the act under the pointer stays";
    EXPECT_GT(area->verticalScrollBar()->value(), top) << "the panel scrolls";
}
