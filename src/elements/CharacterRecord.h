#pragma once
// One character as its record in the work (a section named by its GUID) and as a character file
// (the section "Character") store it: the scalar keys, the text lists and the two row lists.
#include "platform/TColor.h"

#include <QDate>

#include <cstdint>
#include <string>
#include <vector>

class TBigIniFile;
using TStrings = std::vector<std::string>;

struct TAbilityEntry {
    std::string Name, Type, Strength, Notes;
    bool operator==(const TAbilityEntry&) const = default;
};

struct TConnectionEntry {
    std::string Connection, Notes, GUID;
    bool operator==(const TConnectionEntry&) const = default;
};

struct TCharacterRecord {
    std::string GUID;
    std::string Prefix, FirstName, MiddleName, LastName, Suffix, NickName, DisplayName, Alternates;
    std::int32_t Type = 0;
    std::string Importance = "Major";
    std::string Gender, Origin;
    std::string RelatedLink = "http://";
    // A date that was never set is an empty text; it reads back as today.
    std::string DOB, DOE;
    std::int32_t Age = 0;
    std::string Tags, EyeColor, HairColor, Complexion, Ancestry, Race, Visualization;
    std::string PhysicalDescription; // may hold line breaks
    std::string Mother, Father, Spouse, Siblings, Partner, Goals, RelationShip, Association, Genus;
    TColor ForeColor = clWindowText;
    TColor BackColor = clSilver;
    std::string CatchPhrase, Motivation, FavFood, FavDrink, FavColor, SkinColor, Breed;
    std::int32_t SubType = 0;
    std::int32_t Archetype = 0;
    std::string PrimaryLocationGUID;
    std::string Portrait;
    TStrings Notes, Bio, Media, Attachments;
    std::vector<TAbilityEntry> Abilities;
    std::vector<TConnectionEntry> Connections;

    bool operator==(const TCharacterRecord&) const = default;
};

// Where a record lives: the work keeps importance and primary location, the file its GUID as
// `UniqueID`.
enum class TCharacterStore { Project, File };

// Writes every key, list and row of `record` under `section` (the GUID, or "Character"); the row
// sections are rewritten whole, so no entry of an earlier, longer list survives.
void WriteCharacterRecord(TBigIniFile& doc, const std::string& section, const TCharacterRecord& record,
                          TCharacterStore store);
// Reads the record under `section` with the defaults of each key; a date or colour that does not
// convert falls back to its default. `GUID` is the section name (work) or `UniqueID` (file).
TCharacterRecord ReadCharacterRecord(const TBigIniFile& doc, const std::string& section, TCharacterStore store);

// A stored date text as a date; today when it is empty or no date.
QDate CharacterDate(const std::string& text);
// The age between birth and `end` (today when `end` is empty): whole years of 365.25 days,
// clamped to 0 .. 100.
std::int32_t CharacterAge(const QDate& birth, const QDate& end);

// The names of the fixed lists, in their order.
const std::vector<std::string>& CharacterTypeNames();
const std::vector<std::string>& CharacterImportanceNames();
const std::vector<std::string>& CharacterSubTypeNames();
const std::vector<std::string>& CharacterArchetypeNames();
