#include "core/SettingsRead.h"

#include "core/FileRoutines.h"
#include "core/IncomingText.h"
#include "core/IniReadAround.h"
#include "core/SettingsFileCut.h"
#include "core/uBigIni.h"
#include "platform/Str.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// A name holds no control character and no line break.
std::string cleanName(const std::string& name)
{
    std::string clean = DropControlCharacters(name);
    std::erase_if(clean, [](char c) { return c == '\n' || c == '\r'; });
    return clean;
}

// Drops the control characters of the document, names and values; false when there were none.
// A name whose clean form another section or key already has keeps its own, unread by that name.
bool dropControlCharacters(TBigIniFile& doc)
{
    bool any = false;
    TStrings sections;
    doc.ReadSections(sections);
    for (std::string section : sections) {
        if (const std::string clean = cleanName(section); clean != section) {
            any = true;
            if (doc.RenameSection(section, clean))
                section = clean;
        }
        TStrings keys;
        doc.ReadSection(section, keys);
        for (std::string key : keys) {
            if (const std::string clean = cleanName(key); clean != key) {
                any = true;
                if (doc.RenameKey(section, key, clean))
                    key = clean;
            }
            const std::string value = doc.ReadString(section, key, std::string());
            if (std::string clean = DropControlCharacters(value); clean != value) {
                any = true;
                doc.WriteString(section, key, clean);
            }
        }
    }
    return any;
}

} // namespace

TSettingsRead ReadSettingsDocument(const std::string& fileName, TBigIniFile::TReadOptionsFor readOptions)
{
    TSettingsRead read;
    read.Doc = TBigIniFile::OpenShared(fileName, std::move(readOptions));
    TBigIniFile& doc = *read.Doc;
    if (doc.ReadFailed())
        return read;
    // Kept before the session changes anything: every write of the session writes it clean.
    std::string kept;
    std::string keptWhy;
    if (QFileInfo::exists(Q(fileName))) {
        const std::uint64_t before = doc.Revision();
        if (dropControlCharacters(doc) || doc.Revision() != before) {
            kept = KeptCopyName(fileName, "With Control Characters", fileName);
            if (!QFileInfo::exists(Q(kept)) && !CopyFileKeepTime(fileName, kept, &keptWhy))
                kept.clear();
            read.Found = "Control characters, which are no text, were dropped from the settings. ";
            read.Found += kept.empty() ? "A copy of the file as it was could not be kept: " + keptWhy
                                       : "The file as it was is kept as " + kept;
        }
    }
    // Each list is counted as the items it holds from now on. A list a cut ends inside lost its
    // items to the cut, which the start keeps and says; only a file that reads whole has damaged
    // counts of its own to say.
    std::vector<TListPastItems> past;
    std::string note;
    if (!SettingsFileCutShort(fileName)) {
        note = ReadAroundNote(doc, &past);
    } else {
        past = ListsPastTheirItems(doc);
        if (!doc.RepeatedSections().empty())
            note = RepeatedSectionsNote(doc.RepeatedSections(), KeepRepeatedSectionsAsFound(fileName));
    }
    SettleListCounts(doc, past);
    if (!note.empty())
        read.Found += (read.Found.empty() ? "" : "\n") + note;
    return read;
}
