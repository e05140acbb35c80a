/*
 * Builds a small frameless, always-on-top window with a status label and a progress bar, and moves
 * both as a load proceeds. showPhase() sets the text, the range and the position, and showItem()
 * then moves within that range. Both stamp shownAt_, which itemDue() measures against; showItem()
 * does not test the interval itself, so the caller asks itemDue() first.
 */
#include "projects/uProgressForm.h"

#include "platform/Clock.h"
#include "window/WriterText.h"
#include "window/WriterLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TfrmProgForm::TfrmProgForm(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmProgForm"));
    setFixedSize(332, 115);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    setPalette(pal);

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setFixedHeight(80);
    auto* row = new QHBoxLayout(pnlTop);
    btnPicture = new QToolButton(pnlTop);
    btnPicture->setObjectName(QStringLiteral("btnPicture"));
    btnPicture->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnPicture->setIconSize(QSize(48, 48));
    btnPicture->setAutoRaise(true);
    lblStatus = new TWriterLabel(pnlTop);
    lblStatus->setWriterText(QStringLiteral("Status : "));
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setMaximumLines(3);
    QFont f = lblStatus->font();
    f.setBold(true);
    f.setItalic(true);
    f.setPixelSize(13);
    lblStatus->setFont(f);
    row->addWidget(btnPicture);
    row->addWidget(lblStatus, 1);
    col->addWidget(pnlTop);
    pbar = new QProgressBar(this);
    pbar->setObjectName(QStringLiteral("pbar"));
    pbar->setTextVisible(false);
    col->addWidget(pbar, 1);
}

void TfrmProgForm::showCentred()
{
    // An owner framed at 0,0 and 1000 by 800 has its centre at 499,399, so the 332 by 115 window
    // goes to 333,342. Without an owner the position is left alone.
    if (QWidget* owner = parentWidget()) {
        const QRect r = owner->frameGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
}

void TfrmProgForm::showPhase(const QString& text, int position, int maximum)
{
    ShowWriterText(*lblStatus, text);
    // A negative maximum keeps the current range. The maximum goes in before the value because
    // QProgressBar ignores a value outside its range.
    if (maximum >= 0)
        pbar->setMaximum(maximum);
    pbar->setValue(position);
    shownAt_ = platform::clock().tickCount();
    shown_ = true;
}

bool TfrmProgForm::itemDue() const
{
    // A text shown at tick 1000 holds back items until tick 1040. Before the first text an item is
    // due at once.
    constexpr std::uint32_t kItemIntervalMs = 40;
    // Unsigned: the tick count may wrap.
    return !shown_ || platform::clock().tickCount() - shownAt_ >= kItemIntervalMs;
}

void TfrmProgForm::showItem(const QString& text, int position)
{
    ShowWriterText(*lblStatus, text);
    pbar->setValue(position);
    shownAt_ = platform::clock().tickCount();
    shown_ = true;
}
