#pragma once
// The table viewer's grid: cells to type into under column headings A, B, C and row numbers;
// Enter moves down, moving past the last row adds a row, and formulas typed into cells
// ("=A1+B1") show their results.
#include <QTableWidget>

class TSheetGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TSheetGrid(QWidget* parent = nullptr);
    ~TSheetGrid() override;

    // A formula cell keeps its formula under this role; its text is the result.
    static constexpr int FormulaRole = Qt::UserRole + 1;

    // What was typed into the cell: a formula cell's formula, any other cell's text.
    QString Entry(int row, int column) const;
    // Puts typed text into a cell: "=" with an expression the grid reads makes it a formula
    // cell, any other text a plain one; then every formula is calculated again.
    void SetEntry(int row, int column, const QString& text);
    // Calculates every formula cell again from the entries. Cells filled otherwise (a loaded
    // file) are plain values, whatever they start with.
    void Recalculate();
    // An empty sheet of that size.
    void Reset(int rows, int columns);
    // The current cell one row down, on the same column; past the last row a row is added.
    void MoveDown();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void labelColumns();
};
