// The writer's links and included files through every HTML export, as an author makes them: every
// link leads to the address typed (in a chapter's link tags and in the work's settings), a link
// tag that never closes reads as typed, a file included for pages stands in them as HTML and one
// included as text reads as typed; every page passes the whole Nu HTML Checker. The Markdown post
// read back by a real Markdown reader reads as the pages do: the writer's "<" as typed (in a code
// span too), the HTML typed on purpose as HTML, every link where typed. The progress report, an
// item sheet and a goal sheet link to the addresses typed too, and to no e-mail not given.
#include "SamplerExports.h"

#include "elements/ElementSheets.h"
#include "harness/PageElements.h"
#include "harness/PageText.h"
#include "reports/GoalPlanSheets.h"
#include "reports/HtmlReport.h"
#include "reports/ProjectReports.h"
#include "work/ProjectProperties.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <cstring>
#include <utility>

namespace {

// The addresses the writer typed, each as a browser must follow it.
const char* const kTypedAddresses[] = {
    "https://en.example.org/wiki/O'Brien",
    "https://example.org/say\"hi\"",
    "https://example.org/?q=a&not_b=1",
    "https://example.org/a b",
    "mailto:ann@example.org",
    "https://example.org/my page",
    "https://example.org/posts?id=1&x=2",
    "https://example.org/ed page",
};

const char kUnclosedLink[] = "Fix [URL=https://a.org/if a<b and b>c[/URL] then the rest.";

// Bracket tags and a footnote mark typed inside link addresses, a link with no address, and a
// custom tag inside the writer's own link.
const char kBracketedLinks[] = "Marked [URL=https://a.org/[B]x[/B]]bracket[/URL], [URL=https://a.org/n[FN01]]noted[/URL], "
                               "[URL=]nowhere[/URL] and <a href=\"[SITE]about[/SITE]\">the site</a>.";

std::vector<TestChapter> linksSampler()
{
    return {{"Links",
             {"Read [URL=https://en.example.org/wiki/O'Brien]O'Brien[/URL], [URL=https://example.org/say\"hi\"]say "
              "hi[/URL], [URL=\"https://example.org/?q=a&not_b=1\"]the query[/URL] and [URL=https://example.org/a "
              "b]a b[/URL].",
              "Write to #EMAILHTML#, read #WEBHTML#, see #POSTINGHTML#, ask #EDITORWEBHTML#.", kUnclosedLink,
              "#INCLUDEHTML=parts/table.html##INCLUDECALIBRE=parts/table.html#",
              "Then #INCLUDE=parts/prose.txt#.", kBracketedLinks},
             ""}};
}

struct LinksStudio {
    ScriptedAnswerer answers;
    ExportStudio s{linksSampler(),
                   "EMail=ann@example.org\r\nWWW=https://example.org/my page\r\n"
                   "PostedURL=https://example.org/posts?id=1&x=2\r\nEditor=Ed\r\nEditorWWW= https://example.org/ed page\r\n",
                   "[Export]\r\nExportFancyCap=1\r\nZizaTags=1\r\n"};
    LinksStudio()
    {
        s.w.prefs().Settings.AutoOpenOnExport = false;
        s.w.work().ProjectProperties->ZizaTags = true;
        testenv::writeFile(QStringLiteral("Works/parts/table.html"),
                           "<!-- a hidden note -->\n<table width=\"100%\" border=\"1\"><tr><td>A & B</td></tr></table>\n");
        testenv::writeFile(QStringLiteral("Works/parts/prose.txt"), "the <redacted> file & <b>bold</b>");
        TBigIniFile& work = *s.w.work().ProjectIni;
        work.WriteNumberedList("CustomCTDTags", {"Site"});
        work.WriteString("CustomTag_Site", "Open", "[SITE]");
        work.WriteString("CustomTag_Site", "Close", "[/SITE]");
        work.WriteString("CustomTag_Site", "HTMLOpenContent", "https://example.org/");
    }
};

// The address a browser follows for a link's href as written in a page (always in double quotes
// here): references decoded, percent escapes decoded. A bare "&" that starts a name is left marked,
// since a browser may read it as a reference ("&not_b" as "¬_b").
QString followed(const QString& href)
{
    QString decoded;
    for (qsizetype i = 0; i < href.size(); ++i) {
        if (href[i] != QLatin1Char('&')) {
            decoded += href[i];
            continue;
        }
        static const std::pair<const char*, const char*> kReferences[] = {
            {"&amp;", "&"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}};
        bool known = false;
        for (const auto& [name, sign] : kReferences)
            if (href.mid(i).startsWith(QLatin1String(name))) {
                decoded += QLatin1String(sign);
                i += qsizetype(std::strlen(name)) - 1;
                known = true;
                break;
            }
        if (!known)
            decoded += i + 1 < href.size() && (href[i + 1].isLetterOrNumber() || href[i + 1] == QLatin1Char('#'))
                           ? QStringLiteral("<a bare &>")
                           : QStringLiteral("&");
    }
    return QUrl::fromPercentEncoding(decoded.toUtf8());
}

QStringList followedAddresses(const QByteArray& html)
{
    QStringList addresses;
    static const QRegularExpression href(QStringLiteral("\\bhref=\"([^\"]*)\""), QRegularExpression::CaseInsensitiveOption);
    for (auto it = href.globalMatch(QString::fromUtf8(html)); it.hasNext();)
        addresses << followed(it.next().captured(1));
    return addresses;
}

QStringList notFollowed(const QStringList& addresses, std::initializer_list<const char*> typed)
{
    QStringList missing;
    for (const char* t : typed)
        if (!addresses.contains(QString::fromUtf8(t)))
            missing << QString::fromUtf8(t);
    return missing;
}

} // namespace

TEST(LinkSamplerCheck, EveryLinkLeadsWhereTypedAndIncludesStandAsWrittenOnEveryHtmlPage)
{
    if (const QString missing = NuCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << "; `make test` fetches it";
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    LinksStudio studio;
    const QStringList written = writeEveryHtmlExport(studio.s, studio.answers, QStringLiteral("links"));
    bool checked = false;
    const std::vector<THtmlProblem> faults = checkerFaults(written, checked);
    ASSERT_TRUE(checked) << DescribeHtmlProblems(faults);
    EXPECT_TRUE(faults.empty()) << DescribeHtmlProblems(faults);

    bool read = false;
    const QMap<QString, QString> texts = ReadPageTexts(written, read);
    ASSERT_TRUE(read);
    int chapterPages = 0;
    for (const QString& page : written) {
        SCOPED_TRACE(page.toStdString());
        const QString& seen = texts.value(page);
        if (!seen.contains(QStringLiteral("then the rest")))
            continue;
        ++chapterPages;
        const QStringList addresses = followedAddresses(testenv::readFile(page));
        const QStringList chapterLinks = notFollowed(addresses, {kTypedAddresses[0], kTypedAddresses[1],
                                                                 kTypedAddresses[2], kTypedAddresses[3]});
        EXPECT_TRUE(chapterLinks.isEmpty()) << chapterLinks.join('\n').toStdString() << "\nof: "
                                            << addresses.join('\n').toStdString();
        EXPECT_TRUE(seen.contains(QString::fromUtf8(kUnclosedLink))) << seen.toStdString();
        EXPECT_TRUE(notFollowed(addresses, {"https://a.org/[B]x[/B]", "https://a.org/n[FN01]", "https://example.org/about"})
                        .isEmpty())
            << addresses.join('\n').toStdString();
        EXPECT_FALSE(addresses.contains(QString())) << "a link with no address leads to the page itself";
        EXPECT_TRUE(seen.contains(QStringLiteral("Marked bracket, noted, nowhere and the site."))) << seen.toStdString();
        // The included page HTML as elements, the included text as typed.
        EXPECT_TRUE(seen.contains(QStringLiteral("A & B"))) << seen.toStdString();
        EXPECT_FALSE(seen.contains(QStringLiteral("<table"))) << seen.toStdString();
        EXPECT_FALSE(seen.contains(QStringLiteral("hidden note"))) << seen.toStdString();
        EXPECT_TRUE(seen.contains(QStringLiteral("Then the <redacted> file & bold."))) << seen.toStdString();
        // The work's settings become links wherever the page is one of the work's.
        const QStringList settingsLinks = notFollowed(addresses, {kTypedAddresses[4], kTypedAddresses[5],
                                                                  kTypedAddresses[6], kTypedAddresses[7]});
        EXPECT_TRUE(settingsLinks.isEmpty()) << settingsLinks.join('\n').toStdString() << "\nof: "
                                             << addresses.join('\n').toStdString();
    }
    // The whole work, its chapter's own page, the shown chapter, the post and the e-book's page.
    EXPECT_EQ(chapterPages, 5) << written.join('\n').toStdString();
}

// The progress report, an item sheet and a goal sheet, with addresses holding a blank and "&" and
// no e-mail, pass the checker as far as their links go, and lead where typed.
TEST(LinkSamplerCheck, TheProgressReportAndAnItemSheetLeadWhereTyped)
{
    if (const QString missing = NuCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << "; `make test` fetches it";
    TProjectProperties p;
    p.Title = "Salt";
    p.Author = "Ann";
    p.WWW = "https://example.org/my page";
    p.PostedURL = "https://example.org/posts?id=1&x=2";
    TBigIniFile ini(S(testenv::path(QStringLiteral("report.quil"))));
    const QString report = testenv::writeFile(
        QStringLiteral("pages/progress.html"), QByteArray::fromStdString(ReportText(ProgressReport({&p, 0, 0, 0}, {}, ini, {}))));
    const TItemSheet item{"Key", "Key", "", "", "https://example.org/my page?a=1&not_b=2", "", {}, {}};
    const QDateTime now(QDate(2025, 3, 10), QTime(9, 30));
    const std::vector<std::string> lines = ItemSheetLines(item, "Ann", now);
    const QString sheet = testenv::writeFile(QStringLiteral("pages/item.html"),
                                             QByteArray::fromStdString(ReportText(TStrings(lines.begin(), lines.end()))));
    TWordsPerHourFacts hourly;
    hourly.Title = p.Title;
    hourly.AuthorLine = SheetAuthorLine(now, p.Author, p.EMail);
    const QString goalSheet = testenv::writeFile(QStringLiteral("pages/hourly.html"),
                                                 QByteArray::fromStdString(ReportText(WordsPerHourSheet(hourly, {}))));

    bool ran = false;
    const std::vector<THtmlProblem> problems = NuCheckPages({report, sheet, goalSheet}, ran);
    ASSERT_TRUE(ran) << DescribeHtmlProblems(problems);
    std::vector<THtmlProblem> linkFaults;
    std::copy_if(problems.begin(), problems.end(), std::back_inserter(linkFaults), [](const THtmlProblem& f) {
        return f.Message.contains(QLatin1String("href")) || f.Message.contains(QLatin1String("character reference"));
    });
    EXPECT_TRUE(linkFaults.empty()) << DescribeHtmlProblems(linkFaults);

    const QStringList reportLinks = followedAddresses(testenv::readFile(report));
    EXPECT_TRUE(notFollowed(reportLinks, {"https://example.org/my page", "https://example.org/posts?id=1&x=2"}).isEmpty())
        << reportLinks.join('\n').toStdString();
    EXPECT_FALSE(reportLinks.contains(QStringLiteral("mailto:"))) << "no e-mail, no mail link";
    EXPECT_TRUE(followedAddresses(testenv::readFile(sheet)).contains(QStringLiteral("https://example.org/my page?a=1&not_b=2")));
    const QStringList goalLinks = followedAddresses(testenv::readFile(goalSheet));
    EXPECT_FALSE(goalLinks.contains(QStringLiteral("mailto:"))) << "no e-mail, no mail link";
    EXPECT_TRUE(testenv::readFile(goalSheet).contains("<B>by</B> Ann<BR>"));
    // An e-mail typed with its scheme leads to the same address as one typed without.
    for (const char* email : {"ann@example.org", "mailto:ann@example.org"}) {
        SCOPED_TRACE(email);
        p.EMail = email;
        hourly.AuthorLine = SheetAuthorLine(now, p.Author, p.EMail);
        const QStringList mailLinks =
            followedAddresses(QByteArray::fromStdString(ReportText(WordsPerHourSheet(hourly, {})) +
                                                        ReportText(ProgressReport({&p, 0, 0, 0}, {}, ini, {}))));
        EXPECT_EQ(mailLinks.filter(QStringLiteral("mailto:")),
                  QStringList({QStringLiteral("mailto:ann@example.org"), QStringLiteral("mailto:ann@example.org"),
                               QStringLiteral("mailto:ann@example.org")}));
    }
}

namespace {

// What a CommonMark reader makes of a text: its HTML.
QString readCommonMark(const QString& pandoc, const QString& markdown)
{
    QProcess reader;
    reader.start(pandoc, {QStringLiteral("-f"), QStringLiteral("commonmark"), QStringLiteral("-t"), QStringLiteral("html"),
                          QStringLiteral("--wrap=none")});
    EXPECT_TRUE(reader.waitForStarted());
    reader.write(markdown.toUtf8());
    reader.closeWriteChannel();
    EXPECT_TRUE(reader.waitForFinished(60000));
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace

TEST(LinkSamplerCheck, TheMarkdownPostReadsAsTypedThroughAMarkdownReader)
{
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty())
        GTEST_SKIP() << "pandoc (Debian package pandoc) is not installed; `make test` installs it";
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    ScriptedAnswerer answers;
    ExportStudio s({{"Post",
                     {"the <redacted> file", "x<y>z and <b and b> and 2 < 3", "E = mc<sup>2</sup> holds.",
                      "Read [URL=https://en.example.org/wiki/O'Brien]O'Brien[/URL] and [URL=https://example.org/a b]a "
                      "b[/URL].",
                      kUnclosedLink, "A <span class=\"a\"id=\"b\">joined</span> tag.", "See [URL=b]the b page[/URL] now.",
                      "Type `a<b` here.", "<span title=\"[URL=x/onmouseover=alert(1)//]y[/URL]\">Hover me</span> stays whole.",
                      "Never closed [URL=https://example.org/open and a<b then c>d here.",
                      "Opened [URL=https://example.org/noend]label with no end tag.",
                      "Visit [URL=https://example.org/wiki/\u6771\u4EAC?q=\u6771&r=\u4EAC]\u6771\u4EAC page[/URL] soon.",
                      "A [URL=https://example.org/x\"]bad quote[/URL] and [URL=\"https://example.org/y']another[/URL].",
                      "<table><tr><td>[URL=https://example.org/cell]the cell[/URL]</td></tr></table>",
                      "Odd &#14; and &#x0D; codes.", "<span onclick=\"go()\" title=\"a <b>bold</b> word\">shown</span> as typed.",
                      "Marked [URL=https://a.org/[B]x[/B]]bracket[/URL], [URL=https://a.org/n[FN01]]noted[/URL], [URL=]nowhere[/URL]."},
                     ""}});
    s.w.prefs().Settings.AutoOpenOnExport = false;
    answers.then(inDialog<TfrmDLGEditor>([](TfrmDLGEditor&) {}, 2));
    s.trigger("actExportCurrentMarkDownPost");
    ASSERT_TRUE(answers.allAnswered());
    const QString post = QApplication::clipboard()->text();
    const QString html = readCommonMark(pandoc, post);
    const std::string trace = (post + QStringLiteral("\n---\n") + html).toStdString();

    const QString page = testenv::writeFile(QStringLiteral("post-read.html"),
                                            "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Post</title>"
                                            "</head><body>\n" + html.toUtf8() + "\n</body></html>\n");
    bool read = false;
    const QString seen = ReadPageTexts({page}, read).value(page);
    ASSERT_TRUE(read);
    for (const char* typed : {"the <redacted> file", "x<y>z and <b and b> and 2 < 3", "E = mc2 holds.",
                              "Fix [URL=https://a.org/if a<b and b>c[/URL] then the rest.", "A joined tag.",
                              "See b the b page now.", "Type `a<b` here.", "Hover me stays whole.",
                              "Never closed [URL=https://example.org/open and a<b then c>d here.",
                              "Opened https://example.org/noend label with no end tag.", "\u6771\u4EAC page soon.",
                              "A https://example.org/x bad quote and https://example.org/y another.", "the cell",
                              "Odd &#14; and &#x0D; codes.",
                              "<span onclick=\"go()\" title=\"a <b>bold</b> word\">shown</span> as typed.",
                              "Marked https://a.org/%5BB%5Dx%5B/B%5D bracket, https://a.org/n%5BFN01%5D noted, nowhere."})
        EXPECT_TRUE(seen.contains(QString::fromUtf8(typed))) << typed << "\n" << trace;
    // HTML typed on purpose is read as HTML, the writer's titles as typed; the links lead where typed.
    EXPECT_TRUE(html.contains(QStringLiteral("<sup>2</sup>"))) << trace;
    const QStringList elements = ReadPageElements({page}, read).value(page);
    ASSERT_TRUE(read);
    for (const char* element : {"span class=a id=b", "span title=[URL=x/onmouseover=alert(1)//]y[/URL]"})
        EXPECT_TRUE(elements.contains(QString::fromUtf8(element))) << element << "\n" << trace;
    EXPECT_TRUE(ScriptingElements(elements).isEmpty()) << ScriptingElements(elements).join('\n').toStdString();
    const QStringList links = followedAddresses(html.toUtf8());
    EXPECT_TRUE(notFollowed(links, {"https://en.example.org/wiki/O'Brien", "https://example.org/a b", "b",
                                    "https://example.org/noend", "https://example.org/wiki/\u6771\u4EAC?q=\u6771&r=\u4EAC",
                                    "https://example.org/x", "https://example.org/y", "https://example.org/cell",
                                    "https://a.org/[B]x[/B]", "https://a.org/n[FN01]"})
                    .isEmpty())
        << links.join('\n').toStdString() << "\n" << trace;
    EXPECT_TRUE(post.contains(QStringLiteral("\\`a\\<b\\`"))) << "backticks typed are signs, not code\n" << trace;
    EXPECT_FALSE(links.contains(QString())) << "a link with no address leads to the page itself\n" << trace;
}

// Script addresses and the editor's links in every post, as an author posts a chapter: a link tag
// whose address would run script, and Markdown link syntax typed in prose, read back by a real
// Markdown reader as the pages show them, with nothing live; the editor's links lead to the
// address given and to no e-mail not given, the editor's name reading as typed.
TEST(LinkSamplerCheck, ScriptAddressesAndTheEditorsLinksInEveryPost)
{
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty())
        GTEST_SKIP() << "pandoc (Debian package pandoc) is not installed; `make test` installs it";
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const char* const typed[] = {
        "A [URL=javascript:alert(13)]js[/URL] link, [url=' VBScript:msgbox(14)']vb[/URL] and "
        "[URL=data:text/html;base64,PHNjcmlwdD5hbGVydCgxNSk8L3NjcmlwdD4=]data[/URL].",
        "Typed [t](javascript:alert(16)) and ![pic](javascript:alert(17)) and [see][r] here.",
        "[r]: javascript:alert(18)",
    };
    ScriptedAnswerer answers;
    ExportStudio s({{"Post", {typed[0], typed[1], typed[2], "Ask #EDITORWEBHTML# or write to #EDITOREMAILHTML# now."}, ""}},
                   "Editor=<b>Ed</b> & Co\r\nEditorWWW= https://example.org/ed page\r\nEditorEMail=\r\n",
                   "[Export]\r\nZizaTags=1\r\n");
    s.w.prefs().Settings.AutoOpenOnExport = false;
    s.w.work().ProjectProperties->ZizaTags = true;
    const auto post = [&](const char* action) {
        answers.then(inDialog<TfrmDLGEditor>([](TfrmDLGEditor&) {}, 2));
        s.trigger(action);
        EXPECT_TRUE(answers.allAnswered()) << action;
        return QApplication::clipboard()->text();
    };

    const QString markdown = post("actExportCurrentMarkDownPost");
    const QString html = readCommonMark(pandoc, markdown);
    const std::string trace = (markdown + QStringLiteral("\n---\n") + html).toStdString();
    const QString page = testenv::writeFile(QStringLiteral("script-post.html"),
                                            "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Post</title>"
                                            "</head><body>\n" + html.toUtf8() + "\n</body></html>\n");
    bool read = false;
    const QString seen = ReadPageTexts({page}, read).value(page);
    ASSERT_TRUE(read);
    for (const char* line : {"A [URL=javascript:alert(13)]js[/URL] link, [url=' VBScript:msgbox(14)']vb[/URL] and "
                             "[URL=data:text/html;base64,PHNjcmlwdD5hbGVydCgxNSk8L3NjcmlwdD4=]data[/URL].",
                             typed[1], typed[2], "<b>Ed</b> & Co or write to <b>Ed</b> & Co now."})
        EXPECT_TRUE(seen.contains(QString::fromUtf8(line))) << line << "\n" << trace;
    const QStringList elements = ReadPageElements({page}, read).value(page);
    ASSERT_TRUE(read);
    EXPECT_TRUE(ScriptingElements(elements).isEmpty()) << ScriptingElements(elements).join('\n').toStdString();
    EXPECT_FALSE(elements.contains(QStringLiteral("b"))) << "the editor's name reads as typed\n" << trace;
    const QStringList links = followedAddresses(html.toUtf8());
    EXPECT_EQ(links, QStringList{QStringLiteral("https://example.org/ed page")}) << trace;

    // The other posts hold no HTML link of their own making, and none to a mail address not given.
    for (const char* action : {"actExportCurrentBBCodePost", "actExportCurrentTextClip"}) {
        const QString text = post(action);
        EXPECT_FALSE(text.contains(QStringLiteral("<a "), Qt::CaseInsensitive)) << action << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("mailto:"))) << action << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("https://example.org/ed%20page"))) << action << "\n" << text.toStdString();
    }
}
