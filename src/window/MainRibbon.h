#pragma once
class QMainWindow;
class TRibbon;
struct TMainUi;

// Fills the ribbon with its tabs, panes and buttons, bound to the window's actions and popups
// (BuildMainPopups must have run), recording its shared panes in `ui`. The buttons that only some states show start hidden.
void BuildMainRibbon(TRibbon& ribbon, QMainWindow& window, TMainUi& ui);
