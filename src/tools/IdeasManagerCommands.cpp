// The ideas manager's commands on ideas: add, edit, delete, launch, search, selections and the
// copies of the document.
#include "tools/uIdeasManager.h"

#include "core/FileRoutines.h"
#include "core/ListHelpers.h"
#include "core/TextRoutines.h"
#include "core/TextSearch.h"
#include "window/DateBox.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "core/SettingsEdit.h"
#include "core/uBigIni.h"
#include "core/ProgramSettings.h"
#include "window/uNotify.h"
#include "work/OpenWork.h"
#include "window/uWarning.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "tools/IdeasDocument.h"
#include "tools/ToolDocumentCopies.h"
#include "tools/ToolDocumentEdit.h"
#include "tools/uDLGIdeaEditor.h"
#include "tools/uDLGIdeaSearch.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

// Puts a line break between lines but none after the last: {"a", "b"} gives "a\nb", and an empty
// list gives an empty text.
std::string joinLines(const TStrings& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    return text;
}

// Settings keys of the searchable fields. The position is the field number that the search
// dialog's check boxes and the switch in actToolsSearchExecute also use, so the three must keep
// the same order and the loops there the same count of 6.
constexpr const char* kSearchFieldKeys[] = {"Field_Title", "Field_Author", "Field_Summary", "Field_Tags", "Field_Notes", "Field_Fandom"};
// Position of "Field_Tags" above. With case sensitivity on, "dragon" still finds the tag "DRAGON",
// but not a title spelled that way.
constexpr int kTagsField = 3;

} // namespace

// Opens the editor on a prefilled new idea and, after OK, adds a list row and the idea's section
// under a fresh GUID. After Cancel neither is made, but the document is saved all the same.
void TfrmIdeasManager::actContentAddExecute()
{
    auto editor = std::make_unique<TfrmDLGIdeaEditor>(this, links_.Prefs->SettingsIni());
    const QDateTime now = platform::clock().now();
    editor->deCreated->setDate(now.date());
    editor->txtTitle->setText(Q("Idea - " + platform::dateTimeText(now)));
    editor->cboAuthor->setCurrentText(Q(links_.Prefs->Settings.Author));
    // The hook runs after the prefilling and before the dialog is shown, so it sees the starting
    // values and can still change them.
    if (OnEditorCreated)
        OnEditorCreated(*editor);
    if (platform::showModal(*editor) == QDialog::Accepted && edit_) {
        const std::string guid = NewGUIDString();
        const TIdea idea = editor->StoredIdea();
        // Creating the row with lvIdeas as its parent appends it to the list, which then owns it.
        // The row and the section must carry the same GUID, since the other commands find the
        // section through the row's GUID column.
        fillRow(new TListRow(lvIdeas), IdeaRowOf(idea, guid));
        // Written with the list that names it, in the save's one write.
        WriteIdea(edit_->Edited(), guid, idea);
    }
    // The editor is destroyed before the save, so it is no longer there while SaveIdeasFile runs.
    editor.reset();
    SaveIdeasFile(DocumentFileName);
    lvIdeas->setFocus();
}

// Loads the current row's idea into the editor and, after OK, refreshes the row in place and
// rewrites the section under the same GUID. Cancel changes neither but still goes on to the save,
// whereas an idea that fails to load returns before it.
void TfrmIdeasManager::actContentEditExecute()
{
    QTreeWidgetItem* row = currentRow();
    if (!row)
        return;
    // The result is written through edit_, so without it the editor is not opened at all.
    if (!edit_)
        return;
    {
        // The surrounding block ends the editor's life before SaveIdeasFile is called.
        auto editor = std::make_unique<TfrmDLGIdeaEditor>(this, links_.Prefs->SettingsIni());
        const std::string guid = S(row->text(kIdeaGuidColumn));
        std::string error;
        if (!editor->LoadIdea(ReadIdea(links_.Prefs->SideDocuments.Of(DocumentFileName), guid), links_.Prefs->Settings.Author,
                              error)) {
            // The idea cannot be shown as stored: nothing is written.
            ShowWarning("Quillaro", error);
            return;
        }
        // Only what the writer (or the editor) changes of the idea goes with the OK.
        edit_->NoteRecordShown(guid);
        if (OnEditorCreated)
            OnEditorCreated(*editor);
        if (platform::showModal(*editor) == QDialog::Accepted) {
            const TIdea idea = editor->StoredIdea();
            fillRow(row, IdeaRowOf(idea, guid));
            WriteIdea(edit_->Edited(), guid, idea);
        }
    }
    SaveIdeasFile(DocumentFileName);
    lvIdeas->setFocus();
}

// Erases the sections of the selected ideas and removes their rows, then saves once for all of
// them. With nothing selected it returns before asking.
void TfrmIdeasManager::actContentDeleteExecute()
{
    const int n = selectedCount();
    if (n == 0)
        return;
    if (Ask("This will delete [" + FormatThousands(n) + "] ideas, are you sure?") == TfrmAsk::ResultNo)
        return;
    // The ideas go with the list that names them, in the save's one write.
    if (edit_)
        for (int i = lvIdeas->topLevelItemCount() - 1; i >= 0; --i) {
            // Runs from the last row to the first because deleting a row moves the later ones up.
            // With rows 1 and 2 selected, row 2 goes first and row 1 keeps its index; counting
            // upwards would skip a neighbour.
            QTreeWidgetItem* row = lvIdeas->topLevelItem(i);
            if (!row->isSelected())
                continue;
            // The GUID is read from the row, so the section must be erased before the row is
            // deleted.
            edit_->Document().EraseSection(S(row->text(kIdeaGuidColumn)));
            delete row;
        }
    SaveIdeasFile(DocumentFileName);
    lvIdeas->setFocus();
}

// Opens the file associated with the current idea. Without a document, a current row or a usable
// path it does nothing but return the focus to the list.
void TfrmIdeasManager::actContentLaunchExecute()
{
    QTreeWidgetItem* row = currentRow();
    if (!DocumentFileName.empty() && row) {
        const TBigIniFile doc(DocumentFileName);
        // The list row does not carry the associated file, so it is looked up in the document by
        // the row's GUID.
        const QString file = Q(doc.ReadString(S(row->text(kIdeaGuidColumn)), "AssociatedFile", "")).trimmed();
        // Only an existing file is opened; a folder or a path that has gone is passed over without
        // a message.
        if (!file.isEmpty() && QFileInfo(file).isFile())
            OpenUrl(QUrl::fromLocalFile(file));
    }
    lvIdeas->setFocus();
}

// Replaces the selection with the ideas whose stored status equals the given text exactly, then
// reports how many there are. The status comes from the document, not from the text shown in the
// row.
void TfrmIdeasManager::selectByStatus(const std::string& status)
{
    if (DocumentFileName.empty())
        return;
    lvIdeas->clearSelection();
    const TBigIniFile doc(DocumentFileName);
    for (int i = 0; i < lvIdeas->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvIdeas->topLevelItem(i);
        // A section without the key reads as "Unknown", which none of the three status commands
        // asks for, so such an idea stays unselected.
        if (doc.ReadString(S(row->text(kIdeaGuidColumn)), "Status", "Unknown") == status)
            row->setSelected(true);
    }
    setMessage(std::to_string(selectedCount()) + " - Selected.");
    lvIdeas->setFocus();
}

void TfrmIdeasManager::actSelectStatusIdeaExecute() { selectByStatus("Idea"); }

void TfrmIdeasManager::actSelectStatusWorkingExecute() { selectByStatus("Working"); }

void TfrmIdeasManager::actSelectStatusCompleteExecute() { selectByStatus("Complete"); }

// Goes by the "IdeaComplete" flag, not by the status text. An idea with status "Complete" but no
// flag set is picked by actSelectStatusCompleteExecute and not by this command.
void TfrmIdeasManager::actSelectCompleteExecute()
{
    if (DocumentFileName.empty())
        return;
    const TBigIniFile doc(DocumentFileName);
    lvIdeas->clearSelection();
    for (int i = 0; i < lvIdeas->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvIdeas->topLevelItem(i);
        if (doc.ReadBool(S(row->text(kIdeaGuidColumn)), "IdeaComplete", false))
            row->setSelected(true);
    }
    setMessage(std::to_string(selectedCount()) + " - Completed, Selected.");
    lvIdeas->setFocus();
}

// Fills the search dialog from the last search, and after OK stores the new choices and selects
// every idea in which a ticked field contains the term. The settings are written before the search
// starts, so they are kept even when nothing is found.
void TfrmIdeasManager::actToolsSearchExecute()
{
    {
        // The dialog's OK writes only what the writer changed in it.
        TSettingsEdit settings(links_.Prefs->SettingsIni());
        TfrmDLGIdeaSearch dlg(this);
        dlg.txtSearchTerm->setText(Q(settings.ReadString("IdeasSearch", "LastSearch", "")));
        // A field with no stored choice starts ticked, so the first search covers all six.
        for (int f = 0; f < 6; ++f)
            dlg.setFieldChecked(f, settings.ReadBool("IdeasSearch", kSearchFieldKeys[f], true));
        dlg.chkCaseSensitive->setChecked(settings.ReadBool("IdeasSearch", "CaseSensitive", true));
        if (platform::showModal(dlg) == QDialog::Accepted) {
            const std::string typed = S(dlg.txtSearchTerm->text());
            const bool caseSensitive = dlg.chkCaseSensitive->isChecked();
            settings.WriteString("IdeasSearch", "LastSearch", typed);
            for (int f = 0; f < 6; ++f)
                settings.WriteBool("IdeasSearch", kSearchFieldKeys[f], dlg.fieldChecked(f));
            settings.WriteBool("IdeasSearch", "CaseSensitive", caseSensitive);
            settings.Write();

            lvIdeas->clearSelection();
            TBigIniFile doc(DocumentFileName);
            // An empty term ends the loop at once, leaving the selection cleared instead of
            // testing each idea against an empty text.
            for (int i = 0; i < lvIdeas->topLevelItemCount() && !typed.empty(); ++i) {
                QTreeWidgetItem* row = lvIdeas->topLevelItem(i);
                const std::string guid = S(row->text(kIdeaGuidColumn));
                // Stops at the first field that matches, since one hit is enough to select the
                // row.
                for (int f = 0; f < 6 && !row->isSelected(); ++f) {
                    if (!dlg.fieldChecked(f))
                        continue;
                    std::string value;
                    switch (f) {
                    case 0: value = doc.ReadString(guid, "Title", ""); break;
                    case 1: value = doc.ReadString(guid, "Author", ""); break;
                    case 2: value = doc.ReadString(guid, "Summary", ""); break;
                    case 3: value = doc.ReadString(guid, "Tags", ""); break;
                    // Notes are stored as a list of lines and are joined so that they can be
                    // searched as one text.
                    case 4: {
                        TStrings notes;
                        ReadStringsCL(&doc, guid, "Notes", &notes);
                        value = joinLines(notes);
                        break;
                    }
                    default: value = doc.ReadString(guid, "RelatedFandom", ""); break;
                    }
                    // Tags are stored upper-cased and always compared without regard to case.
                    if (TextContains(value, typed, !caseSensitive || f == kTagsField))
                        row->setSelected(true);
                }
            }
        }
    }
    const int n = selectedCount();
    setMessage(n == 0 ? std::string("No Results Found!") : FormatThousands(n) + " - Found and Selected.");
    lvIdeas->setFocus();
}

void TfrmIdeasManager::actAppSaveCopyAsExecute()
{
    // The backup folder holds the program's own copies; a name proposed there could overwrite one.
    QString chosen = platform::chooseSaveFile(this, QStringLiteral("Save Copy As..."),
                                              Q(ProposedCopyPath(links_.Prefs->Settings.DocumentDir, DocumentFileName)),
                                              QStringLiteral("Quillaro Idea's Document (*.qliDOC)"));
    // An empty name means the dialog was cancelled: nothing is saved or copied.
    if (!chosen.isEmpty()) {
        // A name typed without an extension gets the document's own, "Ideas" becoming
        // "Ideas.qliDOC". Another extension is kept as typed.
        if (QFileInfo(chosen).suffix().isEmpty())
            chosen += QStringLiteral(".qliDOC");
        // The copy is made from the file on disk, so pending changes have to be saved before it.
        SaveIdeasFile(DocumentFileName);
        PauseWithMessages(150);
        if (std::string why; CopyToolDocument(DocumentFileName, S(chosen), &why))
            setMessage("Copy saved to [" + S(QFileInfo(chosen).fileName()) + "]");
        else
            WarnCopyFailed(S(chosen), why);
    }
    lvIdeas->setFocus();
}

// Saves first so that the zip is made from the current ideas. An empty zip name means failure,
// which is reported in this window only, while a success also goes to the status notifier.
void TfrmIdeasManager::actAppCreateBackupExecute()
{
    SaveIdeasFile(DocumentFileName);
    const std::string zip = CreateDatedBackupZip(links_.Work->ProjectBackupDir, "Ideas File", DocumentFileName);
    if (!zip.empty()) {
        const std::string name = S(QFileInfo(Q(zip)).fileName());
        setMessage(name + " - Created Backup Zip!");
        links_.Status->Notify(name + " - Created Backup Zip of Idea's File!");
    } else {
        setMessage("Failed to create backup Zip!");
    }
    lvIdeas->setFocus();
}
