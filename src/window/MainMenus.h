#pragma once
class QMainWindow;
struct TMainUi;

// Builds the main window's menu bar from its action table. The window's popups must exist
// already (BuildMainPopups): the recent-files, bookmarks, snippet and macro menus appear here too.
void BuildMainMenus(QMainWindow& window, TMainUi& ui);
