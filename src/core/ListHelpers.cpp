/*
 * Keeps string lists in INI documents in two layouts. ReadStringsCL and WriteStringsCL use a count
 * and numbered lines among a section's other keys. The recent-item lists both go through
 * addToList, which reads the numbered list, reorders and trims it, writes it back and updates the
 * file.
 */
#include "core/ListHelpers.h"

#include "core/IniText.h"
#include "platform/Str.h"

#include <QFileInfo>

#include <algorithm>

void ReadStringsCL(TBigIniFile* document, const std::string& section, const std::string& name, TStrings* list)
{
    if (!document || !list || section.empty() || name.empty())
        return;
    list->clear();
    const std::int32_t count = document->CountedItems(section, name + "Count", {name + "Line"}, 0);
    // A line missing below the count is read as an empty string, so later entries keep their
    // places.
    for (std::int32_t i = 0; i < count; ++i)
        list->push_back(document->ReadString(section, name + "Line" + std::to_string(i), std::string()));
}

void WriteStringsCL(TBigIniFile* document, const std::string& section, const std::string& name,
                    const TStrings* list)
{
    if (!document || !list || section.empty() || name.empty())
        return;
    document->WriteInteger(section, name + "Count", static_cast<std::int32_t>(list->size()));
    for (std::size_t i = 0; i < list->size(); ++i)
        document->WriteString(section, name + "Line" + std::to_string(i), (*list)[i]);
}

namespace {

bool blankOnly(const std::string& s)
{
    // True for an empty string too, since all_of finds nothing against it.
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

void addToList(TBigIniFile& ini, const std::string& section, const std::string& item, int max, bool filesOnly)
{
    if (blankOnly(item))
        return;
    // After a failed read the stored list is not known, and writing back could replace it with
    // this one item.
    if (ini.ReadFailed())
        return;
    TStrings list;
    ini.ReadNumberedList(section, list);
    const std::string folded = ini::FoldCase(item);
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const std::string& s) { return ini::EqualsFolded(s, folded); });
    // The rotation moves the found entry to the front and shifts those before it down by one: A,
    // B, C with C found becomes C, A, B.
    if (found != list.end())
        std::rotate(list.begin(), found, found + 1);
    else
        list.insert(list.begin(), item);
    // Missing files go before the cut to max, so they take no places from existing ones. The new
    // item is dropped as well when its file does not exist.
    if (filesOnly)
        std::erase_if(list, [](const std::string& s) { return !QFileInfo::exists(Q(s)); });
    // A negative max counts as 0 and empties the list.
    if (list.size() > static_cast<std::size_t>(std::max(max, 0)))
        list.resize(static_cast<std::size_t>(std::max(max, 0)));
    ini.WriteNumberedList(section, list);
    ini.UpdateFile();
}

} // namespace

void AddToIniList(TBigIniFile& ini, const std::string& section, const std::string& item, int max)
{
    addToList(ini, section, item, max, false);
}

void AddToIniFileList(TBigIniFile& ini, const std::string& section, const std::string& item, int max)
{
    addToList(ini, section, item, max, true);
}
