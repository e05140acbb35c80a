// Exports through a custom tag file, run as menu commands on a work of three chapters.
#include "markup/MarkupFront.h"

#include "ExportWorkSupport.h"
#include "MarkupTestSupport.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "harness/SmallDisk.h"

#include <QFileInfo>

#include <cstring>
#include <optional>

namespace {

QString fixturePath(const char* name) { return testenv::fixture(QStringLiteral("markup/") + QLatin1String(name)); }
std::string read(const QString& relative) { return testenv::readFile(testenv::path(relative)).toStdString(); }

TEST(CustomTagExport, WholeDocumentMatchesGoldenAndSkipsUnexportedChapters)
{
    ExportWork s;
    s.doc().WriteBool(s.guid(2), "ExportChapter", false);
    // Flags the commands ignore: a chapter kept out of other exports still goes in.
    s.doc().WriteBool(s.guid(1), "ExportWhen_All", false);
    // The selection supplies the chapter named in header and footer but does not narrow the
    // export: chapter 0 is stamped as well.
    s.select(1);
    // The tag file is asked for first, then the target. The target has no extension, so "Out/book"
    // becomes "Out/book.xml" from the tag file's default.
    s.answers.then(1, fixturePath("export.qlctf")).then(1, testenv::path(QStringLiteral("Out/book")));
    QDir().mkpath(testenv::path(QStringLiteral("Out")));
    s.trigger("actExportDocumentCustomTagSingle");

    EXPECT_EQ(read(QStringLiteral("Out/book.xml")), ReadFixture("export-document.xml"))
        << "header and footer name the selected chapter; the default extension is added";
    EXPECT_EQ(s.exportCount(0), 1);
    EXPECT_EQ(s.exportCount(1), 1);
    EXPECT_EQ(s.exportCount(2), 0);
    EXPECT_EQ(s.w.work().LastCTFile, S(fixturePath("export.qlctf")));
    // The work remembers the folder of the target, with its closing slash, and not the file name.
    EXPECT_EQ(s.w.work().ProjectExportDir, S(testenv::path(QStringLiteral("Out/"))));
    const auto& asked = s.answers.asked();
    // Stops the test here if too few dialogs came, since the next line indexes two back from the
    // end.
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[asked.size() - 2].caption, QStringLiteral("Select Custom Tag Filename..."));
    EXPECT_EQ(asked.back().caption, QStringLiteral("Export to Single File (Custom Tags)"));
}

TEST(CustomTagExport, CurrentChapterIsWrittenOnceAndStampedOnce)
{
    ExportWork s;
    // The same mark that kept this chapter out of the whole-document export above; exporting the
    // current chapter goes by the selection alone.
    s.doc().WriteBool(s.guid(2), "ExportChapter", false);
    s.select(2);
    s.answers.then(1, fixturePath("export.qlctf")).then(1, testenv::path(QStringLiteral("night.xml")));
    s.trigger("actExportCurrentCustomTag");

    // The whole file is compared, so a header, body or footer written twice would show.
    EXPECT_EQ(read(QStringLiteral("night.xml")),
              "<book>\r\n<!-- Dusk -->\r\n<body>\r\n<p>Night falls</p>\r\n\r\n</body></book>\r\n");
    EXPECT_EQ(s.exportCount(0), 0);
    EXPECT_EQ(s.exportCount(2), 1) << "its own export mark does not matter here";
}

TEST(CustomTagExport, MultipleFilesEachNameTheirOwnChapter)
{
    ExportWork s;
    s.select(0);
    // The second answer is a folder here, and the file names come from the chapter titles: "Dawn"
    // gives "Many/Dawn.xml".
    s.answers.then(1, fixturePath("export.qlctf")).then(1, testenv::path(QStringLiteral("Many")));
    QDir().mkpath(testenv::path(QStringLiteral("Many")));
    s.trigger("actExportDocumentCustomTagMuli");

    for (const char* title : {"Chapter 01", "Dawn", "Dusk"}) {
        const std::string text = read(QStringLiteral("Many/") + QLatin1String(title) + QStringLiteral(".xml"));
        // rfind with start 0 can match at the very beginning alone, so this reads as "starts
        // with". The title inside the header must be the file's own chapter, not the selected one.
        EXPECT_EQ(text.rfind(std::string("<book>\r\n<!-- ") + title + " -->\r\n<body>\r\n", 0), 0u) << text;
        EXPECT_NE(text.find("</body></book>\r\n"), std::string::npos) << title;
    }
    EXPECT_TRUE(s.w.mainStatus().panelText(TMainStatus::PanelMessage).contains(QStringLiteral("Exported (3) Files to - ")));
}

TEST(CustomTagExport, NoTagFileChosenWarnsAndWritesNothing)
{
    ExportWork s;
    // The 0 cancels the choice of tag file and the 1 closes the warning. No answer is queued for a
    // target, because the command must stop before asking for one.
    s.answers.then(0, QString()).then(1);
    s.trigger("actExportDocumentCustomTagSingle");
    EXPECT_TRUE(s.answers.texts().join(QLatin1Char('|')).contains(QStringLiteral("Must supply a custom tag filename to continue!")));
    EXPECT_EQ(s.exportCount(0), 0);
    EXPECT_TRUE(s.answers.allAnswered());
}

TEST(CustomTagExport, BatchWorkerFiltersByTagAndTakesTheTagFileExtension)
{
    ExportWork s;
    // The tags are a comma-separated list. The filter "calm" used below matches the entry "Calm",
    // so case does not count.
    s.doc().WriteString(s.guid(1), "Tags", "Morning, Calm");
    s.doc().WriteString(s.guid(2), "Tags", "night");
    s.doc().WriteBool(s.guid(2), "Export_ForceRaw", true);
    // The target ends in .ctf on purpose: the worker swaps that for the tag file's extension, so
    // the text lands in book.xml and book.ctf never appears.
    const std::string target = p(QStringLiteral("book.ctf"));

    // The worker is called directly and takes both file names as arguments, so no dialog answers
    // are queued.
    ASSERT_TRUE(s.w.markup().ExportDocumentCustomTags(target, S(fixturePath("export.qlctf")), false, "calm", 0));
    EXPECT_FALSE(QFileInfo::exists(Q(target)));
    EXPECT_EQ(read(QStringLiteral("book.xml")), "<p><i>Quiet</i> morning</p>\r\n<p>Second line</p>\r\n\r\n* * *\r\n")
        << "no header or footer, only the chapter carrying the tag, then the chapter break";

    // An empty filter lets every tag through. The same book.xml is written again, now with the raw
    // chapter in it.
    ASSERT_TRUE(s.w.markup().ExportDocumentCustomTags(target, S(fixturePath("export.qlctf")), false, "", 0));
    EXPECT_NE(read(QStringLiteral("book.xml")).find("Night falls\r\n"), std::string::npos) << "raw chapter unconverted";

    // A tag file that cannot be loaded makes the worker return false.
    EXPECT_FALSE(s.w.markup().ExportDocumentCustomTags(target, p(QStringLiteral("missing.qlctf")), false, "", 0));
    EXPECT_FALSE(QFileInfo::exists(Q(target)));
}

} // namespace

// However much of the export fits on the disk (none, or part of a long one), the writer is told
// the system's reason.
TEST(CustomTagExport, AFileThatCannotBeWrittenIsReportedWithTheSystemsReason)
{
    struct Case {
        const char* what;
        const char* target;
        qint64 room; // of a small disk holding the folder "Out"; 0: the disk as it is
    };
    // A plain file standing where the target's folder should be, so the system refuses the path
    // with ENOTDIR.
    testenv::writeFile(QStringLiteral("plainfile"), "x");
    const Case cases[] = {
        {"a full disk", "Out/book.xml", 100},
        {"a disk with 20 KB left", "Out/book.xml", 20 * 1024},
        {"a disk with 100 KB left", "Out/book.xml", 100 * 1024},
        {"a folder that is a file", "plainfile/book.xml", 0},
    };
    // The 3000 lines come to about 185 KB, more than the largest small disk of 100 KB. So each of
    // the three disk cases runs out of room, at different points of the write.
    std::string longChapter;
    for (int i = 0; i < 3000; ++i)
        longChapter += "Line " + std::to_string(i) + " of a chapter long enough to fill the disk part way.\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new work for each case, so the dialogs asked and the answers left over are those of
        // this case alone.
        ExportWork s;
        s.select(1);
        s.setText(1, longChapter);
        // Empty for the case that needs no small disk. Otherwise the disk lasts until the end of
        // this round, so the checks below still read from it.
        std::optional<SmallDisk> disk;
        if (c.room > 0)
            disk.emplace(testenv::path(QStringLiteral("Out")), c.room);
        // Written after the small disk is set up, so the older export lies on that disk and takes
        // part of its room. It must survive the failed export unchanged.
        testenv::writeFile(QStringLiteral("Out/book.xml"), "an older export");
        // The tag file, the target, then the box that says the failure whole.
        s.answers.then(1, fixturePath("export.qlctf")).then(1, testenv::path(QLatin1String(c.target))).then(1);
        s.trigger("actExportDocumentCustomTagSingle");
        // The expected reason comes from the disk helper or from the C library's text for ENOTDIR,
        // so the test does not fix a wording that differs between systems.
        const QString reason = disk ? disk->reason() : QString::fromLocal8Bit(std::strerror(ENOTDIR));
        ASSERT_TRUE(s.answers.allAnswered());
        const QString message = s.answers.asked().back().text;
        EXPECT_TRUE(message.contains(QStringLiteral("Unable to write - ") + testenv::path(QLatin1String(c.target))))
            << message.toStdString();
        EXPECT_TRUE(message.contains(reason)) << message.toStdString();
        EXPECT_EQ(read(QStringLiteral("Out/book.xml")), "an older export");
    }
}
