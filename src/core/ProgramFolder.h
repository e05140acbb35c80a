#pragma once
// The program's data folder: sounds, help pages, the first-run word lists and the example work.
#include <string>

// The data folder with a trailing "/". Found once: "data" beside the running program (the build
// tree and a portable copy), else the installed share folder, else the source tree's
// resources/data. Empty when none of them exists.
std::string ProgramDataDir();
// Makes `folder` the data folder from now on (tests, a command-line override); an empty text
// returns to the lookup.
void SetProgramDataDir(const std::string& folder);

// The lookup itself: the first of the candidates that is an existing folder, with a trailing "/";
// empty when none is.
std::string FindProgramDataDir(const std::string& programDir, const std::string& installedDir,
                               const std::string& sourceDir);

// Files and folders of the data folder, each a full path.
std::string ProgramSoundsDir();  // "Sounds/"
std::string ProgramHelpDir();    // "Help/"
std::string ProgramHelpImageDir(); // "Help/img/"
// A file of the data folder by its name.
std::string ProgramDataFile(const std::string& name);
