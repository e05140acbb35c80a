// The research documents page: add, edit, the HTML preview, exports as HTML or text, the import
// of a text file and the two searches.
#include "elements/ElementsFront.h"

#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "core/TitleFileName.h"
#include "core/ProgramSettings.h"
#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "elements/DocumentChains.h"
#include "elements/DocumentPage.h"
#include "elements/EditorParts.h"
#include "elements/TextBoxParts.h"
#include "elements/ElementRowColours.h"
#include "elements/ElementRows.h"
#include "elements/IncludeRefusals.h"
#include "elements/uDLGDocuEditor.h"
#include "markup/ExportWork.h"
#include "markup/MarkupFront.h"
#include "markup/ExportWriting.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "reports/uDLGReport.h"
#include "window/HtmlPanel.h"
#include "window/uAsk.h"
#include "window/uDLGInputTXT.h"
#include "window/uNotify.h"
#include "window/uWarning.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QTreeWidget>

namespace {

// Appended to a document's GUID, this names the section that holds the text, one numbered entry
// per line; the section named by the GUID alone holds the title, summary and colours. Reading and
// writing must use the same ending, or a document loses sight of its text.
const char kDocumentText[] = "_Document";
// Column 0 shows the title, column 1 the summary and column 2 the GUID, the link from a row back
// to its sections in the work.
constexpr int kGuidColumn = 2;

std::string rowGuid(const QTreeWidgetItem* row) { return S(row->text(kGuidColumn)); }

// Shared by add and edit. The sections are named by `guid` as passed in, not by what the dialog's
// ID box holds, so an edit lands on the document it was opened for. The callers flush the work
// afterwards.
void writeDocument(TBigIniFile& doc, const std::string& guid, const TfrmDLGDocu& dlg)
{
    doc.WriteString(guid, "Title", S(dlg.txtDocuTitle->text()));
    doc.WriteString(guid, "Summary", S(dlg.txtDocuSummary->text()));
    doc.WriteString(guid, "Foreground", dlg.ForegroundText());
    doc.WriteString(guid, "Background", dlg.BackgroundText());
    doc.WriteNumberedList(guid + kDocumentText, editorparts::MemoLines(dlg.memDict));
}

// Only the last extension counts, whatever its case: "Notes.HTM" is HTML, "page.html.txt" is not.
bool isHtmlName(const std::string& file)
{
    const QString ext = QFileInfo(Q(file)).suffix().toLower();
    return ext == QLatin1String("html") || ext == QLatin1String("htm");
}

} // namespace

void ElementsFront::initDocumentsPage()
{
    QTreeWidget* lv = listOf(TElementKind::Document);
    lv->setColumnWidth(kGuidColumn, 1);
    // The two key names must match those written by writeDocument, and the column must be the one
    // that holds the GUID.
    lv->setItemDelegate(new TElementRowColours(work(), false, lv, "Foreground", "Background", kGuidColumn));
    QWidget* page = lv->parentWidget();
    auto* splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName(QStringLiteral("splDocu"));
    // replaceWidget hands back the layout item that held the list, and the caller owns it.
    // Deleting it frees that item alone; the list itself lives on and moves into the splitter on
    // the next line.
    delete page->layout()->replaceWidget(lv, splitter);
    splitter->addWidget(lv);
    htmDocu = new THtmlPanel(splitter);
    htmDocu->setObjectName(QStringLiteral("htmDocu"));
    splitter->addWidget(htmDocu);

    // An action the window does not have is skipped. The window is the context of each connection,
    // so the connection ends when the window is destroyed.
    const auto bind = [this](const char* name, void (ElementsFront::*handler)()) {
        if (QAction* a = action(name))
            QObject::connect(a, &QAction::triggered, window(), [this, handler] { (this->*handler)(); });
    };
    bind("actDocuAdd", &ElementsFront::actDocuAddExecute);
    bind("actDocuEdit", &ElementsFront::actDocuEditExecute);
    bind("actDocuExport", &ElementsFront::actDocuExportExecute);
    bind("actDocuImport", &ElementsFront::actDocuImportExecute);
    bind("actDocuFindByTitle", &ElementsFront::actDocuFindByTitleExecute);
    bind("actDocuFindBySummary", &ElementsFront::actDocuFindBySummaryExecute);
    for (const char* name : {"actDocuFindByTitle", "actDocuFindBySummary"})
        if (QAction* a = action(name))
            a->setEnabled(true);
    // Selecting, clearing and searching all reach the preview through this one signal, so the
    // handlers need not refresh it themselves.
    QObject::connect(lv, &QTreeWidget::itemSelectionChanged, window(), [this] { lvDocuClick(); });
}

void ElementsFront::actDocuAddExecute()
{
    if (!projectOpen() || work().ProjectFileName.empty())
        return;
    // The GUID is made before the dialog opens so that it can be shown there. Nothing is written
    // until OK, so Cancel leaves the work without a trace of it.
    const std::string guid = NewGUIDString();
    TfrmDLGDocu dlg(work(), prefs(), markup(), chapters(), window());
    dlg.txtDictID->setText(Q(guid));
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    TBigIniFile& doc = *work().ProjectIni;
    writeDocument(doc, guid, dlg);
    appendElement(TElementKind::Document, guid);
    FlushWork(work());
    work().SetModified(true);
}

void ElementsFront::actDocuEditExecute()
{
    QTreeWidgetItem* row = FirstSelectedRow(listOf(TElementKind::Document));
    if (!row || !projectOpen() || work().ProjectFileName.empty())
        return;
    TBigIniFile& doc = *work().ProjectIni;
    const std::string guid = rowGuid(row);
    TfrmDLGDocu dlg(work(), prefs(), markup(), chapters(), window());
    dlg.txtDictID->setText(Q(guid));
    dlg.txtDocuTitle->setText(Q(doc.ReadString(guid, "Title", "Untitled")));
    dlg.txtDocuSummary->setText(Q(doc.ReadString(guid, "Summary", "")));
    // A document brought in by the import gets no colour keys there, so these defaults are what
    // its first edit shows, and what OK then stores.
    dlg.SetColours(doc.ReadString(guid, "Foreground", "clBlack"), doc.ReadString(guid, "Background", "clSilver"));
    TStrings text;
    doc.ReadNumberedList(guid + kDocumentText, text);
    editorparts::SetMemoLines(dlg.memDict, text);
    // Filling the memo is not an edit by the writer, so the text starts out as unmodified.
    dlg.memDict->document()->setModified(false);
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    writeDocument(doc, guid, dlg);
    FlushWork(work());
    // The row is refreshed from the stored values, not from the dialog, so this has to come after
    // writeDocument.
    RefreshElementRow(row, doc, TElementKind::Document, guid);
    work().SetModified(true);
}

// With several rows selected, only the first is previewed. The text is read from the work on each
// change of selection, and the page is built in memory without writing a file.
void ElementsFront::lvDocuClick()
{
    QTreeWidgetItem* row = FirstSelectedRow(listOf(TElementKind::Document));
    // No document of the open work selected: none of another work stays in sight.
    if (!row || !projectOpen()) {
        htmDocu->setHtml(QString::fromUtf8(kEmptyDocumentPage));
        return;
    }
    TIncludeRefusals refused;
    const std::string text = SectionText(*work().ProjectIni, rowGuid(row) + kDocumentText);
    htmDocu->setHtml(Q(DocumentTextToHtml(markup().exportWork(), text, "untitled.html", refused)));
    refused.report(false);
}

// One selected document goes to a file the writer names, as HTML or text; several go to a chosen
// folder, always as HTML, with names made from their titles.
void ElementsFront::actDocuExportExecute()
{
    QTreeWidget* lv = listOf(TElementKind::Document);
    const std::vector<QTreeWidgetItem*> rows = SelectedRows(lv);
    if (rows.empty() || !projectOpen() || work().ProjectFileName.empty())
        return;
    const TBigIniFile& doc = *work().ProjectIni;
    const std::string exportDir = textbox::EnsureFolder(work().ProjectExportDir);

    if (rows.size() == 1) {
        const std::string guid = rowGuid(rows.front());
        std::string proposed = TitleAsFileName(doc.ReadString(guid, "Title", "Untitled"));
        // A title can leave nothing that is usable in a file name, and the save dialog should
        // still open with a proposal.
        if (proposed.empty())
            proposed = "Untitled";
        // A cancelled dialog is noticed only after this call, so the check below relies on an
        // empty name staying empty here.
        const std::string file = textbox::WithExtension(
            S(platform::chooseSaveFile(window(), QStringLiteral("Export Document to..."),
                                       Q(exportDir + proposed + ".html"),
                                       ToQtFileFilter("HTML File|*.html|Text File|*.txt"))),
            ".html");
        if (file.empty())
            return;
        const std::string folder = S(QFileInfo(Q(file)).absolutePath()) + "/";
        // The folder is remembered before the write, so it becomes the next starting point even
        // when the write fails.
        work().ProjectExportDir = folder;
        TIncludeRefusals refused;
        // The extension alone decides the format: .html and .htm give a page, anything else plain
        // text.
        const bool html = isHtmlName(file);
        const std::string text = SectionText(doc, guid + kDocumentText);
        const bool written =
            html ? markup::SaveExportLines(StoredDocumentPage(markup().exportWork(), guid, file, refused), file, ShowFailure)
                 : markup::SaveExportLines({DocumentTextToPlain(markup().exportWork(), text, file, refused)}, file, ShowFailure);
        // Refused includes are reported even when the file could not be written; only then does a
        // failed write end the export.
        refused.report(true);
        if (!written)
            return;
        // With any other answer an HTML export is still shown in the report window, while a text
        // export is not shown.
        if (Ask("Open Exported Document?") == 6)
            OpenDocument(file);
        else if (html)
            ShowHTMLReport(window(), file, "Docuement Preview");
        if (prefs().Settings.AutoOpenOnExport)
            OpenFolder(folder);
        return;
    }

    const QString chosen = platform::chooseFolder(window(), QStringLiteral("Export Selected to HTML..."), Q(exportDir));
    if (chosen.isEmpty())
        return;
    const std::string folder = AddBackslash(S(chosen));
    work().ProjectExportDir = folder;
    std::vector<std::string> titles;
    for (const QTreeWidgetItem* row : rows)
        titles.push_back(S(row->text(0)));
    // Two documents of one title get two files: the later one is numbered.
    const std::vector<std::string> names = DistinctFileNames(titles, ".html", "Untitled");
    // One collection serves all the documents, so the writer gets a single report after the loop
    // instead of one for each file.
    TIncludeRefusals refused;
    progressBar()->setMaximum(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string file = folder + names[i];
        // The first failed write ends the run: files already written stay and the remaining rows
        // are not tried. The bar is still reset and the refusals reported.
        if (!markup::SaveExportLines(StoredDocumentPage(markup().exportWork(), rowGuid(rows[i]), file, refused), file, ShowFailure))
            break;
        progressBar()->setValue(static_cast<int>(i) + 1);
        // The loop keeps the event loop from running, so the bar could not repaint between files
        // without this.
        QCoreApplication::processEvents();
    }
    progressBar()->setValue(0);
    refused.report(true);
    if (prefs().Settings.AutoOpenOnExport)
        OpenFolder(folder);
}

void ElementsFront::actDocuImportExecute()
{
    if (!projectOpen())
        return;
    const std::string folder = textbox::EnsureFolder(work().ProjectExportDir);
    const std::string file = S(platform::chooseOpenFile(window(), QStringLiteral("Import Document File..."), Q(folder),
                                                        ToQtFileFilter("Text Files|*.txt")));
    if (file.empty())
        return;
    TStrings lines;
    if (!textbox::ReadTextLines(file, lines)) {
        NotifyWarning("Unable to read - " + file);
        return;
    }
    // Import and export share this folder. absolutePath leaves off the closing slash, which is
    // added because names are joined straight onto the folder: "/work/notes.txt" gives "/work/".
    work().ProjectExportDir = S(QFileInfo(Q(file)).absolutePath()) + "/";
    TBigIniFile& doc = *work().ProjectIni;
    const std::string guid = NewGUIDString();
    // Only the last extension is dropped: "part.1.txt" becomes the title "part.1".
    doc.WriteString(guid, "Title", S(QFileInfo(Q(file)).completeBaseName()));
    doc.WriteString(guid, "Summary", "");
    doc.WriteNumberedList(guid + kDocumentText, lines);
    appendElement(TElementKind::Document, guid);
    FlushWork(work());
    work().SetModified(true);
}

// `column` picks the text searched, 0 for the title and 1 for the summary, as the rows show them.
// The old selection is cleared even when the answer is empty, so a cancelled search leaves no row
// selected and the preview blank.
void ElementsFront::findDocuments(const char* prompt, int column)
{
    QTreeWidget* lv = listOf(TElementKind::Document);
    const std::string answer = InputText("Quillaro", prompt, "");
    lv->clearSelection();
    if (answer.empty())
        return;
    selectRowsHolding(lv, answer, [column](const QTreeWidgetItem& row) { return S(row.text(column)); });
}

void ElementsFront::actDocuFindByTitleExecute() { findDocuments("Find Document by Title : ", 0); }
void ElementsFront::actDocuFindBySummaryExecute() { findDocuments("Find Document by Summary : ", 1); }
