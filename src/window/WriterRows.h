#pragma once
// The writer's text in the rows of lists and drop-downs: a row is found ignoring case as a reader
// ignores it (IndexIgnoringCase, core/CaseBlindLists.h), and a list sorts its rows as the writer
// reads them (TCellSortKey, core/ListOrder.h): names by the language's collation, numbers and dates
// by value. Every row of a list is a TListRow, so every header click and every kept-sorted list
// sorts by that one rule.
#include "core/ListOrder.h"

#include <QString>
#include <QTreeWidgetItem>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QListWidget;

// The first entry of the drop-down, or the first row of the list, that is `text` ignoring case;
// -1 when none.
int IndexIgnoringCase(const QComboBox& box, const QString& text);
int IndexIgnoringCase(const QListWidget& list, const QString& text);

// A row of a list view. It sorts by the cells of the view's sort column as the writer reads them
// (TCellSortKey), each cell's key worked out once until the cell changes.
class TListRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override;
    void setData(int column, int role, const QVariant& value) override;
    QTreeWidgetItem* clone() const override;

private:
    const TCellSortKey& sortKey(int column) const;

    mutable std::vector<std::optional<TCellSortKey>> keys_;
};

// A row of a list page made from a line of a file (a quick-correct entry "teh|the||||") keeps the
// line as found: while the writer leaves the row's two texts as they were, the row gives back that
// line, byte for byte, whatever its record writer would make of the texts. A page the writer did not
// touch then gives back the lines it was shown, and only a row the writer changed is written anew.
using TRecordWriter = std::function<std::string(const std::string& first, const std::string& second)>;
// Notes `line` as the line the row was made from (its texts are columns 0 and 1).
void KeepFoundLine(QTreeWidgetItem& row, const std::string& line);
// The row's line: as found while its texts are the line's first two fields, else `record` of them.
std::string RowLine(const QTreeWidgetItem& row, const TRecordWriter& record);
