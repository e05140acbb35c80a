#include "window/ScrollingMenus.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

// The application's own style in every respect but this one.
class TScrollingMenusStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Menu_Scrollable)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// A menu that closes scrolled is scrolled back to its first entry. Qt keeps the scroll until the
// menu opens again, and a menu that opens a submenu places it by where the submenu's first entry
// stands then: a list closed scrolled down to its end opened thousands of pixels below the screen,
// one pixel tall, where nothing reaches it.
class TScrollBackOnClose final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            if (auto* menu = qobject_cast<QMenu*>(watched); menu && !menu->actions().isEmpty()) {
                // Scrolled down, the first entry stands above the menu's top. Making it the active
                // one scrolls it into view; none stays active.
                QAction* first = menu->actions().constFirst();
                if (menu->actionGeometry(first).top() < 0) {
                    menu->setActiveAction(first);
                    menu->setActiveAction(nullptr);
                }
            }
        return false;
    }
};

} // namespace

void InstallScrollingMenus()
{
    if (!qApp || dynamic_cast<TScrollingMenusStyle*>(QApplication::style()))
        return;
    qApp->installEventFilter(new TScrollBackOnClose(qApp));
    // A fresh copy of the style in use to stand under the proxy: the application deletes the style
    // it replaces.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    QApplication::setStyle(new TScrollingMenusStyle(base));
}
