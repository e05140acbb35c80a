#pragma once
// The due dates of a work's five stages (overview, draft, first edit, second edit, complete),
// kept in its section "StageGoals" and edited by the properties dialog and the stage goals report.
#include "platform/ShortDate.h"

#include <QDate>

#include <array>

class TBigIniFile;

inline constexpr const char* kStageGoalsSection = "StageGoals";
inline constexpr std::array<const char*, 5> kStageGoalKeys = {"Overview", "Draft", "Edit01", "Edit02", "Complete"};

using TStageGoalDates = std::array<QDate, 5>;

// Today and today plus 2, 4, 6 and 8 weeks.
TStageGoalDates DefaultStageGoals(const QDate& Today);

using TStoredStageGoals = std::array<platform::TStoredDate, 5>;

// The stored dates, each read in whichever of the program's forms it was stored; a missing or
// unreadable one takes its default.
TStoredStageGoals ReadStoredStageGoals(const TBigIniFile& Ini, const QDate& Today);
// Writes the five dates in the short date format (the caller writes the file); a date still as
// `Read` holds it keeps the text it was stored as.
void WriteStageGoals(TBigIniFile& Ini, const TStageGoalDates& Dates, const TStoredStageGoals& Read);
