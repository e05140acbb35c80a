#pragma once
// The one short-date format of dates stored in documents: the user's locale order and separator,
// always with a four-digit year so that stored dates survive the century.
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

#include <string>

namespace platform {

class TShortDateFormat {
public:
    // `format` uses QDate's letters (d, M, y); `separator` sits between its three fields.
    TShortDateFormat(const QString& format, QChar separator);

    // The locale's short date with the year forced to four digits.
    static TShortDateFormat fromLocale(const QLocale& locale);
    static TShortDateFormat fromSystemLocale();

    const QString& format() const { return format_; }
    QChar separator() const { return separator_; }

    std::string toText(const QDate& date) const;
    // Day, month and year in the format's order, one or two digits for day and month; a two-digit
    // year counts from 1950. False (and `out` untouched) when the text is no valid date.
    bool fromText(const std::string& text, QDate& out) const;
    // A date as documents store it: in this format, or in any form the program writes under
    // another locale (a work may have been saved elsewhere). Where a text reads in several forms,
    // those with this format's order of day, month and year come first, then day first, year
    // first and month first. False (and `out` untouched) when no form reads it.
    bool fromStoredText(const std::string& text, QDate& out) const;

private:
    QString format_;
    QChar separator_;
    // Positions of day, month and year among the three fields.
    int dayField_ = 0;
    int monthField_ = 1;
    int yearField_ = 2;
};

// A date read from a document with the text it was stored as, which is written back as it stood
// while the date is still the one read from it: a text in another locale's form, or no date at
// all, is never replaced by reading and saving a work, and a save that changes nothing leaves the
// file as it was.
class TStoredDate {
public:
    TStoredDate() = default;
    // The date `stored` holds in any of the program's forms, else `fallback`.
    TStoredDate(const std::string& stored, const QDate& fallback);

    const QDate& date() const { return date_; }
    // The text as stored.
    const std::string& text() const { return stored_; }
    // The text to store for `date`: the stored text while `date` is the date read from it, else
    // `date` in the format in use.
    std::string textFor(const QDate& date) const;

private:
    QDate date_;
    std::string stored_;
};

// A time read from a document with the text it was stored as, written back as it stood while the
// time is still the one read from it (as TStoredDate does for dates).
class TStoredTime {
public:
    TStoredTime() = default;
    // The time `stored` holds in any of the program's forms (timeFromText), else `fallback`.
    TStoredTime(const std::string& stored, const QTime& fallback);

    const QTime& time() const { return time_; }
    // The text to store for `time`: the stored text while `time` is the time read from it, else
    // `time` in the long format in use.
    std::string textFor(const QTime& time) const;

private:
    QTime time_;
    std::string stored_;
};

// The format in use; the system locale's until a test or the options set another.
const TShortDateFormat& shortDateFormat();
void setShortDateFormat(const TShortDateFormat& format);

// A locale's long time format without its time zone, the form times are stored in under it.
QString longTimeFormatOf(const QLocale& locale);
// The long time format in use: the system locale's (longTimeFormatOf) until set (an empty format
// goes back to it).
const QString& longTimeFormat();
void setLongTimeFormat(const QString& format);

// The long time ("09:07:00"), its words (AM, PM) in the C locale's.
std::string longTimeText(const QTime& time);
// A time as documents store it: in the long format in use, or in any form the program writes
// under another locale (a work may have been saved elsewhere: "14時30分00秒", "2:30:00 PM"), or as
// hours and minutes with or without seconds. False (and `out` untouched) when no form reads it.
bool timeFromText(const std::string& text, QTime& out);
// Short date, a blank and the long time, the form of date-and-time stamps in documents; the time
// is left out at exactly midnight.
std::string dateTimeText(const QDateTime& stamp);
// The reverse of dateTimeText, for a stamp stored under any locale: a date in any stored form
// (TShortDateFormat::fromStoredText), then blanks and a time in any stored form (timeFromText);
// a date alone is midnight. False when the text is no such stamp.
bool dateTimeFromText(const std::string& text, QDateTime& out);

} // namespace platform
