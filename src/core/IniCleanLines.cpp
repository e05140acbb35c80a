#include "core/IniCleanLines.h"

#include "core/IncomingText.h"
#include "core/IniHeading.h"
#include "core/IniText.h"
#include "core/uBigIni.h"

#include <algorithm>
#include <unordered_set>

namespace {

std::string cleanName(const std::string& name)
{
    std::string clean = DropControlCharacters(name);
    std::erase_if(clean, [](char c) { return c == '\n' || c == '\r'; });
    return clean;
}

// The line "key=value" as the document writes it reads back as that key and value; a line that
// names a section reads as a heading, and every key line after it moves into that section.
bool readsBackAsKeyLine(const std::string& key, const std::string& value)
{
    return !ini::IsSectionHeading(key + "=" + ini::EncodeLineBreaks(value));
}

} // namespace

TIniControlsDropped DropIniControlCharacters(TBigIniFile& doc, const std::vector<std::string>* sections, bool names)
{
    TIniControlsDropped dropped;
    TStrings all;
    if (!sections)
        doc.ReadSections(all);
    std::unordered_set<std::string> seenSections;
    for (std::string section : sections ? *sections : all) {
        if (!seenSections.insert(ini::FoldCase(section)).second)
            continue;
        bool changed = false;
        if (names) {
            if (const std::string clean = cleanName(section); clean != section) {
                dropped.Found = true;
                // A heading always reads back as its name; another section of that name does not
                // make two of one.
                if (doc.RenameSection(section, clean)) {
                    section = clean;
                    changed = true;
                } else {
                    ++dropped.Kept;
                }
            }
        }
        TStrings keys;
        doc.ReadSection(section, keys);
        std::unordered_set<std::string> seenKeys;
        for (const std::string& key : keys) {
            // Only the first line of a key is read by it; a line without "=" gives "" and no value.
            if (!seenKeys.insert(ini::FoldCase(key)).second)
                continue;
            const std::string value = doc.ReadString(section, key, std::string());
            const std::string cleanValue = DropControlCharacters(value);
            std::string now = key;
            if (names) {
                if (const std::string cleanKey = cleanName(key); cleanKey != key) {
                    dropped.Found = true;
                    if (readsBackAsKeyLine(cleanKey, cleanValue) && doc.RenameKey(section, key, cleanKey)) {
                        now = cleanKey;
                        changed = true;
                    } else {
                        ++dropped.Kept;
                    }
                }
            }
            if (cleanValue == value)
                continue;
            dropped.Found = true;
            if (readsBackAsKeyLine(now, cleanValue)) {
                doc.WriteString(section, now, cleanValue);
                changed = true;
            } else {
                ++dropped.Kept;
            }
        }
        if (changed)
            dropped.Sections.push_back(section);
    }
    return dropped;
}

std::string ControlsKeptNote(const TIniControlsDropped& dropped)
{
    if (dropped.Kept == 0)
        return {};
    return dropped.Kept == 1
               ? "One line keeps its control characters: without them it would read as another line (the name of a "
                 "section, or another key)."
               : std::to_string(dropped.Kept) +
                     " lines keep their control characters: without them they would read as other lines (the names "
                     "of sections, or other keys).";
}
