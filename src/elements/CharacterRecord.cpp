/*
 * Converts a character record to and from the sections of an ini document, for both the work and
 * the character file. Two tables tie each scalar key to its record field, and the reader and the
 * writer walk the same tables, with one filter deciding which keys a store holds. Lists and rows
 * go to sibling sections named after the main one, such as "Character_Bio". The writer only fills
 * the document; the editor calls UpdateFile afterwards. The remaining functions turn stored date
 * texts into dates and ages, drop connections to unknown characters and supply the fixed name
 * lists.
 */
#include "elements/CharacterRecord.h"

#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "elements/ElementKinds.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace {

// Where a key is kept: in both stores, only in the work, or only in the file.
enum class TWhere { Both, Project, File };

// One row of the table: the key in the document and, as a pointer to member, the record field it
// belongs to. The expression r.*(k.member) reaches that field for reading and writing alike.
struct TTextKey {
    const char* key;
    std::string TCharacterRecord::*member;
    TWhere where;
};

// The text keys in the order the character file writes them.
const std::vector<TTextKey>& textKeys()
{
    using R = TCharacterRecord;
    // A new text field needs its row here to be both saved and loaded. The key is what existing
    // documents hold: change its spelling and their value is no longer found, so the field keeps
    // its default.
    static const std::vector<TTextKey> keys = {
        {"Prefix", &R::Prefix, TWhere::Both},
        {"FirstName", &R::FirstName, TWhere::Both},
        {"MiddleName", &R::MiddleName, TWhere::Both},
        {"LastName", &R::LastName, TWhere::Both},
        {"Suffix", &R::Suffix, TWhere::Both},
        {"NickName", &R::NickName, TWhere::Both},
        {"DisplayName", &R::DisplayName, TWhere::Both},
        {"Alternates", &R::Alternates, TWhere::Both},
        {"Importance", &R::Importance, TWhere::Project},
        {"Gender", &R::Gender, TWhere::Both},
        {"Origin", &R::Origin, TWhere::Both},
        {"RelatedLink", &R::RelatedLink, TWhere::Both},
        {"DOB", &R::DOB, TWhere::Both},
        {"DOE", &R::DOE, TWhere::Both},
        {"Tags", &R::Tags, TWhere::Both},
        {"EyeColor", &R::EyeColor, TWhere::Both},
        {"HairColor", &R::HairColor, TWhere::Both},
        {"Complexion", &R::Complexion, TWhere::Both},
        {"Ancestry", &R::Ancestry, TWhere::Both},
        {"Race", &R::Race, TWhere::Both},
        {"Visualization", &R::Visualization, TWhere::Both},
        {"PhysicalDescription", &R::PhysicalDescription, TWhere::Both},
        {"Mother", &R::Mother, TWhere::Both},
        {"Father", &R::Father, TWhere::Both},
        {"Spouse", &R::Spouse, TWhere::Both},
        {"Siblings", &R::Siblings, TWhere::Both},
        {"Goals", &R::Goals, TWhere::Both},
        {"RelationShip", &R::RelationShip, TWhere::Both},
        {"Association", &R::Association, TWhere::Both},
        {"Partner", &R::Partner, TWhere::Both},
        {"CatchPhrase", &R::CatchPhrase, TWhere::Both},
        {"Motivation", &R::Motivation, TWhere::Both},
        {"FavFood", &R::FavFood, TWhere::Both},
        {"FavDrink", &R::FavDrink, TWhere::Both},
        {"FavColor", &R::FavColor, TWhere::Both},
        {"Genus", &R::Genus, TWhere::Both},
        {"SkinColor", &R::SkinColor, TWhere::Both},
        {"Breed", &R::Breed, TWhere::Both},
        {"Portrait", &R::Portrait, TWhere::Both},
        {"PrimaryLocationGUID", &R::PrimaryLocationGUID, TWhere::Project},
    };
    return keys;
}

// The same pairing for whole numbers, kept apart because the member pointer has another type and
// the values go through ReadInteger and WriteInteger.
struct TIntKey {
    const char* key;
    std::int32_t TCharacterRecord::*member;
    TWhere where;
};

const std::vector<TIntKey>& intKeys()
{
    using R = TCharacterRecord;
    static const std::vector<TIntKey> keys = {{"Type", &R::Type, TWhere::Both},
                                              {"Age", &R::Age, TWhere::Both},
                                              {"SubType", &R::SubType, TWhere::Both},
                                              {"Archetype", &R::Archetype, TWhere::Both},
                                              {"Flag", &R::Flag, TWhere::Project}};
    return keys;
}

// Keys marked Both pass at once. For the others the two comparisons must agree: Importance is
// marked Project, so the work gives true == true and keeps it, while the file gives true == false
// and leaves it out.
bool kept(TWhere where, TCharacterStore store)
{
    return where == TWhere::Both || (where == TWhere::Project) == (store == TCharacterStore::Project);
}

// The default is passed as text, so a missing key takes the same conversion as a stored one. On
// failure def is returned rather than c, so the result does not depend on what the conversion left
// in c.
TColor readColour(const TBigIniFile& doc, const std::string& section, const char* key, TColor def)
{
    TColor c = def;
    if (!StringToColor(doc.ReadString(section, key, ColorToString(def)), c))
        return def;
    return c;
}

} // namespace

void WriteCharacterRecord(TBigIniFile& doc, const std::string& section, const TCharacterRecord& r,
                          TCharacterStore store)
{
    // Keys the store does not keep are skipped, not erased, so a value the document already has
    // under such a key stays.
    for (const TTextKey& k : textKeys())
        if (kept(k.where, store))
            doc.WriteString(section, k.key, r.*(k.member));
    for (const TIntKey& k : intKeys())
        if (kept(k.where, store))
            doc.WriteInteger(section, k.key, r.*(k.member));
    doc.WriteString(section, "ForeColor", ColorToString(r.ForeColor));
    doc.WriteString(section, "BackColor", ColorToString(r.BackColor));
    doc.WriteNumberedList(section + "_Notes", r.Notes);
    doc.WriteNumberedList(section + "_Bio", r.Bio);
    doc.WriteNumberedList(section + "_Media", r.Media);
    doc.WriteNumberedList(section + "_Attachments", r.Attachments);

    const std::string abilities = section + "_Abilities";
    // The erase must come before the count and the rows, or it would remove what was just written.
    // Two abilities give Count 2 and the keys Name0 to Notes1.
    doc.EraseSection(abilities);
    doc.WriteInteger(abilities, "Count", static_cast<std::int32_t>(r.Abilities.size()));
    for (std::size_t i = 0; i < r.Abilities.size(); ++i) {
        const std::string n = std::to_string(i);
        doc.WriteString(abilities, "Name" + n, r.Abilities[i].Name);
        doc.WriteString(abilities, "Type" + n, r.Abilities[i].Type);
        doc.WriteString(abilities, "Strength" + n, r.Abilities[i].Strength);
        doc.WriteString(abilities, "Notes" + n, r.Abilities[i].Notes);
    }
    WriteConnections(doc, section, r.Connections);
    // In the work the section name is already the GUID. In a file the section is called
    // "Character", so the GUID needs a key of its own.
    if (store == TCharacterStore::File)
        doc.WriteString(section, "UniqueID", r.GUID);
}

TCharacterRecord ReadCharacterRecord(const TBigIniFile& doc, const std::string& section, TCharacterStore store)
{
    TCharacterRecord r;
    for (const TTextKey& k : textKeys())
        if (kept(k.where, store))
            r.*(k.member) = doc.ReadString(section, k.key, r.*(k.member));
    for (const TIntKey& k : intKeys())
        if (kept(k.where, store))
            r.*(k.member) = doc.ReadInteger(section, k.key, r.*(k.member));
    // Both dates are brought to the display format here, after the table loop has read them as
    // plain text.
    r.DOB = CharacterDateText(r.DOB);
    r.DOE = CharacterDateText(r.DOE);
    // A stored age outside the range is pulled to the nearer end: 250 becomes 100 and -3 becomes
    // 0.
    r.Age = std::clamp(r.Age, 0, 100);
    r.ForeColor = readColour(doc, section, "ForeColor", clWindowText);
    r.BackColor = readColour(doc, section, "BackColor", clSilver);
    doc.ReadNumberedList(section + "_Notes", r.Notes);
    doc.ReadNumberedList(section + "_Bio", r.Bio);
    doc.ReadNumberedList(section + "_Media", r.Media);
    doc.ReadNumberedList(section + "_Attachments", r.Attachments);

    const std::string abilities = section + "_Abilities";
    const std::int32_t abilityCount = doc.CountedItems(abilities, "Count", {"Name", "Type", "Strength", "Notes"}, 0);
    for (std::int32_t i = 0; i < abilityCount; ++i) {
        const std::string n = std::to_string(i);
        // Filled by position in the order of TAbilityEntry. A missing strength reads as "0", the
        // other missing texts as empty.
        r.Abilities.push_back({doc.ReadString(abilities, "Name" + n, ""), doc.ReadString(abilities, "Type" + n, ""),
                               doc.ReadString(abilities, "Strength" + n, "0"), doc.ReadString(abilities, "Notes" + n, "")});
    }
    r.Connections = ReadConnections(doc, section);
    if (store == TCharacterStore::File) {
        r.GUID = doc.ReadString(section, "UniqueID", "");
        // A file whose ID is missing or blank gets a new GUID, so the record does not leave here
        // without one. The trim serves the test only; an ID that is present is kept as stored.
        if (TrimText(r.GUID).empty())
            r.GUID = NewGUIDString();
    } else {
        r.GUID = section;
    }
    return r;
}

std::vector<TConnectionEntry> ReadConnections(const TBigIniFile& doc, const std::string& section)
{
    const std::string rows = section + "_Connections";
    const std::int32_t count = doc.CountedItems(rows, "Count", {"Connection", "Notes", "GUID"}, 0);
    std::vector<TConnectionEntry> out;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        out.push_back({doc.ReadString(rows, "Connection" + n, ""), doc.ReadString(rows, "Notes" + n, ""),
                       doc.ReadString(rows, "GUID" + n, "")});
    }
    return out;
}

// Also usable without the rest of the record, since it touches only the "_Connections" section. An
// empty list still writes Count 0.
void WriteConnections(TBigIniFile& doc, const std::string& section, const std::vector<TConnectionEntry>& connections)
{
    const std::string rows = section + "_Connections";
    doc.EraseSection(rows);
    doc.WriteInteger(rows, "Count", static_cast<std::int32_t>(connections.size()));
    for (std::size_t i = 0; i < connections.size(); ++i) {
        const std::string n = std::to_string(i);
        doc.WriteString(rows, "Connection" + n, connections[i].Connection);
        doc.WriteString(rows, "Notes" + n, connections[i].Notes);
        doc.WriteString(rows, "GUID" + n, connections[i].GUID);
    }
}

// Edits the list in place and keeps the order of what remains. An empty known list drops every
// connection.
void KeepKnownConnections(std::vector<TConnectionEntry>& connections, const std::vector<std::string>& known)
{
    const auto isKnown = [&known](const TConnectionEntry& c) {
        // Only the connection's GUID is trimmed; the known ones are compared as given, so they
        // must come without surrounding spaces.
        const QString guid = QString::fromStdString(TrimText(c.GUID));
        return std::any_of(known.begin(), known.end(), [&guid](const std::string& k) {
            return QString::fromStdString(k).compare(guid, Qt::CaseInsensitive) == 0;
        });
    };
    // remove_if moves the kept entries to the front and returns their end; the erase then cuts off
    // the leftovers, without which the vector would keep its old length.
    connections.erase(std::remove_if(connections.begin(), connections.end(), [&](const TConnectionEntry& c) {
                          return !isKnown(c);
                      }),
                      connections.end());
}

std::string CharacterDateText(const std::string& stored)
{
    QDate d;
    if (TrimText(stored).empty())
        return std::string();
    // Kept as it stands when it is no date of this format: a work from another locale loses nothing.
    return platform::shortDateFormat().fromText(stored, d) ? platform::shortDateFormat().toText(d) : stored;
}

// Falls back to today, so a caller cannot tell an unset date from one that really is today; test
// the text itself where that matters.
QDate CharacterDate(const std::string& text)
{
    QDate d;
    if (!text.empty() && platform::shortDateFormat().fromStoredText(text, d))
        return d;
    return platform::clock().today();
}

std::int32_t CharacterAge(const QDate& birth, const QDate& end)
{
    const QDate to = end.isValid() ? end : platform::clock().today();
    // The absolute value gives the same age when the two dates are swapped. An invalid birth date
    // makes daysTo return 0, and so the age 0.
    const double days = std::abs(static_cast<double>(birth.daysTo(to)));
    // Half a millisecond, as a day count, keeps a whole number of years from rounding down.
    const double years = (days + 0.5 / 86400000.0) / 365.25;
    // The fraction is cut off: 1461 days are exactly 4 years, but 365 days give 0.999 and so 0,
    // and 366 give 1. Beyond a hundred the clamp holds: 40000 days are 109 years and come out as
    // 100.
    return std::clamp(static_cast<std::int32_t>(std::trunc(years)), 0, 100);
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The record holds its type as a number, not as one of these names.
const std::vector<std::string>& CharacterTypeNames()
{
    static const std::vector<std::string> names = {"Protagonist", "Antagonist", "Romantic Interest",
                                                   "Supporting Character"};
    return names;
}

// Unlike the type, the importance is stored as text, and the record's default "Major" is the first
// entry here. Rewording an entry does not change the records already saved with the old text.
const std::vector<std::string>& CharacterImportanceNames()
{
    static const std::vector<std::string> names = {"Major", "Minor", "Main Character", "Filler",
                                                   "Background (Not used)"};
    return names;
}

const std::vector<std::string>& CharacterSubTypeNames()
{
    static const std::vector<std::string> names = {"General",    "Transformational", "Mistaken",
                                                   "Exagerated", "Realistic",        "Co-Protagonist"};
    return names;
}

const std::vector<std::string>& CharacterArchetypeNames()
{
    static const std::vector<std::string> names = {"Hero", "Anti-Hero", "Shadow",   "Mentor",
                                                   "Ally", "Guardian",  "Trickster", "Herald"};
    return names;
}
