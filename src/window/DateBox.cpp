#include "window/DateBox.h"

#include "platform/Clock.h"
#include "platform/ShortDate.h"

#include <QDate>
#include <QKeyEvent>

namespace {

struct TDateFields {
    int day = -1;
    int month = -1;
    int year = -1;
};

// The day, month and year of `text` shown in the numeric `format` (runs of d, M and y, anything
// else standing as it is), whether or not they make a date. False when the text does not follow
// the format or the format holds more than numbers.
bool readFields(const QString& text, const QString& format, TDateFields& out)
{
    TDateFields f;
    qsizetype at = 0;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) {
            qsizetype run = 0;
            while (i < format.size() && format[i] == c) {
                ++i;
                ++run;
            }
            const bool isYear = c == QLatin1Char('y');
            if (run > (isYear ? 4 : 2))
                return false; // a weekday or month name
            int& field = isYear ? f.year : (c == QLatin1Char('d') ? f.day : f.month);
            const qsizetype from = at;
            while (at < text.size() && at - from < (isYear ? 4 : 2) && text[at].isDigit())
                ++at;
            if (at == from || field >= 0)
                return false;
            field = text.mid(from, at - from).toInt();
        } else if (c.isLetter() || c == QLatin1Char('\'')) {
            return false;
        } else {
            if (at >= text.size() || text[at] != c)
                return false;
            ++at;
            ++i;
        }
    }
    if (at != text.size() || f.day < 0 || f.month < 0 || f.year < 0)
        return false;
    out = f;
    return true;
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

} // namespace

TDateBox::TDateBox(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(platform::shortDateFormat().format());
    setDateRange(firstDate(), lastDate());
    // Any date set, by the writer or by a command, is what the box stands for from then on.
    connect(this, &QDateEdit::dateChanged, this, [this] { release(); });
}

// The widest range a date box takes.
QDate TDateBox::firstDate() { return QDate(100, 1, 1); }

QDate TDateBox::lastDate() { return QDate(9999, 12, 31); }

void TDateBox::allowEmpty()
{
    emptyAllowed_ = true;
    setSpecialValueText(QStringLiteral(" "));
}

bool TDateBox::isEmpty() const { return emptyAllowed_ && !held_ && date() == minimumDate(); }

void TDateBox::setEmpty()
{
    release();
    setDate(minimumDate());
}

bool TDateBox::showDate(const QDate& date)
{
    release();
    const QDate first = emptyAllowed_ ? minimumDate().addDays(1) : minimumDate();
    if (date.isValid() && date >= first && date <= maximumDate()) {
        setDate(date);
        return true;
    }
    setSpecialValueText(QStringLiteral(" "));
    setDate(minimumDate());
    held_ = date;
    return false;
}

QDate TDateBox::value() const { return held_ ? *held_ : date(); }

void TDateBox::release()
{
    if (!held_)
        return;
    held_.reset();
    if (!emptyAllowed_)
        setSpecialValueText(QString());
}

QValidator::State TDateBox::validate(QString& input, int& pos) const
{
    QString checked = input;
    int at = pos;
    const QValidator::State state = QDateEdit::validate(checked, at);
    // The text keeps the typed day; the date held meanwhile is the shortened one, and leaving the
    // box puts that in the text when the rest of the date never made the day fit.
    if (state == QValidator::Acceptable && checked != input && onlyTheDayWasCut(input, checked, displayFormat()))
        return QValidator::Acceptable;
    input = checked;
    pos = at;
    return state;
}

void TDateBox::keyPressEvent(QKeyEvent* event)
{
    const bool empty = !specialValueText().isEmpty() && date() == minimumDate();
    if (empty && !event->text().isEmpty() && event->text().front().isDigit()) {
        setDate(qBound(minimumDate(), platform::clock().today(), maximumDate()));
        setSelectedSection(sectionAt(0));
    }
    QDateEdit::keyPressEvent(event);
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
