// Lines made at random of what writers type: signs of prose, HTML that passes and HTML that does
// not, tags left open or closed in the wrong place, comments over lines, blocks written for pages,
// through the HTML converter as a chapter goes. The HTML parser reads every page it makes with
// every tag closed where the page put it: nothing left open, nothing stray, nothing it had to
// close in the writer's stead; and every link it makes leads to an address typed.
#include "MarkupTestSupport.h"

#include "harness/HtmlChecker.h"
#include "harness/PageElements.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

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
    // Tags shown as text, with the end tags that belong to them.
    "<i title=don't>", "<font colour=red>", "<b colour=red>", "<section colour=red>", "<table colour=red>",
    "<tr>", "</tr>", "<td>", "</td>", "</table>", "<i/>", "<p/>", "<redacted>", "</redacted>",
    // Comments, whole and over lines.
    "<!-- note -->", "<!-- old <td> -->", "<!--", "-->",
    // Blocks written for pages, which pass as written.
    "\x0E<div class=\"map\">Tom & Jerry</div>\x0F", "\x0E<b>x\x0F",
    // Link tags: whole, quoted in every way, an opening the line may or may not close, one inside a
    // tag of the writer's.
    "[URL=https://example.org/a b]", "[URL=\"https://example.org/?q=a&not_b=1\"]", "[url='https://example.org/O'Brien']",
    "[URL=https://example.org/x\"]", "[URL=\"https://example.org/y']", "[URL=https://example.org/wiki/\u6771?q=\u4EAC&r=1]",
    "[URL=b]", "[/URL]", "[URL=https://example.org/open", "<span title=\"[URL=x/onmouseover=alert(1)//]y[/URL]\">",
};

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

// A line of one to twelve pieces, blanks between most.
std::string randomLine(std::mt19937& random)
{
    std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
    std::uniform_int_distribution<int> count(1, 12);
    std::string line;
    for (int n = count(random); n > 0; --n) {
        line += kPieces[piece(random)];
        if (random() % 4 != 0)
            line += ' ';
    }
    return line;
}

} // namespace

TEST(RandomProseHtml, EveryPageOfRandomLinesReadsWithEveryTagClosed)
{
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << "; `make test` installs it";
    std::mt19937 random(5800);
    QStringList pages;
    QStringList texts;
    // 3,000 lines, in chapters of 100, half of them for e-book pages.
    for (int chapter = 0; chapter < 30; ++chapter) {
        std::string text;
        for (int line = 0; line < 100; ++line)
            text += randomLine(random) + "\r\n";
        texts << QString::fromStdString(text);
        Converter conv;
        conv.ctx.StrictBlocks = chapter % 2 == 1;
        const std::string body = markup::TagsToHTML(text, conv.ctx);
        pages << testenv::writeFile(QStringLiteral("random/%1.html").arg(chapter),
                                    "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Random</title>"
                                    "</head><body>\n" +
                                        QByteArray::fromStdString(body) + "</body></html>\n");
    }
    bool ran = false;
    const std::vector<THtmlProblem> problems = CheckHtmlPages(pages, ran);
    ASSERT_TRUE(ran) << DescribeHtmlProblems(problems);
    EXPECT_TRUE(problems.empty()) << DescribeHtmlProblems(problems);

    const QMap<QString, QStringList> elements = ReadPageElements(pages, ran);
    ASSERT_TRUE(ran);
    for (qsizetype chapter = 0; chapter < pages.size(); ++chapter) {
        const QStringList wrong = linksNotTyped(elements.value(pages[chapter]), texts[chapter]);
        EXPECT_TRUE(wrong.isEmpty()) << pages[chapter].toStdString() << ":\n" << wrong.join('\n').toStdString();
    }
}
