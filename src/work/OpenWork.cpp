/*
 * Changes the open work's lists, chapter records and modified state, and tells the listeners once
 * the new state is in place, so they can read it back. A setter that finds nothing to change tells
 * nobody. The chapter list gives the order and the records give the row contents; ChapterRows
 * joins them by GUID. ReadListsFromDocument brings the lists in from the document, and the hooks
 * set by GuardWrites carry them back at each write.
 */
#include "work/OpenWork.h"

#include "core/uBigIni.h"
#include "work/ChapterStore.h"
#include "work/ProjectProperties.h"
#include "work/WorkFileEnd.h"
#include "work/WorkLists.h"

#include <algorithm>
#include <vector>

TOpenWork::TOpenWork()
    : Chapters(std::make_unique<ChapterStore>()),
      ProjectProperties(std::make_unique<TProjectProperties>())
{
}

// Defined here because the header only declares the types its unique_ptr members own, and deleting
// them needs the full types.
TOpenWork::~TOpenWork() = default;

void TOpenWork::SetModified(bool modified)
{
    if (modified_ == modified)
        return;
    modified_ = modified;
    tell({TWorkChange::TWhat::Modified});
}

int TOpenWork::IndexOf(TRecordList list, const std::string& entry) const
{
    const TStrings& entries = lists_[index(list)];
    const auto it = std::find(entries.begin(), entries.end(), entry);
    return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
}

void TOpenWork::SetList(TRecordList list, TStrings entries)
{
    TStrings& current = lists_[index(list)];
    if (current == entries)
        return;
    current = std::move(entries);
    tell({TWorkChange::TWhat::ListReset, list});
}

void TOpenWork::InsertEntry(TRecordList list, int at, std::string entry)
{
    TStrings& entries = lists_[index(list)];
    // `at` is corrected rather than just handled, so that listeners are told the real position and
    // not the -1 that was given.
    if (at < 0 || at > static_cast<int>(entries.size()))
        at = static_cast<int>(entries.size());
    entries.insert(entries.begin() + at, std::move(entry));
    tell({TWorkChange::TWhat::EntryInserted, list, at});
}

void TOpenWork::RemoveEntry(TRecordList list, int at)
{
    TStrings& entries = lists_[index(list)];
    if (at < 0 || at >= static_cast<int>(entries.size()))
        return;
    entries.erase(entries.begin() + at);
    tell({TWorkChange::TWhat::EntryRemoved, list, at});
}

void TOpenWork::MoveEntry(TRecordList list, int from, int to)
{
    TStrings& entries = lists_[index(list)];
    const int count = static_cast<int>(entries.size());
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    // `to` is the position after the move: with A B C D, moving 0 to 2 leaves B C D and then gives
    // B C A D.
    std::string entry = std::move(entries[static_cast<std::size_t>(from)]);
    entries.erase(entries.begin() + from);
    entries.insert(entries.begin() + to, std::move(entry));
    tell({TWorkChange::TWhat::EntryMoved, list, from, to});
}

const TChapterLine& TOpenWork::ChapterLine(const std::string& guid) const
{
    // Static, so the reference returned for an unknown GUID stays valid after the call.
    static const TChapterLine none;
    const auto it = chapterLines_.find(guid);
    return it == chapterLines_.end() ? none : it->second;
}

void TOpenWork::SetChapterLine(const std::string& guid, TChapterLine line)
{
    // A record made just now is told of even if it equals the default one, since the chapter had
    // none before.
    auto [it, added] = chapterLines_.try_emplace(guid);
    if (!added && it->second == line)
        return;
    it->second = std::move(line);
    const TStrings& order = lists_[index(TRecordList::Chapters)];
    for (std::size_t at = 0; at < order.size(); ++at)
        if (order[at] == guid)
            tell({TWorkChange::TWhat::EntryChanged, TRecordList::Chapters, static_cast<int>(at)});
}

TChapterRows TOpenWork::ChapterRows() const
{
    const TStrings& order = lists_[index(TRecordList::Chapters)];
    TChapterRows rows;
    rows.reserve(order.size());
    for (const std::string& guid : order) {
        TChapterRow row;
        // Copies only the record part of the row; the check and selection flags keep their
        // defaults.
        static_cast<TChapterLine&>(row) = ChapterLine(guid);
        row.GUID = guid;
        rows.push_back(std::move(row));
    }
    return rows;
}

void TOpenWork::ReadListsFromDocument(const std::function<void(TRecordList list, std::size_t entries)>& reading)
{
    for (int i = 0; i < kRecordListCount; ++i) {
        // The cast relies on kRecordLists and TRecordList having the same order; a list added to
        // one must be added to the other at the same place.
        const auto list = static_cast<TRecordList>(i);
        TStrings entries = ProjectIni ? ReadProjectList(*ProjectIni, *kRecordLists[i]) : TStrings{};
        // An empty entry (a gap, or a "Count" larger than the list) names no record.
        std::erase_if(entries, [](const std::string& entry) { return entry.empty(); });
        if (reading)
            reading(list, entries.size());
        if (entries != List(list))
            SetList(list, std::move(entries));
    }
}

void TOpenWork::GuardWrites()
{
    if (!ProjectIni)
        return;
    // The hooks belong to this document, so another one put in ProjectIni needs GuardWrites again.
    // The closing section is seen to after the lists are written, so that writing them cannot undo
    // its place.
    ProjectIni->SetBeforeWrite([this](TBigIniFile& doc) {
        WriteWorkLists(doc, WorkRecordLists(*this));
        KeepClosingSectionLast(doc);
    });
    ProjectIni->SetOverwriteCheck([this](const TBigIniFile& doc) {
        // Taken before the question, so the answer is tied to the file as it stood then. If the
        // file changes again, the stamps differ and the old answer no longer counts.
        const platform::FileStamp now = platform::fileStamp(QString::fromStdString(doc.FileName()));
        bool overwrite = false;
        if (overwriteAnswered_ && now == answeredFor_) {
            overwrite = overwrite_;
        } else if (AskOverwrite && !askingOverwrite_) {
            // A write made while the writer is asked (a timer's) is not made: the answer decides
            // the next.
            askingOverwrite_ = true;
            overwrite = AskOverwrite(doc.FileName());
            askingOverwrite_ = false;
            overwriteAnswered_ = true;
            overwrite_ = overwrite;
            answeredFor_ = now;
        }
        if (!overwrite)
            SetModified(true);
        return overwrite;
    });
}

int TOpenWork::Listen(TWorkListener listener)
{
    // Ids only grow and the map is sorted by id, which gives the calling order.
    const int id = nextListener_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void TOpenWork::StopListening(int id) { listeners_.erase(id); }

void TOpenWork::tell(const TWorkChange& change)
{
    // A listener may stop listening (or add another) while it is told.
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (const auto& [id, listener] : listeners_)
        ids.push_back(id);
    // Each id is looked up again: a listener stopped by an earlier one is passed over, and one
    // added meanwhile first hears of the next change.
    for (int id : ids)
        if (const auto it = listeners_.find(id); it != listeners_.end()) {
            // A copy, because a listener that stops itself erases the map's function while it is
            // still running.
            const TWorkListener listener = it->second;
            listener(change);
        }
}
