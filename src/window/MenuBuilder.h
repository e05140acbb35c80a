#pragma once
#include <initializer_list>

class QAction;
class QMenu;
class QObject;
class QString;

// Fills a menu from the main window's action table, found by object name among the window's
// direct children. A name that matches no action is reported once (qWarning) and skipped, so a
// typo shows up in the log and in the tests instead of leaving a dead entry.
class TMenuBuilder {
public:
    TMenuBuilder(QMenu* menu, QObject& window) : menu_(menu), window_(window) {}

    QMenu* menu() const { return menu_; }

    // One entry per action name, in order.
    TMenuBuilder& acts(std::initializer_list<const char*> names);
    TMenuBuilder& act(const char* name) { return acts({name}); }
    // An entry that runs the action but reads differently in this menu. Its shortcut is only
    // shown, not registered a second time (Qt fires neither of two actions sharing a key).
    TMenuBuilder& actAs(const char* name, const char* caption);
    TMenuBuilder& sep(const char* objectName = nullptr);
    // A submenu owned by this menu; objectName names the QMenu.
    TMenuBuilder sub(const char* caption, const char* objectName = nullptr);
    // A submenu that is filled by a handler when it opens: it starts empty and disabled. Enabling
    // the returned menu enables its entry in every menu that shows it.
    QMenu* dynamicSub(const char* caption, const char* objectName);
    // An existing menu (one of the window's popups) shown here as a submenu under caption.
    TMenuBuilder& menuRef(QMenu* submenu, const char* caption, const char* objectName = nullptr);
    // An entry of the menu's own, with no action of the table behind it.
    QAction* item(const char* caption, const char* objectName = nullptr);

private:
    QMenu* menu_;
    QObject& window_;
};

// The window action of that name, or nullptr (reported once).
QAction* WindowAction(QObject& window, const char* name);

// Marks an entry (menu item or proxy) as running the table action of that name; the tests use it
// to see which actions a menu reaches.
void MarkRunsAction(QAction* entry, const QString& actionName);
QString ActionRunBy(const QAction* entry);
