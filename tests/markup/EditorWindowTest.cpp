// The plain-text window that shows produced text for editing, copying or saving.
#include "markup/uDLGEditor.h"

#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

// Works the window through its tool buttons, with dialog answers queued before each click and the
// questions read back from the answerer's record. One test covers clearing; the other takes one
// text through saving, cancelling, loading and copying, so its steps depend on their order.
TEST(EditorWindow, ClearAsksFirst)
{
    ScriptedAnswerer answers;
    TfrmDLGEditor dlg;
    dlg.memEditor->setPlainText(QStringLiteral("[B]post[/B]"));
    // 7 answers No and keeps the text; 6, below, answers Yes and empties it.
    answers.then(7);
    dlg.ToolButton1->click();
    EXPECT_EQ(dlg.memEditor->toPlainText(), QStringLiteral("[B]post[/B]"));
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("Are you sure?"));
    answers.then(6);
    dlg.ToolButton1->click();
    EXPECT_TRUE(dlg.memEditor->toPlainText().isEmpty());
}

TEST(EditorWindow, SavesTheTextsOwnLinesAndLoadsFiles)
{
    ScriptedAnswerer answers;
    TfrmDLGEditor dlg;
    // 999 characters on one line, long enough to wrap on screen.
    const QString longLine = QString(QStringLiteral("word ")).repeated(200).trimmed();
    dlg.memEditor->setPlainText(longLine + QStringLiteral("\nsecond"));

    // The name is given without an extension, and the file is then read as post.txt.
    answers.then(1, testenv::path(QStringLiteral("post")));
    dlg.ToolButton8->click();
    EXPECT_EQ(answers.asked().back().caption, QStringLiteral("Save to plain text file"));
    const QByteArray saved = testenv::readFile(testenv::path(QStringLiteral("post.txt")));
    // Each line ends in CR LF on disk, the last one included.
    EXPECT_EQ(saved, (longLine + QStringLiteral("\r\nsecond\r\n")).toUtf8()) << "a wrapped line stays one line";
    EXPECT_EQ(dlg.memEditor->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    // Cancelled dialogs change nothing.
    answers.then(0).then(0);
    // Each click uses up one of the two cancels.
    dlg.ToolButton3->click();
    dlg.ToolButton8->click();
    EXPECT_EQ(dlg.memEditor->toPlainText(), longLine + QStringLiteral("\nsecond"));

    // CR LF becomes a single line break in the editor, and the two UTF-8 bytes one letter.
    const QString other = testenv::writeFile(QStringLiteral("in.txt"), "loaded\r\ntext\xC3\xA9");
    answers.then(1, other);
    dlg.ToolButton3->click();
    EXPECT_EQ(answers.asked().back().caption, QStringLiteral("Load Text File"));
    EXPECT_EQ(dlg.memEditor->toPlainText(), QStringLiteral("loaded\ntext\u00e9"));
    EXPECT_TRUE(answers.allAnswered());

    // Copy and paste go through the clipboard.
    dlg.memEditor->selectAll();
    dlg.ToolButton6->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("loaded\ntext\u00e9"));
}
