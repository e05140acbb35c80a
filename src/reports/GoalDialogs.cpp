/*
 * Builds two modal dialogs in code and hands their figures back as plain integers. In the target
 * dialog the spin box holds the only copy of the result: the step buttons, the calculator and the
 * amount line all write into it, and refresh() then derives the label, the colours and the state
 * of OK from it. The start value is kept beside it, unchanged, as the base for sums and for the
 * colour. The timer dialog has no logic of its own; AskTimer fills its fields and reads them back.
 */
#include "reports/GoalDialogs.h"
#include "window/WriterText.h"

#include "core/TextRoutines.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "reports/uDLGCalculator.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// A fresh QSpinBox accepts only 0 to 99 and clamps everything else, so the range has to be widened
// before a caller sets a value. Negative numbers can therefore be entered, and each dialog has to
// deal with them itself.
QSpinBox* intField(QWidget* parent, const char* name)
{
    auto* f = new QSpinBox(parent);
    f->setObjectName(QLatin1String(name));
    f->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return f;
}

QPushButton* smallButton(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedWidth(28);
    return b;
}

// Steps of the +/- buttons; saturating so that a large target cannot wrap around.
int stepped(int value, long long delta, bool floorAtZero)
{
    // The sum is formed in 64 bits and clamped before it is narrowed: 2,147,483,000 plus 1000
    // gives 2,147,483,647, not a negative number.
    long long v = static_cast<long long>(value) + delta;
    if (floorAtZero && v < 0)
        v = 0;
    if (v > std::numeric_limits<int>::max())
        v = std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        v = std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

} // namespace

// The child widgets are deleted by the QWidget base, after this class's members and overrides are
// gone. A late signal or event from the two fields would then run a handler on a half-destroyed
// dialog.
TfrmDLGWordCountSetTarget::~TfrmDLGWordCountSetTarget()
{
    seTarget->disconnect(this);
    seAddTo->disconnect(this);
    seAddTo->removeEventFilter(this);
}

TfrmDLGWordCountSetTarget::TfrmDLGWordCountSetTarget(int Start, QWidget* parent) : QDialog(parent), start_(Start)
{
    setObjectName(QStringLiteral("frmDLGWordCountSetTarget"));
    setWindowTitle(QStringLiteral("Set Word Count Target"));
    auto* col = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Set Word Count Target"), this);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    col->addWidget(heading);

    auto* line1 = new QHBoxLayout;
    line1->addWidget(new QLabel(QStringLiteral("Target : "), this));
    seTarget = intField(this, "seTarget");
    seTarget->setToolTip(
        QStringLiteral("Enter total here, use box above to add a certain amount, or just type the total here."));
    // Set before any signal is connected, so no handler runs while the label and OK do not exist
    // yet; the refresh() at the end of the constructor brings the display in line.
    seTarget->setValue(Start);
    line1->addWidget(seTarget, 1);
    auto* plus = smallButton(QStringLiteral("+"), "btnTargetUp", this);
    auto* minus = smallButton(QStringLiteral("-"), "btnTargetDown", this);
    btnCalculator = new QPushButton(this);
    const QIcon calculator = QIcon::fromTheme(QStringLiteral("accessories-calculator"));
    // Not every platform or icon theme supplies this icon; without the text the button would be
    // blank.
    if (calculator.isNull())
        btnCalculator->setText(QStringLiteral("Calculator"));
    else
        btnCalculator->setIcon(calculator);
    btnCalculator->setObjectName(QStringLiteral("btnCalculator"));
    btnCalculator->setToolTip(QStringLiteral("Click to evoke Calculator"));
    line1->addWidget(plus);
    line1->addWidget(minus);
    line1->addWidget(btnCalculator);
    col->addLayout(line1);

    auto* line2 = new QHBoxLayout;
    line2->addWidget(new QLabel(QStringLiteral("I Want to Add :  "), this));
    seAddTo = intField(this, "seAddTo");
    seAddTo->setToolTip(QStringLiteral("Enter amount here then press the \"Calc\" button to add to total"));
    line2->addWidget(seAddTo, 1);
    auto* addUp = smallButton(QStringLiteral("+"), "btnAddUp", this);
    auto* addDown = smallButton(QStringLiteral("-"), "btnAddDown", this);
    btnAdd = new QPushButton(QStringLiteral("Calc"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setToolTip(QStringLiteral("Click to add to Target"));
    line2->addWidget(addUp);
    line2->addWidget(addDown);
    line2->addWidget(btnAdd);
    col->addLayout(line2);

    lblHint = new QLabel(
        QStringLiteral("The target is the word count to reach, not the words to add. Set 0 to remove the goal."), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setWordWrap(true);
    col->addWidget(lblHint);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    // A QLabel has no clicked signal, so eventFilter() watches for the mouse release that makes
    // the total act as a button.
    lblTotal->installEventFilter(this);
    col->addWidget(lblTotal);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    col->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    const auto shift = [] { return QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier); };
    // Shift is read at the moment of the click and makes the step 11,000 instead of 1000. There is
    // no floor here, so a negative target climbs gradually: -500 becomes 500.
    connect(plus, &QPushButton::clicked, this, [this, shift] {
        seTarget->setValue(stepped(seTarget->value(), shift() ? 11000 : 1000, false));
        refresh();
    });
    connect(minus, &QPushButton::clicked, this, [this, shift] {
        int v = seTarget->value();
        // With Shift two steps are taken, 10,000 and then 1000, each stopping at zero: 25,000
        // becomes 14,000, and 5000 becomes 0. A negative target goes straight to 0.
        if (shift())
            v = stepped(v, -10000, true);
        seTarget->setValue(stepped(v, -1000, true));
        refresh();
    });
    connect(btnCalculator, &QPushButton::clicked, this, [this] {
        const std::optional<double> v = ShowCalculator(seTarget->value(), this);
        // An empty result, zero or a negative one leaves the target alone. The cap is applied
        // while the number is still a double, because converting one beyond the int range is
        // undefined; 1234.5 becomes 1235.
        if (v && *v > 0)
            seTarget->setValue(static_cast<int>(std::min<double>(std::round(*v), std::numeric_limits<int>::max())));
        refresh();
    });
    connect(addUp, &QPushButton::clicked, this, [this] { seAddTo->setValue(stepped(seAddTo->value(), 1000, true)); });
    connect(addDown, &QPushButton::clicked, this,
            [this] { seAddTo->setValue(stepped(seAddTo->value(), -1000, true)); });
    connect(btnAdd, &QPushButton::clicked, this, [this] {
        // The amount is added to the start value, not to the current target, so pressing the
        // button twice does not add twice: start 12,000 and amount 500 give 12,500 each time. An
        // earlier edit of the target is replaced.
        if (seAddTo->value() > 0)
            seTarget->setValue(stepped(start_, seAddTo->value(), false));
        refresh();
    });
    // Covers typing and the arrow keys as well; refresh() never changes the spin box value, so
    // this cannot loop.
    connect(seTarget, &QSpinBox::valueChanged, this, [this] { refresh(); });
    // Qt emits editingFinished on Enter and also when the field loses focus. The focus test keeps
    // a mere move to another field from closing the dialog.
    connect(seTarget, &QSpinBox::editingFinished, this, [this] {
        if (seTarget->hasFocus() && btnOK->isEnabled())
            accept();
    });
    // Enter in the amount field adds the amount and stays in the dialog; the key would otherwise
    // go on to the dialog and press OK with the sum not yet looked at.
    seAddTo->installEventFilter(this);
    okTimer_ = new QTimer(this);
    okTimer_->setInterval(250);
    // OK is also re-evaluated four times a second, independently of the change signals.
    connect(okTimer_, &QTimer::timeout, this, [this] { btnOK->setEnabled(confirmable()); });
    okTimer_->start();
    refresh();
}

int TfrmDLGWordCountSetTarget::target() const { return seTarget->value(); }

void TfrmDLGWordCountSetTarget::refresh()
{
    lblTotal->setText(QStringLiteral("Target : ") + Q(FormatThousands(seTarget->value())));
    // Red marks a target below the start value, equality counts as green. The colour is only a
    // hint: 0 with a start of 12,000 shows red and can still be confirmed.
    const QString colour = seTarget->value() < start_ ? QStringLiteral("red") : QStringLiteral("green");
    lblTotal->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    seTarget->setStyleSheet(QStringLiteral("QSpinBox { color: %1; }").arg(colour));
    btnOK->setEnabled(confirmable());
}

// 0 is a target too: it removes the goal. A negative count is no goal anyone can reach.
bool TfrmDLGWordCountSetTarget::confirmable() const { return seTarget->value() >= 0; }

bool TfrmDLGWordCountSetTarget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == seAddTo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Commits the text still being typed, so that the button's handler reads the new
            // amount and not the previous one. Returning true then ends the key press here.
            seAddTo->interpretText();
            btnAdd->click();
            return true;
        }
    }
    // A click on the total confirms only a positive target that differs from the start value;
    // removing the goal with 0 takes OK or Enter in the target field.
    if (watched == lblTotal && event->type() == QEvent::MouseButtonRelease && seTarget->value() != 0 &&
        seTarget->value() != start_ && confirmable())
        accept();
    return QDialog::eventFilter(watched, event);
}

int ShowWordCountTarget(int Start, QWidget* parent)
{
    TfrmDLGWordCountSetTarget dlg(Start, parent);
    // The value -1 is free to mean "cancelled" because a negative target can never be confirmed.
    if (platform::showModal(dlg) != QDialog::Accepted)
        return -1;
    return dlg.target();
}

// The fields start at 0 and nothing is checked or normalised on OK: 90 minutes stay 90 minutes,
// and the caller has to convert them.
TfrmDLGTimer::TfrmDLGTimer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGTimer"));
    setWindowTitle(QStringLiteral("Set Timer"));
    auto* col = new QVBoxLayout(this);
    lblCaption = new QLabel(QStringLiteral("Set/Edit Timer"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    col->addWidget(lblCaption);
    auto* form = new QFormLayout;
    seHour = intField(this, "seHour");
    seMinute = intField(this, "seMinute");
    seSecond = intField(this, "seSecond");
    form->addRow(QStringLiteral("Hours : "), seHour);
    form->addRow(QStringLiteral("Minutes : "), seMinute);
    form->addRow(QStringLiteral("Seconds : "), seSecond);
    col->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    col->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void AskTimer(const QString& Caption, int& Hours, int& Minutes, int& Seconds, QWidget* parent)
{
    TfrmDLGTimer dlg(parent);
    ShowWriterTitle(dlg, Caption);
    dlg.lblCaption->setText(Caption + QStringLiteral(" : "));
    dlg.seHour->setValue(Hours);
    dlg.seMinute->setValue(Minutes);
    dlg.seSecond->setValue(Seconds);
    // The three references are both input and output. Callers must test Hours before using the
    // values, as Minutes and Seconds still hold what was passed in.
    if (platform::showModal(dlg) != QDialog::Accepted) {
        Hours = -1;
        return;
    }
    Hours = dlg.seHour->value();
    Minutes = dlg.seMinute->value();
    Seconds = dlg.seSecond->value();
}
