#pragma once
// The records of items, locations and organisations in the work: their scalar keys, text lists and
// row lists, with the key spellings each kind keeps ("Affilation" for items and locations,
// "Affiliation" for organisations, "RelevantLink", "Alternate").
#include "elements/CharacterRecord.h"

#include <string>
#include <vector>

class TBigIniFile;

// The twelve fields every one of the three kinds has, under the same keys.
struct TPlaceShared {
    std::string GUID;
    std::string DisplayName, Name, Alternate, Visualization;
    std::string RelevantLink = "http://";
    std::string Tags, Origin, Portrait;
    TColor ForeColor = clBlack;
    TColor BackColor = clSilver;
    TStrings Media;
    bool operator==(const TPlaceShared&) const = default;
};

struct TItemRecord : TPlaceShared {
    std::string BelongsTo, Class, Affilation;
    std::int32_t ImageIndex = -1;
    TStrings Description, Notes;
    std::vector<TAbilityEntry> Abilities;
    bool operator==(const TItemRecord&) const = default;
};

struct TLocationRecord : TPlaceShared {
    std::string Affilation, BelongsTo;
    TStrings Description, Notes;
    bool operator==(const TLocationRecord&) const = default;
};

struct TMemberEntry {
    std::string GUID, Position, Notes;
    bool operator==(const TMemberEntry&) const = default;
};

// Its origin (the editor's origin box) is kept under "Origin" so that what the author typed is not lost.
struct TOrganizationRecord : TPlaceShared {
    std::string Goals, Type, ShortMissionStatement, BelongsTo, Affiliation;
    TStrings Description, Notes, MissionStatement, Motivations, Bio;
    std::vector<TMemberEntry> Members;
    bool operator==(const TOrganizationRecord&) const = default;
};

// Each writer writes every key and list under the GUID; the row lists get their new `Count` and
// rows, and keys of rows beyond it are left where they are (no reader looks at them).
void WriteItemRecord(TBigIniFile& doc, const TItemRecord& r);
TItemRecord ReadItemRecord(const TBigIniFile& doc, const std::string& guid);
void WriteLocationRecord(TBigIniFile& doc, const TLocationRecord& r);
TLocationRecord ReadLocationRecord(const TBigIniFile& doc, const std::string& guid);
void WriteOrganizationRecord(TBigIniFile& doc, const TOrganizationRecord& r);
TOrganizationRecord ReadOrganizationRecord(const TBigIniFile& doc, const std::string& guid);

// A stored colour text; `def` when missing or when it is neither a colour name nor a number.
TColor ReadElementColour(const TBigIniFile& doc, const std::string& section, const char* key, TColor def);
