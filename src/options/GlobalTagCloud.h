#pragma once
// The global tag cloud: every tag used in any work, gathered into the settings file.
#include <string>
#include <vector>

#include "work/ChapterRows.h"

class TOpenWork;
class TProgramSettings;
using TStrings = std::vector<std::string>;

// The cloud after a gathering: the stored entries first, then new chapter tags in chapter order,
// then new project tags; everything trimmed and upper-cased, each tag once. Nothing is removed.
TStrings GatherTagCloud(const TStrings& cloud, const std::vector<std::string>& chapterTags,
                        const std::string& projectTags);

// Gathers the open work's project and chapter tags into "GlobalTagCloud" and its ".tagCloud"
// text copy, while the GatherTags setting is on. Rows are the work's chapter rows.
void BuildGlobalTagCloud(TProgramSettings& Prefs, const TOpenWork& Work, const TChapterRows& Rows);
