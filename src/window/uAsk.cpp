/*
 * Builds and runs a small modal question box with Yes, No and, for one of its callers, Cancel.
 * Each free function makes a TfrmAsk on the stack, adjusts its buttons, puts the question in with
 * putQuestion and hands the box to platform::showModal. Inside the box each way out ends in done()
 * with a result code: 6 for Yes, 7 for No, 2 for Cancel or a closed window. Whether BitBtn3 is
 * hidden is shared state: it decides both what the user sees and what Escape means.
 */
#include "window/uAsk.h"

#include "window/BoxWindow.h"
#include "platform/Modal.h"
#include "platform/Str.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The constructor makes this the starting and the minimum size. Of the 122 pixels of height Panel1
// takes 34 and the memo's margins 12, which leaves 76 for the question.
const QSize kDesignedSize(457, 122);

// Puts the question in the box, which grows to show all of it.
void putQuestion(TfrmAsk& dlg, const std::string& question)
{
    // Set as plain text, so a "<" or "&" in a file name shows as typed. The text must be in the
    // document before FitBoxToText is given that document.
    dlg.Memo1->setPlainText(Q(question));
    FitBoxToText(dlg, *dlg.Memo1, *dlg.Memo1->document(), kDesignedSize);
}

} // namespace

TfrmAsk::TfrmAsk(QWidget* parent) : QDialog(parent, BoxWindowFlags())
{
    setObjectName(QStringLiteral("frmAsk"));
    setWindowTitle(QStringLiteral("Question"));

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Memo1 = new QTextEdit(Panel2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setAcceptRichText(false);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without focus the memo takes no keys, so Enter and Escape reach the buttons and
    // keyPressEvent.
    Memo1->setFocusPolicy(Qt::NoFocus);
    QFont memoFont(QStringLiteral("Arial"));
    memoFont.setPixelSize(13);
    Memo1->setFont(memoFont);
    // Centred, and a file name too long for a line broken where it must be rather than cut off.
    QTextOption centred(Qt::AlignHCenter);
    // The option belongs to the document and outlasts setPlainText, so the question put in later
    // is centred and wrapped too.
    centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->document()->setDefaultTextOption(centred);
    // The memo takes the window colour, as the whole question area does.
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Base, palette().color(QPalette::Window));
    Memo1->setPalette(memoPalette);
    Memo1->setPlainText(QStringLiteral("Question Here?"));
    auto* questionLayout = new QVBoxLayout(Panel2);
    questionLayout->setContentsMargins(6, 6, 6, 6);
    questionLayout->addWidget(Memo1);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setFixedHeight(34);
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogYesButton), QStringLiteral("&Yes"), Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogNoButton), QStringLiteral("&No"), Panel1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // With auto-default off, Enter still presses Yes while No has the focus; Space presses the
    // focused button.
    BitBtn2->setAutoDefault(false);
    BitBtn3 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Cancel"), Panel1);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setAutoDefault(false);
    // An explicit hide keeps the button out of sight when the box is shown, until AskYesNoCancel
    // calls show() on it.
    BitBtn3->hide();
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(ResultYes); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(ResultNo); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { done(ResultCancel); });
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(4, 2, 4, 2);
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel2, 1);
    layout->addWidget(Panel1);
    setMinimumSize(kDesignedSize);
    resize(kDesignedSize);
    BitBtn1->setFocus();

    tmrBringtoFront = new QTimer(this);
    tmrBringtoFront->setObjectName(QStringLiteral("tmrBringtoFront"));
    tmrBringtoFront->setInterval(1000);
    connect(tmrBringtoFront, &QTimer::timeout, this, &TfrmAsk::tmrBringtoFrontTimer);
    tmrBringtoFront->start();
}

// Runs once, a second after construction, because it stops its own timer. It brings the box up
// again in case another window has covered it since showEvent.
void TfrmAsk::tmrBringtoFrontTimer()
{
    raise();
    CenterAndRaiseBox(*this);
    tmrBringtoFront->stop();
}

// Closing the window (title-bar button, system menu) is neither Yes nor No.
void TfrmAsk::reject() { done(ResultClosed); }

void TfrmAsk::keyPressEvent(QKeyEvent* event)
{
    // This must come before the base class, which would turn Escape into reject() and so into 2,
    // even where the answer is No (7).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Where the question can be called off, Escape calls it off instead of answering No.
        done(BitBtn3->isHidden() ? ResultNo : ResultCancel);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmAsk::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
}

int Ask(const std::string& question)
{
    TfrmAsk dlg;
    putQuestion(dlg, question);
    return platform::showModal(dlg, platform::ModalKind::Message, Q(question));
}

int AskDefaultNo(const std::string& question)
{
    TfrmAsk dlg;
    putQuestion(dlg, question);
    // Yes loses both its default and its auto-default state, and the focus the constructor gave
    // it. Otherwise Enter could still press Yes while it was focused.
    dlg.BitBtn1->setDefault(false);
    dlg.BitBtn1->setAutoDefault(false);
    dlg.BitBtn2->setDefault(true);
    dlg.BitBtn2->setFocus();
    return platform::showModal(dlg, platform::ModalKind::Message, Q(question));
}

int AskYesNoCancel(const std::string& question)
{
    TfrmAsk dlg;
    // Besides offering the button, this makes keyPressEvent answer Escape with 2 instead of 7.
    dlg.BitBtn3->show();
    putQuestion(dlg, question);
    return platform::showModal(dlg, platform::ModalKind::Message, Q(question));
}
