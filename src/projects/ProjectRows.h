#pragma once
// The rows the load puts into the window's lists, built from the project document alone so that
// the list contents can be checked without a window.
#include "core/uBigIni.h"
#include "work/ChapterRows.h"

#include <cstdint>
#include <string>
#include <vector>

class ChapterStore;

// One list-view row: caption, sub-items in column order, pictures and check box.
struct TLoadRow {
    std::string Caption;
    TStrings SubItems;
    int ImageIndex = -1;
    int StateIndex = -1; // -1: no state picture
    bool Checkable = false; // the row has a check box (the to-do list)
    bool Checked = false;
};

// One chapter of "ChapterList" with what the chapter store and the chapter list need of it.
struct TChapterLoad {
    std::string GUID;
    std::string Title;
    std::string Text; // the "_Content" lines, each ended by CR LF
    TColor Color = clSilver;
    TColor FGColor = clBlack;
    std::string Face = "default";
    int Flag = -1;       // image index; -1 for no flag
    int StateIndex = 0;  // 1 out with the editor, 2 posted, 3 not included, 0 none
};

// The chapter of entry `position` (counted from 0) of "ChapterList"; a missing title becomes
// "Chapter " + position. A flag of 0 or a flag that is no number means no flag.
TChapterLoad ReadChapterLoad(const TBigIniFile& doc, const std::string& guid, int position);
// The record of a chapter as it opens (or is made) with `words` words: not at its goal, no
// running total yet.
TChapterLine ChapterLineOf(const TChapterLoad& chapter, std::int32_t words);
// The chapter's text and its row's colours and face go into the store, in a slot of its own.
void StoreChapterLoad(ChapterStore& store, const TChapterLoad& chapter);
// The chapter list row of a chapter's record: formatted and plain word count, GUID and the hidden
// columns.
TLoadRow ChapterRow(const std::string& guid, const TChapterLine& line);
TLoadRow ChapterRow(const TChapterLoad& chapter, std::int32_t words);

enum class TElementList { Characters, Items, Locations, Organizations, Notes, Dictionary, Plan };

// Section name, progress texts and the key whose value names an entry in the progress window.
struct TElementListInfo {
    TElementList Kind;
    const char* Section;
    const char* PhaseText;
    const char* ItemText;
    const char* NameKey;
};
const std::vector<TElementListInfo>& ElementLists();

// A story element's row; the caption is always the element's GUID, so the next save keeps the
// element in its list even when a shown field is empty.
TLoadRow ElementRow(const TBigIniFile& doc, TElementList kind, const std::string& guid);
TLoadRow DocumentRow(const TBigIniFile& doc, const std::string& guid);
TLoadRow FavouriteRow(const TBigIniFile& doc, const std::string& guid);
// The to-do list rows of section "ToDo"; a damaged "Count" is bounded by the keys the section has.
std::vector<TLoadRow> ToDoRows(const TBigIniFile& doc);
