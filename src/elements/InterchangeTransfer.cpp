/*
 * Moves element entries between an open work and an interchange document, in both directions, and
 * builds the messages that close such a command. Export and the import of several entries share
 * one route: they decide which GUIDs qualify and leave the copying to CopyInterchangeEntry, told
 * only the direction. The import of a single character file goes through a TCharacterRecord
 * instead, so its connections can be filtered before anything is written. Both imports refuse a
 * GUID that already names a section of the work, so neither replaces an existing element.
 */
#include "elements/InterchangeTransfer.h"

#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/IncomingIniFile.h"
#include "core/uBigIni.h"
#include "elements/CharacterRecord.h"
#include "elements/ElementKinds.h"
#include "elements/InterchangeFormat.h"
#include "work/OpenWork.h"

#include <QString>

#include <algorithm>
#include <set>

namespace {

// Case-folded form for the set of section names, so GUIDs that differ only in letter case count as
// one section.
QString folded(const std::string& s) { return QString::fromStdString(s).toCaseFolded(); }

} // namespace

void ClearDocument(TBigIniFile& doc)
{
    TStrings sections;
    // The names are gathered first, so erasing does not disturb the listing being walked.
    doc.ReadSections(sections);
    for (const std::string& s : sections)
        doc.EraseSection(s);
}

TInterchangeExport ExportInterchange(const TBigIniFile& project, TBigIniFile& file, const TInterchangeFormat& format,
                                     const std::vector<std::string>& guids, bool merge)
{
    TInterchangeExport result;
    // Returns before the first write, so a refused file keeps its content. A file without the Type
    // key is judged as type 0.
    if (merge && file.ReadInteger("Header", "Type", 0) != itCharacters) {
        result.WrongFormat = true;
        return result;
    }
    if (!merge)
        ClearDocument(file);
    file.WriteInteger("Header", "Type", format.Type);
    // Taken before the merge lengthens the list: two entries merged into a file of five still
    // report 2.
    result.Count = static_cast<int>(guids.size());
    TStrings list = guids;
    // The chosen entries come first, then the old ones not among them: A, B merged with B, C gives
    // A, B, C.
    if (merge) {
        TStrings old;
        file.ReadNumberedList(format.ListSection, old);
        for (const std::string& g : old)
            if (std::find(list.begin(), list.end(), g) == list.end())
                list.push_back(g);
    }
    file.WriteNumberedList(format.ListSection, list);
    for (const std::string& guid : list) {
        // The loop also covers the old entries of a merge. One that the work lacks reads an empty
        // name here and is passed over, which leaves its sections in the file alone.
        if (format.Type == itCharacters && project.ReadString(guid, "DisplayName", "").empty())
            continue;
        CopyInterchangeEntry(project, file, guid, format, TInterchangeDirection::ToFile);
    }
    return result;
}

TInterchangeImport ImportInterchange(const TBigIniFile& file, TBigIniFile& project, const TInterchangeFormat& format,
                                     const std::vector<std::string>& guids,
                                     const std::function<bool(const std::string&)>& shown)
{
    TInterchangeImport result;
    // The work's sections, gathered once: a long import must not search them for every entry.
    TStrings names;
    project.ReadSections(names);
    std::set<QString> taken;
    for (const std::string& n : names)
        taken.insert(folded(n));
    for (const std::string& guid : guids) {
        // An empty `shown` is allowed here and rules nothing out.
        if ((shown && shown(guid)) || !IsBracedGuid(guid) || taken.count(folded(guid)) != 0) {
            ++result.Skipped;
            continue;
        }
        CopyInterchangeEntry(file, project, guid, format, TInterchangeDirection::ToProject);
        // Makes a repeat in `guids` count as skipped: a new GUID listed twice gives one import and
        // one skip.
        taken.insert(folded(guid));
        result.Imported.push_back(guid);
    }
    return result;
}

std::string InterchangeExportMessage(int type, int count, bool merged, const std::string& fileName)
{
    const std::string n = std::to_string(count);
    // Only the character text depends on `merged`; a type without its own case is worded as a
    // note.
    switch (type) {
    case itCharacters:
        return n + (merged ? " Character's merged in to:" : " Character's exported to:") + "\n" + fileName;
    case itItems: return n + " Item's exported to:\n" + fileName;
    case itLocations: return n + " Locations's exported to:\n" + fileName;
    case itOrganizations: return n + " Organization's exported to:\n" + fileName;
    case itDictionary: return n + " Dictionary Definition's exported to:\n" + fileName;
    default: return n + " Note's exported to:\n" + fileName;
    }
}

std::string InterchangeImportMessage(int type, int imported, int skipped, const std::string& fileName)
{
    const std::string i = std::to_string(imported);
    const std::string s = std::to_string(skipped);
    switch (type) {
    case itCharacters:
        return i + " Character's Imported From:\n" + fileName + "\n" + s + " skipped for existing!";
    case itItems: return i + " Item's imported from:\n" + fileName + "\n" + s + " skipped due to existing";
    case itLocations: return i + " Locations's imported from:\n" + fileName + "\n" + s + " skipped due to existing";
    case itOrganizations:
        return i + " Organization's imported from:\n" + fileName + "\n" + s + " skipped due to existing";
    case itDictionary:
        return i + " Dictionary Definition's imported from:\n" + fileName + "\n" + s + " skipped due to existing";
    default: return i + " Note's imported from:\n" + fileName + "\n" + s + " skipped due to existing";
    }
}

std::string ImportCharacterFile(TOpenWork& work, const std::string& fileName,
                                const std::vector<std::string>& knownCharacters,
                                const std::function<bool(const std::string&)>& shown, std::string* why)
{
    // Without an open project document nothing is read, and `why` stays untouched.
    if (!work.ProjectIni)
        return {};
    // What comes into the work keeps no control characters.
    const TIncomingIniFile read = ReadIncomingIniFile(fileName, TIncomingUse::TakeIn);
    if (!read.Doc) {
        if (why)
            *why = read.Why;
        return {};
    }
    const TBigIniFile& file = *read.Doc;
    TCharacterRecord record = ReadCharacterRecord(file, "Character", TCharacterStore::File);
    // The file's own GUID, not one the reader makes up for a file without it.
    const std::string guid = TrimText(file.ReadString("Character", "UniqueID", ""));
    // `shown` is called without a test, so the caller must pass a real function. These refusals
    // also leave `why` as it was; only an unreadable file sets it.
    if (guid.empty() || shown(guid) || !IsBracedGuid(guid) || HasSection(*work.ProjectIni, guid))
        return {};
    // The record takes the trimmed GUID, so it agrees with the section it is written under.
    record.GUID = guid;
    KeepKnownConnections(record.Connections, knownCharacters);
    WriteCharacterRecord(*work.ProjectIni, guid, record, TCharacterStore::Project);
    return guid;
}
