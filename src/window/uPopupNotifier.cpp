/*
 * Creates short-lived popup windows, keeps them in a list and frees them. The add call builds an
 * item, appends it, lays out the stack, then shows the item and starts its timer. A click or the
 * timeout reaches remove through the item's owner reference, which drops it from the list and lays
 * out the rest again. Items are created without a Qt parent, so the notifier's list is what owns
 * them, and the notifier must outlive them.
 */
#include "window/uPopupNotifier.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int ItemWidth = 300;
constexpr int Gap = 8;
} // namespace

TPopupItem::TPopupItem(TPopupNotifier& owner, const QString& caption, const QString& text, const QColor& colour,
                       int closeSeconds)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      owner_(owner), caption_(caption), text_(text)
{
    setObjectName(QStringLiteral("popNotifierItem"));
    // Showing a popup must not take the keyboard from the window the user is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);

    auto* title = new QLabel(caption, this);
    title->setObjectName(QStringLiteral("lblCaption"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* message = new QLabel(text, this);
    message->setObjectName(QStringLiteral("lblText"));
    message->setWordWrap(true);
    // Markup in a message appears as literal characters instead of being rendered.
    message->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(title);
    layout->addWidget(message);
    setFixedWidth(ItemWidth);
    adjustSize();

    closeTimer_ = new QTimer(this);
    closeTimer_->setObjectName(QStringLiteral("tmrClose"));
    closeTimer_->setSingleShot(true);
    // Seconds become milliseconds: an interval of 2 gives 2000. The countdown does not begin here;
    // add starts it after showing the item.
    closeTimer_->setInterval(closeSeconds * 1000);
    connect(closeTimer_, &QTimer::timeout, this, [this] { owner_.remove(this); });
}

void TPopupItem::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    owner_.popNotifierNotifiClick(this);
}

TPopupNotifier::TPopupNotifier(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("popNotifier")); }

TPopupNotifier::~TPopupNotifier()
{
    // Deletion is immediate here, and destroying an item does not call remove, so the list stays
    // unchanged during the loop.
    for (TPopupItem* item : items_)
        delete item;
}

TPopupItem* TPopupNotifier::add(const QString& caption, const QString& text)
{
    auto* item = new TPopupItem(*this, caption, text, defaultColour_, closeInterval_);
    items_.push_back(item);
    arrange();
    item->show();
    item->closeTimer()->start();
    return item;
}

void TPopupNotifier::removeAll()
{
    std::vector<TPopupItem*> gone;
    // The list is emptied first, so a click or timeout that still reaches a waiting item finds
    // nothing in remove and returns.
    gone.swap(items_);
    for (TPopupItem* item : gone) {
        item->hide();
        item->deleteLater();
    }
}

void TPopupNotifier::remove(TPopupItem* item)
{
    const auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end())
        return;
    items_.erase(it);
    // Deferred: the item may be the one whose click or timer is being handled.
    item->hide();
    item->deleteLater();
    arrange();
}

void TPopupNotifier::arrange()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // With a usable bottom of 1039 and items 60 high, bottom starts at 1031: the oldest item's top
    // is 971, the next one's 903, leaving 8 pixels between them.
    int bottom = area.bottom() - Gap;
    for (TPopupItem* item : items_) {
        item->move(area.right() - Gap - item->width(), bottom - item->height());
        bottom -= item->height() + Gap;
    }
}
