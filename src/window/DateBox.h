#pragma once
// The date box of every window. A writer types a date field by field, and the box checks the
// fields as they come: typing 29 February 2024 over a box that shows 2026 has, for a moment, the
// day and month of the new date with the year still shown, 29/02/2026, which is no date. A plain
// date box shortens the day to 28 there, and the year typed next makes that 28/02/2024. This box
// keeps the day as typed until the fields after it are typed too; a date that is still none when
// the writer leaves the box is shortened then, so the box shows what it holds.
//
// Every box takes every date a date box can show, 1 January 100 to 31 December 9999, so that the
// dates of a historical novel (1066, 1605, the days before September 1752) are shown and kept as
// they are; the range is the box's own and no window sets another. A date read from a document
// that no box can show (a year before 100) is held: the box shows blank and value() gives the
// date read back until the box is set, so the text it was stored as is kept.
//
// A box that may be empty, or holds a date it cannot show, shows blank at its first date; a field
// typed alone there falls below the first date, so typing into the blank box starts from today.
#include <QDateEdit>

#include <optional>
#include <string>
#include <vector>

class QKeyEvent;

class TDateBox : public QDateEdit {
public:
    // Shows dates in the short-date format of documents; a caller may set another numeric format.
    explicit TDateBox(QWidget* parent = nullptr);

    // The first and the last date any box shows.
    static QDate firstDate();
    static QDate lastDate();

    // Lets the box stand for no date: it shows blank at its first date.
    void allowEmpty();
    bool isEmpty() const;
    void setEmpty();

    // Shows `date`, a date read from a document. A date the box cannot show (outside the dates it
    // shows, or its first date where that stands for no date) is held, the box blank, until the
    // box is set to another date: false then, for the caller to say so.
    bool showDate(const QDate& date);
    // The date the box stands for: the date held, else the date shown.
    QDate value() const;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The range is the box's own: hidden so that no window narrows it.
    using QDateEdit::clearMaximumDate;
    using QDateEdit::clearMaximumDateTime;
    using QDateEdit::clearMinimumDate;
    using QDateEdit::clearMinimumDateTime;
    using QDateEdit::setDateRange;
    using QDateEdit::setDateTimeRange;
    using QDateEdit::setMaximumDate;
    using QDateEdit::setMaximumDateTime;
    using QDateEdit::setMinimumDate;
    using QDateEdit::setMinimumDateTime;

    // Back to showing the date held, the blank kept only for a box that may be empty.
    void release();

    bool emptyAllowed_ = false;
    std::optional<QDate> held_;
};

// What the writer is told where dates read from a document could not be shown: `whose` names
// them ("The story dates of \"Chapter 1\""), `texts` are the dates as stored.
std::string DatesNotShownMessage(const std::string& whose, const std::vector<std::string>& texts);
