#include "markup/MarkupToTags.h"

#include "harness/TestEnv.h"

#include <QDir>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* name;
    std::string in;
    std::string out;
};

class HtmlBlocks : public ::testing::TestWithParam<Case> {};
TEST_P(HtmlBlocks, ToTags) { EXPECT_EQ(HTMLToTags(GetParam().in), GetParam().out); }

INSTANTIATE_TEST_SUITE_P(
    Html, HtmlBlocks,
    ::testing::Values(
        Case{"HeadingsAnyCaseWithOrWithoutAttributes", "<h2 class=\"x\">A</h2><H2>B</H2><h1>C</H1>",
             "[H2]A[/H2][H2]B[/H2][H1]C[/H1]"},
        Case{"ChapterTitleOfOtherSoftware", "<h3 class=\"fff_chapter_title\">One</h3><h4 id=a>x</h4>",
             "[H3]One[/H3][H4]x[/H4]"},
        Case{"RulesQuotesPreformatted", "a<hr width=30%>b<blockquote>q</blockquote><pre>m</PRE>",
             "a[BREAK]b[QUOTE]q[/QUOTE][MONO]m[/MONO]"},
        Case{"OtherTagsLeftAlone", "<p><em>x</em><header>h</header><pref>", "<p><em>x</em><header>h</header><pref>"},
        Case{"UnclosedOpeningEndsThatElement", "<h1>A</h1><h1 broken", "[H1]A[/H1]<h1 broken"}),
    [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });

TEST(StripBlocks, StyleAndScriptGoWithTheirContent)
{
    EXPECT_EQ(StripStyleBlocks("<head><style type=\"text/css\">p{x}</style></head>Text<STYLE>y</Style>!"),
              "<head></head>Text!");
    EXPECT_EQ(StripScriptBlocks("a<script>var s = '<b>';</script>b<SCRIPT src=x></SCRIPT>c"), "abc");
    // An opening without a closing after it: the routine ends and keeps the text.
    EXPECT_EQ(StripStyleBlocks("</style>a<style>b"), "</style>a<style>b");
}

TEST(RtfToTags, QuotesDashesAndBrackets)
{
    // The space after a hex escape is the document's own and stays.
    EXPECT_EQ(RTFToTags("\\'93Hello\\'94 said\\rquote s x\\endash y\\'85 <z>"), "\"Hello\" said's x-y... &lt;z&gt;");
    EXPECT_EQ(RTFToTags("\\ldblquote Hi\\rdblquote\\emdash z"), "\"Hi\"\\emdash z");
}

TEST(RtfToTags, AnEscapedLetterCStaysALetter)
{
    const struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard \\'63at and \\'63 at\\par}", "cat and c at"},
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard wait\\'81\\'63 then\\par}", "wait... then"}, // a two-byte ellipsis
    };
    const QString pictures = testenv::path(QStringLiteral("pictures"));
    QDir().mkpath(pictures);
    for (const auto& c : cases) {
        const std::string text = RTFImportToTags(c.rtf, pictures.toStdString());
        EXPECT_NE(text.find(c.text), std::string::npos) << c.rtf << " -> " << text;
    }
}

TEST(HtmlImport, WholePageToChapterText)
{
    const std::string page =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><html><head><title>T</title><style>p{}</style>"
        "<script>x()</script></head><body><h2 class=\"c\">Ch</h2><P>One <b>bold</b> <em>it</em></P>"
        "<p>* * *</p><p>&lquot;Hi&rquot; &lt;3&nbsp;&quot;</p></body></html>";
    EXPECT_EQ(HTMLImportToTags(page), "[H2]Ch[/H2]\r\nOne [B]bold[/B] [I]it[/I]\r\n[BREAK]\r\n\xE1Hi\xE2 <3 \"");
}

} // namespace

namespace {

std::string fixture(const char* name)
{
    return testenv::readFile(testenv::fixture(QStringLiteral("markup/") + QLatin1String(name))).toStdString();
}

TEST(HtmlImport, PageToGoldenTags)
{
    EXPECT_EQ(HTMLImportToTags(fixture("page.html")), fixture("page.tags"));
}

} // namespace
