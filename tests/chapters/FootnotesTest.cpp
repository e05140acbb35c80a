/*
 * Checks a chapter's footnotes from the list of definitions to the mark in the text. The list is
 * filled when a chapter is shown and written back when another takes its place, so the tests
 * switch chapters before they read the project file. Adding, deleting and clearing ask the writer
 * first, and their answers have to be queued before the action runs, in the order of the
 * questions.
 */
#include "chapters/ChapterToolDialogs.h"
#include "ChapterToolsTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Flattens the first two columns of each row into "name=definition", so that a whole list can be
// compared in one go, order included.
QStringList rows(const QTreeWidget& lv)
{
    QStringList out;
    for (int i = 0; i < lv.topLevelItemCount(); ++i)
        out << lv.topLevelItem(i)->text(0) + QLatin1Char('=') + lv.topLevelItem(i)->text(1);
    return out;
}

ScriptedAnswerer::Step define(const QString& text)
{
    // The text is captured by value, since the step runs later, when the dialog opens and the
    // caller's string may be gone. The field is looked up by its object name and has to exist; the
    // 1 returned accepts the dialog.
    return [text](platform::ModalRequest& req) {
        req.dialog->findChild<QLineEdit*>(QStringLiteral("memDefinition"))->setText(text);
        return platform::ModalAnswer{1, {}};
    };
}

} // namespace

TEST(Footnotes, LoadDeleteAndSwitchKeepEachDefinitionUnderItsNumber)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    QTreeWidget& lv = *s.tools().lvFootnotes;
    EXPECT_EQ(rows(lv), (QStringList{QStringLiteral("Footnote 01=First note"),
                                     QStringLiteral("Footnote 02=Second [I]note[/I]"),
                                     QStringLiteral("Footnote 03=Third note")}))
        << "a definition of blanks is no row";

    // Exactly one row must be selected, because the question names the number of selected rows.
    lv.clearSelection();
    lv.topLevelItem(1)->setSelected(true);
    answers.then(6);
    s.tools().actFootnoteDeleteExecute();
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("Okay to delete [1] items?"));

    // The switch to another chapter and back writes the list and reads it again.
    s.show(1);
    EXPECT_EQ(lv.topLevelItemCount(), 0);
    s.show(0);
    EXPECT_EQ(rows(lv), (QStringList{QStringLiteral("Footnote 01=First note"), QStringLiteral("Footnote 03=Third note")}));
    EXPECT_EQ(s.w.work().ProjectIni->ReadString(kArrival, "Footnote1", "<none>"), "");
    EXPECT_EQ(s.w.work().ProjectIni->ReadString(kArrival, "Footnote2", ""), "Third note");

    // Adding now would take number 03, which is taken.
    answers.then(define(QStringLiteral("Another"))).then(1);
    s.tools().actFootnoteAddExecute();
    EXPECT_TRUE(answers.texts().join(QLatin1Char('|')).contains(QStringLiteral("You already have a definition for that footnote!")));
    EXPECT_EQ(lv.topLevelItemCount(), 2);

    // Clear answered No keeps every row; Yes empties the list.
    answers.then(7);
    s.tools().actFootnoteClearExecute();
    EXPECT_EQ(lv.topLevelItemCount(), 2);
    answers.then(6);
    s.tools().actFootnoteClearExecute();
    EXPECT_EQ(lv.topLevelItemCount(), 0);
    EXPECT_TRUE(answers.allAnswered());
}

TEST(Footnotes, TheTwentyFirstIsRefused)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    answers.then(6);
    s.tools().actFootnoteClearExecute();
    // All twenty answers are queued first and used in the same order, so row 19 must hold "Note
    // 20".
    for (int i = 1; i <= 20; ++i)
        answers.then(define(QStringLiteral("  Note %1  ").arg(i)));
    for (int i = 1; i <= 20; ++i)
        s.tools().actFootnoteAddExecute();
    QTreeWidget& lv = *s.tools().lvFootnotes;
    ASSERT_EQ(lv.topLevelItemCount(), 20);
    EXPECT_EQ(lv.topLevelItem(19)->text(0), QStringLiteral("Footnote 20"));
    EXPECT_EQ(lv.topLevelItem(19)->text(1), QStringLiteral("Note 20")) << "trimmed";

    // Only an answer for the message is queued: the limit is checked before the dialog would open.
    answers.then(1);
    s.tools().actFootnoteAddExecute();
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("Cannot have more than 20 Footnotes!"));
    EXPECT_EQ(lv.topLevelItemCount(), 20);
    s.show(1);
    EXPECT_EQ(s.w.work().ProjectIni->ReadString(kArrival, "Footnote19", ""), "Note 20") << "committed by the switch";
}

// The number to insert comes from the action passed in. In "The ship sailed." the word covers 4 to
// 7 with a blank at 3 and at 8, so the rows select it alone, with one blank and with both, and the
// mark still has to sit right behind the last letter.
TEST(Footnotes, TheMarkFollowsTheSelectedWordAndNotItsBlank)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    QAction* fn07 = s.w.action(QStringLiteral("actFootnote07"));
    struct Case {
        int start, length;
        std::string expected;
    };
    const Case cases[] = {
        {4, 4, "The ship[FN07] sailed."},  // "ship"
        {4, 5, "The ship[FN07] sailed."},  // "ship " keeps its blank after the mark
        {3, 6, "The ship[FN07] sailed."},  // " ship " loses a blank on either side
        {4, 0, "The [FN07]ship sailed."},  // at the caret
    };
    for (const Case& c : cases) {
        s.editor().SetText("The ship sailed.");
        s.editor().SetSelStart(c.start);
        s.editor().SetSelLength(c.length);
        s.tools().actFootnoteInsertExecute(fn07);
        EXPECT_EQ(s.editor().Text(), c.expected) << c.start << "+" << c.length;
    }
}

// A footnote is chosen first, so the blank definition alone keeps OK disabled. The button is
// brought up to date in the timer handler, which the test has to call after each change. The bold
// tags go round "bold" and leave the selected blank outside.
TEST(Footnotes, DialogWrapsTheSelectionAndNeedsADefinition)
{
    TfrmDLGFootnote dlg;
    dlg.cboFootnote->setCurrentIndex(0);
    dlg.memDefinition->setText(QStringLiteral("   "));
    dlg.tmrUpdateTimer();
    EXPECT_FALSE(dlg.btnOK->isEnabled());

    dlg.memDefinition->setText(QStringLiteral("A bold word here"));
    dlg.memDefinition->setSelection(2, 5); // "bold "
    dlg.btnBold->click();
    EXPECT_EQ(dlg.memDefinition->text(), QStringLiteral("A [B]bold[/B] word here"));
    dlg.tmrUpdateTimer();
    EXPECT_TRUE(dlg.btnOK->isEnabled());
}
