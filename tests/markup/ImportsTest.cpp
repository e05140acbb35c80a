// The imports into the chapter shown, run as menu commands on a window with one work open.
#include "markup/MarkupFront.h"

#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "window/uNotify.h"
#include "chapters/ChapterEditor.h"
#include "work/ChapterStore.h"
#include "projects/ProjectsTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

struct Work : Studio {
    ScriptedAnswerer answers;
    Work()
    {
        newWork(answers, QStringLiteral("Works/Novel.quil"));
        // Let the delayed display settle, as it does a moment after a work opens.
        projects().tmrSelectorTimer();
        w.ui.lvProject->topLevelItem(0)->setSelected(true);
        w.ui.lvProject->setCurrentItem(w.ui.lvProject->topLevelItem(0));
        w.ui.rtfEditor->SetText("Old words.");
        w.work().SetModified(false);
        w.tmrAutoSave->start(60000);
    }
    std::string guid() const { return S(w.ui.lvProject->topLevelItem(0)->text(2)); }
    // The chapter's lines as the work's file on disk holds them.
    std::string onDisk()
    {
        TStrings lines;
        reread().ReadNumberedList(guid() + "_Content", lines);
        std::string text;
        for (const std::string& l : lines)
            text += l + "\n";
        return text;
    }
    QString message() { return w.mainStatus().panelText(TMainStatus::PanelMessage); }
    // The command with the given file chosen in its open dialog.
    void import(const char* action, const QString& file)
    {
        answers.then(1, file);
        trigger(action);
    }
};

TEST(CurrentChapterImport, RichTextReplacesTheChapterEverywhere)
{
    Work s;
    const QString rtf = testenv::writeFile(
        QStringLiteral("In/scene.rtf"),
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard She said \\'93go\\'94 and {\\b ran} a < b\\par\\par "
        "* * *\\par{\\pict\\pngblip "
        "89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a730000001049444154789c63f8cfc000440c100a001fee03fd8b5f14d40000000049454e44ae426082"
        "}\\emdash end\\par}");
    s.import("actCurrentRTF", rtf);

    // The chapter switch at the end of the import commits the shown chapter again: the work's
    // file gets the plain dash, the editor keeps what it shows until the chapter is shown anew.
    // The converter's line break after the last paragraph ends that line and adds none.
    const std::string shown = "She said \"go\" and [B]ran[/B] a < b\n\n[BREAK]\n\u2014end";
    EXPECT_EQ(s.w.ui.rtfEditor->Text(), shown);
    EXPECT_EQ(s.onDisk(), "She said \"go\" and [B]ran[/B] a < b\n\n[BREAK]\n-end\n");
    EXPECT_FALSE(QImage(testenv::path(QStringLiteral("In/img0.png"))).isNull()) << "pictures go beside the document";
    EXPECT_TRUE(s.message().contains(QStringLiteral("Rich Text Import Complete"))) << s.message().toStdString();
    EXPECT_TRUE(s.message().contains(QStringLiteral("scene.rtf")));
    EXPECT_TRUE(s.w.work().IsModified());
    EXPECT_TRUE(s.w.tmrAutoSave->isActive());
    EXPECT_EQ(s.answers.asked().back().caption, QStringLiteral("Import Rich Text File"));
    EXPECT_EQ(s.answers.asked().back().filter, QStringLiteral("Rich Text Documents (*.rtf)"));
}

// Characters past U+FFFF come in whole from rich text made by other programs: pandoc writes their
// two halves as they are, a word processor as signed numbers. A half without its partner is no
// character: it shows as U+FFFD, and the author is told so, naming the file.
TEST(CurrentChapterImport, RichTextFromOtherProgramsKeepsCharactersPastUFFFF)
{
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty())
        GTEST_SKIP() << "pandoc (Debian package pandoc) is not installed; `make test` installs it";
    QProcess writer;
    writer.start(pandoc, {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("markdown"), QStringLiteral("-t"),
                          QStringLiteral("rtf")});
    ASSERT_TRUE(writer.waitForStarted());
    writer.write("She \U0001F469 waved \U0001F44B\U0001F3FD at \u6771\u4EAC.\n");
    writer.closeWriteChannel();
    ASSERT_TRUE(writer.waitForFinished(60000));
    const QByteArray made = writer.readAllStandardOutput();
    ASSERT_TRUE(made.contains("\\u55357?")) << made.toStdString();
    QByteArray signedForm = made;
    signedForm.replace("\\u55357?", "\\u-10179?").replace("\\u56425?", "\\u-9111?").replace("\\u56395?", "\\u-9141?")
        .replace("\\u57341?", "\\u-8195?").replace("\\u55356?", "\\u-10180?");
    for (const QByteArray& rtf : {made, signedForm}) {
        Work s;
        s.import("actCurrentRTF", testenv::writeFile(QStringLiteral("In/wave.rtf"), rtf));
        EXPECT_TRUE(s.answers.allAnswered());
        EXPECT_EQ(s.onDisk(), "She \U0001F469 waved \U0001F44B\U0001F3FD at \u6771\u4EAC.\n") << rtf.toStdString();
        EXPECT_EQ(s.answers.asked().size(), 3u) << "nothing to say: " << s.answers.texts().join(QLatin1Char('|')).toStdString();
    }

    Work s;
    QString said;
    s.answers.then(1, testenv::writeFile(QStringLiteral("In/torn.rtf"), "{\\rtf1 A \\u55357? torn \\u-9111? pair.\\par}"));
    s.answers.then([&said](platform::ModalRequest& r) {
        said = r.text;
        return platform::ModalAnswer{1, QString()};
    });
    s.trigger("actCurrentRTF");
    EXPECT_TRUE(s.answers.allAnswered());
    EXPECT_EQ(s.onDisk(), "A \uFFFD torn \uFFFD pair.\n");
    EXPECT_TRUE(said.contains(testenv::path(QStringLiteral("In/torn.rtf")))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("2 characters could not be read"))) << said.toStdString();
}

TEST(CurrentChapterImport, HtmlWarnsThenConvertsParagraphsAndQuoteMarkers)
{
    Work s;
    const QString page = testenv::writeFile(
        QStringLiteral("page.html"),
        "<html><head><style>p { margin: 0 }</style></head><body><h2 class=\"t\">Two</h2>"
        "<P>First &lquot;quoted&rquot;.</P><p>Second&nbsp;one</p></body></html>");
    s.answers.then(1);
    s.import("actCurrentHTML", page);

    EXPECT_TRUE(s.answers.texts().join(QLatin1Char('|')).contains(QStringLiteral("HTML import is experimental")));
    EXPECT_EQ(s.w.ui.rtfEditor->Text(), "[H2]Two[/H2]\nFirst \"quoted\".\nSecond one")
        << "one line per heading and paragraph, nothing added between them";
    EXPECT_TRUE(s.message().contains(QStringLiteral("HTML Import Complete")));
}

// A page as a Markdown converter writes it (a full page, its paragraphs wrapped over several source
// lines) reads as a browser shows it: one chapter line per paragraph, emphasis kept, nothing of the
// page's head.
TEST(CurrentChapterImport, AStandalonePageReadsAsABrowserShowsIt)
{
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty())
        GTEST_SKIP() << "pandoc (Debian package pandoc) is not installed; `make test` installs it";
    const QString page = testenv::path(QStringLiteral("ferry.html"));
    QProcess writer;
    writer.start(pandoc, {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("markdown"), QStringLiteral("-t"),
                          QStringLiteral("html"), QStringLiteral("--metadata"), QStringLiteral("pagetitle=The Ferry"),
                          QStringLiteral("-o"), page});
    ASSERT_TRUE(writer.waitForStarted());
    writer.write("# Chapter One\n\n"
                 "She said it was **late**, and that the *ferry* would not wait for anyone who came down to the\n"
                 "quay after the last bell had rung twice over the water.\n\n"
                 "Nobody answered her. The gulls went on quarrelling over the nets, and the tide kept coming in as\n"
                 "if it had somewhere better to be.\n\n"
                 "Caf\u00E9 lights came on one by one.\n\n"
                 "Then the bell.\n");
    writer.closeWriteChannel();
    ASSERT_TRUE(writer.waitForFinished(60000));
    ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    ASSERT_GT(testenv::readFile(page).count('\n'), 12) << "a page of many source lines";

    Work s;
    s.answers.then(1);
    s.import("actCurrentHTML", page);
    EXPECT_EQ(s.onDisk(),
              "[H1]Chapter One[/H1]\n"
              "She said it was [B]late[/B], and that the [I]ferry[/I] would not wait for anyone who came down to the "
              "quay after the last bell had rung twice over the water.\n"
              "Nobody answered her. The gulls went on quarrelling over the nets, and the tide kept coming in as if it "
              "had somewhere better to be.\n"
              "Caf\u00E9 lights came on one by one.\n"
              "Then the bell.\n");
}

TEST(CurrentChapterImport, PlainTextKeepsLinesAndReadsOldCodePage)
{
    Work s;
    s.import("actCurrentTXT", testenv::writeFile(QStringLiteral("a.txt"), "Caf\xE9 one\r\n[B]two[/B]"));
    EXPECT_EQ(s.onDisk(), "Caf\xC3\xA9 one\n[B]two[/B]\n");
    EXPECT_EQ(s.w.ui.pbar->value(), 0);
}

TEST(CurrentChapterImport, AFinalLineBreakOfTheFileAddsNoLine)
{
    // The file's last line ends in a line break, as most text files do: the chapter gets the
    // file's lines, in the work's file and the chapter store alike, and keeps them.
    const struct {
        const char* action;
        QByteArray file;
        int answers; // questions after the file dialog, each answered Yes
    } cases[] = {
        {"actCurrentTXT", "Line one\r\nLine two\r\n", 0},
        {"actCurrentTXT", "Line one\nLine two\n\n", 0},
        {"actChapterLoadFromTXT", "Line one\r\nLine two\r\n", 1},
        {"actCurrentRTF", "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard Line one\\par Line two\\par}", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.file.toStdString());
        Work s;
        s.answers.then(1, testenv::writeFile(QStringLiteral("In/chapter.txt"), c.file));
        for (int i = 0; i < c.answers; ++i)
            s.answers.then(TfrmAsk::ResultYes);
        s.trigger(c.action);
        ASSERT_TRUE(s.answers.allAnswered());
        const std::string expected = c.file.endsWith("\n\n") ? "Line one\nLine two\n\n" : "Line one\nLine two\n";
        for (int round = 0; round < 3; ++round) {
            s.w.CurrentChapterIndex = -1;
            s.projects().lvProjectClick();
            s.projects().SaveCurrentChapter();
            EXPECT_EQ(s.onDisk(), expected) << round;
            EXPECT_EQ(s.w.work().Chapters->GetChapterText(s.guid()), ReplaceAll(expected, "\n", "\r\n")) << round;
        }
    }
}

TEST(CurrentChapterImport, CancelledOrWithoutWorkChangesNoText)
{
    Work s;
    s.import("actCurrentRTF", QString());
    EXPECT_EQ(s.w.ui.rtfEditor->Text(), "Old words.");
    EXPECT_EQ(s.onDisk(), "Old words.\n") << "the shown chapter is still committed";
    EXPECT_TRUE(s.w.work().IsModified()) << "a cancelled import still marks the work changed";
    EXPECT_TRUE(s.w.tmrAutoSave->isActive());

    // No chapter selected: no dialog at all (an unscripted one would fail the test).
    s.w.ui.lvProject->clearSelection();
    s.w.markup().actCurrentTXTExecute();
    s.w.markup().actChapterLoadFromTXTExecute();
    EXPECT_TRUE(s.answers.allAnswered());
}

std::string voskDocument(const char* header, const std::string& content)
{
    return std::string(header) + "\r\n" + content;
}

TEST(CurrentChapterImport, EditorDocumentsSetTextAndWordGoal)
{
    struct Case {
        const char* name;
        std::string file;
        std::string text;
        int goal;
    };
    const Case cases[] = {
        {"plain, upper-case header, no goal", voskDocument("[HEADER]", "[Content]\r\nCount=2\r\n1=one two\r\n2=three\r\n"),
         "one two\nthree", 1003},
        {"own goal", voskDocument("[Header]", "WordCountGoal=500\r\n[Content]\r\nCount=1\r\n1=x\r\n"), "x", 500},
        // Empty content empties the editor, and the commit that follows empties the chapter.
        {"empty content", voskDocument("[header]", "RichVoskEdit=0\r\n"), "", 1000},
        {"rich", voskDocument("[Header]", "RichVoskEdit=1\r\n[Content]\r\nCount=2\r\n1={\\rtf1 {\\i a}\\par\r\n"
                                          "2=OoOoO\\par}\r\n"),
         "[I]a[/I]\n[BREAK]", 1001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Work s;
        s.import("actCurrentVoskTXT", testenv::writeFile(QStringLiteral("d.voskTXT"), QByteArray::fromStdString(c.file)));
        EXPECT_EQ(s.w.ui.rtfEditor->Text(), c.text);
        EXPECT_EQ(s.reread().ReadInteger(s.guid(), "WordGoal", -1), c.goal);
        EXPECT_EQ(s.w.work().ChapterGoalValue, c.goal);
        EXPECT_TRUE(s.message().contains(QStringLiteral("VoskEdit Import Complete")));
    }
}

TEST(CurrentChapterImport, UnreadableEditorDocumentLeavesChapterAndGoal)
{
    for (const QByteArray& bytes : {QByteArray(), QByteArray("x9f3a1c\r\n00ab\r\n")}) {
        Work s;
        // The shown chapter's goal, as the window holds it (the commit writes it back).
        s.w.work().ChapterGoalValue = 42;
        s.w.work().ProjectIni->WriteInteger(s.guid(), "WordGoal", 42);
        s.answers.then(1, testenv::writeFile(QStringLiteral("bad.voskTXT"), bytes));
        if (!bytes.isEmpty())
            s.answers.then(0); // no header line: the password prompt, cancelled
        s.answers.then(1);
        s.trigger("actCurrentVoskTXT");
        const QString warning = s.answers.texts().join(QLatin1Char('|'));
        EXPECT_TRUE(warning.contains(bytes.isEmpty() ? QStringLiteral("File is corrupt, or empty!")
                                                     : QStringLiteral("requires a password")))
            << warning.toStdString();
        EXPECT_EQ(s.w.ui.rtfEditor->Text(), "Old words.");
        EXPECT_EQ(s.onDisk(), "Old words.\n");
        EXPECT_EQ(s.reread().ReadInteger(s.guid(), "WordGoal", -1), 42);
    }
}

TEST(ChapterLoadFromText, YesLoadsNoKeepsAndBothMoveTheExportFolder)
{
    Work s;
    const QString file = testenv::writeFile(QStringLiteral("Drafts/ch.txt"), "Loaded line\r\nSecond");
    s.w.ui.rtfEditor->SetText("Typed before.");
    s.answers.then(1, file).then(TfrmAsk::ResultNo);
    const std::size_t before = s.answers.asked().size();
    s.trigger("actChapterLoadFromTXT");
    EXPECT_EQ(s.answers.asked().at(before).caption, QStringLiteral("Load from '.txt' Files..."));
    EXPECT_EQ(s.onDisk(), "Typed before.\n") << "the shown chapter is committed before the question";
    EXPECT_EQ(s.w.work().ProjectExportDir, S(testenv::path(QStringLiteral("Drafts/"))));
    EXPECT_TRUE(s.message().contains(QStringLiteral("Not Impoted!")));

    s.answers.then(1, file).then(TfrmAsk::ResultYes);
    s.trigger("actChapterLoadFromTXT");
    EXPECT_EQ(s.onDisk(), "Loaded line\nSecond\n");
    EXPECT_TRUE(s.message().contains(QStringLiteral("Imported to Chapter!")));
    // The caret at the start, nothing selected: the first keys typed do not replace the chapter.
    TChapterEditor& editor = *s.w.ui.rtfEditor;
    EXPECT_EQ(editor.SelStart(), 0);
    EXPECT_EQ(editor.SelLength(), 0);
    QTest::keyClicks(&editor, QStringLiteral("Now "));
    EXPECT_EQ(editor.Text(), "Now Loaded line\nSecond");

    s.answers.then(1, testenv::path(QStringLiteral("Drafts/none.txt")));
    s.trigger("actChapterLoadFromTXT");
    EXPECT_TRUE(s.message().contains(QStringLiteral("Doesn't Exist!")));
    EXPECT_EQ(s.onDisk(), "Loaded line\nSecond\n");
}

TEST(RichPaste, RtfOnTheClipboardArrivesAsTags)
{
    Work s;
    TChapterEditor* editor = s.w.ui.rtfEditor;
    editor->SetText("");
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), "{\\rtf1 a {\\b bold} \\'93word\\'94\\par}");
    data->setText(QStringLiteral("a bold word"));
    QApplication::clipboard()->setMimeData(data);
    editor->paste();
    EXPECT_EQ(editor->Text(), "a [B]bold[/B] \"word\"\n");
}

} // namespace
