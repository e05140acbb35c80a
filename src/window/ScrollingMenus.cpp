#include "window/ScrollingMenus.h"

#include <QApplication>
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

} // namespace

void InstallScrollingMenus()
{
    if (!qApp || dynamic_cast<TScrollingMenusStyle*>(QApplication::style()))
        return;
    // A fresh copy of the style in use to stand under the proxy: the application deletes the style
    // it replaces.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    QApplication::setStyle(new TScrollingMenusStyle(base));
}
