// Every command that puts text into the chapter, tried while no chapter is shown, on a posted
// chapter, on a chapter out with the editor and on a chapter that may change: only the last one
// changes, and a refused command asks nothing, marks nothing modified and leaves the file as it was.
#include "ChapterWindowSupport.h"

#include "chapters/ChapterEditor.h"
#include "chapters/ChapterTools.h"
#include "chapters/EditorArea.h"
#include "chapters/Proofing.h"
#include "core/ProgramSettings.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "window/uNotify.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace {

enum class TLock { NoChapter, Posted, OutWithEditor, Writable };

const char* lockName(TLock lock)
{
    switch (lock) {
    case TLock::NoChapter: return "no chapter shown";
    case TLock::Posted: return "posted";
    case TLock::OutWithEditor: return "out with the editor";
    case TLock::Writable: return "writable";
    }
    return "";
}

const std::string kOther = testGuid(1);
const std::string kShown = testGuid(2);
const std::string kVersion = "{D0000000-0000-0000-0000-000000000001}";

// The shown chapter's text holds something for every rule, list and tag command to act on.
const std::vector<std::string> kLines = {"The quick Brown fox said hello.  he left teh room.",
                                         "[WordB]anselme[/WordB] waved,twice at the end of the day [B]bold[/B]."};

// A small work: the chapter under test second, with two footnotes and a version; the work's
// quick-correct list, macros and custom tags.
std::string workExtra(TLock lock)
{
    return "[" + kShown + "_Versions]\r\nCount=1\r\n1=" + kVersion + "\r\n[" + kVersion +
           "]\r\nTitle=Older\r\nDateTime=2024-01-01 10:00\r\n[" + kVersion +
           "_Content]\r\nCount=1\r\n1=An older text.\r\n[AutoCorrect]\r\nCount=1\r\n1=teh|the||||\r\n"
           "[ZizaTags]\r\nCount=1\r\n1=MYMACRO\r\n[CustomCTDTags]\r\nCount=1\r\n1=Shout\r\n"
           "[CustomTag_Shout]\r\nOpen=<<\r\nClose=>>\r\n[Project]\r\nCurrentChapter=" +
           std::string(lock == TLock::NoChapter ? "-1" : "1") + "\r\n";
}

std::string chapterKeys(TLock lock)
{
    std::string keys = "Title=Second\r\nFootnote0=First note\r\nFootnote1=Second note\r\n";
    if (lock == TLock::Posted)
        keys += "Posted=1\r\n";
    if (lock == TLock::OutWithEditor)
        keys += "OutWithEditor=1\r\nOutWith=Ann\r\n";
    return keys;
}

struct GateWindow : ChapterWindow {
    ScriptedAnswerer answers;
    TLock lock;

    explicit GateWindow(TLock l) : lock(l)
    {
        QDir().mkpath(Q(w.prefs().Paths.SnipsDir));
        QFile snippet(Q(w.prefs().Paths.SnipsDir) + QStringLiteral("Greeting.snip"));
        EXPECT_TRUE(snippet.open(QIODevice::WriteOnly));
        snippet.write("Dear reader,\r\n");
        snippet.close();
        testenv::writeFile(QStringLiteral("Works/Imported.txt"), "Imported words.\r\n");
        {
            TBigIniFile& settings = w.prefs().SettingsIni();
            settings.WriteNumberedList("Cliche", {"at the end of the day|finally||||"});
            settings.WriteNumberedList("NamesCapital", {"anselme"});
            settings.UpdateFile();
        }
        w.chapters().LoadCliches();
        EXPECT_TRUE(open({{kOther, {"Other chapter."}, "Title=First\r\n"}, {kShown, kLines, chapterKeys(lock)}},
                         workExtra(lock)));
        if (lock == TLock::NoChapter)
            projects().tmrSelectorTimer();
        else
            show(1);
        w.ui.nbProject->setCurrentIndex(0);
        select(" quick ");
    }
    TChapterEditor& ed() { return *w.ui.rtfEditor; }
    TChapterTools& tools() { return w.chapters().tools(); }
    TProofing& proof() { return w.chapters().proofing(); }
    // Selects the first `what` of the text; with no chapter shown there is none.
    void select(const std::string& what)
    {
        const int at = ed().Search(what, 0, -1, TSearchOptions{true, false}).Start;
        if (at < 0)
            return;
        ed().SetSelStart(at);
        ed().SetSelLength(Q(what).size());
    }
    QByteArray saved()
    {
        projects().actFileSaveExecute();
        return testenv::readFile(Q(file));
    }
    // Runs a command as its menu entry, a shortcut or a button does, whether the refresh has greyed
    // it or not: the text must hold even when a command is reached.
    void run(const char* name)
    {
        QAction* a = w.action(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        a->setEnabled(true);
        a->trigger();
    }
    // An entry of a menu built when `opened` opens (`holder`: the menu or a submenu of it).
    void runMenuItem(QMenu* opened, QMenu* holder, const QString& caption)
    {
        ASSERT_NE(opened, nullptr);
        ASSERT_NE(holder, nullptr);
        Q_EMIT opened->aboutToShow();
        for (QAction* item : holder->actions())
            if (item->text() == caption) {
                item->trigger();
                return;
            }
        ADD_FAILURE() << "no entry " << caption.toStdString();
    }
};

ScriptedAnswerer::Step filled(const char* field, const QString& text, const char* second = nullptr,
                              const QString& secondText = QString())
{
    return [=](platform::ModalRequest& req) {
        if (auto* e = req.dialog ? req.dialog->findChild<QLineEdit*>(QLatin1String(field)) : nullptr)
            e->setText(text);
        else
            ADD_FAILURE() << "no field " << field;
        if (second) {
            if (auto* e = req.dialog->findChild<QLineEdit*>(QLatin1String(second)))
                e->setText(secondText);
        }
        return platform::ModalAnswer{1, QString()};
    };
}

void clipboardText(const char* text) { QGuiApplication::clipboard()->setText(QString::fromUtf8(text)); }

void clipboardRich()
{
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1\\ansi Pasted {\\b rich} text.\\par}"));
    mime->setText(QStringLiteral("Pasted rich text."));
    QGuiApplication::clipboard()->setMimeData(mime);
}

struct TCommand {
    const char* name;
    // Readies the window (selection, clipboard, panes) before the file is saved for comparison.
    std::function<void(GateWindow&)> ready;
    // Runs the command, scripting the windows it shows on a chapter that may change.
    std::function<void(GateWindow&)> run;
    // False: on a chapter that may change, the command needs more than this small work (a program,
    // a word list) to change it; the locked states are checked all the same.
    bool changesWritable = true;
};

void nothing(GateWindow&) {}

std::function<void(GateWindow&)> action(const char* name)
{
    return [name](GateWindow& g) { g.run(name); };
}

std::function<void(GateWindow&)> answered(const char* name, std::vector<ScriptedAnswerer::Step> steps)
{
    return [name, steps](GateWindow& g) {
        if (g.lock == TLock::Writable)
            for (const ScriptedAnswerer::Step& s : steps)
                g.answers.then(s);
        g.run(name);
    };
}

ScriptedAnswerer::Step answer(int code, const QString& text = QString())
{
    return [code, text](platform::ModalRequest&) { return platform::ModalAnswer{code, text}; };
}

std::function<void(GateWindow&)> selecting(const char* what)
{
    return [what](GateWindow& g) { g.select(what); };
}

// Made for each test: the files the commands are given lie in that test's own home.
std::vector<TCommand> commands()
{
    const std::vector<TCommand> list = [] {
        std::vector<TCommand> c;
        // The wraps and inserts of Insert > Format and the footnote marks.
        for (const char* name :
             {"actFormatBold", "actFormatItalic", "actFormatUnderline", "actFormatEmphasis", "actFormatConversation",
              "actFormatThought", "actFormatAN", "actFormatQuote", "actFormatMono", "actAlignLeft", "actAlignCenter",
              "actAlignRight", "actHeading01", "actHeading04", "actFormatListItem", "actFormatURL", "actHeadingTitle",
              "actFormatOrderedList", "actFormatUnorderedList", "actFormatScene", "actFormatHR", "actFormatComment",
              "actFormatIgnoreTag", "actFootnote01", "actFootnote20"})
            c.push_back({name, nothing, action(name)});
        c.push_back({"actSelectionStripCTD", selecting("[B]bold[/B]"), action("actSelectionStripCTD")});
        // Macros, dates, names and the custom macros and tags.
        for (const char* name : {"actZizaTitle", "actZizaDate", "actZizaChapterTitle", "actChapterWordCount",
                                 "actZizaHTMLBlock", "actZizaInclude", "actZizaCastListHTMLTag", "actInsertComputerName",
                                 "actInsertUsername"})
            c.push_back({name, nothing, action(name)});
        c.push_back({"custom macro", nothing, [](GateWindow& g) {
                         g.runMenuItem(g.w.ui.popZizaDropDown, g.w.ui.mnuZizaCustom, QStringLiteral("#MYMACRO#"));
                     }});
        c.push_back({"custom tag", nothing,
                     [](GateWindow& g) { g.runMenuItem(g.w.ui.popCustomCTD, g.w.ui.popCustomCTD, QStringLiteral("Shout")); }});
        c.push_back({"snippet", nothing,
                     [](GateWindow& g) {
                         g.runMenuItem(g.w.ui.popSnipDropDown, g.w.ui.popSnipDropDown, QStringLiteral("Greeting"));
                     }});
        // The clipboard, the keys and a drop.
        c.push_back({"actEditPaste", [](GateWindow&) { clipboardText("Pasted."); }, action("actEditPaste")});
        c.push_back({"actPastePlainText", [](GateWindow&) { clipboardText("Pasted."); }, action("actPastePlainText")});
        c.push_back({"actPasteRichText", [](GateWindow&) { clipboardRich(); }, action("actPasteRichText")});
        c.push_back({"paste key", [](GateWindow&) { clipboardText("Pasted."); },
                     [](GateWindow& g) { QTest::keyClick(&g.ed(), Qt::Key_V, Qt::ControlModifier); }});
        c.push_back({"typing", nothing, [](GateWindow& g) { QTest::keyClicks(&g.ed(), QStringLiteral("Typed")); }});
        c.push_back({"drop", nothing, [](GateWindow& g) {
                         QMimeData mime;
                         mime.setText(QStringLiteral("Dropped."));
                         // As a drag does: it enters, moves over the text, and drops.
                         QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
                         QCoreApplication::sendEvent(g.ed().viewport(), &enter);
                         QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
                         QCoreApplication::sendEvent(g.ed().viewport(), &move);
                         QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
                         QCoreApplication::sendEvent(g.ed().viewport(), &drop);
                     }});
        c.push_back({"actEditCut", nothing, action("actEditCut")});
        c.push_back({"actSelectClear", nothing, action("actSelectClear")});
        for (const char* name : {"actCaseUpper", "actCaseTitle", "actTrimLeft", "actTrimRight", "actTrimAll"})
            c.push_back({name, nothing, action(name)});
        c.push_back({"actCaseLower", selecting("Brown"), action("actCaseLower")});
        c.push_back({"actCaseSentence", selecting("he left"), action("actCaseSentence")});
        c.push_back({"actTrimBlankLines",
                     [](GateWindow& g) {
                         g.ed().SetText("One.\n\n\nTwo.");
                         g.ed().selectAll();
                     },
                     action("actTrimBlankLines")});
        c.push_back({"actEditConvertBack", nothing, action("actEditConvertBack")});
        c.push_back({"actEditBigUndo",
                     [](GateWindow& g) {
                         g.w.chapters().editorArea().TakeUndoSnapshot();
                         g.ed().SetText("Text the timed undo brings back over.");
                     },
                     answered("actEditBigUndo", {answer(6)})});
        // Footnote definitions.
        c.push_back({"actFootnoteAdd", nothing,
                     answered("actFootnoteAdd", {filled("memDefinition", QStringLiteral("A new note"))})});
        const auto firstFootnote = [](GateWindow& g) {
            QTreeWidget* lv = g.tools().lvFootnotes;
            if (lv->topLevelItemCount() > 0) {
                lv->setCurrentItem(lv->topLevelItem(0));
                lv->topLevelItem(0)->setSelected(true);
            }
        };
        c.push_back({"actFootnoteEdit", firstFootnote,
                     answered("actFootnoteEdit", {filled("memDefinition", QStringLiteral("Changed note"))})});
        c.push_back({"actFootnoteDelete", firstFootnote, answered("actFootnoteDelete", {answer(6)})});
        c.push_back({"actFootnoteClear", nothing, answered("actFootnoteClear", {answer(6)})});
        // Find and replace, the spelling pane, quick-correct, clichés, rules and names.
        c.push_back({"actFindSearchandReplaceInDocument", nothing,
                     answered("actFindSearchandReplaceInDocument",
                              {filled("txtSearchText", QStringLiteral("fox"), "txtReplaceText", QStringLiteral("cat"))})});
        const auto spellingPane = [](GateWindow& g) {
            g.select("teh");
            g.proof().txtToReplace->setText(QStringLiteral("teh"));
            g.proof().txtToReplaceWith->setText(QStringLiteral("the"));
        };
        c.push_back({"actProofingSpellingReplaceCurrent", spellingPane, action("actProofingSpellingReplaceCurrent")});
        c.push_back({"actProofingSpellReplaceAll", spellingPane, action("actProofingSpellReplaceAll")});
        // Its choice of spellings is cancelled: a word list decides whether it is offered at all.
        c.push_back({"actEditSpellCheckWord", selecting("teh"), answered("actEditSpellCheckWord", {answer(0)}), false});
        c.push_back({"actEditAutoCorrect", nothing, action("actEditAutoCorrect")});
        c.push_back({"actEditProjectAutoCorrections", nothing, action("actEditProjectAutoCorrections")});
        c.push_back({"actProofQuickCorrect", nothing,
                     answered("actProofQuickCorrect", {filled("txtInput", QStringLiteral("1"))})});
        c.push_back({"actSearchCliche", nothing, answered("actSearchCliche", {answer(6), answer(1)})});
        c.push_back({"actBestPracticeSingleSpace", nothing, answered("actBestPracticeSingleSpace", {answer(6)})});
        c.push_back({"actBestPracticesSpaceAfterParagraph", nothing,
                     answered("actBestPracticesSpaceAfterParagraph", {answer(6)})});
        c.push_back({"actBestSpaceAfterPunctuation", nothing,
                     answered("actBestSpaceAfterPunctuation", {answer(1), answer(6)})});
        c.push_back({"actBestPracticesCapitalizeNewSentences", nothing,
                     answered("actBestPracticesCapitalizeNewSentences", {answer(6)})});
        c.push_back({"actProofingCapNames", nothing, action("actProofingCapNames")});
        c.push_back({"actToolsGenerateRandomWords", nothing,
                     answered("actToolsGenerateRandomWords", {filled("txtInput", QStringLiteral("3"))})});
        // No proofing program is set: on a writable chapter the command says so.
        c.push_back({"actEditProofingTool", nothing, answered("actEditProofingTool", {answer(1)}), false});
        // A version restored, files loaded or imported into the chapter.
        c.push_back({"actVersionRestore",
                     [](GateWindow& g) {
                         QTreeWidget* lv = g.tools().lvVersions;
                         if (lv->topLevelItemCount() > 0)
                             lv->setCurrentItem(lv->topLevelItem(0));
                     },
                     answered("actVersionRestore", {answer(6), answer(1)})});
        c.push_back({"actCurrentTXT", nothing,
                     answered("actCurrentTXT", {answer(1, testenv::path(QStringLiteral("Works/Imported.txt")))})});
        c.push_back({"actChapterLoadFromTXT", nothing,
                     answered("actChapterLoadFromTXT",
                              {answer(1, testenv::path(QStringLiteral("Works/Imported.txt"))), answer(6)})});
        // The file choice is cancelled on a writable chapter; a locked one is not asked for a file.
        c.push_back({"actImportCurrentVekChap", nothing, answered("actImportCurrentVekChap", {answer(0)}), false});
        return c;
    }();
    return list;
}

// The records and texts of the work's chapters as the saved file holds them, byte for byte.
QByteArray chapterSections(const QByteArray& file)
{
    QByteArray out;
    for (const std::string& id : {kOther, kOther + "_Content", kShown, kShown + "_Content"}) {
        const QByteArray head = QByteArray::fromStdString("\r\n[" + id + "]\r\n");
        const qsizetype at = file.indexOf(head);
        if (at < 0) {
            out += "<no section " + QByteArray::fromStdString(id) + ">";
            continue;
        }
        const qsizetype end = file.indexOf("\r\n[", at + head.size());
        out += file.mid(at, end < 0 ? -1 : end - at);
    }
    return out;
}

void checkEveryCommand(TLock lock)
{
    for (const TCommand& command : commands()) {
        SCOPED_TRACE(std::string(command.name) + ", " + lockName(lock));
        GateWindow g(lock);
        command.ready(g);
        const QByteArray before = chapterSections(g.saved());
        ASSERT_FALSE(g.w.work().IsModified());
        command.run(g);
        g.w.tmrUpdateTimer();
        const bool modified = g.w.work().IsModified();
        const QByteArray after = chapterSections(g.saved());
        if (lock == TLock::Writable) {
            if (command.changesWritable) {
                EXPECT_NE(after.toStdString(), before.toStdString()) << "the command changed nothing it could change";
            }
            continue;
        }
        EXPECT_FALSE(modified) << "a refused command marked the work modified";
        EXPECT_EQ(after.toStdString(), before.toStdString()) << "the saved chapters changed";
        EXPECT_EQ(g.answers.asked().size(), 0u) << "a refused command asked: "
                                                << g.answers.texts().join(QLatin1Char('|')).toStdString();
    }
}

} // namespace

TEST(TextGate, NoChapterShownTakesNoCommandsText) { checkEveryCommand(TLock::NoChapter); }

TEST(TextGate, APostedChapterTakesNoCommandsText) { checkEveryCommand(TLock::Posted); }

TEST(TextGate, AChapterOutWithTheEditorTakesNoCommandsText) { checkEveryCommand(TLock::OutWithEditor); }

TEST(TextGate, AWritableChapterTakesEveryCommandsText) { checkEveryCommand(TLock::Writable); }

// Undo and redo of a chapter made posted wait for it to be writable again; nothing is lost.
TEST(TextGate, UndoAndRedoWaitForAWritableChapter)
{
    GateWindow g(TLock::Writable);
    TChapterEditor& ed = g.ed();
    const std::string shown = ed.Text();
    ed.SetSelStart(0);
    ASSERT_TRUE(ed.SetSelText("New "));
    const std::string typed = ed.Text();
    ASSERT_NE(typed, shown);
    QCheckBox* posted = g.panel().chkChapter_Posted;

    posted->setChecked(true);
    g.run("actEditUndo");
    EXPECT_EQ(ed.Text(), typed) << "undone in a posted chapter";
    posted->setChecked(false);
    g.run("actEditUndo");
    EXPECT_EQ(ed.Text(), shown);

    posted->setChecked(true);
    g.run("actEditRedo");
    EXPECT_EQ(ed.Text(), shown) << "redone in a posted chapter";
    posted->setChecked(false);
    g.run("actEditRedo");
    EXPECT_EQ(ed.Text(), typed);
}

// Whichever chapter the switch leaves and whichever it shows, the editor takes text exactly when the
// shown chapter may change, and the refresh greys the inserts exactly then.
TEST(TextGate, EverySwitchLocksExactlyTheChaptersThatMayNotChange)
{
    ScriptedAnswerer answers;
    ChapterWindow s;
    ASSERT_TRUE(s.open({{testGuid(1), {"Plain text."}, "Title=Plain\r\n"},
                        {testGuid(2), {"Posted text."}, "Title=Posted\r\nPosted=1\r\n"},
                        {testGuid(3), {"Edited text."}, "Title=Out\r\nOutWithEditor=1\r\nOutWith=Ann\r\n"},
                        {testGuid(4), {"More text."}, "Title=More\r\n"}},
                       "[Project]\r\nCurrentChapter=-1\r\n"));
    s.projects().tmrSelectorTimer();
    TChapterEditor& ed = *s.w.ui.rtfEditor;
    const auto check = [&](const char* where, bool writable) {
        SCOPED_TRACE(where);
        EXPECT_EQ(ed.TakesText(), writable);
        s.w.tmrUpdateControlsTimer();
        for (const char* name : {"actZizaTitle", "actPastePlainText", "actInsertComputerName", "mnuInsertMacros"}) {
            auto* a = qobject_cast<QAction*>(s.w.findChild<QObject*>(QLatin1String(name)));
            ASSERT_NE(a, nullptr) << name;
            EXPECT_EQ(a->isEnabled(), writable) << name;
        }
        const std::string before = ed.Text();
        ed.SetSelStart(0);
        s.w.action(QStringLiteral("actZizaTitle"))->setEnabled(true);
        s.w.action(QStringLiteral("actZizaTitle"))->trigger();
        EXPECT_EQ(ed.Text() != before, writable) << "the macro went in: " << ed.Text();
    };
    check("no chapter shown", false);
    for (auto [row, writable] : {std::pair{1, false}, std::pair{0, true}, std::pair{2, false}, std::pair{3, true},
                                 std::pair{1, false}, std::pair{2, false}, std::pair{0, true}}) {
        s.show(row);
        check(s.row(row)->text(0).toStdString().c_str(), writable);
    }
    // A chapter made posted in place, and made writable again.
    s.panel().chkChapter_Posted->setChecked(true);
    check("ticked posted", false);
    s.panel().chkChapter_Posted->setChecked(false);
    check("unticked posted", true);
}

// Quick-correct on a chapter that may not change corrects nothing and says nothing.
TEST(TextGate, QuickCorrectOnALockedChapterSaysNothing)
{
    for (TLock lock : {TLock::Posted, TLock::OutWithEditor}) {
        SCOPED_TRACE(lockName(lock));
        GateWindow g(lock);
        const std::string text = g.ed().Text();
        g.w.mainStatus().setPanelText(TMainStatus::PanelMessage, QString());
        g.run("actEditAutoCorrect");
        g.run("actEditProjectAutoCorrections");
        EXPECT_EQ(g.ed().Text(), text);
        EXPECT_EQ(g.w.mainStatus().panelText(TMainStatus::PanelMessage), QString());
    }
}
