/*
 * Decides whether a whole-work export takes a chapter by testing the chapter's section of the
 * document in turn, the first failed test ending the matter.
 */
#include "markup/ExportRules.h"

#include "core/TextRoutines.h"
#include "core/uBigIni.h"

#include <algorithm>

namespace markup {
namespace {

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

bool IncludedInExport(const TBigIniFile& doc, const std::string& guid, bool includeExcluded,
                      const std::string& ownFlag, const std::string& tagList, int tagMode)
{
    if (!includeExcluded && !doc.ReadBool(guid, "ExportChapter", true))
        return false;
    if (!doc.ReadBool(guid, "ExportWhen_All", true) && (ownFlag.empty() || !doc.ReadBool(guid, ownFlag, true)))
        return false;
    // A list of blanks counts as no list and lets the chapter through; one of commas alone is not
    // blank, reaches MatchesTagFilter and matches nothing.
    return trimmed(tagList).empty() || MatchesTagFilter(tagList, doc.ReadString(guid, "Tags", ""), tagMode);
}


} // namespace markup
