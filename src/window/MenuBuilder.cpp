/*
 * Fills menus with the window's own actions, found by name, so that a menu entry and a button for
 * the same command share one QAction. Where an entry must read differently, a proxy mirrors the
 * action's state and passes the click on. Most calls return the builder for chaining; sub()
 * returns a new one for the submenu.
 */
#include "window/MenuBuilder.h"

#include <QAction>
#include <QMenu>
#include <QString>
#include <QtGlobal>

namespace {
const char* const kRunsAction = "runsAction";
}

QAction* WindowAction(QObject& window, const char* name)
{
    // Only direct children count, so an entry of the same name that belongs to a menu is not
    // mistaken for the window's action.
    auto* a = window.findChild<QAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    if (!a)
        qWarning("menu entry names no action: %s", name);
    return a;
}

void MarkRunsAction(QAction* entry, const QString& actionName) { entry->setProperty(kRunsAction, actionName); }

QString ActionRunBy(const QAction* entry)
{
    // The mark wins over the name. Without one, an entry named "actFileSave" reports itself, and
    // one whose name lacks the "act" prefix gives an empty string.
    const QVariant v = entry->property(kRunsAction);
    if (v.isValid())
        return v.toString();
    return entry->objectName().startsWith(QLatin1String("act")) ? entry->objectName() : QString();
}

TMenuBuilder& TMenuBuilder::acts(std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (QAction* a = WindowAction(window_, n))
            menu_->addAction(a);
    return *this;
}

TMenuBuilder& TMenuBuilder::actAs(const char* name, const char* caption)
{
    QAction* target = WindowAction(window_, name);
    if (!target)
        return *this;
    auto* proxy = new QAction(menu_);
    QString text = QString::fromUtf8(caption);
    if (!target->shortcut().isEmpty())
        text += QLatin1Char('\t') + target->shortcut().toString(QKeySequence::NativeText);
    // Qt menus draw what follows the tab in the shortcut column: "Copy" with Ctrl+C becomes
    // "Copy", a tab, "Ctrl+C".
    proxy->setText(text);
    proxy->setStatusTip(target->statusTip());
    proxy->setToolTip(target->toolTip());
    proxy->setCheckable(target->isCheckable());
    MarkRunsAction(proxy, target->objectName());
    auto sync = [proxy, target] {
        proxy->setEnabled(target->isEnabled());
        proxy->setVisible(target->isVisible());
        proxy->setChecked(target->isChecked());
    };
    // `changed` reports later changes only, so the first state is copied by hand.
    sync();
    QObject::connect(target, &QAction::changed, proxy, sync);
    // Triggering the target runs its own handlers; if it is checkable, its new check state returns
    // through sync.
    QObject::connect(proxy, &QAction::triggered, target, [target] { target->trigger(); });
    menu_->addAction(proxy);
    return *this;
}

TMenuBuilder& TMenuBuilder::sep(const char* objectName)
{
    QAction* s = menu_->addSeparator();
    if (objectName)
        s->setObjectName(QLatin1String(objectName));
    return *this;
}

TMenuBuilder TMenuBuilder::sub(const char* caption, const char* objectName)
{
    QMenu* m = menu_->addMenu(QString::fromUtf8(caption));
    if (objectName)
        m->setObjectName(QLatin1String(objectName));
    // Calls chained after this one fill the submenu, not this menu.
    return TMenuBuilder(m, window_);
}

QMenu* TMenuBuilder::dynamicSub(const char* caption, const char* objectName)
{
    QMenu* m = sub(caption, objectName).menu();
    // Every menu that shows the submenu shows its action. Qt has the action follow the widget's
    // changes; the action set directly brings the widget along too, so either may be enabled.
    // Both start disabled: a widget enabled from the start would never change, and never carry
    // its action along.
    m->setEnabled(false);
    QAction* entry = m->menuAction();
    // The comparison ends the round trip: once both sides agree, nothing is set again.
    QObject::connect(entry, &QAction::changed, m, [m, entry] {
        if (m->isEnabled() != entry->isEnabled())
            m->setEnabled(entry->isEnabled());
    });
    return m;
}

TMenuBuilder& TMenuBuilder::menuRef(QMenu* submenu, const char* caption, const char* objectName)
{
    if (!submenu)
        return *this;
    // A popup shared between several menus keeps one title; the entry here gets its own caption.
    QAction* entry = menu_->addAction(QString::fromUtf8(caption));
    entry->setMenu(submenu);
    if (objectName)
        entry->setObjectName(QLatin1String(objectName));
    return *this;
}

QAction* TMenuBuilder::item(const char* caption, const char* objectName)
{
    QAction* a = menu_->addAction(QString::fromUtf8(caption));
    if (objectName)
        a->setObjectName(QLatin1String(objectName));
    return a;
}
