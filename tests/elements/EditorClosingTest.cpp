// Closing an element editor without OK: changes are never thrown away without a question, and an
// editor without changes closes at once.
#include "StudiesSupport.h"

#include "window/uAsk.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItemIterator>

namespace {

struct TEditorCase {
    const char* action;
    const char* dialog; // the editor's object name
    const char* field;  // a line the author types into
};

// Every element editor, opened by its page's Add command on the sample work.
const TEditorCase kEditors[] = {
    {"actCharAdd", "frmDLGCharacter", "txtCharFirstName"},
    {"actItemAdd", "frmDLGItemEditor", "txtItemAlternates"},
    {"actLocationAdd", "frmDLGLocationEditor", "txtLocationAlternates"},
    {"actOrgAdd", "frmDLGOrganizationEditor", "txtOrgAlternates"},
    {"actNotesAdd", "frmDLGNotes", "txtNoteSummary"},
    {"actPlanAdd", "frmDLGPlan", "txtSummary"},
    {"actDictAdd", "frmDLGDictionary", "txtDictURL"},
    {"actDocuAdd", "frmDLGDocu", "txtDocuSummary"},
};

// The editor as the author sees it: shown, then handled by `act`; the command then gets what the
// editor ended with.
ScriptedAnswerer::Step shownEditor(const TEditorCase& c, std::function<void(QDialog&)> act)
{
    return [c, act](platform::ModalRequest& req) {
        EXPECT_EQ(req.name, QLatin1String(c.dialog));
        QDialog* dlg = req.dialog;
        if (!dlg)
            return platform::ModalAnswer{0, {}};
        dlg->show();
        act(*dlg);
        // Still up: the command sees Cancel, as if the author gave up after all.
        return platform::ModalAnswer{dlg->isVisible() ? 0 : dlg->result(), {}};
    };
}

QPushButton* cancelButton(QDialog& dlg)
{
    for (auto* box : dlg.findChildren<QDialogButtonBox*>())
        if (QPushButton* b = box->button(QDialogButtonBox::Cancel))
            return b;
    return nullptr;
}

} // namespace

TEST(EditorClosing, EscapeAndCancelAskBeforeChangesAreThrownAway)
{
    for (const TEditorCase& c : kEditors) {
        SCOPED_TRACE(c.action);
        ScriptedAnswerer answers;
        Studies s;
        const QByteArray before = testenv::readFile(s.file);
        bool stayed = false, closed = false;
        answers.then(shownEditor(c, [&](QDialog& dlg) {
            auto* field = dlg.findChild<QLineEdit*>(QLatin1String(c.field));
            ASSERT_NE(field, nullptr);
            field->setFocus();
            QTest::keyClicks(field, QStringLiteral("A day's work"));
            // Escape, and No to the question: the editor stays with what was typed.
            QTest::keyClick(field, Qt::Key_Escape);
            stayed = dlg.isVisible() && field->text().endsWith(QStringLiteral("A day's work"));
            // Cancel, and Yes: the changes go.
            QPushButton* cancel = cancelButton(dlg);
            ASSERT_NE(cancel, nullptr);
            QTest::mouseClick(cancel, Qt::LeftButton);
            closed = !dlg.isVisible() && dlg.result() == QDialog::Rejected;
        }));
        answers.then(TfrmAsk::ResultNo).then(TfrmAsk::ResultYes);
        s.trigger(c.action);
        ASSERT_TRUE(answers.allAnswered());
        ASSERT_EQ(answers.asked().size(), 3u);
        for (std::size_t i : {1u, 2u}) {
            EXPECT_EQ(answers.asked()[i].text, QStringLiteral("Discard the changes made in this editor?"));
        }
        EXPECT_TRUE(stayed) << "No keeps the editor and the typed text";
        EXPECT_TRUE(closed);
        EXPECT_EQ(testenv::readFile(s.file), before) << "nothing was stored";
    }
}

TEST(EditorClosing, AnEditorWithoutChangesClosesAtOnce)
{
    for (const TEditorCase& c : kEditors) {
        SCOPED_TRACE(c.action);
        ScriptedAnswerer answers;
        Studies s;
        bool closed = false;
        answers.then(shownEditor(c, [&](QDialog& dlg) {
            QTest::keyClick(&dlg, Qt::Key_Escape);
            closed = !dlg.isVisible();
        }));
        s.trigger(c.action);
        EXPECT_EQ(answers.asked().size(), 1u) << "no question";
        EXPECT_TRUE(closed);
    }
}

// Looking through an editor's pages, by the selector with the mouse or the keys, changes nothing:
// the editor closes without a question; a change made on a page still asks.
TEST(EditorClosing, LookingAtThePagesIsNoChange)
{
    for (const TEditorCase& c : {kEditors[0], kEditors[1], kEditors[2], kEditors[3]}) {
        SCOPED_TRACE(c.action);
        for (const bool typeSomething : {false, true}) {
            ScriptedAnswerer answers;
            Studies s;
            int pages = 0;
            bool closed = false;
            answers.then(shownEditor(c, [&](QDialog& dlg) {
                auto* selector = dlg.findChild<QTreeWidget*>(QStringLiteral("tvSelector"));
                ASSERT_NE(selector, nullptr);
                selector->setFocus();
                // Every page in turn with the mouse, then back up with the keys.
                for (QTreeWidgetItemIterator it(selector); *it; ++it) {
                    const QRect row = selector->visualItemRect(*it);
                    QTest::mouseClick(selector->viewport(), Qt::LeftButton, {}, row.center());
                    QApplication::processEvents();
                    ++pages;
                }
                for (int i = 0; i < pages; ++i)
                    QTest::keyClick(selector, Qt::Key_Up);
                if (typeSomething) {
                    auto* field = dlg.findChild<QLineEdit*>(QLatin1String(c.field));
                    ASSERT_NE(field, nullptr);
                    field->setText(field->text() + QStringLiteral("x"));
                }
                QTest::keyClick(&dlg, Qt::Key_Escape);
                closed = !dlg.isVisible();
            }));
            if (typeSomething)
                answers.then(TfrmAsk::ResultYes);
            s.trigger(c.action);
            EXPECT_GT(pages, 2);
            EXPECT_TRUE(closed);
            EXPECT_EQ(answers.asked().size(), typeSomething ? 2u : 1u) << "a question only after a change";
            if (answers.asked().size() > 1) {
                EXPECT_EQ(answers.asked()[1].text, QStringLiteral("Discard the changes made in this editor?"));
            }
        }
    }
}
