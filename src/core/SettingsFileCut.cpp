#include "core/SettingsFileCut.h"

#include "core/FileRoutines.h"
#include "core/SettingKeys.h"
#include "core/uBigIni.h"
#include "platform/Str.h"

#include <QFileInfo>

bool SettingsFileCutShort(const std::string& fileName)
{
    const QFileInfo file(Q(fileName));
    if (!file.isFile() || file.size() == 0)
        return false;
    if (!IniFileEndsWithLineBreak(fileName))
        return true;
    if (IniFileEndsWhole(fileName))
        return false;
    // A file written by hand may end with one line break; one the program wrote never does.
    const TBigIniFile doc(fileName);
    const std::string absent = "\x01";
    return doc.ReadString(settingkeys::LastSeries.Section, settingkeys::LastSeries.Key, absent) != absent;
}

TCutSettingsCopy KeepCutSettingsFile(const std::string& fileName)
{
    TCutSettingsCopy copy;
    if (!SettingsFileCutShort(fileName))
        return copy;
    const std::string kept = KeptCopyName(fileName, "Cut Short", fileName);
    if (QFileInfo::exists(Q(kept))) {
        copy.Kept = kept;
        copy.Earlier = true;
    } else if (CopyFileKeepTime(fileName, kept, &copy.Why)) {
        copy.Kept = kept;
    } else if (copy.Why.empty()) {
        copy.Why = "The copy " + kept + " could not be written.";
    }
    return copy;
}

std::string CutSettingsText(const std::string& fileName, const TCutSettingsCopy& copy)
{
    if (copy.Earlier || (copy.Kept.empty() && copy.Why.empty()))
        return {};
    const std::string what = fileName +
                             "\n\nThe settings file appears to be cut short. Its settings are read as far as it goes, "
                             "and the program writes its own over it when it closes.";
    if (!copy.Kept.empty())
        return what + "\nIt is kept as it was, with everything after the cut, in:\n" + copy.Kept;
    return what + "\nIt could not be kept as it was: " + copy.Why +
           "\nCopy it elsewhere before the program closes.";
}
