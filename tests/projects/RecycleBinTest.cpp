// The chapter delete command, the recycle-bin window and the restore, headless.
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "chapters/ChapterEditor.h"
#include "work/ChapterStore.h"
#include "chapters/ChaptersFront.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "projects/ListRows.h"
#include "projects/ProjectsFront.h"
#include "projects/RecycleBin.h"
#include "projects/uDLGRecycleBin.h"
#include "ProjectsTestSupport.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The ids sort as A, B, C. The window tests rely on this, as their file lists them in another
// order.
const std::string kA = "{A0000000-0000-0000-0000-00000000000A}";
const std::string kB = "{B0000000-0000-0000-0000-00000000000B}";
const std::string kC = "{C0000000-0000-0000-0000-00000000000C}";
// Versions need ids of their own: each has sections named after its id in the same file as the
// chapters, so a shared id would mix two records.
const std::string kV1 = "{F0000000-0000-0000-0000-0000000000V1}";
const std::string kV2 = "{F0000000-0000-0000-0000-0000000000V2}";

// A chapter with text, notes, plan, a description and two versions.
std::string fullChapter(const std::string& id, const std::string& title, const std::string& v1,
                        const std::string& v2)
{
    return "[" + id + "]\r\nTitle=" + title + "\r\nSummary=About " + title + "\r\n[" + id +
           "_Content]\r\nCount=2\r\n1=First line of " + title + ".\r\n2=Second line.\r\n[" + id +
           "_Notes]\r\nCount=1\r\n1=a note\r\n[" + id + "_Plan]\r\nCount=1\r\n1=a plan\r\n[" + id +
           "_Description]\r\nCount=1\r\n1=described\r\n[" + id + "_Versions]\r\nCount=2\r\n1=" + v1 + "\r\n2=" +
           v2 + "\r\n[" + v1 + "]\r\nTitle=Draft one\r\n[" + v1 + "_Content]\r\nCount=1\r\n1=old\r\n[" + v2 +
           "]\r\nTitle=Draft two\r\n[" + v2 + "_Content]\r\nCount=1\r\n1=older\r\n";
}

// Reads a section kept as Count=n followed by the keys 1 to n, the form used here for the chapter
// list, the bin, the versions and the texts.
TStrings list(const TBigIniFile& doc, const std::string& section)
{
    TStrings items;
    doc.ReadNumberedList(section, items);
    return items;
}

TStrings sections(const TBigIniFile& doc)
{
    TStrings names;
    doc.ReadSections(names);
    return names;
}

bool has(const TStrings& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Collects one column from top to bottom, so a comparison checks the number of rows, their order
// and their texts at once.
QStringList column(const QTreeWidget* lv, int c)
{
    QStringList out;
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        out << lv->topLevelItem(i)->text(c);
    return out;
}

// Answers the recycle-bin window by letting `act` work on it, then closes it with OK.
ScriptedAnswerer::Step inBin(std::function<void(TfrmDLGRecycleBin&)> act)
{
    // The step runs while the window is being shown, so `act` may press buttons that ask further
    // questions; those take the next answers in the queue. A failed ASSERT inside `act` leaves
    // only `act`, and the window is still closed.
    return [act](platform::ModalRequest& req) {
        auto* bin = qobject_cast<TfrmDLGRecycleBin*>(req.dialog);
        EXPECT_NE(bin, nullptr) << "the recycle-bin window";
        if (bin)
            act(*bin);
        return platform::ModalAnswer{1, QString()};
    };
}

// The id is in column 2 of the project list and in column 0 of the bin, so both are compared. The
// old selection is cleared first, which leaves this row as the only one selected. An id without a
// row fails the test instead of letting it go on unnoticed.
void selectId(QTreeWidget* lv, const std::string& id)
{
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (S(lv->topLevelItem(i)->text(2)) == id || S(lv->topLevelItem(i)->text(0)) == id) {
            lv->clearSelection();
            lv->setCurrentItem(lv->topLevelItem(i));
            lv->topLevelItem(i)->setSelected(true);
            return;
        }
    ADD_FAILURE() << "no row for " << id;
}

} // namespace

TEST(RecycleBin, DeletedChapterComesBackWithItsTextRecordAndVersions)
{
    const QString file = testenv::writeFile(
        QStringLiteral("Works/Novel.quil"),
        QByteArray::fromStdString("[ChapterList]\r\nCount=2\r\n1=" + kA + "\r\n2=" + kB + "\r\n[" + kA +
                                  "]\r\nTitle=Alpha\r\n[" + kA + "_Content]\r\nCount=1\r\n1=Alpha text\r\n" +
                                  fullChapter(kB, "Beta", kV1, kV2)));
    ScriptedAnswerer answers;
    Studio s;
    ASSERT_TRUE(s.projects().LoadProject(S(file)));
    // Selecting the row from code is no mouse click, so the click handler is called by hand. The
    // assert makes sure that Beta, at index 1, is the current chapter before it is deleted.
    selectId(s.w.ui.lvProject, kB);
    s.projects().lvProjectClick();
    ASSERT_EQ(s.w.CurrentChapterIndex, 1);

    // Answers are used up in the order the questions come, so they have to be queued before the
    // command is triggered.
    answers.then(6)  // delete Beta?
        .then(1);    // the one-time explanation, left ticked off
    s.trigger("actContentDelete");

    EXPECT_EQ(column(s.w.ui.lvProject, 0), QStringList{QStringLiteral("Alpha")});
    EXPECT_EQ(s.w.CurrentChapterIndex, 0) << "the chapter above is shown";
    EXPECT_EQ(s.w.work().Chapters->GetChapterLines(kB), nullptr) << "the store slot is freed";
    EXPECT_TRUE(s.w.work().IsModified());
    {
        // Nothing has been saved yet: the delete itself has written the bin list and the alert
        // flag to the file, while the work still counts as modified.
        const TBigIniFile doc = s.reread();
        EXPECT_EQ(list(doc, "RecycleBin"), TStrings{kB});
        EXPECT_EQ(doc.ReadString(kB, "Title", ""), "Beta") << "the chapter stays in the file";
        // The box was left unticked, so the flag is stored as 0. The tests that start with the
        // flag at 1 get no explanation.
        EXPECT_EQ(doc.ReadString("Messages", "RecycleInfoAlert", ""), "0");
    }
    // The name holds the work, the chapter's title and the moment of the backup. It is compared in
    // full, so the test needs its clock to stand still.
    EXPECT_TRUE(QFileInfo::exists(
        testenv::path(QStringLiteral("Backups/Novel - Before Deleting Chapter (Beta) - 10032025 - 0930.zip"))));

    // The answers nest: the first opens the window and runs the steps inside it, and the restore
    // button there raises the question that takes the second. The window's own answer is therefore
    // the last to finish.
    answers.then(inBin([](TfrmDLGRecycleBin& bin) {
                   ASSERT_EQ(bin.lvRecycle->topLevelItemCount(), 1);
                   QTreeWidgetItem* row = bin.lvRecycle->topLevelItem(0);
                   EXPECT_EQ(row->text(0), Q(kB));
                   EXPECT_EQ(row->text(1), QStringLiteral("Beta"));
                   EXPECT_EQ(row->text(2), QStringLiteral("About Beta"));
                   row->setSelected(true);
                   bin.btnRestoreChapterClick();
                   EXPECT_EQ(bin.lvRecycle->topLevelItemCount(), 0);
               }))
        .then(2); // the restore question closed without an answer still restores
    s.trigger("actContentRecycleBin");

    // Looked for among all the texts, since the record also holds the questions asked during the
    // delete.
    EXPECT_TRUE(answers.texts().contains(QStringLiteral("Are you sure you want to restore [Beta]?")));
    ASSERT_EQ(s.w.ui.lvProject->topLevelItemCount(), 2);
    QTreeWidgetItem* restored = s.w.ui.lvProject->topLevelItem(1);
    EXPECT_EQ(restored->text(0), QStringLiteral("Beta")) << "at the end of the list";
    EXPECT_EQ(S(restored->text(2)), kB);
    EXPECT_EQ(s.w.CurrentChapterIndex, 1) << "shown in the editor";
    EXPECT_EQ(s.w.ui.rtfEditor->Lines(), (TStrings{"First line of Beta.", "Second line."}));
    ASSERT_NE(s.w.work().Chapters->GetChapterLines(kB), nullptr);
    EXPECT_EQ(*s.w.work().Chapters->GetChapterLines(kB), (TStrings{"First line of Beta.", "Second line."}));
    EXPECT_TRUE(s.w.work().IsModified()) << "the chapter order must reach the file";
    // The bin list in the file is emptied by the restore at once, whereas the chapter list waits
    // for the next save. That is why the work has to count as modified in between.
    EXPECT_TRUE(list(s.reread(), "RecycleBin").empty());

    EXPECT_TRUE(answers.allAnswered());
    s.trigger("actFileSave");
    // Beta was last before the delete and is put back at the end, so the order matches the first
    // file. Its versions and notes come through the whole round trip unchanged.
    const TBigIniFile doc = s.reread();
    EXPECT_EQ(list(doc, "ChapterList"), (TStrings{kA, kB}));
    EXPECT_EQ(list(doc, kB + "_Versions"), (TStrings{kV1, kV2}));
    EXPECT_EQ(list(doc, kV1 + "_Content"), TStrings{"old"});
    EXPECT_EQ(list(doc, kB + "_Notes"), TStrings{"a note"});
}

// A chapter comes back from the bin as its record keeps it: its marker, its state picture and its
// row's colours and face, from the file or given since the last save; the next save keeps them.
TEST(RecycleBin, ARestoredChapterKeepsItsMarkerStateAndLook)
{
    // Beta is stored with Flag=4. The first case leaves it so and expects 4; the second triggers
    // actMarker09 after loading and expects 10, so a 4 there would mean that the change made since
    // the save was lost.
    const struct {
        const char* what;
        const char* marker; // the marker action given before the delete, or nullptr
        int flag;
    } cases[] = {{"marker saved in the file", nullptr, 4}, {"marker given since the save", "actMarker09", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = testenv::writeFile(
            QStringLiteral("Works/Marked.quil"),
            QByteArray::fromStdString("[Messages]\r\nRecycleInfoAlert=1\r\n[ChapterList]\r\nCount=2\r\n1=" + kA +
                                      "\r\n2=" + kB + "\r\n[" + kA + "]\r\nTitle=Alpha\r\n[" + kB +
                                      "]\r\nTitle=Beta\r\nPosted=1\r\nFlag=4\r\nColor=clRed\r\nFGColor=clNavy\r\n"
                                      "Face=Courier\r\n[" + kB + "_Content]\r\nCount=1\r\n1=Beta text\r\n"));
        ScriptedAnswerer answers;
        Studio s;
        // Turned off so that the delete makes no backup, which this test does not look at.
        s.w.prefs().Settings.DoBackupOnNewChapter = false;
        ASSERT_TRUE(s.projects().LoadProject(S(file)));
        selectId(s.w.ui.lvProject, kB);
        s.projects().lvProjectClick();
        if (c.marker)
            s.w.action(QLatin1String(c.marker))->trigger();
        // Checked before the delete as well, so that a wrong picture after the restore can only
        // come from the delete or the restore.
        ASSERT_EQ(s.w.ui.lvProject->topLevelItem(1)->data(0, kImageIndexRole).toInt(), c.flag);

        // One answer is enough: the file has RecycleInfoAlert=1, so no explanation follows the
        // question.
        answers.then(6); // delete Beta?
        s.trigger("actContentDelete");
        answers.then(inBin([](TfrmDLGRecycleBin& bin) {
                       bin.lvRecycle->topLevelItem(0)->setSelected(true);
                       bin.btnRestoreChapterClick();
                   }))
            .then(6); // restore Beta?
        s.trigger("actContentRecycleBin");
        ASSERT_TRUE(answers.allAnswered());

        ASSERT_EQ(s.w.ui.lvProject->topLevelItemCount(), 2);
        const QTreeWidgetItem* restored = s.w.ui.lvProject->topLevelItem(1);
        EXPECT_EQ(restored->data(0, kImageIndexRole).toInt(), c.flag) << "its marker";
        // Posted=1 in the file is shown as state picture 2; the two numbers are not the same
        // scale.
        EXPECT_EQ(restored->data(0, kStateIndexRole).toInt(), 2) << "posted";
        EXPECT_EQ(s.w.work().Chapters->GetChapterColor(kB), clRed);
        EXPECT_EQ(s.w.work().Chapters->GetChapterFace(kB), "Courier");
        EXPECT_TRUE(s.w.ui.rtfEditor->isReadOnly()) << "shown as the posted chapter it is";

        // The save writes the restored chapter's record again, so a look that came back only in
        // the list, or only in part, would show up here as a changed or missing value.
        s.trigger("actFileSave");
        const TBigIniFile doc = s.reread();
        EXPECT_EQ(list(doc, "ChapterList"), (TStrings{kA, kB}));
        EXPECT_EQ(doc.ReadString(kB, "Flag", ""), std::to_string(c.flag));
        EXPECT_EQ(doc.ReadString(kB, "Color", ""), "clRed");
        EXPECT_EQ(doc.ReadString(kB, "FGColor", ""), "clNavy");
        EXPECT_EQ(doc.ReadString(kB, "Face", ""), "Courier");
        EXPECT_EQ(doc.ReadString(kB, "Posted", ""), "1");
    }
}

TEST(RecycleBin, AChapterIdAlreadyInTheBinIsRefusedAndStays)
{
    // Beta is listed both in the bin and in the chapter list, a state the delete command does not
    // produce but a file can hold.
    const QString file = testenv::writeFile(
        QStringLiteral("Works/Twice.quil"),
        QByteArray::fromStdString("[Messages]\r\nRecycleInfoAlert=1\r\n[RecycleBin]\r\nCount=1\r\n1=" + kB +
                                  "\r\n[ChapterList]\r\nCount=2\r\n1=" + kA + "\r\n2=" + kB + "\r\n[" + kA +
                                  "]\r\nTitle=Alpha\r\n[" + kB + "]\r\nTitle=Beta\r\n"));
    ScriptedAnswerer answers;
    Studio s;
    s.w.prefs().Settings.DoBackupOnNewChapter = false;
    ASSERT_TRUE(s.projects().LoadProject(S(file)));
    selectId(s.w.ui.lvProject, kB);

    // The first answer agrees to the delete, the second closes the refusal.
    answers.then(6).then(1);
    s.trigger("actContentDelete");

    // Exactly two messages: the delete question and the refusal.
    ASSERT_EQ(answers.asked().size(), 2u) << "no explanation once it was turned off";
    EXPECT_EQ(answers.asked()[1].text, QStringLiteral("This Chapter ID already exists in the Recycle Bin!\nCannot add twice!"));
    EXPECT_EQ(column(s.w.ui.lvProject, 0), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    EXPECT_NE(s.w.work().Chapters->GetChapterLines(kB), nullptr);
    // Still a single entry: the refused delete has not added the id a second time.
    EXPECT_EQ(list(s.reread(), "RecycleBin"), TStrings{kB});
    // A missing Backups folder gives an empty list too, so the check does not need the folder to
    // exist.
    EXPECT_TRUE(QDir(testenv::path(QStringLiteral("Backups"))).entryList({QStringLiteral("*Before Deleting*")}).isEmpty())
        << "no backup before the change while the setting is off";
}

TEST(RecycleBin, ARestoreIntoAFullChapterStoreIsRefusedAndTheChapterStaysBinned)
{
    const QString file = testenv::writeFile(
        QStringLiteral("Works/Full.quil"),
        QByteArray::fromStdString("[RecycleBin]\r\nCount=1\r\n1=" + kB + "\r\n[ChapterList]\r\nCount=1\r\n1=" + kA +
                                  "\r\n[" + kA + "]\r\nTitle=Alpha\r\n" + fullChapter(kB, "Beta", kV1, kV2)));
    ScriptedAnswerer answers;
    Studio s;
    ASSERT_TRUE(s.projects().LoadProject(S(file)));
    // Runs on the store's own count of free slots, so the test need not know the limit. The
    // counter only keeps the ids apart.
    for (int i = 0; s.w.work().Chapters->FreeSlotCount() > 0; ++i)
        s.w.work().Chapters->AddChapterSlot("{F-" + std::to_string(i) + "}", "x");
    // Cleared after the filling, so the check for an unmodified work further down sees only what
    // the refused restore does.
    s.w.work().SetModified(false);

    // The window comes first, then the question raised inside it, then the warning, which is why
    // the warning is read at index 2 below.
    answers.then(inBin([&](TfrmDLGRecycleBin& bin) {
                   bin.lvRecycle->topLevelItem(0)->setSelected(true);
                   bin.btnRestoreChapterClick();
                   EXPECT_EQ(bin.lvRecycle->topLevelItemCount(), 1) << "still in the bin";
               }))
        .then(6)  // restore Beta?
        .then(1); // the warning
    s.trigger("actContentRecycleBin");

    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.asked()[2].text,
              QStringLiteral("The work holds as many chapters as it can (10000): [Beta] stays in the Recycle Bin."));
    EXPECT_EQ(column(s.w.ui.lvProject, 0), QStringList{QStringLiteral("Alpha")}) << "no row without a text";
    EXPECT_FALSE(s.w.work().IsModified());
    // The id is still listed and the text is still in its section, so the chapter can be restored
    // later, once a slot is free.
    EXPECT_EQ(list(s.reread(), "RecycleBin"), TStrings{kB});
    EXPECT_EQ(list(s.reread(), kB + "_Content"), (TStrings{"First line of Beta.", "Second line."}));
}

TEST(RecycleBin, DeleteAnsweredOtherThanYesKeepsTheChapter)
{
    // 7 is No and 2 a question closed without an answer. Both keep the chapter, unlike the restore
    // question in the first test, where 2 goes ahead.
    for (int answer : {7, 2}) {
        SCOPED_TRACE(answer);
        const QString file = testenv::writeFile(
            QStringLiteral("Works/Keep.quil"),
            QByteArray::fromStdString("[ChapterList]\r\nCount=1\r\n1=" + kA + "\r\n[" + kA + "]\r\nTitle=Alpha\r\n"));
        ScriptedAnswerer answers;
        Studio s;
        ASSERT_TRUE(s.projects().LoadProject(S(file)));
        selectId(s.w.ui.lvProject, kA);
        answers.then(answer);
        s.trigger("actContentDelete");
        EXPECT_EQ(s.w.ui.lvProject->topLevelItemCount(), 1);
        EXPECT_TRUE(list(s.reread(), "RecycleBin").empty());
    }
}

// The window over a document of its own, without the main window.
class RecycleWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bin is listed as C, A, B so that sorting is visible. Gamma has a title and nothing
        // else, for the case of missing parts, and [Keep] belongs to no chapter, so it must
        // outlive every deletion. Together that makes 23 sections: ten each for Alpha and Beta,
        // one for Gamma, the bin list and [Keep].
        file_ = S(testenv::writeFile(
            QStringLiteral("Bin.quil"),
            QByteArray::fromStdString("[RecycleBin]\r\nCount=3\r\n1=" + kC + "\r\n2=" + kA + "\r\n3=" + kB + "\r\n" +
                                      fullChapter(kA, "Alpha", "{VA}", "{VA2}") + fullChapter(kB, "Beta", kV1, kV2) +
                                      "[" + kC + "]\r\nTitle=Gamma\r\n[Keep]\r\nx=1\r\n")));
        doc_ = std::make_unique<TBigIniFile>(file_);
        // Stands in for the main window's part of a restore: it notes the id and reports success.
        // The window takes the chapter off the bin list only on that report; the full-store test
        // shows the refused case.
        bin_ = std::make_unique<TfrmDLGRecycleBin>(*doc_, [this](const std::string& id, const std::string&) {
            restored_.push_back(id);
            return true;
        });
        // Fills and sorts the rows only; the file keeps its C, A, B order until something writes
        // it.
        bin_->LoadRecycleBin();
    }
    // Opens the file afresh, so the checks see what was really written and not what doc_ holds in
    // memory.
    TBigIniFile reread() const { return TBigIniFile(file_); }

    std::string file_;
    std::unique_ptr<TBigIniFile> doc_;
    // Declared after doc_ and so destroyed before it, as the window is built on that document.
    std::unique_ptr<TfrmDLGRecycleBin> bin_;
    // The ids handed to the restore callback, in the order they came.
    TStrings restored_;
};

TEST_F(RecycleWindow, RowsAreSortedByIdAndWrittenBackSoAtEveryClose)
{
    EXPECT_EQ(column(bin_->lvRecycle, 0), (QStringList{Q(kA), Q(kB), Q(kC)}));
    EXPECT_EQ(column(bin_->lvRecycle, 1),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}));
    EXPECT_EQ(column(bin_->lvRecycle, 2), (QStringList{QStringLiteral("About Alpha"), QStringLiteral("About Beta"), QString()}))
        << "a missing summary is an empty cell";
    ScriptedAnswerer answers;
    answers.then(0); // closed by its close box
    // Even the close box, which is not an OK, writes the list, and in the sorted order of the
    // rows.
    platform::showModal(*bin_);
    EXPECT_EQ(list(reread(), "RecycleBin"), (TStrings{kA, kB, kC}));
}

TEST_F(RecycleWindow, DeleteForGoodErasesEverySectionOfTheSelectedChaptersOnly)
{
    ScriptedAnswerer answers;
    bin_->lvRecycle->topLevelItem(1)->setSelected(true); // Beta
    answers.then(6);
    bin_->btnDeleteSelectedChaptersClick();
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("Are you sre you want to permantly delete these [1] items?")});

    // The window is still open: the deletion writes the file at once and does not wait for the
    // close.
    const TBigIniFile doc = reread();
    EXPECT_EQ(list(doc, "RecycleBin"), (TStrings{kA, kC}));
    const TStrings names = sections(doc);
    // These are the ten sections fullChapter writes. Nothing but the _Versions list ties the
    // version ids to Beta, so a deletion has to read that list before erasing it, or the versions
    // would be left behind.
    for (const std::string& gone : {kB, kB + "_Content", kB + "_Notes", kB + "_Description", kB + "_Plan",
                                    kB + "_Versions", kV1, kV1 + "_Content", kV2, kV2 + "_Content"})
        EXPECT_FALSE(has(names, gone)) << gone;
    // Alpha has versions too, so this also shows that only the selected chapter's list was
    // followed.
    for (const std::string& kept : {kA, kA + "_Content", std::string("{VA}"), std::string("{VA2}_Content"), kC,
                                    std::string("Keep")})
        EXPECT_TRUE(has(names, kept)) << kept;
}

TEST_F(RecycleWindow, NoStopsTheDeletionsAndNothingHappensWithoutASelection)
{
    ScriptedAnswerer answers;
    // Emptying needs a selection as well, even though it then takes the whole bin.
    bin_->btnClearTheRecycleBinClick();
    bin_->btnDeleteSelectedChaptersClick();
    bin_->btnRestoreChapterClick();
    EXPECT_TRUE(answers.asked().empty()) << "no selection: no question";

    bin_->lvRecycle->topLevelItem(0)->setSelected(true);
    // One No for each of the three commands below.
    answers.then(7).then(7).then(7);
    bin_->btnClearTheRecycleBinClick();
    bin_->btnDeleteSelectedChaptersClick();
    bin_->btnRestoreChapterClick();
    EXPECT_EQ(bin_->lvRecycle->topLevelItemCount(), 3);
    EXPECT_TRUE(restored_.empty());
    EXPECT_EQ(sections(reread()).size(), sections(*doc_).size());
    // Equal counts would also hold if the file and the document had lost the same sections, so one
    // chapter is looked up by name.
    EXPECT_TRUE(has(sections(reread()), kA));
}

TEST_F(RecycleWindow, PermanentDeletionsNeedYesAClosedQuestionKeepsEverything)
{
    bin_->lvRecycle->topLevelItem(1)->setSelected(true);
    const std::size_t before = sections(*doc_).size();
    // No, then two ways of closing the question without an answer. Deleting for good goes ahead on
    // 6 alone.
    for (int answer : {7, 2, 0}) {
        SCOPED_TRACE(answer);
        // Made anew in each round, so that the check for unused answers covers this round's two
        // questions only.
        ScriptedAnswerer answers;
        answers.then(answer).then(answer);
        bin_->btnDeleteSelectedChaptersClick();
        bin_->btnClearTheRecycleBinClick();
        EXPECT_TRUE(answers.allAnswered());
        EXPECT_EQ(bin_->lvRecycle->topLevelItemCount(), 3);
        // The order is the proof: any write would have left the sorted A, B, C in the file.
        EXPECT_EQ(list(reread(), "RecycleBin"), (TStrings{kC, kA, kB})) << "the file is not written";
        EXPECT_EQ(sections(reread()).size(), before);
    }
}

TEST_F(RecycleWindow, EmptyingWithOneRowSelectedEmptiesTheWholeBin)
{
    ScriptedAnswerer answers;
    // Only Gamma is selected, so anything else that disappears is due to the emptying and not to
    // the selection.
    bin_->lvRecycle->topLevelItem(2)->setSelected(true);
    answers.then(6);
    bin_->btnClearTheRecycleBinClick();
    EXPECT_EQ(answers.texts(),
              QStringList{QStringLiteral("This will empty the recycle bin!  There is no undo for this action, are you sure?")});
    const TBigIniFile doc = reread();
    EXPECT_TRUE(list(doc, "RecycleBin").empty());
    EXPECT_EQ(doc.ReadString("RecycleBin", "Count", ""), "0");
    // Of the 23 sections the 21 that belong to chapters are gone, versions included. The bin's own
    // section stays, with a count of 0, next to the unrelated one.
    EXPECT_EQ(sections(doc), (TStrings{"RecycleBin", "Keep"}));
}

TEST_F(RecycleWindow, SelectionCommandsAndRestoreOfTheFirstSelectedRow)
{
    bin_->btnSelectAllClick();
    EXPECT_EQ(bin_->lvRecycle->selectedItems().size(), 3);
    bin_->btnSelectNoneClick();
    EXPECT_TRUE(bin_->lvRecycle->selectedItems().isEmpty());
    bin_->lvRecycle->topLevelItem(1)->setSelected(true);
    // Only row 1 was selected, so the inversion selects rows 0 and 2.
    bin_->btnSelectInvertClick();
    EXPECT_EQ(column(bin_->lvRecycle, 0).size(), 3);
    EXPECT_FALSE(bin_->lvRecycle->topLevelItem(1)->isSelected());
    EXPECT_TRUE(bin_->lvRecycle->topLevelItem(0)->isSelected());
    EXPECT_TRUE(bin_->lvRecycle->topLevelItem(2)->isSelected());

    ScriptedAnswerer answers;
    answers.then(6);
    // Two rows are selected, Alpha and Gamma, but a single question is asked and a single chapter
    // restored, the upper one. Gamma stays in the bin.
    bin_->btnRestoreChapterClick();
    EXPECT_EQ(restored_, TStrings{kA});
    EXPECT_EQ(list(reread(), "RecycleBin"), (TStrings{kB, kC}));
    EXPECT_TRUE(has(sections(reread()), kA + "_Content")) << "a restore keeps the chapter's sections";
}

TEST(RecycleBinSave, AFileThatCannotBeWrittenIsReported)
{
    // An ordinary file takes the place where the path below needs a folder, so the save has to
    // fail whatever rights the test runs with.
    testenv::writeFile(QStringLiteral("NotAFolder"), "x");
    TBigIniFile doc(S(testenv::path(QStringLiteral("NotAFolder/Work.quil"))));
    // No restore callback is needed, as this test never restores a chapter.
    TfrmDLGRecycleBin bin(doc, nullptr);
    ScriptedAnswerer answers;
    answers.then(1);
    // The failure is told twice: to the user by one message and to the caller by the return value.
    EXPECT_FALSE(bin.SaveRecycleBin());
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("There was a problem saving The Recycle Bin!")});
}

// The one-time note on deleting names the command by its caption and only places that hold it.
TEST(RecycleBinNote, NamesTheCommandWhereTheWindowHasIt)
{
    const QString file = testenv::writeFile(
        QStringLiteral("Works/Novel.quil"),
        QByteArray::fromStdString("[ChapterList]\r\nCount=2\r\n1=" + kA + "\r\n2=" + kB + "\r\n[" + kA +
                                  "]\r\nTitle=Alpha\r\n" + fullChapter(kB, "Beta", kV1, kV2)));
    ScriptedAnswerer answers;
    Studio s;
    ASSERT_TRUE(s.projects().LoadProject(S(file)));
    selectId(s.w.ui.lvProject, kB);
    s.projects().lvProjectClick();
    // The file has no RecycleInfoAlert entry, so the explanation follows the delete question and
    // is the second text asked.
    answers.then(6).then(1);
    s.trigger("actContentDelete");
    ASSERT_EQ(answers.asked().size(), 2u);
    const QString note = answers.asked()[1].text;

    QAction* bin = s.w.action(QStringLiteral("actContentRecycleBin"));
    ASSERT_NE(bin, nullptr);
    // The caption marks its shortcut letter with "&", which the note does not show, so it is
    // removed before comparing.
    const QString caption = bin->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(note.contains(QLatin1Char('\'') + caption + QLatin1Char('\''))) << note.toStdString();

    // A menu counts as holding the command only if it has this very action, not one of the same
    // caption. A name that finds no menu gives false.
    const auto menuHas = [&](const char* name) {
        auto* menu = s.w.menuBar()->findChild<QMenu*>(QLatin1String(name));
        return menu && menu->actions().contains(bin);
    };
    // Each place is checked on both sides, in the note's words and in the window itself, so moving
    // the command without changing the note fails here.
    EXPECT_TRUE(note.contains(QStringLiteral("Project Menu")));
    EXPECT_TRUE(menuHas("mnuProject"));
    EXPECT_FALSE(note.contains(QStringLiteral("Tools Menu"))) << "the Tools menu has no such entry";
    EXPECT_FALSE(menuHas("mnuTools"));

    EXPECT_TRUE(note.contains(QStringLiteral("Chapter tab of the ribbon")));
    QWidget* chapterTab = s.w.findChild<QWidget*>(QStringLiteral("tabChapter"));
    ASSERT_NE(chapterTab, nullptr);
    bool onTab = false;
    // A ribbon button carries its command as its default action, so the search compares actions
    // and does not depend on button names or captions.
    for (QToolButton* b : chapterTab->findChildren<QToolButton*>())
        onTab = onTab || b->defaultAction() == bin;
    EXPECT_TRUE(onTab);
    EXPECT_TRUE(answers.allAnswered());
}
