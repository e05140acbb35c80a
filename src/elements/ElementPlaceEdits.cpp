// Adding and editing items, locations and organisations from their pages.
#include "elements/ElementsFront.h"

#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "elements/CommandPause.h"
#include "elements/PlaceRecords.h"
#include "elements/uDLGItemEditor.h"
#include "elements/uDLGLocationEditor.h"
#include "elements/uDLGOrganizationEditor.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/uMain.h"
#include "window/uWarning.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {

QTreeWidgetItem* firstSelected(const QTreeWidget* lv)
{
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->isSelected())
            return lv->topLevelItem(i);
    return nullptr;
}

// A new row: GUID, the two names and then `cells`.
void appendRow(QTreeWidget* lv, const std::string& guid, const std::string& display, const std::string& name,
               const QStringList& cells)
{
    auto* row = new QTreeWidgetItem(QStringList{Q(guid), Q(display), Q(name)} + cells);
    lv->addTopLevelItem(row);
}

void setRow(QTreeWidgetItem* row, const std::string& display, const std::string& name, const QStringList& cells)
{
    row->setText(1, Q(display));
    row->setText(2, Q(name));
    for (int i = 0; i < cells.size(); ++i)
        row->setText(3 + i, cells[i]);
}

const QStringList kEightEmpty = {QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString()};

} // namespace

void ElementsFront::actItemAddExecute()
{
    if (!projectOpen())
        return;
    TElementCommandPause pause(main_);
    TfrmDLGItemEditor dlg(&main_, editorContext());
    dlg.txtID->setText(Q(NewGUIDString()));
    const std::string selected = editorSelection();
    if (!selected.empty())
        dlg.txtDisplayName->setText(Q(selected));
    dlg.tmrUpdateTimer();
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    const TItemRecord r = dlg.record();
    if (TrimText(r.DisplayName).empty()) {
        ShowWarning("Quillaro", "Display Name cannot be empty!");
        return;
    }
    appendRow(main_.ui.lvItems, r.GUID, r.DisplayName, r.Name, kEightEmpty);
    WriteItemRecord(*main_.work().ProjectIni, r);
    writeProject("the new item");
    main_.work().Modified = true;
    if (automaticRefresh())
        actItemRefreshExecute();
}

void ElementsFront::actItemEditExecute()
{
    QTreeWidgetItem* row = firstSelected(main_.ui.lvItems);
    if (!projectOpen() || !row)
        return;
    TElementCommandPause pause(main_);
    const std::string guid = S(row->text(0));
    const TItemRecord stored = ReadItemRecord(*main_.work().ProjectIni, guid);
    TfrmDLGItemEditor dlg(&main_, editorContext());
    dlg.setWindowTitle(QStringLiteral("Item Editor: ") + Q(stored.DisplayName));
    dlg.setRecord(stored);
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    TItemRecord r = dlg.record();
    if (TrimText(r.DisplayName).empty()) {
        ShowWarning("Quillaro", "Display Name cannot be empty!");
        return;
    }
    r.GUID = guid;
    WriteItemRecord(*main_.work().ProjectIni, r);
    writeProject("the changed item");
    setRow(row, r.DisplayName, r.Name, {QStringLiteral("0")});
    main_.work().Modified = true;
    if (automaticRefresh())
        actItemRefreshExecute();
    ShowPlacePanel(TElementKind::Item);
}

void ElementsFront::actLocationAddExecute()
{
    if (!projectOpen())
        return;
    TElementCommandPause pause(main_);
    TfrmDLGLocationEditor dlg(&main_, editorContext());
    dlg.txtID->setText(Q(NewGUIDString()));
    const std::string selected = editorSelection();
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
    appendRow(main_.ui.lvLocations, r.GUID, r.DisplayName, r.Name, kEightEmpty);
    // A new location reaches the disk with the next save of the work, which Modified asks for.
    WriteLocationRecord(*main_.work().ProjectIni, r);
    main_.work().Modified = true;
    if (automaticRefresh())
        actLocationRefreshExecute();
}

void ElementsFront::actLocationEditExecute()
{
    QTreeWidgetItem* row = firstSelected(main_.ui.lvLocations);
    if (!projectOpen() || !row)
        return;
    TElementCommandPause pause(main_);
    const std::string guid = S(row->text(0));
    TfrmDLGLocationEditor dlg(&main_, editorContext());
    dlg.setRecord(ReadLocationRecord(*main_.work().ProjectIni, guid));
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    TLocationRecord r = dlg.record();
    if (TrimText(r.DisplayName).empty()) {
        ShowWarning("Quillaro", "Display Name cannot be empty!");
        return;
    }
    r.GUID = guid;
    WriteLocationRecord(*main_.work().ProjectIni, r);
    writeProject("the changed location");
    setRow(row, r.DisplayName, r.Name, {QStringLiteral("0")});
    main_.work().Modified = true;
    if (automaticRefresh())
        actLocationRefreshExecute();
    ShowPlacePanel(TElementKind::Location);
}

void ElementsFront::actOrgAddExecute()
{
    if (!projectOpen())
        return;
    TElementCommandPause pause(main_);
    TfrmDLGOrganizationEditor dlg(&main_, editorContext());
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
    appendRow(main_.ui.lvOrganizations, r.GUID, r.DisplayName, r.Name,
              {QStringLiteral("0"), QStringLiteral("0"), QString(), QString(), QString(), QString(), QString()});
    WriteOrganizationRecord(*main_.work().ProjectIni, r);
    writeProject("the new organization");
    main_.work().Modified = true;
    if (automaticRefresh())
        actOrgRefreshExecute();
}

void ElementsFront::actOrgEditExecute()
{
    QTreeWidgetItem* row = firstSelected(main_.ui.lvOrganizations);
    if (!projectOpen() || !row)
        return;
    TElementCommandPause pause(main_);
    const std::string guid = S(row->text(0));
    const TOrganizationRecord stored = ReadOrganizationRecord(*main_.work().ProjectIni, guid);
    TfrmDLGOrganizationEditor dlg(&main_, editorContext());
    dlg.setWindowTitle(QStringLiteral("Organization Editor: ") + Q(stored.DisplayName));
    dlg.setRecord(stored);
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    TOrganizationRecord r = dlg.record();
    if (TrimText(r.DisplayName).empty()) {
        ShowWarning("Quillaro", "Display Name cannot be empty!");
        return;
    }
    r.GUID = guid;
    WriteOrganizationRecord(*main_.work().ProjectIni, r);
    writeProject("the changed organization");
    setRow(row, r.DisplayName, r.Name, {QStringLiteral("0"), QString()});
    main_.work().Modified = true;
    if (automaticRefresh())
        actOrgRefreshExecute();
    ShowPlacePanel(TElementKind::Organization);
}
