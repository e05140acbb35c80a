// Opening another work, by any of the ways the program offers, while the open one holds fresh typing.
#include "ProjectsTestSupport.h"

#include "chapters/ChapterEditor.h"
#include "projects/Series.h"
#include "window/RecentFiles.h"
#include "window/uAsk.h"

#include <QAction>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QByteArray kOtherWork = "[Properties]\r\nTitle=The Other Work\r\n\r\n[ChapterList]\r\nCount=0\r\n";

// The work in Works/Novel.quil with its first chapter shown and words typed into it, not yet
// committed to the work's document.
void typeIntoNewWork(Studio& s, ScriptedAnswerer& answers)
{
    // Shown first: the first showing puts up the welcome page, which New then replaces.
    s.w.show();
    s.w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.w));
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    ASSERT_EQ(s.w.CurrentChapterIndex, 0);
    ASSERT_EQ(s.w.ui.nbProject->currentIndex(), 0) << "the chapter editor is shown";
    s.w.ui.rtfEditor->setFocus();
    QTest::keyClicks(s.w.ui.rtfEditor, QStringLiteral("Typed a moment ago"));
    ASSERT_TRUE(s.w.work().IsModified());
}

bool auditLogSays(const std::string& workFile, const std::string& kind)
{
    TStrings log;
    TBigIniFile(workFile).ReadNumberedList("AuditLog", log);
    for (const std::string& line : log)
        if (line.find(kind) != std::string::npos)
            return true;
    return false;
}

// Triggers the menu entry for `file` that the menu builds when it opens.
void chooseFromMenu(QMenu* menu, const std::function<void()>& build, const std::string& file)
{
    build();
    for (QAction* a : menu->actions())
        if (a->toolTip() == Q(file)) {
            a->trigger();
            return;
        }
    ADD_FAILURE() << "no menu entry for " << file;
}

struct Route {
    const char* name;
    // Opens `file` the way this route does; `answers` gets what the route itself asks.
    std::function<void(Studio&, ScriptedAnswerer&, const std::string& file, bool proceeds)> open;
};

} // namespace

// Every way of opening another work first commits what the writer typed into the shown chapter,
// then asks about unsaved changes: Yes saves, No opens the other work, Cancel keeps this one.
TEST(OpenAnotherWork, EveryWayCommitsTheShownChapterAndAsksFirst)
{
    const Route routes[] = {
        {"File > Open",
         [](Studio& s, ScriptedAnswerer& answers, const std::string& file, bool proceeds) {
             if (proceeds)
                 answers.then(1, Q(file));
             s.trigger("actFileOpen");
         }},
        {"recent files menu",
         [](Studio& s, ScriptedAnswerer&, const std::string& file, bool) {
             s.w.recentFiles().AddToMRU(file);
             chooseFromMenu(s.w.ui.popMRU, [&] { s.w.recentFiles().popMRUPopup(); }, file);
         }},
        {"bookmarks menu",
         [](Studio& s, ScriptedAnswerer&, const std::string& file, bool) {
             TBigIniFile& settings = s.w.prefs().SettingsIni();
             settings.WriteNumberedList("Bookmarks", TStrings{file});
             ASSERT_TRUE(settings.UpdateFile());
             chooseFromMenu(s.w.ui.popBookmarks, [&] { s.w.recentFiles().popBookmarksPopup(); }, file);
         }},
        {"welcome page's last-file link",
         [](Studio& s, ScriptedAnswerer&, const std::string& file, bool) {
             s.w.prefs().Settings.LastFile = file;
             s.w.htmWelcomeHotClick(QStringLiteral("action://LASTFILE"));
         }},
        {"series list",
         [](Studio& s, ScriptedAnswerer&, const std::string& file, bool) {
             // Both works belong to the series, so a save asks nothing about it.
             s.w.work().SeriesFileName = p(QStringLiteral("Works/Saga.qlSeries"));
             s.projects().series().AddProjectToSeries(s.w.work().ProjectFileName);
             s.projects().series().AddProjectToSeries(file);
             QTreeWidget& lv = *s.w.ui.lvSeries;
             lv.setCurrentItem(lv.topLevelItem(1));
             s.projects().series().lvSeriesDblClick();
         }},
    };
    struct Answer {
        const char* name;
        int code;
    };
    for (const Route& route : routes) {
        for (const Answer answer : {Answer{"Yes", TfrmAsk::ResultYes}, Answer{"No", TfrmAsk::ResultNo},
                                    Answer{"Cancel", TfrmAsk::ResultCancel}}) {
            SCOPED_TRACE(std::string(route.name) + ", " + answer.name);
            ScriptedAnswerer answers;
            Studio s;
            typeIntoNewWork(s, answers);
            const std::string novel = s.w.work().ProjectFileName;
            const std::string chapter = S(s.w.ui.lvProject->topLevelItem(0)->text(2));
            const std::string other = S(testenv::writeFile(QStringLiteral("Works/Other.quil"), kOtherWork));
            const bool proceeds = answer.code != TfrmAsk::ResultCancel;
            const std::size_t before = answers.asked().size();

            answers.then(answer.code);
            route.open(s, answers, other, proceeds);

            EXPECT_EQ(answers.asked().size() > before ? answers.asked()[before].text : QStringLiteral("<nothing asked>"),
                      QStringLiteral("Save First?"));
            EXPECT_TRUE(answers.allAnswered());
            // Whatever the answer, the typing is in the work's file, not dropped with the window.
            EXPECT_EQ(TBigIniFile(novel).ReadString(chapter + "_Content", "1", ""), "Typed a moment ago");
            EXPECT_EQ(auditLogSays(novel, "Saved"), answer.code == TfrmAsk::ResultYes);
            if (proceeds) {
                EXPECT_EQ(s.w.work().ProjectFileName, other);
            } else {
                EXPECT_EQ(s.w.work().ProjectFileName, novel) << "Cancel keeps the work open";
                EXPECT_EQ(s.w.ui.rtfEditor->Text(), "Typed a moment ago");
                EXPECT_TRUE(s.w.work().IsModified()) << "still to be saved";
            }
        }
    }
}

// Clearing the window for a new work keeps what was typed in the work being cleared away.
TEST(OpenAnotherWork, ClearingForANewWorkKeepsWhatWasTyped)
{
    ScriptedAnswerer answers;
    Studio s;
    typeIntoNewWork(s, answers);
    const std::string novel = s.w.work().ProjectFileName;
    const std::string chapter = S(s.w.ui.lvProject->topLevelItem(0)->text(2));
    answers.then(TfrmAsk::ResultYes).then(0); // "Okay to clear to new document?", then no new file chosen
    s.trigger("actFileNew");
    EXPECT_TRUE(s.w.work().ProjectFileName.empty());
    EXPECT_EQ(TBigIniFile(novel).ReadString(chapter + "_Content", "1", ""), "Typed a moment ago");
    EXPECT_TRUE(answers.allAnswered());
}
