#pragma once
// Rows of the window's list views as the save and the load see them: caption in column 0,
// sub-item i in column i + 1, and the row's pictures kept as numbers on the caption cell.
#include "core/uBigIni.h"

#include <Qt>

class QTreeWidget;
class QTreeWidgetItem;
struct TLoadRow;

inline constexpr int kImageIndexRole = Qt::UserRole + 1;
inline constexpr int kStateIndexRole = Qt::UserRole + 2;

QTreeWidgetItem* AddListRow(QTreeWidget& list, const TLoadRow& row);
// The row as an item of no list yet, for lists filled in one insertion.
QTreeWidgetItem* NewListRow(const TLoadRow& row);
// The row's flag or element picture; -1 for none.
int RowImageIndex(const QTreeWidgetItem& item);
// The text of `column` of every row, in row order.
TStrings ColumnTexts(const QTreeWidget& list, int column);
