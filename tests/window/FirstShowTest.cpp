#include "core/ProgramFolder.h"
#include "window/uMain.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QTimer>
#include <QAction>
#include <QStackedWidget>
#include "window/HtmlPanel.h"
#include <gtest/gtest.h>

namespace {

// A data folder with a welcome page, a help page in a subfolder and an example work.
std::string makeDataFolder(bool withWelcome)
{
    const QString root = testenv::path(QStringLiteral("data"));
    if (withWelcome)
        testenv::writeFile(QStringLiteral("data/Help/welcome.html"), "<p>Welcome page</p>");
    testenv::writeFile(QStringLiteral("data/Help/guide/tags.html"), "<p>About tags</p>");
    testenv::writeFile(QStringLiteral("data/AutoCorrect.lst"), "teh|the||||\r\n");
    testenv::writeFile(QStringLiteral("data/quillaro.dict"), "the\r\n");
    return S(root) + "/";
}

QString shownText(const TfrmMain& w) { return w.ui.htmWelcome->toPlainText().trimmed(); }

} // namespace

TEST(FirstShow, WithoutAFileShowsTheWelcomePageOnce)
{
    SetProgramDataDir(makeDataFolder(true));
    TfrmMain w;
    w.CommandLineOverride = std::string();
    w.FormShow();
    EXPECT_EQ(w.ui.nbProject->currentIndex(), 5);
    EXPECT_EQ(shownText(w), QStringLiteral("Welcome page"));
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
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_TRUE(answers.asked()[0].text.startsWith(QStringLiteral("The Welcome HTML Page is Missing!")));
}

TEST(FirstShow, OpenLastFileAsksAndAnUnknownArgumentIsIgnored)
{
    SetProgramDataDir(makeDataFolder(true));
    {
        TfrmMain w;
        w.Settings.OnNoFile = 1;
        w.Settings.LastFile = S(testenv::path(QStringLiteral("Gone.quil"))); // no such file: no question
        w.CommandLineOverride = std::string();
        w.FormShow();
        EXPECT_EQ(w.ui.nbProject->currentIndex(), 5);
    }
    {
        TfrmMain w;
        w.CommandLineOverride = S(testenv::writeFile(QStringLiteral("notes.txt"), "x"));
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
    w.htmWelcomeHotClick(QStringLiteral("guide/tags.html"));
    EXPECT_EQ(shownText(w), QStringLiteral("About tags"));

    // Mail links, unknown commands and action links spelled without "//" do nothing.
    w.htmWelcomeHotClick(QStringLiteral("mailto:someone@example.org"));
    w.htmWelcomeHotClick(QStringLiteral("action://NOSUCHTHING"));
    w.htmWelcomeHotClick(QStringLiteral("action:EXAMPLE"));
    EXPECT_EQ(shownText(w), QStringLiteral("About tags"));

    ScriptedAnswerer answers;
    answers.then(1);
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
    EXPECT_FALSE(dictionary->isChecked());
    EXPECT_EQ(shownText(w), QStringLiteral("Welcome page"));
}
