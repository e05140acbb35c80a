// The shown chapter as BBCode, Markdown, HTML post code or plain text on the clipboard.
#include "ExportsTestSupport.h"

#include "chapters/ChapterEditor.h"
#include "markup/MarkupFront.h"
#include "markup/uDLGEditor.h"
#include "work/ProjectProperties.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>

namespace {

// Two chapters, the first excluded from exports and stored with a text that differs from the one
// in the editor, so a test can tell which of the two was used.
struct PostWork : ExportStudio {
    ScriptedAnswerer answers;
    PostWork()
        : ExportStudio({{"Opening", {"Stored text."}, "ExportChapter=0\r\n"}, {"Two", {"x"}, ""}})
    {
        // The two leading line breaks show which conversions drop blank lines at the start.
        w.ui.rtfEditor->SetText("\n\nShe [B]ran[/B] home.");
        // Starts on the last page, so an action that moves to the first page can be told from one
        // that stays.
        w.ui.pcEditor->setCurrentIndex(w.ui.pcEditor->count() - 1);
    }
};

} // namespace

TEST(PostToClipboard, ConvertedTextOnTheClipboardAndShownSelected)
{
    struct Case {
        const char* action;
        const char* converted; // what the converter makes of "She [B]ran[/B] home."
        bool keepsLeadingBlankLines; // the post converters drop blank lines themselves
        bool firstEditorPage;
    };
    const Case cases[] = {
        {"actExportCurrentBBCodePost", "She [B]ran[/B] home.", false, true},
        {"actExportCurrentMarkDownPost", "She **ran** home.", false, true},
        {"actExportCurrentHTMLPost", "<P>She <B>ran</B> home.</P>", false, false},
        {"actExportCurrentTextClip", "\n\nShe *ran* home.", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        PostWork s;
        QApplication::clipboard()->setText(QStringLiteral("before"));
        // One timer runs and the other is stopped, to show that each returns to its own earlier
        // state. A minute is long enough that the autosave does not fire during the case.
        s.w.tmrAutoSave->start(60000);
        s.w.tmrFTP->stop(); // uploads switched off
        QString shown;
        bool allSelected = false;
        int closeTexts = 0;
        // What the window shows is copied into locals, because the checks run after the action has
        // returned and the window has closed.
        s.answers.then(inDialog<TfrmDLGEditor>([&](TfrmDLGEditor& d) {
            shown = d.memEditor->toPlainText();
            const QTextCursor cur = d.memEditor->textCursor();
            allSelected = cur.selectionStart() == 0 && cur.selectionEnd() == shown.size();
            // Holds 1 only if the button is visible within the dialog and also reads "&Close".
            // isVisibleTo asks about the button relative to the dialog, so it works even if the
            // dialog is not on screen.
            closeTexts = d.btnCancel->isVisibleTo(&d) && d.btnCancel->text() == QStringLiteral("&Close");
            EXPECT_FALSE(s.w.tmrAutoSave->isActive()) << "timers rest while the window is open";
        }, 2));
        s.trigger(c.action);
        const QString clip = QApplication::clipboard()->text();
        // The clipboard text may hold CRLF while the viewer's text has plain line feeds, so the
        // carriage returns are removed before comparing.
        EXPECT_EQ(shown, QString(clip).remove(QLatin1Char('\r'))) << "the viewer shows lines as lines";
        EXPECT_TRUE(allSelected);
        EXPECT_EQ(closeTexts, 1);
        EXPECT_TRUE(clip.contains(QLatin1String(c.converted))) << "[" << clip.toStdString() << "]";
        EXPECT_FALSE(clip.contains(QStringLiteral("Stored text"))) << "the editor's text, not the stored one";
        EXPECT_EQ(clip.startsWith(QLatin1Char('\n')) || clip.startsWith(QStringLiteral("\r\n")),
                  c.keepsLeadingBlankLines)
            << clip.toStdString();
        // Compares two truth values: the HTML post has to leave the editor off the first page, the
        // other three have to bring it there.
        EXPECT_EQ(s.w.ui.pcEditor->currentIndex() == 0, c.firstEditorPage);
        EXPECT_EQ(s.exportCount(1), 1) << "stamped though excluded from exports";
        EXPECT_TRUE(s.w.tmrAutoSave->isActive());
        EXPECT_FALSE(s.w.tmrFTP->isActive()) << "a timer that was off stays off";
    }
}

TEST(PostToClipboard, WorkVariablesAreExpandedWhateverTheChapterSays)
{
    PostWork s;
    s.w.work().ProjectProperties->ZizaTags = true;
    // The chapter switches its variables off, yet #TITLE# below still becomes "Novel": posting
    // does not follow this setting.
    s.w.work().ProjectIni->WriteString(chapterId(1), "Export_DisableZiza", "1");
    s.w.ui.rtfEditor->SetText("Title: #TITLE#");
    s.answers.then(1);
    s.trigger("actExportCurrentTextClip");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Title: Novel\n"));
}

TEST(PostToClipboard, CurlyQuotesReachTheClipboardAsCharacters)
{
    PostWork s;
    // Turns straight quotes into curly ones. The text also holds an accented letter, so a wrong
    // character encoding on the way to the clipboard would show as well.
    s.w.work().ProjectProperties->ExportFancyCap = true;
    s.w.ui.rtfEditor->SetText("\"Hi\" caf\u00E9");
    QString shown;
    s.answers.then(inDialog<TfrmDLGEditor>([&](TfrmDLGEditor& d) { shown = d.memEditor->toPlainText(); }, 2));
    s.trigger("actExportCurrentTextClip");
    // The quotes are expected as single characters, not as the numeric references a page would
    // carry.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("\u201CHi\u201D caf\u00E9\n"));
    EXPECT_EQ(shown, QStringLiteral("\u201CHi\u201D caf\u00E9\n"));
}

TEST(PostToClipboard, NothingWithoutASelectedChapter)
{
    PostWork s;
    s.w.ui.lvProject->clearSelection();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    // The handlers are called directly, so it is their own check for a selected chapter that is
    // tested. The clipboard keeps its text, no window opens and no export is counted.
    s.w.markup().actExportCurrentBBCodePostExecute();
    s.w.markup().actExportCurrentTextClipExecute();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_TRUE(s.answers.asked().empty());
    EXPECT_EQ(s.exportCount(1), 0);
}
