#pragma once
// The daily word-count log: the writing day kept in the project's section "Daily", and one
// "DAILYWORDCOUNT" audit line for each finished day on which the work grew.
class QDateTime;

#include <functional>
#include <string>

class TBigIniFile;

inline constexpr const char* kDailySection = "Daily";

// What the program shows when a finished day is logged.
struct TDailyAnnouncement {
    int Words = 0;
    std::string NotifyText;  // "Daily Word Count: (1,200)"
    std::string BannerTitle; // "Daily Word Count!"
    std::string BannerText;  // "You wrote : 1,200 words today!"
};

TDailyAnnouncement DailyAnnouncement(int Words);

// One run of the bookkeeping with the project's recounted words `CurrentCount` at `Now`.
// Starts a writing day when none is stored; when the stored day is over, logs its net growth (if
// any) under the date and time the day started, announces it and starts a new day. Sets
// `DailyStartCount` whenever a day starts. Returns true when a daily line was added. Does nothing
// without a document or a file name. The caller pauses its count timers around the call.
bool LogDailyWordCount(TBigIniFile* ProjectIni, const std::string& ProjectFileName, int CurrentCount,
                       const QDateTime& Now, const std::string& Author, int& DailyStartCount,
                       const std::function<void(const TDailyAnnouncement&)>& Announce = {});
// The same, the count made by `CountNow` only when a day starts or ends (a recount of every stored
// chapter is too much for every tick of the counts timer).
bool LogDailyWordCount(TBigIniFile* ProjectIni, const std::string& ProjectFileName,
                       const std::function<int()>& CountNow, const QDateTime& Now, const std::string& Author,
                       int& DailyStartCount, const std::function<void(const TDailyAnnouncement&)>& Announce = {});
