/*
 * Keeps a table whose formula cells hold two things: the typed formula under FormulaRole and the
 * calculated result as the cell's text. An edit starts with the delegate filling its line editor
 * from Entry and ends in SetEntry, which stores the text and has Recalculate write the results
 * back into the formula cells. Enter reaches MoveDown by two paths, the delegate's event filter
 * while an editor is open and keyPressEvent otherwise. Column headings are rebuilt whenever the
 * model reports inserted columns or a reset.
 */
#include "markup/SheetGrid.h"

#include "core/SheetFormula.h"
#include "platform/Str.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <algorithm>
#include <vector>

namespace {

bool isEnter(const QKeyEvent* e)
{
    // The keypad's Enter carries KeypadModifier, so that bit is masked out; with Shift, Ctrl or
    // Alt held the key does not count.
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Edits a cell's entry, not its shown result, and ends the edit with Enter by moving down.
class TSheetDelegate : public QStyledItemDelegate {
public:
    explicit TSheetDelegate(TSheetGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setText(grid_->Entry(index.row(), index.column()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            grid_->SetEntry(index.row(), index.column(), edit->text());
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
            // The commit comes first because it reads the text from the editor that the next line
            // closes. NoHint keeps the view from choosing another cell, which leaves the move to
            // MoveDown.
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            grid_->MoveDown();
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TSheetGrid* grid_;
};

} // namespace

TSheetGrid::TSheetGrid(QWidget* parent) : QTableWidget(parent)
{
    // The view does not own its delegate; being the grid's child is what gets it deleted.
    setItemDelegate(new TSheetDelegate(this));
    connect(model(), &QAbstractItemModel::columnsInserted, this, [this] { labelColumns(); });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { labelColumns(); });
}

// The table empties its model while it is destroyed; by then this part of the grid is gone, and
// labelling the columns would run on a half-destroyed object and leave header items behind.
TSheetGrid::~TSheetGrid() { disconnect(model(), nullptr, this, nullptr); }

QString TSheetGrid::Entry(int row, int column) const
{
    const QTableWidgetItem* it = item(row, column);
    if (!it)
        return {};
    const QVariant formula = it->data(FormulaRole);
    return formula.isValid() ? formula.toString() : it->text();
}

void TSheetGrid::SetEntry(int row, int column, const QString& text)
{
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, column, it);
    }
    // An invalid QVariant clears the formula of a cell that now holds plain text; otherwise Entry
    // would go on returning the old formula.
    it->setData(FormulaRole, IsSheetFormula(S(text)) ? QVariant(text) : QVariant());
    it->setText(text);
    // Other formulas may read this cell, whatever it holds now.
    Recalculate();
}

void TSheetGrid::Recalculate()
{
    std::vector<QTableWidgetItem*> formulas;
    int usedRows = 0, usedColumns = 0;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c)) {
                const bool formula = it->data(FormulaRole).isValid();
                if (formula)
                    formulas.push_back(it);
                // A formula counts as used even while its text is empty. With B3 the only filled
                // cell (r = 2, c = 1), the used area is 3 rows by 2 columns.
                if (formula || !it->text().isEmpty()) {
                    usedRows = std::max(usedRows, r + 1);
                    usedColumns = std::max(usedColumns, c + 1);
                }
            }
    if (formulas.empty())
        return;
    // The calculator reads formulas from their role, not from the shown text, so results written
    // in the loop below do not change its input. Cells outside the grid or without an item read as
    // empty entries.
    TSheetCalculator calculator(
        [this](int row, int column) {
            const QTableWidgetItem* it = row < rowCount() && column < columnCount() ? item(row, column) : nullptr;
            if (!it)
                return TSheetEntry{};
            const QVariant formula = it->data(FormulaRole);
            return formula.isValid() ? TSheetEntry{S(formula.toString()), true} : TSheetEntry{S(it->text()), false};
        },
        usedRows, usedColumns);
    for (QTableWidgetItem* it : formulas)
        it->setText(Q(calculator.Shown(it->row(), it->column())));
}

void TSheetGrid::Reset(int rows, int columns)
{
    clear();
    setRowCount(0);
    // Going through zero makes the new count an insertion even when the size stays the same, so
    // the headings are labelled again.
    setColumnCount(0);
    setRowCount(rows);
    setColumnCount(columns);
    if (rows > 0 && columns > 0)
        setCurrentCell(0, 0);
}

void TSheetGrid::MoveDown()
{
    if (columnCount() == 0)
        return;
    // Without a current cell currentRow() is -1, so the move goes to row 0. From row 2 of 3, next
    // is 3 and the table grows to 4 rows.
    const int next = currentRow() + 1;
    if (next >= rowCount())
        setRowCount(next + 1);
    setCurrentCell(next, std::max(currentColumn(), 0));
}

void TSheetGrid::keyPressEvent(QKeyEvent* event)
{
    const bool down = event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier;
    // Down is taken over only on the last row, where a row must be added; elsewhere the base class
    // moves the cell.
    if (state() != EditingState && (isEnter(event) || (down && currentRow() == rowCount() - 1))) {
        MoveDown();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TSheetGrid::labelColumns()
{
    QStringList names;
    for (int c = 0; c < columnCount(); ++c)
        names << Q(SheetColumnName(c));
    setHorizontalHeaderLabels(names);
}
