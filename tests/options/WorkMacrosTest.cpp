// The work's own macro set edited in its dialog and written to the work file.
#include "OptionsTestSupport.h"

#include "options/MacroSets.h"
#include "options/OptionsListPages.h"
#include "options/uMacroEditor.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

// With ProjectIni empty the command has to return before it opens its dialog, and an empty asked()
// shows that no window was requested.
TEST(WorkMacros, NothingHappensWithoutAnOpenWork)
{
    OptionsStudio s;
    s.w.work().ProjectIni.reset();
    ScriptedAnswerer answers; // any window shown would fail the test
    s.w.options().actZizaCustomEditorExecute();
    EXPECT_TRUE(answers.asked().empty());
}

// The same scripted edit runs twice on one work file and differs only in the dialog's result: 0
// must leave hero and old as they were, 1 must leave hero and villain.
TEST(WorkMacros, EditedSetWrittenToTheWorkFileOnOkOnly)
{
    OptionsStudio s;
    const std::string work = tp(QStringLiteral("Works/macros.qpf"));
    s.w.work().ProjectIni = std::make_unique<TBigIniFile>(work);
    WriteMacroSet(*s.w.work().ProjectIni, {{"hero", "Anna"}, {"old", "gone soon"}});
    // The checks further down open the file through a new TBigIniFile, so the starting set has to
    // be on disk and not just in ProjectIni.
    ASSERT_TRUE(s.w.work().ProjectIni->UpdateFile());

    // Builds the callback that plays the user's steps inside the open dialog and then closes it
    // with result. The result is captured by value because the callback runs after edit has
    // returned.
    const auto edit = [](int result) {
        return [result](platform::ModalRequest& req) {
            auto* dlg = qobject_cast<TfrmDLGCustomTags*>(req.dialog);
            EXPECT_NE(dlg, nullptr);
            // ASSERT_NE cannot be used in a lambda that returns a value, so the null case is left
            // by hand.
            if (!dlg)
                return platform::ModalAnswer{0, {}};
            TMacroEditor& e = *dlg->editor;
            EXPECT_EQ(e.lvTags->topLevelItemCount(), 2);
            // Windows opened from within the dialog take their answers from here, in the order of
            // the clicks below: btnZiza_Editor first, btnDelete second.
            ScriptedAnswerer inner;
            inner.then(0)  // the value editor cancelled: the lines are joined all the same
                .then(6); // delete confirmed
            e.txtName->setText(QStringLiteral("villain"));
            e.memValue->setPlainText(QStringLiteral("abc\ndef"));
            dlg->findChild<QToolButton*>(QStringLiteral("btnZiza_Editor"))->click();
            EXPECT_EQ(e.memValue->toPlainText(), QStringLiteral("abcdef"));
            dlg->findChild<QToolButton*>(QStringLiteral("btnAdd"))->click();
            EXPECT_TRUE(e.txtName->text().isEmpty());
            // Taking [0] needs a match, so in the second run this also relies on the cancelled
            // first run having left old in the set.
            e.lvTags->setCurrentItem(e.lvTags->findItems(QStringLiteral("old"), Qt::MatchExactly)[0]);
            dlg->findChild<QToolButton*>(QStringLiteral("btnDelete"))->click();
            e.lvTags->setCurrentItem(e.lvTags->findItems(QStringLiteral("hero"), Qt::MatchExactly)[0]);
            dlg->findChild<QToolButton*>(QStringLiteral("btnEdit"))->click();
            // Edit loads the current row into the boxes, so the new value has to be typed after
            // that click and before Save, or it would be overwritten.
            EXPECT_EQ(e.memValue->toPlainText(), QStringLiteral("Anna"));
            e.memValue->setPlainText(QStringLiteral("Anna\r\nLee"));
            dlg->findChild<QToolButton*>(QStringLiteral("btnTag_Save"))->click();
            // Fails if one of the two clicks opened no window, since its queued answer would then
            // be left over.
            EXPECT_TRUE(inner.allAnswered());
            return platform::ModalAnswer{result, {}};
        };
    };
    {
        ScriptedAnswerer answers;
        answers.then(edit(0));
        s.w.options().actZizaCustomEditorExecute();
    }
    EXPECT_EQ(ReadMacroSet(TBigIniFile(work)).size(), 2u) << "Cancel writes nothing";
    {
        ScriptedAnswerer answers;
        answers.then(edit(1));
        s.w.options().actZizaCustomEditorExecute();
    }
    const TBigIniFile saved(work);
    const std::vector<TMacro> set = ReadMacroSet(saved);
    // An ASSERT, because the lines below index both entries. hero keeps its place and villain,
    // added last, moves up to second once old is gone.
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0].Name, "hero");
    EXPECT_EQ(set[0].Value, "AnnaLee");
    EXPECT_EQ(set[1].Name, "villain");
    EXPECT_EQ(set[1].Value, "abcdef");
    // Deleting a macro takes it out of the set but leaves its section in the file, so a section
    // that exists does not mean that its macro is in use.
    EXPECT_EQ(saved.ReadString("var_old", "Value", ""), "gone soon") << "unlisted sections stay";
}

// A value is stored as one line. On the options page it is typed as that line: Enter starts no
// new one there. The work's own dialog keeps Enter for a new line and joins the lines it writes.
TEST(MacroEditors, EnterStartsALineOnlyInTheWorksDialog)
{
    const struct {
        const char* editor;
        Qt::Key key;
        QString shown; // in Tag Value after "x", the key and "more"
    } cases[] = {
        {"options page, Return", Qt::Key_Return, QStringLiteral("xmore")},
        {"options page, Enter of the keypad", Qt::Key_Enter, QStringLiteral("xmore")},
        {"work's dialog, Return", Qt::Key_Return, QStringLiteral("x\nmore")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editor);
        // The label also selects the editor: a text starting with "options" tests the options page
        // and any other text the dialog, so rewording a label can change what its case tests.
        const bool page = QString::fromLatin1(c.editor).startsWith(QLatin1String("options"));
        TBigIniFile optionsSettings(tp(QStringLiteral("Quillaro.cfg")));
        TfrmDLGOptions options(optionsSettings, tp(QStringLiteral("BlackBox/")));
        AttachListPages(options); // as the options command does: the page's macro editor
        TfrmDLGCustomTags dialog;
        // Both editors give their widgets the same object names, so one set of steps serves
        // either. The cast gives the two branches a common type.
        QWidget& editor = page ? static_cast<QWidget&>(options) : dialog;
        auto* value = editor.findChild<QPlainTextEdit*>(QStringLiteral("memValue"));
        ASSERT_NE(value, nullptr);
        QTest::keyClicks(value, QStringLiteral("x"));
        // Sent as a key event, because setting the text directly would bypass the key handling
        // under test.
        QTest::keyClick(value, c.key);
        QTest::keyClicks(value, QStringLiteral("more"));
        EXPECT_EQ(value->toPlainText(), c.shown);

        editor.findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QStringLiteral("tag"));
        editor.findChild<QToolButton*>(QStringLiteral("btnAdd"))->click();
        auto* rows = editor.findChild<QTreeWidget*>(QStringLiteral("lvTags"));
        ASSERT_EQ(rows->topLevelItemCount(), 1);
        const std::vector<TMacro> set = MacroRows(*rows);
        TBigIniFile stored(tp(QStringLiteral("macros.ini")));
        WriteMacroSet(stored, set);
        // The same value is expected from each case. In the third one the box shows x and more on
        // two lines, so the break has to be dropped between the click on Add and the write.
        EXPECT_EQ(stored.ReadString("var_tag", "Value", ""), "xmore");
    }
}
