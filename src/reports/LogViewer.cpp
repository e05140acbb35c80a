/*
 * Turns audit log lines into four-column rows and shows them in a modal, read-only list. The
 * parsing is kept apart from the dialog, which receives finished rows and knows nothing of the
 * line format.
 */
#include "reports/LogViewer.h"

#include "platform/Identity.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "reports/AuditLog.h"
#include "window/WriterRows.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

std::vector<TLogViewerRow> LogViewerRows(const TStrings& Lines, const std::string& UserName)
{
    std::vector<TLogViewerRow> rows;
    for (const std::string& line : Lines) {
        const TStrings f = AuditFields(line);
        // The number of fields decides the row: below two the line is dropped, exactly two give an
        // empty row, three or more give a filled one.
        if (f.size() < 2) continue;
        if (f.size() == 2) {
            rows.emplace_back();
            continue;
        }
        // A line with three fields names no author, so the given user name stands in; with four or
        // more the fourth is the author and further fields are ignored.
        rows.push_back({f[0], f[1], f[2], f.size() == 3 ? UserName : f[3]});
    }
    return rows;
}

TfrmDLGViewLog::TfrmDLGViewLog(const std::vector<TLogViewerRow>& Rows, QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("TfrmDLGViewLog"));
    setWindowTitle(QStringLiteral("View Log"));
    resize(760, 480);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Log Viewer"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    heading->setFont(f);
    layout->addWidget(heading);

    lvLog = new QTreeWidget(this);
    lvLog->setObjectName(QStringLiteral("lvLog"));
    lvLog->setRootIsDecorated(false);
    lvLog->setHeaderLabels({QStringLiteral("Time Stamp"), QStringLiteral("Type"), QStringLiteral("Details"),
                            QStringLiteral("Author")});
    lvLog->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    for (const TLogViewerRow& r : Rows) {
        auto* item = new TListRow(lvLog, {Q(r.TimeStamp), Q(r.Type), Q(r.Details), Q(r.Author)});
        item->setTextAlignment(1, Qt::AlignCenter);
    }
    // Has to follow the filling, since the widths are measured from the rows present.
    for (int c = 0; c < 4; ++c) lvLog->resizeColumnToContents(c);
    layout->addWidget(lvLog, 1);

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

void ShowLogViewer(const TStrings& Lines, QWidget* Parent)
{
    // The current user's name is looked up once, at opening, and applies to every line without an
    // author.
    TfrmDLGViewLog dlg(LogViewerRows(Lines, platform::userName()), Parent);
    platform::showModal(dlg, platform::ModalKind::Dialog, QStringLiteral("View Log"));
}
