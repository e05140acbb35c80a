// The custom tag file editor: open, edit and save tag files as the author does.
#include "markup/uDLGCustomTagEditor.h"

#include "window/uMain.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Modal.h"
#include "platform/Str.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QString fixture() { return testenv::fixture(QStringLiteral("markup/novel.qlctf")); }

// A failed load marks the test as failed but does not stop it; the record then goes to the
// comparison as the loader left it.
recTagFile load(const QString& file)
{
    recTagFile r;
    EXPECT_TRUE(LoadCustomTagFile(r, S(file)));
    return r;
}

// Finds a row by its exact caption in column 0. The tests use the result without a null check, so
// a caption passed here must be one the list shows.
QTreeWidgetItem* row(TfrmDLGCustomTagEditor& e, const char* caption)
{
    const auto found = e.lvTags->findItems(QLatin1String(caption), Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.first();
}

TEST(CustomTagEditor, OpenAndSaveUnderNewNameKeepsEverythingButOuterBlankLines)
{
    ScriptedAnswerer answers;
    TfrmDLGCustomTagEditor e;
    // The count equals the 19 tag pairs a tag file stores plus Emphasis and author's notes, which
    // have rows but are not saved.
    ASSERT_EQ(e.lvTags->topLevelItemCount(), 21);
    // Answers are queued before the click, because the dialog is asked and answered while click()
    // is still running.
    answers.then(1, fixture());
    e.ToolButton1->click();
    EXPECT_EQ(e.txtDefaultExt->text(), QStringLiteral(".xml"));
    EXPECT_EQ(row(e, "Align - Center")->text(1), QStringLiteral("<centre>"));
    EXPECT_EQ(e.memFooter->toPlainText(), QStringLiteral("</book>")) << "trimmed at both ends";

    const QString copy = testenv::path(QStringLiteral("copy.qlctf"));
    answers.then(1, copy);
    e.ToolButton3->click();
    EXPECT_EQ(answers.asked().back().value, fixture()) << "save proposes the open file";
    // The fixture's own record is the yardstick, with just the footer changed: the editor trims
    // "</book>  " to "</book>" and writes it back that way.
    recTagFile expected = load(fixture());
    expected.Footer = {"</book>"};
    EXPECT_EQ(load(copy), expected);
    EXPECT_EQ(load(fixture()).Footer, std::vector<std::string>{"</book>  "}) << "the opened file stays as it was";
    EXPECT_EQ(e.FileName, S(copy));
}

TEST(CustomTagEditor, RowEditorChangesTheSelectedRowOnlyOnOk)
{
    ScriptedAnswerer answers;
    TfrmDLGCustomTagEditor e;
    e.btnEditTag->click(); // no row selected: no dialog (an unscripted one fails the test)

    QTreeWidgetItem* bold = row(e, "Bold");
    e.lvTags->setCurrentItem(bold);
    // This answer runs while the row editor is open, so it can type into the fields before the 1
    // closes it as OK.
    answers.then([](platform::ModalRequest& r) {
        auto* d = qobject_cast<TfrmDLGCustTagEdit*>(r.dialog);
        // EXPECT and not ASSERT: an ASSERT returns without a value, which a lambda returning an
        // answer cannot do.
        EXPECT_NE(d, nullptr);
        if (d) {
            d->memTagOpen->setPlainText(QStringLiteral("<strong\nclass=x>"));
            d->memTagClose->setPlainText(QStringLiteral("</strong>"));
        }
        return platform::ModalAnswer{1, QString()};
    });
    e.btnEditTag->click();
    // The line break is dropped without putting a space in its place, so the two words run
    // together.
    EXPECT_EQ(bold->text(1), QStringLiteral("<strongclass=x>")) << "a file value is one line";
    EXPECT_EQ(bold->text(2), QStringLiteral("</strong>"));

    // The second opening is cancelled with 0, and the row must keep what the first one gave it.
    answers.then(0);
    e.btnEditTag->click();
    EXPECT_EQ(bold->text(2), QStringLiteral("</strong>"));
    EXPECT_TRUE(answers.allAnswered());
}

TEST(CustomTagEditor, EmphasisAndAuthorNotesAreNotKeptInTheFile)
{
    ScriptedAnswerer answers;
    TfrmDLGCustomTagEditor e;
    row(e, "Emphasis")->setText(1, QStringLiteral("<em>"));
    row(e, "Authors Notes")->setText(2, QStringLiteral("</note>"));
    const QString file = testenv::path(QStringLiteral("notes.qlctf"));
    // Save takes the first answer and Open the second, so the same file is written and then read
    // back over the edited rows.
    answers.then(1, file).then(1, file);
    e.ToolButton3->click();
    e.ToolButton1->click();
    EXPECT_EQ(row(e, "Emphasis")->text(1), QString());
    EXPECT_EQ(row(e, "Authors Notes")->text(2), QString());
    EXPECT_FALSE(QFile(file).open(QIODevice::ReadOnly) && QFile(file).readAll().contains("em>"));
}

TEST(CustomTagEditor, CommandLineTagFileOpensTheEditorOnIt)
{
    ScriptedAnswerer answers;
    TfrmMain w;
    QString shownHeader;
    // The editor can be looked at just while FormShow() has it open, so the header is copied out
    // here and checked afterwards.
    answers.then([&shownHeader](platform::ModalRequest& r) {
        if (auto* e = qobject_cast<TfrmDLGCustomTagEditor*>(r.dialog))
            shownHeader = e->memHeader->toPlainText();
        return platform::ModalAnswer{0, QString()};
    });
    // Must be set before FormShow(), which acts on it.
    w.CommandLineOverride = S(fixture());
    w.FormShow();
    EXPECT_EQ(shownHeader, QStringLiteral("<?xml version=\"1.0\"?>\n  <book>"));

    // A missing file: the editor opens empty and Save proposes that name.
    const QString missing = testenv::path(QStringLiteral("new.qlctf"));
    // This answer presses Save inside the open editor, so it queues a further answer for the
    // nested save dialog. That one is cancelled with 0, and its request is the last one asked,
    // which the check at the end reads.
    answers.then([&](platform::ModalRequest& r) {
        auto* e = qobject_cast<TfrmDLGCustomTagEditor*>(r.dialog);
        EXPECT_NE(e, nullptr);
        if (e) {
            EXPECT_EQ(e->txtDefaultExt->text(), QString());
            answers.then(0, QString());
            e->ToolButton3->click();
        }
        return platform::ModalAnswer{0, QString()};
    });
    TfrmMain second;
    second.CommandLineOverride = S(missing);
    second.FormShow();
    EXPECT_EQ(answers.asked().back().value, missing);
}

} // namespace
