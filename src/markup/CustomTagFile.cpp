/*
 * Loads and saves the custom tag file as INI text. One table of section names and record members
 * drives both directions, so what a save writes under a name is what a load reads back from it.
 * The extension and the header and footer lines lie outside the table and are handled by hand in
 * both functions, which have to be changed together.
 */
#include "markup/CustomTagFile.h"

#include "core/IncomingIniFile.h"
#include "core/uBigIni.h"

#include <QFileInfo>

namespace {

// Ties a section name to a member of the record: the "Bold" row moves that section's "Open" and
// "Close" keys to and from record.Bold. A pair without a row is neither loaded nor saved.
struct PairSection {
    const char* section;
    TTagPair recTagFile::*pair;
};

// The stored pairs in the order they are written.
constexpr PairSection kSections[] = {
    {"Bold", &recTagFile::Bold},
    {"Italic", &recTagFile::Italic},
    {"Underline", &recTagFile::Underline},
    {"Speech", &recTagFile::Speech},
    {"Thought", &recTagFile::Thought},
    {"Quote", &recTagFile::Quote},
    {"AlignLeft", &recTagFile::AlignLeft},
    {"AlignCenter", &recTagFile::AlignCenter},
    {"AlignRight", &recTagFile::AlignRight},
    {"Title", &recTagFile::Title},
    {"H1", &recTagFile::H1},
    {"H2", &recTagFile::H2},
    {"H3", &recTagFile::H3},
    {"H4", &recTagFile::H4},
    {"Scene", &recTagFile::Scene},
    {"Mono", &recTagFile::Mono},
    {"Break", &recTagFile::Break},
    {"Paragraph", &recTagFile::Paragraph},
    {"BR", &recTagFile::BR},
};

} // namespace

bool LoadCustomTagFile(recTagFile& record, const std::string& fileName, std::string* why)
{
    if (fileName.empty() || !QFileInfo(QString::fromStdString(fileName)).isFile()) return false;
    // Tags go into every export: no control character comes in with them.
    const TIncomingIniFile read = ReadIncomingIniFile(fileName, TIncomingUse::TakeIn);
    if (!read.Doc) {
        if (why)
            *why = read.Why;
        return false;
    }
    // The record is first touched here, after the last refusal. From here on a missing key sets
    // its field to empty rather than keep the earlier value.
    const TBigIniFile& ini = *read.Doc;
    for (const PairSection& s : kSections) {
        (record.*s.pair).Open = ini.ReadString(s.section, "Open", "");
        (record.*s.pair).Close = ini.ReadString(s.section, "Close", "");
    }
    record.DefaultEXT = ini.ReadString("Options", "DefaultEXT", "");
    record.Header.clear();
    record.Footer.clear();
    ini.ReadNumberedList("Header", record.Header);
    ini.ReadNumberedList("Footer", record.Footer);
    return true;
}

bool SaveCustomTagFile(const recTagFile& record, const std::string& fileName)
{
    if (fileName.empty()) return false;
    // Start from an empty document but keep the old file until the new one is written whole.
    TBigIniFile ini(fileName);
    // The names are collected first, so the sections are not erased while they are being listed.
    // Sections the table does not know go as well.
    TStrings old;
    ini.ReadSections(old);
    for (const std::string& section : old) ini.EraseSection(section);
    for (const PairSection& s : kSections) {
        ini.WriteString(s.section, "Open", (record.*s.pair).Open);
        ini.WriteString(s.section, "Close", (record.*s.pair).Close);
    }
    ini.WriteString("Options", "DefaultEXT", record.DefaultEXT);
    ini.WriteNumberedList("Header", record.Header);
    ini.WriteNumberedList("Footer", record.Footer);
    return ini.UpdateFile();
}
