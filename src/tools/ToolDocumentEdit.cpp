/*
 * Tells the writer's changes apart from the rest of a side document by filling two images of it,
 * one as shown and one as edited. The constructor puts the list and column widths into the shown
 * image, and callers add records to either one. Write completes the edited image, drops changes to
 * records deleted elsewhere, and then saves through the shared edit.
 */
#include "tools/ToolDocumentEdit.h"

#include "core/SettingsEdit.h"
#include "core/SharedListFile.h"
#include "core/uBigIni.h"

#include <algorithm>

namespace {

constexpr char kContents[] = "Contents";

std::string widthKey(std::size_t column) { return "Col" + std::to_string(column); }

bool holds(const TBigIniFile& doc, const std::string& section, const std::string& key)
{
    // The marker comes back when the key is absent, so a key stored with an empty value still
    // counts as held.
    static const std::string none("\x01");
    return doc.ReadString(section, key, none) != none;
}

// Whether `edited` holds a line of the section that `shown` does not.
bool changedIn(const TBigIniFile& shown, const TBigIniFile& edited, const std::string& section)
{
    TStrings was, is;
    shown.ReadSectionValues(section, was);
    edited.ReadSectionValues(section, is);
    std::sort(was.begin(), was.end());
    // Lines missing from the edited side do not count: shown A=1, B=2 against edited A=1 gives
    // false, against A=1, B=3 true.
    return std::any_of(is.begin(), is.end(), [&was](const std::string& line) {
        return !std::binary_search(was.begin(), was.end(), line);
    });
}

} // namespace

TToolDocumentEdit::TToolDocumentEdit(TBigIniFile& document, const TBigIniFile& file, std::string widthsSection,
                                     const std::vector<std::int32_t>& widths)
    : document_(document), widthsSection_(std::move(widthsSection)), edit_(std::make_unique<TSettingsEdit>(document))
{
    TStrings guids;
    file.ReadNumberedList(kContents, guids);
    records_.insert(guids.begin(), guids.end());
    if (holds(file, kContents, "Count") && file.ReadInteger(kContents, "Count", 0) == static_cast<std::int32_t>(guids.size()))
        Shown().WriteNumberedList(kContents, guids);
    // Notes the width on screen, not the stored one: a stored 0 shown as 250 is noted as 250, so
    // an untouched column is no change.
    for (std::size_t i = 0; i < widths.size(); ++i)
        if (holds(file, widthsSection_, widthKey(i)))
            Shown().WriteInteger(widthsSection_, widthKey(i), widths[i]);
}

// Defined here because unique_ptr needs the complete TSettingsEdit to delete it, and the header
// only declares that type.
TToolDocumentEdit::~TToolDocumentEdit() = default;

TBigIniFile& TToolDocumentEdit::Shown() { return edit_->Shown(); }

TBigIniFile& TToolDocumentEdit::Edited() { return edit_->Edited(); }

void TToolDocumentEdit::NoteRecordShown(const std::string& section) { edit_->NoteSectionShown(section); }

bool TToolDocumentEdit::Write(const TStrings& guids, const std::vector<std::int32_t>& widths)
{
    // A record the window showed, changed by the writer, that the document no longer holds: another
    // copy deleted it, and writing the change would bring back a part of it that no list names.
    document_.TakeInOtherWrites();
    TStrings sections, gone;
    Edited().ReadSections(sections);
    // A record the writer has just added is also absent from the document, but it is not in
    // records_ and so is kept.
    for (const std::string& section : sections)
        if (section != kContents && section != widthsSection_ && records_.count(section) &&
            !document_.HasSection(section) && changedIn(Shown(), Edited(), section)) {
            gone.push_back(section);
            Edited().EraseSection(section);
        }
    SayChangesOfGoneItems(document_.FileName(), "deleted these records of", gone);
    Edited().WriteNumberedList(kContents, guids);
    for (std::size_t i = 0; i < widths.size(); ++i)
        Edited().WriteInteger(widthsSection_, widthKey(i), widths[i]);
    // Records added since the last save count as listed from here on, so the next Write can notice
    // their deletion by another copy.
    records_ = std::unordered_set<std::string>(guids.begin(), guids.end());
    return edit_->Write();
}
