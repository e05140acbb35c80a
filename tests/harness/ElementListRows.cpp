/*
 * Puts a test's row into one of the main window's element lists and sees to it that the work's
 * list gains the matching entry. The row goes into the view first, and the work's list is then
 * filled up only if it is still shorter.
 */
#include "harness/ElementListRows.h"

#include "platform/Str.h"
#include "window/WriterRows.h"
#include "window/uMain.h"

#include <QTreeWidget>

// Chapters has no view here and gives null. The functions below use the result unchecked, so they
// must not be given that list.
QTreeWidget* ElementListView(TfrmMain& w, TRecordList list)
{
    switch (list) {
    case TRecordList::Characters: return w.ui.lvCharacters;
    case TRecordList::Items: return w.ui.lvItems;
    case TRecordList::Locations: return w.ui.lvLocations;
    case TRecordList::Organizations: return w.ui.lvOrganizations;
    case TRecordList::Notes: return w.ui.lvNotes;
    case TRecordList::Dictionary: return w.ui.lvDefinitions;
    case TRecordList::Plan: return w.ui.lvPlan;
    case TRecordList::Documents: return w.ui.lvDocu;
    case TRecordList::Chapters: break;
    }
    return nullptr;
}

QTreeWidgetItem* AddElementListRow(TfrmMain& w, TRecordList list, const QStringList& cells)
{
    return AddElementListRow(w, list, new TListRow(cells));
}

QTreeWidgetItem* AddElementListRow(TfrmMain& w, TRecordList list, QTreeWidgetItem* row)
{
    QTreeWidget* view = ElementListView(w, list);
    const std::string entry = S(row->text(list == TRecordList::Documents ? 2 : 0));
    // From here the view owns the row and deletes it.
    view->addTopLevelItem(row);
    // A sorting list may have sorted the row into place already, and the work taken that order.
    if (w.work().List(list).size() < static_cast<std::size_t>(view->topLevelItemCount()))
        w.work().InsertEntry(list, view->topLevelItemCount() - 1, entry);
    return row;
}
