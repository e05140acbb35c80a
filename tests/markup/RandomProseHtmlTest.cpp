// Lines made at random of what writers type: signs of prose, the start and end tags of every
// element the element table knows, HTML that passes and HTML that does not, link tags and
// Markdown links of every scheme, formatting elements with an attribute differing from line to
// line, tags left open or closed in the wrong place, tables whole and broken, comments over lines, blocks written for
// pages, through the HTML converter as a chapter goes. The HTML parser reads every page it makes
// with every tag closed where the page put it: nothing left open, nothing stray, nothing it had to
// close in the writer's stead. Every word the writer typed outside a comment and a link's address
// is shown, none inside an element a browser shows only when asked; nothing on a page runs script
// but what a block written for pages holds, as the Nu parser, a current browser and html5lib read
// the pages written; and every link leads to an address typed.
#include "MarkupTestSupport.h"

#include "harness/BrowserPages.h"
#include "harness/HtmlChecker.h"
#include "harness/PageElements.h"
#include "harness/PageText.h"
#include "markup/HtmlVocabulary.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <random>
#include <set>

namespace {

const char* const kPieces[] = {
    // Words and signs of prose.
    "word", "the quay", "she said", "\"Ahoy,\"", "don't", "then...", "<", ">", "&", "a<b", "b>c", "x <y", "<3",
    "&amp;", "&copy", "AT&T", "<>", "</>", "<!", "<?x?>", "[", "]",
    // Elements of running text that pass.
    "<b>", "</b>", "<i>", "</i>", "<em>", "</em>", "<span class=\"x\">", "</span>", "<a href=\"https://example.org/\">",
    "</a>", "<q>", "</q>", "<time>", "</time>", "<mark>", "</mark>", "<data value=\"1\">", "</data>", "<small>",
    "</small>", "<sup>", "</sup>", "<abbr title=\"t\">", "</abbr>", "<bdi>", "</bdi>", "<font color=red>", "</font>",
    "<br>", "<img src=\"a.png\" alt=\"a\">", "<wbr>",
    // Blocks that pass.
    "<div>", "</div>", "<p>", "</p>", "<p align=center>", "<blockquote>", "</blockquote>", "<section>", "</section>",
    "<article>", "</article>", "<aside>", "</aside>", "<figure>", "</figure>", "<figcaption>", "</figcaption>",
    "<details>", "</details>", "<summary>", "</summary>", "<h2>", "</h2>", "<ul>", "</ul>", "<ol>", "</ol>", "<li>",
    "</li>", "<center>", "</center>", "<header>", "</header>", "<footer>", "</footer>", "<nav>", "</nav>", "<hr>",
    "<dialog open>",
    // Elements that hide their content, with their end tags and what may stand between.
    "<video controls><source src=\"a.webm\" type=\"video/webm\"></video>", "<audio src=\"a.mp3\"></audio>",
    "<picture><source srcset=\"a.webp\"><img src=\"a.jpg\" alt=\"a\"></picture>",
    // Tables, whole and in pieces.
    "<table><tr><td>", "</td><td>", "</td></tr></table>", "<tr><td>", "<table border=1>", "<td onclick=\"alert(1)\">",
    // Tags shown as text, with the end tags that belong to them.
    "<i title=don't>", "<font colour=red>", "<b colour=red>", "<section colour=red>", "<table colour=red>",
    "<i/>", "<p/>", "<redacted>", "</redacted>", "<img src=x onerror=alert(2)>", "<a href=\"javascript:alert(3)\">",
    // Comments, whole and over lines.
    "<!-- note -->", "<!-- old <td> -->", "<!--", "-->",
    // Blocks written for pages, which pass as written, a handler of the writer's own among them.
    "\x0E<div class=\"map\">Tom & Jerry</div>\x0F", "\x0E<b>x\x0F", "\x0E<span onclick=\"go()\">live</span>\x0F",
    // Link tags: whole, quoted in every way, an opening the line may or may not close, one inside a
    // tag of the writer's.
    "[URL=https://example.org/a b]", "[URL=\"https://example.org/?q=a&not_b=1\"]", "[url='https://example.org/O'Brien']",
    "[URL=https://example.org/x\"]", "[URL=\"https://example.org/y']", "[URL=https://example.org/wiki/\u6771?q=\u4EAC&r=1]",
    "[URL=b]", "[/URL]", "[URL=https://example.org/open", "<span title=\"[URL=x/onmouseover=alert(1)//]y[/URL]\">",
    // Link tags and Markdown links of every scheme, those that would run script among them.
    "[URL=javascript:alert(4)]", "[url=\" VBScript:msgbox(5)\"]", "[URL=data:text/html,<b>d</b>]",
    "[URL=mailto:ann@example.org]", "[URL=ftp://example.org/f]", "[URL=tel:+4412]", "[t](javascript:alert(6))",
    "![pic](data:text/html,x)", "[t](https://example.org/)", "[r]: vbscript:msgbox(7)",
    // Formatting elements with an attribute of their own wherever they stand ("%": a number).
    "<b class=c%>", "<i title=\"t%\">", "<font color=\"#%\">", "<u id=u%>", "<s style=\"color:#%\">",
};

// The one element a page may hold that runs script: the block written for pages above.
const char kWritersHandler[] = "span onclick=go()";

// The links of a page that lead elsewhere than an address typed on one line of `text`: each
// link's address, as a browser follows it, stands in a line as typed, and ends in no quote that has
// no partner in it (the writer's quotes round an address are no part of it).
QStringList linksNotTyped(const QStringList& elements, const QString& text)
{
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QStringList wrong;
    for (const QString& e : elements) {
        if (!e.startsWith(QLatin1String("a href=")))
            continue;
        const QString address = QUrl::fromPercentEncoding(e.mid(7).toUtf8());
        const bool typed = std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(address); });
        const QChar last = address.isEmpty() ? QChar() : address.back();
        const bool loneQuote = (last == QLatin1Char('"') || last == QLatin1Char('\'')) && address.count(last) % 2 == 1;
        if (!typed || loneQuote)
            wrong << address;
    }
    return wrong;
}

// Every piece above, and the start and end tags of every element the element table knows.
std::vector<std::string> allPieces()
{
    std::vector<std::string> pieces(std::begin(kPieces), std::end(kPieces));
    for (const markup::THtmlElement& e : markup::HtmlElements()) {
        pieces.push_back(std::string("<") + e.Name + ">");
        if ((e.Traits & markup::kHtmlVoid) == 0)
            pieces.push_back(std::string("</") + e.Name + ">");
    }
    return pieces;
}

// A line of one to twelve pieces, blanks between most, and words of the writer's own, each a
// blank before it: "q<n>z", numbered on from `word`.
std::string randomLine(std::mt19937& random, const std::vector<std::string>& pieces, int& word)
{
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> count(1, 12);
    std::string line;
    for (int n = count(random); n > 0; --n) {
        if (random() % 3 == 0)
            line += " q" + std::to_string(word++) + "z ";
        const std::string& next = pieces[piece(random)];
        const std::size_t number = next.find('%');
        line += number == std::string::npos ? next
                                            : next.substr(0, number) + std::to_string(word * 7 + n) + next.substr(number + 1);
        if (random() % 4 != 0)
            line += ' ';
    }
    return line;
}

// The words of `text` a reader must see: all but those a comment holds ("<!--" up to the "-->"
// after it; one that never ends is the writer's text) and those of a link's address ("[URL=" up
// to the "]" after it on its line).
std::set<QString> wordsShown(const std::string& text)
{
    const QString t = QString::fromStdString(text);
    std::vector<std::pair<qsizetype, qsizetype>> comments;
    for (qsizetype from = t.indexOf(QStringLiteral("<!--")); from >= 0;) {
        const qsizetype to = t.indexOf(QStringLiteral("-->"), from + 2);
        if (to < 0)
            break;
        comments.push_back({from, to});
        from = t.indexOf(QStringLiteral("<!--"), to + 3);
    }
    static const QRegularExpression address(QStringLiteral("\\[URL=[^\\]\r\n]*\\]"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (auto it = address.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        comments.push_back({m.capturedStart(), m.capturedEnd()});
    }
    std::set<QString> words;
    static const QRegularExpression word(QStringLiteral("q\\d+z"));
    for (auto it = word.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool inComment = std::any_of(comments.begin(), comments.end(), [&m](const auto& c) {
            return c.first < m.capturedStart() && m.capturedStart() < c.second;
        });
        if (!inComment)
            words.insert(m.captured());
    }
    return words;
}

} // namespace

TEST(RandomProseHtml, EveryPageOfRandomLinesReadsWithEveryTagClosed)
{
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << "; `make test` installs it";
    const std::vector<std::string> pieces = allPieces();
    std::mt19937 random(6500);
    QStringList pages;
    QMap<QString, std::set<QString>> typedWords;
    QMap<QString, QString> typedTexts;
    // 3,000 lines, in chapters of 100, half of them for e-book pages.
    for (int chapter = 0; chapter < 30; ++chapter) {
        std::string text;
        int word = 0;
        for (int line = 0; line < 100; ++line)
            text += randomLine(random, pieces, word) + "\r\n";
        Converter conv;
        conv.ctx.EbookPage = chapter % 2 == 1;
        const std::string body = markup::TagsToHTML(text, conv.ctx);
        pages << testenv::writeFile(QStringLiteral("random/%1.html").arg(chapter),
                                    "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Random</title>"
                                    "</head><body>\n" +
                                        QByteArray::fromStdString(body) + "</body></html>\n");
        typedWords[pages.last()] = wordsShown(text);
        typedTexts[pages.last()] = QString::fromStdString(text);
    }
    bool ran = false;
    const std::vector<THtmlProblem> problems = CheckHtmlPages(pages, ran);
    ASSERT_TRUE(ran) << DescribeHtmlProblems(problems);
    EXPECT_TRUE(problems.empty()) << DescribeHtmlProblems(problems);

    const QMap<QString, QString> texts = ReadPageTexts(pages, ran);
    ASSERT_TRUE(ran);
    const QMap<QString, QStringList> elements = ReadPageElements(pages, ran);
    ASSERT_TRUE(ran);
    // The pages as written, read by a current browser that runs script, and by html5lib with script
    // on: what runs is only what the blocks written for pages hold.
    QMap<QString, TBrowserPage> browser;
    QMap<QString, QStringList> html5lib;
    const QString browserMissing = BrowserMissing();
    if (browserMissing.isEmpty()) {
        browser = ReadPagesInBrowser(pages, ran);
        ASSERT_TRUE(ran) << "the browser read every page and was left waiting by no dialog";
        html5lib = ReadLiveElementsWithHtml5lib(pages, ran);
        ASSERT_TRUE(ran);
    }
    static const QRegularExpression word(QStringLiteral("q\\d+z"));
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        std::set<QString> seen;
        for (auto it = word.globalMatch(texts.value(page)); it.hasNext();)
            seen.insert(it.next().captured());
        QStringList hidden;
        for (const QString& typed : typedWords.value(page))
            if (seen.count(typed) == 0)
                hidden << typed;
        EXPECT_TRUE(hidden.isEmpty()) << "not shown: " << hidden.join(' ').toStdString();
        QStringList live = ScriptingElements(elements.value(page));
        live.removeAll(QLatin1String(kWritersHandler));
        EXPECT_TRUE(live.isEmpty()) << live.join('\n').toStdString();
        if (browserMissing.isEmpty()) {
            EXPECT_TRUE(browser[page].ran.isEmpty()) << "ran: " << browser[page].ran.join(' ').toStdString();
            for (QStringList read : {browser[page].live, html5lib.value(page)}) {
                read.removeAll(QLatin1String(kWritersHandler));
                EXPECT_TRUE(read.isEmpty()) << read.join('\n').toStdString();
            }
        }
        const QStringList wrong = linksNotTyped(elements.value(page), typedTexts.value(page));
        EXPECT_TRUE(wrong.isEmpty()) << "links not typed:\n" << wrong.join('\n').toStdString();
    }
}
