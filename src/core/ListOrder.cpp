#include "core/ListOrder.h"

#include "platform/ShortDate.h"
#include "platform/Str.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// The hyphen, the minus sign and their small and wide forms, and the en dash that so many writers
// type for a minus.
bool isMinus(QChar c)
{
    return c == QLatin1Char('-') || c == QChar(0x2212) || c == QChar(0x2013) || c == QChar(0xFE63) || c == QChar(0xFF0D);
}
bool isSign(QChar c) { return isMinus(c) || c == QLatin1Char('+') || c == QChar(0xFF0B); }
bool isCurrency(QChar c) { return c.category() == QChar::Symbol_Currency; }
// Blanks that part thousands in many languages ("1 234", "1 234" with a no-break or a thin space).
bool isBlankGroup(QChar c) { return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009); }

// The digits of `body` with "." for its decimal mark, when it is a number whose thousands are
// parted by `group` (or by a blank) and whose decimal part follows `decimal`: whole groups of three
// after the first or none, so that "1,234" and "1234" are numbers and "1,2" is not (a list, a
// version "1,2") where "," parts thousands.
std::optional<QString> plainDigits(QStringView body, QStringView group, QStringView decimal)
{
    QString digits;
    qsizetype i = 0, run = 0, groups = 0;
    // A number may begin at its decimal mark (".5").
    if (body.startsWith(decimal) && body.size() > decimal.size() && body[decimal.size()].isDigit()) {
        digits = QStringLiteral("0");
        run = 1;
    }
    QChar parting; // the one sign that parts the thousands of this number
    const auto isGroup = [&](qsizetype at) {
        if (body.mid(at).startsWith(decimal))
            return qsizetype(0);
        if (isBlankGroup(body[at]))
            return qsizetype(1);
        return body.mid(at).startsWith(group) ? group.size() : qsizetype(0);
    };
    for (; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
            ++run;
            continue;
        }
        const qsizetype length = isGroup(i);
        if (length == 0)
            break;
        // The first group may hold one to three digits; every later one three; one sign throughout.
        if (run == 0 || run > 3 || (groups > 0 && run != 3) || (groups > 0 && body[i] != parting))
            return std::nullopt;
        parting = body[i];
        ++groups;
        run = 0;
        i += length - 1;
    }
    if (run == 0 || (groups > 0 && run != 3))
        return std::nullopt;
    if (i < body.size()) {
        if (!body.mid(i).startsWith(decimal) || i + decimal.size() >= body.size())
            return std::nullopt;
        digits += QLatin1Char('.');
        for (i += decimal.size(); i < body.size(); ++i) {
            if (body[i] < QLatin1Char('0') || body[i] > QLatin1Char('9'))
                return std::nullopt;
            digits += body[i];
        }
    }
    return digits;
}

// The vulgar fractions' values (¼ ½ ¾ and those of the Number Forms block).
std::optional<double> fractionOf(QChar c)
{
    switch (c.unicode()) {
    case 0x00BC: return 1.0 / 4;
    case 0x00BD: return 1.0 / 2;
    case 0x00BE: return 3.0 / 4;
    case 0x2150: return 1.0 / 7;
    case 0x2151: return 1.0 / 9;
    case 0x2152: return 1.0 / 10;
    case 0x2153: return 1.0 / 3;
    case 0x2154: return 2.0 / 3;
    case 0x2155: return 1.0 / 5;
    case 0x2156: return 2.0 / 5;
    case 0x2157: return 3.0 / 5;
    case 0x2158: return 4.0 / 5;
    case 0x2159: return 1.0 / 6;
    case 0x215A: return 5.0 / 6;
    case 0x215B: return 1.0 / 8;
    case 0x215C: return 3.0 / 8;
    case 0x215D: return 5.0 / 8;
    case 0x215E: return 7.0 / 8;
    case 0x2189: return 0.0;
    default: return std::nullopt;
    }
}

// The text with the digits of every script as ASCII digits ("٣٤" and "३४" are "34") and the
// Arabic decimal and thousands marks as "." and ",".
QString withAsciiDigits(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const char32_t cp : text.toUcs4()) {
        if (cp >= 0x80 && QChar::category(cp) == QChar::Number_DecimalDigit)
            out += QChar(u'0' + QChar::digitValue(cp));
        else if (cp == 0x066B)
            out += QLatin1Char('.');
        else if (cp == 0x066C)
            out += QLatin1Char(',');
        else
            out += QString::fromUcs4(&cp, 1);
    }
    return out;
}

// A number as the writer reads one: a sign ("+", "-", the minus sign "−" or an en dash), a
// currency sign before or after the number ("$1,234", "-€5", "€−5", "5 €"), and its digits, of any
// script, as the program writes counts (thousands parted by ",", decimals after ".") or as the
// writer's language writes numbers ("1.234,50" in German, "1 234,5" in French); a number may begin
// at its decimal mark (".5") and end in a vulgar fraction ("½", "2½", "2 ½"). A number in
// parentheses is that number, as a list numbers its notes "(1)", "(2)": the accountant's negative
// belongs to ledgers, not to a writer's lists.
std::optional<double> numberIn(const QString& cell)
{
    QString text = withAsciiDigits(cell);
    if (text.size() > 2 && text.front() == QLatin1Char('(') && text.back() == QLatin1Char(')'))
        text = text.mid(1, text.size() - 2).trimmed();
    QStringView rest(text);
    bool negative = false, signed_ = false, currency = false;
    const auto takeSign = [&] {
        if (!signed_ && !rest.isEmpty() && isSign(rest.front())) {
            negative = isMinus(rest.front());
            signed_ = true;
            rest = rest.mid(1);
        }
    };
    const auto takeBlanks = [&](bool atFront) {
        while (!rest.isEmpty() && isBlankGroup(atFront ? rest.front() : rest.back()))
            rest = atFront ? rest.mid(1) : rest.chopped(1);
    };
    takeSign();
    if (!rest.isEmpty() && isCurrency(rest.front())) {
        currency = true;
        rest = rest.mid(1);
        takeBlanks(true);
        takeSign();
    }
    if (!currency && !rest.isEmpty() && isCurrency(rest.back())) {
        rest.chop(1);
        takeBlanks(false);
    }
    if (rest.isEmpty())
        return std::nullopt;
    if (const std::optional<double> fraction = fractionOf(rest.back())) {
        rest.chop(1);
        takeBlanks(false);
        if (rest.isEmpty())
            return negative ? -*fraction : *fraction;
        // A whole number before it: "2½".
        if (!std::all_of(rest.begin(), rest.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
            return std::nullopt;
        const double value = rest.toString().toDouble() + *fraction;
        return negative ? -value : value;
    }
    std::optional<QString> digits = plainDigits(rest, u",", u".");
    if (!digits) {
        const QLocale locale;
        const QString group = locale.groupSeparator(), decimal = locale.decimalPoint();
        if (group != QLatin1String(",") || decimal != QLatin1String("."))
            digits = plainDigits(rest, group, decimal);
    }
    if (!digits)
        return std::nullopt;
    bool ok = false;
    const double value = digits->toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<double> dateIn(const QString& text)
{
    // A date needs its three fields; a lone number or word is none.
    if (!text.front().isDigit())
        return std::nullopt;
    QString stamp = text;
    // "15/12/2026 - 09:07:00", as the lists show a date beside its time.
    if (const qsizetype dash = stamp.indexOf(QLatin1String(" - ")); dash > 0 && stamp.indexOf(QLatin1String(" - "), dash + 1) < 0)
        stamp.replace(dash, 3, QLatin1String(" "));
    QDateTime when;
    if (!platform::dateTimeFromText(S(stamp), when) || !when.isValid())
        return std::nullopt;
    return static_cast<double>(when.toMSecsSinceEpoch());
}

QCollator makeCollator(Qt::CaseSensitivity sensitivity, bool numbersByValue)
{
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    QCollator collator(locale);
    collator.setCaseSensitivity(sensitivity);
    collator.setNumericMode(numbersByValue);
    return collator;
}

} // namespace

const QCollator& WriterCollator(Qt::CaseSensitivity sensitivity, bool numbersByValue)
{
    // Made once per locale: a collator is costly to open, and a sort asks for it many times.
    thread_local std::map<std::tuple<QString, int, bool>, QCollator> made;
    const std::tuple<QString, int, bool> which{QLocale().name(), static_cast<int>(sensitivity), numbersByValue};
    auto it = made.find(which);
    if (it == made.end())
        it = made.emplace(which, makeCollator(sensitivity, numbersByValue)).first;
    return it->second;
}

TCellSortKey::TCellSortKey(const QString& text) : text_(text)
{
    const QString cell = text.trimmed();
    if (cell.isEmpty())
        return;
    if (const std::optional<double> number = numberIn(cell)) {
        kind_ = Kind::Number;
        value_ = *number;
    } else if (const std::optional<double> date = dateIn(cell)) {
        kind_ = Kind::Date;
        value_ = *date;
    } else {
        kind_ = Kind::Text;
        key_ = WriterCollator(Qt::CaseSensitive, true).sortKey(cell);
    }
}

int TCellSortKey::compare(const TCellSortKey& other) const
{
    if (kind_ != other.kind_)
        return kind_ < other.kind_ ? -1 : 1;
    int order = 0;
    if (kind_ == Kind::Number || kind_ == Kind::Date)
        order = value_ < other.value_ ? -1 : (other.value_ < value_ ? 1 : 0);
    else if (kind_ == Kind::Text)
        order = key_->compare(*other.key_);
    return order != 0 ? order : QString::compare(text_, other.text_);
}

int CompareListCells(const QString& a, const QString& b) { return TCellSortKey(a).compare(TCellSortKey(b)); }
