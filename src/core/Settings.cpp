/*
 * Loads the application settings from an INI document, saves them back, and merges them with what
 * another running copy wrote to the same file. The key tables supply sections, names and defaults,
 * and a context of folders, user name and year completes the defaults that depend on the user.
 * Loading turns text into fields and then applies rules that span several of them. Saving and
 * merging go the other way: each settings object is written into a document in memory, and those
 * documents are compared key by key as text. A session therefore keeps two objects, its current
 * settings and those it last read or wrote, and their difference is what it changed itself. The
 * last functions turn stored intervals into timer values.
 */
#include "core/Settings.h"

#include "core/ProgramFolder.h"

#include "core/FileRoutines.h"
#include "core/IniText.h"
#include "core/SettingsFileCut.h"
#include "core/SettingsPaths.h"
#include "core/uBigIni.h"
#include "platform/Clock.h"
#include "platform/Str.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <climits>
#include <memory>
#include <optional>

namespace k = settingkeys;
using k::TExportFormat;
using k::TExportPart;

namespace {

// Only blanks and control characters: a break text that is empty after trimming.
bool IsBlank(const std::string& text)
{
    // The unsigned type matters: bytes of 128 and above, as in UTF-8 letters, count as text here,
    // while as signed chars they would be negative and pass for blanks. An accented letter stored
    // as 195, 169 is therefore not blank, but a space followed by a tab is.
    for (unsigned char c : text)
        if (c > ' ')
            return false;
    // An empty string gets here without entering the loop, so it counts as blank too.
    return true;
}

// Gives the name back unchanged when it is an existing regular file. A missing file, a folder and
// an empty name all give the empty string, so callers have a single value for "none".
std::string ExistingFileOrEmpty(const std::string& fileName)
{
    if (fileName.empty() || !QFileInfo(Q(fileName)).isFile())
        return std::string();
    return fileName;
}

bool Read(const TBigIniFile& ini, const TBoolSetting& key) { return ini.ReadBool(key.Section, key.Key, key.Default); }

std::int32_t Read(const TBigIniFile& ini, const TIntSetting& key)
{
    return ini.ReadInteger(key.Section, key.Key, key.Default);
}

TColor Read(const TBigIniFile& ini, const TColorSetting& key)
{
    return ini.ReadColor(key.Section, key.Key, key.Default);
}

// Text is the one kind whose default may depend on the user's surroundings, so this overload takes
// the context and works the default out on each call instead of taking it straight from the key
// table.
std::string Read(const TBigIniFile& ini, const TTextSetting& key, const TSettingsContext& context)
{
    return ini.ReadString(key.Section, key.Key, TextDefault(key, context));
}

// A folder setting: an empty value names no folder and gives the default, never the root folder.
std::string ReadFolder(const TBigIniFile& ini, const TTextSetting& key, const TSettingsContext& context)
{
    std::string folder = Read(ini, key, context);
    if (folder.empty())
        folder = TextDefault(key, context);
    return AddBackslash(folder);
}

void Write(TBigIniFile& ini, const TBoolSetting& key, bool value) { ini.WriteBool(key.Section, key.Key, value); }

void Write(TBigIniFile& ini, const TIntSetting& key, std::int32_t value)
{
    ini.WriteInteger(key.Section, key.Key, value);
}

void Write(TBigIniFile& ini, const TColorSetting& key, TColor value) { ini.WriteColor(key.Section, key.Key, value); }

// A key with a WrittenKey is stored under that name, while Read looks it up under Key. Otherwise
// both use Key.
void Write(TBigIniFile& ini, const TTextSetting& key, const std::string& value)
{
    ini.WriteString(key.Section, key.WrittenKey ? key.WrittenKey : key.Key, value);
}

// The order here is the order in which WriteExportPair writes the formats; array positions come
// from the enum value, not from the position in this list. If the format count grows, add the new
// format here too, since the missing elements would silently be value-initialised.
constexpr std::array<TExportFormat, k::kExportFormatCount> kFormats{
    TExportFormat::Text, TExportFormat::HTML, TExportFormat::LaTeX, TExportFormat::MarkDown, TExportFormat::BBCode};

// Writes the opening and closing texts alternately, format by format: open and close for Text,
// then open and close for HTML, and so on. Keys the document lacks are thus created with each pair
// side by side.
void WriteExportPair(TBigIniFile& ini, const TSettings& s, TExportPart open, TExportPart close)
{
    for (TExportFormat f : kFormats) {
        ini.WriteString(k::kExport, ExportKey(open, f), s.ExportText(open, f));
        ini.WriteString(k::kExport, ExportKey(close, f), s.ExportText(close, f));
    }
}

} // namespace

// Collects once everything the text defaults depend on, so that loading itself asks neither the
// system nor the clock for them and can be given made-up surroundings instead.
TSettingsContext TSettingsContext::ForCurrentUser(const TSettingsPaths& paths)
{
    TSettingsContext c;
    // The folder of the executable can be asked for only while an application object exists.
    // Without one ProgramDir stays empty, and defaults based on it are just the bare name from the
    // key table.
    if (QCoreApplication::instance())
        // The program's own files (its sounds among them) live in its data folder.
        c.ProgramDir = ProgramDataDir().empty() ? AddBackslash(S(QCoreApplication::applicationDirPath()))
                                                 : ProgramDataDir();
    c.SettingsDir = paths.SettingsDir;
    c.CurrentDir = AddBackslash(S(QDir::currentPath()));
    c.DocumentsDir = GetShellFolder("Personal");
    c.PicturesDir = GetShellFolder("My Pictures");
    c.UserName = GetWindowsUserName();
    c.Year = platform::clock().today().year();
    return c;
}

// Serves as the initializer of the Export member, so a default-constructed TSettings already holds
// the table's texts. LoadSettings takes its fallbacks from the same table.
TExportTexts TSettings::DefaultExportTexts()
{
    TExportTexts texts;
    for (std::size_t part = 0; part < texts.size(); ++part)
        for (std::size_t format = 0; format < texts[part].size(); ++format)
            texts[part][format] = k::kExportDefaults[part][format];
    return texts;
}

// The format name goes between the part's prefix and suffix. Both enum values are used unchecked
// as table indexes, so the order of the enumerators and of the two tables must be kept in step.
std::string ExportKey(TExportPart part, TExportFormat format)
{
    const k::TExportPartKey& key = k::kExportPartKeys[static_cast<std::size_t>(part)];
    return std::string(key.Prefix) + k::kExportFormatNames[static_cast<std::size_t>(format)] + key.Suffix;
}

// Joins base and default with nothing in between, so folders in the context must already end with
// a slash: "/home/u/" and "a.txt" give "/home/u/a.txt", but "/home/u" would give "/home/ua.txt".
std::string TextDefault(const TTextSetting& key, const TSettingsContext& context)
{
    switch (key.Base) {
    case TDefaultBase::None: return key.Default;
    case TDefaultBase::ProgramDir: return context.ProgramDir + key.Default;
    case TDefaultBase::SettingsDir: return context.SettingsDir + key.Default;
    case TDefaultBase::DocumentsDir: return context.DocumentsDir + key.Default;
    case TDefaultBase::PicturesDir: return context.PicturesDir + key.Default;
    case TDefaultBase::CurrentDir: return context.CurrentDir + key.Default;
    case TDefaultBase::UserName: return context.UserName + key.Default;
    }
    // Reached only when Base holds none of the values handled above; the default is then used
    // without a base.
    return key.Default;
}

// The result still depends on the disk, because LoadSettings checks its files here as well: a
// default sound that is not installed comes out empty, not as its default path.
TSettings DefaultSettings(const TSettingsContext& context)
{
    // An empty document gives every default through the same rules as a real file.
    TBigIniFile empty{std::string()};
    TSettings s;
    LoadSettings(empty, s, context);
    return s;
}

void LoadSettings(const TBigIniFile& ini, TSettings& s, const TSettingsContext& context)
{
    s.ProjectGoalSound = Read(ini, k::ProjectGoalSound, context);
    s.ChapterGoalSound = Read(ini, k::ChapterGoalSound, context);
    s.AchievementSound = Read(ini, k::AchievementSound, context);
    s.DailyGoalSound = Read(ini, k::DailyGoalSound, context);
    s.MonthlyGoalSound = Read(ini, k::MonthlyGoalSound, context);
    s.IncludeZizaValues = Read(ini, k::IncludeZizaValues);
    s.EnableBlackBox = Read(ini, k::EnableBlackBox);
    s.AutoSave = Read(ini, k::AutoSave);
    s.AutoBackup = Read(ini, k::AutoBackup);
    s.AutoCorrect = Read(ini, k::AutoCorrect);
    s.Quick = Read(ini, k::Quick);
    s.WordWrap = Read(ini, k::WordWrap);
    s.DefaultZoom = Read(ini, k::DefaultZoom, context);
    s.LastFile = Read(ini, k::LastFile, context);
    s.LastSeries = Read(ini, k::LastSeries, context);
    s.CurrentDir = ReadFolder(ini, k::CurrentDir, context);
    s.AutoOpenOnExport = Read(ini, k::AutoOpenOnExport);
    s.ShowNotifications = Read(ini, k::ShowNotifications);
    s.GatherTags = Read(ini, k::GatherTags);
    s.DoBackupOnNewChapter = Read(ini, k::DoBackupOnNewChapter);
    s.ImageResizeToFit = Read(ini, k::ImageResizeToFit);
    s.ImageCenter = Read(ini, k::ImageCenter);
    s.VisibleRibbon = Read(ini, k::VisibleRibbon);
    s.MoreButtons = Read(ini, k::MoreButtons);
    s.DefaultChapterFile = Read(ini, k::DefaultChapterFile, context);
    s.DefaultChapterGoal = Read(ini, k::DefaultChapterGoal);
    s.QSearch = Read(ini, k::QSearch);
    s.UpdateCILOND = Read(ini, k::UpdateCILOND);
    s.IdeasFile = Read(ini, k::IdeasFile, context);
    s.RegistryFile = Read(ini, k::RegistryFile, context);
    s.ViewSceneSelector = Read(ini, k::ViewSceneSelector);
    s.ScenePanelHeight = Read(ini, k::ScenePanelHeight);
    s.OnNewType = Read(ini, k::OnNewType);
    s.DefaultToFirstViewpoint = Read(ini, k::DefaultToFirstViewpoint);
    s.EnableQuilBak = Read(ini, k::EnableQuilBak);
    s.EnableFTPBackup = Read(ini, k::EnableFTPBackup);
    s.FTPInterval = Read(ini, k::FTPInterval);
    s.OnNoFile = Read(ini, k::OnNoFile);
    s.DontIncludeSceneTag = Read(ini, k::DontIncludeSceneTag);
    s.ViewSceneProgressBar = Read(ini, k::ViewSceneProgressBar);
    s.NotifierType = Read(ini, k::NotifierType);
    s.OnNewShowProperties = Read(ini, k::OnNewShowProperties);
    s.NotificationOnArc = Read(ini, k::NotificationOnArc);
    s.SoundOnArc = Read(ini, k::SoundOnArc);
    s.ModifyOnLoad = Read(ini, k::ModifyOnLoad);
    s.ToggleFormatTabs = Read(ini, k::ToggleFormatTabs);
    s.InformOnUpdate = Read(ini, k::InformOnUpdate);
    s.EditorName = Read(ini, k::EditorName, context);
    s.EditorEMAIL = Read(ini, k::EditorEMAIL, context);
    s.EditorWWW = Read(ini, k::EditorWWW, context);
    s.NameCapRunAfterQuick = Read(ini, k::NameCapRunAfterQuick);
    s.ChangePanel = Read(ini, k::ChangePanel);
    s.SyntaxHighlighting = Read(ini, k::SyntaxHighlighting);
    s.AutoTrimAndTidy = Read(ini, k::AutoTrimAndTidy);
    s.ShowMoreTools = Read(ini, k::ShowMoreTools);
    s.SearchOptions_WholeWord = Read(ini, k::SearchOptions_WholeWord);
    s.SearchOptions_MatchCase = Read(ini, k::SearchOptions_MatchCase);

    s.ExportFancyQuote = Read(ini, k::ExportFancyQuote);
    s.HTMLScenesKeepTogether = Read(ini, k::HTMLScenesKeepTogether);
    s.ModifyOnExport = Read(ini, k::ModifyOnExport);
    s.HTMLTextIndent = Read(ini, k::HTMLTextIndent);
    s.HTMLParaKeepTogether = Read(ini, k::HTMLParaKeepTogether);
    s.DropCap = Read(ini, k::DropCap);
    s.ConvertToSingle = Read(ini, k::ConvertToSingle);
    s.ZizaTags = Read(ini, k::ZizaTags);
    s.UseHTMLBreak = Read(ini, k::UseHTMLBreak);
    s.UseTextBreak = Read(ini, k::UseTextBreak);
    s.HTMLBreak = Read(ini, k::HTMLBreak, context);
    s.TextBreak = Read(ini, k::TextBreak, context);
    // Both lists are emptied before reading, so that loading again into the same object cannot
    // leave lines of the earlier load behind.
    s.OptionsHTMLHeader.clear();
    ini.ReadNumberedList(k::Options_HTMLHeader, s.OptionsHTMLHeader);
    s.OptionsHTMLFooter.clear();
    ini.ReadNumberedList(k::Options_HTMLFooter, s.OptionsHTMLFooter);
    s.BreakBeforeScene = Read(ini, k::BreakBeforeScene);
    s.OutputToUTF = Read(ini, k::OutputToUTF);
    s.ExportStripSceneHeaders = Read(ini, k::ExportStripSceneHeaders);
    s.UseChapterHeaders = Read(ini, k::UseChapterHeaders);

    // The fallback comes from the table by the same part and format that form the key, so a
    // missing key gets its own text and not that of a neighbouring format.
    for (std::size_t part = 0; part < s.Export.size(); ++part)
        for (TExportFormat f : kFormats) {
            const auto p = static_cast<TExportPart>(part);
            s.ExportText(p, f) = ini.ReadString(k::kExport, ExportKey(p, f), k::kExportDefaults[part][static_cast<std::size_t>(f)]);
        }
    // A key that is present but blank does not count as a choice of its own. With a TextBreak of
    // "***", a Chapter text of two spaces becomes "***" for Text, LaTeX, MarkDown and BBCode
    // alike, while HTML takes HTMLBreak. The replacement is stored in the settings, so a later
    // save writes it under the export key.
    for (TExportPart p : {TExportPart::Chapter, TExportPart::Tag})
        for (TExportFormat f : kFormats) {
            std::string& text = s.ExportText(p, f);
            if (IsBlank(text))
                text = f == TExportFormat::HTML ? s.HTMLBreak : s.TextBreak;
        }

    s.FormatedEditing = Read(ini, k::FormatedEditing);
    s.GoalsPanel = Read(ini, k::GoalsPanel);
    s.SaveToProject = Read(ini, k::SaveToProject);
    s.EnabledTimedBU = Read(ini, k::EnabledTimedBU);
    s.TimedInt = Read(ini, k::TimedInt);
    s.Top = Read(ini, k::Top);
    s.Left = Read(ini, k::Left);
    s.Calibre = Read(ini, k::Calibre, context);
    s.Font_Name = Read(ini, k::Font_Name, context);
    s.Font_Size = Read(ini, k::Font_Size);
    s.Font_ColorFG = Read(ini, k::Font_ColorFG);
    s.Font_ColorBG = Read(ini, k::Font_ColorBG);

    s.Author = Read(ini, k::Author, context);
    s.Email = Read(ini, k::Email, context);
    s.Website = Read(ini, k::Website, context);
    // Read directly because the default needs the year and the author just loaded, which
    // TextDefault does not add. For the year 2024 and the author "A. Writer" the default ends in
    // "2024, A. Writer"; a stored text is taken as it is.
    s.Copyright = ini.ReadString(k::Copyright.Section, k::Copyright.Key,
                                 k::Copyright.Default + std::to_string(context.Year) + ", " + s.Author);
    s.ProofEXE = ExistingFileOrEmpty(Read(ini, k::ProofEXE, context));

    s.ExportDir = ReadFolder(ini, k::ExportDir, context);
    s.MediaDir = ReadFolder(ini, k::MediaDir, context);
    s.DocumentDir = ReadFolder(ini, k::DocumentDir, context);
    s.BackupDir = ReadFolder(ini, k::BackupDir, context);
    s.InterchangeDir = ReadFolder(ini, k::InterchangeDir, context);
    s.SubmissionFile = Read(ini, k::SubmissionFile, context);
    s.AutoSaveTimer = Read(ini, k::AutoSaveTimer);

    // A sound naming a missing file is no sound, so none is attempted later.
    for (std::string* sound : {&s.ProjectGoalSound, &s.ChapterGoalSound, &s.AchievementSound, &s.DailyGoalSound,
                               &s.MonthlyGoalSound})
        *sound = ExistingFileOrEmpty(*sound);
    // With no interval there is no timed upload, and shut-down stores it so.
    if (s.FTPInterval == 0)
        s.EnableFTPBackup = false;
    // The stored keys of these two are written on saving but not read here, so each load starts
    // them from the folders above. Code that loads in mid-session has to put its own values back,
    // as byKey does.
    s.LastDocDir = s.DocumentDir;
    s.LastMediaDir = s.MediaDir;
}

// Works out the user's paths and surroundings afresh on each call. A caller that loads or merges
// repeatedly can build the context once and use the other overload.
void LoadSettings(const TBigIniFile& ini, TSettings& settings)
{
    LoadSettings(ini, settings, TSettingsContext::ForCurrentUser(TSettingsPaths::ForCurrentUser()));
}

namespace {

// Every setting SaveSettings writes, in its order, into the document (not to its file).
void writeSettings(TBigIniFile& ini, const TSettings& s)
{
    // A new setting needs a line here as well as in LoadSettings. The merge rebuilds the settings
    // from what is written here, so one that is loaded but not written would fall back to its
    // default there, unless it is carried over by hand like OnNoFile. The order of the lines also
    // fixes the order in which SaveSettings walks the keys.
    Write(ini, k::LastSeries, s.LastSeries);
    Write(ini, k::ProjectGoalSound, s.ProjectGoalSound);
    Write(ini, k::ChapterGoalSound, s.ChapterGoalSound);
    Write(ini, k::DailyGoalSound, s.DailyGoalSound);
    Write(ini, k::MonthlyGoalSound, s.MonthlyGoalSound);
    Write(ini, k::AchievementSound, s.AchievementSound);

    Write(ini, k::AutoSave, s.AutoSave);
    Write(ini, k::AutoBackup, s.AutoBackup);
    Write(ini, k::LastFile, s.LastFile);
    Write(ini, k::AutoCorrect, s.AutoCorrect);
    Write(ini, k::AutoOpenOnExport, s.AutoOpenOnExport);
    Write(ini, k::Quick, s.Quick);
    Write(ini, k::GatherTags, s.GatherTags);
    Write(ini, k::VisibleRibbon, s.VisibleRibbon);
    Write(ini, k::MoreButtons, s.MoreButtons);
    Write(ini, k::DefaultChapterFile, s.DefaultChapterFile);
    Write(ini, k::DefaultChapterGoal, s.DefaultChapterGoal);
    Write(ini, k::QSearch, s.QSearch);
    Write(ini, k::UpdateCILOND, s.UpdateCILOND);
    Write(ini, k::OnNewType, s.OnNewType);
    Write(ini, k::DefaultToFirstViewpoint, s.DefaultToFirstViewpoint);
    Write(ini, k::DontIncludeSceneTag, s.DontIncludeSceneTag);
    Write(ini, k::ViewSceneProgressBar, s.ViewSceneProgressBar);
    Write(ini, k::NotifierType, s.NotifierType);
    Write(ini, k::OnNewShowProperties, s.OnNewShowProperties);
    Write(ini, k::NotificationOnArc, s.NotificationOnArc);
    Write(ini, k::SoundOnArc, s.SoundOnArc);
    Write(ini, k::ToggleFormatTabs, s.ToggleFormatTabs);
    Write(ini, k::InformOnUpdate, s.InformOnUpdate);
    Write(ini, k::ModifyOnLoad, s.ModifyOnLoad);
    Write(ini, k::DropCap, s.DropCap);
    Write(ini, k::ImageCenter, s.ImageCenter);
    Write(ini, k::SyntaxHighlighting, s.SyntaxHighlighting);
    Write(ini, k::DoBackupOnNewChapter, s.DoBackupOnNewChapter);
    Write(ini, k::NameCapRunAfterQuick, s.NameCapRunAfterQuick);
    Write(ini, k::ShowMoreTools, s.ShowMoreTools);
    Write(ini, k::ChangePanel, s.ChangePanel);
    Write(ini, k::SearchOptions_WholeWord, s.SearchOptions_WholeWord);
    Write(ini, k::SearchOptions_MatchCase, s.SearchOptions_MatchCase);

    Write(ini, k::ExportFancyQuote, s.ExportFancyQuote);
    Write(ini, k::HTMLScenesKeepTogether, s.HTMLScenesKeepTogether);
    Write(ini, k::ModifyOnExport, s.ModifyOnExport);
    Write(ini, k::HTMLTextIndent, s.HTMLTextIndent);
    Write(ini, k::HTMLParaKeepTogether, s.HTMLParaKeepTogether);
    Write(ini, k::ConvertToSingle, s.ConvertToSingle);
    Write(ini, k::ZizaTags, s.ZizaTags);
    Write(ini, k::UseHTMLBreak, s.UseHTMLBreak);
    Write(ini, k::UseTextBreak, s.UseTextBreak);
    Write(ini, k::HTMLBreak, s.HTMLBreak);
    Write(ini, k::TextBreak, s.TextBreak);
    ini.WriteNumberedList(k::Options_HTMLHeader, s.OptionsHTMLHeader);
    ini.WriteNumberedList(k::Options_HTMLFooter, s.OptionsHTMLFooter);
    Write(ini, k::BreakBeforeScene, s.BreakBeforeScene);
    Write(ini, k::OutputToUTF, s.OutputToUTF);
    Write(ini, k::ExportStripSceneHeaders, s.ExportStripSceneHeaders);
    Write(ini, k::UseChapterHeaders, s.UseChapterHeaders);

    // Chapter and Tag have one text per format and no closing partner, so they are written here
    // and the paired parts below. The formats run in a different order from kFormats, which
    // decides where new keys land in a file that lacks them.
    for (TExportPart p : {TExportPart::Chapter, TExportPart::Tag})
        for (TExportFormat f : {TExportFormat::BBCode, TExportFormat::HTML, TExportFormat::LaTeX, TExportFormat::Text,
                                TExportFormat::MarkDown})
            ini.WriteString(k::kExport, ExportKey(p, f), s.ExportText(p, f));
    const std::array<std::array<TExportPart, 2>, 4> pairs{{{TExportPart::SceneOpen, TExportPart::SceneClose},
                                                           {TExportPart::ANOpen, TExportPart::ANClose},
                                                           {TExportPart::SpeechOpen, TExportPart::SpeechClose},
                                                           {TExportPart::ThoughtOpen, TExportPart::ThoughtClose}}};
    for (const auto& pair : pairs)
        WriteExportPair(ini, s, pair[0], pair[1]);

    Write(ini, k::EditorName, s.EditorName);
    Write(ini, k::EditorEMAIL, s.EditorEMAIL);
    Write(ini, k::EditorWWW, s.EditorWWW);
    Write(ini, k::ViewSceneSelector, s.ViewSceneSelector);
    Write(ini, k::ScenePanelHeight, s.ScenePanelHeight);
    Write(ini, k::AutoTrimAndTidy, s.AutoTrimAndTidy);

    Write(ini, k::Top, s.Top);
    Write(ini, k::Left, s.Left);
    Write(ini, k::ImageResizeToFit, s.ImageResizeToFit);
    Write(ini, k::Calibre, s.Calibre);
    Write(ini, k::LastMediaDir, s.LastMediaDir);
    // The field may have been replaced since loading gave it its slash, so the slash is ensured
    // again. Values that differ only in that slash are then written alike and do not show up as a
    // change.
    Write(ini, k::CurrentDir, AddBackslash(s.CurrentDir));
    Write(ini, k::WordWrap, s.WordWrap);
    Write(ini, k::LastDocDir, AddBackslash(s.LastDocDir));
    Write(ini, k::Font_Name, s.Font_Name);
    Write(ini, k::Font_Size, s.Font_Size);
    Write(ini, k::Font_ColorFG, s.Font_ColorFG);
    Write(ini, k::Font_ColorBG, s.Font_ColorBG);
    Write(ini, k::ShowNotifications, s.ShowNotifications);
    Write(ini, k::DefaultZoom, s.DefaultZoom);
    Write(ini, k::ProofEXE, s.ProofEXE);
    Write(ini, k::Author, s.Author);
    Write(ini, k::Email, s.Email);
    Write(ini, k::Website, s.Website);
    Write(ini, k::Copyright, s.Copyright);
    Write(ini, k::AutoSaveTimer, s.AutoSaveTimer);
    Write(ini, k::ExportDir, s.ExportDir);
    Write(ini, k::MediaDir, s.MediaDir);
    Write(ini, k::DocumentDir, s.DocumentDir);
    Write(ini, k::BackupDir, s.BackupDir);
    Write(ini, k::InterchangeDir, s.InterchangeDir);

    Write(ini, k::IncludeZizaValues, s.IncludeZizaValues);
    Write(ini, k::EnableBlackBox, s.EnableBlackBox);
    Write(ini, k::IdeasFile, s.IdeasFile);
    Write(ini, k::RegistryFile, s.RegistryFile);
    Write(ini, k::SubmissionFile, s.SubmissionFile);
    Write(ini, k::TimedInt, s.TimedInt);
    Write(ini, k::EnabledTimedBU, s.EnabledTimedBU);
    Write(ini, k::SaveToProject, s.SaveToProject);
    Write(ini, k::EnableQuilBak, s.EnableQuilBak);
    Write(ini, k::EnableFTPBackup, s.EnableFTPBackup);
    Write(ini, k::FTPInterval, s.FTPInterval);
    Write(ini, k::GoalsPanel, s.GoalsPanel);
    Write(ini, k::FormatedEditing, s.FormatedEditing);
}

// The settings as written: a document of their keys and values that no file holds.
std::unique_ptr<TBigIniFile> written(const TSettings& s)
{
    // Constructed from an empty text, the document starts without keys, so what it holds
    // afterwards comes from the given settings alone. Comparing two such documents compares values
    // exactly as the file would show them.
    auto doc = std::make_unique<TBigIniFile>(std::string());
    writeSettings(*doc, s);
    return doc;
}

// These two sections hold numbered lines, which make sense only together: inserting one line
// shifts the numbers of those after it, and a comparison key by key would mix two versions. Case
// is folded on both sides, so the spelling of the section name does not matter.
bool isList(const std::string& section)
{
    return ini::FoldCase(section) == ini::FoldCase(k::Options_HTMLHeader) ||
           ini::FoldCase(section) == ini::FoldCase(k::Options_HTMLFooter);
}

} // namespace

// With asRead, each value is compared with the one the session last read or wrote, and an
// unchanged value gives way to what another copy stored meanwhile. Say Font_Size was read as 12
// and the file now says 14: a session still at 12 leaves the 14, but one that changed it to 16
// writes 16.
bool SaveSettings(TBigIniFile& ini, const TSettings& s, const TSettings* asRead)
{
    // One write for the whole set: a kill or a full disk part-way then leaves the file of the
    // previous save, never groups of two saves.
    MarkSettingsDocument(ini);
    // Without a reference there is no telling which values the session changed, so all of them are
    // written as they stand.
    if (!asRead) {
        writeSettings(ini, s);
        return ini.UpdateFile();
    }
    // Key by key in the order writeSettings writes them, so that a file that lacked them gets them
    // in that order.
    const auto mineDoc = written(s);
    // Both documents come from the same writeSettings, so they hold the same keys in the same
    // form, and a differing text means a changed setting.
    const auto readDoc = written(*asRead);
    TStrings sections;
    mineDoc->ReadSections(sections);
    for (const std::string& section : sections) {
        if (isList(section)) {
            TStrings mine, read;
            mineDoc->ReadNumberedList(section, mine);
            readDoc->ReadNumberedList(section, read);
            // The guard lives until the end of this pass of the loop, so it covers this one list
            // and is gone before the next section is written. It has to exist before the write
            // below.
            std::optional<TBigIniFile::TSettling> asFound;
            if (mine == read)
                asFound.emplace(ini);
            ini.WriteNumberedList(section, mine);
            continue;
        }
        TStrings keys;
        mineDoc->ReadSection(section, keys);
        for (const std::string& key : keys) {
            // The empty default makes an absent key and an empty value compare as equal, here and
            // in the comparison below.
            const std::string value = mineDoc->ReadString(section, key, "");
            // A setting this session left as it read it is no change of its own.
            std::optional<TBigIniFile::TSettling> asFound;
            if (value == readDoc->ReadString(section, key, ""))
                asFound.emplace(ini);
            ini.WriteString(section, key, value);
        }
    }
    return ini.UpdateFile();
}

namespace {

// Compares this session's settings, those it last read or wrote and those `ini` holds key by key,
// as they are written (a numbered list as one), and gives each key of the first two the values
// `pick(mine, asRead, onFile)` chooses.
template <class Pick>
void byKey(TSettings& mine, TSettings& asRead, const TBigIniFile& ini, const TSettingsContext& context, Pick pick)
{
    // The file is loaded and then written again in memory instead of being compared raw. Missing
    // keys thus count as their defaults, and the loading rules apply to all three sides: a sound
    // whose file is gone is empty in the file's version too, not a difference.
    TSettings onFile;
    LoadSettings(ini, onFile, context);
    const auto mineDoc = written(mine);
    const auto readDoc = written(asRead);
    const auto fileDoc = written(onFile);
    // The chosen values are gathered in two fresh documents, so the originals stay complete while
    // the comparison runs.
    TBigIniFile newMine{std::string()}, newRead{std::string()};
    TStrings sections;
    mineDoc->ReadSections(sections);
    for (const std::string& section : sections) {
        if (isList(section)) {
            TStrings m, r, f;
            mineDoc->ReadNumberedList(section, m);
            readDoc->ReadNumberedList(section, r);
            fileDoc->ReadNumberedList(section, f);
            // The first value of the pair goes to the session's settings and the second to its
            // record of what was read. A list is passed to pick whole, so its lines are taken from
            // one side together.
            const auto [toMine, toRead] = pick(m, r, f);
            newMine.WriteNumberedList(section, toMine);
            newRead.WriteNumberedList(section, toRead);
            continue;
        }
        TStrings keys;
        mineDoc->ReadSection(section, keys);
        for (const std::string& key : keys) {
            const auto [toMine, toRead] = pick(mineDoc->ReadString(section, key, ""), readDoc->ReadString(section, key, ""),
                                               fileDoc->ReadString(section, key, ""));
            newMine.WriteString(section, key, toMine);
            newRead.WriteString(section, key, toRead);
        }
    }
    // What no key of its own holds stays as this session has it.
    const auto keepUnwritten = [&context](const TBigIniFile& doc, const TSettings& was) {
        // Loading is the way back from text to fields. It uses the same context as the load of the
        // file above, so defaults come out the same on both.
        TSettings s;
        LoadSettings(doc, s, context);
        // OnNoFile is never written, so loading would reset it to its default, and loading sets
        // the two Last folders to the default folders whatever the document says. All three are
        // therefore copied from the earlier settings.
        s.OnNoFile = was.OnNoFile;
        s.LastDocDir = was.LastDocDir;
        s.LastMediaDir = was.LastMediaDir;
        return s;
    };
    TSettings takenMine = keepUnwritten(newMine, mine);
    asRead = keepUnwritten(newRead, asRead);
    mine = std::move(takenMine);
}

} // namespace

// The rule is a generic lambda because byKey calls it with single strings as well as with whole
// lists. It returns copies, so the results do not depend on the documents they came from.
void TakeInSettings(TSettings& mine, TSettings& asRead, const TBigIniFile& ini, const TSettingsContext& context)
{
    byKey(mine, asRead, ini, context, [](const auto& m, const auto& r, const auto& f) {
        // With 12 in both mine and asRead and 14 in the file, both become 14. With 16 in mine and
        // 12 in asRead, the pair stays 16 and 12 whatever the file holds, so the next save still
        // sees a change.
        return m != r ? std::pair{m, r} : std::pair{f, f};
    });
}

void NoteSettingsWritten(const TSettings& mine, TSettings& asRead, const TBigIniFile& ini, const TSettingsContext& context)
{
    // byKey assigns to its first argument, and the caller's settings must not change here, so it
    // works on a copy that is dropped afterwards.
    TSettings unchanged = mine;
    byKey(unchanged, asRead, ini, context, [](const auto& m, const auto& r, const auto& f) {
        // If mine and the file both hold 16, asRead becomes 16 and the change is settled. If mine
        // holds 16 but the file 14, asRead keeps its old value, so a change that did not reach the
        // file still counts as one.
        return std::pair{m, m == f ? m : r};
    });
}

// Widening before the multiplication is what prevents the overflow; any 32-bit count times 60000
// fits in a long long. 35791 minutes give 2147460000 ms and still fit an int, while 35792 give
// 2147520000 and are cut to INT_MAX. Negative counts give 0.
int MinutesToMs(std::int32_t minutes)
{
    // A large count of minutes must not wrap round to a negative or tiny interval.
    const long long ms = static_cast<long long>(minutes) * 60000LL;
    if (ms > INT_MAX)
        return INT_MAX;
    if (ms < 0)
        return 0;
    return static_cast<int>(ms);
}

// The empty result means disabled with an interval of 0. A value of 10 gives an enabled timer of
// 600000 ms.
TTimerSetup AutoSaveTimerSetup(std::int32_t autoSaveTimer)
{
    if (autoSaveTimer <= 0)
        return {};
    return {true, MinutesToMs(autoSaveTimer)};
}

// Unlike the other two intervals this one is already in milliseconds and must not go through
// MinutesToMs. A positive interval is passed on even when the switch is off: false with 300000
// gives a disabled timer that already has its interval.
TTimerSetup TimedBackupTimerSetup(bool enabledTimedBU, std::int32_t timedInt)
{
    if (timedInt <= 0)
        return {};
    return {enabledTimedBU, timedInt};
}

// With a current interval of 2700000 ms, a setting of 30 gives 1800000 and a setting of 0 leaves
// 2700000. Returning the current value avoids handing a running timer an interval of 0, which in
// Qt fires as often as the event loop allows.
int FtpTimerIntervalMs(std::int32_t ftpInterval, int currentMs)
{
    return ftpInterval > 0 ? MinutesToMs(ftpInterval) : currentMs;
}
