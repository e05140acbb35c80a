#pragma once
// The user's publisher records, kept in the settings file: the numbered list "Publishers" of
// record GUIDs and one section "Publisher_" + GUID per record.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

using TStrings = std::vector<std::string>;
class TBigIniFile;

inline constexpr int PublisherFormatCount = 7;
// By the index that "PrefFormat" stores.
extern const std::array<const char*, PublisherFormatCount> PublisherFormatKeys;
extern const std::array<const char*, PublisherFormatCount> PublisherFormatNames;

struct TPublisherRecord {
    std::string GUID; // held only in the section name and the list
    std::string Title, Name, Contact, EMail, Website, PostingURL, Telephone, Cell, Fax;
    std::string Street01, Street02, Town, County, Country, ZIP;
    TStrings Guidelines;
    TStrings Notes;
    std::int32_t PrefFormat = -1; // -1: none chosen
    std::array<bool, PublisherFormatCount> Formats{};
    std::string FormatCTF;
};

std::string PublisherSection(const std::string& guid);
// The list in stored order; missing items are empty.
TStrings ReadPublisherList(const TBigIniFile& settings);
void WritePublisherList(TBigIniFile& settings, const TStrings& guids);
// Missing keys take their empty defaults, so a listed GUID without a section is an empty record.
TPublisherRecord ReadPublisher(TBigIniFile& settings, const std::string& guid);
// Every key in the record's stored order; the caller writes the file.
void WritePublisher(TBigIniFile& settings, const TPublisherRecord& record);
