/*
 * Checks the chart reports at three levels: the functions that turn chapter rows, audit log lines
 * or chapter keys into a TChartReport, the window that draws its bars, and the main window's
 * actions that join the two. A window test hands over its bars with AddBar and then calls
 * ShowSeries, which has to come last. The command tests open a work with openWork, queue one
 * answer for each modal window they expect, and use capture to read the state while a chart is
 * open.
 */
#include "ChartReading.h"
#include "harness/ChapterListRows.h"
#include "core/uBigIni.h"
#include "chapters/ChaptersFront.h"
#include "window/uMain.h"
#include "window/uMainForm.h"
#include "window/uNotify.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "projects/ProjectsTestSupport.h"
#include "reports/BarChart.h"
#include "reports/ChartReports.h"
#include "reports/uDLGChartReport.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QValueAxis>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// Hands out 0, 1, 2, … so the order of the colour components shows.
TColourDraw counting()
{
    // The count sits behind a shared pointer so that copies of the returned function go on with
    // one sequence.
    auto next = std::make_shared<int>(0);
    return [next] { return (*next)++; };
}

std::vector<int> values(const TChartReport& r)
{
    std::vector<int> v;
    for (const TChartBar& b : r.Bars)
        v.push_back(b.Value);
    return v;
}

std::vector<std::string> labels(const TChartReport& r)
{
    std::vector<std::string> v;
    for (const TChartBar& b : r.Bars)
        v.push_back(b.Label);
    return v;
}

// The kind stands in the second field and the count in the third. The date is the same in every
// line, so the tests count lines as days, not distinct dates.
std::string daily(const std::string& words) { return "10/03/2025 09:00:00|DAILYWORDCOUNT|" + words + "|Ann||||"; }

} // namespace

TEST(ChartReports, ChapterWordCounts)
{
    // A count that is no number becomes 0, yet its chapter keeps a bar and is counted: 800 + 1,250
    // + 0 gives 2,050 in 3 chapters.
    const TChartReport r = ChapterWordCountChart({{"Landfall", "800"}, {"Fog", "1250"}, {"Cut", "x"}}, counting());
    EXPECT_EQ(values(r), (std::vector<int>{800, 1250, 0}));
    EXPECT_EQ(labels(r), (std::vector<std::string>{"Landfall 800 Words", "Fog 1,250 Words", "Cut 0 Words"}));
    EXPECT_EQ(r.Summary, "Total Words : 2,050 in 3 Chapter.");
    // Blue, green and red are drawn in that order.
    EXPECT_EQ(r.Bars[0].Blue, 0);
    EXPECT_EQ(r.Bars[0].Green, 1);
    EXPECT_EQ(r.Bars[0].Red, 2);

    EXPECT_TRUE(ChapterWordCountChart({}, counting()).NothingToReport);
}

TEST(ChartReports, RandomColoursNeverReachFullIntensity)
{
    // Chance could hide a wrong bound, hence the many draws: if 255 were one of 256 equally likely
    // results, 2,000 draws would miss it about once in 2,500 runs.
    const TColourDraw draw = RandomColourDraw();
    for (int i = 0; i < 2000; ++i) {
        const int v = draw();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 254);
    }
}

TEST(ChartReports, DailyCountsFromTheAuditLog)
{
    struct Case {
        const char* name;
        TStrings log;
        std::vector<int> bars;
        std::string summary;
    };
    // The bars follow the log's order and lines of another kind are skipped: 1,000 + 2,000 + 1,500
    // over 3 days gives 1,500. The division drops the remainder, so 2,001 over 2 gives 1,000. A
    // line with an empty count adds a day but no bar, hence 900 over 2 gives 450. With a single
    // day, or a total of 0, the summary gives the total without AVG.
    const Case cases[] = {
        {"one day", {daily("500")}, {500}, "Words : 500 in 1 Days."},
        {"average of three, newest first",
         {daily("1000"), "10/03/2025 09:00:00|NOTE|text|Ann||||", daily("2000"), daily("1500")},
         {1000, 2000, 1500},
         "AVG Words : 1,500 in 3 Days."},
        {"remainder dropped", {daily("1000"), daily("1001")}, {1000, 1001}, "AVG Words : 1,000 in 2 Days."},
        {"kind in lower case", {"d|dailywordcount|700|Ann"}, {700}, "Words : 700 in 1 Days."},
        {"two fields count as a day without a bar", {"d|DAILYWORDCOUNT|", daily("900")}, {900},
         "AVG Words : 450 in 2 Days."},
        {"nothing written", {daily("0"), daily("0")}, {0, 0}, "Words : 0 in 2 Days."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TChartReport r = DailyCountsChart(c.log, counting());
        EXPECT_FALSE(r.NothingToReport);
        EXPECT_EQ(values(r), c.bars);
        EXPECT_EQ(r.Summary, c.summary);
    }
    EXPECT_EQ(DailyCountsChart({daily("1500")}, counting()).Bars[0].Label, "1,500 Words");
    EXPECT_TRUE(DailyCountsChart({"d|NOTE|x|Ann"}, counting()).NothingToReport);
    EXPECT_TRUE(DailyCountsChart({}, counting()).NothingToReport);
}

TEST(ChartReports, ImportanceAndActsOfTheFixtureWork)
{
    TBigIniFile ini{S(testenv::fixture(QStringLiteral("reports/work.quil")))};
    std::vector<int> importance, acts;
    for (const char* guid : {"C1", "C2", "C3", "C4"}) {
        importance.push_back(ini.ReadInteger(guid, "Importance", 0));
        acts.push_back(ini.ReadInteger(guid, "Act", 0));
    }
    // C2's importance 7 is in no bar; no chapter names an act, so all are prologue.
    const TChartReport imp = ChapterKeyChart(TChapterKeyChart::Importance, importance);
    EXPECT_EQ(values(imp), (std::vector<int>{1, 1, 0, 1, 0}));
    EXPECT_EQ(labels(imp), (std::vector<std::string>{"Main Story Line", "Sub-Plot", "Theme", "Synposis", "Data"}));
    EXPECT_TRUE(imp.Summary.empty()) << "the window keeps its own \"Total : \"";
    EXPECT_TRUE(imp.Caption.empty());
    EXPECT_EQ(imp.Bars[2].Green, 128);

    const TChartReport act = ChapterKeyChart(TChapterKeyChart::ThreeAct, acts);
    EXPECT_EQ(values(act), (std::vector<int>{4, 0, 0, 0, 0}));
    EXPECT_EQ(act.Bars[4].Label, "04 - Epilogue");
    EXPECT_EQ(act.Bars[2].Blue, 255);
    EXPECT_EQ(act.Caption, "Three Act Chart");

    // A key picks the bar at its own index, from 0 to 4. Of 7, -1 and 2, the last falls on the
    // third bar and the others are dropped without an error.
    EXPECT_EQ(values(ChapterKeyChart(TChapterKeyChart::ThreeAct, {7, -1, 2})), (std::vector<int>{0, 0, 1, 0, 0}));
    EXPECT_TRUE(ChapterKeyChart(TChapterKeyChart::ThreeAct, {7, -1, 2}).Summary.empty());
    EXPECT_EQ(values(ChapterKeyChart(TChapterKeyChart::ThreeAct, {})), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST(ChartReportWindow, PlacesBarsInOrderAndKeepsTheDefaultSummary)
{
    TfrmDLGChartReport dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Report"));
    EXPECT_EQ(dlg.size(), QSize(871, 631));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("stTotal"))->text(), QStringLiteral("Total : "));
    ASSERT_NE(dlg.findChild<QChartView*>(QStringLiteral("chtReport")), nullptr);
    const TChartReport r = ChapterKeyChart(TChapterKeyChart::Importance, {0, 0, 4});
    for (const TChartBar& b : r.Bars)
        dlg.AddBar(b);
    dlg.ShowSeries();
    ASSERT_EQ(dlg.Bars().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(dlg.Bars()[static_cast<std::size_t>(i)].X, i + 1);
        EXPECT_EQ(dlg.Bars()[static_cast<std::size_t>(i)].Label, r.Bars[static_cast<std::size_t>(i)].Label);
    }
    EXPECT_EQ(dlg.Bars()[0].Value, 2);
    EXPECT_EQ(dlg.Bars()[4].Value, 1);
    EXPECT_EQ(dlg.Bars()[0].Rgb, qRgb(0, 0, 128));
    // Every bar's text also stands above its bar.
    QStringList marks;
    for (QGraphicsItem* item : dlg.chtReport->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            marks << text->text();
    for (const TChartBar& b : r.Bars)
        EXPECT_TRUE(marks.contains(Q(b.Label))) << b.Label;
}

// The texts above the bars can each be read: none overlaps another or leaves the chart, however
// many chapters there are and however long their titles; where the bars stand too close even for
// turned texts, only some bars carry theirs.
TEST(ChartReportWindow, TextsAboveTheBarsNeverOverlap)
{
    for (const int count : {5, 30, 90}) {
        SCOPED_TRACE(count);
        TfrmDLGChartReport dlg;
        // The step of 397 modulo 2,500 spreads the values unevenly from 1,000 up to 3,499: the
        // first two bars get 1,000 and 1,397, the eighth 1,279. Neighbouring texts so stand at
        // different heights.
        for (int i = 0; i < count; ++i)
            dlg.AddBar({1000 + (i * 397) % 2500, "Chapter " + std::to_string(i + 1) + " - The Long Road Home", 90, 90,
                        200});
        dlg.ShowSeries();
        dlg.show();
        // The events must run before anything is measured, because the layout of a window just
        // shown settles in them; rectangles taken earlier could be out of date.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QChart* chart = dlg.chtReport->chart();
        const QRectF inside = chart->sceneBoundingRect();
        std::vector<QRectF> shown;
        // Collects the visible simple texts that hang directly on the chart. The text of a bar
        // that had no room for it must not be counted here.
        for (QGraphicsItem* item : dlg.chtReport->scene()->items())
            if (dynamic_cast<QGraphicsSimpleTextItem*>(item) && item->parentItem() == chart && item->isVisible())
                shown.push_back(item->sceneBoundingRect());
        // Without this, a chart that hid all its texts would pass the overlap checks.
        ASSERT_FALSE(shown.empty());
        if (count <= 30) {
            EXPECT_EQ(shown.size(), std::size_t(count)) << "every bar has room for its text";
        }
        for (std::size_t a = 0; a < shown.size(); ++a) {
            EXPECT_TRUE(inside.contains(shown[a])) << "text " << a << " leaves the chart";
            for (std::size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_FALSE(shown[a].intersects(shown[b])) << "texts " << a << " and " << b << " overlap";
        }
    }
}

// Every value stands as a bar of its own with its text under the axis, also where two bars carry
// the same text (two days of one count, two chapters of one title and count); the texts read as
// the chart's rows wrote them, whatever in a title reads as markup.
TEST(ChartReportWindow, EveryValueHasItsOwnBarAndItsOwnTextUnderTheAxis)
{
    struct Case {
        const char* name;
        TChartReport report;
    };
    // Every case holds two bars with the same label: the first and last day of 1,500 words, both
    // Fog chapters, both Storm chapters. An axis that told its categories apart by their text
    // would merge them.
    const Case cases[] = {
        {"days of the same count",
         DailyCountsChart({daily("1500"), daily("2000"), daily("1000"), daily("1500")}, counting())},
        {"chapters of one title and count", ChapterWordCountChart({{"Fog", "800"}, {"Fog", "800"}}, counting())},
        {"titles that read as markup",
         ChapterWordCountChart(
             {{"Storm <&\">", "251"}, {"<b>me</b> & \"x\"", "40"}, {"R1 <b>&amp;</b>", "70"}, {"Storm <&\">", "251"}},
             counting())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmDLGChartReport dlg;
        for (const TChartBar& b : c.report.Bars)
            dlg.AddBar(b);
        dlg.ShowSeries();
        dlg.show();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const std::vector<QRectF> bars = BarsInPlot(*dlg.chtReport);
        ASSERT_EQ(bars.size(), c.report.Bars.size()) << "one bar per value";
        QStringList texts;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            texts << Q(c.report.Bars[i].Label);
            if (i > 0)
                EXPECT_GE(bars[i].left(), bars[i - 1].right()) << "bar " << i << " stands beside the one before";
            // Compares two yes-or-no answers: same value, and same height to within 0.5. So it
            // fails both when equal values differ in height and when different values are drawn
            // alike.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_EQ(c.report.Bars[i].Value == c.report.Bars[j].Value, qAbs(bars[i].height() - bars[j].height()) < 0.5)
                    << "bars " << j << " and " << i << " are of one height only for one value";
        }
        EXPECT_EQ(UncutTexts(ShownCategories(*dlg.chtReport), texts), texts);
    }
}

TEST(ChartReportWindow, WholeNumberBarsGetWholeNumberTicks)
{
    struct Case {
        int top, axisTop, step;
    };
    // In these rows the axis ends at the first multiple of the step above the highest value: 10
    // with step 2 gives 12, not 10, and 1,234 with step 200 gives 1,400. A highest value of 0
    // still gets an axis of some height, from 0 to 1.
    for (const Case& c : {Case{0, 1, 1}, Case{3, 4, 1}, Case{10, 12, 2}, Case{37, 40, 5}, Case{1234, 1400, 200}}) {
        int step = 0;
        EXPECT_EQ(WholeNumberAxisTop(c.top, step), c.axisTop) << c.top;
        EXPECT_EQ(step, c.step) << c.top;
    }
    TfrmDLGChartReport dlg;
    for (const TChartBar& b : ChapterKeyChart(TChapterKeyChart::Importance, {0, 0, 0, 1}).Bars)
        dlg.AddBar(b);
    dlg.ShowSeries();
    const auto axes = dlg.chtReport->chart()->axes(Qt::Vertical);
    ASSERT_EQ(axes.size(), 1);
    auto* y = qobject_cast<QValueAxis*>(axes[0]);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->min(), 0);
    EXPECT_EQ(y->max(), 4);
    // Dynamic ticks are placed by anchor and interval, not by a tick count, so with anchor 0 and
    // interval 1 they fall on whole numbers.
    EXPECT_EQ(y->tickType(), QValueAxis::TicksDynamic);
    EXPECT_EQ(y->tickAnchor(), 0);
    EXPECT_EQ(y->tickInterval(), 1);
}

TEST(ChartReportWindow, SavesTheChartAsAJpegOfItsOnScreenSize)
{
    TfrmDLGChartReport dlg;
    dlg.AddBar({300, "One", 10, 20, 30});
    dlg.ShowSeries();
    dlg.show();
    // Resized after the window is shown, so that a picture of some fixed size, or of the size
    // before, would be noticed.
    dlg.chtReport->resize(640, 410);
    std::vector<std::string> opened;
    dlg.OpenFolder = [&](const std::string& f) { opened.push_back(f); };

    // Answers the modal requests in the order of the then() calls.
    ScriptedAnswerer answers;
    answers.then(0, QString()); // cancelled
    dlg.actFileSaveAsJPEG->trigger();
    EXPECT_TRUE(opened.empty());

    const QString file = testenv::path(QStringLiteral("chart.jpg"));
    answers.then(1, file);
    dlg.actFileSaveAsJPEG->trigger();
    QImage back(file);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(640, 410));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], S(QFileInfo(file).absolutePath()) + "/");

    // A folder that cannot be created leaves no picture, opens nothing and says why.
    testenv::writeFile(QStringLiteral("plain"), "x");
    // plain is a file, so no folder of that name can be made and the system reports ENOTDIR. Two
    // answers are queued: the file name for the save dialog, then 0 for the message that follows.
    answers.then(1, testenv::path(QStringLiteral("plain/chart.jpg"))).then(0);
    dlg.actFileSaveAsJPEG->trigger();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(answers.allAnswered());
    const QString told = answers.asked().back().text;
    EXPECT_TRUE(told.contains(QString::fromLocal8Bit(std::strerror(ENOTDIR)))) << S(told);
}

namespace {

// Gives the studio an open work by setting its parts directly: a copy of the fixture, the audit
// log and four chapter rows. It uses a copy because the log is written to the file. QFile::copy
// does not overwrite, so the target must not exist yet, but its folder must.
void openWork(Studio& s, const TStrings& auditLog)
{
    const QString file = testenv::path(QStringLiteral("Works/work.quil"));
    QFile::copy(testenv::fixture(QStringLiteral("reports/work.quil")), file);
    s.w.work().ProjectFileName = S(file);
    s.w.work().ProjectIni = std::make_unique<TBigIniFile>(s.w.work().ProjectFileName);
    s.w.work().ProjectIni->WriteNumberedList("AuditLog", auditLog);
    // C1 to C4 are also the chapter sections read from the fixture work. The last column repeats
    // the count without separators.
    const char* rows[][4] = {{"Landfall", "800", "C1", "800"}, {"Fog", "250", "C2", "250"},
                             {"Cut", "1,400", "C3", "1400"}, {"Harbour", "500", "C4", "500"}};
    for (const auto& r : rows)
        AddChapterRow(s.w, {QLatin1String(r[0]), QLatin1String(r[1]), QLatin1String(r[2]), QLatin1String(r[3])});
}

// A copy of what the chart window and the main window held while the chart was open. busy and
// autoSave start at the opposite of what the test expects, so a capture that did not run cannot
// pass.
struct Shown {
    QString caption, total;
    std::vector<TfrmDLGChartReport::TPlacedBar> bars;
    bool busy = false, autoSave = true;
};

// Builds an answer step that fills out from the open window and then answers with 1. The step
// keeps both references, so out and w must live until it has run. The cast is unchecked: queue
// this step just for an action that raises a chart window.
ScriptedAnswerer::Step capture(Shown& out, const TfrmMain& w)
{
    return [&out, &w](platform::ModalRequest& req) {
        auto* dlg = static_cast<TfrmDLGChartReport*>(req.dialog);
        out.caption = dlg->windowTitle();
        out.total = dlg->stTotal->text();
        out.bars = dlg->Bars();
        out.busy = w.EditorBusy;
        out.autoSave = w.tmrAutoSave && w.tmrAutoSave->isActive();
        return platform::ModalAnswer{1, {}};
    };
}

} // namespace

TEST(ChartReportCommands, FillTheWindowFromTheOpenWork)
{
    Studio s;
    ScriptedAnswerer answers;
    for (const char* name : {"actReportWCChart", "actReportProjectDailyCounts", "actReportProjectImportanceChart",
                             "actReportProjectThreeActChart"}) {
        QAction* a = s.w.action(QLatin1String(name));
        ASSERT_TRUE(a && a->isEnabled()) << name;
        a->trigger(); // no work open: nothing happens
    }
    EXPECT_TRUE(answers.asked().empty());

    openWork(s, {daily("1000"), daily("2000")});
    Shown wc, days, acts, importance;
    // The steps are used up in the order they are queued, so this has to be the order of the
    // triggers below, with the three acts before importance.
    answers.then(capture(wc, s.w)).then(capture(days, s.w)).then(capture(acts, s.w)).then(capture(importance, s.w));
    s.w.action(QStringLiteral("actReportWCChart"))->trigger();
    s.w.action(QStringLiteral("actReportProjectDailyCounts"))->trigger();
    s.w.action(QStringLiteral("actReportProjectThreeActChart"))->trigger();
    s.w.action(QStringLiteral("actReportProjectImportanceChart"))->trigger();
    ASSERT_TRUE(answers.allAnswered());

    EXPECT_EQ(wc.caption, QStringLiteral("Report"));
    EXPECT_EQ(wc.total, QStringLiteral("Total Words : 2,950 in 4 Chapter."));
    ASSERT_EQ(wc.bars.size(), 4u);
    EXPECT_EQ(wc.bars[2].Label, "Cut 1,400 Words");

    EXPECT_EQ(days.total, QStringLiteral("AVG Words : 1,500 in 2 Days."));
    // Seen from within the modal window: the main window is marked busy and auto-save is stopped
    // while the chart is open.
    EXPECT_TRUE(days.busy);
    EXPECT_FALSE(days.autoSave);

    EXPECT_EQ(acts.caption, QStringLiteral("Three Act Chart"));
    EXPECT_EQ(acts.total, QStringLiteral("Total : ")) << "no summary of its own";
    EXPECT_EQ(importance.total, QStringLiteral("Total : "));
    EXPECT_EQ(importance.caption, QStringLiteral("Report"));
    ASSERT_EQ(acts.bars.size(), 5u);
    EXPECT_EQ(acts.bars[0].Value, 4);

    // Afterwards the window is no longer busy and the timers run again.
    EXPECT_FALSE(s.w.EditorBusy);
    EXPECT_TRUE(s.w.tmrAutoSave->isActive());
    EXPECT_TRUE(s.w.tmrSaveToProject->isActive());
}

TEST(ChartReportCommands, WarnWhenThereIsNothingToChart)
{
    Studio s;
    openWork(s, {"d|NOTE|x|Ann||||"});
    ScriptedAnswerer answers;
    // No answer is queued, as the warning goes to the status bar and not to a message window.
    s.w.action(QStringLiteral("actReportProjectDailyCounts"))->trigger();
    EXPECT_TRUE(answers.asked().empty());
    EXPECT_TRUE(s.w.mainStatus().panelText(TMainStatus::PanelMessage).endsWith(QStringLiteral("Nothing to report on.")));
    EXPECT_FALSE(s.w.EditorBusy);
}

TEST(ChartReportCommands, LeaveAutoSaveOffWhenTheAuthorTurnedItOff)
{
    Studio s;
    openWork(s, {});
    s.w.prefs().Settings.AutoSaveTimer = 0;
    s.w.tmrAutoSave->stop();
    ScriptedAnswerer answers;
    answers.then(1);
    s.w.action(QStringLiteral("actReportProjectImportanceChart"))->trigger();
    ASSERT_TRUE(answers.allAnswered());
    // Closing the chart starts the save-to-project timer again but has to respect the setting of
    // 0; starting both timers without asking would turn auto-save back on.
    EXPECT_FALSE(s.w.tmrAutoSave->isActive());
    EXPECT_TRUE(s.w.tmrSaveToProject->isActive());
}
