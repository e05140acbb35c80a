// The judgment of a finished text, each result set inside a page whose own markup follows it, as a
// template sets it, and read by a browser's parser (a Markdown post first rendered by a CommonMark
// reader): nothing the writer typed runs script, and every typed word is there to read.
#include "harness/HtmlChecker.h"
#include "harness/PageElements.h"
#include "harness/PageText.h"
#include "harness/TestEnv.h"
#include "markup/FinishedPage.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <string>
#include <utility>
#include <vector>

namespace {

using markup::Deliberate;
using markup::TPageReader;

struct JudgedCase {
    const char* name;
    std::string text;
    TPageReader reader;
    std::vector<const char*> seen;
};

const std::vector<JudgedCase>& judgedCases()
{
    static const std::vector<JudgedCase> cases = [] {
        std::vector<JudgedCase> c;
        for (const TPageReader reader : {TPageReader::Browser, TPageReader::CommonMark}) {
            // An attribute of a tag written on purpose holds what starts a comment or raw text
            // outside an attribute: the typed text after it is still the writer's text.
            c.push_back({"comment-start-in-attribute",
                         "a1 " + Deliberate("<span title=\"<!--\">") + "yes1" + Deliberate("</span>") +
                             " <img src=x onerror=alert(1)> end1",
                         reader, {"a1", "yes1", "<img src=x onerror=alert(1)>", "end1"}});
            c.push_back({"raw-text-start-in-attribute",
                         "a2 " + Deliberate("<b title=\"<xmp>\">") + "yes2" + Deliberate("</b>") +
                             " <img src=x onerror=alert(2)> end2",
                         reader, {"a2", "yes2", "<img src=x onerror=alert(2)>", "end2"}});
            // A last tag the text never finishes is finished by the page's own markup after it.
            c.push_back({"unfinished-last-tag", "a3 end3\n\n<div onclick=alert(3) title=x", reader,
                         {"a3 end3", "<div onclick=alert(3) title=x"}});
            c.push_back({"unfinished-last-tag-after-a-tag", "<b>a4</b>\n\n<img src=x onerror=alert(4) ", reader,
                         {"a4", "<img src=x onerror=alert(4)"}});
        }
        return c;
    }();
    return cases;
}

QByteArray commonMarkHtml(const QString& pandoc, const std::string& markdown)
{
    QProcess reader;
    reader.start(pandoc, {QStringLiteral("-f"), QStringLiteral("commonmark"), QStringLiteral("-t"), QStringLiteral("html"),
                          QStringLiteral("--wrap=none")});
    EXPECT_TRUE(reader.waitForStarted());
    reader.write(QByteArray::fromStdString(markdown));
    reader.closeWriteChannel();
    EXPECT_TRUE(reader.waitForFinished(60000));
    return reader.readAllStandardOutput();
}

} // namespace

TEST(FinishedPage, TypedTextStaysTextInsideThePageThatHoldsIt)
{
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty())
        GTEST_SKIP() << "pandoc (Debian package pandoc) is not installed; `make test` installs it";

    QStringList pages;
    for (const JudgedCase& c : judgedCases()) {
        const std::string judged = markup::JudgeFinishedPage(c.text, markup::TProsePage::Web, c.reader);
        const QByteArray body = c.reader == TPageReader::CommonMark ? commonMarkHtml(pandoc, judged) : QByteArray::fromStdString(judged);
        const QString name = QStringLiteral("judged/%1-%2.html")
                                 .arg(QString::fromUtf8(c.name), c.reader == TPageReader::CommonMark ? "md" : "page");
        pages << testenv::writeFile(name, "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>T</title>"
                                          "</head><body>\n<p>" + body + "\n</p><p class=\"after\">after</p></body></html>\n");
    }
    bool ran = false;
    const QMap<QString, QStringList> elements = ReadPageElements(pages, ran);
    ASSERT_TRUE(ran);
    const QMap<QString, QString> texts = ReadPageTexts(pages, ran);
    ASSERT_TRUE(ran);
    for (int i = 0; i < pages.size(); ++i) {
        const JudgedCase& c = judgedCases()[static_cast<std::size_t>(i)];
        SCOPED_TRACE(pages[i].toStdString());
        const QStringList live = ScriptingElements(elements.value(pages[i]));
        EXPECT_TRUE(live.isEmpty()) << live.join('\n').toStdString() << "\n" << testenv::readFile(pages[i]).toStdString();
        const QString seen = texts.value(pages[i]);
        for (const char* words : c.seen)
            EXPECT_TRUE(seen.contains(QString::fromUtf8(words))) << words << "\nin: " << seen.toStdString();
        EXPECT_TRUE(seen.contains(QStringLiteral("after"))) << seen.toStdString();
    }
}

// An address in a typed tag is read once, as a browser reads the attribute: a reference that gives
// a script's scheme makes the tag the writer's text, and an escaped "&" before one is the letter
// "&" of an address that runs nothing, so the tag stays, written anew from what a browser reads of it.
TEST(FinishedPage, AnAddressIsReadOnceAsABrowserReadsIt)
{
    const std::pair<std::string, std::string> cases[] = {
        {"<a href=\"&#106;avascript:alert(1)\">x</a>", ""},
        {"<a href=\"java&#x09;script:alert(2)\">x</a>", ""},
        {"<a href='&#x6A;avascript:alert(3)'>x</a>", ""},
        {"<img src=\"x\" srcset=\"a.png, java&Tab;script:alert(4)\">", ""},
        {"<a href=\"&amp;#106;avascript:alert(1)\">x</a>", "<a href=\"&amp;#106;avascript:alert(1)\">x</a>"},
        {"<a href=\"java&amp;#x09;script:alert(2)\">x</a>", "<a href=\"java&amp;#x09;script:alert(2)\">x</a>"},
        {"<a href=&amp;#x6A;avascript:alert(3)>x</a>", "<a href=\"&amp;#x6A;avascript:alert(3)\">x</a>"},
    };
    for (const TPageReader reader : {TPageReader::Browser, TPageReader::CommonMark})
        for (const auto& [typed, written] : cases) {
            const std::string judged = markup::JudgeFinishedPage("w " + typed + " end", markup::TProsePage::Web, reader);
            if (!written.empty())
                EXPECT_EQ(judged, "w " + written + " end");
            else
                EXPECT_EQ(judged.find(typed.substr(0, 4)), std::string::npos) << judged;
        }
}

// A table's row or cell stands as HTML only where a browser's parser puts it in a table: one typed
// outside every table, or after a table that a second one typed between its cells ended, is shown
// as typed; inside a table, or in a cell of a table that holds another, it stays.
TEST(FinishedPage, ARowOrCellOutsideEveryTableIsShownAsTyped)
{
    const std::pair<std::string, std::string> cases[] = {
        {"<b>x</b> <td>y", "<b>x</b> &lt;td>y"},
        {"<table><table></table><td>z", "<table><table></table>&lt;td>z"},
        {"<table><tr><td><table></table><td>w</table>", "<table><tr><td><table></table><td>w</table>"},
        {"<i>a</i> <table><tr><th>b</th><td>c</td></tr></table> <tr>d", "<i>a</i> <table><tr><th>b</th><td>c</td></tr></table> &lt;tr>d"},
    };
    for (const auto& [typed, judged] : cases)
        EXPECT_EQ(markup::JudgeFinishedPage(typed), judged) << typed;
}

// HTML written on purpose that the parser library cannot read (one of its own checks fails on it)
// ends no program: the page is judged without the parser's reading there, every typed tag shown as
// typed, every word kept, the HTML written on purpose as it stands.
TEST(FinishedPage, APageTheParserGivesUpOnEndsNoProgram)
{
    const std::string unreadable = "<table><svg><select><title><select><table>";
    for (const TPageReader reader : {TPageReader::Browser, TPageReader::CommonMark}) {
        const std::string judged = markup::JudgeFinishedPage(
            "a5 <b>bold</b> " + Deliberate(unreadable) + " <img src=x onerror=alert(5)> end5", markup::TProsePage::Web, reader);
        EXPECT_NE(judged.find("a5 "), std::string::npos) << judged;
        EXPECT_NE(judged.find(unreadable), std::string::npos) << judged;
        EXPECT_NE(judged.find("&lt;img src=x onerror=alert(5)"), std::string::npos) << judged;
        EXPECT_EQ(judged.find("<img"), std::string::npos) << judged;
        EXPECT_NE(judged.find(" end5"), std::string::npos) << judged;
    }
}

// A long page whose lines leave elements open: what a browser reads at the end of the page still
// depends on what the first lines opened, however far back.
TEST(FinishedPage, WhatTheFirstLinesLeaveOpenStillCountsPagesLater)
{
    std::string lines;
    for (int n = 0; n < 2000; ++n)
        lines += "The harbour was quiet <i>when the boat came in, line " + std::to_string(n) + ".\r\n";
    struct Case {
        const char* name;
        std::string first;
        std::string last;
        std::vector<const char*> judged;
    };
    const std::vector<Case> cases = {
        // The end tag closes the element typed as text, and is text with it.
        {"refused-element-closed-later", "Open <b onclick=alert(1)>here.\r\n", "Shut </b>there.\r\n",
         {"Open &lt;b onclick=alert(1)&gt;here.", "Shut &lt;/b&gt;there."}},
        // A block's end closes the element inside it, which a browser opens again in the next
        // line and closes with its own end tag at the page's end.
        {"refused-element-reopened-after-its-block-ends", "Open <div><b onclick=alert(2)>here</div>.\r\n",
         "Shut </b>there.\r\n", {"Open <div>&lt;b onclick=alert(2)&gt;here", "Shut &lt;/b&gt;there."}},
        // A browser drops a second form while the first is open: its "<" is the writer's text.
        {"second-form-while-the-first-is-open", "Ask <form action=a>here.\r\n", "Again <form action=b>there.\r\n",
         {"Again &lt;form action=b>there."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string judged = markup::JudgeFinishedPage(c.first + lines + c.last);
        for (const char* part : c.judged)
            EXPECT_NE(judged.find(part), std::string::npos) << part << "\nin: " << judged.substr(judged.size() - 200);
        EXPECT_NE(judged.find("line 1999."), std::string::npos);
    }
}

// A start tag of the writer's that passes goes into the page as the parser read it, never as typed:
// its name, and its attributes double-quoted with what could end the value or start markup escaped
// (an end tag, which acts on no attribute, stays as typed).
// A form feed between a tag's name and its attribute is a blank to a browser; written anew, no
// later pass reads "b\ftitle=..." as the name.
TEST(FinishedPage, TheWritersTagsAreWrittenAnew)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a <b\ftitle=\"><img src=x onerror=alert(1)> x\">w1</b> w2",
         "a <b title=\"&gt;&lt;img src=x onerror=alert(1)&gt; x\">w1</b> w2"},
        {"<I title=x>y</I>", "<I title=\"x\">y</I>"},
        {"<font color=red>x</font>", "<font color=\"red\">x</font>"},
        {"<span title='it&#39;s \"q\" &amp; [r]'>x</span>", "<span title=\"it&#39;s &quot;q&quot; &amp; &#91;r]\">x</span>"},
        {"<b title='</style><img src=x onerror=alert(2)>'>w3</b>", "<b title=\"&lt;/style&gt;&lt;img src=x onerror=alert(2)&gt;\">w3</b>"},
        {"<details open><summary>s</summary>t</details>", "<details open><summary>s</summary>t</details>"},
    };
    for (const auto& [typed, judged] : cases)
        EXPECT_EQ(markup::JudgeFinishedPage(typed), judged) << typed;
    // The same tag on a line a Markdown post's reader takes for a paragraph.
    EXPECT_EQ(markup::JudgeFinishedPage("a <b\ftitle=\"<img src=x onerror=alert(3)>\">w</b>", markup::TProsePage::Web,
                                        TPageReader::CommonMark),
              "a <b title=\"&lt;img src=x onerror=alert(3)&gt;\">w</b>");
}

// Where a current browser that runs script reads a page otherwise than the parser's older rules
// (what a noscript holds is raw text; a select holds what a body holds; foreign content ends where
// an element of running text starts, in a page as in a fragment), the judgment reads it the
// browser's way, and the tag a browser would make of the writer's text is shown as typed.
TEST(FinishedPage, ThePageIsReadAsACurrentBrowserReadsIt)
{
    const std::pair<const char*, std::string> cases[] = {
        {"noscript-closed-in-an-attribute", "w1 <div>" + Deliberate("<noscript>") +
                                                "</div><b title=\"</noscript><img src=x onerror=alert(1)>\">w2</b> w3" +
                                                Deliberate("</noscript>") + " w4"},
        {"noscript-closed-in-a-comment", "w1 " + Deliberate("<noscript>") + " <!-- </noscript><img src=x onerror=alert(2)> --> w5"},
        {"raw-text-in-a-select", "w1 " + Deliberate("<select><xmp>") + " w2 <!-- </xmp><img src=x onerror=alert(3)> --> w3"},
        {"raw-text-after-foreign-content", "x <math><b><iframe></b><!--</iframe><img src=x onerror=alert(4)>\">y</span> after"},
    };
    for (const TPageReader reader : {TPageReader::Browser, TPageReader::CommonMark})
        for (const auto& [name, text] : cases) {
            const std::string judged = markup::JudgeFinishedPage(text, markup::TProsePage::Web, reader);
            EXPECT_EQ(judged.find("<img"), std::string::npos) << name << "\n" << judged;
            EXPECT_NE(judged.find("&lt;img src=x onerror=alert("), std::string::npos) << name << "\n" << judged;
        }
}
