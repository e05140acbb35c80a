/*
 * Drives the main window's first showing, its welcome page and the work it opens at start-up, with
 * a small data folder standing in for the installation. Each test names that folder before it
 * builds a TfrmMain, then sets the window's inputs, such as CommandLineOverride or the
 * preferences, and calls FormShow, htmWelcomeHotClick or an action directly. Where a question or
 * message is expected, a ScriptedAnswerer gets its answer before the call that raises it, and
 * asked() is read afterwards. Results are read from the window's own state and from the files on
 * disk.
 */
#include "testpaths.h"
#include "core/ProgramFolder.h"
#include "core/uBigIni.h"
#include "chapters/ChapterEditor.h"
#include "projects/ProjectsFront.h"
#include "window/uMain.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QUrl>
#include <QTimer>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStackedWidget>
#include <QTreeWidget>
#include "window/HtmlPanel.h"
#include <gtest/gtest.h>

namespace {

// A data folder with a welcome page, a help page in a subfolder and an example work.
std::string makeDataFolder(bool withWelcome)
{
    const QString root = testenv::path(QStringLiteral("data"));
    // Without the welcome page the Help folder still exists, because the guide page below is
    // written into it; the page itself is what is missing.
    if (withWelcome)
        testenv::writeFile(QStringLiteral("data/Help/welcome.html"), "<p>Welcome page</p>");
    testenv::writeFile(QStringLiteral("data/Help/guide/tags.html"), "<p>About tags</p>");
    testenv::writeFile(QStringLiteral("data/AutoCorrect.lst"), "teh|the||||\r\n");
    testenv::writeFile(QStringLiteral("data/quillaro.dict"), "the\r\n");
    // The trailing slash matters: the example test appends "quillaro.quil" straight to the
    // returned string.
    return S(root) + "/";
}

QString shownText(const TfrmMain& w) { return w.ui.htmWelcome->toPlainText().trimmed(); }

} // namespace

TEST(FirstShow, WithoutAFileShowsTheWelcomePageOnce)
{
    SetProgramDataDir(makeDataFolder(true));
    TfrmMain w;
    // An empty override is a start with no file argument, the case that leads to the welcome page.
    w.CommandLineOverride = std::string();
    w.FormShow();
    EXPECT_EQ(w.ui.nbProject->currentIndex(), 5);
    EXPECT_EQ(shownText(w), QStringLiteral("Welcome page"));
    // The first showing clears this flag and leaves the update timer running. The second FormShow
    // below must not load the page again into the panel that has just been emptied.
    EXPECT_FALSE(w.StartupPending);
    EXPECT_TRUE(w.tmrUpdate->isActive());

    // Later showings do nothing.
    w.ui.htmWelcome->clear();
    w.FormShow();
    EXPECT_TRUE(shownText(w).isEmpty());
}

TEST(FirstShow, MissingWelcomePageIsReported)
{
    SetProgramDataDir(makeDataFolder(false));
    TfrmMain w;
    w.CommandLineOverride = std::string();
    ScriptedAnswerer answers;
    answers.then(1);
    w.FormShow();
    // An ASSERT, since the next line indexes asked()[0] and must not run when nothing was asked.
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_TRUE(answers.asked()[0].text.startsWith(QStringLiteral("The Welcome HTML Page is Missing!")));
}

TEST(FirstShow, OpenLastFileAsksAndAnUnknownArgumentIsIgnored)
{
    SetProgramDataDir(makeDataFolder(true));
    {
        TfrmMain w;
        // With this setting start-up turns to the last file. As that file does not exist, the
        // welcome page is shown just as if there were none.
        w.prefs().Settings.OnNoFile = 1;
        w.prefs().Settings.LastFile = S(testenv::path(QStringLiteral("Gone.quil"))); // no such file: no question
        w.CommandLineOverride = std::string();
        w.FormShow();
        EXPECT_EQ(w.ui.nbProject->currentIndex(), 5);
    }
    {
        TfrmMain w;
        w.CommandLineOverride = S(testenv::writeFile(QStringLiteral("notes.txt"), "x"));
        // The page is chosen by hand, so the index alone would not show whether FormShow loaded
        // anything; the empty panel text does.
        w.ui.nbProject->setCurrentIndex(5);
        w.FormShow();
        EXPECT_EQ(w.ui.nbProject->currentIndex(), 5);
        EXPECT_TRUE(shownText(w).isEmpty()) << "a .txt argument loads no page";
    }
}

TEST(FirstShow, WelcomeLinks)
{
    SetProgramDataDir(makeDataFolder(true));
    TfrmMain w;
    // A relative link with no page loaded yet is looked up in the help folder, so this one reaches
    // Help/guide/tags.html.
    w.htmWelcomeHotClick(QStringLiteral("guide/tags.html"));
    EXPECT_EQ(shownText(w), QStringLiteral("About tags"));
    // A link of a help page, as the page's panel hands it over: resolved against the page.
    w.LoadHTMLPage(ProgramHelpDir() + "welcome.html");
    w.htmWelcomeHotClick(QUrl::fromLocalFile(Q(ProgramHelpDir() + "guide/tags.html")).toString());
    EXPECT_EQ(shownText(w), QStringLiteral("About tags"));

    // Mail links, unknown commands and action links spelled without "//" do nothing.
    w.htmWelcomeHotClick(QStringLiteral("mailto:someone@example.org"));
    w.htmWelcomeHotClick(QStringLiteral("action://NOSUCHTHING"));
    w.htmWelcomeHotClick(QStringLiteral("action:EXAMPLE"));
    EXPECT_EQ(shownText(w), QStringLiteral("About tags"));

    ScriptedAnswerer answers;
    answers.then(1);
    // The command is matched whatever its case, but the "//" is required: "action:EXAMPLE" above
    // was ignored, while this one is recognised and fails because the data folder has no example
    // work.
    w.htmWelcomeHotClick(QStringLiteral("action://example"));
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("Example file is missing from installation!"));
}

TEST(FirstShow, PageActionsShowTheirPageWithTheirCheckMark)
{
    SetProgramDataDir(makeDataFolder(true));
    TfrmMain w;
    QAction* dictionary = w.action(QStringLiteral("actEditorDictionary"));
    ASSERT_TRUE(dictionary->isEnabled());
    dictionary->trigger();
    EXPECT_EQ(w.ui.nbProject->currentIndex(), 7);
    EXPECT_TRUE(dictionary->isChecked());
    w.action(QStringLiteral("actEditorWelcome"))->trigger();
    EXPECT_EQ(w.ui.nbProject->currentIndex(), 5);
    // Leaving the page must also take its check mark away; setting the new page's mark is not
    // enough.
    EXPECT_FALSE(dictionary->isChecked());
    EXPECT_EQ(shownText(w), QStringLiteral("Welcome page"));
}

// The example belongs to the installation: the author opens a copy of it in the works folder.
TEST(FirstShow, TheExampleWorkOpensAsTheAuthorsOwnCopy)
{
    const std::string data = makeDataFolder(true);
    SetProgramDataDir(data);
    const QString installed = Q(data) + QStringLiteral("quillaro.quil");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLARO_DATA_DIR "/quillaro.quil"), installed));
    // Read-only, as an installed file may be. QFile::copy carries permissions over, so the save
    // further down also shows that the author's copy was made writable.
    QFile::setPermissions(installed, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QByteArray original = testenv::readFile(installed);

    ScriptedAnswerer answers;
    TfrmMain w;
    // Listed after the window is built, so the comparison below covers what opening and saving the
    // example add, not what start-up may have made.
    const QStringList installation = QDir(Q(data)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    w.prefs().Settings.DocumentDir = S(testenv::path(QStringLiteral("Writing")));
    const std::string copy = S(testenv::path(QStringLiteral("Writing/Quillaro Example/quillaro.quil")));
    w.htmWelcomeHotClick(QStringLiteral("action://EXAMPLE"));
    ASSERT_EQ(w.work().ProjectFileName, copy);
    EXPECT_EQ(w.ui.lvProject->topLevelItemCount(), 3);

    // The timer's handler is called by hand because no event loop runs here. Chapter 0 has to be
    // current before the text is set, as the save is checked under that chapter's id.
    w.projects().tmrSelectorTimer();
    ASSERT_EQ(w.CurrentChapterIndex, 0);
    w.ui.rtfEditor->SetText("The author's own first line.");
    w.work().SetModified(true);
    w.action(QStringLiteral("actFileSave"))->trigger();
    // Column 2 of a chapter row holds its id. The text is stored in the section "<id>_Content",
    // with the first line under key "1".
    const std::string first = S(w.ui.lvProject->topLevelItem(0)->text(2));
    EXPECT_EQ(TBigIniFile(copy).ReadString(first + "_Content", "1", ""), "The author's own first line.");
    EXPECT_EQ(testenv::readFile(installed), original) << "the installed example is never written";
    EXPECT_EQ(QDir(Q(data)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), installation)
        << "nothing is made beside it";

    // Opening the example again brings back the author's copy as it was left, not a fresh one.
    w.htmWelcomeHotClick(QStringLiteral("action://EXAMPLE"));
    EXPECT_EQ(w.work().ProjectFileName, copy);
    EXPECT_EQ(TBigIniFile(copy).ReadString(first + "_Content", "1", ""), "The author's own first line.");

    // Where no copy can be made, the author is told and nothing opens.
    TfrmMain other;
    // A plain file where the works folder should be makes it impossible to create the example's
    // folder inside it.
    testenv::writeFile(QStringLiteral("NotAFolder"), "x");
    other.prefs().Settings.DocumentDir = S(testenv::path(QStringLiteral("NotAFolder")));
    answers.then(1);
    other.htmWelcomeHotClick(QStringLiteral("action://EXAMPLE"));
    // One question in the whole test: the same answerer was in place for both earlier openings,
    // which therefore asked nothing.
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_TRUE(answers.asked()[0].text.startsWith(QStringLiteral("The example work could not be copied to")));
    EXPECT_TRUE(other.work().ProjectFileName.empty());
    EXPECT_EQ(testenv::readFile(installed), original);
}

// "cd Drafts && quillaro Tale.quil": the name is the work in the folder the program was started
// in, though start-up has moved the current folder to the documents folder since.
TEST(FirstShow, ARelativeFileNameOpensTheWorkInTheStartingFolder)
{
    SetProgramDataDir(makeDataFolder(true));
    const QString drafts = testenv::path(QStringLiteral("Drafts"));
    const QString work = testenv::writeFile(QStringLiteral("Drafts/Tale.quil"),
                                            testenv::readFile(testenv::fixture(QStringLiteral("elements/Studies.quil"))));
    // The current folder belongs to the whole process, so it is put back at the end for the tests
    // that follow.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(drafts));
    // Both spellings mean Drafts/Tale.quil. The second also shows that "..", and "." are resolved,
    // since the project name is compared with the plain full path.
    for (const QString& typed : {QStringLiteral("Tale.quil"), QStringLiteral("../Drafts/./Tale.quil")}) {
        SCOPED_TRACE(typed.toStdString());
        ScriptedAnswerer answers;
        TfrmMain w;
        ASSERT_NE(QDir::currentPath(), drafts) << "start-up moves the current folder";
        w.CommandLineOverride = S(typed);
        w.FormShow();
        EXPECT_EQ(Q(w.work().ProjectFileName), work);
        EXPECT_GT(w.ui.lvProject->topLevelItemCount(), 0) << "the work's own chapters";
        EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("Tale.quil"))))
            << "no new work beside the documents";
        // The next window must be built with Drafts current again, because building this one moved
        // the current folder away.
        QDir::setCurrent(drafts);
    }
    QDir::setCurrent(before);
}
