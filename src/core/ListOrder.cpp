#include "core/ListOrder.h"

#include "platform/ShortDate.h"
#include "platform/Str.h"

#include <QLocale>
#include <QRegularExpression>

#include <map>
#include <tuple>

namespace {

std::optional<double> numberIn(const QString& text)
{
    // Whole thousands groups after the first, or none: "1,234" and "1234" are numbers, "1,2" is
    // text (a list, a version "1,2").
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d{1,3}(,\\d{3})+|\\d+)(\\.\\d+)?$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    QString plain = text;
    plain.remove(QLatin1Char(','));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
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
