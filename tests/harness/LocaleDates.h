#pragma once
// Dates as a writer in some locale meets them: the documents' date format of that locale, and a
// date box typed into.
#include "platform/ShortDate.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDateTimeEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QTest>

namespace testenv {

// The documents' date and time formats of `locale` ("de_DE") while it lives; the ones before it
// afterwards.
class LocaleDates {
public:
    explicit LocaleDates(const char* locale) { use(locale); }
    ~LocaleDates()
    {
        platform::setShortDateFormat(saved_);
        platform::setLongTimeFormat(savedTime_);
    }
    LocaleDates(const LocaleDates&) = delete;
    LocaleDates& operator=(const LocaleDates&) = delete;
    // Switches to the formats of another locale.
    void use(const char* locale)
    {
        const QLocale l{QLatin1String(locale)};
        platform::setShortDateFormat(platform::TShortDateFormat::fromLocale(l));
        platform::setLongTimeFormat(platform::longTimeFormatOf(l));
    }

private:
    platform::TShortDateFormat saved_ = platform::shortDateFormat();
    QString savedTime_ = platform::longTimeFormat();
};

// Enters `box` as a writer does: its window active, the box entered by Tab (its first field
// selected).
inline void enterDateBox(QDateTimeEdit& box)
{
    QWidget* window = box.window();
    window->show();
    QApplication::setActiveWindow(window);
    box.setFocus(Qt::TabFocusReason);
    box.setSelectedSection(box.sectionAt(0));
}

// Types `keys` into `box` as a writer does: the box entered (enterDateBox), the keys one at a time,
// and the box left again.
inline void typeIntoDateBox(QDateTimeEdit& box, const QString& keys)
{
    enterDateBox(box);
    QTest::keyClicks(&box, keys);
    box.clearFocus();
}

// Pastes `text` into `box` with the keyboard: the box entered (enterDateBox), Ctrl+V, and the box
// left again.
inline void pasteIntoDateBox(QDateTimeEdit& box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    enterDateBox(box);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    box.clearFocus();
}

// A date as the documents of the present locale store it.
inline std::string storedDateText(const QDate& d) { return platform::shortDateFormat().toText(d); }

// The ways a writer gives a date box its date: typed with the separators of the locale's form
// ("3/12/1605"), typed as its digits alone, a day and a month of two each ("03121605"), and
// pasted whole with the keyboard.
enum class TDateWay { Separators, Digits, Pasted };

inline const char* dateWayName(TDateWay way)
{
    return way == TDateWay::Separators ? "typed with separators" : way == TDateWay::Digits ? "typed as digits" : "pasted";
}

// Gives `box` the date `date` as a writer in the present locale (LocaleDates) does, `way`: the box
// entered by Tab, the keys or the paste, and the box left again.
inline void enterDate(QDateTimeEdit& box, TDateWay way, const QDate& date)
{
    const QString written = QString::fromStdString(storedDateText(date));
    if (way == TDateWay::Separators) {
        typeIntoDateBox(box, written);
    } else if (way == TDateWay::Digits) {
        QString padded = platform::shortDateFormat().format();
        padded.replace(QRegularExpression(QStringLiteral("d+")), QStringLiteral("dd"));
        padded.replace(QRegularExpression(QStringLiteral("M+")), QStringLiteral("MM"));
        typeIntoDateBox(box, date.toString(padded).remove(QRegularExpression(QStringLiteral("\\D"))));
    } else {
        pasteIntoDateBox(box, written);
    }
}

// Each locale the date tests enter dates under (day first with slashes, month first, day first
// with dots) with each way of entering one.
struct TDateEntry {
    const char* locale;
    TDateWay way;
};
inline constexpr TDateEntry kDateEntries[] = {
    {"en_GB", TDateWay::Separators}, {"en_GB", TDateWay::Digits}, {"en_GB", TDateWay::Pasted},
    {"en_US", TDateWay::Separators}, {"en_US", TDateWay::Digits}, {"en_US", TDateWay::Pasted},
    {"de_DE", TDateWay::Separators}, {"de_DE", TDateWay::Digits}, {"de_DE", TDateWay::Pasted},
};

inline std::string dateEntryName(const TDateEntry& e) { return std::string(e.locale) + ", " + dateWayName(e.way); }

// The dates a historical novel keeps: the Norman landing, the Gunpowder plot, a day before
// 14 September 1752, and the last day a date box shows.
struct THistoricalDates {
    QDate norman{1066, 10, 14}, gunpowder{1605, 3, 12}, oldStyle{1752, 9, 2}, last{9999, 12, 31};
};

} // namespace testenv
