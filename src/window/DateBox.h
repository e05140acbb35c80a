#pragma once
// The date box of every window. A writer types a date field by field, and the box checks the
// fields as they come: typing 29 February 2024 over a box that shows 2026 has, for a moment, the
// day and month of the new date with the year still shown, 29/02/2026, which is no date. A plain
// date box shortens the day to 28 there, and the year typed next makes that 28/02/2024. This box
// keeps the day as typed until the fields after it are typed too.
//
// A date is typed as it is written: digit by digit, the separators typed or not. A plain date box
// moves on to the next field by itself once a field is full, and then takes the separator typed
// after it for a move past the field it has just entered: "12.03.1605" became 12.12.0316. Here the
// separator after a full field is the one the box has already passed. A date pasted whole, in the
// box's order and separators (or its digits alone), is the date the box takes, whichever field was
// chosen.
//
// What the box cannot take is refused where the writer sees it, never kept changed: a text that is
// no date (31.04.2026, a field left short, a year before 100) when the writer leaves the box or
// presses Enter, or a pasted one at once, is said, and the box goes back to what it stood for
// before.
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

class QContextMenuEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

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
    // shows, an invalid one, or its first date where that stands for no date) is held, the box
    // blank, until the box is set to another date: false then, for the caller to say so.
    bool showDate(const QDate& date);
    // The date the box stands for: the date held, else the date shown; while the text being typed
    // is no date the box takes, the date it stood for before.
    QDate value() const;
    // Whether the box shows the date it stands for: neither blank nor holding a date it cannot show.
    bool showsItsDate() const;
    // The date a calendar opened from the box starts at: the date shown, else today.
    QDate calendarStart() const;

    // Takes `text` as the writer's paste: a whole date is the date the box takes, digits alone go
    // into the field chosen as typed; anything else is refused and said.
    void paste(const QString& text);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void stepBy(int steps) override;
    bool focusNextPrevChild(bool next) override;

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

    // What the box stands for, kept as the writer starts editing, for a refusal to go back to.
    struct TStanding {
        bool empty = false;
        QDate date;
        std::optional<QDate> held;
    };
    TStanding standing() const;
    void standFor(const TStanding& s);

    // Back to showing the date held, the blank kept only for a box that may be empty.
    void release();
    // Whether the box may stand for `date` when the writer gives it.
    bool takes(const QDate& date) const;
    // The text shown, read as the date the box then stands for (set when the box holds another
    // meanwhile), or refused: said, and the box back to what it stood for as editing began.
    bool takeText();
    void refuse(const QString& text);

    // The digits typed into a field are set by the box itself. A plain date box judges a field
    // against the date it shows and moves on by itself once no further digit fits that month: a 3
    // typed as the day over February ended the day, and "31.05.2025" became 03.01.0520. Here a
    // field ends when it holds all its digits, when no further digit makes a day or month of any
    // date, or at the separator after it; the date as a whole is judged when the box is left.
    // False where the box shows no fields to type into, for the plain box to take the key.
    bool typeDigit(QChar digit);
    // The separator after the field being typed ends it short: false if `c` is not that separator.
    bool endFieldAt(QChar c);
    // Field `index` typed whole, the box to show `shown`: the date it reads is the date held, if
    // the box takes it, and the next field is chosen, `separatorLeft` still to be passed over.
    void fieldTyped(int index, const QString& shown, const QString& separatorLeft);
    // Shows `text` as typed, `size` characters from `from` selected (none: the caret there), with
    // nothing the plain box does on a change of its text or caret: it would read the date anew and
    // cut a day the month shown has not.
    void showTyped(const QString& text, qsizetype from, qsizetype size);
    void endTyping();
    // Whether the box shows a text typed that is not the date it holds (a day the month shown has
    // not, a field short): the plain box, moving between fields, would read it anew and cut it.
    bool showsTyped() const;
    // The field the writer is at: the one being typed, else the one at the caret.
    int fieldAtCaret() const;
    // Moves between the fields of a text typed, or leaves the box, as the plain box would, or
    // takes the text before stepping: false for a key the plain box may take as it is.
    bool moveInTyped(QKeyEvent* event);
    // A text typed that reads as a date the box takes is held, the field at the caret chosen:
    // false where it is no such date.
    bool holdTyped();
    void chooseField(int index);

    bool emptyAllowed_ = false;
    std::optional<QDate> held_;
    TStanding before_;
    // Above 0 while the writer's keys or paste set the date: what a refusal goes back to stays.
    int editing_ = 0;
    // The rest of the separator before the field the box has just moved to, which the writer may
    // still type: typed, it is passed over.
    QString separatorLeft_;
    // The box was entered or clicked and nothing typed since: the first character typed starts at
    // a whole field, not where the caret happens to stand in it.
    bool editStarts_ = false;
    // The field being typed (-1: none) and its digits so far.
    int typingField_ = -1;
    QString typedDigits_;
    // Above 0 while the box shows a text of its own making, which the checks of the plain box
    // leave as it is.
    int composing_ = 0;
};

// What the writer is told where dates read from a document could not be shown: `whose` names
// them ("The story dates of \"Chapter 1\""), `texts` are the dates as stored.
std::string DatesNotShownMessage(const std::string& whose, const std::vector<std::string>& texts);
