#pragma once
// The open work: its document, the names and folders beside it, what has changed since the last
// save, the chapter texts, the properties record, the goal and session counts and the open series.
// It knows nothing of the window that shows it, so the plain work of every area can take it alone.
#include "work/ChapterRows.h"
#include "platform/SharedFile.h"
#include "work/ListSections.h"

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

class TBigIniFile;
class ChapterStore;
struct TProjectProperties;

// What changed in the open work, for those that show it.
struct TWorkChange {
    enum class TWhat {
        ListReset,     // `List` holds other entries or another order
        EntryInserted, // `List` got an entry at `At`
        EntryRemoved,  // the entry at `At` of `List` left it
        EntryMoved,    // the entry at `At` of `List` went to `To`
        EntryChanged,  // what the row of the entry at `At` of `List` shows changed (its record)
        Modified,      // the modified state turned (IsModified() tells which way)
    };
    TWhat What = TWhat::ListReset;
    TRecordList List = TRecordList::Chapters;
    int At = -1;
    int To = -1;
};
using TWorkListener = std::function<void(const TWorkChange&)>;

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
    // Something of the work is not in its file yet (the chapter texts and the save's own keys
    // go there only at a save).
    bool IsModified() const { return modified_; }
    void SetModified(bool modified);
    // The work document's revision as the last save or open left it. A write since then that
    // `IsModified()` does not show (the story elements and properties go to the file at once) is a
    // change the safety copies have not seen yet.
    std::uint64_t SavedRevision = 0;
    // The document's written revision (TBigIniFile::WrittenRevision) as the last save or open left
    // it: while the document's is still this one, its file holds what that save or open left there.
    std::uint64_t SavedWrittenRevision = 0;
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

    // ---- The record lists: the chapter order (chapter GUIDs) and the element lists (their
    // entries), in the order the writer gave them. Whoever shows a list follows these.
    const TStrings& List(TRecordList list) const { return lists_[index(list)]; }
    // Position of `entry` in `list` (exact match), -1 when absent.
    int IndexOf(TRecordList list, const std::string& entry) const;
    void SetList(TRecordList list, TStrings entries);
    // `at` out of range (-1 included) appends.
    void InsertEntry(TRecordList list, int at, std::string entry);
    void RemoveEntry(TRecordList list, int at);
    void MoveEntry(TRecordList list, int from, int to);
    // Every list as its file keeps it, without empty entries; a work without a document gets empty
    // lists. `reading` learns of every list, an empty one or one that stays as it was included,
    // before it is set, with its number of entries.
    void ReadListsFromDocument(const std::function<void(TRecordList list, std::size_t entries)>& reading = {});
    // From now on every write of the document holds the lists as they stand then (WorkLists.h), ends
    // with the work's closing section (WorkFileEnd.h) and writes over no file changed on disk since
    // this copy read or wrote it without `AskOverwrite` (a work is one copy's at a time). A write
    // not made so leaves the work modified.
    void GuardWrites();
    // Asked before a write over the work's file changed on disk since this copy read or wrote it
    // (another copy of the program saved it, or another program wrote it): true writes this copy's
    // work over it. The answer holds for the file as it stood when asked, so that a save and the
    // writes it is made of ask once and a timer never asks again what the writer answered; until
    // AskOverwriteAgain. Unset, or while it is asked, such a file is kept as it is.
    std::function<bool(const std::string& fileName)> AskOverwrite;
    // The next write over a file changed on disk asks again (a save the writer asked for).
    void AskOverwriteAgain() { overwriteAnswered_ = false; }


    // ---- The chapter records: what each chapter's row shows, by the chapter's GUID. Every chapter
    // of the chapter order has one; a record outlives its entry (a chapter taken out and put back
    // keeps its row).
    bool HasChapterLine(const std::string& guid) const { return chapterLines_.count(guid) != 0; }
    // The chapter's record; an empty one for a GUID the work holds none for.
    const TChapterLine& ChapterLine(const std::string& guid) const;
    // Sets the record and tells of each place of the chapter order that shows it.
    void SetChapterLine(const std::string& guid, TChapterLine line);
    // Changes the chapter's record with `change` (given the record as it stands).
    template <class TChange>
    void ChangeChapterLine(const std::string& guid, TChange&& change)
    {
        TChapterLine line = ChapterLine(guid);
        change(line);
        SetChapterLine(guid, std::move(line));
    }
    // Forgets every record (a work that goes).
    void ClearChapterLines() { chapterLines_.clear(); }
    // The chapter order with each chapter's record; none selected or checked.
    TChapterRows ChapterRows() const;

    // ---- Who is told of a change: listeners are called in the order they came, at once.
    int Listen(TWorkListener listener);
    void StopListening(int id);

private:
    static std::size_t index(TRecordList list) { return static_cast<std::size_t>(list); }
    void tell(const TWorkChange& change);

    bool modified_ = false;
    bool askingOverwrite_ = false;
    // The writer's last answer, and the file it was given for.
    bool overwriteAnswered_ = false;
    bool overwrite_ = false;
    platform::FileStamp answeredFor_;
    std::array<TStrings, kRecordListCount> lists_;
    std::unordered_map<std::string, TChapterLine> chapterLines_;
    std::map<int, TWorkListener> listeners_;
    int nextListener_ = 1;
};
