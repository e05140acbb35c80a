#include "reports/DailyWordCount.h"

#include <QDateTime>

#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "platform/ShortDate.h"
#include "reports/AuditLog.h"
#include "work/WorkFileEnd.h"

TDailyAnnouncement DailyAnnouncement(int Words)
{
    TDailyAnnouncement a;
    a.Words = Words;
    a.NotifyText = "Daily Word Count: (" + FormatThousands(Words) + ")";
    a.BannerTitle = "Daily Word Count!";
    a.BannerText = "You wrote : " + FormatThousands(Words) + " words today!";
    return a;
}

namespace {

void startDay(TBigIniFile& ini, int count, const QDateTime& now)
{
    ini.WriteInteger(kDailySection, "Day", now.date().day());
    ini.WriteInteger(kDailySection, "StartCount", count);
    ini.WriteString(kDailySection, "StartDate", platform::dateTimeText(now));
}

} // namespace

bool LogDailyWordCount(TBigIniFile* ProjectIni, const std::string& ProjectFileName, int CurrentCount,
                       const QDateTime& Now, const std::string& Author, int& DailyStartCount,
                       const std::function<void(const TDailyAnnouncement&)>& Announce)
{
    return LogDailyWordCount(
        ProjectIni, ProjectFileName, [CurrentCount] { return CurrentCount; }, Now, Author, DailyStartCount, Announce);
}

bool LogDailyWordCount(TBigIniFile* ProjectIni, const std::string& ProjectFileName,
                       const std::function<int()>& CountNow, const QDateTime& Now, const std::string& Author,
                       int& DailyStartCount, const std::function<void(const TDailyAnnouncement&)>& Announce)
{
    if (ProjectIni == nullptr || ProjectFileName.empty()) return false;
    TBigIniFile& ini = *ProjectIni;

    const int today = Now.date().day();
    const int storedDay = ini.ReadInteger(kDailySection, "Day", -1);
    const int startCount = ini.ReadInteger(kDailySection, "StartCount", -1);
    const std::string startText = ini.ReadString(kDailySection, "StartDate", "");
    if (startText.empty())
        WriteWorkRecord(ini, [&Now](TBigIniFile& doc) {
            doc.WriteString(kDailySection, "StartDate", platform::dateTimeText(Now));
        });

    // No day stored yet. A start count of 0 is a real start (a new, empty work): treating it as
    // "none" would restart the day at every run and lose the first day's words.
    if (startCount < 0 || storedDay < 0) {
        DailyStartCount = CountNow();
        WriteWorkRecord(ini, [&Now, &DailyStartCount](TBigIniFile& doc) { startDay(doc, DailyStartCount, Now); });
        return false;
    }

    // The day is over when the stored start lies on another date; the day of the month alone
    // would run a day on into the same day of a later month.
    QDateTime started;
    const bool startKnown = platform::dateTimeFromText(startText, started);
    const bool newDay = startKnown ? started.date() != Now.date() : storedDay != today;
    if (!newDay) return false;

    const int currentCount = CountNow();
    const int written = currentCount - startCount;
    DailyStartCount = currentCount;
    const QDateTime dayStart = startKnown ? started : Now;
    const std::string line =
        platform::dateTimeText(dayStart) + "|DAILYWORDCOUNT|" + std::to_string(written) + "|" + Author + "||||";
    // The new day and the finished day's line go into the file in one write.
    WriteWorkRecord(ini, [&](TBigIniFile& doc) {
        startDay(doc, currentCount, Now);
        if (written <= 0)
            return;
        TStrings lines;
        doc.ReadNumberedList(kAuditLogSection, lines);
        lines.insert(lines.begin(), line);
        doc.WriteNumberedList(kAuditLogSection, lines);
    });
    if (written <= 0) return false;
    if (Announce) Announce(DailyAnnouncement(written));
    return true;
}
