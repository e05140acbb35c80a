/*
 * Drives the main window's commands by triggering its named actions, clicking its buttons and
 * calling its handlers, then checks what the window shows, stores or opens. Every test starts from
 * a TfrmMain of its own, so the shown page, the selection and the modified flag do not carry over
 * from one test to the next. Where a command asks something or opens an address, a
 * ScriptedAnswerer or an OpenedUrls has to exist before the command runs: the first hands out
 * answers queued in advance and keeps what was asked, the second keeps the addresses.
 */
#include "harness/OpenedUrls.h"

#include "core/HelpLinks.h"
#include "window/HtmlPanel.h"
#include "window/AboutLinks.h"
#include "core/ProgramFolder.h"
#include "window/Ribbon.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "chapters/ChapterEditor.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"

#include <QUrl>
#include <QDialog>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// ASSERT returns from this helper alone: a missing or disabled action is recorded as a failure,
// but the calling test goes on without the trigger. The enabled check is there because a disabled
// action emits nothing, which would otherwise surface later as an unrelated mismatch.
void run(TfrmMain& w, const char* name)
{
    QAction* a = w.action(QLatin1String(name));
    ASSERT_NE(a, nullptr) << name;
    ASSERT_TRUE(a->isEnabled()) << name;
    a->trigger();
}

// A data folder whose help has an index page.
void useHelpWithIndex()
{
    testenv::writeFile(QStringLiteral("data/Help/index.html"), "<p>Help contents</p>");
    testenv::writeFile(QStringLiteral("data/Help/welcome.html"), "<p>Welcome</p>");
    // The folder replaces the usual data folder as a whole, so it gets a correction list and a
    // dictionary too, with one entry each.
    testenv::writeFile(QStringLiteral("data/AutoCorrect.lst"), "teh|the||||\r\n");
    testenv::writeFile(QStringLiteral("data/quillaro.dict"), "the\r\n");
    // Set through a free function, not on a window, so the tests call this helper before they
    // build TfrmMain.
    SetProgramDataDir(S(testenv::path(QStringLiteral("data"))) + "/");
}

// Counts the triggers of a page's own command, standing in for that page's list.
struct PageCommand {
    int triggered = 0;
    // The connection holds `this`, so the object must stay where it was built: the counter of a
    // copy would never move. Its context is the action, so it also lasts until the action goes;
    // trigger nothing once this object is gone.
    PageCommand(TfrmMain& w, const char* name)
    {
        QAction* a = w.action(QLatin1String(name));
        // Enabled by hand, since a trigger forwarded to a disabled action would not be counted.
        a->setEnabled(true);
        QObject::connect(a, &QAction::triggered, a, [this] { ++triggered; });
    }
};

} // namespace

TEST(HelpContents, ShowsTheIndexPageOnTheHelpPage)
{
    useHelpWithIndex();
    TfrmMain w;
    // Leaves the help page first, so that ending on page 5 is the command's doing.
    w.ui.nbProject->setCurrentIndex(0);
    run(w, "actHelpContents");
    EXPECT_EQ(w.ui.nbProject->currentIndex(), 5);
    EXPECT_EQ(w.ui.htmWelcome->toPlainText().trimmed(), QStringLiteral("Help contents"));
    // Help contents are shown in the same view as the welcome page, so the welcome action is the
    // one that ends up checked.
    EXPECT_TRUE(w.action(QStringLiteral("actEditorWelcome"))->isChecked());
}

TEST(HelpContents, MissingIndexIsReported)
{
    // The test data folder has a welcome page but no index.
    TfrmMain w;
    // Known text goes in first. Finding it again at the end shows that a missing index leaves the
    // view's text alone, although the window still turns to page 5.
    w.ui.htmWelcome->setHtml(QStringLiteral("<p>before</p>"));
    ScriptedAnswerer answers;
    answers.then(1);
    run(w, "actHelpContents");
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Quillaro"));
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("Help file missing!"));
    EXPECT_EQ(w.ui.nbProject->currentIndex(), 5);
    EXPECT_EQ(w.ui.htmWelcome->toPlainText().trimmed(), QStringLiteral("before"));
}

TEST(HelpContents, CommitsTheShownChapterFirst)
{
    useHelpWithIndex();
    TfrmMain w;
    // With the properties window off, the two answers queued below are enough to create a project;
    // the second carries its file name.
    w.prefs().Settings.OnNewShowProperties = false;
    ScriptedAnswerer answers;
    answers.then(6).then(1, testenv::path(QStringLiteral("Novel.quil")));
    // Called directly instead of waiting for a timer to fire, so that the controls are up to date
    // before run() checks the action.
    w.tmrUpdateControlsTimer();
    run(w, "actFileNew");
    ASSERT_EQ(w.ui.lvProject->topLevelItemCount(), 1);
    // Column 2 of a chapter's row holds its key; the key followed by "_Content" names the numbered
    // list with the chapter's text.
    const std::string guid = S(w.ui.lvProject->topLevelItem(0)->text(2));
    // The text is put into the editor alone. It can reach ProjectIni only if the help command
    // commits the chapter before it turns the page.
    w.ui.rtfEditor->SetText("It was a dark night.");
    run(w, "actHelpContents");
    TStrings lines;
    w.work().ProjectIni->ReadNumberedList(guid + "_Content", lines);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "It was a dark night.");
    EXPECT_EQ(w.ui.nbProject->currentIndex(), 5);
}

TEST(HelpLinks, EachLinkOpensItsAddress)
{
    TfrmMain w;
    // The first two actions share one address. Both are listed, so either of them losing its link
    // fails here.
    const struct {
        const char* action;
        const char* address;
    } cases[] = {
        {"actHelpAboutNaNoWriMo", helpaddress::WritingMonthAbout},
        {"actToolsAboutNaNoWriMo", helpaddress::WritingMonthAbout},
        {"actHelpLinksCharacterTips", helpaddress::CharacterTips},
        {"actHelpLinkStoryStructure", helpaddress::StoryStructure},
        {"actHelpLinkThreeAct", helpaddress::ThreeActStructure},
        {"actHelpOnlineHalvorn", aboutaddress::MakerSite},
        {"actHelpOnlineQuillaro", aboutaddress::ProductPage},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so that the count of 1 belongs to this link alone.
        OpenedUrls opened;
        run(w, c.action);
        ASSERT_EQ(opened.urls.size(), 1) << c.action;
        EXPECT_EQ(opened.urls[0].toString(), QLatin1String(c.address)) << c.action;
    }
    // The outside reading is a page that answers: no reserved name that no server ever holds.
    for (const char* address : {helpaddress::WritingMonthAbout, helpaddress::CharacterTips,
                                helpaddress::StoryStructure, helpaddress::ThreeActStructure}) {
        const QUrl url{QString::fromLatin1(address)};
        EXPECT_EQ(url.scheme(), QStringLiteral("https")) << address;
        EXPECT_FALSE(url.host().endsWith(QStringLiteral(".invalid"))) << address;
        // An address that stops after the host name has an empty path and fails; it has to go on
        // with at least a slash.
        EXPECT_FALSE(url.path().isEmpty()) << address;
    }
}

TEST(HelpLinks, OnlineLinkOpensWhateverItsHintHolds)
{
    TfrmMain w;
    QAction* a = w.action(QStringLiteral("actHelpOnlineQuillaro"));
    // The action takes its address from its status tip at the moment of the trigger, so changing
    // the tip changes where the link leads.
    a->setStatusTip(QStringLiteral("https://quillaro.invalid/elsewhere/"));
    OpenedUrls opened;
    a->trigger();
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0].toString(), QStringLiteral("https://quillaro.invalid/elsewhere/"));
}

TEST(ThreeActHelp, ShowsThePageInTheViewerAndRemovesItAfterwards)
{
    TfrmMain w;
    ScriptedAnswerer answers;
    QString shown;
    QString file;
    // The page is read while the viewer is up, because its file is gone once the click handler
    // returns; the path is kept for the check at the end.
    answers.then([&](platform::ModalRequest& req) {
        auto* browser = req.dialog->findChild<QTextBrowser*>(QStringLiteral("htmReport"));
        shown = browser->toPlainText();
        file = browser->source().toLocalFile();
        EXPECT_TRUE(QFileInfo::exists(file));
        return platform::ModalAnswer{0, {}};
    });
    w.btnThreeActHelpClick();
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Three Act Brief Description"));
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("ThreeActHelp.html"));
    EXPECT_TRUE(shown.contains(QStringLiteral("Brief Three Act Description")));
    for (const char* heading : {"Act One - The Beginning (Setup)", "Act Two - The Middle (Confrontation)",
                                "Act Three - The End (Resolution)"})
        EXPECT_TRUE(shown.contains(QLatin1String(heading))) << heading;
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(ConfigurationFolder, OpensTheSettingsFolder)
{
    TfrmMain w;
    OpenedUrls opened;
    run(w, "actToolsViewConfigDir");
    ASSERT_EQ(opened.urls.size(), 1);
    // cleanPath drops a trailing slash, which absolutePath() does not give for such a folder, so
    // the comparison is about the folder and not its spelling.
    EXPECT_EQ(QDir::cleanPath(opened.urls[0].toLocalFile()), QFileInfo(Q(w.prefs().Paths.SettingsFileName)).absolutePath());
}

TEST(SelectionCommands, OnTheEditorPageActOnTheEditor)
{
    TfrmMain w;
    w.ui.nbProject->setCurrentIndex(0);
    w.ui.rtfEditor->SetText("Hello world");
    w.ui.rtfEditor->setReadOnly(false); // as a writable chapter is shown
    run(w, "actSelectAll");
    EXPECT_EQ(w.ui.rtfEditor->SelLength(), 11);
    run(w, "actSelectNone");
    EXPECT_EQ(w.ui.rtfEditor->SelLength(), 0);

    // Start 5 and length 6 cover " world", the rest of the 11 characters, so clearing the
    // selection leaves "Hello".
    w.ui.rtfEditor->SetSelStart(5);
    w.ui.rtfEditor->SetSelLength(6);
    // Cleared after the text is set, so that a set flag at the end comes from the deletion.
    w.work().SetModified(false);
    w.actSelectClearExecute();
    EXPECT_EQ(w.ui.rtfEditor->Text(), "Hello");
    EXPECT_TRUE(w.work().IsModified());
}

TEST(SelectionCommands, OnAListPageRunThatPagesCommands)
{
    TfrmMain w;
    // The shared selection commands pass the request to the actions of the page in view. Each
    // counter must end at exactly 1: 0 means the request was lost, 2 that it was passed on twice.
    PageCommand all(w, "actDictSelectAll"), none(w, "actDictSelectNone"), remove(w, "actDictDelete");
    w.ui.rtfEditor->SetText("Hello world");
    w.ui.nbProject->setCurrentIndex(7);
    run(w, "actSelectAll");
    run(w, "actSelectNone");
    w.actSelectClearExecute();
    EXPECT_EQ(all.triggered, 1);
    EXPECT_EQ(none.triggered, 1);
    EXPECT_EQ(remove.triggered, 1);
    EXPECT_EQ(w.ui.rtfEditor->SelLength(), 0) << "the editor is not the dictionary";
    EXPECT_EQ(w.ui.rtfEditor->Text(), "Hello world");
}

TEST(SelectionCommands, OnTheWelcomePageOnlyDeleteMarksTheWorkModified)
{
    TfrmMain w;
    PageCommand charAll(w, "actCharSelectAll"), charDelete(w, "actCharDelete");
    w.ui.rtfEditor->SetText("Hello world");
    // Everything is selected beforehand so that a stray command would show: Select None would
    // bring the length from 11 to 0, and a delete would empty the text.
    w.ui.rtfEditor->selectAll();
    w.ui.nbProject->setCurrentIndex(5);
    w.work().SetModified(false);
    run(w, "actSelectAll");
    run(w, "actSelectNone");
    w.actSelectClearExecute();
    // The delete command sets the flag here although no text was removed, as the next two checks
    // show.
    EXPECT_TRUE(w.work().IsModified());
    EXPECT_EQ(w.ui.rtfEditor->Text(), "Hello world");
    EXPECT_EQ(w.ui.rtfEditor->SelLength(), 11);
    EXPECT_EQ(charAll.triggered + charDelete.triggered, 0);
}

TEST(Zoom, MenuItemsSetTheEditorsFactor)
{
    TfrmMain w;
    auto* menu = w.findChild<QMenu*>(QStringLiteral("popZoomDropdown"));
    ASSERT_NE(menu, nullptr);
    // Neighbouring cases differ in their factor, so a menu item that does nothing cannot pass on
    // the value the case before it left behind.
    const std::pair<const char*, double> cases[] = {{"50%", 0.5}, {"400%", 4.0}, {"100%", 1.0}, {"300%", 3.0}};
    for (auto [caption, factor] : cases) {
        QAction* item = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == QLatin1String(caption))
                item = a;
        ASSERT_NE(item, nullptr) << caption;
        item->trigger();
        EXPECT_DOUBLE_EQ(w.ui.rtfEditor->ZoomFactor(), factor) << caption;
    }
}

TEST(RibbonMoreButtons, ToolsPaneTagToggles)
{
    TfrmMain w;
    auto* tools = w.findChild<TRibbonPane*>(QStringLiteral("pnlTools"));
    ASSERT_NE(tools, nullptr);
    // Starts from a known state: the pane's tag holds the toggle as 0 or 1, and each signal flips
    // it.
    tools->setTag(0);
    Q_EMIT tools->moreOptionsClicked();
    EXPECT_EQ(tools->tag(), 1);
    Q_EMIT tools->moreOptionsClicked();
    EXPECT_EQ(tools->tag(), 0);
}

TEST(RibbonMoreButtons, EditorsPaneWritesTheSettingAtOnceAndItSurvivesARestart)
{
    std::string settingsFile;
    {
        TfrmMain w;
        settingsFile = w.prefs().Paths.SettingsFileName;
        auto* editors = w.findChild<TRibbonPane*>(QStringLiteral("pnlEditors"));
        ASSERT_FALSE(w.MoreButtons);
        Q_EMIT editors->moreOptionsClicked();
        EXPECT_TRUE(w.MoreButtons);
        // Read through a new TBigIniFile opened on the settings file, so that the value comes from
        // what was written and not from the window's memory.
        EXPECT_EQ(TBigIniFile(settingsFile).ReadString("Options", "MoreButtons", ""), "1");
        Q_EMIT editors->moreOptionsClicked();
        EXPECT_FALSE(w.MoreButtons);
        EXPECT_EQ(TBigIniFile(settingsFile).ReadString("Options", "MoreButtons", ""), "0");
        // The third toggle leaves the setting on. A window without a stored value starts with it
        // off, so only the file can make the next window start with it on.
        Q_EMIT editors->moreOptionsClicked();
    }
    // The window went without its shut-down: the setting was written when it changed.
    TfrmMain again;
    EXPECT_TRUE(again.MoreButtons);
    // isHidden() tells whether the button itself was hidden; isVisible() would be false anyway,
    // since this window is never shown.
    EXPECT_FALSE(again.findChild<QWidget*>(QStringLiteral("btnEditorOrg"))->isHidden());
}

TEST(ContextPane, NavigatesItsThreePages)
{
    TfrmMain w;
    QStackedWidget* book = w.ui.nbContentPanel;
    ASSERT_EQ(book->count(), 3);
    const char* titles[] = {"Spelling", "Plan View", "Notes View"};
    for (int i = 0; i < 3; ++i) {
        // Pages count from 0 but their labels from 1, so page 0 holds Label1.
        auto* label = book->widget(i)->findChild<QLabel*>(QStringLiteral("Label%1").arg(i + 1));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QLatin1String(titles[i]));
    }
    auto click = [&](const char* button) {
        auto* b = w.findChild<QToolButton*>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    };
    // The pages have navigation buttons of their own, named without a number on the first page,
    // with 1 on the second and 2 on the third. At either end the index stays put and does not wrap
    // round.
    book->setCurrentIndex(0);
    click("btnContextBack");
    EXPECT_EQ(book->currentIndex(), 0) << "back on the first page";
    click("btnContextNext");
    EXPECT_EQ(book->currentIndex(), 1);
    click("btnContextNext1");
    EXPECT_EQ(book->currentIndex(), 2);
    click("btnContextNext2");
    EXPECT_EQ(book->currentIndex(), 2) << "next on the last page";
    click("btnContextBack2");
    EXPECT_EQ(book->currentIndex(), 1);

    // The order 2, 1, 0 makes each menu item move away from another page, so none passes by
    // standing still.
    w.findChild<QAction*>(QStringLiteral("mnuContextNotes"))->trigger();
    EXPECT_EQ(book->currentIndex(), 2);
    w.findChild<QAction*>(QStringLiteral("mnuContextPlan"))->trigger();
    EXPECT_EQ(book->currentIndex(), 1);
    w.findChild<QAction*>(QStringLiteral("mnuContextSpell"))->trigger();
    EXPECT_EQ(book->currentIndex(), 0);

    // Shown explicitly first, so that the hidden state below is the close button's doing.
    w.ui.pnlContext->show();
    click("SpeedButton3");
    EXPECT_TRUE(w.ui.pnlContext->isHidden());
}

TEST(ContextPane, ClickOnATitleOpensThePaneMenu)
{
    TfrmMain w;
    w.show();
    auto* menu = w.findChild<QMenu*>(QStringLiteral("popContextPanel"));
    auto* title = w.findChild<QLabel*>(QStringLiteral("Label2"));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(title, &release);
    // The menu is still open when sendEvent() returns, so the click opens it without waiting for a
    // choice; the test closes it itself.
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}
