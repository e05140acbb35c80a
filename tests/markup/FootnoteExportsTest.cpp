// Footnotes reach every export: a chapter whose text has footnote marks and does not place its
// list gets the list at its end, and no link of an HTML export leads nowhere.
#include "ExportsTestSupport.h"

#include "chapters/ChapterEditor.h"
#include "markup/MarkupFront.h"
#include "markup/uDLGEditor.h"
#include "work/ProjectProperties.h"

#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <set>

namespace {

std::vector<TestChapter> footnotedWork()
{
    return {
        {"Dawn", {"[SCENE]Morning[/SCENE]", "The boat came in.[FN01]", "Gulls[FN02] rose."},
         "Footnote0=Before six.\r\nFootnote1=Herring gulls.\r\n"},
        {"Noon", {"Nothing to note."}, ""},
        // Places its list itself, in plain form.
        {"Dusk", {"It rained.[FN01]", "#FNDEF#", "The end."}, "Footnote0=All night.\r\n"},
        // A mark whose note was never written.
        {"Night", {"A mark[FN03] without its note."}, ""},
    };
}

std::string fileText(const std::string& file) { return testenv::readFile(Q(file)).toStdString(); }

int occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Every link to a place of the page lands on an anchor of the page; no anchor is named twice.
void expectLinksLand(const std::string& page)
{
    const QString html = Q(page);
    std::multiset<QString> names;
    for (auto it = QRegularExpression(QStringLiteral("name=(?:'([^']*)'|\"([^\"]*)\")")).globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        names.insert(m.captured(1) + m.captured(2));
    }
    for (const QString& n : names)
        EXPECT_EQ(names.count(n), 1u) << "anchor named twice: " << n.toStdString();
    int links = 0;
    for (auto it = QRegularExpression(QStringLiteral("href='#([^']*)'")).globalMatch(html); it.hasNext(); ++links) {
        const QString target = it.next().captured(1);
        EXPECT_EQ(names.count(target), 1u) << "a link to a missing anchor: #" << target.toStdString();
    }
    EXPECT_GT(links, 0);
}

} // namespace

TEST(FootnoteExports, TheWholeWorkPageGivesEachChapterItsListAndEveryMarkAPlaceToGo)
{
    ExportStudio s(footnotedWork());
    const std::string file = p(QStringLiteral("Out/Novel.html"));
    QDir().mkpath(testenv::path(QStringLiteral("Out")));
    ASSERT_TRUE(s.w.markup().ExportDocumentHTML(file, false, "", 0));
    const std::string page = fileText(file);
    expectLinksLand(page);

    // The first chapter's marks lead to its own list, which follows its text in the form
    // "#FNDEFHTML#" gives, the anchor closed inside a block.
    EXPECT_NE(page.find("<P class=\"ql\">The boat came in.<SUP><A href='#footnotes-1'>[1]</a></SUP></P>"),
              std::string::npos);
    const std::size_t list = page.find("<div><a name=\"footnotes-1\"></a></div>\r\n");
    ASSERT_NE(list, std::string::npos) << page;
    EXPECT_GT(list, page.find("Gulls<SUP>"));
    EXPECT_EQ(page.find("<h4>Footnotes</h4>\r\n<P>\r\n<B>[1]</b> - <i>Before six.</i><BR>\r\n"
                        "<B>[2]</b> - <i>Herring gulls.</i><BR>\r\n</P>",
                        list),
              page.find("<h4>Footnotes</h4>", list));
    EXPECT_NE(page.find("<h4>Footnotes</h4>", list), std::string::npos);
    // A chapter that places its list has it there and nowhere else; its mark still lands.
    EXPECT_EQ(occurrences(page, "All night."), 1);
    EXPECT_LT(page.find("All night."), page.find("The end."));
    // A mark without its note leads to the end of its chapter.
    EXPECT_NE(page.find("without its note.</P>\r\n<div><a name='footnotes-4'></a></div>\r\n"), std::string::npos)
        << page;
    EXPECT_EQ(occurrences(page, "<h4>Footnotes</h4>"), 1) << "no list for a chapter without notes";
}

TEST(FootnoteExports, OnePagePerChapterAndTheCurrentChapterPageCarryTheList)
{
    ExportStudio s(footnotedWork());
    const std::string folder = p(QStringLiteral("Pages")) + "/";
    QDir().mkpath(Q(folder));
    ASSERT_TRUE(s.w.markup().ExportDocumentHTMLMultiple(folder, false, "", 0));
    const std::string dawn = fileText(folder + "Dawn.html");
    expectLinksLand(dawn);
    EXPECT_NE(dawn.find("<div><a name=\"footnotes\"></a></div>"), std::string::npos);
    EXPECT_NE(dawn.find("<B>[2]</b> - <i>Herring gulls.</i><BR>"), std::string::npos);
    expectLinksLand(fileText(folder + "Night.html"));

    const std::string current = p(QStringLiteral("Out/Dawn.html"));
    QDir().mkpath(testenv::path(QStringLiteral("Out")));
    ASSERT_TRUE(s.w.markup().ExportCurrentChapterHTML(current, false, "", 0));
    expectLinksLand(fileText(current));
    EXPECT_NE(fileText(current).find("<i>Before six.</i>"), std::string::npos);
}

TEST(FootnoteExports, TextExportsShowTheNumbersAndTheListAfterTheChapter)
{
    ExportStudio s(footnotedWork());
    const std::string file = p(QStringLiteral("Out/Novel.txt"));
    QDir().mkpath(testenv::path(QStringLiteral("Out")));
    ASSERT_TRUE(s.w.markup().ExportDocumentText(file, false, "", 0));
    const std::string text = fileText(file);
    const std::size_t mark = text.find("The boat came in.[1]");
    ASSERT_NE(mark, std::string::npos) << text;
    const std::size_t list = text.find("[1] - Before six.\n\r[2] - Herring gulls.");
    ASSERT_NE(list, std::string::npos) << text;
    EXPECT_LT(mark, list);
    EXPECT_LT(list, text.find("Nothing to note.")) << "the list closes its own chapter";
    EXPECT_EQ(occurrences(text, "All night."), 1);
}

namespace {

// What a real Markdown reader makes of a text: its HTML, one line per block, the layout lines of
// the reader folded away.
QString readMarkdown(const QString& pandoc, const QString& markdown)
{
    QProcess reader;
    reader.start(pandoc, {QStringLiteral("-f"), QStringLiteral("markdown"), QStringLiteral("-t"), QStringLiteral("html"),
                          QStringLiteral("--wrap=none")});
    EXPECT_TRUE(reader.waitForStarted());
    reader.write(markdown.toUtf8());
    reader.closeWriteChannel();
    EXPECT_TRUE(reader.waitForFinished(60000));
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// The reader's note `n` in its list of notes, holding `html`.
QRegularExpression note(int n, const char* html)
{
    return QRegularExpression(QStringLiteral("<li id=\"fn%1\"[^>]*><p>").arg(n) +
                              QRegularExpression::escape(QLatin1String(html)) +
                              QStringLiteral("<a href=\"#fnref%1\"").arg(n));
}

} // namespace

// The Markdown post of a chapter, read back by a real Markdown reader: as many paragraphs as the
// chapter has, its bold and italics, and its footnote marks as the reader's own notes, defined by
// the chapter's list, italics inside the notes kept; a list the author placed defines them too.
TEST(FootnoteExports, AMarkdownReaderFindsEveryParagraphItalicsAndTheFootnotes)
{
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty())
        GTEST_SKIP() << "pandoc (Debian package pandoc) is not installed; `make test` installs it";
    ScriptedAnswerer answers;
    std::vector<TestChapter> work = footnotedWork();
    work[0].keys = "Footnote0=Before six.\r\nFootnote1=Herring [I]gulls[/I], mostly.\r\n";
    ExportStudio s(work);
    s.w.work().ProjectProperties->ZizaTags = true;
    s.w.ui.rtfEditor->SetText(
        "[SCENE]Morning[/SCENE]\nThe [B]boat [I]came[/B] in[/I].[FN01]\nGulls[FN02] rose [I]fast[/I].[BR]Then [i]quiet "
        "[/i].");
    answers.then(inDialog<TfrmDLGEditor>([](TfrmDLGEditor&) {}, 2));
    s.trigger("actExportCurrentMarkDownPost");
    ASSERT_TRUE(answers.allAnswered());
    const QString post = QApplication::clipboard()->text();
    const QString read = readMarkdown(pandoc, post);
    const QString trace = post + QStringLiteral("\n---\n") + read;

    EXPECT_TRUE(read.contains(QStringLiteral("<h2 id=\"morning\">Morning</h2>"))) << trace.toStdString();
    EXPECT_TRUE(read.contains(
        QStringLiteral("<p>The <strong>boat <em>came</em></strong> <em>in</em>.<a href=\"#fn1\" class=\"footnote-ref\"")))
        << trace.toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral("<p>Gulls<a href=\"#fn2\" class=\"footnote-ref\"")))
        << trace.toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral(" rose <em>fast</em>.<br />\nThen <em>quiet</em> .</p>")))
        << trace.toStdString();
    EXPECT_EQ(read.count(QStringLiteral("<p>")), 4) << "two paragraphs of text and two notes: " << trace.toStdString();
    EXPECT_TRUE(read.contains(note(1, "Before six."))) << trace.toStdString();
    EXPECT_TRUE(read.contains(note(2, "Herring <em>gulls</em>, mostly."))) << trace.toStdString();
    EXPECT_FALSE(read.contains(QStringLiteral("[1]"))) << trace.toStdString();

    // "Dusk" places its list itself: the list there defines its note.
    selectRow(s.w.ui.lvProject, 2);
    s.projects().lvProjectClick();
    answers.then(inDialog<TfrmDLGEditor>([](TfrmDLGEditor&) {}, 2));
    s.trigger("actExportCurrentMarkDownPost");
    const QString dusk = QApplication::clipboard()->text();
    const QString duskRead = readMarkdown(pandoc, dusk);
    EXPECT_TRUE(duskRead.contains(QStringLiteral("<p>It rained.<a href=\"#fn1\" class=\"footnote-ref\"")))
        << dusk.toStdString() << "\n---\n" << duskRead.toStdString();
    EXPECT_TRUE(duskRead.contains(note(1, "All night."))) << dusk.toStdString() << "\n---\n" << duskRead.toStdString();
    EXPECT_TRUE(answers.allAnswered());
}
