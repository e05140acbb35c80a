#include "core/ProgramSettings.h"

#include "core/WordLists.h"

TProgramSettings::TProgramSettings() = default;
TProgramSettings::~TProgramSettings() = default;
