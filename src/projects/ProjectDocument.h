#pragma once
// The project document: the sections the save and the load own (layout keys, list sections, the
// to-do list, the chapter rows' looks) and the work's folders with their fall-backs.
#include "core/uBigIni.h"
#include "elements/ElementKinds.h"
#include "work/ListSections.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TOpenWork;

// The extension of a work's file.
inline constexpr char kProjectExtension[] = ".quil";

// The settings' default folders (section "Options"), each ending with "/" or empty.
struct TFolderSettings {
    std::string ExportDir;
    std::string DocumentDir;
    std::string BackupDir;
    std::string MediaDir;
    std::string InterchangeDir;
};

// The user's documents ("Personal") and pictures ("My Pictures") folders, ending with "/".
struct TUserFolders {
    std::string Personal;
    std::string MyPictures;
    static TUserFolders ForCurrentUser();
};

// The open work's folders, each ending with "/" (the interchange folder may stay empty).
struct TProjectFolders {
    std::string ProjectFolder;
    std::string BackupDir;
    std::string ExportDir;
    std::string MediaDir;
    std::string InterchangeDir;
};

// Opening: the stored folders with the settings as defaults.
TProjectFolders ReadProjectFolders(const TBigIniFile& ini, const std::string& projectFileName,
                                   const TFolderSettings& settings);
// Opening, later: empty backup, export and media folders go beside the file; those three are
// created with their parents, silently.
void CompleteProjectFolders(TProjectFolders& folders);
// Opening, last: a folder that does not exist becomes the setting's folder when that exists, else
// the user's folder (which then also becomes the setting and is created).
void CheckProjectFolders(TProjectFolders& folders, TFolderSettings& settings, const TUserFolders& user);
// The three steps of opening in order.
TProjectFolders ResolveProjectFolders(const TBigIniFile& ini, const std::string& projectFileName,
                                      TFolderSettings& settings, const TUserFolders& user);
// A new work's folders, from the settings, created; a vanished default backup folder is replaced
// by the user's documents folder + "Backup/".
TProjectFolders NewProjectFolders(const std::string& newFileName, TFolderSettings& settings,
                                  const TUserFolders& user);
void WriteProjectFolders(TBigIniFile& ini, const TProjectFolders& folders);

// Keys of section "Options" that keep the heights of the element pages' preview panels.
inline constexpr std::pair<const char*, TElementKind> kPreviewHeights[] = {
    {"CharacterPreviewHeight", TElementKind::Character},
    {"ItemPreviewHeight", TElementKind::Item},
    {"LocationPreviewHeight", TElementKind::Location},
    {"OrgPreviewHeight", TElementKind::Organization}};

// Layout and state keys of section "Project" (and "Options") with the defaults of the load.
struct TProjectLayout {
    std::int32_t CurrentChapter = -1;
    std::int32_t Column01 = 180;
    std::int32_t Column02 = 95;
    std::int32_t WordGoal = 0;
    std::int32_t PanelWidth = 275;
    std::string LastCTFile;
    std::int32_t PlanHeight = 220;
    std::int32_t NotesHeight = 220;
    std::int32_t ChapterReportHeight = 561;
    std::string SeriesDoc;
    std::string LastSearch;
    std::string LastReplace;
};
TProjectLayout ReadProjectLayout(const TBigIniFile& ini);
// Also writes what only the save records: the work's word count, the day of the month and the
// day's start count. "SeriesDoc" is written only when a series is open (non-empty).
void WriteProjectLayout(TBigIniFile& ini, const TProjectLayout& layout, std::int32_t currentWC,
                        std::int32_t dailyDay, std::int32_t dailyStartCount);

// The to-do list: "Count" and, counted from 0, "ItemChecked" + i and "ItemTitle" + i.
struct TToDoItem {
    bool Checked = false;
    std::string Title;
};
std::vector<TToDoItem> ReadToDoList(const TBigIniFile& ini);
// Erases the section first, so no key of a removed item stays behind.
void WriteToDoList(TBigIniFile& ini, const std::vector<TToDoItem>& items);

// The looks of a chapter's list row, kept in the chapter's own section.
struct TChapterRowLook {
    std::int32_t Flag = -1; // -1 and 0 both mean no flag
    TColor Color = clSilver;
    TColor FGColor = clBlack;
    std::string Face = "default";
};
TChapterRowLook ReadChapterRowLook(const TBigIniFile& ini, const std::string& chapterGUID);
void WriteChapterRowLook(TBigIniFile& ini, const std::string& chapterGUID, const TChapterRowLook& look);
// The looks as the open work holds them: the marker from the chapter's record, the colours and
// face from the chapter store.
TChapterRowLook ChapterRowLookOf(const TOpenWork& work, const std::string& chapterGUID);
