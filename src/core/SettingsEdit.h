#pragma once
// What a dialog changes in the settings, and only that, written to the settings file. A dialog shows
// values it read, the writer changes some, and OK writes them back: another running copy of the
// program may have written the file meanwhile, and a value the writer left as shown is not the
// writer's to write. So the dialog notes what it showed and what it ends with, each written as the
// settings file holds them, and only the difference is laid onto the settings as they are now: a key
// whose value the writer changed is written; a numbered list the writer changed gets the entries the
// writer put in, took out or moved (LayListChanges); nothing the writer left alone is written, and
// nothing is erased.
#include "core/ListChanges.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TBigIniFile;

// Lays onto `target` what differs between `shown` and `edited` (documents of no file, written by one
// routine): each key `edited` holds with another value than `shown` (or that `shown` lacks), and
// each numbered list (a section holding "Count") whose items differ, by its entries; a key `shown`
// notes as not held by the settings, left as shown, only while `target` lacks it. What `edited`
// lacks stays as `target` has it.
// A list of one entry a key among them (`Keys`: the section and its entries' key) takes the writer's
// change by its keys (LayKeyedListChanges), and a change of an entry the target no longer holds goes
// into `notLaid` instead.
struct TKeyedList {
    std::string Section;
    TListKey Key;
};
void LayChanges(TBigIniFile& target, const TBigIniFile& shown, const TBigIniFile& edited,
                const std::vector<TKeyedList>& keyed = {}, TStrings* notLaid = nullptr);

class TSettingsEdit {
public:
    // `settings`: the session's shared settings document, which outlives the edit.
    explicit TSettingsEdit(TBigIniFile& settings);
    ~TSettingsEdit();
    TSettingsEdit(const TSettingsEdit&) = delete;
    TSettingsEdit& operator=(const TSettingsEdit&) = delete;

    // What the dialog showed and what it ends with. A dialog whose values come from elsewhere than the
    // settings writes both through the routine its OK writes with.
    TBigIniFile& Shown() { return *shown_; }
    TBigIniFile& Edited() { return *edited_; }

    // Reads of the settings that note what the dialog shows. Of a key the settings do not hold the
    // dialog shows a default: its OK writes that, as the writer left it, while the settings still
    // lack the key (what another copy wrote of it meanwhile stays).
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def);
    std::int32_t ReadInteger(const std::string& section, const std::string& key, std::int32_t def);
    bool ReadBool(const std::string& section, const std::string& key, bool def);
    void ReadNumberedList(const std::string& section, TStrings& items);
    // Notes as shown what a dialog shows, written into `rendered` as its OK writes it: of each key,
    // the value shown (a key the settings do not hold as the reads above say); of each numbered
    // list, the list as the settings hold it (what the dialog leaves out of it, such as blank
    // entries, goes by its OK).
    void NoteShown(const TBigIniFile& rendered);

    // Notes the section as the settings hold it now as shown, each key as stored (a numbered list as
    // the list): what a dialog shows of it that it writes back by the routine it was written with, so
    // that a value the dialog corrects goes with its OK.
    void NoteSectionShown(const std::string& section);

    // What the dialog ends with.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
    void WriteBool(const std::string& section, const std::string& key, bool value);
    void WriteNumberedList(const std::string& section, const TStrings& items);

    // The numbered list of the section holds one entry a key: the writer's change of it is laid by
    // its keys, and a change of an entry another copy took out meanwhile is not written but said.
    void KeyList(const std::string& section, TListKey key);

    // Lays what the writer changed onto the settings as they are now (what another copy wrote taken
    // in first); from then on the dialog shows what it wrote. Lay leaves the file to a later write of
    // the caller's; Write writes it (the result of UpdateFile).
    void Lay();
    bool Write();

private:
    TBigIniFile& settings_;
    std::unique_ptr<TBigIniFile> shown_;
    std::unique_ptr<TBigIniFile> edited_;
    std::vector<TKeyedList> keyed_;
};
