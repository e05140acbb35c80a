/*
 * Keeps a list of abilities directly in the rows of a tree widget; there is no second copy.
 * setAbilities replaces the rows, the button handlers change them, and abilities() reads them back
 * in the order shown. Add and Edit pass their values through a modal ability dialog, and setRow
 * writes the result. Both dereference the settings pointer in the spec, so it must be set and must
 * outlive the widget.
 */
#include "elements/AbilityList.h"

#include "core/TextRoutines.h"
#include "elements/uDLGAbility.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "window/WriterText.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TAbilityList::TAbilityList(const TAbilityListSpec& spec, QWidget* parent) : QWidget(parent), spec_(spec)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    tbAbilities = new QToolBar(this);
    tbAbilities->setObjectName(QStringLiteral("tbAbilities"));
    const auto add = [this](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(tbAbilities);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        tbAbilities->addWidget(b);
        return b;
    };
    btnAbilityAdd = add("btnAbilityAdd", QStringLiteral("Add"), QStringLiteral("Add an ability"));
    btnAbilityEdit = add("btnAbilityEdit", QStringLiteral("Edit"), QStringLiteral("Edit the selected ability"));
    btnAbilityDelete = add("btnAbilityDelete", QStringLiteral("Delete"), QStringLiteral("Delete the selected abilities"));
    btnAbilityClear = add("btnAbilityClear", QStringLiteral("Clear"), QStringLiteral("Clear the abilities list"));
    // Without a name in the spec btnSheet stays null, so code that uses it must test for that. No
    // click handler is connected to it here.
    if (spec_.SheetButton)
        btnSheet = add(spec_.SheetButton, QStringLiteral("Sheet"), QStringLiteral("Export an HTML sheet"));
    box->addWidget(tbAbilities);

    lvAbilities = new QTreeWidget(this);
    lvAbilities->setObjectName(QStringLiteral("lvAbilities"));
    lvAbilities->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Strength"),
                                  QStringLiteral("Notes")});
    lvAbilities->setRootIsDecorated(false);
    lvAbilities->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvAbilities->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int widths[] = {250, 150, 125, 255};
    for (int c = 0; c < 4; ++c)
        lvAbilities->setColumnWidth(c, widths[c]);
    for (int c : {1, 2})
        lvAbilities->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    // From here on the tree orders the rows itself, so abilities() returns them as sorted, not as
    // they were given to setAbilities.
    if (spec_.SortedByName) {
        lvAbilities->setSortingEnabled(true);
        lvAbilities->sortByColumn(0, Qt::AscendingOrder);
    }
    box->addWidget(lvAbilities, 1);

    connect(btnAbilityAdd, &QToolButton::clicked, this, &TAbilityList::btnAbilityAddClick);
    connect(btnAbilityEdit, &QToolButton::clicked, this, &TAbilityList::btnAbilityEditClick);
    connect(btnAbilityDelete, &QToolButton::clicked, this, &TAbilityList::btnAbilityDeleteClick);
    connect(btnAbilityClear, &QToolButton::clicked, this, &TAbilityList::btnAbilityClearClick);
    // The double-clicked row becomes the current one, which is the row the Edit handler looks at
    // first.
    connect(lvAbilities, &QTreeWidget::itemDoubleClicked, this, &TAbilityList::btnAbilityEditClick);
}

std::vector<TAbilityEntry> TAbilityList::abilities() const
{
    std::vector<TAbilityEntry> out;
    for (int i = 0; i < lvAbilities->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* r = lvAbilities->topLevelItem(i);
        out.push_back({S(r->text(0)), S(r->text(1)), S(r->text(2)), S(r->text(3))});
    }
    return out;
}

void TAbilityList::setAbilities(const std::vector<TAbilityEntry>& abilities)
{
    lvAbilities->clear();
    for (const TAbilityEntry& a : abilities)
        setRow(new TListRow(lvAbilities), a);
}

void TAbilityList::setRow(QTreeWidgetItem* row, const TAbilityEntry& a)
{
    row->setText(0, Q(a.Name));
    row->setText(1, Q(a.Type));
    row->setText(2, Q(a.Strength));
    row->setText(3, Q(a.Notes));
    // The header's alignment does not carry over to the cells, so each row sets its own.
    row->setTextAlignment(1, Qt::AlignCenter);
    row->setTextAlignment(2, Qt::AlignCenter);
}

void TAbilityList::btnAbilityAddClick()
{
    TfrmDLGAbility dlg(this, *spec_.Settings);
    if (!spec_.AddCaption.empty())
        ShowWriterTitle(dlg, Q(spec_.AddCaption));
    // Nothing is added until the dialog is accepted, so cancelling leaves no empty row behind.
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    setRow(new TListRow(lvAbilities), {S(dlg.txtName->text()), S(dlg.cboType->currentText()),
                                              S(dlg.txtStrength->currentText()), S(dlg.txtNotes->text())});
}

void TAbilityList::btnAbilityEditClick()
{
    QTreeWidgetItem* row = lvAbilities->currentItem();
    // The current row can be unselected, for instance after a Ctrl+click that takes it out of the
    // selection. The first selected row is then edited instead, and with none selected nothing
    // happens.
    if (!row || !row->isSelected())
        row = lvAbilities->selectedItems().isEmpty() ? nullptr : lvAbilities->selectedItems().first();
    if (!row)
        return;
    TfrmDLGAbility dlg(this, *spec_.Settings);
    if (!spec_.EditCaptionPrefix.empty())
        ShowWriterTitle(dlg, Q(spec_.EditCaptionPrefix) + row->text(0));
    dlg.txtName->setText(row->text(0));
    dlg.cboType->setCurrentText(row->text(1));
    dlg.txtStrength->setCurrentText(row->text(2));
    dlg.txtNotes->setText(row->text(3));
    dlg.tmrUpdateTimer();
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    setRow(row, {S(dlg.txtName->text()), S(dlg.cboType->currentText()), S(dlg.txtStrength->currentText()),
                 S(dlg.txtNotes->text())});
}

void TAbilityList::btnAbilityDeleteClick()
{
    const auto count = static_cast<std::int32_t>(lvAbilities->selectedItems().size());
    if (Ask("Is it okay to delete [" + FormatThousands(count) + "] abilities?") == TfrmAsk::ResultNo)
        return;
    // Runs from the bottom up, because taking a row out moves those below it up by one: with rows
    // 1 and 2 selected, removing 1 first would put the other at 1, and a rising loop would step
    // past it. takeTopLevelItem gives up ownership, so the row must be deleted here.
    for (int i = lvAbilities->topLevelItemCount() - 1; i >= 0; --i)
        if (lvAbilities->topLevelItem(i)->isSelected())
            delete lvAbilities->takeTopLevelItem(i);
}

void TAbilityList::btnAbilityClearClick()
{
    if (Ask("Is it okay to clear the abilities list?") == TfrmAsk::ResultNo)
        return;
    lvAbilities->clear();
}
