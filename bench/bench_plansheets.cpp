// The words-per-hour sheet at the largest goal its dialog takes, at lower and lower rates (down to
// 1 word an hour, whose 99,999 hours the sheet no longer takes: the rows a sheet may list end at
// MaxSheetRows): how long the sheet takes to build and write, how long the report viewer takes to
// show it, and the memory the program holds while the viewer shows it, once it is closed, and
// once the freed memory is handed back as the viewer's command does.
#include "BenchWindowApp.h"
#include "platform/HeapTuning.h"
#include "reports/GoalPlanSheets.h"
#include "reports/HtmlReport.h"
#include "reports/uDLGReport.h"
#include "reports/uDLGReportWordsPerHour.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextBrowser>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Resident memory of this process in MB, as the system counts it.
double residentMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace

int main(int argc, char** argv)
{
    platform::KeepFreedMemoryForReuse(); // as the program starts
    TBenchWindowApp app(argc, argv);
    const std::string file = QDir(app.dir()).filePath(QStringLiteral("sheet.html")).toStdString();
    std::printf("resident at start: %.0f MB\n", residentMB());
    std::printf("max rows of a sheet: %lld\n", MaxSheetRows);
    std::printf("%-20s %7s %9s %10s %11s %10s %11s %12s  %s\n", "goal / rate", "rows", "size (KB)", "build (ms)",
                "viewer (ms)", "shown (MB)", "closed (MB)", "released (MB)", "taken");
    // 1 word an hour (99,999 rows) takes the viewer most of a minute: BENCH_FULL=1 adds it.
    std::vector<int> rates{1000, 100, 10};
    if (qEnvironmentVariableIsSet("BENCH_FULL"))
        rates.push_back(1);
    for (const int rate : rates) {
        TWordsPerHourFacts facts;
        facts.Title = "Bench";
        facts.Goal = TfrmDLGWordsPerHour::MaxGoal - 1;
        facts.Rate = rate;
        facts.Start = QTime(9, 0);
        const long long rows = WordsPerHourHours(facts.Goal, facts.Rate);
        double buildMs = 0;
        {
            TReportRun run;
            const auto t0 = std::chrono::steady_clock::now();
            const TStrings lines = WordsPerHourSheet(facts, run);
            std::string why;
            if (!WriteReportFile(file, ReportText(lines), &why)) {
                std::printf("the sheet could not be written: %s\n", why.c_str());
                return 1;
            }
            buildMs = msSince(t0);
        }
        double viewerMs = 0;
        double shownMB = 0;
        {
            TfrmDLGReport viewer;
            const auto t1 = std::chrono::steady_clock::now();
            viewer.LoadReportHTML(file);
            viewer.show();
            QApplication::processEvents();
            viewerMs = msSince(t1);
            shownMB = residentMB();
        }
        QApplication::processEvents();
        const double closedMB = residentMB();
        platform::ReturnFreedMemory();
        std::printf("%6d / %-11d %7lld %9lld %10.0f %11.0f %10.0f %11.0f %12.0f  %s\n", facts.Goal, rate, rows,
                    static_cast<long long>(QFile(QString::fromStdString(file)).size() / 1024), buildMs, viewerMs,
                    shownMB, closedMB, residentMB(),
                    WordsPerHourRefusal(facts.Goal, facts.Rate).empty() ? "yes" : "no, refused");
    }
    return 0;
}
