/*
 * Keeps the record lists of a work in step with the records in its document. TWorkRecords answers
 * whether an entry has a record; writing filters the lists through it, and opening uses it to find
 * and drop entries without one. MissingRecordsNote turns what was dropped into a message.
 */
#include "work/WorkLists.h"

#include "core/TextCount.h"
#include "work/OpenWork.h"

#include <algorithm>
#include <cctype>

namespace {

// Enough of an entry to tell it: a damaged file may hold one of a megabyte.
constexpr int kEntryShown = 60;

std::string upper(std::string text)
{
    // The cast matters because toupper is undefined for negative values, which a signed char gives
    // for non-ASCII bytes.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The entries the list keeps in the file: empty ones only where the list writes them, and only
// those whose record is there.
TStrings keptEntries(const TWorkRecords& records, const TProjectListSection& list, const TStrings& entries)
{
    TStrings kept;
    kept.reserve(entries.size());
    // An empty entry is judged by WriteEmpty alone and never looked up. Order and duplicates stay
    // as they are.
    for (const std::string& entry : entries)
        if (entry.empty() ? list.WriteEmpty : records.Has(entry))
            kept.push_back(entry);
    return kept;
}

} // namespace

bool TWorkRecords::Has(const std::string& entry) const
{
    if (doc_.HasSection(entry))
        return true;
    // Built once and not refreshed, so an object must not be used further after records are added
    // or removed.
    if (!prefixes_) {
        prefixes_.emplace();
        TStrings sections;
        doc_.ReadSections(sections);
        for (const std::string& name : sections) {
            // A listed name that HasSection denies must not vouch for an entry.
            if (!doc_.HasSection(name))
                continue;
            const std::string key = upper(name);
            // Takes every underscore, since an entry may contain some itself: "Old_Mill_Text"
            // yields "OLD" and "OLD_MILL".
            for (std::size_t at = key.find('_'); at != std::string::npos; at = key.find('_', at + 1))
                prefixes_->insert(key.substr(0, at));
        }
    }
    return prefixes_->count(upper(entry)) > 0;
}

std::vector<TWorkList> WorkRecordLists(const TOpenWork& work)
{
    std::vector<TWorkList> lists;
    lists.reserve(kRecordListCount);
    // The values of TRecordList must follow the order of kRecordLists, or a list would get another
    // one's entries.
    for (int i = 0; i < kRecordListCount; ++i)
        lists.push_back({kRecordLists[i], work.List(static_cast<TRecordList>(i))});
    return lists;
}

void WriteWorkLists(TBigIniFile& doc, const std::vector<TWorkList>& lists, bool everyList)
{
    const TWorkRecords records(doc);
    for (const TWorkList& l : lists) {
        const TStrings kept = keptEntries(records, *l.List, l.Entries);
        TStrings stored;
        doc.ReadNumberedList(l.List->Section, stored);
        // A missing section leaves `stored` empty, equal to an empty `kept`; only the HasSection
        // test makes `everyList` write it.
        if (stored == kept && (!everyList || doc.HasSection(l.List->Section)))
            continue;
        WriteProjectList(doc, *l.List, kept);
    }
}

std::vector<TMissingRecord> MissingRecords(const TBigIniFile& doc)
{
    const TWorkRecords records(doc);
    std::vector<TMissingRecord> missing;
    for (const TProjectListSection* list : kRecordLists) {
        TStrings entries;
        doc.ReadNumberedList(list->Section, entries);
        for (const std::string& entry : entries)
            if (!entry.empty() && !records.Has(entry))
                missing.push_back({list->Section, entry});
    }
    return missing;
}

std::vector<TMissingRecord> DropMissingRecords(TBigIniFile& doc)
{
    std::vector<TMissingRecord> missing = MissingRecords(doc);
    if (missing.empty())
        return missing;
    const TWorkRecords records(doc);
    for (const TProjectListSection* list : kRecordLists) {
        // Lists without a missing entry are not rewritten.
        const bool touched = std::any_of(missing.begin(), missing.end(),
                                         [list](const TMissingRecord& m) { return m.List == list->Section; });
        if (!touched)
            continue;
        TStrings entries;
        doc.ReadNumberedList(list->Section, entries);
        // Empty entries stay here whatever WriteEmpty says.
        std::erase_if(entries, [&records](const std::string& e) { return !e.empty() && !records.Has(e); });
        doc.WriteNumberedList(list->Section, entries);
    }
    return missing;
}

std::string MissingRecordsNote(const std::vector<TMissingRecord>& missing)
{
    if (missing.empty())
        return {};
    // With six missing records, four are named and the text ends in "; and 2 more".
    constexpr std::size_t kNamed = 4;
    std::string named;
    for (std::size_t i = 0; i < missing.size() && i < kNamed; ++i)
        named += (i ? "; \"" : "\"") + missing[i].List + "\" lists " + ShortenedText(missing[i].Entry, kEntryShown);
    if (missing.size() > kNamed)
        named += "; and " + std::to_string(missing.size() - kNamed) + " more";
    if (missing.size() == 1)
        return "The file lists an entry whose record is missing: " + named + ".\nThe work was opened without it.";
    return "The file lists " + std::to_string(missing.size()) + " entries whose records are missing: " + named +
           ".\nThe work was opened without them.";
}
