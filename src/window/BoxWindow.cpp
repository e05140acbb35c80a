#include "window/BoxWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

Qt::WindowFlags BoxWindowFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
           | Qt::WindowCloseButtonHint;
}

void CenterAndRaiseBox(QWidget& box)
{
    if (box.isMinimized())
        box.showNormal();
    QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        box.move(area.x() + (area.width() - box.frameGeometry().width()) / 2,
                 area.y() + (area.height() - box.frameGeometry().height()) / 2);
    }
    box.raise();
    box.activateWindow();
    box.setFocus();
}
