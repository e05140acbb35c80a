/*
 * Checks the registry window, which lists works from a document and acts on the project files they
 * point to. makeRegistry writes both kinds of file, a test loads the document into a window of its
 * own, selects rows and triggers a command whose questions are answered from a prepared script.
 * Results are read from the rows, the status panels and the files on disk. Report building and
 * backup naming are also tested as plain functions, without a window. Opening a work goes through
 * a replaceable callback, so nothing is launched.
 */
#include "tools/uRegTool.h"

#include "core/uBigIni.h"
#include "harness/HeaderClicks.h"
#include "projects/ProjectsTestSupport.h"
#include "tools/RegistryReports.h"
#include "tools/ToolsFront.h"
#include "tools/ToolDocumentCopies.h"
#include "tools/ToolWindows.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTextBrowser>
#include <QTreeWidget>

namespace {

// A registry of works; each work's file is made when its stage is given, else left missing.
struct Work {
    const char* guid;
    const char* title;
    int stage; // -1: the file does not exist
};

// Supplies the registry document and the helpers; unlike the document, the window is made in the
// test body, after the files it reads have been written.
class RegistryWindowTest : public ::testing::Test {
protected:
    Studio s;
    std::string doc = p(QStringLiteral("Registry.qlrDOC"));

    // The path is derived from the title, so two works with the same title would share one file.
    std::string workFile(const Work& w) { return p(QStringLiteral("Works/%1.quil").arg(QLatin1String(w.title))); }

    // Writes into the document at doc without emptying it first, so a second call overwrites the
    // listed works and leaves other sections alone. A negative stage skips the project file but
    // does not remove one made earlier.
    void makeRegistry(const std::vector<Work>& works)
    {
        TBigIniFile reg(doc);
        TStrings guids;
        for (const Work& w : works) {
            guids.push_back(w.guid);
            reg.WriteString(w.guid, "Title", w.title);
            reg.WriteString(w.guid, "Author", "Jane Quill");
            reg.WriteString(w.guid, "Filename", workFile(w));
            if (w.stage >= 0) {
                TBigIniFile project(workFile(w));
                project.WriteInteger("Properties", "Status", w.stage);
                // Writes the project out at once; the window opens the same path later by its own
                // means.
                project.UpdateFile();
            }
        }
        // The GUIDs were gathered in the order of the vector, which therefore becomes the order of
        // the rows after loading.
        reg.WriteNumberedList("Contents", guids);
        reg.UpdateFile();
    }
    TStrings contents() const
    {
        TStrings list;
        TBigIniFile(doc).ReadNumberedList("Contents", list);
        return list;
    }
    static QStringList rowGuids(const TfrmRegistry& w)
    {
        QStringList g;
        for (int i = 0; i < w.lvRegistry->topLevelItemCount(); ++i)
            g << w.lvRegistry->topLevelItem(i)->text(0);
        return g;
    }
    static void select(TfrmRegistry& w, std::initializer_list<int> rows)
    {
        w.lvRegistry->clearSelection();
        for (int r : rows)
            w.lvRegistry->topLevelItem(r)->setSelected(true);
    }
};

// Two works share stage 1, one has stage 5 and one has no file, which is enough to tell counting,
// missing files and mixed selections apart.
const std::vector<Work> kFour = {{"{A}", "Alpha", 1}, {"{B}", "Beta", 1}, {"{C}", "Gamma", 5}, {"{D}", "Delta", -1}};

TEST_F(RegistryWindowTest, LoadShowsEveryWorkAndReloadListsEachOnce)
{
    makeRegistry(kFour);
    TfrmRegistry w(s.w.tools().windowLinks());
    w.LoadRegistry(doc);
    ASSERT_EQ(rowGuids(w), (QStringList{"{A}", "{B}", "{C}", "{D}"}));
    // No notes key was written for the works, so the column shows its stand-by text.
    EXPECT_EQ(w.lvRegistry->topLevelItem(0)->text(5), QStringLiteral("!No Notes!"));

    ScriptedAnswerer answers;
    // Each reload asks for confirmation, so two answers are needed. Reloading twice would show
    // doubled rows if the old ones were not removed.
    answers.then(6).then(6);
    w.action("actApplicationReload")->trigger();
    w.action("actApplicationReload")->trigger();
    EXPECT_EQ(rowGuids(w), (QStringList{"{A}", "{B}", "{C}", "{D}"}));
    EXPECT_EQ(answers.asked().front().text, QStringLiteral("Are you sure?"));
    w.tmrUpdateTimer();
    EXPECT_EQ(w.panelText(0), QStringLiteral("Count: 4"));
    EXPECT_EQ(w.panelText(2), Q(doc));
}

// A click on a header sorts the works as the writer reads their titles: accents beside their
// letters, capitals beside small letters; a second click reverses. The document keeps that order.
TEST_F(RegistryWindowTest, AHeaderClickSortsTheTitlesAsTheWriterReadsThem)
{
    // Comparing plain character codes would put "eve" after "Zoe" and the accented titles last, so
    // this set tells a sort by language from a sort by code.
    makeRegistry({{"{1}", "Zoe", -1}, {"{2}", "eve", -1}, {"{3}", "Adam", -1}, {"{4}", "\u00C9tienne", -1},
                  {"{5}", "\u00C9mile", -1}, {"{6}", "\u00D6laf", -1}});
    TfrmRegistry w(s.w.tools().windowLinks());
    w.LoadRegistry(doc);
    testenv::clickHeader(*w.lvRegistry, 1);
    const QStringList sorted = {"Adam", "\u00C9mile", "\u00C9tienne", "eve", "\u00D6laf", "Zoe"};
    QStringList titles;
    for (int i = 0; i < w.lvRegistry->topLevelItemCount(); ++i)
        titles << w.lvRegistry->topLevelItem(i)->text(1);
    EXPECT_EQ(titles, sorted);
    testenv::clickHeader(*w.lvRegistry, 1);
    titles.clear();
    for (int i = 0; i < w.lvRegistry->topLevelItemCount(); ++i)
        titles << w.lvRegistry->topLevelItem(i)->text(1);
    EXPECT_EQ(titles, QStringList(sorted.rbegin(), sorted.rend())) << "a second click reverses";
    // Saved after the second click, so the document must hold the reversed order: Zoe {1} comes
    // first and Adam {3} last.
    w.SaveRegistry(doc);
    EXPECT_EQ(contents(), (TStrings{"{1}", "{6}", "{2}", "{4}", "{5}", "{3}"}));
}

TEST_F(RegistryWindowTest, DeleteErasesExactlyTheSelectedWorks)
{
    makeRegistry(kFour);
    TfrmRegistry w(s.w.tools().windowLinks());
    w.LoadRegistry(doc);
    // {B} is left between selected rows, so removing by row number without allowing for the shift
    // would delete the wrong work.
    select(w, {0, 2, 3});

    {
        ScriptedAnswerer no;
        // The answer 7 declines. The selection has to survive it, because the second run below
        // starts without selecting again.
        no.then(7);
        w.actRegDeleteExecute();
        EXPECT_EQ(no.asked().front().text, QStringLiteral("Okay to delete [3] items?"));
    }
    EXPECT_EQ(contents().size(), 4u) << "No keeps every entry";

    ScriptedAnswerer yes;
    yes.then(6);
    w.actRegDeleteExecute();
    EXPECT_EQ(rowGuids(w), QStringList{"{B}"});
    EXPECT_EQ(contents(), TStrings{"{B}"});
    TStrings sections;
    TBigIniFile(doc).ReadSections(sections);
    for (const char* gone : {"{A}", "{C}", "{D}"})
        EXPECT_EQ(std::count(sections.begin(), sections.end(), gone), 0) << gone;
    // The remaining work must keep its own record as well as its place in the list.
    EXPECT_EQ(TBigIniFile(doc).ReadString("{B}", "Title", ""), "Beta");
}

TEST_F(RegistryWindowTest, CheckExistingSelectsTheWorksWhoseFilesAreGone)
{
    makeRegistry({{"{A}", "Alpha", 1}, {"{B}", "Beta", 1}});
    TfrmRegistry w(s.w.tools().windowLinks());
    w.LoadRegistry(doc);
    w.actRegCheckExecute();
    EXPECT_TRUE(w.lvRegistry->selectedItems().isEmpty());
    EXPECT_EQ(w.panelText(3), QStringLiteral("0 - Missing Files Selected!"));

    // The second round works on the same document, now with {D}, whose file was never made. {B}
    // loses its path although its project file still exists, so a work counts as missing in either
    // situation.
    makeRegistry(kFour);
    {
        TBigIniFile reg(doc);
        reg.DeleteKey("{B}", "Filename"); // shows the default "!Missing!"
        reg.UpdateFile();
    }
    // Emptied by hand, so the rows examined below come from the second load alone.
    w.lvRegistry->clear();
    w.LoadRegistry(doc);
    w.actRegCheckExecute();
    QStringList selected;
    for (QTreeWidgetItem* row : w.lvRegistry->selectedItems())
        selected << row->text(0);
    // selectedItems promises no particular order, so the GUIDs are sorted before comparing.
    selected.sort();
    EXPECT_EQ(selected, (QStringList{"{B}", "{D}"}));
    EXPECT_EQ(w.panelText(3), QStringLiteral("2 - Missing Files Selected!"));
}

TEST_F(RegistryWindowTest, LaunchOpensOnlyExistingFilesAfterAsking)
{
    makeRegistry(kFour);
    TfrmRegistry w(s.w.tools().windowLinks());
    std::vector<std::string> opened;
    // Records the path in place of opening it and returns true, as a successful opening would.
    w.OpenDocument = [&](const std::string& f) { opened.push_back(f); return true; };
    w.LoadRegistry(doc);

    {
        ScriptedAnswerer none; // a missing file asks nothing
        select(w, {3});
        w.actRegLaunchExecute();
        EXPECT_TRUE(none.asked().empty());
    }
    EXPECT_TRUE(opened.empty());
    {
        ScriptedAnswerer yes;
        yes.then(6);
        select(w, {1});
        w.actRegLaunchExecute();
        EXPECT_EQ(yes.asked().front().text, QStringLiteral("Okay to open file?"));
    }
    EXPECT_EQ(opened, std::vector<std::string>{workFile(kFour[1])});
    opened.clear();
    {
        // The question counts the three selected rows, including the missing Delta, while the two
        // existing files alone are opened, in row order.
        ScriptedAnswerer yes;
        yes.then(6);
        select(w, {0, 2, 3});
        w.actRegLaunchExecute();
        EXPECT_EQ(yes.asked().front().text, QStringLiteral("Okay to launch [3] items?"));
    }
    EXPECT_EQ(opened, (std::vector<std::string>{workFile(kFour[0]), workFile(kFour[2])}));
}

TEST_F(RegistryWindowTest, WorkStatusReportCountsEachStage)
{
    const TStrings lines = BuildRegistryReport(TRegistryReport::WorkStatus,
                                               {{"A", "x", 1}, {"B", "y", 1}, {"C", "z", 5}});
    // Finds the first line that begins with the label and returns what follows it: "Draft: 2<BR>"
    // gives "2<BR>". A missing line gives "absent", which cannot be confused with a count of 0.
    auto count = [&](const std::string& label) {
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(label, 0) == 0; });
        return it == lines.end() ? std::string("absent") : it->substr(label.size());
    };
    EXPECT_EQ(count("Draft: "), "2<BR>");
    EXPECT_EQ(count("Published: "), "1<BR>");
    EXPECT_EQ(count("Total: "), "3<BR>");
    // Stages without works are still listed with a zero instead of being left out.
    for (const char* zero : {"Overview: ", "Edit 1: ", "Edit 2: ", "Complete: ", "Discontinued: ", "Unknown: "})
        EXPECT_EQ(count(zero), "0<BR>") << zero;
    EXPECT_EQ(lines.front(), "<HTML><HEAD><TITLE>Work's Status</TITLE>");
    EXPECT_EQ(lines[1], "<meta charset=\"utf-8\">") << "a browser reads a saved report's accents as written";
    EXPECT_EQ(lines[2], "</HEAD>") << "the character set stands inside the head";
    EXPECT_EQ(lines.back(), "</HTML>");

    // Stage 4 is not a discontinued one, so no work qualifies and the result has no lines at all,
    // not even an HTML frame.
    EXPECT_TRUE(BuildRegistryReport(TRegistryReport::Discontinued, {{"A", "x", 4}}).empty());
    const TStrings done = BuildRegistryReport(TRegistryReport::Completed, {{"A", "x", 4}, {"B", "y", 2}, {"C", "z", 9}});
    EXPECT_NE(std::find(done.begin(), done.end(), "<TD>Complete</TD>"), done.end());
    EXPECT_EQ(std::find(done.begin(), done.end(), "<TD>B</TD>"), done.end()) << "stage 2 is not completed";
    // A number outside the known stages still gets a name, so a damaged project file can be
    // reported.
    EXPECT_EQ(WorkStageName(9), "Unknown");
}

TEST_F(RegistryWindowTest, ReportsReadEachWorksStageAndShowTheHtml)
{
    makeRegistry(kFour);
    TfrmRegistry w(s.w.tools().windowLinks());
    w.LoadRegistry(doc);

    QString html, caption, shownFile;
    QFileDevice::Permissions permissions;
    ScriptedAnswerer answers;
    // Everything about the report file is collected while the dialog is open, because the file is
    // deleted once the command ends; the variables are declared outside so the checks can follow
    // later.
    answers.then([&](platform::ModalRequest& req) {
        caption = req.text;
        auto* browser = req.dialog->findChild<QTextBrowser*>(QStringLiteral("htmReport"));
        shownFile = browser->source().toLocalFile();
        permissions = QFileInfo(shownFile).permissions();
        html = QString::fromUtf8(testenv::readFile(shownFile));
        return platform::ModalAnswer{0, {}};
    });
    w.actReportHTMLWorkStatusExecute();
    EXPECT_EQ(caption, QStringLiteral("Work Status"));
    EXPECT_TRUE(html.contains(QStringLiteral("<TD>Gamma</TD>\r\n<TD>Jane Quill</TD>\r\n<TD>Published</TD>\r\n")));
    // The missing file of Delta counts as "Overview".
    EXPECT_TRUE(html.contains(QStringLiteral("<TD>Delta</TD>\r\n<TD>Jane Quill</TD>\r\n<TD>Overview</TD>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Draft: 2<BR>")));
    EXPECT_FALSE(QFileInfo::exists(shownFile)) << "the temporary report is removed";
    // Qt reports the rights of the owner and of the current user as separate flags, so reading and
    // writing by one person shows as four flags. Any right for the group or for others would make
    // the comparison fail.
    EXPECT_EQ(permissions, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser) << "the user's alone";
    EXPECT_TRUE(QDir(QFileInfo(shownFile).absolutePath()).entryList(QDir::Files).isEmpty()) << "nothing left behind";
    EXPECT_EQ(w.pbar->value(), 0);

    // None of the four works is discontinued, so a warning takes the place of the report window.
    ScriptedAnswerer warning;
    warning.then(1);
    w.actReportsHTMLDiscontinuedExecute();
    ASSERT_EQ(warning.asked().size(), 1u);
    EXPECT_TRUE(warning.asked().front().text.contains(QStringLiteral("no discontinued works")));
}

TEST_F(RegistryWindowTest, BackupZipNamesKeepAllButTheLastExtension)
{
    // Single-digit parts show the padding: 4 March 2025 at 07:05 becomes 04032025 and 0705.
    const QDateTime when(QDate(2025, 3, 4), QTime(7, 5));
    struct Case { const char* doc; const char* zip; };
    // Just the part after the last dot is dropped: "My.Works.qlrDOC" keeps "My.Works", and a name
    // without a dot stays whole.
    for (const Case& c : {Case{"/d/Quillaro.qlrDOC", "/b/Registry File - Quillaro - 04032025 - 0705.zip"},
                          Case{"/d/NoExtension", "/b/Registry File - NoExtension - 04032025 - 0705.zip"},
                          Case{"/d/My.Works.qlrDOC", "/b/Registry File - My.Works - 04032025 - 0705.zip"}})
        EXPECT_EQ(DatedBackupZipName("/b", "Registry File", c.doc, when), c.zip) << c.doc;

    makeRegistry(kFour);
    TfrmRegistry w(s.w.tools().windowLinks());
    w.LoadRegistry(doc);
    // The test does not create this folder, so the backup has to make it before it can write the
    // zip.
    s.w.work().ProjectBackupDir = p(QStringLiteral("Backups/new/"));
    w.actApplicationBackupExecute();
    EXPECT_EQ(w.panelText(3), QStringLiteral("Registry File - Registry - 10032025 - 0930.zip - Created Backup Zip!"));
    EXPECT_TRUE(QFileInfo::exists(testenv::path("Backups/new/Registry File - Registry - 10032025 - 0930.zip")));

    // A folder cannot be made beneath an ordinary file, so this backup is bound to fail and must
    // say so in the panel.
    s.w.work().ProjectBackupDir = S(testenv::writeFile("plainfile", "x")) + "/sub/";
    w.actApplicationBackupExecute();
    EXPECT_EQ(w.panelText(3), QStringLiteral("Failed to create backup Zip!"));
}

TEST_F(RegistryWindowTest, SaveCopyAsNeverReplacesTheDocumentItself)
{
    makeRegistry(kFour);
    TfrmRegistry w(s.w.tools().windowLinks());
    w.LoadRegistry(doc);
    // Brings the file into the form the window writes. Otherwise the command's own save could
    // change the bytes, and the last comparison would fail for that reason alone.
    w.SaveRegistry(doc); // the command saves first
    const QByteArray before = testenv::readFile(Q(doc));
    {
        ScriptedAnswerer answers;
        answers.then(1, Q(doc));
        w.actApplicationSaveAsExecute();
    }
    EXPECT_EQ(contents().size(), 4u) << "choosing the document itself leaves it in place";
    {
        ScriptedAnswerer answers;
        // The name is given without an extension; the copy is looked for below under
        // "Copy.qlrDOC", so the command has to add it.
        answers.then(1, testenv::path("Backups/Copy"));
        w.actApplicationSaveAsExecute();
        EXPECT_EQ(answers.asked().front().caption, QStringLiteral("Save copy as..."));
    }
    TStrings copied;
    TBigIniFile(p(QStringLiteral("Backups/Copy.qlrDOC"))).ReadNumberedList("Contents", copied);
    EXPECT_EQ(copied.size(), 4u);
    // Covers both runs: neither the refused copy onto itself nor the real copy may alter the
    // document.
    EXPECT_EQ(testenv::readFile(Q(doc)), before);
}

TEST_F(RegistryWindowTest, AddRegistersTheChosenWorksAndListsThem)
{
    TfrmRegistry w(s.w.tools().windowLinks());
    // The path comes from the preferences here, not from the fixture's doc, and the window is
    // loaded with it before any work is added.
    const std::string reg = RegistryFileNameOf(s.w.prefs());
    w.LoadRegistry(reg);
    const QString a = testenv::writeFile("Works/One.quil", "[Properties]\r\nTitle=One\r\n[ChapterList]\r\nCount=0\r\n");
    const QString b = testenv::writeFile("Works/Two.quil", "[Properties]\r\nTitle=Two\r\n[ChapterList]\r\nCount=0\r\n");
    ScriptedAnswerer answers;
    // Two files chosen in one dialog are passed as a single answer, with a line break between the
    // paths.
    answers.then(1, a + QLatin1Char('\n') + b);
    w.actRegAddExecute();
    ASSERT_EQ(w.lvRegistry->topLevelItemCount(), 2);
    // The title shown is the one stored in the project file, "One", and column 6 holds the path
    // that was chosen.
    EXPECT_EQ(w.lvRegistry->topLevelItem(0)->text(1), QStringLiteral("One"));
    EXPECT_EQ(w.lvRegistry->topLevelItem(1)->text(6), b);
}

} // namespace
