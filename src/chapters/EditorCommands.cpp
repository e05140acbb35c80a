/*
 * Carries out the editor's undo, clipboard, conversion, case and trimming commands.
 * connectCommands binds them to the window's actions and starts the timer that refreshes
 * undoSnapshot_, the text the timed undo puts back. Edits go through the editor's own calls or
 * replaceWholeText, which report whether the text changed, so a refused edit can end a command
 * early. Paste is the one command that also serves the memos beside the chapter.
 */
#include "core/TextRoutines.h"
#include "chapters/ChapterPanel.h"
#include "chapters/ChaptersFront.h"
#include "window/uAsk.h"
#include "work/OpenWork.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "chapters/ChapterEditor.h"
#include "chapters/EditorArea.h"
#include "chapters/EditorTextCommands.h"
#include "chapters/TagInserts.h"
#include "chapters/ChapterTools.h"
#include "chapters/uDLGPasteType.h"
#include "markup/MarkupFront.h"
#include "markup/QuoteConversion.h"
#include "platform/Str.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace {

// Replaces the whole editor text as one undoable step; false, and nothing changed, while the
// editor takes no text.
bool replaceWholeText(TChapterEditor& ed, const std::string& text)
{
    if (!ed.TakesText())
        return false;
    // This cursor is separate from the editor's own, so the whole document is replaced whatever
    // the author has selected.
    QTextCursor c(ed.document());
    c.select(QTextCursor::Document);
    QString t = Q(text);
    // The pairs must go first: replacing lone returns first would turn "a\r\nb" into "a\n\nb" and
    // double each line break.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    c.insertText(t);
    return true;
}

// Either MIME name for RTF counts; HTML alone does not, and a null mime object means no rich text.
bool clipboardHasRichText()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return mime && (mime->hasFormat(QStringLiteral("text/rtf")) || mime->hasFormat(QStringLiteral("application/rtf")));
}

} // namespace

void TEditorArea::TakeUndoSnapshot() { undoSnapshot_ = ed().Lines(); }

// Puts the last snapshot back after a question, keeping zoom, caret and scroll. When the snapshot
// is blank it triggers the restore-backup action instead.
void TEditorArea::actEditBigUndoExecute()
{
    if (!ed().TakesText())
        return;
    // An answer of 7 ends the command; any other goes on.
    if (Ask("Are you sure?") == 7)
        return;
    std::string joined;
    for (const std::string& line : undoSnapshot_)
        joined += line + "\n";
    // A snapshot of blank lines counts as no snapshot. Passing this test also means `joined` is
    // not empty, which the pop_back below relies on.
    if (taginsert::TrimBlank(joined).empty()) {
        NotifyWarning("I'm sorry there is no idle undo information saved!\n\rPerhaps try reverting to last backup?");
        if (QAction* restore = action(QStringLiteral("actFileRestoreBak")))
            restore->trigger();
        return;
    }
    TChapterEditor& e = ed();
    // Read before the replacement, because inserting the whole text moves the caret and the view.
    const int caret = e.SelStart();
    const int h = e.HorzScrollPos();
    const int v = e.VertScrollPos();
    const double zoom = e.ZoomFactor();
    // The loop ends every line with a break, so lines "A" and "B" give "A\nB\n"; without this the
    // text would gain an empty last line.
    joined.pop_back(); // the lines' own breaks only
    if (!replaceWholeText(e, joined))
        return;
    // Events queued by the replacement run now, so they cannot disturb the zoom, caret and scroll
    // set next. The scroll positions go last, since moving a caret can itself scroll a text
    // widget.
    QCoreApplication::processEvents();
    e.SetZoomFactor(zoom);
    e.SetSelStart(caret);
    e.SetHorzScrollPos(h);
    e.SetVertScrollPos(v);
    QCoreApplication::processEvents();
}

void TEditorArea::actEditCopyExecute()
{
    // Cleared first, so a copy that puts nothing on the clipboard leaves it empty instead of
    // holding earlier content.
    QGuiApplication::clipboard()->clear();
    ed().copy();
}

void TEditorArea::actEditCutExecute()
{
    if (ed().Cut())
        work().SetModified(true);
}

void TEditorArea::actEditPasteExecute()
{
    // The shown page decides the target: page 0 is the chapter text, page 2 the memo on the
    // panel's current tab. Without a page widget the chapter text is assumed.
    QTabWidget* pages = editorPages();
    const int page = pages ? pages->currentIndex() : 0;
    if (page == 0) {
        if (!ed().TakesText())
            return;
        // Rich text on the clipboard: the author says whether it comes as plain text or as tags.
        const bool rich = clipboardHasRichText() && AskPasteType(window()) == TfrmDLGPasteType::ResultRichText;
        // Set only after the paste question has been answered, so the dialog does not appear under
        // a wait cursor. Each override needs its matching restore, so no return may come between
        // the two.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (rich)
            btnPasteFromRTFClick();
        else
            actPastePlainTextExecute();
        QApplication::restoreOverrideCursor();
        // Pasted text can bring scene tags with it, so the command that follows a scene or break
        // insert runs here too.
        chapters().tools().btnDoScenesClick();
    } else if (page == 2) {
        const TChapterPanel& panel = chapters().panel();
        const std::pair<const char*, QPlainTextEdit*> memos[] = {{"Description", panel.memChapter_Description},
                                                                 {"Notes", panel.memChapter_Notes},
                                                                 {"Plan", panel.memChapter_Plan}};
        if (QTabWidget* other = panel.pcOther) {
            // The tab text may hold a mnemonic mark: "&Notes" must become "Notes" to match the
            // table. Renaming a tab without changing the table stops pasting into its memo.
            const QString tab = other->tabText(other->currentIndex()).remove(QLatin1Char('&'));
            for (const auto& [caption, memo] : memos)
                if (tab == QLatin1String(caption) && memo)
                    memo->paste();
        }
    }
    work().SetModified(true);
}

void TEditorArea::actPastePlainTextExecute() { ed().PasteFromClipboard(); }

void TEditorArea::btnPasteFromRTFClick()
{
    // Also bound straight to actPasteRichText, so the clipboard and the editor are checked here
    // and not only in actEditPasteExecute.
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!clipboardHasRichText() || !mime)
        return;
    const QString format =
        mime->hasFormat(QStringLiteral("text/rtf")) ? QStringLiteral("text/rtf") : QStringLiteral("application/rtf");
    if (!ed().TakesText())
        return;
    // The RTF bytes become tags and the double quotes are straightened before the selection is
    // touched.
    const std::string tags = StraightenDoubleQuotes(markup().RichPasteToTags(mime->data(format).toStdString()));
    // The pasted text replaces the selection and stays selected.
    if (ed().SetSelText(tags))
        work().SetModified(true);
}

void TEditorArea::actEditConvertBackExecute()
{
    if (!replaceWholeText(ed(), edittext::ConvertWordTagsBack(ed().Text())))
        return;
    work().SetModified(true);
    Notify("Word Compatible Tags have been replace with actual CTD Tags");
}

void TEditorArea::actEditCountQuotesExecute()
{
    const int n = edittext::CountQuotes(ed().Text());
    // An odd count points to a quote left open, so 3 is shown as a warning, while 4 or 0 is shown
    // as a notice.
    const std::string text = "Quote Count: " + FormatThousands(n) + "\n";
    if (n % 2)
        ShowWarning("Quillaro", text + "Odd Number: TRUE");
    else
        ShowNotice("Quillaro", text + "Odd Number: FALSE");
}

// Shared by the case and trim actions. `change` is a plain function pointer, so a function that
// needs state of its own cannot be passed.
void TEditorArea::ChangeSelection(std::string (*change)(const std::string&))
{
    if (ed().SetSelText(change(ed().SelText())))
        work().SetModified(true);
}

void TEditorArea::actTrimBlankLinesExecute()
{
    if (ed().SelLength() == 0)
        return;
    if (!ed().SetSelText(edittext::TrimBlankLines(ed().SelText())))
        return;
    // The command may come from a button or menu, so the keyboard goes back to the text.
    ed().setFocus();
    work().SetModified(true);
}

void TEditorArea::connectCommands()
{
    if (QAction* a = action(QStringLiteral("actEditUndo")))
        connectAction(a, [this] { ed().Undo(); });
    if (QAction* a = action(QStringLiteral("actEditRedo"))) {
        connectAction(a, [this] { ed().Redo(); });
        a->setEnabled(true);
    }
    on("actEditBigUndo", &TEditorArea::actEditBigUndoExecute);
    on("actEditCopy", &TEditorArea::actEditCopyExecute);
    on("actEditCut", &TEditorArea::actEditCutExecute);
    on("actEditPaste", &TEditorArea::actEditPasteExecute);
    // The editor calls this hook for its own paste, which then takes the same route as the action,
    // rich text question included.
    ed().PasteCommand = [this] { actEditPasteExecute(); };
    on("actPastePlainText", &TEditorArea::actPastePlainTextExecute);
    on("actPasteRichText", &TEditorArea::btnPasteFromRTFClick);
    on("actEditConvertBack", &TEditorArea::actEditConvertBackExecute);
    on("actEditCountQuotes", &TEditorArea::actEditCountQuotesExecute);
    on("actTrimBlankLines", &TEditorArea::actTrimBlankLinesExecute);
    using Change = std::string (*)(const std::string&);
    const std::pair<const char*, Change> changes[] = {
        {"actCaseUpper", &edittext::UpperCase}, {"actCaseLower", &edittext::LowerCase},
        {"actCaseSentence", &edittext::SentenceCase}, {"actCaseTitle", &edittext::TitleCase},
        {"actTrimLeft", &edittext::TrimLeft},   {"actTrimRight", &edittext::TrimRight},
        {"actTrimAll", &edittext::TrimBoth}};
    // The table is local, but each handler copies its function pointer and so does not depend on
    // it later. An action the window lacks is skipped.
    for (const auto& [name, change] : changes)
        if (QAction* a = action(QLatin1String(name)))
            connectAction(a, [this, change] { ChangeSelection(change); });
    connect(undoTimer(), &QTimer::timeout, this, &TEditorArea::tmrUndoTimer);
    // The timed snapshot runs from start-up.
    undoTimer()->start();
}
