#pragma once
// The interchange file (".qlxif"): story elements of one kind carried from one work into another.
// A section "Header" with the kind number `Type`, the kind's list section of GUIDs, and per entry
// its section of keys, its text sections and its row sections. This file holds the format and the
// copying of one entry between a work and an interchange file; no widgets.
#include "core/IncomingIniFile.h"

#include <string>
#include <vector>

class TBigIniFile;
enum class TElementKind;

// The kind numbers of the "Header" key `Type`.
enum TInterchangeType : int {
    itCharacters = 0,
    itItems = 1,
    itLocations = 2,
    itOrganizations = 3,
    itDictionary = 4,
    itNotes = 5,
};

struct TInterchangeKey {
    const char* Name;   // the key in the interchange file
    const char* Def;    // the value when the source holds none
    bool Integer = false;
};

struct TInterchangeRows {
    const char* Suffix;
    std::vector<const char*> Columns;
    bool Exported; // false: copied into a work only (character connections)
};

struct TInterchangeFormat {
    int Type;
    TElementKind Kind;
    const char* ListSection;
    const char* DisplayKey;
    std::vector<TInterchangeKey> Keys;        // in the order the export writes them
    std::vector<TInterchangeKey> ImportOnly;  // read from the file, never written to one
    std::vector<const char*> Texts;
    std::vector<TInterchangeRows> Rows;
};

// The format of kind `type` (0 to 5); nullptr for any other number.
const TInterchangeFormat* InterchangeFormat(int type);
// "Character Interchange File" ... "Dictionary Interchange File" for 0 to 4, else
// "Unknown Interchange Format".
std::string InterchangeKindName(int type);

// An interchange file read as every INI file from outside is (core/IncomingIniFile.h): decoded,
// a list of records.
struct TIncomingIniFile;
TIncomingIniFile ReadInterchangeFile(const std::string& fileName, TIncomingUse use);

// The name a key has in the work: items and locations keep their affiliation as `Affilation`.
std::string ProjectKeyName(const TInterchangeFormat& format, const char* fileKey);

enum class TInterchangeDirection { ToFile, ToProject };

// Copies the entry `guid` with its keys, rows and texts from one document to the other by the
// format's rules; the destination's row sections are replaced whole. Into a file only the exported
// rows go, unless `allRows` (the interchange file editor writes a character's connections too). What
// comes into the work keeps no control characters.
void CopyInterchangeEntry(const TBigIniFile& from, TBigIniFile& to, const std::string& guid,
                          const TInterchangeFormat& format, TInterchangeDirection direction, bool allRows = false);

// Whether the document has a section of that name (letter case ignored).
bool HasSection(const TBigIniFile& doc, const std::string& name);
