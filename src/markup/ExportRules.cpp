#include "markup/ExportRules.h"

#include "app/TextRoutines.h"
#include "app/uBigIni.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"

#include <algorithm>

namespace markup {
namespace {

std::string upperAscii(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); });
    return s;
}

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

bool MatchesTagFilter(const std::string& tagList, const std::string& chapterTags, int tagMode)
{
    if (trimmed(tagList).empty() || trimmed(chapterTags).empty())
        return false;
    TStrings items;
    SplitToList(items, tagList, ',');
    const std::string haystack = upperAscii(chapterTags);
    bool any = false;
    for (const std::string& raw : items) {
        const std::string item = upperAscii(trimmed(raw));
        if (item.empty())
            continue;
        const bool found = haystack.find(item) != std::string::npos;
        if (tagMode == 0 && found)
            return true;
        if (tagMode != 0 && !found)
            return false;
        any = any || found;
    }
    return tagMode != 0 && any;
}

bool IncludedInExport(const TBigIniFile& doc, const std::string& guid, bool includeExcluded,
                      const std::string& ownFlag, const std::string& tagList, int tagMode)
{
    if (!includeExcluded && !doc.ReadBool(guid, "ExportChapter", true))
        return false;
    if (!doc.ReadBool(guid, "ExportWhen_All", true) && (ownFlag.empty() || !doc.ReadBool(guid, ownFlag, true)))
        return false;
    return trimmed(tagList).empty() || MatchesTagFilter(tagList, doc.ReadString(guid, "Tags", ""), tagMode);
}

void StampExport(TBigIniFile& doc, const std::string& guid)
{
    const QDateTime now = platform::clock().now();
    doc.WriteString(guid, "DateLastExported", platform::shortDateFormat().toText(now.date()));
    doc.WriteString(guid, "TimeLastExported", platform::longTimeText(now.time()));
    doc.WriteInteger(guid, "ExportCount", doc.ReadInteger(guid, "ExportCount", 0) + 1);
}

} // namespace markup
