#pragma once
// Rows that a test puts straight into the main window's element lists: the work's list gets the
// element at the same place, and the view keeps the test's row for it, so the window's list keeps
// showing exactly the work's list.
#include "work/ListSections.h"

#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;
class TfrmMain;

// The window's view of one of the eight element lists.
QTreeWidget* ElementListView(TfrmMain& w, TRecordList list);
// A row of `cells` (column 0 on) appended to the list; the element is the cell of the list's
// identity column (the GUID: column 2 for the research documents, else column 0).
QTreeWidgetItem* AddElementListRow(TfrmMain& w, TRecordList list, const QStringList& cells);
// `row`, built by the test, appended to the list.
QTreeWidgetItem* AddElementListRow(TfrmMain& w, TRecordList list, QTreeWidgetItem* row);
