// What the author gives a character is what the work keeps: dates as set (or none), the flag, and
// connections only to characters the work has.
#include "core/uBigIni.h"
#include "elements/ElementsFront.h"
#include "elements/ImageView.h"
#include "elements/PortraitBox.h"
#include "elements/uDLGItemEditor.h"
#include "elements/uDLGNewCharacter.h"
#include "platform/ShortDate.h"
#include "projects/ProjectsTestSupport.h"
#include "window/uAsk.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

const std::string kAnna = "{A0000000-0000-0000-0000-000000000001}";
const std::string kAnn = "{A0000000-0000-0000-0000-000000000002}";
const std::string kBob = "{A0000000-0000-0000-0000-000000000003}";
const std::string kStranger = "{A9000000-0000-0000-0000-000000000009}";

// Stored values and expected values both come from this one call, so the comparisons hold in
// whatever short format the platform uses.
std::string date(int y, int m, int d) { return platform::shortDateFormat().toText(QDate(y, m, d)); }

// Loads a copy of the fixture written under Works/Bible.quil, so the edits and saves of a test
// never reach the fixture itself.
struct Bible : Studio {
    Bible()
    {
        const QString file = testenv::writeFile(QStringLiteral("Works/Bible.quil"),
                                                testenv::readFile(testenv::fixture(QStringLiteral("elements/Bible.quil"))));
        // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failed load
        // is recorded here and the test carries on.
        EXPECT_TRUE(projects().LoadProject(S(file)));
    }
    // Leaves exactly one character selected. The guid must have a row in the list, because the
    // index found is used without a check.
    void select(const std::string& guid)
    {
        QTreeWidget* lv = w.ui.lvCharacters;
        lv->clearSelection();
        lv->topLevelItem(IndexOfListCaption(lv, guid))->setSelected(true);
    }
    // Edits `guid` in the character editor: `fill` works on it, then OK.
    void edit(const std::string& guid, ScriptedAnswerer& answers, std::function<void(TfrmDLGCharacter&)> fill)
    {
        select(guid);
        // The step is queued before the command is triggered, since the editor is opened and
        // answered while trigger() runs. It captures a copy of `fill` because it runs after this
        // statement is done.
        answers.then([fill](platform::ModalRequest& req) {
            auto* dlg = qobject_cast<TfrmDLGCharacter*>(req.dialog);
            EXPECT_NE(dlg, nullptr);
            // EXPECT_NE records the failure but does not stop, so a dialog of another type must be
            // kept away from `fill`.
            if (dlg)
                fill(*dlg);
            return platform::ModalAnswer{1, {}};
        });
        trigger("actCharEdit");
    }
    // Opens the project file by its name instead of asking ProjectIni, so it reports what has been
    // written to disk. An absent key reads as "<missing>", which keeps it apart from a key stored
    // with an empty value.
    std::string stored(const std::string& section, const char* key)
    {
        return TBigIniFile(w.work().ProjectFileName).ReadString(section, key, "<missing>");
    }
    // Follows Count and then GUID0 up to Count-1, so the order of the connections is part of what
    // a test compares. A section without Count gives an empty list. With `file` empty the work's
    // own file is read.
    std::vector<std::string> connectedTo(const std::string& guid, const std::string& file = std::string())
    {
        const TBigIniFile doc(file.empty() ? w.work().ProjectFileName : file);
        std::vector<std::string> out;
        for (int i = 0; i < doc.ReadInteger(guid + "_Connections", "Count", 0); ++i)
            out.push_back(doc.ReadString(guid + "_Connections", "GUID" + std::to_string(i), ""));
        return out;
    }
    // Writes the list straight into the work's records, without the editor. Connecting Anna to
    // {Bob, Ann} gives Count=2, GUID0 with Bob and GUID1 with Ann, both as "Friend".
    void connect(const std::string& from, const std::vector<std::string>& to)
    {
        TBigIniFile& doc = *w.work().ProjectIni;
        // Entries of a longer list written earlier would otherwise stay behind the new Count.
        doc.EraseSection(from + "_Connections");
        doc.WriteInteger(from + "_Connections", "Count", static_cast<int>(to.size()));
        for (std::size_t i = 0; i < to.size(); ++i) {
            doc.WriteString(from + "_Connections", "Connection" + std::to_string(i), "Friend");
            doc.WriteString(from + "_Connections", "GUID" + std::to_string(i), to[i]);
        }
        // The readers in this fixture go to the file, so the section has to be on disk. A failure
        // ends this helper but not the test that called it.
        ASSERT_TRUE(doc.UpdateFile());
    }
};

// Returns null after recording the failure, so the caller has to test the result before clicking.
QToolButton* clearButton(TfrmDLGCharacter& dlg, const char* name)
{
    auto* b = dlg.findChild<QToolButton*>(QLatin1String(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

} // namespace

// The three characters stand for three starting points: Anna has no dates, Bob has both, and Ann
// has a birth date in a foreign format. Each goes through the editor and OK, and the file is then
// read.
TEST(CharacterKeeps, DatesNeverSetStayEmptyAndASetDateCanBeCleared)
{
    ScriptedAnswerer answers;
    Bible b;
    // Anna has no dates: OK without touching them invents none.
    b.edit(kAnna, answers, [](TfrmDLGCharacter& dlg) {
        EXPECT_EQ(dlg.deCharDOB->text(), QString());
        EXPECT_EQ(dlg.deCharDOE->text(), QString());
    });
    // An empty text means the key is there without a value. Had the key been absent, the result
    // would be "<missing>".
    EXPECT_EQ(b.stored(kAnna, "DOB"), "");
    EXPECT_EQ(b.stored(kAnna, "DOE"), "");

    // Bob lives after all: his date of death is cleared, his birth stays.
    b.w.work().ProjectIni->WriteString(kBob, "DOB", date(1970, 4, 2));
    // The date of death is put in first so that clearing it has an effect that can be seen.
    b.w.work().ProjectIni->WriteString(kBob, "DOE", date(2020, 1, 9));
    b.edit(kBob, answers, [](TfrmDLGCharacter& dlg) {
        // Seeing the date in the editor before the click shows that the empty value in the file
        // comes from the clear button and not from a date that was never read.
        EXPECT_EQ(S(dlg.deCharDOE->text()), date(2020, 1, 9));
        if (QToolButton* clear = clearButton(dlg, "btnCharDOEClear"))
            QTest::mouseClick(clear, Qt::LeftButton);
    });
    EXPECT_EQ(b.stored(kBob, "DOB"), date(1970, 4, 2));
    EXPECT_EQ(b.stored(kBob, "DOE"), "");

    // A date written in another format is kept as it stands, not replaced by today.
    b.w.work().ProjectIni->WriteString(kAnn, "DOB", "1970-04-02");
    b.edit(kAnn, answers, [](TfrmDLGCharacter& dlg) { EXPECT_EQ(dlg.deCharDOB->text(), "1970-04-02"); });
    EXPECT_EQ(b.stored(kAnn, "DOB"), "1970-04-02");
    EXPECT_EQ(b.stored(kAnn, "DOE"), "");
}

// Covers two further ways to a character without dates: a file that has neither key, and the New
// command. The editor is built directly and is never run as a modal window, so the one answer
// queued below goes to New.
TEST(CharacterKeeps, AFileWithoutDatesAndACharacterClearedByNewHaveNone)
{
    ScriptedAnswerer answers;
    Bible b;
    const QString file = testenv::writeFile(QStringLiteral("hand.quilChar"), "[Character]\nFirstName=Hand\n");
    TfrmDLGCharacter dlg(nullptr, b.w.elements().editorContext());
    dlg.ReadCharacterFile(S(file));
    EXPECT_EQ(dlg.deCharDOB->text(), QString());
    EXPECT_EQ(dlg.deCharDOE->text(), QString());

    // New needs a date to remove; on an empty field the check below would pass without it.
    dlg.deCharDOB->setText(Q(date(1990, 5, 17)));
    answers.then(TfrmAsk::ResultYes);
    // The question is answered while this call runs, so the Yes had to be queued first.
    dlg.actFileNew->trigger();
    EXPECT_EQ(dlg.deCharDOB->text(), QString()) << "a cleared character has no date";
    EXPECT_EQ(dlg.deCharDOE->text(), QString());
}

TEST(CharacterKeeps, TheChosenFlagIsStoredAndShownAgain)
{
    ScriptedAnswerer answers;
    Bible b;
    b.edit(kAnna, answers, [](TfrmDLGCharacter& dlg) {
        EXPECT_TRUE(dlg.lvCharFlag->selectedItems().isEmpty()) << "no flag yet";
        dlg.lvCharFlag->setCurrentRow(17);
    });
    // The flag is stored as the number of its row: choosing row 17 writes "17".
    EXPECT_EQ(b.stored(kAnna, "Flag"), "17");
    // Saved and opened again, the editor shows the star.
    b.trigger("actFileSave");
    // Loading the saved file again makes the second edit start from what is on disk and not from
    // what the first edit left in memory.
    ASSERT_TRUE(b.projects().LoadProject(b.w.work().ProjectFileName));
    // The start value tells failures apart: -2 means the editor step never ran, -1 that no flag
    // was selected, and 17 is the row chosen before.
    int shown = -2;
    b.edit(kAnna, answers, [&](TfrmDLGCharacter& dlg) {
        // Reads the selection and not the current row, because a list can have a current row that
        // is not selected.
        const QList<QListWidgetItem*> chosen = dlg.lvCharFlag->selectedItems();
        shown = chosen.isEmpty() ? -1 : dlg.lvCharFlag->row(chosen.first());
    });
    EXPECT_EQ(shown, 17);
}

// Takes three routes by which an unknown guid could reach the work: deleting a connected
// character, reading a character file into the editor, and importing that file. The last part is
// the counter-case, where there is no work to compare with.
TEST(CharacterKeeps, ConnectionsToCharactersTheWorkDoesNotHaveAreDropped)
{
    ScriptedAnswerer answers;
    Bible b;
    // Anna starts with Bob and Ann, Ann with Bob alone. Once Bob is deleted Anna keeps one
    // connection and Ann has none, so both a shortened and an emptied list are checked.
    b.connect(kAnna, {kBob, kAnn});
    b.connect(kAnn, {kBob});

    // Bob leaves the work: nobody stays connected to him.
    b.select(kBob);
    answers.then(TfrmAsk::ResultYes);
    b.trigger("actCharDelete");
    EXPECT_EQ(b.connectedTo(kAnna), std::vector<std::string>{kAnn});
    EXPECT_TRUE(b.connectedTo(kAnn).empty());

    // A character file connects to Anna and to someone this work never had.
    const QString file = testenv::writeFile(
        QStringLiteral("Exchange/tomas.quilChar"),
        ("[Character]\r\nUniqueID={A3000000-0000-0000-0000-000000000003}\r\nDisplayName=Tomas\r\nFirstName=Tomas\r\n"
         "[Character_Connections]\r\nCount=2\r\nConnection0=Brother\r\nGUID0=" +
         kStranger + "\r\nConnection1=Friend\r\nGUID1=" + kAnna + "\r\n")
            .c_str());
    // Read into the editor of a character of the work, then kept with OK.
    b.edit(kAnn, answers, [&](TfrmDLGCharacter& dlg) {
        dlg.ReadCharacterFile(S(file));
        // The file lists two connections, but the stranger is dropped while reading, before OK. A
        // failed ASSERT leaves this lambda alone; the edit would still be finished with OK.
        ASSERT_EQ(dlg.lvConnections->topLevelItemCount(), 1);
        EXPECT_EQ(dlg.lvConnections->topLevelItem(0)->text(0), "Anna");
    });
    // The file carries a UniqueID of its own, yet the result is stored under Ann's guid: reading a
    // file into an open editor changes the character and not which record it is.
    EXPECT_EQ(b.connectedTo(kAnn), std::vector<std::string>{kAnna});
    // Taken in by the character import.
    answers.then(1, file).then(1);
    // Here the record does take the file's UniqueID, which is why the next line looks it up by
    // that guid. The answer with the file name serves the first request, the plain 1 the second.
    b.trigger("actCharImport");
    EXPECT_EQ(b.connectedTo("{A3000000-0000-0000-0000-000000000003}"), std::vector<std::string>{kAnna});

    // Edited on its own, outside any work, the file keeps every connection.
    answers.then([](platform::ModalRequest&) { return platform::ModalAnswer{1, {}}; });
    b.w.elements().EditCharacterFile(S(file));
    // A character file keeps its connections under "Character_Connections", so "Character" is
    // passed where a guid would stand. Both entries survive, in the order of the file.
    EXPECT_EQ(b.connectedTo("Character", S(file)), (std::vector<std::string>{kStranger, kAnna}));
}

TEST(CharacterKeeps, AClickOnAnEmptyPictureAsksForOneFile)
{
    ScriptedAnswerer answers;
    Bible b;
    TfrmDLGItemEditor dlg(nullptr, b.w.elements().editorContext());
    dlg.show();
    // Result 0 with an empty name stands for a file window that was cancelled.
    answers.then(0, QString());
    QTest::mouseClick(dlg.portrait->imgPortrait->picture(), Qt::LeftButton);
    // Exactly one request must come from one click; a second would mean the click was handled
    // twice.
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].caption, "Load Portrait File");
}
