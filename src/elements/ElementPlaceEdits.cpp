// Adding and editing items, locations and organisations from their pages.
#include "elements/ElementsFront.h"

#include "core/ProgramSettings.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "elements/CommandPause.h"
#include "elements/PlaceRecords.h"
#include "elements/uDLGItemEditor.h"
#include "elements/uDLGLocationEditor.h"
#include "elements/uDLGOrganizationEditor.h"
#include "work/OpenWork.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/uWarning.h"
#include "window/WriterText.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {

// Returns the topmost selected row and looks at top-level rows only. With rows 2 and 5 selected
// the result is row 2; with an empty list or no selection it is nullptr, which makes the edit
// commands stop.
QTreeWidgetItem* firstSelected(const QTreeWidget* lv)
{
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->isSelected())
            return lv->topLevelItem(i);
    return nullptr;
}

// The cells start at column 3, so {"0", ""} fills columns 3 and 4. Column 0 is left alone, since
// it holds the GUID by which the edit commands find the record.
void setRow(QTreeWidgetItem* row, const std::string& display, const std::string& name, const QStringList& cells)
{
    row->setText(1, Q(display));
    row->setText(2, Q(name));
    for (int i = 0; i < cells.size(); ++i)
        row->setText(3 + i, cells[i]);
}

} // namespace

// The new GUID travels through the dialog: it is put into txtID, and the GUID in the returned
// record then names both the stored data and the new row.
void ElementsFront::actItemAddExecute()
{
    if (!projectOpen())
        return;
    // Lives until the method returns, so it spans the dialog and the writes on every path out.
    TElementCommandPause pause(autoSaveTimer(), prefs());
    TfrmDLGItemEditor dlg(window(), editorContext());
    dlg.txtID->setText(Q(NewGUIDString()));
    const std::string selected = editorSelection();
    if (!selected.empty())
        dlg.txtDisplayName->setText(Q(selected));
    // Called after the ID and the display name are filled in, so that it works on those values.
    dlg.tmrUpdateTimer();
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    const TItemRecord r = dlg.record();
    // The name is trimmed for the test alone; the record keeps it as typed. The check stands
    // before the first write, so a refused item leaves no trace in the work.
    if (TrimText(r.DisplayName).empty()) {
        ShowWarning("Quillaro", "Display Name cannot be empty!");
        return;
    }
    // The record goes in first, then its list entry, then the project is written, so that one
    // write covers both.
    WriteItemRecord(*work().ProjectIni, r);
    addElement(TElementKind::Item, r.GUID);
    writeProject("the new item");
    work().SetModified(true);
    if (automaticRefresh())
        actItemRefreshExecute();
}

// Works on the selected row, not on an argument. Callers that want a certain item edited, such as
// PlaceInDblClick, have to select it first.
void ElementsFront::actItemEditExecute()
{
    QTreeWidgetItem* row = firstSelected(listOf(TElementKind::Item));
    if (!projectOpen() || !row)
        return;
    TElementCommandPause pause(autoSaveTimer(), prefs());
    const std::string guid = S(row->text(0));
    const TItemRecord stored = ReadItemRecord(*work().ProjectIni, guid);
    TfrmDLGItemEditor dlg(window(), editorContext());
    ShowWriterTitle(dlg, QStringLiteral("Item Editor: ") + Q(stored.DisplayName));
    dlg.setRecord(stored);
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    TItemRecord r = dlg.record();
    if (TrimText(r.DisplayName).empty()) {
        ShowWarning("Quillaro", "Display Name cannot be empty!");
        return;
    }
    // The GUID read from the row replaces whatever the dialog returned, so the edit overwrites the
    // same record and cannot start a second one.
    r.GUID = guid;
    WriteItemRecord(*work().ProjectIni, r);
    writeProject("the changed item");
    // Updates the row in place, with column 3 back at "0". The refresh below follows only if
    // automaticRefresh() allows it.
    setRow(row, r.DisplayName, r.Name, {QStringLiteral("0")});
    work().SetModified(true);
    if (automaticRefresh())
        actItemRefreshExecute();
    // The selection has not changed, so no signal would redraw the panel; without this call it
    // would still show the old values.
    ShowPlacePanel(TElementKind::Item);
}

void ElementsFront::actLocationAddExecute()
{
    if (!projectOpen())
        return;
    TElementCommandPause pause(autoSaveTimer(), prefs());
    TfrmDLGLocationEditor dlg(window(), editorContext());
    dlg.txtID->setText(Q(NewGUIDString()));
    const std::string selected = editorSelection();
    // A selection in the editor fills both the display name and the name here, while a new item
    // takes it as display name only.
    if (!selected.empty()) {
        dlg.txtDisplayName->setText(Q(selected));
        dlg.txtName->setText(Q(selected));
    }
    dlg.tmrUpdateTimer();
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    const TLocationRecord r = dlg.record();
    if (TrimText(r.DisplayName).empty()) {
        ShowWarning("Quillaro", "Display Name cannot be empty!");
        return;
    }
    // A new location reaches the disk with the next save of the work, which Modified asks for.
    WriteLocationRecord(*work().ProjectIni, r);
    addElement(TElementKind::Location, r.GUID);
    work().SetModified(true);
    if (automaticRefresh())
        actLocationRefreshExecute();
}

void ElementsFront::actLocationEditExecute()
{
    QTreeWidgetItem* row = firstSelected(listOf(TElementKind::Location));
    if (!projectOpen() || !row)
        return;
    TElementCommandPause pause(autoSaveTimer(), prefs());
    const std::string guid = S(row->text(0));
    TfrmDLGLocationEditor dlg(window(), editorContext());
    dlg.setRecord(ReadLocationRecord(*work().ProjectIni, guid));
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    TLocationRecord r = dlg.record();
    if (TrimText(r.DisplayName).empty()) {
        ShowWarning("Quillaro", "Display Name cannot be empty!");
        return;
    }
    // As with items, the row's GUID decides which record is overwritten, whatever the dialog
    // holds.
    r.GUID = guid;
    WriteLocationRecord(*work().ProjectIni, r);
    writeProject("the changed location");
    setRow(row, r.DisplayName, r.Name, {QStringLiteral("0")});
    work().SetModified(true);
    if (automaticRefresh())
        actLocationRefreshExecute();
    ShowPlacePanel(TElementKind::Location);
}

// Follows the same path as a new item, with the selection used for both names as for a location.
void ElementsFront::actOrgAddExecute()
{
    if (!projectOpen())
        return;
    TElementCommandPause pause(autoSaveTimer(), prefs());
    TfrmDLGOrganizationEditor dlg(window(), editorContext());
    dlg.txtID->setText(Q(NewGUIDString()));
    const std::string selected = editorSelection();
    if (!selected.empty()) {
        dlg.txtDisplayName->setText(Q(selected));
        dlg.txtName->setText(Q(selected));
    }
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    const TOrganizationRecord r = dlg.record();
    if (TrimText(r.DisplayName).empty()) {
        ShowWarning("Quillaro", "\"Display Name\" Cannot be empty!");
        return;
    }
    // Stored before addElement lists the GUID and before the project is written, so neither meets
    // a GUID without its record.
    WriteOrganizationRecord(*work().ProjectIni, r);
    addElement(TElementKind::Organization, r.GUID);
    writeProject("the new organization");
    work().SetModified(true);
    if (automaticRefresh())
        actOrgRefreshExecute();
}

void ElementsFront::actOrgEditExecute()
{
    QTreeWidgetItem* row = firstSelected(listOf(TElementKind::Organization));
    if (!projectOpen() || !row)
        return;
    TElementCommandPause pause(autoSaveTimer(), prefs());
    const std::string guid = S(row->text(0));
    // Read before the dialog is built, because the window title and the fields both come from this
    // copy.
    const TOrganizationRecord stored = ReadOrganizationRecord(*work().ProjectIni, guid);
    TfrmDLGOrganizationEditor dlg(window(), editorContext());
    ShowWriterTitle(dlg, QStringLiteral("Organization Editor: ") + Q(stored.DisplayName));
    dlg.setRecord(stored);
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    TOrganizationRecord r = dlg.record();
    if (TrimText(r.DisplayName).empty()) {
        ShowWarning("Quillaro", "Display Name cannot be empty!");
        return;
    }
    r.GUID = guid;
    WriteOrganizationRecord(*work().ProjectIni, r);
    writeProject("the changed organization");
    // Organisation rows have one cell more than the other two kinds: column 3 becomes "0" and
    // column 4 is emptied.
    setRow(row, r.DisplayName, r.Name, {QStringLiteral("0"), QString()});
    work().SetModified(true);
    if (automaticRefresh())
        actOrgRefreshExecute();
    ShowPlacePanel(TElementKind::Organization);
}
