#pragma once
// Chapters a test adds to the open work as their rows show them: the work takes each chapter's
// record, and the window's chapter list shows it as it does every chapter of the work.
#include <QStringList>

#include <string>

class QTreeWidgetItem;
class TfrmMain;

// A chapter of `cells` as a row shows them: title, "W/C", GUID, plain count, then optionally the
// goal state and the running total; with the state picture `stateIndex` (3: excluded). Appended to
// the work's chapter order; returns the row that shows it.
QTreeWidgetItem* AddChapterRow(TfrmMain& w, const QStringList& cells, int stateIndex = 0);
// The state picture of the chapter `guid`, as the chapter panel or the manager sets it.
void SetChapterState(TfrmMain& w, const std::string& guid, int stateIndex);
