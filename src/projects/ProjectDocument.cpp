/*
 * Moves a work's folders, layout keys, to-do list and chapter row looks between the project
 * document and plain structs. Opening passes the folders through three steps, reading, completing
 * and checking, each working on the result of the one before; the last may also change the
 * settings it was given. Every reader has a writer that uses the same keys, so a key renamed on
 * one side alone would lose its stored value. Chapter looks have a second source, the open work
 * itself, which gives what a save should record.
 */
#include "projects/ProjectDocument.h"

#include "work/ChapterStore.h"
#include "work/OpenWork.h"
#include "work/ProjectFileOps.h"

namespace {

constexpr char kProject[] = "Project";
constexpr char kOptions[] = "Options";
constexpr char kToDo[] = "ToDo";

// Empty stays empty, because CompleteProjectFolders recognises an unset folder by `empty()`; a
// lone "/" would pass for a real path.
std::string withSlash(const std::string& folder) { return folder.empty() ? folder : projectfs::AddSlash(folder); }

// One row of the folder check: the folder, the setting tried first, the user's fall-back.
void checkFolder(std::string& folder, std::string& setting, const std::string& userFolder, const char* sub)
{
    // A folder that exists ends the check at once, so its setting stays as it is even when the
    // setting's own folder is gone.
    if (projectfs::FolderExists(withSlash(folder)))
        return;
    if (projectfs::FolderExists(withSlash(setting))) {
        folder = withSlash(setting);
        return;
    }
    // Without a user folder there is nothing to build on: folder and setting both keep their old
    // values, and the folder may still not exist.
    if (userFolder.empty())
        return;
    // With the user folder "/docs" and the sub-folder "Exports/" this gives "/docs/Exports/"; an
    // empty `sub` gives the user folder itself.
    folder = projectfs::AddSlash(userFolder) + sub;
    setting = folder;
    projectfs::MakeFolders(folder);
}

// The setting wins whenever it is not empty, whether or not its folder exists. `fileFolder` must
// already end with "/", as it is joined without a check: "/w/" and "Media/" give "/w/Media/".
std::string besideFile(const std::string& setting, const std::string& fileFolder, const char* sub)
{
    return setting.empty() ? fileFolder + sub : withSlash(setting);
}

} // namespace

TUserFolders TUserFolders::ForCurrentUser()
{
    return TUserFolders{projectfs::ShellFolder("Personal"), projectfs::ShellFolder("My Pictures")};
}

TProjectFolders ReadProjectFolders(const TBigIniFile& ini, const std::string& projectFileName,
                                   const TFolderSettings& settings)
{
    TProjectFolders f;
    // Taken from the file's path and not from the document, so a work moved elsewhere gets its new
    // folder on the next open.
    f.ProjectFolder = projectfs::FolderOf(projectFileName);
    f.ExportDir = withSlash(ini.ReadString(kProject, "LastExportDir", settings.ExportDir));
    f.InterchangeDir = withSlash(ini.ReadString(kProject, "LastInterchangeDir", settings.InterchangeDir));
    f.BackupDir = withSlash(ini.ReadString(kProject, "BackUpDir", settings.BackupDir));
    f.MediaDir = withSlash(ini.ReadString(kProject, "LastMediaDir", settings.MediaDir));
    return f;
}

void CompleteProjectFolders(TProjectFolders& f)
{
    // Only emptiness is tested here. A stored path whose folder has vanished is kept, and the loop
    // below tries to create it again, so for these three the later check replaces only what could
    // not be created. The interchange folder is not completed.
    if (f.BackupDir.empty())
        f.BackupDir = f.ProjectFolder + "Backup/";
    if (f.ExportDir.empty())
        f.ExportDir = f.ProjectFolder + "Export/";
    if (f.MediaDir.empty())
        f.MediaDir = f.ProjectFolder + "Media/";
    for (const std::string* folder : {&f.BackupDir, &f.ExportDir, &f.MediaDir})
        projectfs::MakeFolders(*folder);
}

void CheckProjectFolders(TProjectFolders& f, TFolderSettings& s, const TUserFolders& user)
{
    checkFolder(f.ExportDir, s.ExportDir, user.Personal, "Exports/");
    // The empty sub-folder makes the pictures folder itself the fall-back, where the export,
    // backup and interchange rows use a folder of their own below the documents.
    checkFolder(f.MediaDir, s.MediaDir, user.MyPictures, "");
    checkFolder(f.BackupDir, s.BackupDir, user.Personal, "Backups/");
    // The project folder is checked like the others, so when the file's folder cannot be found it
    // ends up away from the file's path.
    checkFolder(f.ProjectFolder, s.DocumentDir, user.Personal, "");
    checkFolder(f.InterchangeDir, s.InterchangeDir, user.Personal, "Interchange/");
}

TProjectFolders ResolveProjectFolders(const TBigIniFile& ini, const std::string& projectFileName,
                                      TFolderSettings& settings, const TUserFolders& user)
{
    TProjectFolders f = ReadProjectFolders(ini, projectFileName, settings);
    // Completing comes before checking so that an empty folder gets its place beside the file and
    // is created; the check then looks at real paths.
    CompleteProjectFolders(f);
    CheckProjectFolders(f, settings, user);
    return f;
}

TProjectFolders NewProjectFolders(const std::string& newFileName, TFolderSettings& s, const TUserFolders& user)
{
    // Only the backup setting is tested for existence. The replacement goes into the setting
    // itself, which besideFile then prefers to the file's folder. Export and media settings that
    // have vanished are used as they are and created below.
    if (!projectfs::FolderExists(s.BackupDir) && !user.Personal.empty()) {
        s.BackupDir = projectfs::AddSlash(user.Personal) + "Backup/";
        projectfs::MakeFolders(s.BackupDir);
    }
    // InterchangeDir is not filled here and stays empty for a new work.
    TProjectFolders f;
    f.ProjectFolder = projectfs::FolderOf(newFileName);
    f.BackupDir = besideFile(s.BackupDir, f.ProjectFolder, "Backup/");
    f.ExportDir = besideFile(s.ExportDir, f.ProjectFolder, "Export/");
    f.MediaDir = besideFile(s.MediaDir, f.ProjectFolder, "Media/");
    for (const std::string* folder : {&f.BackupDir, &f.ExportDir, &f.MediaDir})
        projectfs::MakeFolders(*folder);
    return f;
}

// ProjectFolder is left out because ReadProjectFolders derives it from the file name.
void WriteProjectFolders(TBigIniFile& ini, const TProjectFolders& f)
{
    ini.WriteString(kProject, "LastExportDir", withSlash(f.ExportDir));
    ini.WriteString(kProject, "LastInterchangeDir", withSlash(f.InterchangeDir));
    ini.WriteString(kProject, "BackUpDir", withSlash(f.BackupDir));
    ini.WriteString(kProject, "LastMediaDir", withSlash(f.MediaDir));
}

TProjectLayout ReadProjectLayout(const TBigIniFile& ini)
{
    // An untouched layout supplies the defaults, so they are kept in the struct alone: a document
    // without "Column01" reads as 180.
    const TProjectLayout d;
    TProjectLayout l;
    l.CurrentChapter = ini.ReadInteger(kProject, "CurrentChapter", d.CurrentChapter);
    l.Column01 = ini.ReadInteger(kProject, "Column01", d.Column01);
    l.Column02 = ini.ReadInteger(kProject, "Column02", d.Column02);
    l.WordGoal = ini.ReadInteger(kProject, "WordGoal", d.WordGoal);
    l.PanelWidth = ini.ReadInteger(kProject, "PanelWidth", d.PanelWidth);
    l.LastCTFile = ini.ReadString(kProject, "LastCTFile", d.LastCTFile);
    l.PlanHeight = ini.ReadInteger(kProject, "PlanHeight", d.PlanHeight);
    l.NotesHeight = ini.ReadInteger(kProject, "NotesHeight", d.NotesHeight);
    l.ChapterReportHeight = ini.ReadInteger(kProject, "pcChapterReport", d.ChapterReportHeight);
    l.SeriesDoc = ini.ReadString(kProject, "SeriesDoc", d.SeriesDoc);
    l.LastSearch = ini.ReadString(kOptions, "LastSearch", d.LastSearch);
    l.LastReplace = ini.ReadString(kOptions, "LastReplace", d.LastReplace);
    return l;
}

// The last three values are not part of TProjectLayout, and ReadProjectLayout does not return
// them.
void WriteProjectLayout(TBigIniFile& ini, const TProjectLayout& l, std::int32_t currentWC, std::int32_t dailyDay,
                        std::int32_t dailyStartCount)
{
    ini.WriteInteger(kProject, "CurrentChapter", l.CurrentChapter);
    ini.WriteInteger(kProject, "CurrentWC", currentWC);
    ini.WriteInteger(kProject, "Column01", l.Column01);
    ini.WriteInteger(kProject, "Column02", l.Column02);
    ini.WriteInteger(kProject, "WordGoal", l.WordGoal);
    ini.WriteInteger(kProject, "PanelWidth", l.PanelWidth);
    ini.WriteString(kProject, "LastCTFile", l.LastCTFile);
    ini.WriteInteger(kProject, "PlanHeight", l.PlanHeight);
    ini.WriteInteger(kProject, "NotesHeight", l.NotesHeight);
    ini.WriteInteger(kProject, "pcChapterReport", l.ChapterReportHeight);
    ini.WriteInteger(kProject, "DailyDay", dailyDay);
    ini.WriteInteger(kProject, "DailyStartCount", dailyStartCount);
    if (!l.SeriesDoc.empty())
        ini.WriteString(kProject, "SeriesDoc", l.SeriesDoc);
    ini.WriteString(kOptions, "LastSearch", l.LastSearch);
    ini.WriteString(kOptions, "LastReplace", l.LastReplace);
}

std::vector<TToDoItem> ReadToDoList(const TBigIniFile& ini)
{
    std::vector<TToDoItem> items;
    // As the list shows it: a gap before the last item keeps its "Untitled" row (ToDoRows).
    const std::int32_t count = ini.CountedItems(kToDo, "Count", {"ItemTitle", "ItemChecked"}, 0);
    // With a count of 3 and keys for items 0 and 2 only, three items come back and the middle one
    // is "Untitled" and unchecked.
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        TToDoItem item;
        item.Title = ini.ReadString(kToDo, "ItemTitle" + n, "Untitled");
        item.Checked = ini.ReadBool(kToDo, "ItemChecked" + n, false);
        items.push_back(std::move(item));
    }
    return items;
}

void WriteToDoList(TBigIniFile& ini, const std::vector<TToDoItem>& items)
{
    ini.EraseSection(kToDo);
    // Written for an empty list too, as 0. Items are numbered by their place in the vector, so an
    // "Untitled" item that filled a gap on reading is stored as a real one.
    ini.WriteInteger(kToDo, "Count", static_cast<std::int32_t>(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string n = std::to_string(i);
        ini.WriteBool(kToDo, "ItemChecked" + n, items[i].Checked);
        ini.WriteString(kToDo, "ItemTitle" + n, items[i].Title);
    }
}

TChapterRowLook ReadChapterRowLook(const TBigIniFile& ini, const std::string& chapterGUID)
{
    const TChapterRowLook d;
    TChapterRowLook look;
    // The flag is returned as stored, so 0 stays 0 here, while ReadChapterLoad turns it into -1.
    look.Flag = ini.ReadInteger(chapterGUID, "Flag", d.Flag);
    look.Color = ini.ReadColor(chapterGUID, "Color", d.Color);
    look.FGColor = ini.ReadColor(chapterGUID, "FGColor", d.FGColor);
    look.Face = ini.ReadString(chapterGUID, "Face", d.Face);
    return look;
}

void WriteChapterRowLook(TBigIniFile& ini, const std::string& chapterGUID, const TChapterRowLook& look)
{
    ini.WriteInteger(chapterGUID, "Flag", look.Flag);
    ini.WriteColor(chapterGUID, "Color", look.Color);
    ini.WriteColor(chapterGUID, "FGColor", look.FGColor);
    ini.WriteString(chapterGUID, "Face", look.Face);
}

// Needs an open work whose `Chapters` is set, as the pointer is used without a test.
TChapterRowLook ChapterRowLookOf(const TOpenWork& work, const std::string& chapterGUID)
{
    TChapterRowLook look;
    look.Flag = work.ChapterLine(chapterGUID).Flag;
    look.Color = work.Chapters->GetChapterColor(chapterGUID);
    look.FGColor = work.Chapters->GetChapterFGColor(chapterGUID);
    look.Face = work.Chapters->GetChapterFace(chapterGUID);
    return look;
}
