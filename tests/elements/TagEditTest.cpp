/*
 * Drives the tag editor both ways it is used: through EditTagList and EditWordField, which open it
 * as a modal request and return a comma-separated line, and as a dialog built directly that gets
 * its clicks and key presses from the test. For the first way a scripted step has to be queued
 * before the call; it records the rows, may edit them, and gives the answer. Settings come from a
 * file in the test folder, which holds the global tag cloud for the one test that needs it.
 */
#include "elements/uDLGTagEdit.h"
#include "core/uBigIni.h"
#include "elements/InputAnswers.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Copies the texts in list order, blank rows included, so tests compare what is shown and not the
// joined line.
QStringList rows(const TfrmDLGTagEdit& dlg)
{
    QStringList out;
    for (int i = 0; i < dlg.lbTags->count(); ++i)
        out << dlg.lbTags->item(i)->text();
    return out;
}

// Answers the editor with `result` after recording its rows and running `edit` on it.
ScriptedAnswerer::Step onEditor(QStringList& shown, int result, std::function<void(TfrmDLGTagEdit&)> edit = {})
{
    // `shown` is captured by reference and has to outlive the step, while `result` and `edit` are
    // copied. The cast is to a reference, so a window of another type throws instead of giving
    // null. An empty `edit` is skipped.
    return [&shown, result, edit](platform::ModalRequest& req) {
        auto& dlg = dynamic_cast<TfrmDLGTagEdit&>(*req.dialog);
        shown = rows(dlg);
        if (edit)
            edit(dlg);
        return platform::ModalAnswer{result, {}};
    };
}

// Sends one key press for each character, as typing would, so that the field's own handling of
// input takes part. Calling setText would bypass it.
void type(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// A settings file of the test's own, without a global tag cloud unless a test writes one.
std::string settingsFile() { return S(testenv::path(QStringLiteral("Quillaro.cfg"))); }

void pressEnter(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

} // namespace

TEST(TagEdit, SplitsTrimsAndJoinsOnOk)
{
    ScriptedAnswerer answers;
    QStringList shown;
    answers.then(onEditor(shown, 1));
    // Splitting at the commas gives " a ", " b ", "", " c " and " ". Trimming leaves the second
    // comma pair and the end with nothing, and those pieces are dropped, which makes three rows.
    EXPECT_EQ(EditTagList(" a , b ,, c , ", TBigIniFile(settingsFile())), "a,b,c");
    EXPECT_EQ(shown, (QStringList{"a", "b", "c"}));

    answers.then(onEditor(shown, 1));
    EXPECT_EQ(EditTagList("Dup,dup,Dup", TBigIniFile(settingsFile())), "Dup,dup,Dup") << "case and duplicates handed in are kept";

    answers.then(onEditor(shown, 1));
    EXPECT_EQ(EditTagList("", TBigIniFile(settingsFile())), "");
    EXPECT_TRUE(shown.isEmpty());
}

// The step empties the list before cancelling, yet the line comes back with its blanks and empty
// pieces. On cancel the result is the text handed in, not a line joined again from the rows.
TEST(TagEdit, CancelReturnsTheLineAsHandedIn)
{
    ScriptedAnswerer answers;
    QStringList shown;
    answers.then(onEditor(shown, 0, [](TfrmDLGTagEdit& dlg) { dlg.lbTags->clear(); }));
    EXPECT_EQ(EditTagList(" a ,, b ,", TBigIniFile(settingsFile())), " a ,, b ,");
    answers.then(onEditor(shown, 0));
    EXPECT_EQ(EditWordField("x,,y"), "x,,y");
}

TEST(TagEdit, WordFieldKeepsBlankRowsButDropsThemOnOk)
{
    ScriptedAnswerer answers;
    QStringList shown;
    QString title;
    answers.then(onEditor(shown, 1, [&title](TfrmDLGTagEdit& dlg) { title = dlg.windowTitle(); }));
    // The blank piece between the commas is shown as a row of its own, unlike in the tag list, but
    // is left out when the rows are joined.
    EXPECT_EQ(EditWordField("a,,b"), "a,b");
    EXPECT_EQ(shown, (QStringList{"a", "", "b"}));
    EXPECT_EQ(title, "Word Field Editor");
}

TEST(TagEdit, TypedTagsAreCapitalsAndNoDuplicates)
{
    ScriptedAnswerer answers;
    const TBigIniFile settings(settingsFile());
    TfrmDLGTagEdit dlg(&settings);
    dlg.SetLine("Fantasy", true);
    // Shown without a modal request, so the test can go on sending keys and check afterwards that
    // the window is still visible.
    dlg.show();
    type(dlg.txtTag, "fantasy");
    EXPECT_EQ(dlg.txtTag->text(), "FANTASY");
    pressEnter(dlg.txtTag);
    EXPECT_EQ(rows(dlg), QStringList{"Fantasy"}) << "a tag already listed in any case is not added";
    // The refused tag stays in the field, whereas an added one clears it, as the "NOIR" case below
    // shows.
    EXPECT_EQ(dlg.txtTag->text(), "FANTASY");

    dlg.txtTag->clear();
    type(dlg.txtTag, "noir");
    pressEnter(dlg.txtTag);
    EXPECT_EQ(rows(dlg), (QStringList{"Fantasy", "NOIR"}));
    EXPECT_TRUE(dlg.txtTag->text().isEmpty());

    pressEnter(dlg.txtTag);
    EXPECT_EQ(dlg.lbTags->count(), 2) << "Enter in an empty field adds nothing";
    EXPECT_TRUE(dlg.isVisible()) << "Enter does not close the window";
    EXPECT_EQ(dlg.Line(), "Fantasy,NOIR");
}

TEST(TagEdit, RenameAndRemove)
{
    ScriptedAnswerer answers;
    const TBigIniFile settings(settingsFile());
    TfrmDLGTagEdit dlg(&settings);
    dlg.SetLine("one,two,three", true);

    dlg.btnTag_EditClick(); // no current row: nothing is asked
    dlg.lbTags->setCurrentRow(1);
    QString offered;
    // The first answer renames row 1 and records the text the input offered, which is the row's
    // old "two". The second gives an empty text, which must not blank the row.
    answers.then(typeInput(QStringLiteral("Second"), &offered)).then(typeInput(QString()));
    dlg.btnTag_EditClick();
    dlg.btnTag_EditClick(); // an empty text leaves the row
    EXPECT_EQ(dlg.Line(), "one,Second,three");
    EXPECT_EQ(offered, "two");

    // Renaming left row 1 current and selected. It has to be deselected first, or it would be
    // deleted with rows 0 and 2.
    dlg.lbTags->clearSelection();
    dlg.lbTags->item(0)->setSelected(true);
    dlg.lbTags->item(2)->setSelected(true);
    // 7 declines and 6 confirms. The same selection is used for both clicks, so declining must
    // leave it as it was.
    answers.then(7).then(6);
    dlg.btnTag_DeleteClick();
    EXPECT_EQ(dlg.Line(), "one,Second,three") << "No keeps every row";
    dlg.btnTag_DeleteClick();
    EXPECT_EQ(dlg.Line(), "Second");
    EXPECT_TRUE(answers.allAnswered());
    // Two renames and two deletions make four requests, which also shows that the edit click
    // without a current row asked nothing.
    EXPECT_EQ(answers.asked().size(), 4u);
}

TEST(TagEdit, GlobalTagsButtonAddsTheTickedCloudTagsNotListedYet)
{
    {
        // The inner block writes the cloud out and lets go of this object before EditTagList gets
        // a settings object newly made from the same file.
        TBigIniFile settings(settingsFile());
        settings.WriteNumberedList("GlobalTagCloud", {"NIGHT", "HORROR", "GHOST"});
        ASSERT_TRUE(settings.UpdateFile());
    }
    // Makes a step for the tag selector: it ticks the rows whose text is in `tags` and answers
    // with `result`. The list is found by its object name, so the step doesn't need the dialog's
    // type.
    const auto tick = [](const QStringList& tags, int result) {
        return [tags, result](platform::ModalRequest& req) {
            EXPECT_EQ(req.caption, QStringLiteral("Quillaro :: Tags"));
            auto* list = req.dialog->findChild<QListWidget*>(QStringLiteral("lbTags"));
            for (int i = 0; list && i < list->count(); ++i)
                if (tags.contains(list->item(i)->text()))
                    list->item(i)->setCheckState(Qt::Checked);
            return platform::ModalAnswer{result, {}};
        };
    };
    ScriptedAnswerer answers;
    QStringList shown;
    // The editor step comes first and stays running while its two clicks each open a selector, so
    // the two `tick` steps are used up inside it. The first is cancelled with GHOST ticked. The
    // second is accepted with GHOST and NIGHT; NIGHT matches the listed "Night", so just GHOST is
    // appended.
    answers.then(onEditor(shown, 1, [](TfrmDLGTagEdit& dlg) {
               EXPECT_TRUE(dlg.btnGlobalTags->isEnabled());
               dlg.btnGlobalTags->click();
               dlg.btnGlobalTags->click();
           }))
        .then(tick({"GHOST"}, 0))
        .then(tick({"GHOST", "NIGHT"}, 1));
    EXPECT_EQ(EditTagList("Night", TBigIniFile(settingsFile())), "Night,GHOST")
        << "a cancelled selector adds nothing; a tag listed in another case is not added again";
    EXPECT_TRUE(answers.allAnswered());
}
