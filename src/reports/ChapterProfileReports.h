#pragma once
// The chapter profile (plan) report and the chapter creation/update timeline: one row block per
// chapter row in list order, excluded chapters included.
#include "reports/ProjectReports.h"

#include <QDateTime>

#include <functional>

// The chapter plan text (lines joined by CR LF) as HTML.
using TPlanToHtml = std::function<std::string(const std::string&)>;

TStrings ChapterProfileReport(const std::string& Subject, const std::vector<TChapterReportRow>& Chapters,
                              const TBigIniFile& Ini, const TPlanToHtml& PlanToHtml, const TReportRun& Run);

// ProjectCount is the work's count without the excluded chapters; Now the moment of the run.
// When all chapters were made on one day the average line shows the count itself (no division
// by a span of 0 days).
TStrings ChapterTimelineReport(const std::string& Subject, const std::vector<TChapterReportRow>& Chapters,
                               const TBigIniFile& Ini, int ProjectCount, const QDateTime& Now, const TReportRun& Run);
