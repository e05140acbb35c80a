#include "platform/ShortDate.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>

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

QChar firstSeparator(const QString& format)
{
    for (QChar c : format) {
        if (!c.isLetter())
            return c;
    }
    return QLatin1Char('/');
}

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
    auto rank = [&](qsizetype p) { return int(p > d) + int(p > m) + int(p > y); };
    dayField_ = rank(d);
    monthField_ = rank(m);
    yearField_ = rank(y);
}

TShortDateFormat TShortDateFormat::fromLocale(const QLocale& locale)
{
    QString format = withFourDigitYear(locale.dateFormat(QLocale::ShortFormat));
    // Stored dates are numbers only: a month name ("10 Mar 2025") could not be read back, so the
    // month becomes its two digits and a weekday name is left out.
    format.replace(QRegularExpression(QStringLiteral("M{3,}")), QStringLiteral("MM"));
    format.replace(QRegularExpression(QStringLiteral("d{3,}[,.]?\\s*")), QString());
    return TShortDateFormat(format.trimmed(), firstSeparator(format.trimmed()));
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
    if (parts[yearField_].trimmed().size() <= 2)
        year += year < 50 ? 2000 : 1900;
    const QDate date(year, fields[monthField_], fields[dayField_]);
    if (!date.isValid())
        return false;
    out = date;
    return true;
}

namespace {

std::optional<TShortDateFormat>& currentDate()
{
    static std::optional<TShortDateFormat> f;
    return f;
}

std::optional<QString>& currentTime()
{
    static std::optional<QString> f;
    return f;
}

QString systemLongTime()
{
    QString f = QLocale::system().timeFormat(QLocale::LongFormat);
    // The zone name makes stamps unreadable elsewhere and is not wanted in documents.
    f.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*")));
    f = f.trimmed();
    return f.isEmpty() ? QStringLiteral("HH:mm:ss") : f;
}

} // namespace

const TShortDateFormat& shortDateFormat()
{
    if (!currentDate()) currentDate() = TShortDateFormat::fromSystemLocale();
    return *currentDate();
}

void setShortDateFormat(const TShortDateFormat& format) { currentDate() = format; }

const QString& longTimeFormat()
{
    if (!currentTime()) currentTime() = systemLongTime();
    return *currentTime();
}

void setLongTimeFormat(const QString& format)
{
    if (format.isEmpty())
        currentTime().reset();
    else
        currentTime() = format;
}

std::string longTimeText(const QTime& time)
{
    return QLocale::c().toString(time, longTimeFormat()).toStdString();
}

bool timeFromText(const std::string& text, QTime& out)
{
    const QString t = QString::fromStdString(text).trimmed();
    QTime r = QLocale::c().toTime(t, longTimeFormat());
    if (!r.isValid()) r = QTime::fromString(t, QStringLiteral("H:mm:ss"));
    if (!r.isValid()) r = QTime::fromString(t, QStringLiteral("H:mm"));
    if (!r.isValid()) return false;
    out = r;
    return true;
}

std::string dateTimeText(const QDateTime& stamp)
{
    std::string s = shortDateFormat().toText(stamp.date());
    if (stamp.time() != QTime(0, 0)) s += ' ' + longTimeText(stamp.time());
    return s;
}

bool dateTimeFromText(const std::string& text, QDateTime& out)
{
    std::string t = text;
    const auto first = t.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    t.erase(0, first);
    // The date ends at the first blank, or after its third field where blanks separate the fields
    // (the C locale's "15 12 2026").
    std::string::size_type blank = t.find(' ');
    if (shortDateFormat().separator() == QLatin1Char(' ')) {
        for (int field = 1; field < 3 && blank != std::string::npos; ++field) {
            blank = t.find_first_not_of(' ', blank);
            blank = blank == std::string::npos ? blank : t.find(' ', blank);
        }
    }
    QDate d;
    if (!shortDateFormat().fromText(t.substr(0, blank), d)) return false;
    QTime time(0, 0);
    if (blank != std::string::npos) {
        const std::string rest = t.substr(blank + 1);
        if (rest.find_first_not_of(' ') != std::string::npos && !timeFromText(rest, time)) return false;
    }
    out = QDateTime(d, time);
    return true;
}

} // namespace platform
