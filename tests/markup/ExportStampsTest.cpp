// An export of the whole work leaves its stamps on every chapter it takes and writes the work's
// file once for all of them, whatever the number of chapters.
#include "markup/MarkupFront.h"

#include "ExportWorkSupport.h"
#include "platform/WholeWrites.h"
#include "window/uMain.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString fixturePath(const char* name) { return testenv::fixture(QStringLiteral("markup/") + QLatin1String(name)); }

TEST(ExportStamps, EveryWholeWorkExportWritesTheWorksFileOnce)
{
    struct Export {
        const char* action;
        bool asksForTagFile;
        const char* target; // under the test folder; a folder for a command that writes many files
        bool asksForCompileDocument; // the page offers its maker's compile tool a document: No
    };
    const Export exports[] = {
        {"actExportDocumentCTD", false, "Out/book.ctd", false},
        {"actExportDocumentHTMLSingle", false, "Out/book.html", true},
        {"actExportDocumentCustomTagSingle", true, "Out/book.xml", false},
        {"actExportDocumentCustomTagMuli", true, "Many", false},
    };
    ExportWork s;
    for (int i = 0; i < 12; ++i)
        s.addChapter("Chapter " + std::to_string(i + 2));
    const int chapters = s.w.ui.lvProject->topLevelItemCount();
    ASSERT_EQ(chapters, 15);
    // Each chapter's creation date is set by the first export that reads it.
    for (int i = 0; i < chapters; ++i)
        s.setText(i, "Words of chapter " + std::to_string(i) + " made #CHAPTERCREATEDATE#.\n");
    s.w.work().SetModified(true);
    s.trigger("actFileSave");
    s.select(0);
    QDir().mkpath(testenv::path(QStringLiteral("Out")));
    QDir().mkpath(testenv::path(QStringLiteral("Many")));
    const QString workFile = QFileInfo(Q(s.w.work().ProjectFileName)).absoluteFilePath();
    int made = 0;
    for (const Export& e : exports) {
        SCOPED_TRACE(e.action);
        if (e.asksForTagFile)
            s.answers.then(1, fixturePath("export.qlctf"));
        s.answers.then(1, testenv::path(QLatin1String(e.target)));
        if (e.asksForCompileDocument)
            s.answers.then(7);
        int writes = 0;
        platform::watchWholeWrites([&](const QString& written) {
            if (QFileInfo(written).absoluteFilePath() == workFile)
                ++writes;
        });
        s.trigger(e.action);
        platform::watchWholeWrites({});
        EXPECT_TRUE(s.answers.allAnswered());
        ++made;

        EXPECT_EQ(writes, 1);
        // The file on disk holds every chapter's stamps.
        const TBigIniFile onDisk(S(workFile));
        for (int i = 0; i < chapters; ++i) {
            EXPECT_EQ(onDisk.ReadInteger(s.guid(i), "ExportCount", 0), made) << "chapter " << i;
            EXPECT_FALSE(onDisk.ReadString(s.guid(i), "DateLastExported", "").empty()) << "chapter " << i;
            EXPECT_FALSE(onDisk.ReadString(s.guid(i), "DateCreated", "").empty()) << "chapter " << i;
        }
    }
}

} // namespace
