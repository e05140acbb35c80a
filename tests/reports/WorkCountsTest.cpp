// The counts, goal figures and one report page of a work, built from the open work, the settings
// and the chapter rows alone: no main window is constructed here.
#include "ReportsTestSupport.h"
#include "core/Settings.h"
#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "reports/GoalChecks.h"
#include "reports/WorkCounts.h"
#include "reports/WorkReports.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"
#include "work/ProjectProperties.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The work of tests/fixtures/reports: four chapters, the third marked excluded in its section and
// carrying the excluded state picture, as the load leaves it.
void openFixtureWork(TOpenWork& work)
{
    const QString file = testenv::path(QStringLiteral("work.quil"));
    QFile::remove(file);
    QFile::copy(testenv::fixture(QStringLiteral("reports/work.quil")), file);
    work.ProjectFileName = S(file);
    work.ProjectIni = std::make_unique<TBigIniFile>(work.ProjectFileName);
}

TChapterRows fixtureRows()
{
    TChapterRows rows;
    const char* cells[][4] = {{"Landfall <i>at dawn</i>", "800", "C1", "800"},
                              {"Fog & Rope", "250", "C2", "250"},
                              {"The Cut Scene", "1,400", "C3", "1400"},
                              {"Harbour", "500", "C4", "500"}};
    for (const auto& c : cells) {
        TChapterRow row;
        row.Title = c[0];
        row.Words = c[1];
        row.GUID = c[2];
        row.Count = c[3];
        rows.push_back(row);
    }
    rows[2].StateIndex = 3;
    return rows;
}

} // namespace

TEST(WorkCounts, TotalRunningTotalsAndHeaderCellsComeFromTheRowsAndTheDocument)
{
    TOpenWork work;
    openFixtureWork(work);
    TChapterRows rows = fixtureRows();

    // The excluded chapter stays out of the work's count; the others add their cached counts.
    EXPECT_EQ(WorkWordCount(work, rows), 1550);
    // Its section's mark alone keeps it out of the running totals, which repeat the total above it.
    EXPECT_EQ(RunningTotals(work, rows), (std::vector<std::string>{"800", "1,050", "1,050", "1,550"}));

    work.ProjectGoalValue = 2000;
    const TCountCells project = ProjectCountCells(work, WorkWordCount(work, rows));
    EXPECT_EQ(project.Words, "1,550");
    EXPECT_EQ(project.Goal, "2,000");
    EXPECT_EQ(project.Difference, "-450") << "as the window's progress report says for this work";

    // The shown chapter's words come from its editor: the caller passes them in.
    work.ChapterGoalValue = 500;
    const TCountCells chapter = ChapterCountCells(work, 500);
    EXPECT_EQ(chapter.Words, "500");
    EXPECT_EQ(chapter.Goal, "500");
    EXPECT_EQ(chapter.Difference, "-0");
    work.ChapterGoalValue = kNoChapterGoal;
    EXPECT_EQ(ChapterCountCells(work, 12).Difference, kNoGoalCell) << "no goal: no difference";

    // With the plain picture the chapter counts whatever its section says.
    rows[2].StateIndex = 0;
    EXPECT_EQ(WorkWordCount(work, rows), 2950);
}

TEST(WorkCounts, ChaptersAreCountedFromTheirStoredTexts)
{
    TOpenWork work;
    openFixtureWork(work);
    const TChapterRows rows = fixtureRows();
    work.Chapters->AddChapterSlot("C1", "The keeper wakes.");
    work.Chapters->AddChapterSlot("C2", "[B]Fog[/B] and rope /* not these */ here.");
    work.Chapters->AddChapterSlot("C3", "one two three four five");
    // C4 has no text yet.
    TWordCountSettings settings;
    TWordCountDepth depth;

    EXPECT_EQ(ChapterWordCounts(work, rows, settings, depth), (std::vector<int>{3, 4, 5, 0}));
    EXPECT_EQ(RecountWorkWords(work, rows, settings, depth), 7) << "the excluded chapter's words stay out";
    EXPECT_EQ(depth.Value(), 0);

    work.Chapters.reset();
    EXPECT_EQ(RecountWorkWords(work, rows, settings, depth), 0);
}

TEST(WorkCounts, AChapterWithoutAGoalWorksTowardsTheDefaultGoal)
{
    TOpenWork work;
    openFixtureWork(work);
    TSettings settings;
    settings.DefaultChapterGoal = 750;
    EXPECT_EQ(ChapterGoalOf(work, settings, "C1"), 1000);
    EXPECT_EQ(ChapterGoalOf(work, settings, "C2"), 750) << "no key: the settings' default";
    EXPECT_EQ(ChapterGoalOf(work, settings, "C4"), 500);
    work.ProjectIni->WriteInteger("Options", "DefaultChapterGoal", 900);
    EXPECT_EQ(ChapterGoalOf(work, settings, "C2"), 900) << "the work's own default comes first";
    work.ProjectIni.reset();
    EXPECT_EQ(ChapterGoalOf(work, settings, "C1"), 0);
}

class WorkReportPages : public FixedDateFormatTest {};

// The page the window's Project Progress command shows for this work, byte for byte the reviewed
// page the report's own test compares with.
TEST_F(WorkReportPages, ProgressPageOfTheOpenWorkMatchesTheReviewedPage)
{
    TOpenWork work;
    openFixtureWork(work);
    TProjectProperties& p = *work.ProjectProperties;
    p.Title = "Salt & Stone";
    p.Author = "Jane Quill";
    p.EMail = "jane@quill.invalid";
    p.WWW = "https://quill.invalid";
    p.Copyright = "(c) 2025 Jane Quill";
    p.Rating = "T";
    p.Category = "Fiction";
    p.CreatedDate = QDate(2024, 1, 2);
    p.DraftOn = QDate(2024, 3, 5);
    work.ProjectGoalValue = -1;

    TReportRun run;
    run.StartTick = testenv::clock().tickCount();
    testenv::clock().advance(15);
    const std::string page = ReportText(WorkProgressReport(work, fixtureRows(), run));
    EXPECT_EQ(page, testenv::readFile(testenv::fixture(QStringLiteral("reports/progress.html"))).toStdString());
}
