// Adding, inserting and adding runs of chapters through the main window's commands.
#include "ChapterCommandsSupport.h"
#include "harness/ElementListRows.h"

#include "window/uNotify.h"
#include "chapters/ChapterEditor.h"
#include "work/ChapterStore.h"
#include "chapters/uDLGAddChapter.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"

#include <QLabel>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

namespace {

// The lines come from the chapter's "_Content" section, which holds a Count key and one numbered
// key per line. The document is passed in already opened, so a caller that wants the saved state
// hands over the result of reread().
TStrings content(const TBigIniFile& doc, const std::string& guid)
{
    TStrings lines;
    doc.ReadNumberedList(guid + "_Content", lines);
    return lines;
}

// The safety copies taken before a chapter change (the save keeps its own running zip).
QStringList chapterZips()
{
    // The pattern needs "Chapter (" in the file name, which keeps other zips in the same folder
    // out of the result. A folder that does not exist yet gives an empty list, so the helper also
    // works before a copy was taken.
    return QDir(testenv::path(QStringLiteral("Backups"))).entryList({QStringLiteral("*Chapter (*.zip")});
}

// The GUID goes into the first column and the name into the second. The order of the calls matters
// to the viewpoint test: the first character added is index 0 in the dialog's list.
void addCharacter(TfrmMain& w, const QString& guid, const QString& name)
{
    AddElementListRow(w, TRecordList::Characters, QStringList{guid, name});
}

} // namespace

// Follows one added chapter from the dialog to the list, the chapter store and the file, then
// opens the dialog again to see which inputs came back.
TEST(AddChapter, AppendsChapterWithDialogPropertiesAndRemembersInputs)
{
    // Declared before the window, so it is destroyed after it. Its steps have to be queued before
    // a command is triggered, because the dialog is answered while the trigger call is still
    // running.
    ScriptedAnswerer answers;
    LoadedStudio s(3);
    answers.then(inDialog<TfrmDLGAddChapter>([](TfrmDLGAddChapter& d) {
        // The proposed number is the chapter count plus one, padded to two digits: 3 chapters give
        // 4, written "04".
        EXPECT_EQ(d.txtChapterTitle->text(), QStringLiteral("Chapter 04 - ")) << "the fourth chapter";
        // With the caret behind the trailing " - ", typing continues the proposed title instead of
        // breaking into it.
        EXPECT_EQ(d.txtChapterTitle->cursorPosition(), d.txtChapterTitle->text().size());
        EXPECT_EQ(d.cboViewPoint->currentIndex(), -1) << "no characters, nothing to preselect";
        // This title says 03 where 04 was proposed, so the later checks pass only if the field's
        // text is taken over as it stands.
        d.txtChapterTitle->setText(QStringLiteral("Chapter 03 - The Storm"));
        d.txtSummary->setText(QStringLiteral("It rains."));
        d.cboChapter_Status->setCurrentIndex(1);
        d.cboChapter_Importance->setCurrentIndex(2);
        d.cboAct->setCurrentIndex(3);
        // Lower case and the trailing space both matter here. The chapter gets "WAR, LOVE", while
        // the remembered input stays "war, love ". Filling the field with setText() does not start
        // the upper-casing that typing does.
        d.txtChapter_Tags->setText(QStringLiteral("war, love "));
        d.txtArc->setText(QStringLiteral("Weather"));
    }));
    // No result was passed to inDialog above, and the dialog then counts as accepted; the Cancel
    // cases pass 0.
    s.trigger("actContentAdd");

    ASSERT_EQ(s.list()->topLevelItemCount(), 4);
    QTreeWidgetItem* row = s.list()->topLevelItem(3);
    EXPECT_EQ(row->text(0), QStringLiteral("Chapter 03 - The Storm"));
    EXPECT_EQ(row->text(1), QStringLiteral("0"));
    EXPECT_EQ(row->text(4), QStringLiteral("FALSE"));
    EXPECT_EQ(s.w.CurrentChapterIndex, 3) << "the new chapter is shown";
    EXPECT_TRUE(row->isSelected());
    // Column 2 of a row holds the chapter's GUID, which is the key to the chapter in both the file
    // and the chapter store.
    const std::string guid = S(row->text(2));
    ASSERT_FALSE(guid.empty());
    // This has to stop the test when it fails, since the pointer is dereferenced next.
    ASSERT_NE(s.w.work().Chapters->GetChapterLines(guid), nullptr);
    // It is made with one empty line, shown as an empty editor; nobody typed in it, so nothing
    // commits it again: the file and the chapter store keep the line it was made with.
    EXPECT_EQ(*s.w.work().Chapters->GetChapterLines(guid), TStrings{std::string()});

    const TBigIniFile doc = s.reread();
    EXPECT_EQ(doc.ReadString(guid, "Title", ""), "Chapter 03 - The Storm");
    EXPECT_EQ(doc.ReadString(guid, "Summary", ""), "It rains.");
    // The default of -1 is no value set in the dialog, so a missing key cannot pass for a stored
    // one.
    EXPECT_EQ(doc.ReadInteger(guid, "Status", -1), 1);
    EXPECT_EQ(doc.ReadInteger(guid, "Importance", -1), 2);
    EXPECT_EQ(doc.ReadInteger(guid, "Act", -1), 3);
    EXPECT_EQ(doc.ReadString(guid, "Tags", ""), "WAR, LOVE");
    EXPECT_EQ(doc.ReadString(guid, "Arc", ""), "Weather");
    // The default "x" tells a key stored with an empty value from a key that is missing: no
    // viewpoint was chosen, yet the key must be there.
    EXPECT_EQ(doc.ReadString(guid, "Viewpoint", "x"), "");
    // The expected date comes from the test clock and the program's short date format, so the
    // result does not depend on the day the test runs.
    EXPECT_EQ(doc.ReadString(guid, "DateCreated", ""),
              platform::shortDateFormat().toText(testenv::clock().now().date()));
    EXPECT_EQ(doc.ReadString(guid, "FirstAuthor", ""), "Ann Writer");
    TStrings order;
    doc.ReadNumberedList("ChapterList", order);
    EXPECT_EQ(order.size(), 4u) << "the work was saved with the new chapter in its order";
    EXPECT_EQ(doc.ReadString("Dialogs", "AddChapter_Summary", ""), "It rains.");
    EXPECT_EQ(doc.ReadInteger("Dialogs", "AddChapter_Act", -1), 3);
    EXPECT_EQ(doc.ReadString("Dialogs", "AddChapter_Tags", ""), "war, love ") << "remembered as typed";
    EXPECT_EQ(chapterZips(), QStringList()) << "no safety copy while DoBackupOnNewChapter is off";

    // The next dialog starts from the remembered inputs; Cancel adds and remembers nothing.
    answers.then(inDialog<TfrmDLGAddChapter>(
        [](TfrmDLGAddChapter& d) {
            // The proposal follows the number of chapters, now four, and not the "03" in the title
            // typed last: 4 + 1 gives "05".
            EXPECT_EQ(d.txtChapterTitle->text(), QStringLiteral("Chapter 05 - "));
            EXPECT_EQ(d.txtSummary->text(), QStringLiteral("It rains."));
            EXPECT_EQ(d.cboChapter_Status->currentIndex(), 1);
            EXPECT_EQ(d.cboChapter_Importance->currentIndex(), 2);
            EXPECT_EQ(d.cboAct->currentIndex(), 3);
            EXPECT_EQ(d.txtArc->text(), QStringLiteral("Weather"));
            // Changed in a dialog that is then cancelled. The file must still hold "It rains."
            // afterwards.
            d.txtSummary->setText(QStringLiteral("changed"));
        },
        0));
    s.trigger("actContentAdd");
    EXPECT_EQ(s.list()->topLevelItemCount(), 4);
    EXPECT_EQ(s.reread().ReadString("Dialogs", "AddChapter_Summary", ""), "It rains.");
    // A dialog that did not open would leave its step unused and the checks inside it unrun, so
    // this is what proves that both of them ran.
    EXPECT_TRUE(answers.allAnswered());
}

TEST(AddChapter, TagButtonEditsTheTagsInTheTagListEditor)
{
    ScriptedAnswerer answers;
    LoadedStudio s(1);
    QStringList shown;
    // The step captures the answerer by reference because the tag editor opens from inside this
    // dialog, and its answers are queued while the dialog is already being handled.
    answers.then(inDialog<TfrmDLGAddChapter>(
        [&](TfrmDLGAddChapter& d) {
            EXPECT_TRUE(d.btnTag->isEnabled());
            d.txtChapter_Tags->setText(QStringLiteral("war, love"));
            // The tag editor's step records the tags it was opened with in `shown`, leaves the
            // given list in it and answers 1. "war, love" is split into two trimmed names on the
            // way in; the result is joined with a bare comma on the way out.
            answers.then(tagEditor(shown, {QStringLiteral("war"), QStringLiteral("peace")}, 1));
            d.btnTag->click();
            EXPECT_EQ(shown, (QStringList{QStringLiteral("war"), QStringLiteral("love")}));
            EXPECT_EQ(d.txtChapter_Tags->text(), QStringLiteral("war,peace"));
            // An empty list answered with 0: if Cancel were taken as a result, the field would end
            // up empty.
            answers.then(tagEditor(shown, {}, 0));
            d.btnTag->click();
            EXPECT_EQ(d.txtChapter_Tags->text(), QStringLiteral("war,peace")) << "Cancel keeps the field";
        },
        0));
    s.trigger("actContentAdd");
    EXPECT_TRUE(answers.allAnswered());
}

TEST(AddChapter, BlankTitleKeepsOkDisabledAndAddsNothing)
{
    ScriptedAnswerer answers;
    LoadedStudio s(1);
    // The step still accepts the dialog although its OK button is disabled by then. The unchanged
    // row count therefore shows that the command turns down a blank title by itself, independently
    // of the button.
    answers.then(inDialog<TfrmDLGAddChapter>([](TfrmDLGAddChapter& d) {
        EXPECT_TRUE(d.btnOK->isEnabled());
        d.txtChapterTitle->setText(QStringLiteral("   "));
        EXPECT_FALSE(d.btnOK->isEnabled());
    }));
    s.trigger("actContentAdd");
    EXPECT_EQ(s.list()->topLevelItemCount(), 1);
}

// Works on the dialog alone, without a main window or a work.
TEST(AddChapter, TagsAreUpperCasedWhileTyped)
{
    TfrmDLGAddChapter d;
    d.txtChapter_Tags->setFocus();
    d.txtChapter_Tags->insert(QStringLiteral("war"));
    // The upper-casing hangs on this signal, which Qt sends for typing but not for setText().
    // Tests that fill the field through setText() therefore see their text unchanged.
    Q_EMIT d.txtChapter_Tags->textEdited(d.txtChapter_Tags->text());
    EXPECT_EQ(d.txtChapter_Tags->text(), QStringLiteral("WAR"));
}

TEST(AddChapter, ContentComesFromTheDefaultChapterFileWhenItExists)
{
    // Three lines, the middle one empty. The line break at the end must not produce a fourth line
    // in the chapter.
    const QString model = testenv::writeFile(QStringLiteral("model.txt"), "Scene one\r\n\r\n* * *\r\n");
    struct Case {
        const char* name;
        std::string projectOption; // the work's "Options"/"DefaultChapterFile"
        std::string setting;       // the program's DefaultChapterFile
        TStrings expected;
    };
    // The work's own option is used where it names a file, and the program's setting where the
    // work has none. A named file that does not exist still gives a usable chapter, made with a
    // single empty line.
    const Case cases[] = {
        {"work's file", S(model), "", {"Scene one", "", "* * *"}},
        {"program's file when the work names none", "", S(model), {"Scene one", "", "* * *"}},
        {"named but missing", p(QStringLiteral("gone.txt")), "", {std::string()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAnswerer answers;
        // Without an option the whole section is left out, so that case covers a work that lacks
        // the key rather than one with a blank value.
        const std::string extra =
            c.projectOption.empty() ? "" : "[Options]\r\nDefaultChapterFile=" + c.projectOption + "\r\n";
        // A new window and a newly loaded work per case, so the added chapter is at row 1 each
        // time.
        LoadedStudio s(1, extra);
        s.w.prefs().Settings.DefaultChapterFile = c.setting;
        // A bare number answers the dialog without touching its fields, so the chapter is added
        // under the proposed title.
        answers.then(1);
        s.trigger("actContentAdd");
        ASSERT_EQ(s.list()->topLevelItemCount(), 2);
        const std::string guid = S(s.list()->topLevelItem(1)->text(2));
        // The file and the chapter store hold the same lines.
        EXPECT_EQ(content(s.reread(), guid), c.expected);
        EXPECT_EQ(*s.w.work().Chapters->GetChapterLines(guid), c.expected);
    }
}

TEST(AddChapter, ViewpointPreselectionFollowsRememberedIndexAndSetting)
{
    struct Case {
        const char* name;
        bool defaultToFirst;
        int remembered; // -2: none remembered
        int expectedIndex;
    };
    // Two characters exist, so the valid indexes are 0 and 1. A remembered 1 is used as it is; a
    // remembered 5 counts as nothing remembered, and the setting then decides between the first
    // character (0) and no selection (-1).
    const Case cases[] = {
        {"first character by default", true, -2, 0},
        {"remembered index", true, 1, 1},
        {"remembered index beyond the list, no default", false, 5, -1},
        {"remembered index beyond the list, default on", true, 5, 0},
        {"nothing remembered, default off", false, -2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAnswerer answers;
        // The value -2 lies outside what a combo box can report, where -1 already means no
        // selection. It leaves the key out of the work.
        const std::string extra = c.remembered == -2
                                      ? ""
                                      : "[Dialogs]\r\nAddChapter_ViewPoint=" + std::to_string(c.remembered) + "\r\n";
        LoadedStudio s(1, extra);
        s.w.prefs().Settings.DefaultToFirstViewpoint = c.defaultToFirst;
        // The characters must be in the list before the dialog opens, because the preselection is
        // made from them.
        addCharacter(s.w, QStringLiteral("{CHAR-A}"), QStringLiteral("Alice"));
        addCharacter(s.w, QStringLiteral("{CHAR-B}"), QStringLiteral("Bob"));
        answers.then(inDialog<TfrmDLGAddChapter>([&](TfrmDLGAddChapter& d) {
            EXPECT_EQ(d.cboViewPoint->currentIndex(), c.expectedIndex);
            // The second combo box runs parallel to the first and holds the GUIDs, so both have to
            // stand at the same index.
            EXPECT_EQ(d.cboViewPointGUID->currentIndex(), c.expectedIndex);
        }));
        s.trigger("actContentAdd");
        const std::string guid = S(s.list()->topLevelItem(1)->text(2));
        const char* ids[] = {"{CHAR-A}", "{CHAR-B}"};
        // The file stores the character's GUID and not the index: with 5 remembered and the
        // default on, index 0 is selected and "{CHAR-A}" is written. Without a selection the key
        // exists but is empty; the default "?" would reveal a missing one.
        EXPECT_EQ(s.reread().ReadString(guid, "Viewpoint", "?"), c.expectedIndex < 0 ? "" : ids[c.expectedIndex]);
    }
}

// The title goes into the copy's file name. A question mark is not allowed in Windows file names,
// and it is dropped: "What? Now" becomes "What Now".
TEST(AddChapter, SafetyCopyTakenWhileSettingIsOn)
{
    ScriptedAnswerer answers;
    LoadedStudio s(1);
    s.w.prefs().Settings.DoBackupOnNewChapter = true;
    answers.then(inDialog<TfrmDLGAddChapter>(
        [](TfrmDLGAddChapter& d) { d.txtChapterTitle->setText(QStringLiteral("What? Now")); }));
    s.trigger("actContentAdd");
    const QStringList zips = chapterZips();
    // Stops here on a wrong count, since the first entry is read next.
    ASSERT_EQ(zips.size(), 1);
    EXPECT_TRUE(zips[0].contains(QStringLiteral("Chapter (What Now)"))) << zips[0].toStdString();
}

TEST(InsertChapter, NewChapterStandsBeforeTheSelectedOne)
{
    ScriptedAnswerer answers;
    LoadedStudio s(3);
    selectRow(s.list(), 1);
    // Selecting a row from code does not show its chapter; this call runs the switch, so the edit
    // that follows belongs to chapter 2.
    s.projects().lvProjectClick();
    s.w.ui.rtfEditor->SetLines({"Edited text 2"});
    // Typing marked the work modified: the command offers to save first.
    answers.then([](platform::ModalRequest& req) {
        EXPECT_EQ(req.text, QStringLiteral("File is modified, save first?"));
        // 7 is the answer No. The edit is still not lost: the chapter's text is committed before
        // the new one is inserted, and the work ends up saved and unmodified.
        return platform::ModalAnswer{7, QString()};
    });
    answers.then(inDialog<TfrmDLGAddChapter>([](TfrmDLGAddChapter& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Insert Chapter"));
        EXPECT_EQ(d.lblHeading->text(), QStringLiteral("Insert Chapter Into Project"));
        // Inserting proposes the present chapter count without the " - " ending: 3 chapters give
        // "03", where adding would propose "04 - ".
        EXPECT_EQ(d.txtChapterTitle->text(), QStringLiteral("Chapter 03"));
        d.txtChapterTitle->setText(QStringLiteral("Interlude"));
    }));
    s.trigger("actContentInsertChapter");

    EXPECT_EQ(rowTexts(s.list(), 0), (QStringList{QStringLiteral("Chapter 1"), QStringLiteral("Interlude"),
                                                   QStringLiteral("Chapter 2"), QStringLiteral("Chapter 3")}));
    EXPECT_EQ(s.w.CurrentChapterIndex, 1);
    const TBigIniFile doc = s.reread();
    TStrings order;
    doc.ReadNumberedList("ChapterList", order);
    ASSERT_EQ(order.size(), 4u);
    // The list is read from 0, so the new chapter is at 1 and the old second one has moved to 2.
    EXPECT_EQ(order[2], chapterId(2));
    EXPECT_EQ(doc.ReadString(order[1], "Title", ""), "Interlude");
    EXPECT_EQ(content(doc, chapterId(2)), TStrings{"Edited text 2"}) << "the shown chapter was committed first";
    EXPECT_FALSE(s.w.work().IsModified());
    EXPECT_TRUE(answers.allAnswered());
}

// Nine chapters are where the two proposals differ in width: adding gives 9 + 1 = "10", inserting
// gives "09". Both dialogs are cancelled, so the second one still starts from nine.
TEST(AddChapter, ProposedTitlesFromTenChaptersOn)
{
    ScriptedAnswerer answers;
    LoadedStudio s(9);
    answers.then(inDialog<TfrmDLGAddChapter>(
        [](TfrmDLGAddChapter& d) { EXPECT_EQ(d.txtChapterTitle->text(), QStringLiteral("Chapter 10 - ")); }, 0));
    s.trigger("actContentAdd");
    answers.then(inDialog<TfrmDLGAddChapter>(
        [](TfrmDLGAddChapter& d) { EXPECT_EQ(d.txtChapterTitle->text(), QStringLiteral("Chapter 09")); }, 0));
    s.trigger("actContentInsertChapter");
    EXPECT_EQ(s.list()->topLevelItemCount(), 9);
    EXPECT_TRUE(answers.allAnswered());
}

TEST(AddMultipleChapters, AddsNumberedRunAndNotifies)
{
    ScriptedAnswerer answers;
    LoadedStudio s(3);
    answers.then(inDialog<TfrmDLGAddMulti>([](TfrmDLGAddMulti& d) {
        EXPECT_EQ(d.seCountFrom->value(), 4) << "the fourth chapter is the first new one";
        EXPECT_EQ(d.seChapters->value(), 1);
        // The handler is called directly. From 1 it would reach -9, and the field stops at 0.
        d.btnSubtractTenClick();
        EXPECT_EQ(d.seChapters->value(), 0) << "kept within 0 to 100";
        d.seChapters->setValue(3);
        // The first number is independent of the chapters present: three chapters counted from 8
        // become 08, 09 and 10, although they take rows 3 to 5.
        d.seCountFrom->setValue(8);
    }));
    s.trigger("actContentAddMultipleChapters");

    EXPECT_EQ(rowTexts(s.list(), 0).mid(3), (QStringList{QStringLiteral("Chapter 08"), QStringLiteral("Chapter 09"),
                                                         QStringLiteral("Chapter 10")}));
    // Just the end is compared, which leaves room for text in front of the notice.
    EXPECT_TRUE(s.w.mainStatus().panelText(TMainStatus::PanelMessage).endsWith(QStringLiteral("Added (3) Chapters.")));
    EXPECT_TRUE(s.w.work().IsModified());
    EXPECT_FALSE(s.w.EditorBusy);
    // The last chapter of the run is the one shown: 3 existing plus 3 new give row 5.
    EXPECT_EQ(s.w.CurrentChapterIndex, 5);
    const TBigIniFile doc = s.reread();
    // The new chapters must exist in the list, the file and the chapter store under the same GUID.
    for (int i = 3; i < 6; ++i) {
        const std::string guid = S(s.list()->topLevelItem(i)->text(2));
        EXPECT_EQ(doc.ReadString(guid, "Title", ""), S(s.list()->topLevelItem(i)->text(0)));
        EXPECT_EQ(doc.ReadString(guid, "FirstAuthor", ""), "Ann Writer");
        EXPECT_NE(s.w.work().Chapters->GetChapterLines(guid), nullptr);
    }

    // The message and the modified flag are reset, so anything found in them afterwards comes from
    // the second run.
    s.w.mainStatus().setPanelText(TMainStatus::PanelMessage, QString());
    s.w.work().SetModified(false);
    // The dialog is accepted, not cancelled, with a count of 0. That must leave no trace: no rows,
    // no message and no modified mark.
    answers.then(inDialog<TfrmDLGAddMulti>([](TfrmDLGAddMulti& d) { d.seChapters->setValue(0); }));
    s.trigger("actContentAddMultipleChapters");
    EXPECT_EQ(s.list()->topLevelItemCount(), 6);
    EXPECT_TRUE(s.w.mainStatus().panelText(TMainStatus::PanelMessage).isEmpty());
    EXPECT_FALSE(s.w.work().IsModified());
    EXPECT_TRUE(answers.allAnswered());
}
