// The interchange file editor.
#include "core/uBigIni.h"
#include "elements/StudiesSupport.h"
#include "elements/uDLGDictionary.h"
#include "elements/uDLGItemEditor.h"
#include "elements/uDLGNewCharacter.h"
#include "elements/uDLGQLXIFEditor.h"

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// Creates the folder before returning the path, so a file can be written there at once. The name
// is appended unchanged, which lets a test pass "words" without an extension and then look for
// "words.qlxif".
QString exchange(const QString& name)
{
    QDir().mkpath(testenv::path(QStringLiteral("Exchange")));
    return testenv::path(QStringLiteral("Exchange/") + name);
}

// Runs the timer handler by hand before reading the state, so the answer does not depend on an
// event loop tick. Call it before triggering an action too: Qt ignores trigger() on a disabled
// action, and a queued answer would then stay unused.
bool on(TfrmDLGInterchangeEditor& e, const char* name)
{
    e.tmrUpdateTimer();
    return e.action(name)->isEnabled();
}

// Reads the first `cells` columns of row i as text. The row must exist, because topLevelItem gives
// null past the end and the text call would go through it.
QStringList row(const QTreeWidget* lv, int i, int cells)
{
    QStringList out;
    for (int c = 0; c < cells; ++c)
        out << lv->topLevelItem(i)->text(c);
    return out;
}

} // namespace

TEST(InterchangeEditor, ANewFileHoldsOnlyItsHeaderAndReplacesAFileOfAnotherKind)
{
    // Locals are destroyed in reverse order, so the answerer declared first outlives the studio
    // and the editor that may ask it something.
    ScriptedAnswerer answers;
    Studio s;
    TfrmDLGInterchangeEditor e(s.w.work(), s.w.elements().interchangeEntryEditors(), &s.w);
    EXPECT_EQ(e.windowTitle(), "Interchange File Editor");
    for (const char* name : {"actFileSave", "actFileSaveAs", "actGlobalAdd", "actGlobalEdit", "actGlobalDelete"})
        EXPECT_FALSE(on(e, name)) << name;
    EXPECT_TRUE(on(e, "actFileOpen"));

    // The path does not exist, so the part of the title before " :: " stays empty.
    e.LoadInterchangeFile(S(exchange(QStringLiteral("missing.qlxif"))));
    EXPECT_EQ(e.windowTitle(), " :: Unknown Interchange Format");

    // A character file with one list entry serves as the target for a new item file. Afterwards
    // the header must say type 1 and the old list must be gone, which shows that the file is
    // replaced and not merged.
    const QString people = testenv::writeFile(QStringLiteral("Exchange/people.qlxif"),
                                              "[Header]\r\nType=0\r\n[CharacterList]\r\nCount=1\r\n"
                                              "1={A1000000-0000-0000-0000-000000000001}\r\n");
    // The answer is queued before the trigger because the file question is asked and answered
    // inside that call.
    answers.then(1, people);
    e.action("actNewItem")->trigger();
    EXPECT_EQ(testenv::readFile(people), "[Header]\r\nType=1\r\n\r\n");
    EXPECT_EQ(e.windowTitle(), "people.qlxif :: Item Interchange File");
    EXPECT_EQ(e.lvItems->topLevelItemCount(), 0);
    EXPECT_EQ(e.InterchangeType(), 1);
    EXPECT_TRUE(on(e, "actFileSave"));
    EXPECT_EQ(answers.asked()[0].caption, "Copy Interchange To...");

    // The chosen name has no extension; the file is expected under the name with .qlxif added.
    answers.then(1, exchange(QStringLiteral("words")));
    e.action("actNewDictionary")->trigger();
    EXPECT_EQ(testenv::readFile(exchange(QStringLiteral("words.qlxif"))), "[Header]\r\nType=4\r\n\r\n");
    EXPECT_EQ(e.windowTitle(), "words.qlxif :: Dictionary Interchange File");
}

TEST(InterchangeEditor, DictionaryEntriesAreAddedEditedAndDeletedInTheFileAtOnce)
{
    ScriptedAnswerer answers;
    Studio s;
    TfrmDLGInterchangeEditor e(s.w.work(), s.w.elements().interchangeEntryEditors(), &s.w);
    const QString file = exchange(QStringLiteral("words.qlxif"));
    answers.then(1, file);
    e.action("actNewDictionary")->trigger();

    // Keeps the ID of the first entry only: the second add finds it filled and leaves it alone.
    // The ID is later used as the section name in the file.
    std::string first;
    // Queues the dialog's answer, then triggers the add. Word and meaning are captured by value,
    // the rest by reference, which holds because the step runs during the trigger. A failed ASSERT
    // in here leaves only the lambda, so the row count is asserted again after both calls.
    const auto add = [&](const QString& word, const QString& meaning) {
        answers.then([&, word, meaning](platform::ModalRequest& req) {
            auto* d = Studies::dialog<TfrmDLGDictionary>(req);
            if (d) {
                first = first.empty() ? S(d->txtDictID->text()) : first;
                d->txtDictWord->setText(word);
                d->memDict->setPlainText(meaning);
            }
            return platform::ModalAnswer{1, {}};
        });
        ASSERT_TRUE(on(e, "actGlobalAdd"));
        e.action("actGlobalAdd")->trigger();
    };
    // The outer spaces of the word are trimmed. The line feed in the meaning shows as CR LF in the
    // list, while the file keeps numbered lines, with "Small." under key 2.
    add(QStringLiteral(" skerry "), QStringLiteral("A rocky islet.\nSmall."));
    add(QStringLiteral("gale"), QString());
    ASSERT_EQ(e.lvItems->topLevelItemCount(), 2);
    EXPECT_EQ(row(e.lvItems, 0, 4), (QStringList{Q(first), "skerry", "A rocky islet.\r\nSmall.", "0"}));
    {
        // No save action has been triggered, so a fresh reader finding both entries shows that
        // adding writes straight to disk.
        const TBigIniFile disk(S(file));
        EXPECT_EQ(disk.ReadInteger("DictionaryList", "Count", 0), 2);
        EXPECT_EQ(disk.ReadString(first, "Word", ""), "skerry");
        EXPECT_EQ(disk.ReadString(first + "_Meaning", "2", ""), "Small.");
    }

    // Edit works on the selected row; a cleared meaning is stored empty.
    e.lvItems->setCurrentItem(e.lvItems->topLevelItem(0));
    answers.then([](platform::ModalRequest& req) {
        auto* d = Studies::dialog<TfrmDLGDictionary>(req);
        if (d) {
            EXPECT_EQ(d->txtDictWord->text(), "skerry");
            d->txtDictWord->setText(QStringLiteral("skerries"));
            d->memDict->clear();
        }
        return platform::ModalAnswer{1, {}};
    });
    ASSERT_TRUE(on(e, "actGlobalEdit"));
    e.action("actGlobalEdit")->trigger();
    EXPECT_EQ(e.lvItems->topLevelItem(0)->text(1), "skerries");
    // The default of -1 tells a missing Count from a stored 0.
    EXPECT_EQ(TBigIniFile(S(file)).ReadInteger(first + "_Meaning", "Count", -1), 0);

    // A blank word is refused by name and nothing is written.
    answers.then([](platform::ModalRequest& req) {
        if (auto* d = Studies::dialog<TfrmDLGDictionary>(req))
            d->txtDictWord->setText(QStringLiteral("  "));
        return platform::ModalAnswer{1, {}};
    });
    // Two answers are needed: the step above for the dictionary dialog, this one for the message
    // that refuses the blank word.
    answers.then(1);
    e.action("actGlobalEdit")->trigger();
    EXPECT_EQ(answers.asked().back().text, "Must at least supply a word!");
    EXPECT_EQ(TBigIniFile(S(file)).ReadString(first, "Word", ""), "skerries");

    // Delete removes the ticked rows only; only No keeps them, closing the question goes on.
    e.lvItems->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // Answer 7 is No and both rows stay; answer 2, closing the question, deletes the ticked row.
    // Row 0 is still the current one from the edits, so the test separates ticked from selected.
    answers.then(7);
    e.action("actGlobalDelete")->trigger();
    EXPECT_EQ(e.lvItems->topLevelItemCount(), 2);
    answers.then(2);
    e.action("actGlobalDelete")->trigger();
    EXPECT_EQ(answers.asked().back().text, "Are you sure, there is no undo?");
    ASSERT_EQ(e.lvItems->topLevelItemCount(), 1);
    EXPECT_EQ(e.lvItems->topLevelItem(0)->text(0), Q(first)) << "the selected row stays: it was not ticked";
    const TBigIniFile disk(S(file));
    EXPECT_EQ(disk.ReadInteger("DictionaryList", "Count", 0), 1);
    // Counting sections catches leftovers: if the deleted word's own section remained, the total
    // would exceed four.
    TStrings sections;
    disk.ReadSections(sections);
    EXPECT_EQ(sections.size(), 4u) << "Header, the list, one entry and its meaning";
}

// Adds a character through its dialog, changes the file from outside, then edits the entry again
// to see which keys are written and which are preserved.
TEST(InterchangeEditor, CharactersGoThroughTheCharacterEditorInTheFilesOwnKeys)
{
    ScriptedAnswerer answers;
    Studies s; // a work with one character open in the main window
    TfrmDLGInterchangeEditor e(s.w.work(), s.w.elements().interchangeEntryEditors(), &s.w);
    const QString file = exchange(QStringLiteral("cast.qlxif"));
    answers.then(1, file);
    e.action("actNewChar")->trigger();
    std::string guid;
    answers.then([&](platform::ModalRequest& req) {
        auto* d = Studies::dialog<TfrmDLGCharacter>(req);
        if (d) {
            // The ID is read while the dialog is open, since the later file checks use it as the
            // section name.
            guid = S(d->txtCharID->text());
            d->txtCharDisplayName->setText(QStringLiteral("Orla"));
            d->txtCharFirstName->setText(QStringLiteral("Orla"));
        }
        return platform::ModalAnswer{1, {}};
    });
    ASSERT_TRUE(on(e, "actGlobalAdd"));
    e.action("actGlobalAdd")->trigger();
    ASSERT_EQ(e.lvItems->topLevelItemCount(), 1);
    EXPECT_EQ(row(e.lvItems, 0, 2), (QStringList{Q(guid), "Orla"}));
    TBigIniFile disk(S(file));
    EXPECT_EQ(disk.ReadString(guid, "FirstName", ""), "Orla");
    // The default "none" separates an empty key from an absent one: RelationShip is present but
    // empty, Importance is not there at all.
    EXPECT_EQ(disk.ReadString(guid, "RelationShip", "none"), "");
    EXPECT_EQ(disk.ReadString(guid, "Importance", "none"), "none") << "not a key of the interchange file";

    // A connection and corrections written by others survive an edit.
    disk.WriteInteger(guid + "_Connections", "Count", 1);
    // Connections are numbered from 0, whereas the corrections list below starts at 1, as the
    // later reads of "GUID0" and "1" show.
    disk.WriteString(guid + "_Connections", "Connection0", "Rival");
    disk.WriteString(guid + "_Connections", "GUID0", kMira);
    disk.WriteNumberedList(guid + "_Corrections", {"Orla, not Orlagh"});
    disk.WriteString(guid, "DOB", "");
    // The changes must reach the disk before the reload, because the editor opens the file by name
    // and knows nothing of this object.
    ASSERT_TRUE(disk.UpdateFile());
    e.LoadInterchangeFile(S(file));
    // The row is selected after the reload, as edit works on the current row of the refilled list.
    e.lvItems->setCurrentItem(e.lvItems->topLevelItem(0));
    answers.then([](platform::ModalRequest& req) {
        if (auto* d = Studies::dialog<TfrmDLGCharacter>(req))
            d->txtCharDisplayName->setText(QStringLiteral("Orla Finn"));
        return platform::ModalAnswer{1, {}};
    });
    ASSERT_TRUE(on(e, "actGlobalEdit"));
    e.action("actGlobalEdit")->trigger();
    const TBigIniFile after(S(file));
    EXPECT_EQ(after.ReadString(guid, "DisplayName", ""), "Orla Finn");
    EXPECT_EQ(after.ReadString(guid + "_Connections", "GUID0", ""), kMira);
    EXPECT_EQ(after.ReadString(guid + "_Corrections", "1", ""), "Orla, not Orlagh");
    EXPECT_EQ(after.ReadString(guid, "DOB", "<missing>"), "") << "an empty date stays empty";
    EXPECT_EQ(e.lvItems->topLevelItem(0)->text(1), "Orla Finn");
}

TEST(InterchangeEditor, ANotesFileOpensWithAWarningAndSaveLeavesItsList)
{
    ScriptedAnswerer answers;
    Studio s;
    const QByteArray notes = "[Header]\r\nType=5\r\n[NotesList]\r\nCount=1\r\n1={93000000-0000-0000-0000-000000000001}\r\n";
    const QString file = testenv::writeFile(QStringLiteral("Exchange/notes.qlxif"), notes);
    TfrmDLGInterchangeEditor e(s.w.work(), s.w.elements().interchangeEntryEditors(), &s.w);
    // The warning comes up during the load itself, so its answer has to be waiting beforehand.
    answers.then(1);
    e.LoadInterchangeFile(S(file));
    EXPECT_EQ(answers.asked().back().text, "Unknown Interchange Type!");
    EXPECT_EQ(e.lvItems->topLevelItemCount(), 0);
    EXPECT_EQ(e.windowTitle(), "notes.qlxif :: Unknown Interchange Format");
    EXPECT_FALSE(on(e, "actGlobalAdd")) << "nothing to add entries of this kind with";
    e.action("actFileSave")->trigger();
    // The comparison is byte for byte: a save that rewrote the file from the empty list on screen
    // would lose the NotesList section.
    EXPECT_EQ(testenv::readFile(file), notes);
}

TEST(InterchangeEditor, SaveAsGoesOnWithTheCopyAndTheCommandLineOpensTheWindowAlone)
{
    ScriptedAnswerer answers;
    Studio s;
    const QString file = testenv::writeFile(QStringLiteral("Exchange/words.qlxif"),
                                            "[Header]\r\nType=4\r\n[DictionaryList]\r\nCount=1\r\n"
                                            "1={F2000000-0000-0000-0000-000000000001}\r\n"
                                            "[{F2000000-0000-0000-0000-000000000001}]\r\nWord=skerry\r\n");
    // The editor runs modally inside RunInterchangeEditor, so this step is the only place where
    // the test can reach it. EXPECT with an early return stands in for ASSERT, which cannot be
    // used in a lambda that returns a value.
    answers.then([&](platform::ModalRequest& req) {
        auto* e = qobject_cast<TfrmDLGInterchangeEditor*>(req.dialog);
        EXPECT_NE(e, nullptr);
        if (!e)
            return platform::ModalAnswer{0, {}};
        EXPECT_EQ(e->windowTitle(), "words.qlxif :: Dictionary Interchange File");
        EXPECT_EQ(row(e->lvItems, 0, 2), (QStringList{"{F2000000-0000-0000-0000-000000000001}", "skerry"}));
        // Queued from inside the running step, because the file question is nested within the
        // editor's own modal run.
        answers.then(1, exchange(QStringLiteral("copy")));
        EXPECT_TRUE(on(*e, "actFileSaveAs"));
        e->action("actFileSaveAs")->trigger();
        // After the copy is made, the editor's file name and title must both point to it, so later
        // changes go there and not to the original.
        EXPECT_EQ(e->InterchangeFileName(), S(exchange(QStringLiteral("copy.qlxif"))));
        EXPECT_EQ(e->windowTitle(), "copy.qlxif :: Dictionary Interchange File");
        return platform::ModalAnswer{0, {}};
    });
    s.w.elements().RunInterchangeEditor(S(file));
    EXPECT_EQ(TBigIniFile(S(exchange(QStringLiteral("copy.qlxif")))).ReadString("{F2000000-0000-0000-0000-000000000001}",
                                                                            "Word", ""),
              "skerry");
}

// Adds an item with an affiliation, checks the key it is stored under, then reopens it to see the
// value come back and a blank display name refused.
TEST(InterchangeEditor, ItemsKeepTheirAffiliationUnderTheFilesSpelling)
{
    ScriptedAnswerer answers;
    Studio s;
    TfrmDLGInterchangeEditor e(s.w.work(), s.w.elements().interchangeEntryEditors(), &s.w);
    const QString file = exchange(QStringLiteral("things.qlxif"));
    answers.then(1, file);
    e.action("actNewItem")->trigger();
    std::string guid;
    answers.then([&](platform::ModalRequest& req) {
        auto* d = Studies::dialog<TfrmDLGItemEditor>(req);
        if (d) {
            guid = S(d->txtID->text());
            d->txtDisplayName->setText(QStringLiteral("Brass Key"));
            d->txtName->setText(QStringLiteral("Key"));
            // Sets free text, so the value need not be among the entries of the combo box.
            d->cboItemAffliation->setEditText(QStringLiteral("The Guild"));
        }
        return platform::ModalAnswer{1, {}};
    });
    ASSERT_TRUE(on(e, "actGlobalAdd"));
    e.action("actGlobalAdd")->trigger();
    ASSERT_EQ(e.lvItems->topLevelItemCount(), 1);
    EXPECT_EQ(row(e.lvItems, 0, 4), (QStringList{Q(guid), "Brass Key", "Key", ""}));
    {
        const TBigIniFile disk(S(file));
        EXPECT_EQ(disk.ReadString(guid, "Affiliation", ""), "The Guild");
        // The misspelt key must be absent; the control's name has yet another spelling, so neither
        // may leak into the file.
        EXPECT_EQ(disk.ReadString(guid, "Affilation", "none"), "none");
    }
    e.lvItems->setCurrentItem(e.lvItems->topLevelItem(0));
    answers.then([](platform::ModalRequest& req) {
        auto* d = Studies::dialog<TfrmDLGItemEditor>(req);
        if (d) {
            EXPECT_EQ(d->cboItemAffliation->currentText(), "The Guild");
            d->txtDisplayName->setText(QStringLiteral("  "));
        }
        return platform::ModalAnswer{1, {}};
    });
    // Answers the refusal message that follows the dialog's OK.
    answers.then(1);
    ASSERT_TRUE(on(e, "actGlobalEdit"));
    e.action("actGlobalEdit")->trigger();
    EXPECT_EQ(answers.asked().back().text, "Display Name cannot be empty!");
    // The refused edit leaves the stored name as it was.
    EXPECT_EQ(TBigIniFile(S(file)).ReadString(guid, "DisplayName", ""), "Brass Key");
}

TEST(InterchangeEditor, EveryToolBarCommandIsInViewNotBehindTheOverflow)
{
    Studio s;
    TfrmDLGInterchangeEditor e(s.w.work(), s.w.elements().interchangeEntryEditors(), &s.w);
    // The window must be shown and its events processed first: a child of a hidden window never
    // counts as visible, and the tool bar decides during layout which buttons fit.
    e.show();
    QCoreApplication::processEvents();
    auto* bar = e.findChild<QToolBar*>(QStringLiteral("tbQLXIF"));
    ASSERT_NE(bar, nullptr);
    for (QAction* a : bar->actions()) {
        if (a->isSeparator())
            continue;
        // A button that does not fit is hidden behind the tool bar's extension arrow, so isVisible
        // tells whether the command can be seen directly.
        QWidget* button = bar->widgetForAction(a);
        ASSERT_NE(button, nullptr) << a->text().toStdString();
        EXPECT_TRUE(button->isVisible()) << a->text().toStdString();
    }
    e.hide();
}
