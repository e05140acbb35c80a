/*
 * Exercises snippet files through the studio's drop-down menu and save action, through the snippet
 * manager, and through the text window, which is also tested by itself. Modal windows are answered
 * by a ScriptedAnswerer: a test queues its steps in the order the windows will open, calls a
 * handler, then compares files, lists and the questions asked. A step is either a bare result,
 * such as 6 for Yes and 7 for No, or a function that first reads or fills the window. Text in the
 * windows has plain line feeds, while a saved snippet has CR LF after each line, the last one
 * included.
 */
#include "chapters/Snippets.h"
#include "chapters/uDLGSnips.h"
#include "chapters/uDLGTextEditor.h"
#include "ChapterToolsTestSupport.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>

namespace {

// Fills a one-line input window and accepts it with 1. The text is captured by value because the
// step runs later, when the temporary passed in is gone. The window it meets must hold a field
// named txtInput, so its place in the queue matters.
ScriptedAnswerer::Step typed(const QString& text)
{
    return [text](platform::ModalRequest& req) {
        req.dialog->findChild<QLineEdit*>(QStringLiteral("txtInput"))->setText(text);
        return platform::ModalAnswer{1, {}};
    };
}

// Answers the text window, replacing its text when `text` is given.
ScriptedAnswerer::Step edited(int result, const QString* text = nullptr, QString* seen = nullptr)
{
    // The capture copies the two pointers, not the strings, so both strings have to outlive the
    // queued step. The memo is read before it is replaced, which gives seen the text the window
    // opened with.
    return [=](platform::ModalRequest& req) {
        auto* memo = req.dialog->findChild<QPlainTextEdit*>(QStringLiteral("memEdit"));
        if (seen)
            *seen = memo->toPlainText();
        // Null leaves the memo as it is, while a pointer to an empty string clears it.
        if (text)
            memo->setPlainText(*text);
        return platform::ModalAnswer{result, {}};
    };
}

QStringList menuTexts(const QMenu& menu)
{
    QStringList out;
    for (const QAction* a : menu.actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

} // namespace

TEST(Snippets, DropDownListsSnipFilesOfAnyCaseAndInsertsThemWithALineBreakEach)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    QMenu& menu = *s.w.findChild<QMenu*>(QStringLiteral("popSnipDropDown"));
    const QString dir = Q(s.w.prefs().Paths.SnipsDir);
    // Without a folder the menu still has to open, with its two commands and the separator.
    QDir(dir).removeRecursively();
    s.tools().popSnipDropDownPopup();
    EXPECT_EQ(menuTexts(menu), (QStringList{QStringLiteral("Manage"), QStringLiteral("Save Selection to Snipet"),
                                            QStringLiteral("-")}));

    QDir().mkpath(dir);
    // writeFile takes a path below the test root, so the length of the root is cut off the front
    // of the absolute path.
    testenv::writeFile(QDir(dir).filePath(QStringLiteral("Greeting.SNIP")).mid(testenv::path(QString()).size()),
                       "Hello there\r\nGeneral");
    testenv::writeFile(QDir(dir).filePath(QStringLiteral("notes.txt")).mid(testenv::path(QString()).size()), "x");
    s.tools().popSnipDropDownPopup();
    // Three fixed entries plus one snippet: the upper-case extension is accepted and the txt file
    // is passed over.
    ASSERT_EQ(menuTexts(menu).size(), 4);
    QAction* item = menu.actions().last();
    EXPECT_EQ(item->text(), QStringLiteral("Greeting"));
    EXPECT_TRUE(item->toolTip().endsWith(QStringLiteral("/Greeting.SNIP")));

    s.editor().SetText("AB");
    s.editor().SetSelStart(1);
    // Cleared first, so that the flag checked below comes from the insertion and not from SetText.
    s.w.work().SetModified(false);
    item->trigger();
    EXPECT_EQ(s.editor().Text(), "AHello there\nGeneral\nB");
    // The insertion starts at 1 and is 11 + 1 + 7 + 1 = 20 positions long, because the CR LF in
    // the file becomes a single line feed.
    EXPECT_EQ(s.editor().SelStart(), 21) << "the caret follows the line break after the last line";
    EXPECT_TRUE(s.w.work().IsModified());

    // A file gone since the menu was built inserts nothing, and the writer is told which.
    QFile::remove(item->toolTip());
    answers.then(0);
    item->trigger();
    EXPECT_EQ(s.editor().Text(), "AHello there\nGeneral\nB");
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_TRUE(answers.texts().join(QLatin1Char('|')).contains(item->toolTip()));
}

TEST(Snippets, SavingTheSelectionCleansTheNameAndStaysInTheFolder)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    s.editor().SetText("Keep this line\nand this");
    s.editor().SetSelStart(0);
    s.editor().SetSelLength(s.editor().TextLength());
    QString seen;
    // The name is asked for first, then the text window opens. The colon and both kinds of slash
    // are dropped from the name while the dots stay; with no separator left, the two dots are just
    // part of a file name.
    answers.then(typed(QStringLiteral("My:Snip\\../one"))).then(edited(1, nullptr, &seen));
    s.tools().actSnipSaveExecute();
    EXPECT_EQ(seen, QStringLiteral("Keep this line\nand this"));
    const QString expected = Q(s.w.prefs().Paths.SnipsDir) + QStringLiteral("MySnip..one.snip");
    ASSERT_TRUE(QFileInfo::exists(expected));
    EXPECT_EQ(testenv::readFile(expected), QByteArray("Keep this line\r\nand this\r\n"));

    // Cancel in the text window writes nothing.
    answers.then(typed(QStringLiteral("Other"))).then(edited(0));
    s.tools().actSnipSaveExecute();
    EXPECT_FALSE(QFileInfo::exists(Q(s.w.prefs().Paths.SnipsDir) + QStringLiteral("Other.snip")));
    EXPECT_TRUE(answers.allAnswered());
}

// A snippet's text is never thrown away by a name typed again: only Yes replaces it.
TEST(Snippets, AnExistingSnippetIsReplacedOnlyOnYes)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    const QString dir = Q(s.w.prefs().Paths.SnipsDir);
    QDir().mkpath(dir);
    const QString taken = dir + QStringLiteral("Taken.snip");
    testenv::writeFile(taken.mid(testenv::path(QString()).size()), "kept text");
    s.editor().SetText("new words");
    s.editor().SetSelStart(0);
    s.editor().SetSelLength(s.editor().TextLength());

    // Saving the selection under the name: No keeps the old snippet, Yes replaces it.
    answers.then(typed(QStringLiteral("Taken"))).then(edited(1)).then(7);
    s.tools().actSnipSaveExecute();
    EXPECT_EQ(testenv::readFile(taken), QByteArray("kept text"));
    EXPECT_TRUE(answers.asked().back().text.contains(QStringLiteral("[Taken] exists already")));
    // When a selection is saved, the question comes last, after the text window. In the manager
    // below it comes before that window opens, so the steps are queued in a different order.
    answers.then(typed(QStringLiteral("Taken"))).then(edited(1)).then(6);
    s.tools().actSnipSaveExecute();
    EXPECT_EQ(testenv::readFile(taken), QByteArray("new words\r\n"));

    // Adding in the manager under the name: No opens the snippet as it is.
    TfrmDLGSnips dlg(S(dir));
    QString seen;
    answers.then(typed(QStringLiteral("Taken"))).then(7).then(edited(0, nullptr, &seen));
    dlg.btnAddClick();
    EXPECT_EQ(seen, QStringLiteral("new words"));
    EXPECT_EQ(testenv::readFile(taken), QByteArray("new words\r\n"));
    EXPECT_EQ(dlg.lbSnips->count(), 1);
    answers.then(typed(QStringLiteral("Taken"))).then(6).then(edited(0, nullptr, &seen));
    dlg.btnAddClick();
    // Yes empties the file before the window opens, so cancelling there leaves an empty snippet
    // and not the old text.
    EXPECT_EQ(seen, QString());
    EXPECT_EQ(testenv::readFile(taken), QByteArray());
    EXPECT_TRUE(answers.allAnswered());
}

TEST(SnippetManager, AddEditRenameAndDelete)
{
    ScriptedAnswerer answers;
    const std::string dir = S(testenv::path(QStringLiteral("Snips/")));
    QDir().mkpath(Q(dir));
    testenv::writeFile(QStringLiteral("Snips/Taken.snip"), "taken");
    TfrmDLGSnips dlg(dir);
    ASSERT_EQ(dlg.lbSnips->count(), 1);

    // A typed extension gives way to ".snip"; the new empty file opens in the editor at once.
    const QString body = QStringLiteral("Line one\nLine two");
    // A marker value: the empty string expected below then shows that the window did open, and
    // with no text.
    QString seen = QStringLiteral("unset");
    answers.then(typed(QStringLiteral("Opening.txt"))).then(edited(1, &body, &seen));
    dlg.btnAddClick();
    EXPECT_EQ(seen, QString());
    EXPECT_EQ(dlg.lbSnips->currentItem()->text(), QStringLiteral("Opening.snip"));
    EXPECT_EQ(testenv::readFile(Q(dir) + QStringLiteral("Opening.snip")), QByteArray("Line one\r\nLine two\r\n"));

    // Renaming onto an existing name fails and keeps the row.
    answers.then(typed(QStringLiteral("Taken"))).then(1);
    // The extension is added to the typed name before the rename is tried, as the message shows.
    // The queued 1 dismisses that message.
    dlg.btnRenameClick();
    EXPECT_EQ(answers.asked().back().text.contains(QStringLiteral("Failed to rename (Opening.snip) to (Taken.snip)!")), true);
    EXPECT_EQ(dlg.lbSnips->currentItem()->text(), QStringLiteral("Opening.snip"));
    answers.then(typed(QStringLiteral("Prologue")));
    dlg.btnRenameClick();
    EXPECT_EQ(dlg.lbSnips->currentItem()->text(), QStringLiteral("Prologue.snip"));
    EXPECT_TRUE(QFileInfo::exists(Q(dir) + QStringLiteral("Prologue.snip")));

    // A file removed behind the list is reported by Edit.
    QFile::remove(Q(dir) + QStringLiteral("Prologue.snip"));
    answers.then(1);
    dlg.btnEditClick();
    EXPECT_TRUE(answers.asked().back().text.endsWith(QStringLiteral("Prologue.snip - Missing!")));

    dlg.lbSnips->setCurrentRow(0);
    answers.then(7);
    dlg.btnDeleteClick();
    EXPECT_TRUE(QFileInfo::exists(Q(dir) + QStringLiteral("Taken.snip")));
    answers.then(6);
    dlg.btnDeleteClick();
    EXPECT_FALSE(QFileInfo::exists(Q(dir) + QStringLiteral("Taken.snip")));
    // Deleting removes just the row of the deleted file. Prologue.snip is still listed although
    // its file is gone, so the folder is not read again at this point.
    EXPECT_EQ(dlg.lbSnips->count(), 1);
    EXPECT_TRUE(answers.allAnswered());
}

// The return value tells whether the list was replaced. A result of 0 drops even a changed memo,
// while 1 splits the memo into one entry per line.
TEST(TextEditorWindow, EditStringsKeepsTheListOnCancelAndTakesTheMemoOnOk)
{
    ScriptedAnswerer answers;
    std::vector<std::string> list = {"alpha", "beta"};
    const QString changed = QStringLiteral("gamma\ndelta");
    const QString empty;
    answers.then(edited(0, &changed));
    EXPECT_FALSE(EditStrings(&list, "", "Values"));
    EXPECT_EQ(list, (std::vector<std::string>{"alpha", "beta"}));
    QString seen;
    answers.then(edited(1, &changed, &seen));
    EXPECT_TRUE(EditStrings(&list, "", "Values"));
    EXPECT_EQ(seen, QStringLiteral("alpha\nbeta"));
    EXPECT_EQ(list, (std::vector<std::string>{"gamma", "delta"}));
    // An emptied memo has to give a list without entries, not a list holding one empty string.
    answers.then(edited(1, &empty));
    EditStrings(&list, "", "Values");
    EXPECT_TRUE(list.empty());
}

TEST(TextEditorWindow, SaveOnANewDocumentAsksForANameAndNewAnsweredNoKeepsTheText)
{
    ScriptedAnswerer answers;
    TfrmDLGTextEditor dlg;
    dlg.memEdit->setPlainText(QStringLiteral("draft"));
    answers.then(7);
    dlg.actFileNewExecute();
    EXPECT_EQ(dlg.memEdit->toPlainText(), QStringLiteral("draft"));

    const QString target = testenv::path(QStringLiteral("draft"));
    answers.then(1, target);
    EXPECT_TRUE(dlg.actFileSaveExecute());
    EXPECT_EQ(answers.asked().back().kind, platform::ModalKind::SaveFile);
    // The chosen path has no extension, so .txt is added both on disk and in FileName. The text is
    // written as it stands, without the final line break that a saved snippet gets.
    EXPECT_EQ(testenv::readFile(target + QStringLiteral(".txt")), QByteArray("draft"));
    EXPECT_EQ(dlg.FileName, S(target) + ".txt");

    // A second Save writes to the same file without asking; a failed write says so.
    dlg.memEdit->setPlainText(QStringLiteral("final"));
    EXPECT_TRUE(dlg.actFileSaveExecute());
    EXPECT_EQ(testenv::readFile(target + QStringLiteral(".txt")), QByteArray("final"));
    // A plain file standing where the path needs a folder makes the write fail, and the queued 1
    // closes the message about it.
    testenv::writeFile(QStringLiteral("plain"), "a file");
    dlg.FileName = S(testenv::path(QStringLiteral("plain/inside.txt")));
    answers.then(1);
    EXPECT_FALSE(dlg.actFileSaveExecute());
    EXPECT_TRUE(answers.allAnswered());
}

TEST(TextEditorWindow, EditTextFileOfAMissingFileOpensNoWindow)
{
    ScriptedAnswerer answers;
    answers.then(1);
    EditTextFile(S(testenv::path(QStringLiteral("nowhere.txt"))), "", "Edit");
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_NE(answers.asked().front().name, QStringLiteral("frmDLGTextEditor")) << "only the warning";
}
