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

void CenterAndBringToFront(QWidget* Form)
{
    if (!Form)
        return;
    if (Form->isMinimized())
        Form->setWindowState(Form->windowState() & ~Qt::WindowMinimized);
    QScreen* screen = Form->screen() ? Form->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        const QRect frame = Form->frameGeometry();
        // Integer division rounds toward zero, also for a window larger than the screen.
        Form->move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
    }
    Form->raise();
    Form->activateWindow();
    Form->setFocus();
}
