#include "platform/ShortDate.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace platform {

TShortDateFormat::TShortDateFormat(const QString& format, QChar separator) : format_(format), separator_(separator)
{
    // Field order follows the order in which the letters first appear.
    const int d = format.indexOf(QLatin1Char('d'));
    const int m = format.indexOf(QLatin1Char('M'));
    const int y = format.indexOf(QLatin1Char('y'));
    if (d >= 0 && m >= 0 && y >= 0) {
        dayField_ = (d > m) + (d > y);
        monthField_ = (m > d) + (m > y);
        yearField_ = (y > d) + (y > m);
    }
}

TShortDateFormat TShortDateFormat::fromSystemLocale()
{
    QString f = QLocale::system().dateFormat(QLocale::ShortFormat);
    // Any run of y becomes yyyy.
    f.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    QChar sep = QLatin1Char('/');
    for (const QChar c : f) {
        if (c != QLatin1Char('d') && c != QLatin1Char('M') && c != QLatin1Char('y')) {
            sep = c;
            break;
        }
    }
    if (f.count(QLatin1Char('d')) == 0 || f.count(QLatin1Char('M')) == 0) f = QStringLiteral("dd/MM/yyyy");
    return TShortDateFormat(f, sep);
}

std::string TShortDateFormat::toText(const QDate& date) const
{
    return date.toString(format_).toStdString();
}

bool TShortDateFormat::fromText(const std::string& text, QDate& out) const
{
    const QStringList parts = QString::fromStdString(text).trimmed().split(separator_);
    if (parts.size() != 3) return false;
    int v[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        v[i] = parts[i].toInt(&ok);
        if (!ok || parts[i].isEmpty()) return false;
    }
    int year = v[yearField_];
    if (parts[yearField_].size() <= 2) year += year < 50 ? 2000 : 1900;
    const QDate d(year, v[monthField_], v[dayField_]);
    if (!d.isValid()) return false;
    out = d;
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
    const auto blank = t.find(' ');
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
