// Links and included files on their way into pages and posts: a link tag that never closes is the
// writer's text, a link inside a block written for pages keeps its address, a file included for
// pages brings its HTML as written, and a Markdown post shows the writer's "<" as typed.
#include "MarkupTestSupport.h"

#include "markup/ExportTemplate.h"
#include "markup/MarkdownProse.h"
#include "markup/ProseHtml.h"

#include <gtest/gtest.h>

#include <gumbo.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// What an HTML5 parser reads of a page: its text as shown, and the address of each link, its
// character references read.
struct ReadPage {
    std::string shown;
    std::vector<std::string> links;
};

ReadPage readAsABrowser(const std::string& html)
{
    ReadPage page;
    GumboOutput* out = gumbo_parse(html.c_str());
    const std::function<void(const GumboNode*)> walk = [&](const GumboNode* node) {
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE) {
            page.shown += node->v.text.text;
            return;
        }
        if (node->type != GUMBO_NODE_ELEMENT)
            return;
        if (node->v.element.tag == GUMBO_TAG_A)
            if (const GumboAttribute* href = gumbo_get_attribute(&node->v.element.attributes, "href"))
                page.links.emplace_back(href->value);
        for (unsigned k = 0; k < node->v.element.children.length; ++k)
            walk(static_cast<const GumboNode*>(node->v.element.children.data[k]));
    };
    walk(out->root);
    gumbo_destroy_output(&kGumboDefaultOptions, out);
    return page;
}

} // namespace

// A link tag's address is the writer's text, read once: what in it would read as a character
// reference in HTML is the characters typed, so the link leads to them and runs nothing. A link
// tag whose address runs script is shown as typed, its closing tag with it.
TEST(TagsToHTML, ALinkTagLeadsWhereItsAddressIsTyped)
{
    Converter conv;
    for (const std::string address : {"&#106;avascript:alert(1)", "java&#x09;script:alert(2)", "&#x6A;avascript:alert(3)"}) {
        const std::string typed = "See [URL=" + address + "]label[/URL] now.";
        for (const std::string& html : {markup::TagsToHTML(typed, conv.ctx), markup::TagsToHTMLPost(typed, conv.ctx)}) {
            const ReadPage page = readAsABrowser(html);
            EXPECT_EQ(page.links, std::vector<std::string>{address}) << html;
            EXPECT_NE(page.shown.find("See label now."), std::string::npos) << html;
        }
    }
    const std::string scripts = "See [URL=javascript:alert(4)]label[/URL] and [URL= JavaScript:alert(5)]x[/url] now.";
    for (const std::string& html : {markup::TagsToHTML(scripts, conv.ctx), markup::TagsToHTMLPost(scripts, conv.ctx)}) {
        const ReadPage page = readAsABrowser(html);
        EXPECT_TRUE(page.links.empty()) << html;
        EXPECT_NE(page.shown.find(scripts), std::string::npos) << page.shown;
    }
}

TEST(TagsToHTML, ALinkOpeningThatNeverClosesIsTheWritersText)
{
    Converter conv;
    const struct {
        const char* name;
        const char* text;
        const char* html;
    } cases[] = {
        {"its address runs into its closing tag", "Fix [URL=https://a.org/if a<b and b>c[/URL] then the rest.",
         "<P class=\"ql\">Fix &#91;URL=https://a.org/if a&lt;b and b&gt;c&#91;/URL] then the rest.</P>\r\n"},
        {"an unknown tag in it", "[URL=a <s[/URL] end", "<P class=\"ql\">&#91;URL=a &lt;s&#91;/URL] end</P>\r\n"},
        {"no closing bracket at all", "See [URL=x <y", "<P class=\"ql\">See &#91;URL=x &lt;y</P>\r\n"},
        {"a link after it still works", "[URL=a <s[/URL] [URL=https://b.org/]B[/URL]",
         "<P class=\"ql\">&#91;URL=a &lt;s&#91;/URL] <A href=\"https://b.org/\">B</A></P>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(markup::TagsToHTML(c.text, conv.ctx), c.html);
        EXPECT_EQ(markup::TagsToHTMLPost(c.text, conv.ctx), "<P>" + std::string(c.html).substr(14));
    }
}

// A link tag the writer typed inside a tag or comment of their own is the characters typed, there
// and in every output after it: the bracket tags in it are never converted. So is a link opening
// that would reach into a block written for pages.
TEST(TagsToHTML, BracketTagsInsideTheWritersTagAreTheCharactersTyped)
{
    Converter conv;
    const struct {
        const char* name;
        const char* text;
        const char* html; // the body of the page's paragraph
    } cases[] = {
        {"an address that would run script",
         "<span title=\"[URL=x/onmouseover=alert(1)//]y[/URL]\">hover me</span>",
         "<span title=\"&#91;URL=x/onmouseover=alert(1)//]y&#91;/URL]\">hover me</span>"},
        {"an ordinary address and other tags, a link beside them",
         "<abbr title=\"see [URL=https://a.org/]a[/URL] [B]b[/B]\">A</abbr> [URL=https://a.org/]a[/URL]",
         "<abbr title=\"see &#91;URL=https://a.org/]a&#91;/URL] &#91;B]b&#91;/B]\">A</abbr> <A href=\"https://a.org/\">a</A>"},
        {"a link opening closed after a comment's end", "a <!-- [URL=x-->]y", "a <!-- &#91;URL=x-->]y"},
        {"a tag written for pages", "\x0E<span title=\"[URL=x]y\">v</span>\x0F",
         "<span title=\"&#91;URL=x]y\">v</span>"},
        {"a link opening that would reach into a block written for pages",
         "[URL=https://a.org/ \x0E<b>x</b>\x0F ]y", "&#91;URL=https://a.org/ <b>x</b> ]y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(markup::TagsToHTML(c.text, conv.ctx), std::string("<P class=\"ql\">") + c.html + "</P>\r\n");
        EXPECT_EQ(markup::TagsToHTMLPost(c.text, conv.ctx), std::string("<P>") + c.html + "</P>\r\n");
    }
    EXPECT_EQ(markup::TagsToMarkdown(cases[0].text, conv.ctx), std::string(cases[0].html) + "\r\n");
}

// A link tag never reaches over a line's end: an opening whose "]" stands on a later line is the
// writer's text, and each line's links are made as on their own.
TEST(TagsToHTML, ALinkTagEndsOnItsLine)
{
    Converter conv;
    const std::string text = "Never closed [URL=https://example.org/open and a<b then c>d here.\r\n"
                             "Opened [URL=https://example.org/noend]label with no end tag.\r\n"
                             "Visit [URL=https://example.org/wiki/\u6771\u4EAC?q=\u6771&r=\u4EAC]\u6771\u4EAC page[/URL] soon.";
    EXPECT_EQ(markup::TagsToHTML(text, conv.ctx),
              "<P class=\"ql\">Never closed &#91;URL=https://example.org/open and a&lt;b then c&gt;d here.</P>\r\n"
              "<P class=\"ql\">Opened <A href=\"https://example.org/noend\">label with no end tag.</A></P>\r\n"
              "<P class=\"ql\">Visit <A href=\"https://example.org/wiki/\u6771\u4EAC?q=\u6771&amp;r=\u4EAC\">\u6771\u4EAC "
              "page</A> soon.</P>\r\n");
    EXPECT_EQ(markup::TagsToMarkdown(text, conv.ctx),
              "Never closed &#91;URL=https://example.org/open and a\\<b then c>d here.\r\n\r\n"
              "Opened <https://example.org/noend> label with no end tag.\r\n\r\n"
              "Visit <https://example.org/wiki/\u6771\u4EAC?q=\u6771&r=\u4EAC> \u6771\u4EAC page soon.\r\n");
    EXPECT_EQ(markup::TagsToText(text, conv.ctx),
              "Never closed [URL=https://example.org/open and a<b then c>d here.\r\n"
              "Opened [https://example.org/noend] label with no end tag.\r\n"
              "Visit [https://example.org/wiki/\u6771\u4EAC?q=\u6771&r=\u4EAC] \u6771\u4EAC page soon.");
}

// The Markdown post reads as the pages do: attributes run together get the blank a page gives
// them, a link without a scheme stays a link, and backticks are the writer's signs as on a page.
TEST(TagsToMarkdown, ReadsAsThePagesDo)
{
    Converter conv;
    const struct {
        const char* name;
        const char* text;
        const char* post;
    } cases[] = {
        {"attributes run together", "A <span class=\"a\"id=\"b\">joined</span> tag.",
         "A <span class=\"a\" id=\"b\">joined</span> tag.\r\n"},
        {"a link without a scheme", "See [URL=b]the b page[/URL] and [URL=notes/a b.html]notes[/URL].",
         "See <a href=\"b\">b</a> the b page and <a href=\"notes/a%20b.html\">notes\\/a b\\.html</a> notes.\r\n"},
        {"backticks are signs, not code", "Type `a<b` or ``x <y>`` but not x<y.",
         "Type \\`a\\<b\\` or \\`\\`x \\<y>\\`\\` but not x\\<y.\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(markup::TagsToMarkdown(c.text, conv.ctx), c.post);
    }
}

// With curly quotes on, a link written inside a block for pages keeps the address typed; the
// link's text gets its quotes as prose does.
TEST(TagsToHTML, ALinkInABlockForPagesKeepsItsAddress)
{
    Converter conv;
    conv.options.ExportFancyCap = true;
    const std::string html = markup::TagsToHTML(
        "\x0E<div>[URL=\"https://example.org/guild\"]the \"guild\"[/URL]</div>\x0F", conv.ctx);
    EXPECT_NE(html.find("<A href=\"https://example.org/guild\">the &#8220;guild&#8221;</A>"), std::string::npos)
        << html;
    EXPECT_EQ(html.find("&#8220;https"), std::string::npos) << html;
}

namespace {

class IncludedFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        props.ZizaTags = true;
        ctx.Properties = &props;
        ctx.ProjectFileName = S(testenv::path(QStringLiteral("Works/Saga.quil")));
        ctx.MarkVerbatimBlocks = true;
        testenv::writeFile(QStringLiteral("Works/parts/table.html"),
                           "<style>td { color: red }</style>\n<table width=\"100%\" height=\"40\"><tr><td>A & B</td></tr></table>\n");
        testenv::writeFile(QStringLiteral("Works/parts/prose.txt"), "the <redacted> file & <b>bold</b>");
    }
    std::string expand(const std::string& text, const char* target) { return ExpandExportTemplate(text, target, ctx); }

    TProjectProperties props;
    TExportTemplateContext ctx;
    const std::string table = "<style>td { color: red }</style>\r\n<table width=\"100%\" height=\"40\"><tr><td>A & B</td></tr></table>";
};

} // namespace

// A file included for pages or e-books reaches the converters marked, as a block written for
// them does; a file included for every target is the writer's text.
TEST_F(IncludedFiles, FilesIncludedForPagesAreMarkedAsWritten)
{
    EXPECT_EQ(expand("a #INCLUDEHTML=parts/table.html# b", "out.html"), "a \x0E" + table + "\x0F b");
    EXPECT_EQ(expand("a #INCLUDECALIBRE=parts/table.html# b", "book.epub"), "a \x0E" + table + "\x0F b");
    EXPECT_EQ(expand("a #INCLUDE=parts/prose.txt# b", "out.html"), "a the <redacted> file & <b>bold</b> b");
    // Marks inside a file are no marks of the program's: they cannot end its block early.
    testenv::writeFile(QStringLiteral("Works/parts/marks.html"), "<b>\x0Fx\x0E</b>");
    EXPECT_EQ(expand("#INCLUDEHTML=parts/marks.html#", "out.html"), "\x0E<b>x</b>\x0F");
    // An include inside an included file is marked once more, inside the first.
    testenv::writeFile(QStringLiteral("Works/parts/outer.html"), "<div>#INCLUDEHTML=parts/table.html#</div>");
    EXPECT_EQ(expand("#INCLUDEHTML=parts/outer.html#", "out.html"), "\x0E<div>\x0E" + table + "\x0F</div>\x0F");
    // Without the converters reading next nothing is marked.
    ctx.MarkVerbatimBlocks = false;
    EXPECT_EQ(expand("a #INCLUDEHTML=parts/table.html# b", "out.html"), "a " + table + " b");
}

TEST_F(IncludedFiles, ThePageHoldsTheIncludedHtmlAsWrittenAndTheIncludedProseEscaped)
{
    Converter conv;
    const std::string html = markup::TagsToHTML(
        expand("Before.\n#INCLUDEHTML=parts/table.html#\nThen #INCLUDE=parts/prose.txt#.", "out.html"), conv.ctx);
    EXPECT_NE(html.find("<style>td { color: red }</style>"), std::string::npos) << html;
    EXPECT_NE(html.find("<table width=\"100%\" height=\"40\"><tr><td>A & B</td></tr></table>"), std::string::npos)
        << html;
    EXPECT_NE(html.find("Then the &lt;redacted&gt; file &amp; <b>bold</b>."), std::string::npos) << html;
    EXPECT_EQ(html.find("&lt;style"), std::string::npos) << html;
    EXPECT_EQ(html.find("&lt;table"), std::string::npos) << html;
}

TEST(EscapeProseForMarkdown, ProseSignsAMarkdownReaderWouldHideAreEscaped)
{
    const struct {
        const char* name;
        const char* text;
        const char* escaped; // nullptr: as it is
    } cases[] = {
        {"an unknown element", "the <redacted> file", "the \\<redacted> file"},
        {"letters round a tag", "x<y>z", "x\\<y>z"},
        {"a tag made of words", "if <b and b> then", "if \\<b and b> then"},
        {"an end tag, a declaration, an instruction, an address", "</x> <!x <?x <https://a.org>",
         "\\</x> \\<!x \\<?x \\<https://a.org>"},
        {"signs no reader takes for HTML", "2 < 3, x<3, a <= b, <", nullptr},
        {"HTML typed on purpose", "E = mc<sup>2</sup> <br>", nullptr},
        {"a comment, which every page hides, goes", "a <!-- note -- with dashes --> b", "a  b"},
        {"a link tag's address", "[URL=https://a.org/<b>]x[/URL]", nullptr},
        {"an unclosed link tag is prose", "[URL=a <s[/URL]", "[URL=a \\<s[/URL]"},
        {"and one closed only on the next line", "[URL=a <s\n]", "[URL=a \\<s\n]"},
        {"attributes run together get their blank", "<span class=\"a\"id=\"b\">x</span>",
         "<span class=\"a\" id=\"b\">x</span>"},
        {"a link tag in the writer's tag is the characters typed", "<span title=\"[URL=x]y[/URL]\">z</span>",
         "<span title=\"&#91;URL=x]y&#91;/URL]\">z</span>"},
        // Backticks, asterisks and backslashes are the writer's signs, never code, emphasis or escapes.
        {"backticks are signs, never code", "`a<b` x<y ``<i>`</i>``", "\\`a\\<b\\` x\\<y \\`\\`<i>\\`</i>\\`\\`"},
        {"three of them open no block of code", "```\nnext", "\\`\\`\\`\nnext"},
        {"asterisks and backslashes", "2*3*4 a\\b C:\\", "2\\*3\\*4 a\\\\b C:\\\\"},
        {"an underscore but inside a word of letters", "snake_case _x_ a_1 \u00E9_\u00E9", "snake_case \\_x\\_ a_1 \u00E9\\_\u00E9"},
        // First on a line (after blanks, or after a tag, which may end the line before it) these
        // begin a block; elsewhere they are letters.
        {"signs that begin a block first on a line", "# a\n> b\n  - c\n+ d\n= e\n~~~ f\n1. g\n22) h\n---",
         "\\# a\n\\> b\n  \\- c\n\\+ d\n\\= e\n\\~~~ f\n1\\. g\n22\\) h\n\\---"},
        {"and after a tag", "x[BR]- y [B]# z[/B]", "x[BR]\\- y [B]\\# z[/B]"},
        {"but not within a line", "a # b > c - d 1. e 3.5", nullptr},
        {"nor a number of ten digits", "1234567890. x", nullptr},
        {"a number a page shows as typed, and one a reader shows as U+FFFD written so",
         "a &#14; b &#x0D; c &#0; d &#xD800;", "a \\&#14; b \\&#x0D; c &#xFFFD; d &#xFFFD;"},
        {"as a name the page knows not", "&notaname; &123;", "\\&notaname; \\&123;"},
        {"while a reference a page holds passes", "&#8212; &amp; &eacute; AT&T & co &", nullptr},
        {"in backticks too", "`&#14;` &#14;", "\\`\\&#14;\\` \\&#14;"},
        {"a tag in a quoted value of a tag shown as text is text", "<span onclick=\"x\" title=\"<b>y</b>\">z</span>",
         "\\<span onclick=\"x\" title=\"\\<b>y\\</b>\">z\\</span>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(markup::EscapeProseForMarkdown(c.text), c.escaped ? c.escaped : c.text);
    }
    // A custom tag's mark reaches the custom tags as written, signs and all.
    EXPECT_EQ(markup::EscapeProseForMarkdown("<<aside>> <x", {"<<", ">>"}), "<<aside>> \\<x");
    EXPECT_EQ(markup::EscapeProseForMarkdown("*{star}* a*b {/STAR} # c", {"{star}", "{/star}"}), "\\*{star}\\* a\\*b {/STAR} \\# c");
    // In the writer's tag a custom tag's mark stays for its step; a link tag and a footnote mark are
    // the characters typed.
    EXPECT_EQ(markup::EscapeProseForMarkdown("<a href=\"[SITE]about[/site]\" title=\"[FN01][URL=x]\">s</a>",
                                             {"[SITE]", "[/SITE]"}),
              "<a href=\"[SITE]about[/site]\" title=\"&#91;FN01]&#91;URL=x]\">s</a>");
}
