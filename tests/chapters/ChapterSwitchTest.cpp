/*
 * Checks what happens when another chapter is selected: the one shown is committed to the project
 * file and the in-memory store, then the selected one fills the editor, the panel, the header and
 * the counts. The switch is driven by show(n) or a key in the list, and SaveCurrentChapter makes
 * the commit without showing anything else. File and store are both read because they must hold
 * the same text. CurrentChapterIndex is the shown row, or -1 for none, and while EditorBusy is set
 * neither switch nor commit does anything. Timers are stopped or their handlers called directly,
 * so a test decides when the remembered chapter appears and when counts are refreshed.
 */
#include "ChapterWindowSupport.h"
#include "harness/ElementListRows.h"

#include "window/HeaderBar.h"
#include "window/uNotify.h"
#include "reports/Achievements.h"
#include "reports/ReportsFront.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChapterPanel.h"
#include "work/ChapterStore.h"
#include "chapters/ChapterTools.h"
#include "chapters/Proofing.h"
#include "core/WordLists.h"
#include "platform/ShortDate.h"
#include "projects/ListRows.h"
#include "window/WriterLabel.h"
#include "window/DateBox.h"

#include <QTest>
#include <QTimer>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QStackedWidget>
#include <QMouseEvent>
#include <QSplitter>

#include <functional>

namespace {

// The second chapter sets status, rating, posted, an export option, a colour and a caret position
// that the first lacks, so a value wrongly carried over in either direction shows up. The two
// lines of the first also exercise the line breaks.
std::vector<TTestChapter> twoChapters()
{
    return {{testGuid(1), {"Alpha line one.", "Alpha line two."}, "Title=Alpha\r\nSummary=About alpha\r\n"},
            {testGuid(2), {"Beta text here."},
             "Title=Beta\r\nSummary=About beta\r\nRating01=7\r\nStatus=3\r\nPosted=1\r\nExport_ForceRaw=1\r\n"
             "Color=clRed\r\nCurrentPos=5\r\n"}};
}

} // namespace

// One full switch, checked in three parts: what the commit wrote for the chapter left, what the
// window shows for the one entered, and that the window is usable again afterwards.
TEST(ChapterSwitch, CommitsTheShownChapterAndShowsTheSelectedOne)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(twoChapters()));
    s.show(0);
    ASSERT_EQ(s.w.CurrentChapterIndex, 0);
    EXPECT_EQ(s.w.ui.rtfEditor->Text(), "Alpha line one.\nAlpha line two.");
    EXPECT_EQ(s.panel().txtChapter_Summary->text(), QStringLiteral("About alpha"));
    EXPECT_EQ(s.w.ui.tsChapterTitle->text(), QStringLiteral("Alpha"));
    // Read before the edits, because filling the panel goes through the same controls the author
    // uses and must not count as a change.
    EXPECT_FALSE(s.w.work().IsModified()) << "showing a chapter changes nothing";

    // The author edits text and properties of the shown chapter.
    s.w.ui.rtfEditor->SetText("She said \xE2\x80\x9Chello\xE2\x80\x9D \xE2\x80\x94 then left.");
    // One control of each kind is changed: line edit, drop-down, number box, check list, text box
    // and date box, as each has its own way into the record.
    s.panel().txtChapter_Summary->setText(QStringLiteral("Rewritten summary"));
    s.panel().cboChapter_Status->setCurrentIndex(2);
    s.panel().sbRating[2]->setValue(9);
    s.panel().txtChapter_Goal->setText(QStringLiteral("Escape"));
    s.panel().lbChapter_ExportOptions->item(3)->setCheckState(Qt::Checked);
    s.panel().memChapter_Notes->setPlainText(QStringLiteral("note one\nnote two"));
    s.panel().deChapter_Starts->setDate(QDate(2024, 5, 1));
    // This single call does both halves, the commit of the first chapter and the loading of the
    // second.
    s.show(1);

    const std::string a = testGuid(1);
    EXPECT_EQ(s.ondisk(a + "_Content", "1"), "She said \"hello\" - then left.") << "straightened and on disk";
    // The store holds the same text as the file, with each line closed by a carriage return and
    // line feed.
    EXPECT_EQ(s.w.work().Chapters->GetChapterText(a), "She said \"hello\" - then left.\r\n");
    EXPECT_EQ(s.ondisk(a, "Summary"), "Rewritten summary");
    EXPECT_EQ(s.ondisk(a, "Status"), "2");
    // The boxes are numbered from 0 and the keys from 01, so sbRating[2] is stored as Rating03.
    EXPECT_EQ(s.ondisk(a, "Rating03"), "9");
    EXPECT_EQ(s.ondisk(a, "Goal_Goal"), "Escape");
    EXPECT_EQ(s.ondisk(a, "Export_DisableZiza"), "1");
    EXPECT_EQ(s.ondisk(a, "Chapter_Start"), platform::shortDateFormat().toText(QDate(2024, 5, 1)));
    // Notes are stored as a numbered list in a section of their own, so the second line is found
    // under key 2.
    EXPECT_EQ(s.ondisk(a + "_Notes", "2"), "note two");
    EXPECT_NE(s.ondisk(a, "DateCreated"), "<none>") << "first commit stamps the creation";
    // She, said, "hello", -, then, left: the hyphen standing between two spaces counts as a word,
    // which makes six.
    EXPECT_EQ(s.row(0)->text(1), QStringLiteral("6"));
    EXPECT_EQ(s.row(0)->text(3), QStringLiteral("6"));

    // The selected chapter is shown with its record.
    EXPECT_EQ(s.w.CurrentChapterIndex, 1);
    EXPECT_EQ(s.w.ui.rtfEditor->Text(), "Beta text here.");
    // The caret comes from CurrentPos=5 in the second chapter's record.
    EXPECT_EQ(s.w.ui.rtfEditor->SelStart(), 5);
    EXPECT_EQ(s.panel().txtChapter_Summary->text(), QStringLiteral("About beta"));
    EXPECT_EQ(s.panel().txtChapter_ID->text(), Q(testGuid(2)));
    EXPECT_EQ(s.panel().cboChapter_Status->currentIndex(), 3);
    EXPECT_EQ(s.panel().sbRating[0]->value(), 7);
    // The first chapter had just been given a 9 here. The second stores no third rating, so the
    // box has to go back to 0 instead of keeping it.
    EXPECT_EQ(s.panel().sbRating[2]->value(), 0);
    EXPECT_EQ(s.panel().memChapter_Notes->toPlainText(), QString());
    // Item 2 of the list belongs to Export_ForceRaw, which this chapter sets. Item 3 was checked
    // for the first chapter and has to be cleared again.
    EXPECT_TRUE(s.panel().lbChapter_ExportOptions->item(2)->checkState() == Qt::Checked);
    EXPECT_TRUE(s.panel().lbChapter_ExportOptions->item(3)->checkState() == Qt::Unchecked);
    EXPECT_TRUE(s.w.ui.tsChapterTitle->text().startsWith(QStringLiteral("Beta")));
    // The header and the navigation label have to agree in full, including whatever follows the
    // title.
    EXPECT_EQ(s.w.ui.tsChapterTitle_Nav->text(), s.w.ui.tsChapterTitle->text());
    EXPECT_EQ(s.w.work().Chapters->GetChapterColor(testGuid(2)), clRed) << "the row's colour from the load";

    // A posted chapter is shown read-only with its marker.
    EXPECT_TRUE(s.panel().chkChapter_Posted->isChecked());
    EXPECT_TRUE(s.w.ui.rtfEditor->isReadOnly());
    EXPECT_FALSE(s.w.ui.imgPosted->isHidden());
    EXPECT_TRUE(s.w.ui.imgWithEditor->isHidden());
    EXPECT_EQ(s.row(1)->data(0, kStateIndexRole).toInt(), 2);

    // The switch sets itself apart with the busy flag and by disabling the lists; both must be
    // undone at its end, or the next click would do nothing.
    EXPECT_FALSE(s.w.EditorBusy);
    EXPECT_TRUE(s.w.ui.lvProject->isEnabled());
    EXPECT_TRUE(s.w.ui.pnlChapters->isEnabled());
    EXPECT_TRUE(s.w.tmrSaveToProject->isActive());
}

// Moving through the list by key has to commit and load just as show does, so after each key the
// index, the selected row and the editor text are compared.
TEST(ChapterSwitch, KeysThatMoveInTheListSwitchAsAClickDoes)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    std::vector<TTestChapter> chapters = twoChapters();
    // With a third row the keys End and Page Down lead somewhere other than a single step down
    // does.
    chapters.push_back({testGuid(3), {"Gamma text."}, "Title=Gamma\r\n"});
    ASSERT_TRUE(s.open(chapters));
    s.show(0);
    // Changed before the first key, so the commit made by that key can be seen in the file at the
    // end and in the editor when Home returns to this chapter.
    s.w.ui.rtfEditor->SetText("Alpha, edited.");
    s.list().setFocus();
    // Three rows fit on one page, so Page Down goes from row 0 straight to row 2. Pressed again it
    // has nowhere to go, and the last chapter must simply stay shown.
    const struct {
        Qt::Key key;
        int shown;
        const char* text;
    } steps[] = {
        {Qt::Key_Down, 1, "Beta text here."}, {Qt::Key_End, 2, "Gamma text."},  {Qt::Key_Up, 1, "Beta text here."},
        {Qt::Key_Home, 0, "Alpha, edited."},  {Qt::Key_PageDown, 2, "Gamma text."}, {Qt::Key_PageDown, 2, "Gamma text."},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        QTest::keyClick(&s.list(), step.key);
        EXPECT_EQ(s.w.CurrentChapterIndex, step.shown);
        EXPECT_TRUE(s.row(step.shown)->isSelected());
        EXPECT_EQ(s.w.ui.rtfEditor->Text(), step.text);
    }
    EXPECT_EQ(s.ondisk(testGuid(1) + "_Content", "1"), "Alpha, edited.") << "committed by the first key";
}

// Straightening has to replace whole characters. Working on single bytes would damage letters
// whose encoding happens to contain one of the values looked for.
TEST(ChapterSwitch, ShownTextIsStraightenedAndOtherScriptsStayIntact)
{
    // "ё" and "ђ" are D1 91 and D1 92 in UTF-8: the bytes of the lone curly single quotes.
    const std::string cyrillic = "\xD1\x91\xD0\xB6 \xD1\x92";
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open({{testGuid(1), {"\xE2\x80\x9CQuoted\xE2\x80\x9D \xE2\x80\x98it\xE2\x80\x99s\xE2\x80\x99 a \xE2\x80\x93 b",
                                       cyrillic},
                         "Title=One\r\n"},
                        {testGuid(2), {"Two"}, "Title=Two\r\n"}}));
    s.show(0);
    // The curly quotes, the apostrophe and the dash become plain characters, while the second line
    // comes through byte for byte.
    EXPECT_EQ(s.w.ui.rtfEditor->Text(), "\"Quoted\" 'it's' a - b\n" + cyrillic);
    // Going away and coming back passes the text through another commit and another load, which
    // must find nothing left to change.
    s.show(1);
    s.show(0);
    EXPECT_EQ(s.ondisk(testGuid(1) + "_Content", "2"), cyrillic);
    EXPECT_EQ(s.w.ui.rtfEditor->Text(), "\"Quoted\" 'it's' a - b\n" + cyrillic);
}

// Selecting the row already shown is a commit only. Loading it again would put the editor through
// a needless refill under the writer's hands.
TEST(ChapterSwitch, ClickingTheShownChapterCommitsItWithoutReloading)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(twoChapters()));
    s.show(0);
    s.w.ui.rtfEditor->SetText("Changed words here");
    s.w.ui.rtfEditor->SetSelStart(8);
    s.w.ui.rtfEditor->SetZoomFactor(1.5);
    // The index equals the current one, so the text goes to the file while caret 8 and zoom 1.5,
    // which differ from a fresh chapter's, stay as they are.
    s.show(0);
    EXPECT_EQ(s.ondisk(testGuid(1) + "_Content", "1"), "Changed words here");
    EXPECT_EQ(s.w.ui.rtfEditor->Text(), "Changed words here");
    EXPECT_EQ(s.w.ui.rtfEditor->SelStart(), 8) << "the caret stays";
    EXPECT_DOUBLE_EQ(s.w.ui.rtfEditor->ZoomFactor(), 1.5);
    EXPECT_EQ(s.w.CurrentChapterIndex, 0);
}

// An author who only looks at chapters, clicking from one to another, leaves the file as it was:
// records without stamps stay without them. The chapter the author changed, and only that one, is
// written and stamped when it is left.
TEST(ChapterSwitch, LeavingAChapterNobodyChangedWritesNothing)
{
    // The flag says whether the action is a change. The two changes take different ways, keys in
    // the editor and a field of the panel, since either one must be noticed.
    const struct {
        const char* what;
        std::function<void(ChapterWindow&)> act;
        bool written;
    } cases[] = {
        {"only looked at", [](ChapterWindow&) {}, false},
        {"typed in",
         [](ChapterWindow& s) {
             // The caret is set first so that the keys go in at the beginning of the text.
             s.w.ui.rtfEditor->SetSelStart(0);
             QTest::keyClicks(s.w.ui.rtfEditor, QStringLiteral("New. "));
         },
         true},
        {"summary changed", [](ChapterWindow& s) { s.panel().txtChapter_Summary->setText(QStringLiteral("Other")); },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedAnswerer answers;
        ChapterWindow s;
        ASSERT_TRUE(s.open(twoChapters()));
        s.show(0);
        // Taken after the first chapter is shown. Comparing the whole file catches a rewrite of
        // any key, not just of those the test could name.
        const QByteArray opened = testenv::readFile(Q(s.file));
        c.act(s);
        // Leaves the chapter, comes back and then selects it once more, so both the switch and the
        // click on the shown row are covered.
        s.show(1);
        s.show(0);
        s.show(0);
        const std::string a = testGuid(1), b = testGuid(2);
        if (!c.written) {
            EXPECT_TRUE(testenv::readFile(Q(s.file)) == opened) << "the file was written again";
            continue;
        }
        // Neither stamp was in the file at the start, so finding them shows that this commit set
        // both.
        EXPECT_NE(s.ondisk(a, "DateUpdated"), "<none>");
        EXPECT_NE(s.ondisk(a, "DateCreated"), "<none>");
        EXPECT_EQ(s.ondisk(b, "DateUpdated"), "<none>") << "the chapter only looked at";
        EXPECT_EQ(s.ondisk(b, "Title"), "Beta");
        // A missing key also shows that the commit did not fill in default values for the chapter
        // that was only looked at.
        EXPECT_EQ(s.ondisk(b, "Zoom"), "<none>");
    }
}

namespace {

// The writer drags the handle between the two panes of a splitter `dy` pixels down.
void dragSplitter(QSplitter* split, int dy)
{
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on and
    // fails at its own checks on the heights.
    ASSERT_NE(split, nullptr);
    // Qt numbers splitter handles from 0 and keeps that one hidden, so the handle between the
    // first two panes is number 1.
    QSplitterHandle* handle = split->handle(1);
    const QPoint from = handle->rect().center();
    const QPoint to = from + QPoint(0, dy);
    // The button is the one that causes the event and held lists those down after it. A move is
    // therefore caused by no button but still holds the left one, and a release holds none.
    auto send = [handle](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, at, handle->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// The version list is sized against the version shown below it.
QSplitter* versionsSplitter(ChapterWindow& s)
{
    // The cast gives null when the list's parent is not a splitter. shownPlace then reports -1,
    // and dragSplitter fails on it.
    return qobject_cast<QSplitter*>(s.w.chapters().tools().lvVersions->parentWidget());
}

// Where the writer left a chapter, as the window shows it.
struct TPlace {
    // The start values only matter for a place that has not been read yet; shownPlace sets the six
    // fields together, in this order.
    int caret = 0;
    double zoom = 0;
    int scenes = 0;   // the scene panel's height
    int versions = 0; // the version list's height
    bool context = false;
    int contextPage = 0;
};

// Pending events are handled first because splitter sizes are settled by the layout, and reading
// them too early would give the heights from before.
TPlace shownPlace(ChapterWindow& s)
{
    QCoreApplication::processEvents();
    return {s.w.ui.rtfEditor->SelStart(), s.w.ui.rtfEditor->ZoomFactor(), s.w.ui.spltScene->sizes().value(0),
            versionsSplitter(s) ? versionsSplitter(s)->sizes().value(0) : -1, !s.w.ui.pnlContext->isHidden(),
            s.w.ui.nbContentPanel->currentIndex()};
}

// Uses EXPECT for each field, so one difference does not hide the others and the message shows
// which part of the place was lost.
void expectPlace(const TPlace& got, const TPlace& want)
{
    EXPECT_EQ(got.caret, want.caret);
    EXPECT_DOUBLE_EQ(got.zoom, want.zoom);
    EXPECT_EQ(got.scenes, want.scenes);
    EXPECT_EQ(got.versions, want.versions);
    EXPECT_EQ(got.context, want.context);
    EXPECT_EQ(got.contextPage, want.contextPage);
}

// The window as the writer has it: shown at a size, on the chapters page with the scene panel on
// and the versions page in front (the page the writer was on stays in front from chapter to
// chapter).
void showWindow(ChapterWindow& s)
{
    // Pane heights can only be compared between windows of the same size, so both runs of the test
    // go through here.
    s.w.resize(1200, 900);
    s.w.ui.pnlScene->show();
    s.w.show();
    s.w.ui.nbProject->setCurrentIndex(0); // the chapters, not the welcome page of the first showing
    s.w.ui.pcEditor->setCurrentWidget(s.w.chapters().tools().tsVersions);
    QCoreApplication::processEvents();
}

} // namespace

// A writer who only reads a chapter finds it where they left it: the caret, the zoom, the heights
// of the scene panel and the version list and the context pane, after another chapter and after
// the work was opened again. Only these are written: the chapter is not stamped as updated, and its
// text is not rewritten (it keeps the curly quotes and the dash the editor shows straightened).
TEST(ChapterSwitch, AChapterOnlyReadKeepsItsPlace)
{
    // Holds characters that the editor shows straightened, so a rewrite of the text would be
    // visible in the file as plain quotes and a hyphen.
    const std::string curly = "She said \xE2\x80\x9Chi\xE2\x80\x9D \xE2\x80\x94 and left.";
    ScriptedAnswerer answers;
    // Declared outside the block because the second run compares with the place and opens the file
    // after the first window is gone.
    TPlace left;
    std::string file;
    const std::string a = testGuid(1);
    {
        ChapterWindow s;
        ASSERT_TRUE(s.open({{a, {curly, "Second line.", "Third line."}, "Title=Alpha\r\n"},
                            {testGuid(2), {"Beta."}, "Title=Beta\r\n"}}));
        file = s.file;
        showWindow(s);
        s.show(0);
        const TPlace entered = shownPlace(s);
        // The chapter stores no caret position, so it opens at 0 and the move to the end below is
        // a real change.
        ASSERT_EQ(entered.caret, 0);

        // Moves the caret by key to the very end, as a reader would, without changing the text.
        QTest::keyClick(s.w.ui.rtfEditor, Qt::Key_End, Qt::ControlModifier);
        s.w.ui.rtfEditor->SetZoomFactor(1.5);
        // The two splitters are moved by different distances, 40 and 30 pixels, away from the
        // heights the window gave them.
        dragSplitter(s.w.ui.spltScene, 40);
        dragSplitter(versionsSplitter(s), 30);
        s.w.action(QStringLiteral("actContentViewNotes"))->trigger();
        left = shownPlace(s);
        // These assertions make sure the place really differs from the one found on entering;
        // otherwise the later comparison would pass even if nothing were kept.
        ASSERT_EQ(left.caret, s.w.ui.rtfEditor->TextLength());
        ASSERT_NE(left.scenes, entered.scenes);
        ASSERT_NE(left.versions, entered.versions);
        ASSERT_TRUE(left.context);
        ASSERT_EQ(left.contextPage, 2);

        QAction* notes = s.w.action(QStringLiteral("actContentViewNotes"));
        // Leaving stores the place although the chapter has no change, which is a separate matter
        // from the commit of its content.
        s.show(1);
        EXPECT_FALSE(s.w.ui.pnlContext->isVisible()) << "the other chapter has no context pane";
        EXPECT_FALSE(notes->isChecked()) << "so the next click shows it";
        s.show(0);
        EXPECT_TRUE(notes->isChecked());
        SCOPED_TRACE("in the same run");
        expectPlace(shownPlace(s), left);

        // The commit on its own (the timer's, a save's) keeps a place moved since, too.
        s.w.ui.rtfEditor->SetSelStart(4);
        // The expected place follows the caret, so the next run has to find 4 and no longer the
        // end of the text.
        left.caret = 4;
        s.w.chapters().SaveCurrentChapter();
        // The caret is in the file without a switch, so SaveCurrentChapter stores the place as
        // well.
        EXPECT_EQ(s.ondisk(a, "CurrentPos"), "4");
        EXPECT_FALSE(s.w.work().IsModified()) << "a place alone is no change to save";

        // From here on the file is checked for two things at once: the keys of the place are
        // there, and nothing else of the record was written.
        EXPECT_EQ(s.ondisk(a, "DateUpdated"), "<none>") << "not stamped";
        EXPECT_EQ(s.ondisk(a, "Summary"), "<none>") << "no key filled in";
        EXPECT_EQ(s.ondisk(a + "_Content", "1"), curly) << "the text is not rewritten";
        EXPECT_EQ(s.ondisk(a, "Zoom"), "1.5");
        // The heights are stored in pixels as plain numbers, compared with what the window showed
        // before the chapter was left.
        EXPECT_EQ(s.ondisk(a, "SceneSelector_Height"), std::to_string(left.scenes));
        EXPECT_EQ(s.ondisk(a, "VersionHeight"), std::to_string(left.versions));
        EXPECT_EQ(s.ondisk(a, "ViewContext"), "1");
        EXPECT_EQ(s.ondisk(a, "ContextPage"), "2");
        EXPECT_EQ(s.ondisk(testGuid(2), "CurrentPos"), "<none>") << "the chapter only looked at";
    }
    SCOPED_TRACE("in the next run");
    // A second window with nothing remembered from the first, so the place can only come from the
    // file.
    ChapterWindow again;
    ASSERT_TRUE(again.projects().LoadProject(file));
    again.w.tmrSelector->stop();
    // The work is loaded by its path and not through open, so the window's own note of the file is
    // set by hand.
    again.file = file;
    showWindow(again);
    again.show(0);
    expectPlace(shownPlace(again), left);
}

TEST(ChapterSwitch, AnEmptiedChapterIsEmptyInTheDocumentAndTheStoreAlike)
{
    // The store feeds counts, searches and exports: it must not keep the words the author deleted.
    const struct {
        // Two spaces are still one line of text and are stored as such. An empty editor is no line
        // at all, so the list in the file is empty too.
        const char* editor;
        TStrings stored;
    } cases[] = {{"  ", {"  "}}, {"", {}}};
    for (const auto& c : cases) {
        // Runs each text through both commits, the one made by a save and the one made by a
        // switch.
        for (const bool bySave : {false, true}) {
            SCOPED_TRACE(std::string(c.editor) + (bySave ? " saved" : " switched"));
            ScriptedAnswerer answers;
            ChapterWindow s;
            ASSERT_TRUE(s.open(twoChapters()));
            s.show(0);
            s.w.ui.rtfEditor->SetText(c.editor);
            if (bySave)
                s.w.chapters().SaveCurrentChapter();
            else
                s.show(1);
            TStrings content;
            // A new reader is opened on the file so that the lines come from the disk and not from
            // the document held in memory.
            TBigIniFile(s.file).ReadNumberedList(testGuid(1) + "_Content", content);
            EXPECT_EQ(content, c.stored);
            EXPECT_EQ(s.w.work().Chapters->GetChapterText(testGuid(1)), ChapterStore::JoinLines(c.stored));
            // The count is taken from the store's text, because that is where leftover words would
            // go on being counted.
            EXPECT_EQ(s.w.reports().CountWords(s.w.work().Chapters->GetChapterText(testGuid(1))), 0);
        }
    }
}

// A line break at the end is where text tends to grow or shrink: joining and splitting the lines
// has to give back the same number of empty ones each time.
TEST(ChapterSwitch, ShowingAndCommittingAgainNeverChangesTheText)
{
    // Stored texts with and without an empty last line, and texts typed with a final line break.
    const struct {
        const char* name;
        TStrings stored;      // the chapter's lines in the file
        // When given, this replaces the stored text in the editor. "[TITLE]T[/TITLE]" followed by
        // two line breaks makes three lines, the last two empty.
        const char* typed;    // typed over them, or nullptr
        TStrings committed;   // the lines after the first commit
    } cases[] = {
        {"no final break", {"One.", "Two."}, nullptr, {"One.", "Two."}},
        {"an empty last line", {"One.", ""}, nullptr, {"One.", ""}},
        {"a title and two empty lines", {"[TITLE]T[/TITLE]", "", ""}, nullptr, {"[TITLE]T[/TITLE]", "", ""}},
        {"an empty first line", {"", "x"}, nullptr, {"", "x"}},
        {"typed without a final break", {"old"}, "[TITLE]T[/TITLE]\nText", {"[TITLE]T[/TITLE]", "Text"}},
        {"typed with a final break", {"old"}, "[TITLE]T[/TITLE]\n\n", {"[TITLE]T[/TITLE]", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAnswerer answers;
        ChapterWindow s;
        ASSERT_TRUE(s.open({{testGuid(1), c.stored, "Title=A\r\n"}, {testGuid(2), {"Beta."}, "Title=B\r\n"}}));
        s.show(0);
        if (c.typed)
            s.w.ui.rtfEditor->SetText(c.typed);
        // Taken after any typing, so it is the text that each later showing has to match.
        const std::string shown = s.w.ui.rtfEditor->Text();
        // Three rounds, because an error of one line per commit adds up and would show even if the
        // first round happened to look right.
        for (int round = 0; round < 3; ++round) {
            s.show(1);
            TStrings content;
            TBigIniFile(s.file).ReadNumberedList(testGuid(1) + "_Content", content);
            EXPECT_EQ(content, c.committed) << "round " << round;
            EXPECT_EQ(s.w.work().Chapters->GetChapterText(testGuid(1)), ChapterStore::JoinLines(c.committed)) << round;
            s.show(0);
            EXPECT_EQ(s.w.ui.rtfEditor->Text(), shown) << round;
            // Adds the other kind of commit to the round, so the next switch starts from a chapter
            // that has already been saved.
            s.w.chapters().SaveCurrentChapter();
        }
    }
}

// Busy means that someone is in the middle of filling the editor. A commit at that moment could
// store a half-filled chapter, so the call has to return before it touches anything.
TEST(ChapterSwitch, DoesNothingWhileTheEditorIsBusy)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(twoChapters()));
    s.show(0);
    s.w.ui.rtfEditor->SetText("Unsaved");
    // The whole file is kept for comparison, with the unsaved text already in the editor, so a
    // commit would have something to write.
    const QByteArray before = testenv::readFile(Q(s.file));
    s.w.EditorBusy = true;
    s.show(1);
    EXPECT_EQ(s.w.CurrentChapterIndex, 0);
    EXPECT_EQ(s.w.ui.rtfEditor->Text(), "Unsaved");
    EXPECT_EQ(testenv::readFile(Q(s.file)), before);
    EXPECT_TRUE(s.w.EditorBusy) << "the flag belongs to whoever set it";

    // The flag is still set here, and the direct commit has to respect it as the switch does.
    s.w.chapters().SaveCurrentChapter();
    EXPECT_EQ(testenv::readFile(Q(s.file)), before) << "nor does the commit";
}

// The number in the default title is the count of rows, not the place of the chapter: the first of
// nine becomes "Chapter 09". Numbers below ten get a leading zero.
TEST(ChapterSwitch, UntitledChapterGetsTheDefaultTitleByRowCount)
{
    const struct {
        int rows;
        const char* title;
    } cases[] = {{9, "Chapter 09"}, {10, "Chapter 10"}};
    for (const auto& c : cases) {
        ScriptedAnswerer answers;
        ChapterWindow s;
        std::vector<TTestChapter> chapters;
        // The other chapters have titles of their own, so only the emptied one can end up with the
        // default.
        for (int i = 0; i < c.rows; ++i)
            chapters.push_back({"{T-" + std::to_string(i) + "}", {"Text"}, "Title=T" + std::to_string(i) + "\r\n"});
        ASSERT_TRUE(s.open(chapters));
        s.show(0);
        // Emptied in the panel; the title is made up when the commit finds nothing there.
        s.panel().txtChapter_Title->clear();
        s.show(1);
        EXPECT_EQ(s.ondisk("{T-0}", "Title"), c.title) << c.rows;
        // The list row has to take the same title as the file.
        EXPECT_EQ(s.row(0)->text(0), QLatin1String(c.title)) << c.rows;
    }
}

TEST(ChapterSwitch, WordGoalFallsBackOnTheWorkThenTheSettings)
{
    // Three steps: the chapter's own goal of 2500 wins over the work's 3000; a stored 0 counts as
    // no goal and gives the work's 3000; with neither key the settings give 1000.
    const struct {
        const char* chapterKeys;
        const char* extra;
        int goal;
    } cases[] = {
        {"WordGoal=2500\r\n", "[Options]\r\nDefaultChapterGoal=3000\r\n", 2500},
        {"WordGoal=0\r\n", "[Options]\r\nDefaultChapterGoal=3000\r\n", 3000},
        {"", "", 1000},
    };
    for (const auto& c : cases) {
        ScriptedAnswerer answers;
        ChapterWindow s;
        ASSERT_TRUE(s.open({{testGuid(1), {"Text"}, std::string("Title=One\r\n") + c.chapterKeys}}, c.extra));
        s.show(0);
        EXPECT_EQ(s.w.work().ChapterGoalValue, c.goal) << c.chapterKeys << c.extra;
    }
}

// With the setting as it starts out, a viewpoint that no longer exists is replaced by the first
// character, and the replacement is written. With it switched off, nothing is chosen and the
// stored id stays.
TEST(ChapterSwitch, UnknownViewpointBecomesTheFirstCharacter)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open({{testGuid(1), {"Text"}, "Title=One\r\nViewPoint={GONE}\r\n"},
                        {testGuid(2), {"Text"}, "Title=Two\r\nViewPoint={CHAR-2}\r\n"}}));
    // The characters are listed before a chapter is shown, because the choices in the panel are
    // taken from that list.
    for (const auto& [id, name] : {std::pair{"{CHAR-1}", "Anna"}, std::pair{"{CHAR-2}", "Boris"}}) {
        AddElementListRow(s.w, TRecordList::Characters, QStringList{QLatin1String(id), QLatin1String(name)});
    }
    // The chapter with a known viewpoint comes first, so "Boris" is chosen when the other is shown
    // and "Anna" cannot be a mere leftover.
    s.show(1);
    EXPECT_EQ(s.panel().cboChapter_Viewpoint->currentText(), QStringLiteral("Boris"));
    s.show(0);
    EXPECT_EQ(s.panel().cboChapter_Viewpoint->currentText(), QStringLiteral("Anna"));
    EXPECT_EQ(s.w.work().ProjectIni->ReadString(testGuid(1), "ViewPoint", ""), "{CHAR-1}");

    // From here on the first character must no longer be put in for an unknown one.
    s.w.prefs().Settings.DefaultToFirstViewpoint = false;
    // Written into the document directly, so that showing the second chapter meets an id with no
    // character behind it.
    s.w.work().ProjectIni->WriteString(testGuid(2), "ViewPoint", "{GONE}");
    s.show(1);
    EXPECT_EQ(s.panel().cboChapter_Viewpoint->currentIndex(), -1);
    EXPECT_EQ(s.w.work().ProjectIni->ReadString(testGuid(2), "ViewPoint", ""), "{GONE}") << "nothing chosen, nothing written";
}

// The viewpoint choices of the shown chapter follow the character list at once: an added or
// renamed character is offered, a deleted one is not, and an entry left over from before a delete
// (the same pass of events) writes nothing when chosen.
TEST(ChapterSwitch, ViewpointChoicesFollowTheCharacterList)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open({{testGuid(1), {"Text"}, "Title=One\r\nViewPoint={CHAR-1}\r\n"}}));
    QTreeWidget* characters = s.w.ui.lvCharacters;
    for (const auto& [id, name] : {std::pair{"{CHAR-1}", "Anna"}, std::pair{"{CHAR-2}", "Boris"}})
        AddElementListRow(s.w, TRecordList::Characters, QStringList{QLatin1String(id), QLatin1String(name)});
    s.show(0);
    TChapterPanel& p = s.panel();
    // Reads the choices anew on each call, because the drop-down is filled again whenever the
    // character list changes.
    const auto offered = [&p] {
        QStringList names;
        for (int i = 0; i < p.cboChapter_Viewpoint->count(); ++i)
            names << p.cboChapter_Viewpoint->itemText(i);
        return names;
    };
    ASSERT_EQ(offered(), (QStringList{"Anna", "Boris"}));
    ASSERT_EQ(p.cboChapter_Viewpoint->currentText(), QStringLiteral("Anna"));

    // The document drops the character at once, while the drop-down is only refilled when events
    // are handled. Until then it still offers both names.
    s.w.work().RemoveEntry(TRecordList::Characters, 1); // Boris is deleted
    // Entry 1 is Boris, who is already gone. The handler has to compare the choice with the
    // current list before it writes an id.
    p.cboChapter_Viewpoint->setCurrentIndex(1);
    p.cboChapter_ViewpointChange(); // chosen before the choices caught up
    EXPECT_EQ(s.w.work().ProjectIni->ReadString(testGuid(1), "ViewPoint", ""), "{CHAR-1}") << "no GUID of a deleted character";
    // Lets the waiting refill run; the checks after it see the new choices.
    QCoreApplication::processEvents();
    EXPECT_EQ(offered(), QStringList{"Anna"});
    EXPECT_EQ(p.cboChapter_Viewpoint->currentText(), QStringLiteral("Anna"));

    AddElementListRow(s.w, TRecordList::Characters, QStringList{QStringLiteral("{CHAR-3}"), QStringLiteral("Cleo")});
    // Column 1 of the row is the name. Changing it leaves the id alone, so the chapter's choice
    // can be found again under the new name.
    characters->topLevelItem(0)->setText(1, QStringLiteral("Annie"));
    QCoreApplication::processEvents();
    EXPECT_EQ(offered(), (QStringList{"Annie", "Cleo"}));
    EXPECT_EQ(p.cboChapter_Viewpoint->currentText(), QStringLiteral("Annie")) << "the chapter's choice is kept";

    // The character chosen for this chapter is removed. The box then shows no choice at all,
    // rather than moving on to Cleo, whom the writer never picked.
    s.w.work().RemoveEntry(TRecordList::Characters, 0); // the chosen one goes
    QCoreApplication::processEvents();
    EXPECT_EQ(offered(), QStringList{"Cleo"});
    EXPECT_EQ(p.cboChapter_Viewpoint->currentIndex(), -1) << "nothing shown as chosen";
}

TEST(ChapterSwitch, RowsWithoutAGuidAreRepairedBeforeTheCommit)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(twoChapters()));
    s.show(0);
    // Column 2 of the row holds the chapter's id, which the commit needs to find the sections to
    // write to.
    s.row(0)->setText(2, QString());
    s.w.ui.rtfEditor->SetText("Kept after all");
    // The repair has to come before the commit within this call; the other way round, the text
    // would have no section to go to.
    s.show(1);
    // The id is read from the row only now, because the row was given it during the switch.
    const std::string guid = S(s.row(0)->text(2));
    ASSERT_FALSE(guid.empty());
    EXPECT_EQ(s.ondisk(guid + "_Content", "1"), "Kept after all");
    EXPECT_TRUE(s.w.mainStatus().panelText(TMainStatus::PanelMessage).contains(QStringLiteral("GUID Missing!")));
}

// The commit without a switch stores the editor's text as it stands. The curly dash stays, whereas
// a switch writes it as a plain hyphen.
TEST(ChapterSwitch, SaveCurrentChapterCommitsThePanelWithoutShowingAnother)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open(twoChapters()));
    s.show(0);
    s.panel().txtChapter_Arc->setText(QStringLiteral("The long road"));
    // An unchecked box has to be stored as 0, so that it can be told from a key that was never
    // written.
    s.panel().chkChapterExport->setChecked(false);
    s.w.ui.rtfEditor->SetText("A \xE2\x80\x94 dash kept");
    s.w.chapters().SaveCurrentChapter();
    EXPECT_EQ(s.ondisk(testGuid(1), "Arc"), "The long road");
    EXPECT_EQ(s.ondisk(testGuid(1), "ExportChapter"), "0");
    EXPECT_EQ(s.ondisk(testGuid(1) + "_Content", "1"), "A \xE2\x80\x94 dash kept") << "the commit keeps dashes";
    // The same chapter is still shown after the commit.
    EXPECT_EQ(s.w.CurrentChapterIndex, 0);
}

TEST(ChapterSwitch, ZoomComesFromTheChapterOrTheDefaultSetting)
{
    // A chapter's own zoom wins if it is above 0. "0.0" counts as none and gives the setting's 2,
    // and a setting that is not a number ends at 1.
    const struct {
        const char* stored; // the chapter's "Zoom"; empty: none
        const char* setting;
        double zoom;
    } cases[] = {{"", "1.5", 1.5}, {"0.0", "2", 2.0}, {"1.25", "2", 1.25}, {"", "not a number", 1.0}};
    for (const auto& c : cases) {
        ScriptedAnswerer answers;
        ChapterWindow s;
        // Set before the chapter is shown, since the zoom is worked out when it is loaded.
        s.w.prefs().Settings.DefaultZoom = c.setting;
        // The key is left out altogether for an empty text, which tests a chapter that never had a
        // zoom.
        const std::string keys = *c.stored ? std::string("Title=One\r\nZoom=") + c.stored + "\r\n" : "Title=One\r\n";
        ASSERT_TRUE(s.open({{testGuid(1), {"Text"}, keys}}));
        s.show(0);
        EXPECT_DOUBLE_EQ(s.w.ui.rtfEditor->ZoomFactor(), c.zoom) << c.stored << " / " << c.setting;
        // Whatever the zoom text was, the switch has to run to its end and give the list back.
        EXPECT_FALSE(s.w.EditorBusy);
        EXPECT_TRUE(s.w.ui.lvProject->isEnabled());
    }
}

TEST(ChapterSwitch, ThemeChoicesRatingCaptionsAndModifyOnLoad)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    // With this setting the stamp is renewed by showing a chapter, without any change to it.
    s.w.prefs().Settings.ModifyOnLoad = true;
    // " Loss " and "loss" are the same theme once spaces and case are ignored, so three chapters
    // give two choices. The spelling met first is the one offered.
    ASSERT_TRUE(s.open({{testGuid(1), {"a"}, "Title=A\r\nChapter_Theme= Loss \r\nDateUpdated=01/01/2000\r\n"},
                        {testGuid(2), {"b"}, "Title=B\r\nChapter_Theme=loss\r\n"},
                        {testGuid(3), {"c"}, "Title=C\r\nChapter_Theme=Hope\r\n"}}));
    // Gives the second rating a caption of the work's own; the first has none and keeps the
    // built-in "Relevance".
    s.w.work().ProjectIni->WriteString("Properties", "Rating02", "Romance");
    s.show(0);
    QStringList themes;
    for (int i = 0; i < s.panel().txtChapter_Theme->count(); ++i)
        themes << s.panel().txtChapter_Theme->itemText(i);
    EXPECT_EQ(themes, (QStringList{"Loss", "Hope"}));
    // The box still shows the chapter's theme with its spaces, although the choice in the list is
    // trimmed.
    EXPECT_EQ(s.panel().txtChapter_Theme->currentText(), QStringLiteral(" Loss "));
    EXPECT_EQ(s.panel().stRating[0]->text(), QStringLiteral("Relevance : "));
    EXPECT_EQ(s.panel().stRating[1]->text(), QStringLiteral("Romance : "));
    // 10 March 2025 is the day the tests run on, and it replaces the stored 01/01/2000.
    EXPECT_EQ(s.ondisk(testGuid(1), "DateUpdated"), platform::shortDateFormat().toText(QDate(2025, 3, 10)))
        << "entering the chapter stamps it";
}

// Reopening a work: no counts are claimed for a chapter that is not shown yet, and the chapter
// shown after the delayed display has its counts, goal difference and bar at once.
TEST(ChapterSwitch, CountsAreRightAsSoonAsTheReopenedChapterIsShown)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    // The two chapters have three and four words with the same goal, so the figures show which one
    // was counted. CurrentChapter=1 means the second, as rows are numbered from 0.
    ASSERT_TRUE(s.open({{testGuid(1), {"One two three."}, "Title=Alpha\r\nWordGoal=10\r\n"},
                        {testGuid(2), {"Four five six seven."}, "Title=Beta\r\nWordGoal=10\r\n"}},
                       "[Project]\r\nCurrentChapter=1\r\n"));
    THeaderBar& counts = *s.w.ui.hdrChapter;
    QProgressBar& bar = *s.w.ui.pbarScene;

    // The counts are refreshed while no chapter is shown yet, which is the moment between opening
    // a work and the delayed display.
    s.w.reports().tmrUpdateCountsTimer();
    for (int section : {2, 3, 4})
        EXPECT_EQ(counts.sectionText(section), QStringLiteral("000,000")) << section;
    EXPECT_EQ(bar.value(), 0) << "no chapter shown is no goal reached";

    // Calls the delayed display directly instead of waiting for its timer. No refresh of the
    // counts follows, so the figures below have to come from the showing itself.
    s.w.projects().tmrSelectorTimer();
    ASSERT_EQ(s.list().currentItem(), s.row(1));
    EXPECT_EQ(counts.sectionText(2), QStringLiteral("4"));
    EXPECT_EQ(counts.sectionText(3), QStringLiteral("10"));
    // Words less goal: 4 - 10 = -6.
    EXPECT_EQ(counts.sectionText(4), QStringLiteral("-6"));
    EXPECT_EQ(bar.maximum(), 10);
    EXPECT_EQ(bar.value(), 4);

    // An empty chapter with a goal has nothing written towards it yet.
    s.w.ui.rtfEditor->SetText("");
    s.w.reports().tmrUpdateCountsTimer();
    EXPECT_EQ(bar.value(), 0);
    // With no words left the whole goal is still to do: 0 - 10 = -10.
    EXPECT_EQ(counts.sectionText(4), QStringLiteral("-10"));
}

// A chapter whose stored goal is 0 has none of its own: it works towards the work's default chapter
// goal, in the counts, the bar and the reached message alike.
TEST(ChapterSwitch, AChapterWithoutAGoalOfItsOwnWorksTowardsTheDefault)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    // The banner checked below must speak for the chapter goal alone, so the achievement for
    // opening a work is marked as earned beforehand.
    SetGlobalAchievement(s.w.prefs().SettingsIni(), "OpenDocument", true); // not the first work opened
    ASSERT_TRUE(s.open({{testGuid(1), {"One two three."}, "Title=Alpha\r\nWordGoal=0\r\n"}},
                       "[Options]\r\nDefaultChapterGoal=10\r\n[Project]\r\nCurrentChapter=0\r\n"));
    s.w.projects().tmrSelectorTimer();
    s.w.reports().tmrUpdateCountsTimer();
    THeaderBar& counts = *s.w.ui.hdrChapter;
    // The goal shown is the default of 10, not the stored 0, and three words then leave 3 - 10 =
    // -7.
    EXPECT_EQ(counts.sectionText(3), QStringLiteral("10"));
    EXPECT_EQ(counts.sectionText(4), QStringLiteral("-7"));
    // The two bars are filled in different places, the editor and the goals page, and both have to
    // use the default.
    for (QProgressBar* bar : {s.w.ui.pbarScene, s.w.reports().goals.pbarGoalChapter}) {
        EXPECT_EQ(bar->maximum(), 10);
        EXPECT_EQ(bar->value(), 3) << "three words of ten, not a goal of 0 reached";
    }
    EXPECT_TRUE(s.w.ui.pnlArch->isHidden()) << "no reached banner for a goal of 0";

    // Exactly ten words, which is the goal: reaching it is enough, it need not be passed.
    s.w.ui.rtfEditor->SetText("One two three four five six seven eight nine ten.");
    s.w.reports().tmrUpdateCountsTimer();
    EXPECT_FALSE(s.w.ui.pnlArch->isHidden());
    EXPECT_EQ(s.w.reports().goals.pbarGoalChapter->value(), s.w.reports().goals.pbarGoalChapter->maximum());
}

// A chapter just added has no goal key yet: its bar already measures it against the default, and a
// default goal of 0 is no goal, never a goal reached.
TEST(ChapterSwitch, AChapterWithNoGoalKeyYetAndADefaultOfNone)
{
    // The chapter has no WordGoal key at all, unlike the stored 0 in the test before. The default
    // alone decides between a bar of 10 and no goal.
    const struct {
        const char* options;
        int maximum; // of the bar; 0 for the empty bar of no goal
    } cases[] = {{"[Options]\r\nDefaultChapterGoal=10\r\n", 10}, {"[Options]\r\nDefaultChapterGoal=0\r\n", 0}};
    for (const auto& c : cases) {
        ScriptedAnswerer answers;
        ChapterWindow s;
        SetGlobalAchievement(s.w.prefs().SettingsIni(), "OpenDocument", true); // not the first work opened
        ASSERT_TRUE(s.open({{testGuid(1), {"One two three."}, "Title=Alpha\r\n"}},
                           std::string(c.options) + "[Project]\r\nCurrentChapter=0\r\n"));
        s.w.projects().tmrSelectorTimer();
        s.w.reports().tmrUpdateCountsTimer();
        QProgressBar* bar = s.w.reports().goals.pbarGoalChapter;
        if (c.maximum > 0) {
            EXPECT_EQ(bar->maximum(), c.maximum) << c.options;
            EXPECT_EQ(bar->value(), 3) << c.options;
        } else {
            // Compared with the bar's own minimum, because without a goal its range is not fixed
            // here; what matters is that it looks empty and not full.
            EXPECT_EQ(bar->value(), bar->minimum()) << "no goal: an empty bar, never a goal reached";
        }
        // Hidden in both rows for different reasons: three words fall short of ten, and a goal of
        // 0 cannot be reached.
        EXPECT_TRUE(s.w.ui.pnlArch->isHidden()) << c.options;
    }
}

// A work opened with no remembered chapter shows none: nothing of the chapter the work before
// showed stays in the chapter panel, its choices, the context panes, the scene list or the
// spelling page.
TEST(ChapterSwitch, AnotherWorkWithNoRememberedChapterShowsNothingOfTheWorkBefore)
{
    // The first work fills each place that is checked later, and the assertions in the middle
    // prove it. Only then does an empty place after the second load mean that it was cleared.
    ScriptedAnswerer answers;
    ChapterWindow s;
    QFile dictionary(Q(s.w.prefs().Paths.DictionaryFileName));
    ASSERT_TRUE(dictionary.open(QIODevice::WriteOnly));
    // Holds the words of the chapter below except "rnag", so the spell check has exactly one word
    // to stop at.
    dictionary.write("the\r\nshop\r\nat\r\nmorning\r\nnight\r\nwatch\r\nbell\r\nrang\r\n");
    // Closed before the word list is loaded, so that the words are really in the file.
    dictionary.close();
    s.w.prefs().WordLists->LoadUserDictionary();
    ASSERT_TRUE(s.open({{testGuid(1), {"[SCENE]Morning at the shop[/SCENE]", "The bell rang.",
                                       "[SCENE]The night watch[/SCENE]", "The bell rnag."},
                         "Title=Harbour\r\nTags=clock, mystery\r\nGoal_Goal=Find the maker\r\nArc=Mira\r\n"
                         "Chapter_Theme=Time\r\nFootnote0=A note below\r\nViewPoint=" + testGuid(9) + "\r\n"
                         "DateCreated=01/02/2020\r\nRating01=6\r\n"}},
                       "[" + testGuid(1) + "_Notes]\r\nCount=1\r\n1=Keep the name back.\r\n"
                       "[" + testGuid(1) + "_Plan]\r\nCount=1\r\n1=She finds the maker.\r\n"));
    // A caption of the work's own, which must not survive into the next work.
    s.w.work().ProjectIni->WriteString("Properties", "Rating01", "Pace");
    // The id is the one the chapter names as its viewpoint, so the panel can show "Mira".
    AddElementListRow(s.w, TRecordList::Characters, QStringList{Q(testGuid(9)), QStringLiteral("Mira")});
    s.show(0);
    s.w.ui.pnlScene->show();
    // Builds the scene list from the marked lines; the chapter has two scenes.
    s.w.chapters().tools().btnDoScenesClick();
    ASSERT_EQ(s.w.ui.lbSceneSelector->count(), 2);
    answers.then(6); // the spell check starts from the beginning
    s.trigger("actProofingSpellCheck");
    TProofing& spelling = s.w.chapters().proofing();
    ASSERT_EQ(spelling.txtToReplace->text(), QStringLiteral("rnag"));
    ASSERT_GT(spelling.lbSpellings->count(), 0);
    TChapterPanel& p = s.panel();
    ASSERT_EQ(p.txtChapter_Tags->text(), QStringLiteral("clock, mystery"));
    ASSERT_EQ(p.lvFootnotes->topLevelItemCount(), 1);
    ASSERT_EQ(p.cboChapter_Viewpoint->currentText(), QStringLiteral("Mira"));
    ASSERT_EQ(p.stRating[0]->text(), QStringLiteral("Pace : "));
    ASSERT_FALSE(s.w.ui.memContext_Notes->toPlainText().isEmpty());

    // The second work stores no CurrentChapter, which leaves it with no chapter to show after
    // loading.
    const QString other = testenv::writeFile(
        QStringLiteral("Works/Other.quil"),
        QByteArray::fromStdString(workText({{testGuid(2), {"Another work."}, "Title=Elsewhere\r\n"}})));
    ASSERT_TRUE(s.projects().LoadProject(S(other)));
    // Keeps the delayed display from running, so what is checked is the state right after the
    // load.
    s.w.tmrSelector->stop();
    ASSERT_EQ(s.w.CurrentChapterIndex, -1);

    EXPECT_EQ(s.w.ui.lbSceneSelector->count(), 0);
    // The offsets point into the text of the old chapter, so they have to go together with the
    // list entries.
    EXPECT_TRUE(s.w.chapters().tools().SceneOffsets.empty());
    EXPECT_EQ(spelling.txtToReplace->text(), QString());
    EXPECT_EQ(spelling.lbSpellings->count(), 0);
    EXPECT_EQ(spelling.txtToReplaceWith->text(), QString());
    for (QLineEdit* e : {p.txtChapter_Title, p.txtChapter_Tags, p.txtChapter_ID, p.txtChapter_Goal, p.txtChapter_Arc,
                         p.txtChapter_Creation})
        EXPECT_EQ(e->text(), QString()) << S(e->objectName());
    // The context panes hold copies of the plan and the notes, so emptying the panel's boxes alone
    // would not be enough.
    for (QPlainTextEdit* m : {p.memChapter_Notes, p.memChapter_Plan, s.w.ui.memContext_Notes, s.w.ui.memContext_Plan})
        EXPECT_EQ(m->toPlainText(), QString()) << S(m->objectName());
    EXPECT_EQ(p.lvFootnotes->topLevelItemCount(), 0);
    EXPECT_EQ(p.cboChapter_Viewpoint->count(), 0);
    EXPECT_EQ(p.txtChapter_Theme->count(), 0);
    EXPECT_EQ(p.sbRating[0]->value(), 0);
    // The second work gives the rating no caption, so the built-in one is back.
    EXPECT_EQ(p.stRating[0]->text(), QStringLiteral("Relevance : "));
    EXPECT_EQ(p.deChapter_Starts->date(), QDate(2025, 3, 10)) << "today, as for a chapter without dates";

    // The work's own chapter is shown as before once it is chosen.
    s.show(0);
    EXPECT_EQ(p.txtChapter_Title->text(), QStringLiteral("Elsewhere"));
    EXPECT_EQ(p.txtChapter_ID->text(), Q(testGuid(2)));
}

// A work saved with no chapter chosen opens with none shown. Until the writer chooses one the
// editor takes no text, neither typed nor from a command, so a save never says it kept words
// that are in no chapter; a chosen chapter takes typing again.
TEST(ChapterSwitch, NoChapterShownTakesNoText)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    // The work is saved with -1, so even after the delayed display has run no row is current.
    ASSERT_TRUE(s.open({{testGuid(1), {"Alpha."}, "Title=Alpha\r\n"}}, "[Project]\r\nCurrentChapter=-1\r\n"));
    s.projects().tmrSelectorTimer();
    ASSERT_EQ(s.w.CurrentChapterIndex, -1);
    TChapterEditor& editor = *s.w.ui.rtfEditor;
    // The keys do reach the editor widget; it has to refuse them because it is read-only while no
    // chapter is shown.
    QTest::keyClicks(&editor, QStringLiteral("Lost words"));
    EXPECT_EQ(editor.Text(), "");
    // Commands are switched on and off by this timer, called here directly so that the check does
    // not have to wait for it.
    s.w.tmrUpdateControlsTimer();
    for (const char* command : {"actInsertUsername", "actEditPaste", "actFormatAN"})
        EXPECT_FALSE(s.w.action(QLatin1String(command))->isEnabled()) << command;
    s.trigger("actFileSave");
    // The file is searched as a whole, because words typed with no chapter shown have no section
    // in which they could be expected.
    EXPECT_FALSE(testenv::readFile(Q(s.file)).contains("Lost words"));

    s.show(0);
    EXPECT_FALSE(editor.isReadOnly());
    // Puts the caret in front of "Alpha.", so the typed word is expected at the start.
    editor.SetSelStart(0);
    QTest::keyClicks(&editor, QStringLiteral("Kept "));
    EXPECT_EQ(editor.Text(), "Kept Alpha.");
    // The same commands have to come back once a chapter is shown, again only after the timer's
    // handler has run.
    s.w.tmrUpdateControlsTimer();
    EXPECT_TRUE(s.w.action(QStringLiteral("actInsertUsername"))->isEnabled());
}
