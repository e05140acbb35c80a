// The chapter editor's commands, colouring, events, focus mode, themes and macros in a window.
#include "window/HeaderBar.h"
#include "harness/SettingsOnDisk.h"
#include "harness/ElementListRows.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChaptersFront.h"
#include "chapters/EditorArea.h"
#include "chapters/TagColouring.h"
#include "chapters/ChapterToolDialogs.h"
#include "chapters/uDLGPasteType.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "work/ProjectProperties.h"
#include "projects/ProjectsFront.h"
#include "projects/ProjectsTestSupport.h"
#include "window/WriterLabel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QDialog>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Section names of the three chapters, which stand at rows 0, 1 and 2 of the list in this order.
const std::string kA = "{A0000000-0000-0000-0000-00000000000A}";
const std::string kB = "{B0000000-0000-0000-0000-00000000000B}";
const std::string kC = "{C0000000-0000-0000-0000-00000000000C}";

// Writes the chapter's own section and its content section. The count is fixed at 1, so the text
// has to be a single line.
std::string chapter(const std::string& id, const std::string& title, const std::string& text)
{
    return "[" + id + "]\r\nTitle=" + title + "\r\n[" + id + "_Content]\r\nCount=1\r\n1=" + text + "\r\n";
}

// A work of three chapters with the second one shown.
struct Writing : Studio {
    // A member of the derived struct is built after the window and destroyed before it. The
    // answers are there for loading the work, but not for questions asked while the window itself
    // is built or taken down.
    ScriptedAnswerer answers;
    // `extra` is added at the end of the file and can bring further sections, such as macros or
    // characters.
    explicit Writing(const std::string& extra = std::string())
    {
        const QString file = testenv::writeFile(
            QStringLiteral("Works/Novel.quil"),
            QByteArray::fromStdString("[ChapterList]\r\nCount=3\r\n1=" + kA + "\r\n2=" + kB + "\r\n3=" + kC +
                                      "\r\n" + chapter(kA, "Alpha", "First") + chapter(kB, "Beta", "Second") +
                                      chapter(kC, "Gamma", "Third") + extra));
        // An EXPECT and not an ASSERT, because the ASSERT macros return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(projects().LoadProject(S(file)));
        // The middle row has a neighbour on both sides, which the navigation and chapter switch
        // tests rely on. The editor then holds "Second".
        select(1);
    }
    // Changing the selection from code does not show the chapter. The click handler at the end
    // runs the switch, so the row has to be current and selected before it.
    void select(int row)
    {
        QTreeWidget* lv = w.ui.lvProject;
        lv->clearSelection();
        lv->setCurrentItem(lv->topLevelItem(row));
        lv->topLevelItem(row)->setSelected(true);
        projects().lvProjectClick();
    }
    TChapterEditor& ed() { return *w.ui.rtfEditor; }
    TEditorArea& area() { return w.chapters().editorArea(); }
    // The text is set first, since the positions refer to it, and the start before the length,
    // which counts from there. For "say hello now", 4 and 6 select "hello " with its space.
    void setText(const std::string& text, int selStart, int selLength)
    {
        ed().SetText(text);
        ed().SetSelStart(selStart);
        ed().SetSelLength(selLength);
    }
    // Sets the state directly. Qt reports this as toggled, and just when the state changes, but
    // not as triggered, so code that answers to triggered does not run.
    void check(const char* name, bool on) { w.action(QLatin1String(name))->setChecked(on); }
    // Row of the current item, which can differ from the selected one; -1 when there is none.
    int row() const { return w.ui.lvProject->indexOfTopLevelItem(w.ui.lvProject->currentItem()); }
};

// Merges the given sections into the program's settings by way of a second ini file. Keys that
// `content` does not name keep their values.
void writeSettings(TfrmMain& w, const std::string& content)
{
    TBigIniFile& ini = w.prefs().SettingsIni();
    TBigIniFile extra(S(testenv::writeFile(QStringLiteral("extra.ini"), QByteArray::fromStdString(content))));
    TStrings sections;
    extra.ReadSections(sections);
    for (const std::string& section : sections) {
        TStrings lines;
        extra.ReadSectionValues(section, lines);
        for (const std::string& line : lines) {
            // The first '=' ends the key, so a value may contain further ones: "a=b=c" gives the
            // key "a" and the value "b=c".
            const auto eq = line.find('=');
            ini.WriteString(section, line.substr(0, eq), line.substr(eq + 1));
        }
    }
    // Writes the settings out, so code that reads the file sees them too.
    ini.UpdateFile();
}

// Types into the scene dialog's memo, checks its OK button and answers `result`.
ScriptedAnswerer::Step inScene(const char* text, int result)
{
    // The step keeps the pointer and not a copy of the text, so the text must still exist when the
    // dialog opens. The callers pass literals, which do.
    return [text, result](platform::ModalRequest& req) {
        auto* dlg = qobject_cast<TfrmDLGScene*>(req.dialog);
        EXPECT_NE(dlg, nullptr);
        if (dlg) {
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Scene Tag"));
            dlg->memScene->setPlainText(QString::fromUtf8(text));
            // The dialog refreshes its OK button from a timer. Calling the handler saves the wait
            // and makes the next check exact.
            dlg->tmrUpdateTimer();
            // Spaces, tabs and line breaks alone count as blank, so " \n\t " leaves the button
            // off.
            EXPECT_EQ(dlg->btnOK->isEnabled(), !QString::fromUtf8(text).trimmed().isEmpty());
        }
        // The result ends the dialog without pressing the button, so a blank heading can still be
        // accepted and reach the command.
        return platform::ModalAnswer{result, QString()};
    };
}

// The clipboard with rich text and its plain form, as a word processor leaves it.
void putRichText()
{
    // The clipboard takes ownership of the data object in setMimeData(), so it must not be deleted
    // here.
    auto* data = new QMimeData;
    // The codes 93 and 94 are the curly quotes of the Windows character set, the same characters
    // that the plain form below carries as U+201C and U+201D.
    data->setData(QStringLiteral("text/rtf"), "{\\rtf1 a {\\b bold} \\'93word\\'94\\par}");
    data->setText(QStringLiteral("a bold \u201Cword\u201D"));
    QApplication::clipboard()->setMimeData(data);
}

} // namespace

TEST(EditorArea, PasteAsksWhatToPasteWhenTheClipboardHoldsRichText)
{
    // Closing the question gives the same result as choosing plain text. Curly quotes arrive
    // straight in all four cases, and the end of the RTF paragraph becomes a line break. The
    // tagged result alone stays selected.
    const struct {
        const char* name;
        bool rich;
        int answer; // -1: no question
        std::string result;
        bool selected;
    } cases[] = {
        {"rich text as tags, left selected", true, TfrmDLGPasteType::ResultRichText, "a [B]bold[/B] \"word\"\n", true},
        {"the plain text of rich text", true, TfrmDLGPasteType::ResultText, "a bold \"word\"", false},
        {"the question closed: plain text", true, 2, "a bold \"word\"", false},
        {"plain text only: nothing asked", false, -1, "just \"this\"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Writing s;
        s.w.ui.pnlScene->show();
        // "[SCENE]Sea[/SCENE] " is 19 characters long, so the selection is the "<>" behind it. The
        // paste replaces those two and leaves the scene tags alone.
        s.setText("[SCENE]Sea[/SCENE] <>", 19, 2);
        if (c.rich)
            putRichText();
        else
            QApplication::clipboard()->setText(QStringLiteral("just \u201Cthis\u201D"));
        // A step is queued just where a question is expected. In the last case a question would
        // find no answer waiting.
        if (c.answer >= 0)
            s.answers.then([&c](platform::ModalRequest& req) {
                auto* ask = qobject_cast<TfrmDLGPasteType*>(req.dialog);
                EXPECT_NE(ask, nullptr);
                if (ask) {
                    EXPECT_EQ(ask->windowTitle(), QStringLiteral("Paste From Clipboard"));
                    EXPECT_EQ(ask->btnText->text(), QStringLiteral("Paste &Text"));
                    EXPECT_EQ(ask->btnRichText->text(), QStringLiteral("Paste &Richtext"));
                }
                return platform::ModalAnswer{c.answer, QString()};
            });
        // Reset after the text was prepared, so the flag checked below comes from the paste.
        s.w.work().SetModified(false);
        s.trigger("actEditPaste");
        EXPECT_TRUE(s.answers.allAnswered());
        EXPECT_EQ(s.ed().Text(), "[SCENE]Sea[/SCENE] " + c.result);
        EXPECT_EQ(s.ed().SelLength() > 0, c.selected);
        EXPECT_TRUE(s.w.work().IsModified());
        EXPECT_EQ(s.w.ui.lbSceneSelector->count(), 1) << "the scene list is rebuilt";
    }
}

TEST(EditorArea, ThePasteKeyInTheEditorAsksToo)
{
    Writing s;
    s.setText("", 0, 0);
    putRichText();
    s.answers.then(TfrmDLGPasteType::ResultRichText);
    // Sent to the editor itself, past Qt's shortcut handling and the paste action, so this covers
    // the editor's own treatment of the key.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(&s.ed(), &press);
    EXPECT_TRUE(s.answers.allAnswered());
    EXPECT_EQ(s.ed().Text(), "a [B]bold[/B] \"word\"\n");
}

TEST(EditorArea, FormatCommandsWrapMarkTheWorkAndAwardFirstUses)
{
    Writing s;
    // The selection is "hello " with its trailing space. The space ends up behind the closing tag:
    // the tags enclose the word alone.
    s.setText("say hello now", 4, 6);
    s.w.work().SetModified(false);
    s.trigger("actFormatBold");
    EXPECT_EQ(s.ed().Text(), "say [B]hello[/B] now");
    // The caret stands behind the closing tag: 4 characters before it, 3 for "[B]", 5 for the word
    // and 4 for "[/B]" make 16.
    EXPECT_EQ(s.ed().SelStart(), 16);
    EXPECT_TRUE(s.w.work().IsModified());

    s.setText("a b", 1, 0);
    // With nothing selected the tag goes in at the caret, which then moves behind it. The second
    // break therefore follows the first instead of splitting it.
    s.trigger("actFormatHR");
    s.trigger("actFormatHR");
    EXPECT_EQ(s.ed().Text(), "a[BREAK][BREAK] b");
    EXPECT_TRUE(s.reread().ReadBool("Achievements", "BreakMade", false)) << "stored in the work";

    s.setText("stress", 0, 6);
    s.trigger("actFormatEmphasis");
    EXPECT_EQ(s.ed().Text(), "[EM]stress[/EM]");
    // This first use is recorded in the program's settings file, while the break and scene ones
    // are kept in the work.
    EXPECT_TRUE(settingsOnDisk(s.w.prefs()).ReadBool("Achievements", "NewEMTag", false));

    // Without a selected heading the scene dialog asks for one: Cancel and a blank heading change
    // nothing, its OK stays off while the memo is blank.
    s.setText("[B][/B]", 0, 7);
    s.answers.then(inScene("", 0));
    s.trigger("actFormatScene");
    // Accepted, although the heading is blank, so the command itself must refuse it. The text and
    // the stored flag show that it did.
    s.answers.then(inScene(" \n\t ", 1));
    s.trigger("actFormatScene");
    EXPECT_EQ(s.ed().Text(), "[B][/B]");
    EXPECT_FALSE(s.reread().ReadBool("Achievements", "SceneMade", false));
    // A heading of two lines, and the scene list follows at once.
    s.w.ui.pnlScene->show();
    s.answers.then(inScene("At the inn\nby night", 1));
    s.trigger("actFormatScene");
    // The selected empty tags are gone. Both heading lines end in "[BR]", and the scene tags stand
    // on lines of their own.
    EXPECT_EQ(s.ed().Text(), "[SCENE]\nAt the inn[BR]\nby night[BR]\n[/SCENE]");
    EXPECT_TRUE(s.reread().ReadBool("Achievements", "SceneMade", false));
    ASSERT_EQ(s.w.ui.lbSceneSelector->count(), 1);
    const QString row = s.w.ui.lbSceneSelector->item(0)->text();
    // The list puts both heading lines into one row, joined by " - ".
    EXPECT_TRUE(row.startsWith(QStringLiteral("At the inn - ")) && row.contains(QStringLiteral("by night : (")))
        << row.toStdString();
    EXPECT_EQ(s.w.ui.lbSceneSelector->sizeHintForRow(0), 22) << "rows are 22 pixels high";
    s.trigger("actFormatHR");
    // The text now has two scenes where the list showed one row. The break command that follows
    // has to bring the list up to two.
    s.setText("[SCENE]One[/SCENE] a [SCENE]Two[/SCENE] b", 0, 0);
    s.trigger("actFormatHR");
    EXPECT_EQ(s.w.ui.lbSceneSelector->count(), 2) << "a break rebuilds the list too";
}

TEST(EditorArea, ColouringPassFollowsTheSettingsAndTheSelectedChapter)
{
    Writing s;
    TTagColouring& colours = s.area().colouring();
    // LookAt takes a character position: 2 is the '[' of the opening tag.
    s.ed().SetText("x [B]y[/B]");

    s.check("actSettingsSyntax", false);
    // The timer's handler is called directly, so the pass runs at once instead of after the
    // interval.
    s.w.chapters().tmrSyntaxTimer();
    EXPECT_EQ(colours.LookAt(2), TTagColouring::Base) << "off by default";
    EXPECT_TRUE(s.w.tmrSyntax->isActive());

    s.check("actSettingsSyntax", true);
    EXPECT_EQ(colours.LookAt(2), TTagColouring::Tag) << "switching the setting on runs a pass";

    // With no chapter row selected a pass leaves the editor and the timer alone.
    s.ed().SetText("[I]z[/I]");
    // Stopped first, so the check below can tell whether the pass started it again.
    s.w.tmrSyntax->stop();
    s.w.ui.lvProject->clearSelection();
    s.w.chapters().tmrSyntaxTimer();
    EXPECT_EQ(colours.LookAt(0), TTagColouring::Base);
    EXPECT_FALSE(s.w.tmrSyntax->isActive());

    // Selecting the row shows the chapter again and replaces the editor's text, so the tagged text
    // has to be set once more.
    s.select(1);
    s.ed().SetText("[I]z[/I]");
    s.w.chapters().tmrSyntaxTimer();
    EXPECT_EQ(colours.LookAt(0), TTagColouring::Tag);
    // Formatted editing resets the look even while colouring is off.
    s.w.action(QStringLiteral("actSettingsSyntax"))->blockSignals(true);
    s.check("actSettingsSyntax", false);
    s.w.action(QStringLiteral("actSettingsSyntax"))->blockSignals(false);
    s.check("actSettingsWYG", true);
    EXPECT_EQ(colours.LookAt(0), TTagColouring::Base);

    // Switching colouring off clears what it coloured, also after another text was loaded.
    s.check("actSettingsWYG", false);
    s.check("actSettingsSyntax", true);
    // Confirms that colours are present, without which the final check would prove nothing.
    ASSERT_EQ(colours.LookAt(0), TTagColouring::Tag);
    s.ed().SetText("plain ab");
    s.check("actSettingsSyntax", false);
    // The loaded text has no tags, so this asks about the whole document instead of one position.
    EXPECT_FALSE(colours.AnyColoured());
}

TEST(EditorArea, TypingRightAfterColouredTextStartsAPass)
{
    Writing s;
    s.check("actSettingsSyntax", true);
    // Seven characters: the tag takes 0 to 2 and the word 3 to 6. The later " [I]" therefore puts
    // its '[' at 8.
    s.ed().SetText("[B]bold");
    s.w.chapters().tmrSyntaxTimer();
    // A tag typed since the last pass is not coloured yet.
    s.ed().SetSelStart(s.ed().TextLength());
    s.ed().insertPlainText(QStringLiteral(" [I]"));
    ASSERT_EQ(s.area().colouring().LookAt(8), TTagColouring::Base);

    s.ed().SetSelStart(7); // after ordinary text
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // False means that the handler leaves the key to the editor. Behind uncoloured text it starts
    // no pass, so the new tag stays plain.
    EXPECT_FALSE(s.area().rtfEditorKeyPress(&plain));
    EXPECT_EQ(s.area().colouring().LookAt(8), TTagColouring::Base);

    s.ed().SetSelStart(3); // after the red "[B]"
    QKeyEvent afterTag(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    // Sent through the editor this time, so the key is typed as well. The "x" at 3 moves the
    // second tag from 8 to 9, and its colour moves with it.
    QCoreApplication::sendEvent(&s.ed(), &afterTag);
    EXPECT_EQ(s.ed().Text(), "[B]xbold [I]");
    EXPECT_EQ(s.area().colouring().LookAt(9), TTagColouring::Tag) << "the pass ran before the key";
}

TEST(EditorArea, EditorEventsStampActivityAndMarkTheWorkOnlyWhenTheTextChanged)
{
    Writing s;
    auto& clock = testenv::clock();
    // The test clock stands still until it is set, so a stamp equal to the latest tick shows which
    // event made it.
    clock.setTick(1000);
    s.w.work().SetModified(false);
    // The editor has a modified flag of its own beside the work's; both start cleared.
    s.ed().SetModified(false);
    s.w.chapters().tmrSyntaxTimer();
    s.check("actSettingsSyntax", true); // a colouring pass changes no text
    EXPECT_FALSE(s.w.work().IsModified());

    clock.setTick(2000);
    // A real change of the text stamps the activity and marks the work, unlike the colouring pass
    // before it.
    s.ed().insertPlainText(QStringLiteral("typed "));
    EXPECT_EQ(s.w.LastActivityTick, 2000u);
    EXPECT_TRUE(s.w.work().IsModified());

    clock.setTick(3000);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // A text edit is a scroll area and receives the mouse through its viewport, so the event has
    // to go there.
    QCoreApplication::sendEvent(s.ed().viewport(), &press);
    EXPECT_EQ(s.w.LastActivityTick, 3000u);

    // Selecting: the word count of the selection and the spelling state of a single word.
    THeaderBar* hdr = s.w.ui.hdrChapter;
    clock.setTick(4000);
    // Four letters that form no word: section 5 of the header reports the spelling and section 7
    // counts one word.
    s.setText("zqxv and more", 0, 4);
    EXPECT_EQ(s.w.LastActivityTick, 4000u);
    EXPECT_EQ(hdr->sectionText(5), QStringLiteral("zqxv - Incorrect"));
    EXPECT_EQ(hdr->sectionText(7), QStringLiteral("1"));
    s.ed().SetSelStart(0);
    // "zqxv and" is two words. Spelling is judged for a single word, so section 5 goes back to its
    // prompt while the count becomes 2.
    s.ed().SetSelLength(8);
    EXPECT_EQ(hdr->sectionText(5), QStringLiteral("Spell Check Select with Mouse"));
    EXPECT_EQ(hdr->sectionText(7), QStringLiteral("2"));
    // The selection is the space between two words. It holds no word, and the count falls back to
    // its empty form.
    s.ed().SetSelStart(4);
    s.ed().SetSelLength(1);
    EXPECT_EQ(hdr->sectionText(7), QStringLiteral("000,000"));
}

TEST(EditorArea, TimedUndoRestoresTheSnapshotAndKeepsTheCaret)
{
    {
        // Right after start-up, before the first snapshot, there is nothing to restore.
        Studio fresh;
        // Declared after the window here, as nothing is asked before the command runs.
        ScriptedAnswerer answers;
        fresh.w.ui.rtfEditor->SetText("typed at once");
        fresh.w.ui.rtfEditor->setReadOnly(false); // as a writable chapter is shown
        answers.then(6).then(0); // sure; then the offered backup restore is cancelled
        fresh.trigger("actEditBigUndo");
        EXPECT_EQ(fresh.w.ui.rtfEditor->Text(), "typed at once");
        // The second question proves that the command went on to offer a backup instead of
        // restoring an empty snapshot over the text.
        ASSERT_EQ(answers.asked().size(), 2u);
        EXPECT_EQ(answers.asked()[1].caption, QStringLiteral("Select Backup File To Restore"));
    }
    Writing s;
    s.ed().SetText("kept line\nsecond");

    // Long enough that the timer does not fire during the test. The one snapshot is then the one
    // taken by the direct call below.
    s.w.tmrUndo->setInterval(30000);
    ASSERT_TRUE(s.w.tmrUndo->isActive()) << "snapshots run from start-up";
    s.area().tmrUndoTimer();
    s.ed().SetText("lost by accident");
    // Position 4 exists in both texts, so the caret can stay there when the older text comes back.
    s.ed().SetSelStart(4);

    // 7 is No and 6 is Yes. The question must come before the text is replaced.
    s.answers.then(7);
    s.trigger("actEditBigUndo");
    EXPECT_EQ(s.ed().Text(), "lost by accident") << "No keeps the text";

    s.answers.then(6);
    s.trigger("actEditBigUndo");
    EXPECT_EQ(s.ed().Text(), "kept line\nsecond");
    EXPECT_EQ(s.ed().SelStart(), 4);
    // The restore is an ordinary edit on the editor's undo stack. Setting the text in a way that
    // clears the stack would make it final.
    s.ed().undo();
    EXPECT_EQ(s.ed().Text(), "lost by accident") << "the restore itself can be undone";
}

TEST(EditorArea, TimedUndoNeverBringsAnotherChaptersTextIntoTheShownOne)
{
    Writing s;
    // Takes a snapshot of "Second", which must not turn up in another chapter later.
    s.area().tmrUndoTimer();
    s.ed().SetText("Second, rewritten");
    // Right after a switch the snapshot is the shown chapter's text, not the one just left.
    s.select(2);
    s.answers.then(6);
    // Restoring right after the switch leaves "Third" as it was. An older snapshot would put
    // chapter 2's text into chapter 3, and the next commit would save it there.
    s.trigger("actEditBigUndo");
    EXPECT_EQ(s.ed().Text(), "Third");
    s.select(1);
    // The rewritten text was committed when the chapter was left, so the restore in the other
    // chapter has not touched it.
    EXPECT_EQ(s.ed().Text(), "Second, rewritten");
    TStrings stored;
    s.reread().ReadNumberedList(kC + "_Content", stored);
    EXPECT_EQ(stored, TStrings{"Third"});

    // A commit of the shown chapter takes the snapshot too.
    s.ed().SetText("Second, committed");
    // No timer runs between this commit and the loss below, so the text that comes back can only
    // be the one snapshotted here.
    s.w.chapters().SaveCurrentChapter();
    s.ed().SetText("lost by accident");
    s.answers.then(6);
    s.trigger("actEditBigUndo");
    EXPECT_EQ(s.ed().Text(), "Second, committed");
    EXPECT_TRUE(s.answers.allAnswered());
}

// The case commands change whole characters of any script, so an accented or Greek word changes
// as a plain one does.
TEST(EditorArea, CaseCommandsChangeWholeCharactersOfTheSelection)
{
    Writing s;
    const std::pair<const char*, const char*> cases[] = {
        {"actCaseUpper", "\u00C9LAN VITAL \u03A9\u039C\u0388\u0393\u0391"},
        {"actCaseLower", "\u00E9lan vital \u03C9\u03BC\u03AD\u03B3\u03B1"},
        {"actCaseSentence", "\u00C9lan vital \u03C9\u03BC\u03AD\u03B3\u03B1"},
        {"actCaseTitle", "\u00C9lan Vital \u03A9\u03BC\u03AD\u03B3\u03B1"},
    };
    for (const auto& [command, changed] : cases) {
        SCOPED_TRACE(command);
        // Positions count characters, not UTF-8 bytes: 4 + 1 + 5 + 1 + 5 makes 16 for the three
        // words, which take 22 bytes. The "x" and "y" around them must stay as they are.
        s.setText("x \u00E9lan VITAL \u03C9\u03BC\u03AD\u03B3\u03B1 y", 2, 16);
        s.trigger(command);
        EXPECT_EQ(s.ed().Text(), std::string("x ") + changed + " y");
        // The changed text stays selected, so a further case command can be applied to it right
        // away.
        EXPECT_EQ(s.ed().SelText(), changed);
    }
}

TEST(EditorArea, CaseTrimAndQuoteCommandsWorkOnTheSelection)
{
    Writing s;
    // 21 characters from position 5 reach to the end of the text, so "keep" is outside and keeps
    // its small letter.
    s.setText("keep MIXED words, here; ok", 5, 21);
    s.w.work().SetModified(false);
    s.trigger("actCaseTitle");
    EXPECT_EQ(s.ed().Text(), "keep Mixed Words, Here; Ok");
    EXPECT_EQ(s.ed().SelText(), "Mixed Words, Here; Ok") << "the result stays selected";
    EXPECT_TRUE(s.w.work().IsModified());

    // The third line holds two spaces and counts as blank too. The result ends in a line break
    // that the selected text did not have.
    s.setText("a\n\n  \nb", 0, 7);
    s.trigger("actTrimBlankLines");
    EXPECT_EQ(s.ed().Text(), "a\nb\n");

    // Nothing is selected, so the command works on the whole text. The tag names are recognised in
    // either case: "[wordb]" and "[/WordB]" both become bold tags.
    s.setText("[wordb]x[/WordB]", 0, 0);
    s.trigger("actEditConvertBack");
    EXPECT_EQ(s.ed().Text(), "[B]x[/B]");

    // Three quotes cannot form pairs, which the message reports as an odd number.
    s.setText("\"one\" \"", 0, 0);
    s.answers.then(1);
    s.trigger("actEditCountQuotes");
    ASSERT_EQ(s.answers.asked().size(), 1u);
    EXPECT_TRUE(s.answers.asked()[0].text.contains(QStringLiteral("Quote Count: 3\nOdd Number: TRUE")))
        << s.answers.asked()[0].text.toStdString();
}

TEST(EditorArea, FocusModeHidesTheSurroundingsAndRestoresTheViewToggles)
{
    Writing s;
    TMainUi& ui = s.w.ui;
    // The view toggles are set before the mode starts, because leaving it must bring back what
    // they say. The scene toggle is off while the focus setting below asks for the panel, so the
    // two can be told apart.
    s.check("actSettingsFormatTabs", true);
    s.check("actSettingsScene", false);
    s.check("actSettingsRibbon", true);
    writeSettings(s.w, "[Options]\r\nFocus_InfomationFooter=0\r\nFocus_Scene=1\r\n");
    s.trigger("actFocusWritingMode");
    EXPECT_TRUE(s.w.action(QStringLiteral("actFocusWritingMode"))->isChecked());
    for (QWidget* hidden : {ui.pnlChapters, static_cast<QWidget*>(ui.pcFormatTabs),
                            static_cast<QWidget*>(ui.tsChapterTitle), ui.pnlChapterHeader,
                            static_cast<QWidget*>(ui.hdrChapter)})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    // The scene panel shows here because of Focus_Scene=1, against its own toggle.
    for (QWidget* shown : {static_cast<QWidget*>(ui.tbFocus), ui.pnlFocusNav, ui.pnlScene,
                           static_cast<QWidget*>(ui.pbarScene)})
        EXPECT_FALSE(shown->isHidden()) << shown->objectName().toStdString();
    EXPECT_TRUE(ui.pcEditor->findChild<QTabBar*>()->isHidden());

    // The same action leaves the mode. From here the toggles decide again, not the focus settings.
    s.trigger("actFocusWritingMode");
    EXPECT_FALSE(ui.pnlChapters->isHidden());
    EXPECT_FALSE(ui.hdrChapter->isHidden());
    EXPECT_FALSE(ui.pcFormatTabs->isHidden()) << "format tabs follow their toggle";
    EXPECT_TRUE(ui.pnlScene->isHidden()) << "the scene panel follows its toggle";
    EXPECT_TRUE(ui.tbFocus->isHidden()) << "the focus bar stays hidden while the format tabs show";
    EXPECT_TRUE(ui.pnlFocusNav->isHidden());
    EXPECT_FALSE(ui.pcEditor->findChild<QTabBar*>()->isHidden());
}

// Escape, the first key a writer tries, leaves focused writing mode as F9 does, from the text
// and from the focus bar; out of the mode it changes nothing.
TEST(EditorArea, EscapeLeavesFocusModeAsF9Does)
{
    Writing s;
    s.w.show();
    s.w.activateWindow();
    // Keys and shortcuts reach a widget reliably only in an active window, so the test stops if
    // the window does not become one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.w));
    QAction* focus = s.w.action(QStringLiteral("actFocusWritingMode"));
    s.w.tmrUpdateControlsTimer();
    s.ed().setFocus();
    // The mode is entered from the editor in both rounds; what changes is the widget that receives
    // Escape.
    for (QWidget* at : {static_cast<QWidget*>(&s.ed()), static_cast<QWidget*>(s.w.ui.pnlFocusNav)}) {
        SCOPED_TRACE(at->objectName().toStdString());
        QTest::keyClick(&s.ed(), Qt::Key_F9);
        ASSERT_TRUE(focus->isChecked());
        ASSERT_TRUE(s.w.ui.pnlChapters->isHidden());
        QTest::keyClick(at, Qt::Key_Escape);
        EXPECT_FALSE(focus->isChecked());
        EXPECT_FALSE(s.w.ui.pnlChapters->isHidden());
        EXPECT_TRUE(s.w.ui.pnlFocusNav->isHidden());
        EXPECT_EQ(s.ed().Text(), "Second") << "the key typed nothing";
        // Puts the focus back into the text, so the second round starts like the first.
        s.ed().setFocus();
    }
    // Outside the mode Escape must not switch it on.
    QTest::keyClick(&s.ed(), Qt::Key_Escape);
    EXPECT_FALSE(focus->isChecked());
    EXPECT_FALSE(s.w.ui.pnlChapters->isHidden());
}

TEST(EditorArea, FocusModeNeedsAnOpenWork)
{
    Studio s;
    QAction* focus = s.w.action(QStringLiteral("actFocusWritingMode"));
    // Qt ignores trigger() on a disabled action. Enabling it by hand lets the call reach the
    // handler, which has to notice by itself that no work is open and take the check mark back.
    focus->setEnabled(true);
    focus->trigger();
    EXPECT_FALSE(focus->isChecked());
    EXPECT_FALSE(s.w.ui.pnlChapters->isHidden());
}

TEST(EditorArea, EditorPagesAndTheSceneListExplainThemselves)
{
    Studio s;
    const QTabWidget& pages = *s.w.ui.pcEditor;
    // In the order of the tabs, so a moved page shows up as a wrong hint.
    const char* hints[] = {"Chapter Content", "Chapter Preview", "Chapter Properties"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pages.tabToolTip(i), QLatin1String(hints[i])) << i;
    EXPECT_EQ(s.w.ui.lbSceneSelector->toolTip(), QStringLiteral("Click to jump to scene"));
}

TEST(EditorArea, FocusNavigationWrapsAroundTheChapterList)
{
    Writing s;
    auto* next = s.w.findChild<QToolButton*>(QStringLiteral("btnFocusNext"));
    auto* back = s.w.findChild<QToolButton*>(QStringLiteral("btnFocusBack"));
    auto* top = s.w.findChild<QToolButton*>(QStringLiteral("btnFocusTop"));
    auto* bottom = s.w.findChild<QToolButton*>(QStringLiteral("btnFocusBottom"));
    ASSERT_TRUE(next && back && top && bottom);
    // The work opens on row 1, so one step forward reaches the last of the three chapters and the
    // next one has to wrap.
    next->click();
    EXPECT_EQ(s.row(), 2);
    EXPECT_EQ(s.ed().Text(), "Third") << "the chapter switch showed it";
    next->click();
    EXPECT_EQ(s.row(), 0) << "after the last comes the first";
    back->click();
    EXPECT_EQ(s.row(), 2) << "before the first comes the last";
    // Two steps back from row 2 lead to row 0 without wrapping.
    back->click();
    back->click();
    EXPECT_EQ(s.row(), 0);
    bottom->click();
    EXPECT_EQ(s.row(), 2);
    top->click();
    EXPECT_EQ(s.row(), 0);
    EXPECT_EQ(s.ed().Text(), "First");
}

TEST(EditorArea, ThemesComeFromTheSettingsFile)
{
    Writing s;
    // The list names the themes, and the settings of a theme are in a section called
    // "EditorTheme_" plus its name. "Missing" has no such section, and "Odd" has nothing but a
    // zoom level.
    writeSettings(s.w, "[EditorThemes]\r\nCount=3\r\n1=Night\r\n2=Missing\r\n3=Odd\r\n"
                       "[EditorTheme_Night]\r\nFontName=Courier New\r\nFontSize=15\r\nForeColor=clWhite\r\n"
                       "BackColor=clBlack\r\nZoomLevel=0\r\nWordWrap=0\r\n"
                       "[EditorTheme_Odd]\r\nZoomLevel=7\r\n");
    auto* menu = s.w.findChild<QMenu*>(QStringLiteral("popEditorTheme"));
    // The menu is filled when it is about to open. Sending the signal by hand fills it without a
    // popup on the screen.
    Q_EMIT menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Night"));
    // The status tip carries the section name, the same text that mnuThemeItemClick takes further
    // down.
    EXPECT_EQ(menu->actions()[0]->statusTip(), QStringLiteral("EditorTheme_Night"));

    // Starts on the preview page. Choosing a theme has to bring the editor back to the front,
    // where the change can be seen.
    s.w.ui.pcEditor->setCurrentIndex(1);
    menu->actions()[0]->trigger();
    EXPECT_EQ(s.w.ui.pcEditor->currentIndex(), 0);
    EXPECT_EQ(s.ed().FontName(), "Courier New");
    EXPECT_EQ(s.ed().FontSize(), 15);
    EXPECT_EQ(s.ed().FontColor(), clWhite);
    EXPECT_EQ(s.ed().BackgroundColor(), clBlack);
    // Zoom level 0 stands for 50 %, and WordWrap=0 turns wrapping off.
    EXPECT_EQ(s.ed().ZoomFactor(), 0.5);
    EXPECT_EQ(s.ed().lineWrapMode(), QTextEdit::NoWrap);

    // Coming after "Night", this shows that missing values are set back to their defaults and not
    // left over from the theme before.
    menu->actions()[1]->trigger(); // no such section: the defaults
    EXPECT_EQ(s.ed().FontName(), "Times New Roman");
    EXPECT_EQ(s.ed().FontSize(), 12);
    EXPECT_EQ(s.ed().FontColor(), clBlack);
    EXPECT_EQ(s.ed().BackgroundColor(), clWhite);
    EXPECT_EQ(s.ed().ZoomFactor(), 1.0);
    EXPECT_EQ(s.ed().lineWrapMode(), QTextEdit::WidgetWidth);
    // Brings the zoom back to 0.5, so that 1.0 after the next theme is a change and not an old
    // value.
    s.area().mnuThemeItemClick("EditorTheme_Night");
    menu->actions()[2]->trigger();
    EXPECT_EQ(s.ed().ZoomFactor(), 1.0) << "an unknown zoom level is 100 %";
}

TEST(EditorArea, TheThemeMenuSaysWhenThereAreNoThemes)
{
    Writing s;
    // A name made of blanks is not a theme, so this list counts as empty although its count is 1.
    writeSettings(s.w, "[EditorThemes]\r\nCount=1\r\n1= \r\n");
    auto* menu = s.w.findChild<QMenu*>(QStringLiteral("popEditorTheme"));
    Q_EMIT menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 1);
    // The entry is there to be read, so it must not be selectable.
    EXPECT_FALSE(menu->actions()[0]->isEnabled());
    EXPECT_TRUE(menu->actions()[0]->text().startsWith(QStringLiteral("No themes yet")));
}

TEST(EditorArea, MacroMenusListProjectAndGlobalMacros)
{
    // Macro names are shown in capitals between '#' signs. Of the three custom tags, "Blank" has
    // just a space as its opening mark and "Whisper" has no closing mark at all.
    Writing s("[ZizaTags]\r\nCount=2\r\n1=villain\r\n2=#Hero#x\r\n"
              "[CustomCTDTags]\r\nCount=3\r\n1=Shout\r\n2=Blank\r\n3=Whisper\r\n"
              "[CustomTag_Shout]\r\nOpen=<<\r\nClose=>>\r\n[CustomTag_Blank]\r\nOpen= \r\nClose=x\r\n"
              "[CustomTag_Whisper]\r\nOpen=((\r\n");
    // The program's settings use the same section name as the work. Where the section is kept
    // decides which of the two menus lists the macro.
    writeSettings(s.w, "[ZizaTags]\r\nCount=1\r\n1=signature\r\n");
    auto* popup = s.w.findChild<QMenu*>(QStringLiteral("popZizaDropDown"));
    auto* custom = s.w.findChild<QMenu*>(QStringLiteral("mnuZizaCustom"));
    auto* global = s.w.findChild<QMenu*>(QStringLiteral("mnuZizaGlobal"));
    Q_EMIT popup->aboutToShow();
    ASSERT_EQ(custom->actions().size(), 2);
    EXPECT_EQ(custom->actions()[0]->text(), QStringLiteral("#VILLAIN#"));
    EXPECT_EQ(custom->actions()[1]->text(), QStringLiteral("#HERO#X")) << "a '#' in the name: no added signs";
    ASSERT_EQ(global->actions().size(), 1);
    EXPECT_EQ(global->actions()[0]->text(), QStringLiteral("#SIGNATURE#"));

    s.setText("by NAME.", 3, 4);
    custom->actions()[0]->trigger();
    EXPECT_EQ(s.ed().Text(), "by #VILLAIN#.");
    // The macro replaces "NAME", and the caret follows it: 3 characters before it plus 9 for
    // "#VILLAIN#" make 12.
    EXPECT_EQ(s.ed().SelStart(), 12);

    // Custom tags: a blank opening mark is not offered; an empty closing mark wraps with the opening alone.
    auto* tagsMenu = s.w.findChild<QMenu*>(QStringLiteral("popCustomCTD"));
    Q_EMIT tagsMenu->aboutToShow();
    ASSERT_EQ(tagsMenu->actions().size(), 2);
    EXPECT_EQ(tagsMenu->actions()[0]->text(), QStringLiteral("Shout"));
    // The tag's marks are packed into the status tip, separated by '|': first the opening one,
    // then the closing one.
    EXPECT_EQ(tagsMenu->actions()[0]->statusTip(), QStringLiteral("<<|>>|||"));
    // "loud " is selected with its space, and the marks enclose the word alone, as the format
    // commands do.
    s.setText("say loud ", 4, 5);
    s.w.work().SetModified(false);
    tagsMenu->actions()[0]->trigger();
    EXPECT_EQ(s.ed().Text(), "say <<loud>> ");
    EXPECT_TRUE(s.w.work().IsModified());
    s.setText("quiet", 0, 5);
    // The second entry is "Whisper", since "Blank" was left out of the menu.
    tagsMenu->actions()[1]->trigger();
    EXPECT_EQ(s.ed().Text(), "((quiet");

    // A built-in macro replaces the selection and stays selected.
    s.setText("Title: x", 7, 1);
    s.w.action(QStringLiteral("actZizaTitle"))->trigger();
    EXPECT_EQ(s.ed().Text(), "Title: #TITLE#");
    EXPECT_EQ(s.ed().SelText(), "#TITLE#");
    EXPECT_TRUE(settingsOnDisk(s.w.prefs()).ReadBool("Achievements", "UsedMacro", false));
    s.setText("", 0, 0);
    s.w.action(QStringLiteral("actZizaInclude"))->trigger();
    EXPECT_EQ(s.ed().Text(), "#INCLUDE=\"\"#");
    // The position is 10 because `#INCLUDE="` is ten characters long.
    EXPECT_EQ(s.ed().SelStart(), 10) << "between the quotes, ready for a file name";
    s.setText("x", 0, 1);
    s.w.action(QStringLiteral("actZizaHTMLBlock"))->trigger();
    EXPECT_EQ(s.ed().Text(), "#HTML#x#/HTML#");
    // The block wraps the selection instead of replacing it, and the caret goes to the very end: 6
    // + 1 + 7 makes 14.
    EXPECT_EQ(s.ed().SelStart(), 14);
}

TEST(EditorArea, WithoutAWorkOnlyGlobalMacrosAreListed)
{
    Studio s;
    writeSettings(s.w, "[ZizaTags]\r\nCount=1\r\n1=sig\r\n");
    Q_EMIT s.w.findChild<QMenu*>(QStringLiteral("popZizaDropDown"))->aboutToShow();
    EXPECT_TRUE(s.w.findChild<QMenu*>(QStringLiteral("mnuZizaCustom"))->actions().isEmpty());
    // Without a work the submenu stays in place but is disabled, while the global macros can still
    // be used.
    EXPECT_FALSE(s.w.findChild<QMenu*>(QStringLiteral("mnuZizaCustom"))->isEnabled());
    EXPECT_EQ(s.w.findChild<QMenu*>(QStringLiteral("mnuZizaGlobal"))->actions().size(), 1);
    auto* tagsMenu = s.w.findChild<QMenu*>(QStringLiteral("popCustomCTD"));
    Q_EMIT tagsMenu->aboutToShow();
    // Custom tags come from the work alone, so their menu is empty here.
    EXPECT_TRUE(tagsMenu->actions().isEmpty());
}

TEST(EditorArea, ContextMenuInsertsNamesOfTheStoryElements)
{
    const std::string hero = "{D0000000-0000-0000-0000-00000000000D}";
    // The names to insert are read from the character's section in the work. The nickname is there
    // but empty.
    Writing s("[" + hero + "]\r\nFirstName=Ada\r\nNickname=\r\n");
    // The section and the list row are tied together by the GUID in the first column. The two
    // names after it differ, so it can be seen which one a menu uses as its label.
    AddElementListRow(s.w, TRecordList::Characters,
                      QStringList{Q(hero), QStringLiteral("Ada L."), QStringLiteral("Ada Lovelace")});
    // The entry's name is blank, so its menu label has to be made from the GUID.
    AddElementListRow(s.w, TRecordList::Dictionary,
                      QStringList{QStringLiteral("{E0000000-0000-0000-0000-00000000000E}"), QStringLiteral("  ")});

    // Fills the submenus from the lists, so the rows have to be added before this.
    Q_EMIT s.w.findChild<QMenu*>(QStringLiteral("popEdit"))->aboutToShow();
    const auto items = [&](const char* name) {
        return s.w.findChild<QMenu*>(QLatin1String(name))->actions();
    };
    ASSERT_EQ(items("mnuCharFirstName").size(), 1);
    EXPECT_EQ(items("mnuCharFirstName")[0]->text(), QStringLiteral("Ada Lovelace"));
    // The character is still listed without a nickname, but cannot be chosen.
    EXPECT_FALSE(items("mnuCharNickName")[0]->isEnabled()) << "nothing to insert";
    EXPECT_FALSE(s.w.findChild<QMenu*>(QStringLiteral("mnuItemName"))->isEnabled()) << "no items";
    ASSERT_EQ(items("mnuDict").size(), 1);
    EXPECT_EQ(items("mnuDict")[0]->text(),
              QStringLiteral("Undefined Dictionary Item ({E0000000-0000-0000-0000-00000000000E})"));
    EXPECT_FALSE(items("mnuDict")[0]->isEnabled());
    EXPECT_EQ(items("mnuCharNotes")[0]->text(), QStringLiteral("Ada L."));

    s.setText("Dear X,", 5, 1);
    s.w.work().SetModified(false);
    items("mnuCharFirstName")[0]->trigger();
    // The label says "Ada Lovelace", but the first name from the section is what goes into the
    // text. The caret follows it: 5 + 3 makes 8.
    EXPECT_EQ(s.ed().Text(), "Dear Ada,");
    EXPECT_EQ(s.ed().SelStart(), 8);
    EXPECT_TRUE(s.w.work().IsModified());
}

// A right click in the text opens the program's edit menu, not the text box's own.
TEST(EditorArea, ARightClickInTheTextOpensTheEditMenu)
{
    Writing s;
    s.w.show();
    QWidget* text = s.ed().viewport();
    auto* editMenu = s.w.findChild<QMenu*>(QStringLiteral("popEdit"));
    ASSERT_NE(editMenu, nullptr);
    bool shown = false;
    QObject::connect(editMenu, &QMenu::aboutToShow, editMenu, [&shown, editMenu] {
        shown = true;
        // Closes the menu as soon as the event loop runs. A menu that waits for a choice would
        // otherwise hold the test up, and this timer also fires inside the menu's own loop.
        QTimer::singleShot(0, editMenu, &QMenu::close);
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20), text->mapToGlobal(QPoint(20, 20)));
    // Sent to the viewport, where a text edit receives its context menu events.
    QCoreApplication::sendEvent(text, &click);
    // Lets the queued close run in case the menu did not wait for it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown);
    // A popup that is still open would keep taking the input of the tests that follow.
    if (QWidget* open = QApplication::activePopupWidget())
        open->close();
}

TEST(EditorArea, PreviewPageShowsTheShownChapterAsTheExportWould)
{
    Writing s;
    // Switches macro replacement on for the work, so "#TITLE#" can turn into the title set next.
    s.w.work().ProjectProperties->ZizaTags = true;
    s.w.work().ProjectProperties->Title = "The Long Night";
    // One text for several rules: a tag, a macro, a comment that has to disappear, straight quotes
    // and an accented letter given as its two UTF-8 bytes.
    s.ed().SetText("[B]Bold words[/B] in #TITLE#.\r\n/* a note to self */\"Quoted\" caf\xC3\xA9");
    // Opening the page builds the preview from the editor's present text, without a save before
    // it.
    s.w.ui.pcEditor->setCurrentIndex(1);
    const QTextDocument* page = s.w.ui.htmPreview->document();
    const QString shown = page->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Bold words in The Long Night."))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\"Quoted\""))) << "quotes stay plain";
    EXPECT_FALSE(shown.contains(QStringLiteral("note to self")));
    EXPECT_FALSE(shown.contains(QStringLiteral("[B]")));
    // The position found in the plain text also serves as a position in the document. The bold
    // words begin their paragraph, so its first fragment carries their format.
    const QTextBlock first = page->findBlock(shown.indexOf(QStringLiteral("Bold")));
    EXPECT_EQ(first.begin().fragment().charFormat().fontWeight(), QFont::Bold);

    // Back on the editor and again on the preview: the page follows the text.
    s.w.ui.pcEditor->setCurrentIndex(0);
    // Changed while the preview is hidden, so the page must be built again when it is opened and
    // not kept from the first time.
    s.ed().SetText("Rewritten.");
    s.w.ui.pcEditor->setCurrentIndex(1);
    EXPECT_EQ(s.w.ui.htmPreview->toPlainText().trimmed(), QStringLiteral("Rewritten."));
}
