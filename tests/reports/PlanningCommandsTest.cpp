// The chapter, character and planning report commands on an open work: what they ask, what they
// remember in the work and where their files go.
#include "harness/ChapterListRows.h"
#include "../projects/ProjectsTestSupport.h"
#include "chapters/ChaptersFront.h"
#include "harness/ElementListRows.h"
#include "ReportsTestSupport.h"

#include "work/ChapterStore.h"
#include "core/FileRoutines.h"
#include "harness/LocaleDates.h"
#include "harness/OpenedUrls.h"
#include "platform/Clock.h"
#include "projects/ListRows.h"
#include "work/ProjectProperties.h"
#include "reports/uDLGChartReport.h"
#include "reports/uDLGReport.h"
#include "reports/uDLGReportPlanSheet.h"
#include "reports/uDLGReportWordsPerHour.h"
#include "reports/uDLGStageGoals.h"
#include "window/uAsk.h"
#include "window/uMainForm.h"
#include "window/uNotify.h"
#include "window/DateBox.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Gives each test its own main window with a work already open. Dialogs are answered by script: a
// test queues steps with then() before it triggers a command, and each modal request takes the
// next step in order, so the queue must match the dialogs the command opens. The list returned by
// asked() grows through the whole test, which is why later checks use indexes such as 3 or compare
// with an earlier size.
struct PlanStudio : FixedDateFormatTest {
    std::unique_ptr<Studio> studio;
    ScriptedAnswerer answers;

    // Hides the base version from GoogleTest, so the base must be called here. It runs first, so
    // the window and the work are made with the base setup in place.
    void SetUp() override
    {
        FixedDateFormatTest::SetUp();
        studio = std::make_unique<Studio>();
        openWork(QStringLiteral("plans.quil"));
    }
    TfrmMain& w() { return studio->w; }

    // Puts a new copy of the fixture work under the given name and makes it the open work, with
    // the same chapters and characters each time. A second call with another name therefore gives
    // a work of equal content whose remembered entries are its own.
    void openWork(const QString& name)
    {
        TfrmMain& m = w();
        const QString file = testenv::path(QStringLiteral("Works/") + name);
        // QFile::copy does not overwrite, so a file left under this name would stay and bring its
        // old entries along.
        QFile::remove(file);
        QFile::copy(testenv::fixture(QStringLiteral("reports/plans.quil")), file);
        // The copy takes over the permissions of the fixture, which may be read-only, and the
        // commands must be able to save into it.
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        m.work().ProjectFileName = S(file);
        // The file name has to be set before this line, since the settings are opened from it. The
        // previous settings object is destroyed here, so a reference to it must not be kept across
        // openWork.
        m.work().ProjectIni = std::make_unique<TBigIniFile>(m.work().ProjectFileName);
        m.work().ProjectProperties = std::make_unique<TProjectProperties>();
        m.work().ProjectProperties->Author = "Ann Wren";
        m.work().ProjectProperties->EMail = "ann@example.invalid";
        m.work().SetList(TRecordList::Chapters, {});
        m.work().Chapters->ClearChapterStore();
        // The word counts in the columns and the stored texts differ: 800, 250, 1400 and 500
        // against 3, 2, 1 and 0 words. A report's figures thus show which of the two it reads. The
        // comma and the quotes in the second title, and the tags in its text, serve the CSV test.
        const char* rows[][5] = {{"Landfall", "800", "C1", "800", "one two three"},
                                 {"Fog, \"Rope\"", "250", "C2", "250", "[B]four[/B] five"},
                                 {"The Cut Scene", "1,400", "C3", "1400", "six"},
                                 {"Harbour", "500", "C4", "500", ""}};
        for (const auto& r : rows) {
            // Only C3 gets 3 here, the others 0. It is the chapter whose 1400 words are missing
            // from the total of 1,550 in the reports.
            AddChapterRow(m, {QLatin1String(r[0]), QLatin1String(r[1]), QLatin1String(r[2]), QLatin1String(r[3])},
                          std::string(r[2]) == "C3" ? 3 : 0);
            m.work().Chapters->AddChapterSlot(r[2], r[4]);
        }
        // The chapter reports need a chapter row, so the first one is made both current and
        // selected. Qt keeps these as two separate states.
        m.ui.lvProject->setCurrentItem(m.ui.lvProject->topLevelItem(0));
        m.ui.lvProject->topLevelItem(0)->setSelected(true);
        m.work().SetList(TRecordList::Characters, {});
        for (const auto& c : {QStringList{QStringLiteral("H1"), QStringLiteral("Mara"), QStringLiteral("Mara Quill")},
                              QStringList{QStringLiteral("H2"), QStringLiteral("Tobias"), QStringLiteral("Tobias Reed")}})
            AddElementListRow(m, TRecordList::Characters, c);
        // The sheet dialogs propose their file in this folder under the name of the work, here
        // Exports/plans.html.
        m.work().ProjectExportDir = p(QStringLiteral("Exports/"));
    }
    // Opens the work's file anew, so a check sees what a command really saved and not what is held
    // in memory.
    TBigIniFile reread() { return TBigIniFile(w().work().ProjectFileName); }
    // Tells whether anything was saved under a section at all, which is how the tests prove that a
    // cancelled dialog left no trace.
    bool storedSection(const char* name)
    {
        TStrings sections;
        reread().ReadSections(sections);
        return std::find(sections.begin(), sections.end(), name) != sections.end();
    }

    // The report viewer's caption, page file and page while it is shown.
    struct Viewed {
        QString caption, page;
        std::string file;
        bool fileWhileShown = false;
    };
    // The page is read while the viewer is still open, because a temporary page is deleted once it
    // closes. The result goes into the caller's object, which must live until the command has run.
    // The cast is unchecked, so this step must be queued exactly where the report viewer is the
    // dialog that opens.
    ScriptedAnswerer::Step view(Viewed& out)
    {
        return [&out](platform::ModalRequest& req) {
            auto* dlg = static_cast<TfrmDLGReport*>(req.dialog);
            out.caption = dlg->windowTitle();
            out.file = dlg->reportFileName();
            out.fileWhileShown = QFileInfo::exists(Q(out.file));
            out.page = QString::fromUtf8(testenv::readFile(Q(out.file)));
            return platform::ModalAnswer{1, {}};
        };
    }
    void trigger(const char* name)
    {
        QAction* a = w().action(QLatin1String(name));
        // QAction::trigger does nothing on a disabled action, so without this check a test that
        // expects no dialog would pass without having run the command. A failure leaves only this
        // helper; the test itself notices through its unanswered steps.
        ASSERT_TRUE(a && a->isEnabled()) << name;
        a->trigger();
    }
};

} // namespace

using PlanningCommands = PlanStudio;

TEST_F(PlanningCommands, ChapterProfileAndTimelineAreShownFromThePrivateFolderAndDeleted)
{
    Viewed profile, timeline;
    // The profile comes first in the queue because it is triggered first.
    answers.then(view(profile)).then(view(timeline));
    trigger("actReportChapterProfile");
    trigger("actReportChapterTimeline");
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(profile.caption, QStringLiteral("Chapter Profile/Plan - Report for Salt & Stone"));
    EXPECT_TRUE(profile.fileWhileShown);
    // absolutePath() has no slash at its end while the temporary folder's name has one, so it is
    // added before comparing.
    EXPECT_EQ(QFileInfo(Q(profile.file)).absolutePath() + QLatin1Char('/'), Q(GetTempFolder()));
    EXPECT_TRUE(QFileInfo(Q(profile.file)).fileName().startsWith(QStringLiteral("ChapterPlan")));
    // The plan goes through the tag converter; its tags do not reach the page.
    EXPECT_TRUE(profile.page.contains(QStringLiteral("Open</")));
    EXPECT_FALSE(profile.page.contains(QStringLiteral("[B]")));
    // The page existed while it was shown and is gone now: the command deletes it after the viewer
    // closes.
    EXPECT_FALSE(QFileInfo::exists(Q(profile.file)));

    EXPECT_EQ(timeline.caption, QStringLiteral("Chapter - Creation/Update Timeline - Report for Salt & Stone"));
    EXPECT_TRUE(QFileInfo(Q(timeline.file)).fileName().startsWith(QStringLiteral("ChapterCreationUpdateTimeline")));
    // The excluded chapter is listed but not counted: 1,550 words over 30 days.
    EXPECT_TRUE(timeline.page.contains(QStringLiteral("The Cut Scene")));
    // 1550 / 30 is 51.67, and the page shows the whole part. Had the excluded 1400 words been
    // counted, the result would be 98.
    EXPECT_TRUE(timeline.page.contains(QStringLiteral("\"<i>51</i>\"")));

    // Without a selected chapter row, or without a file name, nothing is shown.
    w().ui.lvProject->clearSelection();
    // Clearing the selection leaves the current item in place, so both are reset to have no
    // chapter chosen.
    w().ui.lvProject->setCurrentItem(nullptr);
    trigger("actReportChapterProfile");
    trigger("actReportChapterTimeline");
    // Still the two viewers from above, so neither command opened a dialog this time.
    EXPECT_EQ(answers.asked().size(), 2u);
}

TEST_F(PlanningCommands, DramatisPersonaeAndTheViewpointChartReadTheCharacterList)
{
    Viewed page;
    // Bars and total are copied out inside the step, since the dialog may not be used after the
    // command has returned.
    TfrmDLGChartReport::TPlacedBar first{0, 0, {}, 0}, second{0, 0, {}, 0};
    QString total;
    answers.then(view(page)).then([&](platform::ModalRequest& req) {
        auto* dlg = static_cast<TfrmDLGChartReport*>(req.dialog);
        EXPECT_EQ(dlg->Bars().size(), 2u);
        // The ASSERT macros return without a value and so cannot be used in a lambda that returns
        // an answer. The size is therefore tested again by hand before the bars are indexed.
        if (dlg->Bars().size() == 2) {
            first = dlg->Bars()[0];
            second = dlg->Bars()[1];
        }
        total = dlg->stTotal->text();
        return platform::ModalAnswer{1, {}};
    });
    trigger("actReportCharacterVisualizations");
    trigger("actReportCharacterVPChart");
    ASSERT_TRUE(answers.allAnswered());

    EXPECT_EQ(page.caption, QStringLiteral("Dramatis Personae"));
    // The page is named after the tick count. The test clock does not run by itself, so the count
    // read here is the one the command used.
    EXPECT_EQ(QFileInfo(Q(page.file)).fileName(), QString::number(testenv::clock().tickCount()) + QStringLiteral(".html"));
    // The same description appears in two encodings. In the address a blank is +, and the
    // ampersand, hyphen, quotes and number sign are percent codes; in the visible text only the
    // ampersand is escaped.
    EXPECT_TRUE(page.page.contains(QStringLiteral(
        "<a href=\"https://duckduckgo.com/?q=tall+%26+grey%2Deyed+%22keeper%22+%231&amp;iax=images&amp;ia=images\" "
        "target=\"_blank\">tall &amp; grey-eyed \"keeper\" #1</a>")));
    EXPECT_TRUE(page.page.contains(QStringLiteral("<TD align=\"left\">Tobias Reed</TD>")));

    // The refresh counts the chapters told from each viewpoint; rows stay in list order.
    EXPECT_EQ(first.Label, "Mara 2 VP");
    EXPECT_EQ(first.Value, 2);
    EXPECT_EQ(second.Label, "Tobias 0 VP");
    EXPECT_EQ(total, QStringLiteral("Total Characters : 2 in 4 Chapters."));

    // With no characters the chart is not opened. The status bar carries the message, and the
    // number of dialogs stays at two.
    w().work().SetList(TRecordList::Characters, {});
    trigger("actReportCharacterVPChart");
    EXPECT_TRUE(w().mainStatus().panelText(TMainStatus::PanelMessage).endsWith(QStringLiteral("Nothing to report on.")));
    EXPECT_EQ(answers.asked().size(), 2u);
}

TEST_F(PlanningCommands, ChapterCsvGoesToTheClipboardAndOnRequestToAFile)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // Answering No to the first question must leave the clipboard alone, which the text put there
    // beforehand shows.
    answers.then(TfrmAsk::ResultNo);
    trigger("actReportsProjectCSV");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    // An earlier export lies at the place the new one will go to, so the test can follow what
    // becomes of it.
    const QString file = testenv::writeFile(QStringLiteral("Exports/report.csv"), "old report");
    // Closing the first question goes on; the chapters are counted from their stored texts.
    answers.then(TfrmAsk::ResultClosed).then(TfrmAsk::ResultYes).then(1, testenv::path(QStringLiteral("Exports/report")));
    trigger("actReportsProjectCSV");
    ASSERT_TRUE(answers.allAnswered());
    QString clip = QGuiApplication::clipboard()->text();
    // The counts come from the stored texts: 3 words, then 2 with the tags left out of the count,
    // giving a running total of 5. Quotes inside a title are doubled, as CSV requires. Rows are
    // separated by \n\r on the clipboard.
    EXPECT_TRUE(clip.startsWith(QStringLiteral("Title, Summary, Word Count, Running Total, Description\n\r"
                                               "\"Landfall\",\"The keeper wakes.\",3,3,\"Fog over the harbour.\"\n\r"
                                               "\"Fog, \"\"Rope\"\"\",\"\",2,5,\" a \"\n\r")))
        << clip.toStdString();
    // The cut chapter adds its one word, 5 + 1 = 6, and the empty last chapter adds 0. No
    // separator follows the last row on the clipboard.
    EXPECT_TRUE(clip.endsWith(QStringLiteral("\"Harbour\",\"\",0,6,\"\"")));
    // Index 0 is the question refused in the first run, 1 and 2 are the two questions of this run,
    // and 3 is the file dialog.
    EXPECT_EQ(answers.asked()[3].caption, QStringLiteral("Export to CSV..."));
    // In the file each \n\r of the clipboard text becomes two line ends, and one more closes the
    // last row. The replacement changes clip itself, so the checks of the clipboard form have to
    // come before it.
    EXPECT_EQ(testenv::readFile(file), (clip.replace(QStringLiteral("\n\r"), QStringLiteral("\r\n\r\n")) +
                                        QStringLiteral("\r\n")).toUtf8());
    // The earlier export was moved to the trash, not overwritten, and can still be brought back.
    EXPECT_EQ(testenv::readFile(testenv::path(QStringLiteral(".local/share/Trash/files/report.csv"))),
              QByteArray("old report"));
    EXPECT_TRUE(w().mainStatus().panelText(TMainStatus::PanelMessage).contains(QStringLiteral("Exported to CSV File")));
}

TEST_F(PlanningCommands, WordsPerHourSheetRemembersItsEntriesAndStaysWhereTheAuthorPutIt)
{
    // Cancelled: nothing remembered, nothing written.
    QString shownFile;
    int goal = 0, rate = 0;
    QTime start;
    // This step only reads what the dialog offers and then answers 0, which is cancel. The fields
    // must be read here because the dialog is open only during the step.
    answers.then([&](platform::ModalRequest& req) {
        auto* d = static_cast<TfrmDLGWordsPerHour*>(req.dialog);
        goal = d->seChapterWC->value();
        rate = d->seWordsPerHour->value();
        start = d->teStart->time();
        shownFile = d->feFilename->text();
        return platform::ModalAnswer{0, {}};
    });
    trigger("actReportHourlyGoal");
    EXPECT_EQ(goal, 5000);
    EXPECT_EQ(rate, 250);
    EXPECT_EQ(start, QTime(0, 0));
    EXPECT_EQ(shownFile, testenv::path(QStringLiteral("Exports/plans.html")));
    // The settings section does not exist before the first confirmed dialog, so its absence shows
    // that cancel saved nothing.
    EXPECT_FALSE(storedSection("Dialogs"));
    EXPECT_FALSE(QFileInfo::exists(shownFile));

    // Records the addresses handed to the desktop. It must exist before the command runs, so that
    // opening the sheet is caught here.
    OpenedUrls opened;
    const QString sheet = testenv::path(QStringLiteral("Sheets/hours.html"));
    QDir().mkpath(testenv::path(QStringLiteral("Sheets")));
    answers.then([&](platform::ModalRequest& req) {
        auto* d = static_cast<TfrmDLGWordsPerHour*>(req.dialog);
        d->seChapterWC->setValue(1000);
        d->seWordsPerHour->setValue(300);
        d->teStart->setTime(QTime(22, 30));
        d->feFilename->setText(sheet);
        return platform::ModalAnswer{1, {}};
    }).then(TfrmAsk::ResultYes);
    trigger("actReportHourlyGoal");
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("View In External Viewer?"));
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0].toLocalFile(), sheet);
    const QString page = QString::fromUtf8(testenv::readFile(sheet));
    // 1000 words at 300 an hour take 3.33 hours, and the sheet counts the 3 full ones. The end
    // time is 22:30 plus 3 hours, which passes midnight and starts again at 01:30.
    EXPECT_TRUE(page.contains(QStringLiteral("<B>Total Hours</B> : 3<BR>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<B>End Time</B> : 01:30:00</P>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<a href=\"mailto:ann@example.invalid\">Ann Wren</a>")));
    const TBigIniFile doc = reread();
    EXPECT_EQ(doc.ReadInteger("Dialogs", "WordsPerHour_WordGoal", 0), 1000);
    EXPECT_EQ(doc.ReadInteger("Dialogs", "WordsPerHour_WPH", 0), 300);
    EXPECT_EQ(doc.ReadString("Dialogs", "WordsPerHour_StartTime", ""), "22:30:00");
    // The key must be spelled exactly as it is stored. With any other spelling the read would
    // return the empty default.
    EXPECT_EQ(doc.ReadString("Dialogs", "WorsdPerHour_Filename", ""), S(sheet));

    // Next time the dialog offers what was chosen; the rate cannot grow the table without end.
    answers.then([&](platform::ModalRequest& req) {
        auto* d = static_cast<TfrmDLGWordsPerHour*>(req.dialog);
        goal = d->seChapterWC->value();
        start = d->teStart->time();
        // The upper limit on the word goal is taken from the dialog's own constant, so the two
        // cannot drift apart unnoticed.
        EXPECT_EQ(d->seChapterWC->maximum(), TfrmDLGWordsPerHour::MaxGoal);
        return platform::ModalAnswer{0, {}};
    });
    trigger("actReportHourlyGoal");
    EXPECT_EQ(goal, 1000);
    EXPECT_EQ(start, QTime(22, 30));
}

TEST_F(PlanningCommands, ASheetReplacesAnExistingFileOnlyWhenTheAuthorSaysSo)
{
    // Both sheets propose the work's name in its export folder.
    const QString sheet = testenv::path(QStringLiteral("Exports/plans.html"));
    // Confirms a dialog without touching it, so both commands write to the file they propose,
    // which is the same one.
    const auto keepProposed = [](platform::ModalRequest&) { return platform::ModalAnswer{1, {}}; };
    Viewed shown;
    // The file does not exist yet, so no question about replacing it comes up. The No refers to
    // the external viewer, after which the sheet is shown in the program.
    answers.then(keepProposed).then(TfrmAsk::ResultNo).then(view(shown));
    trigger("actReportPlanSheet");
    ASSERT_TRUE(answers.allAnswered());
    const QByteArray plan = testenv::readFile(sheet);
    // Makes sure that the kept bytes are those of the daily plan; the comparison after the refusal
    // would mean little otherwise.
    ASSERT_TRUE(plan.contains("Daily Goal Plan"));

    // No: the daily plan stays, nothing is shown.
    answers.then(keepProposed).then(TfrmAsk::ResultNo);
    trigger("actReportHourlyGoal");
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.asked().back().text,
              QStringLiteral("The file\n") + sheet + QStringLiteral("\nexists already. Replace it?"));
    EXPECT_EQ(testenv::readFile(sheet), plan);

    // Yes: the words-per-hour sheet takes its place.
    answers.then(keepProposed).then(TfrmAsk::ResultYes).then(TfrmAsk::ResultNo).then(view(shown));
    trigger("actReportHourlyGoal");
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_TRUE(testenv::readFile(sheet).contains("Word Goal Per Hour"));
}

TEST_F(PlanningCommands, DailyPlanOffersOkOnlyForAPlanThatCanBeMade)
{
    // The dialog is created directly and not run, so the tests set its fields and call its methods
    // themselves. The callback passed in returns an empty string.
    TfrmDLGReportPlanSheet dlg([] { return QString(); });
    dlg.deStartDate->setDate(QDate(2025, 3, 1));
    dlg.deEndDate->setDate(QDate(2025, 3, 11));
    dlg.seChapterCount->setValue(4);
    dlg.seChapterWC->setValue(2500);
    dlg.feFilename->setText(QStringLiteral("plan.html"));
    struct Case {
        const char* name;
        std::function<void()> change;
        bool ok;
    };
    // Each entry spoils one field of a plan that is otherwise whole, so a wrong result points to
    // one condition. An end on the start day is refused just like an earlier one.
    const Case cases[] = {
        {"a whole plan", [] {}, true},
        {"end on the start day", [&] { dlg.deEndDate->setDate(QDate(2025, 3, 1)); }, false},
        {"end before the start", [&] { dlg.deEndDate->setDate(QDate(2025, 2, 27)); }, false},
        {"no chapters", [&] { dlg.seChapterCount->setValue(0); }, false},
        {"no words", [&] { dlg.seChapterWC->setValue(0); }, false},
        {"blank file name", [&] { dlg.feFilename->setText(QStringLiteral("   ")); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fields are kept here and put back after the check, so that no case inherits the
        // fault of the one before it.
        const QDate end = dlg.deEndDate->date();
        const int chapters = dlg.seChapterCount->value(), words = dlg.seChapterWC->value();
        const QString name = dlg.feFilename->text();
        c.change();
        // OK is brought up to date by the timer's method. No event loop runs in this test, so the
        // timer cannot fire and its method is called directly.
        dlg.tmrUpdateTimer();
        EXPECT_EQ(dlg.OKButton->isEnabled(), c.ok);
        dlg.deEndDate->setDate(end);
        dlg.seChapterCount->setValue(chapters);
        dlg.seChapterWC->setValue(words);
        dlg.feFilename->setText(name);
    }
    EXPECT_EQ(dlg.tmrUpdate->interval(), 250);

    dlg.deStartDate->setDate(QDate(2025, 1, 31));
    // 31 January plus a month has no matching day and is cut back to the last one of the month, 28
    // February in 2025.
    dlg.btnAddAMonthStart->click();
    EXPECT_EQ(dlg.deStartDate->date(), QDate(2025, 2, 28));
    // The end was put back to 11 March after the last case, so a month less is 11 February.
    dlg.btnMinusAMonthEnd->click();
    EXPECT_EQ(dlg.deEndDate->date(), QDate(2025, 2, 11));

    // The calendar sets the field only when confirmed.
    answers.then(0).then([](platform::ModalRequest& req) {
        req.dialog->findChild<QCalendarWidget*>()->setSelectedDate(QDate(2025, 6, 2));
        return platform::ModalAnswer{1, {}};
    });
    dlg.deEndDateButtonClick();
    EXPECT_EQ(dlg.deEndDate->date(), QDate(2025, 2, 11));
    dlg.deEndDateButtonClick();
    EXPECT_EQ(dlg.deEndDate->date(), QDate(2025, 6, 2));
}

TEST_F(PlanningCommands, WordsPerHourAndStageGoalsOfferOkOnlyWithAFileName)
{
    TfrmDLGWordsPerHour hours;
    TfrmDLGStageGoals stages;
    struct Dialog {
        const char* name;
        QLineEdit* file;
        QToolButton* browse;
        QPushButton* ok;
    };
    // Both dialogs follow the same rule for the file name, so one set of cases is run over the
    // two.
    const Dialog dialogs[] = {{"words per hour", hours.feFilename, hours.feFilenameButton, hours.OKButton},
                              {"stage goals", stages.feFilename, stages.feFilenameButton, stages.OKButton}};
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(d.file->objectName(), QStringLiteral("feFilename"));
        EXPECT_FALSE(d.ok->isEnabled()) << "no file named yet";
        // Only a name made of blanks, or none, turns OK off; blanks around a real name do not.
        const std::pair<const char*, bool> cases[] = {{"sheet.html", true}, {"   ", false}, {"", false}, {" a.html ", true}};
        for (const auto& [text, ok] : cases) {
            d.file->setText(QLatin1String(text));
            // OK is checked directly after the text changes, without a timer call, unlike in the
            // daily plan dialog.
            EXPECT_EQ(d.ok->isEnabled(), ok) << '"' << text << '"';
        }
        // The browse button names the file, with the page's extension when none was typed.
        d.file->clear();
        const QString chosen = testenv::path(QStringLiteral("Sheets/plan"));
        // The file dialog is confirmed with a name that has no extension, and the field must show
        // it with .html added.
        answers.then(1, chosen);
        d.browse->click();
        EXPECT_EQ(answers.asked().back().caption, QStringLiteral("Select Plan Filename"));
        EXPECT_EQ(d.file->text(), chosen + QStringLiteral(".html"));
        EXPECT_TRUE(d.ok->isEnabled());
    }
}

TEST_F(PlanningCommands, DailyPlanIsRememberedPerWorkAndShownInTheViewer)
{
    const QString sheet = testenv::path(QStringLiteral("Exports/plan.html"));
    Viewed shown;
    // This step checks the defaults before it overwrites them. The defaults rest on the test
    // clock, whose day is 10 March 2025, so the end a month later is 10 April.
    answers.then([&](platform::ModalRequest& req) {
        auto* d = static_cast<TfrmDLGReportPlanSheet*>(req.dialog);
        // Defaults: today, a month on, 10 chapters of 5,000 words, the work's name in its export folder.
        EXPECT_EQ(d->deStartDate->date(), QDate(2025, 3, 10));
        EXPECT_EQ(d->deEndDate->date(), QDate(2025, 4, 10));
        EXPECT_EQ(d->seChapterCount->value(), 10);
        EXPECT_EQ(d->seChapterWC->value(), 5000);
        EXPECT_EQ(d->feFilename->text(), testenv::path(QStringLiteral("Exports/plans.html")));
        EXPECT_TRUE(d->OKButton->isEnabled());
        d->deStartDate->setDate(QDate(2025, 3, 1));
        d->deEndDate->setDate(QDate(2025, 3, 11));
        d->seChapterCount->setValue(4);
        d->seChapterWC->setValue(2500);
        d->feFilename->setText(sheet);
        return platform::ModalAnswer{1, {}};
    }).then(TfrmAsk::ResultNo).then(view(shown));
    trigger("actReportPlanSheet");
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.asked()[1].text, QStringLiteral("Plan Generated!\nLoad in External Viewer for Printing?"));
    EXPECT_EQ(shown.caption, QStringLiteral("Daily Goal Plan Report"));
    EXPECT_EQ(Q(shown.file), sheet);
    EXPECT_TRUE(QFileInfo::exists(sheet)) << "the author's sheet stays";
    // 4 chapters of 2500 words make 10,000. The 1,550 on the next line is the sum of the column
    // counts without the cut chapter.
    EXPECT_TRUE(shown.page.contains(QStringLiteral("<B>End Planned Word Count Goal</B>: 10,000<BR>")));
    EXPECT_TRUE(shown.page.contains(QStringLiteral("<B>Word Count Before Goal</B>: 1,550<BR>")));
    EXPECT_EQ(reread().ReadString("Dialogs", "PlanReport_StartDate", ""), "01/03/2025");
    EXPECT_EQ(reread().ReadString("Dialogs", "PlanReport_EndDate", ""), "11/03/2025");

    // The same work offers its entries again; another work has its own.
    QDate start;
    // Reads the offered start date and cancels, so that looking at the dialog does not change what
    // the work remembers. It writes to start, which must outlive the command.
    const auto startOnly = [&](platform::ModalRequest& req) {
        start = static_cast<TfrmDLGReportPlanSheet*>(req.dialog)->deStartDate->date();
        return platform::ModalAnswer{0, {}};
    };
    answers.then(startOnly);
    trigger("actReportPlanSheet");
    EXPECT_EQ(start, QDate(2025, 3, 1));
    // The second work is a new copy without saved entries, so the start falls back to today.
    // Entries kept by the program and not by the work would give 1 March here.
    openWork(QStringLiteral("other.quil"));
    answers.then(startOnly);
    trigger("actReportPlanSheet");
    EXPECT_EQ(start, QDate(2025, 3, 10));

    // A sheet that cannot be written is said so, with the system's reason.
    testenv::writeFile(QStringLiteral("plain"), "x");
    answers.then([&](platform::ModalRequest& req) {
        auto* d = static_cast<TfrmDLGReportPlanSheet*>(req.dialog);
        // This work starts from the defaults; a later end makes the plan valid, so that only the
        // writing can fail.
        d->deEndDate->setDate(QDate(2025, 3, 20));
        d->feFilename->setText(testenv::path(QStringLiteral("plain/plan.html")));
        return platform::ModalAnswer{1, {}};
    }).then(1);
    trigger("actReportPlanSheet");
    // The reason is built with strerror in the same way as on screen, so the check does not depend
    // on the language of the system.
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("Failed to generate Daily Goal Plan Report!\n") +
                                               testenv::path(QStringLiteral("plain/plan.html")) + QLatin1Char('\n') +
                                               QString::fromLocal8Bit(std::strerror(ENOTDIR)));
}

TEST_F(PlanningCommands, StageGoalsStoreTheDatesAndKeepTheReport)
{
    // Cancel changes nothing.
    answers.then(0);
    trigger("actReportStageGoals");
    EXPECT_FALSE(storedSection("StageGoals"));

    const QString report = testenv::writeFile(QStringLiteral("Exports/stages.html"), "an older report");
    OpenedUrls opened;
    std::vector<QDate> offered;
    answers.then([&](platform::ModalRequest& req) {
        auto* d = static_cast<TfrmDLGStageGoals*>(req.dialog);
        // The offered dates are collected before the dialog is confirmed. They start on the test
        // day, 10 March, and lie 14 days apart.
        for (QDateEdit* f : d->StageFields())
            offered.push_back(f->date());
        d->feFilename->setText(report);
        return platform::ModalAnswer{1, {}};
    }).then(TfrmAsk::ResultYes).then(TfrmAsk::ResultYes); // replace the older report; open it
    trigger("actReportStageGoals");
    ASSERT_TRUE(answers.allAnswered());
    // Index 0 is the dialog cancelled at the start, 1 the one confirmed, and 2 the question about
    // the older report.
    EXPECT_TRUE(answers.asked().at(2).text.endsWith(QStringLiteral("exists already. Replace it?")));
    EXPECT_EQ(offered, (std::vector<QDate>{QDate(2025, 3, 10), QDate(2025, 3, 24), QDate(2025, 4, 7),
                                           QDate(2025, 4, 21), QDate(2025, 5, 5)}));
    const TBigIniFile doc = reread();
    const char* expected[][2] = {{"Overview", "10/03/2025"}, {"Draft", "24/03/2025"}, {"Edit01", "07/04/2025"},
                                 {"Edit02", "21/04/2025"},   {"Complete", "05/05/2025"}};
    // The keys are stored in the order of the fields, each with the date that was offered, since
    // the step changed only the file name.
    for (const auto& [key, date] : expected)
        EXPECT_EQ(doc.ReadString("StageGoals", key, ""), date) << key;
    EXPECT_EQ(doc.ReadString("Dialogs", "StageGoals_Filename", ""), S(report));
    const QString page = QString::fromUtf8(testenv::readFile(report));
    EXPECT_TRUE(page.contains(QStringLiteral("<h2 align=\"center\">Draft : Due On (24/03/2025) - Days Left : (13)</h2>")));
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0].toLocalFile(), report);
}

// Stage goals and plan dates of any year (1066, 1605, the days before 14 September 1752, 9999)
// open as stored, stand through OK, and a date typed or pasted is stored as given, under day-first
// and month-first locales; a goal no box shows (the year 50) is kept as stored and said.
TEST_F(PlanningCommands, StageGoalAndPlanDatesOfAnyYearStandThroughOk)
{
    const auto [norman, gunpowder, oldStyle, last] = testenv::THistoricalDates{};
    // The whole test runs once for each pair of locale and way of entering a date.
    for (const auto& l : testenv::kDateEntries) {
        SCOPED_TRACE(testenv::dateEntryName(l));
        // Holds the locale for one pass of the loop. The work is opened and the dates are written
        // after it, so they use that locale's format.
        const testenv::LocaleDates dates(l.locale);
        // Part of each file name, so every pass has its own work and sheets. A name used twice
        // would bring up the question about replacing a file, for which no step is queued.
        const QString name = QLatin1String(l.locale) + QString::number(static_cast<int>(l.way));
        // The format is looked up at each call, so the texts follow the locale of the current
        // pass.
        const auto text = [](const QDate& d) { return platform::shortDateFormat().toText(d); };
        // Given as text, not through the locale's format, because it has to come back letter for
        // letter. It stays the same in the month-first passes.
        const std::string roman = "30/07/0050";
        openWork(QStringLiteral("history-") + name + QStringLiteral(".quil"));
        {
            // The stored dates go in through the open work's settings and are saved before the
            // command runs, so that reading the file again shows them too.
            TBigIniFile& doc = *w().work().ProjectIni;
            const std::pair<const char*, std::string> goals[] = {{"Overview", text(norman)},
                                                                 {"Draft", text(gunpowder)},
                                                                 {"Edit01", text(oldStyle)},
                                                                 {"Edit02", text(last)},
                                                                 {"Complete", roman}};
            for (const auto& [key, value] : goals)
                doc.WriteString("StageGoals", key, value);
            doc.WriteString("Dialogs", "PlanReport_StartDate", text(gunpowder));
            doc.WriteString("Dialogs", "PlanReport_EndDate", text(QDate(1605, 4, 12)));
            ASSERT_TRUE(doc.UpdateFile());
        }

        answers.then([&](platform::ModalRequest& req) {
            auto* d = static_cast<TfrmDLGStageGoals*>(req.dialog);
            EXPECT_EQ(d->deOverview->date(), norman);
            EXPECT_EQ(d->deEdit1->date(), oldStyle);
            EXPECT_EQ(d->deEdit2->date(), last);
            // One field is changed and the others are left alone, so the same OK has to store a
            // new date and keep the old ones. 13 September 1752 is one day before the earliest
            // date Qt's date fields accept by default.
            testenv::enterDate(*d->deDraft, l.way, QDate(1752, 9, 13));
            d->feFilename->setText(testenv::path(QStringLiteral("Exports/stages-") + name + QStringLiteral(".html")));
            return platform::ModalAnswer{1, {}};
        }).then(TfrmAsk::ResultNo).then(1); // not in an external viewer; the report shown
        trigger("actReportStageGoals");
        ASSERT_TRUE(answers.allAnswered());
        const QString said = w().mainStatus().panelText(TMainStatus::PanelMessage);
        // The date that no box can show is named in the status bar, in quotes and as stored.
        EXPECT_TRUE(said.contains(Q("\"" + roman + "\""))) << S(said);
        const std::pair<const char*, std::string> stored[] = {{"Overview", text(norman)},
                                                              {"Draft", text(QDate(1752, 9, 13))},
                                                              {"Edit01", text(oldStyle)},
                                                              {"Edit02", text(last)},
                                                              {"Complete", roman}};
        for (const auto& [key, value] : stored)
            EXPECT_EQ(reread().ReadString("StageGoals", key, ""), value) << key;

        answers.then([&](platform::ModalRequest& req) {
            auto* d = static_cast<TfrmDLGReportPlanSheet*>(req.dialog);
            EXPECT_EQ(d->deStartDate->date(), gunpowder);
            EXPECT_EQ(d->deEndDate->date(), QDate(1605, 4, 12));
            // The new end is later than the old one and so still after the start; with an end
            // before the start OK would be off.
            testenv::enterDate(*d->deEndDate, l.way, QDate(1605, 4, 20));
            d->feFilename->setText(testenv::path(QStringLiteral("Exports/plan-") + name + QStringLiteral(".html")));
            return platform::ModalAnswer{1, {}};
        }).then(TfrmAsk::ResultNo).then(1);
        trigger("actReportPlanSheet");
        ASSERT_TRUE(answers.allAnswered());
        EXPECT_EQ(reread().ReadString("Dialogs", "PlanReport_StartDate", ""), text(gunpowder));
        EXPECT_EQ(reread().ReadString("Dialogs", "PlanReport_EndDate", ""), text(QDate(1605, 4, 20)));
    }
}

// The month buttons move a date a box shows. On boxes holding stored dates they cannot show (the
// year 50) they are off and move nothing, whatever calls them, and OK stores the dates as they
// were, never the first date a box shows moved by a month.
TEST_F(PlanningCommands, MonthButtonsMoveOnlyADateShown)
{
    {
        // Both ends of the plan get a date in the year 50, so all four month buttons have nothing
        // they could move.
        TBigIniFile& doc = *w().work().ProjectIni;
        doc.WriteString("Dialogs", "PlanReport_StartDate", "12/03/0050");
        doc.WriteString("Dialogs", "PlanReport_EndDate", "12/04/0050");
        ASSERT_TRUE(doc.UpdateFile());
    }
    answers.then([&](platform::ModalRequest& req) {
        auto* d = static_cast<TfrmDLGReportPlanSheet*>(req.dialog);
        for (QToolButton* b : {d->btnAddAMonthStart, d->btnMinusAMonthStart, d->btnAddAMonthEnd, d->btnMinusAMonthEnd})
            EXPECT_FALSE(b->isEnabled()) << S(b->objectName());
        // The methods are called directly, because clicking a disabled button does nothing and
        // would not reach their own check.
        d->btnAddAMonthStartClick();
        d->btnMinusAMonthStartClick();
        d->btnAddAMonthEndClick();
        d->btnMinusAMonthEndClick();
        // value() is asked here and not date(), as it still gives the stored date when the box
        // cannot show it.
        EXPECT_EQ(d->deStartDate->value(), QDate(50, 3, 12));
        EXPECT_EQ(d->deEndDate->value(), QDate(50, 4, 12));
        d->feFilename->setText(testenv::path(QStringLiteral("Exports/roman-plan.html")));
        return platform::ModalAnswer{1, {}};
    }).then(TfrmAsk::ResultNo).then(1);
    trigger("actReportPlanSheet");
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(reread().ReadString("Dialogs", "PlanReport_StartDate", ""), "12/03/0050");
    EXPECT_EQ(reread().ReadString("Dialogs", "PlanReport_EndDate", ""), "12/04/0050");

    // A date set in the box moves by a month again.
    answers.then([&](platform::ModalRequest& req) {
        auto* d = static_cast<TfrmDLGReportPlanSheet*>(req.dialog);
        // Typing a date the box can show replaces the stored one. The buttons follow at the next
        // timer call, made by hand here, and a month after 12 April is 12 May.
        testenv::typeIntoDateBox(*d->deEndDate, QStringLiteral("12/04/1605"));
        d->tmrUpdateTimer();
        EXPECT_TRUE(d->btnAddAMonthEnd->isEnabled());
        d->btnAddAMonthEnd->click();
        EXPECT_EQ(d->deEndDate->value(), QDate(1605, 5, 12));
        return platform::ModalAnswer{0, {}};
    });
    trigger("actReportPlanSheet");
    ASSERT_TRUE(answers.allAnswered());
}

TEST_F(PlanningCommands, StageGoalsOverviewCalendarMayMoveTheOtherDates)
{
    TfrmDLGStageGoals dlg;
    const QDate start(2025, 3, 10);
    // All fields start on the same day, so any field that moves is noticed.
    for (QDateEdit* f : dlg.StageFields())
        f->setDate(start);
    const auto pick = [](QDate date) {
        // The date is captured by value, because the step runs only after pick has returned.
        return [date](platform::ModalRequest& req) {
            req.dialog->findChild<QCalendarWidget*>()->setSelectedDate(date);
            return platform::ModalAnswer{1, {}};
        };
    };
    // The calendar is confirmed, then the question about the other dates is answered No: the
    // overview moves alone.
    answers.then(pick(QDate(2025, 4, 1))).then(TfrmAsk::ResultNo);
    dlg.deOverviewButtonClick(dlg.deOverview);
    EXPECT_EQ(dlg.deOverview->date(), QDate(2025, 4, 1));
    EXPECT_EQ(dlg.deDraft->date(), start);

    answers.then(pick(QDate(2025, 5, 1))).then(TfrmAsk::ResultYes);
    dlg.deOverviewButtonClick(dlg.deOverview);
    // After a Yes the other dates are counted from the new overview in steps of 14 days: 1 May
    // gives 15 May, 29 May, 12 June and 26 June. Their former dates play no part.
    EXPECT_EQ(dlg.deDraft->date(), QDate(2025, 5, 15));
    EXPECT_EQ(dlg.deEdit1->date(), QDate(2025, 5, 29));
    EXPECT_EQ(dlg.deEdit2->date(), QDate(2025, 6, 12));
    EXPECT_EQ(dlg.deComplete->date(), QDate(2025, 6, 26));
    EXPECT_EQ(answers.asked()[1].text, QStringLiteral("Advanced Other Dates?"));

    // Another field's calendar asks nothing further.
    answers.then(pick(QDate(2025, 7, 1)));
    // The argument tells which field the calendar is for. Only the overview brings up the further
    // question, so one step is enough here.
    dlg.deOverviewButtonClick(dlg.deEdit2);
    EXPECT_EQ(dlg.deEdit2->date(), QDate(2025, 7, 1));
    EXPECT_EQ(dlg.deComplete->date(), QDate(2025, 6, 26));
    EXPECT_TRUE(answers.allAnswered());
}

// A sheet lists no more rows than are read and printed, whatever the fields take (the report
// viewer lays every row out: 99,999 hours froze the program for most of a minute). OK says so and
// the dialog stays open for the figures to be mended; a sheet at the bound is made and shown.
TEST_F(PlanningCommands, ASheetAtTheLargestFiguresTheFieldsTakeIsRefusedWithItsReason)
{
    QDir().mkpath(testenv::path(QStringLiteral("Sheets")));
    const QString sheet = testenv::path(QStringLiteral("Sheets/bound.html"));
    const auto hours = [](int goal, int rate) {
        // Goal and rate are copied into the returned function, which is called later from inside
        // the dialog's step.
        return [=](QDialog& dlg) {
            auto& d = static_cast<TfrmDLGWordsPerHour&>(dlg);
            d.seChapterWC->setValue(goal);
            d.seWordsPerHour->setValue(rate);
        };
    };
    // The plan's end: `days` days after 1 January 2025, or else the last date the field takes.
    const auto days = [](int span) {
        return [=](QDialog& dlg) {
            auto& d = static_cast<TfrmDLGReportPlanSheet&>(dlg);
            // A span of 0 stands for the widest range: from the earliest to the latest date the
            // fields accept.
            d.deStartDate->setDate(span > 0 ? QDate(2025, 1, 1) : d.deStartDate->minimumDate());
            d.deEndDate->setDate(span > 0 ? QDate(2025, 1, 1).addDays(span) : d.deEndDate->maximumDate());
            // The new dates affect OK only through this method, and the step below presses OK at
            // once.
            d.tmrUpdateTimer();
        };
    };
    const QString tooManyHours = QStringLiteral("hours: a sheet lists at most 1,000.\nRaise the words per hour or "
                                                "lower the end count goal.");
    const QString tooManyDays = QStringLiteral("days: a sheet lists at most 1,000.\nBring the end date nearer to the "
                                               "start date.");
    // The bound is tried from both sides. 100000 words at 100 an hour are exactly 1000 rows, while
    // 1001 at 1 an hour are one too many. A plan lists both its first and its last day, so a span
    // of 999 days gives 1000 rows and a span of 1000 gives 1001.
    const struct {
        const char* name;
        const char* command;
        std::function<void(QDialog&)> fill;
        QString refusal; // its start and its end; none when the sheet is made
        QString refusalEnd;
        int tableRows; // "<TR>" of the sheet made: the heading, the rows and, in the plan, the total
    } cases[] = {
        {"1,000 hours", "actReportHourlyGoal", hours(100000, 100), {}, {}, 1001},
        {"1,001 hours", "actReportHourlyGoal", hours(1001, 1), QStringLiteral("The sheet would list 1,001 "), tooManyHours, 0},
        {"99,999 words at 1 an hour", "actReportHourlyGoal", hours(99999, 1),
         QStringLiteral("The sheet would list 99,999 "), tooManyHours, 0},
        {"1,000 days", "actReportPlanSheet", days(999), {}, {}, 1002},
        {"1,001 days", "actReportPlanSheet", days(1000), QStringLiteral("The plan would list 1,001 "), tooManyDays, 0},
        {"every day the date fields take", "actReportPlanSheet", days(0), QStringLiteral("The plan would list "),
         tooManyDays, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A sheet left by the previous case would bring up the question about replacing it, and
        // would also spoil the check that a refused sheet is not written.
        QFile::remove(sheet);
        const std::size_t first = answers.asked().size();
        answers.then([&](platform::ModalRequest& req) {
            c.fill(*req.dialog);
            req.dialog->findChild<QLineEdit*>(QStringLiteral("feFilename"))->setText(sheet);
            auto* ok = req.dialog->findChild<QPushButton*>(QStringLiteral("OKButton"));
            EXPECT_TRUE(ok->isEnabled());
            // The click goes through the dialog's own check. On a refusal the box with the reason
            // opens during the click, so the next queued step is used while this one is still
            // running.
            ok->click();
            // Passes on what the click led to: accepted when the sheet can be made, and not
            // accepted when the dialog stayed open, in which case the command ends as if
            // cancelled.
            return platform::ModalAnswer{req.dialog->result(), {}};
        });
        Viewed shown;
        if (c.refusal.isEmpty())
            answers.then(TfrmAsk::ResultNo).then(view(shown)); // not the external viewer: the report viewer
        else
            answers.then(1); // the box that says why
        trigger(c.command);
        ASSERT_TRUE(answers.allAnswered());
        if (!c.refusal.isEmpty()) {
            // Exactly two requests, the dialog and the box with the reason, so no viewer was
            // opened.
            ASSERT_EQ(answers.asked().size(), first + 2);
            const QString said = answers.asked().back().text;
            EXPECT_TRUE(said.startsWith(c.refusal) && said.endsWith(c.refusalEnd)) << S(said);
            EXPECT_FALSE(QFileInfo::exists(sheet));
        } else {
            // 1000 hours plus the heading give 1001 rows. The plan has a total as well and comes
            // to 1002.
            EXPECT_EQ(shown.page.count(QStringLiteral("<TR>")), c.tableRows);
        }
    }
}
