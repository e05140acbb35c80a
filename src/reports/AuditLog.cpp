/*
 * Keeps a log as a numbered list of lines with fields parted by "|", in a project or series
 * document, and offers adding, tidying, clearing and viewing. New lines go in at the front, so the
 * newest entry comes first, and the trimming relies on that order. Each operation reads the whole
 * list, changes the copy and writes it back, so nothing else may alter the section between those
 * steps. Questions and messages go through optional callbacks, which lets the functions run
 * without a user interface.
 */
#include "reports/AuditLog.h"

#include <QDateTime>

#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "platform/ShortDate.h"

#include <algorithm>

namespace {

std::string upperAscii(std::string s)
{
    // Only a to z are changed, whatever the locale, so the bytes of UTF-8 text pass through
    // untouched.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool isBlank(const std::string& s)
{
    // An empty line counts as blank too, since the search finds nothing in it.
    return s.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

bool hasProject(const TBigIniFile* ini, const std::string& fileName)
{
    // A file name made only of spaces counts as no project.
    return ini != nullptr && fileName.find_first_not_of(' ') != std::string::npos;
}

TStrings readLog(const TBigIniFile& ini)
{
    TStrings lines;
    ini.ReadNumberedList(kAuditLogSection, lines);
    return lines;
}

// The list replaces the section whole (keys past a damaged count go too) and the file is written
// once, so no moment leaves the file without its log.
bool writeLog(TBigIniFile& ini, const TStrings& lines)
{
    // Erasing first matters when the new list is shorter, as the old higher-numbered lines would
    // otherwise have to be removed one by one.
    ini.EraseSection(kAuditLogSection);
    ini.WriteNumberedList(kAuditLogSection, lines);
    return ini.UpdateFile();
}

bool isDailyLine(const std::string& line)
{
    // The bars on both sides make this match a whole field, in any letter case, and not a mention
    // inside a text.
    return upperAscii(line).find("|DAILYWORDCOUNT|") != std::string::npos;
}

int ask(const TLogPrompts& p, const std::string& question)
{
    // Without a callback the answer is 6, which differs from kNo, so the action goes ahead
    // unasked.
    return p.Ask ? p.Ask(question) : 6;
}

void notify(const std::function<void(const std::string&)>& f, const std::string& text)
{
    if (f) f(text);
}

constexpr int kNo = 7;

} // namespace

std::string AuditLine(const QDateTime& When, const std::string& Kind, const std::string& Text,
                      const std::string& Author)
{
    return platform::dateTimeText(When) + "|" + Kind + "|" + Text + "|" + Author + "||||";
}

std::string ChapterGoalCompleteText(const std::string& ChapterTitle, int Goal)
{
    // The text holds a separator of its own. Used as the Text of AuditLine() it fills two fields,
    // and the author moves one place to the right; code reading such lines by position must allow
    // for that.
    return ChapterTitle + "|" + FormatThousands(Goal);
}

std::string TimerCompletedText(int WordsWritten)
{
    return "Words Written - " + FormatThousands(WordsWritten);
}

TStrings AuditFields(const std::string& Line)
{
    TStrings fields;
    // Splits at each bar with no escaping, so a bar inside a text starts a new field.
    SplitToList(fields, Line, '|');
    return fields;
}

bool AddAuditEntry(TBigIniFile* ProjectIni, const std::string& ProjectFileName, const std::string& Kind,
                   const std::string& Text, const std::string& Author, const QDateTime& Now,
                   const std::function<void()>& ProcessMessages)
{
    if (ProjectIni == nullptr || ProjectFileName.empty()) return false;
    // Handlers run from the pump may add lines of their own; the list is read after the pump so
    // that this addition does not write a stale copy over theirs.
    if (ProcessMessages) ProcessMessages();
    TStrings lines = readLog(*ProjectIni);
    lines.insert(lines.begin(), AuditLine(Now, Kind, Text, Author));
    ProjectIni->WriteNumberedList(kAuditLogSection, lines);
    // The new line is already in the document at this point, so a handler that adds another line
    // reads it and keeps it. The file is written afterwards and takes in both.
    if (ProcessMessages) ProcessMessages();
    return ProjectIni->UpdateFile();
}

bool AddSeriesAuditEntry(TBigIniFile& series, const std::string& Line)
{
    if (series.FileName().empty()) return false;
    // A series file that exists but cannot be read is never written over.
    if (series.ReadFailed()) return false;
    TStrings lines = readLog(series);
    lines.insert(lines.begin(), Line + "||||");
    series.WriteNumberedList(kAuditLogSection, lines);
    return series.UpdateFile();
}

TStrings TrimLogText(const TStrings& Lines)
{
    auto first = std::find_if(Lines.begin(), Lines.end(), [](const std::string& l) { return !isBlank(l); });
    auto last = std::find_if(Lines.rbegin(), Lines.rend(), [](const std::string& l) { return !isBlank(l); });
    // Must be tested before the copy below: when all lines are blank the two iterators would not
    // form a valid range.
    if (first == Lines.end()) return {};
    // base() points one past the line the reverse search found, which is the end the range needs.
    // For a blank line, " a " and another blank line, just " a " is copied.
    TStrings r(first, last.base());
    // The text's outer white space goes, also inside the first and last lines.
    const auto lead = r.front().find_first_not_of(" \t\r\n\v\f");
    r.front().erase(0, lead);
    // Searched only after the front has been cut, because with a single line both ends are the
    // same string and an earlier position would be off.
    const auto trail = r.back().find_last_not_of(" \t\r\n\v\f");
    r.back().erase(trail + 1);
    return r;
}

void TidyAuditLines(TStrings& Lines)
{
    // Saved and loaded entries go whatever the length of the log, and so do lines that split into
    // two fields or fewer.
    std::erase_if(Lines, [](const std::string& line) {
        const std::string up = upperAscii(line);
        return up.find("|SAVED|") != std::string::npos || up.find("|LOADED|") != std::string::npos ||
               AuditFields(line).size() <= 2;
    });
    if (Lines.size() <= static_cast<std::size_t>(kAuditTrimThreshold)) return;
    // The front of the list holds the newest entries, which are kept whole. Of the older rest only
    // the daily word counts are kept, in their order, so the result can be longer than
    // kAuditTrimKeep.
    TStrings kept(Lines.begin(), Lines.begin() + kAuditTrimKeep);
    std::copy_if(Lines.begin() + kAuditTrimKeep, Lines.end(), std::back_inserter(kept), isDailyLine);
    Lines.swap(kept);
}

bool AuditLogNeedsAutoTrim(const TBigIniFile& ProjectIni, bool AutoTrimAndTidy)
{
    // Reads just the stored count and not the lines, which keeps the test cheap. A log exactly at
    // the limit is left alone.
    return AutoTrimAndTidy && ProjectIni.ReadInteger(kAuditLogSection, "Count", 0) > kAuditAutoTrimLines;
}

std::string AutoTidiedStatusText(const QDateTime& Now)
{
    return "File Loaded, Audit Log Auto Tidied! (" + platform::dateTimeText(Now) + ")";
}

bool TrimAndTidyAuditLog(TBigIniFile* ProjectIni, const std::string& ProjectFileName, bool Silent,
                         const TLogPrompts& Prompts)
{
    if (!hasProject(ProjectIni, ProjectFileName)) return false;
    if (!Silent) {
        bool dismissed = ProjectIni->ReadBool("Messages", "AuditTrimWarn", false);
        if (ask(Prompts, "Are you sure, there is no undo for this action?") == kNo) return false;
        // The callback's result is inverted: false means the warning is not to be shown again, and
        // that is stored under "AuditTrimWarn". Without a callback the stored value is kept.
        if (!dismissed && Prompts.ShowWarningOnce)
            dismissed = !Prompts.ShowWarningOnce(
                "Trim and Tidy Audit Log",
                "This will take out Saved and Loaded Log Entries, which account for a great deal of the "
                "content, thus minimizing the log significantly!\n\rIt will also trim the lines down to around "
                "250 entries, not including Daily Word Count Logs\n\rThis process can take a few moments!");
        ProjectIni->WriteBool("Messages", "AuditTrimWarn", dismissed);
        ProjectIni->UpdateFile();
    }

    TStrings lines = readLog(*ProjectIni);
    std::erase_if(lines, isBlank);
    // The list without blank lines is saved even when nothing is left, so the empty-log return
    // below still leaves a cleaned section behind.
    bool written = writeLog(*ProjectIni, lines);
    if (lines.empty()) {
        if (!Silent) notify(Prompts.NotifyWarning, "Audit Log Empty, Cannot Act On It!");
        return false;
    }
    TidyAuditLines(lines);
    // The write stands first in the condition so that it runs even if the earlier one failed. The
    // result is true only when both succeeded.
    written = writeLog(*ProjectIni, lines) && written;
    if (!Silent) notify(Prompts.Notify, "Audit Log, Trimmed and Tidied!  If necessary down to circa 250 entries!");
    return written;
}

bool ClearAuditLog(TBigIniFile* ProjectIni, const std::string& ProjectFileName, const TLogPrompts& Prompts)
{
    if (ProjectIni == nullptr || ProjectFileName.empty()) return false;
    if (ask(Prompts, "Are you sure you want to clear the audit log?") == kNo) return false;
    return writeLog(*ProjectIni, {});
}

bool ClearDailyWordCountLog(TBigIniFile* ProjectIni, const std::string& ProjectFileName,
                            const TLogPrompts& Prompts)
{
    if (!hasProject(ProjectIni, ProjectFileName)) return false;
    if (ask(Prompts, "Are you sure, there is no undo for this action?") == kNo) return false;
    TStrings lines = readLog(*ProjectIni);
    std::erase_if(lines, [](const std::string& l) {
        // There is no leading bar here, so this also catches a line that begins with the kind,
        // which isDailyLine() would pass over.
        return upperAscii(l).find("DAILYWORDCOUNT|") != std::string::npos;
    });
    const bool written = writeLog(*ProjectIni, lines);
    notify(Prompts.Notify, "Daily Word Count Log - Cleared!");
    return written;
}

void ViewAuditLog(TBigIniFile* ProjectIni, const std::string& ProjectFileName, const TLogPrompts& Prompts,
                  const std::function<void(const TStrings&)>& ShowViewer)
{
    if (ProjectIni == nullptr || ProjectFileName.empty()) return;
    // Trims a copy for display; the document keeps its lines as they are.
    const TStrings lines = TrimLogText(readLog(*ProjectIni));
    if (lines.empty()) {
        notify(Prompts.NotifyWarning, "Project Audit Log Empty!");
        return;
    }
    if (ShowViewer) ShowViewer(lines);
}
