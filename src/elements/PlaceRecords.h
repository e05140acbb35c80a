#pragma once
// The records of items, locations and organisations in the work: their scalar keys, text lists and
// row lists, with the key spellings each kind keeps ("Affilation" for items and locations,
// "Affiliation" for organisations, "RelevantLink", "Alternate").
#include "elements/CharacterRecord.h"

#include <string>
#include <vector>

class TBigIniFile;

struct TItemRecord {
    std::string GUID;
    std::string DisplayName, Name, Alternate, Visualization;
    std::string RelevantLink = "http://";
    std::string Tags, BelongsTo, Class, Affilation, Origin, Portrait;
    TColor ForeColor = clBlack;
    TColor BackColor = clSilver;
    std::int32_t ImageIndex = -1;
    TStrings Description, Notes, Media;
    std::vector<TAbilityEntry> Abilities;
    bool operator==(const TItemRecord&) const = default;
};

struct TLocationRecord {
    std::string GUID;
    std::string DisplayName, Name, Alternate, Visualization;
    std::string RelevantLink = "http://";
    std::string Tags, Affilation, Origin, BelongsTo, Portrait;
    TColor ForeColor = clBlack;
    TColor BackColor = clSilver;
    TStrings Description, Notes, Media;
    bool operator==(const TLocationRecord&) const = default;
};

struct TMemberEntry {
    std::string GUID, Position, Notes;
    bool operator==(const TMemberEntry&) const = default;
};

struct TOrganizationRecord {
    std::string GUID;
    std::string DisplayName, Name, Alternate, Visualization;
    std::string RelevantLink = "http://";
    std::string Tags, Portrait, Goals, Type, ShortMissionStatement, BelongsTo, Affiliation;
    // The editor's origin box; kept under "Origin" so that what the author typed is not lost.
    std::string Origin;
    TColor ForeColor = clBlack;
    TColor BackColor = clSilver;
    TStrings Description, Notes, MissionStatement, Motivations, Bio, Media;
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
