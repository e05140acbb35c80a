#pragma once
// A chapter's record in the project document: the section named by its GUID (one key per
// property), and the numbered lists GUID + "_Content", "_Notes" and "_Plan".
#include "platform/TColor.h"

#include <array>
#include <string>
#include <vector>

class TBigIniFile;

namespace chapterkeys {
inline constexpr char Title[] = "Title";
inline constexpr char Summary[] = "Summary";
inline constexpr char SubTitle[] = "SubTitle";
inline constexpr char Description[] = "Description";
inline constexpr char Tags[] = "Tags";
inline constexpr char Status[] = "Status";
inline constexpr char ViewPoint[] = "ViewPoint";
inline constexpr char CurrentPos[] = "CurrentPos";
inline constexpr char Zoom[] = "Zoom";
inline constexpr char WordGoal[] = "WordGoal";
inline constexpr char GoalGoal[] = "Goal_Goal";
inline constexpr char GoalConflict[] = "Goal_Conflict";
inline constexpr char GoalOutcome[] = "Goal_Outcome";
inline constexpr char ChapterStart[] = "Chapter_Start";
inline constexpr char ChapterEnds[] = "Chapter_Ends";
inline constexpr char ChapterTimeStart[] = "Chapter_TimeStart";
inline constexpr char ChapterTimeEnds[] = "Chapter_TimeEnds";
inline constexpr char LastAuthor[] = "LastAuthor";
inline constexpr char FirstAuthor[] = "FirstAuthor";
inline constexpr char Arc[] = "Arc";
inline constexpr char Act[] = "Act";
inline constexpr char Importance[] = "Importance";
inline constexpr char OutWith[] = "OutWith";
inline constexpr char OutWithEditor[] = "OutWithEditor";
inline constexpr char Posted[] = "Posted";
inline constexpr char DisIncluded[] = "DisIncluded";
inline constexpr char ExportChapter[] = "ExportChapter";
inline constexpr char ExportWhenCTFSingle[] = "ExportWhen_CTFSingle";
inline constexpr char ChapterTheme[] = "Chapter_Theme";
inline constexpr char VersionHeight[] = "VersionHeight";
inline constexpr char SceneSelectorHeight[] = "SceneSelector_Height";
inline constexpr char ViewContext[] = "ViewContext";
inline constexpr char ContextPage[] = "ContextPage";
inline constexpr char DateCreated[] = "DateCreated";
inline constexpr char TimeCreated[] = "TimeCreated";
inline constexpr char DateUpdated[] = "DateUpdated";
inline constexpr char TimeUpdated[] = "TimeUpdated";
inline constexpr char DateLastExported[] = "DateLastExported";
inline constexpr char TimeLastExported[] = "TimeLastExported";
inline constexpr char ExportCount[] = "ExportCount";
inline constexpr char Flag[] = "Flag";
inline constexpr char Color[] = "Color";
inline constexpr char FGColor[] = "FGColor";
inline constexpr char Face[] = "Face";
inline constexpr char PlanGUID[] = "PlanGUID";

// In the order of the "Export Only When" list.
inline constexpr std::array<const char*, 10> ExportWhen = {
    "ExportWhen_All",        "ExportWhen_TextSingle", "ExportWhen_TextMultiple", "ExportWhen_HTMLSingle",
    "ExportWhen_HTMLMultiple", "ExportWhen_EPub",     "ExportWhen_Mobi",         "ExportWhen_AZW3",
    "ExportWhen_CTDSingle",  "ExportWhen_PDF"};
// In the order of the "Export Options" list.
inline constexpr std::array<const char*, 4> ExportOptions = {"Export_WriteHeader", "Export_WriteBreak",
                                                             "Export_ForceRaw", "Export_DisableZiza"};
inline constexpr char DefaultDateLastExported[] = "01/01/1900";
inline constexpr char DefaultTimeLastExported[] = "00:00";
inline constexpr int DefaultSceneSelectorHeight = 120;
} // namespace chapterkeys

constexpr int ChapterFootnoteCount = 20;
constexpr int ChapterRatingCount = 5;

// "Footnote0" .. "Footnote19" (footnote n is stored under n - 1), "Rating01" .. "Rating05".
std::string FootnoteKey(int index);
std::string RatingKey(int index);

std::string ChapterContentSection(const std::string& guid);
std::string ChapterNotesSection(const std::string& guid);
std::string ChapterPlanSection(const std::string& guid);
std::string ChapterVersionsSection(const std::string& guid);

// "Chapter 0" + n below 10, else "Chapter " + n.
std::string DefaultChapterTitle(int chapterCount);

// Zoom text: the factor as decimal text ("1" is 100 %); "0.0" (the default) means the default zoom.
std::string ZoomToText(double factor);
// "0.0", zero and negative values give `defaultZoom`; text that is no number gives 1.0.
double ZoomFromText(const std::string& text, double defaultZoom);

// Date and time texts stamped into records, formed by the caller from the clock.
struct TStampTexts {
    std::string Date;
    std::string Time;
};

// Every property of a chapter as its record stores it.
struct TChapterRecord {
    std::string Title;
    std::string Summary;
    std::string SubTitle;
    std::string Description; // lines joined with CR LF
    std::string Tags;
    int Status = 0;
    std::string ViewPoint;
    int CurrentPos = 0;
    double Zoom = 0.0; // 0: the default zoom
    int WordGoal = 0;
    std::string GoalGoal, GoalConflict, GoalOutcome;
    std::string ChapterStart, ChapterEnds;         // date texts
    std::string ChapterTimeStart, ChapterTimeEnds; // time texts
    std::array<int, ChapterRatingCount> Ratings{};
    std::string LastAuthor;
    std::string FirstAuthor;
    std::string Arc;
    int Act = 0;
    int Importance = 0;
    std::string OutWith;
    bool OutWithEditor = false;
    bool Posted = false;
    bool DisIncluded = false;
    bool ExportChapter = true;
    std::array<bool, 10> ExportWhen{true, false, false, false, false, false, false, false, false, false};
    bool ExportWhenCTFSingle = true;
    std::array<bool, 4> ExportOptions{true, true, false, false};
    std::string ChapterTheme;
    int VersionHeight = 0;
    int SceneSelectorHeight = chapterkeys::DefaultSceneSelectorHeight;
    bool ViewContext = false;
    int ContextPage = 0;
    std::string DateCreated, TimeCreated;
    std::string DateUpdated, TimeUpdated;
    std::string DateLastExported = chapterkeys::DefaultDateLastExported;
    std::string TimeLastExported = chapterkeys::DefaultTimeLastExported;
    int ExportCount = 0;
    std::array<std::string, ChapterFootnoteCount> Footnotes;
    int Flag = -1;
    TColor Color = clSilver;
    TColor FGColor = clBlack;
    std::string Face = "default";
    std::vector<std::string> Notes;
    std::vector<std::string> Plan;
    std::string PlanGUID;
};

// The record with every missing key at its default. `chapterCount` gives the default title,
// `now` the default story dates and stamps, `versionHeight` the default version-list height.
TChapterRecord ReadChapterRecord(const TBigIniFile& doc, const std::string& guid, int chapterCount,
                                 const TStampTexts& now, int versionHeight);
// The chapter's text lines as stored.
std::vector<std::string> ReadChapterContent(const TBigIniFile& doc, const std::string& guid);
// A chapter marked posted or out with the editor: the editor shows it read-only, and no command
// changes its text.
bool ChapterIsReadOnly(const TBigIniFile& doc, const std::string& guid);
