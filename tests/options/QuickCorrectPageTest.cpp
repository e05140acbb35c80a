// The quick-correct page: the add and update rules, export and import of ".quilQC" files, the
// names-capitalisation list, the spelling check and the web search.
#include "OptionsTestSupport.h"

#include "core/WordLists.h"
#include "harness/OpenedUrls.h"
#include "options/OptionsQuickCorrectPage.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The member order matters: members are built in declaration order, the dialog takes `settings`,
// and `qc` refers to an object reached through the dialog. Destruction runs the other way, so the
// dialog goes before the settings it was given.
struct Page {
    TBigIniFile settings{tp(QStringLiteral("Quillaro.cfg"))};
    std::unique_ptr<TfrmDLGOptions> dlg{new TfrmDLGOptions(settings, tp(QStringLiteral("BlackBox/")))};
    TQuickCorrectPage& qc = *dlg->quickCorrect;

    void fields(const QString& toCorrect, const QString& correction)
    {
        qc.txtToCorrect->setText(toCorrect);
        qc.txtCorrection->setText(correction);
    }
    // Gives the rows from top to bottom as "to correct>correction", for example "teh>the", so that
    // one comparison covers content and order.
    QStringList rows() const
    {
        QStringList out;
        for (int i = 0; i < qc.lvAutoCorrect->topLevelItemCount(); ++i)
            out << qc.lvAutoCorrect->topLevelItem(i)->text(0) + QLatin1Char('>') + qc.lvAutoCorrect->topLevelItem(i)->text(1);
        return out;
    }
    // Sets both the current item and the selection, after dropping the old selection, so exactly
    // the wanted row is in play whichever of the two a handler looks at.
    void select(int row)
    {
        qc.lvAutoCorrect->clearSelection();
        qc.lvAutoCorrect->setCurrentItem(qc.lvAutoCorrect->topLevelItem(row));
        qc.lvAutoCorrect->topLevelItem(row)->setSelected(true);
    }
    // Option 0 governs trimming of the text to correct and option 1 that of the correction.
    void trim(int option, bool on) { qc.lbAutoCorrectOptions->item(option)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }
};

// The message a click showed; `shows` says whether one is expected at all.
QString messageOf(const std::function<void()>& click, bool shows = true)
{
    // The answerer lives for this one call, so the message returned is the first one this click
    // raised. With no message the result is a null QString, which compares equal to an empty one.
    ScriptedAnswerer answers;
    if (shows)
        answers.then(1);
    click();
    return answers.asked().empty() ? QString() : answers.asked().front().text;
}

const QString kSame = QStringLiteral("Correction and To Correct are the same, cannot add this!");
const QString kMalformed = QStringLiteral("Malformed entry, must have both entries!");

} // namespace

TEST(QuickCorrectPage, AddFollowsItsRules)
{
    struct Case {
        const char* name;
        QString toCorrect, correction;
        bool trimTo, trimCorrection;
        QString message;
        QStringList rows; // after the add, the list starting with "teh>the"
        bool fieldsEmptied;
    };
    // The order of the checks shows in the table. Sameness is tested on trimmed text even with the
    // trim options off, so "teh " equals "teh", and it comes before the test for missing entries,
    // so two empty fields report sameness. An entry already listed is refused but still empties
    // the fields, while the "teh " and "adn" refusals keep what was typed.
    const Case cases[] = {
        {"compared with case", "Teh", "teh", false, false, "", {"teh>the", "Teh>teh"}, true},
        {"equal once trimmed", "teh ", "teh", false, false, kSame, {"teh>the"}, false},
        {"empty correction", "adn", "", false, false, kMalformed, {"teh>the"}, false},
        {"both empty count as the same", "", "", false, false, kSame, {"teh>the"}, true},
        {"text to correct already listed", "teh", "tea", false, false, "Entry for correction (teh) exists!", {"teh>the"}, true},
        {"another case is another entry", "TEH", "THE", false, false, "", {"teh>the", "TEH>THE"}, true},
        {"trim options trim what is added", "  adn ", " and  ", true, true, "", {"adn>and", "teh>the"}, true},
        {"untrimmed when the options are off", " adn", "and ", false, false, "", {" adn>and ", "teh>the"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new page for each case, so that a row added by one case cannot count as a duplicate in
        // the next.
        Page p;
        p.qc.addRow(QStringLiteral("teh"), QStringLiteral("the"));
        p.trim(0, c.trimTo);
        p.trim(1, c.trimCorrection);
        p.fields(c.toCorrect, c.correction);
        EXPECT_EQ(messageOf([&] { p.qc.btnAutoCorrect_Add->click(); }, !c.message.isEmpty()), c.message);
        QStringList rows = p.rows();
        QStringList expected = c.rows;
        // Both sides are sorted the same way, which leaves the list's own order out of this test;
        // the update test checks that order.
        rows.sort();
        expected.sort();
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(p.qc.txtToCorrect->text().isEmpty() && p.qc.txtCorrection->text().isEmpty(), c.fieldsEmptied);
        EXPECT_TRUE(p.qc.lvAutoCorrect->selectedItems().isEmpty());
    }
}

TEST(QuickCorrectPage, UpdateReplacesTheSelectedRowWithoutDuplicateTest)
{
    Page p;
    p.qc.setLines({"teh|the||||", "Bee|be||||", "adn|and||||"});
    EXPECT_EQ(p.rows(), QStringList({"adn>and", "Bee>be", "teh>the"})) << "kept sorted by the text to correct, any case";
    // Deleting a QTreeWidgetItem also takes it out of its tree. This removes "Bee>be" and leaves
    // "adn" at row 0 and "teh" at row 1.
    delete p.qc.lvAutoCorrect->topLevelItem(1);

    // Nothing selected: nothing happens, no message.
    p.fields(QStringLiteral("hte"), QStringLiteral("the"));
    EXPECT_EQ(messageOf([&] { p.qc.btnAutoCorrect_Update->click(); }, false), QString());
    EXPECT_EQ(p.rows(), QStringList({"adn>and", "teh>the"}));

    // Compared untrimmed: a trailing blank makes them differ, and the row takes them.
    p.select(1);
    // Add would refuse this pair, because it compares trimmed text; Update takes it and keeps the
    // blank, giving the row "teh >teh".
    p.fields(QStringLiteral("teh "), QStringLiteral("teh"));
    EXPECT_EQ(messageOf([&] { p.qc.btnAutoCorrect_Update->click(); }, false), QString());
    EXPECT_EQ(p.rows(), QStringList({"adn>and", "teh >teh"}));
    EXPECT_TRUE(p.qc.txtToCorrect->text().isEmpty());

    p.select(0);
    p.fields(QStringLiteral("same"), QStringLiteral("same"));
    EXPECT_EQ(messageOf([&] { p.qc.btnAutoCorrect_Update->click(); }), kSame);
    // Blanks alone count as a missing entry, so this is malformed although the field is not empty.
    p.fields(QStringLiteral("  "), QStringLiteral("x"));
    EXPECT_EQ(messageOf([&] { p.qc.btnAutoCorrect_Update->click(); }), kMalformed);
    EXPECT_EQ(p.qc.txtCorrection->text(), QStringLiteral("x")) << "a refused update keeps the fields";

    // The same text to correct as another row is allowed.
    p.select(0);
    // Row 0 is still "adn>and" because both updates before were refused. It now takes the same
    // text to correct as row 1, which Add would have turned down.
    p.fields(QStringLiteral("teh "), QStringLiteral("tea"));
    p.qc.btnAutoCorrect_Update->click();
    EXPECT_EQ(p.rows(), QStringList({"teh >tea", "teh >teh"}));

    // A click on the list puts the row into the fields.
    p.select(1);
    p.qc.btnAutoCorrect_EditClick();
    EXPECT_EQ(p.qc.txtToCorrect->text(), QStringLiteral("teh "));
    EXPECT_EQ(p.qc.txtCorrection->text(), QStringLiteral("teh"));
}

TEST(QuickCorrectPage, DeleteAndClearAskAndOnlyNoKeeps)
{
    Page p;
    p.qc.setLines({"a|1", "b|2", "c|3"});
    // Rows 0 and 2 are selected, with a gap between them. The question must therefore count 2, and
    // "b" must survive the delete.
    p.qc.lvAutoCorrect->topLevelItem(0)->setSelected(true);
    p.qc.lvAutoCorrect->topLevelItem(2)->setSelected(true);
    {
        ScriptedAnswerer answers;
        // The first click gets 7 and keeps the three rows; the second gets 2, the dialog being
        // closed, and deletes.
        answers.then(7).then(2);
        p.qc.btnAutoCorrect_Delete->click();
        EXPECT_EQ(p.rows().size(), 3);
        EXPECT_EQ(answers.asked().at(0).text,
                  QStringLiteral("Are you sure?\nThis will delete [2] items, and there is no undo for this action?"));
        p.qc.btnAutoCorrect_Delete->click(); // the question closed counts as consent
        EXPECT_TRUE(answers.allAnswered());
    }
    EXPECT_EQ(p.rows(), QStringList({"b>2"}));
    {
        ScriptedAnswerer answers; // nothing selected: no question
        p.qc.lvAutoCorrect->clearSelection();
        p.qc.btnAutoCorrect_Delete->click();
        EXPECT_TRUE(answers.asked().empty());
    }
    {
        ScriptedAnswerer answers;
        // Clearing asks each time too: 7 leaves the remaining row, 6 empties the list.
        answers.then(7).then(6);
        p.qc.btnClearQuickCorrect->click();
        EXPECT_EQ(p.rows().size(), 1);
        p.qc.btnClearQuickCorrect->click();
        EXPECT_EQ(answers.asked().at(1).text, QStringLiteral("Are you sure, there is no undo for this action?"));
    }
    EXPECT_TRUE(p.rows().isEmpty());
}

TEST(QuickCorrectPage, ExportThenImportRoundTrip)
{
    Page p;
    p.dlg->ExportDir = tp(QStringLiteral("Exports/"));
    QDir().mkpath(testenv::path(QStringLiteral("Exports")));
    QDir().mkpath(testenv::path(QStringLiteral("Lists")));
    p.qc.setLines({"teh|the|||", "adn|and|||"});
    // Chosen without an extension: the export adds ".quilQC", and both the message and the file on
    // disk carry the full name.
    const QString file = testenv::path(QStringLiteral("Lists/mine"));
    {
        ScriptedAnswerer answers;
        // Two dialogs follow one click: the file dialog, answered with the path, then the message
        // that reports the count.
        answers.then(1, file).then(1);
        p.qc.btnExportQuick->click();
        ASSERT_EQ(answers.asked().size(), 2u);
        EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Export Quick Correct List..."));
        EXPECT_EQ(answers.asked()[0].value, testenv::path(QStringLiteral("Exports/")));
        EXPECT_EQ(answers.asked()[1].text, QStringLiteral("[2] Entries Saved To File (mine.quilQC)."));
    }
    // The rows are written in list order, so "adn" comes first although "teh" was set first. Each
    // line ends in four bars and a line feed, whatever number of bars the input had; here it was
    // three.
    EXPECT_EQ(testenv::readFile(file + QStringLiteral(".quilQC")), QByteArray("adn|and||||\nteh|the||||\n"));
    // The folder of the chosen file becomes the new ExportDir, with its closing slash. The import
    // below starts from it, so the two commands share this state.
    EXPECT_EQ(p.dlg->ExportDir, tp(QStringLiteral("Lists/")));

    // The file just exported brings nothing new.
    {
        ScriptedAnswerer answers;
        answers.then(1, file + QStringLiteral(".quilQC")).then(1);
        p.qc.btnImportQuick->click();
        EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Import Quick Release Entries"));
        EXPECT_EQ(answers.asked()[0].value, testenv::path(QStringLiteral("Lists/")));
        EXPECT_EQ(answers.asked()[1].text, QStringLiteral("Nothing imported from [") + file + QStringLiteral(".quilQC]!"));
    }
    EXPECT_EQ(p.rows().size(), 2);

    // Known lines (any case) are skipped, a repeated new line comes twice, lines without a bar are no entries.
    const QString other = testenv::writeFile(QStringLiteral("Other/more.quilQC"),
                                             "TEH|THE||||\r\nhte|the||||\r\nno bar here\r\nhte|the||||\r\nwich|which\r\n");
    {
        ScriptedAnswerer answers;
        answers.then(1, other).then(1);
        p.qc.btnImportQuick->click();
        // Five lines give three entries: "TEH" matches the listed "teh", the line without a bar
        // drops out, and "hte" twice plus "wich" remain. The last line counts although it has a
        // single bar.
        EXPECT_EQ(answers.asked()[1].text, QStringLiteral("[3] Entries Imported! From file (more.quilQC)."));
    }
    EXPECT_EQ(p.rows(), QStringList({"adn>and", "hte>the", "hte>the", "teh>the", "wich>which"}));
    EXPECT_EQ(p.dlg->ExportDir, tp(QStringLiteral("Other/")));
}

TEST(QuickCorrectPage, ExportToThePreviousFileOnlyAfterAQuickCorrectExport)
{
    Page p;
    p.qc.setLines({"teh|the"});
    // Nothing exported yet, or the last export was a dictionary: the dialog asks for a name.
    for (const char* previous : {"", "/tmp/words.quilDict"}) {
        // An empty name and one ending in ".quilDict" both lead to the save dialog, so a word list
        // is never overwritten with quick-correct lines.
        p.dlg->LastExportFileName = previous;
        ScriptedAnswerer answers;
        answers.then(0);
        p.qc.btnExportToPreviousFilename->click();
        EXPECT_EQ(answers.asked().at(0).kind, platform::ModalKind::SaveFile);
    }
    const QString file = testenv::path(QStringLiteral("Again/last.QUILQC"));
    QDir().mkpath(testenv::path(QStringLiteral("Again")));
    testenv::writeFile(QStringLiteral("Again/last.QUILQC"), "old content\n");
    // The trailing blanks and the capitals in the extension are both deliberate: the name must
    // still be recognised as a quick-correct export.
    p.dlg->LastExportFileName = S(file) + "  ";
    ScriptedAnswerer answers;
    answers.then(1);
    p.qc.btnExportToPreviousFilename->click();
    // A single dialog, the closing message, proves that no file name was asked for. The old
    // content is replaced, not added to.
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("[1] Entries Saved To File (last.QUILQC)."));
    EXPECT_EQ(testenv::readFile(file), QByteArray("teh|the||||\n"));
    EXPECT_EQ(p.dlg->ExportDir, tp(QStringLiteral("Again/")));
}

TEST(QuickCorrectPage, NamesGoToTheCapitalisationListOnceAndAtOnce)
{
    Page p;
    {
        ScriptedAnswerer answers;
        answers.then(1).then(1);
        // The name is trimmed and put in lower case before it is looked up and stored. " Alice "
        // is saved as "alice", and "ALICE" afterwards finds that entry and is refused.
        p.fields(QStringLiteral(" Alice "), QStringLiteral("x"));
        p.qc.btnAddToNamesCap->click();
        p.fields(QStringLiteral("ALICE"), QString());
        p.qc.btnAddToNamesCap->click();
        EXPECT_EQ(answers.asked()[0].text, QStringLiteral("alice - Added to names capitalization list."));
        EXPECT_EQ(answers.asked()[1].text, QStringLiteral("alice - Not added to list!"));
        EXPECT_TRUE(p.qc.txtToCorrect->text().isEmpty());
        EXPECT_TRUE(p.qc.txtCorrection->text().isEmpty());
    }
    TStrings names;
    // Read through a second object while the dialog still exists and has not been accepted, which
    // shows that the click itself wrote the list.
    TBigIniFile(tp(QStringLiteral("Quillaro.cfg"))).ReadNumberedList("NamesCapital", names);
    EXPECT_EQ(names, TStrings{"alice"});
    ScriptedAnswerer none; // a blank field does nothing
    p.fields(QStringLiteral("   "), QString());
    p.qc.btnAddToNamesCap->click();
    EXPECT_TRUE(none.asked().empty());
}

TEST(QuickCorrectPage, SpellingCheckSuggestsInTheWordsCase)
{
    const QString dict = testenv::writeFile(QStringLiteral("Main.dict"), "the\r\nthey\r\ntea\r\nhouse\r\n");
    // Declared before the page because the dialog keeps a plain pointer to it; locals are
    // destroyed in reverse order, so the word lists outlive the dialog.
    TWordLists lists(S(dict), tp(QStringLiteral("Custom.dict")));
    ASSERT_TRUE(lists.LoadUserDictionary());
    Page p;
    p.dlg->WordLists = &lists;

    // Builds the reply to the suggestions dialog: it makes `word` the current item and answers 1.
    // The inner lambda copies `word`, since the parameter is gone by the time the dialog appears.
    auto pick = [](const QString& word) {
        return [word](platform::ModalRequest& req) {
            auto* box = req.dialog ? req.dialog->findChild<QListWidget*>(QStringLiteral("lbWords")) : nullptr;
            EXPECT_NE(box, nullptr);
            EXPECT_EQ(req.caption, QStringLiteral("Possible Spellings"));
            if (box)
                for (QListWidgetItem* i : box->findItems(word, Qt::MatchExactly))
                    box->setCurrentItem(i);
            return platform::ModalAnswer{1, {}};
        };
    };
    {
        ScriptedAnswerer answers;
        answers.then(pick(QStringLiteral("the")));
        // The leading blank is ignored, and the capital of "Teh" passes to the suggestion: picking
        // "the" puts "The" into the correction.
        p.fields(QStringLiteral(" Teh"), QString());
        p.qc.btnCheckWord->click();
        EXPECT_EQ(p.qc.txtCorrection->text(), QStringLiteral("The"));
        answers.then(pick(QStringLiteral("they")));
        p.qc.txtCorrection->setText(QStringLiteral("tehy"));
        p.qc.btnCheckCorrection->click(); // both buttons fill the correction
        EXPECT_EQ(p.qc.txtCorrection->text(), QStringLiteral("they"));
        EXPECT_TRUE(answers.allAnswered());
    }
    // The dictionary holds "house", so a capital at the start does not make a word misspelled.
    p.fields(QStringLiteral("House"), QStringLiteral(""));
    EXPECT_EQ(messageOf([&] { p.qc.btnCheckWord->click(); }), QStringLiteral("Word spelled correctly!"));
    p.fields(QStringLiteral("  "), QStringLiteral(""));
    EXPECT_EQ(messageOf([&] { p.qc.btnCheckWord->click(); }), QStringLiteral("Cannot check empty field!"));
}

TEST(QuickCorrectPage, WebSearchAndPaste)
{
    Page p;
    p.dlg->WebSearchAddress = "https://search.example/search?q=";
    OpenedUrls opened;
    p.fields(QStringLiteral("  fish & chips "), QStringLiteral("   "));
    // The text is trimmed and then encoded for a query: blanks become plus signs and the ampersand
    // becomes %26, so it cannot be read as the start of another parameter.
    p.qc.btnSearchGoogleToCorrect->click();
    p.qc.btnSearchGoogle->click(); // blank: nothing opened
    EXPECT_EQ(opened.encoded(), QStringList({"https://search.example/search?q=fish+%26+chips"}));

    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    // The field held three blanks from above, so an exact "pasted" shows that the clipboard text
    // replaces the content instead of being inserted into it.
    p.qc.btnPasteCorreection->click();
    EXPECT_EQ(p.qc.txtCorrection->text(), QStringLiteral("pasted"));
}
