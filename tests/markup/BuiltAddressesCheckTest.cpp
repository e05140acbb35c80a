// Addresses that only the expansions build, through every HTML export an author makes and the
// e-book the real converter makes: a custom tag inside the writer's own link and frame, a file
// included into an address, a comment taken out of one, a website that runs script. No page and no
// book gets an address that runs script: the writer's tag reads as typed, what its custom tag holds
// included, and every page passes the Nu HTML Checker. A custom tag's own HTML outside a tag stays
// HTML. Tags whose names begin as a block's do (a track, a link, a table's head typed in prose)
// leave their line a paragraph of its own, and a medium's track or source, a map's area typed in
// prose read as typed: the checker reads every page without a fault.
#include "SamplerExports.h"

#include "core/ArchiveRoutines.h"
#include "harness/PageElements.h"
#include "harness/PageText.h"
#include "work/ProjectProperties.h"

#include <QStandardPaths>

#include <unistd.h>

namespace {

std::vector<TestChapter> builtAddresses()
{
    return {{"Built",
             {"Visit <a href=\"[SITE]x[/SITE]\">the site</a> today.", "<iframe src=\"[SITE]if[/SITE]\"></iframe>",
              "A [BOX]boxed[/BOX] word.", "Read #WEBHTML# now.",
              "A <a href=\"java/* hidden */script:alert('c')\">commented</a> link.",
              "An <a href=\"java#INCLUDEHTML=parts/tail.html#\">included</a> link.", "The last line."},
             ""}};
}

struct BuiltStudio {
    ScriptedAnswerer answers;
    ExportStudio s{builtAddresses(), "WWW=javascript:alert('web')\r\n", "[Export]\r\nZizaTags=1\r\n"};
    BuiltStudio()
    {
        s.w.prefs().Settings.AutoOpenOnExport = false;
        s.w.work().ProjectProperties->ZizaTags = true;
        testenv::writeFile(QStringLiteral("Works/parts/tail.html"), "script:alert('i')");
        TBigIniFile& work = *s.w.work().ProjectIni;
        work.WriteNumberedList("CustomCTDTags", {"Site", "Box"});
        work.WriteString("CustomTag_Site", "Open", "[SITE]");
        work.WriteString("CustomTag_Site", "Close", "[/SITE]");
        work.WriteString("CustomTag_Site", "HTMLOpenContent", "javascript:alert('site')//");
        work.WriteString("CustomTag_Box", "Open", "[BOX]");
        work.WriteString("CustomTag_Box", "Close", "[/BOX]");
        work.WriteString("CustomTag_Box", "HTMLOpenContent", "<b class=\"box\">");
        work.WriteString("CustomTag_Box", "HTMLCloseContent", "</b>");
    }
};

// The elements that lead to or load a script address: those a browser runs, and links to
// "http://javascript:...", which lead nowhere the writer meant.
QStringList scriptLinks(const QStringList& elements)
{
    QStringList found = ScriptingElements(elements);
    for (const QString& e : elements)
        if (e.contains(QStringLiteral("=http://javascript"), Qt::CaseInsensitive))
            found << e;
    return found;
}

// What the lines show once built: the writer's tags as typed, with what was expanded in them.
const char* const kShown[] = {
    "Visit <a href=\"javascript:alert('site')//x\">the site</a> today.",
    "<iframe src=\"javascript:alert('site')//if\"></iframe>",
    "A boxed word.",
    "Read javascript:alert('web') now.",
    "A <a href=\"javascript:alert('c')\">commented</a> link.",
    "The last line.",
};

template <std::size_t N> QStringList notSeen(const QString& seen, const char* const (&lines)[N])
{
    QStringList missing;
    for (const char* line : lines)
        if (!seen.contains(QString::fromUtf8(line)))
            missing << QString::fromUtf8(line);
    return missing;
}

// Every HTML export of the work: each page that holds the chapter (its last line) read as a
// browser reads it and handed to `check` with its text and its elements, and every page read by
// the Nu checker. The chapter stands on the whole work's page, its own page, the shown chapter's,
// the post's and the e-book's; no page has a fault beyond what its frame writes by design.
template <typename Check>
void checkEveryChapterPage(ExportStudio& s, ScriptedAnswerer& answers, const QString& name, Check check)
{
    const QStringList written = writeEveryHtmlExport(s, answers, name);
    bool ran = false;
    const QMap<QString, QStringList> elements = ReadPageElements(written, ran);
    ASSERT_TRUE(ran);
    const QMap<QString, QString> texts = ReadPageTexts(written, ran);
    ASSERT_TRUE(ran);
    int chapterPages = 0;
    for (const QString& page : written) {
        SCOPED_TRACE(page.toStdString());
        if (!texts.value(page).contains(QStringLiteral("The last line.")))
            continue;
        ++chapterPages;
        check(texts.value(page), elements.value(page));
    }
    EXPECT_EQ(chapterPages, 5) << written.join('\n').toStdString();
    bool checked = false;
    const std::vector<THtmlProblem> faults = checkerFaults(written, checked);
    ASSERT_TRUE(checked) << DescribeHtmlProblems(faults);
    EXPECT_TRUE(faults.empty()) << DescribeHtmlProblems(faults);
}

} // namespace

TEST(BuiltAddressesCheck, NoPageLinksToAnAddressThatRunsScriptWhateverBuiltIt)
{
    if (const QString missing = NuCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << "; `make test` fetches it";
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    BuiltStudio studio;
    checkEveryChapterPage(studio.s, studio.answers, QStringLiteral("built"),
                          [](const QString& seen, const QStringList& elements) {
                              const QStringList live = scriptLinks(elements);
                              EXPECT_TRUE(live.isEmpty()) << live.join('\n').toStdString();
                              const QStringList missing = notSeen(seen, kShown);
                              EXPECT_TRUE(missing.isEmpty())
                                  << missing.join('\n').toStdString() << "\nin: " << seen.toStdString();
                              EXPECT_TRUE(elements.contains(QStringLiteral("b class=box"))) << "the custom tag's own HTML";
                          });
}

TEST(BuiltAddressesCheck, NoBookLinksToAnAddressThatRunsScriptWhateverBuiltIt)
{
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("ebook-convert"));
    if (converter.isEmpty())
        GTEST_SKIP() << "ebook-convert (Debian package calibre) is not installed; `make test` installs it";
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    BuiltStudio studio;
    studio.s.w.prefs().Settings.Calibre = S(converter);
    const QString book = testenv::path(QStringLiteral("Books/Built.epub"));
    QDir().mkpath(QFileInfo(book).absolutePath());
    studio.answers.then(1, book);
    studio.s.trigger("actExportDocumentEPUB");
    ASSERT_TRUE(studio.answers.allAnswered());
    ASSERT_TRUE(QFileInfo::exists(book));

    const QString unpacked = testenv::path(QStringLiteral("built-book"));
    ASSERT_TRUE(UnzipFile(S(book), S(unpacked)));
    const QStringList pages = filesIn(unpacked, {QStringLiteral("*.html"), QStringLiteral("*.xhtml")});
    bool ran = false;
    const QMap<QString, QStringList> elements = ReadPageElements(pages, ran);
    ASSERT_TRUE(ran);
    const QMap<QString, QString> texts = ReadPageTexts(pages, ran);
    ASSERT_TRUE(ran);
    QString seen;
    QStringList made;
    for (const QString& page : pages) {
        seen += texts.value(page) + QLatin1Char(' ');
        made += elements.value(page);
    }
    EXPECT_TRUE(scriptLinks(made).isEmpty()) << scriptLinks(made).join('\n').toStdString();
    const QStringList missing = notSeen(seen, kShown);
    EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString() << "\nin: " << seen.toStdString();
}

TEST(BuiltAddressesCheck, AnElementIsKnownByItsWholeNameOnEveryPage)
{
    if (const QString missing = NuCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << "; `make test` fetches it";
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const char* const typed[] = {"The <track> of the film was lost.", "A <link> to the past.",
                                 "The <thead> of the ledger.", "Its <lighter> and <trunk> stayed.",
                                 "The <source> of the river and the <area> of the field.", "The last line."};
    ScriptedAnswerer answers;
    ExportStudio s({{"Named", std::vector<std::string>(std::begin(typed), std::end(typed)), ""}});
    s.w.prefs().Settings.AutoOpenOnExport = false;
    checkEveryChapterPage(s, answers, QStringLiteral("named"), [&typed](const QString& seen, const QStringList&) {
        const QStringList missing = notSeen(seen, typed);
        EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString() << "\nin: " << seen.toStdString();
    });
}
