#pragma once
// Rows of the element lists as every command builds them: the same shape whether the row was
// loaded, added, edited or imported, because each is made from the stored record.
#include <string>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class TBigIniFile;
class TOpenWork;
enum class TElementKind;

// The kind's row for the record under `guid`, in no list yet.
QTreeWidgetItem* NewElementRow(const TBigIniFile& doc, TElementKind kind, const std::string& guid);
// The mention cells a row shows from its element's Add until their first count: items and
// locations show none, organisations "0" for the chapters and the first appearance (a loaded row
// shows the stored "0" for the chapters alone).
void ShowUncountedMentions(QTreeWidgetItem* row, TElementKind kind);
// The row's cells made again from the record.
void RefreshElementRow(QTreeWidgetItem* row, const TBigIniFile& doc, TElementKind kind, const std::string& guid);
// The first selected row in row order, or nullptr.
QTreeWidgetItem* FirstSelectedRow(const QTreeWidget* list);
std::vector<QTreeWidgetItem*> SelectedRows(const QTreeWidget* list);
// Writes the work's document now, its element lists with it as the work holds them (so an entry
// added or removed goes with its record: change the work's list first); a failure is shown (the
// document stays changed, so the next save tries again).
void FlushWork(TOpenWork& work);
// A numbered-list section as one text, lines joined by `lineEnd`.
std::string SectionText(const TBigIniFile& doc, const std::string& section, const char* lineEnd = "\r\n");
