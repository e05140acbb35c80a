#pragma once
// The open work's in-memory copy of every chapter's text and list-row style: a fixed table of
// slots identified by the chapter's GUID. Never saved; the project document holds the texts.
#include "platform/TColor.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

constexpr int ChapterStoreSize = 10000;

struct ChapterSlot {
    std::string GUID; // empty or blank: the slot is free
    TColor FGColor = clWindowText;
    TColor Color = clSilver;
    std::string Face = "default";
    std::vector<std::string> Content;
    // Changes with every change of Content, and never comes back for other content.
    std::uint64_t Revision = 0;
};

class ChapterStore {
public:
    ChapterStore();
    ChapterStore(const ChapterStore&) = delete;
    ChapterStore& operator=(const ChapterStore&) = delete;

    // First slot whose trimmed GUID equals `guid` exactly (bytes, case-sensitive); -1 when none.
    // An empty `guid` finds the first free slot. The argument itself is not trimmed.
    int FindChapterSlot(const std::string& guid) const;

    // Every line followed by CR LF; empty when the GUID has no slot.
    std::string GetChapterText(const std::string& guid) const;
    // The slot's lines, or nullptr when the GUID has no slot.
    const std::vector<std::string>* GetChapterLines(const std::string& guid) const;
    // The slot's content revision (ChapterSlot::Revision); 0 when the GUID has no slot.
    std::uint64_t GetChapterRevision(const std::string& guid) const;
    TColor GetChapterColor(const std::string& guid) const;   // 0 when no slot
    TColor GetChapterFGColor(const std::string& guid) const; // 0 when no slot
    std::string GetChapterFace(const std::string& guid) const; // "default" when no slot

    // Replaces the slot's lines unless the text is blank; a GUID without a slot is ignored.
    void SetChapterText(const std::string& guid, const std::string& text);
    // Replaces the slot's lines with exactly these, blank or not (a commit keeps the store in step
    // with the document); a GUID without a slot is ignored.
    void SetChapterLines(const std::string& guid, const std::vector<std::string>& lines);
    void SetChapterColor(const std::string& guid, TColor color);
    void SetChapterFGColor(const std::string& guid, TColor color);
    void SetChapterFace(const std::string& guid, const std::string& face);

    // Takes the first free slot with the default style; nothing when every slot is taken.
    void AddChapterSlot(const std::string& guid, const std::string& text);
    void FreeChapterSlot(const std::string& guid);
    // Frees every slot and gives each the default style.
    void ClearChapterStore();

    const ChapterSlot& Slot(int index) const { return slots_[static_cast<std::size_t>(index)]; }
    int FreeSlotCount() const;

    // Each line followed by CR LF.
    static std::string JoinLines(const std::vector<std::string>& lines);

private:
    ChapterSlot* find(const std::string& guid);
    const ChapterSlot* find(const std::string& guid) const;
    void resetSlot(int index);
    void indexSlot(int index);
    void unindexSlot(int index);

    std::vector<ChapterSlot> slots_;
    // Trimmed GUID -> the slots holding it, lowest first (callers keep one slot per GUID, but the
    // store allows more and the lowest wins).
    std::unordered_map<std::string, std::vector<int>> byGuid_;
    // Free slot indexes as a min-heap: the next AddChapterSlot takes the lowest.
    std::vector<int> freeHeap_;
    std::uint64_t lastRevision_ = 0;
};
