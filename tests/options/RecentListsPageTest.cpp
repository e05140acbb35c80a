// The recent-lists page: thirteen remembered lists of the settings file, each edited in place and
// written when another list is chosen or Save is pressed.
#include "OptionsTestSupport.h"

#include "options/OptionsQuickCorrectPage.h"
#include "options/OptionsRecentListsPage.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QListWidget>
#include <QToolButton>

namespace {

std::string cfg() { return tp(QStringLiteral("Quillaro.cfg")); }

// Saves through an ini object of its own that is gone on return, so a list must be written before
// the Page that should load it is built. ASSERT_TRUE leaves only this helper when it fails; the
// test carries on.
void writeList(const char* section, const TStrings& entries, const std::string& file = cfg())
{
    TBigIniFile ini(file);
    ini.WriteNumberedList(section, entries);
    ASSERT_TRUE(ini.UpdateFile());
}

// Written through the window's session, as its other commands write.
void writeList(const char* section, const TStrings& entries, TBigIniFile& session)
{
    session.WriteNumberedList(section, entries);
    ASSERT_TRUE(session.UpdateFile());
}

// Reads with a fresh object, so the answer is what reached the file and not what an open page
// still holds unsaved.
TStrings listOf(const char* section, const std::string& file = cfg())
{
    TStrings out;
    TBigIniFile(file).ReadNumberedList(section, out);
    return out;
}

// The order of the members matters: the dialog is built on settings and mru refers into the
// dialog. Destruction runs backwards, so the dialog goes while its settings object still exists.
struct Page {
    TBigIniFile settings{cfg()};
    std::unique_ptr<TfrmDLGOptions> dlg{new TfrmDLGOptions(settings, tp(QStringLiteral("BlackBox/")))};
    TRecentListsPage& mru = *dlg->recentLists;
    void choose(int index)
    {
        // Setting the index a combo box already has emits no change signal, so the handler is
        // called directly; that lets a test choose the same list twice.
        mru.cboMRU->setCurrentIndex(index);
        mru.cboMRUClick();
    }
    QStringList items() const
    {
        QStringList out;
        for (int i = 0; i < mru.lbMRU->count(); ++i)
            out << mru.lbMRU->item(i)->text();
        return out;
    }
    // Clears first, so exactly the given rows end up selected. Each row must exist, because item()
    // returns null beyond the end.
    void select(std::initializer_list<int> rows)
    {
        mru.lbMRU->clearSelection();
        for (int r : rows)
            mru.lbMRU->item(r)->setSelected(true);
    }
};

// Builds a step that types text into the prompt's input field and answers 1. If the dialog or the
// field is missing it still answers 1 with nothing typed, so the failure shows up later in the
// list.
ScriptedAnswerer::Step typed(const QString& text)
{
    return [text](platform::ModalRequest& req) {
        if (auto* edit = req.dialog ? req.dialog->findChild<QLineEdit*>(QStringLiteral("txtInput")) : nullptr)
            edit->setText(text);
        return platform::ModalAnswer{1, {}};
    };
}

} // namespace

TEST(RecentListsPage, ListsReachTheFileOnlyOnChoiceOrSave)
{
    writeList("FileMRU", {"/works/a.quil", "/works/b.quil"});
    writeList("EyeColorMRU", {"Blue", "Green"});
    {
        Page p;
        EXPECT_EQ(p.mru.cboMRU->count(), 13);
        EXPECT_EQ(p.mru.cboMRU->itemText(12), QStringLiteral("Names Capitalization"));
        EXPECT_EQ(p.mru.ShownIndex, 0) << "the first list is loaded when the dialog opens";
        EXPECT_EQ(p.items(), QStringList({"/works/a.quil", "/works/b.quil"}));

        ScriptedAnswerer answers;
        // Answers the question Delete asks; without a scripted 6 the row would not be confirmed
        // for removal.
        answers.then(6);
        p.select({0});
        p.mru.btnMRUDelete->click();
        // Closing the dialog now leaves the file as it was.
    }
    EXPECT_EQ(listOf("FileMRU"), TStrings({"/works/a.quil", "/works/b.quil"}));

    // A new dialog loads the list from the file again, so the row deleted in the first one is back
    // and row 1 is b.quil.
    Page p;
    ScriptedAnswerer answers;
    // Steps are used up in the order the prompts appear: 6 for Delete, "green" for the first Add,
    // "Hazel" for the second.
    answers.then(6).then(typed(QStringLiteral("green"))).then(typed(QStringLiteral("Hazel")));
    p.select({1});
    p.mru.btnMRUDelete->click();
    p.choose(rlEyeColor); // the changed list is written as another is chosen
    EXPECT_EQ(listOf("FileMRU"), TStrings({"/works/a.quil"}));
    EXPECT_EQ(p.items(), QStringList({"Blue", "Green"}));
    p.mru.btnMRUAdd->click(); // "green" is listed in another case
    p.mru.btnMRUAdd->click();
    EXPECT_EQ(answers.asked().at(1).text.trimmed(), QStringLiteral("Enter MRU Entry"));
    p.choose(rlEyeColor); // choosing the same list again writes it too
    // Three entries, not four: "green" was typed and accepted in the prompt but dropped because
    // "Green" was there.
    EXPECT_EQ(listOf("EyeColorMRU"), TStrings({"Blue", "Green", "Hazel"}));

    // Save writes at once.
    delete p.mru.lbMRU->takeItem(0); // a taken row is the taker's to free
    // The row was taken straight from the widget, not through Delete, so this also shows that Save
    // writes the rows the widget holds.
    p.mru.btnMRUSave->click();
    EXPECT_EQ(listOf("EyeColorMRU"), TStrings({"Green", "Hazel"}));
}

TEST(RecentListsPage, OkOfTheOptionsDialogKeepsTheShownListAndCancelDoesNot)
{
    OptionsStudio s;
    const std::string file = s.settingsFile();
    writeList("EyeColorMRU", {"Blue"}, s.settings());
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        ScriptedAnswerer answers;
        // The step captures the answerer itself and queues the Add prompt's answer while it runs,
        // just before the click that opens that prompt.
        answers.then([&](platform::ModalRequest& req) {
            auto* dlg = qobject_cast<TfrmDLGOptions*>(req.dialog);
            if (!dlg)
                return platform::ModalAnswer{0, {}};
            TRecentListsPage& mru = *dlg->recentLists;
            mru.cboMRU->setCurrentIndex(rlEyeColor);
            mru.cboMRUClick();
            answers.then(typed(ok ? QStringLiteral("Hazel") : QStringLiteral("Grey")));
            mru.btnMRUAdd->click();
            auto* buttons = dlg->findChild<QDialogButtonBox*>(QStringLiteral("ButtonPanel1"));
            // The real button is clicked so that the dialog's own OK or Cancel handling runs; the
            // step then hands back the result this left.
            buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
            return platform::ModalAnswer{dlg->result(), {}};
        });
        s.w.options().actApplicationSettingsExecute();
        EXPECT_TRUE(answers.allAnswered());
    }
    // One check covers both rounds. Cancel runs first with "Grey" and OK second with "Hazel", so a
    // "Grey" here would mean the cancelled round had been stored.
    EXPECT_EQ(listOf("EyeColorMRU", file), TStrings({"Blue", "Hazel"}));
}

TEST(RecentListsPage, RecentDocumentsAreChosenAsFilesAndCheckedForExistence)
{
    const QString kept = testenv::writeFile(QStringLiteral("Works/Kept.quil"), "x");
    const QString other = testenv::writeFile(QStringLiteral("Works/Other.quil"), "x");
    // One entry of each kind that Check tells apart: an existing file, a missing file and a blank.
    writeList("FileMRU", {S(kept), "/gone/Lost.quil", ""});
    Page p;
    ScriptedAnswerer answers;
    // In order: Add picks other, the first Edit is cancelled, the second Edit picks other, Check
    // is refused with 7, then agreed to with 6.
    answers.then(1, other).then(0).then(1, other).then(7).then(6);
    p.mru.btnMRUAdd->click();
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Select Quillaro Document"));
    EXPECT_EQ(answers.asked()[0].filter, QStringLiteral("Quillaro Documents (*.quil)"));
    p.mru.lbMRU->setCurrentRow(1);
    p.mru.btnMRUEdit->click(); // cancelled: unchanged
    EXPECT_EQ(p.items().at(1), QStringLiteral("/gone/Lost.quil"));
    p.mru.btnMRUEdit->click();
    EXPECT_EQ(answers.asked()[2].value, QStringLiteral("/gone/Lost.quil"));
    // Add put other at row 3 and Edit then put it at row 1 too, so a path may stand in the list
    // twice.
    EXPECT_EQ(p.items(), QStringList({kept, other, QString(), other}));
    // Puts a missing path back, since the edit had replaced the only one and Check would have
    // found just the blank.
    p.mru.lbMRU->item(1)->setText(QStringLiteral("/gone/Lost.quil"));
    p.mru.btnMRUCheck->click(); // No
    EXPECT_EQ(p.items().size(), 4);
    p.mru.btnMRUCheck->click();
    // Row 1 goes as missing and row 2 as blank; the other that remains is the one Add put at row
    // 3.
    EXPECT_EQ(p.items(), QStringList({kept, other}));
}

TEST(RecentListsPage, CheckOnOtherListsRemovesOnlyBlankEntries)
{
    // "Elf" and "Dwarf" are no files on disk, yet they stay: only the empty entry and the one of
    // spaces go.
    writeList("RaceMRU", {"Elf", "  ", "Dwarf", ""});
    Page p;
    p.choose(rlRace);
    ScriptedAnswerer answers;
    answers.then(2); // the question closed counts as consent
    p.mru.btnMRUCheck->click();
    EXPECT_EQ(p.items(), QStringList({"Elf", "Dwarf"}));
}

TEST(RecentListsPage, CustomExportsCannotBeAddedAndTheirSettingsGoWithThem)
{
    // Each button removes its share: Delete takes "Zine", Check takes " ", and Trim to 2 cuts
    // "Web" and "Last" from the four left.
    writeList("CustomExports", {"Blog", "Zine", " ", "Print", "Web", "Last"});
    {
        TBigIniFile ini(cfg());
        // An export's section is "Export_" followed by its list entry as stored, so the blank
        // entry " " owns "Export_ " with the trailing space.
        for (const char* name : {"Export_Blog", "Export_Zine", "Export_ ", "Export_Print", "Export_Web", "Export_Last"})
            ini.WriteString(name, "Format", "1");
        ASSERT_TRUE(ini.UpdateFile());
    }
    Page p;
    p.choose(rlCustomExports);
    EXPECT_FALSE(p.mru.btnMRUAdd->isEnabled());
    EXPECT_FALSE(p.mru.btnMRUEdit->isEnabled());
    ScriptedAnswerer answers;
    answers.then(6).then(6).then(typed(QStringLiteral("2")));
    p.select({1});
    p.mru.btnMRUDelete->click();
    p.mru.btnMRUCheck->click();
    p.mru.btnMRUTrim->click();
    EXPECT_EQ(p.items(), QStringList({"Blog", "Print"}));
    // Opened after the three clicks, so it shows the file as they left it. An erased section gives
    // the default "", which kept() reports as false.
    const TBigIniFile ini(cfg());
    auto kept = [&ini](const char* section) { return ini.ReadString(section, "Format", "") == "1"; };
    EXPECT_FALSE(kept("Export_Zine")) << "erased at once";
    EXPECT_FALSE(kept("Export_ "));
    EXPECT_FALSE(kept("Export_Web"));
    EXPECT_FALSE(kept("Export_Last"));
    EXPECT_TRUE(kept("Export_Blog"));
    EXPECT_EQ(listOf("CustomExports").size(), 6u) << "the list itself waits for Save or another choice";
    p.choose(rlSeries);
    EXPECT_TRUE(p.mru.btnMRUAdd->isEnabled());
    EXPECT_EQ(listOf("CustomExports"), TStrings({"Blog", "Print"}));
}

TEST(RecentListsPage, TrimKeepsTheFirstEntries)
{
    writeList("SeriesMRU", {"One", "Two", "Three", "Four", "Five"});
    Page p;
    p.choose(rlSeries);
    ScriptedAnswerer answers;
    // One step for each of the three Trim clicks below: the proposal accepted as it stands, a
    // cancel, then 1 typed over it.
    answers
        .then([](platform::ModalRequest& req) {
            auto* edit = req.dialog ? req.dialog->findChild<QLineEdit*>(QStringLiteral("txtInput")) : nullptr;
            EXPECT_TRUE(edit && edit->text() == QStringLiteral("4")) << "entries minus one is proposed";
            return platform::ModalAnswer{1, {}};
        })
        .then(0)
        .then(typed(QStringLiteral("1")));
    p.mru.btnMRUTrim->click(); // the proposed value removes nothing
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Enter Trim To Count:"));
    EXPECT_EQ(answers.asked()[0].text.trimmed(), QStringLiteral("Trim To :"));
    EXPECT_EQ(p.items().size(), 5);
    p.mru.btnMRUTrim->click(); // cancelled
    EXPECT_EQ(p.items().size(), 5);
    p.mru.btnMRUTrim->click();
    EXPECT_EQ(p.items(), QStringList({"One"}));
}

TEST(RecentListsPage, AnUnchangedListDoesNotOverwriteANameAddedOnTheQuickCorrectPage)
{
    writeList("NamesCapital", {"alice"});
    Page p;
    p.choose(rlNamesCapital);
    ScriptedAnswerer answers;
    answers.then(1);
    // The name is typed as "Bob" but is expected in the file as "bob", so this path stores it in
    // lower case.
    p.dlg->quickCorrect->txtToCorrect->setText(QStringLiteral("Bob"));
    p.dlg->quickCorrect->btnAddToNamesCap->click();
    // Leaving a list is when it would be written. Writing back the rows loaded before the click,
    // just "alice", would lose "bob".
    p.choose(rlRace);
    EXPECT_EQ(listOf("NamesCapital"), TStrings({"alice", "bob"}));
}

TEST(RecentListsPage, OkOfTheDialogLeavesTheListsAsTheyAre)
{
    OptionsStudio s;
    writeList("GenusMRU", {"Feline"}, s.settings());
    // Unlike the OK test above, this step clicks neither Add nor the dialog's OK button: the row
    // goes straight into the widget and the step just returns 1. "Canine" must then stay out of
    // the file.
    s.runSettings([](TfrmDLGOptions& d) {
        d.recentLists->cboMRU->setCurrentIndex(rlGenus);
        d.recentLists->cboMRUClick();
        d.recentLists->lbMRU->addItem(QStringLiteral("Canine"));
        return 1;
    });
    EXPECT_EQ(listOf("GenusMRU", s.settingsFile()), TStrings({"Feline"}));
}
