// What the writer wrote for e-books reaches the book, and what the writer typed after a comment
// of their own is kept: the page the converter reads and the book the real converter makes.
#include "ExportsTestSupport.h"

#include "core/ArchiveRoutines.h"
#include "harness/HtmlChecker.h"
#include "harness/PageText.h"
#include "markup/EbookConvert.h"
#include "markup/HtmlComments.h"
#include "markup/MarkupFront.h"

#include <QDirIterator>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// Follows a writer's markup at three depths: the comment mender fed plain strings, the HTML page
// made for the converter, and a real EPUB unpacked and read back. The last two tests share one
// fixture chapter, whose lines repeat the strings below, so a change to one must be made in the
// other too. The book test needs outside tools and is skipped without them; the other two always
// run.
const char* const kBookOnly = "Only in the book.";
const char* const kIncludedForBooks = "Brought in for the book.";
const char* const kPagesOnly = "Only on the pages.";
const char* const kAfterComment = "After: a<b & c>d here.";

struct WrittenForBooks : ExportStudio {
    ScriptedAnswerer answers;
    WrittenForBooks()
        : ExportStudio({{"One",
                         {"#CALIBRE#Only in the book.#/CALIBRE#", "#HTML#Only on the pages.#/HTML#",
                          "#INCLUDECALIBRE=\"book-part.html\"#", "Some plain prose.",
                          "A draft note <!-- a -- b --> double dash inside.", "After: a<b & c>d here."},
                         ""}})
    {
        // The chapter's include line names this file, so it has to be on disk before a test
        // exports.
        testenv::writeFile(QStringLiteral("Works/book-part.html"), "<p>Brought in for the book.</p>");
        w.prefs().Settings.AutoOpenOnExport = false;
    }
};

} // namespace

// A blank goes between touching dashes inside a comment, so the four in "one ---- two" become "- -
// - -", and the abrupt forms "<!-->" and "<!--->" become a whole empty comment. A comment already
// well formed, one never closed, and look-alikes in a quoted attribute or in escaped text come
// back unchanged.
TEST(XmlReadableComments, MendsOnlyTheCommentsXmlRefuses)
{
    const struct {
        const char* html;
        const char* expected;
    } cases[] = {
        {"a <!-- fine --> b", "a <!-- fine --> b"},
        {"a <!-- a -- b --> c & d", "a <!-- a - - b --> c & d"},
        {"<!-- ends in a dash --->x", "<!-- ends in a dash - -->x"},
        {"<!---->", "<!---->"},
        {"<!-->x", "<!---->x"},
        {"<!--->x", "<!---->x"},
        {"<!-- bad end --!> y", "<!-- bad end --> y"},
        {"<p title=\"<!-- a -- b -->\">kept</p>", "<p title=\"<!-- a -- b -->\">kept</p>"},
        {"a &lt;!-- a -- b --&gt;", "a &lt;!-- a -- b --&gt;"},
        {"<!-- never closed -- at all", "<!-- never closed -- at all"},
        {"<!-- one ---- two --><!-- three -->", "<!-- one - - - - two --><!-- three -->"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(markup::XmlReadableComments(c.html), c.expected) << c.html;
}

// The page holds the blocks and files written for books, as before the blocks written for pages,
// and only comments an XML reader takes.
TEST(EbookPage, KeepsWhatIsWrittenForBooksAndOnlyCommentsXmlTakes)
{
    WrittenForBooks s;
    const std::string page = p(QStringLiteral("Exports/page.html"));
    ASSERT_TRUE(s.w.markup().ExportEbookHTML(page, false, "", 0, markup::ebEPUB));
    const std::string html = testenv::readFile(Q(page)).toStdString();
    for (const char* written : {kBookOnly, kIncludedForBooks, kPagesOnly})
        EXPECT_NE(html.find(written), std::string::npos) << written << " in\n" << html;
    // Takes the first comment on the page. The 4 skips "<!--", so in "<!-- a - - b -->" the end is
    // found at 13 and the 9 characters from 4 on are searched for a double dash.
    const std::size_t open = html.find("<!--");
    ASSERT_NE(open, std::string::npos) << html;
    const std::size_t close = html.find("-->", open + 4);
    ASSERT_NE(close, std::string::npos) << html;
    EXPECT_EQ(html.substr(open + 4, close - open - 4).find("--"), std::string::npos) << html;
}

TEST(EbookConverter, TheBookHoldsWhatIsWrittenForBooksAndEveryTypedSignAfterAComment)
{
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("ebook-convert"));
    if (converter.isEmpty())
        GTEST_SKIP() << "ebook-convert (Debian package calibre) is not installed; `make test` installs it";
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    // Set before the export, because the converter inherits the environment when it starts; its
    // web engine will not run as root with the sandbox on.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    WrittenForBooks s;
    s.w.prefs().Settings.Calibre = S(converter);
    const QString book = testenv::path(QStringLiteral("Books/Written.epub"));
    QDir().mkpath(QFileInfo(book).absolutePath());
    // Queued before the trigger, as the export asks for the file name while it runs.
    s.answers.then(1, book);
    s.trigger("actExportDocumentEPUB");
    ASSERT_TRUE(s.answers.allAnswered());
    ASSERT_TRUE(QFileInfo::exists(book));

    const QString unpacked = testenv::path(QStringLiteral("written-book"));
    ASSERT_TRUE(UnzipFile(S(book), S(unpacked)));
    QStringList pages;
    for (QDirIterator it(unpacked, {QStringLiteral("*.html"), QStringLiteral("*.xhtml")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        pages << it.next();
    // Tells a reader that failed to run from a book without text.
    bool ran = false;
    const QMap<QString, QString> texts = ReadPageTexts(pages, ran);
    ASSERT_TRUE(ran);
    QString seen;
    // The text may be spread over several pages, so they are searched as one; the blank keeps the
    // last word of a page off the first word of the next.
    for (const QString& text : texts)
        seen += text + QLatin1Char(' ');
    for (const char* typed : {kBookOnly, kIncludedForBooks, kPagesOnly, kAfterComment})
        EXPECT_TRUE(seen.contains(QString::fromUtf8(typed))) << typed << "\nin: " << seen.toStdString();
}
