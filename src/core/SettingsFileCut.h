#pragma once
// A settings file cut short (a full disk, an interrupted copy) is read as far as it goes, and the
// program's next write of its settings replaces it: what stood after the cut (the writer's macros,
// themes, tag cloud) would be gone. Such a file is kept as it was beside the settings first.
#include <string>

// True when the settings file exists, holds something and does not read whole: it ends inside a
// line, or, written by the program (it holds the key every save of the settings writes first),
// without the empty line every write ends with.
bool SettingsFileCutShort(const std::string& fileName);

// What became of a settings file that does not read whole.
struct TCutSettingsCopy {
    // Where it is kept as it was: "<name> - Cut Short.<ext>" beside it ("" when it reads whole or
    // could not be kept).
    std::string Kept;
    // An earlier start kept these same bytes already (and said so then).
    bool Earlier = false;
    // Why it could not be kept.
    std::string Why;
};

// Keeps the settings file beside it when it does not read whole; a file that reads whole is left
// alone. The kept copy is never replaced by a later one: another cut file goes under " 2", " 3" ….
TCutSettingsCopy KeepCutSettingsFile(const std::string& fileName);

// The message for the writer ("" when there is nothing new to say).
std::string CutSettingsText(const std::string& fileName, const TCutSettingsCopy& copy);
