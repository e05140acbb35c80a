/*
 * Runs the find and replace commands from the search primitives up to the whole work, checking
 * text, caret, messages and saved settings after each one. Dialogs are not answered by hand: a
 * test queues an answer on the ScriptedAnswerer first, then runs the command that asks for it, so
 * the order of the two matters. Most tests work on a HarbourStudio, whose editor, chapter store,
 * settings and result lists are shared state that carries over from one table row to the next. The
 * last tests put one table of texts through several commands in turn, so that a rule for word or
 * character borders cannot hold in one command and fail in another.
 */
#include "work/ChapterStore.h"
#include "chapters/ChapterPanel.h"
#include "chapters/ChapterToolDialogs.h"
#include "chapters/EditorSearch.h"
#include "chapters/Proofing.h"
#include "core/uBigIni.h"
#include "elements/ElementKinds.h"
#include "chapters/uDLGSearchDocument.h"
#include "ChapterToolsTestSupport.h"
#include "SearchCommandsSupport.h"
#include "harness/SettingsOnDisk.h"

#include <QCheckBox>
#include <QComboBox>

#include <algorithm>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QTest>

// Four primitives with different fixed options run over one text in which the three letters stand
// at 0 ("Sea"), 8 (inside "seaside") and 17 ("SEA"). The position returned therefore tells which
// options were honoured: any case from 1 gives 8 when parts of words count, and 17 when only whole
// words do.
TEST(EditorSearch, PrimitivesHonourTheirOptionsAndFindTheFirstCharacter)
{
    TChapterEditor editor;
    editor.SetText("Sea and seaside; SEA.");
    struct Case {
        const char* name;
        // The primitives share this signature, so a row can name the one it tests; the last
        // argument is the position the search starts from, and -1 comes back when nothing is
        // found.
        int (*run)(TChapterEditor&, const std::string&, int);
        std::string text;
        int start;
        int hit;
    };
    const Case cases[] = {
        {"match case, whole word, first character", FindInEditor, "Sea", 0, 0},
        {"match case skips other cases", FindInEditor, "SEA", 0, 17},
        {"no focus, match case, whole word", FindInEditorNoFocus, "sea", 0, -1},
        {"any case, any position", FindInEditorWithOptionsNoFocus, "sea", 1, 8},
        {"whole word, any case", FindWordInEditor, "sea", 1, 17},
    };
    for (const Case& c : cases) {
        // Position 2 is the result of no row, so a caret still at 2 after a miss shows that the
        // search did not touch it, and a caret elsewhere after a hit shows that it was moved.
        editor.SetSelStart(2);
        EXPECT_EQ(c.run(editor, c.text, c.start), c.hit) << c.name;
        if (c.hit >= 0)
            EXPECT_EQ(editor.SelStart(), c.hit) << c.name;
        else
            EXPECT_EQ(editor.SelStart(), 2) << c.name << ": the selection stays";
    }
}

TEST(FindInChapter, FindAndFindAgainWalkTheHitsAndStartOver)
{
    ScriptedAnswerer answers;
    // The number picks the chapter shown, here the last of the three, which opens with "HARBOUR".
    HarbourStudio s(2);
    // Whole word at the very start of the chapter.
    answers.then(find(QStringLiteral("HARBOUR"), true, true));
    s.tools().actFindFindInDocumentExecute();
    EXPECT_EQ(s.editor().SelStart(), 0);
    EXPECT_EQ(s.editor().SelText(), "HARBOUR");
    // The default passed is false, so true can only come from a value the search has already
    // written to disk.
    EXPECT_TRUE(settingsOnDisk(s.w.prefs()).ReadBool("Dialogs", "Search_SearchMatchCase", false));

    // A text that is not there leaves the selection.
    s.editor().SetSelStart(5);
    // The selection from 5 to 8 is made by hand, so that a failed search which collapses or moves
    // it is seen in either the start or the length.
    s.editor().SetSelLength(3);
    answers.then(find(QStringLiteral("lighthouse"), false, false));
    s.tools().actFindFindInDocumentExecute();
    // Only the end of the message is compared, here and in the other tests; what stands before it
    // is left open.
    EXPECT_TRUE(s.message().endsWith(QStringLiteral("No instances of [lighthouse] found!")));
    EXPECT_EQ(s.editor().SelStart(), 5);
    EXPECT_EQ(s.editor().SelLength(), 3);

    // Any case, whole words: six hits, then the message and back to the top.
    answers.then(find(QStringLiteral("harbour"), false, true));
    s.tools().actFindFindInDocumentExecute();
    // The Find itself gives the first entry and the six repeats the rest, seven in all: entries 0
    // to 5 are the hits in text order, and entry 6 is where the caret lands once there are no
    // more.
    std::vector<int> hits = {s.editor().SelStart()};
    for (int i = 0; i < 6; ++i) {
        s.tools().actFindFindAgainExecute();
        hits.push_back(s.editor().SelStart());
    }
    const QString text = s.editor().toPlainText();
    EXPECT_TRUE(std::is_sorted(hits.begin(), hits.begin() + 6));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(text.mid(hits[static_cast<std::size_t>(i)], 7).toLower(), QStringLiteral("harbour"));
    EXPECT_EQ(hits[6], 0) << "after the last hit the caret goes to the first character";
    EXPECT_TRUE(s.message().endsWith(QStringLiteral("No more instances of [harbour] found!")));
    s.tools().actFindFindAgainExecute();
    EXPECT_EQ(s.editor().SelStart(), hits[0]) << "and the next Find Again starts over at the first hit";
    // The chapter opens with "HARBOUR", which matches in any case, so the start alone cannot tell
    // the first hit from a bare caret at 0. The length of 7 shows that a word is really selected.
    EXPECT_EQ(s.editor().SelLength(), 7);
    // An answer left in the queue would mean that a command did not ask when it should have, so
    // the tests end by checking that the script is used up.
    EXPECT_TRUE(answers.allAnswered());
}

// Guards the point where a repeated search resumes. The first hit covers 0 and 1, so the next
// search has to look from 2; resuming one character later would skip that hit and give 4 straight
// away.
TEST(FindInChapter, FindAgainFindsAHitRightBehindThePreviousOne)
{
    ScriptedAnswerer answers;
    HarbourStudio s(1);
    s.editor().SetText("hahaha ho");
    answers.then(find(QStringLiteral("ha"), false, false));
    s.tools().actFindFindInDocumentExecute();
    std::vector<int> hits = {s.editor().SelStart()};
    for (int i = 0; i < 2; ++i) {
        s.tools().actFindFindAgainExecute();
        hits.push_back(s.editor().SelStart());
    }
    EXPECT_EQ(hits, (std::vector<int>{0, 2, 4}));
    EXPECT_TRUE(answers.allAnswered());
}

// The quick box searches from the caret and does not wrap. The chapter does hold "harbour", so an
// empty selection with the caret at the end shows that the search did not go round to the top;
// from position 0 the same box finds its word.
TEST(FindInChapter, QuickFindBoxAtTheEndOnlyEmptiesTheBox)
{
    ScriptedAnswerer answers;
    HarbourStudio s(1);
    s.editor().SetSelStart(s.editor().TextLength());
    s.tools().txtQSearch->setText(QStringLiteral("harbour"));
    s.tools().txtQSearchButtonClick();
    EXPECT_TRUE(s.tools().txtQSearch->text().isEmpty());
    EXPECT_EQ(s.editor().SelLength(), 0);

    s.editor().SetSelStart(0);
    s.tools().txtQSearch->setText(QStringLiteral("quiet"));
    s.tools().txtQSearchButtonClick();
    EXPECT_EQ(s.editor().SelText(), "quiet");
}

// One editor serves each row, so text, caret and modified flag are set afresh before the command
// runs. The caret matters even with Replace All, because the pass goes from there to the end and
// does not come back for what lies before.
TEST(ReplaceInChapter, WholeWordsOnlyAndEachPassEndsAfterTheInsertedText)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    struct Case {
        const char* name;
        std::string text;
        int caret;
        bool matchCase, all, whole;
        QString term, with;
        std::string expected;
    };
    // In the third row the caret at 9 stands right before the second "port", so that one and the
    // last change while the one at 0 stays. In the last row the inserted text holds the search
    // term itself: the pass must go on behind the insertion, or it would find its own output again
    // and never end.
    const Case cases[] = {
        {"all, any case, not inside longer words", "Port and PORT near portside, port.", 0, false, true, true,
         QStringLiteral("port"), QStringLiteral("dock"), "dock and dock near portside, dock."},
        {"match case", "Port and PORT and port.", 0, true, true, true, QStringLiteral("port"), QStringLiteral("dock"),
         "Port and PORT and dock."},
        {"from the caret leaves earlier ones", "port one port two port", 9, true, true, false, QStringLiteral("port"),
         QStringLiteral("dock"), "port one dock two dock"},
        {"one replacement without Replace All", "port port", 0, true, false, true, QStringLiteral("port"),
         QStringLiteral("dock"), "dock port"},
        {"a replacement holding the word ends after one pass", "port and port", 0, true, true, true,
         QStringLiteral("port"), QStringLiteral("port of call"), "port of call and port of call"},
    };
    for (const Case& c : cases) {
        s.editor().SetText(c.text);
        s.editor().SetSelStart(c.caret);
        // Cleared before each replacement, since setting up the text or the row before may have
        // left the flag on and the check below would then prove nothing.
        s.w.work().SetModified(false);
        answers.then(replace(c.term, c.with, c.matchCase, c.all, c.whole));
        s.tools().actFindSearchandReplaceInDocumentExecute();
        EXPECT_EQ(s.editor().Text(), c.expected) << c.name;
        EXPECT_TRUE(s.w.work().IsModified()) << c.name;
    }
    EXPECT_EQ(s.w.work().LastReplace, "port of call");
    EXPECT_TRUE(settingsOnDisk(s.w.prefs()).ReadBool("Dialogs", "Search_WholeDocument", false));

    // Cancel still marks the work modified.
    s.w.work().SetModified(false);
    // An answer of 0 closes the dialog without accepting it.
    answers.then(0);
    s.tools().actFindSearchandReplaceInDocumentExecute();
    EXPECT_TRUE(s.w.work().IsModified());
}

// One search window is reused for the whole table, so each search must replace the results of the
// last instead of adding to them. The counts are chapters, not occurrences: "harbour" occurs
// several times in the last chapter, which is still one row.
TEST(SearchAllChapters, ListsEveryChapterHoldingTheTermAndRemembersIt)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    TfrmDLGSearchDocument window(s.tools().searchDocumentLinks());
    struct Case {
        QString term;
        bool ignoreCase, wholeWord;
        int results;
    };
    const Case cases[] = {
        {QStringLiteral("harbour"), false, true, 3},
        {QStringLiteral("harbour"), false, true, 3},    // the same term again
        {QStringLiteral("quiet"), false, true, 1},
        {QStringLiteral("HARBOUR"), false, true, 1},
        {QStringLiteral("Harbour"), true, true, 3},
        {QStringLiteral("harbourmast"), false, false, 1},
        {QStringLiteral("harbourmast"), false, true, 0}, // inside a longer word
    };
    for (const Case& c : cases) {
        window.setTerm(c.term);
        // The options are rows of a check list and are addressed by position: 0 ignores case, 1
        // asks for whole words. Reordering the list in the window would silently swap them here.
        window.lbOptions->item(0)->setCheckState(c.ignoreCase ? Qt::Checked : Qt::Unchecked);
        window.lbOptions->item(1)->setCheckState(c.wholeWord ? Qt::Checked : Qt::Unchecked);
        window.btnSearchClick();
        EXPECT_EQ(window.lvResults->topLevelItemCount(), c.results) << S(c.term);
        // The main window's own result list must show the same chapters as the search window.
        EXPECT_EQ(s.w.ui.lvQuickSearch->topLevelItemCount(), c.results) << S(c.term);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Search Entire Document (%1) results").arg(c.results));
    }
    TStrings mru;
    settingsOnDisk(s.w.prefs()).ReadNumberedList("SearchMRU", mru);
    // Seven searches leave three entries: the repeat of "harbour", "HARBOUR" and "Harbour" fold
    // into the first, and the two searches for "harbourmast" into one.
    EXPECT_EQ(mru, (TStrings{"harbour", "harbourmast", "quiet"})) << "sorted, each once whatever its case";

    // The term and options are remembered when the window closes.
    auto* closing = new TfrmDLGSearchDocument(s.tools().searchDocumentLinks());
    // No search is run in this window, so what is found on disk below was written by closing it.
    closing->setTerm(QStringLiteral("quay"));
    closing->lbOptions->item(0)->setCheckState(Qt::Checked);
    closing->close();
    const TBigIniFile settings = settingsOnDisk(s.w.prefs());
    EXPECT_EQ(settings.ReadString("Dialogs", "GlobalSearchDialog_SearchTerm", ""), "quay");
    EXPECT_TRUE(settings.ReadBool("Dialogs", "GlobalSearchDialog_IgnoreCase", false));
    TfrmDLGSearchDocument reopened(s.tools().searchDocumentLinks());
    EXPECT_EQ(reopened.txtSearch->currentText(), QStringLiteral("quay"));
    // Still three: "quay" is remembered as the last term but was never searched for, so it did not
    // join the history.
    EXPECT_EQ(reopened.txtSearch->count(), 3);

    // A result opens its chapter.
    window.lvResults->clear();
    window.setTerm(QStringLiteral("quiet"));
    window.btnSearchClick();
    // The handler is called directly and is given no row, so the row to open is made the current
    // one first.
    window.lvResults->setCurrentItem(window.lvResults->topLevelItem(0));
    window.lvResultsDblClick();
    EXPECT_EQ(s.w.CurrentChapterIndex, 1);
}

// Compares text as it reads instead of code unit by code unit. An accent may be a separate mark in
// the chapter and part of the letter in the term, and a sharp s matches "SS" when case is ignored,
// so a match in the text can differ in length from the term. Do not derive the end of a hit from
// the length of the term.
TEST(SearchAllChapters, FindsTermsOfEveryScriptAsTheyRead)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    s.w.work().Chapters->SetChapterText(kArrival, "\u0397 \u03A3\u03BF\u03C6\u03AF\u03B1 \u03BC\u03B9\u03BB\u03AC. "
                                                  "\u0401\u043B\u043A\u0430.");
    s.w.work().Chapters->SetChapterText(kMiddle, "Un cafe\u0301 noir. \u6642\u8A08\u306F\u4E09\u6642\u5341\u4E00\u5206\u306B"
                                                 "\u6B62\u307E\u3063\u305F\u3002");
    s.w.work().Chapters->SetChapterText(kEnding, "Die Stra\u00DFe.");
    TfrmDLGSearchDocument window(s.tools().searchDocumentLinks());
    const struct {
        QString term;
        bool ignoreCase, wholeWord;
        int results;
    } cases[] = {
        {QStringLiteral("\u03C3\u03BF\u03C6\u03AF\u03B1"), true, true, 1},
        {QStringLiteral("\u03C3\u03BF\u03C6\u03AF\u03B1"), false, true, 0},
        {QStringLiteral("\u0451\u043B\u043A\u0430"), true, false, 1},
        {QStringLiteral("caf\u00E9"), false, true, 1},   // the accent typed as one character
        {QStringLiteral("cafe"), true, false, 0},         // not the letter without it
        {QStringLiteral("\u4E09\u6642"), false, true, 1}, // a word in a script written without spaces
        {QStringLiteral("STRASSE"), true, true, 1},
    };
    for (const auto& c : cases) {
        window.setTerm(c.term);
        window.lbOptions->item(0)->setCheckState(c.ignoreCase ? Qt::Checked : Qt::Unchecked);
        window.lbOptions->item(1)->setCheckState(c.wholeWord ? Qt::Checked : Qt::Unchecked);
        window.btnSearchClick();
        EXPECT_EQ(window.lvResults->topLevelItemCount(), c.results) << S(c.term);
    }
}

// An editable combo box normally completes what is typed from its list without regard to case, so
// "Mira" could turn back into the "mira" of the history. The two chapters differ only in that
// capital, which makes the chapter found tell which spelling was really searched for.
TEST(SearchAllChapters, SearchesForTheTermAsTypedThoughTheHistoryHoldsItInAnotherCase)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    s.w.work().Chapters->SetChapterText(kArrival, "mira said nothing.");
    s.w.work().Chapters->SetChapterText(kMiddle, "Mira said nothing.");
    TfrmDLGSearchDocument window(s.tools().searchDocumentLinks());
    window.lbOptions->item(0)->setCheckState(Qt::Unchecked);
    window.lbOptions->item(1)->setCheckState(Qt::Checked);
    window.setTerm(QStringLiteral("mira"));
    window.btnSearchClick();
    // This first search puts "mira" into the history; without it the typing below would have
    // nothing to clash with.
    ASSERT_EQ(window.lvResults->topLevelItemCount(), 1);

    window.show();
    window.activateWindow();
    QLineEdit* typed = window.txtSearch->lineEdit();
    typed->setFocus();
    typed->clear();
    // Keys are sent one by one because setTerm would bypass the line edit's completion, which is
    // the step that might change the case.
    QTest::keyClicks(typed, QStringLiteral("Mira"));
    QTest::keyClick(typed, Qt::Key_Return);
    window.tmrUpateTimer(); // as the window's timer does while the writer types
    window.btnSearch->click();
    EXPECT_EQ(window.txtSearch->currentText(), QStringLiteral("Mira"));
    EXPECT_EQ(s.w.work().LastSearch, "Mira");
    // Fatal on failure, because the next line reads the first row and there would be none to read.
    ASSERT_EQ(window.lvResults->topLevelItemCount(), 1);
    // Column 2 of a result row holds the identifier of the chapter, not its visible title.
    EXPECT_EQ(window.lvResults->topLevelItem(0)->text(2), QString::fromStdString(kMiddle));
}

// Replaces across the work while one chapter is open, and checks both the stored paragraphs and
// the text put together from them. The new term contains the old one, so a paragraph run through
// twice would show "harbour town town".
TEST(ReplaceAllChapters, CountsEveryReplacementAndItsChaptersAndLeavesTheWriterWhereTheyWere)
{
    ScriptedAnswerer answers;
    HarbourStudio s(1);
    // Noted before the command, since the replacement fills the quick search list and must not
    // bring its page to the front.
    const int page = s.w.ui.pcProject->currentIndex();
    s.editor().SetSelStart(16); // before "quiet" in "The harbour was quiet."
    answers.then(replace(QStringLiteral("harbour"), QStringLiteral("harbour town"), true, true, true));
    s.tools().actFindSearchAndReplaceInEntireDocumentExecute();
    // Arrival 2, Middle 1 (not "harbourmaster"), Ending 4 (not "HARBOUR" nor "Harbour").
    EXPECT_TRUE(s.message().endsWith(
        QStringLiteral("[harbour] Found and replaced with [harbour town] - (7) times in 3 chapters.")))
        << S(s.message());
    // Each paragraph is stored under its own number counted from 1, so key "2" is the second line
    // of the chapter. It must stay as it was, for "harbour" is only part of a longer word there.
    EXPECT_EQ(s.w.work().ProjectIni->ReadString(kMiddle + "_Content", "2", ""), "Nobody saw the harbourmaster.");
    EXPECT_EQ(s.w.work().ProjectIni->ReadString(kEnding + "_Content", "1", ""),
              "HARBOUR lights went out, harbour town by harbour town.");
    EXPECT_EQ(s.w.work().ProjectIni->ReadString(kArrival + "_Content", "4", ""), "The harbour town slept.");
    EXPECT_EQ(s.w.work().Chapters->GetChapterText(kMiddle), "The harbour town was quiet.\r\nNobody saw the harbourmaster.\r\n");
    // The expected first line is 54 characters long; the cut leaves the rest of the chapter out of
    // the comparison.
    EXPECT_EQ(s.w.work().Chapters->GetChapterText(kEnding).substr(0, 54), "HARBOUR lights went out, harbour town by harbour town.");
    EXPECT_EQ(s.w.ui.lvQuickSearch->topLevelItemCount(), 3);
    // The writer stays in the chapter they were writing, at the same place in the text, and the
    // left pane keeps its page.
    EXPECT_EQ(s.w.CurrentChapterIndex, 1);
    EXPECT_EQ(s.editor().Lines().front(), "The harbour town was quiet.");
    // The one replacement before the caret makes the text five characters longer ("harbour" 7,
    // "harbour town" 12), so the caret has to move from 16 to 21 to stay in front of the same
    // word.
    EXPECT_EQ(s.editor().SelStart(), 21) << "still before \"quiet\"";
    EXPECT_EQ(s.w.ui.pcProject->currentIndex(), page);
    EXPECT_NE(s.w.ui.pcProject->currentWidget(), s.w.ui.tsQuickSearchView);
    EXPECT_TRUE(s.w.work().IsModified());
    // The periodic update is run by hand, so that the state of the project list is the one the
    // writer would meet after the command.
    s.w.tmrUpdateControlsTimer();
    EXPECT_TRUE(s.w.ui.lvProject->isEnabled());
    EXPECT_EQ(settingsOnDisk(s.w.prefs()).ReadString("Dialogs", "GlobalSearchDialog_ReplaceTerm", ""), "harbour town");

    answers.then(replace(QStringLiteral("lighthouse"), QStringLiteral("beacon"), true, true, true));
    s.tools().actFindSearchAndReplaceInEntireDocumentExecute();
    EXPECT_TRUE(s.message().endsWith(QStringLiteral("[lighthouse] Not found to replace with [beacon]")));
    // A search without a hit empties the list; the three chapters of the replacement before must
    // not linger.
    EXPECT_EQ(s.w.ui.lvQuickSearch->topLevelItemCount(), 0);
    EXPECT_EQ(s.w.work().Chapters->GetChapterText(kMiddle), "The harbour town was quiet.\r\nNobody saw the harbourmaster.\r\n");
    EXPECT_TRUE(answers.allAnswered());
}

// A chapter marked posted, or out with the editor, is read-only: the replacement across the work
// leaves its text as it is (the shown one in the editor too) and says how many such chapters
// holding the term it left, in a box where the whole message reads (the status line cuts it).
TEST(ReplaceAllChapters, LeavesReadOnlyChaptersAsTheyAreAndSaysHowMany)
{
    ScriptedAnswerer answers;
    HarbourStudio s(1);
    // Kept before anything is marked, to compare with afterwards. The last chapter is checked in
    // its stored form as well as in its assembled text, so a change in either is noticed.
    const std::string middle = s.w.work().Chapters->GetChapterText(kMiddle);
    const std::string ending = s.w.work().Chapters->GetChapterText(kEnding);
    const std::string endingStored = s.w.work().ProjectIni->ReadString(kEnding + "_Content", "1", "");
    // The two marks take different routes: the chapter shown is marked through its panel, which
    // also locks the editor, while the last one is marked straight in the project file and is
    // never opened.
    s.w.chapters().panel().chkChapter_WithEditor->setChecked(true); // the chapter shown
    s.w.work().ProjectIni->WriteBool(kEnding, "Posted", true);
    ASSERT_TRUE(s.editor().isReadOnly());

    // The second answer closes the message box that reports the chapters left alone; a replacement
    // without such chapters asks nothing after its dialog.
    answers.then(replace(QStringLiteral("harbour"), QStringLiteral("harbour town"), true, true, true)).then(1);
    s.tools().actFindSearchAndReplaceInEntireDocumentExecute();
    // Without the marks the same replacement makes 7 changes in 3 chapters. One in the middle
    // chapter and four in the last are held back, which leaves 2 in 1, and the wording follows the
    // number: "1 chapter" but "2 read-only chapters".
    const QString replaced = QStringLiteral("[harbour] Found and replaced with [harbour town] - (2) times in 1 chapter. "
                                            "2 read-only chapters (posted or out with the editor) were left as they are.");
    EXPECT_TRUE(s.message().endsWith(replaced)) << S(s.message());
    EXPECT_EQ(answers.texts().back(), replaced);
    EXPECT_EQ(s.w.work().ProjectIni->ReadString(kArrival + "_Content", "4", ""), "The harbour town slept.");
    EXPECT_EQ(s.w.work().Chapters->GetChapterText(kMiddle), middle);
    EXPECT_EQ(s.editor().Lines().front(), "The harbour was quiet.");
    EXPECT_EQ(s.w.work().Chapters->GetChapterText(kEnding), ending);
    EXPECT_EQ(s.w.work().ProjectIni->ReadString(kEnding + "_Content", "1", ""), endingStored);
    // The list shows only the chapter that was changed, not the ones that hold the term and were
    // left.
    EXPECT_EQ(s.w.ui.lvQuickSearch->topLevelItemCount(), 1);

    // Found in read-only chapters only: nothing replaced, and the writer is told why.
    answers.then(replace(QStringLiteral("harbourmaster"), QStringLiteral("pilot"), true, true, true)).then(1);
    s.tools().actFindSearchAndReplaceInEntireDocumentExecute();
    const QString notReplaced = QStringLiteral("[harbourmaster] Not replaced with [pilot]: found only in read-only "
                                               "chapters. 1 read-only chapter (posted or out with the editor) was left as it is.");
    EXPECT_TRUE(s.message().endsWith(notReplaced)) << S(s.message());
    EXPECT_EQ(answers.texts().back(), notReplaced);
    EXPECT_EQ(s.w.work().Chapters->GetChapterText(kMiddle), middle);
    EXPECT_TRUE(answers.allAnswered());
}

// The remembered term opens selected, as in every find window: the name typed replaces it rather
// than being added to it.
TEST(ReplaceAllChapters, OpensWithTheRememberedTermSelectedForTyping)
{
    ScriptedAnswerer answers;
    HarbourStudio s(1);
    {
        TBigIniFile& settings = s.w.prefs().SettingsIni();
        // The replace dialog takes its first term from the same setting that the Global Search
        // window writes when it closes, so planting it here stands for an earlier search.
        settings.WriteString("Dialogs", "GlobalSearchDialog_SearchTerm", "Elin");
        settings.UpdateFile();
    }
    s.editor().SetSelStart(0);
    QString selected, focused, typed;
    // This answer runs while the command waits for its dialog. It captures the locals by
    // reference, which works because they outlive the command, and the checks on them come after
    // it has returned.
    answers.then([&](platform::ModalRequest& req) {
        auto* dlg = static_cast<TfrmDLGReplace*>(req.dialog);
        dlg->show();
        dlg->activateWindow();
        // A widget gets the focus only once its window is active, so asking for the focus widget
        // any earlier could give none.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg));
        selected = dlg->txtSearchText->selectedText();
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        // The keys go to whatever has the focus, not to a named field, as they would for a writer
        // who starts typing at once. Were the old term not selected, the result would be the two
        // names run together.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Anselme"));
        typed = dlg->txtSearchText->text();
        return platform::ModalAnswer{0, {}};
    });
    s.trigger("actFindSearchAndReplaceInEntireDocument");
    EXPECT_EQ(focused, QStringLiteral("txtSearchText"));
    EXPECT_EQ(selected, QStringLiteral("Elin"));
    EXPECT_EQ(typed, QStringLiteral("Anselme"));
    EXPECT_TRUE(answers.allAnswered());
}

// Three hits in the open chapter and two in the last make the 5 in 2 chapters. The open chapter's
// text is set in the editor and not written to the store by the test, so the count also shows that
// the replacement works on what the editor holds.
TEST(ReplaceAllChapters, RenamingACharacterReachesHisPossessives)
{
    ScriptedAnswerer answers;
    HarbourStudio s(0);
    s.editor().SetText("Anselme's boat drifted. Anselme rowed after it, Anselme\u2019s oars creaking.");
    s.w.work().Chapters->SetChapterText(kEnding, "'Anselme,' she called. Don't wait for Anselme'll-be-late.\r\n");
    answers.then(replace(QStringLiteral("Anselme"), QStringLiteral("Bertrand"), true, true, true));
    s.tools().actFindSearchAndReplaceInEntireDocumentExecute();
    EXPECT_EQ(s.editor().Text(), "Bertrand's boat drifted. Bertrand rowed after it, Bertrand\u2019s oars creaking.");
    EXPECT_EQ(s.w.work().Chapters->GetChapterText(kEnding), "'Bertrand,' she called. Don't wait for Bertrand'll-be-late.\r\n");
    EXPECT_TRUE(s.message().endsWith(QStringLiteral("[Anselme] Found and replaced with [Bertrand] - (5) times in 2 chapters.")))
        << S(s.message());
}

// An apostrophe is a border only before certain endings: "'s", "'ll", "'d" and "'re" leave the
// word before them whole, while "n't" and the apostrophe inside a name do not. The border works
// one way: the name before "'s" is a word, the "s" after it is not. A term that includes the
// ending still matches as a whole.
TEST(EditorSearch, AWholeWordEndsAtAPossessiveOrContractionButNotInsideAWord)
{
    TChapterEditor editor;
    struct Case {
        const char* text;
        const char* word;
        int hit;
    };
    const Case cases[] = {
        {"Anselme's hat", "Anselme", 0},
        {"Anselme\u2019s hat", "Anselme", 0},
        {"Anselme'll come; Anselme'd go", "Anselme", 0},
        {"'Anselme,' she said", "Anselme", 1},
        {"she said 'Anselme'", "Anselme", 10},
        {"we're here", "we", 0},
        {"don't", "don", -1},          // "n't" joins its word
        {"O'Neil came", "Neil", -1},   // so does an apostrophe inside a name
        {"Anselme's", "s", -1},        // an ending is no word of its own
        {"Anselmes", "Anselme", -1},
        {"Anselme's", "Anselme's", 0},
    };
    for (const Case& c : cases) {
        editor.SetText(c.text);
        EXPECT_EQ(editor.Search(c.word, 0, -1, {true, true}).Start, c.hit) << c.text << " / " << c.word;
    }
}

namespace {

// Runs Find from the top of a text and tells whether it selected the term. The comparison is
// exact, so the term must be written as it stands in the text, and an empty selection counts as a
// miss. Each call queues one answer and expects the command to use it.
bool findsWithCtrlF(ScriptedAnswerer& answers, HarbourStudio& s, const std::string& text, const std::string& term,
                    bool wholeWord)
{
    s.editor().SetText(text);
    s.editor().SetSelStart(0);
    answers.then(find(Q(term), true, wholeWord));
    s.tools().actFindFindInDocumentExecute();
    return s.editor().SelLength() > 0 && s.editor().SelText() == term;
}

} // namespace

// Every command that looks for a whole word reads the same rule: the mention check, Global Search,
// Find, the spelling page's Replace All and the capitals of names.
TEST(WholeWordRule, IsOneInMentionsGlobalSearchFindSpellingAndCapitals)
{
    // The last field says whether the word stands on its own in the text, and the commands below
    // must agree on it. An underscore separates ("Mira_x" holds the word) while a digit joins
    // ("Mira2" does not), and in scripts written without spaces a word may stand directly against
    // its neighbours.
    const struct {
        const char* text;
        const char* word;
        bool stands;
    } cases[] = {
        {"She said \u00ABMira\u00BB twice.", "Mira", true},
        {"\u201EMira\u201C, rief er.", "Mira", true},
        {"A name (Mira) in brackets.", "Mira", true},
        {"Then Mira\u2014gone.", "Mira", true},
        {"Only Mira\u2026", "Mira", true},
        {"It was Mira's coat.", "Mira", true},
        {"It was Mira\u2019s coat.", "Mira", true},
        {"She said _Mira_ twice.", "Mira", true},
        {"The file Mira_x was gone.", "Mira", true},
        {"I don't know.", "don", false},
        {"Agent Mira2 left.", "Mira", false},
        {"JoAnn said so.", "Ann", false},
        {"The tomcat slept.", "cat", false},
        {"We met Miranda.", "Mira", false},
        {"\u79C1\u306FMira\u3067\u3059", "Mira", true},
        {"\u6642\u8A08\u306F\u4E09\u6642\u5341\u4E00\u5206", "\u4E09\u6642", true},
        {"\u0E09\u0E31\u0E19\u0E44\u0E1B\u0E01\u0E23\u0E38\u0E07\u0E40\u0E17\u0E1E\u0E40\u0E21\u0E37\u0E48\u0E2D",
         "\u0E01\u0E23\u0E38\u0E07\u0E40\u0E17\u0E1E", true},
    };
    ScriptedAnswerer answers;
    HarbourStudio s;
    TfrmDLGSearchDocument window(s.tools().searchDocumentLinks());
    TProofing& proof = s.w.chapters().proofing();
    for (const auto& c : cases) {
        const std::string text = c.text, word = c.word;
        TElementNames names;
        names.FirstName = word;
        EXPECT_EQ(ElementMentioned(TElementKind::Character, names, text), c.stands) << "mention: " << text;

        onlyChapter(s, text);
        // The search counts chapters, so a word that stands gives exactly one result.
        EXPECT_EQ(globalSearchResults(window, word, true), c.stands ? 1 : 0) << "Global Search: " << text;

        EXPECT_EQ(findsWithCtrlF(answers, s, text, word, true), c.stands) << "Find: " << text;

        // The text is set again before each command that changes it, since the one before may have
        // altered it. Success is judged by any change at all, so the replacement has to differ
        // from each word in the table.
        s.editor().SetText(text);
        proof.txtToReplace->setText(Q(word));
        proof.txtToReplaceWith->setText(QStringLiteral("zed"));
        s.trigger("actProofingSpellReplaceAll");
        EXPECT_EQ(s.editor().Text() != text, c.stands) << "spelling Replace All: " << text << " gave " << s.editor().Text();

        // Capitals of names: the text in small letters gains the name's capital where it stands.
        const QString lower = Q(text).toLower();
        // A text that is the same in small and capital letters has no case to restore, so this
        // check cannot apply. It ends the row and therefore has to stay the last of the five.
        if (lower == Q(text).toUpper())
            continue;
        s.editor().SetText(S(lower));
        TBigIniFile& settings = s.w.prefs().SettingsIni();
        settings.WriteNumberedList("NamesCapital", {word});
        // Written out before the command is triggered, so that it meets the list with this row's
        // word.
        settings.UpdateFile();
        s.trigger("actProofingCapNames");
        EXPECT_EQ(Q(s.editor().Text()) != lower, c.stands) << "capitals: " << text << " gave " << s.editor().Text();
    }
    EXPECT_TRUE(answers.allAnswered());
}

// A match begins and ends where a character the reader sees does: no flag made of the halves of
// two, no child out of a family of joined emoji, no letter without the vowel sign it carries.
TEST(CharacterRule, EverySearchAndReplaceKeepsTheCharactersTheReaderSees)
{
    // A flag is a pair of regional letters: Germany is D E and Sweden is S E, so side by side they
    // read D E S E, with Spain's E S in the middle. That pair is made of two halves and must not
    // match. In the family the child is the last of three emoji held together by joiners.
    const std::string spain = "\U0001F1EA\U0001F1F8", france = "\U0001F1EB\U0001F1F7";
    const std::string germany = "\U0001F1E9\U0001F1EA", sweden = "\U0001F1F8\U0001F1EA";
    const std::string family = "\U0001F469\u200D\U0001F469\u200D\U0001F467";
    const struct {
        const char* name;
        std::string text, term, with;
        bool found;
        std::string after; // the text after Replace All
    } cases[] = {
        {"a flag across two", "Flags " + germany + sweden + " here", spain, france, false, ""},
        {"a flag of its own", "Flags " + spain + germany + " here", spain, france, true,
         "Flags " + france + germany + " here"},
        {"a child inside a family", "We " + family + " three", "\U0001F467", "X", false, ""},
        {"a thumb without its skin tone", "Ok \U0001F44D\U0001F3FD", "\U0001F44D", "X", false, ""},
        {"a Thai consonant without its vowel", "\u0E01\u0E34\u0E19", "\u0E01", "\u0E02", false, ""},
        {"a Thai consonant alone", "\u0E01 \u0E01\u0E34", "\u0E01", "\u0E02", true, "\u0E02 \u0E01\u0E34"},
        {"a Devanagari consonant without its vowel sign", "\u0915\u093F \u0915\u093F", "\u0915", "X", false, ""},
        {"Hangul letters of one syllable", "\u1100\u1161\u11A8 \uB098", "\uAC00", "X", false, ""},
    };
    ScriptedAnswerer answers;
    HarbourStudio s;
    TfrmDLGSearchDocument window(s.tools().searchDocumentLinks());
    for (const auto& c : cases) {
        // Rows that must not match leave the expected text empty; for them the text has to come
        // back unchanged.
        const std::string after = c.found ? c.after : c.text;
        TElementNames place;
        place.Name = c.term;
        EXPECT_EQ(ElementMentioned(TElementKind::Location, place, c.text), c.found) << c.name << ": mention";
        onlyChapter(s, c.text);
        // Run with and without whole words, because the border of a visible character holds
        // whatever option is chosen.
        for (const bool whole : {false, true})
            EXPECT_EQ(globalSearchResults(window, c.term, whole), c.found ? 1 : 0) << c.name << ": Global Search";
        for (const bool whole : {false, true})
            EXPECT_EQ(findsWithCtrlF(answers, s, c.text, c.term, whole), c.found) << c.name << ": Find";

        // Ctrl+H, Replace All over the chapter shown.
        s.editor().SetText(c.text);
        answers.then(replace(Q(c.term), Q(c.with), true, true, true));
        s.tools().actFindSearchandReplaceInDocumentExecute();
        EXPECT_EQ(s.editor().Text(), after) << c.name << ": Replace All";

        // Replace across the work, in a chapter not shown.
        s.editor().SetText("-");
        s.w.work().Chapters->SetChapterText(kEnding, c.text + "\r\n");
        answers.then(replace(Q(c.term), Q(c.with), true, true, true));
        s.tools().actFindSearchAndReplaceInEntireDocumentExecute();
        EXPECT_EQ(s.w.work().Chapters->GetChapterText(kEnding), after + "\r\n") << c.name << ": global Replace";
    }
    EXPECT_TRUE(answers.allAnswered());
}
