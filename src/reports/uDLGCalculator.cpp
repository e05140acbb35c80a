/*
 * Builds a calculator dialog around one editable line, which holds the whole calculation as text.
 * Keypad clicks and printable typed keys both end in keyClick, which inserts at the cursor;
 * eventFilter does the routing for the typed ones. btnEqualsClick and Value each hand the text to
 * CalculateExpression afresh, so no running total is kept between keys. showsResult_ is the one
 * piece of state beside the text: while it is true, the next key decides whether the line starts
 * over or goes on.
 */
#include "reports/uDLGCalculator.h"

#include "core/SheetFormula.h"
#include "platform/Modal.h"
#include "platform/Str.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// text is both the caption on the button and what a click inserts into the line, so a key added to
// the table needs no handler of its own.
struct Key {
    const char* name;
    const char* text;
    int row, column;
};

// The keypad, laid out as on a desk calculator.
constexpr Key kKeys[] = {
    {"btnKey7", "7", 0, 0}, {"btnKey8", "8", 0, 1}, {"btnKey9", "9", 0, 2},    {"btnDivide", "/", 0, 3},
    {"btnKey4", "4", 1, 0}, {"btnKey5", "5", 1, 1}, {"btnKey6", "6", 1, 2},    {"btnTimes", "*", 1, 3},
    {"btnKey1", "1", 2, 0}, {"btnKey2", "2", 2, 1}, {"btnKey3", "3", 2, 2},    {"btnMinus", "-", 2, 3},
    {"btnKey0", "0", 3, 0}, {"btnPoint", ".", 3, 1}, {"btnPercent", "%", 3, 2}, {"btnPlus", "+", 3, 3},
    {"btnOpen", "(", 4, 0}, {"btnClose", ")", 4, 1},
};

// Besides digits and the point, an open bracket begins a new calculation: with 5 shown as a
// result, "(" leaves "(" in the line, while "+" leaves "5+".
bool startsNumber(const QString& text)
{
    return text.size() == 1 && (text[0].isDigit() || text[0] == QLatin1Char('.') || text[0] == QLatin1Char('('));
}

} // namespace

TfrmDLGCalculator::TfrmDLGCalculator(double start, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGCalculator"));
    setWindowTitle(QStringLiteral("Calculator"));
    auto* col = new QVBoxLayout(this);
    txtDisplay = new QLineEdit(Q(ShowSheetValue(TSheetValue::Num(start))), this);
    txtDisplay->setObjectName(QStringLiteral("txtDisplay"));
    txtDisplay->setAlignment(Qt::AlignRight);
    QFont big = txtDisplay->font();
    big.setPointSize(big.pointSize() + 4);
    txtDisplay->setFont(big);
    txtDisplay->installEventFilter(this);
    // An edit that bypasses keyClick, such as a paste or the Delete key, must end the result state
    // too; otherwise the next digit would wipe what was just edited.
    connect(txtDisplay, &QLineEdit::textEdited, this, [this] {
        showsResult_ = false;
        lblError->clear();
    });
    col->addWidget(txtDisplay);
    lblError = new QLabel(this);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setStyleSheet(QStringLiteral("color: red;"));
    col->addWidget(lblError);

    auto* pad = new QGridLayout;
    for (const Key& k : kKeys) {
        auto* b = new QPushButton(QLatin1String(k.text), this);
        b->setObjectName(QLatin1String(k.name));
        // Without auto-default, Enter in the line cannot press a keypad button; without focus, a
        // click leaves the cursor in the line, where keyClick inserts.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, text = QString::fromLatin1(k.text)] { keyClick(text); });
        pad->addWidget(b, k.row, k.column);
    }
    btnBack = new QPushButton(QStringLiteral("\u2190"), this);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    btnBack->setToolTip(QStringLiteral("Remove the last character"));
    btnClear = new QPushButton(QStringLiteral("C"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnEquals = new QPushButton(QStringLiteral("="), this);
    btnEquals->setObjectName(QStringLiteral("btnEquals"));
    for (QPushButton* b : {btnBack, btnClear, btnEquals}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    // The table leaves columns 2 and 3 of row 4 free for these two; "=" spans all four columns
    // below them.
    pad->addWidget(btnBack, 4, 2);
    pad->addWidget(btnClear, 4, 3);
    pad->addWidget(btnEquals, 5, 0, 1, 4);
    col->addLayout(pad);
    connect(btnEquals, &QPushButton::clicked, this, &TfrmDLGCalculator::btnEqualsClick);
    connect(btnClear, &QPushButton::clicked, this, [this] {
        txtDisplay->clear();
        lblError->clear();
        showsResult_ = false;
    });
    connect(btnBack, &QPushButton::clicked, this, [this] {
        txtDisplay->backspace();
        lblError->clear();
        showsResult_ = false;
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmDLGCalculator::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    col->addWidget(buttons);
    txtDisplay->setFocus();
    txtDisplay->selectAll();
}

// Reads the text as it stands, so "=" need not be pressed first: a line of 2*3 gives 6.
std::optional<double> TfrmDLGCalculator::Value() const
{
    const TSheetValue v = CalculateExpression(S(txtDisplay->text()));
    if (v.kind != TSheetValue::Kind::Number)
        return std::nullopt;
    return v.number;
}

void TfrmDLGCalculator::btnEqualsClick()
{
    const TSheetValue v = CalculateExpression(S(txtDisplay->text()));
    // On failure the line is left as typed, so that it can be corrected.
    if (v.kind != TSheetValue::Kind::Number) {
        lblError->setText(QStringLiteral("Not a calculation: ") + Q(ShowSheetValue(v)));
        return;
    }
    txtDisplay->setText(Q(ShowSheetValue(v)));
    lblError->clear();
    showsResult_ = true;
}

void TfrmDLGCalculator::accept()
{
    if (!Value()) {
        lblError->setText(QStringLiteral("Enter a calculation such as 50000*1.1"));
        return;
    }
    QDialog::accept();
}

bool TfrmDLGCalculator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtDisplay && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // "=" typed into the line calculates, as the key does.
        if (typed == QLatin1String("=")) {
            btnEqualsClick();
            return true;
        }
        // Typed keys behave as the keypad's: an operator goes on from the shown result.
        if (typed.size() == 1 && !typed[0].isSpace() && typed[0].isPrint()) {
            // Returning true afterwards keeps the line from inserting the character a second time.
            // Spaces and control characters, such as those of Backspace, Enter or Ctrl+C, are not
            // caught and reach the line as usual.
            keyClick(typed);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmDLGCalculator::keyClick(const QString& text)
{
    // The start value is selected when the window opens, and insert replaces a selection.
    // Deselecting first keeps the number, so "*" on 50000 gives 50000*.
    if (showsResult_ && startsNumber(text))
        txtDisplay->clear();
    else if (showsResult_)
        txtDisplay->deselect();
    txtDisplay->insert(text);
    showsResult_ = false;
    lblError->clear();
}

std::optional<double> ShowCalculator(double start, QWidget* parent)
{
    TfrmDLGCalculator dlg(start, parent);
    if (platform::showModal(dlg) != QDialog::Accepted)
        return std::nullopt;
    // The dialog still holds its text after the modal loop ends, and accept let it close only on a
    // number.
    return dlg.Value();
}
