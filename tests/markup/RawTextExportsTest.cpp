// The raw, Word-compatible and obscured text exports run on the open work alone: the work is read
// from its file into a TOpenWork, its chapter rows made from its chapter list, and no window exists.
// What they write is what the window's commands write for the same work (the golden files of
// TextExportsTest).
#include "markup/RawTextExports.h"

#include "core/uBigIni.h"
#include "markup/PlainTextExports.h"
#include "MarkupTestSupport.h"
#include "platform/Str.h"
#include "projects/ProjectRows.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kOpening = "{00000000-0000-0000-0000-000000000001}";
const char* const kCut = "{00000000-0000-0000-0000-000000000002}";

// "Works/Novel.quil" of two chapters, the second not marked for export, opened as the program opens it.
struct TwoChapterWork {
    TOpenWork work;
    TChapterRows rows;
    std::vector<int> progress;
    std::vector<std::string> warnings;

    TwoChapterWork()
    {
        const std::string text = std::string("[Properties]\r\nTitle=Novel\r\nAuthor=Ann Writer\r\n[ChapterList]\r\nCount=2\r\n1=") +
                                 kOpening + "\r\n2=" + kCut + "\r\n[" + kOpening + "]\r\nTitle=Opening\r\n[" + kOpening +
                                 "_Content]\r\nCount=2\r\n1=[b]Hello[/b], World! 42\r\n2=Caf\u00e9 [I]au lait[/i] [EM]x[/EM] [u]y[/U]\r\n[" +
                                 kCut + "]\r\nTitle=Cut Scene\r\nExportChapter=0\r\n[" + kCut +
                                 "_Content]\r\nCount=1\r\n1=Never shown.\r\n";
        const QString file = testenv::writeFile(QStringLiteral("Works/Novel.quil"), QByteArray::fromStdString(text));
        rows = OpenWorkDocument(work, file);
    }
    markup::TRawTextProgress reports()
    {
        return {[this](int row) { progress.push_back(row); }, [this](const std::string& m) { warnings.push_back(m); }};
    }
    // The work's file as the export left it on disk.
    int exportCount(const char* guid) const { return TBigIniFile(work.ProjectFileName).ReadInteger(guid, "ExportCount", 0); }
};

std::string out(const QString& name) { return testenv::readFile(testenv::path(name)).toStdString(); }

} // namespace

TEST(RawTextExports, WriteWhatTheWindowsCommandsWriteWithoutAWindow)
{
    const std::string rawOpening = "[b]Hello[/b], World! 42\r\nCaf\u00e9 [I]au lait[/i] [EM]x[/EM] [u]y[/U]\r\n";
    struct Case {
        const char* name;
        // Runs the export into the folder "Out/" and gives the file written and its text.
        std::function<std::pair<QString, std::string>(TwoChapterWork&, const std::string& folder)> run;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"raw files",
         [](TwoChapterWork& o, const std::string& folder) {
             const markup::TRawFilesWritten done = markup::ExportRawChapterFiles(
                 o.work, o.rows, folder, markup::TRawFileNames::ChapterTitle, false, o.reports());
             EXPECT_EQ(done.Written, 2);
             EXPECT_EQ(done.Failure, "");
             return std::pair{QStringLiteral("Out/Opening.txt"), out(QStringLiteral("Out/Opening.txt"))};
         },
         rawOpening},
        {"Word-compatible raw files",
         [](TwoChapterWork& o, const std::string& folder) {
             const markup::TRawFilesWritten done = markup::ExportRawChapterFiles(
                 o.work, o.rows, folder, markup::TRawFileNames::ChapterTitle, true, o.reports());
             EXPECT_EQ(done.Written, 2);
             EXPECT_EQ(done.Failure, "");
             return std::pair{QStringLiteral("Out/Opening.txt"), out(QStringLiteral("Out/Opening.txt"))};
         },
         ReadFixture("raw-wordcompat.txt")},
        {"obscured text of the whole work",
         [](TwoChapterWork& o, const std::string&) {
             // Both questions answered no: the gathered text obscured as it stands.
             return std::pair{QStringLiteral("-"), markup::ObscureText(markup::GatherWorkRawText(o.work, o.rows, o.reports()))};
         },
         ReadFixture("raw-obscured.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoChapterWork o;
        const QString folder = testenv::path(QStringLiteral("Out"));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const auto [file, text] = c.run(o, S(folder) + "/");
        // No window took part: not even one was made on the way.
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
        EXPECT_EQ(text, c.expected) << S(file);
        // Every chapter, excluded or not, is stamped in the work's file, in one write at the end.
        EXPECT_EQ(o.exportCount(kOpening), 1);
        EXPECT_EQ(o.exportCount(kCut), 1);
        EXPECT_EQ(o.progress, (std::vector<int>{0, 1}));
        EXPECT_TRUE(o.warnings.empty());
    }
}

TEST(RawTextExports, RowTitlesNameTheFilesAndAnUnwritableFileStopsTheExport)
{
    TwoChapterWork o;
    o.work.ProjectIni->WriteString(kOpening, "Title", "Renamed");
    o.rows[0].Title = "Shown Title";
    const QString folder = testenv::path(QStringLiteral("Rows"));
    QDir().mkpath(folder);
    markup::ExportRawChapterFiles(o.work, o.rows, S(folder) + "/", markup::TRawFileNames::RowTitle, false, o.reports());
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Shown Title.txt")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Renamed.txt")));

    // The file that could not be written is the failure, with the system's reason; it counts as
    // no file written, and its chapter is not stamped as exported.
    TwoChapterWork missing;
    const std::string nowhere = S(testenv::path(QStringLiteral("No Such Folder"))) + "/";
    const markup::TRawFilesWritten done = markup::ExportRawChapterFiles(
        missing.work, missing.rows, nowhere, markup::TRawFileNames::ChapterTitle, false, missing.reports());
    EXPECT_EQ(done.Written, 0);
    EXPECT_EQ(done.Failure, "Unable to write [" + nowhere + "Opening.txt]!\n" + std::strerror(ENOENT));
    EXPECT_TRUE(missing.warnings.empty());
    EXPECT_EQ(missing.progress, std::vector<int>{0});
    EXPECT_EQ(missing.exportCount(kOpening), 0);
    EXPECT_EQ(missing.exportCount(kCut), 0);
}
