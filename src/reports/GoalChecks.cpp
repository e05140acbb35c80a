#include "reports/GoalChecks.h"

#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "platform/ShortDate.h"
#include "work/WorkFileEnd.h"

#include <QDate>
#include <cstdlib>

namespace {

std::string th(int v) { return FormatThousands(v); }

std::string label(int left) { return " : " + th(left); }

TGoalBar bar(int min, int max, int value, int left) { return {min, max, value, label(left)}; }

// The check that finds a goal reached shows it full once; the goal is dropped with it, so the
// next check shows the empty row of no goal.
void reached(TGoalCheck& r)
{
    r.Announce = true;
    r.Bar.Value = r.Bar.Max;
}

std::string dateText(const QDate& d) { return platform::shortDateFormat().toText(d); }

// What the checks write is the program's own record of a goal that is over (its day or month
// passed, or reached): a copy left idle writes it onto the file another copy saved, as it is.
void clearDaily(TBigIniFile& ini, const QDate& today)
{
    WriteWorkRecord(ini, [&today](TBigIniFile& doc) {
        doc.WriteInteger("Project", "DayStartCount", -1);
        doc.WriteInteger("Project", "DayEndCount", -1);
        doc.WriteString("Project", "DayStartDate", dateText(today));
    });
}

void clearMonthly(TBigIniFile& ini)
{
    WriteWorkRecord(ini, [](TBigIniFile& doc) {
        for (const char* key : {"StartCount", "EndCount", "Month", "DaysInMonth"})
            doc.WriteInteger("Monthly", key, -1);
    });
}

void clearNano(TBigIniFile& ini)
{
    WriteWorkRecord(ini, [](TBigIniFile& doc) {
        doc.WriteInteger("NaNoWriMo", "StartCount", -1);
        doc.WriteInteger("NaNoWriMo", "EndCount", -1);
    });
}

} // namespace

std::string GoalCellText(int Goal) { return Goal > 0 ? th(Goal) : kNoGoalCell; }

std::string ProjectGoalDifference(int Goal, int Count)
{
    if (Goal <= 0)
        return kNoGoalCell;
    const long long d = static_cast<long long>(Goal) - Count;
    return Goal > Count ? "-" + th(static_cast<int>(d)) : "+" + th(static_cast<int>(std::llabs(d)));
}

std::string ChapterGoalDifference(int Goal, int Count)
{
    if (Goal <= 0)
        return kNoGoalCell;
    return Goal >= Count ? "-" + th(Goal - Count) : "+" + th(Count - Goal);
}

TGoalCheck CheckProjectGoal(TBigIniFile& Ini, int P, TGoalReachedFlags& Flags)
{
    TGoalCheck r;
    const int g = Ini.ReadInteger("Project", "WordGoal", -1);
    // A stored 0 is no goal: a new work keeps 0 until its author sets one, and 0 in the target
    // dialog removes the goal.
    if (g == 0)
        return r;
    if (g >= 0 && P < g) {
        r.Bar = bar(0, g, P, g - P);
        return r;
    }
    // No goal, or a reached one: either way the document keeps none.
    WriteWorkRecord(Ini, [](TBigIniFile& doc) { doc.WriteInteger("Project", "WordGoal", -1); });
    if (g < 0 || Flags.Project)
        return r;
    Flags.Project = true;
    reached(r);
    r.NotifyText = "You have reached your project goal!\nGoal: " + th(g) + "\nCurrent: " + th(P);
    r.BannerTitle = "Project Goal Reached";
    r.BannerText = "You have reached your Project goal!";
    return r;
}

TGoalCheck CheckProjectDailyGoal(TBigIniFile& Ini, int P, const QDate& Today, TGoalReachedFlags& Flags)
{
    TGoalCheck r;
    const int s = Ini.ReadInteger("Project", "DayStartCount", -1);
    int e = Ini.ReadInteger("Project", "DayEndCount", -1);
    // The program writes the date in the current format, so the same text is the same day even
    // where that format cannot be read back; any other unreadable date drops the goal.
    const std::string stored = Ini.ReadString("Project", "DayStartDate", dateText(Today));
    QDate day;
    const bool sameDay = stored == dateText(Today) ||
                         (platform::shortDateFormat().fromStoredText(stored, day) && day == Today);
    if (!sameDay || e < 0) {
        clearDaily(Ini, Today);
        return r;
    }
    if (P < e) {
        r.Bar = bar(s, e, P, e - P);
        return r;
    }
    clearDaily(Ini, Today);
    if (Flags.Daily)
        return r;
    Flags.Daily = true;
    reached(r);
    r.NotifyText = "You have reached your project daily goal!\nGoal: " + th(e) + "\nCurrent: " + th(P);
    r.BannerTitle = "Daily Goal Reached";
    r.BannerText = "You have reached your Daily Goal!\nGoal: " + th(e) + "\nCurrent: " + th(P);
    return r;
}

TGoalCheck CheckMonthlyGoal(TBigIniFile& Ini, int P, int Month, TGoalReachedFlags& Flags)
{
    TGoalCheck r;
    const int s = Ini.ReadInteger("Monthly", "StartCount", -1);
    const int e = Ini.ReadInteger("Monthly", "EndCount", -1);
    const int m = Ini.ReadInteger("Monthly", "Month", -1);
    if (m != Month) {
        r.LabelSet = false;
        clearMonthly(Ini);
        return r;
    }
    if (e >= 0 && P < e) {
        r.Bar = bar(s, e, P, e - P);
        return r;
    }
    clearMonthly(Ini);
    if (e < 0 || Flags.Monthly)
        return r;
    Flags.Monthly = true;
    reached(r);
    r.NotifyText = "You have reached your monthly goal!\nStart Count: " + th(s) + "\nEnd Count: " + th(e) +
                   "\nCurrent Count: " + th(P);
    r.BannerTitle = "Monthly Goal Reached";
    r.BannerText = "You have reached your monthly goal!";
    WriteWorkRecord(Ini, [](TBigIniFile& doc) { doc.WriteBool("Monthly", "DoneNotifier", true); });
    return r;
}

TGoalCheck CheckNaNoWriMoGoal(TBigIniFile& Ini, int P, bool November, TGoalReachedFlags& Flags)
{
    TGoalCheck r;
    const int s = Ini.ReadInteger("NaNoWriMo", "StartCount", -1);
    const int e = Ini.ReadInteger("NaNoWriMo", "EndCount", -1);
    if (November && e >= 0 && P < e) {
        r.Bar = bar(s, e, P, e - P);
        return r;
    }
    r.Visible = false;
    clearNano(Ini);
    if (!November || e < 0 || Flags.Nano)
        return r;
    Flags.Nano = true;
    reached(r);
    r.NotifyText = "You have reached the NanoWriMo Goal of 50,000 words written!\nStart Count: " + th(s) +
                   "\nCurrent: " + th(P);
    r.BannerTitle = "NanoWriMo Goal Reached";
    r.BannerText = "You have reached your NanoWriMo goal!";
    return r;
}

void SetDailyGoal(TBigIniFile& Ini, int P, int Target, const QDate& Today)
{
    Ini.WriteInteger("Project", "DayStartCount", P);
    Ini.WriteInteger("Project", "DayEndCount", Target > 0 ? Target : -1);
    Ini.WriteString("Project", "DayStartDate", dateText(Today));
    Ini.UpdateFile();
}

void SetMonthlyGoal(TBigIniFile& Ini, int P, int Target, int Month)
{
    Ini.WriteInteger("Monthly", "StartCount", P);
    Ini.WriteInteger("Monthly", "EndCount", Target > 0 ? Target : -1);
    Ini.WriteInteger("Monthly", "Month", Month);
    Ini.WriteInteger("Monthly", "DaysInMonth", -1);
    Ini.WriteBool("Monthly", "DoneNotifier", false);
    Ini.UpdateFile();
}

void SetNaNoWriMoGoal(TBigIniFile& Ini, int P, const QDate& Today)
{
    if (Today.month() == 11) {
        Ini.WriteString("NaNoWriMo", "StartDate", dateText(Today));
        Ini.WriteInteger("NaNoWriMo", "StartCount", P);
        Ini.WriteInteger("NaNoWriMo", "EndCount", P + 50000);
    } else {
        Ini.WriteString("NaNoWriMo", "StartDate", "01/01/1970");
        Ini.WriteInteger("NaNoWriMo", "StartCount", -1);
        Ini.WriteInteger("NaNoWriMo", "EndCount", -1);
    }
    Ini.UpdateFile();
}
