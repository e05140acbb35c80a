/*
 * Shows modal warnings and notices, most of them through one dialog class that is set up
 * differently for each kind. The public routines pass their title and text to runWarning, which
 * creates the dialog on the stack, picks its picture, colour, size and optional timer, shows it
 * modally and then reads the check box. The dialog builds its own widgets and two timers: one
 * brings it to the front once, the other closes a timed box. ShowPlainMessage goes its own way
 * with a standard message box.
 */
#include "window/uWarning.h"
#include "window/WriterText.h"

#include "window/BoxWindow.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/WriterLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QTextDocument>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int BoxWidth = 438;
constexpr int WarningHeight = 170;
constexpr int NoticeHeight = 300;
constexpr int PictureSize = 128;
const QColor clRed(0xFF, 0x00, 0x00);
const QColor clNavy(0x00, 0x00, 0x80);

// Works on a copy of the widget's palette, so its other colour roles keep their values.
void setTextColor(QWidget& w, const QColor& c)
{
    QPalette p = w.palette();
    p.setColor(QPalette::WindowText, c);
    w.setPalette(p);
}

// Coordinates are fixed points on the 128-pixel square: the outline is drawn first, then the bar
// and dot of the exclamation mark on top of it. Changing PictureSize alone would not scale the
// drawing.
QPixmap drawWarningTriangle()
{
    QPixmap pm(PictureSize, PictureSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(64, 8);
    triangle.lineTo(122, 114);
    triangle.lineTo(6, 114);
    triangle.closeSubpath();
    p.setPen(QPen(QColor(0x40, 0x30, 0x00), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xFF, 0xD2, 0x1F));
    p.drawPath(triangle);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(57, 38, 14, 46), 6, 6);
    p.drawEllipse(QRectF(56, 90, 16, 16));
    return pm;
}

// Layers are painted from back to front: the disc, the white bubble, then three dots in the disc's
// green that look like holes.
QPixmap drawNoticeBubble()
{
    QPixmap pm(PictureSize, PictureSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x9E, 0x3F));
    p.drawEllipse(QRectF(4, 4, 120, 120));
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(28, 34, 72, 48), 14, 14);
    QPainterPath tail;
    tail.moveTo(44, 78);
    tail.lineTo(38, 98);
    tail.lineTo(62, 80);
    tail.closeSubpath();
    p.setBrush(Qt::white);
    // Joining the tail to the bubble gives one outline, filled in one go without a seam where they
    // overlap.
    p.drawPath(bubble.united(tail));
    p.setBrush(QColor(0x2E, 0x9E, 0x3F));
    // The dots start at x 46, 60 and 74 and are 8 wide, so they span 46 to 82 and sit centred on
    // 64, the middle of the picture.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QRectF(46 + i * 14, 54, 8, 8));
    return pm;
}

// Which of the four routines is showing the box.
enum class Kind { Warning, Timed, Once, Notice };

// Fills, shows and reads one box; returns whether "Don't Show Again ? " was left unticked.
bool runWarning(Kind kind, const std::string& title, const std::string& message, int milliseconds = 0)
{
    TfrmDLGWarning dlg;
    // Timed and Once boxes share the notice look with Notice itself: bubble picture, navy title
    // and the 300-pixel height. A plain Warning keeps the triangle and red title set by the
    // constructor, with 170.
    const bool notice = kind != Kind::Warning;
    if (notice)
        dlg.setPicture(TfrmDLGWarning::NoticePicture);
    // For the other kinds the box stays hidden and unticked, so the result is true and their
    // callers drop it.
    dlg.chkNotAgain->setVisible(kind == Kind::Once);
    dlg.chkNotAgain->setChecked(false);
    ShowWriterTitle(dlg, Q(title));
    if (notice)
        setTextColor(*dlg.stTitle, clNavy);
    ShowWriterText(*dlg.stTitle, Q(title));
    dlg.memMSG->clear();
    dlg.memMSG->setPlainText(Q(message));
    // The message must already be in the memo, because the fit is given the memo's document.
    FitBoxToText(dlg, *dlg.memMSG, *dlg.memMSG->document(), QSize(BoxWidth, notice ? NoticeHeight : WarningHeight));
    dlg.CloseButton->setFocus();
    if (kind == Kind::Timed) {
        // With 5000 the box closes after about five seconds; with 0 or a negative value the timer
        // stays stopped and the box waits for the user. The timer has to start before the modal
        // call, which holds this function until the box is closed.
        dlg.tmrCloseTimer->setInterval(milliseconds > 0 ? milliseconds : 0);
        if (milliseconds > 0)
            dlg.tmrCloseTimer->start();
        else
            dlg.tmrCloseTimer->stop();
    }
    platform::showModal(dlg, platform::ModalKind::Message, Q(message));
    // The dialog is a local object that closing merely hides, so its check box can still be read
    // here.
    return !dlg.chkNotAgain->isChecked();
}

} // namespace

// Index 1 gives the bubble; any other value falls back to the triangle. The picture is drawn
// afresh on each call.
QPixmap WarningBoxPicture(int index) { return index == 1 ? drawNoticeBubble() : drawWarningTriangle(); }

TfrmDLGWarning::TfrmDLGWarning(QWidget* parent) : QDialog(parent, BoxWindowFlags() | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmDLGWarning"));
    setWindowTitle(QStringLiteral("Warning / Message"));
    setBackgroundRole(QPalette::Window);

    pnlImage = new QWidget(this);
    pnlImage->setObjectName(QStringLiteral("pnlImage"));
    pnlImage->setFixedWidth(PictureSize);
    imgWarning = new QLabel(pnlImage);
    imgWarning->setObjectName(QStringLiteral("imgWarning"));
    imgWarning->setAlignment(Qt::AlignCenter);
    // A QLabel has no click signal, so mouse releases on the picture, and on the title below, are
    // caught in eventFilter.
    imgWarning->installEventFilter(this);
    auto* imageLayout = new QVBoxLayout(pnlImage);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    imageLayout->addWidget(imgWarning);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    stTitle = new TWriterLabel(Panel2);
    stTitle->setWriterText(QStringLiteral("Warning!"));
    stTitle->setObjectName(QStringLiteral("stTitle"));
    stTitle->setAlignment(Qt::AlignCenter);
    stTitle->setWordWrap(true);
    QFont titleFont = stTitle->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(21);
    stTitle->setFont(titleFont);
    setTextColor(*stTitle, clRed);
    stTitle->installEventFilter(this);

    memMSG = new QPlainTextEdit(Panel2);
    memMSG->setObjectName(QStringLiteral("memMSG"));
    memMSG->setReadOnly(true);
    memMSG->setFrameShape(QFrame::NoFrame);
    // Sentences wrap at the box's width; only a very long message scrolls, and then downwards.
    memMSG->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memMSG->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    memMSG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memMSG->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The memo cannot take the keyboard focus, which leaves it with the buttons and the check box.
    memMSG->setFocusPolicy(Qt::NoFocus);
    QFont memoFont = memMSG->font();
    memoFont.setPixelSize(13);
    memMSG->setFont(memoFont);
    QPalette memoPalette = memMSG->palette();
    memoPalette.setColor(QPalette::Base, Qt::white);
    memoPalette.setColor(QPalette::Text, Qt::black);
    memMSG->setPalette(memoPalette);

    chkNotAgain = new QCheckBox(QStringLiteral("Don't Show Again ? "), Panel2);
    chkNotAgain->setObjectName(QStringLiteral("chkNotAgain"));

    auto* rightLayout = new QVBoxLayout(Panel2);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(4);
    rightLayout->addWidget(stTitle);
    rightLayout->addWidget(memMSG, 1);
    rightLayout->addWidget(chkNotAgain);

    ButtonPanel1 = new QDialogButtonBox(QDialogButtonBox::Close, this);
    ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
    CloseButton = ButtonPanel1->button(QDialogButtonBox::Close);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(6);
    columns->addWidget(pnlImage);
    columns->addWidget(Panel2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(columns, 1);
    layout->addWidget(ButtonPanel1);
    setMinimumSize(BoxWidth, WarningHeight);
    resize(BoxWidth, WarningHeight);

    // Needs imgWarning to exist, and gives picture_ its first valid index in place of -1.
    setPicture(WarningPicture);

    tmrBringToFront = new QTimer(this);
    tmrBringToFront->setObjectName(QStringLiteral("tmrBringToFront"));
    tmrBringToFront->setInterval(1000);
    connect(tmrBringToFront, &QTimer::timeout, this, &TfrmDLGWarning::tmrBringToFrontTimer);
    // Counting starts at construction, not when the box is shown.
    tmrBringToFront->start();

    tmrCloseTimer = new QTimer(this);
    tmrCloseTimer->setObjectName(QStringLiteral("tmrCloseTimer"));
    // Connected but not started: runWarning sets the interval and starts it for timed boxes.
    connect(tmrCloseTimer, &QTimer::timeout, this, &TfrmDLGWarning::tmrCloseTimerTimer);
}

void TfrmDLGWarning::setPicture(int index)
{
    picture_ = index;
    imgWarning->setPixmap(WarningBoxPicture(index));
}

// Runs once, about a second after construction. The timer repeats by default, so without the stop
// the box would be raised and centred again every second, even after the user had moved it.
void TfrmDLGWarning::tmrBringToFrontTimer()
{
    raise();
    CenterAndRaiseBox(*this);
    tmrBringToFront->stop();
}

void TfrmDLGWarning::tmrCloseTimerTimer()
{
    // This timer repeats too; stopping it first keeps it from firing again once the box is
    // closing.
    tmrCloseTimer->stop();
    close();
}

void TfrmDLGWarning::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
}

// A mouse release on the picture or the title closes the box like the Close button. Returning true
// ends the handling of that release, while every other event goes on to QDialog. The filter is
// already active on the picture before the title label is created; stTitle is null until then, so
// the comparison is still valid.
bool TfrmDLGWarning::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == imgWarning || watched == stTitle) && event->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ShowPlainMessage(const QString& text)
{
    // The box starts with an empty text, and ShowWriterText fills it in before it is shown.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QString(), QMessageBox::Ok);
    ShowWriterText(box, text);
    box.setObjectName(QStringLiteral("PlainMessage"));
    platform::showModal(box, platform::ModalKind::Message, text);
}

void ShowWarning(const std::string& title, const std::string& message) { runWarning(Kind::Warning, title, message); }

// Goes through the plain Warning kind, so it has the triangle, the red title and no timer, and
// stays until the user closes it.
void ShowFailure(const std::string& message) { ShowWarning("Quillaro", message); }

void ShowTimedWarning(const std::string& title, const std::string& message, int milliseconds)
{
    runWarning(Kind::Timed, title, message, milliseconds);
}

// Nothing is remembered here: the caller has to store a false result and skip the call next time.
bool ShowWarningOnce(const std::string& title, const std::string& message)
{
    return runWarning(Kind::Once, title, message);
}

// Looks like a timed box but has no timer, so it stays open until the user closes it.
void ShowNotice(const std::string& title, const std::string& message) { runWarning(Kind::Notice, title, message); }
