// Number and duration formats and the number tests.
#include "core/TextRoutines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// The sign takes no part in the grouping: -123456 gives "-123,456", with no comma straight after
// the minus. The lowest value is here because 2147483648 does not fit a signed 32-bit number, so a
// plain negation before grouping would overflow.
TEST(TextNumbers, FormatThousandsGroupsWithCommas)
{
    const struct {
        std::int32_t value;
        std::string text;
    } cases[] = {
        {0, "0"},
        {100, "100"},
        {999, "999"},
        {1000, "1,000"},
        {1234, "1,234"},
        {1234567, "1,234,567"},
        {-1, "-1"},
        {-100, "-100"},
        {-1234, "-1,234"},
        {-123456, "-123,456"},
        {std::numeric_limits<std::int32_t>::max(), "2,147,483,647"},
        {std::numeric_limits<std::int32_t>::min(), "-2,147,483,648"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatThousands(c.value), c.text) << c.value;
}

TEST(TextNumbers, ElapsedWrapsHoursAtOneDay)
{
    // Whole days are dropped: 90000000 ms is 25 hours and shows 01:00:00. The largest count is 49
    // days and 61367295 ms, which leaves 17:02:47.295. The part after the point is the count of
    // milliseconds padded to two digits, not a decimal fraction, so 5 gives ".05" and 50 gives
    // ".50".
    const struct {
        std::uint32_t ms;
        std::string plain, withMs;
    } cases[] = {
        {0, "00:00:00", "00:00:00.00"},
        {5, "00:00:00", "00:00:00.05"},
        {50, "00:00:00", "00:00:00.50"},
        {123, "00:00:00", "00:00:00.123"},
        {3723999, "01:02:03", "01:02:03.999"},
        {90000000, "01:00:00", "01:00:00.00"},
        {86400005, "00:00:00", "00:00:00.05"},
        {std::numeric_limits<std::uint32_t>::max(), "17:02:47", "17:02:47.295"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatElapsed(c.ms), c.plain) << c.ms;
        EXPECT_EQ(FormatElapsedMS(c.ms), c.withMs) << c.ms;
    }
}

TEST(TextNumbers, IsIntegerAcceptsSigned32BitInAnyPrefixedBase)
{
    // The sign stands before the base prefix, and blanks may lead but not follow. Decimal text
    // must fit the signed range, while hexadecimal may fill all 32 bits: $FFFFFFFF passes and
    // $100000000, one bit longer, does not.
    const struct {
        std::string text;
        bool ok;
    } cases[] = {
        {"42", true},          {"  -42", true},        {"\t+7", true},         {"00012", true},
        {"2147483647", true},  {"-2147483648", true},  {"2147483648", false},  {"-2147483649", false},
        {"99999999999999999999999", false},
        {"$FF", true},         {"$ff", true},          {"0x1f", true},         {"0X1F", true},
        {"-$10", true},        {"$FFFFFFFF", true},    {"$100000000", false},
        {"%101", true},        {"%102", false},        {"&17", true},          {"&8", false},
        {"", false},           {" ", false},           {"-", false},           {"$", false},
        {"0x", false},         {"4 2", false},         {"42 ", false},         {"1.5", false},
        {"1e3", false},        {"12a", false},         {"\xD9\xA3", false}, // a non-ASCII digit
    };
    // The quotes in the message make leading and trailing blanks visible when a case fails.
    for (const auto& c : cases) EXPECT_EQ(IsInteger(c.text), c.ok) << '"' << c.text << '"';
}

TEST(TextNumbers, IsFloatUsesTheGivenDecimalSeparator)
{
    // The separator is a string because it may take several bytes, as the two-byte one in the last
    // case does. That literal is split before its 5, which the hex escape would otherwise take in
    // as another digit.
    const struct {
        std::string text, separator;
        bool ok;
    } cases[] = {
        {"3.14", ".", true},  {"-0.5", ".", true},   {".5", ".", true},     {"5.", ".", true},
        {"+7", ".", true},    {"1e10", ".", true},   {"1.5E-3", ".", true}, {" 2.5 ", ".", true},
        {"", ".", false},     {".", ".", false},     {"e5", ".", false},    {"1e", ".", false},
        {"1,5", ".", false},  {"1.2.3", ".", false}, {"abc", ".", false},   {"1 000", ".", false},
        {"1,5", ",", true},   {"1.5", ",", false},   {"1\xD9\xAB" "5", "\xD9\xAB", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsFloat(c.text, c.separator), c.ok) << '"' << c.text << "\" with " << c.separator;
}

TEST(TextNumbers, IsFloatFollowsTheLocaleSeparator)
{
    const std::string sep = LocaleDecimalSeparator();
    // With an empty separator the text built below would be plain "15" and would pass without
    // testing any separator.
    ASSERT_FALSE(sep.empty());
    EXPECT_TRUE(IsFloat("12"));
    EXPECT_TRUE(IsFloat("1" + sep + "5"));
    EXPECT_FALSE(IsFloat("x"));
}

} // namespace
