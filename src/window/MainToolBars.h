#pragma once
class QMainWindow;
class QMenu;
class QString;
class QToolBar;
class QToolButton;
struct TMainUi;

// Fills the quick tool bar, the focus tool bar and the series tool bar (BuildMainPopups first).
void BuildMainToolBars(QMainWindow& window, TMainUi& ui);

// A tool-bar button that opens a menu; with a click handler of its own when splitArrow is set.
QToolButton* AddMenuToolButton(QToolBar& bar, const char* name, const QString& caption, const QString& hint,
                               QMenu* menu, bool splitArrow = false);
