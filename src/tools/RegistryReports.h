#pragma once
// The works registry's status reports: HTML tables of the works and the stage each project
// file records.
#include <cstdint>
#include <string>
#include <vector>

using TStrings = std::vector<std::string>;

enum class TRegistryReport { WorkStatus, Completed, Discontinued };

// A work as a report lists it.
struct TReportWork {
    std::string Title;
    std::string Author;
    std::int32_t Status = 0;
};

// The name of a stage number ("Overview" .. "Discontinued", "Unknown" for any other value).
std::string WorkStageName(std::int32_t status);
// [Properties] "Status" of a project file; 0 when the file or the key is missing.
std::int32_t ReadWorkStage(const std::string& projectFileName);

// The report's lines; empty when the report lists only some works and none qualifies.
TStrings BuildRegistryReport(TRegistryReport kind, const std::vector<TReportWork>& works);
// The viewer's caption of a report.
std::string RegistryReportCaption(TRegistryReport kind);
// The warning shown when a report has no works to list.
std::string RegistryReportEmptyMessage(TRegistryReport kind);
