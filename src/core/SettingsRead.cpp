#include "core/SettingsRead.h"

#include "core/IniCleanLines.h"
#include "core/IniReadAround.h"
#include "core/SettingsFileCut.h"
#include "core/uBigIni.h"
#include "platform/Str.h"

#include <QFileInfo>

TSettingsRead ReadSettingsDocument(const std::string& fileName, TBigIniFile::TReadOptionsFor readOptions)
{
    TSettingsRead read;
    read.Doc = TBigIniFile::OpenShared(fileName, std::move(readOptions));
    TBigIniFile& doc = *read.Doc;
    if (doc.ReadFailed())
        return read;
    // What the read cleans and settles is no change of the writer's: a later write lays it only where
    // the file still holds what was read, so that another copy's write of it meanwhile stands.
    const TBigIniFile::TSettling settling(doc);
    // Kept before the session changes anything: every write of the session writes it clean.
    if (QFileInfo::exists(Q(fileName))) {
        const std::uint64_t before = doc.Revision();
        const TIniControlsDropped dropped = DropIniControlCharacters(doc, nullptr, true);
        // Said where the session holds the file otherwise than found; a line that keeps them (see
        // DropIniControlCharacters) is written as found, and said with the others.
        if (doc.Revision() != before) {
            const TKeptAsFound kept = KeepFileAsFound(fileName, "With Control Characters");
            read.Found = "Control characters, which are no text, were dropped from the settings. ";
            read.Found += kept.Copy.empty() ? "A copy of the file as it was could not be kept: " + kept.Why
                                            : "The file as it was is kept as " + kept.Copy;
            if (const std::string note = ControlsKeptNote(dropped); !note.empty())
                read.Found += "\n" + note;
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
            note = RepeatedSectionsNote(doc.RepeatedSections(), KeepFileAsFound(fileName, "Repeated Sections"));
    }
    SettleListCounts(doc, past);
    if (!note.empty())
        read.Found += (read.Found.empty() ? "" : "\n") + note;
    return read;
}
