/*
 * Asks, in a small modal dialog, whether a paste should bring in plain or rich text, and hands the
 * answer back as the dialog's result code: a button closes the dialog through done with its own
 * code, which AskPasteType returns.
 */
#include "chapters/uDLGPasteType.h"

#include "platform/Modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDLGPasteType::TfrmDLGPasteType(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDLGPasteType"));
    setWindowTitle(QStringLiteral("Paste From Clipboard"));
    lblQuestion = new QLabel(QStringLiteral("Paste what sort of text ? "), this);
    lblQuestion->setObjectName(QStringLiteral("lblQuestion"));
    lblQuestion->setAlignment(Qt::AlignCenter);
    btnText = new QPushButton(QStringLiteral("Paste &Text"), this);
    btnText->setObjectName(QStringLiteral("btnText"));
    // Enter chooses plain text; with autoDefault off, the rich text button does not take over as
    // default when it gets the focus.
    btnText->setDefault(true);
    btnRichText = new QPushButton(QStringLiteral("Paste &Richtext"), this);
    btnRichText->setObjectName(QStringLiteral("btnRichText"));
    btnRichText->setAutoDefault(false);
    connect(btnText, &QPushButton::clicked, this, [this] { done(ResultText); });
    connect(btnRichText, &QPushButton::clicked, this, [this] { done(ResultRichText); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnText);
    buttons->addStretch(1);
    buttons->addWidget(btnRichText);
    auto* col = new QVBoxLayout(this);
    col->addWidget(lblQuestion, 1);
    col->addLayout(buttons);
    setMinimumWidth(340);
}

// Closing the window leaves QDialog::Rejected, which is 0 and so matches neither code.
int AskPasteType(QWidget* parent)
{
    TfrmDLGPasteType dlg(parent);
    return platform::showModal(dlg, platform::ModalKind::Message, dlg.lblQuestion->text());
}
