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

// What a browser shows none of does not come in as chapter text; an element left open keeps what
// follows it.
TEST(HtmlImport, WhatABrowserNeverShowsStaysOut)
{
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"<style type=\"text/css\">p{x}</style>Text<STYLE>y</Style>!", "Text!"},
        {"a<script>var s = '<b>';</script>b<SCRIPT src=x></SCRIPT>c", "abc"},
        {"<p>Before</p><template><p>Draft</p></template><noscript>Turn scripts on.</noscript><p>After</p>",
         "Before\r\nAfter"},
        {"<p>A <video controls>No video here.</video> clip and <canvas>stars</canvas> sky.</p>", "A clip and sky."},
        {"<p>Kan<ruby>\u6F22<rp>(</rp><rt>kan</rt><rp>)</rp></ruby>.</p>", "Kan\u6F22kan."},
        // What a reader opens is the page's text.
        {"<dialog><p>Asked.</p></dialog>", "Asked."},
        {"</style>a<style>b", "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HTMLImportToTags(c.html), c.text) << c.html;
}

// Every block element ends a paragraph.
TEST(HtmlImport, EveryBlockElementEndsAParagraph)
{
    EXPECT_EQ(HTMLImportToTags("<details><summary>Chapter One</summary>It was a dark night.</details><main>Alpha</main>"
                               "<search>Beta</search><p>Gamma</p>"),
              "Chapter One\r\nIt was a dark night.\r\nAlpha\r\nBeta\r\nGamma");
    EXPECT_EQ(HTMLImportToTags("<hgroup>One</hgroup><center>Two</center><dl><dt>Three</dt><dd>Four</dd></dl>"
                               "<table><caption>Five</caption><tr><td>Six</td><td>Seven</td></tr></table>"),
              "One\r\nTwo\r\nThree\r\nFour\r\nFive\r\nSix\tSeven");
}

TEST(RtfToTags, QuotesAndDashes)
{
    // The space after a hex escape is the document's own and stays; brackets are the HTML writer's.
    EXPECT_EQ(RTFToTags("\\'93Hello\\'94 said\\rquote s x\\endash y\\'85 <z>"), "\"Hello\" said's x-y... <z>");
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

TEST(RtfImport, EveryWordComesInApartWhereItWasApart)
{
    const struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        {"{\\rtf1\\ansi first\\line second\\par}", "first\nsecond\n"},
        {"{\\rtf1\\ansi Name:\\tab Value\\par}", "Name:\tValue\n"},
        {"{\\rtf1\\ansi\\trowd\\pard\\intbl CellA\\cell CellB\\cell\\row\\pard Next\\par}", "CellA\tCellB\nNext\n"},
        {"{\\rtf1\\ansi{\\pntext 1.\\tab}first\\par{\\pntext\\'b7\\tab}bullet\\par}", "1.\tfirst\nbullet\n"},
        // A heading's bold that runs on over its paragraph mark leaves no empty tags on the next line.
        {"{\\rtf1\\ansi{\\pard\\b Title\\par}{\\pard Next\\par}}", "[B]Title[/B]\nNext\n"},
        // A bullet and a tab before a paragraph's text, as pandoc writes a list's item, are its sign.
        {"{\\rtf1\\ansi{\\pard\\li360\\fi-360 \\bullet \\tx360\\tab rope\\par}{\\pard a \\bullet b\\par}}", "rope\na \u2022" "b\n"},
        // Signs of the text, escaped or typed, and references the author typed, survive as written.
        {"{\\rtf1\\ansi a \\'3c b and c \\'3e d\\par}", "a < b and c > d\n"},
        {"{\\rtf1\\ansi 1 < 2 > 0 & x &lt; y&nbsp;z &amp;\\par}", "1 < 2 > 0 & x &lt; y&nbsp;z &amp;\n"},
        {"{\\rtf1\\ansi <b>not bold</b>\\par}", "<b>not bold</b>\n"},
    };
    const QString pictures = testenv::path(QStringLiteral("pictures"));
    QDir().mkpath(pictures);
    for (const auto& c : cases)
        EXPECT_EQ(RTFImportToTags(c.rtf, pictures.toStdString()), c.text) << c.rtf;
}

TEST(HtmlImport, CellsApartAndEveryNamedCharacterRead)
{
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"<table><tr><td>Alpha</td><td>Beta</td></tr>\n <tr> <th>x</th>\n  <th><b>y</b></th> </tr></table><p>After</p>",
         "Alpha\tBeta\r\nx\t[B]y[/B]\r\nAfter"},
        {"<p>&eacute;l&egrave;ve &euro;5 &trade; &laquo;x&raquo; &Eacute;&EACUTE;</p>",
         "\u00E9l\u00E8ve \u20AC5 \u2122 \u00ABx\u00BB \u00C9&EACUTE;"},
        // Names HTML does not know stay as written; a reference is read once.
        {"<p>&nosuch; &amp;lt; AT&T; &NBSP;&Amp;</p>", "&nosuch; &lt; AT&T;  &"},
        {"<p>&CounterClockwiseContourIntegral; &nvlt; &fjlig;</p>", "\u2233 <\u20D2 fj"},
        // A number past the last character stands for nothing, the text around it stays.
        {"<p>a&#99999999999999999999999;b&#x110000;c&#65;</p>", "abcA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HTMLImportToTags(c.html), c.text) << c.html;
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
