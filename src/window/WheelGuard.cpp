#include "window/WheelGuard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWheelEvent>
#include <QWidget>

namespace {

bool isValueBox(const QObject* o)
{
    return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o);
}

// A drop-down, number, date or time box that does not have the focus leaves the wheel alone.
bool passesOver(const QObject* watched)
{
    if (!isValueBox(watched))
        return false;
    const auto* w = static_cast<const QWidget*>(watched);
    const QWidget* focus = QApplication::focusWidget();
    return !(w->hasFocus() || (focus && w->isAncestorOf(focus)));
}

// Hands the turn to the widgets under the value box, nearest first, until one takes it (the
// scroll area's view scrolls). Qt passes only the window system's own events on by itself, so
// this walks the chain the same way for every event.
void passToParents(QWidget* from, const QWheelEvent& wheel)
{
    QPointF pos = wheel.position();
    for (QWidget* w = from; w && !w->isWindow() && !w->testAttribute(Qt::WA_NoMousePropagation);) {
        pos = w->mapToParent(pos);
        w = w->parentWidget();
        if (!w)
            return;
        QWheelEvent passed(pos, wheel.globalPosition(), wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(),
                           wheel.modifiers(), wheel.phase(), wheel.inverted(), wheel.source());
        QCoreApplication::sendEvent(w, &passed);
        if (passed.isAccepted())
            return;
    }
}

class TWheelGuard final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish && isValueBox(watched)) {
            // Qt gives such boxes the focus on a turn of the wheel, before any filter sees the turn.
            auto* w = static_cast<QWidget*>(watched);
            if (w->focusPolicy() == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (event->type() != QEvent::Wheel || !passesOver(watched))
            return false;
        passToParents(static_cast<QWidget*>(watched), *static_cast<QWheelEvent*>(event));
        // Taken here, so that Qt does not hand the same turn to the parents a second time.
        event->accept();
        return true;
    }
};

} // namespace

void InstallWheelGuard()
{
    static TWheelGuard* guard = nullptr;
    if (guard || !qApp)
        return;
    guard = new TWheelGuard(qApp);
    qApp->installEventFilter(guard);
}
