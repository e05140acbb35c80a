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
    // A date that was never set is an empty text, and stays one.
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
    // The flag picture chosen on the View Style page, -1 for none; the work keeps it, the file not.
    std::int32_t Flag = -1;
    std::string Portrait;
    TStrings Notes, Bio, Media, Attachments;
    std::vector<TAbilityEntry> Abilities;
    std::vector<TConnectionEntry> Connections;

    bool operator==(const TCharacterRecord&) const = default;
};

// Where a record lives: the work keeps importance, primary location and flag, the file its GUID
// as `UniqueID`.
enum class TCharacterStore { Project, File };

// Writes every key, list and row of `record` under `section` (the GUID, or "Character"); the row
// sections are rewritten whole, so no entry of an earlier, longer list survives.
void WriteCharacterRecord(TBigIniFile& doc, const std::string& section, const TCharacterRecord& record,
                          TCharacterStore store);
// Reads the record under `section` with the defaults of each key; a date or colour that does not
// convert falls back to its default. `GUID` is the section name (work) or `UniqueID` (file).
TCharacterRecord ReadCharacterRecord(const TBigIniFile& doc, const std::string& section, TCharacterStore store);

// The connection rows of the record under `section` ("_Connections"), read and rewritten whole.
std::vector<TConnectionEntry> ReadConnections(const TBigIniFile& doc, const std::string& section);
void WriteConnections(TBigIniFile& doc, const std::string& section, const std::vector<TConnectionEntry>& connections);
// Drops the connections to characters `known` does not list (GUIDs compared without regard to case):
// a connection to a character the work does not have shows no name and leads nowhere.
void KeepKnownConnections(std::vector<TConnectionEntry>& connections, const std::vector<std::string>& known);

// A stored date as the editor shows it: empty stays empty, a date of the user's short format is
// written in that format, and any other text is kept unchanged.
std::string CharacterDateText(const std::string& stored);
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
