#pragma once
// The goal plan sheets the author prints and ticks off: words to reach hour by hour, and the
// words of each day of a plan.
#include "reports/HtmlReport.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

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
