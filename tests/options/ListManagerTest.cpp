// The list manager: a list of file paths edited, checked, cleaned of duplicates, saved to and
// merged with pvList files, and its files copied or moved into a folder.
#include "OptionsTestSupport.h"

#include "options/PvList.h"
#include "options/uListManager.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QToolButton>
#include <QUrl>

namespace {

// Creates the file and returns its path. The content names the relative path, so two files of the
// same name in different folders can still be told apart after a copy or move.
QString file(const char* relative) { return testenv::writeFile(QLatin1String(relative), QByteArray("content of ") + relative); }

QStringList items(const TfrmDLGListManager& d)
{
    QStringList out;
    for (int i = 0; i < d.lbList->count(); ++i)
        out << d.lbList->item(i)->text();
    return out;
}

// Replaces the current selection with the given rows, counted from 0. Each row must exist, as the
// item is used without a check for null.
void selectRows(TfrmDLGListManager& d, std::initializer_list<int> rows)
{
    d.lbList->clearSelection();
    for (int r : rows)
        d.lbList->item(r)->setSelected(true);
}

// Builds the dialog without running it, so the tests click its buttons directly. It therefore
// calls showFileCommands, sets the filter and passes in the entries itself. The filter is a
// description and a pattern separated by "|".
struct Manager {
    TfrmDLGListManager dlg;
    Manager(const QStringList& entries, const std::string& filter = "Quillaro Documents|*.quil")
    {
        dlg.showFileCommands();
        dlg.FileFilter = filter;
        TStrings list;
        for (const QString& e : entries)
            list.push_back(S(e));
        dlg.setEntries(list);
    }
};

} // namespace

TEST(PvList, WritesExistingFilesRelativeToItsOwnFolder)
{
    const QString a = file("Shelf/a.quil");
    const QString b = file("Shelf/B.quil");
    const QString deep = file("Shelf/sub/deep.quil");
    const QString away = file("Elsewhere/far.quil");
    const QString list = testenv::path(QStringLiteral("Shelf/books.pvList"));
    int written = 0;
    std::string error;
    // Five paths go in and four are written: the one without a file is left out and not treated as
    // an error.
    ASSERT_TRUE(WritePvList(S(list), {S(a), S(b), "/no/such/file.quil", S(deep), S(away)}, written, error)) << error;
    EXPECT_EQ(written, 4);
    // The order of the entries and the case of their names are kept. Paths are relative to the
    // folder of the list, with "/" between the parts, "../" for a file outside it, and CR LF after
    // each line.
    EXPECT_EQ(testenv::readFile(list), QByteArray("a.quil\r\nB.quil\r\nsub/deep.quil\r\n../Elsewhere/far.quil\r\n"));

    // Read back as full paths, "\" accepted, missing files left out, the current folder untouched.
    const QString before = QDir::currentPath();
    testenv::writeFile(QStringLiteral("Shelf/books.pvList"), "a.quil\r\nsub\\deep.quil\r\ngone.quil\r\n..\\Elsewhere\\far.quil\r\n\r\n");
    // "..\Elsewhere\far.quil" comes back as the plain full path, with the ".." resolved. gone.quil
    // and the blank line yield no entry.
    EXPECT_EQ(ReadPvList(S(list)), TStrings({S(a), S(deep), S(away)}));
    EXPECT_EQ(QDir::currentPath(), before);

    int none = 0;
    // The folder part of this path is an ordinary file, so the list cannot be created. The failure
    // comes back as false with a text in error.
    EXPECT_FALSE(WritePvList(S(a) + "/inside.pvList", {S(a)}, none, error)) << "a file is no folder";
    EXPECT_FALSE(error.empty());
}

TEST(ListManager, SaveToPvListWritesOrMerges)
{
    file("Pics/one.png"); // listed in the existing pvList file only
    const QString two = file("Pics/two.png");
    const QString three = file("Pics/three.png");
    const QString list = testenv::path(QStringLiteral("Pics/set.pvList"));
    Manager m({two, three});
    {
        ScriptedAnswerer answers; // a new file: no question
        // The name has no extension; .pvList is added to it, as reading the file back shows.
        answers.then(1, testenv::path(QStringLiteral("Pics/set")));
        m.dlg.btnSaveTopvList->click();
        EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Save to pvList"));
    }
    EXPECT_EQ(testenv::readFile(list), QByteArray("two.png\r\nthree.png\r\n"));

    // An existing list with one entry of its own, one shared with the dialog and one whose file
    // does not exist.
    testenv::writeFile(QStringLiteral("Pics/set.pvList"), "one.png\r\nTHREE.png\r\nvanished.png\r\n");
    // The file is renamed to match the listed spelling, so that THREE.png is also found where file
    // names are case-sensitive.
    QFile::rename(three, testenv::path(QStringLiteral("Pics/THREE.png")));
    m.dlg.setEntries({S(two), S(testenv::path(QStringLiteral("Pics/THREE.png")))});
    {
        ScriptedAnswerer answers;
        answers.then(1, list).then(6);
        m.dlg.btnSaveTopvList->click();
        EXPECT_EQ(answers.asked()[1].text, QStringLiteral("File exist's, would you like to merge?"));
        // The merge question is the only one: the file window does not ask to replace first.
        EXPECT_FALSE(answers.asked()[0].askBeforeReplacing);
    }
    // vanished.png is dropped because there is no such file, THREE.png is not written twice, and
    // two.png follows as the only new entry.
    EXPECT_EQ(testenv::readFile(list), QByteArray("one.png\r\nTHREE.png\r\ntwo.png\r\n")) << "its entries first, then the new";
    {
        ScriptedAnswerer answers;
        answers.then(1, list).then(7);
        m.dlg.btnSaveTopvList->click();
    }
    // After No, one.png is gone, since nothing of the old contents is carried over.
    EXPECT_EQ(testenv::readFile(list), QByteArray("two.png\r\nTHREE.png\r\n")) << "No writes the list alone";
    EXPECT_EQ(items(m.dlg).size(), 2) << "the list itself is not changed";
}

TEST(ListManager, DuplicatesAndMissingFiles)
{
    // The third path equals the first when case is ignored, which makes one duplicate. The first
    // of the two is the one that stays.
    Manager m({"/w/a.quil", "/w/B.quil", "/w/A.QUIL"});
    {
        ScriptedAnswerer answers;
        answers.then(7).then(6);
        m.dlg.btnDeleteDuplicates->click();
        // The first click was answered No, so the list is still complete and the second click
        // finds the same duplicate.
        EXPECT_EQ(items(m.dlg).size(), 3);
        m.dlg.btnDeleteDuplicates->click();
        EXPECT_EQ(answers.asked()[0].text, QStringLiteral("Okay to remove [1] items?"));
    }
    EXPECT_EQ(items(m.dlg), QStringList({"/w/a.quil", "/w/B.quil"}));
    {
        ScriptedAnswerer answers;
        answers.then(1);
        m.dlg.btnDeleteDuplicates->click();
        EXPECT_EQ(answers.asked()[0].text, QStringLiteral("No duplicates to remove!"));
    }

    const QString kept = file("Keep/kept.quil");
    const QString folder = testenv::path(QStringLiteral("Keep"));
    // Two paths without a file, one file and one folder. The check drops the first kind only: a
    // folder that exists counts as existing.
    m.dlg.setEntries({"/w/a.quil", S(kept), S(folder), "/w/B.quil"});
    ScriptedAnswerer none; // the check asks nothing
    m.dlg.btnCheck->click();
    EXPECT_EQ(items(m.dlg), QStringList({kept, folder}));
    // When the check is done the progress bar is back at 0 and disabled.
    EXPECT_FALSE(m.dlg.pbar->isEnabled());
    EXPECT_EQ(m.dlg.pbar->value(), 0);
}

TEST(ListManager, AddFromAFolderTakesTheCallersExtensions)
{
    const QString top = file("Lib/top.quil");
    const QString deep = file("Lib/more/deep.QUIL");
    const QString text = file("Lib/notes.txt");
    // recurse is the answer to the question about sub-folders, 6 for Yes and 7 for No. expected
    // names the matching files as if the list had been empty at the start.
    struct Case {
        const char* name;
        std::string filter;
        int recurse;
        QStringList expected;
    };
    // deep.QUIL is expected for the pattern *.quil, so the extension is compared without case. The
    // last filter is a bare pattern with no description in front of it.
    const Case cases[] = {
        {"top folder only", "Quillaro Documents|*.quil", 7, {top}},
        {"with sub-folders", "Quillaro Documents|*.quil", 6, {top, deep}},
        {"every file", "*.*", 6, {top, deep, text}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry is top.quil's path in capitals. It stays as row 0, so the check starts at row
        // 1 and takes top out of the expected files; for the first case that leaves nothing to be
        // added.
        Manager m({top.toUpper()}, c.filter); // listed in other letters: not added again
        ScriptedAnswerer answers;
        answers.then(1, testenv::path(QStringLiteral("Lib"))).then(c.recurse);
        m.dlg.btnAddFromDirs->click();
        EXPECT_EQ(answers.asked().at(1).text, QStringLiteral("Would you like to search recursively?"));
        QStringList got = items(m.dlg).mid(1);
        // Both sides are sorted because the order in which folders are searched is not part of
        // what is tested.
        got.sort();
        QStringList expected = c.expected;
        expected.removeAll(top);
        expected.sort();
        EXPECT_EQ(got, expected);
    }
}

TEST(ListManager, CopyAndMoveIntoAFolder)
{
    const QString a = file("From/a.txt");
    const QString b = file("From/b.txt");
    const QString there = file("To/c.txt");
    const QString to = testenv::path(QStringLiteral("To"));
    // Two files to transfer, one that is already in the target folder and one that does not exist,
    // at rows 0 to 3.
    Manager m({a, b, there, "/no/such/gone.txt"});

    selectRows(m.dlg, {0});
    {
        ScriptedAnswerer answers;
        answers.then(1, to);
        m.dlg.btnCopyToDirectory->click();
    }
    EXPECT_EQ(testenv::readFile(to + QStringLiteral("/a.txt")), QByteArray("content of From/a.txt"));
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_EQ(items(m.dlg).at(0), a) << "a copy leaves the list as it is";

    // No at the question moves nothing.
    {
        ScriptedAnswerer answers;
        // One answer is enough: the question comes before the folder window, and No ends the
        // command there.
        answers.then(7);
        m.dlg.btnMoveToDirectory->click();
        EXPECT_EQ(answers.asked()[0].text, QStringLiteral("Are you sure, this will move the files?"));
    }
    // A file already in the folder stays; a missing one is reported and keeps its entry.
    selectRows(m.dlg, {1, 2, 3});
    {
        ScriptedAnswerer answers;
        // Yes, then the folder, then the report on what could not be moved.
        answers.then(6).then(1, to).then(1);
        m.dlg.btnMoveToDirectory->click();
        ASSERT_EQ(answers.asked().size(), 3u);
        EXPECT_TRUE(answers.asked()[2].text.contains(QStringLiteral("/no/such/gone.txt")));
        // c.txt is already where it should go, so it is not reported as a failure.
        EXPECT_FALSE(answers.asked()[2].text.contains(QStringLiteral("c.txt")));
    }
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_EQ(testenv::readFile(to + QStringLiteral("/b.txt")), QByteArray("content of From/b.txt"));
    EXPECT_EQ(testenv::readFile(there), QByteArray("content of To/c.txt"));
    // The entry of the moved file now holds its new path, in the same row. The other three are
    // unchanged.
    EXPECT_EQ(items(m.dlg), QStringList({a, to + QStringLiteral("/b.txt"), there, "/no/such/gone.txt"}));
}

TEST(ListManager, TwoFilesOfOneNameAreNotMovedOverEachOther)
{
    const QString first = file("One/same.txt");
    const QString second = file("Two/same.txt");
    const QString to = testenv::path(QStringLiteral("Target"));
    QDir().mkpath(to);
    Manager m({first, second});
    selectRows(m.dlg, {0, 1});
    ScriptedAnswerer answers;
    answers.then(6).then(1, to).then(1);
    m.dlg.btnMoveToDirectory->click();
    // The content shows that the file from One arrived first and was not overwritten by the one
    // from Two.
    EXPECT_EQ(testenv::readFile(to + QStringLiteral("/same.txt")), QByteArray("content of One/same.txt"));
    EXPECT_TRUE(QFile::exists(second));
    // Only the first entry follows its file; the second still points to the place where its file
    // remained.
    EXPECT_EQ(items(m.dlg), QStringList({to + QStringLiteral("/same.txt"), second}));
}

TEST(ListManager, EntryCommands)
{
    Manager m({"/w/c.quil", "/w/A.quil", "/w/b.quil"});
    ScriptedAnswerer answers;
    // One script serves the whole test, so the positions in asked() run on: 0 is delete, 1 edit, 2
    // and 3 sort, 4 and 5 clear. The two buttons that shift an entry ask nothing and take no
    // answer.
    answers.then(6)                                   // delete with nothing selected
        .then(1, QStringLiteral("/w/edited.quil"))    // edit
        .then(7).then(6)                              // sort: No, Yes
        .then(2).then(6);                             // clear: closed, Yes
    m.dlg.lbList->clearSelection();
    m.dlg.ToolButton5->click();
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("Are you sure you want to delete these 0 items?"));
    // Even Yes removes nothing, because no row was selected.
    EXPECT_EQ(items(m.dlg).size(), 3);
    m.dlg.lbList->setCurrentRow(0);
    m.dlg.ToolButton3->click();
    EXPECT_EQ(answers.asked()[1].caption, QStringLiteral("Edit Entry..."));
    // The edit window opens with the text of the current row already filled in.
    EXPECT_EQ(answers.asked()[1].value, QStringLiteral("/w/c.quil"));
    m.dlg.ToolButton9->click();
    // The edited entry is still first, as the sort was answered No. The next click sorts it to the
    // end.
    EXPECT_EQ(items(m.dlg).first(), QStringLiteral("/w/edited.quil"));
    m.dlg.ToolButton9->click();
    EXPECT_EQ(items(m.dlg), QStringList({"/w/A.quil", "/w/b.quil", "/w/edited.quil"}));

    m.dlg.lbList->setCurrentRow(0);
    m.dlg.ToolButton11->click(); // already first
    m.dlg.ToolButton12->click();
    // ToolButton11 moves the current entry up and does nothing on row 0. ToolButton12 moves it
    // down, so A.quil trades places with b.quil.
    EXPECT_EQ(items(m.dlg), QStringList({"/w/b.quil", "/w/A.quil", "/w/edited.quil"}));
    m.dlg.lbList->setCurrentRow(2);
    m.dlg.ToolButton12->click(); // already last
    m.dlg.ToolButton11->click();
    // edited.quil cannot go further down from row 2, and moving it up then swaps it with A.quil.
    EXPECT_EQ(items(m.dlg), QStringList({"/w/b.quil", "/w/edited.quil", "/w/A.quil"}));

    m.dlg.ToolButton7->click();
    // Closing the question keeps the entries, so only an explicit Yes clears the list.
    EXPECT_EQ(items(m.dlg).size(), 3);
    m.dlg.ToolButton7->click();
    EXPECT_TRUE(items(m.dlg).isEmpty());
    EXPECT_EQ(answers.asked()[5].text, QStringLiteral("Are you sure you want to clear 3 items?"));
}

TEST(ListManager, DroppedFilesAreAddedOnce)
{
    const QString a = file("Drop/a.quil");
    const QString b = file("Drop/b.txt");
    Manager m({a.toUpper()});
    auto* data = new QMimeData;
    // Of the three, a.quil is already listed in capitals and the web address is no local file,
    // which leaves b.txt. It is taken although the filter names only *.quil, so the filter does
    // not apply to drops.
    data->setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl(QStringLiteral("https://example.org/x"))});
    // The drop goes to the window that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&m.dlg, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&m.dlg, &drop);
    EXPECT_EQ(items(m.dlg), QStringList({a.toUpper(), b}));
    // The drag and drop events only borrow the data, so it must outlive both of them and is freed
    // here by the test.
    delete data;
}

TEST(ListManager, OnlyOkHandsTheEditedListBack)
{
    for (const int result : {0, 1}) {
        SCOPED_TRACE(result);
        TStrings list{"/w/one.quil", "/w/two.quil"};
        ScriptedAnswerer answers;
        // Changes the list in the open dialog and then closes it with the given result, so that
        // the same edit is once discarded and once accepted.
        answers.then([result](platform::ModalRequest& req) {
            auto* d = qobject_cast<TfrmDLGListManager*>(req.dialog);
            EXPECT_NE(d, nullptr);
            if (!d)
                return platform::ModalAnswer{0, {}};
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Bookmarks"));
            // ShowListManager has made the file commands available by itself; the step does not
            // call showFileCommands.
            EXPECT_TRUE(d->btnMoveToDirectory->isEnabled());
            d->lbList->addItem(QStringLiteral("/w/three.quil"));
            return platform::ModalAnswer{result, {}};
        });
        ShowListManager("Bookmarks", &list, "Quillaro Documents|*.quil");
        // The caller's list takes the third entry only for result 1. With 0 it stays as it was,
        // although the dialog's own list had changed.
        EXPECT_EQ(list, result == 1 ? TStrings({"/w/one.quil", "/w/two.quil", "/w/three.quil"})
                                    : TStrings({"/w/one.quil", "/w/two.quil"}));
    }
    ShowListManager("Nothing", nullptr, ""); // no list, no window
}
