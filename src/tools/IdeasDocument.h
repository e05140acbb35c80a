#pragma once
// The ideas document: one section per idea (keyed by its GUID), the "Contents" list of GUIDs in
// display order, and the ideas window's column widths in "Options".
#include <cstdint>
#include <string>
#include <vector>

class TBigIniFile;
using TStrings = std::vector<std::string>;

// One idea as the editor reads and writes it; dates are short-date texts.
struct TIdea {
    bool IdeaComplete = false;
    std::string Status = "Idea";
    std::string DateLive;
    std::string Created;
    std::string Title = "Untitled";
    std::string Summary;
    std::string Category;
    std::string SubCategory;
    std::string Tags;
    std::string RelatedURL = "http://";
    std::string Topic;
    std::string Series;
    std::string AssociatedFile;
    std::string ForeColor = "clBlack";
    std::string BackColor = "clWindow";
    std::int32_t SeriesIndex = 0;
    std::string RelatedFandom;
    TStrings Notes;
    TStrings Plot;
    std::string Completed;
    std::string Author;
};

// One row of the ideas list, with the list's own defaults.
struct TIdeaRow {
    bool Checked = false;
    std::string Status = "Incomplete";
    std::string DateLive;
    std::string Title = "Untitled";
    std::string Summary;
    std::string Category;
    std::string SubCategory;
    std::string Tags;
    std::string RelatedFandom;
    std::string GUID;
    std::string ForeColor = "clBlack";
    std::string BackColor = "clWindow";
};

inline constexpr int kIdeaColumns = 9;
inline constexpr int kIdeaGuidColumn = 8;

// The idea's section with the editor's defaults for missing keys.
TIdea ReadIdea(TBigIniFile& doc, const std::string& guid);
// Every key of the idea's section in the editor's order; the caller flushes.
void WriteIdea(TBigIniFile& doc, const std::string& guid, const TIdea& idea);
// The list row an idea gives.
TIdeaRow IdeaRowOf(const TIdea& idea, const std::string& guid);

// The rows of the ideas in "Contents" order; a GUID without a section gives a default row.
std::vector<TIdeaRow> ReadIdeaRows(const TBigIniFile& doc);
// Image of a status text: "Idea" 0, "Working" 1, "Complete" 2, anything else 0.
int IdeaStatusImage(const std::string& status);

// A missing document is created holding [Header] "CreatedOn"; true when it exists afterwards.
bool CreateIdeasFileIfMissing(const std::string& fileName);

// Column widths: a missing width keeps the current one, a stored 0 becomes 150.
std::vector<std::int32_t> ReadIdeaColumnWidths(const TBigIniFile& doc, const std::vector<std::int32_t>& current);

// Copies the document into the backup folder under its own name, keeping the copy before it as
// "<name>.last.qliDOC". Each copy replaces an older file only once it is whole. False when a copy
// could not be made, with `why` (when given) saying what failed, or when the document is its own
// backup copy.
bool RefreshIdeasBackupCopy(const std::string& fileName, const std::string& backupDir, std::string* why = nullptr);

// The stored text of an empty date field (the zero date, 30 December 1899).
std::string ZeroDateText();
