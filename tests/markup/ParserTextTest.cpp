// What the HTML parser is given of a page: long runs of prose shortened, every tag, comment and
// reference as written, and every place of what it reads traced back to the page.
#include "markup/ParserText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Each character of what the parser reads, traced back, is the page's own, but the one sign that
// stands for a shortened run, which stands where the run's dropped characters began.
void expectTracedBack(std::string_view page, const markup::TParserText& given)
{
    const std::string_view read = given.text();
    for (std::size_t i = 0; i < read.size(); ++i) {
        const std::size_t at = given.source(i);
        ASSERT_LT(at, page.size()) << i;
        if (page[at] != read[i])
            EXPECT_TRUE(read[i] == 'x' || read[i] == ' ') << "at " << i << " of: " << read;
    }
    EXPECT_EQ(given.sourceEnd(read.size()), page.size());
}

} // namespace

TEST(ParserText, ProseIsShortenedAndEveryMarkupKeptWhereItStands)
{
    const std::string prose = "The harbour was quiet when the boat came in";
    const std::string tags[] = {"<b title=\"a long title with words > and more\">", "<!-- a comment with many words -->",
                                "<span\ttitle='quoted words here, many of them'>", "&amp;", "&NewLine;",
                                "<script>", "</em>", "<a href=javascript:alert(1)>"};
    for (const std::string& tag : tags) {
        const std::string page = prose + tag + prose + "\r\n   \r\n" + prose;
        const markup::TParserText given(page);
        SCOPED_TRACE(page);
        EXPECT_LT(given.text().size(), page.size() / 2);
        const std::size_t inRead = given.text().find(tag.substr(0, tag.find(' ') == std::string::npos ? tag.size() : tag.find(' ')));
        ASSERT_NE(inRead, std::string_view::npos) << given.text();
        EXPECT_EQ(given.source(inRead), prose.size());
        EXPECT_NE(std::string(given.text()).find(tag), std::string::npos) << "the tag as written: " << given.text();
        expectTracedBack(page, given);
    }
}

TEST(ParserText, RunsOfBlanksStayBlankAndOtherScriptsStayWhole)
{
    const std::string page = "<td>                                        </td><td>\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE"
                             "\xE6\x96\x87\xE7\xAB\xA0\xE3\x81\xA7\xE3\x81\x99</td>";
    const markup::TParserText given(page);
    const std::string read(given.text());
    EXPECT_NE(read.find("<td>   </td>"), std::string::npos) << read;
    // The first and last characters of the Japanese run are whole, the run itself not blank.
    EXPECT_NE(read.find("<td>\xE6\x97\xA5x\xE3\x81\x99</td>"), std::string::npos) << read;
    expectTracedBack(page, given);
}
