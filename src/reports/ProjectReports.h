#pragma once
// The report pages built over the open work: chapter sizes, synopses, viewpoints, characters,
// elements used in a chapter and the progress summary. Each returns the page's lines.
#include "reports/HtmlReport.h"

class TBigIniFile;
struct TProjectProperties;

// A row of the chapter list as the reports read it.
struct TChapterReportRow {
    std::string Title;     // caption
    std::string WC;        // "W/C" as displayed
    std::string GUID;      // hidden: names the chapter's section
    std::string WordCount; // hidden: plain decimal count
};

// A row of the character list as the reports read it.
struct TCharacterReportRow {
    std::string GUID; // the row's caption
    std::string DisplayName;
    std::string FullName;
    std::string Mentioned; // chapters mentioning it, or "Unused"
    std::string FirstAppears;
    std::string LastAppears;
};

// A row of an in-chapter element list: caption and first sub-item.
struct TElementUsageRow {
    std::string DisplayName;
    std::string Name;
};

enum class TElementUsageKind { Characters, Items, Locations, Organizations };
enum class TSynopsisKind { Long, Short };

// The texts a report is told apart by.
struct TReportTexts {
    std::string Command;  // action name
    std::string Stem;     // temporary file stem
    std::string Caption;  // viewer caption, the subject follows
};

TReportTexts ElementUsageTexts(TElementUsageKind Kind);

TStrings ChapterSizeReport(const std::string& Subject, const std::vector<TChapterReportRow>& Chapters,
                           const TBigIniFile& Ini, const TReportRun& Run);
TStrings SynopsisReport(TSynopsisKind Kind, const std::string& Subject,
                        const std::vector<TChapterReportRow>& Chapters, const TBigIniFile& Ini,
                        const TReportRun& Run);
TStrings PrimaryViewpointReport(const std::string& Subject, const std::vector<TChapterReportRow>& Chapters,
                                const std::vector<TCharacterReportRow>& Characters, const TBigIniFile& Ini,
                                const TReportRun& Run);
// Every character, or (UnusedOnly) those whose "Mentioned" reads "unused" in any letter case.
TStrings CharacterReport(bool UnusedOnly, const std::string& Subject,
                         const std::vector<TCharacterReportRow>& Characters, const TReportRun& Run);
TStrings ElementUsageReport(TElementUsageKind Kind, const std::string& Subject,
                            const std::vector<TElementUsageRow>& Rows, const TReportRun& Run);

// What the progress summary reads besides the chapter rows and their sections.
struct TProgressFacts {
    const TProjectProperties* Properties = nullptr;
    int ProjectStatus = 0; // key "Status" of "Properties"
    int ProjectGoal = 0;   // -1: no goal
    int ProjectWords = 0;
};
TStrings ProgressReport(const TProgressFacts& Facts, const std::vector<TChapterReportRow>& Chapters,
                        const TBigIniFile& Ini, const TReportRun& Run);

// The names shown for the stored numbers.
std::string ChapterStatusName(int Status);
std::string ImportanceName(int Importance);
std::string ProjectStatusName(int Status);

// Where the rating and ISBN lines of the progress summary link to.
inline constexpr char kRatingsSiteURL[] = "https://www.fictionratings.com/";
inline constexpr char kIsbnAgencySiteURL[] = "https://www.isbn-international.org/";
