/*
 * Handles the five stage dates by position, so index i must mean the same stage in the keys, the
 * defaults, the stored dates and the edited ones.
 */
#include "projects/StageGoals.h"

#include "core/uBigIni.h"
#include "platform/ShortDate.h"

TStageGoalDates DefaultStageGoals(const QDate& Today)
{
    TStageGoalDates dates;
    // Index 0 is Today itself; index 4 falls 14 * 4 = 56 days later.
    for (std::size_t i = 0; i < dates.size(); ++i)
        dates[i] = Today.addDays(static_cast<qint64>(14 * i));
    return dates;
}

TStoredStageGoals ReadStoredStageGoals(const TBigIniFile& Ini, const QDate& Today)
{
    const TStageGoalDates defaults = DefaultStageGoals(Today);
    TStoredStageGoals stored;
    // The default serves twice: as text for a missing key, and as the date when the text is
    // unreadable.
    for (std::size_t i = 0; i < stored.size(); ++i)
        stored[i] = platform::TStoredDate(
            Ini.ReadString(kStageGoalsSection, kStageGoalKeys[i], platform::shortDateFormat().toText(defaults[i])),
            defaults[i]);
    return stored;
}

void WriteStageGoals(TBigIniFile& Ini, const TStageGoalDates& Dates, const TStoredStageGoals& Read)
{
    // Every key is written, so a default that was only shown becomes a stored date.
    for (std::size_t i = 0; i < Dates.size(); ++i)
        Ini.WriteString(kStageGoalsSection, kStageGoalKeys[i], Read[i].textFor(Dates[i]));
}
