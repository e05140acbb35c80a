#include "projects/WorkFileCheck.h"

#include "core/uBigIni.h"
#include "platform/Str.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <utility>
#include <unordered_set>

std::string CheckWorkBytes(const std::string& fileName)
{
    QFile f(Q(fileName));
    if (!f.open(QIODevice::ReadOnly))
        return "The file could not be read: " + S(f.errorString());
    std::array<bool, 256> bad{};
    for (int c = 0; c < 0x20; ++c)
        bad[static_cast<std::size_t>(c)] = true;
    for (char ok : {'\t', '\n', '\f', '\r'})
        bad[static_cast<unsigned char>(ok)] = false;
    QByteArray chunk;
    while (!(chunk = f.read(1 << 20)).isEmpty()) {
        const auto* p = reinterpret_cast<const unsigned char*>(chunk.constData());
        if (std::any_of(p, p + chunk.size(), [&bad](unsigned char c) { return bad[c]; }))
            return "The file holds binary data and is not a Quillaro work.";
    }
    if (f.error() != QFileDevice::NoError)
        return "The file could not be read: " + S(f.errorString());
    return {};
}

namespace {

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

// A file cut short at a line boundary ends inside its last section. The program never writes an
// empty section, and writes every counted list whole: numbered items "1".."Count", or records
// whose keys end in their index counted from 0, each record with the same keys in the same order.
std::string lastSectionCut(const TBigIniFile& doc, const std::string& section)
{
    const std::string cut = "The file appears to be cut short: its last section \"" + section + "\" is incomplete.";
    TStrings keys;
    doc.ReadSection(section, keys);
    if (keys.empty())
        return cut;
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

// The lists whose entries each own a section of their own ("<GUID>", "<GUID>_...").
constexpr const char* kOwningLists[] = {"ChapterList",      "CharacterList", "ItemsList", "LocationList",
                                        "OrganizationList", "NotesList",     "DictionaryList", "PlanList",
                                        "Documents"};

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
        return "The file is not a Quillaro work (it has no project or chapter sections).";
    if (std::string why = lastSectionCut(doc, sections.back()); !why.empty())
        return why;
    // The sections of a listed entry come after the list or before it; a cut loses those after.
    for (const char* list : kOwningLists) {
        TStrings entries;
        doc.ReadNumberedList(list, entries);
        for (const std::string& entry : entries)
            if (!entry.empty() && !owners.count(upper(entry)))
                return "The file appears to be cut short: \"" + std::string(list) + "\" lists " + entry +
                       ", whose section is missing.";
    }
    return {};
}
