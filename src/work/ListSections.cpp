/*
 * Reads and writes one list section of a work's file, leaving out empty items where the section's
 * flags say so.
 */
#include "work/ListSections.h"

#include <algorithm>

TStrings ReadProjectList(const TBigIniFile& ini, const TProjectListSection& list)
{
    TStrings items;
    ini.ReadNumberedList(list.Section, items);
    if (!list.ReadEmpty)
        std::erase_if(items, [](const std::string& s) { return s.empty(); });
    return items;
}

void WriteProjectList(TBigIniFile& ini, const TProjectListSection& list, const TStrings& items)
{
    if (list.WriteEmpty) {
        ini.WriteNumberedList(list.Section, items);
        return;
    }
    // Left out before numbering, so "a", "", "b" is written as a list of two.
    TStrings kept;
    for (const std::string& s : items) {
        if (!s.empty())
            kept.push_back(s);
    }
    ini.WriteNumberedList(list.Section, kept);
}
