/*
 * The tool tip is the only place a link keeps its address, so what the reader sees on pointing is
 * what openLink hands to OpenURL, and a later setToolTip changes both. A left click released on
 * the label, or a click on the button, leads to openLink, which trims the hint and stops at an
 * empty one.
 */
#include "window/AboutLinks.h"

#include "core/ProcessRoutines.h"
#include "platform/Str.h"

#include <QMouseEvent>

TLinkLabel::TLinkLabel(const QString& caption, const QString& address, QWidget* parent) : QLabel(caption, parent)
{
    setToolTip(address);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
    setPalette(p);
}

bool TLinkLabel::openLink()
{
    const QString address = toolTip().trimmed();
    return !address.isEmpty() && OpenURL(S(address));
}

void TLinkLabel::setHot(bool hot)
{
    QFont f = font();
    f.setBold(hot);
    f.setItalic(hot);
    setFont(f);
}

void TLinkLabel::enterEvent(QEnterEvent* event)
{
    setHot(true);
    QLabel::enterEvent(event);
}

void TLinkLabel::leaveEvent(QEvent* event)
{
    setHot(false);
    QLabel::leaveEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the label that took the press, so dragging off it before letting go
    // opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openLink();
    QLabel::mouseReleaseEvent(event);
}

TLinkButton::TLinkButton(const QIcon& icon, const QString& address, QWidget* parent) : QToolButton(parent)
{
    setIcon(icon);
    setIconSize(QSize(32, 32));
    setAutoRaise(true);
    setToolTip(address);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QToolButton::clicked, this, [this] { openLink(); });
}

bool TLinkButton::openLink()
{
    const QString address = toolTip().trimmed();
    return !address.isEmpty() && OpenURL(S(address));
}
