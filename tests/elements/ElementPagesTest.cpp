/*
 * Drives the element pages of the main window through their commands, header clicks and keys, and
 * checks the lists, the panels, the work in memory and the file on disk. Most tests load a copy of
 * the sample work through Bible, set a selection, trigger a command and compare the rows by guid.
 * Windows that would wait for the author are answered by a ScriptedAnswerer, which takes its steps
 * in order, so a step has to be queued before the command that asks. Deletions and multi-edits are
 * looked up in the file at once, while a new row order is looked up there after SaveProject.
 */
#include "window/WriterLabel.h"
#include "chapters/ChapterEditor.h"
#include "harness/ElementListRows.h"
#include "harness/HeaderClicks.h"
#include "chapters/ChaptersFront.h"
#include "window/uNotify.h"
#include "core/AppTitle.h"
#include "elements/ElementRowColours.h"
#include "elements/ElementsFront.h"
#include "elements/InputAnswers.h"
#include "elements/uDLGSelector.h"
#include "elements/uDLGTagEdit.h"
#include "window/HtmlPanel.h"
#include "projects/ProjectsTestSupport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTest>
#include <QCoreApplication>
#include <QIcon>
#include <QTimer>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QDesktopServices>
#include <QUrl>

#include <tuple>
#include <QPushButton>
#include <QStackedWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

namespace {

// Guids of records in the sample work. The same text names the record's section in the file and
// serves as the caption by which its row is found.
const std::string kAnna = "{A0000000-0000-0000-0000-000000000001}";
const std::string kAnn = "{A0000000-0000-0000-0000-000000000002}";
const std::string kBob = "{A0000000-0000-0000-0000-000000000003}";
const std::string kLantern = "{B0000000-0000-0000-0000-000000000001}";
const std::string kColour = "{E0000000-0000-0000-0000-000000000001}";

// A window with the sample work open.
struct Bible : Studio {
    // Path of the loaded copy, kept so that a test can save the work back to the same file.
    QString file;
    Bible()
    {
        file = testenv::writeFile(QStringLiteral("Works/Bible.quil"),
                                  testenv::readFile(testenv::fixture(QStringLiteral("elements/Bible.quil"))));
        // A failed load is recorded but does not stop the test, as a constructor cannot use the
        // ASSERT macros.
        EXPECT_TRUE(projects().LoadProject(S(file)));
    }
    ElementsFront& elements() { return w.elements(); }
    // Gives null for a guid without a row, so a caller can check that a row is absent as well as
    // present.
    QTreeWidgetItem* row(QTreeWidget* lv, const std::string& guid)
    {
        const int i = IndexOfListCaption(lv, guid);
        return i < 0 ? nullptr : lv->topLevelItem(i);
    }
    // Returns the cells from column `from` to the last one, so comparing with a whole list also
    // checks the number of columns. The default of 3 is where the mention cells of the characters
    // begin. A missing row gives an empty list.
    QStringList cells(QTreeWidget* lv, const std::string& guid, int from = 3)
    {
        QStringList out;
        QTreeWidgetItem* r = row(lv, guid);
        // Testing `r` in the loop condition covers the missing row, with no early return needed.
        for (int c = from; r && c < lv->columnCount(); ++c)
            out << r->text(c);
        return out;
    }
    // Collects in row order, not in the order of selecting, which makes the result fit for a
    // direct comparison.
    QStringList selected(QTreeWidget* lv)
    {
        QStringList out;
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            if (lv->topLevelItem(i)->isSelected())
                out << lv->topLevelItem(i)->text(0);
        return out;
    }
    // Replaces the selection instead of adding to it. Each guid must have a row, since the result
    // of row() is used unchecked.
    void select(QTreeWidget* lv, const std::vector<std::string>& guids)
    {
        lv->clearSelection();
        for (const std::string& g : guids)
            row(lv, g)->setSelected(true);
    }
};

} // namespace

// The first run of the select command finds nothing, because it goes by the text of the cells and
// no cell says "Unused" yet. After the refresh Bob's cells do, and the same command selects him
// alone.
TEST(ElementPages, MentionRefreshFillsTheColumnsAndSelectUnusedReadsThem)
{
    ScriptedAnswerer answers;
    Bible b;
    QTreeWidget* chars = b.w.ui.lvCharacters;
    // Eight columns, the first three without mention data, leave the five cells compared for each
    // character below.
    ASSERT_EQ(chars->columnCount(), 8);
    EXPECT_EQ(chars->headerItem()->text(3), "Mentioned");

    b.trigger("actCharSelectUnused");
    EXPECT_TRUE(b.selected(chars).isEmpty()) << "nothing reads Unused before a refresh";

    b.trigger("actCharRefresh");
    // Chapter three has no Title key: "Untitled".
    EXPECT_EQ(b.cells(chars, kAnna), (QStringList{"2", "1", "6", "Opening", "Untitled"}));
    EXPECT_EQ(b.cells(chars, kAnn), (QStringList{"1", "0", "0", "Untitled", "Untitled"}));
    EXPECT_EQ(b.cells(chars, kBob), (QStringList{"Unused", "0", "0", "Unused", "Unused"}));

    b.trigger("actItemRefresh");
    EXPECT_EQ(b.cells(b.w.ui.lvItems, kLantern), (QStringList{"1", "Untitled", "Untitled"}));
    b.trigger("actDictRefresh");
    // Compares just the first three cells from column 3 on; any further column of this list is
    // left out of the check.
    EXPECT_EQ(b.cells(b.w.ui.lvDefinitions, kColour, 3).mid(0, 3), (QStringList{"1", "Middle", "Middle"}));

    b.trigger("actCharSelectUnused");
    EXPECT_EQ(b.selected(chars), QStringList{Q(kBob)});
    // The list and its tool bar must be usable again once the recount is over.
    EXPECT_TRUE(chars->isEnabled());
    EXPECT_TRUE(b.elements().toolBarOf(TElementKind::Character)->isEnabled());
}

// Each button is looked up inside the tool bar of its own kind, so a button placed on another
// page's bar fails the test. The menu must be attached already, without the button being pressed
// first.
TEST(ElementPages, PageToolBarsOpenTheirDropDowns)
{
    ScriptedAnswerer answers;
    Bible b;
    const struct {
        TElementKind kind;
        const char* button;
        const char* popup;
    } cases[] = {{TElementKind::Character, "btnCharDropDown", "popCharDropDown"},
                 {TElementKind::Character, "btnEditMulti", "popEditMultiChar"},
                 {TElementKind::Item, "btnItemsDropDown", "popItemsDropdown"},
                 {TElementKind::Location, "btnLocationsDropDown", "popLocationsDropDown"},
                 {TElementKind::Organization, "btnOrganizationsDropDown", "popOrganizationsDropDown"},
                 {TElementKind::Note, "btnNotesDropDown", "popNotesDropdown"},
                 {TElementKind::Note, "btnNotesImport", "popNoteImport"},
                 {TElementKind::Note, "btnNotesExport", "popNotesExport"},
                 {TElementKind::Dictionary, "btnDictDropDown", "popDictDropDown"},
                 {TElementKind::Plan, "btnPlanDropDown", "popPlanDropDown"},
                 {TElementKind::Document, "btnDocuDropDown", "popDocu"}};
    for (const auto& c : cases) {
        QToolBar* bar = b.elements().toolBarOf(c.kind);
        ASSERT_NE(bar, nullptr) << c.button;
        auto* button = bar->findChild<QToolButton*>(QLatin1String(c.button));
        ASSERT_NE(button, nullptr) << c.button;
        // ASSERT and not EXPECT, because the next line reads the menu's name through this pointer.
        ASSERT_NE(button->menu(), nullptr) << c.button;
        EXPECT_EQ(button->menu()->objectName(), c.popup);
    }
}

// Page 2 is the item page. With the setting off the lantern's count stays at "0" when the page is
// shown; with it on, showing the same page brings the count to "1".
TEST(ElementPages, ShowingAPageRecountsOnlyWhenAutomaticRefreshIsOn)
{
    ScriptedAnswerer answers;
    Bible b;
    QAction* automatic = b.w.action(QStringLiteral("actSettingsRefreshReports"));
    automatic->setChecked(false);
    b.w.ui.nbProject->setCurrentIndex(2);
    EXPECT_EQ(b.cells(b.w.ui.lvItems, kLantern)[0], "0");
    // Leaves the item page in between, since setting the index a tab widget already has does not
    // count as a change and would trigger nothing.
    b.w.ui.nbProject->setCurrentIndex(0);
    automatic->setChecked(true);
    b.w.ui.nbProject->setCurrentIndex(2);
    EXPECT_EQ(b.cells(b.w.ui.lvItems, kLantern)[0], "1");
    EXPECT_TRUE(b.w.ui.lvItems->isEnabled());
}

// The steps build on each other: None empties the selection, one row is then selected by hand, and
// Invert must turn that into all rows but this one.
TEST(ElementPages, SelectAllNoneInvertOnEveryPage)
{
    ScriptedAnswerer answers;
    Bible b;
    const struct {
        QTreeWidget* list;
        const char* all;
        const char* none;
        const char* invert;
    } pages[] = {
        {b.w.ui.lvCharacters, "actCharSelectAll", "actCharSelectNone", "actCharSelectInvert"},
        {b.w.ui.lvNotes, "actNotesSelectAll", "actNotesSelectNone", "actNotesSelectInvert"},
        {b.w.ui.lvItems, "actItemSelectAll", "actItemSelectNone", "actItemsSelectInvert"},
    };
    for (const auto& p : pages) {
        b.trigger(p.all);
        EXPECT_EQ(b.selected(p.list).size(), p.list->topLevelItemCount()) << p.all;
        b.trigger(p.none);
        EXPECT_TRUE(b.selected(p.list).isEmpty()) << p.none;
        p.list->topLevelItem(0)->setSelected(true);
        b.trigger(p.invert);
        // With three characters, for example, one selected row becomes two after the command.
        EXPECT_EQ(b.selected(p.list).size(), p.list->topLevelItemCount() - 1) << p.invert;
    }

    // The window's own select commands reach the list of the page shown.
    b.w.ui.nbProject->setCurrentIndex(6);
    // This command names no page. It has to find the list through the page in front, which was set
    // to the notes just before.
    b.trigger("actSelectAll");
    EXPECT_EQ(b.selected(b.w.ui.lvNotes).size(), 2);
    b.trigger("actSelectNone");
    EXPECT_TRUE(b.selected(b.w.ui.lvNotes).isEmpty());
}

// Deletes two characters, then one note, and compares the questions, the rows, the records on disk
// and the saved order. A record leaves the file with the command, its place in the numbered list
// with the save.
TEST(ElementPages, DeleteAsksThePageQuestionAndErasesTheRecords)
{
    ScriptedAnswerer answers;
    Bible b;
    QTreeWidget* chars = b.w.ui.lvCharacters;
    b.select(chars, {kAnna, kBob});
    // 7 is No and 6 is Yes. Both are queued at once, and the two triggers below take one each.
    answers.then(7).then(6);
    b.trigger("actCharDelete");
    EXPECT_EQ(chars->topLevelItemCount(), 3) << "No deletes nothing";
    // A refused delete must not mark the work as changed either.
    EXPECT_FALSE(b.w.work().IsModified());
    b.trigger("actCharDelete");
    // Both runs put the same question with the number of selected rows in it, so the text is found
    // twice.
    EXPECT_EQ(answers.texts().count(QStringLiteral("Are you sure?  This will delete 2 items?")), 2);
    ASSERT_EQ(chars->topLevelItemCount(), 1);
    EXPECT_EQ(chars->topLevelItem(0)->text(0), Q(kAnn));
    EXPECT_TRUE(b.w.work().IsModified());

    // The records left the file at once; the order reaches it with the save.
    TBigIniFile onDisk = b.reread();
    // The record has further sections beside its own, such as "_Bio" and "_Connections". They must
    // go as well, or they would stay in the file without an owner.
    EXPECT_TRUE(onDisk.ReadString(kAnna, "FirstName", "").empty());
    EXPECT_TRUE(onDisk.ReadString(kAnna + "_Bio", "1", "").empty());
    EXPECT_TRUE(onDisk.ReadString(kBob + "_Connections", "Connection0", "").empty());
    // The neighbour that was not selected is read too, so an erase that took too much would be
    // noticed.
    EXPECT_EQ(onDisk.ReadString(kAnn, "FirstName", ""), "Ann");

    b.select(b.w.ui.lvNotes, {"{F0000000-0000-0000-0000-000000000002}"});
    answers.then(6);
    b.trigger("actNotesDelete");
    // For a single row the question is the short one, without a number.
    EXPECT_EQ(answers.asked().back().text, "Are you sure?");
    EXPECT_EQ(b.w.ui.lvNotes->topLevelItemCount(), 1);

    ASSERT_TRUE(b.projects().SaveProject(S(b.file)));
    TStrings order;
    b.reread().ReadNumberedList("CharacterList", order);
    EXPECT_EQ(order, TStrings{kAnn});
    // The same variable receives the second list, so it is emptied before being filled again.
    order.clear();
    b.reread().ReadNumberedList("NotesList", order);
    EXPECT_EQ(order, TStrings{"{F0000000-0000-0000-0000-000000000001}"});
    EXPECT_TRUE(answers.allAnswered());
}

// The characters sort by their display names as the writer reads them, accents beside their
// letters and capitals beside small letters; a click on the header reverses, and the work takes
// the order the list shows.
TEST(ElementPages, CharacterNamesSortAsTheWriterReadsThem)
{
    ScriptedAnswerer answers;
    Bible b;
    QTreeWidget* chars = b.w.ui.lvCharacters;
    int n = 0;
    // The names are added out of order on purpose. The counter gives their guids the endings 1 to
    // 6, so no two rows share one.
    for (const char* name : {"Zoe", "eve", "Adam", "\u00C9tienne", "\u00C9mile", "\u00D6laf"})
        AddElementListRow(b.w, TRecordList::Characters,
                          QStringList{QStringLiteral("{C0000000-0000-0000-0000-00000000000%1}").arg(++n), Q(name)});
    const auto names = [chars] {
        QStringList out;
        for (int i = 0; i < chars->topLevelItemCount(); ++i)
            out << chars->topLevelItem(i)->text(1);
        return out;
    };
    const QStringList sorted = {"Adam", "Ann", "Anna", "Bob", "\u00C9mile", "\u00C9tienne", "eve", "\u00D6laf", "Zoe"};
    EXPECT_EQ(names(), sorted);
    // The header needs a shown window and its page in front to have a size and a place that a
    // click can hit.
    b.w.show();
    b.w.ui.nbProject->setCurrentIndex(1);
    QCoreApplication::processEvents();
    testenv::clickHeader(*chars, 1);
    EXPECT_EQ(names(), QStringList(sorted.rbegin(), sorted.rend()));
    QStringList shown, held;
    for (int i = 0; i < chars->topLevelItemCount(); ++i)
        shown << chars->topLevelItem(i)->text(0);
    // Compares guids and not names, because the work holds its order as guids.
    for (const std::string& guid : b.w.work().List(TRecordList::Characters))
        held << Q(guid);
    EXPECT_EQ(held, shown) << "the work's order is the list's";
}

// Each search replaces the selection, starting from Bob. "hero" is found inside Anna's
// "main,Heroic", so the tag search takes parts of a tag and ignores capitals.
TEST(ElementPages, FindByTagAndByName)
{
    ScriptedAnswerer answers;
    Bible b;
    QTreeWidget* chars = b.w.ui.lvCharacters;
    b.select(chars, {kBob});
    QString offered;
    answers.then(typeInput(QStringLiteral("hero"), &offered));
    b.trigger("actCharFindByTag");
    // The text offered is Bob's, although the search then finds Anna: the offer comes from the row
    // selected before the search.
    EXPECT_EQ(offered, "Bob Stone") << "the selected row's full name is offered";
    EXPECT_EQ(b.selected(chars), QStringList{Q(kAnna)});

    answers.then(typeInput(QStringLiteral("e")));
    b.trigger("actCharFindByTag");
    EXPECT_EQ(b.selected(chars).size(), 2) << "main,Heroic and Red,blue hold an E; X does not";

    answers.then(typeInput(QStringLiteral("marie")));
    b.trigger("actCharSelectByName");
    EXPECT_EQ(b.selected(chars), QStringList{Q(kAnna)}) << "the middle name is searched too";

    // An empty text here gives the same result as leaving the box, so it must not match every
    // name.
    answers.then(typeInput(QString()));
    b.trigger("actCharSelectByName");
    EXPECT_TRUE(b.selected(chars).isEmpty()) << "a cancelled search leaves the selection cleared";
}

// With a work open the program's own title is the work's file name; the find and fill-in boxes of
// the element pages still carry the program's name, as every other input box.
TEST(ElementPages, InputBoxesAreTitledWithTheProgramsName)
{
    ScriptedAnswerer answers;
    Bible b;
    // Checked first because it makes the test meaningful: the window title and the program's name
    // have to differ for the captions below to tell them apart.
    ASSERT_EQ(ApplicationTitle(), "Bible.quil");
    // The first row of each list that has one is selected, so that commands working on selected
    // rows have something to work on.
    for (QTreeWidget* lv : {b.w.ui.lvCharacters, b.w.ui.lvItems, b.w.ui.lvDefinitions, b.w.ui.lvDocu})
        if (lv->topLevelItemCount() > 0)
            lv->topLevelItem(0)->setSelected(true);
    for (const char* command : {"actCharSelectByName", "actCharMultiEditOrigin", "actCharFindByTag", "actItemFindByTag",
                                "actDictSearchByWord", "actDictFindByTag", "actDocuFindByTitle", "actDocuFindBySummary"}) {
        SCOPED_TRACE(command);
        const std::size_t before = answers.asked().size();
        // 0 leaves the box without a value, so no command of the loop goes on to change the work.
        answers.then(0);
        b.trigger(command);
        // Comparing with the count taken before the command proves that this command asked exactly
        // once, and that back() is its box and not that of the command before.
        ASSERT_EQ(answers.asked().size(), before + 1);
        EXPECT_EQ(answers.asked().back().caption, QStringLiteral("Quillaro"));
    }
    // The tag-list editor's Rename.
    const TBigIniFile settings(S(testenv::path(QStringLiteral("Quillaro.cfg"))));
    // The editor is handed a pointer to `settings`, which is declared first and so outlives it.
    // The window is never run; its Rename handler is called directly.
    TfrmDLGTagEdit tags(&settings);
    tags.lbTags->addItem(QStringLiteral("hero"));
    tags.lbTags->setCurrentRow(0);
    answers.then(0);
    tags.btnTag_EditClick();
    EXPECT_EQ(answers.asked().back().text.trimmed(), QStringLiteral("Edit Tag:"));
    EXPECT_EQ(answers.asked().back().caption, QStringLiteral("Quillaro"));
}

// Edits the importance and the tags of several characters at once, then checks that the panel
// beside the list follows the selection and empties with it.
TEST(ElementPages, CharacterMultiEditsAndPanel)
{
    ScriptedAnswerer answers;
    Bible b;
    QTreeWidget* chars = b.w.ui.lvCharacters;
    b.select(chars, {kAnna, kAnn, kBob});
    // OK stays disabled until an entry has been chosen and the timer's handler has run. The cast
    // to a reference throws if another window was opened, so the step cannot go on with the wrong
    // one.
    answers.then([](platform::ModalRequest& req) {
        auto& dlg = dynamic_cast<TfrmDLGSelector&>(*req.dialog);
        EXPECT_FALSE(dlg.btnOK->isEnabled());
        // Entry 3 of the box is the one that ends up as "Filler" in all three records.
        dlg.cboSelector->setCurrentIndex(3);
        dlg.tmrUpdateTimer();
        EXPECT_TRUE(dlg.btnOK->isEnabled());
        return platform::ModalAnswer{1, {}};
    });
    b.trigger("actCharMultiEditImportance");
    for (const std::string& g : {kAnna, kAnn, kBob})
        EXPECT_EQ(b.reread().ReadString(g, "Importance", ""), "Filler");

    // Tags merged: each row starts from the same new tags.
    b.select(chars, {kBob, kAnn});
    answers
        .then([](platform::ModalRequest& req) {
            auto& dlg = *req.dialog;
            dlg.findChild<QLineEdit*>(QStringLiteral("txtTag"))->setText(QStringLiteral("blue"));
            static_cast<TfrmDLGTagEdit&>(dlg).btnTag_AddClick();
            dlg.findChild<QLineEdit*>(QStringLiteral("txtTag"))->setText(QStringLiteral("GREEN"));
            static_cast<TfrmDLGTagEdit&>(dlg).btnTag_AddClick();
            return platform::ModalAnswer{1, {}};
        })
        .then(6);
    b.trigger("actCharMultiEditTag");
    // Bob had "Red,blue": the new blue counts as present and keeps his spelling, and GREEN is
    // added. Ann had "X" and gets both, with blue written in capitals.
    EXPECT_EQ(b.reread().ReadString(kBob, "Tags", ""), "Red,blue,GREEN");
    EXPECT_EQ(b.reread().ReadString(kAnn, "Tags", ""), "X,BLUE,GREEN");

    // The panel shows the first selected row; a stored Type 7 reads as Protagonist.
    b.select(chars, {kAnn});
    // Finds the field by its object name at each call, so it reads what the panel shows at that
    // moment. The name must exist in the window.
    auto field = [&](const char* name) { return b.w.findChild<QLineEdit*>(QLatin1String(name))->text(); };
    EXPECT_EQ(field("txtCharFullname"), "Ann") << "no trailing blank without a last name";
    // The cell of the list keeps the blank between first and last name although there is no last
    // name; the panel shows the same name trimmed.
    EXPECT_EQ(chars->topLevelItem(IndexOfListCaption(chars, kAnn))->text(2), "Ann ");
    EXPECT_EQ(field("txtCharType"), "Protagonist");
    EXPECT_EQ(field("txtCharGender"), "Unknown");
    EXPECT_EQ(field("txtCharTags"), "X,BLUE,GREEN");
    b.select(chars, {kBob});
    EXPECT_EQ(field("txtCharType"), "Supporting Character");
    // With nothing selected the panel has to be emptied, or it would go on showing Bob.
    chars->clearSelection();
    EXPECT_TRUE(field("txtCharFullname").isEmpty());
}

// An empty list still opens the window. OK stays disabled even after the timer's handler has run,
// so leaving without a choice is what remains, and -1 reports it.
TEST(ElementPages, SelectorOnAnEmptyListShowsNothingToChoose)
{
    ScriptedAnswerer answers;
    answers.then([](platform::ModalRequest& req) {
        auto& dlg = dynamic_cast<TfrmDLGSelector&>(*req.dialog);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Pick"));
        EXPECT_EQ(dlg.cboSelector->count(), 0);
        dlg.tmrUpdateTimer();
        EXPECT_FALSE(dlg.btnOK->isEnabled());
        return platform::ModalAnswer{0, {}};
    });
    EXPECT_EQ(SelectFromList("Pick", "Value : ", {}), -1);
    EXPECT_TRUE(answers.allAnswered()) << "the window was shown";
}

// Moves the selected row by one place up or down. At the top the move up has no effect, and the
// following move down puts the row at index 1, where the saved list must have it as well.
TEST(ElementPages, MovingCharactersReachesTheSavedOrder)
{
    ScriptedAnswerer answers;
    Bible b;
    QTreeWidget* chars = b.w.ui.lvCharacters;
    b.w.ui.nbProject->setCurrentIndex(1);
    // The first row is read from the list instead of being named, so the test does not depend on
    // who stands there.
    const QString first = chars->topLevelItem(0)->text(0);
    b.select(chars, {S(first)});
    b.elements().MoveCharacter(-1);
    EXPECT_EQ(chars->topLevelItem(0)->text(0), first) << "the first row cannot move up";
    b.elements().MoveCharacter(1);
    EXPECT_EQ(chars->topLevelItem(1)->text(0), first);
    ASSERT_TRUE(b.projects().SaveProject(S(b.file)));
    TStrings order;
    b.reread().ReadNumberedList("CharacterList", order);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[1], S(first));
}

// Saves after each case and compares the file's numbered list with the expected rows, so a sort
// that changed the view alone would fail.
TEST(ElementPages, ACharacterSortByHeaderClickReachesTheFile)
{
    ScriptedAnswerer answers;
    Bible b;
    QTreeWidget* chars = b.w.ui.lvCharacters;
    b.w.show();
    b.w.ui.nbProject->setCurrentIndex(1);
    QCoreApplication::processEvents();
    QHeaderView* header = chars->header();
    // The file lists Anna, Ann, Bob; the list opens sorted by display name. A click on the sorting
    // header turns the order, the next turns it back.
    const struct {
        // Clicks add up, because all cases run on the same window: the third case is the second
        // click and brings back the order of the first.
        int clicks;
        // Without a click the saved order is already Ann, Anna, Bob, the order of the opened list
        // and not that of the file as loaded. One click gives Bob, Anna, Ann.
        std::vector<std::string> order;
    } cases[] = {{0, {kAnn, kAnna, kBob}}, {1, {kBob, kAnna, kAnn}}, {1, {kAnn, kAnna, kBob}}};
    for (const auto& c : cases) {
        // Aims at the middle of column 1, away from the edges, where a press would resize the
        // column instead of sorting.
        const QPoint at(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
        for (int i = 0; i < c.clicks; ++i)
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        ASSERT_TRUE(b.projects().SaveProject(S(b.file)));
        TStrings order;
        b.reread().ReadNumberedList("CharacterList", order);
        EXPECT_EQ(order, c.order) << "sorted " << (header->sortIndicatorOrder() == Qt::AscendingOrder ? "up" : "down");
    }
}

// A move by key breaks the sorted order, and the next header click must sort the rows again
// instead of leaving Bob where he was put.
TEST(ElementPages, AHeaderClickSortsTheCharactersAgainAfterAMove)
{
    ScriptedAnswerer answers;
    Bible b;
    QTreeWidget* chars = b.w.ui.lvCharacters;
    b.w.show();
    b.w.activateWindow();
    // A widget gets the keyboard focus only in the active window, so the test waits for that
    // before it gives the list the focus and sends keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b.w));
    b.w.ui.nbProject->setCurrentIndex(1);
    b.select(chars, {kBob});
    chars->setFocus();
    QCoreApplication::processEvents();
    QHeaderView* header = chars->header();
    // Reads the guids from the rows each time it is called, so one helper serves before and after
    // the click.
    const auto shown = [chars] {
        std::vector<std::string> order;
        for (int i = 0; i < chars->topLevelItemCount(); ++i)
            order.push_back(S(chars->topLevelItem(i)->text(0)));
        return order;
    };
    // The list opens sorted up by display name: Ann, Anna, Bob. Bob is moved, then a header is
    // clicked: the sorting column turns its order, another sorts up.
    const struct {
        Qt::Key key;
        std::vector<std::string> moved;
        int column;
        std::vector<std::string> sorted;
    } cases[] = {
        {Qt::Key_Up, {kAnn, kBob, kAnna}, 1, {kBob, kAnna, kAnn}},
        {Qt::Key_Down, {kAnna, kBob, kAnn}, 0, {kAnna, kAnn, kBob}},
    };
    for (const auto& c : cases) {
        // Bob is selected once, before the loop. The second case relies on the selection following
        // his row through the first sort.
        QTest::keyClick(chars, c.key, Qt::ControlModifier);
        EXPECT_EQ(shown(), c.moved);
        const QPoint at(header->sectionViewportPosition(c.column) + header->sectionSize(c.column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown(), c.sorted) << "after a click on column " << c.column;
        // The work has to hold the new order before the save, since the save below writes what the
        // work holds.
        EXPECT_EQ(b.w.work().List(TRecordList::Characters), c.sorted);
        ASSERT_TRUE(b.projects().SaveProject(S(b.file)));
        TStrings order;
        b.reread().ReadNumberedList("CharacterList", order);
        EXPECT_EQ(order, c.sorted);
    }
}

// Puts a text into the chapter editor and refreshes, so the lists are built from what the editor
// holds and not from a stored chapter. The text names one character, one item and one dictionary
// word, and no location.
TEST(ElementPages, InChapterListsFollowTheEditorText)
{
    ScriptedAnswerer answers;
    Bible b;
    b.w.ui.rtfEditor->SetText("Ann met the Old Lantern.\nWhat colour?");
    b.elements().btnRefreshInClick();
    ElementsFront& e = b.elements();
    ASSERT_EQ(e.lvCharIn->topLevelItemCount(), 1);
    EXPECT_EQ(e.lvCharIn->topLevelItem(0)->text(0), "Ann");
    // Column 2 of a row carries the guid, which leads back from the chapter's list to the record.
    EXPECT_EQ(e.lvCharIn->topLevelItem(0)->text(2), Q(kAnn));
    ASSERT_EQ(e.lvItemsIn->topLevelItemCount(), 1);
    EXPECT_EQ(e.lvItemsIn->topLevelItem(0)->text(1), "Lantern");
    ASSERT_EQ(e.lvDictIn->topLevelItemCount(), 1);
    // The meaning has two lines, joined by "\r\n" in the cell.
    EXPECT_EQ(e.lvDictIn->topLevelItem(0)->text(1), "What light\r\ndoes to things.");
    EXPECT_EQ(e.lvLocationsIn->topLevelItemCount(), 0);
    // Each row shows the picture of its kind, as in the kind's own list.
    for (const auto& [in, kind] : {std::pair{e.lvCharIn, TElementKind::Character},
                                   std::pair{e.lvItemsIn, TElementKind::Item},
                                   std::pair{e.lvDictIn, TElementKind::Dictionary}})
        EXPECT_EQ(in->topLevelItem(0)->icon(0).name(), ElementKindIcon(kind).name()) << in->objectName().toStdString();

    // The state is read beforehand instead of being assumed, so the check holds whether the list
    // was enabled or not.
    const bool chaptersOn = b.w.ui.lvProject->isEnabled();
    b.w.ui.rtfEditor->SetText("Nobody.");
    e.btnRefreshInClick();
    // A refresh has to remove the rows of the earlier text as well as add new ones.
    EXPECT_EQ(e.lvCharIn->topLevelItemCount(), 0);
    EXPECT_EQ(b.w.ui.lvProject->isEnabled(), chaptersOn) << "the chapter list is given back as it was";

    // The auto-save runs on afterwards, unless the caller had rested it.
    b.w.prefs().Settings.AutoSaveTimer = 15;
    // The interval of one minute keeps the timer from firing within the test; what matters is
    // whether it is active.
    b.w.tmrAutoSave->start(60000);
    e.btnRefreshInClick();
    EXPECT_TRUE(b.w.tmrAutoSave->isActive());
    // Second half of the rule: a timer the caller had stopped must not be started by the refresh.
    b.w.tmrAutoSave->stop();
    e.btnRefreshInClick();
    EXPECT_FALSE(b.w.tmrAutoSave->isActive());
}

// A deleted element leaves the in-chapter lists at once; the others stay.
TEST(ElementPages, InChapterListsDropADeletedElementAtOnce)
{
    // After the delete no refresh is called, so the character's row has to go as part of the
    // delete itself.
    ScriptedAnswerer answers;
    Bible b;
    b.w.ui.rtfEditor->SetText("Ann met the Old Lantern.\nWhat colour?");
    ElementsFront& e = b.elements();
    e.btnRefreshInClick();
    // The rows must be there first, or their absence at the end would prove nothing.
    ASSERT_EQ(e.lvCharIn->topLevelItemCount(), 1);
    ASSERT_EQ(e.lvItemsIn->topLevelItemCount(), 1);
    b.select(b.w.ui.lvCharacters, {kAnn});
    answers.then(6); // Yes to the delete
    e.DeleteSelected(TElementKind::Character);
    // Lets work that was put off to the event loop run before the lists are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(e.lvCharIn->topLevelItemCount(), 0);
    EXPECT_EQ(e.lvItemsIn->topLevelItemCount(), 1) << "the lantern is still there";
    EXPECT_TRUE(answers.allAnswered());
}

// Opens Studies, then Trade, then Studies again, filling the panels in between. After each change
// of work no text of the work before may be left in them.
TEST(ElementPages, AnotherWorkOpenedLeavesNoPreviewOfTheWorkBefore)
{
    ScriptedAnswerer answers;
    Studio s;
    // Writes a fresh copy of the named fixture and loads it into the window that is already open.
    // A failed load ends this helper, not the whole test.
    const auto open = [&s](const char* name) {
        const QString file = testenv::writeFile(QStringLiteral("Works/") + QLatin1String(name),
                                                testenv::readFile(testenv::fixture(QStringLiteral("elements/") + QLatin1String(name))));
        ASSERT_TRUE(s.projects().LoadProject(S(file)));
        // The timer is stopped after the load so that a pending timeout does not act between the
        // steps below.
        s.w.tmrSelector->stop();
    };
    const auto field = [&s](const char* name) { return s.w.findChild<QLineEdit*>(QLatin1String(name))->text(); };
    ElementsFront& e = s.w.elements();
    open("Studies.quil");
    s.w.ui.lvDocu->topLevelItem(0)->setSelected(true);
    // The preview must hold the word first; otherwise its absence after the next load would say
    // nothing.
    ASSERT_TRUE(e.htmDocu->toPlainText().contains(QStringLiteral("Bowline")));
    open("Trade.quil");
    EXPECT_FALSE(e.htmDocu->toPlainText().contains(QStringLiteral("Bowline")));
    // Selecting a first row on five pages fills their panels, which the ASSERTs below confirm
    // before the last change of work.
    for (QTreeWidget* lv : {s.w.ui.lvCharacters, s.w.ui.lvItems, s.w.ui.lvLocations, s.w.ui.lvOrganizations, s.w.ui.lvNotes})
        lv->topLevelItem(0)->setSelected(true);
    for (const char* name : {"txtCharFirstName", "txtItemDisplayName", "txtLocationDisplayName", "txtOrgDisplayName"})
        ASSERT_FALSE(field(name).isEmpty()) << name;
    ASSERT_FALSE(e.htmNotePreview->toPlainText().isEmpty());

    open("Studies.quil");
    for (const char* name : {"txtCharFirstName", "txtItemDisplayName", "txtLocationDisplayName", "txtOrgDisplayName"})
        EXPECT_EQ(field(name), QString()) << name;
    EXPECT_EQ(e.htmNotePreview->toPlainText(), QString());
    // "Prices" belongs to the note previewed in the other work, so the heading above the preview
    // is checked as well as its body.
    EXPECT_FALSE(e.stPreview->text().contains(QStringLiteral("Prices")));

    // The notes page, shown with no note selected, shows the work's first note.
    s.trigger("actEditorNotes");
    // Nothing was selected by the test since the load, so the single selected note was chosen by
    // showing the page.
    ASSERT_EQ(s.w.ui.lvNotes->selectedItems().size(), 1);
    EXPECT_EQ(s.w.ui.lvNotes->selectedItems().first(), s.w.ui.lvNotes->topLevelItem(0));
    // The heading holds the title as written, with & and < neither escaped nor dropped.
    EXPECT_EQ(e.stPreview->text(), QStringLiteral("Preview : Tides & <Winds>"));
    EXPECT_TRUE(e.htmNotePreview->toPlainText().contains(QStringLiteral("Spring tides")));
}

// The current item is set and the click handler called directly. No refresh is asked for, so the
// switch of chapter must rebuild the lists by itself.
TEST(ElementPages, TheChapterSwitchRebuildsTheInLists)
{
    ScriptedAnswerer answers;
    Bible b;
    QTreeWidget* chapters = b.w.ui.lvProject;
    ASSERT_EQ(chapters->topLevelItemCount(), 3);
    chapters->setCurrentItem(chapters->topLevelItem(2));
    b.w.chapters().lvProjectClick();
    QTreeWidget* in = b.elements().lvCharIn;
    // Two rows from one chapter show that a character is found by an alternate name as well as by
    // the name itself.
    ASSERT_EQ(in->topLevelItemCount(), 2) << "Ann by name, Anna by her alternate Red";
    chapters->setCurrentItem(chapters->topLevelItem(1));
    b.w.chapters().lvProjectClick();
    // The second chapter names no character, so both rows have to go, while its dictionary word
    // appears.
    EXPECT_EQ(in->topLevelItemCount(), 0);
    EXPECT_EQ(b.elements().lvDictIn->topLevelItemCount(), 1);
}

namespace {
// Reaches initStyleOption from a subclass, so a test can read the colours a row would be drawn
// with, without painting anything.
struct ColourProbe : TElementRowColours {
    using TElementRowColours::TElementRowColours;
    // Returns the text colour first and the background second. The selected state is set before
    // initStyleOption runs, because the colours depend on it.
    std::pair<QColor, QColor> colours(const QModelIndex& index, bool selected) const
    {
        QStyleOptionViewItem o;
        if (selected)
            o.state |= QStyle::State_Selected;
        initStyleOption(&o, index);
        return {o.palette.color(QPalette::Text), o.backgroundBrush.color()};
    }
};
} // namespace

TEST(ElementPages, RowsTakeTheirRecordColours)
{
    ScriptedAnswerer answers;
    Bible b;
    // The colours are written to the records after the rows were built, so the delegate must look
    // them up when it is asked and not when the list is filled.
    b.w.work().ProjectIni->WriteString(kAnna, "ForeColor", "clRed");
    b.w.work().ProjectIni->WriteString(kAnna, "BackColor", "clYellow");
    b.w.work().ProjectIni->WriteString(kLantern, "BackColor", "not a colour");
    const ColourProbe characters(b.w.work(), false, nullptr);
    const ColourProbe items(b.w.work(), true, nullptr);
    QTreeWidget* chars = b.w.ui.lvCharacters;
    const QModelIndex anna = chars->model()->index(IndexOfListCaption(chars, kAnna), 1);
    const QModelIndex bob = chars->model()->index(IndexOfListCaption(chars, kBob), 1);
    EXPECT_EQ(characters.colours(anna, false), std::make_pair(QColor(Qt::red), QColor(Qt::yellow)));
    // Bob has no colours of his own and shows the defaults, black on light grey.
    EXPECT_EQ(characters.colours(bob, false), std::make_pair(QColor(Qt::black), QColor(0xC0, 0xC0, 0xC0)));
    EXPECT_EQ(characters.colours(anna, true).first, QColor(Qt::white)) << "selection overrides the record";
    const QModelIndex lantern = b.w.ui.lvItems->model()->index(0, 1);
    // A text that names no colour is treated like a missing one and gives the same grey.
    EXPECT_EQ(items.colours(lantern, false).second, QColor(0xC0, 0xC0, 0xC0));
}

TEST(ElementPages, SameFullNameSelectsOnlySharedNames)
{
    ScriptedAnswerer answers;
    Bible b;
    QTreeWidget* chars = b.w.ui.lvCharacters;
    b.trigger("actCharSelectDupeFullname");
    EXPECT_TRUE(b.selected(chars).isEmpty());
    // Changes just the cell in column 2 and not Bob's record. The command then selects Bob and
    // Anna, which shows that it compares the cells of the list.
    b.row(chars, kBob)->setText(2, QStringLiteral("Anna Lee"));
    b.trigger("actCharSelectDupeFullname");
    EXPECT_EQ(b.selected(chars).size(), 2);
    // Ann's name is close to Anna's but not the same, so she stays out.
    EXPECT_FALSE(b.row(chars, kAnn)->isSelected());
}

TEST(ElementPages, DoubleClickInTheInListFindsTheCharacterOrNothing)
{
    ScriptedAnswerer answers;
    Bible b;
    // Both characters get a row, and the test takes the second, Bob, so picking the first row by
    // mistake would fail.
    b.w.ui.rtfEditor->SetText("Ann and Bob Stone.");
    ElementsFront& e = b.elements();
    e.btnRefreshInClick();
    ASSERT_EQ(e.lvCharIn->topLevelItemCount(), 2);
    e.lvCharIn->setCurrentItem(e.lvCharIn->topLevelItem(1));
    // The found character opens in the editor; cancelling it changes nothing.
    answers.then(0);
    e.lvCharInDblClick();
    // The row stays selected on the character page although the editor was cancelled.
    EXPECT_EQ(b.selected(b.w.ui.lvCharacters), QStringList{Q(kBob)});
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].name, "frmDLGCharacter");

    // A character deleted since the last rebuild: nothing happens.
    b.select(b.w.ui.lvCharacters, {kBob});
    answers.then(6);
    b.trigger("actCharDelete");
    // The selection is emptied first, so a character selected by the double click could not be
    // missed.
    b.w.ui.lvCharacters->clearSelection();
    e.lvCharInDblClick();
    EXPECT_TRUE(b.selected(b.w.ui.lvCharacters).isEmpty());
}

namespace {
// Records the addresses handed to the desktop instead of opening them.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Takes over https links for the whole program as long as this object lives. Qt calls the slot
    // by its name, so "open" has to stay a slot with this name and a QUrl argument.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // Without this the desktop services would keep pointing at an object that is gone, and a later
    // https link would go to it.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    // Addresses in the order they were handed over, so a test can check their number as well as
    // their text.
    QStringList opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url.toString(); }
};
} // namespace

// Bob has no link and gets a message; Anna is then given one and has it opened. The catcher must
// exist before the click, and it sees https addresses alone, which is why the link uses that
// scheme.
TEST(ElementPages, LaunchOpensTheRelatedLinkOrSaysThereIsNone)
{
    ScriptedAnswerer answers;
    Bible b;
    UrlCatcher urls;
    QTreeWidget* chars = b.w.ui.lvCharacters;
    b.select(chars, {kBob});
    b.elements().btnCharacterLaunchURLClick();
    EXPECT_EQ(b.w.mainStatus().panelText(TMainStatus::PanelMessage), "Nothing to launch!");
    // The running timer shows that the message is due to be cleared again and will not stay in the
    // status bar.
    EXPECT_TRUE(b.w.mainStatus().tmrClearSbar().isActive());

    b.w.work().ProjectIni->WriteString(kAnna, "RelatedLink", "  https://example.org/anna  ");
    b.select(chars, {kAnna});
    b.elements().btnCharacterLaunchURLClick();
    // The stored link has blanks on both sides, and the address opened has none.
    EXPECT_EQ(urls.opened, QStringList{"https://example.org/anna"});
}

TEST(ElementPages, CharacterNameByGuidIgnoresCase)
{
    ScriptedAnswerer answers;
    Bible b;
    // Guids can differ in the case of their letters and still name the same record, so the lookup
    // gets Bob's in small letters.
    std::string lower = kBob;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The result is "Bob" and not the full name "Bob Stone". An unknown guid gives an empty text.
    EXPECT_EQ(b.elements().CharacterNameByGUID(lower), "Bob");
    EXPECT_EQ(b.elements().CharacterNameByGUID("{none}"), "");
}

#include "ElementPagesTest.moc"

TEST(ElementPages, EachKindsRowsCarryAPictureOfTheirOwn)
{
    ScriptedAnswerer answers;
    Bible b;
    // Pairs each kind with its list, so that the picture expected and the rows checked come from
    // one table.
    const std::pair<TElementKind, QTreeWidget*> lists[] = {
        {TElementKind::Character, b.w.ui.lvCharacters}, {TElementKind::Item, b.w.ui.lvItems},
        {TElementKind::Location, b.w.ui.lvLocations},   {TElementKind::Organization, b.w.ui.lvOrganizations},
        {TElementKind::Note, b.w.ui.lvNotes},           {TElementKind::Dictionary, b.w.ui.lvDefinitions},
        {TElementKind::Plan, b.w.ui.lvPlan},            {TElementKind::Document, b.w.ui.lvDocu}};
    // Rows added by any command, not only by the load.
    AddElementListRow(b.w, TRecordList::Plan, QStringList{QStringLiteral("{E0000000-0000-0000-0000-000000000009}")});
    // A document row starts with its title and has its guid in column 2, unlike the other rows
    // added here, which start with the guid.
    AddElementListRow(b.w, TRecordList::Documents,
                      QStringList{QStringLiteral("Sources"), QString(), QStringLiteral("{F0000000-0000-0000-0000-000000000009}")});
    AddElementListRow(b.w, TRecordList::Locations, QStringList{QStringLiteral("{D0000000-0000-0000-0000-000000000009}")});
    AddElementListRow(b.w, TRecordList::Organizations,
                      QStringList{QStringLiteral("{C1000000-0000-0000-0000-000000000009}")});
    QStringList names;
    // Pictures are compared by icon name, as QIcon has no comparison of its own. Collecting the
    // names shows that no two kinds share one.
    for (const auto& [kind, lv] : lists) {
        const QString wanted = ElementKindIcon(kind).name();
        EXPECT_FALSE(wanted.isEmpty());
        EXPECT_FALSE(names.contains(wanted)) << wanted.toStdString() << " is another kind's picture";
        names << wanted;
        // With an empty list the loop below would check nothing and still pass.
        ASSERT_GT(lv->topLevelItemCount(), 0) << lv->objectName().toStdString();
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            EXPECT_EQ(lv->topLevelItem(i)->icon(0).name(), wanted) << lv->objectName().toStdString() << " row " << i;
    }
}

// Shows three pages one after another in a window of fixed size and compares the height of the
// list with that of the panel below or beside it.
TEST(ElementPages, TheListHasTheLargerShareOfItsPage)
{
    ScriptedAnswerer answers;
    Bible b;
    b.w.resize(1280, 800);
    b.w.show();
    for (const auto& [command, kind, lv] :
         {std::tuple{"actEditorCharacters", TElementKind::Character, b.w.ui.lvCharacters},
          std::tuple{"actEditorItems", TElementKind::Item, b.w.ui.lvItems},
          std::tuple{"actEditorOrganizations", TElementKind::Organization, b.w.ui.lvOrganizations}}) {
        b.trigger(command);
        // Heights are final once the pending layout events have run, so they are processed before
        // measuring.
        QCoreApplication::processEvents();
        QWidget* panel = b.elements().previewPanel(kind);
        ASSERT_NE(panel, nullptr);
        EXPECT_GT(lv->height(), panel->height()) << command;
        // The lower bound keeps the first check honest: a panel shrunk to nothing would also leave
        // the list the larger share.
        EXPECT_GT(panel->height(), 100) << command << ": the panel stays readable";
    }
    b.w.hide();
}
