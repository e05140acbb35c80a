/*
 * Stores publisher records in the settings file and reads them back. The list of GUIDs and the
 * records are handled separately: a reader takes the GUIDs from ReadPublisherList and passes each
 * to ReadPublisher, and a new record needs both WritePublisher and an updated list to be found
 * again. One table of keys drives the plain text fields in both directions, so reading and writing
 * cannot drift apart there. The write functions change only the settings object they are given.
 */
#include "tools/PublisherRecords.h"

#include "core/ListHelpers.h"
#include "core/uBigIni.h"

// The order is part of the stored data: "PrefFormat" holds an index into it, so moving an entry
// would change the meaning of saved choices. A stored 2 means "Formats_HTML".
const std::array<const char*, PublisherFormatCount> PublisherFormatKeys = {
    "Formats_TXT", "Formats_RTF", "Formats_HTML", "Formats_LATEX", "Formats_EPUB", "Formats_DOCX", "Formats_KINDLE"};
// Must stay in step with PublisherFormatKeys, index by index.
const std::array<const char*, PublisherFormatCount> PublisherFormatNames = {
    "Plain Text", "Rich Text", "HTML", "LaTeX", "ePUB", "MS Word DOCX - External", "Amazon Kindle - External"};

namespace {
const char kList[] = "Publishers";

// The text keys in stored order, with the field each fills.
struct TextKey {
    const char* key;
    // A pointer to member, so one table serves any record: r.*k.field is the member of r that
    // belongs to the key.
    std::string TPublisherRecord::*field;
};
// Both ReadPublisher and WritePublisher walk this table, so a further text field needs just a
// member and an entry here.
const TextKey kHead[] = {
    {"Title", &TPublisherRecord::Title},         {"Name", &TPublisherRecord::Name},
    {"Contact", &TPublisherRecord::Contact},     {"EMail", &TPublisherRecord::EMail},
    {"Website", &TPublisherRecord::Website},     {"PostingURL", &TPublisherRecord::PostingURL},
    {"Telephone", &TPublisherRecord::Telephone}, {"Cell", &TPublisherRecord::Cell},
    {"Fax", &TPublisherRecord::Fax},             {"Street01", &TPublisherRecord::Street01},
    {"Street02", &TPublisherRecord::Street02},   {"Town", &TPublisherRecord::Town},
    {"County", &TPublisherRecord::County},       {"Country", &TPublisherRecord::Country},
    {"ZIP", &TPublisherRecord::ZIP},
};
} // namespace

std::string PublisherSection(const std::string& guid) { return "Publisher_" + guid; }

TStrings ReadPublisherList(const TBigIniFile& settings)
{
    TStrings guids;
    settings.ReadNumberedList(kList, guids);
    return guids;
}

// Takes only the GUIDs; the content of a record has to be written with WritePublisher.
void WritePublisherList(TBigIniFile& settings, const TStrings& guids) { settings.WriteNumberedList(kList, guids); }

TPublisherRecord ReadPublisher(TBigIniFile& settings, const std::string& guid)
{
    TPublisherRecord r;
    // The section holds no GUID key, so the record gets it from the argument. WritePublisher needs
    // it to find the section again.
    r.GUID = guid;
    const std::string section = PublisherSection(guid);
    for (const TextKey& k : kHead)
        r.*k.field = settings.ReadString(section, k.key, "");
    ReadStringsCL(&settings, section, "Guidelines", &r.Guidelines);
    ReadStringsCL(&settings, section, "Notes", &r.Notes);
    r.PrefFormat = settings.ReadInteger(section, "PrefFormat", -1);
    for (int i = 0; i < PublisherFormatCount; ++i)
        r.Formats[i] = settings.ReadBool(section, PublisherFormatKeys[i], false);
    // Handled outside kHead because its key comes after the format flags in the stored order.
    r.FormatCTF = settings.ReadString(section, "FormatCTF", "");
    return r;
}

void WritePublisher(TBigIniFile& settings, const TPublisherRecord& r)
{
    const std::string section = PublisherSection(r.GUID);
    for (const TextKey& k : kHead)
        settings.WriteString(section, k.key, r.*k.field);
    WriteStringsCL(&settings, section, "Guidelines", &r.Guidelines);
    WriteStringsCL(&settings, section, "Notes", &r.Notes);
    settings.WriteInteger(section, "PrefFormat", r.PrefFormat);
    for (int i = 0; i < PublisherFormatCount; ++i)
        settings.WriteBool(section, PublisherFormatKeys[i], r.Formats[i]);
    settings.WriteString(section, "FormatCTF", r.FormatCTF);
}
