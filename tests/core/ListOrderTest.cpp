// The order in which a writer reads a list, and lists held without regard to case.
#include "core/CaseBlindLists.h"
#include "core/ListOrder.h"
#include "harness/LocaleDates.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Sorts by the sign of CompareListCells alone. The sort is stable, so cells that compare equal
// stay in the order given.
QStringList sortedCells(QStringList cells)
{
    std::stable_sort(cells.begin(), cells.end(),
                     [](const QString& a, const QString& b) { return CompareListCells(a, b) < 0; });
    return cells;
}

TEST(ListOrder, NamesNumbersAndDatesSortAsTheWriterReadsThem)
{
    // The day comes first, so 03/01/2026 is 3 January and sorts before 01/02/2026, 1 February.
    // Read month first, the two would change places.
    const testenv::LocaleDates dates("en_GB"); // dd/MM/yyyy
    // Each case gives the cells unsorted and then in the expected order. The mixed case fixes the
    // rank of the kinds: blank, number, date, name.
    const struct {
        const char* what;
        QStringList cells, sorted;
    } cases[] = {
        {"names by the language's collation, accents beside their letters",
         {"Zoe", "eve", "Adam", "\u00C9tienne", "\u00C9mile", "\u00D6laf"},
         {"Adam", "\u00C9mile", "\u00C9tienne", "eve", "\u00D6laf", "Zoe"}},
        {"an accent typed either way is one letter",
         {"Zoe", "E\u0301mile", "Eve"}, {"E\u0301mile", "Eve", "Zoe"}},
        {"numbers in names by value", {"Chapter 10", "Chapter 9", "Chapter 1"}, {"Chapter 1", "Chapter 9", "Chapter 10"}},
        {"counts by value, thousands separated", {"1,234", "999", "12", "-3", "0.5"}, {"-3", "0.5", "12", "999", "1,234"}},
        {"dates by the day", {"03/01/2026", "12/11/2025", "01/02/2026"}, {"12/11/2025", "03/01/2026", "01/02/2026"}},
        {"a date beside its time", {"05/05/2026 - 09:30:00", "05/05/2026 - 08:45:00", "04/05/2026 - 23:00:00"},
         {"04/05/2026 - 23:00:00", "05/05/2026 - 08:45:00", "05/05/2026 - 09:30:00"}},
        {"blank cells first, then numbers, dates and names", {"Zoe", "", "07/07/2020", "42"}, {"", "42", "07/07/2020", "Zoe"}},
        {"other scripts after the Latin letters", {"\u0421\u043E\u043D\u044F", "\u03A3\u03BF\u03C6\u03AF\u03B1", "Sofia"},
         {"Sofia", "\u03A3\u03BF\u03C6\u03AF\u03B1", "\u0421\u043E\u043D\u044F"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sortedCells(c.cells), c.sorted) << c.what;
}

// A number with its sign, its currency and its thousands sorts by its value, as the program
// writes counts and as the writer's language writes numbers.
TEST(ListOrder, NumbersSortByValueWithTheirSignsCurrenciesAndGroups)
{
    // The currency never counts and nothing is converted, so 7 euros sort before 9 pounds. In the
    // German case "12,345" is a count of the program, 12345, and follows 1.234,50; as a German
    // decimal it would be about 12 and come before 999. "$1,2" has no valid group of thousands in
    // en_US and sorts as text. "(5)" stands between 4 and 7, not beside the negative numbers. The
    // Arabic-Indic cells are 1234 and 3.5, each with its own separator.
    const struct {
        const char* locale;
        const char* what;
        QStringList cells, sorted;
    } cases[] = {
        {"en_US", "a currency sign before the number", {"$1,234", "$999", "$5.50", "$12"},
         {"$5.50", "$12", "$999", "$1,234"}},
        {"en_US", "signs: hyphen, the minus sign, plus",
         {"3", "\u22125", "+2", "-1", "0", "\u2212$20", "$-7", "-\u00A310"},
         {"\u2212$20", "-\u00A310", "$-7", "\u22125", "-1", "0", "+2", "3"}},
        {"en_GB", "currencies of any kind, before or after, among plain numbers",
         {"\u20AC10", "7 \u20AC", "\u00A39", "\u00A5 1,000", "8\u20B9", "11"},
         {"7 \u20AC", "8\u20B9", "\u00A39", "\u20AC10", "11", "\u00A5 1,000"}},
        {"fr_FR", "thousands parted by blanks, a decimal comma",
         {"12\u00A0345", "999", "1\u202F000,5", "1 000", "2,25 \u20AC"},
         {"2,25 \u20AC", "999", "1 000", "1\u202F000,5", "12\u00A0345"}},
        {"de_DE", "the German groups and decimal comma beside the program's counts",
         {"1.234,50 \u20AC", "999 \u20AC", "12,345", "\u22121,5"}, {"\u22121,5", "999 \u20AC", "1.234,50 \u20AC", "12,345"}},
        {"en_US", "no number: text after the numbers", {"zebra", "1 2", "\u2212", "$1,2", "10"},
         {"10", "\u2212", "$1,2", "1 2", "zebra"}},
        {"en_US", "a leading decimal point, fractions, parentheses, other scripts' digits, an en dash",
         {"3", "(5)", "\u0664", ".5", "\u00BD", "\u20135", "2\u00BD", "\u0966\u096D", "-.25", "\u2153", "Zoe", "1 \u00BE"},
         {"\u20135", "-.25", "\u2153", ".5", "\u00BD", "1 \u00BE", "2\u00BD", "3", "\u0664", "(5)", "\u0966\u096D", "Zoe"}},
        {"de_DE", "a leading decimal comma, Arabic-Indic digits with their own marks",
         {"\u0661\u066C\u0662\u0663\u0664", ",5", "\u0663\u066B\u0665", "2"},
         {",5", "2", "\u0663\u066B\u0665", "\u0661\u066C\u0662\u0663\u0664"}},
    };
    for (const auto& c : cases) {
        // A default-constructed QLocale is a copy of the current default. It is put back after the
        // check, so one case's language does not reach the next test. EXPECT_EQ does not leave the
        // function on failure, so the restore is still reached.
        const QLocale before;
        QLocale::setDefault(QLocale(QLatin1String(c.locale)));
        EXPECT_EQ(sortedCells(c.cells), c.sorted) << c.what;
        QLocale::setDefault(before);
    }
}

// If two different cells compared as 0, their order would depend on which was listed first.
TEST(ListOrder, TheOrderIsTheSameEveryTime)
{
    // Cells the collation holds equal still come in one order, whichever came first.
    EXPECT_NE(CompareListCells(QStringLiteral("caf\u00E9"), QStringLiteral("cafe\u0301")), 0);
    // Swapping the arguments must give the exact negative, not just the opposite sign.
    EXPECT_EQ(CompareListCells(QStringLiteral("caf\u00E9"), QStringLiteral("cafe\u0301")),
              -CompareListCells(QStringLiteral("cafe\u0301"), QStringLiteral("caf\u00E9")));
    // Only here is 0 expected: the two texts are identical.
    EXPECT_EQ(CompareListCells(QStringLiteral("Eve"), QStringLiteral("Eve")), 0);
}

// Matching uses full case folding and treats composed and decomposed accents alike, but an accent
// itself still counts.
TEST(CaseBlindLists, EntriesAreHeldAsAReaderIgnoringCaseHoldsThem)
{
    const TStrings entries = {"Stra\u00DFe", "caf\u00E9", "\u0130stanbul", "\uFB01ord", "\u03A3\u03BF\u03C6\u03AF\u03B1"};
    const struct {
        const char* typed;
        int index;
    } cases[] = {
        {"STRASSE", 0}, {"CAFE\u0301", 1}, {"istanbul", 2}, {"I\u0307STANBUL", 2}, {"\u0131stanbul", -1}, {"FIORD", 3}, {"\u03C3\u03BF\u03C6\u03AF\u03B1", 4},
        {"cafe", -1}, {"Strasse ", -1},
    };
    // The same entries as QStrings, so that both overloads of IndexIgnoringCase are held to the
    // same answers.
    QStringList shown;
    for (const std::string& e : entries)
        shown << QString::fromStdString(e);
    for (const auto& c : cases) {
        EXPECT_EQ(IndexIgnoringCase(entries, c.typed), c.index) << c.typed;
        EXPECT_EQ(IndexIgnoringCase(shown, QString::fromUtf8(c.typed)), c.index) << c.typed;
    }
    // The first spelling of an entry stays, in its original place: STRASSE falls to the sharp s
    // form before it, while "cafe" without the accent is an entry of its own.
    EXPECT_EQ(DistinctIgnoringCase({"Stra\u00DFe", "STRASSE", "caf\u00E9", "CAFE\u0301", "cafe"}),
              (TStrings{"Stra\u00DFe", "caf\u00E9", "cafe"}));
}

} // namespace
