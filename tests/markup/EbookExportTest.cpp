// The quick e-book exports run the converter program on a page of the work, as menu commands.
#include "ExportsTestSupport.h"

#include "window/uNotify.h"
#include "window/uWarning.h"
#include "markup/MarkupFront.h"
#include "markup/ConverterRun.h"
#include "markup/EbookConvert.h"
#include "work/ProjectProperties.h"
#include "harness/FileSizeLimit.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

namespace {

std::vector<TestChapter> threeChapters()
{
    return {
        {"Opening", {"She said [B]go[/B]."}, ""},
        // Left out of every export by default.
        {"Cut Scene", {"Never shown."}, "ExportChapter=0\r\n"},
        // Out of the EPUB by its own flag, spelt as older records spell it.
        {"Appendix", {"Only in print."}, "ExportWhen_All=0\r\nExportWhen_EPub=0\r\n"},
    };
}

struct EbookWork : ExportStudio {
    ScriptedAnswerer answers;
    QString converter;
    explicit EbookWork(const std::string& properties = {}) : ExportStudio(threeChapters(), properties)
    {
        converter = writeFakeConverter();
        w.prefs().Settings.Calibre = S(converter);
        w.prefs().Settings.AutoOpenOnExport = false;
    }
    std::string target(const char* name) { return p(QStringLiteral("Exports/") + QLatin1String(name)); }
};

} // namespace

TEST(QuickEbookExport, EpubRunsTheConverterOnTheWorksPage)
{
    const std::string cover = S(testenv::writeFile(QStringLiteral("Media/cover.jpg"), "jpg"));
    EbookWork s("PublisherName=Small Press\r\nSummary=A \"quoted\"  summary\r\nCover=" + cover + "\r\n");
    const std::string target = s.target("Novel.epub");
    s.answers.then(1, Q(target));
    s.trigger("actExportDocumentEPUB");

    const auto& dialog = s.answers.asked().back();
    EXPECT_EQ(dialog.caption, QStringLiteral("Export to ePUB Single File"));
    EXPECT_TRUE(dialog.value.endsWith(QStringLiteral("Exports/Novel.epub"))) << dialog.value.toStdString();
    const std::vector<std::string> args = converterRun(1);
    ASSERT_EQ(args.size(), 10u);
    EXPECT_TRUE(QString::fromStdString(args[0]).endsWith(QStringLiteral(".html")));
    EXPECT_FALSE(QFileInfo::exists(Q(args[0]))) << "the page is removed after the conversion";
    EXPECT_TRUE(besideTarget(args[1], target)) << args[1];
    const std::vector<std::string> rest(args.begin() + 2, args.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"--authors=Ann Writer", "--publisher=Small Press",
                                              "--book-producer=Quillaro", "--level1-toc=//h:h1[@class='chapter']/@title",
                                              "--max-toc-links=0", "--no-default-epub-cover", "--comments=A \"quoted\"  summary", "--cover=" + cover}));
    EXPECT_EQ(testenv::readFile(Q(target)), QByteArray("book"));
    EXPECT_EQ(folderFiles(QFileInfo(Q(target)).absolutePath()), QStringList{QStringLiteral("Novel.epub")})
        << "the working name became the book";
    EXPECT_TRUE(s.message().contains(Q("ePub Output to  - " + target))) << s.message().toStdString();

    const std::string page = converterFile(1, "page");
    EXPECT_NE(page.find("<HEAD><TITLE>Novel</TITLE>\r\n"), std::string::npos);
    EXPECT_NE(page.find("<h1 align=\"center\">Novel<BR>\r\nBy Ann Writer</H1>\r\n"), std::string::npos);
    EXPECT_NE(page.find("<h1 class=\"chapter\">Opening</h1>"), std::string::npos);
    EXPECT_NE(page.find("go"), std::string::npos);
    EXPECT_EQ(page.find("[B]"), std::string::npos) << "chapter text is converted to HTML";
    EXPECT_EQ(page.find("Never shown"), std::string::npos);
    EXPECT_EQ(page.find("Only in print"), std::string::npos);
    EXPECT_EQ(page.find("</BODY>"), page.rfind("</BODY>"));
    EXPECT_EQ(page.substr(page.size() - 9), "</html>\r\n");
    EXPECT_EQ(s.exportCount(1), 1);
    EXPECT_EQ(s.exportCount(2), 0);
    EXPECT_EQ(s.exportCount(3), 0);
}

TEST(QuickEbookExport, OtherKindsPassNoCoverCommentsOrEpubOption)
{
    struct Case {
        const char* action;
        const char* file;
        const char* caption;
        const char* success;
    };
    const Case cases[] = {
        // The status line shows the message's line break as " - ".
        {"actExportDocumentMobi", "Novel.mobi", "Export to Mobi Single File", "Mobi Output to "},
        {"actExportDocumentKindle", "Novel.azw3", "Export to Kindle Single File", "Kindle eBook Output to "},
        {"actExportDocumentPDF", "Novel.pdf", "Export to PDF Single File", "PDF Output to "},
    };
    int run = 0; // the stand-in numbers its runs across the cases
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        ++run;
        EbookWork s("Summary=Blurb\r\nCover=" + S(testenv::writeFile(QStringLiteral("Media/c.jpg"), "j")) + "\r\n");
        const std::string target = s.target(c.file);
        s.answers.then(1, Q(target));
        s.trigger(c.action);
        EXPECT_EQ(s.answers.asked().back().caption, QLatin1String(c.caption));
        const std::vector<std::string> args = converterRun(run);
        ASSERT_EQ(args.size(), 7u);
        EXPECT_TRUE(besideTarget(args[1], target)) << args[1];
        EXPECT_TRUE(QFileInfo::exists(Q(target)));
        EXPECT_EQ(args[4], "--book-producer=Quillaro");
        EXPECT_EQ(std::vector<std::string>(args.begin() + 5, args.end()), markup::ContentsArguments())
            << "every kind lists the chapters only in its contents";
        EXPECT_TRUE(s.message().contains(Q(c.success + (" - " + target)))) << s.message().toStdString();
        EXPECT_NE(converterFile(run, "page").find("Only in print"), std::string::npos)
            << "the appendix is left out of the EPUB alone";
    }
}

// A run that makes no book, or fails half-way, is reported as a failure and leaves the book of
// the last run as it was, with nothing of its own beside it.
TEST(QuickEbookExport, AFailedConversionKeepsThePreviousBook)
{
    struct Case {
        const char* name;
        QString (*converter)();
        const char* reason; // after the failure, for the book at %1
    };
    const Case cases[] = {
        {"writes nothing", [] { return writeFakeConverter(false); }, "Unable to replace [%1]: the converter made no book"},
        // No known form of message: its exit status and its last line are the reason.
        {"fails half-way", [] { return writeFailingConverter(); },
         "ebook-convert ended with exit status 1: Conversion error: out of memory"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EbookWork s;
        s.w.prefs().Settings.Calibre = S(c.converter());
        const std::string target = s.target("Novel.epub");
        testenv::writeFile(QStringLiteral("Exports/Novel.epub"), "an older book");
        QString shown;
        s.answers.then(1, Q(target)).then(warningBoxShowing(shown));
        s.trigger("actExportDocumentEPUB");
        EXPECT_EQ(testenv::readFile(Q(target)), QByteArray("an older book"));
        EXPECT_EQ(folderFiles(QFileInfo(Q(target)).absolutePath()), QStringList{QStringLiteral("Novel.epub")});
        QString failure = QString::fromUtf8(c.reason);
        failure = QStringLiteral("Failed to export to ePub!") +
                  (failure.isEmpty() ? failure : QLatin1Char('\n') + failure.arg(Q(target)));
        EXPECT_TRUE(s.answers.allAnswered());
        EXPECT_EQ(shown, failure) << "said whole in a box";
        // The batch export through the same routine answers false, not the old book's presence.
        EXPECT_FALSE(s.w.markup().ExportEPUB(target, false, "", 0));
        EXPECT_EQ(testenv::readFile(Q(target)), QByteArray("an older book"));
    }
}

// The window is not frozen while the converter works: a progress window shows its newest line,
// and its Stop ends the run, keeping the previous book.
TEST(QuickEbookExport, ALongConversionShowsProgressAndCanBeStopped)
{
    EbookWork s;
    const QString slow = testenv::writeFile(QStringLiteral("slow/ebook-convert"),
                                            "#!/usr/bin/python3\n"
                                            "import sys, time\n"
                                            "open(sys.argv[2], 'w').write('half')\n"
                                            "print('Parsing chapter 1 of 3', flush=True)\n"
                                            "time.sleep(60)\n"
                                            "open(sys.argv[2], 'w').write('book')\n");
    QFile::setPermissions(slow, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    s.w.prefs().Settings.Calibre = S(slow);
    const std::string target = s.target("Novel.epub");
    testenv::writeFile(QStringLiteral("Exports/Novel.epub"), "an older book");

    QString shownLine;
    bool modal = false;
    QTimer author; // watching the progress window
    QObject::connect(&author, &QTimer::timeout, [&] {
        auto* progress = s.w.findChild<QProgressDialog*>(QStringLiteral("dlgConverterProgress"));
        if (!progress || !progress->isVisible() || !progress->labelText().contains(QStringLiteral("Parsing")))
            return;
        author.stop();
        shownLine = progress->labelText();
        modal = progress->isModal();
        for (QPushButton* b : progress->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Stop"))
                b->click();
    });
    author.start(20);
    QElapsedTimer clock;
    clock.start();
    s.answers.then(1, Q(target));
    s.trigger("actExportDocumentEPUB");

    EXPECT_LT(clock.elapsed(), 30000) << "stopped, not waited for";
    EXPECT_EQ(shownLine, QStringLiteral("Parsing chapter 1 of 3"));
    EXPECT_TRUE(modal) << "no second command while the converter runs";
    EXPECT_EQ(testenv::readFile(Q(target)), QByteArray("an older book"));
    EXPECT_EQ(folderFiles(QFileInfo(Q(target)).absolutePath()), QStringList{QStringLiteral("Novel.epub")});
    EXPECT_TRUE(s.message().contains(Q("Stopped: [" + target + "] was left as it was"))) << s.message().toStdString();
    auto* progress = s.w.findChild<QProgressDialog*>(QStringLiteral("dlgConverterProgress"));
    EXPECT_TRUE(!progress || !progress->isVisible()) << "the progress window is gone";
}

TEST(QuickEbookExport, ConverterChosenWhenNoneIsSetIsStoredBeforeItRuns)
{
    EbookWork s;
    s.w.prefs().Settings.Calibre.clear();
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", testenv::path(QStringLiteral("Media")).toUtf8()); // no converter to be found there
    qputenv("CONVERTER_SNAPSHOT", QByteArray::fromStdString(s.w.prefs().Paths.SettingsFileName));

    // The menu offers the EPUB export only once a converter is known; the command itself asks.
    s.answers.then(0); // the program's choice is cancelled
    s.w.markup().actExportDocumentEPUBExecute();
    EXPECT_EQ(s.answers.asked().size(), 1u) << "cancel ends the command";
    EXPECT_EQ(s.answers.asked()[0].caption, QStringLiteral("Find ebook-convert.exe"));
    EXPECT_TRUE(converterRun(1).empty());

    const std::string target = s.target("Novel.epub");
    s.answers.then(1, s.converter).then(1, Q(target));
    s.w.markup().actExportDocumentEPUBExecute();
    qputenv("PATH", path);
    qunsetenv("CONVERTER_SNAPSHOT");
    EXPECT_EQ(s.w.prefs().Settings.Calibre, S(s.converter));
    EXPECT_NE(converterFile(1, "snap").find("Calibre=" + S(s.converter)), std::string::npos)
        << "the settings file names the converter before it runs";
    EXPECT_TRUE(QFileInfo::exists(Q(target)));
}

TEST(QuickEbookExport, ConverterSetButMissingIsToldBeforeAnythingIsAsked)
{
    EbookWork s;
    s.w.prefs().Settings.Calibre = p(QStringLiteral("nowhere/ebook-convert"));
    s.answers.then(1);
    s.trigger("actExportDocumentPDF");
    ASSERT_EQ(s.answers.asked().size(), 1u);
    EXPECT_TRUE(s.answers.asked()[0].text.contains(QStringLiteral("ebook-convert.exe was not found at [")))
        << s.answers.asked()[0].text.toStdString();

    // The batch worker has no window to ask: it reports and gives false.
    EXPECT_FALSE(s.w.markup().ExportMOBI(s.target("b.mobi"), false, "", 0));
    EXPECT_TRUE(s.message().contains(QStringLiteral("converter was not found")));
}

TEST(EbookPage, TagFilterAndIncludeExcludedChooseTheChapters)
{
    EbookWork s;
    TBigIniFile& doc = *s.w.work().ProjectIni;
    doc.WriteString(chapterId(1), "Tags", "Love");
    doc.WriteString(chapterId(2), "Tags", "Warning, Love");
    const std::string page = s.target("page.html");
    ASSERT_TRUE(s.w.markup().ExportEbookHTML(page, true, "war", 0, 3));
    const std::string html = S(QString::fromUtf8(testenv::readFile(Q(page))));
    EXPECT_EQ(html.find("She said"), std::string::npos);
    EXPECT_NE(html.find("Never shown"), std::string::npos) << "excluded chapters are taken when asked for";
    EXPECT_EQ(html.find("Only in print"), std::string::npos) << "no tags: never passes a tag list";

    ASSERT_TRUE(s.w.markup().ExportEbookHTML(page, false, "", 0, 3));
    const std::string pdf = S(QString::fromUtf8(testenv::readFile(Q(page))));
    EXPECT_NE(pdf.find("Only in print"), std::string::npos) << "its PDF flag is on";
}

// The page the converter reads holds what the writer typed: the author's name and a chapter's title
// expanded into the text read as typed, and a chapter with a subtitle keeps it under its title on
// the page while its "title" names the chapter alone, which the converter lists in the contents.
// The converter gets the author as one name.
TEST(EbookPage, TypedNamesReadAsTypedAndTheContentsTakeTheTitleAlone)
{
    ScriptedAnswerer answers;
    ExportStudio s({{"Lists & \"Quotes\"", {"By #AUTHOR#, in #CHAPTERTITLE#."}, "SubTitle=Part <1> & \"two\"\r\n"},
                    {"Plain", {"Nothing more."}, ""}});
    s.w.prefs().Settings.Calibre = S(writeFakeConverter());
    s.w.prefs().Settings.AutoOpenOnExport = false;
    s.w.work().ProjectIni->WriteString("Properties", "Author", "Ann <Quill> & Co");
    s.w.work().ProjectProperties->Author = "Ann <Quill> & Co";
    answers.then(1, testenv::path(QStringLiteral("Exports/Novel.azw3")));
    s.trigger("actExportDocumentKindle");
    ASSERT_TRUE(answers.allAnswered());

    EXPECT_EQ(converterRun(1).at(2), "--authors=Ann <Quill> && Co");
    const std::string page = converterFile(1, "page");
    EXPECT_NE(page.find("By Ann &lt;Quill&gt; &amp; Co, in Lists &amp; "), std::string::npos) << page;
    EXPECT_NE(page.find("<h1 class=\"chapter\" title=\"Lists &amp; &quot;Quotes&quot;\">Lists &amp; \"Quotes\"\n\r<BR>"
                        "Part &lt;1&gt; &amp; \"two\"</h1>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<h1 class=\"chapter\">Plain</h1>"), std::string::npos) << "no subtitle, no title of its own";
}

// A converter installed on the PATH is used without being named in the settings, so the EPUB
// command is offered beside its three siblings.
TEST(QuickEbookExport, AConverterOnThePathMakesTheEpubCommandAvailable)
{
    EbookWork s;
    s.w.prefs().Settings.Calibre.clear();
    const QByteArray path = qgetenv("PATH");
    QAction* epub = s.w.action(QStringLiteral("actExportDocumentEPUB"));
    qputenv("PATH", testenv::path(QStringLiteral("Media")).toUtf8());
    s.w.tmrUpdateControlsTimer();
    const bool offeredWithout = epub->isEnabled();
    qputenv("PATH", testenv::path(QStringLiteral("converter")).toUtf8());
    s.w.tmrUpdateControlsTimer();
    const bool offeredWith = epub->isEnabled();
    const std::string target = s.target("Novel.epub");
    s.answers.then(1, Q(target));
    epub->trigger();
    qputenv("PATH", path);

    EXPECT_FALSE(offeredWithout);
    EXPECT_TRUE(offeredWith);
    ASSERT_EQ(s.answers.asked().size(), 1u) << "no question for the converter";
    EXPECT_FALSE(converterRun(1).empty());
    EXPECT_TRUE(QFileInfo::exists(Q(target)));
}

// The converter stops as a real one does when the disk is full: its write fails and it prints the
// system's error. The author is told that reason with the failure.
TEST(QuickEbookExport, AConversionStoppedByAFullDiskSaysTheSystemsReason)
{
    EbookWork s;
    const QString converter = testenv::writeFile(QStringLiteral("full/ebook-convert"),
                                                 "#!/usr/bin/python3\n"
                                                 "import sys\n"
                                                 "print('Converting...', flush=True)\n"
                                                 "open(sys.argv[2], 'w').write('book ' * 100000)\n");
    QFile::setPermissions(converter, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    s.w.prefs().Settings.Calibre = S(converter);
    const std::string target = s.target("Novel.epub");
    testenv::writeFile(QStringLiteral("Exports/Novel.epub"), "an older book");
    QString shown;
    s.answers.then(1, Q(target)).then(warningBoxShowing(shown));
    {
        const FileSizeLimit full(64 * 1024);
        s.trigger("actExportDocumentEPUB");
    }
    EXPECT_TRUE(s.answers.allAnswered());
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Failed to export to ePub!\n"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(FileSizeLimit::reason())) << shown.toStdString();
    EXPECT_EQ(testenv::readFile(Q(target)), QByteArray("an older book"));
}

TEST(QuickEbookExport, TheSystemsReasonIsReadFromWhatTheConverterSaid)
{
    const struct {
        const char* said;
        const char* reason;
    } cases[] = {
        {"Traceback (most recent call last):\n  File \"x\"\nOSError: [Errno 28] No space left on device: '/b/x.epub'\n",
         "No space left on device"},
        {"PermissionError: [Errno 13] Permission denied: \"/b\"\r\n", "Permission denied"},
        {"OSError: [Errno 5] Input/output error\n", "Input/output error"},
        {"[Errno 2] No such file or directory: 'a'\nthen [Errno 27] File too large\n", "File too large"},
        {"Conversion error: out of memory\n", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(markup::SystemReasonIn(QString::fromUtf8(c.said)), QString::fromUtf8(c.reason)) << c.said;
}

// Without a reason of the system's, the converter's own last error is its reason: the web engine's
// refusal to run as root, the message of the exception that ended it.
TEST(QuickEbookExport, TheConvertersReasonIsItsLastErrorWhenTheSystemGaveNone)
{
    const struct {
        const char* said;
        const char* reason;
    } cases[] = {
        {"1% Converting input to HTML...\n[15386:15386:1216/101218.728794:ERROR:zygote_host_impl_linux.cc(90)] Running "
         "as root without --no-sandbox is not supported. See https://crbug.com/638180.\n",
         "Running as root without --no-sandbox is not supported. See https://crbug.com/638180."},
        {"Traceback (most recent call last):\n  File \"x\"\ncalibre.ebooks.conversion.ConversionError: No chapters found\r\n",
         "No chapters found"},
        {"ValueError: bad cover\nNotADirectoryError: [Errno 20] Not a directory: '/b/f/a.epub'\n", "Not a directory"},
        {"[1:1:0101/000000.000000:WARNING:gpu.cc(1)] no GPU\n50% Rendering...\n", ""},
        {"Conversion error: out of memory\n", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(markup::ConverterReasonIn(QString::fromUtf8(c.said)), QString::fromUtf8(c.reason)) << c.said;
}

// A converter that fails in words of its own, in no form the reasons above are read from, is still
// said in them: its exit status (or that it crashed) and the last line it wrote.
TEST(QuickEbookExport, AFailureInNoKnownFormSaysTheExitStatusAndTheLastLine)
{
    const struct {
        const char* said;
        int exitCode;
        bool crashed;
        const char* reason;
    } cases[] = {
        {"Reading the book...\nThe cover picture cannot be opened\n\n", 1, false,
         "ebook-convert ended with exit status 1: The cover picture cannot be opened"},
        {"half\r\n  last words  \r\n", 3, false, "ebook-convert ended with exit status 3: last words"},
        {"", 2, false, "ebook-convert ended with exit status 2 and wrote nothing"},
        {"50% Rendering...\n", 0, true, "ebook-convert crashed: 50% Rendering..."},
        // A known form still wins.
        {"OSError: [Errno 28] No space left on device: 'x'\nbye\n", 1, false, "No space left on device"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(markup::ConverterFailureIn(QStringLiteral("/usr/bin/ebook-convert"), QString::fromUtf8(c.said),
                                             c.exitCode, c.crashed),
                  QString::fromUtf8(c.reason))
            << c.said;
}

// The real converter, given a page that is not there, ends with exit status 1 and a line of its
// own in no form the reasons are read from: that line is the reason.
TEST(QuickEbookExport, TheRealConverterFailingInItsOwnWordsIsSaidInThem)
{
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("ebook-convert"));
    if (converter.isEmpty())
        GTEST_SKIP() << "ebook-convert (Debian package calibre) is not installed; `make test` installs it";
    const QString page = testenv::path(QStringLiteral("gone/page.html"));
    markup::TConverterProcess run;
    QString said;
    ASSERT_TRUE(run.run(converter, {page, testenv::path(QStringLiteral("book.epub"))},
                        [&said](const QString& lines) { said += lines + QLatin1Char('\n'); }));
    ASSERT_FALSE(run.succeeded());
    EXPECT_EQ(markup::ConverterReasonIn(said), QString()) << S(said);
    EXPECT_EQ(markup::ConverterFailureIn(converter, said, run.exitCode(), run.crashed()),
              QStringLiteral("ebook-convert ended with exit status 1: Cannot read from ") + page)
        << S(said);
}
