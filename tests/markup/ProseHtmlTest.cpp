// The writer's text on its way into a page: "<", ">" and "&" of the prose read as typed, HTML the
// writer typed on purpose passes as written, the nesting pass reads what passes as a browser does,
// and the quote conversions leave links' addresses and attribute values alone.
#include "MarkupTestSupport.h"

#include "core/LinkHref.h"
#include "core/TextRoutines.h"
#include "markup/ExportTemplate.h"
#include "markup/HtmlNesting.h"
#include "markup/ProseHtml.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

namespace {

struct EscapeCase {
    const char* name;
    std::string text;
    std::string escaped; // empty: the text passes as it is
};

// The nesting pass as a reader receives its page: the verbatim marks it writes round its own tags,
// which tell the judgment of the page after it which tags are the pass's, taken out.
class TNesting {
public:
    explicit TNesting(markup::THtmlNestingRules rules) : nesting_(std::move(rules)) {}
    std::string Line(const std::string& line, bool prose) { return unmarked(nesting_.Line(line, prose)); }
    std::string Finish() { return unmarked(nesting_.Finish()); }

private:
    static std::string unmarked(std::string s)
    {
        std::erase_if(s, [](char c) { return c == markup::kVerbatimOpen || c == markup::kVerbatimClose; });
        return s;
    }
    markup::THtmlNesting nesting_;
};

} // namespace

TEST(EscapeProse, TheWritersSignsReadAsTypedAndHtmlTypedOnPurposePasses)
{
    const EscapeCase cases[] = {
        {"signs of prose", "2 < 3 & 5 > 4; AT&T; &copy 2025", "2 &lt; 3 &amp; 5 &gt; 4; AT&amp;T; &amp;copy 2025"},
        {"a tag made of words", "if a<b and b>c then the rest.", "if a&lt;b and b&gt;c then the rest."},
        {"a sign before a digit", "x<3", "x&lt;3"},
        {"an element HTML does not know", "the <redacted> file", "the &lt;redacted&gt; file"},
        {"elements HTML knows", "<br>, <hr/>, <span class=\"x\">word</span>, <b>bold</b>, <BR>", ""},
        {"older presentational elements and attributes",
         "<center><font face=\"Courier New\" color=red>x</font></center><p align=center>y</p><hr width=30%>", ""},
        {"global, data and aria attributes in any case", "<SPAN Data-Note=\"1\" aria-label='a' TITLE=\"t\">x</SPAN>",
         ""},
        {"character references", "&amp; &#8212; &#x2014; &eacute; &Eacute; &nbsp;", ""},
        {"references HTML does not read", "&EACUTE; &#0; &#xD800; &#1114112; &#; &#x; &#128;",
         "&amp;EACUTE; &#xFFFD; &#xFFFD; &#xFFFD; &amp;#; &amp;#x; &amp;#128;"},
        {"an attribute the element does not take", "<b href=\"x\">", "&lt;b href=\"x\"&gt;"},
        {"a tag read with an error", "<i title=don't>", "&lt;i title=don't&gt;"},
        {"attributes run together, given the blank a browser reads there", "<span class=\"a\"id=\"b\">x</span>",
         "<span class=\"a\" id=\"b\">x</span>"},
        {"attributes run together after a single-quoted value", "<abbr title='a'lang=en class='c'id=d>",
         "<abbr title='a' lang=en class='c' id=d>"},
        {"an attribute twice", "<span class=a class=b>", "&lt;span class=a class=b&gt;"},
        {"an element that is not void closing itself", "<i/> <p/>", "&lt;i/&gt; &lt;p/&gt;"},
        {"an end tag of a void element", "</br>", "&lt;/br&gt;"},
        {"elements of a document's frame and of raw text", "<head><script>x</script><style>",
         "&lt;head&gt;&lt;script&gt;x&lt;/script&gt;&lt;style&gt;"},
        {"elements whose content a browser reads as raw text",
         "<textarea>a</textarea> <title>b</title> <xmp>c</xmp> <plaintext>d <noscript>e</noscript>",
         "&lt;textarea&gt;a&lt;/textarea&gt; &lt;title&gt;b&lt;/title&gt; &lt;xmp&gt;c&lt;/xmp&gt; &lt;plaintext&gt;d "
         "&lt;noscript&gt;e&lt;/noscript&gt;"},
        {"form controls", "<select><option>a</option></select><label for=x>b</label><output>c</output>",
         "&lt;select&gt;&lt;option&gt;a&lt;/option&gt;&lt;/select&gt;&lt;label for=x&gt;b&lt;/label&gt;&lt;output&gt;c"
         "&lt;/output&gt;"},
        {"form controls that stand alone", "<input type=text> <button type=submit>go</button> <optgroup label=g>",
         "&lt;input type=text&gt; &lt;button type=submit&gt;go&lt;/button&gt; &lt;optgroup label=g&gt;"},
        {"older attributes browsers honour on their elements",
         "<table width=\"100%\" height=\"40\" bgcolor=\"#eee\" background=\"p.png\" bordercolor=\"#000\">"
         "<tr valign=top height=20><td nowrap bordercolor=red background=q.png>x</td></tr></table>",
         ""},
        {"an older element browsers honour", "Keep <nobr>these words</nobr> together.", ""},
        {"a frame with its end tag right after it",
         "Watch it here: <iframe width=\"560\" height=\"315\" src=\"https://www.example.org/embed/x\" "
         "allowfullscreen></iframe> <IFRAME src=a.html> </IFRAME>",
         ""},
        {"a frame whose end tag does not follow at once", "<iframe src=a.html>text</iframe>",
         "&lt;iframe src=a.html&gt;text&lt;/iframe&gt;"},
        {"a frame without its end tag on its line", "<iframe src=a.html>\n</iframe>",
         "&lt;iframe src=a.html&gt;\n&lt;/iframe&gt;"},
        {"a frame's content written into it, its tags the writer's text too", "<iframe srcdoc=\"<b>x</b>\"></iframe>",
         "&lt;iframe srcdoc=\"&lt;b&gt;x&lt;/b&gt;\"&gt;&lt;/iframe&gt;"},
        {"as is a tag in a quoted value of any tag shown as text, and a reference there",
         "<span onclick=\"go()\" title='a <b>bold</b> &amp; <i>it</i>'>t</span> <b>b</b>",
         "&lt;span onclick=\"go()\" title='a &lt;b&gt;bold&lt;/b&gt; &amp;amp; &lt;i&gt;it&lt;/i&gt;'&gt;t&lt;/span&gt; <b>b</b>"},

        {"a tag over two lines", "<span\nclass=\"x\">", "&lt;span\nclass=\"x\"&gt;"},
        {"a comment, over lines too", "a <!-- hidden <b>\nnote --> b", ""},
        {"a comment left open", "a <!-- b", "a &lt;!-- b"},
        {"a doctype and a processing instruction", "<!DOCTYPE html><?x ?>", "&lt;!DOCTYPE html&gt;&lt;?x ?&gt;"},
        {"a link tag's address as written, its label escaped", "[url=https://example.org/?a=1&b=<2>]AT&T[/URL]",
         "[url=https://example.org/?a=1&b=<2>]AT&amp;T[/URL]"},
        {"a verbatim block as written, its marks gone", "a < \x0E<my-map x=1>a < b &c <!-- d\x0F >",
         "a &lt; <my-map x=1>a < b &c <!-- d &gt;"},
        {"a mark without its partner goes", "a\x0F < b\x0E", "a &lt; b"},
        {"text escaped already stays as it is", "&lt;b&gt; AT&amp;T", ""},
        {"a start tag shown as text takes its end tag", "<i title=don't>word</i> rest",
         "&lt;i title=don't&gt;word&lt;/i&gt; rest"},
        {"an end tag belongs to the innermost start tag", "<font colour=red>a <font color=red>b</font> c</font>",
         "&lt;font colour=red&gt;a <font color=red>b</font> c&lt;/font&gt;"},
        {"the start tag that passes keeps its end tag", "<b>a <b colour=red>b</b> c</b>",
         "<b>a &lt;b colour=red&gt;b&lt;/b&gt; c</b>"},
        {"a start tag shown as text on one line, its end tag on the next", "<b colour=red>a\nb</b>",
         "&lt;b colour=red&gt;a\nb&lt;/b&gt;"},
        {"a table shown as text takes its rows and cells",
         "<table border=1 colour=red><tr><td>Ann</td></tr></table>",
         "&lt;table border=1 colour=red&gt;&lt;tr&gt;&lt;td&gt;Ann&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;"},
        {"parts of a table outside one", "<tr><td>Ann</td></tr> <col>",
         "&lt;tr&gt;&lt;td&gt;Ann&lt;/td&gt;&lt;/tr&gt; &lt;col&gt;"},
        {"a table over lines", "<table border=1>\n<tr><td>Ann</td></tr>\n</table>", ""},
        {"a table opened in a verbatim block", "\x0E<table>\x0F<tr><td>Ann</td></tr>\x0E</table>\x0F",
         "<table><tr><td>Ann</td></tr></table>"},
        {"a comment does not reach over a verbatim block", "a <!-- b \x0E<i>c</i>\x0F d --> e",
         "a &lt;!-- b <i>c</i> d --&gt; e"},

        {"elements that hide what follows them, left open",
         "I saw a <dialog> moment. A <canvas> of stars. Pick a <video> of the day. An <audio> clip. An <object> in it.",
         "I saw a &lt;dialog&gt; moment. A &lt;canvas&gt; of stars. Pick a &lt;video&gt; of the day. An &lt;audio&gt; "
         "clip. An &lt;object&gt; in it."},
        {"words a medium shows only where it cannot play", "<audio controls src=a.mp3>Cannot play.</audio>",
         "&lt;audio controls src=a.mp3&gt;Cannot play.&lt;/audio&gt;"},
        {"a medium with its sources and its end tag",
         "<video controls><source src=a.webm type=video/webm> <track src=a.vtt></video> <canvas></canvas>", ""},
        {"a picture and an image map with their end tags",
         "<picture><source srcset=a.webp><img src=a.jpg alt=a></picture><map name=m><area href=a.html alt=a></map>",
         ""},
        {"a dialog shown open", "<dialog open>Ask.</dialog>", ""},
        {"a details element, which shows what it holds only when opened",
         "The <details> of the plan. <details><summary>More</summary>hidden</details>",
         "The &lt;details&gt; of the plan. &lt;details&gt;&lt;summary&gt;More&lt;/summary&gt;hidden&lt;/details&gt;"},
        {"a details element shown open", "<details open><summary>More</summary>shown</details>", ""},
        {"a summary outside a details element", "<summary>More</summary>", "&lt;summary&gt;More&lt;/summary&gt;"},
        {"a frame's content is text to a browser, tags too", "<iframe src=a.html><img src=a.png alt=a></iframe>",
         "&lt;iframe src=a.html&gt;<img src=a.png alt=a>&lt;/iframe&gt;"},
        {"ruby text and its parentheses right in its ruby",
         "<ruby>\u6F22<rp>(</rp><rt>kan</rt><rp>)</rp></ruby> <ruby>x<b>y</b><rt>z</rt></ruby>", ""},
        {"ruby parentheses outside a ruby", "a <rp>(</rp> b", "a &lt;rp&gt;(&lt;/rp&gt; b"},
        {"ruby parentheses holding more than text, or left open on their line, would hide the words",
         "<ruby>x<rp>( <b>y</b> )</rp><rt>z</rt></ruby> <ruby>x<rp>( words\r\non</rp></ruby>",
         "<ruby>x&lt;rp&gt;( <b>y</b> )&lt;/rp&gt;<rt>z</rt></ruby> <ruby>x&lt;rp&gt;( words\r\non&lt;/rp&gt;</ruby>"},
        {"ruby text outside its ruby, or once an element around the ruby ends",
         "<ruby>x</ruby><rt>y</rt> <span><ruby>x</span><rt>y</rt></ruby>",
         "<ruby>x</ruby>&lt;rt&gt;y&lt;/rt&gt; <span><ruby>x</span>&lt;rt&gt;y&lt;/rt&gt;</ruby>"},
        {"a form inside a form", "<form>a<form>b</form>c</form>", "<form>a&lt;form&gt;b&lt;/form&gt;c</form>"},
        {"a table with a refused part is text whole",
         "<table><tr><td onclick=alert(1)>Ann</td><td>Bob</td></tr></table>",
         "&lt;table&gt;&lt;tr&gt;&lt;td onclick=alert(1)&gt;Ann&lt;/td&gt;&lt;td&gt;Bob&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;"},
        {"a table over lines with a refused part on one of them",
         "<table>\n<tr><td>Ann</td></tr>\n<tr><th colour=red>Bob</th></tr>\n</table>",
         "&lt;table&gt;\n&lt;tr&gt;&lt;td&gt;Ann&lt;/td&gt;&lt;/tr&gt;\n&lt;tr&gt;&lt;th colour=red&gt;Bob&lt;/th&gt;&lt;/tr&gt;\n"
         "&lt;/table&gt;"},
        {"words or tags between a table's rows, where a browser would move them out",
         "<table><tr><td>A</td></tr> loose <tr><td>B</td></tr></table> <table><tr><td>C</td></tr><b>D</b></table>",
         "&lt;table&gt;&lt;tr&gt;&lt;td&gt;A&lt;/td&gt;&lt;/tr&gt; loose &lt;tr&gt;&lt;td&gt;B&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt; "
         "&lt;table&gt;&lt;tr&gt;&lt;td&gt;C&lt;/td&gt;&lt;/tr&gt;<b>D</b>&lt;/table&gt;"},
        {"a table in a cell shown as text, the table around it whole",
         "<table><tr><td><table colour=red><tr><td>x</td></tr></table></td></tr></table>",
         "<table><tr><td>&lt;table colour=red&gt;&lt;tr&gt;&lt;td&gt;x&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</td></tr></table>"},
        {"cells and rows the writer left open, a caption and columns",
         "<table><caption>Crew</caption><colgroup><col span=2></colgroup><tr><td>Ann<td>Bob<tr><th>Cy</table>", ""},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(markup::EscapeProse(c.text), c.escaped.empty() ? c.text : c.escaped);
    }
    // Inside a block written for pages the tag goes as written, no blank added.
    EXPECT_EQ(markup::EscapeProse("\x0E<span class=\"a\"id=\"b\">\x0F"), "<span class=\"a\"id=\"b\">");
    // A custom tag's mark that holds a sign still reaches the custom tags as written.
    EXPECT_EQ(markup::EscapeProse("<<aside>> & <<x", {"<<", ">>"}), "<<aside>> &amp; <<x");
    // In the writer's tag a custom tag's mark stays for its step, whatever it is made of; a link
    // tag and a footnote mark are the characters typed.
    EXPECT_EQ(markup::EscapeProse("<a href=\"[Site]about{[/x]}\" title=\"[FN01] [URL=x]y[/URL]\">s</a>",
                                  {"[SITE]", "{[/x]}"}),
              "<a href=\"[Site]about{[/x]}\" title=\"&#91;FN01] &#91;URL=x]y&#91;/URL]\">s</a>");
}

// A tag typed in the prose never carries script into a page: it is the writer's text, however its
// script is spelt; the same tags without it pass.
TEST(EscapeProse, ATagThatWouldRunScriptIsTheWritersText)
{
    const char* const scripted[] = {
        "Then <img src=x onerror=alert(2)> appeared.",
        "A link <a href=\"javascript:alert(3)\">x",
        "<details open ontoggle=alert(5)>d",
        "<p onclick=\"alert(9)\">click",
        "<video src=x onerror=alert(10)>",
        "<form action=\"javascript:alert(7)\">",
        "<object data=\"javascript:alert(8)\">",
        "<span ONMOUSEOVER=x>",
        "<span onanything=x>",
        "<a href=\"vbscript:x\">",
        "<a href=\" \t JavaScript:x\">",
        "<a href=\"java&Tab;script:x\">",
        "<a href=\"java\tscript:x\">",
        "<a href=\"javascript&colon;x\">",
        "<a href=\"&#106;&#x61;&#118&#97;script:x\">",
        "<a href=\"&#0000106avascript:x\">",
        "<blockquote cite=javascript:x>",
        "<img srcset=\"a.png 1x, javascript:x 2x\">",
        "<embed src=\"data:image/svg+xml,<svg onload=x>\">",
        "<iframe src=\"data:text/html,x\"></iframe>",
        "<a href=\"DATA:text/html,x\">",
        "<table background=\"javascript:x\">",
    };
    for (const char* typed : scripted) {
        SCOPED_TRACE(typed);
        const std::string page = markup::EscapeProse(typed);
        EXPECT_EQ(page.find('<'), std::string::npos) << page;
        EXPECT_EQ(ReplaceAll(ReplaceAll(ReplaceAll(page, "&lt;", "<"), "&gt;", ">"), "&amp;", "&"), typed)
            << "read back as typed";
    }
    // Addresses that run nothing: a scheme only ever starts an address, and an image may be data.
    const char* const harmless[] = {
        "<a href=\"https://example.org/javascript:x\">",
        "<a href=\"notes.html#javascript:x\">",
        "<a href=\"java%73cript:x\">",
        "<a href=\"a&amp;javascript:x\">",
        "<a href=\"\">",
        "<span title=\"javascript:x\" data-on=\"1\">",
        "<img src=\"data:image/png;base64,AAAA\" alt=\"\">",
        "<video poster=\"data:image/png;base64,AAAA\"></video>",
    };
    for (const char* typed : harmless) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(markup::EscapeProse(typed), typed);
    }
}

// Every void element of HTML typed in prose: on a page a browser reads it passes where HTML lets it
// stand and with what HTML requires of it; on the page an e-book is made of, one of running text
// only where the book's XHTML (EPUB 2's) holds it as well, since the converter leaves out an
// embedded object or an image without a source and the words after it. Everywhere else it is the
// writer's text. One that stands only inside another element goes as that element goes.
TEST(EscapeProse, AVoidElementPassesWhereThePageHoldsIt)
{
    const auto asText = [](std::string typed) {
        return ReplaceAll(ReplaceAll(ReplaceAll(typed, "&", "&amp;"), "<", "&lt;"), ">", "&gt;");
    };
    struct Case {
        std::string typed;
        std::string web;  // empty: as typed
        std::string book; // empty: as typed
    };
    const std::string dot = "<img src=\"data:image/png;base64,AAAA\" alt=\"A dot\">";
    const Case cases[] = {
        {"Roses are red,<br>violets blue.", "", ""},
        {"Above<hr>below.", "", ""},
        {"<table><colgroup><col span=2></colgroup><tr><td>a</td></tr></table>", "", ""},
        {"A <col> in prose.", asText("A <col> in prose."), asText("A <col> in prose.")},
        {"Watch <embed src=\"clip.swf\"> the clip here.", "", asText("Watch <embed src=\"clip.swf\"> the clip here.")},
        {"The <img> of Zeta.", asText("The <img> of Zeta."), asText("The <img> of Zeta.")},
        {"The <img src=\"map.png\" alt=\"map\"> of Zeta.", "", asText("The <img src=\"map.png\" alt=\"map\"> of Zeta.")},
        {"The " + dot + " of Zeta.", "", ""},
        {"The <area> of the farm.", asText("The <area> of the farm."), asText("The <area> of the farm.")},
        {"<map name=\"farm\"><area href=\"#farm\" alt=\"farm\"></map>", "",
         "&lt;map name=\"farm\"&gt;&lt;area href=\"#farm\" alt=\"farm\"&gt;&lt;/map&gt;"},
        {"A <source> of light.", asText("A <source> of light."), asText("A <source> of light.")},
        {"<picture><source srcset=\"a.webp\">" + dot + "</picture>", "",
         "&lt;picture&gt;&lt;source srcset=\"a.webp\"&gt;" + dot + "&lt;/picture&gt;"},
        {"The <track> of the film.", asText("The <track> of the film."), asText("The <track> of the film.")},
        {"<video controls><source src=\"a.webm\"><track src=\"a.vtt\"></video>", "",
         "&lt;video controls&gt;&lt;source src=\"a.webm\"&gt;&lt;track src=\"a.vtt\"&gt;&lt;/video&gt;"},
        {"Super<wbr>cali.", "", asText("Super<wbr>cali.")},
        {"The <input> of the board.", asText("The <input> of the board."), asText("The <input> of the board.")},
        {"Base <base> camp, <link> chain, <meta> data.", asText("Base <base> camp, <link> chain, <meta> data."),
         asText("Base <base> camp, <link> chain, <meta> data.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(markup::EscapeProse(c.typed), c.web.empty() ? c.typed : c.web);
        EXPECT_EQ(markup::EscapeProse(c.typed, {}, {}, markup::TProsePage::Book), c.book.empty() ? c.typed : c.book);
    }
    // A book's image says what it shows, if only with the empty text.
    EXPECT_EQ(markup::EscapeProse("A <img src=\"data:image/png;base64,AAAA\"> and <IMG SRC=\"data:image/gif;base64,R0\"/>",
                                  {}, {}, markup::TProsePage::Book),
              "A <img src=\"data:image/png;base64,AAAA\" alt=\"\"> and <IMG SRC=\"data:image/gif;base64,R0\" alt=\"\"/>");
    // A picture's address read as a browser reads it: blanks before it, any letter case.
    const std::string shouted = "<img src=\" DATA:Image/png;base64,AAAA\" alt=\"x\">";
    EXPECT_EQ(markup::EscapeProse(shouted, {}, {}, markup::TProsePage::Book), shouted);
    const std::string notPicture = "<img src=\"data:text/plain,AAAA\" alt=\"x\">";
    EXPECT_EQ(markup::EscapeProse(notPicture, {}, {}, markup::TProsePage::Book), asText(notPicture));
    // Elements with content that lack what HTML requires of them are the writer's text too.
    for (const char* typed : {"<bdo>x</bdo>", "<data>x</data>", "<map>x</map>"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(markup::EscapeProse(typed), asText(typed));
    }
}

// The kept blocks written for HTML pages reach the HTML converters marked, and only they.
TEST(EscapeProse, TheTemplateMarksTheBlocksWrittenForPagesAsVerbatim)
{
    TProjectProperties props;
    props.ZizaTags = true;
    TExportTemplateContext ctx;
    ctx.Properties = &props;
    ctx.ProjectFileName = S(testenv::path(QStringLiteral("Works/Saga.quil")));
    ctx.MarkVerbatimBlocks = true;
    EXPECT_EQ(ExpandExportTemplate("a #HTML# <b>x</b> #/HTML# b", "out.html", ctx), "a \x0E<b>x</b>\x0F b");
    EXPECT_EQ(ExpandExportTemplate("#HTML#a#HTML#b#/HTML#c#/HTML#", "x.html", ctx), "\x0E" "abc\x0F");
    EXPECT_EQ(ExpandExportTemplate("a#CALIBRE#<i>x</i>#/CALIBRE#", "book.epub", ctx), "a\x0E<i>x</i>\x0F");
    EXPECT_EQ(ExpandExportTemplate("a#HTML#x#/HTML#b#TXT#y#/TXT#", "out.txt", ctx), "aby");
    EXPECT_EQ(ExpandExportTemplate("a#HTML# #/HTML#b", "out.html", ctx), "ab");
    ctx.MarkVerbatimBlocks = false;
    EXPECT_EQ(ExpandExportTemplate("a #HTML# <b>x</b> #/HTML# b", "out.html", ctx), "a <b>x</b> b");

    // What the converter makes of them: the block as written, the prose around it escaped.
    Converter conv;
    conv.options.ExportFancyCap = true;
    ctx.MarkVerbatimBlocks = true;
    const std::string text = ExpandExportTemplate(
        "Tom & Jerry\n#HTML#<div class=\"map\">Tom & Jerry <!-- <b> --></div>#/HTML#", "out.html", ctx);
    EXPECT_EQ(markup::TagsToHTML(text, conv.ctx),
              "<P class=\"ql\">Tom &amp; Jerry</P>\r\n<div class=\"map\">Tom & Jerry <!-- <b> --></div>\r\n");
}

// Tags the writer typed that do not pass keep every character the writer typed; block elements
// stand outside paragraphs; a comment hides its tags from the paragraph wrap.
TEST(TagsToHTML, TheWritersTagsAreWrappedAndClosedAsABrowserReadsThem)
{
    Converter conv;
    const auto html = [&conv](const std::string& text) { return markup::TagsToHTML(text, conv.ctx); };
    EXPECT_EQ(html("<i title=don't>word</i> rest"),
              "<P class=\"ql\">&lt;i title=don't&gt;word&lt;/i&gt; rest</P>\r\n");
    EXPECT_EQ(html("<font colour=red>warm</font> text"),
              "<P class=\"ql\">&lt;font colour=red&gt;warm&lt;/font&gt; text</P>\r\n");
    EXPECT_EQ(html("Her <b>note <!-- old <td>\ncell --> ends.\nNext."),
              "<P class=\"ql\">Her <b>note <!-- old <td>\r\ncell --> ends.</b></P>\r\n<P class=\"ql\"><b>Next.</b></P>\r\n");

    for (const char* name : {"section", "article", "aside", "nav", "header", "footer", "main", "figure", "figcaption",
                             "details open", "form", "fieldset", "dialog open", "hgroup", "search"}) {
        SCOPED_TRACE(name);
        const std::string tag = name;
        const std::string element = "<" + tag + ">s</" + tag.substr(0, tag.find(' ')) + ">";
        EXPECT_EQ(html(element), element + "\r\n");
        EXPECT_EQ(html("Before " + element + " after"),
                  "<P class=\"ql\">Before </P>" + element + "<P class=\"ql\"> after</P>\r\n");
    }
    EXPECT_EQ(html("<details open><summary>More</summary>\nThe rest.\n</details>"),
              "<details open><summary>More</summary>\r\n<BR>The rest.\r\n</details>\r\n");
    // A details element that would hide the rest of the chapter is the writer's text.
    EXPECT_EQ(html("The <details> of the plan.\nNext."),
              "<P class=\"ql\">The &lt;details&gt; of the plan.</P>\r\n<P class=\"ql\">Next.</P>\r\n");
    // A menu is a list: its text stands in items.
    EXPECT_EQ(html("<menu>s</menu>"), "<menu><LI>s</LI></menu>\r\n");
}

TEST(TagsToHTML, TheWritersSignsReadAsTyped)
{
    Converter conv;
    const auto html = [&conv](const std::string& text) { return markup::TagsToHTML(text, conv.ctx); };
    EXPECT_EQ(html("2 < 3 & 5 > 4; AT&T; &copy 2025"),
              "<P class=\"ql\">2 &lt; 3 &amp; 5 &gt; 4; AT&amp;T; &amp;copy 2025</P>\r\n");
    EXPECT_EQ(html("if a<b and b>c then the rest.\nNext."),
              "<P class=\"ql\">if a&lt;b and b&gt;c then the rest.</P>\r\n<P class=\"ql\">Next.</P>\r\n");
    EXPECT_EQ(html("x <y\nNext."), "<P class=\"ql\">x &lt;y</P>\r\n<P class=\"ql\">Next.</P>\r\n");
    EXPECT_EQ(html("the <redacted> file and <b>bold</b>"),
              "<P class=\"ql\">the &lt;redacted&gt; file and <b>bold</b></P>\r\n");
    // The program's own tags are untouched: they come after the writer's text is read.
    EXPECT_EQ(html("[B]a < b[/B]"), "<P class=\"ql\"><B>a &lt; b</B></P>\r\n");
    EXPECT_EQ(markup::TagsToHTMLPost("AT&T <i>x</i>", conv.ctx), "<P>AT&amp;T <i>x</i></P>\r\n");
    // A custom tag whose marks hold signs still turns into its HTML.
    markup::TCustomTag aside = CustomTag("<<", ">>", "aside");
    conv.ctx.CustomTags = {aside};
    EXPECT_EQ(html("<<1 < 2>>"), "<P class=\"ql\"><aside:html>1 &lt; 2</aside:html></P>\r\n");
}

// HTML the writer meant stands in the page as a browser reads it, quotes and all, in its paragraph
// or as the block it is.
TEST(TagsToHTML, TheHtmlTheWriterMeantStandsInThePage)
{
    Converter conv;
    conv.options.ExportFancyCap = true;
    const auto html = [&conv](const std::string& text) { return markup::TagsToHTML(text, conv.ctx); };
    const std::string frame =
        "<iframe width=\"560\" height=\"315\" src=\"https://www.example.org/embed/x\" allowfullscreen></iframe>";
    EXPECT_EQ(html("Watch it \"here\": " + frame),
              "<P class=\"ql\">Watch it &#8220;here&#8221;: " + frame + "</P>\r\n");
    EXPECT_EQ(html("A <span class=\"a\"id=\"b\">joined</span> tag."),
              "<P class=\"ql\">A <span class=\"a\" id=\"b\">joined</span> tag.</P>\r\n");
    const std::string table = "<table width=\"100%\" height=\"40\"><tr><td bgcolor=\"red\" nowrap>Ann</td></tr></table>";
    EXPECT_EQ(html(table), table + "\r\n");
    EXPECT_EQ(html("Keep <nobr>these words</nobr> together."),
              "<P class=\"ql\">Keep <nobr>these words</nobr> together.</P>\r\n");
    const std::string ruby = "<ruby>\u6F22<rp>(</rp><rt>kan</rt><rp>)</rp></ruby>";
    EXPECT_EQ(html("The " + ruby + " sign."), "<P class=\"ql\">The " + ruby + " sign.</P>\r\n");
}

// The writer's own tag is judged as the finished page holds it: whatever a custom tag, a variable
// or a comment taken out put into it, an address that runs script makes the tag the writer's text,
// its end tag with it, on the page and in the post alike. A custom tag's own HTML outside a tag is
// the writer's as written.
TEST(TagsToHTML, AWritersTagIsJudgedAsTheFinishedPageHoldsIt)
{
    Converter conv;
    markup::TCustomTag site;
    site.Open = "[SITE]";
    site.Close = "[/SITE]";
    site.OpenContent[1] = "javascript:alert('site')//";
    markup::TCustomTag quoted = site;
    quoted.Open = "[QUOTED]";
    quoted.Close = "[/QUOTED]";
    quoted.OpenContent[1] = "x\" onclick=\"alert(2)";
    markup::TCustomTag box;
    box.Open = "[BOX]";
    box.Close = "[/BOX]";
    box.OpenContent[1] = "<a href=\"https://example.org/box\" class=\"box\">";
    box.CloseContent[1] = "</a>";
    conv.ctx.CustomTags = {site, quoted, box};
    conv.ctx.ReplaceProjectVariables = [](const std::string& t) { return ReplaceAll(t, "#WEBSITE#", "vbscript:msgbox(3)"); };
    const struct {
        const char* typed;
        const char* shown; // the line as the page shows it: the tag as text, every expansion made
    } made[] = {
        {"Visit <a href=\"[SITE]x[/SITE]\">the site</a> today.",
         "Visit &lt;a href=\"javascript:alert('site')//x\"&gt;the site&lt;/a&gt; today."},
        {"<iframe src=\"[SITE]if[/SITE]\"></iframe>", "&lt;iframe src=\"javascript:alert('site')//if\"&gt;&lt;/iframe&gt;"},
        {"A <a href=\"[QUOTED][/QUOTED]\">quoted</a> one.", "A &lt;a href=\"x\" onclick=\"alert(2)\"&gt;quoted&lt;/a&gt; one."},
        {"A <a href=\"java/* hidden */script:alert(4)\">commented</a> one.",
         "A &lt;a href=\"javascript:alert(4)\"&gt;commented&lt;/a&gt; one."},
    };
    for (const auto& c : made) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(markup::TagsToHTMLPost(c.typed, conv.ctx), "<P>" + std::string(c.shown) + "</P>\r\n");
        EXPECT_EQ(markup::TagsToHTML(c.typed, conv.ctx), "<P class=\"ql\">" + std::string(c.shown) + "</P>\r\n");
    }
    // The callers of the page and of the post expand the variables before them, once: neither
    // converter reads a variable again in what the escape made of the writer's text.
    EXPECT_EQ(markup::TagsToHTMLPost("A <a href=\"#WEBSITE#\">posted</a> one.", conv.ctx),
              "<P>A <a href=\"#WEBSITE#\">posted</a> one.</P>\r\n");
    // The page takes "&nbsp;" out.
    EXPECT_EQ(markup::TagsToHTML("A <a href=\"java&nbsp;script:alert(5)\">spaced</a> one.", conv.ctx),
              "<P class=\"ql\">A &lt;a href=\"javascript:alert(5)\"&gt;spaced&lt;/a&gt; one.</P>\r\n");
    // A comment that runs from one of the writer's tags into another builds a tag of the two; one
    // that starts in a tag and ends in the prose leaves a tag without its end.
    EXPECT_EQ(markup::TagsToHTML("A <a href=\"/*\">x</a> and <b title=\"*/javascript:alert(6)\">y</b>.", conv.ctx),
              "<P class=\"ql\">A &lt;a href=\"javascript:alert(6)\"&gt;y.</P>\r\n");
    EXPECT_EQ(markup::TagsToHTML("<a title=\"/*\">x</a> gone */ and <i>kept</i>", conv.ctx),
              "<P class=\"ql\">&lt;a title=\" and <i>kept</i></P>\r\n");
    // What the expansions leave harmless stays HTML: a custom tag's address that runs nothing, a
    // script scheme in a value that is no address, and a custom tag's own HTML.
    markup::TCustomTag web = site;
    web.OpenContent[1] = "https://example.org/";
    conv.ctx.CustomTags = {web, box};
    EXPECT_EQ(markup::TagsToHTML("<a href=\"[SITE]x[/SITE]\" title=\"javascript:\">the site</a> and [BOX]a box[/BOX].", conv.ctx),
              "<P class=\"ql\"><a href=\"https://example.org/x\" title=\"javascript:\">the site</a> and <a "
              "href=\"https://example.org/box\" class=\"box\">a box</a>.</P>\r\n");
    EXPECT_EQ(markup::TagsToHTML("<span title=\"[URL=x]\">kept</span>", conv.ctx),
              "<P class=\"ql\"><span title=\"&#91;URL=x]\">kept</span></P>\r\n");
}

// A line break or code in a line keeps the line a paragraph of its own, with its style.
TEST(TagsToHTML, ALineWithABreakOrCodeStaysInItsParagraph)
{
    Converter conv;
    EXPECT_EQ(markup::TagsToHTML("Roses are red,<br>violets blue.\nA line[BR]broken in two.", conv.ctx),
              "<P class=\"ql\">Roses are red,<br>violets blue.</P>\r\n<P class=\"ql\">A line<BR>broken in two.</P>\r\n");
    EXPECT_EQ(markup::TagsToHTMLPost("Roses are red,<br>violets <code>blue</code>.", conv.ctx),
              "<P>Roses are red,<br>violets <code>blue</code>.</P>\r\n");
}

// A line of prose is a paragraph whatever elements it holds whose names begin as a block's do: a
// medium's track is no table row, a link no list item, a table's head no cell. A track typed
// outside a medium is the writer's word.
TEST(TagsToHTML, AnElementIsKnownByItsWholeName)
{
    Converter conv;
    const std::string video = "<video src=\"clip.mp4\" controls><track src=\"clip.vtt\" kind=\"captions\"></video>";
    const struct {
        std::string typed, page;
    } cases[] = {
        {"Watch " + video + " here.", "<P class=\"ql\">Watch " + video + " here.</P>\r\n"},
        {"The <track> of the film was lost.", "<P class=\"ql\">The &lt;track&gt; of the film was lost.</P>\r\n"},
        {"A <link> to the past and <thead> of the ledger.",
         "<P class=\"ql\">A &lt;link&gt; to the past and &lt;thead&gt; of the ledger.</P>\r\n"},
        {"The <source> of the river and the <area> of the field.",
         "<P class=\"ql\">The &lt;source&gt; of the river and the &lt;area&gt; of the field.</P>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(markup::TagsToHTML(c.typed, conv.ctx), c.page);
        EXPECT_EQ(markup::TagsToHTMLPost(c.typed, conv.ctx), ReplaceAll(c.page, "<P class=\"ql\">", "<P>"));
    }
}

// The curly quotes go into the writer's text only: never into a link's address or an attribute
// value of HTML the writer typed.
TEST(TagsToHTML, QuotesLeaveAddressesAndAttributeValuesAlone)
{
    for (const bool single : {false, true}) {
        SCOPED_TRACE(single ? "single quotes" : "double quotes");
        Converter conv;
        conv.options.ExportFancyCap = true;
        conv.options.ConvertToSingle = single;
        const std::string open = single ? "&#8216;" : "&#8220;";
        const std::string close = single ? "&#8217;" : "&#8221;";
        const auto html = [&conv](const std::string& text) { return markup::TagsToHTML(text, conv.ctx); };
        EXPECT_EQ(html("See [URL=\"https://example.org/guild\"]the \"guild\"[/URL] now."),
                  "<P class=\"ql\">See <A href=\"https://example.org/guild\">the " + open + "guild" + close +
                      "</A> now.</P>\r\n");
        EXPECT_EQ(html("[URL=\"\"]x[/URL]"), "<P class=\"ql\"><A>x</A></P>\r\n");
        EXPECT_EQ(html("\"a\" <span class=\"x\">\"b\"</span>"),
                  "<P class=\"ql\">" + open + "a" + close + " <span class=\"x\">" + open + "b" + close +
                      "</span></P>\r\n");
        EXPECT_EQ(html("\x0E<span class=\"x\">\"b\"</span>\x0F"),
                  "<P class=\"ql\"><span class=\"x\">" + open + "b" + close + "</span></P>\r\n");
    }
}

TEST(ConvertURLTags, AnAddressHoldsOnlyWhatAUrlMayHold)
{
    struct Case {
        const char* address;
        const char* href;
    };
    const Case cases[] = {
        {"https://example.org/a b", "https://example.org/a%20b"},
        {"https://example.org/<x>{y}|^`\\", "https://example.org/%3Cx%3E%7By%7D%7C%5E%60%5C"},
        {"https://example.org/100%/%20", "https://example.org/100%25/%20"},
        {"https://example.org/caf\u00E9?a=1&b=2#top", "https://example.org/caf\u00E9?a=1&b=2#top"},
        {"mailto:ann@example.org", "mailto:ann@example.org"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(LinkHref(c.address), c.href);
    }
    EXPECT_EQ(markup::ConvertURLTags("[URL=https://example.org/a b]the a b[/URL]", markup::TOutputMode::HTML),
              "<A href=\"https://example.org/a%20b\">the a b</A>");
}

// The nesting pass reads the HTML that reaches it (blocks written for pages, the work's option
// texts) as a browser reads it.
TEST(HtmlNesting, ReadsTagsAsABrowserDoes)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::string out; // the lines' results joined by "|", the closing tags last
    };
    const Case cases[] = {
        {"a tag inside a comment is none", {"<!-- <b> -->text"}, "<!-- <b> --><P class=\"ql\">text</P>|"},
        {"a comment over lines closes nothing inside it",
         {"a <b>x <!-- y", "<i> z -->w"},
         "<P class=\"ql\">a <b>x <!-- y|<i> z -->w</b></P>|"},
        {"an apostrophe in an unquoted value starts no quote", {"<i title=don't>word</i> more"},
         "<P class=\"ql\"><i title=don't>word</i> more</P>|"},
        {"a \">\" in a quoted value ends no tag", {"<span title=\"a>b\">x</span>"},
         "<P class=\"ql\"><span title=\"a>b\">x</span></P>|"},
        {"a tag that does not end on its line is text", {"x <y", "<b c=\"d", "e"},
         "<P class=\"ql\">x &lt;y</P>|<P class=\"ql\">&lt;b c=\"d</P>|<P class=\"ql\">e</P>|"},
        {"an element closing itself opens nothing", {"a<i/>b", "<p/>c"},
         "<P class=\"ql\">a<i/>b</P>|<p/><P class=\"ql\">c</P>|"},
        {"a script's text holds no tags", {"<script>if (a<b && c>d) go('</i>');</script>"},
         "<script>if (a<b && c>d) go('</i>');</script>|"},
        {"elements of running text close by the paragraph's end; the formatting ones go on in the next",
         {"Pick a <time>now of the <i>day <mark>one", "Next.</i> <b class=x>x</mark>", "<bdi>y</bdi></time>"},
         "<P class=\"ql\">Pick a <time>now of the <i>day <mark>one</mark></i></time></P>|"
         "<P class=\"ql\"><i>Next.</i> <b class=x>x</b></P>|"
         "<P class=\"ql\"><b class=x><bdi>y</bdi></b></P>|"},
        {"an element that closes inside a formatting one ends those opened inside it",
         {"<b>a <span>b</b> c</span> d"}, "<P class=\"ql\"><b>a <span>b</span></b> c d</P>|"},
        {"a closed dialog over lines closes nothing until its end tag, which ends what it holds",
         {"a <dialog id=d>", "<p>Ask <b>now.", "</dialog> after"},
         "<P class=\"ql\">a </P><dialog id=d>|<p>Ask <b>now.|</dialog><P class=\"ql\"> after</P>|"},
        {"an element that hides its content, left open, ends with the text", {"a <video controls>", "b"},
         "<P class=\"ql\">a <video controls>|b|</video></P>"},
        {"a cell ends the cell before it and stands in a row, one made when there is none",
         {"<table><td>a<td>b", "</table>"}, "<table><TR><td>a</td><td>b|</td></TR></table>|"},
        {"a row ends the row before it; a row group the parts before it",
         {"<table><tr><td>a<tr><td>b<tbody><tr><td>c</table>"},
         "<table><tr><td>a</td></tr><tr><td>b</td></tr><tbody><tr><td>c</td></tr></tbody></table>|"},
        {"an end tag reaches no further than its cell, a part's no further than its table",
         {"<div><table><tr><td>a</div>b<table><tr><td>c</tr></td></table>d</td></tr></table></div>"},
         "<div><table><tr><td>ab<table><tr><td>c</td></tr></table>d</td></tr></table></div>|"},
        {"ruby text stands right in its ruby", {"<ruby>x<b>y<rt>z</rt></b></ruby>"},
         "<P class=\"ql\"><ruby>x<b>y</b><rt><b>z</b></rt></ruby></P>|"},
        {"a block element ends the paragraph it is opened in", {"a <section>b", "c</section> d"},
         "<P class=\"ql\">a </P><section>b|<BR>c</section><P class=\"ql\"> d</P>|"},
        {"a link ends the link open before it", {"<a href=\"#a\">x <b>y <a href=\"#b\">z</a> w</b> v</a>"},
         "<P class=\"ql\"><a href=\"#a\">x <b>y </b></a><b><a href=\"#b\">z</a> w</b> v</P>|"},
        {"a list item ends the one open before it, through a division", {"<ul><li>a<div>b<li>c</ul>"},
         "<ul><li>a<div>b</div></li><li>c</li></ul>|"},
        {"a list item opens inside a section opened in the item before it", {"<ul><li>a<section>b<li>c</ul>"},
         "<ul><li>a<section>b<li>c</li></section></li></ul>|"},
        {"a term ends the term or description before it, through a division", {"<dl><dt>a<div>b<dd>c<dt>d</dl>"},
         "<dl><dt>a<div>b</div></dt><dd>c</dd><dt>d</dt></dl>|"},
        {"a nobr ends the nobr open before it", {"<nobr>a <nobr>b</nobr> c"},
         "<P class=\"ql\"><nobr>a </nobr><nobr>b</nobr> c</P>|"},
        {"ruby parentheses hold their text hidden, inside the ruby", {"<ruby>x<rp>(</rp><rt>y</rt><rp>)</rp></ruby>"},
         "<P class=\"ql\"><ruby>x<rp>(</rp><rt>y</rt><rp>)</rp></ruby></P>|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TNesting nesting({"<P class=\"ql\">", "", "</P>", false});
        std::string out;
        for (const std::string& line : c.lines)
            out += nesting.Line(line, true) + "|";
        EXPECT_EQ(out + nesting.Finish(), c.out);
    }

    // An element opened in every line and closed in none goes on in the next paragraph without its
    // id (which names one element of a page), as a browser carries it on; within a line one opened
    // while three of its kind are open goes with its end tag, as a browser keeps three of a kind at
    // most (a kind is a name with its attributes, in any order and letter case): the lines stop
    // growing.
    TNesting nesting({"<P>", "", "</P>", false});
    std::vector<std::string> lines;
    for (int i = 0; i < 6; ++i)
        lines.push_back(nesting.Line("a <b and b>c", true));
    EXPECT_EQ(lines[0], "<P>a <b and b>c</b></P>");
    EXPECT_EQ(lines[1], "<P><b and b>a <b and b>c</b></b></P>");
    // Three of a kind go on, written once: the two outer ones show nothing the inner one does not.
    EXPECT_EQ(lines[3], "<P><b and b>a c</b></P>");
    EXPECT_EQ(lines[5], lines[3]);
    EXPECT_EQ(nesting.Line("<b>1<b>2<b>3<b>4</b>5</b>6", true),
              "<P><b and b><b>1<b>2<b>345</b>6</b></b></b></P>");
    TNesting kinds({"<P>", "", "</P>", false});
    for (const char* line : {"a <i class=x id=y>", "b <I id=y class=x>", "c <i class=x id=\"y\" title='t \"q\"'>"})
        kinds.Line(line, true);
    // The innermost italic, of the same class with a title of its own, shows all the outer two add.
    const std::string italics = "<i class=\"x\" title=\"t &quot;q&quot;\">";
    EXPECT_EQ(kinds.Line("d <font color=red><i class=z>e</i>f<font size=2>", true),
              "<P>" + italics + "d <font color=red><i class=z>e</i>f<font size=2></font></font></i></P>");
    EXPECT_EQ(kinds.Line("h", true), "<P>" + italics + "<font color=red><font size=2>h</font></font></i></P>");
}

// A formatting element opened in a paragraph goes on in the next ones inside those opened before
// it, as a browser carries them all on: a colour set in one line and a size in the next both hold
// for the third. Of one name the innermost three go on, so that a draft whose every line opens a
// font of its own and closes none grows with its lines, no faster.
TEST(HtmlNesting, AFormattingElementReopenedKeepsTheOuterOnes)
{
    TNesting nesting({"<P>", "", "</P>", false});
    EXPECT_EQ(nesting.Line("<font color=\"red\">one", true), "<P><font color=\"red\">one</font></P>");
    EXPECT_EQ(nesting.Line("<font size=\"5\">two", true),
              "<P><font color=\"red\"><font size=\"5\">two</font></font></P>");
    EXPECT_EQ(nesting.Line("Third line.", true), "<P><font color=\"red\"><font size=\"5\">Third line.</font></font></P>");
    EXPECT_EQ(nesting.Line("<b>Bold <i>and <u>under <s>struck <big>big <tt>mono <code>code", true),
              "<P><font color=\"red\"><font size=\"5\"><b>Bold <i>and <u>under <s>struck <big>big <tt>mono "
              "<code>code</code></tt></big></s></u></i></b></font></font></P>");
    EXPECT_EQ(nesting.Line("All of them.", true),
              "<P><font color=\"red\"><font size=\"5\"><b><i><u><s><big><tt><code>All of them.</code></tt></big></s>"
              "</u></i></b></font></font></P>");
    EXPECT_EQ(nesting.Finish(), "");

    TNesting fonts({"<P>", "", "</P>", false});
    std::string last;
    for (int n = 0; n < 1000; ++n)
        last = fonts.Line("<font color=\"#" + std::to_string(100000 + n) + "\">w" + std::to_string(n), true);
    EXPECT_EQ(last, "<P><font color=\"#100998\"><font color=\"#100999\">w999</font></font></P>");
}

// A formatting element opened again inside one of its name that shows all it adds (the same
// formatting, a colour in a colour) is not written there, and is written where that one ends: the
// page is no larger than the formatting the text shows, and an end tag shows the outer formatting
// again as a browser shows it.
TEST(HtmlNesting, AnOuterFormattingElementShowsWhereItsInnerOneEnds)
{
    TNesting colours({"<P>", "", "</P>", false});
    EXPECT_EQ(colours.Line("<font color=\"red\">one", true), "<P><font color=\"red\">one</font></P>");
    EXPECT_EQ(colours.Line("<font color=\"blue\">two", true),
              "<P><font color=\"red\"><font color=\"blue\">two</font></font></P>");
    EXPECT_EQ(colours.Line("Three, <b>bold</b>.", true), "<P><font color=\"blue\">Three, <b>bold</b>.</font></P>");
    EXPECT_EQ(colours.Line("Four </font>five.", true),
              "<P><font color=\"blue\">Four </font><font color=\"red\">five.</font></P>");
    EXPECT_EQ(colours.Line("Six.", true), "<P><font color=\"red\">Six.</font></P>");
    EXPECT_EQ(colours.Finish(), "");

    // The same bold three times over is written once; each end tag ends one of them, as a browser
    // ends them, and the text stays bold until the third.
    TNesting bold({"<P>", "", "</P>", false});
    for (const char* line : {"<b>a", "<b>b", "<b>c"})
        bold.Line(line, true);
    EXPECT_EQ(bold.Line("d", true), "<P><b>d</b></P>");
    EXPECT_EQ(bold.Line("e</b>f</b>g</b>h", true), "<P><b>e</b><b>f</b><b>g</b>h</P>");
    EXPECT_EQ(bold.Line("i", true), "<P>i</P>");

    // A class adds to the outer one's, and a colour in a size shows both: each is written.
    TNesting classes({"<P>", "", "</P>", false});
    classes.Line("<b class=\"x\">a", true);
    classes.Line("<b class=\"y\">b", true);
    EXPECT_EQ(classes.Line("c", true), "<P><b class=\"x\"><b class=\"y\">c</b></b></P>");
}

// However deep the writer's tags nest, the page nests no deeper than a small bound: a start tag
// past it goes with its end tag, and every word stays, in the order typed.
TEST(HtmlNesting, NothingNestsPastABound)
{
    // The depth a page's lines reach, counted over its start and end tags (the pass closes each).
    const auto deepest = [](const std::string& html) {
        static const std::set<std::string> kVoid = {"br", "hr", "img", "wbr"};
        int depth = 0;
        int most = 0;
        for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
            const bool end = html[at + 1] == '/';
            std::size_t n = at + (end ? 2 : 1);
            std::string name;
            while (n < html.size() && std::isalnum(static_cast<unsigned char>(html[n])))
                name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[n++])));
            if (name.empty() || kVoid.count(name) > 0)
                continue;
            depth += end ? -1 : 1;
            most = std::max(most, depth);
        }
        return most;
    };
    const auto words = [](const std::string& html) {
        static const QRegularExpression word(QStringLiteral("w\\d+"));
        QStringList found;
        for (auto it = word.globalMatch(QString::fromStdString(html)); it.hasNext();)
            found << it.next().captured();
        return found;
    };
    struct Case {
        const char* name;
        std::function<std::string(int)> line;
        int lines;
    };
    const Case cases[] = {
        {"a font of its own colour opened in every line",
         [](int n) { return "<font color=#" + std::to_string(100000 + n) + ">w" + std::to_string(n); }, 120},
        {"a division opened in every line", [](int n) { return "<div>w" + std::to_string(n); }, 200},
        {"200 spans one in another on one line",
         [](int) {
             std::string spans;
             for (int k = 0; k < 200; ++k)
                 spans += "<span class=s" + std::to_string(k) + ">";
             return spans + "w0";
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TNesting nesting({"<P>", "", "</P>", false});
        std::string page;
        QStringList typed;
        for (int n = 0; n < c.lines; ++n) {
            page += nesting.Line(c.line(n), true) + "\n";
            typed << QStringLiteral("w%1").arg(n);
        }
        page += nesting.Finish();
        EXPECT_LE(deepest(page), 66) << page.substr(0, 4000);
        EXPECT_EQ(words(page), typed);
    }
    // 200 levels typed in one line, closed again: as deep as the bound, every word, every end tag
    // matched to its own start.
    std::string typedDeep;
    for (int n = 0; n < 200; ++n)
        typedDeep += "<span>w" + std::to_string(n) + "<div>";
    for (int n = 0; n < 200; ++n)
        typedDeep += "</div></span>";
    typedDeep += "w200";
    TNesting deep({"<P>", "", "</P>", false});
    const std::string page = deep.Line(typedDeep, true) + deep.Finish();
    EXPECT_LE(deepest(page), 66);
    EXPECT_GE(deepest(page), 30) << "the blocks stand as typed down to the bound";
    EXPECT_EQ(words(page).size(), 201) << page;
    EXPECT_TRUE(page.find("w199") < page.find("w200"));
}

namespace {

std::string repeated(const std::string& s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

int occurrences(const std::string& s, const std::string& of)
{
    int n = 0;
    for (std::size_t at = s.find(of); at != std::string::npos; at = s.find(of, at + of.size()))
        ++n;
    return n;
}

} // namespace

// Past the bound a block is left out of the page, but nothing runs together and no structure is
// left half: its start tag still ends the paragraph it would have ended, what it held stands in
// paragraphs of its own, its end tag ends them, a table goes whole (its cells' text in
// paragraphs) or stays whole, and the inline elements (a link, a quotation, a deletion) stay.
TEST(HtmlNesting, PastTheBoundNothingRunsTogether)
{
    const std::string blocks = "<p>Alpha</p><p>Beta</p><h2>Gamma</h2><h2>Delta</h2><pre>Epsilon</pre><pre>Zeta</pre>"
                               "<ul><li>Eta<li>Theta</ul><details open><summary>Iota</summary>Kappa</details>"
                               "<table><tr><td>Omicron</td><td>Pi</td></tr></table>"
                               "<a href=\"#x\">Lambda</a> <q>Mu</q> <del>Nu</del>";
    const std::string apart = "<P>Alpha</P><P>Beta</P><P>Gamma</P><P>Delta</P><P>Epsilon</P><P>Zeta</P><P>Eta</P>"
                              "<P>Theta</P><P>Iota</P><P>Kappa</P><P>Omicron</P><P>Pi</P>"
                              "<P><a href=\"#x\">Lambda</a> <q>Mu</q> <del>Nu</del></P>";
    {
        SCOPED_TRACE("past the bound of blocks");
        TNesting nesting({"<P>", "", "</P>", false});
        const std::string page = nesting.Line(repeated("<div>", 40) + blocks + repeated("</div>", 40), true);
        EXPECT_TRUE(QString::fromStdString(page).contains(QRegularExpression(
            QStringLiteral("^(<div>)+") + QRegularExpression::escape(QString::fromStdString(apart)) +
            QStringLiteral("(</div>)+$"))))
            << page;
        EXPECT_EQ(occurrences(page, "<div>"), occurrences(page, "</div>"));
        EXPECT_EQ(nesting.Finish(), "");
    }
    {
        // Quotations and lists indent: past their own, smaller bound the other blocks inside them
        // stand as typed.
        SCOPED_TRACE("past the bound of quotations");
        TNesting nesting({"<P>", "", "</P>", false});
        const std::string page =
            nesting.Line(repeated("<blockquote>", 70) + blocks + repeated("</blockquote>", 70), true);
        EXPECT_LE(occurrences(page, "<blockquote>"), 10) << page;
        EXPECT_EQ(occurrences(page, "<blockquote>"), occurrences(page, "</blockquote>"));
        EXPECT_NE(page.find("<p>Alpha</p><p>Beta</p><h2>Gamma</h2><h2>Delta</h2><pre>Epsilon</pre><pre>Zeta</pre>"
                            "<P>Eta</P><P>Theta</P><details open><summary>Iota</summary>Kappa</details>"
                            "<table><tr><td>Omicron</td><td>Pi</td></tr></table>"
                            "<P><a href=\"#x\">Lambda</a> <q>Mu</q> <del>Nu</del></P>"),
                  std::string::npos)
            << page;
    }
    {
        // Tables left open 200 deep: every table on the page has its row and cell, the deepest
        // cell's text and the next line stand in paragraphs inside the innermost, and all close
        // with the text.
        SCOPED_TRACE("tables left open");
        TNesting nesting({"<P>", "", "</P>", false});
        std::string page = nesting.Line(repeated("<table><tr><td>", 200) + "deepest cell", true) + "|";
        page += nesting.Line("The line after.", true) + "|";
        page += nesting.Finish();
        EXPECT_TRUE(QString::fromStdString(page).contains(
            QRegularExpression(QStringLiteral("^(<table><tr><td>)+<P>deepest cell</P>\\|<P>The line after.</P>\\|"
                                              "(</td></tr></table>)+$"))))
            << page;
        EXPECT_EQ(occurrences(page, "<table>"), occurrences(page, "</table>"));
        EXPECT_EQ(occurrences(page, "<table>"), occurrences(page, "<tr>"));
    }
    {
        // Quotations left open in every line, as a writer who forgot the end tag leaves them: each
        // line a paragraph, no deeper than a printed page's line leaves room for.
        SCOPED_TRACE("a quotation opened in every line");
        Converter conv;
        conv.ctx.EbookPage = true;
        std::string text;
        for (int n = 0; n < 50; ++n)
            text += "[QUOTE]Quote line " + std::to_string(n) + ".\n";
        const std::string page = markup::TagsToHTML(text, conv.ctx);
        EXPECT_LE(occurrences(page, "<blockquote>"), 10) << page;
        EXPECT_EQ(occurrences(page, "<blockquote>"), occurrences(page, "</blockquote>"));
        for (int n = 0; n < 50; ++n)
            EXPECT_TRUE(QString::fromStdString(page).contains(QRegularExpression(
                QStringLiteral("<P class=\"ql\">(<I>)+Quote line %1\\.(</I>)+</P>").arg(n))))
                << n << "\n" << page;
    }
}

// A page grows with its text: an element that is not one of formatting, left open, ends with its
// paragraph and is not opened again in every one after it.
TEST(HtmlNesting, AnElementLeftOpenIsNotOpenedAgainInEveryLineAfterIt)
{
    TNesting nesting({"<P>", "", "</P>", false});
    for (int i = 0; i < 50; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(nesting.Line("<span class=c" + n + ">w" + n, true), "<P><span class=c" + n + ">w" + n + "</span></P>");
    }
    EXPECT_EQ(nesting.Finish(), "");
}
