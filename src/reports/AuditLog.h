#pragma once
// The audit log of a work or a series: a numbered list "AuditLog" of record lines, newest first,
// written to its document's file at every addition; and the commands that clear and trim it.
class QDateTime;

#include <functional>
#include <string>
#include <vector>

class TBigIniFile;
using TStrings = std::vector<std::string>;

inline constexpr const char* kAuditLogSection = "AuditLog";

// Above this many lines a project load trims its log silently (when "AutoTrimAndTidy" is on).
inline constexpr int kAuditAutoTrimLines = 250;
// Trimming cuts old lines only from a tidied log longer than this, and keeps this many newest lines.
inline constexpr int kAuditTrimThreshold = 1000;
inline constexpr int kAuditTrimKeep = 250;

// One project line: date and time, kind, text and author joined by "|", then "||||".
std::string AuditLine(const QDateTime& When, const std::string& Kind, const std::string& Text,
                      const std::string& Author);

// Texts of the kinds that carry more than a name: the chapter title and the goal (so that line has
// five fields), and the words of a finished count-down.
std::string ChapterGoalCompleteText(const std::string& ChapterTitle, int Goal);
std::string TimerCompletedText(int WordsWritten);

// The line's fields split at "|"; empty fields inside are kept, one final empty piece is dropped.
TStrings AuditFields(const std::string& Line);

// Inserts a line at the top of the project log and writes the project file. Does nothing without a
// document or a file name. False when nothing was written.
bool AddAuditEntry(TBigIniFile* ProjectIni, const std::string& ProjectFileName, const std::string& Kind,
                   const std::string& Text, const std::string& Author, const QDateTime& Now,
                   const std::function<void()>& ProcessMessages = {});

// Inserts Line + "||||" at the top of the series document's log and writes its file (the session's
// document of it: core/SharedDocuments.h). Does nothing for a document of no file name. False when
// nothing was written.
bool AddSeriesAuditEntry(TBigIniFile& Series, const std::string& Line);

// The log's lines with leading and trailing blank lines taken off (the list's text trimmed).
TStrings TrimLogText(const TStrings& Lines);

// The tidy of a log that holds at least one line: drops "Saved" and "Loaded" lines and lines of at
// most two fields; then, when more than 1000 lines are left, every line past the newest 250 that
// is not a daily word-count line.
void TidyAuditLines(TStrings& Lines);

// A load trims the log silently when this holds.
bool AuditLogNeedsAutoTrim(const TBigIniFile& ProjectIni, bool AutoTrimAndTidy);
// The load's status text after that trim.
std::string AutoTidiedStatusText(const QDateTime& Now);

// The questions and notices of the log commands; tests answer them directly.
struct TLogPrompts {
    // 6 Yes, 7 No, 2 closed without an answer.
    std::function<int(const std::string& Question)> Ask;
    // True when the "Don't Show Again" box was left unticked.
    std::function<bool(const std::string& Title, const std::string& Text)> ShowWarningOnce;
    std::function<void(const std::string& Text)> Notify;
    std::function<void(const std::string& Text)> NotifyWarning;
};

// Trim and tidy; the silent form (the load's) asks nothing and reports nothing. False when the
// command stopped early or the file could not be written.
bool TrimAndTidyAuditLog(TBigIniFile* ProjectIni, const std::string& ProjectFileName, bool Silent,
                         const TLogPrompts& Prompts);
// Empties the log unless the answer is No.
bool ClearAuditLog(TBigIniFile* ProjectIni, const std::string& ProjectFileName, const TLogPrompts& Prompts);
// Removes the daily word-count lines unless the answer is No.
bool ClearDailyWordCountLog(TBigIniFile* ProjectIni, const std::string& ProjectFileName,
                            const TLogPrompts& Prompts);
// Shows the project log through `ShowViewer`, or warns that it is empty.
void ViewAuditLog(TBigIniFile* ProjectIni, const std::string& ProjectFileName, const TLogPrompts& Prompts,
                  const std::function<void(const TStrings&)>& ShowViewer);
