#include "projects/StageGoals.h"

#include "core/uBigIni.h"
#include "platform/ShortDate.h"

TStageGoalDates DefaultStageGoals(const QDate& Today)
{
    TStageGoalDates dates;
    for (std::size_t i = 0; i < dates.size(); ++i)
        dates[i] = Today.addDays(static_cast<qint64>(14 * i));
    return dates;
}

TStageGoalDates ReadStageGoals(const TBigIniFile& Ini, const QDate& Today)
{
    TStageGoalDates dates = DefaultStageGoals(Today);
    for (std::size_t i = 0; i < dates.size(); ++i) {
        QDate stored;
        if (platform::shortDateFormat().fromText(Ini.ReadString(kStageGoalsSection, kStageGoalKeys[i], std::string()),
                                                 stored))
            dates[i] = stored;
    }
    return dates;
}

void WriteStageGoals(TBigIniFile& Ini, const TStageGoalDates& Dates)
{
    for (std::size_t i = 0; i < Dates.size(); ++i)
        Ini.WriteString(kStageGoalsSection, kStageGoalKeys[i], platform::shortDateFormat().toText(Dates[i]));
}
