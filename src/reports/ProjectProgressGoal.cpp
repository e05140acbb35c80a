/*
 * Turns the counts, goals, times and audit log of a work into the ready-made texts, bar ranges,
 * chart bars and list rows of the progress window. One pass over the chapters gathers the longest,
 * shortest and projected counts, after which the goal, session and count-down figures are worked
 * out. The audit log then yields the daily chart, and a second pass over the chapters yields the
 * chapter chart. Both charts take their colours from the same draw function, so the order of the
 * bars decides which colours they get.
 */
#include "reports/ProjectProgressGoal.h"

#include "core/TextRoutines.h"
#include "platform/ShortDate.h"
#include "reports/AuditLog.h"
#include "reports/GoalChecks.h"

#include <QString>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Clamping makes a sum of 3000000000 show as the largest 32-bit number instead of turning negative
// in the cast.
std::string th(long long v)
{
    // The figures are sums of 32-bit counts; a damaged document must not wrap them.
    return FormatThousands(static_cast<std::int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX)));
}

// Counts are written by the program as whole numbers; anything else counts as 0.
int wholeNumber(const std::string& text)
{
    // The conversion accepts no thousands separators, so "1,234" gives 0. Callers must pass the
    // plain hidden count, not the displayed one.
    bool ok = false;
    const int value = QString::fromStdString(text).trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Takes three draws per bar, in the order blue, green, red; changing that order changes the
// colours a given sequence produces. The cast keeps the low eight bits of each draw. The draw
// function must be callable, as it is not tested here.
TChartBar colouredBar(int value, std::string label, const TColourDraw& draw)
{
    TChartBar bar;
    bar.Value = value;
    bar.Label = std::move(label);
    bar.Blue = static_cast<std::uint8_t>(draw());
    bar.Green = static_cast<std::uint8_t>(draw());
    bar.Red = static_cast<std::uint8_t>(draw());
    return bar;
}

// Pads but never cuts: 5 gives "05" and 120 gives "120", so a session of over 99 hours still shows
// its hours in full.
std::string twoDigits(long long v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }

// The daily line's stamp as a short date; the stored text when it reads as no date.
std::string dayLabel(const std::string& stamp)
{
    QDateTime when;
    if (platform::dateTimeFromText(stamp, when))
        return platform::shortDateFormat().toText(when.date());
    return stamp;
}

// Calling an empty std::function throws, so the optional callback is tested here once for all
// loops.
void step(const std::function<void(int, int)>& Step, int index, int count)
{
    if (Step)
        Step(index, count);
}

} // namespace

std::string SignedDifference(int Target, int Count)
{
    // Widened before subtracting, so that extreme values cannot overflow an int. A target of 1000
    // and a count of 1250 give -250, shown as "+" and 250; equal values show "-" and 0.
    const long long d = static_cast<long long>(Target) - Count;
    return d >= 0 ? "-" + th(d) : "+" + th(-d);
}

TProjectProgressFigures ProjectProgressFigures(const TProjectProgressInput& In, const TColourDraw& Draw,
                                               const std::function<void(int, int)>& Step,
                                               const std::function<void(const std::string&)>& Phase)
{
    const auto phase = [&Phase](const char* text) {
        if (Phase)
            Phase(text);
    };
    TProjectProgressFigures f;
    const int c = In.ProjectCount;
    const int n = static_cast<int>(In.Chapters.size());

    // Longest, shortest and projected count over the chapters that count; the shortest starts at
    // the work's count, which is known before the loop.
    long long longest = 0, shortest = c, projected = 0;
    // An excluded chapter is reported as a step but touches none of the three figures. A count
    // that cannot be read enters as 0 and so pulls the shortest down to 0.
    for (int i = 0; i < n; ++i) {
        step(Step, i, n);
        const TProgressChapter& ch = In.Chapters[static_cast<std::size_t>(i)];
        if (ch.Excluded)
            continue;
        const int words = wholeNumber(ch.WordCount);
        longest = std::max<long long>(longest, words);
        shortest = std::min<long long>(shortest, words);
        projected += ch.WordGoal;
    }
    // The index is checked against the list first, so no selection or a stale index gives 0.
    const int selected = In.SelectedIndex >= 0 && In.SelectedIndex < n
                             ? wholeNumber(In.Chapters[static_cast<std::size_t>(In.SelectedIndex)].WordCount)
                             : 0;

    f.DailyStartCount = In.DailyStartCount;
    // Only a missing start (-1) is unknown: a work begun today started the day at 0 words.
    if (f.DailyStartCount < 0) {
        f.DailyStartCount = c;
        f.DailyStartReplaced = true;
    }
    const int d = f.DailyStartCount;
    // The test on n prevents a division by zero for an empty list. The division drops the
    // fraction: 1000 words over 3 rows give 333.
    const long long average = c != 0 && n != 0 ? c / n : 0;

    f.CurrentWordCount = th(c);
    f.ProjectedWordCount = th(projected);
    // The sum is wider than the parameter, so it is clamped rather than cut off.
    f.ProjectedDifference = SignedDifference(static_cast<int>(std::clamp<long long>(projected, INT32_MIN, INT32_MAX)), c);
    f.Projected = {0, static_cast<int>(std::min<long long>(projected, INT32_MAX)), c};
    // A work without a goal (0, or -1 once one was reached) shows none, and no difference to it.
    if (In.ProjectGoal > 0) {
        f.ProjectGoal = th(In.ProjectGoal);
        f.ProjectDifference = SignedDifference(In.ProjectGoal, c);
        f.Project = {0, In.ProjectGoal, c};
    } else {
        f.ProjectGoal = kNoGoalSet;
        // A range of 0 to 1 at position 0 gives an empty bar without making the minimum equal to
        // the maximum.
        f.Project = {0, 1, 0};
    }
    if (In.DayStartCount == -1) {
        f.DayGoal = kNoGoalSet;
        f.Day = {0, 1, 0};
    } else {
        f.DayGoal = th(In.DayEndCount);
        f.DayGoalDifference = SignedDifference(In.DayEndCount, c);
        // The bar runs from the day's start, not from 0: with a start of 10000, an end of 11000
        // and a count of 10400 it stands at 400 of 1000.
        f.Day = {In.DayStartCount, In.DayEndCount, c};
    }
    f.TotalChapters = th(n);
    f.AverageWords = th(average);
    f.LongestWords = th(longest);
    f.ShortestWords = th(shortest);
    f.CurrentChapterCount = th(selected);

    // Whole minutes of the session, with the half millisecond of tolerance the clock allows.
    const long long ms = In.SessionStart.isValid() && In.Now.isValid()
                             ? std::llabs(In.SessionStart.msecsTo(In.Now))
                             : 0;
    // The fraction is dropped, so 3725000 ms give 62 minutes, shown as "01:02". The absolute value
    // above keeps the time positive if the clock was set back.
    const long long minutes = static_cast<long long>((static_cast<double>(ms) + 0.5) / 60000.0);
    f.SessionTimer = twoDigits(minutes / 60) + ":" + twoDigits(minutes % 60);
    const long long written = static_cast<long long>(c) - In.SessionStartCount;
    // At least one word and one whole minute are needed, which also rules out dividing by zero.
    // 500 words in 30 minutes round to 17.
    const long long wpm = written >= 1 && minutes >= 1
                              ? std::llround(static_cast<double>(written) / static_cast<double>(minutes))
                              : 0;
    f.SessionWPM = wpm < 1 ? "00" : th(wpm);
    f.CountThisSession = written < 1 ? "000,000" : th(written);

    f.CountSoFar = static_cast<long long>(c) - d < 1 ? "000,000" : th(static_cast<long long>(c) - d);
    f.CountAtStart = th(d);
    f.CountStart = In.DailyStartDate;
    if (In.CountDownSeconds < 1) {
        f.Timer = "No Timer Currently Running";
        f.CountSinceTimer = "000,000";
    } else {
        // The seconds are added to midnight to get a time of day that can be formatted; 90 seconds
        // become one and a half minutes past midnight.
        f.Timer = platform::longTimeText(QTime(0, 0).addSecs(In.CountDownSeconds));
        f.CountSinceTimer =
            In.CountDownStartCount == 0 ? "000,000" : th(static_cast<long long>(c) - In.CountDownStartCount);
    }

    // Daily lines, oldest first: the log holds the newest first.
    std::vector<TStrings> days;
    // Walking the log backwards puts the oldest day first in the rows and bars.
    for (auto line = In.AuditLog.rbegin(); line != In.AuditLog.rend(); ++line) {
        TStrings fields = AuditFields(*line);
        if (fields.size() >= 2 && QString::fromStdString(fields[1]).toUpper() == QLatin1String("DAILYWORDCOUNT"))
            days.push_back(std::move(fields));
    }
    phase("Calculating Daily Word Count Chart...");
    long long sum = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        step(Step, static_cast<int>(i), static_cast<int>(days.size()));
        const TStrings& day = days[i];
        // A daily line without a count field is left out of the rows, and so out of the divisor of
        // the average too.
        if (day.size() < 3)
            continue;
        const int count = wholeNumber(day[2]);
        sum += count;
        f.DailyRows.push_back({day[0], th(count)});
        f.DailyBars.push_back(colouredBar(count, dayLabel(day[0]) + " - (" + th(count) + ") Words", Draw));
    }
    // Averages over the rows kept, rounding to the nearest: 500, 700 and 301 sum to 1501 and give
    // 500.
    const long long perDay =
        sum != 0 && !f.DailyRows.empty()
            ? std::llround(static_cast<double>(sum) / static_cast<double>(f.DailyRows.size()))
            : 0;
    f.DailyAverage = perDay < 1 ? "There is no data to calculate from!"
                                : "Average Words Per Day (From Audit Log) : " + th(perDay);

    phase("Calculating Chapters Chart...");
    for (int i = 0; i < n; ++i) {
        step(Step, i, n);
        const TProgressChapter& ch = In.Chapters[static_cast<std::size_t>(i)];
        if (ch.Excluded)
            continue;
        const int count = wholeNumber(ch.WordCount);
        // The bar needs the plain number, while the list row repeats the count text as the chapter
        // list displays it.
        f.ChapterBars.push_back(colouredBar(count, ch.Title + " - (" + th(count) + ")", Draw));
        f.ChapterRows.push_back({ch.Title, ch.WC});
    }
    return f;
}
