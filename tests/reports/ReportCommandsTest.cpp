/*
 * Triggers the report commands of the main window and checks what the user gets to see: the page,
 * its caption, the status panels or an error message. A command collects its figures from the open
 * work, writes the page to a temporary file, shows it in a modal dialog and deletes the file
 * afterwards. The scripted answerer stands in for the user, so page and file have to be inspected
 * inside its callback, while the dialog is still up. Most tests set up the work by hand through
 * openFixtureWork; the one on mentions loads a real project, because it needs chapter texts.
 */
#include "harness/ChapterListRows.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uMainForm.h"
#include "window/uNotify.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "chapters/ChapterEditor.h"
#include "work/ChapterStore.h"
#include "chapters/ChaptersFront.h"
#include "elements/ElementsFront.h"
#include "projects/ListRows.h"
#include "work/ProjectProperties.h"
#include "projects/ProjectsTestSupport.h"
#include "reports/HtmlReport.h"

#include <QDialog>
#include <QString>
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Action names as the main window knows them; the test without an open work runs through the whole
// list, so a new report command belongs here too.
const char* const kReports[] = {
    "actReportProjectChapterSizeWC",  "actReportProjectSynopsisLong",      "actReportProjectSynopsisSummary",
    "actReportProjectPrimaryVP",      "actReportCharacters",               "actReportCharacterUnsed",
    "actReportProjectProgress",       "actReportChapterCharactersUsed",    "actReportChapterItemsUsed",
    "actReportChapterLocationsUsed",  "actReportChapterOrganizationsUsed",
};

// The fixture work opened in the window with its four chapter rows.
void openFixtureWork(TfrmMain& w)
{
    // Works on a copy in the test's own folder, so the fixture itself is not touched.
    const QString file = testenv::path(QStringLiteral("Works/work.quil"));
    QFile::copy(testenv::fixture(QStringLiteral("reports/work.quil")), file);
    w.work().ProjectFileName = S(file);
    w.work().ProjectIni = std::make_unique<TBigIniFile>(w.work().ProjectFileName);
    w.work().ProjectProperties = std::make_unique<TProjectProperties>();
    // The ampersand here and in "Fog & Rope" shows whether titles survive the way into HTML and
    // back to plain text.
    w.work().ProjectProperties->Title = "Salt & Stone";
    const char* rows[][4] = {{"Landfall", "800", "C1", "800"},
                             {"Fog & Rope", "250", "C2", "250"},
                             {"The Cut Scene", "1,400", "C3", "1400"},
                             {"Harbour", "500", "C4", "500"}};
    for (const auto& r : rows)
        AddChapterRow(w, {QLatin1String(r[0]), QLatin1String(r[1]), QLatin1String(r[2]), QLatin1String(r[3])});
    // The excluded chapter carries the excluded state picture, as the load leaves it.
    SetChapterState(w, "C3", 3);
}

} // namespace

TEST(ReportCommands, DoNothingWithoutAnOpenWork)
{
    Studio s;
    ScriptedAnswerer answers;
    for (const char* name : kReports) {
        QAction* a = s.w.action(QLatin1String(name));
        // The actions stay enabled with no work open, so the refusal has to come from the command
        // itself and is silent: no dialog is asked for.
        ASSERT_TRUE(a && a->isEnabled()) << name;
        a->trigger();
    }
    EXPECT_TRUE(answers.asked().empty());
}

TEST(ReportCommands, ShowThePageFromATemporaryFileAndDeleteItAfterwards)
{
    Studio s;
    openFixtureWork(s.w);
    // The name is built from the clock's tick count, so the test can work out beforehand which
    // file the command will use, provided the clock isn't moved before the trigger.
    const QString file = Q(ReportTempFileName("Progress", testenv::clock().tickCount()));
    testenv::writeFile(QStringLiteral("stale.html"), "old");
    QFile::copy(testenv::path(QStringLiteral("stale.html")), file); // a left-over of an earlier run
    ScriptedAnswerer answers;
    bool fileWhileShown = false;
    QFileDevice::Permissions permissions;
    QString page;
    answers.then([&](platform::ModalRequest& req) {
        // Existence and permissions are taken while the page is shown; afterwards the file is
        // gone.
        fileWhileShown = QFileInfo::exists(file);
        permissions = QFileInfo(file).permissions();
        page = req.dialog->findChild<QTextBrowser*>(QStringLiteral("htmReport"))->toPlainText();
        return platform::ModalAnswer{1, {}};
    });
    s.w.action(QStringLiteral("actReportProjectChapterSizeWC"))->trigger();
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Project Chapter Size's (Word Count) - Report for Salt & Stone"));
    EXPECT_TRUE(fileWhileShown);
    // Qt reports the owner's rights and those of the current user separately, so a file that is
    // private to its owner shows both pairs. The left-over file put there first must not pass on
    // wider rights.
    EXPECT_EQ(permissions, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser) << "the user's alone";
    EXPECT_TRUE(page.contains(QStringLiteral("Fog & Rope")));
    // 800 + 250 + 1400 + 500: this report includes the excluded chapter in its total, unlike the
    // progress report below.
    EXPECT_TRUE(page.contains(QStringLiteral("2,950")));
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(ReportCommands, ProgressNeedsAFileNameAndLeavesTheStatusPanelEmpty)
{
    Studio s;
    openFixtureWork(s.w);
    s.w.work().ProjectGoalValue = 2000;
    ScriptedAnswerer answers;
    QString page;
    answers.then([&](platform::ModalRequest& req) {
        page = req.dialog->findChild<QTextBrowser*>(QStringLiteral("htmReport"))->toPlainText();
        return platform::ModalAnswer{1, {}};
    });
    // Seen while the rows are built, when the report lets pending events run.
    QString fileWhileBuilt = QStringLiteral("<not seen>"), messageWhileBuilt;
    // A timer of 0 fires the next time events are processed, which happens while the report builds
    // its rows. That is the one moment at which the passing status text can be read.
    QTimer::singleShot(0, &s.w, [&] {
        fileWhileBuilt = s.w.mainStatus().panelText(TMainStatus::PanelFile);
        messageWhileBuilt = s.w.mainStatus().panelText(TMainStatus::PanelMessage);
    });
    s.w.action(QStringLiteral("actReportProjectProgress"))->trigger();
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Project Progress Report for [Salt & Stone]"));
    // The excluded third chapter is left out of the work's count.
    EXPECT_TRUE(page.contains(QStringLiteral("Project Word Count Remaining : -450")));
    EXPECT_EQ(fileWhileBuilt, QStringLiteral("Collating Report..."));
    EXPECT_TRUE(messageWhileBuilt.isEmpty()) << "the message panel is the notifications'";
    EXPECT_TRUE(s.w.mainStatus().panelText(TMainStatus::PanelFile).isEmpty());
    EXPECT_TRUE(s.w.mainStatus().panelText(TMainStatus::PanelMessage).isEmpty());

    // A name of blanks counts as no name. The rest of the work is still in place, so the refusal
    // rests on the name alone, and the number of dialogs stays at one.
    s.w.work().ProjectFileName = "  ";
    s.w.action(QStringLiteral("actReportProjectProgress"))->trigger();
    EXPECT_EQ(answers.asked().size(), 1u);
}

TEST(ReportCommands, ChapterUsageNeedsASelectedChapter)
{
    Studio s;
    openFixtureWork(s.w);
    ScriptedAnswerer answers;
    // The rows were added without making one current, so there is no chapter to report on.
    s.w.action(QStringLiteral("actReportChapterItemsUsed"))->trigger();
    EXPECT_TRUE(answers.asked().empty());

    s.w.ui.lvProject->setCurrentItem(s.w.ui.lvProject->topLevelItem(3));
    answers.then(1);
    s.w.action(QStringLiteral("actReportChapterItemsUsed"))->trigger();
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Items Used - Report for Harbour"));
}

TEST(ReportCommands, AnUnwritableTemporaryFolderIsReportedAndNothingIsShown)
{
    Studio s;
    openFixtureWork(s.w);
    const QString blocker = testenv::writeFile(QStringLiteral("blocker"), "a file, not a folder");
    const QByteArray temp = qgetenv("TMPDIR");
    // Qt takes its temporary folder from TMPDIR on Unix. A path below a plain file cannot be
    // created whatever rights the tests run with, which a mere write protection would not ensure.
    qputenv("TMPDIR", (blocker + QStringLiteral("/tmp")).toUtf8());
    ScriptedAnswerer answers;
    answers.then(1);
    s.w.action(QStringLiteral("actReportProjectPrimaryVP"))->trigger();
    // Restored before the first assertion, because a failing ASSERT leaves the test at once and
    // later tests would inherit the broken folder.
    qputenv("TMPDIR", temp);
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].kind, platform::ModalKind::Message);
    EXPECT_TRUE(answers.asked()[0].text.startsWith(QStringLiteral("Unable to write the report")));
}

TEST(ReportCommands, ReportsOfMentionsReadTheTextsAsTheyStandNow)
{
    ScriptedAnswerer answers;
    Studio s;
    const QString file = testenv::writeFile(QStringLiteral("Works/Bible.quil"),
                                            testenv::readFile(testenv::fixture(QStringLiteral("elements/Bible.quil"))));
    ASSERT_TRUE(s.projects().LoadProject(S(file)));
    // Stopped so that it can't fire when a report lets events run and change the state between the
    // steps below.
    s.w.tmrSelector->stop();
    QString page;
    // Queues one answer, runs the command and returns the page's text. Should a report not open,
    // the text of the previous one would be returned; the check for unused answers at the end
    // catches that.
    const auto report = [&](const char* action) {
        answers.then([&page](platform::ModalRequest& req) {
            page = req.dialog->findChild<QTextBrowser*>(QStringLiteral("htmReport"))->toPlainText();
            return platform::ModalAnswer{1, {}};
        });
        s.w.action(QLatin1String(action))->trigger();
        return page;
    };

    // Bob was in no chapter when the list was last refreshed; a chapter now names him.
    s.w.elements().actCharRefreshExecute();
    EXPECT_TRUE(report("actReportCharacterUnsed").contains(QStringLiteral("Bob Stone")));
    // Changes the stored text without refreshing the character list, so the next report is right
    // only if it searches the texts again.
    s.w.work().Chapters->SetChapterText("{C0000000-0000-0000-0000-000000000002}", "Bob Stone waited.");
    EXPECT_FALSE(report("actReportCharacterUnsed").contains(QStringLiteral("Bob Stone")));
    EXPECT_TRUE(report("actReportCharacters").contains(QStringLiteral("Middle")));

    // The chapter report reads the editor as typed, not the lists of the last switch.
    QTreeWidget* chapters = s.w.ui.lvProject;
    chapters->setCurrentItem(chapters->topLevelItem(0));
    s.w.chapters().lvProjectClick();
    // The text is only typed, neither saved nor followed by a switch of chapter, so the lantern
    // can be found nowhere but in the editor.
    s.w.ui.rtfEditor->SetText("Anna lit the Old Lantern.");
    EXPECT_TRUE(report("actReportChapterItemsUsed").contains(QStringLiteral("Old Lantern")));
    EXPECT_TRUE(answers.allAnswered());
}
