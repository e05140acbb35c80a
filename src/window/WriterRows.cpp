/*
 * Finds rows by text ignoring case, sorts list rows by cached keys and gives back the file line a
 * row came from. TListRow makes a cell's key at its first comparison, and setData drops it when
 * the text changes. KeepFoundLine stores the line in the row itself, where RowLine weighs it
 * against the present cells.
 */
#include "window/WriterRows.h"

#include "core/CaseBlindLists.h"
#include "platform/Str.h"

#include <QByteArray>
#include <QComboBox>
#include <QListWidget>
#include <QStringList>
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
    // A row outside a tree compares by column 0; a negative sort column makes no row less than
    // another.
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    if (column < 0)
        return false;
    if (const auto* row = dynamic_cast<const TListRow*>(&other))
        return sortKey(column).compare(row->sortKey(column)) < 0;
    return sortKey(column).compare(TCellSortKey(other.text(column))) < 0;
}

void TListRow::setData(int column, int role, const QVariant& value)
{
    // QTreeWidgetItem keeps one text for both roles, so either one outdates the key. Columns past
    // the end of keys_ have no key yet.
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && column >= 0 && static_cast<std::size_t>(column) < keys_.size())
        keys_[static_cast<std::size_t>(column)].reset();
    QTreeWidgetItem::setData(column, role, value);
}

QTreeWidgetItem* TListRow::clone() const
{
    // QTreeWidgetItem's own clone copies the cells into a plain row, which would sort by the codes.
    auto* copy = new TListRow(*this);
    copy->keys_.clear();
    // The copy constructor leaves children out, so each is cloned by its own class.
    for (int i = 0; i < childCount(); ++i)
        copy->addChild(child(i)->clone());
    return copy;
}

namespace {

// Where the line as found is kept, beside the texts of column 0.
constexpr int kFoundLineRole = Qt::UserRole + 101;

} // namespace

void KeepFoundLine(QTreeWidgetItem& row, const std::string& line)
{
    // Kept as bytes, so that no text conversion can alter the line.
    row.setData(0, kFoundLineRole, QByteArray::fromStdString(line));
}

std::string RowLine(const QTreeWidgetItem& row, const TRecordWriter& record)
{
    const std::string first = S(row.text(0));
    const std::string second = S(row.text(1));
    const QVariant found = row.data(0, kFoundLineRole);
    if (found.isValid()) {
        std::string line = found.toByteArray().toStdString();
        const QStringList fields = Q(line).split(QLatin1Char('|'));
        // "teh|the||||" comes back whole while the cells read teh and the; with either one edited,
        // the record writer builds the line.
        if (fields.size() >= 2 && fields[0] == row.text(0) && fields[1] == row.text(1))
            return line;
    }
    return record(first, second);
}
