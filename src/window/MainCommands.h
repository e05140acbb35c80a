#pragma once
class TfrmMain;

// Makes the window's actions reachable: popup menus, the menu bar, the ribbon and the tool bars.
// Runs once, after the action table and the shared widgets exist.
void BuildMainCommands(TfrmMain& window);
