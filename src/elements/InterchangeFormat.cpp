/*
 * Holds the layout of each kind in one static table and copies entries by walking it, so what is
 * carried is decided in the table and not in the copying code. An entry is copied as keys, then
 * row sections, then texts. On the way, key names are translated between file and work, and text
 * coming into the work loses its control characters. The same table tells the file reader which
 * sections are lists of elements.
 */
#include "elements/InterchangeFormat.h"

#include "core/IncomingIniFile.h"
#include "core/IniText.h"
#include "core/uBigIni.h"

#include "core/IncomingText.h"
#include "core/uBigIni.h"
#include "elements/ElementKinds.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The table is built on the first call and lives as long as the program, so pointers into it stay
// valid. Its rows are filled by position: number, kind, list section, display key, keys,
// import-only keys, texts, row sections. Empty braces mean that the kind has nothing of that part.
const std::vector<TInterchangeFormat>& formats()
{
    static const std::vector<TInterchangeFormat> table = {
        {itCharacters,
         TElementKind::Character,
         "CharacterList",
         "DisplayName",
         {{"Prefix", ""},        {"FirstName", ""},      {"MiddleName", ""},  {"LastName", ""},
          {"Suffix", ""},        {"NickName", ""},       {"DisplayName", ""}, {"Alternates", ""},
          {"Type", "0", true},   {"Gender", ""},         {"Origin", ""},      {"RelatedLink", "http://"},
          {"DOB", ""},           {"DOE", ""}, {"Age", "0", true}, {"Tags", ""},
          {"EyeColor", ""},      {"HairColor", ""},      {"Complexion", ""},  {"Ancestry", ""},
          {"Visualization", ""}, {"Race", ""},           {"PhysicalDescription", ""},
          {"Mother", ""},        {"Father", ""},         {"Spouse", ""},      {"Siblings", ""},
          {"Goals", ""},         {"Portrait", ""},       {"RelationShip", ""}, {"Association", ""},
          {"Partner", ""},       {"Genus", ""},          {"ForeColor", "clWindowText"},
          {"BackColor", "clSilver"}, {"CatchPhrase", ""}, {"Motivation", ""}, {"FavFood", ""},
          {"FavDrink", ""},      {"FavColor", ""},       {"PrimaryLocationGUID", ""},
          {"SubType", "0", true}, {"Archetype", "0", true}},
         {},
         {"_Notes", "_Bio", "_Media", "_Corrections"},
         {{"_Abilities", {"Name", "Type", "Strength", "Notes"}, true},
          {"_Connections", {"Connection", "Notes", "GUID"}, false}}},
        {itItems,
         TElementKind::Item,
         "ItemsList",
         "DisplayName",
         {{"Name", ""}, {"DisplayName", ""}, {"Alternate", ""}, {"RelevantLink", "http://"}, {"Visualization", ""},
          {"Tags", ""}, {"Portrait", ""}, {"BelongsTo", ""}, {"Class", ""}, {"Affiliation", ""}, {"Origin", ""}},
         {},
         {"_Notes", "_Description", "_Corrections", "_Media"},
         {{"_Abilities", {"Name", "Type", "Strength", "Notes"}, true}}},
        {itLocations,
         TElementKind::Location,
         "LocationsList",
         "DisplayName",
         {{"Name", ""}, {"DisplayName", ""}, {"Alternate", ""}, {"RelevantLink", "http://"}, {"Visualization", ""},
          {"Tags", ""}, {"Portrait", ""}, {"ForeColor", "clBlack"}, {"BackColor", "clSilver"}, {"Origin", ""},
          {"Affiliation", ""}, {"BelongsTo", ""}},
         {},
         {"_Notes", "_Description", "_Corrections", "_Media"},
         {}},
        {itOrganizations,
         TElementKind::Organization,
         "OrganizationsList",
         "DisplayName",
         {{"Name", ""}, {"DisplayName", ""}, {"Alternate", ""}, {"RelevantLink", "http://"}, {"Visualization", ""},
          {"Tags", ""}, {"Portrait", ""}, {"BelongsTo", ""}, {"Goals", ""}, {"Type", ""},
          {"ShortMissionStatement", ""}, {"Affiliation", ""}},
         {{"ForeColor", "clBlack"}, {"BackColor", "clSilver"}},
         {"_Notes", "_Description", "_MissionStatement", "_Motivations", "_Bio", "_Media"},
         {}},
        {itDictionary, TElementKind::Dictionary, "DictionaryList", "Word",
         {{"Word", ""}, {"RelatedLink", ""}, {"Tags", ""}}, {}, {"_Meaning"}, {}},
        {itNotes, TElementKind::Note, "NotesList", "Title",
         {{"Title", ""}, {"Summary", ""}, {"RelatedLink", ""}, {"Tags", ""}}, {}, {"_Note"}, {}},
    };
    return table;
}

// What comes into the work from a file keeps no control characters (IncomingText.h).
std::string taken(std::string value, TInterchangeDirection direction)
{
    return direction == TInterchangeDirection::ToProject ? DropControlCharacters(value) : value;
}

TStrings taken(TStrings lines, TInterchangeDirection direction)
{
    return direction == TInterchangeDirection::ToProject ? DropControlCharacters(lines) : lines;
}

// The table holds the file's key name and ProjectKeyName gives the work's; the direction decides
// which one is read and which written. An item's affiliation going to a file is read from
// `Affilation` and written to `Affiliation`, and the other way round coming in.
void copyKey(const TBigIniFile& from, TBigIniFile& to, const std::string& guid, const TInterchangeFormat& f,
             const TInterchangeKey& k, TInterchangeDirection direction)
{
    const std::string projectName = ProjectKeyName(f, k.Name);
    const std::string source = direction == TInterchangeDirection::ToFile ? projectName : k.Name;
    const std::string target = direction == TInterchangeDirection::ToFile ? k.Name : projectName;
    // A missing integer is read as 0 and `Def` is not consulted, so a default other than "0" in
    // the table would have no effect. The value passes as a number and needs no character filter.
    if (k.Integer) {
        to.WriteInteger(guid, target, from.ReadInteger(guid, source, 0));
        return;
    }
    to.WriteString(guid, target, taken(from.ReadString(guid, source, k.Def), direction));
}

} // namespace

// The pointer refers into the static table; the caller neither frees it nor needs to copy the
// format.
const TInterchangeFormat* InterchangeFormat(int type)
{
    for (const TInterchangeFormat& f : formats())
        if (f.Type == type)
            return &f;
    return nullptr;
}

std::string InterchangeKindName(int type)
{
    switch (type) {
    case itCharacters: return "Character Interchange File";
    case itItems: return "Item Interchange File";
    case itLocations: return "Location Interchange File";
    case itOrganizations: return "Organization Interchange File";
    case itDictionary: return "Dictionary Interchange File";
    default: return "Unknown Interchange Format";
    }
}

// The match is exact in letter case and limited to items and locations. Organisations also have an
// `Affiliation` key, but theirs keeps its name in the work.
std::string ProjectKeyName(const TInterchangeFormat& format, const char* fileKey)
{
    if ((format.Type == itItems || format.Type == itLocations) && std::strcmp(fileKey, "Affiliation") == 0)
        return "Affilation";
    return fileKey;
}

// The two documents must be different ones, since a row section is erased in the destination
// before its cells are read from the source. Each copied key is written even when the source lacks
// it, so an old value in the destination does not survive. Keys that the table does not list are
// neither copied nor removed.
void CopyInterchangeEntry(const TBigIniFile& from, TBigIniFile& to, const std::string& guid,
                          const TInterchangeFormat& format, TInterchangeDirection direction, bool allRows)
{
    for (const TInterchangeKey& k : format.Keys)
        copyKey(from, to, guid, format, k, direction);
    // This gives an imported organisation its colours, from the file or from the defaults; an
    // export leaves them out.
    if (direction == TInterchangeDirection::ToProject)
        for (const TInterchangeKey& k : format.ImportOnly)
            copyKey(from, to, guid, format, k, direction);
    for (const TInterchangeRows& rows : format.Rows) {
        // The skip comes before the erase, so a connections section already in the file stays
        // untouched.
        if (!rows.Exported && !allRows && direction == TInterchangeDirection::ToFile)
            continue;
        const std::string section = guid + rows.Suffix;
        const std::int32_t count =
            from.CountedItems(section, "Count", std::vector<std::string_view>(rows.Columns.begin(), rows.Columns.end()), 0);
        // A longer old list must not leave rows behind the new count.
        to.EraseSection(section);
        // The count is written even when it is 0, so an empty list still has its section.
        to.WriteInteger(section, "Count", count);
        for (std::int32_t i = 0; i < count; ++i)
            for (const char* column : rows.Columns) {
                // Rows count from 0 and the number follows the column name: a count of 2 gives
                // Name0, Type0, Strength0, Notes0, then Name1 and so on. A missing cell is written
                // as empty text.
                const std::string key = column + std::to_string(i);
                to.WriteString(section, key, taken(from.ReadString(section, key, ""), direction));
            }
    }
    for (const char* suffix : format.Texts) {
        // A fresh list for each suffix keeps the lines of one text out of the next.
        TStrings lines;
        from.ReadNumberedList(guid + suffix, lines);
        to.WriteNumberedList(guid + suffix, taken(std::move(lines), direction));
    }
}

// Reads all section names on each call and compares them as Unicode text, so letters beyond ASCII
// also match in either case.
bool HasSection(const TBigIniFile& doc, const std::string& name)
{
    TStrings names;
    doc.ReadSections(names);
    const QString wanted = QString::fromStdString(name);
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) {
        return QString::fromStdString(n).compare(wanted, Qt::CaseInsensitive) == 0;
    });
}

TIncomingIniFile ReadInterchangeFile(const std::string& fileName, TIncomingUse use)
{
    // The function passed in tells the reader whether a section is some kind's list of GUIDs. Only
    // the table's name is folded here, so the section name has to arrive already folded to match.
    return ReadIncomingIniFile(fileName, use, [](const std::string& section) {
        // The loop ends at the first number without a format, so the kind numbers must run from 0
        // without a gap. If 2 had no format, the list sections of kinds 3 to 5 would not be
        // recognised.
        for (int type = 0; const TInterchangeFormat* format = InterchangeFormat(type); ++type)
            if (ini::FoldCase(format->ListSection) == section)
                return true;
        return false;
    });
}
