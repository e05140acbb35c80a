#pragma once
// The export options a new work has, for the benchmarks of the converters.
#include "core/Settings.h"
#include "core/uBigIni.h"
#include "projects/PropertyDefaults.h"
#include "work/ProjectProperties.h"

#include <string>

inline TProjectProperties BenchExportOptions()
{
    TBigIniFile empty{std::string()};
    TProjectProperties props;
    LoadProjectProperties(&empty, "work.quil", PropertyDefaultsFrom(DefaultSettings(TSettingsContext{}), "", ""),
                          props, [](const std::string&) {});
    return props;
}
