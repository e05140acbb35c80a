/*
 * Tests the editor for the numbered lists in the settings file by running it modally with scripted
 * answers and reading the file back. A test first calls the editList that takes an answerer, which
 * stores the starting list and queues the work to do in the window. It then queues the answers to
 * the boxes this work raises, and last calls the editList that takes a caption, which opens the
 * window and runs everything. The editor is itself the first window answered, so asked()[0] is the
 * editor and its questions start at index 1.
 */
#include "core/FileFilters.h"
#include "core/uBigIni.h"
#include "window/uDLGMRU.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "harness/QtPrint.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::ModalAnswer;
using platform::ModalRequest;
using Step = ScriptedAnswerer::Step;

std::string settingsFile() { return S(testenv::path(QStringLiteral("Quillaro.ini"))); }

const char* const kSection = "OrgTypeMRU";

// Reads through a fresh document, so it sees what reached the disk and not what an open document
// still holds.
TStrings storedList()
{
    TStrings list;
    TBigIniFile(settingsFile()).ReadNumberedList(kSection, list);
    return list;
}

// The settings document of the editor open now, which the session's other commands write too.
TBigIniFile*& openDocument()
{
    // Handed out by reference so that editList can set and clear it. It is null except while an
    // editor is open.
    static TBigIniFile* doc = nullptr;
    return doc;
}

// The editor over the settings document read as it stands.
void editList(const std::string& caption, const std::string& section)
{
    // The document lives on this function's stack. The pointer to it is valid during the modal
    // call and cleared right after, so no later step can reach a document that is gone.
    TBigIniFile ini(settingsFile());
    openDocument() = &ini;
    EditMRUList(ini, caption, section);
    openDocument() = nullptr;
}

// The check on UpdateFile ends this helper if it fails, but not the test that called it.
void storeList(const TStrings& list)
{
    TBigIniFile ini(settingsFile());
    ini.WriteNumberedList(kSection, list);
    ASSERT_TRUE(ini.UpdateFile());
}

// The list editor as shown: `act` works on it like a user, then the window ends with `result`.
Step onEditor(std::function<void(TfrmDLGMRU&)> act, int result = 1)
{
    // Both values are captured by copy because the step runs later, after onEditor has returned.
    // If another window is open, the cast gives null: the expectation fails, the action is skipped
    // and an answer is still returned, so the run ends. An ASSERT would not compile here, as the
    // function returns a value.
    return [act, result](ModalRequest& req) {
        auto* dlg = qobject_cast<TfrmDLGMRU*>(req.dialog);
        EXPECT_NE(dlg, nullptr);
        if (dlg)
            act(*dlg);
        return ModalAnswer{result, QString()};
    };
}

// Types `text` into the input box and answers OK.
Step typeInput(const QString& text)
{
    // The field is found by its object name, so the step fits any box with a "txtInput" and needs
    // no dialog type.
    return [text](ModalRequest& req) {
        auto* edit = req.dialog->findChild<QLineEdit*>(QStringLiteral("txtInput"));
        EXPECT_NE(edit, nullptr);
        if (edit)
            edit->setText(text);
        return ModalAnswer{1, QString()};
    };
}

// Replaces the selection and leaves the current row alone. A test that presses Edit therefore also
// sets the current row, with the Current flag, which moves it without touching the selection. Each
// row must exist, since item() gives null for one that does not.
void select(TfrmDLGMRU& dlg, std::initializer_list<int> rows)
{
    dlg.lbMRU->clearSelection();
    for (int r : rows)
        dlg.lbMRU->item(r)->setSelected(true);
}

// Prepares and does not open anything: the action waits in the queue until the other editList
// runs. Called first in a test, it puts the editor ahead of the answers to its questions.
void editList(ScriptedAnswerer& answers, const TStrings& before, std::function<void(TfrmDLGMRU&)> act, int result = 1)
{
    storeList(before);
    answers.then(onEditor(std::move(act), result));
}

} // namespace

// Counts the times the list's sideways scroll bar is shown or hidden. Past a limit it takes the bar
// away, so that a bar coming and going for ever fails the test instead of hanging it.
class VisibilityChanges : public QObject {
public:
    explicit VisibilityChanges(QListWidget& list) : list_(list) {}
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Other events stop at the type test and are not counted. The limit is compared with ==,
        // so the policy is set once: taking the bar away hides it, which comes back here as event
        // 101 and must not set it again.
        if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && ++count == 100)
            list_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The base class returns false, so the bar still handles each event as usual.
        return QObject::eventFilter(watched, e);
    }

private:
    QListWidget& list_;
};

// The list can always be scrolled sideways over long paths, and the window settles once shown: a
// scroll bar that came and went with every layout pass kept the window from taking any click.
TEST(MRUEditor, ShownWindowSettlesWithItsSidewaysScrollRange)
{
    // Neither an empty list nor one short entry is wide enough to need scrolling, so the range
    // found below cannot come from the entries.
    for (const QStringList& entries : {QStringList{}, QStringList{QStringLiteral("short")}}) {
        SCOPED_TRACE(entries.join(QLatin1Char(',')).toStdString());
        TfrmDLGMRU dlg;
        dlg.lbMRU->addItems(entries);
        QScrollBar* bar = dlg.lbMRU->horizontalScrollBar();
        VisibilityChanges changes(*dlg.lbMRU);
        // Installed before the window is shown, so that the bar's first appearance is counted too.
        bar->installEventFilter(&changes);
        dlg.show();
        // A fixed number of passes rather than waiting for quiet, which would never come if the
        // layout kept changing.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_LE(changes.count, 1);
        EXPECT_TRUE(bar->isVisible());
        // The bar's maximum plus the visible width is the full width that can be scrolled over, so
        // the check holds for any window size: with 400 visible, the maximum must be at least
        // 2100.
        EXPECT_GE(bar->maximum() + dlg.lbMRU->viewport()->width(), 2500);
        bar->removeEventFilter(&changes);
    }
}

TEST(MRUEditor, AddTrimsAndRefusesBlanksAndDuplicates)
{
    ScriptedAnswerer answers;
    // These clicks happen when the window opens further down. Each one raises an input box that
    // takes the next of the answers queued after this call.
    editList(answers, {"Guild"}, [](TfrmDLGMRU& dlg) {
        dlg.btnAdd->click(); // blanks only
        dlg.btnAdd->click(); // "guild" is there already as "Guild"
        dlg.btnAdd->click();
        dlg.btnAdd->click(); // cancelled
    });
    // Four answers for four clicks: a refused blank or duplicate raises no message, as one would
    // take the answer meant for the next click.
    answers.then(typeInput(QStringLiteral("   ")))
        .then(typeInput(QStringLiteral("guild")))
        .then(typeInput(QStringLiteral("  Secret Society  ")))
        .then(2);
    editList("Organisation types", kSection);
    EXPECT_EQ(storedList(), (TStrings{"Guild", "Secret Society"}));
    // The window keeps its own title whatever the caller calls the list; the prompt carries it.
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Most Recently Used Editor"));
    EXPECT_EQ(answers.asked()[1].caption, QStringLiteral("Most Recently Used Editor"));
    EXPECT_EQ(answers.asked()[1].text.trimmed(), QStringLiteral("Enter Item :"));
}

TEST(MRUEditor, EditReplacesTheSelectedRowWithTheTrimmedAnswer)
{
    ScriptedAnswerer answers;
    editList(answers, {"one", "two", "three"}, [](TfrmDLGMRU& dlg) {
        // This click must use up no answer, or the first scripted box would not show "two".
        dlg.btnEdit->click(); // nothing selected: no question
        select(dlg, {1});
        // Selected and current are separate in a list widget, so both are set to the same row
        // before Edit is pressed.
        dlg.lbMRU->setCurrentRow(1, QItemSelectionModel::Current);
        dlg.btnEdit->click();
        dlg.btnEdit->click(); // an empty answer leaves the row
        select(dlg, {2});
        dlg.lbMRU->setCurrentRow(2, QItemSelectionModel::Current);
        dlg.btnEdit->click(); // may duplicate another row
    });
    answers.then([](ModalRequest& req) {
               auto* edit = req.dialog->findChild<QLineEdit*>(QStringLiteral("txtInput"));
               EXPECT_EQ(edit->text(), QStringLiteral("two"));
               edit->setText(QStringLiteral(" TWO "));
               return ModalAnswer{1, QString()};
           })
        .then(typeInput(QStringLiteral("  ")))
        .then(typeInput(QStringLiteral("one")));
    editList("", kSection);
    // Row 1 becomes "TWO" without its blanks and survives the blank answer. Row 2 becomes "one"
    // although row 0 has it already: Edit does not refuse duplicates as Add does.
    EXPECT_EQ(storedList(), (TStrings{"one", "TWO", "one"}));
}

TEST(MRUEditor, DeleteRemovesEverySelectedRowUnlessAnsweredNo)
{
    // Rows 0 and 2 are selected, so a yes takes "a" and "c" and leaves "b" and "d". Of the answers
    // tried, 7 alone keeps the list.
    struct Case {
        int answer;
        TStrings after;
    } cases[] = {
        {6, {"b", "d"}},
        {2, {"b", "d"}}, // closing the question counts as yes
        {7, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ScriptedAnswerer answers;
        editList(answers, {"a", "b", "c", "d"}, [](TfrmDLGMRU& dlg) {
            select(dlg, {0, 2});
            dlg.btnDelete->click();
        });
        answers.then(c.answer);
        editList("", kSection);
        EXPECT_EQ(answers.asked()[1].text, QStringLiteral("Is it okay to delete [2] items?"));
        EXPECT_EQ(storedList(), c.after);
    }
}

TEST(MRUEditor, SortAndRemoveDuplicates)
{
    // `press` is a plain function pointer, which works because the functions in the table capture
    // nothing. Sorting ignores case, or "Charlie" would come first. Removing duplicates keeps the
    // first spelling and drops blanks, so "A" goes because of "a", and "" and two spaces go too,
    // but "a " stays because entries are compared without trimming.
    struct Case {
        const char* name;
        void (*press)(TfrmDLGMRU&);
        TStrings before;
        int answer;
        TStrings after;
    } cases[] = {
        {"sort", [](TfrmDLGMRU& d) { d.btnSort->click(); }, {"beta", "Charlie", "alpha"}, 6, {"alpha", "beta", "Charlie"}},
        {"sort refused", [](TfrmDLGMRU& d) { d.btnSort->click(); }, {"b", "a"}, 7, {"b", "a"}},
        {"duplicates and blanks",
         [](TfrmDLGMRU& d) { d.btnDuplicateRemove->click(); },
         {"a", "A", "", "b", "  ", "a "},
         6,
         {"a", "b", "a "}},
        {"duplicates refused", [](TfrmDLGMRU& d) { d.btnDuplicateRemove->click(); }, {"a", "A"}, 7, {"a", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAnswerer answers;
        auto press = c.press;
        editList(answers, c.before, [press](TfrmDLGMRU& dlg) {
            press(dlg);
            // Rows added after a sort go to the end.
            dlg.lbMRU->addItem(QStringLiteral("0 last"));
        });
        answers.then(c.answer);
        editList("", kSection);
        TStrings expected = c.after;
        // "0 last" would sort to the front, so finding it at the end shows that a sort is done
        // once and does not stay in force for rows added later.
        expected.push_back("0 last");
        EXPECT_EQ(storedList(), expected);
    }
}

TEST(MRUEditor, CancelLeavesTheSettingsFileUntouchedEvenAfterClear)
{
    storeList({"kept", "also kept"});
    QFile f(Q(settingsFile()));
    // Setting a file's time needs it open, and ReadWrite opens it without emptying it, as
    // WriteOnly would.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QDateTime old(QDate(2020, 1, 1), QTime(12, 0));
    // The time lies far in the past, so a rewrite would show even if it left the same bytes.
    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    f.close();
    const QByteArray bytes = testenv::readFile(Q(settingsFile()));

    ScriptedAnswerer answers;
    answers.then(onEditor([](TfrmDLGMRU& dlg) {
        dlg.btnClear->click();
        EXPECT_EQ(dlg.lbMRU->count(), 0);
    }, 0));
    // Yes to the clearing question. The list in the window is then empty, but the window ends with
    // 0, so none of it may reach the file.
    answers.then(6);
    editList("", kSection);
    EXPECT_EQ(answers.asked()[1].text, QStringLiteral("This will clear the list, is that okay?"));
    EXPECT_EQ(testenv::readFile(Q(settingsFile())), bytes);
    EXPECT_EQ(QFileInfo(Q(settingsFile())).lastModified(), old);
}

TEST(MRUEditor, OkKeepsWhatOthersWroteWhileTheWindowWasOpen)
{
    ScriptedAnswerer answers;
    editList(answers, {"a"}, [](TfrmDLGMRU& dlg) {
        // Writes another section through the very document the editor was given, as a command
        // running behind the window would. OK must then store its own list without losing that
        // section.
        TBigIniFile& ini = *openDocument();
        ini.WriteNumberedList("FileMRU", {"/works/Saved.quil"});
        ini.UpdateFile();
        dlg.lbMRU->addItem(QStringLiteral("b"));
    });
    editList("", kSection);
    EXPECT_EQ(storedList(), (TStrings{"a", "b"}));
    TStrings mru;
    TBigIniFile(settingsFile()).ReadNumberedList("FileMRU", mru);
    EXPECT_EQ(mru, TStrings{"/works/Saved.quil"});
}

TEST(MRUEditor, ExportAndImportRoundTripThroughAHistoryFile)
{
    // The path is given without an extension, so the export has to add ".quilMRU" itself and then
    // meets the older file written below.
    const QString exportBase = testenv::path(QStringLiteral("exports/orgs"));
    const QString exported = exportBase + QStringLiteral(".quilMRU");
    testenv::writeFile(QStringLiteral("exports/orgs.quilMRU"), "an older export\r\n");

    ScriptedAnswerer answers;
    // The window ends with 0: the export is written at the click and does not depend on OK.
    editList(answers, {"Guild", "Café Society", "Order"}, [](TfrmDLGMRU& dlg) { dlg.btnExport->click(); }, 0);
    answers.then(1, exportBase).then(1);
    editList("", kSection);
    EXPECT_EQ(answers.asked()[1].kind, platform::ModalKind::SaveFile);
    EXPECT_EQ(answers.asked()[1].caption, QStringLiteral("Export File As..."));
    EXPECT_EQ(answers.asked()[1].filter, QStringLiteral("MRU Export Files (*.quilMRU)"));
    // Replaced without a question; the extension is added.
    EXPECT_EQ(testenv::readFile(exported), QByteArray("Guild\r\nCaf\xC3\xA9 Society\r\nOrder\r\n"));
    EXPECT_EQ(answers.asked()[2].text, QStringLiteral("Exported to :\n\rorgs.quilMRU"));

    // Into a list that holds one of the entries in other letters.
    ScriptedAnswerer again;
    editList(again, {"order"}, [](TfrmDLGMRU& dlg) { dlg.btnImport->click(); });
    again.then(1, exported).then(1);
    editList("", kSection);
    EXPECT_EQ(again.asked()[1].caption, QStringLiteral("Import Existing File"));
    EXPECT_EQ(again.asked()[2].text, QStringLiteral("Imported From :\n\rorgs.quilMRUItems Imported : [2]"));
    // "Order" is already there as "order" and is skipped. The other two are added after it in the
    // file's order, which makes the reported count 2.
    EXPECT_EQ(storedList(), (TStrings{"order", "Guild", "Café Society"}));
}

TEST(MRUEditor, ImportReportsNothingNewAndIgnoresAMissingFile)
{
    const QString file = testenv::writeFile(QStringLiteral("lists/same.quilMRU"), "a\r\nB\r\n");
    ScriptedAnswerer answers;
    editList(answers, {"A", "b"}, [](TfrmDLGMRU& dlg) {
        dlg.btnImport->click(); // nothing new
        dlg.btnImport->click(); // a file that is not there
        dlg.btnImport->click(); // cancelled
    });
    // The first file holds "a" and "B", which match "A" and "b" when case is ignored, so a message
    // says that nothing was imported. The missing file gets no message, so the next answer goes
    // straight to the third file choice.
    answers.then(1, file).then(1).then(1, testenv::path(QStringLiteral("lists/gone.quilMRU"))).then(0, QString());
    editList("", kSection);
    // The editor, three file choices and one message make five.
    ASSERT_EQ(answers.asked().size(), 5u);
    EXPECT_EQ(answers.asked()[2].text, QStringLiteral("Nothing Imported From : \n\r") + file);
    EXPECT_EQ(storedList(), (TStrings{"A", "b"}));
}

// A file whose read fails part way (here one every read of which the system refuses) imports
// nothing and says why; the list stays as it was.
TEST(MRUEditor, AFailedReadImportsNothingAndSaysSo)
{
    // Opening this file succeeds; reading fails because it starts at address 0, where the process
    // has no memory mapped. That reaches the error after opening, not the missing-file case. It
    // needs a Linux /proc.
    const QString unreadable = QStringLiteral("/proc/self/mem");
    ScriptedAnswerer answers;
    editList(answers, {"A"}, [](TfrmDLGMRU& dlg) { dlg.btnImport->click(); });
    answers.then(1, unreadable).then(1);
    editList("", kSection);
    ASSERT_EQ(answers.asked().size(), 3u);
    EXPECT_TRUE(answers.asked()[2].text.startsWith(QStringLiteral("Could not read /proc/self/mem:\n")))
        << S(answers.asked()[2].text);
    EXPECT_TRUE(answers.asked()[2].text.endsWith(QStringLiteral("\nNothing was imported."))) << S(answers.asked()[2].text);
    EXPECT_EQ(storedList(), TStrings{"A"});
}

TEST(MRUEditor, ExportFailureIsReportedAndNotCalledDone)
{
    // A folder cannot be made where a file stands, so the write fails whatever rights the test
    // runs with, which a read-only folder would not ensure.
    testenv::writeFile(QStringLiteral("blocker"), "a file, not a folder");
    ScriptedAnswerer answers;
    editList(answers, {"a"}, [](TfrmDLGMRU& dlg) { dlg.btnExport->click(); }, 0);
    answers.then(1, testenv::path(QStringLiteral("blocker/list.quilMRU"))).then(1);
    editList("", kSection);
    ASSERT_EQ(answers.asked().size(), 3u);
    EXPECT_FALSE(answers.asked()[2].text.startsWith(QStringLiteral("Exported")));
    EXPECT_TRUE(answers.texts().join(QLatin1Char('|')).contains(QStringLiteral("Could not write")));
}

TEST(MRUEditor, HistoryFileLines)
{
    // A line may end in CR LF, LF or a lone CR. The ending of the last line adds no empty entry,
    // and it may be missing, but an empty line in the middle is kept: "a\r\n\r\nb\r\n" gives "a",
    // "" and "b".
    struct Case {
        QByteArray text;
        TStrings lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\rb\r\n", {"a", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HistoryFileLines(c.text), c.lines) << c.text.toStdString();
    // Writing ends every line, the last included, with CR LF, so reading the text back gives the
    // same list, empty entry and all.
    EXPECT_EQ(HistoryFileText({"a", "", "b"}), QByteArray("a\r\n\r\nb\r\n"));
}

TEST(MRUEditor, FileFiltersInQtForm)
{
    // The input alternates names and patterns, split by "|". Patterns go into brackets after their
    // name, with ";" turned into a space, and the pairs are joined by ";;", the form Qt's file
    // dialogs read.
    EXPECT_EQ(ToQtFileFilter("MRU Export Files|*.quilMRU"), QStringLiteral("MRU Export Files (*.quilMRU)"));
    EXPECT_EQ(ToQtFileFilter("Texts|*.txt;*.md|All|*.*"), QStringLiteral("Texts (*.txt *.md);;All (*.*)"));
}
