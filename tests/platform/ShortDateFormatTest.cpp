/*
 * Checks that short date formats, taken from a locale or from a pattern and separator, write dates
 * that they can read back, and that text which is no date is refused. The last test looks at the
 * text of a time.
 */
#include "platform/ShortDate.h"

#include <gtest/gtest.h>

namespace {

TEST(ShortDateFormat, LocaleFormatsKeepTheirOrderWithAFourDigitYear)
{
    // Day and month are different single digits, so a swapped order and a missing leading zero
    // both show.
    struct Case {
        QLocale locale;
        const char* text; // 5 March 2024
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "3/5/2024"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "05/03/2024"},
        {QLocale(QLocale::German, QLocale::Germany), "05.03.2024"},
        {QLocale(QLocale::Swedish, QLocale::Sweden), "2024-03-05"},
        // A locale whose short date names the month still stores numbers, so they read back.
        {QLocale::c(), "5 03 2024"},
    };
    for (const Case& c : cases) {
        const auto f = platform::TShortDateFormat::fromLocale(c.locale);
        SCOPED_TRACE(f.format().toStdString());
        EXPECT_EQ(f.toText(QDate(2024, 3, 5)), c.text);
        QDate back;
        ASSERT_TRUE(f.fromText(c.text, back));
        EXPECT_EQ(back, QDate(2024, 3, 5));
    }
}

TEST(ShortDateFormat, ReadsLooseFieldsAndRefusesNonDates)
{
    const platform::TShortDateFormat f("dd/MM/yyyy", '/');
    // Short fields and outer blanks are accepted. Two-digit years get a century: 99 becomes 1999,
    // 49 becomes 2049. A day the month lacks, another separator, a sign or a fourth field is
    // refused.
    struct Case {
        const char* text;
        QDate expected; // invalid: refused
    } cases[] = {
        {"1/2/2023", QDate(2023, 2, 1)},  {" 01/02/2023 ", QDate(2023, 2, 1)},
        {"31/12/99", QDate(1999, 12, 31)}, {"31/12/49", QDate(2049, 12, 31)},
        {"30/02/2023", QDate()},           {"01-02-2023", QDate()},
        {"", QDate()},                     {"aa/bb/cccc", QDate()},
        {"1/2/3/4", QDate()},              {"-1/2/2023", QDate()},
    };
    for (const Case& c : cases) {
        // A valid date that no case expects, so a refusal that still wrote to out would be
        // noticed.
        QDate out(1990, 1, 1);
        EXPECT_EQ(f.fromText(c.text, out), c.expected.isValid()) << c.text;
        EXPECT_EQ(out, c.expected.isValid() ? c.expected : QDate(1990, 1, 1)) << c.text;
    }
}

} // namespace

namespace {

TEST(ShortDateFormat, StampsCarryNoTimeZone)
{
    const std::string t = platform::longTimeText(QTime(9, 7, 5));
    EXPECT_NE(t.find("07"), std::string::npos) << t;
    // A, M and P are left out of the set so that an AM or PM mark passes; UTC or CET would be
    // caught by its other letters.
    EXPECT_EQ(t.find_first_of("BCDEFGHIJKLNOQRSTUVWXYZ+"), std::string::npos) << "no zone name or offset: " << t;
}

} // namespace
