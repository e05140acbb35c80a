/*
 * Collects the choices for a conditional HTML export: a target, one file or several, whether any
 * or all of the tags must match, and the tags themselves. It runs no export; the choices stay in
 * its controls, which are public members. Tags come in through the text field or from the global
 * tag cloud, and both ways pass over a tag that the list already holds in any mix of capitals. A
 * timer, and not the signals of the single controls, keeps the OK button in step with the form.
 */
#include "markup/uDLGConditionalExport.h"

#include "core/FileFilters.h"
#include "core/TextRoutines.h"
#include "options/StripedRows.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "options/uDLGGlobalTags.h"
#include "platform/Modal.h"
#include "platform/Str.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Makes the button only; the caller puts it in a layout and connects it.
QToolButton* tool(QWidget* parent, const char* name, const char* text, const char* hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QLatin1String(text));
    b->setToolTip(QLatin1String(hint));
    return b;
}

} // namespace

// The controls are made and filled first and the signals connected after that, so adding the
// entries of the combo boxes runs none of the slots.
TfrmDLGConditionalExport::TfrmDLGConditionalExport(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGConditionalExport"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("<b>Conditional HTML Export</b>"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    layout->addWidget(heading);

    auto* form = new QFormLayout;
    cboExportType = new QComboBox(this);
    cboExportType->setObjectName(QStringLiteral("cboExportType"));
    // The order of the entries matters: cboExportTypeChange takes index 1 for the export into a
    // folder.
    cboExportType->addItems({QStringLiteral("Single File (All Matching Chapters)"),
                             QStringLiteral("Multiple Files (All Matching Chapters)")});
    form->addRow(QStringLiteral("Export Type : "), cboExportType);

    lblFilename = new QLabel(QStringLiteral("Filename : "), this);
    lblFilename->setObjectName(QStringLiteral("lblFilename"));
    nbFilename = new QStackedWidget(this);
    nbFilename->setObjectName(QStringLiteral("nbFilename"));
    // Makes one page of the stack, a field with a browse button beside it, and hands both back
    // through the pointer references. The pages are numbered in the order of the calls, so the
    // filename is page 0 and the directory page 1, the numbers that cboExportTypeChange switches
    // between.
    const auto fieldPage = [this](QLineEdit*& edit, QToolButton*& button, const char* name, const char* hint) {
        auto* page = new QWidget(nbFilename);
        auto* h = new QHBoxLayout(page);
        h->setContentsMargins(0, 0, 0, 0);
        edit = new QLineEdit(page);
        edit->setObjectName(QLatin1String(name));
        edit->setToolTip(QLatin1String(hint));
        button = new QToolButton(page);
        button->setText(QStringLiteral("..."));
        h->addWidget(edit);
        h->addWidget(button);
        nbFilename->addWidget(page);
    };
    fieldPage(feFilename, btnFilename, "feFilename", "Enter filename or use button to browse");
    fieldPage(deDirectory, btnDirectory, "deDirectory", "Enter directory for export or use button to select");
    form->addRow(lblFilename, nbFilename);

    cboType = new QComboBox(this);
    cboType->setObjectName(QStringLiteral("cboType"));
    cboType->setToolTip(QStringLiteral("Select Condition Type"));
    cboType->addItems({QStringLiteral("Do Export with Any of these Tags"), QStringLiteral("Do Export with All of these Tags")});
    form->addRow(QStringLiteral("Condition Type : "), cboType);

    auto* tagBar = new QHBoxLayout;
    btnAddTag = tool(this, "btnAddTag", "+", "Add tag to tag list");
    btnEditTag = tool(this, "btnEditTag", "Edit", "Edit currently selected tag");
    btnDeleteTags = tool(this, "btnDeleteTags", "-", "Delete selected tag(s)");
    btnGlobalTags = tool(this, "btnGlobalTags", "Cloud", "Select and add from Global Tag Cloud");
    btnSaveTag = tool(this, "btnSaveTag", "Save", "Save tag to currently selected tag");
    txtTag = new QLineEdit(this);
    txtTag->setObjectName(QStringLiteral("txtTag"));
    txtTag->setToolTip(QStringLiteral("Enter tag and click button to add"));
    // The element type is spelled out because the list mixes buttons with a line edit, and the
    // compiler cannot deduce one type from different pointers.
    for (QWidget* wdg : std::initializer_list<QWidget*>{btnAddTag, btnEditTag, btnDeleteTags, btnGlobalTags, btnSaveTag, txtTag})
        tagBar->addWidget(wdg);
    form->addRow(QStringLiteral("Tags Conditional : "), tagBar);
    lbTags = new QListWidget(this);
    lbTags->setObjectName(QStringLiteral("lbTags"));
    lbTags->setToolTip(QStringLiteral("Select to edit (CTRL/Shift for Multiple)"));
    // Several rows can be selected for deletion, while editing and saving work on the current row
    // alone.
    lbTags->setSelectionMode(QAbstractItemView::ExtendedSelection);
    UseStripedRows(*lbTags, QIcon::fromTheme(QStringLiteral("bookmark-new")), 0);
    form->addRow(QString(), lbTags);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QDialogButtonBox::Ok);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = buttons->addButton(QDialogButtonBox::Cancel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(buttons);
    resize(520, 420);

    // The state of OK is worked out anew every quarter of a second, so it also follows changes
    // made by code, such as tags added from the cloud, without a connection for each control.
    tmrUpdate = new QTimer(this);
    tmrUpdate->setInterval(250);
    connect(tmrUpdate, &QTimer::timeout, this, &TfrmDLGConditionalExport::tmrUpdateTimer);
    tmrUpdate->start();

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(cboExportType, &QComboBox::currentIndexChanged, this, &TfrmDLGConditionalExport::cboExportTypeChange);
    connect(btnAddTag, &QToolButton::clicked, this, &TfrmDLGConditionalExport::btnAddTagClick);
    connect(txtTag, &QLineEdit::returnPressed, this, &TfrmDLGConditionalExport::btnAddTagClick);
    connect(btnEditTag, &QToolButton::clicked, this, &TfrmDLGConditionalExport::btnEditTagClick);
    // A click on a row puts its tag in the field at once, just as the Edit button does.
    connect(lbTags, &QListWidget::itemClicked, this, &TfrmDLGConditionalExport::btnEditTagClick);
    connect(btnSaveTag, &QToolButton::clicked, this, &TfrmDLGConditionalExport::btnSaveTagClick);
    connect(btnDeleteTags, &QToolButton::clicked, this, &TfrmDLGConditionalExport::btnDeleteTagsClick);
    connect(btnGlobalTags, &QToolButton::clicked, this, &TfrmDLGConditionalExport::btnGlobalTagsClick);
    connect(btnFilename, &QToolButton::clicked, this, [this] {
        // A name already in the field is where the file dialog starts; InitialDir serves only
        // while the field is empty.
        const QString start = feFilename->text().isEmpty() ? InitialDir : feFilename->text();
        const QString chosen = platform::chooseSaveFile(this, QStringLiteral("HTML File"), start,
                                                        ToQtFileFilter("HTML Files|*.html;*.htm;*.htm?"));
        // An empty answer means that nothing was chosen, and the name in the field is kept.
        if (!chosen.isEmpty())
            feFilename->setText(chosen);
    });
    connect(btnDirectory, &QToolButton::clicked, this, [this] {
        const QString chosen = platform::chooseFolder(this, QStringLiteral("Select Directory"), deDirectory->text());
        if (!chosen.isEmpty())
            deDirectory->setText(chosen);
    });
    // Sets OK for the empty form now, instead of leaving it enabled until the first tick.
    tmrUpdateTimer();
}

// Swaps the visible page and its label. Both fields exist all the time, so a name typed in one is
// still there after switching to the other type and back.
void TfrmDLGConditionalExport::cboExportTypeChange()
{
    const bool folder = cboExportType->currentIndex() == 1;
    nbFilename->setCurrentIndex(folder ? 1 : 0);
    lblFilename->setText(folder ? QStringLiteral("Directory : ") : QStringLiteral("Filename : "));
}

void TfrmDLGConditionalExport::btnAddTagClick()
{
    // A typed tag is stored without outer spaces and in capitals, so " draft " becomes "DRAFT".
    const QString tag = Q(UpperCaseText(S(txtTag->text().trimmed())));
    if (!tag.isEmpty() && IndexIgnoringCase(*lbTags, tag) < 0)
        lbTags->addItem(tag);
    // The field is emptied even when the tag was a duplicate or only spaces, and so is ready for
    // the next one.
    if (!txtTag->text().isEmpty())
        txtTag->clear();
}

// Copies the current tag to the field without changing the list; the list changes when
// btnSaveTagClick writes the text back. Without a current row nothing happens.
void TfrmDLGConditionalExport::btnEditTagClick()
{
    if (QListWidgetItem* item = lbTags->currentItem())
        txtTag->setText(item->text());
}

void TfrmDLGConditionalExport::btnSaveTagClick()
{
    QListWidgetItem* item = lbTags->currentItem();
    const QString tag = Q(UpperCaseText(S(txtTag->text().trimmed())));
    // A row can be current without being selected, for example after a Ctrl click that deselects
    // it. Requiring both keeps the save from changing a row that is not highlighted.
    if (item && item->isSelected() && !txtTag->text().isEmpty())
        item->setText(tag);
}

void TfrmDLGConditionalExport::btnDeleteTagsClick()
{
    const int count = static_cast<int>(lbTags->selectedItems().size());
    if (Ask("This will delete [" + FormatThousands(count) + "] items, are you sure?") == TfrmAsk::ResultNo)
        return;
    // Goes from the last row back, because taking a row out moves the later ones up: with rows 2
    // and 3 selected, a forward loop would remove row 2, find the old row 3 in its place and step
    // past it. takeItem gives up ownership of the item, hence the delete.
    for (int i = lbTags->count() - 1; i >= 0; --i)
        if (lbTags->item(i)->isSelected())
            delete lbTags->takeItem(i);
}

void TfrmDLGConditionalExport::btnGlobalTagsClick()
{
    std::vector<std::string> picked;
    ShowGlobalTags(Settings, "Tags", picked);
    // Each tag is compared with the list as it stands after the one before, so a tag that comes
    // twice, even in different capitals, is added once.
    for (const std::string& tag : picked)
        if (IndexIgnoringCase(*lbTags, Q(tag)) < 0)
            lbTags->addItem(Q(tag));
}

void TfrmDLGConditionalExport::tmrUpdateTimer()
{
    // A filename of nothing but spaces counts as empty, and a tag still standing in the entry
    // field does not count until it has been added to the list.
    btnOK->setEnabled(!feFilename->text().trimmed().isEmpty() && cboType->currentIndex() >= 0 && lbTags->count() > 0);
}
