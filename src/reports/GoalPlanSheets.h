#pragma once
// The goal plan sheets the author prints and ticks off: words to reach hour by hour, and the
// words of each day of a plan.
#include "reports/HtmlReport.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

// A sheet is read and printed, and the report viewer lays out every row of it: a sheet lists at
// most this many rows (the hours of the words-per-hour sheet, the days of the daily plan). Figures
// that would make more are refused where they are entered.
constexpr long long MaxSheetRows = 1000;
// The whole hours the words-per-hour sheet lists: Goal ÷ Rate, 0 when either is below 1.
long long WordsPerHourHours(int Goal, int Rate);
// The days the daily plan lists: the start and the end date and every day between.
long long DailyPlanDays(const QDate& Start, const QDate& End);
// What to tell the writer when the figures entered make a sheet longer than MaxSheetRows; "" when
// the sheet fits.
std::string WordsPerHourRefusal(int Goal, int Rate);
std::string DailyPlanRefusal(const QDate& Start, const QDate& End);

// The "Generated On" line of both sheets: the moment, and the author, a mail link when an e-mail
// is given (HtmlLink).
std::string SheetAuthorLine(const QDateTime& Now, const std::string& Author, const std::string& EMail);

struct TWordsPerHourFacts {
    std::string Title;      // the work's title
    std::string AuthorLine; // SheetAuthorLine
    int ProjectCount = 0;
    int Goal = 0; // words to write
    int Rate = 0; // words per hour
    QTime Start;
};
TStrings WordsPerHourSheet(const TWordsPerHourFacts& Facts, const TReportRun& Run);

struct TDailyPlanFacts {
    std::string Title;
    std::string AuthorLine;
    int ProjectCount = 0;
    int ChapterRows = 0;
    QDate Start;
    QDate End;
    int Chapters = 0;
    int WordsPerChapter = 0;
};
// The plan's days run from the start through the end date, both included; each day's words are
// its share of the chapters' words, so that the days add up to that goal exactly. Run's progress
// sees every day of the plan.
TStrings DailyPlanSheet(const TDailyPlanFacts& Facts, const TReportRun& Run);

// The same day of the month one month later (Months 1) or earlier (-1), clamped to the last day
// of a shorter month.
QDate MoveByMonths(const QDate& Date, int Months);
