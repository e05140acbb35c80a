#pragma once
// The program's settings state, one for the whole program whatever work is open: the settings
// folder's paths, the settings themselves, the spelling word lists and the quick-correct list.
#include "core/Settings.h"
#include "core/SettingsPaths.h"

#include <memory>
#include <string>
#include <vector>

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
};
