#pragma once
// The table viewer: a comma-separated file as an editable grid, saved back as CSV or exported
// as a spreadsheet workbook.
#include <QDialog>

#include <cstddef>
#include <string>
#include <vector>

class QAction;
class QProgressBar;
class QStatusBar;
class QTableWidget;
class QToolBar;
class TSheetGrid;

class TfrmDLGCSVViewer : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGCSVViewer(QWidget* parent = nullptr);

    // Fills the grid from the file; a missing file is reported and changes nothing.
    void LoadCSVFile(const std::string& fileName);
    // Writes every grid row and makes the file the current one; false when it could not be written.
    bool SaveCSVFile(const std::string& fileName);

    void actFileNewExecute();
    void actFileOpenExecute();
    void actFileSaveExecute();
    void actFileSaveAsExecute();
    void actFileExportExecute();

    QAction* action(const char* name) const;
    // The texts the cells show, row by row, without the empty rows and columns at the ends.
    std::vector<std::vector<std::string>> cells() const;

    QToolBar* tbMain = nullptr;
    QTableWidget* wsSheet = nullptr;
    QProgressBar* pbar = nullptr;
    QStatusBar* sbStatus = nullptr;
    std::string FileName;
    // Cells changed by hand since the table was loaded, saved or started anew; Open asks before
    // it replaces them.
    bool CellsChanged = false;

    // The sheet keeps a slot for every cell of its rows times its widest row, so a file of a few
    // kilobytes can ask for gigabytes (one line of 25,000 commas over 25,000 short lines). A table
    // larger than this shows the leading rows that fit; whatever was open before never counts.
    static constexpr std::size_t DefaultMaxCells = 1'000'000;
    std::size_t MaxCells = DefaultMaxCells;

private:
    TSheetGrid* grid_ = nullptr; // wsSheet
    bool filling_ = false;       // a file or New is filling the cells: no change by hand
};

// Shows the file in the viewer, modally, under the given caption.
void ShowCSVFile(const std::string& caption, const std::string& fileName, QWidget* parent = nullptr);
