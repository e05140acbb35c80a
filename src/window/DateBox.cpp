#include "window/DateBox.h"

#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "window/uWarning.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDate>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>

namespace {

struct TDateFields {
    int day = -1;
    int month = -1;
    int year = -1;
};

bool isFieldLetter(QChar c) { return c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y'); }

// The most digits a field holds: two for a day or a month, four for a year.
int mostDigits(QChar letter) { return letter == QLatin1Char('y') ? 4 : 2; }

struct TField {
    QChar letter;       // d, M or y
    int letters = 0;    // as many as the format gives it: one shows the number without a leading zero
    qsizetype at = 0;   // where its digits stand in the text
    qsizetype size = 0; // how many: none in a field emptied
};

// The fields of `text` shown in the numeric `format` (runs of d, M and y, anything else standing
// as it is), in the format's order: where each stands and how many digits it holds, in any
// script's decimal digits (a box shows the locale's). False when the text does not follow the
// format or the format holds more than numbers.
bool splitFields(const QString& text, const QString& format, std::vector<TField>& out)
{
    std::vector<TField> fields;
    qsizetype at = 0;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (isFieldLetter(c)) {
            TField field{c};
            while (i < format.size() && format[i] == c) {
                ++i;
                ++field.letters;
            }
            if (field.letters > mostDigits(c))
                return false; // a weekday or month name
            if (std::any_of(fields.begin(), fields.end(), [c](const TField& f) { return f.letter == c; }))
                return false;
            field.at = at;
            while (at < text.size() && at - field.at < mostDigits(c) && text[at].isDigit())
                ++at;
            field.size = at - field.at;
            fields.push_back(field);
        } else if (c.isLetter() || c == QLatin1Char('\'')) {
            return false;
        } else {
            if (at >= text.size() || text[at] != c)
                return false;
            ++at;
            ++i;
        }
    }
    if (at != text.size() || fields.size() != 3)
        return false;
    out = std::move(fields);
    return true;
}

// `number` (ASCII digits) in the digits `locale` shows dates in.
QString inDigitsOf(const QLocale& locale, const QString& number)
{
    QString shown;
    for (const QChar c : number)
        shown += locale.toString(c.digitValue());
    return shown;
}

// The field at `pos` of the text: the one it stands in or just after, else the next one.
int fieldAt(const std::vector<TField>& fields, qsizetype pos)
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (pos <= fields[i].at + fields[i].size)
            return int(i);
    return int(fields.size()) - 1;
}

// The day, month and year of `text` shown in the numeric `format`, whether or not they make a
// date. False when a field is empty or the text does not follow the format (splitFields).
bool readFields(const QString& text, const QString& format, TDateFields& out)
{
    std::vector<TField> fields;
    if (!splitFields(text, format, fields))
        return false;
    TDateFields f;
    for (const TField& field : fields) {
        if (field.size == 0)
            return false;
        int value = 0;
        for (qsizetype at = field.at; at < field.at + field.size; ++at)
            value = value * 10 + text[at].digitValue();
        (field.letter == QLatin1Char('y') ? f.year : field.letter == QLatin1Char('d') ? f.day : f.month) = value;
    }
    out = f;
    return true;
}

// A date given as its digits alone, eight of them: two for the day and the month, four for the
// year, in the order of `format`.
bool readDigits(const QString& text, const QString& format, TDateFields& out)
{
    if (text.size() != 8 || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    TDateFields f;
    qsizetype at = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (!isFieldLetter(c) || (i > 0 && format[i - 1] == c))
            continue;
        const bool isYear = c == QLatin1Char('y');
        int& field = isYear ? f.year : (c == QLatin1Char('d') ? f.day : f.month);
        if (field >= 0)
            return false;
        field = 0;
        for (qsizetype end = at + (isYear ? 4 : 2); at < end; ++at)
            field = field * 10 + text[at].digitValue();
    }
    if (f.day < 0 || f.month < 0 || f.year < 0)
        return false;
    out = f;
    return true;
}

// The text of `format` that stands before its field `index` (0 the first), after the field before.
QString separatorBefore(const QString& format, int index)
{
    QString between;
    int field = -1;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (!isFieldLetter(c)) {
            between += c;
            continue;
        }
        if (i > 0 && format[i - 1] == c)
            continue;
        if (++field == index)
            return between;
        between.clear();
    }
    return {};
}

// Whether `checked` is `typed` with only its day cut to the last of the month: a day that fits
// other months, typed before the month or year that will make it fit.
bool onlyTheDayWasCut(const QString& typed, const QString& checked, const QString& format)
{
    TDateFields t, c;
    if (!readFields(typed, format, t) || !readFields(checked, format, c))
        return false;
    if (t.month != c.month || t.year != c.year || t.day <= c.day || t.day > 31 || t.month < 1 || t.month > 12)
        return false;
    return c.day == QDate(c.year, c.month, 1).daysInMonth();
}

bool isDigitKey(const QString& typed) { return typed.size() == 1 && typed.front().isDigit(); }

// A key the program sends for a character of a paste, as the keyboard would.
void sendCharacter(QWidget& to, QChar c)
{
    const int key = c.digitValue() >= 0 && c.unicode() < 128 ? Qt::Key_0 + c.digitValue() : Qt::Key_unknown;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(&to, &press);
}

} // namespace

TDateBox::TDateBox(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(platform::shortDateFormat().format());
    setDateRange(firstDate(), lastDate());
    // Any date set, by the writer or by a command, is what the box stands for from then on; one
    // a command sets is what a refused edit goes back to.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        release();
        if (!editing_)
            before_ = standing();
    });
    // The selection pasted by the middle button is a paste too.
    lineEdit()->installEventFilter(this);
    before_ = standing();
}

// The widest range a date box takes.
QDate TDateBox::firstDate() { return QDate(100, 1, 1); }

QDate TDateBox::lastDate() { return QDate(9999, 12, 31); }

void TDateBox::allowEmpty()
{
    emptyAllowed_ = true;
    setSpecialValueText(QStringLiteral(" "));
    before_ = standing();
}

bool TDateBox::isEmpty() const { return emptyAllowed_ && !held_ && date() == minimumDate(); }

void TDateBox::setEmpty()
{
    release();
    setDate(minimumDate());
    before_ = standing();
}

bool TDateBox::showDate(const QDate& date)
{
    release();
    const QDate first = emptyAllowed_ ? minimumDate().addDays(1) : minimumDate();
    const bool shown = date.isValid() && date >= first && date <= maximumDate();
    if (shown) {
        setDate(date);
    } else {
        setSpecialValueText(QStringLiteral(" "));
        setDate(minimumDate());
        held_ = date;
    }
    before_ = standing();
    return shown;
}

QDate TDateBox::value() const
{
    if (held_)
        return *held_;
    const QString shown = text();
    if (shown == textFromDateTime(dateTime()))
        return date();
    if (TDateFields f; readFields(shown, displayFormat(), f))
        if (const QDate typed(f.year, f.month, f.day); takes(typed))
            return typed;
    return before_.held ? *before_.held : before_.date;
}

bool TDateBox::showsItsDate() const { return !held_ && !isEmpty(); }

QDate TDateBox::calendarStart() const
{
    return showsItsDate() ? date() : qBound(minimumDate(), platform::clock().today(), maximumDate());
}

void TDateBox::release()
{
    if (!held_)
        return;
    held_.reset();
    if (!emptyAllowed_)
        setSpecialValueText(QString());
}

TDateBox::TStanding TDateBox::standing() const { return {isEmpty(), date(), held_}; }

void TDateBox::standFor(const TStanding& s)
{
    ++editing_;
    if (s.held)
        showDate(*s.held);
    else if (s.empty)
        setEmpty();
    else
        setDate(s.date);
    --editing_;
    before_ = s;
}

bool TDateBox::takes(const QDate& date) const
{
    return date.isValid() && date >= minimumDate() && date <= maximumDate() && !(emptyAllowed_ && date == minimumDate());
}

bool TDateBox::takeText()
{
    const QString shown = text();
    bool taken = false;
    if (!specialValueText().isEmpty() && shown == specialValueText() && date() == minimumDate()) {
        taken = true; // blank, as it was
    } else if (shown.trimmed().isEmpty()) {
        // Cleared: no date, where the box may stand for none.
        if (emptyAllowed_) {
            setEmpty();
            taken = true;
        }
    } else if (TDateFields f; readFields(shown, displayFormat(), f)) {
        if (const QDate typed(f.year, f.month, f.day); takes(typed)) {
            // A field left short of its digits (a year of three) holds the date it was before.
            if (typed != date())
                setDate(typed);
            taken = true;
        }
    }
    if (!taken) {
        refuse(shown);
        return false;
    }
    before_ = standing();
    return true;
}

void TDateBox::refuse(const QString& text)
{
    // Back first, so that the box shows what it keeps while the writer reads why.
    standFor(before_);
    const auto shown = [this](const QDate& date) { return S(locale().toString(date, displayFormat())); };
    ShowWarning("Quillaro", "\"" + S(text.trimmed()) + "\" is no date this box takes. It takes a date from " +
                                shown(firstDate()) + " to " + shown(lastDate()) + ", written as today's is: " +
                                shown(platform::clock().today()) + ". The box keeps what it held before.");
}

void TDateBox::paste(const QString& pasted)
{
    separatorLeft_.clear();
    endTyping();
    if (isReadOnly())
        return;
    const QString text = pasted.trimmed();
    if (TDateFields f; readFields(text, displayFormat(), f) || readDigits(text, displayFormat(), f)) {
        const QDate date(f.year, f.month, f.day);
        if (!takes(date)) {
            refuse(text);
            return;
        }
        ++editing_;
        setDate(date);
        --editing_;
        return;
    }
    // A number for the field chosen goes in as typed, digit by digit.
    if (!text.isEmpty() && text.size() <= 4 && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) {
        for (const QChar c : text)
            sendCharacter(*this, c);
        return;
    }
    refuse(text);
}

bool TDateBox::typeDigit(QChar digit)
{
    std::vector<TField> fields;
    if (isReadOnly() || !splitFields(text(), displayFormat(), fields))
        return false;
    if (typingField_ < 0) {
        typingField_ = showsTyped() ? fieldAt(fields, lineEdit()->hasSelectedText() ? lineEdit()->selectionStart()
                                                                                     : lineEdit()->cursorPosition())
                                    : currentSectionIndex();
        typedDigits_.clear();
    }
    if (typingField_ < 0 || typingField_ >= int(fields.size()))
        return false;
    const TField& field = fields[typingField_];
    const QString digits = typedDigits_ + QChar(u'0' + digit.digitValue());
    const int value = digits.toInt();
    const int most = field.letter == QLatin1Char('d') ? 31 : field.letter == QLatin1Char('M') ? 12 : 9999;
    // No day or month has it: the key is not taken, as in any date box.
    if (value > most || (field.letter != QLatin1Char('y') && digits.size() == mostDigits(field.letter) && value == 0))
        return true;
    typedDigits_ = digits;
    const bool whole = digits.size() == mostDigits(field.letter) || value * 10 > most;
    const QString number = whole ? QString::number(value).rightJustified(field.letters, QLatin1Char('0')) : digits;
    const QString shown = text().left(field.at) + inDigitsOf(locale(), number) + text().mid(field.at + field.size);
    if (whole)
        fieldTyped(typingField_, shown, separatorBefore(displayFormat(), typingField_ + 1));
    else
        showTyped(shown, field.at + digits.size(), 0);
    return true;
}

bool TDateBox::endFieldAt(QChar c)
{
    if (typingField_ < 0 || typedDigits_.isEmpty() || typingField_ + 1 >= sectionCount())
        return false;
    const QString separator = separatorBefore(displayFormat(), typingField_ + 1);
    std::vector<TField> fields;
    if (separator.isEmpty() || separator.front() != c || !splitFields(text(), displayFormat(), fields))
        return false;
    const TField& field = fields[typingField_];
    const QString number = QString::number(typedDigits_.toInt()).rightJustified(field.letters, QLatin1Char('0'));
    fieldTyped(typingField_, text().left(field.at) + inDigitsOf(locale(), number) + text().mid(field.at + field.size),
               separator.mid(1));
    return true;
}

void TDateBox::fieldTyped(int index, const QString& shown, const QString& separatorLeft)
{
    typedDigits_.clear();
    const int next = index + 1 < sectionCount() ? index + 1 : -1;
    typingField_ = next;
    separatorLeft_ = next >= 0 ? separatorLeft : QString();
    if (TDateFields f; readFields(shown, displayFormat(), f) && takes(QDate(f.year, f.month, f.day))) {
        // A date: held, and shown as the box writes it, which is the text typed.
        setDate(QDate(f.year, f.month, f.day));
        if (next >= 0)
            setSelectedSection(sectionAt(next));
        return;
    }
    std::vector<TField> fields;
    if (next >= 0 && splitFields(shown, displayFormat(), fields))
        showTyped(shown, fields[next].at, fields[next].size);
    else
        showTyped(shown, shown.size(), 0);
}

void TDateBox::showTyped(const QString& text, qsizetype from, qsizetype size)
{
    QLineEdit* line = lineEdit();
    const QSignalBlocker quiet(line);
    ++composing_;
    line->setText(text);
    if (size > 0)
        line->setSelection(int(from), int(size));
    else
        line->setCursorPosition(int(from));
    --composing_;
}

void TDateBox::endTyping()
{
    typingField_ = -1;
    typedDigits_.clear();
}

bool TDateBox::showsTyped() const
{
    const QString shown = text();
    if (!specialValueText().isEmpty() && shown == specialValueText())
        return false;
    return shown != textFromDateTime(dateTime());
}

int TDateBox::fieldAtCaret() const
{
    std::vector<TField> fields;
    if (!splitFields(text(), displayFormat(), fields))
        return -1;
    if (typingField_ >= 0)
        return typingField_;
    const QLineEdit* line = lineEdit();
    return fieldAt(fields, line->hasSelectedText() ? line->selectionStart() : line->cursorPosition());
}

void TDateBox::chooseField(int index)
{
    std::vector<TField> fields;
    if (index < 0 || !splitFields(text(), displayFormat(), fields) || index >= int(fields.size()))
        return;
    showTyped(text(), fields[index].at, fields[index].size);
    typingField_ = index;
    typedDigits_.clear();
    separatorLeft_.clear();
}

bool TDateBox::holdTyped()
{
    const int at = fieldAtCaret();
    TDateFields f;
    if (at < 0 || !readFields(text(), displayFormat(), f) || !takes(QDate(f.year, f.month, f.day)))
        return false;
    endTyping();
    setDate(QDate(f.year, f.month, f.day));
    setSelectedSection(sectionAt(at));
    return true;
}

bool TDateBox::focusNextPrevChild(bool next)
{
    if (showsTyped() && !isReadOnly() && !holdTyped()) {
        const int at = fieldAtCaret();
        if (at >= 0 && (next ? at < sectionCount() - 1 : at > 0)) {
            chooseField(at + (next ? 1 : -1));
            return true;
        }
        endTyping();
        return QWidget::focusNextPrevChild(next);
    }
    endTyping();
    return QDateEdit::focusNextPrevChild(next);
}

bool TDateBox::moveInTyped(QKeyEvent* event)
{
    const int at = fieldAtCaret();
    // A date: held, for the plain box to take the key from there.
    if (at < 0 || holdTyped())
        return false;
    const int last = sectionCount() - 1;
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::ControlModifier));
    if (!plain)
        return false;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        chooseField(qBound(0, at + (event->key() == Qt::Key_Right ? 1 : -1), last));
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        chooseField(event->key() == Qt::Key_Home ? 0 : last);
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        // The field is emptied, to be typed anew.
        std::vector<TField> fields;
        splitFields(text(), displayFormat(), fields);
        showTyped(text().left(fields[at].at) + text().mid(fields[at].at + fields[at].size), fields[at].at, 0);
        typingField_ = at;
        typedDigits_.clear();
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Stepped from the date it holds, the box would drop the text typed unsaid: it is taken,
        // or refused and said, first.
        endTyping();
        takeText();
        return true;
    default:
        return false;
    }
}

void TDateBox::stepBy(int steps)
{
    endTyping();
    QDateEdit::stepBy(steps);
}

QValidator::State TDateBox::validate(QString& input, int& pos) const
{
    if (composing_)
        return QValidator::Intermediate;
    QString checked = input;
    int at = pos;
    const QValidator::State state = QDateEdit::validate(checked, at);
    // The text keeps the typed day; the date held meanwhile is the shortened one, and leaving the
    // box refuses it when the rest of the date never made the day fit.
    if (state == QValidator::Acceptable && checked != input && onlyTheDayWasCut(input, checked, displayFormat()))
        return QValidator::Acceptable;
    input = checked;
    pos = at;
    return state;
}

void TDateBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        paste(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        // All of the date selected, for the writer to type another in its place.
        endTyping();
        lineEdit()->selectAll();
        editStarts_ = true;
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // The edit is given up: the box stands for what it did before, and a window the key closes
        // closes without a word about a date half typed.
        separatorLeft_.clear();
        endTyping();
        standFor(before_);
        QDateEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        separatorLeft_.clear();
        endTyping();
        // A date refused keeps the window open, with the box as it was before.
        if (!takeText()) {
            event->accept();
            return;
        }
        QDateEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    // A date typed after a click (the caret inside a field) or after Select All starts at a whole
    // field, as one typed after Tab does: the field clicked into, the first with all selected or
    // the caret past the date.
    // Typed from the caret, the digits went into the middle of a field and the separators moved on
    // from there: "12.03.1605" became 12.02.0316, and digits the field could not take were lost.
    if (editStarts_ && typed.size() == 1 && typed.front().isPrint()) {
        editStarts_ = false;
        separatorLeft_.clear();
        endTyping();
        const QLineEdit* line = lineEdit();
        if ((line->hasSelectedText() && line->selectedText() == line->text()) ||
            (!line->hasSelectedText() && line->cursorPosition() == line->text().size()))
            setSelectedSection(sectionAt(0));
        else if (!line->hasSelectedText())
            setSelectedSection(currentSection());
    }
    // The separator after a field the box has already left is passed over, not taken for a move
    // past the next one.
    if (!separatorLeft_.isEmpty() && typed.size() == 1 && typed.front() == separatorLeft_.front()) {
        separatorLeft_.remove(0, 1);
        event->accept();
        return;
    }
    separatorLeft_.clear();
    ++editing_;
    const bool empty = !specialValueText().isEmpty() && date() == minimumDate();
    if (empty && isDigitKey(typed)) {
        endTyping();
        setDate(qBound(minimumDate(), platform::clock().today(), maximumDate()));
        setSelectedSection(sectionAt(0));
    }
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (plain && typed.size() == 1 && (isDigitKey(typed) ? typeDigit(typed.front()) : endFieldAt(typed.front()))) {
        event->accept();
        --editing_;
        return;
    }
    if (showsTyped() && moveInTyped(event)) {
        event->accept();
        --editing_;
        return;
    }
    endTyping();
    const int field = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    if (typed.size() == 1 && !isDigitKey(typed) && currentSectionIndex() == field + 1) {
        // Moved on by the first character of the separator.
        const QString separator = separatorBefore(displayFormat(), currentSectionIndex());
        if (const qsizetype at = separator.indexOf(typed.front()); at >= 0)
            separatorLeft_ = separator.mid(at + 1);
    }
    --editing_;
}

void TDateBox::focusInEvent(QFocusEvent* event)
{
    editStarts_ = true;
    endTyping();
    QDateEdit::focusInEvent(event);
}

void TDateBox::mousePressEvent(QMouseEvent* event)
{
    editStarts_ = true;
    endTyping();
    QDateEdit::mousePressEvent(event);
}

void TDateBox::focusOutEvent(QFocusEvent* event)
{
    separatorLeft_.clear();
    endTyping();
    takeText();
    QDateEdit::focusOutEvent(event);
}

void TDateBox::contextMenuEvent(QContextMenuEvent* event)
{
    // The line edit's menu and a spin box's steps, as every date box has them, with the Paste of
    // the box: a whole date pasted is the date taken, whichever field is chosen.
    QPointer<QMenu> menu = lineEdit()->createStandardContextMenu();
    if (!menu)
        return;
    // Known by its caption, the line edit's own (its shortcut is not shown where a window has one).
    const QString pasteCaption = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions())
        if (action->text().section(QLatin1Char('\t'), 0, 0) == pasteCaption) {
            QObject::disconnect(action, nullptr, lineEdit(), nullptr);
            connect(action, &QAction::triggered, this, [this] { paste(QGuiApplication::clipboard()->text()); });
        }
    menu->addSeparator();
    const StepEnabled steps = stepEnabled();
    QAction* up = menu->addAction(QAbstractSpinBox::tr("&Step up"));
    up->setEnabled(steps.testFlag(StepUpEnabled));
    QAction* down = menu->addAction(QAbstractSpinBox::tr("Step &down"));
    down->setEnabled(steps.testFlag(StepDownEnabled));
    const QPointer<TDateBox> self = this;
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                  : mapToGlobal(QPoint(width() / 2, height() / 2));
    const QAction* chosen = menu->exec(at);
    delete menu.data();
    if (self && chosen == up)
        stepBy(1);
    else if (self && chosen == down)
        stepBy(-1);
    event->accept();
}

bool TDateBox::eventFilter(QObject* watched, QEvent* event)
{
    // A click into a text typed that is not a date chooses the field clicked, which the plain box
    // would read anew and cut.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && hasFocus() && !isReadOnly() && showsTyped()) {
        std::vector<TField> fields;
        if (splitFields(text(), displayFormat(), fields)) {
            editStarts_ = false;
            chooseField(fieldAt(fields, lineEdit()->cursorPositionAt(static_cast<QMouseEvent*>(event)->position().toPoint())));
            return true;
        }
    }
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        !isReadOnly()) {
        paste(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    }
    return QDateEdit::eventFilter(watched, event);
}

std::string DatesNotShownMessage(const std::string& whose, const std::vector<std::string>& texts)
{
    std::string listed;
    for (const std::string& text : texts)
        listed += (listed.empty() ? "\"" : ", \"") + text + "\"";
    const platform::TShortDateFormat& dates = platform::shortDateFormat();
    return whose + " hold " + listed + ", which no date box shows (they show " + dates.toText(TDateBox::firstDate()) +
           " to " + dates.toText(TDateBox::lastDate()) + "): kept as stored until you set " +
           (texts.size() == 1 ? "it." : "them.");
}
