#pragma once
// The rows of the window's element lists as the report commands read them.
#include "reports/ProjectReports.h"

#include <string>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// The column of the given header caption; -1 while the list has none.
int ListColumn(const QTreeWidget& List, const char* Caption);
std::string ListCell(const QTreeWidgetItem& Row, int Column);
// The character list's rows by its column captions; none without a list.
std::vector<TCharacterReportRow> CharacterReportRows(const QTreeWidget* List);
// Caption and first sub-item of an in-chapter element list.
std::vector<TElementUsageRow> ElementUsageRows(const QTreeWidget* List);
