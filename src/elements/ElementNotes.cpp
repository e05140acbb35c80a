// The notes page: add, edit, the HTML preview under the list, the HTML export of a note and a
// plain text file imported as a new note.
#include "elements/ElementsFront.h"

#include "chapters/ChapterEditor.h"
#include "core/LinkRoutines.h"
#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/ProgramFolder.h"
#include "core/TextRoutines.h"
#include "core/ProgramSettings.h"
#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "elements/CommandPause.h"
#include "elements/EditorParts.h"
#include "elements/TextBoxParts.h"
#include "elements/ElementRows.h"
#include "elements/IncludeRefusals.h"
#include "elements/NotePage.h"
#include "elements/ElementLinks.h"
#include "elements/uDLGNotes.h"
#include "markup/CustomTags.h"
#include "markup/ExportWriting.h"
#include "markup/MarkupFront.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/HtmlPanel.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "window/WriterLabel.h"
#include "window/WriterText.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Suffix of a second section kept beside the note's own. A note with the GUID G1 has its title,
// summary, link and tags under G1 and its text as a numbered list under G1_Note, so code that
// reads or writes the text has to append this same suffix.
const char kNoteBody[] = "_Note";

// Shared by add and edit, so both store a note under the same keys. It checks nothing itself: the
// callers refuse a blank title first. The fields go in as typed, and guid comes from the caller,
// not from the dialog's ID box.
void writeNote(TBigIniFile& doc, const std::string& guid, const TfrmDLGNotes& dlg)
{
    doc.WriteNumberedList(guid + kNoteBody, editorparts::MemoLines(dlg.memNotes));
    doc.WriteString(guid, "Title", S(dlg.txtNoteTitle->text()));
    doc.WriteString(guid, "Summary", S(dlg.txtNoteSummary->text()));
    doc.WriteString(guid, "RelatedLink", S(dlg.txtNoteURL->text()));
    doc.WriteString(guid, "Tags", S(dlg.txtNoteTags->text()));
}

} // namespace

// Turns the list's page into a splitter with the list above and the preview below, then connects
// the commands. The connections have window() as their context object and end with it, but the
// lambdas hold a bare this, so the ElementsFront has to live as long as those signals can fire.
void ElementsFront::initNotesPage()
{
    QTreeWidget* lv = listOf(TElementKind::Note);
    lv->setColumnWidth(0, 22);
    QWidget* page = lv->parentWidget();
    auto* splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName(QStringLiteral("splNotes"));
    // The swap has to come before the list moves into the splitter: a widget given a new parent
    // drops out of its old layout, and replaceWidget would then find nothing to replace. It
    // returns the list's old layout item, which the caller has to free.
    delete page->layout()->replaceWidget(lv, splitter);
    splitter->addWidget(lv);
    auto* preview = new QWidget(splitter);
    auto* col = new QVBoxLayout(preview);
    col->setContentsMargins(0, 0, 0, 0);
    stPreview = new TWriterLabel(preview);
    ShowWriterText(*stPreview, QStringLiteral("Preview :"));
    stPreview->setObjectName(QStringLiteral("stPreview"));
    col->addWidget(stPreview);
    htmNotePreview = new THtmlPanel(preview);
    htmNotePreview->setObjectName(QStringLiteral("htmNotePreview"));
    htmNotePreview->setImageFolder(Q(ProgramHelpImageDir()));
    col->addWidget(htmNotePreview, 1);
    splitter->addWidget(preview);

    if (QToolBar* bar = toolBarOf(TElementKind::Note)) {
        btnNotesLaunchURL = new QToolButton(bar);
        btnNotesLaunchURL->setObjectName(QStringLiteral("btnNotesLaunchURL"));
        btnNotesLaunchURL->setText(QStringLiteral("Launch"));
        btnNotesLaunchURL->setToolTip(QStringLiteral("Launch Related Link"));
        bar->addWidget(btnNotesLaunchURL);
        QObject::connect(btnNotesLaunchURL, &QToolButton::clicked, window(), [this] { btnNotesLaunchURLClick(); });
    }

    // An action name that action() does not find is passed over without a message, so a renamed
    // action leaves its handler unconnected. The handler is captured by value because bind's
    // parameter is gone by the time the action fires.
    const auto bind = [this](const char* name, void (ElementsFront::*handler)()) {
        if (QAction* a = action(name))
            QObject::connect(a, &QAction::triggered, window(), [this, handler] { (this->*handler)(); });
    };
    bind("actNotesAdd", &ElementsFront::actNotesAddExecute);
    bind("actNotesEdit", &ElementsFront::actNotesEditExecute);
    bind("actNotesImportTXT", &ElementsFront::actNotesImportTXTExecute);
    bind("actNotesExportHTML", &ElementsFront::actNotesExportHTMLExecute);
    QObject::connect(lv, &QTreeWidget::itemSelectionChanged, window(), [this] { lvNotesClick(); });
    QObject::connect(projectPages(), &QStackedWidget::currentChanged, window(), [this](int shown) {
        if (shown == ElementKindInfo(TElementKind::Note).Page)
            ShowNotesPage();
    });
}

void ElementsFront::actNotesAddExecute()
{
    if (!projectOpen())
        return;
    // A named local, so it lasts through the dialog and the writes and ends on whichever return is
    // taken.
    TElementCommandPause pause(autoSaveTimer(), prefs(), {updateTimer()});
    TfrmDLGNotes dlg(work(), prefs(), markup(), action("actHelpAbout"), window());
    const std::string guid = NewGUIDString();
    // The editor's selection becomes the suggested title only while page 0 is in front; from
    // another page the title is left alone.
    if (projectPages()->currentIndex() == 0) {
        const QString selected = Q(editorSelText()).trimmed();
        if (!selected.isEmpty())
            dlg.txtNoteTitle->setText(selected);
    }
    dlg.txtNoteID->setText(Q(guid));
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    // Trimming serves the test only: a title of two blanks is refused, while " Dawn " passes and
    // is stored with its blanks. Nothing has been written yet, so a refusal leaves the work
    // unchanged.
    if (dlg.txtNoteTitle->text().trimmed().isEmpty()) {
        ShowWarning("Quillaro", "Title cannot be empty!");
        return;
    }
    TBigIniFile& doc = *work().ProjectIni;
    // The sections are filled before the GUID is added to the list, so the new row does not point
    // at a note that has no data.
    writeNote(doc, guid, dlg);
    appendElement(TElementKind::Note, guid);
    FlushWork(work());
    lvNotesClick();
    work().SetModified(true);
}

void ElementsFront::actNotesEditExecute()
{
    QTreeWidgetItem* row = FirstSelectedRow(listOf(TElementKind::Note));
    if (!projectOpen() || !row)
        return;
    TElementCommandPause pause(autoSaveTimer(), prefs(), {updateTimer()});
    TBigIniFile& doc = *work().ProjectIni;
    // Column 0 of the row holds the GUID, which is the key to both sections of the note. It is
    // kept here for the later write, so the dialog's ID box is for display.
    const std::string guid = S(row->text(0));
    TfrmDLGNotes dlg(work(), prefs(), markup(), action("actHelpAbout"), window());
    dlg.txtNoteID->setText(Q(guid));
    dlg.txtNoteTitle->setText(Q(doc.ReadString(guid, "Title", "")));
    dlg.txtNoteSummary->setText(Q(doc.ReadString(guid, "Summary", "")));
    dlg.txtNoteURL->setText(Q(doc.ReadString(guid, "RelatedLink", "")));
    dlg.txtNoteTags->setText(Q(doc.ReadString(guid, "Tags", "")));
    TStrings body;
    doc.ReadNumberedList(guid + kNoteBody, body);
    editorparts::SetMemoLines(dlg.memNotes, body);
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    if (dlg.txtNoteTitle->text().trimmed().isEmpty()) {
        ShowWarning("Quillaro", "Title cannot be empty!");
        return;
    }
    writeNote(doc, guid, dlg);
    FlushWork(work());
    // The row is refreshed before lvNotesClick, which takes the preview's heading from column 1 of
    // that row.
    RefreshElementRow(row, doc, TElementKind::Note, guid);
    lvNotesClick();
    work().SetModified(true);
}

// Runs on each selection change and is also called directly after an edit, because new text under
// an unchanged selection raises no signal.
void ElementsFront::lvNotesClick()
{
    QTreeWidgetItem* row = FirstSelectedRow(listOf(TElementKind::Note));
    if (!projectOpen() || !row) {
        // No note of the open work selected: no note of another work stays in the preview.
        htmNotePreview->clear();
        ShowWriterText(*stPreview, QStringLiteral("Preview :"));
        return;
    }
    // Escaping comes first, so that it works on the writer's text and not on the HTML that
    // TagsToHTML produces from it.
    const std::string body = SectionText(*work().ProjectIni, S(row->text(0)) + kNoteBody);
    htmNotePreview->setHtml(Q(NotePreviewPage(markup().TagsToHTML(markup::EscapeAllButLinkTags(body)))));
    ShowWriterText(*stPreview, QStringLiteral("Preview : ") + row->text(1));
}

void ElementsFront::ShowNotesPage()
{
    // With no note selected, the first one is: the page never opens on an empty preview while
    // the work has notes.
    QTreeWidget* lv = listOf(TElementKind::Note);
    if (projectOpen() && !FirstSelectedRow(lv) && lv->topLevelItemCount() > 0) {
        lv->setCurrentItem(lv->topLevelItem(0));
        lv->topLevelItem(0)->setSelected(true);
    }
    // Needed even when a row was selected already: no selection signal comes then, and the preview
    // would keep what it last showed.
    lvNotesClick();
}

// Only reads the work, so it neither flushes nor sets Modified.
void ElementsFront::actNotesExportHTMLExecute()
{
    QTreeWidgetItem* row = FirstSelectedRow(listOf(TElementKind::Note));
    if (!projectOpen() || !row)
        return;
    const std::string folder = textbox::EnsureFolder(work().ProjectExportDir);
    const std::string file = textbox::WithExtension(
        S(platform::chooseSaveFile(window(), QStringLiteral("Export Note to HTML File"), Q(folder),
                                   ToQtFileFilter("HTML Documents|*.htm;*.html"))),
        ".html");
    // Without a file name the export ends here, before the note is read or any include is
    // expanded.
    if (file.empty())
        return;
    const TBigIniFile& doc = *work().ProjectIni;
    const std::string guid = S(row->text(0));
    // The values are matched by position, so their order has to follow the members of TNoteFields.
    const TNoteFields note{doc.ReadString(guid, "Title", ""), doc.ReadString(guid, "Summary", ""),
                           doc.ReadString(guid, "RelatedLink", ""), doc.ReadString(guid, "Tags", "")};
    MarkupFront& mf = markup();
    TIncludeRefusals refused;
    // The text passes through four steps from the inside out: escaping, project variables, the
    // export template and then the tags. The preview goes straight from escaping to the tags.
    const std::string text = markup::EscapeAllButLinkTags(SectionText(doc, guid + kNoteBody));
    const std::string body = mf.TagsToHTML(
        mf.ExpandExportTemplate(mf.ReplaceProjectVariables(text, true), file, refused.collector()));
    // Comes after the expansion, during which the collector is handed over to be filled, and
    // before the file is saved.
    refused.report(true);
    if (markup::SaveExportLines(NoteHtmlPage(note, body), file, ShowFailure))
        Notify("Note exported to: (" + file + ")");
}

void ElementsFront::actNotesImportTXTExecute()
{
    if (!projectOpen())
        return;
    const std::string folder = textbox::EnsureFolder(work().ProjectExportDir);
    const std::string file = S(platform::chooseOpenFile(window(), QStringLiteral("Import TXT file to Note"), Q(folder),
                                                        ToQtFileFilter("Plain Text Document|*.txt")));
    TStrings lines;
    if (file.empty() || !QFileInfo(Q(file)).isFile())
        return;
    // Reading is finished before a GUID is made or a key is written, so a file that cannot be read
    // leaves no half-made note behind.
    if (!textbox::ReadTextLines(file, lines)) {
        NotifyWarning("Unable to read - " + file);
        return;
    }
    TBigIniFile& doc = *work().ProjectIni;
    const std::string guid = NewGUIDString();
    // completeBaseName cuts only the last suffix: "draft.v2.txt" gives the title "draft.v2".
    // Summary, link and tags are not written, and the readers fall back on an empty string for
    // them.
    doc.WriteString(guid, "Title", S(QFileInfo(Q(file)).completeBaseName()));
    doc.WriteNumberedList(guid + kNoteBody, lines);
    work().SetModified(true);
    QTreeWidget* lv = listOf(TElementKind::Note);
    QTreeWidgetItem* row = appendElement(TElementKind::Note, guid);
    // The old selection goes first, so that the imported note is the only selected row and
    // therefore the one the preview shows.
    lv->clearSelection();
    row->setSelected(true);
    lv->setCurrentItem(row);
    lvNotesClick();
    Notify("Imported (" + file + ")");
}

void ElementsFront::btnNotesLaunchURLClick()
{
    QTreeWidgetItem* row = FirstSelectedRow(listOf(TElementKind::Note));
    if (!row || !projectOpen() || work().ProjectFileName.empty() || row->text(0).trimmed().isEmpty())
        return;
    // Trimmed, so a link made of blanks counts as empty and ends in the status message below.
    const std::string link = TrimText(work().ProjectIni->ReadString(S(row->text(0)), "RelatedLink", ""));
    if (!link.empty()) {
        LaunchLink(link, TLinkSchemes::WebAndMail);
        return;
    }
    status().setPanelText(TMainStatus::PanelMessage, QStringLiteral("Nothing to launch!"));
    status().tmrClearSbar().restart(TMainStatus::ClearStatusMs);
}
