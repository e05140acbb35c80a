#pragma once
// The list sections of a work's file: the chapter order, the element lists and the favourites.
#include "core/uBigIni.h"

#include <iterator>

// The list sections of the work and how each treats empty items.
struct TProjectListSection {
    const char* Section;
    bool WriteEmpty; // the save keeps empty items
    bool ReadEmpty;  // the load keeps empty items
};
inline constexpr TProjectListSection kChapterList{"ChapterList", true, false};
inline constexpr TProjectListSection kCharacterList{"CharacterList", false, true};
inline constexpr TProjectListSection kItemsList{"ItemsList", false, true};
inline constexpr TProjectListSection kLocationList{"LocationList", false, true};
inline constexpr TProjectListSection kOrganizationList{"OrganizationList", false, true};
inline constexpr TProjectListSection kNotesList{"NotesList", false, true};
inline constexpr TProjectListSection kDictionaryList{"DictionaryList", false, true};
inline constexpr TProjectListSection kPlanList{"PlanList", false, true};
inline constexpr TProjectListSection kDocumentsList{"Documents", true, true};
inline constexpr TProjectListSection kFavoritesList{"Favorites", false, true};

// The lists whose entries each own a record: the chapter order and the element lists, in the
// order of `TRecordList`.
inline constexpr const TProjectListSection* kRecordLists[] = {
    &kChapterList, &kCharacterList, &kItemsList, &kLocationList, &kOrganizationList,
    &kNotesList,   &kDictionaryList, &kPlanList, &kDocumentsList};

enum class TRecordList : int { Chapters, Characters, Items, Locations, Organizations, Notes, Dictionary, Plan, Documents };
inline constexpr int kRecordListCount = static_cast<int>(std::size(kRecordLists));

TStrings ReadProjectList(const TBigIniFile& ini, const TProjectListSection& list);
void WriteProjectList(TBigIniFile& ini, const TProjectListSection& list, const TStrings& items);
