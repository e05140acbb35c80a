#pragma once
// The series document (".qlSeries") and its compressed copies, read and written on the open work
// and the settings. None of this needs a window: the series commands gather the list's rows,
// ask, show progress and call these.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TBigIniFile;
class TOpenWork;
class TProgramSettings;
class TSharedDocuments;
struct TSettings;

// The footer's difference: "-" and goals minus words while the words do not exceed the goals,
// else "+" and words minus goals, in thousands format.
std::string SeriesDifferenceText(std::int64_t Words, std::int64_t Goals);
// Thousands format for sums that may pass the 32-bit range.
std::string SeriesThousands(std::int64_t Value);
// The folder of the series' compressed copies: the work's backup folder when it is set and exists,
// else the default one.
std::string SeriesBackupFolder(const std::string& ProjectBackupDir, const std::string& DefaultBackupDir);
std::string SeriesBackupFolder(const TOpenWork& work, const TSettings& settings);
// "<folder><series name>.seriesBak" and the previous copy "<folder><series name>.last.seriesBAK".
std::string SeriesBackupName(const std::string& Folder, const std::string& SeriesFileName);
std::string SeriesLastBackupName(const std::string& Folder, const std::string& SeriesFileName);
// The plain copy beside the document while a compressed copy is made.
std::string SeriesTempCopyName(const std::string& SeriesFileName);
// The date and time + "|" + kind + "|" + text of a series audit line (the log adds the bars).
std::string SeriesAuditLine(const std::string& Kind, const std::string& Text);
// A line of that kind in the open series' audit log, written through the session's document of it.
void AuditSeries(TSharedDocuments& documents, const TOpenWork& work, const std::string& Kind, const std::string& Text);

// Membership compares paths with ASCII letters upper-cased only.
std::string SeriesPathKey(std::string Path);

// The compressed copy of the open series' document in `Folder` (made if missing); the new copy
// replaces the old one only once it is whole. False when the plain working copy could not be made.
bool WriteSeriesBackup(const std::string& Folder, const std::string& SeriesFileName);
// The compressed copy, where there is one, becomes the ".last" copy.
void RotateSeriesBackup(const std::string& Folder, const std::string& SeriesFileName);

// What a series document lists: its works in order and the work last opened from it.
struct TSeriesContent {
    std::vector<std::string> Works;
    std::string Current;
};
TSeriesContent ReadSeriesContent(const std::string& SeriesFileName);

// Each of these writes the series through the session's document of it (core/SharedDocuments.h):
// what it changes, laid onto the file as it is then.
// A new series document's properties and default folders, from the settings.
void WriteNewSeriesDocument(TBigIniFile& Series, const TSettings& settings);
// The work last opened from the series.
void WriteSeriesCurrent(TBigIniFile& Series, const std::string& WorkFileName);
// The series' own notes (the properties dialog's).
inline constexpr const char* kSeriesNotesSection = "Properties_Notes";
// The section of the notes, or of the quotes, a series keeps for the works of one title: the title
// and "_Notes" or "_Quotes", as series have always named them, unless that names a section the
// series keeps for itself (the series' own notes, for a work titled "Properties" in any case): such
// a title's lists are the title and " (Notes)" or " (Quotes)", names that no title's "_Notes" or
// "_Quotes" and no section of the series' own can take.
enum class TSeriesItemList { Notes, Quotes };
std::string SeriesItemSection(const std::string& Title, TSeriesItemList List);
// The notes and quotes a series keeps for the works of one title.
void EraseSeriesItemNotes(TBigIniFile& Series, const std::string& Title);

// A work joining the open series: its title, its words (counted once from its chapters when the
// work holds no count, and the count kept in it) and its goal. The work learns its series. The open
// work's document takes those keys and is written; any other work is read as the open reads it
// (ReadWorkFile) and gets the keys alone (WriteWorkFileKeys). A work the open refuses joins under
// its file's name, uncounted and untouched.
struct TSeriesEntry {
    std::string Title;
    std::int64_t Words = 0;
    std::int64_t Goal = 0;
    // Why the work could not be read ("" when it was read).
    std::string Refused;
    // Why the work's file did not take the keys ("" when it did).
    std::string NotWritten;
};
struct TSeriesEntryHooks {
    // The work's title, before anything is counted.
    std::function<void(const std::string& title)> Titled;
    std::function<void(const std::string& text)> Status;
    // The number of chapters (also when they need no count), then each chapter counted by place.
    std::function<void(int chapters)> Started;
    std::function<void(int place)> Progress;
    std::function<int(const std::string& text)> CountWords;
    // The session's documents, through which the series' log takes the work's joining (none: no line).
    TSharedDocuments* Documents = nullptr;
};
TSeriesEntry JoinWorkToSeries(TOpenWork& work, const std::string& FileName, const TSeriesEntryHooks& hooks);

// Saves the open series under `FileName` with the given works (those that exist, each once, in
// order), in this order: the black-box copy of the document as it was, the "SAVED" audit line, the
// document with the open work as its current one, the compressed copy. The works list takes only the
// writer's change, from `Shown` (the works as the list was shown, or last saved) to the works given,
// laid onto the list as the file holds it then (another copy may have added one meanwhile); `Shown`
// becomes the works written. The work takes the name; the series counts as unchanged after. False
// with `why` when the document could not be read or written: the series stays marked as changed.
bool SaveSeriesDocument(TOpenWork& work, TProgramSettings& prefs, const std::string& FileName,
                        const std::vector<std::string>& Works, std::vector<std::string>& Shown,
                        std::string* why = nullptr);
