#pragma once
// Dates as a writer in some locale meets them: the documents' date format of that locale, and a
// date box typed into.
#include "platform/ShortDate.h"

#include <QApplication>
#include <QDate>
#include <QDateTimeEdit>
#include <QLocale>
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

// Types `keys` into `box` as a writer does: its window active, the box entered by Tab (its first
// field selected), the keys one at a time, and the box left again.
inline void typeIntoDateBox(QDateTimeEdit& box, const QString& keys)
{
    QWidget* window = box.window();
    window->show();
    QApplication::setActiveWindow(window);
    box.setFocus(Qt::TabFocusReason);
    box.setSelectedSection(box.sectionAt(0));
    QTest::keyClicks(&box, keys);
    box.clearFocus();
}

// The dates a historical novel keeps: the Norman landing, the Gunpowder plot, a day before
// 14 September 1752, and the last day a date box shows.
struct THistoricalDates {
    QDate norman{1066, 10, 14}, gunpowder{1605, 3, 12}, oldStyle{1752, 9, 2}, last{9999, 12, 31};
};

// The locales the date tests type in, day-first and month-first, with 13 September 1752 as a
// writer types it there.
struct TDateTypingLocale {
    const char* locale;
    const char* keys;
};
inline constexpr TDateTypingLocale kDateTypingLocales[] = {{"en_GB", "13091752"}, {"en_US", "9131752"}};

// A date as the documents of the present locale store it.
inline std::string storedDateText(const QDate& d) { return platform::shortDateFormat().toText(d); }

} // namespace testenv
