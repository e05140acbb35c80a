/*
 * Turns load rows into tree items and reads their texts and picture numbers back. AddListRow
 * builds through NewListRow, so both ways give equal items.
 */
#include "projects/ListRows.h"

#include "platform/Str.h"
#include "projects/ProjectRows.h"
#include "window/WriterRows.h"

#include <QTreeWidget>

QTreeWidgetItem* AddListRow(QTreeWidget& list, const TLoadRow& row)
{
    QTreeWidgetItem* item = NewListRow(row);
    list.addTopLevelItem(item);
    return item;
}

QTreeWidgetItem* NewListRow(const TLoadRow& row)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(row.SubItems.size()) + 1);
    texts << Q(row.Caption);
    for (const std::string& s : row.SubItems)
        texts << Q(s);
    auto* item = new TListRow(texts);
    item->setData(0, kImageIndexRole, row.ImageIndex);
    item->setData(0, kStateIndexRole, row.StateIndex);
    // An item shows a box only once a check state is set, so other rows must get none, not
    // Unchecked.
    if (row.Checkable)
        item->setCheckState(0, row.Checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

int RowImageIndex(const QTreeWidgetItem& item)
{
    const QVariant v = item.data(0, kImageIndexRole);
    // An item without the role gives an invalid value, which toInt would turn into 0, a picture
    // number like any other.
    return v.isValid() ? v.toInt() : -1;
}

TStrings ColumnTexts(const QTreeWidget& list, int column)
{
    TStrings texts;
    const int n = list.topLevelItemCount();
    texts.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        texts.push_back(S(list.topLevelItem(i)->text(column)));
    return texts;
}
