// The poke and tag-cloud pages: add, edit and delete on the list, written back on OK.
#include "OptionsTestSupport.h"

#include "options/OptionsListPages.h"

#include <QListWidget>
#include <QToolButton>

namespace {

// The returned step runs later, when the input box opens: it looks up the edit by its object name,
// fills it and answers 1, which confirms the box. The text is captured by value because the step
// outlives this call.
ScriptedAnswerer::Step typed(const QString& text)
{
    return [text](platform::ModalRequest& req) {
        auto* edit = req.dialog ? req.dialog->findChild<QLineEdit*>(QStringLiteral("txtInput")) : nullptr;
        EXPECT_NE(edit, nullptr);
        if (edit)
            edit->setText(text);
        return platform::ModalAnswer{1, {}};
    };
}

QStringList items(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

} // namespace

// The scripted answers are used up in the order of the clicks below: two adds, one edit, two
// deletes. Adding or moving a click means moving its answer too.
TEST(PokePage, EditedListWrittenBackWithoutBlanks)
{
    OptionsStudio s;
    {
        TBigIniFile& ini = s.settings();
        ini.WriteNumberedList("Pokes", {"Idle for #MIN#", "   ", "Write!", "Third"});
        ASSERT_TRUE(ini.UpdateFile());
    }
    s.runSettings([](TfrmDLGOptions& d) {
        auto* list = control<QListWidget>(d, "lbPoke");
        EXPECT_EQ(items(list), (QStringList{"Idle for #MIN#", "Write!", "Third"})) << "blank entries are not shown";
        ScriptedAnswerer answers;
        answers.then(typed(QStringLiteral("WRITE!")))          // a case-only duplicate adds nothing
            .then(typed(QStringLiteral("Back to work")))
            .then(typed(QString()))                             // an empty edit changes nothing
            .then(7)                                            // delete answered No
            .then(6);                                           // delete answered Yes
        control<QToolButton>(d, "btnAddPoke")->click();
        control<QToolButton>(d, "btnAddPoke")->click();
        list->setCurrentRow(0);
        control<QToolButton>(d, "btnEditPoke")->click();
        // The edit left row 0 current, and deleting works on the selection. Clearing it first
        // keeps "Idle for #MIN#" out of the deletion of rows 1 and 2.
        list->clearSelection();
        list->item(1)->setSelected(true);
        list->item(2)->setSelected(true);
        control<QToolButton>(d, "btnDeletePoke")->click();
        // Three entries shown plus "Back to work" make four: "WRITE!" matched "Write!", and the
        // first delete was answered No.
        EXPECT_EQ(list->count(), 4);
        control<QToolButton>(d, "btnDeletePoke")->click();
        EXPECT_TRUE(answers.allAnswered());
        EXPECT_EQ(answers.asked().back().text, QStringLiteral("Are you sure?"));
        control<QCheckBox>(d, "chkPoke")->setChecked(false);
        return 1;
    });
    const TBigIniFile ini = s.onDisk();
    TStrings pokes;
    ini.ReadNumberedList("Pokes", pokes);
    EXPECT_EQ(pokes, (TStrings{"Idle for #MIN#", "Back to work"}));
    // The default is true, so a key that was never written would fail here as well.
    EXPECT_FALSE(ini.ReadBool("Options", "DoPoke", true));
}

TEST(TagCloudPage, HandAddedTagKeepsItsCaseAndEditsReplace)
{
    OptionsStudio s;
    {
        TBigIniFile& ini = s.settings();
        ini.WriteNumberedList("GlobalTagCloud", {"HORROR", "NIGHT"});
        ASSERT_TRUE(ini.UpdateFile());
    }
    s.runSettings([](TfrmDLGOptions& d) {
        auto* list = control<QListWidget>(d, "lbGlobalTagCloud");
        ScriptedAnswerer answers;
        // "ghost" and "horror" answer the two adds, "Dusk" the edit. "horror" matches the stored
        // "HORROR" and adds nothing, so the list is HORROR, NIGHT, ghost when row 1 is edited, and
        // "Dusk" takes the place of "NIGHT".
        answers.then(typed(QStringLiteral("ghost"))).then(typed(QStringLiteral("horror"))).then(typed(QStringLiteral("Dusk")));
        control<QToolButton>(d, "ToolButton12")->click();
        control<QToolButton>(d, "ToolButton12")->click();
        list->setCurrentRow(1);
        control<QToolButton>(d, "ToolButton14")->click();
        EXPECT_TRUE(answers.allAnswered());
        return 1;
    });
    TStrings cloud;
    TBigIniFile(s.settingsFile()).ReadNumberedList("GlobalTagCloud", cloud);
    EXPECT_EQ(cloud, (TStrings{"HORROR", "Dusk", "ghost"}));
}
