#pragma once
// What every kind of story element shares: its list section, its sub-sections, its delete
// question and the search of its names in a chapter text.
#include "core/TextSearch.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QIcon;
class TBigIniFile;

enum class TElementKind { Character, Item, Location, Organization, Note, Dictionary, Plan, Document };

struct TElementKindInfo {
    TElementKind Kind;
    const char* ListSection;       // the numbered list of GUIDs in row order
    const char* ListView;          // object name of the main window's list
    int Page;                      // page of the project notebook
    std::vector<const char*> Erased; // sub-section suffixes a delete removes
};

const TElementKindInfo& ElementKindInfo(TElementKind kind);

// The picture of a kind's rows, one of its own for each kind, from the desktop's icon theme.
QIcon ElementKindIcon(TElementKind kind);

// The confirmation a delete of `count` selected rows asks.
std::string DeleteQuestion(TElementKind kind, std::int32_t count);
// Removes the element's section and every sub-section of its kind (missing ones are no error).
void EraseElement(TBigIniFile& doc, TElementKind kind, const std::string& guid);


// >0 when one of the comma-separated `names` stands in `text` as a whole word (the position from
// 1 of the first found, in bytes), below 1 otherwise. The text is prepared once for all the names
// looked up in it.
int FindElementInText(const std::string& names, const TPreparedText& text, bool ignoreCase);

// The name keys of one element, as the mention search reads them.
struct TElementNames {
    std::string FirstName, MiddleName, LastName, NickName; // characters
    std::string DisplayName, Name;                         // items, locations, organisations
    std::string Alternates;                                // comma-separated further names
    std::string Word;                                      // dictionary forms
};
TElementNames ReadElementNames(const TBigIniFile& doc, TElementKind kind, const std::string& guid);
bool ElementMentioned(TElementKind kind, const TElementNames& names, const TPreparedText& text);

// One chapter as the mention counts see it, in book order.
struct TMentionChapter {
    std::string GUID;
    std::string Title;
    std::string ViewPoint;
    TPreparedText Text; // searched for the names of every element of the list
    std::int32_t Words = 0; // counted only for viewpoint chapters
};

// An element of a list whose mentions are counted: its GUID and the names it goes by.
struct TMentionElement {
    std::string GUID;
    TElementNames Names;
};

// The mention columns of each element (sub-items 2.. of its row), in the order given. Each chapter
// is searched for the names of every element while its search key is at hand, so that the cost
// grows as the chapters times the elements and no faster; `eachChapter` is called after each.
std::vector<std::vector<std::string>> MentionTable(TElementKind kind, const std::vector<TMentionElement>& elements,
                                                   const std::vector<TMentionChapter>& chapters,
                                                   const std::function<void()>& eachChapter = {});

// `added` (comma-separated) appended to the tags of `current` that it lacks, compared without
// regard to case; an empty `current` gives `added`.
std::string MergeTags(const std::string& current, const std::string& added);
