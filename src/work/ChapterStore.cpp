/*
 * Keeps chapter texts and styles in a fixed table of slots and finds a slot by GUID without
 * scanning the table. Two indexes stand beside the table: a map from trimmed GUID to slot numbers,
 * and a min-heap of the slots whose trimmed GUID is empty. A slot belongs to just one of them, so
 * code that changes a GUID must take the slot out of its index first and enter it again after.
 * Getters and setters reach their slot through find. Revisions all come from one counter that is
 * never set back.
 */
#include "work/ChapterStore.h"

#include "core/IncomingText.h"

#include <algorithm>
#include <functional>

namespace {

// Characters with codes below 33 removed at both ends.
std::string trimLow(const std::string& s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    // The cast matters: where char is signed, the bytes of UTF-8 letters are negative and would
    // count as below 33.
    while (b < e && static_cast<unsigned char>(s[b]) < 33)
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) < 33)
        --e;
    return s.substr(b, e - b);
}

// True for an empty string too, as all_of holds for an empty range.
bool isBlank(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 33; });
}

} // namespace

ChapterStore::ChapterStore() : slots_(ChapterStoreSize)
{
    // A slot is in the heap at most once, so this room is enough for good. The slots become
    // available only when ClearChapterStore has put their indexes there.
    freeHeap_.reserve(ChapterStoreSize);
    ClearChapterStore();
}

std::string ChapterStore::JoinLines(const std::vector<std::string>& lines)
{
    // The 2 is for CR LF: the lines "ab" and "" need 4 + 2 = 6 bytes.
    std::size_t total = 0;
    for (const auto& l : lines)
        total += l.size() + 2;
    std::string out;
    out.reserve(total);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

void ChapterStore::indexSlot(int index)
{
    const std::string key = trimLow(slots_[static_cast<std::size_t>(index)].GUID);
    // A GUID of blanks counts as none, so the map never gets an empty key.
    if (key.empty()) {
        freeHeap_.push_back(index);
        std::push_heap(freeHeap_.begin(), freeHeap_.end(), std::greater<>());
        return;
    }
    auto& list = byGuid_[key];
    // Kept sorted so that front() is the lowest slot: 5 put into {2, 7} gives {2, 5, 7}.
    list.insert(std::lower_bound(list.begin(), list.end(), index), index);
}

// Only for a taken slot: free slots are in the heap, not the map.
void ChapterStore::unindexSlot(int index)
{
    // The key is made from the GUID in the slot, so this must run before that GUID is changed or
    // cleared.
    const std::string key = trimLow(slots_[static_cast<std::size_t>(index)].GUID);
    auto found = byGuid_.find(key);
    if (found == byGuid_.end())
        return;
    auto& list = found->second;
    list.erase(std::remove(list.begin(), list.end(), index), list.end());
    // No empty list may stay in the map: FindChapterSlot calls front() on whatever list it finds.
    if (list.empty())
        byGuid_.erase(found);
}

int ChapterStore::FindChapterSlot(const std::string& guid) const
{
    // The front of the min-heap is the lowest free slot.
    if (guid.empty())
        return freeHeap_.empty() ? -1 : freeHeap_.front();
    // The keys are trimmed and the argument is not, so " A" finds nothing even when a slot was
    // added under " A"; "A" finds it.
    auto it = byGuid_.find(guid);
    return it == byGuid_.end() ? -1 : it->second.front();
}

ChapterSlot* ChapterStore::find(const std::string& guid)
{
    const int i = FindChapterSlot(guid);
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

const ChapterSlot* ChapterStore::find(const std::string& guid) const
{
    const int i = FindChapterSlot(guid);
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

std::string ChapterStore::GetChapterText(const std::string& guid) const
{
    const ChapterSlot* s = find(guid);
    return s ? JoinLines(s->Content) : std::string();
}

const std::vector<std::string>* ChapterStore::GetChapterLines(const std::string& guid) const
{
    const ChapterSlot* s = find(guid);
    return s ? &s->Content : nullptr;
}

std::uint64_t ChapterStore::GetChapterRevision(const std::string& guid) const
{
    const ChapterSlot* s = find(guid);
    return s ? s->Revision : 0;
}

TColor ChapterStore::GetChapterColor(const std::string& guid) const
{
    const ChapterSlot* s = find(guid);
    return s ? s->Color : 0;
}

TColor ChapterStore::GetChapterFGColor(const std::string& guid) const
{
    const ChapterSlot* s = find(guid);
    return s ? s->FGColor : 0;
}

std::string ChapterStore::GetChapterFace(const std::string& guid) const
{
    const ChapterSlot* s = find(guid);
    return s ? s->Face : std::string("default");
}

void ChapterStore::SetChapterText(const std::string& guid, const std::string& text)
{
    if (isBlank(text))
        return;
    if (ChapterSlot* s = find(guid)) {
        s->Content = TextLines(text);
        // Moves on even when the new lines equal the old ones, unlike in SetChapterLines.
        s->Revision = ++lastRevision_;
    }
}

void ChapterStore::SetChapterLines(const std::string& guid, const std::vector<std::string>& lines)
{
    // A new revision only for new text: the counts kept per revision must follow every commit
    // that changed the chapter, and need not be made again for one that did not.
    if (ChapterSlot* s = find(guid); s && s->Content != lines) {
        s->Content = lines;
        s->Revision = ++lastRevision_;
    }
}

void ChapterStore::SetChapterColor(const std::string& guid, TColor color)
{
    if (ChapterSlot* s = find(guid))
        s->Color = color;
}

void ChapterStore::SetChapterFGColor(const std::string& guid, TColor color)
{
    if (ChapterSlot* s = find(guid))
        s->FGColor = color;
}

void ChapterStore::SetChapterFace(const std::string& guid, const std::string& face)
{
    if (ChapterSlot* s = find(guid))
        s->Face = face;
}

void ChapterStore::AddChapterSlot(const std::string& guid, const std::string& text)
{
    if (freeHeap_.empty())
        return;
    // pop_heap only moves the lowest index to the back; it is read there and then removed. The
    // comparison must be the one used in indexSlot, or the heap order breaks.
    std::pop_heap(freeHeap_.begin(), freeHeap_.end(), std::greater<>());
    const int i = freeHeap_.back();
    freeHeap_.pop_back();
    ChapterSlot& s = slots_[static_cast<std::size_t>(i)];
    s.GUID = guid;
    s.Content = TextLines(text);
    s.Revision = ++lastRevision_;
    s.Color = clSilver;
    s.FGColor = clWindowText;
    s.Face = "default";
    indexSlot(i); // a blank GUID leaves the slot free
}

void ChapterStore::resetSlot(int index)
{
    ChapterSlot& s = slots_[static_cast<std::size_t>(index)];
    s.GUID.clear();
    s.Content.clear();
    // Emptying counts as a change of content. As the counter runs on, a slot used again never
    // shows a revision it had with its earlier text.
    s.Revision = ++lastRevision_;
    s.Color = clSilver;
    s.FGColor = clWindowText;
    s.Face = "default";
}

void ChapterStore::FreeChapterSlot(const std::string& guid)
{
    const int i = FindChapterSlot(guid);
    if (i < 0)
        return;
    // An empty GUID finds a slot that is already in the heap. Entering it a second time would let
    // two chapters be given the same slot.
    const bool wasFree = trimLow(slots_[static_cast<std::size_t>(i)].GUID).empty();
    if (!wasFree)
        unindexSlot(i);
    // Comes after unindexSlot, which still needs the GUID, and before indexSlot, which sends the
    // slot to the heap because its GUID is now empty.
    resetSlot(i);
    if (!wasFree)
        indexSlot(i);
}

void ChapterStore::ClearChapterStore()
{
    byGuid_.clear();
    freeHeap_.clear();
    for (int i = 0; i < ChapterStoreSize; ++i) {
        resetSlot(i);
        freeHeap_.push_back(i); // ascending order is already a valid min-heap
    }
}

int ChapterStore::FreeSlotCount() const { return static_cast<int>(freeHeap_.size()); }
