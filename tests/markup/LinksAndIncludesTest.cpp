// Links and included files on their way into pages and posts: a link tag that never closes is the
// writer's text, a link inside a block written for pages keeps its address, a file included for
// pages brings its HTML as written, and a Markdown post shows the writer's "<" as typed.
#include "MarkupTestSupport.h"

#include "markup/ExportTemplate.h"
#include "markup/MarkdownProse.h"
#include "markup/ProseHtml.h"

#include <gtest/gtest.h>

TEST(TagsToHTML, ALinkOpeningThatNeverClosesIsTheWritersText)
{
    Converter conv;
    const struct {
        const char* name;
        const char* text;
        const char* html;
    } cases[] = {
        {"its address runs into its closing tag", "Fix [URL=https://a.org/if a<b and b>c[/URL] then the rest.",
         "<P class=\"ql\">Fix [URL=https://a.org/if a&lt;b and b&gt;c[/URL] then the rest.</P>\r\n"},
        {"an unknown tag in it", "[URL=a <s[/URL] end", "<P class=\"ql\">[URL=a &lt;s[/URL] end</P>\r\n"},
        {"no closing bracket at all", "See [URL=x <y", "<P class=\"ql\">See [URL=x &lt;y</P>\r\n"},
        {"a link after it still works", "[URL=a <s[/URL] [URL=https://b.org/]B[/URL]",
         "<P class=\"ql\">[URL=a &lt;s[/URL] <A href=\"https://b.org/\">B</A></P>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(markup::TagsToHTML(c.text, conv.ctx), c.html);
        EXPECT_EQ(markup::TagsToHTMLPost(c.text, conv.ctx), "<P>" + std::string(c.html).substr(14));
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
        {"a comment", "a <!-- note --> b", nullptr},
        {"a link tag's address", "[URL=https://a.org/<b>]x[/URL]", nullptr},
        {"an unclosed link tag is prose", "[URL=a <s[/URL]", "[URL=a \\<s[/URL]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(markup::EscapeProseForMarkdown(c.text), c.escaped ? c.escaped : c.text);
    }
    // A custom tag's mark reaches the custom tags as written.
    EXPECT_EQ(markup::EscapeProseForMarkdown("<<aside>> <x", {"<<", ">>"}), "<<aside>> \\<x");
}
