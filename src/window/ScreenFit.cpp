#include "window/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

// A window's frame is only known once the window manager has framed it, after the window first
// shows. Until then the frame of a window already shown stands in for it; a dialog's frame can
// be a little larger than a maximised main window's (borders, a bottom handle), hence the floor.
QMargins estimatedFrame(const QWidget& window)
{
    QMargins frame(4, 28, 4, 6);
    const QWidget* reference = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (!reference || !reference->isVisible())
        reference = QApplication::activeWindow();
    if (reference && reference->isVisible() && reference != &window) {
        const QRect outer = reference->frameGeometry();
        const QRect inner = reference->geometry();
        frame = QMargins(std::max(frame.left(), inner.left() - outer.left()),
                         std::max(frame.top(), inner.top() - outer.top()),
                         std::max(frame.right(), outer.right() - inner.right()),
                         std::max(frame.bottom(), outer.bottom() - inner.bottom()));
    }
    return frame;
}

int centred(int length, int overStart, int overLength, int areaStart, int areaLength)
{
    const int pos = overStart + (overLength - length) / 2;
    // Keep the far edge inside, then the near one, so a window too large keeps its title bar.
    return std::max(areaStart, std::min(pos, areaStart + areaLength - length));
}

} // namespace

WindowPlace FitWindow(QSize wanted, QSize smallest, QMargins frame, const QRect& available, const QRect& over)
{
    const QSize room(available.width() - frame.left() - frame.right(),
                     available.height() - frame.top() - frame.bottom());
    const QSize size = wanted.boundedTo(room).expandedTo(smallest);
    const QSize outer(size.width() + frame.left() + frame.right(), size.height() + frame.top() + frame.bottom());
    const QRect centre = over.isEmpty() ? available : over;
    return {size, QPoint(centred(outer.width(), centre.x(), centre.width(), available.x(), available.width()),
                         centred(outer.height(), centre.y(), centre.height(), available.y(), available.height()))};
}

namespace {

void fitNow(QWidget& window)
{
    const QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    QScreen* screen = parent && parent->isVisible() ? parent->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Measured as it will show. A widget made after its window was polished is polished only as it
    // shows, after the window has been measured: its style, and the bound of a drop-down's width
    // (DropDownBound.h), would come too late for the size the window opens at.
    window.ensurePolished();
    for (QWidget* child : window.findChildren<QWidget*>())
        child->ensurePolished();
    if (window.layout())
        window.layout()->activate();
    // The size the window would open at: its own, or the one its contents ask for.
    if (!window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
    // Below what its layout needs the contents would overlap; a size fixed in code is only a wish.
    const QSize smallest = window.layout() ? window.layout()->totalMinimumSize() : QSize(0, 0);
    const QRect over = parent && parent->isVisible() ? parent->frameGeometry() : QRect();
    const WindowPlace place =
        FitWindow(window.size(), smallest, estimatedFrame(window), screen->availableGeometry(), over);
    if (place.size != window.size()) {
        window.setMinimumSize(window.minimumSize().boundedTo(place.size));
        window.resize(place.size);
    }
    window.move(place.framePos);
}

// Some contents only grow as they show (a status bar's size grip appears): fitted again at the
// window's show event, after its children have shown and before the window manager frames it.
// A window that grew after being placed would be framed where it was put, without its title bar.
const char* const kFitOnShow = "quillaroFitOnShow";

class FitAgainOnShow : public QObject {
public:
    explicit FitAgainOnShow(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            auto& window = static_cast<QWidget&>(*watched);
            window.removeEventFilter(this);
            window.setProperty(kFitOnShow, QVariant());
            fitNow(window);
            deleteLater();
        }
        return false;
    }
};

} // namespace

void FitOnScreen(QWidget& window)
{
    if (!window.isWindow() || window.isVisible())
        return;
    fitNow(window);
    if (!window.property(kFitOnShow).toBool()) {
        window.setProperty(kFitOnShow, true);
        new FitAgainOnShow(window);
    }
}
