#pragma once
// The application-wide settings held by the main window between start-up, which reads them from
// the settings file, and shut-down, which writes them back.
#include "core/SettingKeys.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TBigIniFile;
struct TSettingsPaths;

// What the folder and file defaults depend on. Folders end with "/".
struct TSettingsContext {
    std::string ProgramDir;   // the folder of the running program
    std::string SettingsDir;  // the settings folder
    std::string CurrentDir;   // the process's current folder
    std::string DocumentsDir; // the user's documents folder
    std::string PicturesDir;  // the user's pictures folder
    std::string UserName;     // the login name of the user
    int Year = 2000;          // the current year, for the copyright default

    static TSettingsContext ForCurrentUser(const TSettingsPaths& paths);
};

using TExportTexts = std::array<std::array<std::string, settingkeys::kExportFormatCount>, settingkeys::kExportPartCount>;

// One field per key, named after it; the check marks, panel sizes and fonts the keys drive are
// taken from and put back into these fields by the main window (before a close it puts in the
// window's position, the process's current folder as CurrentDir and the open work's folders as
// LastDocDir and LastMediaDir). Default-constructed, the defaults that depend on the user's
// folders are empty: DefaultSettings gives every default.
struct TSettings {
    // Section "Options".
    std::string ProjectGoalSound;
    std::string ChapterGoalSound;
    std::string AchievementSound;
    std::string DailyGoalSound = settingkeys::DailyGoalSound.Default;
    std::string MonthlyGoalSound = settingkeys::MonthlyGoalSound.Default;
    bool IncludeZizaValues = settingkeys::IncludeZizaValues.Default;
    bool EnableBlackBox = settingkeys::EnableBlackBox.Default;
    bool AutoSave = settingkeys::AutoSave.Default;
    bool AutoBackup = settingkeys::AutoBackup.Default;
    bool AutoCorrect = settingkeys::AutoCorrect.Default;
    bool Quick = settingkeys::Quick.Default;
    bool WordWrap = settingkeys::WordWrap.Default;
    std::string DefaultZoom = settingkeys::DefaultZoom.Default;
    std::string LastFile = settingkeys::LastFile.Default;
    std::string LastSeries = settingkeys::LastSeries.Default;
    std::string CurrentDir;
    bool AutoOpenOnExport = settingkeys::AutoOpenOnExport.Default;
    bool ShowNotifications = settingkeys::ShowNotifications.Default;
    bool GatherTags = settingkeys::GatherTags.Default;
    bool DoBackupOnNewChapter = settingkeys::DoBackupOnNewChapter.Default;
    bool ImageResizeToFit = settingkeys::ImageResizeToFit.Default;
    bool ImageCenter = settingkeys::ImageCenter.Default;
    bool VisibleRibbon = settingkeys::VisibleRibbon.Default;
    bool MoreButtons = settingkeys::MoreButtons.Default;
    std::string DefaultChapterFile = settingkeys::DefaultChapterFile.Default;
    std::int32_t DefaultChapterGoal = settingkeys::DefaultChapterGoal.Default;
    bool QSearch = settingkeys::QSearch.Default;
    bool UpdateCILOND = settingkeys::UpdateCILOND.Default;
    std::string IdeasFile;
    std::string RegistryFile;
    bool ViewSceneSelector = settingkeys::ViewSceneSelector.Default;
    std::int32_t ScenePanelHeight = settingkeys::ScenePanelHeight.Default;
    std::int32_t OnNewType = settingkeys::OnNewType.Default;
    bool DefaultToFirstViewpoint = settingkeys::DefaultToFirstViewpoint.Default;
    bool EnableQuilBak = settingkeys::EnableQuilBak.Default;
    bool EnableFTPBackup = settingkeys::EnableFTPBackup.Default;
    std::int32_t FTPInterval = settingkeys::FTPInterval.Default;
    std::int32_t OnNoFile = settingkeys::OnNoFile.Default;
    bool DontIncludeSceneTag = settingkeys::DontIncludeSceneTag.Default;
    bool ViewSceneProgressBar = settingkeys::ViewSceneProgressBar.Default;
    std::int32_t NotifierType = settingkeys::NotifierType.Default;
    bool OnNewShowProperties = settingkeys::OnNewShowProperties.Default;
    bool NotificationOnArc = settingkeys::NotificationOnArc.Default;
    bool SoundOnArc = settingkeys::SoundOnArc.Default;
    bool ModifyOnLoad = settingkeys::ModifyOnLoad.Default;
    bool ToggleFormatTabs = settingkeys::ToggleFormatTabs.Default;
    bool InformOnUpdate = settingkeys::InformOnUpdate.Default;
    std::string EditorName = settingkeys::EditorName.Default;
    std::string EditorEMAIL = settingkeys::EditorEMAIL.Default;
    std::string EditorWWW = settingkeys::EditorWWW.Default;
    bool NameCapRunAfterQuick = settingkeys::NameCapRunAfterQuick.Default;
    bool ChangePanel = settingkeys::ChangePanel.Default;
    bool SyntaxHighlighting = settingkeys::SyntaxHighlighting.Default;
    bool AutoTrimAndTidy = settingkeys::AutoTrimAndTidy.Default;
    std::int32_t ShowMoreTools = settingkeys::ShowMoreTools.Default;
    bool SearchOptions_WholeWord = settingkeys::SearchOptions_WholeWord.Default;
    bool SearchOptions_MatchCase = settingkeys::SearchOptions_MatchCase.Default;

    // Export options; each work may override them.
    bool ExportFancyQuote = settingkeys::ExportFancyQuote.Default;
    bool HTMLScenesKeepTogether = settingkeys::HTMLScenesKeepTogether.Default;
    bool ModifyOnExport = settingkeys::ModifyOnExport.Default;
    bool HTMLTextIndent = settingkeys::HTMLTextIndent.Default;
    bool HTMLParaKeepTogether = settingkeys::HTMLParaKeepTogether.Default;
    bool DropCap = settingkeys::DropCap.Default;
    bool ConvertToSingle = settingkeys::ConvertToSingle.Default;
    bool ZizaTags = settingkeys::ZizaTags.Default;
    bool UseHTMLBreak = settingkeys::UseHTMLBreak.Default;
    bool UseTextBreak = settingkeys::UseTextBreak.Default;
    std::string HTMLBreak = settingkeys::HTMLBreak.Default;
    std::string TextBreak = settingkeys::TextBreak.Default;
    std::vector<std::string> OptionsHTMLHeader;
    std::vector<std::string> OptionsHTMLFooter;
    bool BreakBeforeScene = settingkeys::BreakBeforeScene.Default;
    bool OutputToUTF = settingkeys::OutputToUTF.Default;
    bool ExportStripSceneHeaders = settingkeys::ExportStripSceneHeaders.Default;
    bool UseChapterHeaders = settingkeys::UseChapterHeaders.Default;

    // Section "Export", by part and format.
    TExportTexts Export = DefaultExportTexts();

    bool FormatedEditing = settingkeys::FormatedEditing.Default;
    bool GoalsPanel = settingkeys::GoalsPanel.Default;
    bool SaveToProject = settingkeys::SaveToProject.Default;
    bool EnabledTimedBU = settingkeys::EnabledTimedBU.Default;
    std::int32_t TimedInt = settingkeys::TimedInt.Default;
    std::int32_t Top = settingkeys::Top.Default;
    std::int32_t Left = settingkeys::Left.Default;
    std::string Calibre = settingkeys::Calibre.Default;
    std::string Font_Name = settingkeys::Font_Name.Default;
    std::int32_t Font_Size = settingkeys::Font_Size.Default;
    TColor Font_ColorFG = settingkeys::Font_ColorFG.Default;
    TColor Font_ColorBG = settingkeys::Font_ColorBG.Default;

    // Section "Default".
    std::string Author;
    std::string Email;
    std::string Website = settingkeys::Website.Default;
    std::string Copyright;

    // Section "External".
    std::string ProofEXE = settingkeys::ProofEXE.Default;

    // Default folders, each ending with "/".
    std::string ExportDir;
    std::string MediaDir;
    std::string DocumentDir;
    std::string BackupDir;
    std::string InterchangeDir;

    std::string SubmissionFile;
    std::int32_t AutoSaveTimer = settingkeys::AutoSaveTimer.Default;

    // Written at shut-down only: the folder and the media folder of the work open then (start-up
    // sets them to the default document and media folders, as the work folders are without a work).
    std::string LastDocDir;
    std::string LastMediaDir;

    std::string& ExportText(settingkeys::TExportPart part, settingkeys::TExportFormat format)
    {
        return Export[static_cast<std::size_t>(part)][static_cast<std::size_t>(format)];
    }
    const std::string& ExportText(settingkeys::TExportPart part, settingkeys::TExportFormat format) const
    {
        return Export[static_cast<std::size_t>(part)][static_cast<std::size_t>(format)];
    }

    static TExportTexts DefaultExportTexts();

    bool operator==(const TSettings&) const = default;
};

// The key of an export text: "Chapter_HTML", "Scene_MarkDown_Open".
std::string ExportKey(settingkeys::TExportPart part, settingkeys::TExportFormat format);

// The default of a text setting in these surroundings.
std::string TextDefault(const TTextSetting& key, const TSettingsContext& context);

// Every setting at its default, as with no settings file.
TSettings DefaultSettings(const TSettingsContext& context);

// Reads every key start-up reads into `settings`. A missing key or a value that does not convert
// gives the default; on top of that, as start-up needs them:
// - a sound file or proofing program that does not exist reads as empty;
// - the working folder and the five default folders get a trailing "/" (an empty one is missing);
// - an empty chapter or tag break of section "Export" takes "TextBreak" ("HTMLBreak" for HTML);
// - an FTP interval of 0 switches the FTP backup off;
// - LastDocDir and LastMediaDir start as the default document and media folders.
void LoadSettings(const TBigIniFile& ini, TSettings& settings, const TSettingsContext& context);
// The same in the surroundings of the current user.
void LoadSettings(const TBigIniFile& ini, TSettings& settings);

// Writes every setting but "OnNoFile" back, in shut-down's eleven groups, between the marks that
// show the file whole (SettingsFileCut.h), and the file once. False when that write failed: the
// file on disk then keeps the previous save whole. With `asRead` (the settings as the session last
// read or wrote them), a setting that holds its value there too is no change of the session's: it
// is written only where the file still holds what the session read (TBigIniFile::TSettling), so that
// neither a default nor a value read long ago goes over what another copy wrote meanwhile.
bool SaveSettings(TBigIniFile& ini, const TSettings& settings, const TSettings* asRead = nullptr);

// Takes into this session's settings what another running copy of the program wrote since this
// session last read or wrote them: a setting equal in `mine` and `asRead` (this session left it as
// it read it) takes the value `ini` holds now, read as LoadSettings reads it, in both; one this
// session changed keeps its value in `mine` and its old one in `asRead`, so that it still shows as
// changed. Compared as written, a numbered list as one.
void TakeInSettings(TSettings& mine, TSettings& asRead, const TBigIniFile& ini, const TSettingsContext& context);
// After a write of the settings: a setting whose value in `mine` the file now holds (`ini`, as
// written) is no change of this session any more, so that a later write of another copy stands.
void NoteSettingsWritten(const TSettings& mine, TSettings& asRead, const TBigIniFile& ini, const TSettingsContext& context);

// How settings become timer intervals.
struct TTimerSetup {
    bool Enabled = false;
    int IntervalMs = 0;
};

// Minutes as a timer interval in milliseconds, kept within what a timer accepts.
int MinutesToMs(std::int32_t minutes);
// "AutoSaveTimer" minutes; 0 (or less) keeps the auto-save timer off.
TTimerSetup AutoSaveTimerSetup(std::int32_t autoSaveTimer);
// "EnabledTimedBU" with "TimedInt" ms; a "TimedInt" of 0 (or less) keeps the timer off.
TTimerSetup TimedBackupTimerSetup(bool enabledTimedBU, std::int32_t timedInt);
// The interval of the FTP timer, which always runs (its handler looks at "EnableFTPBackup"):
// "FTPInterval" minutes, or `currentMs` when the interval is 0 (or less).
int FtpTimerIntervalMs(std::int32_t ftpInterval, int currentMs);
// The interval the FTP timer starts with: 45 minutes.
inline constexpr int kFtpTimerDesignIntervalMs = 2700000;
