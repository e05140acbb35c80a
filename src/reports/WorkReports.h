#pragma once
// What the report pages read of the open work, gathered from the work and its chapter rows: the
// rows as the pages list them, the facts of the progress and act pages, the progress window's
// input and the figures of the charts, the stage goals page and the chapter CSV report.
#include "reports/ActRatingsReports.h"
#include "reports/ChartReports.h"
#include "reports/ProjectProgressGoal.h"
#include "reports/ProjectReports.h"
#include "reports/ReportCsv.h"
#include "reports/StageGoalsReport.h"
#include "work/ChapterRows.h"

#include <functional>
#include <string>
#include <vector>

class TOpenWork;

// Title, "W/C", GUID and plain count of every row, in list order.
std::vector<TChapterReportRow> ChapterReportRows(const TChapterRows& Rows);
// The subject of the pages about the work: its title, else its file name.
std::string WorkReportTitle(const TOpenWork& Work);

// The progress page's facts and the page itself; the work has a document and a properties record.
TProgressFacts WorkProgressFacts(const TOpenWork& Work, const TChapterRows& Rows);
TStrings WorkProgressReport(const TOpenWork& Work, const TChapterRows& Rows, const TReportRun& Run);
// The act page's facts (its subject is the properties' title) and the page; the work has a document.
TActFacts WorkActFacts(const TOpenWork& Work, const TChapterRows& Rows);
TStrings WorkActReport(const TOpenWork& Work, const TChapterRows& Rows, const TReportRun& Run);
// The ratings page's subject: the stored title, else the file name without folder and extension.
std::string WorkRatingsSubject(const TOpenWork& Work);

// The chapters and the document's figures of the progress and goal window; the caller adds the
// selected row, the counts and the session, and the work has a document.
TProjectProgressInput WorkProgressInput(const TOpenWork& Work, const TChapterRows& Rows, const QDateTime& Now);

// Title and plain count of every row, for the word count chart.
std::vector<TChartChapterRow> ChartChapterRows(const TChapterRows& Rows);
// A chapter key's number for every row (0 where unset), for the importance and act charts.
std::vector<int> ChapterKeyValues(const TOpenWork& Work, const TChapterRows& Rows, const char* Key);
// Title, "W/C" and status of every row, for the stage goals page.
std::vector<TStageChapter> StageChapters(const TOpenWork& Work, const TChapterRows& Rows);
// Each chapter's stored title, summary and description with the words of its stored text, counted
// by Count. Progress(i) comes before the row i is read, and may let the window's events run.
std::vector<TChapterCsvRow> ChapterCsvRows(const TOpenWork& Work, const TChapterRows& Rows,
                                           const std::function<int(const std::string&)>& Count,
                                           const std::function<void(int)>& Progress);
