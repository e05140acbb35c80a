/*
 * Carries a dialog's values from the settings to the screen and back as a three-way merge. Reads
 * go through to the settings and leave a textual note in one private document; writes collect in a
 * second one and do not touch the settings. Laying compares the two documents as text, section by
 * section, and applies the differences to the settings after taking in what was written meanwhile.
 * The edited document then becomes part of the shown one and a fresh one takes its place, so one
 * edit can be laid repeatedly. Both sides must therefore spell a value the same way, or an
 * untouched value counts as changed.
 */
#include "core/SettingsEdit.h"

#include "core/IniText.h"
#include "core/ListChanges.h"
#include "core/SharedListFile.h"
#include "core/uBigIni.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace {

// The values of the section's keys as stored, by folded key.
std::unordered_map<std::string, std::string> storedValues(const TBigIniFile& doc, const std::string& section)
{
    TStrings lines;
    doc.ReadSectionValues(section, lines);
    std::unordered_map<std::string, std::string> values;
    // A line without '=' is dropped, and the split is at the first '=', so "a=b=c" gives key "a"
    // with value "b=c". emplace keeps the first of two keys that fold alike.
    for (const std::string& line : lines)
        if (const std::size_t eq = line.find('='); eq != std::string::npos)
            values.emplace(ini::FoldCase(std::string_view(line).substr(0, eq)), line.substr(eq + 1));
    return values;
}

// "Count" or an item number of a numbered list: the list's, compared as one.
bool listKey(const std::string& folded)
{
    // Expects a folded key: "Count" itself would not match. An item number has no leading zero, so
    // "12" belongs to the list while "0" and "012" are ordinary keys.
    return folded == "count" || (!folded.empty() && folded[0] >= '1' && folded[0] <= '9' &&
                                 std::all_of(folded.begin(), folded.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

// Every key and list of `from` written into `to` as `from` holds it.
void copyInto(TBigIniFile& to, const TBigIniFile& from)
{
    TStrings sections;
    from.ReadSections(sections);
    for (const std::string& section : sections) {
        // Without a Count, keys such as "1" and "2" are copied below as ordinary keys.
        const bool list = storedValues(from, section).count("count") > 0;
        if (list) {
            TStrings items;
            from.ReadNumberedList(section, items);
            to.WriteNumberedList(section, items);
        }
        TStrings keys;
        from.ReadSection(section, keys);
        for (const std::string& key : keys)
            if (!key.empty() && !(list && listKey(ini::FoldCase(key))))
                to.WriteString(section, key, from.ReadString(section, key, std::string()));
    }
}

// Whether the document holds the key (a value the default stands for is not held).
bool holds(const TBigIniFile& doc, const std::string& section, const std::string& key)
{
    // Two different defaults tell a missing key from a stored value that happens to equal one of
    // them. A missing key returns each default in turn, so both comparisons fail; a stored "\x01"
    // matches the first but not the second, and counts as held.
    static const std::string one("\x01"), two("\x02");
    return doc.ReadString(section, key, one) != one || doc.ReadString(section, key, two) != two;
}

// A value shown for a key the settings did not hold (the dialog's default) is noted behind this
// mark, which no stored value begins with: left as shown, it is written only while the settings
// still lack the key, so that a default never takes the place of what another copy wrote meanwhile.
constexpr char kNotHeld = '\x01';

std::string shownValue(const TBigIniFile& settings, const std::string& section, const std::string& key,
                       const std::string& value)
{
    // With a default of 5, a key the settings lack is noted as the mark followed by "5", a held
    // one as plain "5".
    return holds(settings, section, key) ? value : kNotHeld + value;
}

} // namespace

void LayChanges(TBigIniFile& target, const TBigIniFile& shown, const TBigIniFile& edited,
                const std::vector<TKeyedList>& keyed, TStrings* notLaid)
{
    TStrings sections;
    edited.ReadSections(sections);
    for (const std::string& section : sections) {
        const auto was = storedValues(shown, section);
        const auto is = storedValues(edited, section);
        // Either side having a Count is enough, so a list that appears in just one of the
        // documents is still compared as a list.
        const bool list = is.count("count") > 0 || was.count("count") > 0;
        if (list) {
            TStrings before, after;
            shown.ReadNumberedList(section, before);
            edited.ReadNumberedList(section, after);
            // The order counts too: the same entries in another order are a change.
            if (after != before) {
                TStrings now;
                // The third side of the merge: the entries as the target holds them at this
                // moment, which may differ from both `before` and `after`.
                target.ReadNumberedList(section, now);
                const auto key = std::find_if(keyed.begin(), keyed.end(), [&section](const TKeyedList& k) {
                    return ini::FoldCase(k.Section) == ini::FoldCase(section);
                });
                // Stays empty for a list laid without a key.
                TStrings gone;
                target.WriteNumberedList(section, key == keyed.end() ? LayListChanges(before, after, now)
                                                                     : LayKeyedListChanges(before, after, now, key->Key, gone));
                if (notLaid)
                    notLaid->insert(notLaid->end(), gone.begin(), gone.end());
            } else if (was.count("count") == 0) {
                // A list the dialog did not note as shown and left alone is the settings' own, written
                // as they hold it (counted as its items) where the file still holds what was read.
                const TBigIniFile::TSettling asFound(target);
                TStrings now;
                target.ReadNumberedList(section, now);
                target.WriteNumberedList(section, now);
            }
        }
        TStrings keys;
        edited.ReadSection(section, keys);
        for (const std::string& key : keys) {
            const std::string folded = ini::FoldCase(key);
            // The list branch has already dealt with these; written singly, they would overwrite
            // the merged list with the dialog's numbering.
            if (key.empty() || (list && listKey(folded)))
                continue;
            const auto noted = was.find(folded);
            if (noted != was.end()) {
                const std::string& value = is.at(folded);
                if (noted->second == value)
                    continue;
                // Noted as mark plus "5" and edited to "5", the default was left alone and the
                // cases below apply. Edited to "7", it is the writer's own value and goes to the
                // unconditional write at the end of the loop.
                if (!noted->second.empty() && noted->second[0] == kNotHeld &&
                    std::string_view(noted->second).substr(1) == value) {
                    if (holds(target, section, key))
                        continue;
                    // A default left as shown is no change of the writer's: its write stands only
                    // while the settings lack the key, whenever it lands.
                    const TBigIniFile::TSettling asShown(target);
                    target.WriteString(section, key, edited.ReadString(section, key, std::string()));
                    continue;
                }
            }
            // Reached by a key that was never noted as shown and by one whose value differs from
            // its note.
            target.WriteString(section, key, edited.ReadString(section, key, std::string()));
        }
    }
}

TSettingsEdit::TSettingsEdit(TBigIniFile& settings)
    : settings_(settings), shown_(std::make_unique<TBigIniFile>(std::string())),
      edited_(std::make_unique<TBigIniFile>(std::string()))
{
}

// Defined here, where TBigIniFile is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
TSettingsEdit::~TSettingsEdit() = default;

std::string TSettingsEdit::ReadString(const std::string& section, const std::string& key, const std::string& def)
{
    settings_.TakeInOtherWrites();
    std::string value = settings_.ReadString(section, key, def);
    // The mark goes into the note alone; the caller gets the plain value.
    shown_->WriteString(section, key, shownValue(settings_, section, key, value));
    return value;
}

std::int32_t TSettingsEdit::ReadInteger(const std::string& section, const std::string& key, std::int32_t def)
{
    settings_.TakeInOtherWrites();
    const std::int32_t value = settings_.ReadInteger(section, key, def);
    // Notes the number as read, not the stored text: if a stored "007" reads as 7, the note is
    // "7", and an unchanged 7 is no difference.
    shown_->WriteString(section, key, shownValue(settings_, section, key, std::to_string(value)));
    return value;
}

bool TSettingsEdit::ReadBool(const std::string& section, const std::string& key, bool def)
{
    settings_.TakeInOtherWrites();
    const bool value = settings_.ReadBool(section, key, def);
    // As with integers, the note is the normalised form, which has to match what WriteBool puts
    // into the edited document.
    shown_->WriteString(section, key, shownValue(settings_, section, key, value ? "1" : "0"));
    return value;
}

void TSettingsEdit::ReadNumberedList(const std::string& section, TStrings& items)
{
    settings_.TakeInOtherWrites();
    // Read into a list of its own because `items` is appended to: entries the caller already had
    // there must not be noted as shown.
    TStrings read;
    settings_.ReadNumberedList(section, read);
    shown_->WriteNumberedList(section, read);
    items.insert(items.end(), read.begin(), read.end());
}

void TSettingsEdit::NoteShown(const TBigIniFile& rendered)
{
    settings_.TakeInOtherWrites();
    TStrings sections;
    rendered.ReadSections(sections);
    for (const std::string& section : sections) {
        if (storedValues(rendered, section).count("count") > 0) {
            TStrings items;
            // Called for the note it makes; the items themselves are not used.
            ReadNumberedList(section, items);
            continue;
        }
        TStrings keys;
        rendered.ReadSection(section, keys);
        for (const std::string& key : keys)
            if (!key.empty())
                shown_->WriteString(section, key,
                                    shownValue(settings_, section, key, rendered.ReadString(section, key, std::string())));
    }
}

void TSettingsEdit::NoteSectionShown(const std::string& section)
{
    settings_.TakeInOtherWrites();
    TStrings keys;
    settings_.ReadSection(section, keys);
    // The keys come from the settings themselves, so no mark is needed. A list's Count and numbers
    // are copied as plain keys, which is enough for LayChanges to recognise the list.
    for (const std::string& key : keys)
        if (!key.empty())
            shown_->WriteString(section, key, settings_.ReadString(section, key, std::string()));
}

void TSettingsEdit::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    edited_->WriteString(section, key, value);
}

void TSettingsEdit::WriteInteger(const std::string& section, const std::string& key, std::int32_t value)
{
    edited_->WriteInteger(section, key, value);
}

void TSettingsEdit::WriteBool(const std::string& section, const std::string& key, bool value)
{
    edited_->WriteBool(section, key, value);
}

void TSettingsEdit::WriteNumberedList(const std::string& section, const TStrings& items)
{
    edited_->WriteNumberedList(section, items);
}

// Has to come before Lay to take effect. Section names are matched without regard to case, and the
// first entry for a section wins. The entries stay in force for later calls of Lay.
void TSettingsEdit::KeyList(const std::string& section, TListKey key) { keyed_.push_back({section, std::move(key)}); }

void TSettingsEdit::Lay()
{
    // Must come first, so that the merge works against the latest values and not those read when
    // the dialog opened.
    settings_.TakeInOtherWrites();
    TStrings notLaid;
    LayChanges(settings_, *shown_, *edited_, keyed_, &notLaid);
    SayChangesOfGoneItems(settings_.FileName(), "took these entries out of", notLaid);
    // Edited values carry no mark, so a default once laid is noted as an ordinary value. After 5
    // was changed to 7 and laid, the note says 7, and laying 7 again writes nothing.
    copyInto(*shown_, *edited_);
    // Destroys the previous document: a reference taken from Edited() before this call must be
    // fetched again.
    edited_ = std::make_unique<TBigIniFile>(std::string());
}

bool TSettingsEdit::Write()
{
    // The changes are in the settings document even if the file write then fails; calling Write
    // again lays nothing new but tries the file once more.
    Lay();
    return settings_.UpdateFile();
}
