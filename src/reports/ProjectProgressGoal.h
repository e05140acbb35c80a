#pragma once
// The figures of the project progress and goal report: word counts against the projected, project
// and day goals, chapter statistics, the day's, the count-down's and the writing session's counts,
// and the bars and list rows of the daily and chapter charts. Computed without any window.
#include "reports/ChartReports.h"

#include <QDateTime>

#include <functional>
#include <string>
#include <vector>

// One row of the chapter list as the report reads it.
struct TProgressChapter {
    std::string Title;     // caption
    std::string WC;        // "W/C" as shown, thousands separators included
    std::string WordCount; // hidden plain count
    bool Excluded = false; // the chapter's `DisIncluded`
    int WordGoal = 0;      // the chapter's `WordGoal`
};

struct TProjectProgressInput {
    std::vector<TProgressChapter> Chapters;
    int SelectedIndex = -1; // the selected chapter row, -1 for none
    int ProjectCount = 0;   // the work's count as the chapter list holds it
    int DailyStartCount = -1;  // `Daily`/`StartCount`
    std::string DailyStartDate; // `Daily`/`StartDate` as stored
    int DayStartCount = -1;    // `Project`/`DayStartCount`; -1: no day goal
    int DayEndCount = -1;      // `Project`/`DayEndCount`
    int ProjectGoal = 0;       // `Project`/`WordGoal`
    TStrings AuditLog;         // newest line first
    int SessionStartCount = 0;
    QDateTime SessionStart;
    QDateTime Now;
    int CountDownSeconds = -1; // below 1: no count-down running
    int CountDownStartCount = 0;
};

// A progress bar's range and position.
struct TProgressRange {
    int Min = 0;
    int Max = 1;
    int Value = 0;
};

// A row of one of the window's two lists.
struct TProgressListRow {
    std::string First;
    std::string Second;
};

struct TProjectProgressFigures {
    std::string CurrentWordCount, ProjectedWordCount, ProjectedDifference, ProjectGoal, ProjectDifference;
    std::string DayGoal, DayGoalDifference;
    std::string TotalChapters, AverageWords, LongestWords, ShortestWords, CurrentChapterCount;
    std::string SessionTimer, SessionWPM, CountThisSession;
    std::string CountSoFar, CountAtStart, CountStart;
    std::string Timer, CountSinceTimer;
    TProgressRange Projected, Project, Day;

    // Oldest day first, as the audit log holds them; none when the log has no daily line.
    std::vector<TChartBar> DailyBars;
    std::vector<TProgressListRow> DailyRows;
    std::string DailyAverage; // the text of `lblDWCAVG`
    // The chapters that count, in list order.
    std::vector<TChartBar> ChapterBars;
    std::vector<TProgressListRow> ChapterRows;

    // The day's start count after the report: the stored one, or the project count when none was
    // stored (the window then keeps that as its daily start).
    int DailyStartCount = 0;
    bool DailyStartReplaced = false;
};

// "-" and T - C when the target is not below the count, else "+" and C - T, in thousands form.
std::string SignedDifference(int Target, int Count);

// `Step` (index, count) runs before each chapter and each daily line; `Phase` gets the status text
// of the daily chart ("Calculating Daily Word Count Chart...") and of the chapter chart
// ("Calculating Chapters Chart...") as each begins. Either may be empty.
TProjectProgressFigures ProjectProgressFigures(const TProjectProgressInput& In, const TColourDraw& Draw,
                                               const std::function<void(int, int)>& Step = {},
                                               const std::function<void(const std::string&)>& Phase = {});
