/*
 * Carries one chapter between a project and a chapter file of its own. In the project the chapter
 * is a section named by its GUID plus list sections with a suffix; in the file the same data sits
 * under fixed "Chapter" names. WriteChapterFile and ReadChapterFile walk the same kRecord table in
 * opposite directions, then copy the three lists. For reading, ReadChapterFileDocument first
 * checks and opens the file, ChapterFileGUID and FreeChapterGUID tell whether its GUID can be used
 * in the project, and ReadChapterFile copies the data under the GUID it is given.
 */
#include "chapters/ChapterFile.h"

#include "core/FileRoutines.h"
#include "core/IncomingText.h"
#include "core/IniText.h"
#include "core/uBigIni.h"
#include "platform/ShortDate.h"
#include "projects/WorkFileCheck.h"

#include <algorithm>
#include <utility>

namespace {

// The record's keys in file order, with the value written when the work lacks the key; a null
// default stands for the current date or time.
enum class Stamp { None, Date, Time };
// A stamp other than None takes precedence over def, which is then not used.
struct RecordKey {
    const char* key;
    const char* def;
    Stamp stamp = Stamp::None;
};

// Export and import both go by this table, so a record key absent here is copied in neither
// direction. The GUID, the lists and PlanGUID are handled by the functions themselves.
const RecordKey kRecord[] = {
    {"Title", ""}, {"Description", ""}, {"Summary", ""}, {"Status", ""}, {"CurrentPos", "0"}, {"Zoom", "1.0"},
    {"Tags", ""}, {"WordGoal", "0"}, {"Goal_Goal", ""}, {"Goal_Conflict", ""}, {"Goal_Outcome", ""},
    {"Chapter_Start", ""}, {"Chapter_Ends", ""}, {"Chapter_TimeStart", ""}, {"Chapter_TimeEnds", ""},
    {"Rating01", ""}, {"Rating02", ""}, {"Rating03", ""}, {"Rating04", ""}, {"Rating05", ""},
    {"DateUpdated", "", Stamp::Date}, {"TimeUpdated", "", Stamp::Time}, {"LastAuthor", ""}, {"Act", "0"},
    {"Importance", "0"}, {"ExportWhen_All", "1"}, {"ExportWhen_TextSingle", "1"},
    {"ExportWhen_TextMultiple", "1"}, {"ExportWhen_HTMLSingle", "1"}, {"ExportWhen_HTMLMultiple", "1"},
    {"ExportWhen_EPub", "1"}, {"ExportWhen_Mobi", "1"}, {"ExportWhen_AZW3", "1"}, {"ExportWhen_CTDSingle", "1"},
    {"ExportWhen_PDF", "1"}, {"Export_WriteHeader", "1"}, {"Export_WriteBreak", "1"}, {"Export_ForceRaw", "1"},
    {"Export_DisableZiza", "1"}, {"ExportChapter", "1"}, {"DateCreated", "", Stamp::Date},
    {"TimeCreated", "", Stamp::Time}, {"Chapter_Theme", ""}, {"OutWith", ""},
};

} // namespace

bool WriteChapterFile(const TBigIniFile& project, const std::string& guid, const std::string& fileName,
                      const QDateTime& now, std::string* why)
{
    // Date and time come from the one moment passed in, so all stamps filled in by a call agree.
    const std::string today = platform::shortDateFormat().toText(now.date());
    const std::string time = platform::longTimeText(now.time());
    const std::unique_ptr<TBigIniFile> written = ReadWorkDocument(fileName);
    TBigIniFile& file = *written;
    file.WriteString("Chapter", "GUID", guid);
    for (const RecordKey& k : kRecord) {
        // Without a value in the project, "Zoom" is written as "1.0" and "DateCreated" as today's
        // date.
        const std::string def = k.stamp == Stamp::Date ? today : k.stamp == Stamp::Time ? time : k.def;
        file.WriteString("Chapter", k.key, project.ReadString(guid, k.key, def));
    }
    const std::pair<const char*, const char*> lists[] = {
        {"Chapter_Plan", "_Plan"}, {"Chapter_Notes", "_Notes"}, {"Chapter_Content", "_Content"}};
    // The project's "<guid>_Plan" becomes the file's "Chapter_Plan", and likewise for the others.
    // PlanGUID is a named key beside the plan's numbered entries, so it is copied separately.
    for (const auto& [section, suffix] : lists) {
        TStrings items;
        project.ReadNumberedList(guid + suffix, items);
        file.WriteNumberedList(section, items);
        if (std::string(section) == "Chapter_Plan")
            file.WriteString(section, "PlanGUID", project.ReadString(guid + "_Plan", "PlanGUID", ""));
    }
    // The writes above only fill the document; UpdateFile saves it. why may be null, and it is set
    // on failure only.
    if (file.UpdateFile())
        return true;
    if (why)
        *why = file.LastError();
    return false;
}

TChapterFileRead ReadChapterFileDocument(const std::string& fileName)
{
    TChapterFileRead read;
    // The raw bytes are checked before anything parses them. A failed read comes back with Why
    // filled and no Doc, so callers can test either.
    const TWorkBytes bytes = CheckWorkBytes(fileName);
    if (!bytes.Why.empty()) {
        read.Why = bytes.Binary ? "The file holds binary data and is not a chapter file." : bytes.Why;
        return read;
    }
    read.Doc = ReadWorkDocument(fileName);
    read.Doc->Detach();
    if (read.Doc->ReadFailed()) {
        // The error text belongs to the document, so it is copied before the reset destroys it.
        read.Why = "The file could not be read: " + read.Doc->LastError();
        read.Doc.reset();
    }
    return read;
}

std::string ChapterFileGUID(const TBigIniFile& file) { return file.ReadString("Chapter", "GUID", ""); }

bool FreeChapterGUID(const TBigIniFile& project, const std::string& guid)
{
    if (!IsBracedGuid(guid))
        return false;
    const std::string own = ini::FoldCase(guid);
    TStrings sections;
    project.ReadSections(sections);
    return std::none_of(sections.begin(), sections.end(), [&own](const std::string& name) {
        // Names are compared with case folded, and sections such as "{A}_Notes" count as well as
        // "{A}": lists left without their record would otherwise mix with the incoming chapter.
        // The underscore keeps the match to the GUID's own suffixed sections.
        const std::string folded = ini::FoldCase(name);
        return folded == own || folded.rfind(own + "_", 0) == 0;
    });
}

// Stores the chapter under the caller's guid, not the one in the file, and returns its content
// lines. The project is changed in memory only; UpdateFile isn't called here.
TStrings ReadChapterFile(const TBigIniFile& file, const std::string& fileName, TBigIniFile& project,
                         const std::string& guid, const QDateTime& now)
{
    const std::string today = platform::shortDateFormat().toText(now.date());
    const std::string time = platform::longTimeText(now.time());
    std::string bareName = fileName;
    const auto dot = bareName.find_last_of('.');
    const auto slash = bareName.find_last_of('/');
    // Only a dot after the last slash starts an extension: "Intro.txt" gives "Intro", while
    // "v1.2/Intro" stays whole.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        bareName.erase(dot);
    for (const RecordKey& k : kRecord) {
        const std::string key = k.key;
        const std::string def = key == "Title"           ? bareName
                                : k.stamp == Stamp::Date ? today
                                : k.stamp == Stamp::Time ? time
                                                         : k.def;
        // The fallback passes through the clean-up as well, so a title made from the file name
        // follows the same rule as one read from the file.
        project.WriteString(guid, key, DropControlCharacters(file.ReadString("Chapter", key, def)));
    }
    TStrings content;
    const std::pair<const char*, const char*> lists[] = {
        {"Chapter_Plan", "_Plan"}, {"Chapter_Notes", "_Notes"}, {"Chapter_Content", "_Content"}};
    for (const auto& [section, suffix] : lists) {
        TStrings items;
        file.ReadNumberedList(section, items);
        // Cleaned before it is stored, so the content returned is the same as what the project
        // holds.
        items = DropControlCharacters(items);
        project.WriteNumberedList(guid + suffix, items);
        // The content is moved out of items only here, after WriteNumberedList has used it.
        if (std::string(section) == "Chapter_Plan")
            project.WriteString(guid + suffix, "PlanGUID", file.ReadString(section, "PlanGUID", ""));
        else if (std::string(section) == "Chapter_Content")
            content = std::move(items);
    }
    return content;
}
