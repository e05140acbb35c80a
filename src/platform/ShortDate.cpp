#include "platform/ShortDate.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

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
    static const QRegularExpression monthName(QStringLiteral("M{3,}"));
    static const QRegularExpression weekday(QStringLiteral("d{3,}[,.]?\\s*"));
    QString format = withFourDigitYear(locale.dateFormat(QLocale::ShortFormat));
    // Stored dates are numbers only: a month name ("10 Mar 2025") could not be read back, so the
    // month becomes its two digits and a weekday name is left out.
    format.replace(monthName, QStringLiteral("MM"));
    format.replace(weekday, QString());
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

// Blanks in a form stand for any run of blanks in the text.
bool takeLiteral(const QString& text, qsizetype& at, QChar c)
{
    if (c.isSpace()) {
        const qsizetype from = at;
        while (at < text.size() && text[at].isSpace())
            ++at;
        return at > from;
    }
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

bool takeNumber(const QString& text, qsizetype& at, int minDigits, int maxDigits, int& out)
{
    const qsizetype from = at;
    while (at < text.size() && at - from < maxDigits && text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9'))
        ++at;
    if (at - from < minDigits)
        return false;
    out = text.mid(from, at - from).toInt();
    return true;
}

// Reads the whole of `text` by a numeric form: d and M take one or two digits, a run of y four,
// quoted and other characters stand as they are.
bool readByForm(const QString& text, const QString& form, QDate& out)
{
    int day = -1, month = -1, year = -1;
    qsizetype at = 0;
    for (qsizetype i = 0; i < form.size();) {
        const QChar c = form[i];
        if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) {
            while (i < form.size() && form[i] == c)
                ++i;
            const bool isYear = c == QLatin1Char('y');
            int& field = isYear ? year : (c == QLatin1Char('d') ? day : month);
            if (field >= 0 || !takeNumber(text, at, isYear ? 4 : 1, isYear ? 4 : 2, field))
                return false;
        } else if (c == QLatin1Char('\'')) {
            for (++i; i < form.size(); ++i) {
                if (form[i] == QLatin1Char('\'') && (i + 1 >= form.size() || form[i + 1] != QLatin1Char('\''))) {
                    ++i;
                    break;
                }
                if (form[i] == QLatin1Char('\''))
                    ++i; // '' stands for one quote
                if (!takeLiteral(text, at, form[i]))
                    return false;
            }
        } else {
            while (c.isSpace() && i + 1 < form.size() && form[i + 1].isSpace())
                ++i;
            if (!takeLiteral(text, at, c))
                return false;
            ++i;
        }
    }
    if (at != text.size() || day < 0 || month < 0 || year < 0)
        return false;
    const QDate date(year, month, day);
    if (!date.isValid())
        return false;
    out = date;
    return true;
}

// The order of day, month and year in a form, as "dMy".
QString fieldOrder(const QString& form)
{
    QString order;
    for (QChar c : form) {
        if ((c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) && !order.contains(c))
            order += c;
    }
    return order;
}

// The forms `formOf` gives for every locale, the C locale's first, each once.
std::vector<QString> everyLocalesForm(QString (*formOf)(const QLocale&))
{
    std::vector<QString> out;
    QList<QLocale> locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    locales.prepend(QLocale::c());
    for (const QLocale& locale : locales) {
        const QString form = formOf(locale);
        if (std::find(out.begin(), out.end(), form) == out.end())
            out.push_back(form);
    }
    return out;
}

// Every form the program writes dates in under some locale.
const std::vector<QString>& programForms()
{
    static const std::vector<QString> forms =
        everyLocalesForm([](const QLocale& locale) { return TShortDateFormat::fromLocale(locale).format(); });
    return forms;
}

} // namespace

bool TShortDateFormat::fromStoredText(const std::string& text, QDate& out) const
{
    if (fromText(text, out))
        return true;
    const QString t = QString::fromStdString(text).trimmed();
    if (t.isEmpty())
        return false;
    QDate date;
    // This format's own form whole (its separators need not be one character), or by Qt's reading
    // where a format set by hand holds a month name.
    if (readByForm(t, format_, date) || (date = QDate::fromString(t, format_)).isValid()) {
        out = date;
        return true;
    }
    const QString own = fieldOrder(format_);
    const QString preferred[] = {own, QStringLiteral("dMy"), QStringLiteral("yMd"), QStringLiteral("Mdy")};
    for (const QString& order : preferred) {
        for (const QString& form : programForms()) {
            if (fieldOrder(form) == order && readByForm(t, form, date)) {
                out = date;
                return true;
            }
        }
    }
    return false;
}

TStoredDate::TStoredDate(const std::string& stored, const QDate& fallback) : date_(fallback), stored_(stored)
{
    QDate read;
    if (shortDateFormat().fromStoredText(stored, read))
        date_ = read;
}

std::string TStoredDate::textFor(const QDate& date) const
{
    return date == date_ ? stored_ : shortDateFormat().toText(date);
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

// Every form the program writes times in under some locale.
const std::vector<QString>& programTimeForms()
{
    static const std::vector<QString> forms = everyLocalesForm(&longTimeFormatOf);
    return forms;
}

} // namespace

QString longTimeFormatOf(const QLocale& locale)
{
    QString f = locale.timeFormat(QLocale::LongFormat);
    // The zone name makes stamps unreadable elsewhere and is not wanted in documents.
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    f.remove(zone);
    f = f.trimmed();
    return f.isEmpty() ? QStringLiteral("HH:mm:ss") : f;
}

const TShortDateFormat& shortDateFormat()
{
    if (!currentDate()) currentDate() = TShortDateFormat::fromSystemLocale();
    return *currentDate();
}

void setShortDateFormat(const TShortDateFormat& format) { currentDate() = format; }

const QString& longTimeFormat()
{
    if (!currentTime()) currentTime() = longTimeFormatOf(QLocale::system());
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
    if (t.isEmpty()) return false;
    // The form in use first: a text two forms read differently is read as this locale writes it.
    // Then the form that read the last such text, since a work saved elsewhere holds many of one.
    QTime r = QLocale::c().toTime(t, longTimeFormat());
    const std::vector<QString>& forms = programTimeForms();
    static thread_local std::size_t lastRead = 0;
    if (!r.isValid())
        r = QLocale::c().toTime(t, forms[lastRead]);
    for (std::size_t i = 0; !r.isValid() && i < forms.size(); ++i) {
        r = QLocale::c().toTime(t, forms[i]);
        if (r.isValid())
            lastRead = i;
    }
    if (!r.isValid()) r = QTime::fromString(t, QStringLiteral("H:mm:ss"));
    if (!r.isValid()) r = QTime::fromString(t, QStringLiteral("H:mm"));
    if (!r.isValid()) return false;
    out = r;
    return true;
}

TStoredTime::TStoredTime(const std::string& stored, const QTime& fallback) : time_(fallback), stored_(stored)
{
    QTime read;
    if (timeFromText(stored, read))
        time_ = read;
}

std::string TStoredTime::textFor(const QTime& time) const
{
    return time == time_ ? stored_ : longTimeText(time);
}

std::string dateTimeText(const QDateTime& stamp)
{
    std::string s = shortDateFormat().toText(stamp.date());
    if (stamp.time() != QTime(0, 0)) s += ' ' + longTimeText(stamp.time());
    return s;
}

bool dateTimeFromText(const std::string& text, QDateTime& out)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    const std::string t = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // The date ends at a blank; which one depends on the forms (blanks part the C locale's date
    // "15 12 2026" and stand in times such as "2:30:00 PM"), so each is tried from the left, and
    // the first where a date stands before it and a time after it is the stamp's.
    const TShortDateFormat& dates = shortDateFormat();
    QDate d;
    for (std::size_t blank = t.find(' '); blank != std::string::npos; blank = t.find(' ', blank + 1)) {
        QTime time;
        if (dates.fromStoredText(t.substr(0, blank), d) && timeFromText(t.substr(blank + 1), time)) {
            out = QDateTime(d, time);
            return true;
        }
    }
    if (!dates.fromStoredText(t, d)) return false;
    out = QDateTime(d, QTime(0, 0));
    return true;
}

} // namespace platform
