#include "core/SettingsSession.h"

#include "core/FileRoutines.h"
#include "core/uBigIni.h"
#include "platform/Str.h"

#include <QFileInfo>

namespace {

bool exists(const std::string& path) { return QFileInfo::exists(Q(path)); }

bool readsWhole(const std::string& fileName)
{
    return QFileInfo(Q(fileName)).size() > 0 && !SettingsFileCutShort(fileName);
}

// A copy that does not read whole never turns a whole one out: while a cut file is in use, the
// copy of the start before its cut stays in ".last.bak". Each copy replaces the older one only
// once it is whole; "" or what failed.
std::string rotateSettingsCopies(const TSettingsPaths& paths)
{
    const std::string bak = paths.SettingsBackupFileName();
    const std::string last = paths.SettingsLastBackupFileName();
    std::string why;
    if (exists(bak) && (readsWhole(bak) || !readsWhole(last)) && !CopyFileKeepTime(bak, last, &why))
        return why;
    CopyFileKeepTime(paths.SettingsFileName, bak, &why);
    return why;
}

} // namespace

TSettingsStart StartSettings(TProgramSettings& program, const TSettingsContext& context)
{
    const TSettingsPaths& paths = program.Paths;
    TSettingsStart start;
    // Kept before anything copies or reads it: the close writes the program's settings over it.
    start.Cut = KeepCutSettingsFile(paths.SettingsFileName);
    start.FirstRun = !exists(paths.SettingsFileName);
    if (!start.FirstRun)
        start.CopiesFailed = rotateSettingsCopies(paths);
    const std::string last = paths.SettingsLastBackupFileName();
    if ((!start.Cut.Kept.empty() || !start.Cut.Why.empty()) && readsWhole(last))
        start.Cut.WholeCopy = last;

    program.OpenSettingsIni();
    start.Found = program.TakeSettingsFound();
    program.Settings = DefaultSettings(context);
    LoadSettings(program.SettingsIni(), program.Settings, context);
    program.AsRead = TProgramSettings::TAsRead{program.Settings, context};
    return start;
}

std::string RefreshSettingsBackup(const TSettingsPaths& paths)
{
    std::string why;
    if (exists(paths.SettingsFileName))
        CopyFileKeepTime(paths.SettingsFileName, paths.SettingsBackupFileName(), &why);
    return why;
}

std::string WriteSettingsFile(TProgramSettings& program)
{
    TBigIniFile& ini = program.SettingsIni();
    // Another running copy's changes stay where this session made none.
    if (program.AsRead)
        TakeInSettings(program.Settings, program.AsRead->Settings, ini, program.AsRead->Context);
    if (SaveSettings(ini, program.Settings, program.AsRead ? &program.AsRead->Settings : nullptr))
        return {};
    return ini.LastError().empty() ? "The settings could not be written to " + ini.FileName() : ini.LastError();
}
