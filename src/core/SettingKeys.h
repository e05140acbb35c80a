/*
 * Ties each stored setting to its place in the file and its fallback value, as compile-time
 * constants that hold no current values. Single settings are one struct each, typed by the kind of
 * value. The export texts are instead reached by two enum values, a part and a format, which index
 * parallel arrays for the pieces of the key and for the default. The order of those enums and
 * arrays must therefore stay in step. A text default may be incomplete by itself: its Base names
 * what the reading code has to put in front.
 */
#pragma once
// Every key of the settings file that start-up reads and shut-down writes: section, key and
// default in one constant, used for both reading and writing.
#include "platform/TColor.h"

#include <array>
#include <cstdint>

// Section and Key are plain pointers, here to literals that live as long as the program, so copies
// of the struct stay valid. Changing a Key or Section makes values already stored under the old
// one go unfound, and the Default applies again.
struct TBoolSetting {
    const char* Section;
    const char* Key;
    bool Default;
};

// The fixed 32-bit width holds defaults such as 300000, which would not fit in 16 bits.
struct TIntSetting {
    const char* Section;
    const char* Key;
    std::int32_t Default;
};

struct TColorSetting {
    const char* Section;
    const char* Key;
    TColor Default;
};

// What a text default is put behind: most defaults are plain texts, folder and file defaults
// depend on where the program and the user's folders are.
enum class TDefaultBase { None, ProgramDir, SettingsDir, DocumentsDir, PicturesDir, CurrentDir, UserName };

// The last two members have initializers, so a plain text needs just three values. They are filled
// by position: to give WrittenKey, an entry must state Base first, as Email does.
struct TTextSetting {
    const char* Section;
    const char* Key;
    const char* Default;
    TDefaultBase Base = TDefaultBase::None; // the default is Base's value followed by Default
    const char* WrittenKey = nullptr;       // the spelling shut-down writes, when it differs
};

namespace settingkeys {

// Being inline, these constants are one object for the whole program, however many sources include
// the header.
inline constexpr const char* kOptions = "Options";
// None of the single settings uses this section; it belongs to the keys put together from
// kExportPartKeys and kExportFormatNames.
inline constexpr const char* kExport = "Export";
inline constexpr const char* kDefault = "Default";
inline constexpr const char* kExternal = "External";

// The default does not begin with "/", so the base has to end with one: with a base of "/p/" it is
// "/p/Sounds/Project Goal Reached!.wav".
inline constexpr TTextSetting ProjectGoalSound{kOptions, "ProjectGoalSound", "Sounds/Project Goal Reached!.wav", TDefaultBase::ProgramDir};
inline constexpr TTextSetting ChapterGoalSound{kOptions, "ChapterGoalSound", "Sounds/Chapter Goal Reached!.wav", TDefaultBase::ProgramDir};
inline constexpr TTextSetting AchievementSound{kOptions, "AchievementSound", "Sounds/You have gained an achievement!.wav", TDefaultBase::ProgramDir};
// Without a base the default stays truly empty, unlike the three sounds above.
inline constexpr TTextSetting DailyGoalSound{kOptions, "DailyGoalSound", ""};
inline constexpr TTextSetting MonthlyGoalSound{kOptions, "MonthlyGoalSound", ""};
inline constexpr TBoolSetting IncludeZizaValues{kOptions, "IncludeZizaValues", false};
inline constexpr TBoolSetting EnableBlackBox{kOptions, "EnableBlackBox", true};
inline constexpr TBoolSetting AutoSave{kOptions, "AutoSave", true};
inline constexpr TBoolSetting AutoBackup{kOptions, "AutoBackup", true};
inline constexpr TBoolSetting AutoCorrect{kOptions, "AutoCorrect", false};
inline constexpr TBoolSetting Quick{kOptions, "Quick", true};
inline constexpr TBoolSetting WordWrap{kOptions, "WordWrap", true};
// Kept as text because no struct here carries a fraction; the code that uses it has to convert it.
inline constexpr TTextSetting DefaultZoom{kOptions, "DefaultZoom", "1.0"};
inline constexpr TTextSetting LastFile{kOptions, "LastFile", ""};
inline constexpr TTextSetting LastSeries{kOptions, "LastSeries", ""};
// With an empty Default the base's value alone is the default.
inline constexpr TTextSetting CurrentDir{kOptions, "CurrentDir", "", TDefaultBase::CurrentDir};
inline constexpr TBoolSetting AutoOpenOnExport{kOptions, "AutoOpenOnExport", true};
inline constexpr TBoolSetting ShowNotifications{kOptions, "ShowNotifications", true};
inline constexpr TBoolSetting GatherTags{kOptions, "GatherTags", true};
inline constexpr TBoolSetting DoBackupOnNewChapter{kOptions, "DoBackupOnNewChapter", true};
inline constexpr TBoolSetting ImageResizeToFit{kOptions, "ImageResizeToFit", true};
inline constexpr TBoolSetting ImageCenter{kOptions, "ImageCenter", false};
inline constexpr TBoolSetting VisibleRibbon{kOptions, "VisibleRibbon", true};
inline constexpr TBoolSetting MoreButtons{kOptions, "MoreButtons", false};
inline constexpr TTextSetting DefaultChapterFile{kOptions, "DefaultChapterFile", ""};
inline constexpr TIntSetting DefaultChapterGoal{kOptions, "DefaultChapterGoal", 1000};
// Read and written with the section spelled in lower case: the same section as "Options".
inline constexpr TBoolSetting QSearch{"options", "QSearch", true};
inline constexpr TBoolSetting UpdateCILOND{kOptions, "UpdateCILOND", true};
inline constexpr TTextSetting IdeasFile{kOptions, "IdeasFile", "Quillaro.qliDOC", TDefaultBase::SettingsDir};
inline constexpr TTextSetting RegistryFile{kOptions, "RegistryFile", "Quillaro.qlrDOC", TDefaultBase::SettingsDir};
inline constexpr TBoolSetting ViewSceneSelector{kOptions, "ViewSceneSelector", true};
inline constexpr TIntSetting ScenePanelHeight{kOptions, "ScenePanelHeight", 120};
inline constexpr TIntSetting OnNewType{kOptions, "OnNewType", 1};
inline constexpr TBoolSetting DefaultToFirstViewpoint{kOptions, "DefaultToFirstViewpoint", true};
inline constexpr TBoolSetting EnableQuilBak{kOptions, "EnableQuilBak", true};
inline constexpr TBoolSetting EnableFTPBackup{kOptions, "EnableFTPBackup", false};
inline constexpr TIntSetting FTPInterval{kOptions, "FTPInterval", 45};
// Read at start only; the options dialog writes it.
inline constexpr TIntSetting OnNoFile{kOptions, "OnNoFile", 0};
inline constexpr TBoolSetting DontIncludeSceneTag{kOptions, "DontIncludeSceneTag", false};
inline constexpr TBoolSetting ViewSceneProgressBar{kOptions, "ViewSceneProgressBar", false};
inline constexpr TIntSetting NotifierType{kOptions, "NotifierType", 0};
inline constexpr TBoolSetting OnNewShowProperties{kOptions, "OnNewShowProperties", true};
inline constexpr TBoolSetting NotificationOnArc{kOptions, "NotificationOnArc", true};
inline constexpr TBoolSetting SoundOnArc{kOptions, "SoundOnArc", true};
inline constexpr TBoolSetting ModifyOnLoad{kOptions, "ModifyOnLoad", false};
inline constexpr TBoolSetting ToggleFormatTabs{kOptions, "ToggleFormatTabs", true};
inline constexpr TBoolSetting InformOnUpdate{kOptions, "InformOnUpdate", false};
inline constexpr TTextSetting EditorName{kOptions, "EditorName", ""};
inline constexpr TTextSetting EditorEMAIL{kOptions, "EditorEMAIL", ""};
inline constexpr TTextSetting EditorWWW{kOptions, "EditorWWW", ""};
inline constexpr TBoolSetting NameCapRunAfterQuick{kOptions, "NameCapRunAfterQuick", true};
inline constexpr TBoolSetting ChangePanel{kOptions, "ChangePanel", true};
inline constexpr TBoolSetting SyntaxHighlighting{kOptions, "SyntaxHighlighting", false};
inline constexpr TBoolSetting AutoTrimAndTidy{kOptions, "AutoTrimAndTidy", true};
// An integer, not a switch, so it must be read and written as a number to keep values other than 0
// and 1.
inline constexpr TIntSetting ShowMoreTools{kOptions, "ShowMoreTools", 0};
inline constexpr TBoolSetting SearchOptions_WholeWord{kOptions, "SearchOptions_WholeWord", false};
inline constexpr TBoolSetting SearchOptions_MatchCase{kOptions, "SearchOptions_MatchCase", false};

// Export options.
inline constexpr TBoolSetting ExportFancyQuote{kOptions, "ExportFancyQuote", false};
inline constexpr TBoolSetting HTMLScenesKeepTogether{kOptions, "HTMLScenesKeepTogether", true};
inline constexpr TBoolSetting ModifyOnExport{kOptions, "ModifyOnExport", false};
inline constexpr TBoolSetting HTMLTextIndent{kOptions, "HTMLTextIndent", false};
inline constexpr TBoolSetting HTMLParaKeepTogether{kOptions, "HTMLParaKeepTogether", false};
inline constexpr TBoolSetting DropCap{kOptions, "DropCap", false};
inline constexpr TBoolSetting ConvertToSingle{kOptions, "ConvertToSingle", false};
inline constexpr TBoolSetting ZizaTags{kOptions, "ZizaTags", true};
inline constexpr TBoolSetting UseHTMLBreak{kOptions, "UseHTMLBreak", true};
inline constexpr TBoolSetting UseTextBreak{kOptions, "UseTextBreak", true};
// Separate from kHtmlBreakDefault, which is centred and serves the chapter and tag texts of
// section "Export"; changing one leaves the other as it is.
inline constexpr TTextSetting HTMLBreak{kOptions, "HTMLBreak", "<HR width=30%>"};
inline constexpr TTextSetting TextBreak{kOptions, "TextBreak", "* * *"};
// Numbered lists of the default HTML head and foot lines.
inline constexpr const char* Options_HTMLHeader = "Options_HTMLHeader";
// A bare name like the header's: it brings no section and no default, since it stands for a list
// of lines and not for one value.
inline constexpr const char* Options_HTMLFooter = "Options_HTMLFooter";
inline constexpr TBoolSetting BreakBeforeScene{kOptions, "BreakBeforeScene", false};
inline constexpr TBoolSetting OutputToUTF{kOptions, "OutputToUTF", false};
inline constexpr TBoolSetting ExportStripSceneHeaders{kOptions, "ExportStripSceneHeaders", false};
inline constexpr TBoolSetting UseChapterHeaders{kOptions, "UseChapterHeaders", true};

// The key has a single "t" before "ed". Another spelling would miss the stored value and bring
// back false.
inline constexpr TBoolSetting FormatedEditing{kOptions, "FormatedEditing", false};
inline constexpr TBoolSetting GoalsPanel{kOptions, "GoalsPanel", true};
inline constexpr TBoolSetting SaveToProject{kOptions, "SaveToProject", true};
inline constexpr TBoolSetting EnabledTimedBU{kOptions, "EnabledTimedBU", true};
inline constexpr TIntSetting TimedInt{kOptions, "TimedInt", 300000};
inline constexpr TIntSetting Top{kOptions, "Top", 0};
inline constexpr TIntSetting Left{kOptions, "Left", 0};
inline constexpr TTextSetting Calibre{kOptions, "Calibre", ""};
inline constexpr TTextSetting Font_Name{kOptions, "Font_Name", "Courier New"};
inline constexpr TIntSetting Font_Size{kOptions, "Font_Size", 12};
inline constexpr TColorSetting Font_ColorFG{kOptions, "Font_ColorFG", clBlack};
inline constexpr TColorSetting Font_ColorBG{kOptions, "Font_ColorBG", clWhite};

// Defaults for new works. The copyright default is "Copyright © " + the year + ", " + the author.
inline constexpr TTextSetting Author{kDefault, "Author", "", TDefaultBase::UserName};
// For the user name "ann" the default is "ann@". The value is looked up as "Email" but written as
// "EMail", so both spellings must be kept when this entry changes.
inline constexpr TTextSetting Email{kDefault, "Email", "@", TDefaultBase::UserName, "EMail"};
inline constexpr TTextSetting Website{kDefault, "Website", "http://"};
// The year and author cannot be expressed by a TDefaultBase, so Base stays None and the reading
// code has to append them. The text ends in a blank for that reason.
inline constexpr TTextSetting Copyright{kDefault, "Copyright", "Copyright © "};

inline constexpr TTextSetting ProofEXE{kExternal, "ProofEXE", ""};

// Default folders.
inline constexpr TTextSetting ExportDir{kOptions, "ExportDir", "Export/", TDefaultBase::DocumentsDir};
// The default is the pictures folder itself, with no folder of its own below it.
inline constexpr TTextSetting MediaDir{kOptions, "MediaDir", "", TDefaultBase::PicturesDir};
inline constexpr TTextSetting DocumentDir{kOptions, "DocumentDir", "", TDefaultBase::DocumentsDir};
inline constexpr TTextSetting BackupDir{kOptions, "BackupDir", "Backup/", TDefaultBase::DocumentsDir};
inline constexpr TTextSetting InterchangeDir{kOptions, "InterchangeDir", "Interchange/", TDefaultBase::DocumentsDir};

inline constexpr TTextSetting SubmissionFile{kOptions, "SubmissionFile", "Quillaro.qlsDOC", TDefaultBase::SettingsDir};
inline constexpr TIntSetting AutoSaveTimer{kOptions, "AutoSaveTimer", 15};

// Written at shut-down, read by nothing: the folder and the media folder of the work open then.
inline constexpr TTextSetting LastDocDir{kOptions, "LastDocDir", ""};
inline constexpr TTextSetting LastMediaDir{kOptions, "LastMediaDir", ""};

// Section "Export": the texts put around parts of exported text, one per part and format. The
// key is the part's prefix, the format and, for the pairs, the suffix ("Scene_HTML_Open").
enum class TExportFormat { Text, HTML, LaTeX, MarkDown, BBCode };
// A part's position is its index in kExportPartKeys and its row in kExportDefaults, so a new part
// goes to the same place in all three. SceneOpen is 2: entry 2 is "Scene_" with "_Open", and row 2
// begins with "-~-".
enum class TExportPart { Chapter, Tag, SceneOpen, SceneClose, ANOpen, ANClose, SpeechOpen, SpeechClose, ThoughtOpen, ThoughtClose };
// Counted by hand from the enums. If a count is too small the arrays do not compile; if it is too
// large the unfilled entries are null pointers, which no compiler error reports.
inline constexpr int kExportFormatCount = 5;
inline constexpr int kExportPartCount = 10;

// Indexed by TExportFormat, in its order. The names become part of the stored keys, capitals
// included, so they are not free to be reworded like labels.
inline constexpr std::array<const char*, kExportFormatCount> kExportFormatNames{"Text", "HTML", "LaTeX", "MarkDown", "BBCode"};

// Prefix ends with "_" and a filled Suffix begins with it, so the three pieces join without a
// separator. Where a part has one text the Suffix is empty, not null: "Chapter_" and "Text" give
// "Chapter_Text".
struct TExportPartKey {
    const char* Prefix;
    const char* Suffix;
};
// The two halves of a pair share a Prefix and differ by Suffix alone. SpeechClose is 7 and BBCode
// is 4, which gives "Speech_" + "BBCode" + "_Close", the key "Speech_BBCode_Close". The doubled
// braces are for std::array and the plain array inside it.
inline constexpr std::array<TExportPartKey, kExportPartCount> kExportPartKeys{{
    {"Chapter_", ""},
    {"Tag_", ""},
    {"Scene_", "_Open"},
    {"Scene_", "_Close"},
    {"AN_", "_Open"},
    {"AN_", "_Close"},
    {"Speech_", "_Open"},
    {"Speech_", "_Close"},
    {"Thought_", "_Open"},
    {"Thought_", "_Close"},
}};

// Used twice in the HTML column below, for chapters and for tags, so a change here moves both
// defaults.
inline constexpr const char* kHtmlBreakDefault = "<CENTER><HR width=30% align=\"center\"></CENTER>";
// Leaves table, row, cell, center and h3 open around the scene's heading. The HTML text of
// SceneClose closes them in reverse order, "</h3></center></td></tr></table>", so an element added
// or removed here needs the same change there, or the exported page is left unbalanced.
inline constexpr const char* kHtmlSceneOpenDefault =
    "<table width=100% border=1 class=\"scene\"><tr><td class=\"scene\" valign=\"middle\"><center><h3 align=\"center\">";

// Defaults by part (rows) and format (columns: Text, HTML, LaTeX, MarkDown, BBCode).
inline constexpr std::array<std::array<const char*, kExportFormatCount>, kExportPartCount> kExportDefaults{{
    {"* * *", kHtmlBreakDefault, "* * *", "* * *", "[CENTER]* * *[/CENTER]"},
    {"* * *", kHtmlBreakDefault, "* * *", "* * *", "[CENTER]* * *[/CENTER]"},
    {"-~-", kHtmlSceneOpenDefault, "", "## ", "[CENTER][H2]"},
    {"-~-", "</h3></center></td></tr></table>", "", "", "[/H2][/CENTER]"},
    {"AN:", "<blockquote>", "", "### ", "[CENTER][H3]"},
    {"", "</blockquote>", "", "", "[/H3][/CENTER]"},
    {"\"", "\"", "\"", "\"", "\""},
    {"\"", "\"", "\"", "\"", "\""},
    {"'", "'", "'", "'", "'"},
    {"'", "'", "'", "'", "'"},
}};

} // namespace settingkeys
