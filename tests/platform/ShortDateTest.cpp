#include "platform/ShortDate.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::TShortDateFormat;

// The format of every locale, each once.
std::vector<TShortDateFormat> everyLocalesFormat()
{
    std::vector<TShortDateFormat> formats;
    QList<QLocale> locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    locales.prepend(QLocale::c());
    for (const QLocale& locale : locales) {
        const TShortDateFormat f = TShortDateFormat::fromLocale(locale);
        bool known = false;
        for (const TShortDateFormat& g : formats)
            known = known || g.format() == f.format();
        if (!known)
            formats.push_back(f);
    }
    return formats;
}

class ShortDateTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        platform::setShortDateFormat(TShortDateFormat::fromSystemLocale());
        platform::setLongTimeFormat(QString());
    }
};

TEST_F(ShortDateTest, DatesFollowTheFormatsOrderAndSeparator)
{
    struct Case {
        const char* format;
        char sep;
        const char* text;
    } const cases[] = {
        {"dd/MM/yyyy", '/', "05/03/2025"},
        {"M/d/yyyy", '/', "3/5/2025"},
        {"yyyy-MM-dd", '-', "2025-03-05"},
        {"dd.MM.yyyy", '.', "05.03.2025"},
    };
    const QDate date(2025, 3, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const TShortDateFormat f(QString::fromLatin1(c.format), QLatin1Char(c.sep));
        EXPECT_EQ(f.toText(date), c.text);
        QDate back;
        ASSERT_TRUE(f.fromText(c.text, back));
        EXPECT_EQ(back, date);
    }
}

TEST_F(ShortDateTest, ReadingRefusesWhatIsNoDate)
{
    const TShortDateFormat f(QStringLiteral("dd/MM/yyyy"), QLatin1Char('/'));
    QDate d(2000, 1, 1);
    for (const char* bad : {"", "31/02/2025", "1/2", "a/b/c", "10-03-2025", "10/03/2025/1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(f.fromText(bad, d));
    }
    EXPECT_EQ(d, QDate(2000, 1, 1));
    ASSERT_TRUE(f.fromText("1/2/49", d));
    EXPECT_EQ(d, QDate(2049, 2, 1));
    ASSERT_TRUE(f.fromText("1/2/50", d));
    EXPECT_EQ(d, QDate(1950, 2, 1));
}

TEST_F(ShortDateTest, TheSystemFormatAlwaysHasAFourDigitYear)
{
    const TShortDateFormat f = TShortDateFormat::fromSystemLocale();
    EXPECT_NE(QString::fromStdString(f.toText(QDate(2031, 12, 24))).indexOf(QStringLiteral("2031")), -1);
    EXPECT_EQ(platform::longTimeFormat().indexOf(QLatin1Char('t')), -1) << "no time zone in stored times";
}

TEST_F(ShortDateTest, StampsLeaveOutMidnightAndReadBack)
{
    platform::setShortDateFormat(TShortDateFormat(QStringLiteral("dd/MM/yyyy"), QLatin1Char('/')));
    platform::setLongTimeFormat(QStringLiteral("HH:mm:ss"));
    const QDateTime evening(QDate(2025, 3, 10), QTime(21, 5, 9));
    EXPECT_EQ(platform::dateTimeText(evening), "10/03/2025 21:05:09");
    EXPECT_EQ(platform::dateTimeText(QDateTime(QDate(2025, 3, 11), QTime(0, 0))), "11/03/2025");
    EXPECT_EQ(platform::dateTimeText(QDateTime(QDate(2025, 3, 11), QTime(0, 0, 1))), "11/03/2025 00:00:01");

    QDateTime back;
    ASSERT_TRUE(platform::dateTimeFromText("10/03/2025 21:05:09", back));
    EXPECT_EQ(back, evening);
    ASSERT_TRUE(platform::dateTimeFromText("11/03/2025", back));
    EXPECT_EQ(back, QDateTime(QDate(2025, 3, 11), QTime(0, 0)));
    EXPECT_FALSE(platform::dateTimeFromText("11/03/2025 late", back));
    EXPECT_FALSE(platform::dateTimeFromText("   ", back));
    // A stamp the program wrote under another locale is the same moment.
    ASSERT_TRUE(platform::dateTimeFromText("10.03.2025 21:05:09", back));
    EXPECT_EQ(back, evening);
}

// Where blanks separate the date's fields, the time still follows the third one.
TEST_F(ShortDateTest, StampsWithBlankSeparatedDatesReadBack)
{
    platform::setShortDateFormat(TShortDateFormat(QStringLiteral("d MM yyyy"), QLatin1Char(' ')));
    platform::setLongTimeFormat(QStringLiteral("HH:mm:ss"));
    const QDateTime morning(QDate(2026, 12, 5), QTime(4, 20, 18));
    EXPECT_EQ(platform::dateTimeText(morning), "5 12 2026 04:20:18");
    QDateTime back;
    ASSERT_TRUE(platform::dateTimeFromText("5 12 2026 04:20:18", back));
    EXPECT_EQ(back, morning);
    ASSERT_TRUE(platform::dateTimeFromText("05 12 2026", back));
    EXPECT_EQ(back, QDateTime(QDate(2026, 12, 5), QTime(0, 0)));
    EXPECT_FALSE(platform::dateTimeFromText("5 12", back));
    EXPECT_FALSE(platform::dateTimeFromText("5 12 2026 late", back));
}

// A work saved under one locale and opened under another keeps its dates: a date written in any
// locale's form reads back under every locale's format (a day past the 12th leaves no doubt about
// the order), its own format included where its separators are more than one character.
TEST_F(ShortDateTest, EveryLocalesStoredDateReadsUnderEveryLocale)
{
    const std::vector<TShortDateFormat> formats = everyLocalesFormat();
    ASSERT_GT(formats.size(), 10u);
    const QDate date(2025, 3, 25);
    int wrong = 0;
    for (const TShortDateFormat& writer : formats) {
        const std::string text = writer.toText(date);
        for (const TShortDateFormat& reader : formats) {
            QDate back;
            if ((!reader.fromStoredText(text, back) || back != date) && ++wrong <= 10)
                ADD_FAILURE() << "\"" << text << "\" (" << writer.format().toStdString() << ") under "
                              << reader.format().toStdString() << " reads as " << back.toString(Qt::ISODate).toStdString();
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Where a stored text reads in more than one of the program's forms, the format's own order of day,
// month and year decides, then day first; what no form reads is no date.
TEST_F(ShortDateTest, StoredTextsReadInThePreferredFormOrNotAtAll)
{
    const TShortDateFormat blanks = TShortDateFormat::fromLocale(QLocale::c());
    ASSERT_EQ(blanks.format(), QStringLiteral("d MM yyyy"));
    const TShortDateFormat us(QStringLiteral("M/d/yyyy"), QLatin1Char('/'));
    const TShortDateFormat iso(QStringLiteral("yyyy-MM-dd"), QLatin1Char('-'));
    const TShortDateFormat monthFirst(QStringLiteral("MM-dd-yyyy"), QLatin1Char('-'));
    const struct {
        const TShortDateFormat& reader;
        const char* text;
        QDate date;
    } cases[] = {
        {blanks, "01/03/2025", QDate(2025, 3, 1)},
        {blanks, " 1 03 2025 ", QDate(2025, 3, 1)},
        {blanks, "2025-03-01", QDate(2025, 3, 1)},
        {blanks, "2025. 03. 01.", QDate(2025, 3, 1)},
        {blanks, "01.03.2025", QDate(2025, 3, 1)},
        {iso, "01/03/2025", QDate(2025, 3, 1)},
        {us, "01/03/2025", QDate(2025, 1, 3)},
        {us, "01.03.2025", QDate(2025, 3, 1)},
        {monthFirst, "01/03/2025", QDate(2025, 1, 3)},
        {blanks, "not a date", QDate()},
        {blanks, "", QDate()},
        {blanks, "31/02/2025", QDate()},
        {blanks, "01/03", QDate()},
        {blanks, "01/03/2025 later", QDate()},
        {blanks, "12.31.2020", QDate()},
        {blanks, "2020-13-45", QDate()},
        {blanks, "1/3/25/2025", QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " under " + c.reader.format().toStdString());
        QDate back(1999, 9, 9);
        EXPECT_EQ(c.reader.fromStoredText(c.text, back), c.date.isValid());
        EXPECT_EQ(back, c.date.isValid() ? c.date : QDate(1999, 9, 9));
    }
}

// A stored text (in the format in use, in another locale's form, or no date at all) is written back
// unchanged while its date is; a changed date is written in the format in use.
TEST_F(ShortDateTest, AStoredDateKeepsItsTextWhileItsDateStands)
{
    platform::setShortDateFormat(TShortDateFormat::fromLocale(QLocale::c()));
    const QDate none(1990, 1, 1);
    const struct {
        const char* stored;
        QDate date;
        const char* unchanged;
    } cases[] = {
        {"01/03/2025", QDate(2025, 3, 1), "01/03/2025"},
        {"01/01/1990", none, "01/01/1990"},
        {"not a date", none, "not a date"},
        {"", none, ""},
        {"1 03 2025", QDate(2025, 3, 1), "1 03 2025"},
        {"01 03 2025", QDate(2025, 3, 1), "01 03 2025"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const platform::TStoredDate stored(c.stored, none);
        EXPECT_EQ(stored.date(), c.date);
        EXPECT_EQ(stored.textFor(c.date), c.unchanged);
        EXPECT_EQ(stored.textFor(QDate(2026, 7, 4)), "4 07 2026");
    }
    EXPECT_EQ(platform::TStoredDate().textFor(QDate(2026, 7, 4)), "4 07 2026");
}

// A work saved under one locale and opened under another keeps its story times and stamps: a time
// or a date-time written in one locale's form reads back as the same moment under every other.
TEST_F(ShortDateTest, TimesAndStampsStoredUnderOneLocaleReadUnderAnother)
{
    const char* const locales[] = {"C", "en_US", "en_GB", "de_DE", "sv_SE", "ja_JP"};
    const auto use = [](const char* name) {
        const QLocale locale{QLatin1String(name)};
        platform::setShortDateFormat(TShortDateFormat::fromLocale(locale));
        platform::setLongTimeFormat(platform::longTimeFormatOf(locale));
    };
    const QTime times[] = {QTime(14, 30, 0), QTime(9, 5, 7), QTime(0, 0, 1), QTime(23, 59, 59)};
    const QDateTime stamps[] = {QDateTime(QDate(2025, 3, 25), QTime(14, 30, 0)),
                                QDateTime(QDate(2026, 12, 15), QTime(9, 5, 7)),
                                QDateTime(QDate(2024, 2, 29), QTime(0, 0))};
    for (const char* writer : locales) {
        use(writer);
        std::vector<std::string> timeTexts, stampTexts;
        for (const QTime& t : times)
            timeTexts.push_back(platform::longTimeText(t));
        for (const QDateTime& d : stamps)
            stampTexts.push_back(platform::dateTimeText(d));
        for (const char* reader : locales) {
            use(reader);
            for (std::size_t i = 0; i < std::size(times); ++i) {
                SCOPED_TRACE(timeTexts[i] + " stored under " + writer + ", read under " + reader);
                QTime back;
                EXPECT_TRUE(platform::timeFromText(timeTexts[i], back));
                EXPECT_EQ(back, times[i]);
            }
            for (std::size_t i = 0; i < std::size(stamps); ++i) {
                SCOPED_TRACE(stampTexts[i] + " stored under " + writer + ", read under " + reader);
                QDateTime back;
                EXPECT_TRUE(platform::dateTimeFromText(stampTexts[i], back));
                EXPECT_EQ(back, stamps[i]);
            }
        }
    }
    // What no form reads is no time, whatever the locale.
    for (const char* reader : locales) {
        use(reader);
        for (const char* bad : {"", "half past two", "25:00:00", "14時30分", "14:30:00 later", "10/03/2025 late"}) {
            SCOPED_TRACE(std::string(bad) + " under " + reader);
            QTime t(1, 2, 3);
            EXPECT_FALSE(platform::timeFromText(bad, t));
            EXPECT_EQ(t, QTime(1, 2, 3));
            QDateTime d;
            EXPECT_FALSE(platform::dateTimeFromText(std::string("half past ") + bad, d));
        }
    }
}

// Every locale's stored time reads back as that time under a locale of another form.
TEST_F(ShortDateTest, EveryLocalesStoredTimeReadsBack)
{
    platform::setLongTimeFormat(platform::longTimeFormatOf(QLocale(QStringLiteral("de_DE"))));
    QList<QLocale> locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    int wrong = 0;
    QStringList seen;
    for (const QLocale& locale : locales) {
        const QString form = platform::longTimeFormatOf(locale);
        if (seen.contains(form))
            continue;
        seen << form;
        for (const QTime& time : {QTime(14, 30, 0), QTime(3, 4, 5)}) {
            const std::string text = QLocale::c().toString(time, form).toStdString();
            QTime back;
            if ((!platform::timeFromText(text, back) || back != time) && ++wrong <= 10)
                ADD_FAILURE() << "\"" << text << "\" (" << form.toStdString() << ") reads as "
                              << back.toString(Qt::ISODate).toStdString();
        }
    }
    EXPECT_GT(seen.size(), 5);
    EXPECT_EQ(wrong, 0);
}

// A stored time is written back as stored while its time stands (in another locale's form, or no
// time at all); a changed time is written in the long format in use.
TEST_F(ShortDateTest, AStoredTimeKeepsItsTextWhileItsTimeStands)
{
    platform::setLongTimeFormat(QStringLiteral("HH:mm:ss"));
    const QTime none(12, 0);
    const struct {
        const char* stored;
        QTime time;
    } cases[] = {
        {"14時30分00秒", QTime(14, 30)}, {"2:30:00 PM", QTime(14, 30)}, {"14:30", QTime(14, 30)},
        {"half past two", none},       {"", none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const platform::TStoredTime stored(c.stored, none);
        EXPECT_EQ(stored.time(), c.time);
        EXPECT_EQ(stored.textFor(c.time), c.stored);
        EXPECT_EQ(stored.textFor(QTime(8, 15, 0)), "08:15:00");
    }
}

} // namespace
