/*
 * Turns the top-level items of a tree list into plain report rows. Columns are found by caption,
 * so the character rows survive reordered columns, and a caption that is not found gives empty
 * cells instead of an error.
 */
#include "reports/ReportListRows.h"

#include "platform/Str.h"

#include <QTreeWidget>

int ListColumn(const QTreeWidget& List, const char* Caption)
{
    const QTreeWidgetItem* header = List.headerItem();
    // The match is exact, including case, and the first matching column wins.
    for (int c = 0; header && c < List.columnCount(); ++c)
        if (header->text(c) == QLatin1String(Caption))
            return c;
    return -1;
}

std::string ListCell(const QTreeWidgetItem& Row, int Column) { return Column < 0 ? std::string() : S(Row.text(Column)); }

std::vector<TCharacterReportRow> CharacterReportRows(const QTreeWidget* List)
{
    std::vector<TCharacterReportRow> rows;
    if (!List)
        return rows;
    // Columns are looked up once, before the loop, as they are the same for every row.
    const int display = ListColumn(*List, "Display Name");
    const int full = ListColumn(*List, "Full Name");
    const int mentioned = ListColumn(*List, "Mentioned");
    const int first = ListColumn(*List, "Appears (First)");
    const int last = ListColumn(*List, "Appears (Last)");
    for (int i = 0; i < List->topLevelItemCount(); ++i) {
        const QTreeWidgetItem& r = *List->topLevelItem(i);
        rows.push_back({S(r.text(0)), ListCell(r, display), ListCell(r, full), ListCell(r, mentioned),
                        ListCell(r, first), ListCell(r, last)});
    }
    return rows;
}

std::vector<TElementUsageRow> ElementUsageRows(const QTreeWidget* List)
{
    std::vector<TElementUsageRow> rows;
    // The null test sits in the loop condition, so no list gives no rows.
    for (int i = 0; List && i < List->topLevelItemCount(); ++i)
        rows.push_back({S(List->topLevelItem(i)->text(0)), S(List->topLevelItem(i)->text(1))});
    return rows;
}
