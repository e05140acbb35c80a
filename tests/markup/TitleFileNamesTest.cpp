// Every export that names one file per chapter after its title writes inside the chosen folder:
// chapter titles come from imported and shared files.
#include "ExportsTestSupport.h"

#include "markup/MarkupFront.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Runs the file-per-chapter exports on titles that hold a path climb, a slash and a leading dot,
// and checks that each becomes a plain name in the chosen folder. That folder lies two levels down
// in a tree made for each command, so a climbing title would land where the test can look. The
// tree and a file in the way are made before the trigger; afterwards all three levels are listed.
const std::vector<TestChapter> kHostileTitles = {
    {"../../Escape", {"One."}, ""},
    {"Notes/Plot", {"Two."}, ""},
    {".hidden", {"Three."}, ""},
};

// Without QDir::Hidden a file named ".hidden.txt" would go unseen on systems that hide dot files.
// Folders are not listed, so "Mid" does not count among the files of the top folder.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(TitleFileNames, MultiFileExportsStayInTheChosenFolder)
{
    const struct {
        const char* action;
        const char* extension;
        bool asksForTagFile;
    } commands[] = {
        {"actExportDocumentRawMulti", ".txt", false},      {"actExportWordCompatRawDocument", ".txt", false},
        {"actExportDocumentDirectTXT", ".txt", false},     {"actExportDocumentTXTMulti", ".txt", false},
        {"actExportDocumentHTMLMulti", ".html", false},    {"actExportDocumentCustomTagMuli", ".xml", true},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.action);
        const QString top = testenv::path(QStringLiteral("Top-") + QLatin1String(c.action));
        const QString out = top + QStringLiteral("/Mid/Out");
        QDir().mkpath(out);
        // What "../../Escape" names from the chosen folder, and a file of the author's there.
        const QString victim = top + QStringLiteral("/Escape") + QLatin1String(c.extension);
        testenv::writeFile(QStringLiteral("Top-") + QLatin1String(c.action) + QStringLiteral("/Escape") +
                               QLatin1String(c.extension),
                           "the author's own file");

        ScriptedAnswerer answers;
        ExportStudio s(kHostileTitles);
        s.w.prefs().Settings.AutoOpenOnExport = false;
        if (c.asksForTagFile)
            answers.then(1, testenv::fixture(QStringLiteral("markup/export.qlctf")));
        answers.then(1, out);
        s.trigger(c.action);
        EXPECT_TRUE(answers.allAnswered());

        const QString ext = QLatin1String(c.extension);
        // Separators and leading dots are dropped: "../../Escape" gives "Escape" and "Notes/Plot"
        // gives "NotesPlot". Sorting by name puts capitals first, so "hidden" comes last.
        EXPECT_EQ(filesIn(out), (QStringList{QStringLiteral("Escape") + ext, QStringLiteral("NotesPlot") + ext,
                                             QStringLiteral("hidden") + ext}));
        EXPECT_EQ(testenv::readFile(victim), QByteArray("the author's own file"));
        EXPECT_EQ(filesIn(top), QStringList{QStringLiteral("Escape") + ext});
        EXPECT_TRUE(filesIn(top + QStringLiteral("/Mid")).isEmpty());
    }
}
