// The whole-work exports run on the open work alone: the work is loaded from its file into a
// TOpenWork, its chapter rows are made from its chapter list, and no window exists. What they
// write is what the window's commands write for the same work (the golden files of
// DocumentExportsTest).
#include "markup/WorkExports.h"

#include "core/Settings.h"
#include "core/uBigIni.h"
#include "markup/ExportWork.h"
#include "MarkupTestSupport.h"
#include "platform/Str.h"
#include "projects/PropertyDefaults.h"
#include "projects/ProjectRows.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"
#include "work/ProjectProperties.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kStart = "{00000000-0000-0000-0000-000000000001}";
const char* const kLeftOut = "{00000000-0000-0000-0000-000000000002}";
const char* const kEnd = "{00000000-0000-0000-0000-000000000003}";

// "Works/Moor House.quil" opened as the program opens a work: its document, its chapter texts and
// its properties over the built-in settings, and one chapter row per entry of its chapter list.
struct OpenedWork {
    TSettings settings = DefaultSettings(TSettingsContext{});
    TOpenWork work;
    TChapterRows rows;
    std::vector<int> progress;
    std::vector<std::string> warnings;

    OpenedWork()
    {
        const QString file = testenv::writeFile(QStringLiteral("Works/Moor House.quil"),
                                                QByteArray::fromStdString(ReadFixture("export-work.quil")));
        rows = OpenWorkDocument(work, file);
        LoadProjectProperties(work.ProjectIni.get(), work.ProjectFileName, PropertyDefaultsFrom(settings, "", ""),
                              *work.ProjectProperties, [this](const std::string& m) { warnings.push_back(m); });
        rows.front().Selected = true;
    }
    markup::TExportWork exportWork()
    {
        markup::TExportWork w{work, settings};
        w.Progress = [this](int row) { progress.push_back(row); };
        w.Warn = [this](const std::string& m) { warnings.push_back(m); };
        return w;
    }
    // The work's file as the export left it on disk.
    int exportCount(const char* guid) const
    {
        return TBigIniFile(work.ProjectFileName).ReadInteger(guid, "ExportCount", 0);
    }
};

std::string out(const QString& name) { return testenv::readFile(testenv::path(name)).toStdString(); }

} // namespace

TEST(WorkExports, WriteWhatTheWindowsCommandsWriteWithoutAWindow)
{
    using Export = std::function<bool(const markup::TExportWork&, const TChapterRows&, const std::string&)>;
    struct Case {
        const char* name;
        Export run;
        const char* target;                                        // a folder ends with "/"
        std::vector<std::pair<const char*, const char*>> written; // file in the target, golden file
        int endStamps;                                             // "The End" takes part in some kinds only
    };
    const std::vector<Case> cases = {
        {"one HTML page",
         [](const auto& w, const auto& rows, const auto& t) { return markup::ExportWorkHtml(w, rows, t, false, "", 0); },
         "Out/Moor House.html", {{"", "export-single.html"}}, 1},
        {"an HTML page per chapter",
         [](const auto& w, const auto& rows, const auto& t) { return markup::ExportWorkHtmlPages(w, rows, t, false, "", 0); },
         "Pages/", {{"The Start.html", "export-multi-start.html"}, {"The End.html", "export-multi-end.html"}}, 1},
        {"one text file",
         [](const auto& w, const auto& rows, const auto& t) { return markup::ExportWorkText(w, rows, t, false, "", 0); },
         "Out/Moor House.txt", {{"", "export-single.txt"}}, 0},
        {"a text file per chapter",
         [](const auto& w, const auto& rows, const auto& t) { return markup::ExportWorkTextFiles(w, rows, t, false, "", 0); },
         "Texts/", {{"The Start.txt", "export-multi-start.txt"}, {"The End.txt", "export-multi-end.txt"}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenedWork o;
        const QString target = testenv::path(QLatin1String(c.target));
        QDir().mkpath(QFileInfo(target).absolutePath());
        const std::string targetName = S(target) + (std::string(c.target).back() == '/' ? "/" : "");
        ASSERT_TRUE(c.run(o.exportWork(), o.rows, targetName));
        // No window took part: not even one was made on the way.
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
        for (const auto& [file, golden] : c.written)
            EXPECT_EQ(out(QLatin1String(c.target) + QLatin1String(file)), ReadFixture(golden)) << file;
        // The chapters written are stamped in the work's file, in one write at the end.
        EXPECT_EQ(o.exportCount(kStart), 1);
        EXPECT_EQ(o.exportCount(kLeftOut), 0);
        EXPECT_EQ(o.exportCount(kEnd), c.endStamps);
        EXPECT_EQ(o.progress, (std::vector<int>{0, 1, 2}));
        EXPECT_TRUE(o.warnings.empty());
    }
}

TEST(WorkExports, OneHtmlPageNeedsASelectedRowAndWritesNothingWithout)
{
    OpenedWork o;
    o.rows.front().Selected = false;
    const std::string target = S(testenv::path(QStringLiteral("page.html")));
    EXPECT_FALSE(markup::ExportWorkHtml(o.exportWork(), o.rows, target, false, "", 0));
    EXPECT_EQ(o.warnings, std::vector<std::string>{"Please Select A Chapter First!"});
    EXPECT_FALSE(QFileInfo::exists(Q(target)));
    EXPECT_EQ(o.exportCount(kStart), 0);
}

// What the writer typed as a title, a subtitle, the work's title or its author reaches each page
// as text: "&" and "<" are letters there, not markup.
TEST(WorkExports, TypedTitlesAndNamesAreWrittenAsText)
{
    struct Case {
        const char* name;
        std::function<bool(const markup::TExportWork&, const TChapterRows&, const std::string&)> run;
        const char* target; // a folder ends with "/"
        std::vector<const char*> expected;
    };
    const std::vector<Case> cases = {
        {"one HTML page",
         [](const auto& w, const auto& rows, const auto& t) { return markup::ExportWorkHtml(w, rows, t, false, "", 0); },
         "page.html",
         {"<TITLE>Salt &amp; &lt;Stone&gt;</TITLE>",
          "<h1 class=\"chapter\">The Ledger &amp; the &lt;Name&gt;\n\r<BR>Part &lt;Two&gt;</h1>"}},
        {"an HTML page per chapter",
         [](const auto& w, const auto& rows, const auto& t) { return markup::ExportWorkHtmlPages(w, rows, t, false, "", 0); },
         "Pages/",
         {"<TITLE>Salt &amp; &lt;Stone&gt;</TITLE>", "<h1 align=\"center\">Salt &amp; &lt;Stone&gt;<BR>",
          "By Ann &amp; &lt;Co&gt;</H1>", "<h1 class=\"chapter\">The Ledger &amp; the &lt;Name&gt;</h1>"}},
        {"the chapter as a page",
         [](const auto& w, const auto& rows, const auto& t) { return markup::ExportChapterHtml(w, rows.front(), t, "", 0); },
         "chapter.html", {"<h1 class=\"chapter\">The Ledger &amp; the &lt;Name&gt;\n\rPart &lt;Two&gt;</h1>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenedWork o;
        TBigIniFile& doc = *o.work.ProjectIni;
        doc.WriteString("Properties", "Title", "Salt & <Stone>");
        doc.WriteString("Properties", "Author", "Ann & <Co>");
        doc.WriteString(kStart, "Title", "The Ledger & the <Name>");
        doc.WriteString(kStart, "SubTitle", "Part <Two>");
        const QString target = testenv::path(QLatin1String(c.target));
        QDir().mkpath(QFileInfo(target).absolutePath());
        const bool folder = std::string(c.target).back() == '/';
        ASSERT_TRUE(c.run(o.exportWork(), o.rows, S(target) + (folder ? "/" : "")));
        QString written;
        if (folder) {
            for (const QString& f : QDir(target).entryList(QDir::Files))
                if (f.startsWith(QStringLiteral("The Ledger")))
                    written = QString::fromUtf8(testenv::readFile(target + QLatin1Char('/') + f));
        } else {
            written = QString::fromUtf8(testenv::readFile(target));
        }
        for (const char* line : c.expected)
            EXPECT_TRUE(written.contains(QString::fromUtf8(line))) << line << "\n" << written.toStdString();
        EXPECT_FALSE(written.contains(QStringLiteral("<Name>")) || written.contains(QStringLiteral("<Stone>")) ||
                     written.contains(QStringLiteral("<Two>")))
            << written.toStdString();
    }
}
