#pragma once
// The stage goals report: for each of the work's five stages its due date, the days left and the
// chapters that have not reached it yet.
#include "projects/StageGoals.h"
#include "reports/HtmlReport.h"

#include <QDateTime>

struct TStageChapter {
    std::string Title;
    std::string WC; // "W/C" as shown
    int Status = 0; // 0 overview … 4 complete
};

TStrings StageGoalsReport(const std::string& Title, const TStageGoalDates& Dates,
                          const std::vector<TStageChapter>& Chapters, const QDateTime& Now, const TReportRun& Run);
