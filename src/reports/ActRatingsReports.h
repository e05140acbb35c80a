#pragma once
// The act report and the chapter ratings report: pages built from the chapter rows and sections.
#include "reports/HtmlReport.h"
#include "reports/ProjectReports.h"

#include <array>

class TBigIniFile;

// What the act report reads besides the chapter rows and their sections.
struct TActFacts {
    std::string Subject;   // the work's title
    int ProjectStatus = 0; // key "Status" of "Properties"
    int ProjectGoal = 0;   // 0 or -1: no goal
    int ProjectWords = 0;
};

std::string ActName(int Act);
TStrings ActReport(const TActFacts& Facts, const std::vector<TChapterReportRow>& Chapters, const TBigIniFile& Ini,
                   const TReportRun& Run);

// The names of the five rating scales of a work, with their defaults.
std::array<std::string, 5> RatingScaleNames(const TBigIniFile& Ini);
// The five ratings' mean rounded to the nearest whole number; 0 unless their sum is above 0.
int RatingAverage(const std::array<int, 5>& Ratings);
TStrings RatingsReport(const std::string& Subject, const std::vector<TChapterReportRow>& Chapters,
                       const TBigIniFile& Ini, const TReportRun& Run);
