/*
 * Turns dates and times into text in the manner of the system locale and reads short dates back. A
 * locale's short format supplies both the pattern and the separator; the constructor works out
 * from the pattern where day, month and year stand, and fromText relies on those positions after
 * splitting the text. One shared format, built on first use unless setShortDateFormat came first,
 * serves dateTimeText, whereas the long time format is fetched from the system locale on each
 * call.
 */
#include "platform/ShortDateFormat.h"

#include <QRegularExpression>
#include <QStringList>

#include <memory>

namespace platform {

namespace {

// Widens every run of 'y' to four letters ("yy" would lose the century).
QString withFourDigitYear(const QString& format)
{
    QString out;
    for (qsizetype i = 0; i < format.size();) {
        if (format[i] == QLatin1Char('y')) {
            while (i < format.size() && format[i] == QLatin1Char('y'))
                ++i;
            out += QStringLiteral("yyyy");
        } else {
            out += format[i++];
        }
    }
    return out;
}

// The first character that is not a letter counts, so "dd.MM.yyyy" gives '.'; a format of letters
// alone falls back to '/'.
QChar firstSeparator(const QString& format)
{
    for (QChar c : format) {
        if (!c.isLetter())
            return c;
    }
    return QLatin1Char('/');
}

std::unique_ptr<TShortDateFormat>& current()
{
    static std::unique_ptr<TShortDateFormat> format;
    return format;
}

// Accepts one to four ASCII digits, which rules out signs and keeps toInt far from overflow. `out`
// is written only on success.
bool parseField(const QString& text, int& out)
{
    if (text.isEmpty() || text.size() > 4)
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    out = text.toInt();
    return true;
}

} // namespace

TShortDateFormat::TShortDateFormat(const QString& format, QChar separator)
    : format_(format), separator_(separator)
{
    // The order of the fields is the order of their first letters in the format.
    const qsizetype d = format.indexOf(QLatin1Char('d'));
    const qsizetype m = format.indexOf(QLatin1Char('M'));
    const qsizetype y = format.indexOf(QLatin1Char('y'));
    if (d < 0 || m < 0 || y < 0)
        return;
    // A field's position is the number of the other letters that come before it: in "M/d/yyyy"
    // they stand at 0, 2 and 4, so month gets 0, day 1 and year 2.
    auto rank = [&](qsizetype p) { return int(p > d) + int(p > m) + int(p > y); };
    dayField_ = rank(d);
    monthField_ = rank(m);
    yearField_ = rank(y);
}

TShortDateFormat TShortDateFormat::fromLocale(const QLocale& locale)
{
    const QString format = withFourDigitYear(locale.dateFormat(QLocale::ShortFormat));
    return TShortDateFormat(format, firstSeparator(format));
}

TShortDateFormat TShortDateFormat::fromSystemLocale() { return fromLocale(QLocale::system()); }

std::string TShortDateFormat::toText(const QDate& date) const
{
    return date.toString(format_).toStdString();
}

bool TShortDateFormat::fromText(const std::string& text, QDate& out) const
{
    const QStringList parts = QString::fromStdString(text).trimmed().split(separator_);
    if (parts.size() != 3)
        return false;
    int fields[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        if (!parseField(parts[i].trimmed(), fields[i]))
            return false;
    }
    int year = fields[yearField_];
    // The length of the text decides, not its value: "49" becomes 2049 and "50" becomes 1950,
    // while "0049" stays the year 49.
    if (parts[yearField_].trimmed().size() <= 2)
        year += year < 50 ? 2000 : 1900;
    const QDate date(year, fields[monthField_], fields[dayField_]);
    if (!date.isValid())
        return false;
    out = date;
    return true;
}

const TShortDateFormat& shortDateFormat()
{
    auto& format = current();
    if (!format)
        format = std::make_unique<TShortDateFormat>(TShortDateFormat::fromSystemLocale());
    return *format;
}

// The previous object is destroyed here, so a reference obtained earlier from shortDateFormat()
// must not be used afterwards.
void setShortDateFormat(const TShortDateFormat& format)
{
    current() = std::make_unique<TShortDateFormat>(format);
}

std::string longTimeText(const QTime& time)
{
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // The long format names the time zone, which stored stamps leave out.
    format.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    // A zone at the start of the format leaves the space after it behind, hence the trim.
    return time.toString(format.trimmed()).toStdString();
}

std::string dateTimeText(const QDateTime& stamp)
{
    return shortDateFormat().toText(stamp.date()) + ' ' + longTimeText(stamp.time());
}

} // namespace platform
