// The dictionary page and the dictionary entry editor.
#include "window/WriterLabel.h"
#include "elements/InputAnswers.h"
#include "elements/StudiesSupport.h"
#include "elements/uDLGDictionary.h"
#include "harness/OpenedUrls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// Builds a step that runs `fill` on the dictionary editor and then ends it with `result`: 1 keeps
// the entry, 0 cancels. `fill` is skipped when the window asked for is not that editor.
ScriptedAnswerer::Step dictEditor(std::function<void(TfrmDLGDictionary&)> fill, int result = 1)
{
    return [fill, result](platform::ModalRequest& req) {
        if (auto* dlg = Studies::dialog<TfrmDLGDictionary>(req))
            fill(*dlg);
        return platform::ModalAnswer{result, {}};
    };
}

// Column 1 holds the word, so the tests can compare readable texts instead of guids.
QStringList selectedWords(QTreeWidget* lv)
{
    QStringList out;
    for (QTreeWidgetItem* r : lv->selectedItems())
        out << r->text(1);
    return out;
}

} // namespace

// Runs four searches on the same work. "ora" lies inside Zoran, "GALES" finds "gale, gales" in
// spite of its capitals, "a" occurs in both words, and an empty answer selects nothing.
TEST(Dictionary, SelectByWordMatchesPartsOfWordsWithoutRegardToCase)
{
    ScriptedAnswerer answers;
    Studies s;
    QTreeWidget* lv = s.w.ui.lvDefinitions;
    const struct {
        const char* answer;
        QStringList selected;
    } cases[] = {{"ora", {"Zoran"}}, {"GALES", {"gale, gales"}}, {"a", {"Zoran", "gale, gales"}}, {"", {}}};
    for (const auto& c : cases) {
        // Each round starts with the gale entry selected. That fixes the word offered, and it
        // makes the empty search prove that the old selection was cleared.
        s.select(lv, {kGaleWord});
        QString offered;
        answers.then(typeInput(QLatin1String(c.answer), &offered));
        s.trigger("actDictSearchByWord");
        EXPECT_EQ(offered, "gale, gales") << "the selected word is offered";
        EXPECT_EQ(selectedWords(lv), c.selected) << c.answer;
    }
    EXPECT_EQ(answers.asked().back().text.trimmed(), "Find By Word (Case Insensitive):");
}

// Adds twice: first with a word of blanks, which must leave the list as it was, then with padded
// fields, which must arrive trimmed.
TEST(Dictionary, AddTrimsTheFieldsAndRefusesABlankWord)
{
    ScriptedAnswerer answers;
    Studies s;
    const int before = s.w.ui.lvDefinitions->topLevelItemCount();
    answers.then(dictEditor([](TfrmDLGDictionary& d) {
        d.txtDictWord->setText(QStringLiteral("   "));
        // Calls the timer's handler by hand, so the state of the buttons is brought up to date
        // without waiting for the timer.
        d.tmrUpdateTimer();
        EXPECT_FALSE(d.btnOK->isEnabled());
    }));
    // The step still answers 1 although OK is disabled, so the command's own check of the word is
    // reached and has to refuse it.
    s.trigger("actDictAdd");
    EXPECT_TRUE(s.message().endsWith(QStringLiteral("Must at least supply a word!")));
    EXPECT_EQ(s.w.ui.lvDefinitions->topLevelItemCount(), before);

    std::string guid;
    answers.then(dictEditor([&](TfrmDLGDictionary& d) {
        EXPECT_EQ(d.windowTitle(), "Dictionary Definition Editor");
        // The id is taken while the editor is open, because it names the section under which the
        // new entry is looked up below.
        guid = S(d.txtDictID->text());
        d.txtDictWord->setText(QStringLiteral("  skerry, skerries "));
        d.txtDictURL->setText(QStringLiteral(" https://example.invalid/skerry "));
        d.txtDictTags->setText(QStringLiteral(" ISLAND "));
        d.memDict->setPlainText(QStringLiteral("A rocky islet.\nSmall."));
        d.tmrUpdateTimer();
        // The heading shows the word exactly as typed, blanks included. The trimming shows up in
        // the stored record.
        EXPECT_EQ(d.stDictName->text(), "  skerry, skerries ");
        EXPECT_TRUE(d.btnRelatedLinkOpen->isEnabled());
    }));
    s.trigger("actDictAdd");
    // The entry is read from disk without any save in between, so Add itself must have written it.
    const TBigIniFile disk = s.reread();
    EXPECT_EQ(disk.ReadString(guid, "Word", ""), "skerry, skerries");
    EXPECT_EQ(disk.ReadString(guid, "RelatedLink", ""), "https://example.invalid/skerry");
    EXPECT_EQ(disk.ReadString(guid, "Tags", ""), "ISLAND");
    // A row as the load builds it: word, the meaning's lines, "0", then empty mention cells.
    QTreeWidgetItem* r = s.row(s.w.ui.lvDefinitions, guid);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->text(1), "skerry, skerries");
    // The meaning was entered with "\n" between its lines, while the cell joins them with "\r\n".
    EXPECT_EQ(r->text(2), "A rocky islet.\r\nSmall.");
    // The record is already in the file, yet the work still counts as changed.
    EXPECT_TRUE(s.w.work().IsModified());
}

TEST(Dictionary, ClearingTheMeaningStoresAnEmptyMeaning)
{
    ScriptedAnswerer answers;
    Studies s;
    s.select(s.w.ui.lvDefinitions, {kZoranWord});
    answers.then(dictEditor([](TfrmDLGDictionary& d) {
        EXPECT_EQ(d.windowTitle(), "Definition Editor: Zoran");
        EXPECT_EQ(d.memDict->toPlainText(), "A sailor of the north.");
        d.memDict->clear();
    }));
    s.trigger("actDictEdit");
    // The default of -1 separates a meaning stored with no lines, which gives 0, from one whose
    // Count is absent.
    EXPECT_EQ(s.reread().ReadInteger(kZoranWord + "_Meaning", "Count", -1), 0);
    EXPECT_EQ(s.row(s.w.ui.lvDefinitions, kZoranWord)->text(2), "");

    // The step changes the text and then answers 0. A Count above 0 afterwards would show that
    // Cancel had stored it.
    answers.then(dictEditor([](TfrmDLGDictionary& d) { d.memDict->setPlainText(QStringLiteral("changed")); }, 0));
    s.trigger("actDictEdit");
    EXPECT_EQ(s.reread().ReadInteger(kZoranWord + "_Meaning", "Count", -1), 0) << "Cancel stores nothing";
}

TEST(Dictionary, TheChaptersListOpensTheEntryItShows)
{
    ScriptedAnswerer answers;
    Studies s;
    QTreeWidget* in = s.elements().lvDictIn;
    // Column 2 carries the guid by which the entry is found. This one belongs to no entry, so the
    // double click ends in the message and opens no editor.
    auto* missing = new QTreeWidgetItem(in, QStringList{"ghost", "", "{E1000000-0000-0000-0000-0000000000FF}"});
    in->setCurrentItem(missing);
    Q_EMIT in->itemDoubleClicked(missing, 0);
    EXPECT_TRUE(s.message().endsWith(QStringLiteral("Definition Not Found!")));

    auto* gale = new QTreeWidgetItem(in, QStringList{"gale", "", Q(kGaleWord)});
    in->setCurrentItem(gale);
    gale->setSelected(true);
    answers.then(dictEditor([](TfrmDLGDictionary& d) { EXPECT_EQ(d.txtDictWord->text(), "gale, gales"); }, 0));
    // The signal is sent directly, so the handler runs without the list being shown or clicked
    // with a mouse.
    Q_EMIT in->itemDoubleClicked(gale, 0);
    EXPECT_TRUE(answers.allAnswered());
    // Besides opening the editor, the double click selects the entry on the dictionary page, and
    // cancelling the editor leaves that selection in place.
    EXPECT_EQ(selectedWords(s.w.ui.lvDefinitions), QStringList{"gale, gales"});
}

// Goes through three kinds of link: none at all, a local folder, and a web address without its
// scheme.
TEST(Dictionary, TheLaunchButtonOpensWebLinksAndAsksBeforeShowingALocalFolder)
{
    ScriptedAnswerer answers;
    OpenedUrls opened;
    Studies s;
    QToolButton* launch = s.elements().btnDictionaryLaunchURL;
    ASSERT_NE(launch, nullptr);

    s.select(s.w.ui.lvDefinitions, {kGaleWord});
    launch->click();
    EXPECT_EQ(s.message(), "Nothing to launch!");

    s.select(s.w.ui.lvDefinitions, {kZoranWord}); // its link is the folder /usr/share/doc
    // 7 is the answer No. The question must name the folder, and after No nothing may be opened.
    answers.then(7);
    launch->click();
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_TRUE(answers.asked()[0].text.contains(QStringLiteral("/usr/share/doc")));
    EXPECT_TRUE(opened.urls.isEmpty());

    s.w.work().ProjectIni->WriteString(kGaleWord, "RelatedLink", "example.invalid/gale");
    s.select(s.w.ui.lvDefinitions, {kGaleWord});
    launch->click();
    EXPECT_EQ(opened.encoded(), QStringList{"http://example.invalid/gale"});
}
