/*
 * Asks for a password in a small modal dialog and hands back the typed text. AskPassword builds
 * the dialog, keeps the repeat row hidden, runs it and reads the entry only when it was accepted.
 * When the repeat row is shown instead, a change in either field recolours both by whether they
 * match.
 */
#include "markup/uDLGPassword.h"
#include "window/WriterText.h"

#include "platform/Modal.h"
#include "platform/Str.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds a caption and a masked entry in one row widget and hands the entry back through the edit
// reference. The row is the parent of both, so hiding the row hides them together.
QWidget* passwordRow(QWidget* parent, const QString& caption, QLineEdit*& edit, const QString& editName)
{
    auto* row = new QWidget(parent);
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(4, 4, 4, 4);
    auto* label = new QLabel(caption, row);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background-color: silver;"));
    edit = new QLineEdit(row);
    edit->setObjectName(editName);
    edit->setEchoMode(QLineEdit::Password);
    lay->addWidget(label);
    lay->addWidget(edit, 1);
    return row;
}

} // namespace

TfrmDLGPassword::TfrmDLGPassword(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGPassword"));
    setWindowTitle(QStringLiteral("Enter Password"));
    setStyleSheet(QStringLiteral("TfrmDLGPassword { background-color: white; }"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(passwordRow(this, QStringLiteral("Enter Password : "), txtPassword, QStringLiteral("txtPassword")));
    pnlCheck = passwordRow(this, QStringLiteral("Repeat Password : "), txtRepeat, QStringLiteral("txtRepeat"));
    pnlCheck->setObjectName(QStringLiteral("pnlCheck"));
    pnlCheck->hide();
    col->addWidget(pnlCheck);
    ButtonPanel1 = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
    col->addWidget(ButtonPanel1);
    connect(ButtonPanel1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ButtonPanel1, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // textChanged follows each keystroke and editingFinished repeats the check on leaving a field.
    // Recolouring changes no text, so the handler does not set itself off again.
    for (QLineEdit* e : {txtPassword, txtRepeat}) {
        connect(e, &QLineEdit::textChanged, this, [this] { txtPasswordEditingDone(); });
        connect(e, &QLineEdit::editingFinished, this, [this] { txtPasswordEditingDone(); });
    }
    resize(386, 90);
    txtPassword->setFocus();
}

void TfrmDLGPassword::txtPasswordEditingDone()
{
    // isHidden reports the row's own hidden state, so the test also works before the dialog itself
    // is on screen, when isVisible would still be false.
    if (pnlCheck->isHidden())
        return;
    // Two empty entries count as a match and turn green. The colour is only a hint: OK can be
    // pressed either way.
    const QString colour = txtPassword->text() == txtRepeat->text() ? QStringLiteral("color: green;")
                                                                     : QStringLiteral("color: red;");
    txtPassword->setStyleSheet(colour);
    txtRepeat->setStyleSheet(colour);
}

std::string AskPassword(const std::string& caption, QWidget* parent)
{
    TfrmDLGPassword dlg(parent);
    ShowWriterTitle(dlg, Q(caption));
    dlg.pnlCheck->hide();
    dlg.txtRepeat->setFocusPolicy(Qt::NoFocus);
    dlg.txtPassword->setFocus();
    dlg.setFixedSize(386, 70);
    // An accepted but empty entry also comes back as "", so a caller cannot tell it from a
    // cancelled prompt.
    if (platform::showModal(dlg) != QDialog::Accepted)
        return std::string();
    // The text has to be copied out before the field is cleared on the next line.
    std::string password = S(dlg.txtPassword->text());
    dlg.txtPassword->clear();
    return password;
}
