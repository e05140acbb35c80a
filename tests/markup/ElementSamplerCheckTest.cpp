// Every element name of HTML, current and obsolete, typed in prose in three forms (with words
// inside, empty, never closed), through the books the real converter makes (EPUB read back and
// checked by the EPUB validator, AZW3 read back by the converter, the quick PDF by pdftotext):
// every word the writer typed is in each book, none lost after an element and none run into the
// next. And the numeric character references a browser reads as U+FFFD (NUL, a surrogate, one past
// U+10FFFF), typed in attribute values, in the text and in a block written for pages, on every page
// and in every book: written as U+FFFD, so that every page passes the checker and every book is made.
#include "SamplerExports.h"

#include "harness/HtmlChecker.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <map>

#include <unistd.h>

namespace {

// The element names of the HTML standard: its index of elements (MathML's and SVG's roots among
// them) and the obsolete elements it still tells readers how to parse.
const char* const kStandardElements[] = {
    "a", "abbr", "address", "area", "article", "aside", "audio", "b", "base", "bdi", "bdo", "blockquote", "body",
    "br", "button", "canvas", "caption", "cite", "code", "col", "colgroup", "data", "datalist", "dd", "del",
    "details", "dfn", "dialog", "div", "dl", "dt", "em", "embed", "fieldset", "figcaption", "figure", "footer",
    "form", "h1", "h2", "h3", "h4", "h5", "h6", "head", "header", "hgroup", "hr", "html", "i", "iframe", "img",
    "input", "ins", "kbd", "label", "legend", "li", "link", "main", "map", "mark", "math", "menu", "meta", "meter",
    "nav", "noscript", "object", "ol", "optgroup", "option", "output", "p", "picture", "pre", "progress", "q", "rp",
    "rt", "ruby", "s", "samp", "script", "search", "section", "select", "selectedcontent", "slot", "small", "source",
    "span", "strong", "style", "sub", "summary", "sup", "svg", "table", "tbody", "td", "template", "textarea",
    "tfoot", "th", "thead", "time", "title", "tr", "track", "u", "ul", "var", "video", "wbr",
    // Obsolete.
    "acronym", "applet", "basefont", "bgsound", "big", "blink", "center", "dir", "font", "frame", "frameset", "image",
    "isindex", "keygen", "listing", "marquee", "menuitem", "multicol", "nextid", "nobr", "noembed", "noframes",
    "param", "plaintext", "rb", "rtc", "spacer", "strike", "tt", "xmp"};

// A picture of one red dot, as a "data:" address (a book takes no other picture in).
const char kDot[] = "data:image/png;base64,"
                    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAAABJRU5ErkJggg==";

// The attributes a writer gives the element: those it needs to be more than a name (an address,
// a source, a value).
std::string attributesOf(const std::string& name)
{
    static const std::map<std::string, std::string> typical = {
        {"a", "href=\"https://example.org/a\""},   {"applet", "code=\"x.class\""},
        {"area", "href=\"https://example.org/b\" alt=\"b\""},
        {"audio", "src=\"a.mp3\""},                {"base", "href=\"https://example.org/\""},
        {"bdo", "dir=\"rtl\""},                    {"bgsound", "src=\"a.mid\""},
        {"blockquote", "cite=\"https://example.org/q\""},
        {"col", "span=\"2\""},                     {"data", "value=\"7\""},
        {"del", "datetime=\"2024-05-01\""},        {"details", "open"},
        {"dialog", "open"},                        {"embed", "src=\"x.swf\""},
        {"font", "color=\"red\""},                 {"frame", "src=\"f.html\""},
        {"iframe", "src=\"https://example.org/f\""},
        {"image", std::string("src=\"") + kDot + "\""},
        {"img", std::string("src=\"") + kDot + "\" alt=\"\""},
        {"input", "value=\"x\""},                  {"ins", "datetime=\"2024-05-01\""},
        {"li", "value=\"2\""},                     {"link", "href=\"x.css\""},
        {"map", "name=\"m\""},                     {"meta", "name=\"x\" content=\"y\""},
        {"meter", "value=\"0.5\""},                {"object", "data=\"x.swf\""},
        {"ol", "start=\"3\""},                     {"param", "name=\"p\" value=\"v\""},
        {"progress", "value=\"0.5\""},             {"q", "cite=\"https://example.org/q\""},
        {"source", "src=\"a.mp3\""},               {"td", "colspan=\"1\""},
        {"th", "colspan=\"1\""},                   {"time", "datetime=\"2024-05-01\""},
        {"track", "src=\"t.vtt\""},                {"video", "src=\"v.mp4\""},
    };
    const auto found = typical.find(name);
    return found == typical.end() ? std::string() : " " + found->second;
}

struct Typed {
    std::string line;
    std::vector<std::string> words; // what a reader must find, each a word of its own
};

// Each element in three forms, each form a line of its own with words of its own: with words
// inside ("ante12 <b>intra12</b> post12 end12"), empty with its attributes, and never closed.
std::vector<Typed> elementLines()
{
    std::vector<Typed> lines;
    int n = 0;
    for (const char* element : kStandardElements) {
        const std::string name = element;
        const std::string start = "<" + name + attributesOf(name) + ">";
        for (int form = 0; form < 3; ++form) {
            const std::string k = std::to_string(++n);
            Typed t;
            t.words = {"ante" + k, "post" + k, "end" + k};
            std::string body;
            if (form == 0) {
                body = start + "intra" + k + "</" + name + ">";
                t.words.push_back("intra" + k);
            } else if (form == 1) {
                body = start + "</" + name + ">";
            } else {
                body = start;
            }
            t.line = "ante" + k + " " + body + " post" + k + " end" + k + ".";
            lines.push_back(std::move(t));
        }
    }
    return lines;
}

// References a browser reads as U+FFFD, typed where a writer may type them; each line with what a
// reader sees of it ("\uFFFD" for each such reference in the text).
struct Reference {
    std::string line;
    std::string seen;
};

const Reference kReferences[] = {
    {"Alpha <a href=\"https://example.org/a&#0;b\">linknul</a> omega.", "Alpha linknul omega."},
    {"A <span title=\"x&#xD800;y\">spansur</span>, an <abbr title=\"&#x110000;\">abbrpast</abbr>, a <span "
     "title=\"&#99999999999;\">spanbig</span> and <a href=\"https://example.org/&#0\">nosemi</a>.",
     "A spansur, an abbrpast, a spanbig and nosemi."},
    {"Text nul &#0; surrogate &#xDFFF; past &#1114112; end.",
     "Text nul \xEF\xBF\xBD surrogate \xEF\xBF\xBD past \xEF\xBF\xBD end."},
    {"#HTML#", ""},
    {"<p title=\"&#0;\">Verbatim &#x0; block</p>", "Verbatim \xEF\xBF\xBD block"},
    {"#/HTML#", ""},
};

std::vector<TestChapter> elementWork()
{
    TestChapter elements{"Elements", {}, ""};
    for (const Typed& t : elementLines())
        elements.lines.push_back(t.line);
    TestChapter references{"References", {}, ""};
    for (const Reference& r : kReferences)
        references.lines.push_back(r.line);
    return {elements, references};
}

// The words of a text, as a reader of it tells them apart.
QSet<QString> wordsOf(const QString& text)
{
    QSet<QString> words;
    for (const QString& w : text.split(QRegularExpression(QStringLiteral("[^\\p{L}\\p{N}]+")), Qt::SkipEmptyParts))
        words.insert(w.toLower());
    return words;
}

// The typed words that `text` does not hold, each with its line.
QStringList missingWords(const QString& text)
{
    const QSet<QString> seen = wordsOf(text);
    QStringList missing;
    for (const Typed& t : elementLines()) {
        // Text set right to left shows its letters in that order on a printed page.
        const bool rightToLeft = t.line.find("dir=\"rtl\"") != std::string::npos;
        for (const std::string& w : t.words) {
            const std::string backwards(w.rbegin(), w.rend());
            if (!seen.contains(QString::fromStdString(w)) && !(rightToLeft && seen.contains(QString::fromStdString(backwards))))
                missing << QString::fromStdString(w + "  in: " + t.line);
        }
    }
    for (const Reference& r : kReferences)
        for (const QString& w : wordsOf(QString::fromStdString(r.seen)))
            if (!seen.contains(w))
                missing << w + QStringLiteral("  in: ") + QString::fromStdString(r.line);
    return missing;
}

// The numeric references in `html` that a browser reads as U+FFFD, as written.
QStringList replacementReferences(const QString& html)
{
    QStringList found;
    static const QRegularExpression reference(QStringLiteral("&#([xX][0-9a-fA-F]+|[0-9]+);?"));
    for (auto it = reference.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString digits = m.captured(1);
        const bool hex = digits.startsWith(QLatin1Char('x')) || digits.startsWith(QLatin1Char('X'));
        QString number = hex ? digits.mid(1) : digits;
        number.remove(QRegularExpression(QStringLiteral("^0+")));
        bool ok = false;
        const qulonglong value = number.size() > 8 ? 0x110000 : number.isEmpty() ? 0 : number.toULongLong(&ok, hex ? 16 : 10);
        if (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
            found << m.captured(0);
    }
    return found;
}

// Blanks run together.
QString comparable(const QString& text) { return text.simplified(); }

QString run(const QString& program, const QStringList& arguments, bool& ok)
{
    QProcess p;
    p.start(program, arguments);
    ok = p.waitForStarted() && p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(ElementSamplerCheck, ReferencesReadAsTheReplacementCharacterAreWrittenSoOnEveryPage)
{
    if (const QString missing = pageCheckersMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    ScriptedAnswerer answers;
    TestChapter references{"References", {}, ""};
    for (const Reference& r : kReferences)
        references.lines.push_back(r.line);
    ExportStudio s{{references}};
    s.w.prefs().Settings.AutoOpenOnExport = false;

    QStringList written;
    const QMap<QString, QString> texts = checkedPageTexts(s, answers, QStringLiteral("references"), written);
    EXPECT_EQ(written.size(), 5) << written.join('\n').toStdString();
    for (const QString& page : written) {
        SCOPED_TRACE(page.toStdString());
        EXPECT_EQ(replacementReferences(QString::fromUtf8(testenv::readFile(page))), QStringList());
        const QString text = comparable(texts.value(page));
        const bool post = page.endsWith(QLatin1String("post.html"));
        for (const Reference& r : kReferences) {
            // The post holds what the chapter's text holds; a block written for pages is the page's.
            if (r.seen.empty() || (post && r.seen.rfind("Verbatim", 0) == 0))
                continue;
            EXPECT_TRUE(text.contains(comparable(QString::fromStdString(r.seen)))) << r.seen << "\nin: " << text.toStdString();
        }
    }
}

TEST(ElementSamplerCheck, EveryBookHoldsEveryWordTypedAroundEveryElement)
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
    ExportStudio s{elementWork()};
    s.w.prefs().Settings.AutoOpenOnExport = false;
    s.w.prefs().Settings.Calibre = S(converter);
    const QString books = testenv::path(QStringLiteral("Books"));
    QDir().mkpath(books);
    for (const auto& [command, ext] : {std::pair{"actExportDocumentEPUB", ".epub"}, std::pair{"actExportDocumentPDF", ".pdf"},
                                       std::pair{"actExportDocumentKindle", ".azw3"}}) {
        answers.then(1, books + QStringLiteral("/Elements") + QLatin1String(ext));
        s.trigger(command);
    }
    ASSERT_TRUE(answers.allAnswered());

    {
        SCOPED_TRACE("EPUB");
        const QString epub = books + QStringLiteral("/Elements.epub");
        ASSERT_TRUE(QFileInfo::exists(epub));
        // The validator finds no element or attribute of a typed tag that the book has no place for.
        // (Where the writer's blocks stand, an empty quotation or a term outside a list, is the
        // nesting pass's and not judged here.)
        int errors = -1;
        const QStringList verdict = epubcheck(epub, errors).split(QLatin1Char('\n'));
        EXPECT_GE(errors, 0) << verdict.join('\n').toStdString();
        const QStringList refused = verdict.filter(QRegularExpression(
            QStringLiteral("ERROR.*(not allowed anywhere|attribute \"[^\"]*\" not allowed|missing required attribute)")));
        EXPECT_TRUE(refused.isEmpty()) << refused.join('\n').toStdString();
        const TBookRead read = readBook(epub, QStringLiteral("elements-epub"));
        ASSERT_TRUE(read.ok);
        const QStringList missing = missingWords(read.text);
        EXPECT_TRUE(missing.isEmpty()) << missing.size() << " missing:\n" << missing.join('\n').toStdString();
        // The references in the text show as the replacement character; none is left in the book.
        const QString text = comparable(read.text);
        for (const Reference& r : kReferences) {
            if (r.seen.find("\xEF\xBF\xBD") != std::string::npos) {
                EXPECT_TRUE(text.contains(comparable(QString::fromStdString(r.seen)))) << r.seen;
            }
        }
        EXPECT_EQ(replacementReferences(QString::fromUtf8(read.html)), QStringList());
    }
    {
        SCOPED_TRACE("PDF");
        bool ok = false;
        const QString text = run(QStringLiteral("pdftotext"), {books + QStringLiteral("/Elements.pdf"), QStringLiteral("-")}, ok);
        ASSERT_TRUE(ok);
        const QStringList missing = missingWords(text);
        EXPECT_TRUE(missing.isEmpty()) << missing.size() << " missing:\n" << missing.join('\n').toStdString();
    }
    {
        SCOPED_TRACE("AZW3");
        const QString txt = testenv::path(QStringLiteral("Elements-azw3.txt"));
        bool ok = false;
        run(converter, {books + QStringLiteral("/Elements.azw3"), txt}, ok);
        ASSERT_TRUE(ok);
        const QStringList missing = missingWords(QString::fromUtf8(testenv::readFile(txt)));
        EXPECT_TRUE(missing.isEmpty()) << missing.size() << " missing:\n" << missing.join('\n').toStdString();
    }
}
