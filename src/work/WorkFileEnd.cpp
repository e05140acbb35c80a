/*
 * Decides which section has to close a work's file and moves it there when some other section is
 * last. WriteWorkRecord passes that step along with the record's change.
 */
#include "work/WorkFileEnd.h"

#include "core/IniText.h"

#include <algorithm>

namespace {

constexpr const char* kToDo = "ToDo";
constexpr const char* kAuditLog = "AuditLog";

bool sameName(const std::string& a, const std::string& b) { return ini::FoldCase(a) == ini::FoldCase(b); }

} // namespace

const std::vector<std::string>& SavedWorkSections()
{
    static const std::vector<std::string> sections = {
        "ChapterList", "CharacterList", "ItemsList", "LocationList", "OrganizationList", "NotesList",
        "DictionaryList", "PlanList", "Documents", "Favorites", kToDo, "Settings", "Project", "Options", "Export"};
    return sections;
}

std::string ClosingWorkSection(const TBigIniFile& doc)
{
    // Asked first, so a document holding both sections closes with the to-do list.
    if (doc.HasSection(kToDo))
        return kToDo;
    return doc.HasSection(kAuditLog) ? kAuditLog : std::string();
}

void KeepClosingSectionLast(TBigIniFile& doc)
{
    const std::string closing = ClosingWorkSection(doc);
    if (closing.empty())
        return;
    const std::string last = doc.LastSection();
    // A save ends the file with its own sections (the first one its shown sizes after the to-do
    // list): every saved work holds each of them.
    const bool saved = closing == kToDo;
    const auto& savedSections = SavedWorkSections();
    if (sameName(last, closing) ||
        (saved && std::any_of(savedSections.begin(), savedSections.end(),
                              [&last](const std::string& s) { return sameName(s, last); })))
        return;
    doc.MoveSectionToEnd(closing);
}

bool WriteWorkRecord(TBigIniFile& doc, const std::function<void(TBigIniFile&)>& record)
{
    return doc.WriteChangeOntoFile(record, KeepClosingSectionLast);
}
