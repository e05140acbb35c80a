#pragma once
// The settings file at the two ends of a session: the start keeps what it must (a cut file, the
// copies of earlier starts), reads the session's settings document (TProgramSettings::SettingsIni)
// and every setting from it; the close refreshes the ".bak" copy before anything of it writes the
// file, then writes every setting back through that document.
#include "core/ProgramSettings.h"
#include "core/Settings.h"
#include "core/SettingsFileCut.h"
#include "core/SettingsPaths.h"

#include <string>

struct TSettingsStart {
    // There was no settings file: the program's first run.
    bool FirstRun = false;
    // What became of a settings file that does not read whole (its WholeCopy named when it is said).
    TCutSettingsCopy Cut;
    // "" or why a copy of the settings could not be made (the older copy is then kept).
    std::string CopiesFailed;
    // What the read of a file that reads whole found and did (sections named twice, lists counted
    // past their items, control characters dropped; core/SettingsRead.h), for the writer; "" when
    // nothing.
    std::string Found;
};

// Keeps a cut settings file beside it, turns the copies of the earlier starts (the settings file
// as it was at the previous start becomes ".bak", the one before ".last.bak"), and reads every
// setting into the program's settings over their defaults.
TSettingsStart StartSettings(TProgramSettings& program, const TSettingsContext& context);

// The close's copy before it writes: the settings file as the session leaves it becomes ".bak".
// "" or what failed (the older copy is then kept).
std::string RefreshSettingsBackup(const TSettingsPaths& paths);

// Writes every setting into the session's settings document and the document to its file; "" or
// what failed (the file then keeps what it held). A setting this session did not change takes first
// what another running copy of the program wrote of it (TakeInSettings).
std::string WriteSettingsFile(TProgramSettings& program);
