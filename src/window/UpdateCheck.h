#pragma once
// The start-up check of the program's own version, reported in the main window's status bar.
#include "core/UpdateDescription.h"

#include <string>

class TMainStatus;

// The start-up check of the program's own version: status panel 5 shows "Local Version: " and the
// version, or "New Version: " and the published one; with InformOnUpdate the user is offered the
// download page. Quiet when the address is empty, the download failed or a version is malformed.
void CheckForUpdate(const std::string& ProductName, const TUpdateCheckSettings& settings, TMainStatus& status);
// The same check for a given local version.
void CheckForUpdateAgainst(const std::string& LocalVersion, const std::string& ProductName,
                           const TUpdateCheckSettings& settings, TMainStatus& status);
