#include "projects/WorkFileCheck.h"

#include "core/FileRoutines.h"
#include "core/IncomingText.h"
#include "core/IniCleanLines.h"
#include "core/IniControlBytes.h"
#include "core/IniReadAround.h"
#include "core/IniText.h"
#include "core/uBigIni.h"
#include "core/TextCount.h"
#include "platform/Str.h"
#include "projects/ProjectDocument.h"
#include "projects/RecycleBin.h"
#include "work/WorkFileEnd.h"
#include "work/WorkLists.h"
#include "reports/AuditLog.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <utility>
#include <unordered_set>

namespace {

const char kBinary[] = "The file holds binary data and is not a Quillaro work.";

// Lists whose entries name records: a control byte in an entry would name another record, or none.
bool namesRecords(const std::string& foldedSection)
{
    static const std::unordered_set<std::string> lists = [] {
        std::unordered_set<std::string> names;
        for (const TProjectListSection* list : kRecordLists)
            names.insert(ini::FoldCase(list->Section));
        names.insert(ini::FoldCase(kFavoritesList.Section));
        names.insert(ini::FoldCase(kRecycleBinSection));
        return names;
    }();
    return lists.count(foldedSection) > 0;
}

} // namespace

std::unique_ptr<TBigIniFile> ReadWorkDocument(const std::string& fileName)
{
    return std::make_unique<TBigIniFile>(fileName);
}

TWorkBytes CheckWorkBytes(const std::string& fileName)
{
    TWorkBytes bytes;
    const TIniControlBytes scan = ScanIniFileControlBytes(fileName, namesRecords);
    // Only bytes that are no INI text say the file is no work; a work with one damaged line is one.
    bytes.Binary = scan.Binary;
    bytes.Damaged = !scan.Why.empty() && !scan.Binary && !scan.ReadFailed;
    bytes.Why = scan.Binary ? kBinary : scan.Why;
    bytes.StrayIn = scan.StrayIn;
    return bytes;
}

namespace {

const char kNotAWork[] = "The file is not a Quillaro work (it has no project or chapter sections).";
const char kCutShort[] = "The file appears to be cut short: ";

// Enough of a name to tell it: a damaged file may hold one of a megabyte.
constexpr int kNameShown = 60;

std::string shortName(const std::string& name) { return ShortenedText(name, kNameShown); }

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool hasKey(const TBigIniFile& doc, const std::string& section, const std::string& key)
{
    static const std::string absent = "\x01";
    return doc.ReadString(section, key, absent) != absent;
}

// The record lists of a work (a section's name, or the ending "_..." of its name, upper-cased)
// and the key their writers put last in every record.
constexpr std::pair<const char*, const char*> kClosingKeys[] = {
    {"TODO", "ItemTitle"}, {"_ABILITIES", "Notes"}, {"_CONNECTIONS", "GUID"}, {"_MEMBERS", "Notes"}};

// A file cut short at a line boundary ends inside its last section. The program writes every
// counted list whole: numbered items "1".."Count", or records whose keys end in their index counted
// from 0, each record with the same keys in the same order. A list without its last item, or whose
// last record lacks the key that closes it, is where the file ends.
std::string listCut(const TBigIniFile& doc, const std::string& section)
{
    const std::string cut = "it ends inside its list \"" + shortName(section) + "\"";
    TStrings keys;
    doc.ReadSection(section, keys);
    // The program never writes an empty section: the file ends just after a section's name.
    if (keys.empty())
        return "it ends just after the name of its section \"" + shortName(section) + "\"";
    const std::int32_t count = doc.ReadInteger(section, "Count", 0);
    if (count <= 0 || hasKey(doc, section, std::to_string(count)))
        return {};
    if (hasKey(doc, section, "1"))
        return cut;
    // Records: the key that closes each record of the program's own lists, else the one that
    // closes record 0.
    std::string closing;
    const std::string name = upper(section);
    for (const auto& [list, key] : kClosingKeys) {
        const std::size_t n = std::strlen(list);
        if (list[0] == '_' ? name.size() > n && name.compare(name.size() - n, n, list) == 0 : name == list)
            closing = key;
    }
    for (auto key = keys.rbegin(); closing.empty() && key != keys.rend(); ++key)
        if (key->size() > 1 && key->back() == '0' && !std::isdigit(static_cast<unsigned char>((*key)[key->size() - 2])))
            closing = key->substr(0, key->size() - 1);
    if (closing.empty() || !hasKey(doc, section, closing + std::to_string(count - 1)))
        return cut;
    return {};
}

// Where a file that does not end as every write ends it (with the empty line after its last section)
// was cut ("it ends inside ..."): inside a line (where `lineBreakNeeded`: a work written by hand
// may end without one), just after a section's name, or inside a list. "" when its last line is whole and ends no list
// short: nothing shows a cut, and the file opens, said (EndsShortNote). The section named is the
// one the file ends in, a section named again at its end included.
std::string endCut(const TBigIniFile& doc, bool lineBreakNeeded)
{
    const std::string& section = doc.LastHeading();
    if (lineBreakNeeded && !IniFileEndsWithLineBreak(doc.FileName()))
        return "it ends inside a line of its section \"" + shortName(section) + "\"";
    // The lines of a section named again are not read: none of them can end a list the document holds.
    const bool repeated = std::any_of(doc.RepeatedSections().begin(), doc.RepeatedSections().end(),
                                      [&section](const TRepeatedSection& r) { return upper(r.Name) == upper(section); });
    return repeated ? std::string() : listCut(doc, section);
}

// Every work the program writes begins with its properties record, which closes with the dates
// of the work's stages; a file without them was written by hand or by another program.
bool writtenByProgram(const TBigIniFile& doc) { return hasKey(doc, "Properties", "DiscontinuedOn"); }

// A save records the chapter shown and adds "Saved" at the top of the audit log. The log stands
// early in the file: New, the first open and the first save each start one with their entry.
bool savedByProgram(const TBigIniFile& doc)
{
    if (hasKey(doc, "Project", "CurrentChapter"))
        return true;
    TStrings log;
    doc.ReadNumberedList(kAuditLogSection, log);
    return std::any_of(log.begin(), log.end(), [](const std::string& line) {
        const TStrings fields = AuditFields(line);
        return fields.size() > 1 && fields[1] == "Saved";
    });
}

std::string quotedList(const TStrings& names)
{
    constexpr std::size_t kNamed = 4;
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < kNamed; ++i)
        text += (i == 0 ? "\"" : i + 1 == names.size() ? "\" and \"" : "\", \"") + shortName(names[i]);
    text += '"';
    if (names.size() > kNamed)
        text += " and " + std::to_string(names.size() - kNamed) + " more";
    return text;
}

// Why a work the program wrote cannot be opened: where it ends inside a line or a list (`endPart`,
// see endCut), and the sections a save writes that it lacks. A section whose name stands in the
// file without a line under it is not missing: it is said as it is.
std::string programWorkCut(const TBigIniFile& doc, const TStrings& sections, const std::string& endPart)
{
    std::unordered_set<std::string> present;
    std::unordered_set<std::string> named;
    for (const std::string& name : sections) {
        named.insert(upper(name));
        TStrings keys;
        doc.ReadSection(name, keys);
        if (!keys.empty())
            present.insert(upper(name));
    }
    // In a file cut short, a name without its lines is what the cut left of the section.
    const bool endsWhole = IniFileEndsWhole(doc.FileName());
    TStrings gone;
    TStrings empty;
    auto need = [&](const std::string& name) {
        if (!present.count(upper(name)))
            (endsWhole && named.count(upper(name)) ? empty : gone).push_back(name);
    };
    // Every write keeps one of these last (WorkFileEnd.h): a work cut anywhere before its end lacks it.
    const bool saved = savedByProgram(doc);
    if (saved)
        std::for_each(SavedWorkSections().begin(), SavedWorkSections().end(), need);
    need(kAuditLogSection);
    if (endPart.empty() && gone.empty() && empty.empty())
        return {};
    const std::string holds = std::string(", which every ") + (saved ? "saved " : "") + "work holds, ";
    const auto sectionsText = [&holds](const TStrings& names, const char* state) {
        return (names.size() == 1 ? "the section " : "the sections ") + quotedList(names) + holds +
               (names.size() == 1 ? "is " : "are ") + state;
    };
    TStrings parts;
    if (!endPart.empty())
        parts.push_back(endPart);
    if (!gone.empty())
        parts.push_back(sectionsText(gone, "missing"));
    if (!empty.empty())
        parts.push_back(sectionsText(empty, "there without a line"));
    std::string why = !endPart.empty() || !gone.empty() ? kCutShort : "The file is damaged: ";
    for (std::size_t i = 0; i < parts.size(); ++i)
        why += (i ? ", and " : "") + parts[i];
    return why + ".";
}

} // namespace

std::string CheckWorkDocument(const TBigIniFile& doc)
{
    TStrings sections;
    doc.ReadSections(sections);
    std::unordered_set<std::string> owners;
    for (const std::string& name : sections) {
        const std::string key = upper(name);
        owners.insert(key);
        for (std::size_t at = key.find('_'); at != std::string::npos; at = key.find('_', at + 1))
            owners.insert(key.substr(0, at));
    }
    if (!owners.count("PROJECT") && !owners.count("CHAPTERLIST"))
        return kNotAWork;
    // No section holds an empty line: a file that ends with one was not cut inside its last
    // section, and a count there past its items is damage the open reads around and says.
    const bool endsWhole = IniFileEndsWhole(doc.FileName());
    const std::string endPart = endsWhole ? std::string() : endCut(doc, writtenByProgram(doc));
    if (writtenByProgram(doc))
        if (std::string why = programWorkCut(doc, sections, endPart); !why.empty())
            return why;
    if (!endPart.empty())
        return kCutShort + endPart + ".";
    // The sections of a listed entry come after the list or before it; a cut loses those after. In a
    // file that ends whole a listed entry without its record is no cut: the work opens without it
    // and says so (older writes left such files, changing a record before its list).
    if (const std::vector<TMissingRecord> missing = MissingRecords(doc);
        !missing.empty() && !endsWhole)
        return kCutShort + ("\"" + missing.front().List + "\" lists " + shortName(missing.front().Entry) +
                            ", whose section is missing.");
    return {};
}

TWorkRefusal CheckWorkFile(const std::string& fileName, std::unique_ptr<TBigIniFile>& doc,
                           std::vector<std::string>* strayIn)
{
    TWorkRefusal refusal;
    TWorkBytes bytes = CheckWorkBytes(fileName);
    if (!bytes.Why.empty()) {
        refusal.Why = bytes.Why;
        refusal.Damaged = bytes.Damaged;
        // A work's damaged value: the document says where its earlier copies are.
        if (bytes.Damaged)
            doc = ReadWorkDocument(fileName);
        return refusal;
    }
    doc = ReadWorkDocument(fileName);
    if (strayIn)
        *strayIn = std::move(bytes.StrayIn);
    if (doc->ReadFailed()) {
        refusal.Why = "The file could not be read: " + doc->LastError();
        return refusal;
    }
    refusal.Why = CheckWorkDocument(*doc);
    refusal.Damaged = !refusal.Why.empty() && refusal.Why != kNotAWork;
    return refusal;
}

TControlsDropped DropStrayControls(TBigIniFile& doc, const std::vector<std::string>& strayIn)
{
    TControlsDropped dropped;
    if (strayIn.empty())
        return dropped;
    const TIniControlsDropped cleaned = DropIniControlCharacters(doc, &strayIn, false);
    std::unordered_set<std::string> changed;
    for (const std::string& section : cleaned.Sections)
        changed.insert(ini::FoldCase(section));
    TStrings chapters;
    doc.ReadNumberedList(kChapterList.Section, chapters);
    for (const std::string& guid : chapters) {
        const std::string content = guid + "_Content";
        const bool record = changed.erase(ini::FoldCase(guid)) > 0;
        if (changed.erase(ini::FoldCase(content)) > 0) {
            // The values were cleaned line by line above; a line break they now hold splits the line.
            TStrings lines;
            doc.ReadNumberedList(content, lines);
            doc.WriteNumberedList(content, DropControlCharacters(lines));
        } else if (!record) {
            continue;
        }
        dropped.Chapters.push_back(doc.ReadString(guid, "Title", guid));
    }
    dropped.OtherRecords = static_cast<int>(changed.size());
    return dropped;
}

TWorkFileRead ReadWorkFile(const std::string& fileName)
{
    TWorkFileRead read;
    read.Refusal = CheckWorkFile(fileName, read.Doc, &read.StrayIn);
    if (read.Doc)
        read.Doc->Detach();
    if (read.Refusal.Why.empty())
        read.Dropped = DropStrayControls(*read.Doc, read.StrayIn);
    return read;
}

namespace {

// Keys the program writes into each side document when it creates it (the header stands first, so
// a cut keeps it) or saves it: a document holding one was written by the program, whole.
constexpr std::pair<const char*, const char*> kSideDocumentMarks[] = {
    {"Header", "CreatedDate"}, {"Header", "CreatedOn"}, {"Properties", "CreatedBy"}, {"Columns", "Col0"},
    {"Options", "Col0"}};

} // namespace

bool WorkWrittenByProgram(const TBigIniFile& doc) { return writtenByProgram(doc); }

bool SideDocumentWrittenByProgram(const TBigIniFile& doc)
{
    return std::any_of(std::begin(kSideDocumentMarks), std::end(kSideDocumentMarks),
                       [&doc](const auto& mark) { return hasKey(doc, mark.first, mark.second); });
}

TSideDocumentCheck CheckSideDocument(const TBigIniFile& doc, const std::string& listSection)
{
    TSideDocumentCheck check;
    if (doc.ReadFailed()) {
        check.Why = "The file could not be read: " + doc.LastError();
        return check;
    }
    TStrings sections;
    doc.ReadSections(sections);
    if (sections.empty()) {
        check.Why = kCutShort + std::string("it holds nothing.");
        return check;
    }
    const bool endsWhole = IniFileEndsWhole(doc.FileName());
    if (!endsWhole) {
        if (const std::string endPart = endCut(doc, true); !endPart.empty()) {
            check.Why = kCutShort + endPart + ".";
            return check;
        }
    }
    if (listSection.empty())
        return check;
    std::unordered_set<std::string> present;
    for (const std::string& name : sections)
        present.insert(upper(name));
    // Records are sections named by their GUID; the program lists each one it writes.
    const bool hasRecords = std::any_of(sections.begin(), sections.end(),
                                        [](const std::string& name) { return !name.empty() && name[0] == '{'; });
    if (hasRecords && !present.count(upper(listSection))) {
        check.Why = kCutShort + ("its list \"" + listSection + "\" of the records it holds is missing.");
        return check;
    }
    TStrings entries;
    doc.ReadNumberedList(listSection, entries);
    for (const std::string& entry : entries)
        if (!entry.empty() && !present.count(upper(entry)))
            check.Missing.push_back(entry);
    // A file that ends as the program ends every file lost no sections at its end: an entry
    // without its section is one a write left out, not a sign of a cut.
    if (!endsWhole && !check.Missing.empty()) {
        check.Why = kCutShort + ("\"" + listSection + "\" lists " + shortName(check.Missing.front()) +
                                 ", whose section is missing.");
        check.Missing.clear();
    }
    return check;
}

std::string SideDocumentRefusalText(const std::string& fileName, const std::string& why,
                                    const std::vector<std::string>& earlierCopies)
{
    return fileName + "\n\n" + why + "\nNothing was opened or written." +
           ExistingCopiesText(earlierCopies, "\n\nAn earlier copy of it, untouched:",
                              "\n\nEarlier copies of it, untouched:");
}

std::string ExistingCopiesText(const std::vector<std::string>& earlierCopies, const char* one, const char* many)
{
    std::vector<std::string> found;
    for (const std::string& copy : earlierCopies)
        if (!copy.empty() && QFileInfo(Q(copy)).isFile())
            found.push_back(copy);
    if (found.empty())
        return {};
    std::string text = found.size() == 1 ? one : many;
    for (const std::string& copy : found)
        text += "\n" + copy;
    return text;
}

std::string SideDocumentMissingText(const std::string& fileName, const std::vector<std::string>& missing)
{
    return fileName + ": " + std::to_string(missing.size()) +
           (missing.size() == 1 ? " listed entry has no record and was left out: " : " listed entries have no record and were left out: ") +
           quotedList(missing) + ".";
}
