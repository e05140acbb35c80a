// The black-box page: the kept copies of saved projects and series, and what can be done with them.
#include "OptionsTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Fills a folder with five files and one sub-folder before a dialog is built on it. It has to come
// first because the tests read the list straight after constructing the dialog, with no call to
// load it. Each top-level file holds "copy of " plus its own name, so a test can tell from the
// bytes which copy ended up where.
struct BlackBox {
    // Keeps its trailing slash, because has() and the tests append a bare file name to it.
    QString dir = testenv::path(QStringLiteral("BlackBox/"));
    BlackBox()
    {
        // Old.QUIL checks that the extension is matched in either case, Novel.last.quil that a
        // second dot in the name does no harm. notes.txt is the outsider that must be neither
        // listed nor deleted.
        for (const char* f : {"Novel.quil", "Novel.last.quil", "Saga.qlSeries", "notes.txt", "Old.QUIL"})
            testenv::writeFile(QStringLiteral("BlackBox/") + QLatin1String(f), QByteArray("copy of ") + f);
        QDir().mkpath(dir + QStringLiteral("sub"));
        // A file with a listed extension one level down: it must not show up in the list, and
        // clearing must not reach it.
        testenv::writeFile(QStringLiteral("BlackBox/sub/Deep.quil"), "deep");
    }
    bool has(const char* f) const { return QFileInfo::exists(dir + QLatin1String(f)); }
};

// Reads the first column from top to bottom, so comparing the result checks the order of the rows
// as well as their names.
QStringList names(QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0);
    return out;
}

// The click runs its handler before returning, so a ScriptedAnswerer has to be in place beforehand
// if the command asks something.
void click(TfrmDLGOptions& d, const char* button) { d.ctl<QToolButton>(button)->click(); }

// Adds the named row to the selection instead of replacing it, so two calls select two rows. A
// name that is not listed changes nothing and raises no failure.
void select(QTreeWidget* list, const QString& name)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == name) {
            list->topLevelItem(i)->setSelected(true);
            // The explicit Select flag makes the row current while leaving earlier selected rows
            // alone; a clearing flag would undo the previous call.
            list->setCurrentItem(list->topLevelItem(i), 0, QItemSelectionModel::Select);
        }
}

} // namespace

TEST(BlackBoxPage, ListsProjectAndSeriesCopiesOnly)
{
    BlackBox bb;
    TBigIniFile dSettings(tp(QStringLiteral("Quillaro.cfg")));
    TfrmDLGOptions d(dSettings, S(bb.dir));
    auto* list = d.ctl<QTreeWidget>("lvBlackbox");
    // Sorted by name: Novel.last.quil precedes Novel.quil because "l" comes before "q" after the
    // common "Novel.".
    EXPECT_EQ(names(list), QStringList({"Novel.last.quil", "Novel.quil", "Old.QUIL", "Saga.qlSeries"}));
    EXPECT_TRUE(list->isColumnHidden(2));
    // The hidden third column carries the full path of the copy. Row 1 is Novel.quil only because
    // of the sort order checked above.
    EXPECT_EQ(list->topLevelItem(1)->text(2), bb.dir + QStringLiteral("Novel.quil"));
    EXPECT_FALSE(list->topLevelItem(1)->text(1).isEmpty());

    // A folder that does not exist gives an empty list, and the dialog can still be built.
    TfrmDLGOptions missing(dSettings, tp(QStringLiteral("NoSuchFolder/")));
    EXPECT_EQ(missing.ctl<QTreeWidget>("lvBlackbox")->topLevelItemCount(), 0);
}

TEST(BlackBoxPage, DeleteAndClearAskFirstAndKeepOtherFiles)
{
    BlackBox bb;
    TBigIniFile dSettings(tp(QStringLiteral("Quillaro.cfg")));
    TfrmDLGOptions d(dSettings, S(bb.dir));
    auto* list = d.ctl<QTreeWidget>("lvBlackbox");
    // One project and one series are selected together, so a single question covers both kinds.
    select(list, QStringLiteral("Novel.quil"));
    select(list, QStringLiteral("Saga.qlSeries"));
    {
        ScriptedAnswerer answers;
        answers.then(7); // No
        click(d, "btnBBDelete");
        EXPECT_TRUE(answers.texts().join(QLatin1Char(' ')).contains(QStringLiteral("Are you sure, this will delete these files?")));
    }
    EXPECT_TRUE(bb.has("Novel.quil"));
    // After No all four rows are still there, and so is the selection, which the second click
    // relies on.
    EXPECT_EQ(list->topLevelItemCount(), 4);
    {
        ScriptedAnswerer answers;
        answers.then(0); // the question closed counts as yes
        click(d, "btnBBDelete");
    }
    EXPECT_FALSE(bb.has("Novel.quil"));
    EXPECT_FALSE(bb.has("Saga.qlSeries"));
    EXPECT_EQ(names(list), QStringList({"Novel.last.quil", "Old.QUIL"}));
    {
        ScriptedAnswerer answers;
        answers.then(6);
        click(d, "btnBBClear");
        EXPECT_TRUE(answers.texts().join(QLatin1Char(' ')).contains(QStringLiteral("delete the entire Blackbox?")));
    }
    // Clearing empties the list but removes only files of the listed kinds in the folder itself,
    // so notes.txt and sub/Deep.quil stay.
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_FALSE(bb.has("Novel.last.quil"));
    EXPECT_TRUE(bb.has("notes.txt"));
    EXPECT_TRUE(bb.has("sub/Deep.quil"));
}

TEST(BlackBoxPage, RestoreAsksBeforeReplacingAndSaysHowItWent)
{
    BlackBox bb;
    // The target has the same name as the copy but other contents, so reading it back shows
    // whether it was replaced.
    const QString target = testenv::writeFile(QStringLiteral("Restore/Novel.quil"), "newer text");
    TBigIniFile dSettings(tp(QStringLiteral("Quillaro.cfg")));
    TfrmDLGOptions d(dSettings, S(bb.dir));
    auto* list = d.ctl<QTreeWidget>("lvBlackbox");
    select(list, QStringLiteral("Novel.quil"));
    // Closing the window counts as No here, the reverse of the delete question, where a closed
    // window counts as yes.
    for (const int answer : {7, 2}) { // No, or the question closed: the newer file stays
        ScriptedAnswerer answers;
        // The first step answers the folder window, the second the question about the existing
        // file. That second step looks at the live dialog before it returns its answer.
        answers.then(1, testenv::path(QStringLiteral("Restore"))).then([answer](platform::ModalRequest& req) {
            auto* no = req.dialog ? req.dialog->findChild<QPushButton*>(QStringLiteral("BitBtn2")) : nullptr;
            EXPECT_TRUE(no && no->isDefault()) << "Enter keeps the newer file";
            return platform::ModalAnswer{answer, {}};
        });
        click(d, "btnBBSaveAs");
        EXPECT_EQ(answers.asked().at(0).caption, QStringLiteral("Resurrect [Novel.quil] To..."));
        EXPECT_TRUE(answers.asked().at(1).text.contains(QStringLiteral("already in that folder")));
        EXPECT_EQ(testenv::readFile(target), QByteArray("newer text"));
    }
    {
        ScriptedAnswerer answers;
        // Three windows in a row: the folder, Yes to replacing, and the closing message that names
        // the restored file.
        answers.then(1, testenv::path(QStringLiteral("Restore"))).then(6).then(1);
        click(d, "btnBBSaveAs");
        EXPECT_TRUE(answers.asked().at(2).text.startsWith(QStringLiteral("[Novel.quil] resurrected to")));
    }
    EXPECT_EQ(testenv::readFile(target), QByteArray("copy of Novel.quil"));
    // The restored file takes over the modification time of the kept copy instead of the time of
    // copying.
    EXPECT_EQ(QFileInfo(target).lastModified(), QFileInfo(bb.dir + QStringLiteral("Novel.quil")).lastModified());
    EXPECT_EQ(list->topLevelItemCount(), 4);

    // A folder that cannot take the file: said so, nothing lost.
    const QString blocker = testenv::writeFile(QStringLiteral("Blocker"), "a file, not a folder");
    ScriptedAnswerer answers;
    // Only two windows appear this time, the folder and the failure message, since there is no
    // existing Novel.quil at that place to ask about.
    answers.then(1, blocker).then(1);
    click(d, "btnBBSaveAs");
    EXPECT_TRUE(answers.asked().at(1).text.contains(QStringLiteral("could not be copied")));
    EXPECT_TRUE(answers.asked().at(1).text.contains(QStringLiteral("Cannot write ") + blocker)) << "with the reason";
}

TEST(BlackBoxPage, TheBlackBoxCommandShowsThePageAlone)
{
    OptionsStudio st;
    QDir().mkpath(Q(st.w.prefs().Paths.BlackBoxDir));
    // The name is appended directly, so BlackBoxDir has to end with a separator. An empty file is
    // enough, because the page lists it by its name.
    QFile copy(Q(st.w.prefs().Paths.BlackBoxDir) + QStringLiteral("x.quil"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.close();
    ScriptedAnswerer answers;
    // Set inside the step once the right dialog has been found. Without it the checks in there
    // could be skipped unnoticed if the command opened no window.
    bool seen = false;
    answers.then([&](platform::ModalRequest& req) {
        auto* d = qobject_cast<TfrmDLGOptions*>(req.dialog);
        EXPECT_NE(d, nullptr);
        if (d) {
            seen = true;
            EXPECT_TRUE(d->tvOptions->isHidden());
            EXPECT_FALSE(d->tvOptions->isEnabled());
            EXPECT_EQ(d->nbOptions->currentIndex(), 8);
            EXPECT_EQ(d->nbOptions->currentWidget()->objectName(), QStringLiteral("pgBlackBox"));
            EXPECT_EQ(d->ctl<QTreeWidget>("lvBlackbox")->topLevelItemCount(), 1);
            auto* enabled = d->ctl<QCheckBox>("chkGeneral_BlackBox");
            EXPECT_TRUE(enabled->isChecked()) << "shows the setting as it is";
            EXPECT_FALSE(enabled->isEnabled());
        }
        return platform::ModalAnswer{1, {}};
    });
    // Has to be set before the command is triggered, as the check box is expected to show it when
    // the dialog opens.
    st.w.prefs().Settings.EnableBlackBox = true;
    const bool blackBoxBefore = st.w.prefs().Settings.EnableBlackBox;
    st.w.action(QStringLiteral("actToolsViewBlackBox"))->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(st.w.prefs().Settings.EnableBlackBox, blackBoxBefore) << "nothing is transferred back";
}
