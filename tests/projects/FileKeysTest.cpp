// The file commands from the keyboard and the Exit command, as an author uses them.
#include "ProjectsTestSupport.h"

#include "chapters/ChapterEditor.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The window shown and active, with the caret in the chapter editor, as after a click into it.
void focusEditor(Studio& s)
{
    s.w.show();
    s.w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.w));
    s.w.ui.rtfEditor->setFocus();
    ASSERT_TRUE(s.w.ui.rtfEditor->hasFocus());
}

} // namespace

TEST(FileKeys, StandardKeysReachNewOpenAndSaveFromTheEditor)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Keys.quil"));
    s.w.tmrUpdateControlsTimer();
    focusEditor(s);
    for (const char* name : {"actFileNew", "actFileOpen", "actFileSave"})
        EXPECT_FALSE(s.w.action(QLatin1String(name))->shortcut().isEmpty()) << name << " shows its key in the menu";

    QTest::keyClicks(s.w.ui.rtfEditor, QStringLiteral("Typed by hand."));
    s.w.tmrUpdateTimer();
    ASSERT_TRUE(s.w.work().IsModified());
    QTest::keyClick(s.w.ui.rtfEditor, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(s.w.work().IsModified());
    TStrings content;
    s.reread().ReadNumberedList(S(s.w.ui.lvProject->topLevelItem(0)->text(2)) + "_Content", content);
    EXPECT_EQ(content, TStrings{"Typed by hand."});

    answers.then(0); // the open dialog, cancelled
    QTest::keyClick(s.w.ui.rtfEditor, Qt::Key_O, Qt::ControlModifier);
    answers.then(7); // "Okay to clear to new document?" No
    QTest::keyClick(s.w.ui.rtfEditor, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(answers.asked().size(), 4u);
    EXPECT_EQ(answers.asked()[2].caption, QStringLiteral("Load previously created project file"));
    EXPECT_EQ(answers.asked()[3].text, QStringLiteral("Okay to clear to new document?"));
    EXPECT_EQ(s.w.work().ProjectFileName, p(QStringLiteral("Works/Keys.quil"))) << "No keeps the work open";
}

TEST(FileKeys, ExitClosesTheWindowAfterTheSaveQuestion)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Exit.quil"));
    s.w.show();
    s.w.ui.rtfEditor->SetText("Unsaved words");
    s.w.work().SetModified(true);

    answers.then(0); // the question closed without an answer: the work stays
    s.trigger("actApplicationExit");
    EXPECT_TRUE(s.w.isVisible());

    answers.then(6); // Yes: saved, then closed
    s.trigger("actApplicationExit");
    EXPECT_FALSE(s.w.isVisible());
    EXPECT_FALSE(s.w.work().IsModified());
    EXPECT_EQ(answers.texts().count(QStringLiteral("Save file first?")), 2);

    s.w.LoadSaveBusy = true;
    s.w.tmrUpdateControlsTimer();
    EXPECT_FALSE(s.w.action(QStringLiteral("actApplicationExit"))->isEnabled()) << "not while a save runs";
}
