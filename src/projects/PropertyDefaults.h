#pragma once
// The settings values a work's properties fall back on.
#include "work/ProjectProperties.h"

struct TSettings;

TPropertyDefaults PropertyDefaultsFrom(const TSettings& settings, const std::string& userName,
                                       const std::string& machineName);
