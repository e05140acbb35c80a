// Deleting, moving, renaming and marking chapters through the main window's commands.
#include "ChapterCommandsSupport.h"

#include "window/uNotify.h"
#include "window/uWarning.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChapterPanel.h"
#include "work/ChapterStore.h"
#include "chapters/uDLGAddChapter.h"
#include "chapters/uDLGRenameChapter.h"

#include <QApplication>
#include <QTest>

#include <QCheckBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>

// Catches what would go to the desktop's web browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by the name given as text, so it must match the slot `open`, and the
    // class needs its moc code. Handlers apply to the whole process. Schemes that should not be
    // opened are registered too, so a wrong attempt is recorded here instead of reaching the
    // desktop.
    UrlCatcher()
    {
        for (const char* scheme : {"file", "http", "https", "javascript"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    // Hands the schemes back to the desktop, since the registration would otherwise reach beyond
    // the test that made it.
    ~UrlCatcher() override
    {
        for (const char* scheme : {"file", "http", "https", "javascript"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    // Addresses in the order they were asked for. Stays empty when nothing was opened.
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

namespace {

QStringList titles(LoadedStudio& s) { return rowTexts(s.list(), 0); }

} // namespace

// Row 0 has no chapter above it, so the new first one is shown. Deleting row 2 shows row 1.
TEST(DeleteChapter, SelectsTheChapterAboveOrTheNewFirst)
{
    struct Case {
        int deleted;
        QStringList left;
        int shown;
    };
    const Case cases[] = {
        {0, {QStringLiteral("Chapter 2"), QStringLiteral("Chapter 3")}, 0},
        {2, {QStringLiteral("Chapter 1"), QStringLiteral("Chapter 2")}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        ScriptedAnswerer answers;
        LoadedStudio s(3);
        selectRow(s.list(), c.deleted);
        // Shows the chapter as well as selecting it, so the deleted chapter is the one in the
        // editor.
        s.projects().lvProjectClick();
        // 6 is Yes to the question whether to delete, and 1 is OK to the recycle bin notice that
        // follows it.
        answers.then(6).then(1);
        s.trigger("actContentDelete");
        EXPECT_EQ(titles(s), c.left);
        EXPECT_EQ(s.w.CurrentChapterIndex, c.shown);
        EXPECT_TRUE(s.list()->topLevelItem(c.shown)->isSelected());
        TStrings bin;
        s.reread().ReadNumberedList("RecycleBin", bin);
        // Deleting puts the GUID into the bin and takes the row out of the list, but the chapter's
        // own section stays in the file: its title can still be read. chapterId counts from 1, so
        // row 0 is chapter 1.
        EXPECT_EQ(bin, TStrings{chapterId(c.deleted + 1)});
        EXPECT_EQ(s.reread().ReadString(chapterId(c.deleted + 1), "Title", ""),
                  "Chapter " + std::to_string(c.deleted + 1));
    }
}

// The editor holds chapter 1 while chapter 3 is deleted. The unsaved edit must go to chapter 1, in
// the store as well as in the file.
TEST(DeleteChapter, AnotherRowSelectedKeepsTheShownChaptersEdits)
{
    ScriptedAnswerer answers;
    LoadedStudio s(3);
    ASSERT_EQ(s.w.CurrentChapterIndex, 0);
    s.w.ui.rtfEditor->SetText("Chapter one, rewritten.");
    selectRow(s.list(), 2); // selected, not shown
    answers.then(6).then(1);
    s.trigger("actContentDelete");
    EXPECT_EQ(titles(s), (QStringList{QStringLiteral("Chapter 1"), QStringLiteral("Chapter 2")}));
    // The store returns text with a line break after the line, even though the text was set
    // without one.
    EXPECT_EQ(s.w.work().Chapters->GetChapterText(chapterId(1)), "Chapter one, rewritten.\r\n");
    TStrings content;
    s.reread().ReadNumberedList(chapterId(1) + "_Content", content);
    EXPECT_EQ(content, TStrings{"Chapter one, rewritten."});
    EXPECT_TRUE(answers.allAnswered());
}

TEST(DeleteChapter, RecycleNoticeShownOncePerWorkAfterDontShowAgain)
{
    ScriptedAnswerer answers;
    const QString notice = QStringLiteral("Deleting a chapter like this");
    // Counts the notices among the questions asked so far by how they begin, which leaves out the
    // delete confirmations.
    auto noticeCount = [&] {
        int n = 0;
        for (const auto& a : answers.asked())
            n += a.text.startsWith(notice) ? 1 : 0;
        return n;
    };
    {
        LoadedStudio s(3);
        answers.then(6).then([](platform::ModalRequest& req) {
            // The cast gives null for another kind of dialog. EXPECT_NE reports that without
            // stopping, so the check box needs its own guard.
            auto* box = qobject_cast<TfrmDLGWarning*>(req.dialog);
            EXPECT_NE(box, nullptr);
            if (box)
                box->chkNotAgain->setChecked(true);
            return platform::ModalAnswer{1, QString()};
        });
        s.trigger("actContentDelete");
        EXPECT_EQ(noticeCount(), 1);
        // The choice is stored in the work's file, which is why another work starts without it.
        EXPECT_TRUE(s.reread().ReadBool("Messages", "RecycleInfoAlert", false));
        // One answer this time: the confirmation comes, the notice does not.
        answers.then(6);
        s.trigger("actContentDelete");
        EXPECT_EQ(noticeCount(), 1) << "not again in this work";
    }
    // Another work has its own flag.
    testenv::writeFile(QStringLiteral("Works/Other.quil"), "[ChapterList]\r\nCount=2\r\n1={X1}\r\n2={X2}\r\n"
                                                           "[{X1}]\r\nTitle=One\r\n[{X2}]\r\nTitle=Two\r\n");
    // The first window is gone by now, but the answerer is shared, so its count goes on from 1 and
    // reaches 2 with this work's notice.
    Studio other;
    ASSERT_TRUE(other.projects().LoadProject(p(QStringLiteral("Works/Other.quil"))));
    selectRow(other.w.ui.lvProject, 0);
    answers.then(6).then(1);
    other.trigger("actContentDelete");
    EXPECT_EQ(noticeCount(), 2);
    EXPECT_TRUE(answers.allAnswered());
}

TEST(DeleteChapter, LastChapterOffersAddDialogAndCancelLeavesNone)
{
    ScriptedAnswerer answers;
    LoadedStudio s(1);
    // Three dialogs in a row: the confirmation, the notice, and the offer to add a chapter, which
    // is cancelled. With no chapters left the proposal is 0 + 1, "01".
    answers.then(6).then(1).then(inDialog<TfrmDLGAddChapter>(
        [](TfrmDLGAddChapter& d) { EXPECT_EQ(d.txtChapterTitle->text(), QStringLiteral("Chapter 01 - ")); }, 0));
    s.trigger("actContentDelete");
    EXPECT_EQ(s.list()->topLevelItemCount(), 0);
    EXPECT_TRUE(answers.allAnswered());
    // No chapter is shown: the panel keeps nothing of the deleted one, the editor takes no text.
    EXPECT_EQ(s.w.CurrentChapterIndex, -1);
    EXPECT_EQ(s.w.chapters().panel().txtChapter_Title->text(), QString());
    // Goes through key events, which a read-only editor turns away. Setting the text from code
    // would get past that.
    QTest::keyClicks(s.w.ui.rtfEditor, QStringLiteral("Lost"));
    EXPECT_EQ(s.w.ui.rtfEditor->Text(), "");
}

// The work is loaded with chapter 1 already listed in its bin. The third answer closes the message
// that refuses the second entry.
TEST(DeleteChapter, ChapterAlreadyInBinStaysInTheList)
{
    ScriptedAnswerer answers;
    LoadedStudio s(2, "[RecycleBin]\r\nCount=1\r\n1=" + chapterId(1) + "\r\n");
    answers.then(6).then(1).then(1);
    s.trigger("actContentDelete");
    EXPECT_TRUE(answers.texts().contains(
        QStringLiteral("This Chapter ID already exists in the Recycle Bin!\nCannot add twice!")));
    EXPECT_EQ(titles(s), (QStringList{QStringLiteral("Chapter 1"), QStringLiteral("Chapter 2")}));
}

// At either end of the list the order and the shown row stay as they are, but the work is still
// expected to be marked modified. Elsewhere the shown index follows the moved chapter, so moving
// row 2 up shows row 1.
TEST(MoveChapter, SwapsWithNeighbourAndMarksWorkModified)
{
    struct Case {
        const char* action;
        int selected;
        QStringList order;
        int shown;
    };
    const QString c1 = QStringLiteral("Chapter 1"), c2 = QStringLiteral("Chapter 2"), c3 = QStringLiteral("Chapter 3");
    const Case cases[] = {
        {"actContentMoveUp", 0, {c1, c2, c3}, 0},
        {"actContentMoveUp", 2, {c1, c3, c2}, 1},
        {"actContentMoveDown", 0, {c2, c1, c3}, 1},
        {"actContentMoveDown", 2, {c1, c2, c3}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.selected));
        ScriptedAnswerer answers;
        LoadedStudio s(3);
        selectRow(s.list(), c.selected);
        s.projects().lvProjectClick();
        s.w.ui.rtfEditor->SetLines({"Edited"});
        // Cleared after the edit, so the flag checked below is set by the move command.
        s.w.work().SetModified(false);
        s.trigger(c.action);
        EXPECT_EQ(titles(s), c.order);
        EXPECT_EQ(s.w.CurrentChapterIndex, c.shown);
        EXPECT_TRUE(s.w.work().IsModified());
        // The edit went to the chapter it belongs to, not to the row now at its old place.
        EXPECT_EQ(s.w.ui.rtfEditor->Lines(), TStrings{"Edited"});
        TStrings other;
        // Reads a chapter that was not edited: chapter 2 when the first was selected, otherwise
        // chapter 1. Committing by row after the swap could put the text into the wrong one.
        s.w.work().ProjectIni->ReadNumberedList(chapterId(c.selected == 0 ? 2 : 1) + "_Content", other);
        EXPECT_NE(other, TStrings{"Edited"});
    }
}

TEST(RenameChapter, KeepsTitleAsTypedAndRefusesBlank)
{
    ScriptedAnswerer answers;
    LoadedStudio s(2);
    selectRow(s.list(), 1);
    s.projects().lvProjectClick();
    answers.then(inDialog<TfrmDLGRenameChapter>([](TfrmDLGRenameChapter& d) {
        EXPECT_EQ(d.txtChapterGUID->text(), Q(chapterId(2)));
        EXPECT_TRUE(d.txtChapterGUID->isReadOnly());
        EXPECT_EQ(d.txtChapterTitle->text(), QStringLiteral("Chapter 2"));
        // The leading spaces must survive; a title is tested for being blank but is not trimmed
        // when stored.
        d.txtChapterTitle->setText(QStringLiteral("  Interlude"));
    }));
    s.trigger("actContentRenameChapter");
    EXPECT_EQ(s.list()->topLevelItem(1)->text(0), QStringLiteral("  Interlude"));
    EXPECT_EQ(s.reread().ReadString(chapterId(2), "Title", ""), "  Interlude");

    answers
        .then(inDialog<TfrmDLGRenameChapter>([](TfrmDLGRenameChapter& d) {
            d.txtChapterTitle->setText(QStringLiteral("   "));
            // The dialog is accepted in spite of the disabled button, so the command has to refuse
            // the blank title itself. The extra answer closes its message.
            EXPECT_FALSE(d.btnOK->isEnabled());
        }))
        .then(1);
    s.trigger("actContentRenameChapter");
    EXPECT_TRUE(answers.texts().contains(QStringLiteral("Cannot rename to blank!")));
    EXPECT_EQ(s.reread().ReadString(chapterId(2), "Title", ""), "  Interlude");
    EXPECT_TRUE(answers.allAnswered());
}

TEST(RenameChapter, OpensWithTheTitleSelectedForTyping)
{
    TfrmDLGRenameChapter d(QStringLiteral("Chapter 2"), Q(chapterId(2)));
    d.show();
    d.activateWindow();
    // Without an active window Qt reports no focus widget, so the checks below would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(QApplication::focusWidget(), d.txtChapterTitle);
    EXPECT_EQ(d.txtChapterTitle->selectedText(), QStringLiteral("Chapter 2"));
    // The keys go to whatever has the focus. Because the title is selected, typing replaces it
    // instead of adding to it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Interlude"));
    EXPECT_EQ(d.txtChapterTitle->text(), QStringLiteral("Interlude"));
    EXPECT_EQ(d.txtChapterGUID->text(), Q(chapterId(2)));
}

TEST(PostedAddress, OnlyWebAddressesAreOpened)
{
    struct Case {
        const char* stored;
        bool opened;
    };
    const Case cases[] = {
        {"HTTPS://example.org/Story", true},
        {"  http://example.org/story  ", true},
        {"example.org/story", false},
        {"file:///etc/passwd?http:", false},
        {"javascript:alert('https://x')", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ScriptedAnswerer answers;
        UrlCatcher urls;
        LoadedStudio s(1);
        // Written to the work's open document, where the command finds it, so no save is needed.
        s.w.work().ProjectIni->WriteString("Properties", "PostedURL", c.stored);
        s.w.mainStatus().setPanelText(TMainStatus::PanelMessage, QString());
        s.trigger("actContentPostedURL");
        EXPECT_EQ(urls.opened.size(), c.opened ? 1 : 0);
        const QString message = s.w.mainStatus().panelText(TMainStatus::PanelMessage);
        // The two outcomes exclude each other: either the address is opened, or the message calls
        // it malformed and quotes it trimmed.
        EXPECT_EQ(message.contains(QStringLiteral("Malformed URL")), !c.opened) << message.toStdString();
        if (!c.opened) {
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.stored).trimmed()));
        }
    }
}

TEST(ContextPanes, EachCheckedActionHidesThePanel)
{
    ScriptedAnswerer answers;
    LoadedStudio s(1);
    QAction* notes = s.w.action(QStringLiteral("actContentViewNotes"));
    QAction* plan = s.w.action(QStringLiteral("actContentViewPlan"));
    // The panel and both actions start from a state set by hand, so the first trigger is sure to
    // turn the notes on.
    s.w.ui.pnlContext->setVisible(false);
    notes->setChecked(false);
    plan->setChecked(false);

    notes->trigger();
    EXPECT_TRUE(notes->isChecked());
    EXPECT_FALSE(s.w.ui.pnlContext->isHidden());
    // Page 2 holds the notes and page 1 the plan. Page 0 is where the stack returns when the panel
    // is hidden.
    EXPECT_EQ(s.w.ui.nbContentPanel->currentIndex(), 2);

    plan->trigger();
    EXPECT_TRUE(plan->isChecked());
    EXPECT_EQ(s.w.ui.nbContentPanel->currentIndex(), 1);

    // The plan's page was the last one shown, yet switching the notes off closes the whole panel,
    // not just the notes page.
    notes->trigger();
    EXPECT_FALSE(notes->isChecked());
    EXPECT_TRUE(s.w.ui.pnlContext->isHidden());
    EXPECT_EQ(s.w.ui.nbContentPanel->currentIndex(), 0);
}

#include "ChaptersMoveTest.moc"
