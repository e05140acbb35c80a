// The character editor's connections and linked files.
#include "elements/uDLGNewCharacter.h"

#include "core/FileFilters.h"
#include "core/TextRoutines.h"
#include "elements/ElementLinks.h"
#include "elements/MediaPage.h"
#include "elements/uDLGConnection.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

// Supplies the number shown in the delete and launch questions; it is 0 when no row is selected.
std::int32_t selectedCount(const QTreeWidget* lv) { return static_cast<std::int32_t>(lv->selectedItems().size()); }

// Takes out the selected rows of either list; with none selected the list stays as it is.
void removeSelected(QTreeWidget* lv)
{
    // Runs from the end because taking a row moves the later ones up. With rows 1 and 2 of four
    // selected, a forward loop would delete 1, find the old row 2 at index 1 and step past it.
    // takeTopLevelItem only detaches the row, so the delete is needed to free it.
    for (int i = lv->topLevelItemCount() - 1; i >= 0; --i)
        if (lv->topLevelItem(i)->isSelected())
            delete lv->takeTopLevelItem(i);
}

// Gives the one row an edit works on, or null when nothing is selected, so callers test the result
// first.
QTreeWidgetItem* selectedRow(const QTreeWidget* lv)
{
    // The current row can be unselected, for example after Ctrl+click, so it counts only while it
    // is also selected; otherwise the first selected row is used.
    QTreeWidgetItem* row = lv->currentItem();
    if (row && row->isSelected())
        return row;
    const QList<QTreeWidgetItem*> rows = lv->selectedItems();
    return rows.isEmpty() ? nullptr : rows.first();
}

std::vector<TCharacterChoice> choices(const TElementEditorContext& context)
{
    std::vector<TCharacterChoice> out;
    for (const TElementRef& c : context.Characters)
        out.push_back({c.GUID, c.DisplayName});
    return out;
}

} // namespace

// Fixes the column order that btnConnectionEditClick reads and writes by number: 0 display name, 1
// connection, 2 notes, 3 GUID.
void TfrmDLGCharacter::addConnectionRow(const TConnectionEntry& c, const std::string& displayName)
{
    auto* row = new TListRow(lvConnections);
    row->setText(0, Q(displayName));
    row->setText(1, Q(c.Connection));
    row->setText(2, Q(c.Notes));
    row->setText(3, Q(c.GUID));
    row->setTextAlignment(1, Qt::AlignCenter);
}

void TfrmDLGCharacter::addAttachRow(const std::string& path)
{
    auto* row = new TListRow(lvAttach);
    row->setText(0, Q(path));
}

void TfrmDLGCharacter::btnConnectionAddClick()
{
    TfrmDLGConnection dlg(this, *context_.Settings, choices(context_));
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    // The braces fill TConnectionEntry by position, so the texts must stay in its order:
    // connection, notes, GUID.
    addConnectionRow({S(dlg.cboConnection->currentText()), S(dlg.memNotes->toPlainText()),
                      S(dlg.cboCharGUID->currentText())},
                     S(dlg.cboChar->currentText()));
}

void TfrmDLGCharacter::btnConnectionEditClick()
{
    QTreeWidgetItem* row = selectedRow(lvConnections);
    if (!row)
        return;
    TfrmDLGConnection dlg(this, *context_.Settings, choices(context_));
    // The row names its character by display name; one renamed since has no match, and nothing opens.
    const int index = dlg.cboChar->findText(row->text(0));
    if (row->text(0).isEmpty() || index < 0)
        return;
    dlg.cboChar->setCurrentIndex(index);
    dlg.cboCharChange();
    dlg.cboConnection->setCurrentText(row->text(1));
    dlg.memNotes->setPlainText(row->text(2));
    dlg.tmrUpdateTimer();
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    // The row changes only after the dialog is accepted. Name and GUID are replaced together, so
    // the row never pairs one character's name with the GUID of the choice before.
    row->setText(0, dlg.cboChar->currentText());
    row->setText(1, dlg.cboConnection->currentText());
    row->setText(2, dlg.memNotes->toPlainText());
    row->setText(3, dlg.cboCharGUID->currentText());
}

void TfrmDLGCharacter::btnConnectionDeleteClick()
{
    if (!selectedRow(lvConnections))
        return;
    if (Ask("Are you sure?\n\rThis will delete [" + FormatThousands(selectedCount(lvConnections)) + "] items?") !=
        TfrmAsk::ResultYes)
        return;
    // Deletes the whole selection, not just the row selectedRow found; that call only keeps the
    // question from appearing for nothing.
    removeSelected(lvConnections);
}

void TfrmDLGCharacter::btnAttachAddClick()
{
    const QStringList files = platform::chooseOpenFiles(this, QStringLiteral("Add Attached Files"), QString(),
                                                        ToQtFileFilter("Any File (*.*)|*.*"));
    for (const QString& f : files)
        addAttachRow(S(f));
}

void TfrmDLGCharacter::btnAttachEditClick()
{
    QTreeWidgetItem* row = selectedRow(lvAttach);
    if (!row)
        return;
    const QString f = platform::chooseOpenFile(this, QStringLiteral("Add Attached Files"), row->text(0),
                                               ToQtFileFilter("Any File (*.*)|*.*"));
    if (!f.isEmpty())
        row->setText(0, f);
}

void TfrmDLGCharacter::btnAttachDeleteClick()
{
    if (Ask("Okay to delete [" + FormatThousands(selectedCount(lvAttach)) + "] items?") == TfrmAsk::ResultNo)
        return;
    removeSelected(lvAttach);
}

void TfrmDLGCharacter::btnAttachCheckClick()
{
    if (Ask("This may delete entries, is it okay to continue?") == TfrmAsk::ResultNo)
        return;
    // Tests every row, selected or not, and drops those whose path no longer exists, again from
    // the end so that the indexes still to visit stay valid.
    for (int i = lvAttach->topLevelItemCount() - 1; i >= 0; --i)
        if (!QFileInfo::exists(lvAttach->topLevelItem(i)->text(0)))
            delete lvAttach->takeTopLevelItem(i);
}

void TfrmDLGCharacter::btnAttachClearClick()
{
    if (Ask("This will clear the linked files, is that okay?") != TfrmAsk::ResultYes)
        return;
    // Empties the list only; the linked files on disk are not touched.
    lvAttach->clear();
}

void TfrmDLGCharacter::btnAttachExecuteClick()
{
    if (Ask("This will launch (" + FormatThousands(selectedCount(lvAttach)) + ") items, is it okay to continue?") ==
        TfrmAsk::ResultNo)
        return;
    // Opens in list order, whatever the order of selection. Missing files are passed over without
    // a message, so with 5 selected and 2 gone the question says 5 and 3 are opened.
    for (int i = 0; i < lvAttach->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvAttach->topLevelItem(i);
        if (row->isSelected() && QFileInfo::exists(row->text(0)))
            OpenLinkedFile(S(row->text(0)));
    }
}

void TfrmDLGCharacter::LoadCharacterImage(const std::string& path) { media->LoadImage(path); }
