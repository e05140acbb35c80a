/*
 * Builds a dialog whose two buttons are painted in the colours they stand for. A caller seeds it
 * with setValues, shows it and reads the values back through face(), background() and
 * foreground(). A click runs choose, which writes the picked colour straight into background_ or
 * foreground_ and repaints through showColours. Cancel does not undo those picks, so the dialog's
 * result decides whether they count.
 */
#include "chapters/uDLGStyle.h"

#include "platform/Modal.h"
#include "platform/Str.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetrics>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDLGStyle::TfrmDLGStyle(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGStyle"));
    setWindowTitle(QStringLiteral("Set Chapter Entry Style"));
    auto* col = new QVBoxLayout(this);
    auto* header = new QLabel(QStringLiteral("Set Chapter Style"), this);
    header->setObjectName(QStringLiteral("hdrStyle"));
    header->setStyleSheet(QStringLiteral("font-weight: bold; color: #000080;"));
    col->addWidget(header);

    // Though hidden, the box still carries the face: setValues puts it in and face() returns it
    // unchanged.
    pnlFace = new QWidget(this);
    pnlFace->setObjectName(QStringLiteral("pnlFace"));
    auto* faceForm = new QFormLayout(pnlFace);
    cboFace = new QComboBox(pnlFace);
    cboFace->setObjectName(QStringLiteral("cboFace"));
    cboFace->addItems(QFontDatabase::families());
    faceForm->addRow(QStringLiteral("Title : "), cboFace);
    // The face is kept as it is: the user chooses colours only.
    pnlFace->hide();
    pnlFace->setEnabled(false);
    col->addWidget(pnlFace);

    auto* form = new QFormLayout;
    cbBGColor = new QPushButton(this);
    cbBGColor->setObjectName(QStringLiteral("cbBGColor"));
    cbFGColor = new QPushButton(this);
    cbFGColor->setObjectName(QStringLiteral("cbFGColor"));
    form->addRow(QStringLiteral("Background Color : "), cbBGColor);
    form->addRow(QStringLiteral("Foreground Color : "), cbFGColor);
    col->addLayout(form);
    connect(cbBGColor, &QPushButton::clicked, this, [this] { choose(true); });
    connect(cbFGColor, &QPushButton::clicked, this, [this] { choose(false); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    col->addWidget(buttons);
    // Needs both buttons to exist, and paints the defaults that hold until setValues is called.
    showColours();
    // The controls alone make a narrow window whose caption the title bar would cut; window
    // managers draw it in a bold face beside their buttons, so room is left for both.
    QFont caption = font();
    caption.setBold(true);
    const QFontMetrics metrics(caption);
    // A caption 170 pixels wide in a font 16 high gives 170 + 8 * 16 = 298.
    setMinimumWidth(metrics.horizontalAdvance(windowTitle()) + 8 * metrics.height());
}

void TfrmDLGStyle::setValues(const std::string& face, TColor background, TColor foreground)
{
    // setCurrentText on a non-editable box ignores text it has no entry for, so a font not
    // installed here is added first; otherwise face() would return another font.
    if (cboFace->findText(Q(face)) < 0)
        cboFace->insertItem(0, Q(face));
    cboFace->setCurrentText(Q(face));
    background_ = background;
    foreground_ = foreground;
    showColours();
}

std::string TfrmDLGStyle::face() const
{
    return S(cboFace->currentText());
}

void TfrmDLGStyle::choose(bool backgroundColour)
{
    // A reference, so the assignment below changes the member itself.
    TColor& target = backgroundColour ? background_ : foreground_;
    const QString chosen = platform::chooseColor(this, QStringLiteral("Color"), ToQColor(target).name());
    if (chosen.isEmpty())
        return;
    target = FromQColor(QColor(chosen));
    showColours();
}

void TfrmDLGStyle::showColours()
{
    // name() gives "#rrggbb", so pure red yields "background: #ff0000;".
    cbBGColor->setStyleSheet(QStringLiteral("background: %1;").arg(ToQColor(background_).name()));
    cbFGColor->setStyleSheet(QStringLiteral("background: %1;").arg(ToQColor(foreground_).name()));
}
