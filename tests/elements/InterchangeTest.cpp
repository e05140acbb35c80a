// Interchange files: the format carried from one work into another, the twelve commands, the
// selection dialog and the character file taken in by the character import.
#include "core/uBigIni.h"
#include "elements/ElementKinds.h"
#include "elements/InterchangeFormat.h"
#include "elements/InterchangeTransfer.h"
#include "elements/StudiesSupport.h"
#include "elements/uDLGInterchangeSelector.h"

#include <QDir>
#include <QFile>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// These ids name records of the Trade.quil fixture and serve as both the list entries and the
// section names, so they have to match that file exactly.
const std::string kIlse = "{A2000000-0000-0000-0000-000000000001}";
// The character without a display name: export keeps the id in the list but writes no section for
// it.
const std::string kNobody = "{A2000000-0000-0000-0000-000000000002}";
const std::string kKey = "{B2000000-0000-0000-0000-000000000001}";
const std::string kHall = "{D2000000-0000-0000-0000-000000000001}";
const std::string kGuild = "{E2000000-0000-0000-0000-000000000001}";
const std::string kSkerry = "{F2000000-0000-0000-0000-000000000001}";
const std::string kPrices = "{92000000-0000-0000-0000-000000000001}";
// A section that exists in the work but is not in its notes list, used below as an id that is
// taken although the list being imported into does not hold it.
const std::string kMarket = "{C2000000-0000-0000-0000-000000000001}";

// Writes a fresh copy of the fixture under the given name, so a test may change and save it
// freely. The Exchange folder is made here too, because most tests put their interchange files
// there.
QString tradeCopy(const QString& name)
{
    QDir().mkpath(testenv::path(QStringLiteral("Exchange")));
    return testenv::writeFile(name, testenv::readFile(testenv::fixture(QStringLiteral("elements/Trade.quil"))));
}

// A studio that starts with its own copy of the work loaded. The constructor uses EXPECT because
// the ASSERT macros return from the function they stand in, which a constructor does not allow.
struct Trade : Studio {
    Trade() { EXPECT_TRUE(projects().LoadProject(S(tradeCopy(QStringLiteral("Works/Trade.quil"))))); }
    QString message() { return w.mainStatus().panelText(TMainStatus::PanelMessage); }
};

// Answers the selection dialog: `pick` may change the ticks before OK (1) or Cancel (0).
ScriptedAnswerer::Step selection(std::function<void(TfrmDLGSelect&)> pick, int result = 1)
{
    // Both arguments are captured by value, since the step runs long after this function has
    // returned.
    return [pick, result](platform::ModalRequest& req) {
        auto* d = qobject_cast<TfrmDLGSelect*>(req.dialog);
        // EXPECT again: this lambda has to return an answer, so ASSERT would not compile. The
        // check on the next line then keeps a wrong dialog from being dereferenced, and also lets
        // an empty `pick` stand for "leave the ticks alone".
        EXPECT_NE(d, nullptr) << "not the selection dialog: " << S(req.name);
        if (d && pick)
            pick(*d);
        return platform::ModalAnswer{result, {}};
    };
}

} // namespace

TEST(Interchange, EveryKindTravelsFromOneWorkIntoAnother)
{
    // One row per kind, with a record and the values to look for on both sides. A missing key
    // reads as "", so the table can also show a key changing its name: items and locations carry
    // "Affiliation" in the file and "Affilation" in the work, while organizations use
    // "Affiliation" in both.
    const struct {
        int type;
        std::string guid;
        // Section suffix, key, value in the file, value in the receiving work ("" for none).
        std::vector<std::array<std::string, 4>> values;
    } cases[] = {
        {itCharacters, kIlse,
         {{"", "Type", "2", "2"},
          {"", "RelationShip", "Widow", "Widow"},
          {"", "Importance", "", ""},
          {"", "RelatedLink", "http://", "http://"},
          {"_Abilities", "Count", "3", "3"},
          {"_Abilities", "Name0", "Haggle", "Haggle"},
          {"_Abilities", "Name2", "Read", "Read"},
          {"_Abilities", "Notes2", "Old runes too", "Old runes too"},
          {"_Connections", "Count", "", "0"},
          {"_Bio", "1", "Born in the harbour.", "Born in the harbour."}}},
        {itItems, kKey,
         {{"", "Affiliation", "The Guild", ""},
          {"", "Affilation", "", "The Guild"},
          {"", "Class", "Tool", "Tool"},
          {"_Abilities", "Name0", "Unlock", "Unlock"},
          {"_Description", "1", "Opens the vault.", "Opens the vault."}}},
        {itLocations, kHall,
         {{"", "ForeColor", "clRed", "clRed"},
          {"", "BackColor", "clYellow", "clYellow"},
          {"", "Affiliation", "The Guild", ""},
          {"", "Affilation", "", "The Guild"}}},
        {itOrganizations, kGuild,
         {{"", "ForeColor", "", "clBlack"},
          {"", "BackColor", "", "clSilver"},
          {"", "Affiliation", "Crown", "Crown"},
          {"", "Type", "Merchants", "Merchants"},
          {"_MissionStatement", "1", "Trade for all.", "Trade for all."}}},
        {itDictionary, kSkerry,
         {{"", "Word", "skerry", "skerry"}, {"_Meaning", "Count", "2", "2"}, {"_Meaning", "2", "Small.", "Small."}}},
        {itNotes, kPrices,
         {{"", "Title", "Prices", "Prices"}, {"_Note", "1", "A loaf: two coins.", "A loaf: two coins."}}},
    };
    const TBigIniFile work(S(tradeCopy(QStringLiteral("Works/Trade.quil"))));
    for (const auto& c : cases) {
        SCOPED_TRACE(InterchangeKindName(c.type) + " " + std::to_string(c.type));
        const TInterchangeFormat& format = *InterchangeFormat(c.type);
        TStrings guids;
        // The whole list of the kind is exported, not just the record named in the table.
        work.ReadNumberedList(ElementKindInfo(format.Kind).ListSection, guids);
        // The type number is part of the file name; the check after the loop reopens the
        // characters' file as kind0.
        const std::string path = S(testenv::path(QStringLiteral("Exchange/kind%1.qlxif").arg(c.type)));
        {
            // The writing object lives only in this block, so the checks below read what
            // UpdateFile put on disk and not what was still in memory.
            TBigIniFile file(path);
            const TInterchangeExport done = ExportInterchange(work, file, format, guids, false);
            // The count covers list entries. The character without a display name is therefore
            // counted, although no section is written for it.
            EXPECT_EQ(done.Count, static_cast<int>(guids.size()));
            ASSERT_TRUE(file.UpdateFile());
        }
        const TBigIniFile file(path);
        EXPECT_EQ(file.ReadInteger("Header", "Type", -1), c.type);
        TStrings listed;
        file.ReadNumberedList(format.ListSection, listed);
        EXPECT_EQ(listed, guids);
        // The receiving document stays in memory: UpdateFile is not called on it, and the checks
        // read it directly.
        TBigIniFile other(std::string{});
        const TInterchangeImport taken = ImportInterchange(file, other, format, listed, {});
        // The two columns differ where the import fills something in. An organization without
        // colours in the file arrives with clBlack and clSilver, and a character without a
        // connections count arrives with "0".
        for (const auto& [suffix, key, inFile, inWork] : c.values) {
            EXPECT_EQ(file.ReadString(c.guid + suffix, key, ""), inFile) << "file " << suffix << " " << key;
            EXPECT_EQ(other.ReadString(c.guid + suffix, key, ""), inWork) << "work " << suffix << " " << key;
        }
        EXPECT_NE(std::find(taken.Imported.begin(), taken.Imported.end(), c.guid), taken.Imported.end());
    }
    // A character without a display name keeps its place in the list, but nothing of it is written.
    const TBigIniFile characters(S(testenv::path(QStringLiteral("Exchange/kind0.qlxif"))));
    TStrings names;
    characters.ReadSections(names);
    EXPECT_EQ(std::count(names.begin(), names.end(), kNobody), 0);
}

TEST(Interchange, ACraftedFileCanNeitherOverwriteTheWorkNorItsElements)
{
    ScriptedAnswerer answers;
    Trade t;
    // Of the seven entries only the fifth may be taken. The first names the work's own Properties
    // section, the second and fourth name sections that exist already, the third is empty, the
    // sixth repeats the fifth and the seventh is not a GUID. That gives 1 imported and 6 skipped.
    const QString crafted = testenv::writeFile(QStringLiteral("Exchange/crafted.qlxif"),
                                               "[Header]\r\nType=5\r\n[NotesList]\r\nCount=7\r\n1=Properties\r\n"
                                               "2={C2000000-0000-0000-0000-000000000001}\r\n3=\r\n"
                                               "4={92000000-0000-0000-0000-000000000001}\r\n"
                                               "5={93000000-0000-0000-0000-000000000001}\r\n"
                                               "6={93000000-0000-0000-0000-000000000001}\r\n7=no-guid\r\n"
                                               "[Properties]\r\nTitle=Hacked\r\n"
                                               "[{C2000000-0000-0000-0000-000000000001}]\r\nTitle=Hacked\r\n"
                                               "[{92000000-0000-0000-0000-000000000001}]\r\nTitle=Hacked\r\n"
                                               "[{93000000-0000-0000-0000-000000000001}]\r\nTitle=Fresh note\r\n");
    // The first answer picks the file, the second accepts the selection dialog with its ticks
    // untouched.
    answers.then(1, crafted).then(selection({}));
    t.trigger("actNotesImportInterchange");
    EXPECT_TRUE(t.message().endsWith(QStringLiteral("1 Note's imported from: - crafted.qlxif - 6 skipped due to existing")))
        << S(t.message());
    const TBigIniFile disk = t.reread();
    EXPECT_EQ(disk.ReadString("Properties", "Title", ""), "Trade");
    EXPECT_EQ(disk.ReadString(kMarket, "Title", ""), "Market");
    EXPECT_EQ(disk.ReadString(kPrices, "Title", ""), "Prices");
    EXPECT_EQ(disk.ReadString("{93000000-0000-0000-0000-000000000001}", "Title", ""), "Fresh note");
    // One row for the note that was there and one for the new note: neither the repeated entry nor
    // the refused ones added a row.
    EXPECT_EQ(t.w.ui.lvNotes->topLevelItemCount(), 2);
    // The import marks the work as modified, even though the reread above already finds the new
    // note.
    EXPECT_TRUE(t.w.work().IsModified());

    // The same file again: everything is there already.
    answers.then(1, crafted).then(selection({}));
    t.trigger("actNotesImportInterchange");
    EXPECT_TRUE(t.message().endsWith(QStringLiteral("0 Note's imported from: - crafted.qlxif - 7 skipped due to existing")));
}

TEST(Interchange, ExportAndImportCommandsWithTheSelectionDialog)
{
    ScriptedAnswerer answers;
    Trade t;
    // Given without an extension on purpose; the command has to add .qlxif, as the message below
    // shows.
    const QString file = testenv::path(QStringLiteral("Exchange/items"));
    answers.then(1, file).then(selection([](TfrmDLGSelect& d) {
        ASSERT_EQ(d.lvSelect->topLevelItemCount(), 1);
        EXPECT_EQ(d.lvSelect->topLevelItem(0)->text(0), "Brass Key");
        // Entries start out ticked, so OK without further clicks exports them all.
        EXPECT_EQ(d.lvSelect->topLevelItem(0)->checkState(0), Qt::Checked);
    }));
    t.trigger("actItemExport");
    ASSERT_GE(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].caption, "Export to Interchange File...");
    EXPECT_TRUE(t.message().endsWith(QStringLiteral("1 Item's exported to: - items.qlxif"))) << S(t.message());
    // The folder of the chosen file is remembered in the work, with its closing slash.
    EXPECT_EQ(t.w.work().ProjectInterchangeDir, S(testenv::path(QStringLiteral("Exchange/"))));

    // Every entry unticked: the file keeps its header and an empty list.
    answers.then(1, file + QStringLiteral(".qlxif")).then(selection([](TfrmDLGSelect& d) { d.ToolButton2->click(); }));
    t.trigger("actItemExport");
    const TBigIniFile none(S(file) + ".qlxif");
    EXPECT_EQ(none.ReadInteger("Header", "Type", -1), 1);
    // The default of -1 tells a written count of 0 from a missing key. The earlier export left 1
    // here, so 0 also shows that the same file was rewritten and the extension was not added
    // twice.
    EXPECT_EQ(none.ReadInteger("ItemsList", "Count", -1), 0);
    EXPECT_TRUE(t.message().endsWith(QStringLiteral(" : 0 Item's exported to: - items.qlxif")));

    // Into another work: the item arrives with a row of the loaded shape; Cancel in the selection
    // takes every entry of the file.
    ASSERT_TRUE(t.projects().LoadProject(S(tradeCopy(QStringLiteral("Works/Other.quil")))));
    // The last export left the list empty, so the file is filled again by calling the export
    // directly, without any dialogs.
    TBigIniFile full(S(file) + ".qlxif");
    // A separate reading of the work from disk; erasing the key from the loaded document further
    // down does not touch it.
    const TBigIniFile work(t.w.work().ProjectFileName);
    ExportInterchange(work, full, *InterchangeFormat(itItems), {kKey}, false);
    ASSERT_TRUE(full.UpdateFile());
    // The item has to go from both the document and the record list. If its section stayed, the
    // import would count it as existing and skip it.
    t.w.work().ProjectIni->EraseSection(kKey);
    t.w.work().RemoveEntry(TRecordList::Items, 0);
    answers.then(1, file + QStringLiteral(".qlxif")).then(selection({}, 0));
    t.trigger("actItemImport");
    ASSERT_EQ(t.w.ui.lvItems->topLevelItemCount(), 1);
    QTreeWidgetItem* row = t.w.ui.lvItems->topLevelItem(0);
    // In the page's list the first column holds the id and the name comes second, whereas the
    // selection dialog shows the name in its first column.
    EXPECT_EQ((QStringList{row->text(0), row->text(1), row->text(2), row->text(3)}),
              (QStringList{Q(kKey), "Brass Key", "Key", "0"}));
    // The key's change of name also happens when the import runs through the command.
    EXPECT_EQ(t.reread().ReadString(kKey, "Affilation", ""), "The Guild");
    EXPECT_TRUE(t.message().endsWith(QStringLiteral("1 Item's imported from: - items.qlxif - 0 skipped due to existing")));
}

TEST(Interchange, AWrongKindIsNamedAndNothingIsTaken)
{
    ScriptedAnswerer answers;
    Trade t;
    const QString notes = testenv::writeFile(QStringLiteral("Exchange/notes.qlxif"),
                                             "[Header]\r\nType=5\r\n[NotesList]\r\nCount=0\r\n");
    // The second answer closes the error box. No selection dialog is scripted, because the command
    // has to stop before it gets that far.
    answers.then(1, notes).then(1);
    t.trigger("actCharImport");
    // Has to be an ASSERT, since the next lines index both questions.
    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_EQ(answers.asked()[0].caption, "Import from Compatible File...");
    EXPECT_EQ(answers.asked()[1].text, "Wrong kind of interchange file!\n\rFile is: Unknown Interchange Format");
    // Characters word this message in their own way, "Imported From" and "skipped for existing!",
    // so it cannot be compared with the text the notes and items use.
    EXPECT_TRUE(t.message().endsWith(QStringLiteral("0 Character's Imported From: - notes.qlxif - 0 skipped for existing!")));
}

TEST(Interchange, CharactersMergeOnlyIntoCharacterFiles)
{
    ScriptedAnswerer answers;
    Trade t;
    const QString foreign = "{A9000000-0000-0000-0000-000000000009}";
    const QString chars = testenv::writeFile(QStringLiteral("Exchange/people.qlxif"),
                                             ("[Header]\r\nType=0\r\n[CharacterList]\r\nCount=1\r\n1=" + foreign +
                                              "\r\n[" + foreign + "]\r\nDisplayName=Stranger\r\n")
                                                 .toUtf8());
    // The order is file, merge question, selection. 6 is Yes to merging and 7, further down, is
    // No.
    answers.then(1, chars).then(6).then(selection([](TfrmDLGSelect& d) {
        // Everything is unticked first and Ilse is then found by caption, so the result does not
        // depend on the order of the rows.
        d.ToolButton2->click();
        for (int i = 0; i < d.lvSelect->topLevelItemCount(); ++i)
            if (d.lvSelect->topLevelItem(i)->text(0) == QLatin1String("Ilse"))
                d.lvSelect->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }));
    t.trigger("actCharExport");
    const TBigIniFile merged(S(chars));
    TStrings list;
    merged.ReadNumberedList("CharacterList", list);
    // The merged entry goes in front of the one the file already had.
    EXPECT_EQ(list, (TStrings{kIlse, S(foreign)}));
    EXPECT_EQ(merged.ReadString(S(foreign), "DisplayName", ""), "Stranger");
    // Abilities belong to their own sub-section: "Name0" must be absent from the character's main
    // section and present in the one with the suffix.
    EXPECT_EQ(merged.ReadString(kIlse, "Name0", "none"), "none");
    EXPECT_EQ(merged.ReadString(kIlse + "_Abilities", "Name0", ""), "Haggle");
    EXPECT_TRUE(t.message().endsWith(QStringLiteral("1 Character's merged in to: - people.qlxif")));

    const QByteArray itemFile = "[Header]\r\nType=1\r\n[ItemsList]\r\nCount=0\r\n";
    const QString items = testenv::writeFile(QStringLiteral("Exchange/things.qlxif"), itemFile);
    // Yes to merging, then OK on the error box. The kind is checked before the selection dialog
    // would open, and the file has to stay the same byte for byte.
    answers.then(1, items).then(6).then(1);
    t.trigger("actCharExport");
    EXPECT_EQ(answers.asked().back().text, "Wrong format to merge in to!");
    EXPECT_EQ(testenv::readFile(items), itemFile);

    // No to the merge question: the file is replaced by the export.
    answers.then(1, items).then(7).then(selection({}));
    t.trigger("actCharExport");
    const TBigIniFile replaced(S(items));
    EXPECT_EQ(replaced.ReadInteger("Header", "Type", -1), 0);
    // A default of -1 coming back means the old list is gone, so the file was replaced and not
    // added to.
    EXPECT_EQ(replaced.ReadInteger("ItemsList", "Count", -1), -1);
}

TEST(Interchange, ACharacterFileIsTakenInOnlyUnderANewGuid)
{
    ScriptedAnswerer answers;
    Trade t;
    // A character file uses fixed section names and carries its id only in UniqueID. The import
    // has to build the work's section names from that id: [Character_Bio] becomes the id followed
    // by "_Bio".
    const auto charFile = [](const QString& name, const QString& id) {
        return testenv::writeFile(QStringLiteral("Exchange/") + name,
                                  ("[Character]\r\nUniqueID=" + id + "\r\nDisplayName=Tomas\r\nFirstName=Tomas\r\n"
                                   "LastName=Berg\r\n[Character_Bio]\r\nCount=1\r\n1=A smith.\r\n")
                                      .toUtf8());
    };
    const QString fresh = "{A3000000-0000-0000-0000-000000000003}";
    // Four ids that have to be refused: a character already there, the work's own Properties
    // section, the id of another element, and none at all.
    for (const QString& id : {Q(kIlse), QStringLiteral("Properties"), Q(kMarket), QString()}) {
        answers.then(1, charFile(QStringLiteral("refused.quilChar"), id)).then(1);
        t.trigger("actCharImport");
        EXPECT_EQ(answers.asked().back().text, "refused.quilChar\nNot! Imported from file!")
            << S(id);
    }
    EXPECT_EQ(t.reread().ReadString("Properties", "Title", ""), "Trade");
    answers.then(1, charFile(QStringLiteral("tomas.quilChar"), fresh)).then(1);
    t.trigger("actCharImport");
    EXPECT_EQ(answers.asked().back().caption, "Quillaro Import Character File");
    EXPECT_EQ(answers.asked().back().text, "tomas.quilChar\nImported from file.");
    const TBigIniFile disk = t.reread();
    EXPECT_EQ(disk.ReadString(S(fresh), "LastName", ""), "Berg");
    EXPECT_EQ(disk.ReadString(S(fresh) + "_Bio", "1", ""), "A smith.");
    const int row = IndexOfListCaption(t.w.ui.lvCharacters, S(fresh));
    // The row is used as an index on the next line, so a caption that was not found has to end the
    // test here.
    ASSERT_GE(row, 0);
    EXPECT_TRUE(t.w.ui.lvCharacters->topLevelItem(row)->isSelected());
}

TEST(InterchangeSelector, TicksAndTheirCommands)
{
    ScriptedAnswerer answers;
    const QString file = tradeCopy(QStringLiteral("Works/Trade.quil"));
    // The same id stands in the list twice on purpose: the dialog shows one row per entry and does
    // not merge equal ones.
    std::vector<std::string> guids = {kIlse, kNobody, kIlse};
    answers.then(selection([](TfrmDLGSelect& d) {
        ASSERT_EQ(d.lvSelect->topLevelItemCount(), 3);
        EXPECT_EQ(d.lvSelect->topLevelItem(1)->text(0), "") << "no display name: an empty caption";
        // This button inverts each tick. From on, on, on it gives all off; with row 1 ticked by
        // hand the next click gives on, off, on.
        d.ToolButton4->click(); // all off
        d.lvSelect->topLevelItem(1)->setCheckState(0, Qt::Checked);
        d.ToolButton4->click(); // 0 and 2 on
    }));
    // The list is both input and result. Rows 0 and 2 remain, both of them Ilse, so entries are
    // kept by position and not by id.
    SelectInterchangeElements(S(file), guids);
    EXPECT_EQ(guids, (std::vector<std::string>{kIlse, kIlse}));

    // The ticks are cleared before cancelling, to show that they count for nothing without OK.
    answers.then(selection([](TfrmDLGSelect& d) { d.ToolButton2->click(); }, 0));
    SelectInterchangeElements(S(file), guids);
    EXPECT_EQ(guids.size(), 2u) << "Cancel keeps the list";

    // No answers are queued for these two calls, because neither may open a dialog.
    SelectInterchangeWords(std::string(), guids);
    SelectInterchangeNotes(S(testenv::path(QStringLiteral("none.quil"))), guids);
    EXPECT_EQ(guids.size(), 2u) << "no file: no dialog, no change";
}
