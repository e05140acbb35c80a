/*
 * Checks the recent-files and bookmark lists kept in the settings file, and the menus and commands
 * that work on them. A typical test creates real files, stores a list with writeList(), opens a
 * menu or triggers an action, and reads the list back from disk with listOf(). While a Window
 * exists, writes go through the settings document that the window itself holds, which session()
 * points to; otherwise a document is opened for each call. Loads and achievements are caught by
 * hooks, so no project is really opened.
 */
#include "core/FileRoutines.h"
#include "window/RecentFiles.h"
#include "core/SettingsPaths.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "options/uListManager.h"
#include "platform/Str.h"
#include "harness/QtPrint.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using platform::ModalAnswer;
using platform::ModalRequest;

// The settings file the window itself uses, in the test's own configuration folder.
std::string settingsFile()
{
    const TSettingsPaths paths = TSettingsPaths::ForCurrentUser();
    // Made on each call, so a test can write settings before any window has been opened.
    paths.CreateFolders();
    return paths.SettingsFileName;
}

// Creates a file in the test folder and returns its path.
std::string makeFile(const QString& name) { return S(testenv::writeFile(name, "x")); }

// The settings of the window's session while a window is open: what its commands read and write,
// and what a test writes through as another command would.
TBigIniFile*& session()
{
    // Handed out by reference so that Window can set and clear it. Null means that no window is
    // open.
    static TBigIniFile* doc = nullptr;
    return doc;
}

// The list as the settings file on disk holds it.
TStrings listOf(const std::string& section)
{
    // Opens the file anew each time, so a change that a command made in memory but did not save is
    // not seen here and fails the test.
    TStrings list;
    TBigIniFile(settingsFile()).ReadNumberedList(section, list);
    return list;
}

// With a window open the list has to go through its document: a second one would change the file
// while the window went on working with the list it already holds.
void writeList(const std::string& section, const TStrings& list)
{
    if (session()) {
        session()->WriteNumberedList(section, list);
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
        // old list. The macro also requires the function to return void.
        ASSERT_TRUE(session()->UpdateFile());
        return;
    }
    TBigIniFile ini(settingsFile());
    ini.WriteNumberedList(section, list);
    ASSERT_TRUE(ini.UpdateFile());
}

// The recent-files list of the settings document read as it stands.
void addToMRU(const std::string& file)
{
    // The document lives only for this call, so each addition starts from what the one before left
    // on disk.
    TBigIniFile ini(settingsFile());
    AddToMRU(ini, file);
}

// Goes with ageFile(): a file put back to 2020 and then written again shows a different time.
QDateTime mtime(const std::string& file) { return QFileInfo(Q(file)).lastModified(); }

// Puts the file's time far in the past, so that any later write shows.
void ageFile(const std::string& file)
{
    // Qt sets a file's time only while the file is open. ReadWrite keeps the contents, where
    // WriteOnly would cut them to nothing.
    QFile f(Q(file));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
}

QStringList menuTexts(const QMenu& menu)
{
    // Separators come out as "-", so one comparison covers both the items and their grouping.
    QStringList out;
    for (QAction* a : menu.actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// A main window with the two file menus and the handlers installed; loads are recorded.
struct Window {
    // Declared first because the two menu pointers below are looked up in it while the members are
    // being set up.
    TfrmMain w;
    QMenu* mru = w.findChild<QMenu*>(QStringLiteral("popMRU"));
    QMenu* bookmarks = w.findChild<QMenu*>(QStringLiteral("popBookmarks"));
    TRecentFiles* files = nullptr;
    std::vector<std::string> projectsLoaded, seriesLoaded;
    std::vector<std::pair<std::string, std::string>> achievements;

    Window()
    {
        // The hooks capture this, so a Window must stay where it was built and must not be copied
        // or moved.
        TRecentFilesHooks hooks;
        hooks.LoadProject = [this](const std::string& f) { projectsLoaded.push_back(f); };
        hooks.LoadSeries = [this](const std::string& f) { seriesLoaded.push_back(f); };
        hooks.ShowAchievement = [this](const std::string& t, const std::string& x) { achievements.emplace_back(t, x); };
        files = &w.recentFiles();
        files->hooks() = hooks;
        // From here on writeList() uses the window's own document.
        session() = &w.prefs().SettingsIni();
    }
    // Runs before the members are destroyed, so session() is cleared while the document it points
    // to still exists.
    ~Window() { session() = nullptr; }
    void trigger(const char* name) { w.action(QLatin1String(name))->trigger(); }
};

} // namespace

// New entries go to the front: adding A, B, C gives C, B, A, and adding A again moves it up
// without a second copy.
TEST(RecentFiles, AddToMRUMovesAnEntryUpAndKeepsItsStoredSpelling)
{
    const std::string a = makeFile(QStringLiteral("works/A.quil"));
    const std::string b = makeFile(QStringLiteral("works/B.quil"));
    const std::string c = makeFile(QStringLiteral("works/C.qlSeries"));
    for (const std::string& f : {a, b, c})
        addToMRU(f);
    EXPECT_EQ(listOf("FileMRU"), (TStrings{c, b, a}));

    // Third moves to the top.
    addToMRU(a);
    EXPECT_EQ(listOf("FileMRU"), (TStrings{a, c, b}));

    // Another spelling of a stored entry moves that entry up; no second entry appears.
    std::string upper = a;
    // The name ends in "A.quil", six characters, so size - 6 is the position of the "A", which
    // becomes a small letter.
    upper.replace(upper.size() - 6, 1, "a");
    addToMRU(b);
    // Before this call the list is B, A, C. The variant matches A regardless of case, and the
    // result has A in front in the spelling first stored.
    addToMRU(upper);
    EXPECT_EQ(listOf("FileMRU"), (TStrings{a, b, c}));
}

// The limit is not a plain maximum: 36 entries are left alone, and only going beyond that cuts the
// list to 35.
TEST(RecentFiles, AddToMRUKeeps36AndCutsTo35)
{
    std::vector<std::string> files;
    // The files must exist, because adding an entry also drops those whose file is missing.
    for (int i = 0; i < 37; ++i)
        files.push_back(makeFile(QStringLiteral("works/Book%1.quil").arg(i)));
    for (int i = 0; i < 36; ++i)
        addToMRU(files[i]);
    TStrings list = listOf("FileMRU");
    ASSERT_EQ(list.size(), 36u);
    EXPECT_EQ(list.front(), files[35]);
    EXPECT_EQ(list.back(), files[0]);

    addToMRU(files[36]);
    list = listOf("FileMRU");
    ASSERT_EQ(list.size(), 35u);
    EXPECT_EQ(list.front(), files[36]);
    // The 37th entry makes the list run from 36 down to 0; cutting it to 35 leaves 36 down to 2,
    // so the two oldest go at once.
    EXPECT_EQ(list.back(), files[2]);
}

// Each addition also cleans the whole list: a deleted file, a folder with a matching name and even
// the file being added are left out if there is no such file.
TEST(RecentFiles, AddToMRUForgetsMissingFilesIncludingTheNewOne)
{
    const std::string kept = makeFile(QStringLiteral("Kept.quil"));
    const std::string gone = makeFile(QStringLiteral("Gone.quil"));
    const std::string folder = S(testenv::path(QStringLiteral("AFolder.quil")));
    ASSERT_TRUE(QDir().mkpath(Q(folder)));
    writeList("FileMRU", {gone, folder, kept});
    // Removed only after the list is stored, as when a file is deleted between two sessions.
    ASSERT_TRUE(QFile::remove(Q(gone)));

    addToMRU(S(testenv::path(QStringLiteral("NeverSaved.quil"))));
    // A folder is not a file either.
    EXPECT_EQ(listOf("FileMRU"), TStrings{kept});
}

// Opening the menu rebuilds it from the stored list and also takes deleted files out of that list
// on disk.
TEST(RecentFiles, RecentFilesMenuShowsTheCurrentListAndForgetsDeletedFiles)
{
    Window win;
    const std::string work = makeFile(QStringLiteral("my works/Tom & Jerry.quil"));
    const std::string series = makeFile(QStringLiteral("my works/Saga.qlSeries"));
    const std::string deleted = makeFile(QStringLiteral("my works/Old.quil"));
    writeList("FileMRU", {series, deleted, work});
    ASSERT_TRUE(QFile::remove(Q(deleted)));

    // Emits the signal that a menu sends before it opens, so the handler runs without a menu on
    // screen.
    Q_EMIT win.mru->aboutToShow();
    // The ampersand is doubled because Qt reads a single one in a menu text as the mark of a
    // shortcut letter.
    EXPECT_EQ(menuTexts(*win.mru), (QStringList{QStringLiteral("Saga.qlSeries"), QStringLiteral("Tom && Jerry.quil")}));
    // The text shows only the file name; the full path is in the tool tip.
    EXPECT_EQ(win.mru->actions().at(1)->toolTip(), Q(work));
    EXPECT_EQ(listOf("FileMRU"), (TStrings{series, work}));

    // Rebuilt, not appended to, on every opening.
    Q_EMIT win.mru->aboutToShow();
    EXPECT_EQ(win.mru->actions().size(), 2);

    // Clicking an item opens the file by its kind.
    win.mru->actions().at(0)->trigger();
    win.mru->actions().at(1)->trigger();
    // Each kind must reach its own hook: the series file is the only one in one list and the work
    // the only one in the other.
    EXPECT_EQ(win.seriesLoaded, TStrings{series});
    EXPECT_EQ(win.projectsLoaded, TStrings{work});
}

// Covers both what is opened and what is refused. A missing file, a running load or save, and a
// chapter switch each leave both lists of loads empty.
TEST(RecentFiles, FileItemClickOpensByKindAndRefusesWhileBusy)
{
    const std::string work = makeFile(QStringLiteral("Book.QUIL"));
    const std::string series = makeFile(QStringLiteral("Saga.QLSERIES"));
    const std::string missing = S(testenv::path(QStringLiteral("Missing.quil")));
    // The last two columns give the expected loads per hook. Extensions are written in capitals in
    // the files, so the kind must be found without regard to case.
    struct Case {
        const char* name;
        std::string file;
        bool loadSaveBusy, editorBusy;
        TStrings projects, series;
    } cases[] = {
        {"work", work, false, false, {work}, {}},
        {"series in any letter case", series, false, false, {}, {series}},
        {"missing file", missing, false, false, {}, {}},
        {"while a work is saved", work, true, false, {}, {}},
        {"during a chapter switch", series, false, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window win;
        win.w.LoadSaveBusy = c.loadSaveBusy;
        win.w.EditorBusy = c.editorBusy;
        // The per-second refresh runs; auto-save is switched off.
        win.w.tmrUpdate->start();
        win.w.tmrAutoSave->stop();
        bool pausedDuringLoad = false;
        // Replaces the window's usual hook to look at the refresh timer in the middle of the load,
        // since afterwards it is running again and the pause could not be seen.
        win.files->hooks().LoadProject = [&](const std::string& f) {
            pausedDuringLoad = !win.w.tmrUpdate->isActive();
            win.projectsLoaded.push_back(f);
        };
        QAction item(QStringLiteral("item"));
        // The handler takes the path from the tool tip, so a bare action with that one property is
        // enough to stand for a menu item.
        item.setToolTip(Q(c.file));
        win.files->mnuFileItemClick(&item);
        EXPECT_EQ(win.projectsLoaded, c.projects);
        EXPECT_EQ(win.seriesLoaded, c.series);
        if (!c.projects.empty()) {
            EXPECT_TRUE(pausedDuringLoad);
        }
        // The timers return to their earlier state, not simply to running: the refresh is active
        // again, while auto-save, which was off before, stays off.
        EXPECT_TRUE(win.w.tmrUpdate->isActive());
        EXPECT_FALSE(win.w.tmrAutoSave->isActive());
    }
}

// The exception must not leave the click handler, and the refresh timer paused for the load has to
// be started again on this path too.
TEST(RecentFiles, FileItemClickSurvivesAFailingOpen)
{
    Window win;
    const std::string work = makeFile(QStringLiteral("Book.quil"));
    win.w.tmrUpdate->start();
    win.files->hooks().LoadProject = [](const std::string&) { throw std::runtime_error("unreadable"); };
    QAction item(QStringLiteral("item"));
    item.setToolTip(Q(work));
    win.files->mnuFileItemClick(&item);
    EXPECT_TRUE(win.w.tmrUpdate->isActive());
}

// The award depends on the first use of the command, not on a bookmark being stored, and its flag
// is written to the settings so that later uses bring no second one.
TEST(RecentFiles, AddBookmarkKeepsOneEntryAndAwardsTheFirstUseOnce)
{
    Window win;
    // The first use is awarded even when there is no work to add.
    win.trigger("actBookmarksAdd");
    EXPECT_TRUE(listOf("Bookmarks").empty());
    ASSERT_EQ(win.achievements.size(), 1u);
    EXPECT_EQ(win.achievements[0].first, "First Use: Add Bookmark");
    EXPECT_EQ(win.achievements[0].second, "You've added a Bookmark for the first time!");
    EXPECT_TRUE(TBigIniFile(settingsFile()).ReadBool("Achievements", "AddedBookmark", false));

    const std::string other = makeFile(QStringLiteral("Other.quil"));
    win.w.work().ProjectFileName = other;
    win.trigger("actBookmarksAdd");
    win.w.work().ProjectFileName = makeFile(QStringLiteral("Book.quil"));
    win.trigger("actBookmarksAdd");
    win.trigger("actBookmarksAdd");
    // Three additions give two entries: the repeated one stays single, and the latest stands in
    // front.
    EXPECT_EQ(listOf("Bookmarks"), (TStrings{win.w.work().ProjectFileName, other}));
    EXPECT_EQ(win.achievements.size(), 1u);
}

// The new entry makes 251, and the last one, number 249, falls off. None of these paths exists,
// which shows that adding a bookmark does not check for the files.
TEST(RecentFiles, AddBookmarkKeepsAt250)
{
    Window win;
    TStrings full;
    for (int i = 0; i < 250; ++i)
        full.push_back("/works/" + std::to_string(i) + ".quil");
    writeList("Bookmarks", full);
    win.w.work().ProjectFileName = "/works/new.quil";
    win.trigger("actBookmarksAdd");
    const TStrings list = listOf("Bookmarks");
    ASSERT_EQ(list.size(), 250u);
    EXPECT_EQ(list.front(), "/works/new.quil");
    EXPECT_EQ(list.back(), "/works/248.quil");
}

// Only the answer 6 removes the entry; 7 and 2 leave all three in place. The neighbours on both
// sides must keep their order either way.
TEST(RecentFiles, DeleteBookmarkOnlyOnYes)
{
    struct Case {
        int answer;
        bool removed;
    } cases[] = {{6, true}, {7, false}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Window win;
        const std::string book = S(testenv::path(QStringLiteral("works/Book.quil")));
        writeList("Bookmarks", {"/elsewhere/First.quil", book, "/elsewhere/Last.quil"});
        // Looked up without regard to case.
        win.w.work().ProjectFileName = S(testenv::path(QStringLiteral("works/BOOK.quil")));
        ScriptedAnswerer answers;
        answers.then(c.answer);
        win.trigger("actBookmarksDelete");
        // Makes sure that the question was really asked; otherwise the rows that keep the list
        // would pass without any dialog.
        ASSERT_EQ(answers.asked().size(), 1u);
        EXPECT_EQ(answers.asked()[0].text, QStringLiteral("Delete [BOOK.quil] from Bookmarks?"));
        const TStrings expected = c.removed ? TStrings{"/elsewhere/First.quil", "/elsewhere/Last.quil"}
                                            : TStrings{"/elsewhere/First.quil", book, "/elsewhere/Last.quil"};
        EXPECT_EQ(listOf("Bookmarks"), expected);
    }
}

// Two ways of having nothing to delete: a work that is not in the list, and no work at all.
// Neither may ask or change the list.
TEST(RecentFiles, DeleteBookmarkAsksNothingForAWorkThatIsNotBookmarked)
{
    Window win;
    writeList("Bookmarks", {"/works/A.quil"});
    ScriptedAnswerer answers; // any question would fail the test
    win.w.work().ProjectFileName = "/works/B.quil";
    win.trigger("actBookmarksDelete");
    win.w.work().ProjectFileName.clear();
    win.trigger("actBookmarksDelete");
    EXPECT_TRUE(answers.asked().empty());
    EXPECT_EQ(listOf("Bookmarks"), TStrings{"/works/A.quil"});
}

// Unlike the recent-files menu, this one only hides an entry whose file is missing. The bookmark
// stays stored, so it can show again once the file is back.
TEST(RecentFiles, BookmarksMenuSkipsMissingFilesButKeepsThem)
{
    Window win;
    const std::string shortOne = makeFile(QStringLiteral("B.quil"));
    const std::string longOne = makeFile(QStringLiteral("a folder with a rather long name indeed/and deeper still/Long.quil"));
    const std::string missing = S(testenv::path(QStringLiteral("Missing.quil")));
    writeList("Bookmarks", {missing, longOne, shortOne});

    // The second round shows that the items are rebuilt: appending would give more than seven.
    for (int round = 0; round < 2; ++round) {
        Q_EMIT win.bookmarks->aboutToShow();
        const QStringList texts = menuTexts(*win.bookmarks);
        // Five fixed items and separators plus the two bookmarks whose files exist.
        ASSERT_EQ(texts.size(), 7);
        EXPECT_EQ(texts.mid(0, 5), (QStringList{QStringLiteral("&Add"), QStringLiteral("&Delete"), QStringLiteral("-"),
                                               QStringLiteral("&Manager"), QStringLiteral("-")}));
        EXPECT_EQ(texts[5], Q(ShortenPath(longOne, 75)));
        // Makes sure that the long path really exceeds the limit; otherwise the check before it
        // would hold for an unshortened text too.
        EXPECT_NE(texts[5], Q(longOne));
        EXPECT_EQ(texts[6], Q(shortOne));
    }
    EXPECT_EQ(listOf("Bookmarks").size(), 3u);

    win.bookmarks->actions().at(5)->trigger();
    // The full path is loaded although the menu text is a shortened one, so the text cannot be the
    // source of the path.
    EXPECT_EQ(win.projectsLoaded, TStrings{longOne});
    // The window's own actions survive the rebuild.
    EXPECT_EQ(win.bookmarks->actions().at(0), win.w.action(QStringLiteral("actBookmarksAdd")));
}

// The same edits are made in both rounds, and only the dialog's result differs: 1 stores the
// edited list, 0 leaves the stored one as it was.
TEST(RecentFiles, BookmarkManagerEditsTheListOnOkOnly)
{
    const std::string added = makeFile(QStringLiteral("Added.quil"));
    for (const int result : {1, 0}) {
        SCOPED_TRACE(result);
        Window win;
        writeList("Bookmarks", {"/works/A.quil", "/works/B.quil"});
        // Answers are used up in the order in which the questions come: the manager itself, the
        // delete question, then the two file choices. The last three are asked while the first is
        // still being answered.
        ScriptedAnswerer answers;
        answers
            .then([result](ModalRequest& req) {
                auto* dlg = qobject_cast<TfrmDLGListManager*>(req.dialog);
                EXPECT_NE(dlg, nullptr);
                // The lambda returns a value, so an ASSERT cannot be used here; this early return
                // keeps a wrong dialog from being used through a null pointer.
                if (!dlg)
                    return ModalAnswer{0, QString()};
                EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Quillaro - Bookmark Manager"));
                EXPECT_EQ(dlg->lbList->count(), 2);
                // Selects "/works/A.quil", the entry that the next click removes after the delete
                // question is answered with 6.
                dlg->lbList->item(0)->setSelected(true);
                dlg->ToolButton5->click();
                dlg->ToolButton1->click(); // a new file
                dlg->ToolButton1->click(); // the same file in other letters: not listed twice
                return ModalAnswer{result, QString()};
            })
            .then(6) // the delete question
            .then(1, Q(added))
            .then(1, Q(added).toUpper());
        win.trigger("actBookmarksManager");
        // Index 2 is the first file choice, after the manager at 0 and the delete question at 1.
        EXPECT_EQ(answers.asked().at(2).filter, QStringLiteral("Quillaro Documents (*.quil)"));
        const TStrings expected =
            result == 1 ? TStrings{"/works/B.quil", added} : TStrings{"/works/A.quil", "/works/B.quil"};
        EXPECT_EQ(listOf("Bookmarks"), expected);
    }
}

// Web-style addresses are kept without looking for a file, in any letter case, and so are existing
// files and folders. Of the eight entries, the deleted file, the path that leads nowhere and the
// empty one go, which leaves five in their old order.
TEST(RecentFiles, PurgeMissingFilesKeepsAddressesFilesAndFolders)
{
    const std::string work = makeFile(QStringLiteral("Work.quil"));
    const std::string deleted = makeFile(QStringLiteral("Deleted.quil"));
    ASSERT_TRUE(QFile::remove(Q(deleted)));
    const std::string folder = S(testenv::home());
    writeList("Bookmarks", {deleted, "https://example.org/book", work, "FTPS://host/book.quil", folder,
                            "/nowhere/at/all.quil", "about:blank", ""});
    {
        TBigIniFile ini(settingsFile());
        PurgeMissingFiles(ini, "Bookmarks");
        // The purge changes the document in memory; this call brings it to disk, where listOf()
        // looks.
        EXPECT_TRUE(ini.UpdateFile());
    }
    EXPECT_EQ(listOf("Bookmarks"),
              (TStrings{"https://example.org/book", work, "FTPS://host/book.quil", folder, "about:blank"}));

    // Nothing to remove: the file is not written.
    ageFile(settingsFile());
    // Time and contents are both kept: equal bytes alone would not reveal that the same contents
    // had been written again.
    const QDateTime before = mtime(settingsFile());
    const QByteArray bytes = testenv::readFile(Q(settingsFile()));
    {
        TBigIniFile ini(settingsFile());
        PurgeMissingFiles(ini, "Bookmarks");
        // With nothing removed the document must not count as changed. UpdateFile() then still
        // reports success, but leaves the file untouched.
        EXPECT_FALSE(ini.Changed());
        EXPECT_TRUE(ini.UpdateFile());
    }
    EXPECT_EQ(mtime(settingsFile()), before);
    EXPECT_EQ(testenv::readFile(Q(settingsFile())), bytes);
}
