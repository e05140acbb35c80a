// A chapter with every bracket tag a writer can use, exported as an author exports it (the menu's
// commands, dialogs answered), and every page read by the whole Nu HTML Checker; the e-books of the
// quick export and of the wizard, made by the real converter, read by the EPUB validator, and
// their contents read back. Only what the program's page frames write by design is allowed.
#include "SamplerExports.h"

#include <span>

#include "core/ArchiveRoutines.h"
#include "harness/NuChecker.h"
#include "harness/PageElements.h"
#include "harness/PageText.h"
#include "markup/EbookConvert.h"
#include "work/ProjectProperties.h"
#include "markup/MarkupFront.h"
#include "markup/uDLGEditor.h"
#include "markup/uWizEBook.h"

#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <cstdio>

#include <unistd.h>

namespace {

const char kLedger[] = "The Ledger & the <Name>";

std::vector<TestChapter> sampler()
{
    return {{"Sampler",
             {"[TITLE]Part Two[BR]The Ledger[/TITLE]", "[SCENE]The quay[/SCENE]", "[H1]One[/H1]", "[H2]Two[/H2]",
              "[H3]Three[/H3]", "[H4]Four[/H4]",
              "[B]Bold[/B], [I]italic[/I], [U]under[/U], [EM]strong[/EM], [SPEECH]\"Ahoy,\"[/SPEECH] and "
              "[THOUGHT]late again[/THOUGHT].",
              "The clock said [MONO]3:11[/MONO] when the train came in.", "[QUOTE]Time is what we want most,",
              "but what we use worst.[/QUOTE]", "[AN]Check the date of the sailing.[/AN]", "[LEFT]Left[/LEFT]",
              "[CENTER]Centre[/CENTER]", "[RIGHT]Right[/RIGHT]", "[CENTER]A centred line", "and its second[/CENTER]",
              "[OL][LI]first[/LI][LI]second[/LI][/OL]", "[UL][LI]rope[/LI][LI]tar[/LI][/UL]",
              "[IGNORE]Not counted.[/IGNORE]", "Read [URL=\"https://example.org/a?b=1&c=2\"]the page[/URL] first.",
              "A mark[FN01] and another[FN02]. /* a note to self */",
              "[SPEECH]\"A word that runs", "over two lines,\"[/SPEECH] she said.",
              "[B]Bold [I]and both[/B] then italic[/I].", "A line[BR]broken in two.", "[BREAK]", "[HR]", "Last line."},
             "Footnote0=The first note.\r\nFootnote1=The second & last.\r\n"},
            {kLedger, {"Columns of figures, all of them wrong."}, "SubTitle=Part <Two>\r\n"}};
}

// The entries of the book's contents, in order, as a reader sees them.
QStringList contentsOf(const QString& epub, const QString& folder)
{
    if (!UnzipFile(S(epub), S(folder)))
        return {QStringLiteral("<not unpacked>")};
    const QStringList ncx = filesIn(folder, {QStringLiteral("*.ncx")});
    if (ncx.isEmpty())
        return {QStringLiteral("<no contents>")};
    const QString text = QString::fromUtf8(testenv::readFile(ncx.first()));
    QStringList entries;
    static const QRegularExpression label(QStringLiteral("<navLabel>\\s*<text>([^<]*)</text>"));
    for (auto it = label.globalMatch(text); it.hasNext();) {
        QString entry = it.next().captured(1).simplified();
        entry.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        entries << entry.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    }
    return entries;
}

// The quick EPUB and the wizard's, made by the real converter into the test folder `name`.
QStringList makeQuickAndWizardEpubs(ExportStudio& s, ScriptedAnswerer& answers, const QString& converter,
                                    const QString& name)
{
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    s.w.prefs().Settings.Calibre = S(converter);
    const QString books = testenv::path(name);
    QDir().mkpath(books);
    const QString quick = books + QStringLiteral("/Quick.epub");
    answers.then(1, quick);
    s.trigger("actExportDocumentEPUB");
    answers.then(inDialog<TfrmWizEBook>([&](TfrmWizEBook& wiz) {
        wiz.feCalibre->setText(converter);
        wiz.deExportDestination->setText(books);
        wiz.txtMeta_Language->setText(QStringLiteral("en"));
        for (int kind = 0; kind < 4; ++kind)
            wiz.lbExportTo->item(kind)->setCheckState(kind == markup::ebEPUB ? Qt::Checked : Qt::Unchecked);
        wiz.btnGenerateClick();
    }));
    s.trigger("actExportEbookWizard");
    EXPECT_TRUE(answers.allAnswered());
    return {quick, books + QStringLiteral("/Novel.epub")};
}

} // namespace

// The work with the sampler and a chapter whose title holds "&" and "<", a cover among its
// properties, as the program opens it.
struct SamplerStudio {
    ScriptedAnswerer answers;
    QString coverFile = testenv::path(QStringLiteral("cover.jpg"));
    bool coverMade = [this] {
        QImage cover(120, 180, QImage::Format_RGB32);
        cover.fill(Qt::darkBlue);
        return cover.save(coverFile, "JPG");
    }();
    ExportStudio s{sampler(), "Cover=" + S(coverFile) + "\r\n"};
    SamplerStudio() { s.w.prefs().Settings.AutoOpenOnExport = false; }
};

TEST(TagSamplerCheck, EveryHtmlExportOfEveryTagPassesTheChecker)
{
    if (const QString missing = NuCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << "; `make test` fetches it";
    SamplerStudio sampler;
    ExportStudio& s = sampler.s;
    ScriptedAnswerer& answers = sampler.answers;

    const QStringList written = writeEveryHtmlExport(s, answers, QStringLiteral("pages"));
    ASSERT_EQ(written.size(), 6) << written.join('\n').toStdString();
    EXPECT_TRUE(testenv::readFile(testenv::path(QStringLiteral("pages/work.html")))
                    .contains("The Ledger &amp; the &lt;Name&gt;"));
    bool ran = false;
    const std::vector<THtmlProblem> faults = checkerFaults(written, ran);
    ASSERT_TRUE(ran) << DescribeHtmlProblems(faults);
    EXPECT_TRUE(faults.empty()) << DescribeHtmlProblems(faults);
}

TEST(TagSamplerCheck, TheQuickAndTheWizardsEbooksOfEveryTagPassTheValidator)
{
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("ebook-convert"));
    if (converter.isEmpty())
        GTEST_SKIP() << "ebook-convert (Debian package calibre) is not installed; `make test` installs it";
    SamplerStudio sampler;
    ExportStudio& s = sampler.s;
    ScriptedAnswerer& answers = sampler.answers;
    ASSERT_TRUE(sampler.coverMade);
    const QStringList books = makeQuickAndWizardEpubs(s, answers, converter, QStringLiteral("Books"));
    ASSERT_TRUE(answers.allAnswered());

    int n = 0;
    for (const QString& book : books) {
        SCOPED_TRACE(book.toStdString());
        expectValidBook(book);
        // The contents list the chapters by their titles, and nothing else.
        EXPECT_EQ(contentsOf(book, testenv::path(QStringLiteral("unpacked%1").arg(++n))),
                  (QStringList{QStringLiteral("Sampler"), QString::fromUtf8(kLedger)}));
    }
}

// ---------------------------------------------------------------------------------------------
// What the writer typed into the work's fields and a chapter's, brought into the pages and books
// through the variables: an author holding "<" and "&", addresses holding "&", an address left at
// its default, a chapter whose title, tags and subtitle hold them too. Every page passes the
// checker and reads back as typed; every book passes the validator, names one author and lists
// each chapter by its title.

namespace {

const char kTypedAuthor[] = "Ann <Quill> & Co";
const char kTypedChapter[] = "Lists & Quotes";

std::vector<TestChapter> typedValues()
{
    return {{kTypedChapter,
             {"By #AUTHOR#, for #PUBLISHERNAME#.", "In #CHAPTERTITLE# (#CHAPTERTAGS#).",
              "Write to #EMAILHTML#, read #WEBHTML#, ask #EDITORWEBHTML#."},
             "SubTitle=Part <1> & \"two\"\r\nTags=war & peace\r\n"},
            {"Harbour", {"Nothing more to say."}, ""}};
}

// The work with those values, as the program opens it, variables expanded in every export.
struct TypedValuesStudio {
    ScriptedAnswerer answers;
    ExportStudio s{typedValues(), "EMail=ann&co@quill.invalid\r\nWWW=quill.invalid/?a=1&b=2\r\nPublisherName=Pen & Ink\r\n"
                                  "Editor=Ed <Ink>\r\nEditorWWW=http://\r\n"};
    TypedValuesStudio()
    {
        s.w.prefs().Settings.AutoOpenOnExport = false;
        s.w.work().ProjectIni->WriteString("Properties", "Author", kTypedAuthor);
        s.w.work().ProjectProperties->Author = kTypedAuthor;
        s.w.work().ProjectProperties->ZizaTags = true;
    }
};

// The authors of the unpacked book's package document.
QStringList creatorsOf(const QString& folder)
{
    const QStringList opf = filesIn(folder, {QStringLiteral("*.opf")});
    return opf.isEmpty() ? QStringList{QStringLiteral("<no package document>")}
                         : PackageCreators(QString::fromUtf8(testenv::readFile(opf.first())));
}

} // namespace

TEST(TagSamplerCheck, TypedValuesInEveryHtmlExportReadAsTypedAndPassTheChecker)
{
    if (const QString missing = NuCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << "; `make test` fetches it";
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    TypedValuesStudio typed;
    ExportStudio& s = typed.s;
    ScriptedAnswerer& answers = typed.answers;

    const QStringList written = writeEveryHtmlExport(s, answers, QStringLiteral("typed"));
    ASSERT_EQ(written.size(), 6) << written.join('\n').toStdString();
    bool read = false;
    const QMap<QString, QString> texts = ReadPageTexts(written, read);
    ASSERT_TRUE(read);
    for (const QString& page : written) {
        SCOPED_TRACE(page.toStdString());
        const QString& text = texts.value(page);
        EXPECT_TRUE(text.contains(QStringLiteral("By Ann <Quill> & Co"))) << text.toStdString();
        if (page.endsWith(QStringLiteral("Harbour.html")))
            continue;
        EXPECT_TRUE(text.contains(QStringLiteral("By Ann <Quill> & Co, for Pen & Ink."))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("In Lists & Quotes (war & peace)."))) << text.toStdString();
        // The editor's address was left at "http://": his name stands without a link.
        EXPECT_TRUE(text.contains(QStringLiteral("Write to Ann <Quill> & Co, read quill.invalid/?a=1&b=2, ask Ed <Ink>.")))
            << text.toStdString();
        const QByteArray html = testenv::readFile(page);
        EXPECT_TRUE(html.contains("href=\"mailto:ann&amp;co@quill.invalid\"")) << page.toStdString();
        EXPECT_TRUE(html.contains("href=\"http://quill.invalid/?a=1&amp;b=2\"")) << page.toStdString();
        EXPECT_FALSE(html.contains("href=\"http://\"")) << page.toStdString();
    }
    bool ran = false;
    const std::vector<THtmlProblem> faults = checkerFaults(written, ran);
    ASSERT_TRUE(ran) << DescribeHtmlProblems(faults);
    EXPECT_TRUE(faults.empty()) << DescribeHtmlProblems(faults);
}

TEST(TagSamplerCheck, TypedValuesInTheQuickAndTheWizardsEbooksNameOneAuthorAndListChaptersByTitle)
{
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("ebook-convert"));
    if (converter.isEmpty())
        GTEST_SKIP() << "ebook-convert (Debian package calibre) is not installed; `make test` installs it";
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    TypedValuesStudio typed;
    ExportStudio& s = typed.s;
    ScriptedAnswerer& answers = typed.answers;
    const QStringList books = makeQuickAndWizardEpubs(s, answers, converter, QStringLiteral("TypedBooks"));
    ASSERT_TRUE(answers.allAnswered());

    int n = 0;
    for (const QString& book : books) {
        SCOPED_TRACE(book.toStdString());
        expectValidBook(book);
        const QString folder = testenv::path(QStringLiteral("typedUnpacked%1").arg(++n));
        EXPECT_EQ(contentsOf(book, folder), (QStringList{QString::fromUtf8(kTypedChapter), QStringLiteral("Harbour")}));
        EXPECT_EQ(creatorsOf(folder), QStringList{QStringLiteral("Ann &lt;Quill&gt; &amp; Co")});
        bool read = false;
        const QStringList pages = filesIn(folder, {QStringLiteral("*.html"), QStringLiteral("*.xhtml")});
        const QString text = QStringList(ReadPageTexts(pages, read).values()).join(QLatin1Char(' '));
        ASSERT_TRUE(read);
        EXPECT_TRUE(text.contains(QStringLiteral("By Ann <Quill> & Co, for Pen & Ink."))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Part <1> & \"two\""))) << "the subtitle stays on its page";
    }
}

// ---- The writer's own signs: "<", ">" and "&" of the prose, HTML typed on purpose, quoted links
// with curly quotes on and an address with a blank, in every HTML page and in the e-book, each
// read back as a reader sees it.

namespace {

// What the reader must see, each exactly as the writer typed it.
const char* const kTypedAsSeen[] = {
    "2 < 3 & 5 > 4; AT&T; &copy 2025",
    "if a<b and b>c then the rest.",
    "x<3",
    "the <redacted> file",
    "note: 2 < 3",
    "Typed as HTML: a break, word, bold, &, \u2014 and \u00E9.",
    "Tom & Jerry",
    "Read the guild and the a b page.",
    "She said \u201Cyes\u201D to it.",
    "A comment stays hidden and the rest of the line plain.",
    "It ends in x <y",
    "Hover me and the title stay whole.",
    "Never closed [URL=https://example.org/open and a<b then c>d here.",
    "Opened label with no end tag.",
    "Visit \u6771\u4EAC page soon.",
    "A bad quote and another.",
};

// Link tags inside tags the writer typed: the titles hold the characters typed.
const char kTitleWithLinks[] = "<span title=\"[URL=x/onmouseover=alert(1)//]y[/URL]\">Hover me</span> and <abbr "
                               "title=\"[URL=https://example.org/t]t[/URL]\">the title</abbr> stay whole.";

std::vector<TestChapter> proseSignsSampler()
{
    return {{"Signs",
             {"2 < 3 & 5 > 4; AT&T; &copy 2025", "if a<b and b>c then the rest.", "x<3", "the <redacted> file",
              "A note[FN01] on it.",
              "Typed as HTML: a<br>break, <span class=\"x\">word</span>, <b>bold</b>, &amp;, &#8212; and &eacute;.",
              "<hr/>", "#HTML#<div class=\"map\">Tom & Jerry</div>#/HTML#",
              "Read [URL=\"https://example.org/guild\"]the guild[/URL] and [URL=https://example.org/a b]the a b "
              "page[/URL].",
              "She said \"yes\" to it.",
              "A comment <!-- with <b> inside -->stays hidden and the rest of the line plain.", "It ends in x <y",
              kTitleWithLinks, "Never closed [URL=https://example.org/open and a<b then c>d here.",
              "Opened [URL=https://example.org/noend]label with no end tag.",
              "Visit [URL=https://example.org/wiki/\u6771\u4EAC?q=\u6771&r=\u4EAC]\u6771\u4EAC page[/URL] soon.",
              "A [URL=https://example.org/x\"]bad quote[/URL] and [URL=\"https://example.org/y']another[/URL]."},
             "Footnote0=note: 2 < 3\r\n"}};
}

// The work with the signs chapter, curly quotes on, as the program opens it.
struct ProseSignsStudio {
    ScriptedAnswerer answers;
    ExportStudio s{proseSignsSampler(), "", "[Export]\r\nExportFancyCap=1\r\nZizaTags=1\r\n"};
    ProseSignsStudio() { s.w.prefs().Settings.AutoOpenOnExport = false; }
};

// The typed texts a page's reader does not see as typed.
QStringList missingFrom(const QString& seen)
{
    QStringList missing;
    for (const char* typed : kTypedAsSeen)
        if (!seen.contains(QString::fromUtf8(typed)))
            missing << QString::fromUtf8(typed);
    return missing;
}

// What the links of a page or book lead to.
void expectLinksAsTyped(const QByteArray& html)
{
    EXPECT_TRUE(html.contains("href=\"https://example.org/guild\"")) << html.toStdString();
    EXPECT_TRUE(html.contains("href=\"https://example.org/a%20b\"")) << html.toStdString();
}

// The links a browser makes of a page's or book's elements lead where typed, each on its own line;
// the titles hold the link tags typed in them; nothing runs script.
void expectElementsAsTyped(const QStringList& elements)
{
    QStringList links;
    for (const QString& e : elements)
        if (e.startsWith(QLatin1String("a href=")))
            links << QUrl::fromPercentEncoding(e.mid(7).toUtf8());
    for (const char* typed : {"https://example.org/noend", "https://example.org/wiki/\u6771\u4EAC?q=\u6771&r=\u4EAC",
                              "https://example.org/x", "https://example.org/y"})
        EXPECT_TRUE(links.contains(QString::fromUtf8(typed))) << typed << "\nof: " << links.join('\n').toStdString();
    for (const QString& link : links)
        EXPECT_FALSE(link.contains(QLatin1Char('\n')) || link.contains(QLatin1Char('\r'))) << link.toStdString();
    // (The e-book converter may add a class to an element.)
    for (const char* title : {"title=[URL=x/onmouseover=alert(1)//]y[/URL]", "title=[URL=https://example.org/t]t[/URL]"})
        EXPECT_FALSE(elements.filter(QString::fromUtf8(title)).isEmpty()) << title << "\nof: " << elements.join('\n').toStdString();
    EXPECT_TRUE(ScriptingElements(elements).isEmpty()) << ScriptingElements(elements).join('\n').toStdString();
}

} // namespace

TEST(TagSamplerCheck, TheWritersSignsReadAsTypedOnEveryHtmlPage)
{
    if (const QString missing = NuCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << "; `make test` fetches it";
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    ProseSignsStudio studio;
    ExportStudio& s = studio.s;
    ScriptedAnswerer& answers = studio.answers;

    const QStringList written = writeEveryHtmlExport(s, answers, QStringLiteral("signs"));
    bool checked = false;
    const std::vector<THtmlProblem> faults = checkerFaults(written, checked);
    ASSERT_TRUE(checked) << DescribeHtmlProblems(faults);
    EXPECT_TRUE(faults.empty()) << DescribeHtmlProblems(faults);

    // Every page that holds the chapter shows each sign as typed; the block written for pages
    // stands in it as written.
    bool ran = false;
    const QMap<QString, QString> texts = ReadPageTexts(written, ran);
    ASSERT_TRUE(ran);
    const QMap<QString, QStringList> elements = ReadPageElements(written, ran);
    ASSERT_TRUE(ran);
    int chapterPages = 0;
    for (const QString& page : written) {
        SCOPED_TRACE(page.toStdString());
        const QString& seen = texts.value(page);
        if (!seen.contains(QStringLiteral("the rest")))
            continue;
        ++chapterPages;
        EXPECT_TRUE(missingFrom(seen).isEmpty()) << missingFrom(seen).join('\n').toStdString() << "\nin: "
                                                 << seen.toStdString();
        const QByteArray html = testenv::readFile(page);
        expectLinksAsTyped(html);
        expectElementsAsTyped(elements.value(page));
        EXPECT_TRUE(html.contains("<div class=\"map\">Tom & Jerry</div>")) << html.toStdString();
    }
    // The whole work, its chapter's own page, the shown chapter, the post and the e-book's page.
    EXPECT_EQ(chapterPages, 5) << written.join('\n').toStdString();
}

TEST(TagSamplerCheck, TheWritersSignsReadAsTypedInTheEbook)
{
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("ebook-convert"));
    if (converter.isEmpty())
        GTEST_SKIP() << "ebook-convert (Debian package calibre) is not installed; `make test` installs it";
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    ProseSignsStudio studio;
    ExportStudio& s = studio.s;
    s.w.prefs().Settings.Calibre = S(converter);

    const QString book = testenv::path(QStringLiteral("Books/Signs.epub"));
    QDir().mkpath(QFileInfo(book).absolutePath());
    studio.answers.then(1, book);
    s.trigger("actExportDocumentEPUB");
    ASSERT_TRUE(studio.answers.allAnswered());
    expectValidBook(book);

    const TBookRead read = readBook(book, QStringLiteral("signs-book"));
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(missingFrom(read.text).isEmpty())
        << missingFrom(read.text).join('\n').toStdString() << "\nin: " << read.text.toStdString();
    expectLinksAsTyped(read.html);
    expectElementsAsTyped(read.elements);
}

// ---- Tags the writer typed that do not pass, their end tags with them; elements of running text
// left open; a comment holding a block tag's name; block elements typed in prose. In every HTML
// page each reads as typed, each tag that passes is closed, and the blocks stand as elements.

namespace {

std::vector<TestChapter> nestingSampler()
{
    return {{"Nesting",
             {"<i title=don't>word</i> rest", "<font colour=red>warm</font> text",
              "<table border=1 colour=red><tr><td>Ann</td></tr></table>", "Pick a <mark>day of the <data value=\"3\">week",
              "and go on.", "Her <b>note <!-- old <td>", "cell --> ends.", "<section>Part</section>",
              "Before <aside>aside</aside> after.", "<figure><figcaption>Map</figcaption></figure>",
              "<details open><summary>More</summary>shown</details>", "The <details> of the plan.",
              "<details><summary>Less</summary>hidden</details>", "Roses are red,<br>violets blue.",
              "Read <ruby>\u6F22<rp>(</rp><rt>kan</rt><rp>)</rp></ruby> aloud.", "Last line."}}};
}

const char* const kNestingSeen[] = {
    "<i title=don't>word</i> rest",
    "<font colour=red>warm</font> text",
    "<table border=1 colour=red><tr><td>Ann</td></tr></table>",
    "Pick a day of the week and go on.",
    "Her note ends.",
    "More shown",
    "The <details> of the plan.",
    "<details><summary>Less</summary>hidden</details>",
    "Roses are red, violets blue.",
    "Read \u6F22kan aloud.",
};

// A book's XHTML has no place for the elements HTML has added since (marks, data, sections, asides,
// figures, details, ruby): on the e-book's page each is the writer's text, every word with it.
const char* const kNestingSeenInBook[] = {
    "<i title=don't>word</i> rest",
    "<font colour=red>warm</font> text",
    "<table border=1 colour=red><tr><td>Ann</td></tr></table>",
    "Pick a <mark>day of the <data value=\"3\">week and go on.",
    "Her note ends.",
    "<section>Part</section>",
    "Before <aside>aside</aside> after.",
    "<figure><figcaption>Map</figcaption></figure>",
    "<details open><summary>More</summary>shown</details>",
    "The <details> of the plan.",
    "<details><summary>Less</summary>hidden</details>",
    "Roses are red, violets blue.",
    "Read <ruby>\u6F22<rp>(</rp><rt>kan</rt><rp>)</rp></ruby> aloud.",
};

} // namespace

TEST(TagSamplerCheck, TagsShownAsTextKeepTheirEndTagsAndEveryTagThatPassesIsClosed)
{
    if (const QString missing = pageCheckersMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    ScriptedAnswerer answers;
    ExportStudio s{nestingSampler()};
    s.w.prefs().Settings.AutoOpenOnExport = false;

    QStringList written;
    const QMap<QString, QString> texts = checkedPageTexts(s, answers, QStringLiteral("nesting"), written);
    int chapterPages = 0;
    for (const QString& page : written) {
        SCOPED_TRACE(page.toStdString());
        const QString& seen = texts.value(page);
        if (!seen.contains(QStringLiteral("Last line.")))
            continue;
        ++chapterPages;
        const bool book = page.contains(QLatin1String("ebook"));
        for (const char* typed : book ? std::span<const char* const>(kNestingSeenInBook) : std::span<const char* const>(kNestingSeen))
            EXPECT_TRUE(seen.contains(QString::fromUtf8(typed))) << typed << "\nin: " << seen.toStdString();
        EXPECT_FALSE(seen.contains(QStringLiteral("cell"))) << "the comment stays hidden";
        const QString html = QString::fromUtf8(testenv::readFile(page));
        if (book) {
            EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("<P[^>]*>(<[^/>][^>]*>)*Roses are red,<br ?/?>violets blue\\.(</[^>]+>)*</P>"))))
                << html.toStdString();
            continue;
        }
        // The running elements left open before them go on inside the blocks, reopened there.
        for (const char* block : {"<section>(<[^/>][^>]*>)*Part(</[^>]+>)*</section>",
                                  "<aside>(<[^/>][^>]*>)*aside(</[^>]+>)*</aside>",
                                  "<figure><figcaption>(<[^/>][^>]*>)*Map(</[^>]+>)*</figcaption></figure>",
                                  "<details open><summary>(<[^/>][^>]*>)*More(</[^>]+>)*</summary>",
                                  // A line with a break is a paragraph, with the paragraph's style.
                                  "<P[^>]*>(<[^/>][^>]*>)*Roses are red,<br>violets blue\\.(</[^>]+>)*</P>",
                                  "<ruby>\u6F22<rp>\\(</rp><rt>kan</rt><rp>\\)</rp></ruby>"})
            EXPECT_TRUE(html.contains(QRegularExpression(QString::fromUtf8(block)))) << block << "\nin: " << html.toStdString();
        static const QRegularExpression wrapped(QStringLiteral("<P[^>]*>\\s*<(section|aside|figure|details)"),
                                                QRegularExpression::CaseInsensitiveOption);
        EXPECT_FALSE(html.contains(wrapped)) << "a block element stands outside paragraphs";
    }
    EXPECT_EQ(chapterPages, 5) << written.join('\n').toStdString();
}

// ---- HTML typed in the prose: a tag that would run script is the writer's text, on every page and
// in the e-book; the HTML the writer meant (older attributes, a video frame, NOBR, attributes run
// together, a video with its source) stands as elements; raw-text elements, form controls and
// elements left open that would hide all after them are the writer's text; a table with a part
// that would run script is text whole.

namespace {

// Elements that show nothing they hold unless asked, typed in prose and left open.
const char* const kHidingTyped[] = {
    "I saw a <dialog> moment between them.", "The <details> of the plan.", "A <canvas> of stars.", "Pick a <video> of the day.",
    "An <audio> clip.", "An <object> in prose.",
    "<table><tr><td onclick=\"alert(12)\">Ann</td><td>Bob</td></tr></table>",
};

const char* const kScriptTyped[] = {
    "Then <img src=x onerror=alert(2)> appeared.",
    "A link <a href=\"javascript:alert(3)\">x</a> in prose.",
    "<details open ontoggle=alert(5)>d</details>",
    "<p onclick=\"alert(9)\">click</p>",
    "<input autofocus onfocus=alert(11)>",
    "<video src=x onerror=alert(10)></video>",
    "<form action=\"javascript:alert(7)\"><button>go</button></form>",
    "<object data=\"javascript:alert(8)\"></object>",
    "A [URL=javascript:alert(13)]js[/URL] link, [url=' VBScript:msgbox(14)']vb[/URL] and "
    "[URL=data:text/html;base64,PHNjcmlwdD5hbGVydCgxNSk8L3NjcmlwdD4=]data[/URL].",
    "Typed [t](javascript:alert(16)) and ![pic](javascript:alert(17)) here.",
};

const char* const kMeantTyped[] = {
    "<table width=\"100%\" height=\"40\" bgcolor=\"#eeeeee\" background=\"paper.png\" bordercolor=\"#000000\">"
    "<tr valign=\"top\"><td nowrap>Ann</td></tr></table>",
    "Watch it here: <iframe width=\"560\" height=\"315\" src=\"https://www.example.org/embed/x\" "
    "allowfullscreen></iframe>",
    "Keep <nobr>these words</nobr> together.",
    "A <span class=\"a\"id=\"b\">joined</span> tag.",
    "Read <ruby>\u6F22<rp>(</rp><rt>kan</rt><rp>)</rp></ruby> aloud.",
    "A clip: <video controls><source src=\"clip.webm\" type=\"video/webm\"></video> here.",
};

// Raw-text elements and form controls typed in prose: the writer's text.
const char* const kTextTyped[] = {
    "Raw: <script>x()</script> <style>p{}</style> <textarea>t</textarea> <title>n</title> <xmp>m</xmp> "
    "<noscript>s</noscript> <plaintext>p",
    "Pick a <select><option>one</option></select> of <label>this</label>, <output>o</output> or <button>b</button>.",
};

// What a reader sees of the prose: the elements left open that would hide what follows, as typed;
// the tags and link tags that would run script as typed (their end tags are the nesting pass's);
// Markdown link syntax as typed; every raw-text
// element and form control as typed.
const char* const kProseSeen[] = {
    "I saw a <dialog> moment between them.", "The <details> of the plan.", "A <canvas> of stars.", "Pick a <video> of the day.",
    "An <audio> clip.", "An <object> in prose.",
    "<table><tr><td onclick=\"alert(12)\">Ann</td><td>Bob</td></tr></table>",
    "Then <img src=x onerror=alert(2)> appeared.",
    "A link <a href=\"javascript:alert(3)\">x",
    "<details open ontoggle=alert(5)>d",
    "<p onclick=\"alert(9)\">click",
    "<input autofocus onfocus=alert(11)>",
    "<video src=x onerror=alert(10)>",
    "<form action=\"javascript:alert(7)\"><button>go</button>",
    "<object data=\"javascript:alert(8)\">",
    "A [URL=javascript:alert(13)]js[/URL] link, [url=' VBScript:msgbox(14)']vb[/URL] and "
    "[URL=data:text/html;base64,PHNjcmlwdD5hbGVydCgxNSk8L3NjcmlwdD4=]data[/URL].",
    "Typed [t](javascript:alert(16)) and ![pic](javascript:alert(17)) here.",
    "Raw: <script>x()</script> <style>p{}</style> <textarea>t</textarea> <title>n</title> <xmp>m</xmp> "
    "<noscript>s</noscript> <plaintext>p",
    "Pick a <select><option>one</option></select> of <label>this</label>, <output>o</output> or <button>b</button>.",
};

// What a reader sees of the HTML meant.
const char* const kMeantSeen[] = {"Ann", "Watch it here:", "Keep these words together.", "A joined tag.",
                                  "Read \u6F22kan aloud.",
                                  "A clip: here."};

// What a reader of the e-book's page sees of it: a book's XHTML has no place for frames, media,
// ruby or NOBR, which are the writer's text there.
const char* const kMeantSeenInBook[] = {
    "Ann",
    "Watch it here: <iframe width=\"560\" height=\"315\" src=\"https://www.example.org/embed/x\" allowfullscreen></iframe>",
    "Keep <nobr>these words</nobr> together.",
    "A joined tag.",
    "Read <ruby>\u6F22<rp>(</rp><rt>kan</rt><rp>)</rp></ruby> aloud.",
    "A clip: <video controls><source src=\"clip.webm\" type=\"video/webm\"></video> here.",
};

// The elements a browser makes of the HTML meant, attributes as written.
const char* const kMeantElements[] = {
    "table width=100% height=40 bgcolor=#eeeeee background=paper.png bordercolor=#000000",
    "tr valign=top",
    "td nowrap=",
    "iframe width=560 height=315 src=https://www.example.org/embed/x allowfullscreen=",
    "nobr",
    "span class=a id=b",
    "video controls=",
    "source src=clip.webm type=video/webm",
    "ruby",
    "rp",
    "rt",
};

// Those of them a book's XHTML holds.
const char* const kMeantElementsInBook[] = {
    "table width=100% height=40 bgcolor=#eeeeee background=paper.png bordercolor=#000000",
    "tr valign=top",
    "td nowrap=",
    "span class=a id=b",
};

// Elements no typed line may make.
const char* const kNeverElements[] = {"textarea", "xmp",    "noscript", "plaintext", "select", "option", "label",
                                      "output",   "button", "input",    "dialog",    "canvas", "audio",  "object",
                                      "details"};

// Standard markup the writer meant, in the pages and the e-book alike: a line broken in two.
const char* const kStandardTyped[] = {"Roses are red,<br>violets blue."};
const char* const kStandardSeen[] = {"Roses are red, violets blue."};

// A chapter of the prose lines, with the lines of HTML meant when `meant`. (An e-book's pages are
// XHTML of an older kind, which has no place for most of the older attributes: the writer who
// types them there gets what they typed.)
std::vector<TestChapter> typedHtmlSampler(bool meant)
{
    std::vector<std::string> lines(std::begin(kHidingTyped), std::end(kHidingTyped));
    lines.insert(lines.end(), std::begin(kScriptTyped), std::end(kScriptTyped));
    lines.insert(lines.end(), std::begin(kTextTyped), std::end(kTextTyped));
    lines.insert(lines.end(), std::begin(kStandardTyped), std::end(kStandardTyped));
    if (meant)
        lines.insert(lines.end(), std::begin(kMeantTyped), std::end(kMeantTyped));
    return {{"Typed HTML", lines, ""}};
}

struct TypedHtmlStudio {
    ScriptedAnswerer answers;
    ExportStudio s;
    explicit TypedHtmlStudio(bool meant) : s(typedHtmlSampler(meant)) { s.w.prefs().Settings.AutoOpenOnExport = false; }
};

template <std::size_t N> QStringList notSeen(const QString& seen, const char* const (&typed)[N])
{
    QStringList missing;
    for (const char* t : typed)
        if (!seen.contains(QString::fromUtf8(t)))
            missing << QString::fromUtf8(t);
    return missing;
}

// The elements made of a page that a typed line must never make, and those of the HTML meant that
// are missing.
QStringList wrongElements(const QStringList& elements, bool book)
{
    QStringList wrong = ScriptingElements(elements);
    for (const char* name : kNeverElements)
        for (const QString& e : elements)
            if (e == QLatin1String(name) || e.startsWith(QLatin1String(name) + QLatin1Char(' ')))
                wrong << e;
    for (const char* meant : book ? std::span<const char* const>(kMeantElementsInBook) : std::span<const char* const>(kMeantElements))
        if (!elements.contains(QString::fromUtf8(meant)))
            wrong << QStringLiteral("missing: ") + QString::fromUtf8(meant);
    return wrong;
}

// The older presentational attributes and elements the writer typed on purpose: the kind of what
// the frames write by design.
bool olderHtml(const THtmlProblem& p)
{
    static const QRegularExpression kinds(QStringLiteral(
        "^The “[a-z]+” (attribute on the “[a-z0-9]+” element|element) is obsolete\\. Use CSS instead\\.$"));
    return kinds.match(p.Message).hasMatch();
}

} // namespace

TEST(TagSamplerCheck, HtmlTypedInProseRunsNothingAndWhatTheWriterMeantStaysHtml)
{
    if (const QString missing = NuCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << "; `make test` fetches it";
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    TypedHtmlStudio studio(true);
    const QStringList written = writeEveryHtmlExport(studio.s, studio.answers, QStringLiteral("typedHtml"));

    bool ran = false;
    const QMap<QString, QString> texts = ReadPageTexts(written, ran);
    ASSERT_TRUE(ran);
    const QMap<QString, QStringList> elements = ReadPageElements(written, ran);
    ASSERT_TRUE(ran);
    int chapterPages = 0;
    for (const QString& page : written) {
        SCOPED_TRACE(page.toStdString());
        const QString& seen = texts.value(page);
        if (!seen.contains(QStringLiteral("Watch it here")))
            continue;
        ++chapterPages;
        const bool book = page.contains(QLatin1String("ebook"));
        const QStringList missing = notSeen(seen, kProseSeen) + (book ? notSeen(seen, kMeantSeenInBook) : notSeen(seen, kMeantSeen)) +
                                    notSeen(seen, kStandardSeen);
        EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString() << "\nin: " << seen.toStdString();
        const QStringList wrong = wrongElements(elements.value(page), book);
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
    }
    EXPECT_EQ(chapterPages, 5) << written.join('\n').toStdString();

    bool checked = false;
    std::vector<THtmlProblem> faults = checkerFaults(written, checked);
    ASSERT_TRUE(checked) << DescribeHtmlProblems(faults);
    faults.erase(std::remove_if(faults.begin(), faults.end(),
                                [](const THtmlProblem& p) { return olderHtml(p); }),
                 faults.end());
    EXPECT_TRUE(faults.empty()) << DescribeHtmlProblems(faults);
}

TEST(TagSamplerCheck, HtmlTypedInProseRunsNothingInTheEbook)
{
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("ebook-convert"));
    if (converter.isEmpty())
        GTEST_SKIP() << "ebook-convert (Debian package calibre) is not installed; `make test` installs it";
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    TypedHtmlStudio studio(false);
    studio.s.w.prefs().Settings.Calibre = S(converter);

    const QString book = testenv::path(QStringLiteral("Books/TypedHtml.epub"));
    QDir().mkpath(QFileInfo(book).absolutePath());
    studio.answers.then(1, book);
    studio.s.trigger("actExportDocumentEPUB");
    ASSERT_TRUE(studio.answers.allAnswered());
    expectValidBook(book);

    const TBookRead read = readBook(book, QStringLiteral("typed-html-book"));
    ASSERT_TRUE(read.ok);
    const QStringList missing = notSeen(read.text, kProseSeen) + notSeen(read.text, kStandardSeen);
    EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString() << "\nin: " << read.text.toStdString();
    EXPECT_TRUE(ScriptingElements(read.elements).isEmpty()) << ScriptingElements(read.elements).join('\n').toStdString();
}

// A pasted draft whose lines each open a font of their own colour and never close it, and HTML the
// writer typed 200 levels deep: the book holds every line, the last one too (the converter leaves
// out all past about 255 levels), and passes the validator.
TEST(TagSamplerCheck, DeeplyNestedProseReachesTheEbookWhole)
{
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("ebook-convert"));
    if (converter.isEmpty())
        GTEST_SKIP() << "ebook-convert (Debian package calibre) is not installed; `make test` installs it";
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    std::vector<std::string> lines;
    for (int n = 0; n < 120; ++n) {
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%06x", (n * 40503u) & 0xFFFFFFu);
        lines.push_back("<font color=\"" + std::string(colour) + "\">Line w" + std::to_string(n) + "x of the draft.");
    }
    std::string deep;
    for (int n = 0; n < 200; ++n)
        deep += "<div><span>d" + std::to_string(n) + "x ";
    lines.push_back(deep);
    lines.push_back("The last line of the deep chapter.");
    ScriptedAnswerer answers;
    ExportStudio s({{"Deep", lines, ""}});
    s.w.prefs().Settings.AutoOpenOnExport = false;
    s.w.prefs().Settings.Calibre = S(converter);

    const QString book = testenv::path(QStringLiteral("Books/Deep.epub"));
    QDir().mkpath(QFileInfo(book).absolutePath());
    answers.then(1, book);
    s.trigger("actExportDocumentEPUB");
    ASSERT_TRUE(answers.allAnswered());
    expectValidBook(book);

    const TBookRead read = readBook(book, QStringLiteral("deep-book"));
    ASSERT_TRUE(read.ok);
    const QString& seen = read.text;
    QStringList missing;
    for (int n = 0; n < 120; ++n)
        if (!seen.contains(QStringLiteral("Line w%1x of the draft.").arg(n)))
            missing << QStringLiteral("line %1").arg(n);
    for (int n = 0; n < 200; ++n)
        if (!seen.contains(QStringLiteral("d%1x").arg(n)))
            missing << QStringLiteral("level %1").arg(n);
    if (!seen.contains(QStringLiteral("The last line of the deep chapter.")))
        missing << QStringLiteral("the last line");
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
}
