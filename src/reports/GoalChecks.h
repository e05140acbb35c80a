#pragma once
// The word goals of a work (project, daily, monthly, NaNoWriMo) as stored in its document, and
// the checks the counts timer runs on them. The window shows what a check returns.
#include <string>

class QDate;
class TBigIniFile;

// Set once a goal's reached message was given; cleared again by its command (and for some kinds
// by a project load or start-up).
struct TGoalReachedFlags {
    bool Project = false;
    bool Chapter = false;
    bool Daily = false;
    bool Monthly = false;
    bool Nano = false;
};

// A goal row's bar and value label. The default is a row with no goal: an empty bar, so that a
// work without goals never looks as if it had reached them.
struct TGoalBar {
    int Min = 0;
    int Max = 1;
    int Value = 0;
    std::string Label = " : 000,000";
};

// What one check found. `Announce` is true only the first time a goal is found reached.
struct TGoalCheck {
    TGoalBar Bar;
    bool LabelSet = true; // the monthly check leaves the label alone outside the goal's month
    bool Visible = true;  // the NaNoWriMo row
    bool Announce = false;
    std::string NotifyText;
    std::string BannerTitle;
    std::string BannerText;
};

// What the goal and difference cells above the chapter list and under the editor show when there
// is no goal (a goal of 0 or below): their empty text, neither a goal nor a difference.
inline constexpr char kNoGoalCell[] = "000,000";
// What the reports and the project report window show for a goal that is not set.
inline constexpr char kNoGoalSet[] = "No Goal Set";
// A chapter goal removed by the writer. The chapter's stored 0 means "the work's default goal".
inline constexpr int kNoChapterGoal = -1;

// The goal thousands-formatted, or the empty cell when there is none.
std::string GoalCellText(int Goal);
// "-" and the words still missing, or "+" and the words beyond the goal (the project header's
// rule: equality gives "+0"); the empty cell without a goal.
std::string ProjectGoalDifference(int Goal, int Count);
// The chapter header's rule: equality gives "-0".
std::string ChapterGoalDifference(int Goal, int Count);

// `Project`/`WordGoal` against the project count P; a reached goal is stored as -1.
TGoalCheck CheckProjectGoal(TBigIniFile& Ini, int P, TGoalReachedFlags& Flags);
// Today's goal (`DayStartCount`, `DayEndCount`, `DayStartDate`); a goal of another day is dropped.
TGoalCheck CheckProjectDailyGoal(TBigIniFile& Ini, int P, const QDate& Today, TGoalReachedFlags& Flags);
// Section `Monthly`; a goal of another month is dropped.
TGoalCheck CheckMonthlyGoal(TBigIniFile& Ini, int P, int Month, TGoalReachedFlags& Flags);
// Section `NaNoWriMo`; outside November the goal is dropped.
TGoalCheck CheckNaNoWriMoGoal(TBigIniFile& Ini, int P, bool November, TGoalReachedFlags& Flags);

// Writes a new daily goal: start P, end Target (0 or below: none, stored as -1), today's date.
void SetDailyGoal(TBigIniFile& Ini, int P, int Target, const QDate& Today);
// Writes a new monthly goal for Month (a Target of 0 or below: none).
void SetMonthlyGoal(TBigIniFile& Ini, int P, int Target, int Month);
// The NaNoWriMo set-up: in November a goal of P + 50000 from today; elsewhere the goal is cleared.
void SetNaNoWriMoGoal(TBigIniFile& Ini, int P, const QDate& Today);
