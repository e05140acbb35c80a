#pragma once
class QMainWindow;
class QMenu;
class QObject;
class TMenuBuilder;

// The main window's popup menus, each a named child of the window, built once. The menus that
// rebuild themselves when they open (bookmarks, recent files, snippets, macros, custom tags,
// editor themes, the chapter styles) start with their fixed entries only.
void BuildMainPopups(QMainWindow& window);

// The window's popup of that name (popZoomDropdown, popMRU, ...), or nullptr.
QMenu* MainPopup(QObject& window, const char* name);

// Submenu contents that several menus share.
void AddMarkerEntries(TMenuBuilder& marker);
void AddFootnoteEntries(TMenuBuilder& footnotes);
void AddClicheEntries(TMenuBuilder& cliches, const char* userDefinedName);
void AddBestPracticeEntries(TMenuBuilder& best);
void AddFormatEntries(TMenuBuilder& format);
