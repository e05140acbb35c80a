#pragma once
// The writer's text in the rows of lists and drop-downs: a row is found ignoring case as a reader
// ignores it (IndexIgnoringCase, core/CaseBlindLists.h), and a list sorts its rows as the writer
// reads them (TCellSortKey, core/ListOrder.h): names by the language's collation, numbers and dates
// by value. Every row of a list is a TListRow, so every header click and every kept-sorted list
// sorts by that one rule.
#include "core/ListOrder.h"

#include <QString>
#include <QTreeWidgetItem>

#include <optional>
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
