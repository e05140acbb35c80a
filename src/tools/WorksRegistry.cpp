#include "tools/WorksRegistry.h"

#include "core/ListHelpers.h"
#include "core/uBigIni.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "work/ProjectFileOps.h"
#include "core/SettingsPaths.h"
#include "projects/SideDocumentCheck.h"
#include "projects/WorkFileCheck.h"
#include "projects/WorkFileKeys.h"
#include "window/uNotify.h"
#include "window/uWarning.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <unordered_set>

namespace {

constexpr char kContents[] = "Contents";
constexpr char kOptions[] = "Options";
constexpr char kProperties[] = "Properties";

std::string asciiUpper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

bool containsGUID(const TStrings& list, const std::string& guid)
{
    const std::string key = asciiUpper(guid);
    return std::any_of(list.begin(), list.end(), [&](const std::string& g) { return asciiUpper(g) == key; });
}

// The first occurrence of each GUID, in order.
TStrings withoutRepeats(const TStrings& list)
{
    TStrings kept;
    for (const std::string& g : list) {
        if (!containsGUID(kept, g))
            kept.push_back(g);
    }
    return kept;
}

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

void pause(const TRegisterWorkHooks& hooks)
{
    if (hooks.LetMessagesRun)
        hooks.LetMessagesRun();
}

// Steps on the project file and the registry document. A file whose GUID cannot be read or
// stored is not registered: an entry under a GUID the file does not hold could never be found
// again, and every later registration would add another. Returns why the registry itself could
// not take the work ("" when it took it, or when the work's file was the hindrance).
std::string registerFile(TBigIniFile& registry, const std::string& FileName, const TRegisterWorkHooks& hooks)
{
    const std::string& registryFileName = registry.FileName();
    // A work that is not held is read as the open reads it, and gets its GUID alone; a work whose
    // file is not made yet gets a file holding its GUID.
    TWorkFileRead read;
    std::optional<TBigIniFile> made;
    TBigIniFile* held = hooks.Document && hooks.Document->FileName() == FileName ? hooks.Document : nullptr;
    if (!held && !projectfs::FileExists(FileName)) {
        made.emplace(FileName);
    } else if (!held) {
        read = ReadWorkFile(FileName);
        if (!read.Refusal.Why.empty()) {
            NotifyWarning("The work " + FileName + " was not registered: " + read.Refusal.Why);
            return {};
        }
    }
    TBigIniFile& project = held ? *held : made ? *made : *read.Doc;
    if (project.ReadFailed())
        return {};
    std::string guid = trimmed(project.ReadString(kProperties, "GUID", ""));
    if (guid.empty()) {
        guid = projectfs::NewGuid();
        if (held || made) {
            project.WriteString(kProperties, "GUID", guid);
            if (!project.UpdateFile())
                return {};
        } else if (const std::string why = WriteWorkFileKeys(FileName, {{kProperties, "GUID", guid}}); !why.empty()) {
            NotifyWarning("The work " + FileName + " was not registered: " + why);
            return {};
        }
        if ((FileName == hooks.ProjectFileName || hooks.ProjectFileName.empty()) && hooks.SetProjectGUID)
            hooks.SetProjectGUID(guid);
    }
    // A work's entry is the section its GUID names: a GUID naming one of the registry's own sections
    // (typed into the work's file by hand) would write the work into it, and Delete would erase it.
    if (NamesOwnSection(RegistryDocumentKind(), guid)) {
        NotifyWarning("The work " + FileName + " was not registered: its GUID \"" + guid +
                      "\" names a section the works registry keeps for itself.");
        return {};
    }

    // A registry cut short is not written back over itself: opening it in the registry window says
    // why. (An empty file has nothing left to lose.)
    std::error_code ec;
    if (std::filesystem::file_size(registryFileName, ec) > 0 && !ec) {
        const TSideDocumentCheck check =
            CheckSideDocumentWhole(TBigIniFile(registryFileName), RegistryDocumentKind(), {LastCopyFileName(registryFileName)});
        if (!check.Why.empty())
            return check.Why;
        // What the registry's file holds that this write leaves out (or counts anew) is said first.
        if (!check.Found.empty()) {
            if (hooks.Quiet)
                NotifyWarning(registryFileName + ": " + check.Found);
            else
                ShowWarning("Works Registry", registryFileName + "\n\n" + check.Found);
        }
    }
    TStrings contents;
    registry.ReadNumberedList(kContents, contents);
    if (!containsGUID(contents, guid))
        contents.push_back(guid);
    // The entry and the list that names it go into the file in one write.
    for (const char* key : {"Title", "Author", "Summary", "Tags"})
        registry.WriteString(guid, key, project.ReadString(kProperties, key, ""));
    registry.WriteString(guid, "Filename", FileName);
    TStrings notes;
    project.ReadNumberedList("PropertyNotes", notes);
    WriteStringsCL(&registry, guid, "Notes", &notes);
    registry.WriteNumberedList(kContents, withoutRepeats(contents));
    registry.UpdateFile();
    return {};
}

// Every open and save registers the work again: a registry that cannot take it is told of once in
// a run, not at each of them.
void tellNotRegistered(const std::string& registryFileName, const std::string& FileName, const std::string& why,
                       bool quiet)
{
    if (quiet) {
        NotifyWarning("The work " + FileName + " was not registered: the works registry " + registryFileName +
                      " cannot be read whole.");
        return;
    }
    static std::unordered_set<std::string> told;
    if (told.insert(registryFileName).second)
        ShowWarning("Works Registry",
                    "The work " + FileName + " was not registered: the works registry cannot be read whole.\n\n" +
                        SideDocumentRefusalText(registryFileName, why, {LastCopyFileName(registryFileName)}) +
                        "\n\nNo work is registered while it stays so; this is said once in a run.");
}

} // namespace

std::string TRegistryEntry::NotesText() const
{
    std::string text;
    for (std::size_t i = 0; i < Notes.size(); ++i) {
        if (i)
            text += '\n';
        text += Notes[i];
    }
    const bool blank = std::all_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' '; });
    return blank ? "!No Notes!" : text;
}

bool CreateRegistryIfMissing(const std::string& registryFileName)
{
    if (projectfs::FileExists(registryFileName))
        return true;
    TBigIniFile doc(registryFileName);
    doc.WriteString("Header", "CreatedOn", platform::dateTimeText(platform::clock().now()));
    return doc.UpdateFile();
}

std::vector<TRegistryEntry> ReadRegistryEntries(const std::string& registryFileName)
{
    TBigIniFile doc(registryFileName);
    TStrings guids;
    doc.ReadNumberedList(kContents, guids);
    std::vector<TRegistryEntry> entries;
    entries.reserve(guids.size());
    for (const std::string& guid : guids) {
        TRegistryEntry e;
        e.GUID = guid;
        e.Title = doc.ReadString(guid, "Title", e.Title);
        e.Author = doc.ReadString(guid, "Author", e.Author);
        e.Summary = doc.ReadString(guid, "Summary", e.Summary);
        e.Tags = doc.ReadString(guid, "Tags", e.Tags);
        ReadStringsCL(&doc, guid, "Notes", &e.Notes);
        e.Filename = doc.ReadString(guid, "Filename", e.Filename);
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<std::int32_t> ReadRegistryColumnWidths(const std::string& registryFileName,
                                                   const std::vector<std::int32_t>& designed)
{
    const TBigIniFile doc(registryFileName);
    std::vector<std::int32_t> widths;
    for (std::size_t i = 0; i < designed.size(); ++i) {
        const std::int32_t w = doc.ReadInteger(kOptions, "Col" + std::to_string(i), designed[i]);
        widths.push_back(w == 0 ? 250 : w);
    }
    return widths;
}

void RegisterWork(TBigIniFile& registry, const std::string& FileName, const TRegisterWorkHooks& hooks)
{
    const std::string& registryFileName = registry.FileName();
    const bool openWork = FileName == hooks.ProjectFileName && hooks.ProjectOpen;
    if (openWork) {
        // The file on disk must hold the properties being shown before it is read below.
        if (hooks.SaveProperties)
            hooks.SaveProperties();
        pause(hooks);
    }
    if (const std::string why = registerFile(registry, FileName, hooks); !why.empty())
        tellNotRegistered(registryFileName, FileName, why, hooks.Quiet);
    if (openWork) {
        if (hooks.SaveProperties)
            hooks.SaveProperties();
        pause(hooks);
        if (hooks.LoadProperties)
            hooks.LoadProperties();
    }
    pause(hooks);
}
