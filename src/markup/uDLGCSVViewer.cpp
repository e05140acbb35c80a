/*
 * Shows a comma-separated file in an editable grid and writes the grid back as CSV or out as a
 * workbook. Loading reads and parses the text, works out how many leading rows fit under the cell
 * limit and fills the grid; both ways of writing start from cells(), which reads the grid and not
 * the parsed rows. FileName decides whether Save writes at once or asks for a name, and
 * CellsChanged decides whether Open asks before it replaces the cells. Code that fills the grid
 * raises filling_ around the work, so that its own item changes do not count as edits by hand.
 */
#include "markup/uDLGCSVViewer.h"

#include "core/FileFilters.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "window/WriterText.h"
#include "window/uWarning.h"
#include "markup/CsvTable.h"
#include "core/IncomingText.h"
#include "markup/SheetGrid.h"
#include "markup/XlsxWorkbook.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

namespace {

// The sheet New gives: columns A to Z and room to start typing; moving down adds rows.
constexpr int kNewRows = 100;
constexpr int kNewColumns = 26;

// Handles the waiting window events in the middle of a long fill. Slots can run inside this call,
// so the caller has to be in a state that bears it.
void pump() { QCoreApplication::processEvents(); }

// A long table fills without a round of window messages for every row.
constexpr std::size_t kRowsPerPump = 1000;

// The formatter is handed a 32-bit number, so a larger count is capped at 2,147,483,647 instead of
// wrapping round to a wrong one.
std::string thousands(std::size_t n)
{
    return FormatThousands(static_cast<std::int32_t>(std::min<std::size_t>(n, INT32_MAX)));
}

// Adds the extension only to a name without a suffix: "table" becomes "table.csv", while
// "table.txt" stays as it was typed.
QString withExtension(QString name, const QString& ext)
{
    if (QFileInfo(name).suffix().isEmpty())
        name += ext;
    return name;
}

} // namespace

// Builds the window as one column from top to bottom. Every widget is made with a parent, so Qt
// deletes them with the dialog and the raw pointers kept in the members need no clean-up.
TfrmDLGCSVViewer::TfrmDLGCSVViewer(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGCSVViewer"));
    setWindowTitle(QStringLiteral("Table Viewer"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setSizeGripEnabled(true);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);

    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("pnlHeading"));
    auto* bandRow = new QHBoxLayout(band);
    auto* icon = new QLabel(band);
    icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    auto* heading = new QLabel(QStringLiteral("CSV/Table Viewer"), band);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    heading->setFont(bold);
    heading->setStyleSheet(QStringLiteral("color: navy;"));
    bandRow->addWidget(icon);
    bandRow->addWidget(heading, 1);
    col->addWidget(band);

    tbMain = new QToolBar(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setIconSize(QSize(32, 32));
    tbMain->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    struct Def {
        const char* name;
        const char* caption;
        const char* keys;
        QStyle::StandardPixmap icon;
        void (TfrmDLGCSVViewer::*handler)();
    };
    // One row for each action: the object name that action() looks up, the caption, the shortcut,
    // the icon and the method to run. A new action needs a row here and a handler without
    // arguments.
    const Def defs[] = {
        {"actFileNew", "&New", "Ctrl+N", QStyle::SP_FileIcon, &TfrmDLGCSVViewer::actFileNewExecute},
        {"actFileOpen", "&Open", "Ctrl+O", QStyle::SP_DialogOpenButton, &TfrmDLGCSVViewer::actFileOpenExecute},
        {"actFileSave", "&Save", "Ctrl+S", QStyle::SP_DialogSaveButton, &TfrmDLGCSVViewer::actFileSaveExecute},
        {"actFileSaveAs", "Save &As...", "F12", QStyle::SP_DriveFDIcon, &TfrmDLGCSVViewer::actFileSaveAsExecute},
        {"actFileExport", "Export to...", "Ctrl+F12", QStyle::SP_ArrowRight, &TfrmDLGCSVViewer::actFileExportExecute},
    };
    for (const Def& d : defs) {
        auto* a = new QAction(style()->standardIcon(d.icon), QString::fromUtf8(d.caption), this);
        a->setObjectName(QLatin1String(d.name));
        a->setShortcut(QKeySequence(QLatin1String(d.keys)));
        // The signal carries a checked flag that the handlers do not take, so a lambda stands
        // between. It copies the method pointer, because the table of definitions ends with the
        // constructor.
        connect(a, &QAction::triggered, this, [this, h = d.handler] { (this->*h)(); });
        tbMain->addAction(a);
        // The dialog holds the action as well as the toolbar does, which ties the shortcut to the
        // whole window.
        addAction(a);
    }
    col->addWidget(tbMain);

    // Both members point to the same object: wsSheet is the plain table that other code sees,
    // grid_ gives this class the Reset that QTableWidget does not have.
    wsSheet = grid_ = new TSheetGrid(this);
    wsSheet->setObjectName(QStringLiteral("wsSheet"));
    wsSheet->setFont(QFont(QStringLiteral("Arial")));
    wsSheet->verticalHeader()->setDefaultSectionSize(22);
    wsSheet->verticalHeader()->setMinimumWidth(57);
    wsSheet->horizontalHeader()->setDefaultSectionSize(64);
    wsSheet->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: silver; }"));
    col->addWidget(wsSheet, 1);
    // The signal is sent for changes made by code as well as for typing, and filling_ is what
    // tells the two apart.
    connect(wsSheet, &QTableWidget::itemChanged, this, [this] {
        if (!filling_)
            CellsChanged = true;
    });

    pbar = new QProgressBar(this);
    pbar->setObjectName(QStringLiteral("pbar"));
    pbar->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: navy; }"));
    pbar->setTextVisible(false);
    pbar->hide();
    col->addWidget(pbar);
    sbStatus = new QStatusBar(this);
    sbStatus->setObjectName(QStringLiteral("sbStatus"));
    col->addWidget(sbStatus);
    resize(800, 560);
}

// Finds an action by its object name, such as "actFileSave"; the result is null when no action
// bears the name.
QAction* TfrmDLGCSVViewer::action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

std::vector<std::vector<std::string>> TfrmDLGCSVViewer::cells() const
{
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(wsSheet->rowCount()));
    for (int r = 0; r < wsSheet->rowCount(); ++r)
        for (int c = 0; c < wsSheet->columnCount(); ++c) {
            // A cell that was never set has no item and is read as an empty text, so each row gets
            // an entry for every column and the rows are equally long before the trimming.
            const QTableWidgetItem* item = wsSheet->item(r, c);
            rows[static_cast<std::size_t>(r)].push_back(item ? S(item->text()) : std::string());
        }
    // Without this a sheet fresh from New would be saved as 100 rows of 26 empty fields.
    TrimTableEnds(rows);
    return rows;
}

// The file is read before anything on the screen is touched, so one that cannot be read leaves the
// table, FileName and CellsChanged as they were.
void TfrmDLGCSVViewer::LoadCSVFile(const std::string& fileName)
{
    std::string why;
    const std::optional<std::string> text = ReadIncomingText(fileName, &why);
    if (!text) {
        ShowWarning("Quillaro", QFileInfo::exists(Q(fileName)) ? "That file cannot be loaded: " + why
                                                             : std::string("That file cannot be loaded, it doesn't exist!"));
        return;
    }
    pbar->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The calls of pump() below let mouse clicks through; with the toolbar off, none of its
    // buttons can start another action in a half-filled grid.
    tbMain->setEnabled(false);
    pump();
    FileName = fileName;
    const std::vector<TCsvRow> rows = ParseCSVText(*text);
    std::size_t widest = 0;
    for (const TCsvRow& fields : rows)
        widest = std::max(widest, fields.size());
    std::size_t shown = 0;
    std::size_t columns = 0;
    // Each row is tested with the width it would force on the whole grid. With a limit of 12 and
    // rows of 3, 3 and 5 fields the products are 1 x 3 = 3, 2 x 3 = 6 and 3 x 5 = 15, so the loop
    // stops with shown at 2 and columns at 3. The row that does not fit leaves columns alone.
    for (; shown < rows.size(); ++shown) {
        const std::size_t wider = std::max(columns, rows[shown].size());
        if ((shown + 1) * wider > MaxCells)
            break;
        columns = wider;
    }
    filling_ = true;
    wsSheet->setUpdatesEnabled(false);
    // The sheet is emptied of its rows and columns first (clear() keeps them) and is given its
    // rows while it has no column: at no moment does it hold the rows of the table before times
    // the columns of this one.
    grid_->Reset(static_cast<int>(shown), static_cast<int>(columns));
    // The index of the last row is the full mark; an empty table would give -1 and is held at 0.
    pbar->setMaximum(std::max(0, static_cast<int>(shown) - 1));
    for (std::size_t i = 0; i < shown; ++i) {
        // True for rows 0, 1000, 2000 and so on, so the bar is set and events are handled once
        // before the first row too.
        if (i % kRowsPerPump == 0) {
            pbar->setValue(static_cast<int>(i));
            pump();
        }
        const TCsvRow& fields = rows[i];
        // A row shorter than the widest one gets no items for the fields it lacks.
        for (std::size_t j = 0; j < fields.size(); ++j)
            wsSheet->setItem(static_cast<int>(i), static_cast<int>(j), new QTableWidgetItem(Q(fields[j])));
    }
    wsSheet->setUpdatesEnabled(true);
    filling_ = false;
    // Whatever was typed before the load has been replaced, so Open has nothing left to ask about.
    CellsChanged = false;
    QApplication::restoreOverrideCursor();
    pbar->setValue(0);
    pbar->hide();
    tbMain->setEnabled(true);
    sbStatus->showMessage(Q(fileName));
    pump();
    // Reached only when the cell limit ended the count early. With FileName emptied, the next Save
    // goes to Save As.
    if (shown < rows.size()) {
        // Saving the part shown over the file would lose the rest.
        FileName.clear();
        sbStatus->showMessage(Q(fileName + " - rows 1 to " + thousands(shown) + " of " + thousands(rows.size())));
        ShowWarning("Quillaro", "Only the first " + thousands(shown) + " of the " + thousands(rows.size()) +
                                    " rows of this table are shown: its widest row has " + thousands(widest) +
                                    " fields, and the whole table would need far more cells than the viewer holds (" +
                                    thousands(MaxCells) + ").\n\nSaving asks for a new file name, so " +
                                    fileName + " is not replaced by the part shown.");
    }
}

// The name becomes the current one before the write is tried and stays so after a failure, so the
// next Save tries the same file again.
bool TfrmDLGCSVViewer::SaveCSVFile(const std::string& fileName)
{
    FileName = fileName;
    QString reason;
    const bool ok = platform::writeFileWhole(Q(fileName), FormatCSVText(cells()), reason);
    // A failed save must not look like a saved table.
    if (!ok)
        ShowWarning("Quillaro", "The table could not be saved to:\n\r" + fileName + "\n\r" + S(reason));
    else
        CellsChanged = false;
    return ok;
}

void TfrmDLGCSVViewer::actFileNewExecute()
{
    // Unlike Open, this asks even when no cell has been changed.
    if (Ask("Are you sure?") == 7)
        return;
    filling_ = true;
    grid_->Reset(kNewRows, kNewColumns);
    filling_ = false;
    CellsChanged = false;
    // Without this the next Save would write the new table over the file that was open before.
    FileName.clear();
    sbStatus->clearMessage(); // it named the file the table came from
}

void TfrmDLGCSVViewer::actFileOpenExecute()
{
    // The opened file replaces the cells typed into the sheet; only Yes lets them go.
    if (CellsChanged && Ask("Are you sure?") != TfrmAsk::ResultYes)
        return;
    const QString name = platform::chooseOpenFile(this, QStringLiteral("Open"), QString(),
                                                  ToQtFileFilter("Comma Serperated Values|*.csv"));
    if (!name.isEmpty())
        LoadCSVFile(S(name));
}

// A name of nothing but spaces counts as none. FileName is empty after New and after a load that
// was cut short, so both of these end in Save As.
void TfrmDLGCSVViewer::actFileSaveExecute()
{
    if (!S(Q(FileName).trimmed()).empty())
        SaveCSVFile(FileName);
    else
        actFileSaveAsExecute();
}

void TfrmDLGCSVViewer::actFileSaveAsExecute()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString name = platform::chooseSaveFile(this, QStringLiteral("Save As"), Q(FileName),
                                                  ToQtFileFilter("Comma Serperated Values|*.csv"));
    // An empty name means that no file was chosen, and then nothing is written and FileName stays.
    if (!name.isEmpty())
        SaveCSVFile(S(withExtension(name, QStringLiteral(".csv"))));
    QApplication::restoreOverrideCursor();
}

// Writes the same cells as Save but leaves FileName and CellsChanged alone: the workbook is a
// copy, and the table still counts as unsaved.
void TfrmDLGCSVViewer::actFileExportExecute()
{
    const QString name = platform::chooseSaveFile(this, QStringLiteral("Export to"), QString(),
                                                  ToQtFileFilter("Excel Spreadsheet|*.xlsx"));
    if (name.isEmpty())
        return;
    const std::string target = S(withExtension(name, QStringLiteral(".xlsx")));
    std::string error;
    if (!WriteXlsxWorkbook(target, cells(), error))
        ShowWarning("Quillaro", error + "\n\r" + target);
}

// The file is loaded before the dialog is shown, so a warning about it comes first. A file that
// cannot be read does not stop the viewer from opening; its grid is then empty.
void ShowCSVFile(const std::string& caption, const std::string& fileName, QWidget* parent)
{
    TfrmDLGCSVViewer dlg(parent);
    ShowWriterTitle(dlg, Q(caption));
    dlg.LoadCSVFile(fileName);
    platform::showModal(dlg);
}
