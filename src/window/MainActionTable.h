#pragma once
#include <QKeySequence>

#include <vector>

class QAction;
class QObject;

// One command of the main window: everything about it that does not depend on the program's state.
// Enabling is not part of it: the control refresh and each area switch actions on and off.
struct TActionDef {
    const char* name;     // object name, found by handlers that connect to it
    const char* caption;  // menu text, with its "&" mnemonic
    const char* shortcut; // portable key text ("Shift+Ctrl+Alt+F1"); empty for none
    const char* category;
    const char* hint;     // status tip and tool tip; empty for none
    bool checkable;
    int tag;              // page number, marker image and the like; read back from QAction::data()
    bool captionDerived;  // caption made up from the name until the real one is known
};

// Every action of the main window, grouped by area; names and shortcuts are unique.
const std::vector<TActionDef>& MainActionDefs();

// Creates one disabled QAction per row as a direct child of owner; when owner is a widget the
// actions are also added to it, so that their shortcuts work outside any menu.
void CreateMainActions(QObject* owner);

// Commands that take the desktop's standard key (File New, Open, Save) rather than a fixed one.
struct TStandardKeyDef {
    const char* name;
    QKeySequence::StandardKey key;
};
const std::vector<TStandardKeyDef>& MainStandardKeys();

// Whether some part of the program connected a handler to an action of the table (to its
// triggered or toggled signal). Menus, menu bars, tool buttons and action groups that merely show
// the action do not count. Actions made elsewhere always count as handled.
bool ActionHasHandler(const QAction* action);
