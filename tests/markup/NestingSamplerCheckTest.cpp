// Every void element of HTML typed in prose, tags nested far past what a page shows, and formatting
// left open over lines, in the chapters of a work: every HTML page read by the Nu HTML Checker and
// parser, and the books the real converter makes of them (EPUB, AZW3, the quick PDF) read back by
// the EPUB validator, pdftotext and the converter itself. Every typed line reaches each of them
// whole: no word lost after an element, none run into the next, no page left blank.
#include "SamplerExports.h"

#include "harness/HtmlChecker.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// A picture of one red dot, as a "data:" address (a book takes no other picture in).
const char kDot[] = "data:image/png;base64,"
                    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

// A typed line and what a reader sees of it on a page a browser reads and in a book.
struct Typed {
    std::string line;
    std::string web;
    std::string book;
};

std::string repeated(const std::string& s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

// Every void element of HTML, as a writer types it: where a page holds it, it is HTML there (a
// break, a rule, an embedded clip, a picture); where it does not, the writer's text; in a book only
// the break, the rule and the picture the converter takes in are HTML.
std::vector<Typed> voidLines()
{
    const std::string embed = "Watch <embed src=\"clip.swf\"> the clip here.";
    const std::string wbr = "Super<wbr>cali<wbr>fragilistic.";
    const std::string asText[] = {"The <img> of Zeta.", "The <area> of the farm.",
                                  "Base <base> camp, a <link> in the chain, <meta> data, the <input> of the board.",
                                  "A <col> in prose.", "A <source> of light and the <track> of the film."};
    std::vector<Typed> lines{
        {embed, "Watch the clip here.", embed},
        {wbr, "Supercalifragilistic.", wbr},
        {"Roses are red,<br>violets blue.", "Roses are red, violets blue.", "Roses are red, violets blue."},
        {"Above the line<hr>below the line.", "Above the line below the line.", "Above the line below the line."},
        {"A red dot <img src=\"" + std::string(kDot) + "\" alt=\"\"> here.", "A red dot here.", "A red dot here."},
    };
    for (const std::string& line : asText)
        lines.push_back({line, line, line});
    return lines;
}

// Blocks of every kind, then a link, a quotation and a deletion: typed past the bounds, each
// still stands apart from the next, and the inline elements stay. (A details element stands on a
// web page; a book's XHTML has no place for it, so there it is the writer's text.)
const char kBlocks[] = "<p>Alpha</p><p>Beta</p><h2>Gamma</h2><h2>Delta</h2><pre>Epsilon</pre><pre>Zeta</pre>"
                       "<ul><li>Eta<li>Theta</ul><table><tr><td>Omicron</td><td>Pi</td></tr></table>"
                       "<a href=\"https://example.org/lambda\">Lambda</a> <q>Mu</q> <del>Nu</del>";
const char kBlocksSeen[] = "Alpha Beta Gamma Delta Epsilon Zeta Eta Theta Omicron Pi Lambda Mu Nu";
const char kDetails[] = "<details open><summary>Iota</summary>Kappa</details>";

std::vector<Typed> deepLines()
{
    const auto same = [](const std::string& line, const std::string& seen) { return Typed{line, seen, seen}; };
    return {
        same("Seventy quotations deep.", "Seventy quotations deep."),
        same(repeated("<blockquote>", 70) + kBlocks + repeated("</blockquote>", 70), kBlocksSeen),
        same("Forty divisions deep.", "Forty divisions deep."),
        Typed{repeated("<div>", 40) + kDetails + kBlocks + repeated("</div>", 40), std::string("Iota Kappa ") + kBlocksSeen,
              std::string(kDetails) + " " + kBlocksSeen},
        same(repeated("<table><tr><td>", 200) + "deepest cell" + repeated("</td></tr></table>", 200), "deepest cell"),
        same("The line after the tables.", "The line after the tables."),
        same("<font color=\"red\">one", "one"),
        same("<font size=\"5\">two", "two"),
        same("Third line.", "Third line."),
    };
}

// Lines each opening what they never close, as a writer who forgot the end tag leaves them.
std::vector<Typed> leftOpen(const std::string& opening, const std::string& what)
{
    std::vector<Typed> lines;
    for (int n = 1; n <= 50; ++n) {
        const std::string seen = what + " " + std::to_string(n) + " of fifty.";
        lines.push_back({opening + seen, seen, seen});
    }
    return lines;
}

struct Chapter {
    std::string title;
    std::vector<Typed> lines;
};

std::vector<Chapter> chapters()
{
    return {{"Void elements", voidLines()},
            {"Deep", deepLines()},
            {"Quotations left open", leftOpen("[QUOTE]", "Quotation")},
            {"Headings left open", leftOpen("[CENTER][H2]", "Heading")}};
}

std::vector<TestChapter> work()
{
    std::vector<TestChapter> work;
    for (const Chapter& c : chapters()) {
        TestChapter chapter{c.title, {}, ""};
        for (const Typed& t : c.lines)
            chapter.lines.push_back(t.line);
        work.push_back(chapter);
    }
    return work;
}

// Text as compared: the quotes the export makes curly left out, blanks run together.
QString comparable(QString text)
{
    for (const char* quote : {"\"", "\u201C", "\u201D", "\u2018", "\u2019"})
        text.remove(QString::fromUtf8(quote));
    return text.simplified();
}

// The lines a reader sees on a page (or in a book, `book`) that `seen` does not hold.
QStringList missingLines(const QString& seen, bool book)
{
    const QString text = comparable(seen);
    QStringList missing;
    for (const Chapter& c : chapters())
        for (const Typed& t : c.lines)
            if (const QString line = comparable(QString::fromStdString(book ? t.book : t.web)); !text.contains(line))
                missing << line;
    return missing;
}

QString run(const QString& program, const QStringList& arguments, bool& ok)
{
    QProcess p;
    p.start(program, arguments);
    ok = p.waitForStarted() && p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(NestingSamplerCheck, EveryPageHoldsEveryTypedLineAndPassesTheChecker)
{
    if (const QString missing = pageCheckersMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    ScriptedAnswerer answers;
    ExportStudio s{work()};
    s.w.prefs().Settings.AutoOpenOnExport = false;

    QStringList written;
    const QMap<QString, QString> texts = checkedPageTexts(s, answers, QStringLiteral("deep"), written);
    EXPECT_EQ(written.size(), 8) << written.join('\n').toStdString();
    for (const QString& page : {QStringLiteral("deep/work.html"), QStringLiteral("deep/ebook.html")}) {
        SCOPED_TRACE(page.toStdString());
        const QString file = testenv::path(page);
        const QStringList missing = missingLines(texts.value(file), page.contains(QLatin1String("ebook")));
        EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString() << "\nin: " << texts.value(file).toStdString();
        // A colour set in one line and a size in the next both hold for the third.
        EXPECT_TRUE(QString::fromUtf8(testenv::readFile(file))
                        .contains(QStringLiteral("<font color=\"red\"><font size=\"5\">Third line.")));
    }
}

TEST(NestingSamplerCheck, EveryBookHoldsEveryTypedLine)
{
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("ebook-convert"));
    if (converter.isEmpty())
        GTEST_SKIP() << "ebook-convert (Debian package calibre) is not installed; `make test` installs it";
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (Debian package poppler-utils) is not installed; `make test` installs it";
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    // The converter's web engine (PDF) refuses to run as root with its sandbox on.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    ScriptedAnswerer answers;
    ExportStudio s{work()};
    s.w.prefs().Settings.AutoOpenOnExport = false;
    s.w.prefs().Settings.Calibre = S(converter);
    const QString books = testenv::path(QStringLiteral("Books"));
    QDir().mkpath(books);
    for (const auto& [command, ext] : {std::pair{"actExportDocumentEPUB", ".epub"}, std::pair{"actExportDocumentPDF", ".pdf"},
                                       std::pair{"actExportDocumentKindle", ".azw3"}}) {
        answers.then(1, books + QStringLiteral("/Deep") + QLatin1String(ext));
        s.trigger(command);
    }
    ASSERT_TRUE(answers.allAnswered());

    {
        SCOPED_TRACE("EPUB");
        const QString epub = books + QStringLiteral("/Deep.epub");
        expectValidBook(epub);
        const TBookRead read = readBook(epub, QStringLiteral("deep-epub"));
        ASSERT_TRUE(read.ok);
        const QStringList missing = missingLines(read.text, true);
        EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString() << "\nin: " << read.text.toStdString();
        const QStringList& made = read.elements;
        // The link, the quotation and the deletion typed past the bounds, twice each.
        EXPECT_EQ(made.filter(QRegularExpression(QStringLiteral("^a href=https://example.org/lambda( |$)"))).size(), 2);
        EXPECT_EQ(made.filter(QRegularExpression(QStringLiteral("^q( |$)"))).size(), 2);
        EXPECT_EQ(made.filter(QRegularExpression(QStringLiteral("^del( |$)"))).size(), 2);
    }
    {
        SCOPED_TRACE("PDF");
        bool ok = false;
        const QString text = run(QStringLiteral("pdftotext"), {books + QStringLiteral("/Deep.pdf"), QStringLiteral("-")}, ok);
        ASSERT_TRUE(ok);
        const QStringList missing = missingLines(text, true);
        EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString() << "\nin: " << text.toStdString();
        // The quotation's marks show.
        EXPECT_EQ(text.count(QRegularExpression(QString::fromUtf8("[\"\u201C]Mu[\"\u201D]"))), 2) << text.toStdString();
        // No page is left blank: every page, the last one's end aside, shows words.
        QStringList pages = text.split(QLatin1Char('\f'));
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        for (int k = 0; k < pages.size(); ++k)
            EXPECT_FALSE(pages[k].trimmed().isEmpty()) << "page " << k + 1 << " of " << pages.size();
    }
    {
        SCOPED_TRACE("AZW3");
        const QString txt = testenv::path(QStringLiteral("Deep-azw3.txt"));
        bool ok = false;
        run(converter, {books + QStringLiteral("/Deep.azw3"), txt}, ok);
        ASSERT_TRUE(ok);
        // The converter writes a rule as "* * *" in text.
        const QString text = QString::fromUtf8(testenv::readFile(txt)).remove(QStringLiteral("* * *"));
        const QStringList missing = missingLines(text, true);
        EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString() << "\nin: " << text.toStdString();
    }
}
