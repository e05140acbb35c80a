/*
 * Shows a small modal prompt and turns its answer into text or a number. InputText and InputNumber
 * both go through runInput, which makes a fresh dialog for the call, fills in title, prompt and
 * starting text, and hands back the edit's content on OK or nothing otherwise. InputNumber then
 * passes that content to ParseInt32, because the dialog filters typed keys alone and the text may
 * still be no number. The two entry points fold a missing answer into "" and -1.
 */
#include "window/uDLGInputTXT.h"
#include "window/WriterText.h"

#include "core/AppTitle.h"
#include "window/BoxWindow.h"
#include "platform/Modal.h"
#include "platform/Str.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdint>

TfrmDLGInput::TfrmDLGInput(QWidget* parent) : QDialog(parent, BoxWindowFlags())
{
    setObjectName(QStringLiteral("frmDLGInput"));
    setWindowTitle(QStringLiteral("Input"));

    auto* Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    StaticText1 = new QLabel(QStringLiteral("Input : "), Panel1);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    QFont bold = StaticText1->font();
    bold.setBold(true);
    StaticText1->setFont(bold);
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StaticText1->setFrameShape(QFrame::Box);
    StaticText1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    txtInput = new QLineEdit(Panel1);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    // Without this the dialog's eventFilter would not see the edit's key presses.
    txtInput->installEventFilter(this);
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(StaticText1);
    row->addWidget(txtInput, 1);

    ButtonPanel1 = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
    QPushButton* ok = ButtonPanel1->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    QPushButton* cancel = ButtonPanel1->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // A focused auto-default button would take Enter over from OK; with this off, Enter still
    // answers OK while Cancel has the focus.
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { done(ResultOK); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(ResultCancel); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 4);
    layout->setSpacing(4);
    layout->addWidget(Panel1);
    layout->addStretch(1);
    layout->addWidget(ButtonPanel1);
    setFixedSize(421, 65);
    txtInput->setFocus();
}

// Escape and the title-bar button answer Cancel, like the Cancel button.
void TfrmDLGInput::reject() { done(ResultCancel); }

// Returning true swallows the key press before the edit gets it. Keys without printable text, such
// as Backspace or the arrows, pass through, so editing keeps working; a typed "-", "$" or space is
// refused like a letter.
bool TfrmDLGInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtInput && digitsOnly_ && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        for (const QChar c : typed)
            if (c.isPrint() && (c < QLatin1Char('0') || c > QLatin1Char('9')))
                return true;
    }
    return QDialog::eventFilter(watched, event);
}

namespace {

// Shows the prompt; the edit's text on OK, nothing on any other answer.
std::optional<std::string> runInput(const std::string& caption, const std::string& prompt,
                                    const std::string& defaultText, bool digitsOnly, const char* defaultPrompt)
{
    TfrmDLGInput dlg;
    ShowWriterTitle(dlg, Q(caption.empty() ? ApplicationTitle() : caption));
    dlg.StaticText1->setText(prompt.empty() ? QString::fromLatin1(defaultPrompt)
                                            : QLatin1Char(' ') + Q(prompt) + QStringLiteral("  "));
    // setText raises no key press, so a default such as "-5" goes in even in digits-only mode.
    dlg.txtInput->setText(Q(defaultText));
    dlg.setDigitsOnly(digitsOnly);
    if (platform::showModal(dlg, platform::ModalKind::Message, dlg.StaticText1->text()) != TfrmDLGInput::ResultOK)
        return std::nullopt;
    return S(dlg.txtInput->text());
}

// The 99 for a non-digit lies above each base ParseInt32 uses, so its one test d >= base refuses
// both foreign characters and digits too large for the base, such as "8" in octal.
int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

} // namespace

std::optional<int> ParseInt32(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    } else if (i < text.size() && text[i] == '%') {
        base = 2;
        ++i;
    } else if (i < text.size() && text[i] == '&') {
        base = 8;
        ++i;
    }
    // A blank text, a lone sign or a bare prefix such as "0x" ends here; a plain "0" does not, as
    // the prefix test needs a second character.
    if (i == text.size())
        return std::nullopt;
    // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const std::int64_t limit = negative ? std::int64_t{2147483648} : std::int64_t{2147483647};
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i]);
        if (d >= base)
            return std::nullopt;
        // value is at most 2147483648 before this step, so times 16 plus 15 still fits 64 bits and
        // the limit can be tested afterwards. "$1F" gives 1, then 1 * 16 + 15 = 31.
        value = value * base + d;
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

std::string InputText(const std::string& caption, const std::string& prompt, const std::string& defaultText)
{
    return runInput(caption, prompt, defaultText, false, " Enter Text:   ").value_or(std::string());
}

// An accepted "-1" looks the same to the caller as Cancel.
int InputNumber(const std::string& caption, const std::string& prompt, const std::string& defaultText)
{
    const std::optional<std::string> answer = runInput(caption, prompt, defaultText, true, " Enter Number :   ");
    if (!answer)
        return -1;
    return ParseInt32(*answer).value_or(-1);
}
