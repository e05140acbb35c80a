// The field rule shared by the table viewer, the chapter list and the reports.
#include "core/CsvFields.h"

#include <gtest/gtest.h>

TEST(CsvFields, QuotedWhereAReaderWouldOtherwiseSplitOrLoseText)
{
    const struct {
        std::string value;
        std::string field;  // as the table viewer writes it
        std::string quoted; // as the chapter list and the reports write every field
    } cases[] = {
        {"Chapter 1", "Chapter 1", "\"Chapter 1\""},
        {"", "", "\"\""},
        {"Smith, John", "\"Smith, John\"", "\"Smith, John\""},
        {"He said \"no\"", "\"He said \"\"no\"\"\"", "\"He said \"\"no\"\"\""},
        {"\"", "\"\"\"\"", "\"\"\"\""},
        {"one\r\ntwo", "\"one\r\ntwo\"", "\"one\r\ntwo\""},
        {"one\ntwo", "\"one\ntwo\"", "\"one\ntwo\""},
        {" indented", "\" indented\"", "\" indented\""},
        {"trailing ", "trailing ", "\"trailing \""},
        {"caf\xC3\xA9", "caf\xC3\xA9", "\"caf\xC3\xA9\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CsvField(c.value), c.field) << c.value;
        EXPECT_EQ(CsvQuoted(c.value), c.quoted) << c.value;
    }
}
