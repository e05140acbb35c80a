/*
 * Drives the spelling-choice dialog over a word list loaded from a small dictionary in the test
 * folder. Tests of ChooseSpelling let it open its own modal dialog, which the steps queued in a
 * ScriptedAnswerer answer in order, so each step has to be queued before the call that needs it.
 * The other tests build the dialog directly, give it a word and work its list or button, reading
 * the outcome from result(), the word list and the custom dictionary file.
 */
#include "core/WordLists.h"
#include "chapters/uDLGWordSelect.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Only the path of the custom dictionary is handed over and no file is written there, so loading
// has to succeed while it does not exist.
TWordLists loadedLists(const QString& customName = QStringLiteral("Custom.dict"))
{
    const QString main = testenv::writeFile(QStringLiteral("Quillaro.dict"), "Pfister\r\nhouse\r\nPfyster\r\nBister\r\n");
    TWordLists lists(S(main), S(testenv::path(customName)));
    EXPECT_TRUE(lists.LoadUserDictionary());
    return lists;
}

// Answers the dialog after selecting row `row` of its list (-1: none).
ScriptedAnswerer::Step pickRow(int row, int result, QStringList* shown = nullptr, bool* wordFieldEnabled = nullptr)
{
    // The lambda copies the two pointers, not what they point to, so the caller's variables must
    // outlive the dialog being answered.
    return [=](platform::ModalRequest& req) {
        auto* list = req.dialog->findChild<QListWidget*>(QStringLiteral("lbWords"));
        auto* word = req.dialog->findChild<QLineEdit*>(QStringLiteral("txtToCheck"));
        if (shown) {
            for (int i = 0; i < list->count(); ++i) shown->append(list->item(i)->text());
            // Put in front after the rows are appended, so the list reads: word asked about, then
            // the rows from top to bottom.
            shown->prepend(word->text());
        }
        if (wordFieldEnabled) *wordFieldEnabled = word->isEnabled();
        if (row >= 0) list->setCurrentRow(row);
        return platform::ModalAnswer{result, {}};
    };
}

} // namespace

TEST(WordSelectDialog, OffersSoundAlikesAndReturnsTheChosenRow)
{
    TWordLists lists = loadedLists();
    ScriptedAnswerer answers;
    QStringList shown;
    bool enabled = true;
    answers.then(pickRow(1, QDialog::Accepted, &shown, &enabled))
        .then(pickRow(-1, QDialog::Accepted))
        .then(pickRow(0, QDialog::Rejected));

    std::string replacement;
    ASSERT_TRUE(ChooseSpelling(lists, "Pfistr", replacement));
    EXPECT_EQ(replacement, "Pfyster");
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Pfistr"), QStringLiteral("Pfister"), QStringLiteral("Pfyster")}));
    EXPECT_FALSE(enabled);
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Possible Spellings"));

    replacement.clear();
    EXPECT_FALSE(ChooseSpelling(lists, "Pfistr", replacement)); // OK without a row
    EXPECT_FALSE(ChooseSpelling(lists, "Pfistr", replacement)); // Cancel
    EXPECT_TRUE(replacement.empty());
}

TEST(WordSelectDialog, DoubleClickPressesOk)
{
    TWordLists lists = loadedLists();
    TfrmDLGWordSelect dlg(lists);
    dlg.SetWord("Pfistr");
    dlg.lbWords->setCurrentRow(0);
    // The signal is emitted by hand on a dialog that was never shown; result() alone tells whether
    // it was accepted.
    Q_EMIT dlg.lbWords->itemDoubleClicked(dlg.lbWords->item(0));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.SelectedWord(), "Pfister");
}

TEST(WordSelectDialog, AddButtonAsksAddsLowerCasedAndCancels)
{
    TWordLists lists = loadedLists();
    ScriptedAnswerer answers;
    answers.then(QMessageBox::No).then(QMessageBox::Yes);
    TfrmDLGWordSelect dlg(lists);
    dlg.SetWord("Zorblax");
    // A new QDialog already has the result Rejected (0), so -1 is set to make a later Rejected
    // prove that the button closed the dialog.
    dlg.setResult(-1);

    dlg.btnAddToDict->click(); // No: nothing added, the dialog stays
    EXPECT_FALSE(lists.Contains("zorblax"));
    EXPECT_EQ(dlg.result(), -1);

    dlg.btnAddToDict->click();
    EXPECT_EQ(answers.asked()[1].text, QStringLiteral("Add [Zorblax] to dictionary?"));
    EXPECT_EQ(testenv::readFile(testenv::path(QStringLiteral("Custom.dict"))), QByteArray("zorblax\r\n"));
    EXPECT_TRUE(lists.Contains("zorblax"));
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_TRUE(answers.allAnswered());
}

TEST(WordSelectDialog, WordThatCannotBeStoredIsReportedAndTheDialogStaysOpen)
{
    // A regular file stands where the dictionary's folder would have to be, so the word cannot be
    // written.
    testenv::writeFile(QStringLiteral("blocker"), "not a folder");
    TWordLists lists = loadedLists(QStringLiteral("blocker/Custom.dict"));
    ScriptedAnswerer answers;
    answers.then(QMessageBox::Yes).then(QMessageBox::Ok);
    TfrmDLGWordSelect dlg(lists);
    dlg.SetWord("Zorblax");
    dlg.setResult(-1);
    dlg.btnAddToDict->click();
    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_TRUE(answers.asked()[1].text.contains(testenv::path(QStringLiteral("blocker/Custom.dict"))))
        << answers.asked()[1].text.toStdString();
    EXPECT_FALSE(lists.Contains("zorblax"));
    EXPECT_EQ(dlg.result(), -1);
}
