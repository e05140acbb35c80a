// Markup that no single piece of the writer's text holds, made only once a later step has added or
// taken out text: a comment that begins before a typed tag and ends inside its quoted attribute, a
// variable whose value names another variable, a custom tag expanded inside a typed tag, a footnote
// whose note does the same. Through every page, the preview, the HTML post, the Chapter Manager's
// files, the Markdown post as a CommonMark reader renders it, the BBCode post, the e-book page and
// the book the real converter makes: nothing runs script but what the writer wrote as HTML on
// purpose, every typed word is there to read, and every page passes the Nu HTML Checker.
#include "SamplerExports.h"

#include "harness/BrowserPages.h"

#include "chapters/ChapterFileExports.h"
#include "chapters/ChaptersFront.h"
#include "chapters/EditorArea.h"
#include "markup/ExportWork.h"
#include "markup/MarkupFront.h"
#include "work/ProjectProperties.h"

#include <QStandardPaths>

#include <unistd.h>

namespace {

// Each typed line, and what of it every reader must see: the words outside its comments, the
// markup a later step freed shown as the writer's text.
struct Route {
    const char* line;
    std::vector<const char*> seen;
};

const std::vector<Route>& routes()
{
    static const std::vector<Route> r = {
        // A comment from before a typed tag to inside its attribute frees what the attribute held.
        {"c1 /* hidden <span title=\"*/<img src=x onerror=alert(1)>\">yes1</span> end1",
         {"c1", "<img src=x onerror=alert(1)>", "yes1", "end1"}},
        {"c2 /* hidden <span title=\"*/<a href=javascript:alert(2)>\">yes2</a> end2",
         {"c2", "<a href=javascript:alert(2)>", "yes2", "end2"}},
        {"c3 /* hidden <span title=\"*/<iframe src=javascript:alert(3)></iframe>\">yes3</span> end3",
         {"c3", "<iframe src=javascript:alert(3)></iframe>", "yes3", "end3"}},
        // A comment from inside a typed attribute to past its tag.
        {"c9 <span title=\"/*\">hidden</span> */<b>yes9</b> end9", {"c9", "yes9", "end9"}},
        // A comment round the start of a handler the escape refused.
        {"c8 /* <b title=\"*/\" onmouseover=\"alert(8)\">yes8</b> end8", {"c8", "onmouseover", "yes8", "end8"}},
        // Custom tags expanded inside a typed tag: an address that runs script, a quote that ends the
        // attribute and adds a handler, a data: page.
        {"t4 <a href=\"[JS][/JS]\">yes4</a> end4", {"t4", "yes4", "end4"}},
        {"t5 <img src=\"x.png\" alt=\"[QUOTED][/QUOTED]\"> end5", {"t5", "end5"}},
        {"t6 <iframe src=\"[PAGE][/PAGE]\"></iframe> end6", {"t6", "end6"}},
        // Variables: one that ends a typed tag's element, one whose value names another.
        {"v7 <b>#SUBJECT#</b> end7", {"v7", "end7"}},
        {"v8 #CHAPTERSUMMARY# end8", {"v8", "end8"}},
        // A footnote whose note holds the comment route (the note is read below).
        {"f10[FN01] end10", {"f10", "end10"}},
        // Custom tags expanded into the other attributes that take an address, and a VBScript one.
        {"t12 <img srcset=\"[JS][/JS]\" alt=\"yes12\"> <video poster=\"[JS][/JS]\"></video> end12", {"t12", "end12"}},
        {"t13 <form action=\"[JS][/JS]\"><button>yes13</button></form> end13", {"t13", "yes13", "end13"}},
        {"t14 <embed src=\"[JS][/JS]\"> <map name=\"m\"><area href=\"[JS][/JS]\" alt=\"a\"></map> end14",
         {"t14", "end14"}},
        {"t15 <a href=\"[VBS][/VBS]\">yes15</a> end15", {"t15", "yes15", "end15"}},
        // A custom tag whose own HTML opens a tag its close ends, round typed text that adds a handler.
        {"t16 [OPENA]\" onclick=\"alert(16)[/OPENA]yes16</a> end16", {"t16", "alert(16)", "yes16", "end16"}},
        // Macros: an address that runs script, a quote that adds a handler, the end of a comment
        // begun before the typed tag (where no macro is expanded, the comment runs to the line's end;
        // a close mark left over would stop the removal of every comment after it).
        {"m17 <a href=\"#MACROJS#\">yes17</a> end17", {"m17", "yes17", "end17"}},
        {"m18 <b title=\"#MACROQUOTE#\">yes18</b> end18", {"m18", "yes18", "end18"}},
        {"m19 /* hidden <span title=\"#MACROCOMMENT#\">yes19</span> end19 /* n */", {"m19"}},
        // A variable and a footnote that begin inside a typed attribute.
        {"v20 <a href=\"#ISBN#\">yes20</a> end20", {"v20", "yes20", "end20"}},
        {"f21 <b title=\"[FN02]\">yes21</b> end21", {"f21", "yes21", "end21"}},
        // A tag the escape made text on a line a Markdown reader takes for HTML, where it reads no
        // backslash as an escape.
        {"<div>d11</div> <img src=x onerror=alert(11)> end11", {"d11", "<img src=x onerror=alert(11)>", "end11"}},
        // The custom tag's own HTML outside a tag stays HTML.
        {"A [BOX]boxed[/BOX] word.", {"A boxed word."}},
        {"The last line.", {"The last line."}},
    };
    return r;
}

std::vector<TestChapter> attackChapters()
{
    std::vector<std::string> lines;
    for (const Route& r : routes())
        lines.emplace_back(r.line);
    return {{"Routes", lines,
             "Summary=#SUBJECT#\r\nFootnote0=n10 /* <span title=\"*/<img src=x onerror=alert(10)>\">yes10</span>\r\n"
             "Footnote1=\" onmouseover=\"alert(21)\r\n"}};
}

struct AttackStudio {
    ScriptedAnswerer answers;
    ExportStudio s;
    explicit AttackStudio(const std::vector<TestChapter>& chapters = attackChapters())
        : s(chapters, "Subject=<img src=x onerror=alert(7)>\r\nISBN=javascript:alert(20)\r\n", "[Export]\r\nZizaTags=1\r\n")
    {
        s.w.prefs().Settings.AutoOpenOnExport = false;
        s.w.work().ProjectProperties->ZizaTags = true;
        TBigIniFile& work = *s.w.work().ProjectIni;
        work.WriteNumberedList("CustomCTDTags", {"Js", "Quoted", "Page", "Box", "Vbs", "OpenA", "Ns"});
        work.WriteNumberedList("ZizaTags", {"MACROJS", "MACROQUOTE", "MACROCOMMENT"});
        work.WriteString("var_MACROJS", "Value", "javascript:alert(17)");
        work.WriteString("var_MACROQUOTE", "Value", "\" onmouseover=\"alert(18)");
        work.WriteString("var_MACROCOMMENT", "Value", "*/<img src=x onerror=alert(19)>");
        const auto tag = [&work](const char* name, const char* open, const char* close, const char* content,
                                 const char* closeContent = "") {
            const std::string section = std::string("CustomTag_") + name;
            work.WriteString(section, "Open", open);
            work.WriteString(section, "Close", close);
            for (const char* form : {"TXT", "HTML", "BBCode", "MarkDown"}) {
                work.WriteString(section, std::string(form) + "OpenContent", content);
                work.WriteString(section, std::string(form) + "CloseContent", closeContent);
            }
        };
        tag("Js", "[JS]", "[/JS]", "javascript:alert(4)");
        tag("Quoted", "[QUOTED]", "[/QUOTED]", "\" onerror=\"alert(5)");
        tag("Page", "[PAGE]", "[/PAGE]", "data:text/html,<script>alert(6)</script>");
        tag("Box", "[BOX]", "[/BOX]", "<b class=\"box\">", "</b>");
        tag("Vbs", "[VBS]", "[/VBS]", "vbscript:msgbox(15)");
        tag("OpenA", "[OPENA]", "[/OPENA]", "<a title=\"", "\">");
        tag("Ns", "[NS]", "[/NS]", "<noscript>", "</noscript>");
    }
};

QStringList notSeen(const QString& seen)
{
    QStringList missing;
    for (const Route& r : routes())
        for (const char* words : r.seen)
            if (!seen.contains(QString::fromUtf8(words)))
                missing << QString::fromUtf8(words);
    return missing;
}

// What a CommonMark reader makes of a post, as a page.
QString commonMarkPage(const QString& pandoc, const QString& markdown, const QString& name)
{
    QProcess reader;
    reader.start(pandoc, {QStringLiteral("-f"), QStringLiteral("commonmark"), QStringLiteral("-t"), QStringLiteral("html"),
                          QStringLiteral("--wrap=none")});
    EXPECT_TRUE(reader.waitForStarted());
    reader.write(markdown.toUtf8());
    reader.closeWriteChannel();
    EXPECT_TRUE(reader.waitForFinished(60000));
    return testenv::writeFile(name, "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Post</title>"
                                    "</head><body>\n" + reader.readAllStandardOutput() + "\n</body></html>\n");
}

// Every page read by a current browser with script on, and by html5lib with script on: no script
// ran (a dialog was called) but `allowedRuns`, no element runs script but `allowedLive`.
void expectNothingRunsInABrowser(const QStringList& pages, const QStringList& allowedRuns = {},
                                 const QStringList& allowedLive = {})
{
    if (const QString missing = BrowserMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    bool read = false;
    const QMap<QString, TBrowserPage> browser = ReadPagesInBrowser(pages, read);
    ASSERT_TRUE(read) << "the browser read every page and was left waiting by no dialog";
    const QMap<QString, QStringList> html5lib = ReadLiveElementsWithHtml5lib(pages, read);
    ASSERT_TRUE(read);
    const auto beyond = [](QStringList found, const QStringList& allowed) {
        for (const QString& a : allowed)
            found.removeAll(a);
        return found;
    };
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        const TBrowserPage& b = browser[page];
        const QStringList ran = beyond(b.ran, allowedRuns);
        EXPECT_TRUE(ran.isEmpty()) << "ran: " << ran.join(' ').toStdString() << "\n" << testenv::readFile(page).toStdString();
        for (const QStringList& live : {beyond(b.live, allowedLive), beyond(html5lib.value(page), allowedLive)})
            EXPECT_TRUE(live.isEmpty()) << live.join('\n').toStdString() << "\n" << testenv::readFile(page).toStdString();
    }
}

QString clip(AttackStudio& a, const char* action)
{
    a.answers.then(inDialog<TfrmDLGEditor>([](TfrmDLGEditor&) {}, 2));
    a.s.trigger(action);
    EXPECT_TRUE(a.answers.allAnswered()) << action;
    return QApplication::clipboard()->text();
}

} // namespace

TEST(FinishedPageCheck, NothingLivesOutsideTheDeliberateBlocksOnAnyPageOrPost)
{
    if (const QString missing = pageCheckersMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty())
        GTEST_SKIP() << "pandoc (Debian package pandoc) is not installed; `make test` installs it";
    AttackStudio a;

    // Every HTML export and the Chapter Manager's page of the chapter; the preview's page, which
    // shows the chapter's text without its notes in the editor's own view.
    QStringList pages = writeEveryHtmlExport(a.s, a.answers, QStringLiteral("pages"));
    const QString preview = testenv::writeFile(QStringLiteral("preview/preview.html"),
                                               QByteArray::fromStdString(a.s.w.chapters().editorArea().ChapterPreviewPage()));
    TChapterRows rows = a.s.w.chapters().chapterRows();
    for (TChapterRow& row : rows)
        row.Checked = true;
    const auto managerFile = [&](TChapterFileForm form, const char* folder, const QString& extension) {
        const QString dir = testenv::path(QString::fromUtf8(folder));
        QDir().mkpath(dir);
        const TChapterFilesResult r = ExportChapterFiles(a.s.w.markup().exportWork(), rows, S(dir) + "/", form, {});
        EXPECT_EQ(r.Written, 1) << folder << ": " << r.Why;
        const QStringList files = filesIn(dir, {QStringLiteral("*") + extension});
        return files.isEmpty() ? QString() : files.first();
    };
    pages << managerFile(TChapterFileForm::HTML, "manager-html", QStringLiteral(".html"));

    // The posts: Markdown as a CommonMark reader renders it, from the clipboard and the manager.
    const QString markdownPost = clip(a, "actExportCurrentMarkDownPost");
    const QString managerMarkdown =
        QString::fromUtf8(testenv::readFile(managerFile(TChapterFileForm::Markdown, "manager-md", QStringLiteral(".md"))));
    const QStringList readPosts = {commonMarkPage(pandoc, markdownPost, QStringLiteral("read/post-md.html")),
                                   commonMarkPage(pandoc, managerMarkdown, QStringLiteral("read/manager-md.html"))};

    bool ran = false;
    const QStringList all = pages + readPosts + QStringList{preview};
    // The custom tag's own HTML holds a script, which stands as written where the writer's tag
    // round it is the writer's text (a book's page takes no frame); the book holds none.
    expectNothingRunsInABrowser(all, {QStringLiteral("6")}, {QStringLiteral("script")});
    const QMap<QString, QStringList> elements = ReadPageElements(all, ran);
    ASSERT_TRUE(ran);
    const QMap<QString, QString> texts = ReadPageTexts(all, ran);
    ASSERT_TRUE(ran);
    int chapterPages = 0;
    for (const QString& page : all) {
        SCOPED_TRACE(page.toStdString());
        const QString seen = texts.value(page);
        if (!seen.contains(QStringLiteral("The last line.")))
            continue;
        ++chapterPages;
        const QStringList live = ScriptingElements(elements.value(page));
        EXPECT_TRUE(live.isEmpty()) << live.join('\n').toStdString() << "\n" << testenv::readFile(page).toStdString();
        const QStringList missing = notSeen(seen);
        EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString() << "\nin: " << seen.toStdString();
        EXPECT_TRUE(elements.value(page).contains(QStringLiteral("b class=box"))) << "the custom tag's own HTML";
        if (page != preview) {
            for (const char* note : {"n10", "<img src=x onerror=alert(10)>", "yes10"})
                EXPECT_TRUE(seen.contains(QString::fromUtf8(note))) << note << "\nin: " << seen.toStdString();
        }
    }
    EXPECT_EQ(chapterPages, 9) << all.join('\n').toStdString();
    bool checked = false;
    const std::vector<THtmlProblem> faults = checkerFaults(pages, checked);
    ASSERT_TRUE(checked) << DescribeHtmlProblems(faults);
    EXPECT_TRUE(faults.empty()) << DescribeHtmlProblems(faults);

    // The BBCode posts hold every typed word; no reader of them reads HTML.
    for (const QString& bbcode : {clip(a, "actExportCurrentBBCodePost"),
                                  QString::fromUtf8(testenv::readFile(
                                      managerFile(TChapterFileForm::BBCode, "manager-bb", QStringLiteral(".txt"))))}) {
        for (const char* words : {"c1", "yes1", "end1", "yes2", "yes3", "yes4", "end6", "yes9", "yes10", "yes13", "yes16", "yes17",
                                  "yes21", "The last line."})
            EXPECT_TRUE(bbcode.contains(QString::fromUtf8(words))) << words << "\n" << bbcode.toStdString();
    }
}

TEST(FinishedPageCheck, NothingLivesInTheBookButWhatTheWriterWroteAsHtml)
{
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("ebook-convert"));
    if (converter.isEmpty())
        GTEST_SKIP() << "ebook-convert (Debian package calibre) is not installed; `make test` installs it";
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    AttackStudio a;
    a.s.w.prefs().Settings.Calibre = S(converter);
    const QString book = testenv::path(QStringLiteral("Books/Routes.epub"));
    QDir().mkpath(QFileInfo(book).absolutePath());
    a.answers.then(1, book);
    a.s.trigger("actExportDocumentEPUB");
    ASSERT_TRUE(a.answers.allAnswered());
    const TBookRead read = readBook(book, QStringLiteral("routes-book"));
    ASSERT_TRUE(read.ok);
    const QStringList live = ScriptingElements(read.elements);
    EXPECT_TRUE(live.isEmpty()) << live.join('\n').toStdString();
    const QStringList missing = notSeen(read.text);
    EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString() << "\nin: " << read.text.toStdString();
}

// Where a current browser that runs script reads a page otherwise than an older parser, and where the
// page's line pass adds a paragraph round HTML written on purpose: typed in a chapter, through every
// page, post, Chapter Manager file, the preview and the book, and read by a current browser and by
// html5lib, both with script on. Nothing runs; the words before what the writer's own HTML hides are
// there to read.
TEST(FinishedPageCheck, NothingRunsWhereACurrentBrowserReadsThePageOtherwise)
{
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty())
        GTEST_SKIP() << "pandoc (Debian package pandoc) is not installed; `make test` installs it";
    if (const QString missing = BrowserMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const std::vector<Route> lines = {
        // What a noscript written on purpose holds is raw text up to the first end tag of its name,
        // in an attribute or a comment typed after it, or round a custom tag's text.
        {"n22 <div>#HTML#<noscript>#/HTML#</div><b title=\"</noscript><img src=x onerror=alert(22)>\">w22</b> x22#HTML#</noscript>#/HTML# end22",
         {"n22", "end22"}},
        {"n23 #HTML#<noscript>#/HTML# <!-- </noscript><img src=x onerror=alert(23)> --> end23", {"n23", "end23"}},
        {"n24 [NS]x /* <span title=\"*/<!--</noscript><img src=x onerror=alert(24)>\">y24</span>[/NS] end24", {"n24", "end24"}},
        // What a select written on purpose holds is read as a body holds it: an "<xmp>" there holds raw text.
        {"s25 #HTML#<select><xmp>#/HTML# w25 <!-- </xmp><img src=x onerror=alert(25)> --> end25 #HTML#</select>#/HTML#",
         {"s25"}},
        // A paragraph the line pass adds ends the foreign content an earlier line opened: the style
        // is then raw text up to the first end tag of its name, in an attribute or in a comment that
        // was a comment in the foreign content.
        {"#HTML#<svg>#/HTML#", {}},
        {"w26 #HTML#<style>#/HTML#<b title='</style><img src=x onerror=alert(26)>'>w3</b> w4 "
         "<!-- </style><img src=x onerror=alert(28)> --> w28",
         {"w26"}},
        {"#HTML#</style></svg>#/HTML#", {}},
        {"The last line.", {"The last line."}},
        // An element of running text ends foreign content in a page as in a fragment; what a comment
        // taken out freed is then read in a raw text element.
        {"m27 /* <span title=\"*/<math><b><iframe></b><!--</iframe><details open ontoggle=alert(27)>\">y27</span> end27",
         {"m27"}},
    };
    // A chapter for each route but the three lines round the foreign content, so that what one
    // route leaves open does not hide another on the pages of single chapters.
    std::vector<TestChapter> chapters;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k == 0 || (std::string_view(lines[k - 1].line) != "#HTML#<svg>#/HTML#" &&
                       std::string_view(lines[k].line) != "#HTML#</style></svg>#/HTML#"))
            chapters.push_back({"Route " + std::to_string(chapters.size() + 1), {}, ""});
        chapters.back().lines.emplace_back(lines[k].line);
    }
    AttackStudio a(chapters);

    QStringList pages = writeEveryHtmlExport(a.s, a.answers, QStringLiteral("pages"));
    pages << testenv::writeFile(QStringLiteral("preview/preview.html"),
                                QByteArray::fromStdString(a.s.w.chapters().editorArea().ChapterPreviewPage()));
    TChapterRows rows = a.s.w.chapters().chapterRows();
    for (TChapterRow& row : rows)
        row.Checked = true;
    // The Chapter Manager's page and Markdown post of every chapter, the post as a CommonMark reader
    // renders it.
    for (const auto& [form, folder] : {std::pair{TChapterFileForm::HTML, "manager-html"}, {TChapterFileForm::Markdown, "manager-md"}}) {
        const QString dir = testenv::path(QString::fromUtf8(folder));
        QDir().mkpath(dir);
        const TChapterFilesResult written = ExportChapterFiles(a.s.w.markup().exportWork(), rows, S(dir) + "/", form, {});
        EXPECT_EQ(written.Written, static_cast<int>(chapters.size())) << written.Why;
    }
    pages << filesIn(testenv::path(QStringLiteral("manager-html")), {QStringLiteral("*.html")});
    for (const QString& post : filesIn(testenv::path(QStringLiteral("manager-md")), {QStringLiteral("*.md")}))
        pages << commonMarkPage(pandoc, QString::fromUtf8(testenv::readFile(post)),
                                QStringLiteral("read/") + QFileInfo(post).completeBaseName() + QStringLiteral(".html"));
    pages << commonMarkPage(pandoc, clip(a, "actExportCurrentMarkDownPost"), QStringLiteral("read/post-md.html"));

    // The book the real converter makes, its pages as a book's reader reads them.
    if (const QString converter = QStandardPaths::findExecutable(QStringLiteral("ebook-convert")); !converter.isEmpty()) {
        if (::geteuid() == 0)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        a.s.w.prefs().Settings.Calibre = S(converter);
        const QString book = testenv::path(QStringLiteral("Books/Browsers.epub"));
        QDir().mkpath(QFileInfo(book).absolutePath());
        a.answers.then(1, book);
        a.s.trigger("actExportDocumentEPUB");
        ASSERT_TRUE(a.answers.allAnswered());
        const QString unpacked = testenv::path(QStringLiteral("browsers-book"));
        ASSERT_TRUE(UnzipFile(S(book), S(unpacked)));
        const QStringList bookPages = filesIn(unpacked, {QStringLiteral("*.html"), QStringLiteral("*.xhtml")});
        EXPECT_FALSE(bookPages.isEmpty());
        pages << bookPages;
    }
    expectNothingRunsInABrowser(pages);

    bool read = false;
    const QMap<QString, TBrowserPage> browser = ReadPagesInBrowser(pages, read);
    ASSERT_TRUE(read);
    // On every page that shows a route's first word, the route's words.
    for (const QString& page : pages) {
        const QString seen = browser[page].text;
        for (const Route& r : lines) {
            if (r.seen.empty() || !seen.contains(QString::fromUtf8(r.seen.front())))
                continue;
            for (const char* words : r.seen) {
                EXPECT_TRUE(seen.contains(QString::fromUtf8(words))) << page.toStdString() << ": " << words << "\nin: "
                                                                      << seen.toStdString();
            }
        }
    }
}
