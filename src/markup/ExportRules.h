#pragma once
#include "markup/ExportFrame.h"
// What every whole-work export shares: which chapters it takes, the tag filter and the stamps it
// leaves in each chapter it writes out.
#include <string>

class TBigIniFile;

namespace markup {


// The inclusion rule of the whole-work exports: the chapter's own export mark (or
// includeExcluded), "ExportWhen_All" or the export's own flag, and the tag filter when a list is
// given. An empty ownFlag means the export has no flag of its own.
bool IncludedInExport(const TBigIniFile& doc, const std::string& guid, bool includeExcluded,
                      const std::string& ownFlag, const std::string& tagList, int tagMode);

} // namespace markup
