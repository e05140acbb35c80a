#include "markup/uDLGEditor.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDLGEditor::TfrmDLGEditor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGEditor"));
    setWindowTitle(QStringLiteral("Editor"));
    resize(640, 480);
    memEditor = new QPlainTextEdit(this);
    memEditor->setObjectName(QStringLiteral("memEditor"));
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    memEditor->setFont(mono);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memEditor);
    layout->addLayout(buttons);
}
