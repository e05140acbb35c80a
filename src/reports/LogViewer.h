#pragma once
// The modal log viewer of the project and series audit logs.
#include <QDialog>

#include <string>
#include <vector>

class QTreeWidget;
class QWidget;
using TStrings = std::vector<std::string>;

struct TLogViewerRow {
    std::string TimeStamp;
    std::string Type;
    std::string Details;
    std::string Author;
    bool operator==(const TLogViewerRow&) const = default;
};

// Rows for log lines in the order given: a line of fewer than two fields adds none, one of exactly
// two fields an empty row; a line of exactly three fields shows `UserName` as its author.
std::vector<TLogViewerRow> LogViewerRows(const TStrings& Lines, const std::string& UserName);

// Caption "View Log", heading "Log Viewer", the list `lvLog` and one Close button.
class TfrmDLGViewLog : public QDialog {
    Q_OBJECT
public:
    TfrmDLGViewLog(const std::vector<TLogViewerRow>& Rows, QWidget* Parent = nullptr);
    QTreeWidget* lvLog = nullptr;
};

// Shows the lines modally and returns when the window is closed.
void ShowLogViewer(const TStrings& Lines, QWidget* Parent = nullptr);
