#pragma once
// The program's settings state, one for the whole program whatever work is open: the settings
// folder's paths, the settings themselves, the settings file as this session holds it, the
// spelling word lists and the quick-correct list.
#include "core/Settings.h"
#include "core/SettingsPaths.h"

#include <memory>
#include <string>
#include <vector>

class TBigIniFile;
class TWordLists;

class TProgramSettings {
public:
    TProgramSettings();
    ~TProgramSettings();
    TProgramSettings(const TProgramSettings&) = delete;
    TProgramSettings& operator=(const TProgramSettings&) = delete;

    TSettingsPaths Paths;
    TSettings Settings;
    // Loaded at start-up; null until then.
    std::unique_ptr<TWordLists> WordLists;
    std::vector<std::string> QuickCorrectList;

    // The settings file of this session, the one way every part of the program reads and writes
    // it: read once (by the start, or by the first use where no start ran) with the cut check's
    // options, so a half line a cut left is never read; kept in memory; written whole, with its
    // marks, by UpdateFile. A command that changes it calls UpdateFile, as the file must hold the
    // change at once. Another reader of the file would see it as the disk holds it, not as the
    // session does.
    TBigIniFile& SettingsIni();
    const TBigIniFile& SettingsIni() const;
    // Reads the settings file again, dropping what the session held (the start, once it has kept
    // what it must of the file).
    void OpenSettingsIni();
    // What the last read of the settings file found and did (core/SettingsRead.h), once: "" after.
    std::string TakeSettingsFound();

private:
    mutable std::unique_ptr<TBigIniFile> settingsIni_;
    std::string found_;
};
