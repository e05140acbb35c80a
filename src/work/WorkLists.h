#pragma once
// The lists of a work whose entries each own a record (the sections "<entry>" and "<entry>_..."):
// the chapter order and the element lists. Every write of the work's file holds these lists as the
// open work shows them and names no entry whose record the file lacks, so a file left by any write
// (a kill or a power cut between two writes included) opens with what that write held.
#include "core/uBigIni.h"
#include "work/ListSections.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

// Whether an entry's record is in the document: a section of that name, or one whose name begins
// with it and "_", holding a line (an empty section is never written).
class TWorkRecords {
public:
    explicit TWorkRecords(const TBigIniFile& doc) : doc_(doc) {}
    bool Has(const std::string& entry) const;

private:
    const TBigIniFile& doc_;
    // The upper-cased names before each "_" of the sections, made on the first entry whose own
    // section is missing.
    mutable std::optional<std::unordered_set<std::string>> prefixes_;
};

// One record list as the open work holds it.
struct TWorkList {
    const TProjectListSection* List = nullptr;
    TStrings Entries;
};

class TOpenWork;
// The open work's record lists, as a write holds them.
std::vector<TWorkList> WorkRecordLists(const TOpenWork& work);

// Writes the lists into the document, each without the entries whose record the document lacks
// (an empty entry stays where the list keeps empty entries). A list the document holds already is
// left alone, so that the document changes only when a list did; with `everyList` a list the
// document lacks is written even when empty, as "Count=0" (a save leaves every list in the file).
void WriteWorkLists(TBigIniFile& doc, const std::vector<TWorkList>& lists, bool everyList = false);

// A listed entry whose record the document lacks.
struct TMissingRecord {
    std::string List;
    std::string Entry;
};
std::vector<TMissingRecord> MissingRecords(const TBigIniFile& doc);
// Takes those entries out of their lists and returns them.
std::vector<TMissingRecord> DropMissingRecords(TBigIniFile& doc);
// What the author is told when a work opens without them.
std::string MissingRecordsNote(const std::vector<TMissingRecord>& missing);
