#include "platform/ShortDate.h"

#include <gtest/gtest.h>

namespace {

using platform::TShortDateFormat;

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

} // namespace
