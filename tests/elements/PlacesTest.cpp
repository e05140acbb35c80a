// Items, locations and organisations: their records through add, edit, save and reopen, their
// editors' own lists and the pages' panels.
#include "elements/AbilityList.h"
#include "elements/EditorParts.h"
#include "elements/ElementsFront.h"
#include "elements/MediaPage.h"
#include "elements/ElementKinds.h"
#include "elements/ElementSheets.h"
#include "elements/PlaceRecords.h"
#include "elements/PortraitBox.h"
#include "elements/uDLGItemEditor.h"
#include "elements/uDLGLocationEditor.h"
#include "elements/uDLGMember.h"
#include "elements/uDLGNewCharacter.h"
#include "elements/uDLGOrganizationEditor.h"
#include "harness/SettingsOnDisk.h"
#include "harness/OpenedUrls.h"
#include "platform/ShortDate.h"
#include "projects/ProjectsTestSupport.h"
#include "window/uNotify.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Identifiers the tests share with elements/Bible.quil. Each one names the element's section in
// the work file and is also the text its row is looked up by, so changing one here without the
// fixture leaves row() with nothing to find.
const std::string kAnna = "{A0000000-0000-0000-0000-000000000001}";
const std::string kBob = "{A0000000-0000-0000-0000-000000000003}";
const std::string kLantern = "{B0000000-0000-0000-0000-000000000001}";

// A window with its own copy of the fixture work open. Tests drive it by triggering actions by
// name. Modal dialogs take their answers from the ScriptedAnswerer, so a step must be queued
// before the trigger that opens its dialog. The tests declare the answerer before this object, so
// it is destroyed after the window.
struct Places : Studio {
    Places()
    {
        // The work is opened from a copy because the tests save, add and delete in it; the fixture
        // itself has to stay as it is for the next test.
        const QString file = testenv::writeFile(QStringLiteral("Works/Bible.quil"),
                                                testenv::readFile(testenv::fixture(QStringLiteral("elements/Bible.quil"))));
        EXPECT_TRUE(projects().LoadProject(S(file)));
    }
    QTreeWidgetItem* row(QTreeWidget* lv, const std::string& guid)
    {
        // A row is found by its GUID, which the lists keep in column 0. A negative index means
        // there is no such row and comes back as null, which lets callers assert on it.
        const int i = IndexOfListCaption(lv, guid);
        return i < 0 ? nullptr : lv->topLevelItem(i);
    }
    void select(QTreeWidget* lv, const std::string& guid)
    {
        // Clearing first leaves this row as the only selected one, so an edit or delete that
        // follows acts on it alone. The row must exist, since the result of row() is used without
        // a check.
        lv->clearSelection();
        row(lv, guid)->setSelected(true);
    }
    void reopen()
    {
        // Saving comes first so that what is read back has passed through the file. Without it,
        // changes still held in memory, such as an added location, would be lost by the load.
        trigger("actFileSave");
        // A copy: loading starts by clearing the window's file name.
        const std::string file = w.work().ProjectFileName;
        // A failed assertion here returns from reopen() only; the calling test carries on with its
        // next statement.
        ASSERT_TRUE(projects().LoadProject(file));
    }
};

// Builds a scripted step for one dialog class: fill works on the open dialog, then result is given
// as the answer. The default of 1 accepts the dialog. Tests pass 0 when they only want to look, so
// that nothing is stored.
template <class Dialog> ScriptedAnswerer::Step with(std::function<void(Dialog&)> fill, int result = 1)
{
    // Both values are captured by copy because the step runs later, after with() has returned. The
    // fill functions themselves often capture test locals by reference, so those locals must still
    // be alive when the action is triggered.
    return [fill, result](platform::ModalRequest& req) {
        auto* dlg = qobject_cast<Dialog*>(req.dialog);
        EXPECT_NE(dlg, nullptr) << req.name.toStdString();
        if (dlg)
            fill(*dlg);
        // An answer is given even when the dialog was of another class. The failed expectation has
        // marked the test by then, and the action can still run to its end.
        return platform::ModalAnswer{result, {}};
    };
}

// Keys as they must stand in the work file, checked one by one.
void expectKeys(const TBigIniFile& doc, const std::string& guid,
                const std::vector<std::pair<const char*, std::string>>& keys)
{
    // The "<missing>" default tells an absent key from one stored empty: a location's Portrait is
    // expected as "", and that would also pass for a lost key if the default were "".
    for (const auto& [key, value] : keys)
        EXPECT_EQ(doc.ReadString(guid, key, "<missing>"), value) << key;
}

} // namespace

// Takes one item the whole way round: the add dialog is filled, the file is checked key by key,
// the work is reopened, and the editor's record is compared with the one put in.
TEST(Items, EveryKeySurvivesAddEditSaveAndReopen)
{
    ScriptedAnswerer answers;
    Places p;
    TItemRecord wanted;
    answers.then(with<TfrmDLGItemEditor>([&](TfrmDLGItemEditor& dlg) {
        // The new element's GUID is known only once its editor is open, so the expected record is
        // completed inside the step and used by the checks after the trigger.
        wanted.GUID = S(dlg.txtID->text());
        wanted.DisplayName = "Old Key";
        wanted.Name = "Key";
        wanted.Alternate = "Skeleton Key";
        wanted.Visualization = "iron key";
        wanted.RelevantLink = "https://example.org/key";
        wanted.Tags = "DOOR,IRON";
        wanted.BelongsTo = "Anna Lee";
        wanted.Class = "Magical Item";
        wanted.Affilation = "The Guild";
        wanted.Origin = "Found";
        wanted.Portrait = S(testenv::path(QStringLiteral("Media/key.png")));
        // The two colours cover both spellings in the file: this one is stored by name as
        // "clMaroon", while 0x00F0E0D0 below is stored as the hex text "$00F0E0D0".
        wanted.ForeColor = clMaroon;
        wanted.BackColor = 0x00F0E0D0;
        wanted.ImageIndex = -1;
        wanted.Description = {"Heavy.", "[B]Rusty[/B]"};
        wanted.Notes = {"Opens the cellar."};
        // The test creates no file at this path. The entry must still come back with the record.
        wanted.Media = {S(testenv::path(QStringLiteral("Media/gone.png")))};
        wanted.Abilities = {{"Unlock", "Magic", "1500", "Any door"}};
        dlg.setRecord(wanted);
    }));
    p.trigger("actItemAdd");
    // An item reaches the file at once, its link key spelled as items keep it.
    const TBigIniFile now(p.w.work().ProjectFileName);
    expectKeys(now, wanted.GUID,
               {{"DisplayName", "Old Key"}, {"Name", "Key"}, {"Alternate", "Skeleton Key"},
                {"Visualization", "iron key"}, {"RelevantLink", "https://example.org/key"}, {"Tags", "DOOR,IRON"},
                {"BelongsTo", "Anna Lee"}, {"Class", "Magical Item"}, {"Affilation", "The Guild"},
                {"Origin", "Found"}, {"Portrait", wanted.Portrait}, {"ForeColor", "clMaroon"},
                {"BackColor", "$00F0E0D0"}, {"ImageIndex", "-1"}});
    // Abilities have a section of their own, the item's GUID plus "_Abilities", with the row
    // number counted from 0 at the end of each key. The strength is stored as plain "1500"; the
    // thousands comma belongs to the item sheet alone.
    EXPECT_EQ(now.ReadString(wanted.GUID + "_Abilities", "Strength0", ""), "1500");
    QTreeWidgetItem* added = p.row(p.w.ui.lvItems, wanted.GUID);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->text(1), "Old Key");
    EXPECT_EQ(added->text(2), "Key");

    p.reopen();
    p.select(p.w.ui.lvItems, wanted.GUID);
    TItemRecord shown;
    // The record is copied out while the editor is open, and the answer 0 leaves the work as it
    // was.
    answers.then(with<TfrmDLGItemEditor>([&](TfrmDLGItemEditor& dlg) { shown = dlg.record(); }, 0));
    p.trigger("actItemEdit");
    // Compares whole records, so it also covers the fields not checked key by key above:
    // description, notes, media and abilities. If the editor never opened, shown stays empty and
    // the comparison fails.
    EXPECT_EQ(shown, wanted);
}

TEST(Items, EditKeepsTheFlagAndTheRowTakesTheNewNames)
{
    ScriptedAnswerer answers;
    Places p;
    // Planted directly in the document, as the step below never touches it. The edit must write
    // the 7 back rather than a default.
    p.w.work().ProjectIni->WriteInteger(kLantern, "ImageIndex", 7);
    // Sets up a longer ability list than the edit will store. Rows count from 0, so Name4 belongs
    // to the fifth; after two abilities are saved, Count must be 2 and Name4 must be gone.
    p.w.work().ProjectIni->WriteString(kLantern + "_Abilities", "Count", "5");
    p.w.work().ProjectIni->WriteString(kLantern + "_Abilities", "Name4", "Old fifth");
    p.select(p.w.ui.lvItems, kLantern);
    answers.then(with<TfrmDLGItemEditor>([](TfrmDLGItemEditor& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Item Editor :: Old Lantern");
        EXPECT_EQ(dlg.txtURL->text(), "http://") << "no link stored";
        dlg.txtDisplayName->setText(QStringLiteral("Brass Lantern"));
        dlg.abilities->setAbilities({{"Glow", "Light", "3", ""}, {"Warm", "Heat", "2", ""}});
    }));
    p.trigger("actItemEdit");
    // Read from disk with no save in between: accepting an item edit writes the file at once, as
    // adding an item does.
    const TBigIniFile doc(p.w.work().ProjectFileName);
    EXPECT_EQ(doc.ReadInteger(kLantern, "ImageIndex", 0), 7);
    EXPECT_EQ(doc.ReadInteger(kLantern + "_Abilities", "Count", 0), 2);
    EXPECT_EQ(doc.ReadString(kLantern + "_Abilities", "Name4", "-"), "-") << "no row left past the count to read again";
    EXPECT_EQ(doc.ReadString(kLantern, "RelevantLink", ""), "http://");
    QTreeWidgetItem* r = p.row(p.w.ui.lvItems, kLantern);
    EXPECT_EQ(r->text(1), "Brass Lantern");
}

// Differs from items in when the file changes: an added location marks the work as modified and is
// written by the save that reopen() performs.
TEST(Locations, AddWaitsForTheSaveAndEveryKeyComesBack)
{
    ScriptedAnswerer answers;
    Places p;
    TLocationRecord wanted;
    answers.then(with<TfrmDLGLocationEditor>([&](TfrmDLGLocationEditor& dlg) {
        wanted.GUID = S(dlg.txtID->text());
        wanted.DisplayName = "Harbour";
        wanted.Name = "Grey Harbour";
        wanted.Alternate = "The Port";
        wanted.Visualization = "fishing harbour";
        wanted.RelevantLink = "www.example.org/harbour";
        wanted.Tags = "SEA";
        wanted.Affilation = "Fishers";
        wanted.Origin = "Map";
        wanted.BelongsTo = "Bob Stone";
        wanted.Portrait = "";
        wanted.ForeColor = clNavy;
        wanted.BackColor = clAqua;
        // The second line holds an equals sign, the character that parts key from value in an ini
        // file. It must come back as one line of text.
        wanted.Description = {"Cold water.", "Mother=sea"};
        wanted.Notes = {"Boats"};
        wanted.Media = {};
        dlg.setRecord(wanted);
    }));
    p.trigger("actLocationAdd");
    EXPECT_TRUE(p.w.work().IsModified());
    // The default is returned only when the key is absent, so this shows that the location has not
    // yet been written to the file.
    EXPECT_EQ(TBigIniFile(p.w.work().ProjectFileName).ReadString(wanted.GUID, "Name", "<not yet>"), "<not yet>");
    p.reopen();
    const TBigIniFile doc(p.w.work().ProjectFileName);
    expectKeys(doc, wanted.GUID,
               {{"DisplayName", "Harbour"}, {"Name", "Grey Harbour"}, {"Alternate", "The Port"},
                {"Visualization", "fishing harbour"}, {"RelevantLink", "www.example.org/harbour"}, {"Tags", "SEA"},
                {"Affilation", "Fishers"}, {"Origin", "Map"}, {"BelongsTo", "Bob Stone"}, {"Portrait", ""},
                {"ForeColor", "clNavy"}, {"BackColor", "clAqua"}});
    p.select(p.w.ui.lvLocations, wanted.GUID);
    TLocationRecord shown;
    answers.then(with<TfrmDLGLocationEditor>([&](TfrmDLGLocationEditor& dlg) { shown = dlg.record(); }, 0));
    p.trigger("actLocationEdit");
    EXPECT_EQ(shown, wanted);
}

// Members are stored as GUID, position and note under the organisation's GUID plus "_Members". The
// test first brings both back unchanged, then deletes one character and checks that the next
// accepted edit shortens the stored list.
TEST(Organizations, EveryKeyAndTheMembersComeBackAndGoneMembersDrop)
{
    ScriptedAnswerer answers;
    Places p;
    TOrganizationRecord wanted;
    answers.then(with<TfrmDLGOrganizationEditor>([&](TfrmDLGOrganizationEditor& dlg) {
        wanted.GUID = S(dlg.txtID->text());
        wanted.DisplayName = "Guild";
        wanted.Name = "The Scribes' Guild";
        wanted.Alternate = "Scribes";
        wanted.Visualization = "quill";
        wanted.RelevantLink = "https://example.org/guild";
        wanted.Tags = "WRITERS";
        wanted.Portrait = "";
        wanted.Goals = "Keep records";
        wanted.Type = "Non-Profit";
        wanted.ShortMissionStatement = "Write it down";
        wanted.BelongsTo = "Anna Lee";
        wanted.Affiliation = "The Crown";
        wanted.Origin = "Old charter";
        wanted.ForeColor = clGreen;
        wanted.BackColor = clWhite;
        wanted.Description = {"Old."};
        wanted.Notes = {"Meets weekly."};
        wanted.MissionStatement = {"To keep", "every word"};
        wanted.Motivations = {"Memory"};
        wanted.Bio = {"Founded long ago."};
        wanted.Members = {{kAnna, "Master", "Since spring"}, {kBob, "Apprentice", ""}};
        dlg.setRecord(wanted);
        // Filling the editor through setRecord() must enable OK just as typing does, since the
        // record brings a display name.
        EXPECT_TRUE(dlg.btnOK->isEnabled());
    }));
    p.trigger("actOrgAdd");
    QTreeWidgetItem* added = p.row(p.w.ui.lvOrganizations, wanted.GUID);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->text(2), "The Scribes' Guild");
    expectKeys(TBigIniFile(p.w.work().ProjectFileName), wanted.GUID,
               {{"Goals", "Keep records"}, {"Type", "Non-Profit"}, {"ShortMissionStatement", "Write it down"},
                {"Affiliation", "The Crown"}, {"BelongsTo", "Anna Lee"}, {"Origin", "Old charter"},
                {"ForeColor", "clGreen"}});

    p.reopen();
    p.select(p.w.ui.lvOrganizations, wanted.GUID);
    p.w.elements().ShowPlacePanel(TElementKind::Organization);
    TOrganizationRecord shown;
    answers.then(with<TfrmDLGOrganizationEditor>([&](TfrmDLGOrganizationEditor& dlg) { shown = dlg.record(); }, 0));
    p.trigger("actOrgEdit");
    EXPECT_EQ(shown, wanted);

    // Bob leaves the work: his row is skipped on show and gone after the next OK, keys and all.
    p.select(p.w.ui.lvCharacters, kBob);
    // This answers the question asked before the delete; with 6 the character is removed.
    answers.then(6);
    p.trigger("actCharDelete");
    // Deleting needed a selection in the character list, so the organisation is selected again
    // before its editor is opened.
    p.select(p.w.ui.lvOrganizations, wanted.GUID);
    answers.then(with<TfrmDLGOrganizationEditor>([](TfrmDLGOrganizationEditor& dlg) {
        EXPECT_EQ(dlg.lvMembers->topLevelItemCount(), 1);
    }));
    p.trigger("actOrgEdit");
    const TBigIniFile doc(p.w.work().ProjectFileName);
    // Anna was row 0 and Bob row 1. With Bob dropped the count falls from 2 to 1, and his GUID1
    // key must not linger.
    EXPECT_EQ(doc.ReadInteger(wanted.GUID + "_Members", "Count", 0), 1);
    EXPECT_EQ(doc.ReadString(wanted.GUID + "_Members", "GUID1", "-"), "-") << "no row left past the count to read again";
}

// Each case gives two answers: the editor is accepted with a blank display name, then the warning
// is dismissed. The answer 1 is returned without pressing the editor's own OK button, so this
// reaches the check made after the editor closes, even for organisations, whose button is off
// while the name is blank.
TEST(Places, BlankDisplayNamesWarnAndStoreNothing)
{
    const struct {
        const char* action;
        bool edit;
        // Kept per case because the organisation's warning is worded and quoted differently from
        // the others.
        const char* warning;
    } cases[] = {
        {"actItemAdd", false, "Display Name cannot be empty!"},
        {"actLocationAdd", false, "Display Name cannot be empty!"},
        {"actOrgAdd", false, "\"Display Name\" Cannot be empty!"},
        {"actItemEdit", true, "Display Name cannot be empty!"},
    };
    for (const auto& t : cases) {
        ScriptedAnswerer answers;
        // A fresh work for each case, so that nothing one action leaves behind can hide or cause a
        // change in the next.
        Places p;
        p.select(p.w.ui.lvItems, kLantern);
        // The file's bytes are kept to compare afterwards, which catches any rewrite of the
        // content and not just a new section.
        const QByteArray before = testenv::readFile(Q(p.w.work().ProjectFileName));
        answers.then([](platform::ModalRequest& req) {
            // The shared base class lets one step serve the item, location and organisation
            // editors.
            if (auto* base = qobject_cast<TElementEditorBase*>(req.dialog)) {
                // Spaces alone must count as blank. The name is filled in as well, so the display
                // name is the only thing left to complain about.
                base->txtDisplayName->setText(QStringLiteral("   "));
                base->txtName->setText(QStringLiteral("Named"));
            }
            return platform::ModalAnswer{1, {}};
        });
        answers.then(0);
        p.trigger(t.action);
        // Two requests mean the editor and one warning. This has to stop the test on failure, as
        // the lines below read the second request.
        ASSERT_EQ(answers.asked().size(), 2u) << t.action;
        EXPECT_EQ(answers.asked()[1].caption, "Quillaro");
        EXPECT_TRUE(answers.asked()[1].text.contains(QLatin1String(t.warning))) << t.action;
        EXPECT_EQ(testenv::readFile(Q(p.w.work().ProjectFileName)), before) << t.action;
        EXPECT_FALSE(p.w.work().IsModified()) << t.action;
    }
}

TEST(Places, AnAddedElementsRowComesFromTheWorkAndLooksAsAnAddAlwaysShowedIt)
{
    // The mention cells stay as the add leaves them: no count runs after the add.
    const QStringList none(6);
    const struct {
        const char* action;
        // A pointer to member, since the table is built before any window exists; each pass of the
        // loop applies it to its own window.
        QTreeWidget* TMainUi::*view;
        TRecordList list;
        TElementKind kind;
        // The length matters as much as the text, because the row is compared over all its
        // columns. A character has 2 names and 6 empty cells, so with the GUID its row must have 9
        // columns; an item has 2 + 6 + 2 and needs 11.
        QStringList cells; // after the GUID: display name, name, then what an add shows before a count
    } cases[] = {
        {"actCharAdd", &TMainUi::lvCharacters, TRecordList::Characters, TElementKind::Character,
         QStringList{"Mara", "Mara Quill"} + none},
        {"actItemAdd", &TMainUi::lvItems, TRecordList::Items, TElementKind::Item, QStringList{"Lamp", "Oil Lamp"} + none + QStringList(2)},
        {"actLocationAdd", &TMainUi::lvLocations, TRecordList::Locations, TElementKind::Location,
         QStringList{"Harbour", "Old Harbour"} + none + QStringList(2)},
        {"actOrgAdd", &TMainUi::lvOrganizations, TRecordList::Organizations, TElementKind::Organization,
         QStringList{"Guild", "The Guild", "0", "0"} + QStringList(5)},
    };
    for (const auto& t : cases) {
        ScriptedAnswerer answers;
        Places p;
        // Unchecked before the add, because the expected cells are those of a row that no count
        // has filled.
        p.w.action(QStringLiteral("actSettingsRefreshReports"))->setChecked(false);
        QTreeWidget* lv = p.w.ui.*(t.view);
        std::string guid;
        answers.then([&](platform::ModalRequest& req) {
            // The character editor is handled by its own fields: the list's name cell is put
            // together from first and last name, so "Mara" and "Quill" must show as "Mara Quill".
            if (auto* dlg = qobject_cast<TfrmDLGCharacter*>(req.dialog)) {
                guid = S(dlg->txtCharID->text());
                dlg->txtCharDisplayName->setText(t.cells[0]);
                dlg->txtCharFirstName->setText(QStringLiteral("Mara"));
                dlg->txtCharLastName->setText(QStringLiteral("Quill"));
            } else if (auto* base = qobject_cast<TElementEditorBase*>(req.dialog)) {
                guid = S(base->txtID->text());
                base->txtDisplayName->setText(t.cells[0]);
                base->txtName->setText(t.cells[1]);
            }
            return platform::ModalAnswer{1, {}};
        });
        // The row shows up only for an element the work lists and the document holds.
        int listedWhenShown = 0;
        // The slot runs at the moment a row goes in. It adds 1 only if the work lists the GUID and
        // the document has its section by then, so a row inserted too early adds 0 and the total
        // misses the expected 1. The GUID is captured by reference because the editor supplies it
        // later.
        QObject::connect(lv->model(), &QAbstractItemModel::rowsInserted, lv, [&] {
            listedWhenShown += p.w.work().IndexOf(t.list, guid) >= 0 &&
                               p.w.work().ProjectIni->HasSection(guid);
        });
        p.trigger(t.action);
        // An empty GUID means that neither kind of editor was opened, and the checks below would
        // then say nothing about an added element.
        ASSERT_FALSE(guid.empty()) << t.action;
        EXPECT_EQ(listedWhenShown, 1) << t.action;
        QTreeWidgetItem* row = p.row(lv, guid);
        ASSERT_NE(row, nullptr) << t.action;
        QStringList shown;
        for (int c = 0; c < row->columnCount(); ++c)
            shown << row->text(c);
        EXPECT_EQ(shown, QStringList{Q(guid)} + t.cells) << t.action;
        EXPECT_EQ(row->icon(0).name(), ElementKindIcon(t.kind).name()) << t.action;
        // The work's list and the view must keep the same order, so the element has the same index
        // in both.
        EXPECT_EQ(p.w.work().IndexOf(t.list, guid), lv->indexOfTopLevelItem(row)) << t.action;
    }
}

// Covers the organisation editor's own guard, using real clicks and keys, where the blank-name
// test covers the check behind it.
TEST(Places, TheOrganisationEditorStaysOpenUntilItHasADisplayName)
{
    ScriptedAnswerer answers;
    Places p;
    bool stayed = false, okOff = false;
    std::string guid;
    answers.then(with<TfrmDLGOrganizationEditor>([&](TfrmDLGOrganizationEditor& dlg) {
        // The step has to show the editor itself; isVisible() would otherwise be false whether or
        // not a click or key had closed it.
        dlg.show();
        guid = S(dlg.txtID->text());
        QTest::keyClicks(dlg.txtOrgGoal, QStringLiteral("Rule the harbour"));
        dlg.txtDisplayName->setFocus();
        // Taken after the goal was typed, so it also shows that filling another field does not
        // switch OK on.
        okOff = !dlg.btnOK->isEnabled();
        // Neither OK nor Enter closes it while the display name is blank.
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        QTest::keyClick(dlg.txtDisplayName, Qt::Key_Return);
        stayed = dlg.isVisible() && dlg.txtOrgGoal->text() == QStringLiteral("Rule the harbour");
        QTest::keyClicks(dlg.txtDisplayName, QStringLiteral("The Guild"));
        EXPECT_TRUE(dlg.btnOK->isEnabled()) << "on with the first letter typed";
    }));
    p.trigger("actOrgAdd");
    EXPECT_TRUE(okOff);
    EXPECT_TRUE(stayed) << "the editor and what was typed in it stay";
    // The editor is the only request, so no warning followed it.
    EXPECT_EQ(answers.asked().size(), 1u) << "no warning after the fact";
    const TBigIniFile doc(p.w.work().ProjectFileName);
    EXPECT_EQ(doc.ReadString(guid, "DisplayName", ""), "The Guild");
    EXPECT_EQ(doc.ReadString(guid, "Goals", ""), "Rule the harbour");
}

// Values typed into the combo boxes are remembered for later editors, even when the editor is
// cancelled. Each editor lives in its own block, so it is gone before the stored lists are read.
TEST(Places, RememberedClassesTypesOriginsAndPositions)
{
    ScriptedAnswerer answers;
    Places p;
    TBigIniFile& settings = p.w.prefs().SettingsIni();
    const auto remembered = [&p](const char* section) {
        TStrings list;
        // Reads the settings from disk, so a value held only in memory does not pass.
        settingsOnDisk(p.w.prefs()).ReadNumberedList(section, list);
        return list;
    };
    {
        TfrmDLGItemEditor dlg(nullptr, p.w.elements().editorContext());
        EXPECT_EQ(dlg.cboItemClass->count(), 10);
        dlg.cboItemClass->setCurrentText(QStringLiteral("Cursed"));
        dlg.cboOrigin->setCurrentText(QStringLiteral("Legend"));
        dlg.reject();
    }
    TStrings classes = remembered("ItemClassMRU");
    // The 10 entries the box started with plus "Cursed" make 11, with the new one last.
    ASSERT_EQ(classes.size(), 11u) << "the built-in classes are stored too";
    EXPECT_EQ(classes.back(), "Cursed");
    {
        TfrmDLGLocationEditor dlg(nullptr, p.w.elements().editorContext());
        EXPECT_EQ(ComboEntries(dlg.cboOrigin), TStrings{"Legend"}) << "origins are shared";
        // Differs from the remembered origin only in case. It must not become a second entry, so
        // the list read below still holds just "Legend".
        dlg.cboOrigin->setCurrentText(QStringLiteral("LEGEND"));
        dlg.reject();
    }
    EXPECT_EQ(remembered("OriginMRU"), TStrings{"Legend"});
    {
        TfrmDLGOrganizationEditor dlg(nullptr, p.w.elements().editorContext());
        EXPECT_EQ(dlg.cboOrgType->count(), 6);
        dlg.cboOrgType->setCurrentText(QStringLiteral("Secret Society"));
        dlg.reject();
    }
    TStrings types = remembered("OrgTypeMRU");
    // Again the built-in entries come first: 6 types plus the new one.
    ASSERT_EQ(types.size(), 7u);
    EXPECT_EQ(types.front(), "Profit");
    EXPECT_EQ(types.back(), "Secret Society");

    std::vector<TCharacterChoice> people = {{kAnna, "Anna"}, {kBob, "Bob"}};
    {
        TfrmDLGMember member(nullptr, settings, people);
        // The name box and the GUID box run in parallel; choosing index 1 in the first must bring
        // the second to Bob's GUID.
        member.cboMember->setCurrentIndex(1);
        EXPECT_EQ(member.cboMemberGUID->currentText(), Q(kBob));
        // The timer's handler is what refreshes the OK button. Calling it directly spares the test
        // from waiting for a tick.
        member.tmrUpdateTimer();
        EXPECT_FALSE(member.btnOK->isEnabled()) << "no position yet";
        member.cboPosition->setCurrentText(QStringLiteral("Scribe"));
        member.tmrUpdateTimer();
        EXPECT_TRUE(member.btnOK->isEnabled());
        member.accept();
    }
    EXPECT_EQ(remembered("OrgPositionsMRU"), TStrings{"Scribe"});
    // With a position but no characters to choose from, OK must stay off: a member needs both.
    TfrmDLGMember nobody(nullptr, settings, {});
    nobody.cboPosition->setCurrentText(QStringLiteral("Scribe"));
    nobody.tmrUpdateTimer();
    EXPECT_FALSE(nobody.btnOK->isEnabled()) << "no characters, no member";
    nobody.reject();
}

TEST(Organizations, EditingAMemberFindsItsCharacterByGuid)
{
    ScriptedAnswerer answers;
    Places p;
    TfrmDLGOrganizationEditor dlg(nullptr, p.w.elements().editorContext());
    TOrganizationRecord r;
    r.GUID = "{90000000-0000-0000-0000-000000000001}";
    r.Members = {{kBob, "Clerk", "n"}};
    // The editor is created and filled directly here, with no action or stored organisation
    // involved, so the test can alter a member row before opening it.
    dlg.setRecord(r);
    // The row still shows an old name; the GUID list is preset by GUID all the same.
    dlg.lvMembers->topLevelItem(0)->setText(0, QStringLiteral("Robert"));
    dlg.lvMembers->topLevelItem(0)->setSelected(true);
    answers.then(with<TfrmDLGMember>(
        [](TfrmDLGMember& m) {
            // No character is called "Robert", so the name box has no match, while the GUID box
            // still finds Bob. Going by the name alone would lose the member's link to the
            // character.
            EXPECT_EQ(m.cboMember->currentIndex(), -1);
            EXPECT_EQ(m.cboMemberGUID->currentText(), Q(kBob));
            EXPECT_EQ(m.cboPosition->currentText(), "Clerk");
        },
        0));
    dlg.ToolButton5Click();
    answers.then(6);
    dlg.lvMembers->selectAll();
    dlg.ToolButton7Click();
    // The number in the question is the count of selected rows, here the single member.
    EXPECT_EQ(answers.asked().back().text, "Okay to delete [1] items?");
    EXPECT_EQ(dlg.lvMembers->topLevelItemCount(), 0);
}

TEST(Places, PanelsShowTheRecordAndLaunchSaysWhenThereIsNothing)
{
    ScriptedAnswerer answers;
    Places p;
    OpenedUrls opened;
    // Both keys are written before the item is selected, so the panel shows the changed record.
    // The empty link is needed for the first launch below.
    p.w.work().ProjectIni->WriteString(kLantern, "Affilation", "Lamp Makers");
    p.w.work().ProjectIni->WriteString(kLantern, "RelevantLink", "");
    p.select(p.w.ui.lvItems, kLantern);
    auto* name = p.w.findChild<QLineEdit*>(QStringLiteral("txtItemName"));
    auto* affiliation = p.w.findChild<QLineEdit*>(QStringLiteral("txtItemAffiliation"));
    auto* description = p.w.findChild<QPlainTextEdit*>(QStringLiteral("memItem_Description"));
    // Stops the test if a panel field was not found under its object name, before the pointers are
    // used.
    ASSERT_TRUE(name && affiliation && description);
    EXPECT_EQ(name->text(), "Lantern");
    EXPECT_EQ(affiliation->text(), "Lamp Makers");
    EXPECT_EQ(description->toPlainText(), "Brass.");

    p.w.elements().LaunchPlaceLink(TElementKind::Item);
    EXPECT_TRUE(opened.urls.isEmpty());
    EXPECT_EQ(p.w.mainStatus().panelText(TMainStatus::PanelMessage), "Nothing to launch!");
    p.w.work().ProjectIni->WriteString(kLantern, "RelevantLink", "example.org/lamp");
    p.w.elements().LaunchPlaceLink(TElementKind::Item);
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0].toString(), "http://example.org/lamp");

    p.w.ui.lvItems->clearSelection();
    EXPECT_EQ(name->text(), "") << "no selection empties the panel";
}

TEST(Items, SheetEscapesValuesAndGroupsStrengths)
{
    // A fixed time, passed in rather than taken from the clock, keeps the sheet's lines the same
    // on each run.
    const QDateTime now(QDate(2025, 3, 10), QTime(9, 30));
    // The values hold characters with a meaning in HTML: angle brackets in the display name, an
    // ampersand in the name, and a space, quotes and an ampersand in the link.
    TItemSheet sheet{"<Key>", "Key & Lock", "", "", "http://x.org/my page?a=\"1\"&b=2", "", {{"Open", "Magic", "1500", ""}}, {}};
    const std::vector<std::string> lines = ItemSheetLines(sheet, "Ann", now);
    const auto has = [&](const std::string& wanted) {
        // Compares complete lines, so leading spaces and closing tags have to match too.
        return std::find(lines.begin(), lines.end(), wanted) != lines.end();
    };
    EXPECT_TRUE(has("<HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><TITLE>Item Editor :: "
                    "Item Sheet :: (Key &amp; Lock)</TITLE></HEAD>"));
    EXPECT_TRUE(has("<b>Display Name</b> : &lt;Key&gt;<BR>"));
    // The link leads to the address typed; the address is shown as typed.
    EXPECT_TRUE(has("<b>Related URL</b> : <a href=\"http://x.org/my%20page?a=%221%22&amp;b=2\">"
                    "http://x.org/my page?a=&quot;1&quot;&amp;b=2</a><BR>"));
    // The strength "1500" is grouped as "1,500" for reading only; the work file keeps the digits
    // without a comma.
    EXPECT_TRUE(has("       <TD align=\"center\" valign=\"middle\">1,500</TD>"));
}

// An item's Related URL left at "http://" (the editor's default) or empty makes no link.
TEST(Items, SheetMakesNoLinkOfARelatedUrlLeftAtItsDefault)
{
    for (const char* url : {"http://", ""}) {
        TItemSheet sheet{"Key", "Key", "", "", url, "", {}, {}};
        const std::vector<std::string> lines = ItemSheetLines(sheet, "Ann", QDateTime(QDate(2025, 3, 10), QTime(9, 30)));
        EXPECT_NE(std::find(lines.begin(), lines.end(), "<b>Related URL</b> : <BR>"), lines.end()) << url;
    }
}
