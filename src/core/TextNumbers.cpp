// Number and duration formats and the two number tests.
#include "core/TextRoutines.h"

#include <QLocale>
#include <QString>

#include <cstdio>
#include <string_view>

namespace {

// 99 lies above each base used here, so the one test d >= base refuses both a foreign character
// and a digit too large for the base, such as '8' in octal.
int digitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::string FormatThousands(std::int32_t Value)
{
    // Widen first: the most negative value has no positive counterpart in 32 bits.
    const long long v = Value;
    const std::string digits = std::to_string(v < 0 ? -v : v);
    std::string r;
    if (v < 0) r += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: for 1234567 at i
        // = 1 (six left) and i = 4 (three left), giving "1,234,567". The i > 0 test keeps "123"
        // from becoming ",123".
        if (i > 0 && (digits.size() - i) % 3 == 0) r += ',';
        r += digits[i];
    }
    return r;
}

std::string FormatElapsed(std::uint32_t Milliseconds)
{
    const std::uint32_t secs = Milliseconds / 1000;
    char buf[32];
    // Hours wrap after a day: 90061000 ms is 90061 seconds, or 25:01:01, and prints as "01:01:01".
    std::snprintf(buf, sizeof buf, "%.2u:%.2u:%.2u", (secs / 3600) % 24, (secs / 60) % 60, secs % 60);
    return buf;
}

std::string FormatElapsedMS(std::uint32_t Milliseconds)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, ".%.2u", Milliseconds % 1000);
    return FormatElapsed(Milliseconds) + buf;
}

// Blanks may lead but not trail, since the digit loop refuses a blank. A sign comes before the
// prefix, so "-$10" passes.
bool IsInteger(const std::string& Text)
{
    std::size_t i = 0;
    while (i < Text.size() && (Text[i] == ' ' || Text[i] == '\t')) ++i;
    bool negative = false;
    if (i < Text.size() && (Text[i] == '+' || Text[i] == '-')) negative = Text[i++] == '-';
    int base = 10;
    if (i < Text.size() && Text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < Text.size() && Text[i] == '0' && (Text[i + 1] == 'x' || Text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    } else if (i < Text.size() && Text[i] == '%') {
        base = 2;
        ++i;
    } else if (i < Text.size() && Text[i] == '&') {
        base = 8;
        ++i;
    }
    // A sign or prefix with nothing after it, as in "-" or "0x", is no number.
    if (i >= Text.size()) return false;
    // Prefixed forms are 32-bit patterns ("$FFFFFFFF" is -1); decimal must fit the signed range.
    const unsigned long long limit = base != 10 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    unsigned long long value = 0;
    for (; i < Text.size(); ++i) {
        const int d = digitValue(Text[i]);
        if (d >= base) return false;
        value = value * unsigned(base) + unsigned(d);
        // Checked after each digit, the value stays within 32 bits before the next multiplication,
        // so a very long digit string cannot overflow the 64-bit sum.
        if (value > limit) return false;
    }
    return true;
}

std::string LocaleDecimalSeparator()
{
    return QLocale::system().decimalPoint().toStdString();
}

bool IsFloat(const std::string& Text)
{
    return IsFloat(Text, LocaleDecimalSeparator());
}

bool IsFloat(const std::string& Text, const std::string& DecimalSeparator)
{
    // Optional blanks, sign, digits with at most one decimal separator, an optional exponent,
    // optional blanks; no group separators.
    const std::string_view s(Text);
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool digits = false;
    while (i < s.size() && isDigit(s[i])) {
        ++i;
        digits = true;
    }
    // i is at most s.size() here, which substr requires. The separator is compared whole, as it
    // may take several bytes. Digits may be missing on one side of it: with "." as separator "5."
    // and ".5" pass, but a lone "." does not.
    if (!DecimalSeparator.empty() && s.substr(i, DecimalSeparator.size()) == DecimalSeparator) {
        i += DecimalSeparator.size();
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            digits = true;
        }
    }
    if (!digits) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        bool expDigits = false;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            expDigits = true;
        }
        if (!expDigits) return false;
    }
    while (i < s.size() && s[i] == ' ') ++i;
    // Leftover text, such as the second separator in "1.2.3", fails here.
    return i == s.size();
}
