/*
 * Keeps the list of binned chapter ids and erases a chapter's sections for good. The functions
 * work on the document handed in and hold no state of their own.
 */
#include "projects/RecycleBin.h"

#include "core/uBigIni.h"

#include <algorithm>

namespace {
bool blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }
} // namespace

TStrings ReadRecycleBin(const TBigIniFile& doc)
{
    TStrings ids;
    doc.ReadNumberedList(kRecycleBinSection, ids);
    return ids;
}

std::vector<TRecycleRow> RecycleBinRows(const TBigIniFile& doc)
{
    std::vector<TRecycleRow> rows;
    for (const std::string& id : ReadRecycleBin(doc))
        rows.push_back({id, doc.ReadString(id, "Title", ""), doc.ReadString(id, "Summary", "")});
    return rows;
}

bool AddToRecycleBin(TBigIniFile& doc, const std::string& id)
{
    TStrings ids = ReadRecycleBin(doc);
    // Comparison is exact, so ids that differ only in case count as two.
    if (std::find(ids.begin(), ids.end(), id) != ids.end())
        return false;
    ids.push_back(id);
    doc.WriteNumberedList(kRecycleBinSection, ids);
    return true;
}

void PurgeBinnedChapter(TBigIniFile& doc, const std::string& id)
{
    // A blank id names no chapter; erasing "_Content" and the like would hit nobody's sections.
    if (blank(id))
        return;
    // Read before anything is erased, because the list of versions is itself one of the sections
    // that go below.
    TStrings versions;
    doc.ReadNumberedList(id + "_Versions", versions);
    for (const std::string& version : versions) {
        if (blank(version))
            continue;
        doc.EraseSection(version);
        doc.EraseSection(version + "_Content");
    }
    // The versions are written out as gone while their list still stands, so a run stopped here
    // can be purged again.
    doc.UpdateFile();
    for (const char* suffix : {"", "_Content", "_Notes", "_Description", "_Plan", "_Versions"})
        doc.EraseSection(id + suffix);
    doc.UpdateFile();
}
