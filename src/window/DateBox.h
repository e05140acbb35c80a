#pragma once
// The date box of every window. A writer types a date field by field, and the box checks the
// fields as they come: typing 29 February 2024 over a box that shows 2026 has, for a moment, the
// day and month of the new date with the year still shown, 29/02/2026, which is no date. A plain
// date box shortens the day to 28 there, and the year typed next makes that 28/02/2024. This box
// keeps the day as typed until the fields after it are typed too; a date that is still none when
// the writer leaves the box is shortened then, so the box shows what it holds.
//
// A box that may be empty shows its special value at its minimum date; a field typed alone there
// falls below the minimum, so typing into the empty box starts from today's date.
#include <QDateEdit>

class QKeyEvent;

class TDateBox : public QDateEdit {
public:
    // Shows dates in the short-date format of documents; a caller may set another numeric format.
    explicit TDateBox(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;
};
