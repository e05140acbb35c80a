#include "harness/ShownText.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QLabel>
#include <QMenu>

QString ShownText(QWidget& Widget)
{
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&Widget);
    return shown ? shown->text(QAccessible::Name) : QStringLiteral("<no accessible text>");
}

QString ShownCaption(QAction& Action)
{
    QMenu menu;
    menu.addAction(&Action);
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&menu);
    const QString caption = shown && shown->childCount() == 1 ? shown->child(0)->text(QAccessible::Name)
                                                              : QStringLiteral("<no accessible entry>");
    menu.removeAction(&Action);
    return caption;
}

QString ShownToolTip(const QString& Tip)
{
    // A tool tip's window is a label that reads its text as rich text when it looks like it.
    QLabel tip(Tip);
    return ShownText(tip);
}
