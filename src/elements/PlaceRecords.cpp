/*
 * Stores items, locations and organizations in an INI document and reads them back. A record's
 * plain fields lie in the section named by its GUID, and its lists in sections that add a suffix
 * to that GUID, such as _Notes. Each type has one table of text keys used by both its writer and
 * its reader, so a field added there is saved and loaded alike. Item abilities and organization
 * members are tables of numbered rows with a Count, and their writers clear surplus old rows
 * before writing the new ones.
 */
#include "elements/PlaceRecords.h"

#include "core/uBigIni.h"

#include <algorithm>

namespace {

// Ties an INI key to the record member it stores. It fits only std::string members, which is why
// the colours and ImageIndex are handled apart.
template <class R> struct TTextKey {
    const char* key;
    std::string R::*member;
};

template <class R>
void writeKeys(TBigIniFile& doc, const R& r, const std::vector<TTextKey<R>>& keys)
{
    // The member pointer selects the field: the entry for Tags writes r.Tags under the key Tags.
    // Empty fields are written too, so a cleared field replaces its old value.
    for (const auto& k : keys)
        doc.WriteString(r.GUID, k.key, r.*(k.member));
    doc.WriteString(r.GUID, "ForeColor", ColorToString(r.ForeColor));
    doc.WriteString(r.GUID, "BackColor", ColorToString(r.BackColor));
}

// Takes out the rows of `section` from `rows` on, which a longer list left: a row past the count
// would read back as one of the list.
void dropRowsPast(TBigIniFile& doc, const std::string& section, const std::vector<std::string_view>& columns,
                  std::size_t rows)
{
    // Asks for the old number of rows, so it must run before the new Count is written. With 5 rows
    // stored and 3 to keep, rows 3 and 4 go; a list that kept its length or grew loses none.
    const std::int32_t before = doc.CountedItems(section, "Count", columns, 0);
    for (auto i = static_cast<std::int32_t>(rows); i < before; ++i)
        for (const std::string_view column : columns)
            doc.DeleteKey(section, std::string(column) + std::to_string(i));
}

template <class R>
void readKeys(const TBigIniFile& doc, R& r, const std::vector<TTextKey<R>>& keys)
{
    // The member's present value is the default, so a missing key leaves the field as the record
    // was constructed.
    for (const auto& k : keys)
        r.*(k.member) = doc.ReadString(r.GUID, k.key, r.*(k.member));
    r.ForeColor = ReadElementColour(doc, r.GUID, "ForeColor", clBlack);
    r.BackColor = ReadElementColour(doc, r.GUID, "BackColor", clSilver);
}


const std::vector<TTextKey<TItemRecord>>& itemKeys()
{
    using R = TItemRecord;
    // Built once, at the first call. The keys are the stored names: "Affilation" is spelled so
    // here and for locations, but "Affiliation" for organizations, and changing one would leave
    // values saved under the old key unread.
    static const std::vector<TTextKey<R>> keys = {
        {"DisplayName", &R::DisplayName}, {"Name", &R::Name},       {"Alternate", &R::Alternate},
        {"Visualization", &R::Visualization}, {"RelevantLink", &R::RelevantLink}, {"Tags", &R::Tags},
        {"Portrait", &R::Portrait},       {"BelongsTo", &R::BelongsTo}, {"Class", &R::Class},
        {"Origin", &R::Origin},           {"Affilation", &R::Affilation}};
    return keys;
}

const std::vector<TTextKey<TLocationRecord>>& locationKeys()
{
    using R = TLocationRecord;
    static const std::vector<TTextKey<R>> keys = {
        {"DisplayName", &R::DisplayName}, {"Name", &R::Name},       {"Alternate", &R::Alternate},
        {"Visualization", &R::Visualization}, {"RelevantLink", &R::RelevantLink}, {"Tags", &R::Tags},
        {"Affilation", &R::Affilation},   {"Origin", &R::Origin},   {"BelongsTo", &R::BelongsTo},
        {"Portrait", &R::Portrait}};
    return keys;
}

const std::vector<TTextKey<TOrganizationRecord>>& organizationKeys()
{
    using R = TOrganizationRecord;
    // The long texts, such as the full mission statement, are not in this table; they are numbered
    // lists with sections of their own.
    static const std::vector<TTextKey<R>> keys = {
        {"DisplayName", &R::DisplayName},
        {"Name", &R::Name},
        {"Alternate", &R::Alternate},
        {"Visualization", &R::Visualization},
        {"RelevantLink", &R::RelevantLink},
        {"Tags", &R::Tags},
        {"Goals", &R::Goals},
        {"Type", &R::Type},
        {"ShortMissionStatement", &R::ShortMissionStatement},
        {"BelongsTo", &R::BelongsTo},
        {"Affiliation", &R::Affiliation},
        {"Origin", &R::Origin},
        {"Portrait", &R::Portrait}};
    return keys;
}

} // namespace

// `def` serves twice: as text when the key is missing, and as the result when the stored text is
// no colour. The failing case returns `def` rather than `c`, so what the conversion left in `c`
// does not matter.
TColor ReadElementColour(const TBigIniFile& doc, const std::string& section, const char* key, TColor def)
{
    TColor c = def;
    return StringToColor(doc.ReadString(section, key, ColorToString(def)), c) ? c : def;
}

void WriteItemRecord(TBigIniFile& doc, const TItemRecord& r)
{
    writeKeys(doc, r, itemKeys());
    doc.WriteInteger(r.GUID, "ImageIndex", r.ImageIndex);
    doc.WriteNumberedList(r.GUID + "_Description", r.Description);
    doc.WriteNumberedList(r.GUID + "_Notes", r.Notes);
    const std::string abilities = r.GUID + "_Abilities";
    // The columns must be the ones written below; a column left out here would keep its old values
    // in the surplus rows.
    dropRowsPast(doc, abilities, {"Name", "Type", "Strength", "Notes"}, r.Abilities.size());
    doc.WriteInteger(abilities, "Count", static_cast<std::int32_t>(r.Abilities.size()));
    // Rows count from 0: two abilities give Name0 and Name1 with a Count of 2.
    for (std::size_t i = 0; i < r.Abilities.size(); ++i) {
        const std::string n = std::to_string(i);
        doc.WriteString(abilities, "Name" + n, r.Abilities[i].Name);
        doc.WriteString(abilities, "Type" + n, r.Abilities[i].Type);
        doc.WriteString(abilities, "Strength" + n, r.Abilities[i].Strength);
        doc.WriteString(abilities, "Notes" + n, r.Abilities[i].Notes);
    }
    doc.WriteNumberedList(r.GUID + "_Media", r.Media);
}

TItemRecord ReadItemRecord(const TBigIniFile& doc, const std::string& guid)
{
    TItemRecord r;
    // Must precede readKeys, which takes the section to read from the record's GUID.
    r.GUID = guid;
    readKeys(doc, r, itemKeys());
    // An item without a stored index reads as -1.
    r.ImageIndex = doc.ReadInteger(guid, "ImageIndex", -1);
    doc.ReadNumberedList(guid + "_Description", r.Description);
    doc.ReadNumberedList(guid + "_Notes", r.Notes);
    doc.ReadNumberedList(guid + "_Media", r.Media);
    const std::string abilities = guid + "_Abilities";
    const std::int32_t count = doc.CountedItems(abilities, "Count", {"Name", "Type", "Strength", "Notes"}, 0);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        // The values fill the ability in its member order, so reordering the struct's members
        // would mix them up. Strength is text, and "0" when its key is missing.
        r.Abilities.push_back({doc.ReadString(abilities, "Name" + n, ""), doc.ReadString(abilities, "Type" + n, ""),
                               doc.ReadString(abilities, "Strength" + n, "0"), doc.ReadString(abilities, "Notes" + n, "")});
    }
    return r;
}

void WriteLocationRecord(TBigIniFile& doc, const TLocationRecord& r)
{
    // A location has no table of rows, so its text keys, colours and three numbered lists are the
    // whole record.
    writeKeys(doc, r, locationKeys());
    doc.WriteNumberedList(r.GUID + "_Description", r.Description);
    doc.WriteNumberedList(r.GUID + "_Notes", r.Notes);
    doc.WriteNumberedList(r.GUID + "_Media", r.Media);
}

TLocationRecord ReadLocationRecord(const TBigIniFile& doc, const std::string& guid)
{
    TLocationRecord r;
    r.GUID = guid;
    readKeys(doc, r, locationKeys());
    doc.ReadNumberedList(guid + "_Description", r.Description);
    doc.ReadNumberedList(guid + "_Notes", r.Notes);
    doc.ReadNumberedList(guid + "_Media", r.Media);
    return r;
}

void WriteOrganizationRecord(TBigIniFile& doc, const TOrganizationRecord& r)
{
    writeKeys(doc, r, organizationKeys());
    doc.WriteNumberedList(r.GUID + "_Description", r.Description);
    doc.WriteNumberedList(r.GUID + "_Notes", r.Notes);
    doc.WriteNumberedList(r.GUID + "_MissionStatement", r.MissionStatement);
    doc.WriteNumberedList(r.GUID + "_Motivations", r.Motivations);
    doc.WriteNumberedList(r.GUID + "_Bio", r.Bio);
    doc.WriteNumberedList(r.GUID + "_Media", r.Media);
    const std::string members = r.GUID + "_Members";
    dropRowsPast(doc, members, {"GUID", "Position", "Notes"}, r.Members.size());
    // Written even for no members, so a list that was emptied reads back as empty.
    doc.WriteInteger(members, "Count", static_cast<std::int32_t>(r.Members.size()));
    for (std::size_t i = 0; i < r.Members.size(); ++i) {
        const std::string n = std::to_string(i);
        // The GUID in a row is the member's own; the organization's is part of the section name.
        doc.WriteString(members, "GUID" + n, r.Members[i].GUID);
        doc.WriteString(members, "Position" + n, r.Members[i].Position);
        doc.WriteString(members, "Notes" + n, r.Members[i].Notes);
    }
}

TOrganizationRecord ReadOrganizationRecord(const TBigIniFile& doc, const std::string& guid)
{
    TOrganizationRecord r;
    r.GUID = guid;
    // Fills the text keys and colours; the lists and members below come from their own sections
    // and stay empty unless read there.
    readKeys(doc, r, organizationKeys());
    doc.ReadNumberedList(guid + "_Description", r.Description);
    doc.ReadNumberedList(guid + "_Notes", r.Notes);
    doc.ReadNumberedList(guid + "_MissionStatement", r.MissionStatement);
    doc.ReadNumberedList(guid + "_Motivations", r.Motivations);
    doc.ReadNumberedList(guid + "_Bio", r.Bio);
    doc.ReadNumberedList(guid + "_Media", r.Media);
    const std::string members = guid + "_Members";
    const std::int32_t count = doc.CountedItems(members, "Count", {"GUID", "Position", "Notes"}, 0);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        // A missing key gives an empty string but the row is still added, so a member keeps its
        // place in the list.
        r.Members.push_back({doc.ReadString(members, "GUID" + n, ""), doc.ReadString(members, "Position" + n, ""),
                             doc.ReadString(members, "Notes" + n, "")});
    }
    return r;
}
