/*
 * Drives the stored versions of a chapter through their whole life: added, compared with the
 * editor, restored, edited and deleted. The tests that meet dialogs queue their answers first and
 * then run the action, as each answer must be waiting when its dialog comes up, in the order the
 * dialogs appear. Results are then read from the widgets, from the editor, or from the project
 * file read anew, which proves that a change was saved and not merely held in memory. The two
 * comparing functions are also tested alone, on plain text.
 */
#include "window/WriterLabel.h"
#include "chapters/ChapterToolDialogs.h"
#include "chapters/ChapterVersions.h"
#include "chapters/EditorArea.h"
#include "ChapterToolsTestSupport.h"
#include "window/uNotify.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Answers the size warning, ticking "don't show again" when asked.
ScriptedAnswerer::Step warning(bool tick)
{
    // tick is captured by value because the step runs later, when the dialog is up and this
    // function has long returned.
    return [tick](platform::ModalRequest& req) {
        if (tick)
            req.dialog->findChild<QCheckBox*>(QStringLiteral("chkNotAgain"))->setChecked(true);
        return platform::ModalAnswer{1, {}};
    };
}

// Takes the version dialog as offered, keeping what it shows.
ScriptedAnswerer::Step keep(QString* title = nullptr)
{
    // The title is written only when the dialog is answered, so the string pointed to must outlive
    // the action that opens it. Without a pointer the dialog is just accepted.
    return [title](platform::ModalRequest& req) {
        if (title)
            *title = req.dialog->findChild<QLineEdit*>(QStringLiteral("txtTitle"))->text();
        return platform::ModalAnswer{1, {}};
    };
}

} // namespace

TEST(ChapterVersions, AddOffersTheNumberedTitleAndStoresTheSnapshot)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    ASSERT_TRUE(s.loaded);
    QString title;
    // One add asks twice, first the warning and then the version dialog, so the answers are queued
    // in that order.
    answers.then(warning(true)).then(keep(&title));
    s.tools().actVersionAddExecute();
    EXPECT_EQ(title, QStringLiteral("Version [1]Chapter - (Arrival)"));
    EXPECT_EQ(answers.asked().at(0).caption, QStringLiteral("Quillaro"));

    // The file is read anew, so the checks below fail if the add changed only the work in memory.
    const TBigIniFile disk = s.reread();
    EXPECT_EQ(disk.ReadString("Messages", "AddVersionWarn", ""), "1");
    const auto ids = VersionIds(disk, kArrival);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ReadVersionContent(disk, ids[0]), s.editor().Lines());
    EXPECT_EQ(disk.ReadString(ids[0], "Notes", ""), "Ships come in");
    ASSERT_EQ(s.tools().lvVersions->topLevelItemCount(), 1);
    // isVisibleTo asks whether the icon would show if its page did, so the check holds even while
    // another tab is in front.
    EXPECT_TRUE(s.tools().imgNoChange->isVisibleTo(s.tools().tsVersions)) << "the version equals the editor text";
    EXPECT_TRUE(s.tools().pnlChanges->isHidden());

    // The warning stays away once ticked; the next title counts on.
    answers.then(keep(&title));
    s.tools().actVersionAddExecute();
    EXPECT_EQ(title, QStringLiteral("Version [2]Chapter - (Arrival)"));
    EXPECT_TRUE(answers.allAnswered());
    // Two questions for the first add and one for the second make three; a fourth would mean that
    // the ticked warning had come back.
    EXPECT_EQ(answers.asked().size(), 3u);
}

TEST(ChapterVersions, RestoreBringsBackTheTextAndRefusesAnEmptyVersion)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    const std::vector<std::string> original = s.editor().Lines();
    answers.then(warning(false)).then(keep());
    s.tools().actVersionAddExecute();

    s.editor().SetText("Rewritten entirely.");
    // 6 agrees to the restore and 1 closes the message that follows it, so a restore that goes
    // ahead uses up two answers.
    answers.then(6).then(1);
    s.tools().actVersionRestoreExecute();
    EXPECT_EQ(s.editor().Lines(), original);
    // The restore puts the replaced text into the undo snapshot first; the undo below depends on
    // it to bring that text back.
    EXPECT_EQ(s.w.chapters().editorArea().UndoSnapshot(), std::vector<std::string>{"Rewritten entirely."});
    EXPECT_TRUE(answers.texts().join(QLatin1Char('|')).contains(QStringLiteral("Has been restored to the chapter contents!")));
    // The timed undo takes the restore back.
    answers.then(6);
    s.trigger("actEditBigUndo");
    EXPECT_EQ(s.editor().Text(), "Rewritten entirely.");
    answers.then(6).then(1);
    s.tools().actVersionRestoreExecute();

    // An empty stored version changes nothing.
    const std::string id = S(s.tools().lvVersions->currentItem()->text(0));
    // Two lines are stored, one of spaces and one empty, so this shows that a version counts as
    // empty by its text and not by its number of lines. It is written straight into the open work,
    // because the dialogs offer no way to make such a version.
    s.w.work().ProjectIni->WriteNumberedList(id + "_Content", {"  ", ""});
    s.editor().SetText("Keep me.");
    answers.then(6).then(1);
    s.tools().actVersionRestoreExecute();
    EXPECT_EQ(s.editor().Text(), "Keep me.");
    EXPECT_TRUE(answers.texts().join(QLatin1Char('|')).contains(
        QStringLiteral("Version contents were empty so nothing was restored!")));

    // No keeps the editor as it is; so does Enter, No being the question's default button.
    answers.then(7);
    s.tools().actVersionRestoreExecute();
    EXPECT_EQ(s.editor().Text(), "Keep me.");
    bool noIsDefault = false;
    // The default button can be examined only while the question is open, so the check is made
    // inside the answering step and its result carried out through the captured flag.
    answers.then([&noIsDefault](platform::ModalRequest& req) {
        auto* no = req.dialog->findChild<QPushButton*>(QStringLiteral("BitBtn2"));
        noIsDefault = no && no->isDefault();
        return platform::ModalAnswer{7, {}};
    });
    s.tools().actVersionRestoreExecute();
    EXPECT_TRUE(noIsDefault);
    EXPECT_TRUE(answers.allAnswered());
}

TEST(ChapterVersions, DeletingTwoOfThreeLeavesOneIdAndErasesTheirSections)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    // Four answers serve three adds: the first add takes the warning and a dialog, and the tick
    // leaves one dialog for each of the other two.
    answers.then(warning(true)).then(keep()).then(keep()).then(keep());
    for (int i = 0; i < 3; ++i)
        s.tools().actVersionAddExecute();
    QTreeWidget& lv = *s.tools().lvVersions;
    ASSERT_EQ(lv.topLevelItemCount(), 3);
    // The ids are copied out before the delete, since the rows they are read from do not survive
    // it.
    const std::string kept = S(lv.topLevelItem(0)->text(0));
    const std::string gone1 = S(lv.topLevelItem(1)->text(0));
    const std::string gone2 = S(lv.topLevelItem(2)->text(0));
    // Drops whatever the adds left selected, so that exactly two rows are chosen and the question
    // counts [2].
    lv.clearSelection();
    lv.topLevelItem(1)->setSelected(true);
    lv.topLevelItem(2)->setSelected(true);

    answers.then(6);
    s.tools().actVersionDeleteExecute();
    EXPECT_EQ(answers.asked().back().text,
              QStringLiteral("Are you sure you want to delete [2] entries?  There is no undo for this action1"));
    const TBigIniFile disk = s.reread();
    EXPECT_EQ(VersionIds(disk, kArrival), std::vector<std::string>{kept});
    for (const std::string& id : {gone1, gone2}) {
        EXPECT_EQ(disk.ReadString(id, "Title", "<none>"), "<none>");
        EXPECT_EQ(disk.ReadString(id + "_Content", "Count", "<none>"), "<none>");
    }
    EXPECT_EQ(lv.topLevelItemCount(), 1);

    // The list follows the chapter switch: another chapter has none, back again shows the one.
    s.show(1);
    EXPECT_EQ(lv.topLevelItemCount(), 0);
    s.show(0);
    EXPECT_EQ(lv.topLevelItemCount(), 1);
}

TEST(ChapterVersions, ChangedLinesSkipBlanksAndLinesBeyondEitherText)
{
    const std::vector<std::string> version = {"Same", "old words", "  ", "x", "tail"};
    const std::vector<std::string> editor = {"Same", "new words", "changed", "", "TAIL", "extra"};
    EXPECT_EQ(NextChangedLine(version, editor, 0), 1);
    EXPECT_EQ(NextChangedLine(version, editor, 2), 4) << "blank lines on either side are no change";
    EXPECT_EQ(NextChangedLine(version, editor, 5), -1) << "a line only the editor has is never reported";

    // Characters count from 1, and so does the starting position: in \"The cat sat\" the c is the
    // fifth. Starting at 6 goes past that difference and finds s against h at 9. In the last case
    // ï takes two bytes in UTF-8, so counting bytes would give 8 and not 7.
    EXPECT_EQ(NextDifferingChar("The cat sat", "The bat sat", 1), 5);
    EXPECT_EQ(NextDifferingChar("The cat sat", "The bat hat", 6), 9);
    EXPECT_EQ(NextDifferingChar("The cat", "The cat and more", 1), -1) << "added words leave the whole line";
    EXPECT_EQ(NextDifferingChar("naïve one", "naïve two", 1), 7) << "characters, not bytes";
}

TEST(ChapterVersions, FindFirstSelectsTheFirstDifferingCharacterAndFeedsFindAgain)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    answers.then(warning(true)).then(keep());
    s.tools().actVersionAddExecute();

    std::vector<std::string> lines = s.editor().Lines();
    lines[1] = "Sailors whispered over the water.";
    s.editor().SetLines(lines);
    // The click handler is called after the edit to compare the version with the new text; the
    // icon and the panel are read only then.
    s.tools().lvVersionsClick();
    EXPECT_TRUE(s.tools().imgChange->isVisibleTo(s.tools().tsVersions));
    EXPECT_FALSE(s.tools().pnlChanges->isHidden());

    s.tools().actVersionFindFirstExecute();
    EXPECT_EQ(s.tools().LastChangeLine, 1);
    EXPECT_EQ(s.editor().SelText(), "w");
    const QString text = s.editor().toPlainText();
    // The w is the ninth character of its line, so the eight before it must read \"Sailors \".
    // This proves that the selection is in the changed line and not on some other w.
    EXPECT_EQ(text.mid(s.editor().SelStart() - 8, 9), QStringLiteral("Sailors w"));
    EXPECT_EQ(s.tools().memChangedLine->textCursor().selectedText(), QStringLiteral("s"));
    EXPECT_EQ(s.w.work().LastSearch, lines[1]);
    EXPECT_FALSE(s.tools().SearchOptions().MatchCase);
    EXPECT_FALSE(s.tools().SearchOptions().WholeWord);

    // Find Again now looks for the changed line in any case.
    const int lineStart = s.tools().ChangeLineStart;
    // The caret goes back to the top, so that Find Again has to come upon the changed line by
    // searching and cannot merely keep the selection it had.
    s.editor().SetSelStart(0);
    s.tools().actFindFindAgainExecute();
    EXPECT_EQ(s.editor().SelStart(), lineStart);
    EXPECT_EQ(s.editor().SelText(), lines[1]);
    // Find Again has selected the whole line, so the comparison is started over from the first
    // difference, at character 9.
    s.tools().actVersionFindFirstExecute();

    // The next character that differs on the same line.
    s.tools().btnVersionFindNextCharClick();
    // \"shouted\" and \"whispered\" both start at 9: s against w differs there, h agrees at 10,
    // and o against i differs at 11.
    EXPECT_EQ(s.tools().ChangeChar, 11) << "the tenth characters agree";
    EXPECT_EQ(s.editor().SelText(), "i");

    // Words added at the end of a line leave the whole line selected.
    lines = s.w.chapters().editorArea().UndoSnapshot();
    // This line replaces the one from the snapshot, which therefore supplies only the other lines.
    // The version's line is wholly contained at the start of this one, so no character differs and
    // the whole line is selected instead.
    lines[1] = "Sailors shouted over the water. Gulls too.";
    s.editor().SetLines(lines);
    s.tools().actVersionFindFirstExecute();
    EXPECT_EQ(s.tools().LastChangeLine, 1);
    EXPECT_EQ(s.editor().SelText(), lines[1]);
}

TEST(ChapterVersions, TheVersionsPageIconFollowsEditsAndSaysWhenNoParagraphChanged)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    answers.then(warning(true)).then(keep());
    s.tools().actVersionAddExecute();
    TChapterTools& t = s.tools();
    EXPECT_TRUE(t.imgNoChange->isVisibleTo(t.tsVersions));

    // A paragraph added at the end: the page, opened again, shows the text differs.
    std::vector<std::string> lines = s.editor().Lines();
    // The texts now differ, yet the new line lies beyond the end of the version, where the line
    // search does not look. The icon and the search therefore give different answers, and both are
    // right.
    lines.push_back("A new last paragraph.");
    s.editor().SetLines(lines);
    s.w.ui.pcEditor->setCurrentWidget(t.tsVersions);
    EXPECT_TRUE(t.imgChange->isVisibleTo(t.tsVersions));
    EXPECT_FALSE(t.imgNoChange->isVisibleTo(t.tsVersions));

    // Its icon runs the search, which has no paragraph to point at and says so.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), t.imgChange->mapToGlobal(QPointF(2, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(t.imgChange, &release);
    EXPECT_EQ(t.LastChangeLine, -1);
    EXPECT_TRUE(t.memChangedLine->toPlainText().startsWith(QStringLiteral("No changed paragraph")));
    EXPECT_FALSE(t.pnlChanges->isHidden());
    EXPECT_EQ(s.w.ui.pcEditor->currentIndex(), 0) << "the panel below the editor comes into sight";

    // Without the change panel the answer goes to the status bar.
    s.w.action(QStringLiteral("actSettingsChangePanel"))->setChecked(false);
    // The search before brought the first page to the front, so the versions page is opened again
    // before the next one.
    s.w.ui.pcEditor->setCurrentWidget(t.tsVersions);
    t.actVersionFindFirstExecute();
    EXPECT_TRUE(s.w.mainStatus().panelText(TMainStatus::PanelMessage).contains(QStringLiteral("No changed paragraph")));
}

TEST(ChapterVersions, EditRewritesTitleAndNoteAndKeepsTheContent)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    answers.then(warning(true)).then(keep());
    s.tools().actVersionAddExecute();
    const std::string id = S(s.tools().lvVersions->currentItem()->text(0));
    QString caption;
    // The caption is copied during the step, while the dialog is open, and it carries the title
    // from before the edit. The new values are typed in before the answer accepts them.
    answers.then([&caption](platform::ModalRequest& req) {
        caption = req.caption;
        req.dialog->findChild<QLineEdit*>(QStringLiteral("txtTitle"))->setText(QStringLiteral("Before the storm"));
        req.dialog->findChild<QLineEdit*>(QStringLiteral("txtNotes"))->setText(QStringLiteral("Kept for later"));
        return platform::ModalAnswer{1, {}};
    });
    s.tools().actVersionEditExecute();
    EXPECT_EQ(caption, QStringLiteral("Edit Version [1]Chapter - (Arrival) Entry"));
    const TBigIniFile disk = s.reread();
    EXPECT_EQ(disk.ReadString(id, "Title", ""), "Before the storm");
    EXPECT_EQ(disk.ReadString(id, "Notes", ""), "Kept for later");
    // The content has a section of its own, so rewriting the title and the note must leave it
    // equal to the untouched editor text.
    EXPECT_EQ(ReadVersionContent(disk, id), s.editor().Lines());
    EXPECT_EQ(s.tools().lblVersionTitle->text(), QStringLiteral("Before the storm"));
}

TEST(ChapterVersions, TheListFollowsEverySwitchSoRestoreAndDeleteActOnTheShownChapter)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    TChapterTools& t = s.tools();
    answers.then(warning(true)).then(keep());
    t.actVersionAddExecute();
    ASSERT_EQ(t.lvVersions->topLevelItemCount(), 1);
    const std::string arrivalVersion = S(t.lvVersions->topLevelItem(0)->text(0));

    // A key in the chapter list: Middle has no versions, so there is nothing to restore into it.
    s.chapters().setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&s.chapters(), &down);
    ASSERT_EQ(s.w.CurrentChapterIndex, 1);
    EXPECT_EQ(t.lvVersions->topLevelItemCount(), 0);
    EXPECT_EQ(t.lblVersionTitle->text(), QStringLiteral("Please select an entry to view."));
    // No answer is queued for this call: with an empty list the restore has to end without a
    // question and leave Middle's own text in place.
    t.actVersionRestoreExecute();
    EXPECT_EQ(s.editor().Lines(), (std::vector<std::string>{"The harbour was quiet.", "Nobody saw the harbourmaster."}));

    // The focus-mode buttons: on to Ending and back to Middle, whose own version is then deleted.
    answers.then(keep());
    t.actVersionAddExecute();
    s.w.chapters().editorArea().btnFocusNextClick();
    ASSERT_EQ(s.w.CurrentChapterIndex, 2);
    EXPECT_EQ(t.lvVersions->topLevelItemCount(), 0);
    s.w.chapters().editorArea().btnFocusBackClick();
    ASSERT_EQ(t.lvVersions->topLevelItemCount(), 1);
    t.lvVersions->topLevelItem(0)->setSelected(true);
    answers.then(6);
    t.actVersionDeleteExecute();
    EXPECT_TRUE(VersionIds(s.reread(), kMiddle).empty());
    // Arrival's version must survive the delete made in Middle; a list left over from another
    // chapter would have put it at risk.
    EXPECT_EQ(VersionIds(s.reread(), kArrival), std::vector<std::string>{arrivalVersion});

    // The delayed display of the remembered chapter when the work is opened again.
    Studio again;
    ASSERT_TRUE(again.projects().LoadProject(s.w.work().ProjectFileName));
    // The delayed step is run directly, so the test need not wait for it before reading the
    // chapter and its list.
    again.projects().tmrSelectorTimer();
    ASSERT_EQ(again.w.CurrentChapterIndex, 0);
    EXPECT_EQ(again.w.chapters().tools().lvVersions->topLevelItemCount(), 1);
    EXPECT_TRUE(answers.allAnswered());
}

TEST(ChapterVersions, TheVersionsPageReadsAsTheEditorDoesWhenShown)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    // A theme and a zoom chosen after the chapter's versions were listed.
    s.editor().SetEditorFont("DejaVu Serif", 14, clNavy);
    s.editor().SetZoomFactor(2.0);
    // Bringing the page to the front is what makes the viewer take over the font and colours, so
    // it comes after both were changed.
    s.w.ui.pcEditor->setCurrentWidget(s.tools().tsVersions);
    const QTextEdit& viewer = *s.tools().rtfVersion;
    // The zoom is applied to the size: 14 points times 2.0 gives 28. Family and colours are
    // compared with the editor's own, so they need not be spelled out here.
    EXPECT_DOUBLE_EQ(viewer.font().pointSizeF(), 28.0);
    EXPECT_EQ(viewer.font().family(), s.editor().font().family());
    EXPECT_EQ(viewer.palette().color(QPalette::Text), s.editor().palette().color(QPalette::Text));
    EXPECT_EQ(viewer.palette().color(QPalette::Base), s.editor().palette().color(QPalette::Base));
}
