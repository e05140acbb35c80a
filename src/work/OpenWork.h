#pragma once
// The open work: its document, the names and folders beside it, what has changed since the last
// save, the chapter texts, the properties record, the goal and session counts and the open series.
// It knows nothing of the window that shows it, so the plain work of every area can take it alone.
#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <string>

class TBigIniFile;
class ChapterStore;
struct TProjectProperties;

class TOpenWork {
public:
    TOpenWork();
    ~TOpenWork();
    TOpenWork(const TOpenWork&) = delete;
    TOpenWork& operator=(const TOpenWork&) = delete;

    // The work document (null while no work is open), its file and its folders.
    std::unique_ptr<TBigIniFile> ProjectIni;
    std::string ProjectFileName;
    std::string ProjectFolder;
    std::string ProjectBackupDir;
    std::string ProjectExportDir;
    std::string ProjectMediaDir;
    std::string ProjectInterchangeDir;
    std::string ProjectGUID;
    bool Modified = false;
    // The work document's revision as the last save or open left it. A write since then that
    // `Modified` does not show (the story elements and properties go to the file at once) is a
    // change the safety copies have not seen yet.
    std::uint64_t SavedRevision = 0;
    // Every chapter's text and list style, by GUID.
    std::unique_ptr<ChapterStore> Chapters;
    // The open series.
    std::string SeriesFileName;
    bool SeriesModified = false;

    // The properties record and what the work document keeps of the last session.
    std::unique_ptr<TProjectProperties> ProjectProperties;
    // What Find Again repeats and the last replacement: saved with the work, read back at its load.
    std::string LastSearch;
    std::string LastReplace;
    std::string LastCTFile;
    std::int32_t ProjectGoalValue = 0; // the work's word goal, key "WordGoal"
    std::int32_t DailyStartCount = 0;
    std::int32_t ChapterGoalValue = 0;
    std::int32_t SessionStartCount = 0;
    qint64 SessionStartTime = 0; // milliseconds since the epoch on the program's clock

    // The hour and day of the last timed safety copies; opening or starting a work sets them to
    // now, so its first hourly and daily copies come at the next full hour and the next midnight.
    int LastBackupHour = 0;
    int LastBackupDay = 0;
};
