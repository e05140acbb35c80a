#pragma once
// The works registry document: one entry per work (keyed by the work's GUID) with its title,
// author, summary, tags, notes and file, and the registration that keeps an entry current.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TBigIniFile;

using TStrings = std::vector<std::string>;

// One registered work as the registry window shows it.
struct TRegistryEntry {
    std::string GUID;
    std::string Title = "Untitled";
    std::string Author = "Unknown";
    std::string Summary;
    std::string Tags;
    TStrings Notes;
    std::string Filename = "!Missing!";

    // The notes joined with line breaks, or "!No Notes!" when that text is blank.
    std::string NotesText() const;
};

// A missing document is created with [Header] "CreatedOn" (the current date and time); true
// when it exists afterwards.
bool CreateRegistryIfMissing(const std::string& registryFileName);
// The entries in the order of "Contents", each key missing taking its default.
std::vector<TRegistryEntry> ReadRegistryEntries(const std::string& registryFileName);
// Column widths "Col0".."ColN" of section "Options": a missing width keeps the designed one,
// a stored 0 becomes 250.
std::vector<std::int32_t> ReadRegistryColumnWidths(const std::string& registryFileName,
                                                   const std::vector<std::int32_t>& designed);

// What registration needs of the open work; every hook may be left empty.
struct TRegisterWorkHooks {
    std::string ProjectFileName;  // the open work's file; empty when none is named yet
    bool ProjectOpen = false;     // a project document is held
    std::function<void()> SaveProperties; // the open work's properties into its file
    std::function<void()> LoadProperties; // and back into the record
    std::function<void()> LetMessagesRun; // a short pause with pending window messages
    std::function<void(const std::string&)> SetProjectGUID;
    // The work's document as already held in memory (bound to FileName); a GUID given to the work
    // is written through it. When null or bound to another file, the work is read as the open reads
    // it (a work it refuses is not registered) and a GUID it is given is written alone into its file.
    TBigIniFile* Document = nullptr;
    // The program's own loads (batch exports): a registry that cannot take the work is told of in
    // the status line, not in a box.
    bool Quiet = false;
};

// Registers or refreshes the work stored in FileName in the registry document: gives the file a
// GUID when it has none (written into the file at once), lists the GUID once in "Contents" and
// copies the work's title, author, summary, tags, notes and file name into its entry. The open
// work's properties are stored before and read back after. A registry that does not read whole
// is left as it is, and the author is told once in a run that works are not registered.
// `registry`: the session's document of the registry (core/SharedDocuments.h), through which the
// entry is written as this copy's change onto the file as it is then.
void RegisterWork(TBigIniFile& registry, const std::string& FileName, const TRegisterWorkHooks& hooks);
