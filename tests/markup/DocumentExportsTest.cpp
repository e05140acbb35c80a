// The HTML and plain-text exports of the whole work and of the selected chapter, run on a work of
// three chapters: "The Start" (tagged, with a subtitle), "Left Out" (not marked for export) and
// "The End" (only for some kinds of export, raw, without variables and breaks).
#include "markup/MarkupFront.h"

#include "core/uBigIni.h"
#include "harness/FileSizeLimit.h"
#include "window/uNotify.h"
#include "MarkupTestSupport.h"
#include "work/ProjectProperties.h"
#include "projects/ProjectsTestSupport.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <functional>

namespace {

// Stands in for the file manager: records the folders handed to the desktop.
class FolderCatcher : public QObject {
    Q_OBJECT
public:
    // Qt then hands file addresses to the slot named "open" of this object. It finds the slot by
    // name at run time, so the class needs Q_OBJECT and the slot must keep its name.
    FolderCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // Gives file addresses back to the desktop, so a later test does not depend on this object.
    ~FolderCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList folders;
public Q_SLOTS:
    // cleanPath drops a closing slash, so the tests compare with "Out" even if "Out/" was opened.
    void open(const QUrl& url) { folders << QDir::cleanPath(url.toLocalFile()); }
};

// These ids are the section names of the chapters in the work file, in the order of the rows: row
// 0 is The Start, row 1 Left Out.
const char* const kStart = "{00000000-0000-0000-0000-000000000001}";
const char* const kLeftOut = "{00000000-0000-0000-0000-000000000002}";
const char* const kEnd = "{00000000-0000-0000-0000-000000000003}";

// A studio with a work loaded and its first chapter selected, ready for an export command. A test
// that needs no selection has to clear it, and one that needs a changed work passes its text in,
// since loading happens in the constructor.
struct ExportStudio : Studio {
    ScriptedAnswerer answers;
    explicit ExportStudio(const QByteArray& work = QByteArray::fromStdString(ReadFixture("export-work.quil")))
    {
        // Off by default, so an export does not open a real folder. Tests that switch it on create
        // a FolderCatcher first.
        w.prefs().Settings.AutoOpenOnExport = false;
        // The file name matters: the proposed export names and the title of a work without one are
        // both "Moor House".
        const QString file = testenv::writeFile(QStringLiteral("Works/Moor House.quil"), work);
        EXPECT_TRUE(projects().LoadProject(S(file)));
        // Does the pending timer's work at once instead of waiting for the event loop to fire it.
        if (w.tmrSelector->isActive())
            projects().tmrSelectorTimer();
        // A work without chapters has no row 0 to select.
        if (w.ui.lvProject->topLevelItemCount() > 0)
            select(0);
    }
    MarkupFront& markup() { return w.markup(); }
    // Sets the current row and the selection, then calls the click handler itself, because
    // changing the selection from code is not a click. The row must exist.
    void select(int row)
    {
        QTreeWidget* lv = w.ui.lvProject;
        lv->clearSelection();
        lv->setCurrentItem(lv->topLevelItem(row));
        lv->topLevelItem(row)->setSelected(true);
        projects().lvProjectClick();
    }
    // A chapter that was never exported has no count yet and reads as 0.
    int exportCount(const char* guid) const { return reread().ReadInteger(guid, "ExportCount", 0); }
    QString message() { return w.mainStatus().panelText(TMainStatus::PanelMessage); }
    // The status bar shows the latest notification behind its time.
    bool told(const std::string& text) { return message().endsWith(Q(text)); }
    std::string out(const QString& name) const { return testenv::readFile(testenv::path(name)).toStdString(); }
};

std::string Golden(const char* name) { return ReadFixture(name); }

} // namespace

TEST(HtmlSingleExport, WritesTheWorkAsOnePageAndStampsItsChapters)
{
    ExportStudio s;
    FolderCatcher desktop;
    s.w.prefs().Settings.AutoOpenOnExport = true;
    const QString target = testenv::path(QStringLiteral("Out/Moor House.html"));
    QDir().mkpath(testenv::path(QStringLiteral("Out")));
    // The 1 accepts the target in the save dialog. The 7 declines the settings document, where the
    // test further down accepts it with 6.
    s.answers.then(1, target).then(7); // no settings document for the compile tool
    s.trigger("actExportDocumentHTMLSingle");

    EXPECT_EQ(s.out(QStringLiteral("Out/Moor House.html")), Golden("export-single.html"));
    EXPECT_EQ(s.answers.asked().front().caption, QStringLiteral("Export to HTML Single File"));
    // The proposal joins the export folder from the preferences and the work's name. The answer
    // above then chooses a different folder, which the work remembers.
    EXPECT_EQ(s.answers.asked().front().value.toStdString(), s.w.prefs().Settings.ExportDir + "Moor House.html");
    EXPECT_EQ(s.exportCount(kStart), 1);
    EXPECT_EQ(s.exportCount(kLeftOut), 0);
    EXPECT_EQ(s.exportCount(kEnd), 1);
    EXPECT_EQ(s.w.work().ProjectExportDir, S(testenv::path(QStringLiteral("Out/"))));
    EXPECT_TRUE(s.told("Exported to - " + S(target))) << s.message().toStdString();
    EXPECT_EQ(desktop.folders, QStringList{testenv::path(QStringLiteral("Out"))});
    // The progress bar must be back at its start once the export is done.
    EXPECT_EQ(s.w.ui.pbar->value(), 0);
    // The settings document was declined, so none may lie beside the page.
    EXPECT_FALSE(QFile::exists(testenv::path(QStringLiteral("Out/Moor House.morphel"))));
}

TEST(HtmlSingleExport, WorkerArgumentsWidenOrNarrowTheChapters)
{
    ExportStudio s;
    const std::string file = S(testenv::path(QStringLiteral("page.html")));
    // Lists the chapters whose heading is on the page. It looks for the heading tag with the
    // title, so a title mentioned in running text does not count. The result follows the order of
    // this loop, not that of the page.
    const auto headings = [&] {
        const std::string page = s.out(QStringLiteral("page.html"));
        std::string found;
        for (const char* t : {"The Start", "Left Out", "The End"})
            if (page.find(std::string("<h1 class=\"chapter\">") + t) != std::string::npos)
                found += std::string(t) + ";";
        return found;
    };
    // With true the export mark is ignored, so Left Out goes in although it is not marked.
    ASSERT_TRUE(s.markup().ExportDocumentHTML(file, true, "", 0));
    EXPECT_EQ(headings(), "The Start;Left Out;The End;");
    // The tag filter still applies when the mark is ignored: The End does not carry "love" and
    // drops out.
    ASSERT_TRUE(s.markup().ExportDocumentHTML(file, true, "love", 0));
    EXPECT_EQ(headings(), "The Start;Left Out;");
    // With false the mark counts again, and The Start alone passes both the mark and the filter.
    ASSERT_TRUE(s.markup().ExportDocumentHTML(file, false, "love, war", 1));
    EXPECT_EQ(headings(), "The Start;");
    // Two exports in a row count twice; the count is stamped before the text is expanded.
    EXPECT_EQ(s.exportCount(kStart), 3);
    EXPECT_NE(s.out(QStringLiteral("page.html")).find("Export number 3."), std::string::npos);

    // No chapter at all still gives a whole page, its footer once.
    ASSERT_TRUE(s.markup().ExportDocumentHTML(file, false, "nothing", 0));
    const std::string empty = s.out(QStringLiteral("page.html"));
    EXPECT_NE(empty.find("<link rel=\"stylesheet\" href=\"book.css\">\r\n</HEAD>\r\n<BODY>\r\n"
                         "<p class=\"footer\">Copyright Ann Writer</p>\r\n</BODY>\r\n</html>\r\n"),
              std::string::npos)
        << empty;
}

TEST(HtmlSingleExport, WorkWithoutHeadLinesUsesTheDefaultOnes)
{
    std::string work = ReadFixture("export-work.quil");
    // Must match the fixture to the byte, line ends included. If it were not found, erase would be
    // given npos and throw.
    const std::string ownHead = "[Properties_HTMLHeader]\r\nCount=1\r\n1=<link rel=\"stylesheet\" href=\"book.css\">\r\n";
    work.erase(work.find(ownHead), ownHead.size());
    // The plain Studio allows the preferences to be set before the work is loaded; ExportStudio
    // would already load it in its constructor.
    Studio s;
    s.w.prefs().Settings.OptionsHTMLHeader = {"<meta name=\"default\">"};
    s.w.prefs().Settings.AutoOpenOnExport = false;
    const QString file = testenv::writeFile(QStringLiteral("Works/Moor House.quil"), QByteArray::fromStdString(work));
    ASSERT_TRUE(s.projects().LoadProject(S(file)));
    if (s.w.tmrSelector->isActive())
        s.projects().tmrSelectorTimer();
    s.w.ui.lvProject->setCurrentItem(s.w.ui.lvProject->topLevelItem(0));
    s.w.ui.lvProject->topLevelItem(0)->setSelected(true);
    const std::string page = S(testenv::path(QStringLiteral("page.html")));
    ASSERT_TRUE(s.w.markup().ExportDocumentHTML(page, false, "", 0));
    const std::string text = testenv::readFile(Q(page)).toStdString();
    // The default line takes the place of the work's own, after the styles and just before the
    // head closes.
    EXPECT_NE(text.find("</STYLE>\r\n<meta name=\"default\">\r\n</HEAD>"), std::string::npos) << text;
    // Only the head lines fall back to the preferences; the footer is still the work's.
    EXPECT_NE(text.find("<p class=\"footer\">Copyright Ann Writer</p>\r\n</BODY>"), std::string::npos) << text;
}

// Runs each export in a way that must fail, then checks the same things for all: the result is
// false, the older file is untouched, no other file is left in the folder, and exactly the
// expected boxes were shown.
TEST(FailedExports, KeepThePreviousFileAndSaySo)
{
    struct Case {
        const char* name;
        bool selected;      // a chapter row selected
        bool diskFull;      // no file may grow past a few bytes
        const char* target; // the file written, relative to the test folder
        std::function<bool(MarkupFront&, const std::string&)> run;
        // On the full disk the work's own file, with the chapters' export stamps, is not written
        // either: a second box says so.
        bool workFileTold = false;
    };
    // These wrappers give the workers one common signature, so the table can hold them side by
    // side.
    const auto htmlSingle = [](MarkupFront& mk, const std::string& f) { return mk.ExportDocumentHTML(f, false, "", 0); };
    const auto htmlCurrent = [](MarkupFront& mk, const std::string& f) {
        return mk.ExportCurrentChapterHTML(f, false, "", 0);
    };
    const auto textSingle = [](MarkupFront& mk, const std::string& f) { return mk.ExportDocumentText(f, false, "", 0); };
    const auto ctd = [](MarkupFront& mk, const std::string& f) { return mk.ExportDocumentCTD(f, false, "", 0); };
    // none.qlctf is never created, so this export fails on its tag file even with a chapter
    // selected and room on the disk.
    const auto customTags = [](MarkupFront& mk, const std::string& f) {
        return mk.ExportDocumentCustomTags(f, S(testenv::path(QStringLiteral("none.qlctf"))), false, "", 0);
    };
    // The first three cases queue no answers, because they must fail by their result alone without
    // a box. A full disk brings one box naming the export, and a second one where the last field
    // is true.
    const Case cases[] = {
        {"whole work as HTML, no chapter selected", false, false, "Out/page.html", htmlSingle},
        {"chapter as HTML, no chapter selected", false, false, "Out/page.html", htmlCurrent},
        {"custom tags, the tag file missing", true, false, "Out/page.html", customTags},
        {"whole work as HTML, disk full", true, true, "Out/page.html", htmlSingle, true},
        {"chapter as HTML, disk full", true, true, "Out/page.html", htmlCurrent},
        {"whole work as text, disk full", true, true, "Out/page.txt", textSingle, true},
        {"compressed text document, disk full", true, true, "Out/page.ctd", ctd},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportStudio s;
        // At 51 bytes this is well over the limit of 16, so an export that wrote straight into the
        // old file could not leave it whole.
        const QByteArray previous = "the previous export, a little longer than the limit";
        // The number goes in front of the folder, giving "1Out/page.html", "2Out/page.html" and so
        // on. Each case has a folder to itself, which the listing below relies on.
        const QString old = testenv::writeFile(QString::number(++n) + QLatin1String(c.target), previous);
        // The studio selected the first chapter while it was being built, so these cases have to
        // undo that.
        if (!c.selected) {
            s.w.ui.lvProject->clearSelection();
            s.w.ui.lvProject->setCurrentItem(nullptr);
        }
        bool written = true;
        if (c.diskFull) {
            // Answers are queued before the export starts, since the boxes come up while it runs.
            s.answers.then(1); // the message naming the file
            if (c.workFileTold)
                s.answers.then(1);
            // The limit lasts for this block alone. It has to be gone before the next case, whose
            // studio writes its own work file.
            FileSizeLimit full(16);
            written = c.run(s.markup(), S(old));
        } else {
            written = c.run(s.markup(), S(old));
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(testenv::readFile(old), previous);
        // An export that writes to a temporary file first must also remove it when the write
        // fails.
        EXPECT_EQ(QDir(QFileInfo(old).absolutePath()).entryList(QDir::Files), QStringList{QFileInfo(old).fileName()})
            << "no part-written file is left beside it";
        EXPECT_TRUE(s.answers.allAnswered());
        if (c.diskFull) {
            EXPECT_TRUE(s.answers.texts().join(QLatin1Char('|')).contains(old)) << S(s.answers.texts().join(QLatin1Char('|')));
            // The box about the work file comes last, after the one about the export.
            if (c.workFileTold)
                EXPECT_TRUE(s.answers.asked().back().text.startsWith(QStringLiteral("The work could not be written: ")))
                    << S(s.answers.asked().back().text);
        }
    }
}

TEST(HtmlSingleExport, SettingsDocumentForTheCompileTool)
{
    ExportStudio s;
    const QString target = testenv::path(QStringLiteral("Out/Moor House.html"));
    QDir().mkpath(testenv::path(QStringLiteral("Out")));
    // An older settings document with a foreign section. Finding "Desc" alone afterwards shows
    // that the file was replaced and not merged.
    testenv::writeFile(QStringLiteral("Out/Moor House.morphel"), "[Old]\r\nKey=1\r\n");
    // Differs from the author in the work, so the checks can tell the two apart: the work's author
    // goes into Author, the one from the preferences into Site.
    s.w.prefs().Settings.Author = "Default Dana";
    // Save as, yes to the document, yes to running the tool, then the message that it cannot run.
    s.answers.then(1, target).then(6).then(6).then(1);
    s.trigger("actExportDocumentHTMLSingle");

    TBigIniFile doc(S(testenv::path(QStringLiteral("Out/Moor House.morphel"))));
    TStrings sections;
    doc.ReadSections(sections);
    EXPECT_EQ(sections, TStrings{"Desc"});
    EXPECT_EQ(doc.ReadString("Desc", "File", ""), S(target));
    EXPECT_EQ(doc.ReadString("Desc", "Author", ""), "Ann Writer");
    EXPECT_EQ(doc.ReadString("Desc", "Site", ""), "Published By (Default Dana)");
    // The fallback is "x", so an empty result means the key is there with an empty value. With an
    // empty fallback a missing key would look the same.
    EXPECT_EQ(doc.ReadString("Desc", "Cover", "x"), "");
    ASSERT_TRUE(s.answers.allAnswered());
    // The requests are counted from 0: the save dialog, the question about the document, the
    // question about running the tool, then the message that it cannot run.
    EXPECT_TRUE(s.answers.asked()[2].text.contains(QStringLiteral("This will fail if not installed!")));
    EXPECT_TRUE(s.answers.asked()[3].text.contains(QStringLiteral("compile"))) << s.answers.asked()[3].text.toStdString();
    // The page was written before the tool was tried, so the export still counts as done.
    EXPECT_TRUE(s.told("Exported to - " + S(target))) << s.message().toStdString();
}

TEST(HtmlMultiExport, OnePagePerChapterInTheChosenFolder)
{
    ExportStudio s;
    FolderCatcher desktop;
    s.w.prefs().Settings.AutoOpenOnExport = true;
    const QString folder = testenv::path(QStringLiteral("Pages"));
    QDir().mkpath(folder);
    // One folder is asked for, and each file takes its name from its chapter title.
    s.answers.then(1, folder);
    s.trigger("actExportDocumentHTMLMulti");

    // The listing is sorted by name, so The End comes first although it is the last chapter. Left
    // Out is missing because it is not marked.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{QStringLiteral("The End.html"), QStringLiteral("The Start.html")}));
    EXPECT_EQ(s.out(QStringLiteral("Pages/The Start.html")), Golden("export-multi-start.html"));
    EXPECT_EQ(s.out(QStringLiteral("Pages/The End.html")), Golden("export-multi-end.html"));
    EXPECT_TRUE(s.told("Exported files to - " + S(folder) + "/")) << s.message().toStdString();
    EXPECT_EQ(s.w.work().ProjectExportDir, S(folder) + "/");
    // The folder is opened once for the whole export, not once for each page.
    EXPECT_EQ(desktop.folders, QStringList{folder});
}

TEST(HtmlMultiExport, SameTitlesGetAPageEachAndNothingIncludedFails)
{
    ExportStudio s;
    // Two marked chapters now share a title and would write to the same file. The first keeps "The
    // Start.html", and the second gets "The Start (2).html".
    s.w.work().ProjectIni->WriteString(kEnd, "Title", "The Start");
    const std::string folder = S(testenv::path(QStringLiteral("Pages/")));
    QDir().mkpath(Q(folder));
    ASSERT_TRUE(s.markup().ExportDocumentHTMLMultiple(folder, false, "", 0));
    // The numbered name comes first because a space sorts before a dot.
    EXPECT_EQ(QDir(Q(folder)).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("The Start (2).html"), QStringLiteral("The Start.html")}));
    EXPECT_EQ(s.out(QStringLiteral("Pages/The Start.html")), Golden("export-multi-start.html"));
    // This is the text of the last chapter. It is raw and without variables, so its markup and
    // #TITLE# stand as typed.
    EXPECT_NE(s.out(QStringLiteral("Pages/The Start (2).html")).find("Still [I]#TITLE#[/I]."), std::string::npos);
    EXPECT_EQ(s.exportCount(kStart), 1);
    EXPECT_EQ(s.exportCount(kEnd), 1);

    // Without a single page to write, the worker reports failure instead of success with an empty
    // folder.
    EXPECT_FALSE(s.markup().ExportDocumentHTMLMultiple(folder, false, "no such tag", 0));
}

TEST(HtmlMultiExport, UnwritableFolderIsReportedAsFailure)
{
    ExportStudio s;
    testenv::writeFile(QStringLiteral("blocker"), "a file, not a folder");
    // Two chapters are marked, yet one error box is scripted: the export must stop at the first
    // page it cannot write.
    s.answers.then(1, testenv::path(QStringLiteral("blocker/sub"))).then(1); // the folder, then the write error
    s.w.work().ProjectExportDir = S(testenv::path(QStringLiteral("blocker/sub/")));
    s.trigger("actExportDocumentHTMLMulti");
    EXPECT_TRUE(s.answers.allAnswered());
    EXPECT_TRUE(s.answers.asked().back().text.contains(QStringLiteral("Cannot create file")));
    EXPECT_TRUE(s.told("Export to Multiple HTML Failed!")) << s.message().toStdString();
}

TEST(HtmlCurrentExport, SelectedChapterEvenWhenNotMarkedForExport)
{
    ExportStudio s;
    // Switches the HTML chapter break on, with a text of its own set next, so the test can tell
    // where in the page it lands.
    s.w.work().ProjectProperties->UseHTMLBreak = true;
    *s.w.work().ProjectProperties->exportText("Chapter_HTML") = "<p class=\"brk\">~</p>";
    s.w.work().ProjectIni->WriteString(kLeftOut, "SubTitle", "Second line");
    s.select(1);
    const QString target = testenv::path(QStringLiteral("Out/Left Out.html"));
    QDir().mkpath(testenv::path(QStringLiteral("Out")));
    // Set by hand to show that the command does not leave this mode on; it must be off once the
    // export is done.
    s.w.markup().PlainQuotesMode = true;
    s.answers.then(1, target);
    s.trigger("actExportCurrentHTML");

    EXPECT_EQ(s.answers.asked().front().caption, QStringLiteral("Export Current To HTML File"));
    EXPECT_FALSE(s.w.markup().PlainQuotesMode);
    const std::string page = s.out(QStringLiteral("Out/Left Out.html"));
    // Title and subtitle share one heading, parted by "\n\r" in that order, which is not the
    // "\r\n" that ends the lines.
    const auto heading = page.find("<h1 class=\"chapter\">Left Out\n\rSecond line</h1>\r\n");
    // Not asserted like the other two, because a missing break fails anyway: npos is the largest
    // value and cannot lie before the text.
    const auto brk = page.find("<p class=\"brk\">~</p>");
    const auto text = page.find("Nobody reads this.");
    ASSERT_NE(heading, std::string::npos) << page;
    ASSERT_NE(text, std::string::npos) << page;
    EXPECT_LT(heading, brk);
    EXPECT_LT(brk, text);
    EXPECT_NE(page.find("</BODY>\r\n</html>\r\n"), std::string::npos);
    EXPECT_EQ(s.exportCount(kLeftOut), 1);
    EXPECT_TRUE(s.told("Chapter exported to (" + S(target) + ")")) << s.message().toStdString();

    // A tag filter the chapter fails leaves the body empty and the chapter unstamped.
    ASSERT_TRUE(s.markup().ExportCurrentChapterHTML(S(target), false, "war", 0));
    EXPECT_EQ(s.out(QStringLiteral("Out/Left Out.html")).find("Nobody"), std::string::npos);
    EXPECT_EQ(s.exportCount(kLeftOut), 1);
}

TEST(TextSingleExport, WritesHeaderChaptersAndEnd)
{
    ExportStudio s;
    FolderCatcher desktop;
    const QString target = testenv::path(QStringLiteral("Out/Moor House.txt"));
    QDir().mkpath(testenv::path(QStringLiteral("Out")));
    // An older file stands at the target. The comparison with the golden text below is of the
    // whole file, so any rest of it would show.
    testenv::writeFile(QStringLiteral("Out/Moor House.txt"), "old text that is longer than nothing");
    s.answers.then(1, target);
    s.trigger("actExportDocumentTXTSingle");

    EXPECT_EQ(s.out(QStringLiteral("Out/Moor House.txt")), Golden("export-single.txt"));
    EXPECT_EQ(s.answers.asked().front().caption, QStringLiteral("Export Document to Single TXT File"));
    EXPECT_TRUE(s.told("Document exported to (" + S(target) + ")")) << s.message().toStdString();
    EXPECT_EQ(s.exportCount(kStart), 1);
    EXPECT_EQ(s.exportCount(kEnd), 0); // not meant for single text files
    // The studio has automatic opening switched off, so the catcher must stay empty.
    EXPECT_TRUE(desktop.folders.isEmpty()) << "the folder opens only when asked";
}

TEST(TextSingleExport, NoBreaksWhenTheWorkTurnsThemOffAndBareNameAsTitle)
{
    std::string work = ReadFixture("export-work.quil");
    // The 18 is the length of "Title=Moor House\r\n" and the 10 below that of "ZizaTags=1"; both
    // must change together with their texts. A text the fixture lacks would make replace throw.
    work.replace(work.find("Title=Moor House\r\n"), 18, "");
    work.replace(work.find("ZizaTags=1"), 10, "ZizaTags=1\r\nUseTextBreak=0");
    // The changed text has to go in through the constructor, which loads the work.
    ExportStudio s(QByteArray::fromStdString(work));
    *s.w.work().ProjectProperties->exportText("Chapter_Text") = "<<chapter>>";
    const std::string file = S(testenv::path(QStringLiteral("plain.txt")));
    ASSERT_TRUE(s.markup().ExportDocumentText(file, false, "", 0));
    const std::string text = s.out(QStringLiteral("plain.txt"));
    // With the title line taken out, the work is named after its file, Moor House.quil. The start
    // of 0 lets rfind match at the beginning alone.
    EXPECT_EQ(text.rfind("Project Title:Moor House\r\nProject Author:Ann Writer\r\n-=-=-=-=-=-=-=-=-\r\n\r\n", 0), 0u) << text;
    // The work's own break text is set and still must not appear, because UseTextBreak=0 turns
    // breaks off. The next check does the same for "* * *".
    EXPECT_EQ(text.find("<<chapter>>"), std::string::npos) << text;
    EXPECT_EQ(text.find("* * *"), std::string::npos) << text;
}

TEST(TextSingleExport, WorkWithoutChapters)
{
    // The smallest work the test needs: a title, an author and an empty chapter list. The studio
    // then selects nothing.
    ExportStudio s(QByteArray("[Properties]\r\nTitle=Empty\r\nAuthor=Ann\r\n[ChapterList]\r\nCount=0\r\n"));
    const std::string file = S(testenv::path(QStringLiteral("empty.txt")));
    ASSERT_TRUE(s.markup().ExportDocumentText(file, false, "", 0));
    // The header and the end mark are written even with nothing between them, and the export
    // counts as a success.
    EXPECT_EQ(s.out(QStringLiteral("empty.txt")),
              "Project Title:Empty\r\nProject Author:Ann\r\n-=-=-=-=-=-=-=-=-\r\n\r\n\r\nEOF\r\n");

    const QString folder = testenv::path(QStringLiteral("None"));
    QDir().mkpath(folder);
    s.answers.then(1, folder).then(1); // the folder; the box that says nothing was exported
    s.markup().actExportDocumentTXTMultiExecute(); // the menu offers it only with chapters
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    ASSERT_TRUE(s.answers.allAnswered());
    // One file per chapter has nothing to write here, so unlike the single file it is told as a
    // failure.
    EXPECT_EQ(s.answers.asked().back().text, QStringLiteral("Failed to Export to \n") + folder + QStringLiteral("/"));
}

TEST(TextMultiExport, OneFilePerChapter)
{
    ExportStudio s;
    const QString folder = testenv::path(QStringLiteral("Texts"));
    QDir().mkpath(folder);
    s.answers.then(1, folder);
    s.trigger("actExportDocumentTXTMulti");

    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{QStringLiteral("The End.txt"), QStringLiteral("The Start.txt")}));
    EXPECT_EQ(s.out(QStringLiteral("Texts/The Start.txt")), Golden("export-multi-start.txt"));
    EXPECT_EQ(s.out(QStringLiteral("Texts/The End.txt")), Golden("export-multi-end.txt"));
    // The message must close with the folder and also hold the opening words; the time stands in
    // front of both.
    EXPECT_TRUE(s.told(S(folder) + "/") && s.message().contains(QStringLiteral("Exported files to:"))) << s.message().toStdString();
    EXPECT_EQ(s.exportCount(kLeftOut), 0);
}

TEST(TextCurrentExport, ChapterAsStoredWithoutVariablesOrStamps)
{
    ExportStudio s;
    const QString target = testenv::path(QStringLiteral("Out/The Start.txt"));
    QDir().mkpath(testenv::path(QStringLiteral("Out")));
    // The answer leaves the extension out, and the command adds it: "Out/The Start" becomes
    // "Out/The Start.txt".
    s.answers.then(1, testenv::path(QStringLiteral("Out/The Start")));
    s.trigger("actExportCurrentTXT");

    EXPECT_EQ(s.answers.asked().front().caption, QStringLiteral("Export Editor to .TXT File"));
    EXPECT_EQ(s.out(QStringLiteral("Out/The Start.txt")), Golden("export-current.txt"));
    EXPECT_TRUE(s.told("Chapter exported to (" + S(target) + ")")) << s.message().toStdString();
    // The HTML export of the current chapter does count; this one leaves the stamp alone.
    EXPECT_EQ(s.exportCount(kStart), 0);
}

#include "DocumentExportsTest.moc"

// A chapter including a file that is not there: the export says so with its own result, at every
// export, not once in a message its result replaces at once.
TEST(ExportNotes, AMissingIncludeIsSaidWithEveryExportsResult)
{
    ExportStudio s;
    s.select(1);
    // The name in the include is relative, and the message expected below shows it resolved
    // against the folder of the work, "Works", not the export folder.
    s.w.work().Chapters->SetChapterText(kStart, "Opening.\r\n#INCLUDE=gone.txt#\r\n");
    QDir().mkpath(testenv::path(QStringLiteral("Out")));
    const std::string missing =
        "Not included, no such file or not readable: " + S(testenv::path(QStringLiteral("Works/gone.txt")));
    const QString text = testenv::path(QStringLiteral("Out/Moor House.txt"));
    const QString ctd = testenv::path(QStringLiteral("Out/Moor House.ctd"));
    // Two commands that word their results differently, each with the full text it must still show
    // beside the note.
    const struct {
        const char* action;
        QString target;
        std::string result;
    } exports[] = {
        {"actExportDocumentTXTSingle", text, "Document exported to (" + S(text) + ")"},
        {"actExportDocumentCTD", ctd, "Document exported to CTD File: " + S(ctd)},
    };
    // Two rounds of two commands make four exports of the same unchanged chapter. A note
    // remembered as already said would be absent from the second one on.
    for (int round = 1; round <= 2; ++round)
        for (const auto& e : exports) {
            SCOPED_TRACE(std::string(e.action) + ", export " + std::to_string(round));
            s.answers.then(1, e.target);
            s.trigger(e.action);
            const QString said = s.message();
            // Looked for anywhere in the message, since the result and the note share it.
            EXPECT_TRUE(said.contains(Q(e.result))) << S(said);
            EXPECT_TRUE(said.contains(Q(missing))) << S(said);
        }
    // With every file there, the result is said alone.
    testenv::writeFile(QStringLiteral("Works/gone.txt"), "Found again.");
    // The file now exists at the very path the note named. told() wants the message to end with
    // the result, so a note still following it would fail the check.
    s.answers.then(1, text);
    s.trigger("actExportDocumentTXTSingle");
    EXPECT_TRUE(s.told("Document exported to (" + S(text) + ")")) << S(s.message());
    // The silence alone would not prove it: the text of the included file must be in the export.
    EXPECT_NE(s.out(QStringLiteral("Out/Moor House.txt")).find("Found again."), std::string::npos);
}
