/*
 * Checks how a work's folders, layout, to-do items, lists and chapter row looks pass between its
 * ini file and memory. Each test points a TBigIniFile at a path of the test environment, stores or
 * omits keys, and reads back through the functions under test. The folder tests also need the
 * disk: folder() makes directories that exist, vanished() names ones that can't. Resolving can
 * change the TFolderSettings passed in as well as fill the returned TProjectFolders, so both are
 * compared.
 */
#include "projects/ProjectDocument.h"

#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Adds the trailing slash that resolved folders carry, so results can be compared as plain
// strings.
std::string folder(const QString& relative)
{
    const QString p = testenv::path(relative);
    QDir().mkpath(p);
    return S(p) + "/";
}

// False for a regular file as well as for a missing path.
bool isDir(const std::string& p) { return QFileInfo(Q(p)).isDir(); }

TUserFolders user() { return TUserFolders{folder("Documents"), folder("Pictures")}; }

// A folder below a regular file can never be made: it stands for a drive that is gone.
std::string vanished(const char* sub)
{
    // Has to be a file, not a directory: with a file as a path component, mkpath below it fails.
    testenv::writeFile(QStringLiteral("unplugged"), "a file where a drive was");
    return S(testenv::path(QStringLiteral("unplugged/") + QLatin1String(sub)));
}

// One call takes each folder down a different way. Export has a dead key but a live setting and
// stops there; Media has both dead and ends in the pictures folder; Backup and Interchange end in
// subfolders of the documents folder.
TEST(ProjectFolders, AVanishedFolderFallsBackToTheSettingThenToTheUsersFolder)
{
    const std::string file = S(testenv::writeFile(QStringLiteral("works/Novel.quil"), "[Project]\r\n"));
    const std::string exportsSetting = folder("defaults/Exports");
    TBigIniFile ini(file);
    ini.WriteString("Project", "LastExportDir", vanished("Exports"));
    ini.WriteString("Project", "LastMediaDir", vanished("Media/"));
    ini.WriteString("Project", "BackUpDir", vanished("Backup/"));
    ini.WriteString("Project", "LastInterchangeDir", "");

    TFolderSettings settings;
    settings.ExportDir = exportsSetting;
    settings.MediaDir = vanished("MediaSetting/");
    TProjectFolders f = ResolveProjectFolders(ini, file, settings, user());

    // No key holds this folder; it comes from the work's own path, so works/Novel.quil gives
    // works/.
    EXPECT_EQ(f.ProjectFolder, S(testenv::path("works/")));
    EXPECT_EQ(f.ExportDir, exportsSetting) << "the setting's folder exists";
    EXPECT_EQ(settings.ExportDir, exportsSetting);
    EXPECT_EQ(f.MediaDir, user().MyPictures) << "pictures folder, no subfolder";
    EXPECT_EQ(settings.MediaDir, user().MyPictures) << "the user's folder also becomes the setting";
    EXPECT_EQ(f.BackupDir, user().Personal + "Backups/");
    EXPECT_EQ(settings.BackupDir, f.BackupDir);
    EXPECT_EQ(f.InterchangeDir, user().Personal + "Interchange/");
    // user() makes only Documents and Pictures, so these two subfolders exist only if resolving
    // created them.
    for (const std::string* made : {&f.BackupDir, &f.InterchangeDir})
        EXPECT_TRUE(isDir(*made)) << *made;
}

// Reading and completing are separate steps: ReadProjectFolders leaves an absent folder empty, and
// CompleteProjectFolders then fills it from the work's path. Nothing here makes deep/new/place, so
// completing has to create the parents too.
TEST(ProjectFolders, EmptyKeysAndSettingsPutTheFoldersBesideTheFileWithTheirParents)
{
    const std::string file = S(testenv::path("deep/new/place/Novel.quil"));
    TBigIniFile ini(file);
    TFolderSettings settings;
    TProjectFolders f = ReadProjectFolders(ini, file, settings);
    EXPECT_EQ(f.ExportDir, "");
    CompleteProjectFolders(f);
    const std::string beside = S(testenv::path("deep/new/place/"));
    EXPECT_EQ(f.BackupDir, beside + "Backup/");
    EXPECT_EQ(f.ExportDir, beside + "Export/");
    EXPECT_EQ(f.MediaDir, beside + "Media/");
    EXPECT_EQ(f.InterchangeDir, "") << "no default beside the file";
    for (const std::string* made : {&f.BackupDir, &f.ExportDir, &f.MediaDir})
        EXPECT_TRUE(isDir(*made)) << *made;

    // Stored folders come back with their trailing slash; an empty one stays empty.
    WriteProjectFolders(ini, f);
    // The default "x" tells a key stored empty from a missing one, which would give "x".
    EXPECT_EQ(ini.ReadString("Project", "LastInterchangeDir", "x"), "");
    ini.WriteString("Project", "LastInterchangeDir", "/some/where");
    EXPECT_EQ(ReadProjectFolders(ini, file, settings).InterchangeDir, "/some/where/");
}

// The work itself lies on the vanished drive, so even the folders beside it can't be made. The
// calls have to return normally and leave the directories missing.
TEST(ProjectFolders, AFolderThatCannotBeCreatedStaysMissingSilently)
{
    const std::string file = vanished("Novel.quil");
    TBigIniFile ini(file);
    TFolderSettings settings;
    TProjectFolders f = ReadProjectFolders(ini, file, settings);
    CompleteProjectFolders(f);
    EXPECT_FALSE(isDir(f.BackupDir));
    TUserFolders nowhere{vanished("Docs"), vanished("Pics")};
    CheckProjectFolders(f, settings, nowhere);
    EXPECT_FALSE(isDir(f.ExportDir));
}

// NewProjectFolders gets no ini file, only the settings. A dead setting is replaced by a folder in
// the user's documents, a usable one is taken, and an unset one gives a folder beside the work.
TEST(ProjectFolders, ANewWorkTakesTheSettingsOrTheFoldersBesideIt)
{
    const std::string file = S(testenv::path("new/Saga.quil"));
    TFolderSettings settings;
    settings.BackupDir = vanished("Backup/");
    // Doesn't exist yet and lacks the slash: a setting that can still be created counts as usable
    // and comes back as exports/.
    settings.ExportDir = S(testenv::path("exports"));
    TProjectFolders f = NewProjectFolders(file, settings, user());
    EXPECT_EQ(settings.BackupDir, user().Personal + "Backup/");
    EXPECT_EQ(f.BackupDir, settings.BackupDir);
    EXPECT_EQ(f.ExportDir, S(testenv::path("exports/")));
    EXPECT_EQ(f.MediaDir, S(testenv::path("new/Media/")));
    for (const std::string* made : {&f.BackupDir, &f.ExportDir, &f.MediaDir})
        EXPECT_TRUE(isDir(*made)) << *made;
}

// Nothing is written before the first read, so these numbers are the defaults inside
// ReadProjectLayout.
TEST(ProjectDocument, AFileWithoutProjectSectionOpensWithTheStandardLayout)
{
    TBigIniFile ini(S(testenv::path("Bare.quil")));
    const TProjectLayout l = ReadProjectLayout(ini);
    EXPECT_EQ(l.CurrentChapter, -1);
    EXPECT_EQ(l.Column01, 180);
    EXPECT_EQ(l.Column02, 95);
    EXPECT_EQ(l.PlanHeight, 220);
    EXPECT_EQ(l.NotesHeight, 220);
    EXPECT_EQ(l.ChapterReportHeight, 561);
    EXPECT_EQ(l.PanelWidth, 275);

    TProjectLayout changed = l;
    changed.CurrentChapter = 4;
    changed.LastSearch = "lighthouse";
    // The word count is an argument, not a layout field, so it is checked through its key.
    WriteProjectLayout(ini, changed, 51234, 10, 50000);
    EXPECT_EQ(ReadProjectLayout(ini).CurrentChapter, 4);
    EXPECT_EQ(ReadProjectLayout(ini).LastSearch, "lighthouse");
    EXPECT_EQ(ini.ReadInteger("Project", "CurrentWC", 0), 51234);
    TStrings keys;
    ini.ReadSection("Project", keys);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "SeriesDoc"), 0) << "written only while a series is open";
}

// Items are numbered from 0, so the third is ItemTitle2. Shrinking the list from three to two has
// to erase ItemChecked2 and ItemTitle2, not just lower Count.
TEST(ProjectDocument, ARemovedToDoItemLeavesNoKeysBehind)
{
    TBigIniFile ini(S(testenv::path("ToDo.quil")));
    WriteToDoList(ini, {{true, "Outline"}, {false, "Draft act one"}, {false, "Name the ship"}});
    EXPECT_EQ(ini.ReadInteger("ToDo", "Count", 0), 3);
    EXPECT_EQ(ini.ReadString("ToDo", "ItemTitle2", ""), "Name the ship");
    EXPECT_TRUE(ini.ReadBool("ToDo", "ItemChecked0", false));

    WriteToDoList(ini, {{true, "Outline"}, {false, "Name the ship"}});
    TStrings keys;
    ini.ReadSection("ToDo", keys);
    EXPECT_EQ(keys, (TStrings{"Count", "ItemChecked0", "ItemTitle0", "ItemChecked1", "ItemTitle1"}));
    const auto items = ReadToDoList(ini);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].Title, "Name the ship");
    EXPECT_FALSE(items[1].Checked);

    // A damaged count reads only the items that are there.
    ini.WriteInteger("ToDo", "Count", 2000000000);
    EXPECT_EQ(ReadToDoList(ini).size(), 2u);
}

TEST(ProjectDocument, ListSectionsTreatEmptyItemsByKind)
{
    TBigIniFile ini(S(testenv::path("Lists.quil")));
    const TStrings rows{"{A}", "", "{C}"};
    struct Case {
        TProjectListSection list;
        TStrings read;
    } cases[] = {
        {kChapterList, {"{A}", "{C}"}},   // empty written, skipped on reading
        {kDocumentsList, rows},           // empty written and kept
        {kCharacterList, {"{A}", "{C}"}}, // empty never written
    };
    for (const Case& c : cases) {
        WriteProjectList(ini, c.list, rows);
        EXPECT_EQ(ReadProjectList(ini, c.list), c.read) << c.list.Section;
    }
    // Count shows on which side the empty row is dropped: the chapters store three entries and
    // skip one on reading, the characters store only two.
    EXPECT_EQ(ini.ReadInteger("ChapterList", "Count", 0), 3);
    EXPECT_EQ(ini.ReadInteger("CharacterList", "Count", 0), 2);
}

TEST(ProjectDocument, ChapterRowLooksDefaultToASilverRowInBlack)
{
    TBigIniFile ini(S(testenv::path("Rows.quil")));
    const TChapterRowLook d = ReadChapterRowLook(ini, "{CH}");
    EXPECT_EQ(d.Flag, -1);
    EXPECT_EQ(d.Color, clSilver);
    EXPECT_EQ(d.FGColor, clBlack);
    EXPECT_EQ(d.Face, "default");
    WriteChapterRowLook(ini, "{CH}", TChapterRowLook{3, 0x123456, 0x00FF00, "Serif"});
    // Colours are stored as ColorToString text, not as plain numbers.
    EXPECT_EQ(ini.ReadString("{CH}", "Color", ""), ColorToString(0x123456));
    const TChapterRowLook back = ReadChapterRowLook(ini, "{CH}");
    EXPECT_EQ(back.Flag, 3);
    EXPECT_EQ(back.Color, 0x123456);
    EXPECT_EQ(back.Face, "Serif");
}

} // namespace
