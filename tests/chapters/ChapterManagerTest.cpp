// The chapter manager: what its table shows, its edits on checked rows, confirm and cancel.
#include "ChapterCommandsSupport.h"
#include "harness/ElementListRows.h"
#include "harness/HeaderClicks.h"
#include "harness/LocaleDates.h"

#include "window/HeaderBar.h"
#include "window/uDLGInputTXT.h"
#include "chapters/uDLGChapter.h"
#include "chapters/uDLGChapterTools.h"
#include "projects/ListRows.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

namespace {

namespace mc = managercol;

QStringList column(const QTreeWidget* lv, int c) { return rowTexts(lv, c); }

// Three chapters: plain word counts 100, 200 (excluded) and 300; the second has act 7 and a
// viewpoint character that no longer exists, the third Alice as viewpoint.
struct ManagerStudio : LoadedStudio {
    ManagerStudio()
        : LoadedStudio(3, "")
    {
        TBigIniFile& doc = *w.work().ProjectIni;
        // The flag is stored the wrong way round from what the table shows: true here appears as
        // "No" in the Included column, and chapters 1 and 3, which get no key here, appear as
        // "Yes".
        doc.WriteBool(chapterId(2), "DisIncluded", true);
        doc.WriteInteger(chapterId(2), "Act", 7);
        // This GUID matches neither of the two character rows added below, so the manager has no
        // name to show for it.
        doc.WriteString(chapterId(2), "Viewpoint", "{GONE}");
        doc.WriteString(chapterId(3), "Viewpoint", "{CHAR-A}");
        doc.WriteInteger(chapterId(3), "Status", 4);
        doc.WriteBool(chapterId(3), "Posted", true);
        doc.UpdateFile();
        const char* words[] = {"100", "200", "300"};
        // The counts go into the chapter lines, not into the file's keys. They are picked so that
        // a running total tells whether the excluded chapter was added: 400 without it, 600 with
        // it.
        for (int i = 0; i < 3; ++i)
            w.work().ChangeChapterLine(chapterId(i + 1), [&words, i](TChapterLine& line) { line.Count = words[i]; });
        // The GUID comes first and the name second. This is the row through which {CHAR-A} in
        // chapter 3 turns into "Alice".
        AddElementListRow(w, TRecordList::Characters, QStringList{QStringLiteral("{CHAR-A}"), QStringLiteral("Alice")});
        AddElementListRow(w, TRecordList::Characters, QStringList{QStringLiteral("{CHAR-B}"), QStringLiteral("Bob")});
        // Nothing shown: opening the manager commits nothing, so the counts above stand.
        w.CurrentChapterIndex = -1;
    }
};

// Builds the step that runs act inside the open manager and then closes it with result: 1 confirms
// and the edits are written, 0 cancels. Queue it before triggering actContentMulti, and use the
// dialog reference inside act alone, since the dialog belongs to that one opening.
ScriptedAnswerer::Step inManager(std::function<void(TfrmDLGChapter&)> act, int result = 1)
{
    return inDialog<TfrmDLGChapter>(std::move(act), result);
}

// Adds check marks and clears none, so a second call widens the selection. The numbers are
// zero-based places in the table as shown at that moment: row 1 is chapter 2 until a header click
// moves the rows.
void check(TfrmDLGChapter& d, std::initializer_list<int> rows)
{
    for (int r : rows)
        d.lvProject->topLevelItem(r)->setCheckState(0, Qt::Checked);
}

} // namespace

// The manager is cancelled after two edits, and the work file is compared byte for byte with a
// copy taken before it opened. The expected columns also fix how missing and unknown values are
// displayed.
TEST(ChapterManager, TableShowsChaptersAndCancelChangesNothing)
{
    ScriptedAnswerer answers;
    ManagerStudio s;
    // The first use is rewarded in the work itself; that is tested on its own below.
    s.w.work().ProjectIni->WriteBool("Achievements", "MultiChapterEdit", true);
    s.w.work().ProjectIni->UpdateFile();
    // Taken after the reward flag is saved, so that the flag itself can't show up as a difference.
    const QByteArray before = testenv::readFile(testenv::path(QStringLiteral("Works/Novel.quil")));
    answers.then(inManager(
        [](TfrmDLGChapter& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Chapter Manager - [Novel]"));
            EXPECT_EQ(column(d.lvProject, mc::Title),
                      (QStringList{QStringLiteral("Chapter 1"), QStringLiteral("Chapter 2"), QStringLiteral("Chapter 3")}));
            // The excluded chapter repeats the total before it: 0 + 100 = 100, still 100 for
            // chapter 2, then 100 + 300 = 400.
            EXPECT_EQ(column(d.lvProject, mc::RunningTotal),
                      (QStringList{QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("400")}));
            // Chapters 1 and 3 were given no act and show the first entry, while 7 has no entry
            // and shows "Unknown". The number itself must survive a confirm, which the edit test
            // checks.
            EXPECT_EQ(column(d.lvProject, mc::Act),
                      (QStringList{QStringLiteral("00 - Prologue"), QStringLiteral("Unknown"), QStringLiteral("00 - Prologue")}));
            EXPECT_EQ(column(d.lvProject, mc::Status),
                      (QStringList{QStringLiteral("Overview"), QStringLiteral("Overview"), QStringLiteral("Complete")}));
            // A viewpoint that can't be resolved looks the same as none: chapter 2 has both its
            // name and its GUID column empty, although the file still holds {GONE}.
            EXPECT_EQ(column(d.lvProject, mc::Viewpoint), (QStringList{QString(), QString(), QStringLiteral("Alice")}));
            EXPECT_EQ(column(d.lvProject, mc::VPIndex), (QStringList{QString(), QString(), QStringLiteral("{CHAR-A}")}));
            EXPECT_EQ(column(d.lvProject, mc::Included),
                      (QStringList{QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Yes")}));
            EXPECT_EQ(column(d.lvProject, mc::Posted),
                      (QStringList{QStringLiteral("No"), QStringLiteral("No"), QStringLiteral("Yes")}));
            check(d, {0, 1});
            // Called by hand so that the footer is brought up to date now, without waiting for a
            // timer to fire.
            d.tmrUpdateTimer();
            EXPECT_EQ(d.hdrFooter->sectionText(1), QStringLiteral("Chapters : 3"));
            EXPECT_EQ(d.hdrFooter->sectionText(2), QStringLiteral("Checked : 2"));
            // These two commands give Cancel something to drop. With rows 0 and 1 checked they
            // change the table, and none of it may reach the file.
            d.btnTogglePostedClick();
            d.btnOutWithEditorClick();
        },
        0));
    s.trigger("actContentMulti");
    EXPECT_EQ(testenv::readFile(testenv::path(QStringLiteral("Works/Novel.quil"))), before);
    // Without this check the test could pass for the wrong reason: had the manager never opened,
    // the expectations inside the step would not have run and the file would be unchanged anyway.
    EXPECT_TRUE(answers.allAnswered());
}

TEST(ChapterManager, FirstUseIsRewardedOncePerWork)
{
    ScriptedAnswerer answers;
    ManagerStudio s;
    auto* title = s.w.ui.pnlArch->findChild<QLabel*>(QStringLiteral("stArchTitle"));
    answers.then(inManager([](TfrmDLGChapter&) {}, 0));
    s.trigger("actContentMulti");
    // The manager was closed with 0, so the flag on disk shows that the reward is saved regardless
    // of confirm or cancel.
    EXPECT_TRUE(s.reread().ReadBool("Achievements", "MultiChapterEdit", false));
    EXPECT_EQ(title->text(), QStringLiteral("First Use: Multi-Chapter Editor"));

    // Emptied by hand so that a repeated reward would be visible as new text in the label.
    title->clear();
    answers.then(inManager([](TfrmDLGChapter&) {}, 0));
    s.trigger("actContentMulti");
    EXPECT_TRUE(title->text().isEmpty()) << "shown only the first time";
    EXPECT_TRUE(answers.allAnswered());
}

TEST(ChapterManager, EditsOnCheckedRowsAreWrittenBackOnConfirm)
{
    ScriptedAnswerer answers;
    ManagerStudio s;
    answers.then(inManager([&answers](TfrmDLGChapter& d) {
        // Nothing checked: the commands do nothing and ask nothing.
        d.btnTogglePostedClick();
        // This is the status command; the same call further down, with rows checked, opens
        // TfrmDLGStatus. No step is queued at this point, so a dialog opened here would have no
        // answer waiting.
        d.ToolButton9Click();
        EXPECT_EQ(column(d.lvProject, mc::Posted),
                  (QStringList{QStringLiteral("No"), QStringLiteral("No"), QStringLiteral("Yes")}));

        // These two rows stay checked until the end of the step, so the commands up to the flag
        // choice work on chapters 2 and 3.
        check(d, {1, 2});
        d.btnTogglePostedClick();
        d.btnTogglePostedClick();
        EXPECT_EQ(column(d.lvProject, mc::Posted),
                  (QStringList{QStringLiteral("No"), QStringLiteral("No"), QStringLiteral("Yes")}))
            << "toggled twice is unchanged";
        d.btnTogglePostedClick(); // chapter 2 posted but excluded, chapter 3 no longer posted

        // Steps for nested dialogs are queued from within the manager's own step, each just before
        // the command that opens its dialog. Keep that order when adding commands, or a dialog
        // will meet the wrong step.
        answers.then(inDialog<TfrmDLGStatus>([](TfrmDLGStatus& st) {
            // The dialog starts at the first entry even though the checked rows hold different
            // statuses, 0 and 4. Choosing 2 gives both the same one.
            EXPECT_EQ(st.cboStatus->currentIndex(), 0);
            st.cboStatus->setCurrentIndex(2);
        }));
        d.ToolButton9Click();
        // Importance reuses the status dialog under another title. Confirming it without a choice
        // is not ignored: the index -1 is what ends up in the file for both chapters.
        answers.then(inDialog<TfrmDLGStatus>([](TfrmDLGStatus& st) {
            EXPECT_EQ(st.windowTitle(), QStringLiteral("Change Importance"));
            EXPECT_EQ(st.cboStatus->currentIndex(), -1) << "nothing preselected";
        }));
        d.btnImportanceClick();
        answers.then(inDialog<TfrmDLGInput>([](TfrmDLGInput& in) {
            in.txtInput->setText(QStringLiteral("Harbour arc"));
        }));
        d.btnSetArcClick();
        // Receives the tags the editor held when it opened, so it has to outlive the steps that
        // refer to it. It is reused for the second opening.
        QStringList shown;
        answers.then(tagEditor(shown, {QStringLiteral("SEA"), QStringLiteral("STORM")}, 1));
        d.tool("btnTags")->trigger();
        EXPECT_TRUE(shown.isEmpty()) << "no highlighted row: the editor starts empty";
        // Highlighting is separate from checking. The checked rows receive the tags, but the
        // highlighted row decides what the editor starts with, which is why the first opening was
        // empty in spite of two checked rows.
        d.lvProject->setCurrentItem(d.lvProject->topLevelItem(1));
        // The 0 cancels this editor, so "LOST" must not turn up in either chapter.
        answers.then(tagEditor(shown, {QStringLiteral("LOST")}, 0));
        d.tool("btnTags")->trigger();
        EXPECT_EQ(shown, (QStringList{QStringLiteral("SEA"), QStringLiteral("STORM")})) << "the highlighted row's tags";
        answers.then(2);
        d.btnSetOutWithEditorWhomClick();
        // The position in the flag list is also the image index expected on the main list's row
        // after the confirm, 12.
        answers.then(inDialog<TfrmDLGFlagSelect>([](TfrmDLGFlagSelect& f) {
            f.lvFlags->item(12)->setSelected(true);
        }));
        d.btnSelectFlagClick();
        // Moves the selection to chapter 1 alone, so that the next command leaves chapters 2 and 3
        // as they are and the main list ends up with three different states.
        d.lvProject->topLevelItem(0)->setCheckState(0, Qt::Checked);
        d.lvProject->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        d.lvProject->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
        d.btnOutWithEditorClick();
    }));
    s.trigger("actContentMulti");
    ASSERT_TRUE(answers.allAnswered());

    // Read again from disk, so the checks below see what the confirm saved and not what the table
    // held.
    const TBigIniFile doc = s.reread();
    EXPECT_EQ(doc.ReadString(chapterId(1), "OutWithEditor", ""), "1");
    EXPECT_EQ(doc.ReadString(chapterId(1), "Status", ""), "0") << "a missing status is written as shown";
    EXPECT_EQ(doc.ReadString(chapterId(2), "Act", ""), "7") << "an unknown act keeps its number";
    // The default "?" would come back if the key were missing, so an empty result means that the
    // key is there with an empty value.
    EXPECT_EQ(doc.ReadString(chapterId(2), "ViewPoint", "?"), "") << "a missing character is dropped";
    EXPECT_EQ(doc.ReadString(chapterId(3), "ViewPoint", ""), "{CHAR-A}");
    for (int k : {2, 3}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(doc.ReadString(chapterId(k), "Status", ""), "2");
        EXPECT_EQ(doc.ReadString(chapterId(k), "Importance", ""), "-1");
        EXPECT_EQ(doc.ReadString(chapterId(k), "Arc", ""), "Harbour arc");
        EXPECT_EQ(doc.ReadString(chapterId(k), "Tags", ""), "SEA,STORM") << "a cancelled editor changes nothing";
        EXPECT_EQ(doc.ReadString(chapterId(k), "OutWith", "?"), "");
    }
    EXPECT_EQ(doc.ReadString(chapterId(2), "Posted", ""), "1");
    EXPECT_EQ(doc.ReadString(chapterId(3), "Posted", ""), "0");
    // Chapter 1 was not checked when the arc was set. The result must be an empty Arc key, since a
    // missing one would return "none".
    EXPECT_EQ(doc.ReadString(chapterId(1), "Arc", "none"), "");

    QTreeWidget* lv = s.list();
    // The state images follow the edits: 1 for chapter 1, 3 for the excluded chapter 2 although it
    // was also posted, and 0 for chapter 3, whose Posted mark was toggled off.
    EXPECT_EQ(lv->topLevelItem(0)->data(0, kStateIndexRole).toInt(), 1) << "out with the editor";
    EXPECT_EQ(lv->topLevelItem(1)->data(0, kStateIndexRole).toInt(), 3) << "excluded wins over posted";
    EXPECT_EQ(lv->topLevelItem(2)->data(0, kStateIndexRole).toInt(), 0);
    EXPECT_EQ(RowImageIndex(*lv->topLevelItem(1)), 12);
    EXPECT_EQ(RowImageIndex(*lv->topLevelItem(0)), -1);
    EXPECT_TRUE(s.w.work().IsModified());
    // The setup had left -1 here, so the confirm itself must have selected the first chapter.
    EXPECT_EQ(s.w.CurrentChapterIndex, 0) << "the selected chapter is shown again";
}

// A click on a header sorts the table as the writer reads it: titles by the language's collation,
// counts and dates by value. What the manager writes, numbers and exports still follows the book.
TEST(ChapterManager, AHeaderClickSortsTheTableAndTheBookKeepsItsOrder)
{
    ScriptedAnswerer answers;
    ManagerStudio s;
    const testenv::LocaleDates dates("en_GB");
    const struct {
        const char* title;
        const char* words;
        const char* created;
    } chapters[] = {{"\u00C9mile", "1,234", "03/01/2026"}, {"Zoe", "999", "12/11/2025"}, {"eve", "12", "01/02/2026"}};
    TBigIniFile& doc = *s.w.work().ProjectIni;
    for (int i = 0; i < 3; ++i) {
        doc.WriteString(chapterId(i + 1), "DateCreated", chapters[i].created);
        doc.WriteString(chapterId(i + 1), "TimeCreated", "10:00:00");
        s.w.work().ChangeChapterLine(chapterId(i + 1), [&chapters, i](TChapterLine& line) {
            line.Title = chapters[i].title;
            line.Words = chapters[i].words;
        });
    }
    doc.UpdateFile();
    answers.then(inManager([&answers](TfrmDLGChapter& d) {
        testenv::clickHeader(*d.lvProject, mc::Title);
        EXPECT_EQ(column(d.lvProject, mc::Title), (QStringList{"\u00C9mile", "eve", "Zoe"}));
        testenv::clickHeader(*d.lvProject, mc::Title);
        EXPECT_EQ(column(d.lvProject, mc::Title), (QStringList{"Zoe", "eve", "\u00C9mile"})) << "a second click reverses";
        // A click on another column starts ascending again, although the title column was last
        // sorted in reverse.
        testenv::clickHeader(*d.lvProject, mc::WC);
        EXPECT_EQ(column(d.lvProject, mc::WC), (QStringList{"12", "999", "1,234"}));
        testenv::clickHeader(*d.lvProject, mc::Created);
        EXPECT_EQ(column(d.lvProject, mc::Title), (QStringList{"Zoe", "\u00C9mile", "eve"})) << "by the day created";
        // Sorted by date, "Zoe" (chapter 2) stands first; the numbers follow the book.
        d.lvProject->topLevelItem(0)->setCheckState(0, Qt::Checked);
        // The last row shown is "eve", chapter 3, which the setup marked as posted. The toggle
        // therefore turns chapter 2 on and chapter 3 off.
        d.lvProject->topLevelItem(2)->setCheckState(0, Qt::Checked);
        d.btnTogglePostedClick();
        // With start number 1, the number is 1 plus the chapter's zero-based place in the book: 1
        // + 1 = 2 for "Zoe" and 1 + 2 = 3 for "eve". Counting by the rows shown would give "Zoe"
        // number 1.
        answers.then(inDialog<TfrmDLGChapterRenumber>([](TfrmDLGChapterRenumber& r) {
            r.txtChapterText->setText(QStringLiteral("Chapter"));
            r.seStartNumber->setValue(1);
        }));
        d.btnChapterRenumberClick();
        // The rows keep their sorted places after renumbering. The old names are gone because
        // neither title contained a separator with text after it to carry over.
        EXPECT_EQ(column(d.lvProject, mc::Title), (QStringList{"Chapter 2 -", "\u00C9mile", "Chapter 3 -"}));
    }));
    s.trigger("actContentMulti");
    ASSERT_TRUE(answers.allAnswered());

    const TBigIniFile disk = s.reread();
    EXPECT_EQ(disk.ReadString(chapterId(1), "Posted", ""), "0");
    EXPECT_EQ(disk.ReadString(chapterId(2), "Posted", ""), "1") << "the row of chapter 2, wherever it was shown";
    EXPECT_EQ(disk.ReadString(chapterId(3), "Posted", ""), "0") << "chapter 3 was posted; its row toggled";
    EXPECT_EQ(s.w.work().ChapterLine(chapterId(1)).Title, "\u00C9mile");
    EXPECT_EQ(s.w.work().ChapterLine(chapterId(2)).Title, "Chapter 2 -");
    EXPECT_EQ(s.w.work().ChapterLine(chapterId(3)).Title, "Chapter 3 -");
}

TEST(ChapterManager, SetViewpointChoosesAmongTheCharacters)
{
    ScriptedAnswerer answers;
    ManagerStudio s;
    answers.then(inManager([&answers](TfrmDLGChapter& d) {
        // Chapter 2 holds the viewpoint that no longer exists, so the dialog has nothing it could
        // preselect.
        check(d, {1});
        answers.then(inDialog<TfrmDLGViewpoint>([](TfrmDLGViewpoint& v) {
            EXPECT_EQ(v.windowTitle(), QStringLiteral("Select Viewpoint"));
            // The dialog keeps two parallel lists: names to choose from, and hidden GUIDs at the
            // same positions. Both must be filled in the same order, because the chosen index is
            // what links a name to its GUID.
            QStringList names, guids;
            for (int i = 0; i < v.cboVPC->count(); ++i)
                names << v.cboVPC->itemText(i);
            for (int i = 0; i < v.cboVP->count(); ++i)
                guids << v.cboVP->itemText(i);
            EXPECT_EQ(names, (QStringList{QStringLiteral("Alice"), QStringLiteral("Bob")}));
            EXPECT_EQ(guids, (QStringList{QStringLiteral("{CHAR-A}"), QStringLiteral("{CHAR-B}")}));
            EXPECT_TRUE(v.cboVP->isHidden());
            EXPECT_EQ(v.cboVPC->currentIndex(), -1) << "nothing chosen beforehand";
            v.cboVPC->setCurrentIndex(1);
            EXPECT_EQ(v.cboVP->currentText(), QStringLiteral("{CHAR-B}"));
        }));
        d.ToolButton8Click();
        EXPECT_EQ(column(d.lvProject, mc::Viewpoint), (QStringList{QString(), QStringLiteral("Bob"), QStringLiteral("Alice")}));
        // Cancel changes nothing.
        check(d, {2});
        // Rows 1 and 2 are both checked by now. Bob is chosen and then cancelled, and the check
        // looks at row 2 because Alice there would be overwritten if the choice leaked through.
        answers.then(inDialog<TfrmDLGViewpoint>([](TfrmDLGViewpoint& v) { v.cboVPC->setCurrentIndex(1); }, 0));
        d.ToolButton8Click();
        EXPECT_EQ(d.lvProject->topLevelItem(2)->text(mc::Viewpoint), QStringLiteral("Alice"));
    }));
    s.trigger("actContentMulti");
    ASSERT_TRUE(answers.allAnswered());
    const TBigIniFile doc = s.reread();
    EXPECT_EQ(doc.ReadString(chapterId(2), "ViewPoint", ""), "{CHAR-B}");
    EXPECT_EQ(doc.ReadString(chapterId(3), "ViewPoint", ""), "{CHAR-A}");
}

// The rows are read by their titles: the Title column is wide enough for them, also over a width
// remembered from before, and the GUID column gives up the room.
TEST(ChapterManager, TheTitleColumnIsWideEnoughForTheTitles)
{
    ScriptedAnswerer answers;
    ManagerStudio s;
    const QString longTitle = QStringLiteral("Chapter 02 - The Night the Keeper Came Home");
    s.w.work().ChangeChapterLine(chapterId(2), [&longTitle](TChapterLine& line) { line.Title = S(longTitle); });
    s.w.work().ProjectIni->WriteString(chapterId(2), "Title", S(longTitle));
    // Stored widths are keyed by "Col" and the column number. Both are set to 100 before the
    // manager opens, so the test starts from remembered widths that the title column must exceed
    // and the GUID column must fall below.
    s.w.work().ProjectIni->WriteInteger("ProjectMultiContent", "Col0", 100);
    s.w.work().ProjectIni->WriteInteger("ProjectMultiContent", "Col3", 100);
    // The measurements are carried out of the step in these variables, since the dialog can be
    // used only while the step runs.
    int title = 0, guid = 0, needed = 0, whole = 0;
    answers.then(inManager(
        [&](TfrmDLGChapter& d) {
            title = d.lvProject->columnWidth(mc::Title);
            guid = d.lvProject->columnWidth(mc::GUID);
            // This is the bare text in the table's font. The full cell width below is read through
            // QAbstractItemView, where sizeHintForColumn is public; QTreeView redeclares it as
            // protected.
            needed = d.lvProject->fontMetrics().horizontalAdvance(longTitle);
            // The cell's whole content: the check box, the margins and the text.
            whole = static_cast<QAbstractItemView*>(d.lvProject)->sizeHintForColumn(mc::Title);
        },
        0));
    s.trigger("actContentMulti");
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_GT(title, needed);
    EXPECT_GE(title, whole);
    EXPECT_LT(guid, 100) << "the GUID column gives way";
}

TEST(ChapterManager, ColumnWidthsAreRememberedPerWork)
{
    ScriptedAnswerer answers;
    {
        ManagerStudio s;
        // Closed with the default result 1, which is what saves the new width.
        answers.then(inManager([](TfrmDLGChapter& d) { d.lvProject->setColumnWidth(mc::Tags, 333); }));
        s.trigger("actContentMulti");
        answers.then(inManager(
            [](TfrmDLGChapter& d) { EXPECT_EQ(d.lvProject->columnWidth(mc::Tags), 333); }, 0));
        s.trigger("actContentMulti");
        // Tags is column 17, so its width is stored in the work file under Col17.
        EXPECT_EQ(s.reread().ReadInteger("ProjectMultiContent", "Col17", 0), 333);
    }
    // A second work with one chapter and no stored widths. If the width were kept with the program
    // and not with the work, the 333 would show up here too.
    testenv::writeFile(QStringLiteral("Works/Other.quil"), "[ChapterList]\r\nCount=1\r\n1={X1}\r\n[{X1}]\r\nTitle=One\r\n");
    Studio other;
    ASSERT_TRUE(other.projects().LoadProject(p(QStringLiteral("Works/Other.quil"))));
    answers.then(inManager([](TfrmDLGChapter& d) { EXPECT_NE(d.lvProject->columnWidth(mc::Tags), 333); }, 0));
    other.trigger("actContentMulti");
    EXPECT_TRUE(answers.allAnswered());
}
