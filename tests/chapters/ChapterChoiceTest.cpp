// Choosing a chapter in the chapter list as the author does it: with the mouse and the keys.
#include "ChapterWindowSupport.h"

#include "window/HeaderBar.h"
#include "chapters/ChapterEditor.h"
#include "reports/ReportsFront.h"

#include <QAction>
#include <QApplication>
#include <QStackedWidget>
#include <QTest>

namespace {

constexpr int kEditorPage = 0;
constexpr int kHelpPage = 5;

std::vector<TTestChapter> threeChapters()
{
    return {{testGuid(1), {"Alpha text."}, "Title=Alpha\r\n"},
            {testGuid(2), {"Beta text here."}, "Title=Beta\r\n"},
            {testGuid(3), {"Gamma."}, "Title=Gamma\r\n"}};
}

void clickRow(ChapterWindow& s, int i)
{
    const QRect r = s.list().visualItemRect(s.row(i));
    QTest::mouseClick(s.list().viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

// Opens the help page as F1 does; the test folder has no help contents, which the command says.
void openHelp(ChapterWindow& s)
{
    ScriptedAnswerer answers;
    answers.then(1);
    QTest::keyClick(&s.w, Qt::Key_F1);
    ASSERT_TRUE(answers.allAnswered());
    ASSERT_EQ(s.w.ui.nbProject->currentIndex(), kHelpPage);
}

} // namespace

// After F1 the help page stands in front of the editor: a chapter chosen in the list brings its
// text to the front, and Escape on the help page goes back to the editor.
TEST(ChapterChoice, AChosenChapterAndEscapeLeaveTheHelpPageForTheEditor)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(threeChapters()));
    s.w.show();
    s.w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.w));
    s.show(0);

    openHelp(s);
    clickRow(s, 1);
    EXPECT_EQ(s.w.ui.nbProject->currentIndex(), kEditorPage);
    EXPECT_EQ(s.w.ui.rtfEditor->Text(), "Beta text here.");
    EXPECT_TRUE(s.w.action(QStringLiteral("actEditorContent"))->isChecked());

    // The keys of the list choose too.
    openHelp(s);
    s.list().setFocus();
    QTest::keyClick(&s.list(), Qt::Key_Down);
    EXPECT_EQ(s.w.ui.nbProject->currentIndex(), kEditorPage);
    EXPECT_EQ(s.w.ui.rtfEditor->Text(), "Gamma.");

    openHelp(s);
    QTest::keyClick(&s.w, Qt::Key_Escape);
    EXPECT_EQ(s.w.ui.nbProject->currentIndex(), kEditorPage);
    EXPECT_TRUE(s.w.action(QStringLiteral("actEditorContent"))->isChecked());
    EXPECT_EQ(s.w.ui.rtfEditor->Text(), "Gamma.") << "the chapter shown before";

    // Elsewhere Escape leaves the page alone.
    s.w.action(QStringLiteral("actEditorCharacters"))->trigger();
    QTest::keyClick(&s.w, Qt::Key_Escape);
    EXPECT_EQ(s.w.ui.nbProject->currentIndex(), 1);
}

// A click below the last chapter keeps the shown chapter selected, with its commands and counts.
TEST(ChapterChoice, AClickOnTheEmptyPartOfTheListKeepsTheShownChapter)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(threeChapters()));
    s.w.show();
    s.w.resize(1000, 700);
    s.show(1);
    const QRect last = s.list().visualItemRect(s.row(2));
    const QPoint below(last.center().x(), last.bottom() + 40);
    ASSERT_LT(below.y(), s.list().viewport()->height());
    ASSERT_EQ(s.list().itemAt(below), nullptr);

    QTest::mouseClick(s.list().viewport(), Qt::LeftButton, Qt::NoModifier, below);
    QTest::mouseDClick(s.list().viewport(), Qt::LeftButton, Qt::NoModifier, below);
    ASSERT_EQ(s.list().selectedItems().size(), 1);
    EXPECT_EQ(s.list().selectedItems().front(), s.row(1));
    EXPECT_EQ(s.w.chapters().selectedChapterRow(), s.row(1));
    EXPECT_EQ(s.w.CurrentChapterIndex, 1);

    s.w.tmrUpdateControlsTimer();
    EXPECT_TRUE(s.w.action(QStringLiteral("actFormatBold"))->isEnabled());
    s.w.reports().tmrUpdateCountsTimer();
    EXPECT_EQ(s.w.ui.hdrChapter->sectionText(2), QStringLiteral("3")) << "the shown chapter's words";
}
