#pragma once
// The settings file as the disk holds it now: what a test reads to see that a command changed the
// settings. The session's own document (TProgramSettings::SettingsIni) would also hold a change
// the command forgot to write.
#include "core/ProgramSettings.h"
#include "core/uBigIni.h"

inline TBigIniFile settingsOnDisk(const TProgramSettings& prefs) { return TBigIniFile(prefs.Paths.SettingsFileName); }
