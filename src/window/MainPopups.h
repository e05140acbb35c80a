#pragma once
class QMainWindow;
class QMenu;
class TMenuBuilder;
struct TMainUi;

// The main window's popup menus, each a named child of the window, built once and recorded in
// `ui`. The menus that rebuild themselves when they open (bookmarks, recent files, snippets,
// macros, custom tags, editor themes, the chapter styles) start with their fixed entries only.
void BuildMainPopups(QMainWindow& window, TMainUi& ui);

// Submenu contents that several menus share.
void AddMarkerEntries(TMenuBuilder& marker);
void AddFootnoteEntries(TMenuBuilder& footnotes);
// Gives the submenu of user-defined searches.
QMenu* AddClicheEntries(TMenuBuilder& cliches, const char* userDefinedName);
void AddBestPracticeEntries(TMenuBuilder& best);
void AddFormatEntries(TMenuBuilder& format);
