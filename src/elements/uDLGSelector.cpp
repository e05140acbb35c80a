/*
 * Runs a modal chooser and hands back the index of the picked row. SelectFromList builds the
 * dialog on the stack, replaces its default texts, fills the combo box and reads the index after
 * the modal run ends. Inside the dialog a repeating timer keeps the OK button in step with the
 * combo box, which has no signal of its own connected.
 */
#include "elements/uDLGSelector.h"
#include "window/WriterText.h"

#include "platform/Modal.h"
#include "platform/Str.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TfrmDLGSelector::TfrmDLGSelector(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGSelector"));
    setWindowTitle(QStringLiteral("Selector"));
    auto* col = new QVBoxLayout(this);
    lblHeader = new QLabel(QStringLiteral("Selector"));
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    QFont f = lblHeader->font();
    f.setBold(true);
    lblHeader->setFont(f);
    col->addWidget(lblHeader);
    Label1 = new QLabel(QStringLiteral("Select Item : "));
    Label1->setObjectName(QStringLiteral("Label1"));
    col->addWidget(Label1);
    cboSelector = new QComboBox;
    cboSelector->setObjectName(QStringLiteral("cboSelector"));
    col->addWidget(cboSelector);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    col->addWidget(buttons);
    tmrUpdate = new QTimer(this);
    tmrUpdate->setObjectName(QStringLiteral("tmrUpdate"));
    tmrUpdate->setInterval(250);
    connect(tmrUpdate, &QTimer::timeout, this, [this] { tmrUpdateTimer(); });
    tmrUpdate->start();
    // The first timeout comes only after 250 ms, so this call disables OK at once while the combo
    // box is still empty. It needs btnOK and cboSelector to exist already.
    tmrUpdateTimer();
}

void TfrmDLGSelector::tmrUpdateTimer() { btnOK->setEnabled(cboSelector->currentIndex() >= 0); }

int SelectFromList(const std::string& caption, const std::string& labelText, const std::vector<std::string>& items)
{
    // An empty list still shows the window: nothing to choose and OK stays disabled.
    TfrmDLGSelector dlg;
    ShowWriterTitle(dlg, Q(caption));
    dlg.lblHeader->setText(Q(caption));
    dlg.Label1->setText(Q(labelText));
    for (const std::string& item : items)
        dlg.cboSelector->addItem(Q(item));
    // QComboBox selects the first row by itself when an empty box gets items; going back to -1
    // makes the user choose.
    dlg.cboSelector->setCurrentIndex(-1);
    dlg.tmrUpdateTimer();
    // A close without a chosen value is no choice, whatever the result code says.
    if (platform::showModal(dlg) != QDialog::Accepted)
        return -1;
    // Rows were appended in order, so the row index is also the index into `items`.
    return dlg.cboSelector->currentIndex();
}
