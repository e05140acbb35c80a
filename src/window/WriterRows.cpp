#include "window/WriterRows.h"

#include "core/CaseBlindLists.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

int IndexIgnoringCase(const QComboBox& box, const QString& text)
{
    return IndexIgnoringCase(box.count(), [&box](int i) { return box.itemText(i); }, text);
}

int IndexIgnoringCase(const QListWidget& list, const QString& text)
{
    return IndexIgnoringCase(list.count(), [&list](int i) { return list.item(i)->text(); }, text);
}

const TCellSortKey& TListRow::sortKey(int column) const
{
    const auto at = static_cast<std::size_t>(column);
    if (keys_.size() <= at)
        keys_.resize(at + 1);
    if (!keys_[at])
        keys_[at].emplace(text(column));
    return *keys_[at];
}

bool TListRow::operator<(const QTreeWidgetItem& other) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    if (column < 0)
        return false;
    if (const auto* row = dynamic_cast<const TListRow*>(&other))
        return sortKey(column).compare(row->sortKey(column)) < 0;
    return sortKey(column).compare(TCellSortKey(other.text(column))) < 0;
}

void TListRow::setData(int column, int role, const QVariant& value)
{
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && column >= 0 && static_cast<std::size_t>(column) < keys_.size())
        keys_[static_cast<std::size_t>(column)].reset();
    QTreeWidgetItem::setData(column, role, value);
}

QTreeWidgetItem* TListRow::clone() const
{
    // QTreeWidgetItem's own clone copies the cells into a plain row, which would sort by the codes.
    auto* copy = new TListRow(*this);
    copy->keys_.clear();
    for (int i = 0; i < childCount(); ++i)
        copy->addChild(child(i)->clone());
    return copy;
}
