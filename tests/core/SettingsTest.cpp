/*
 * Checks how the program's settings are loaded from and saved to an ini file, along with the file
 * names, user defaults and timer intervals that go with them. Small helpers build a fixed context,
 * load settings from a file or a piece of text, and save them, with a new ini object for each
 * call, so that what one call wrote reaches the next through the disk. The tests then compare the
 * loaded fields or the bytes of the file. Tests that expect a sound name to survive a load must
 * first create the file it names, because a load empties names that lead to no file.
 */
#include "core/Settings.h"
#include "core/SettingsPaths.h"
#include "core/uBigIni.h"
#include "harness/FileSizeLimit.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <climits>

namespace k = settingkeys;
using k::TExportFormat;
using k::TExportPart;

namespace {

// The slash at the end matters: default folders are formed by plain appending, as in DocumentsDir
// + "Export/", and the expected text of a first close relies on the same joining.
std::string folder(const QString& relative) { return S(testenv::path(relative)) + "/"; }

TSettingsContext testContext()
{
    TSettingsContext c;
    c.ProgramDir = folder("prog");
    c.SettingsDir = TSettingsPaths::ForCurrentUser().SettingsDir;
    c.CurrentDir = folder("work");
    c.DocumentsDir = folder("Documents");
    c.PicturesDir = folder("Pictures");
    c.UserName = "quill";
    c.Year = 2025;
    return c;
}

// The three sounds the program ships beside itself.
void installProgramSounds()
{
    // These names must match the default sound paths to the letter, and they go under prog, the
    // ProgramDir of testContext. Four bytes of content are enough, since the tests need a file to
    // be there and not a sound that plays.
    for (const char* name : {"Project Goal Reached!.wav", "Chapter Goal Reached!.wav", "You have gained an achievement!.wav"})
        testenv::writeFile(QStringLiteral("prog/Sounds/") + QLatin1String(name), "RIFF");
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on after the inserted text, not at its start. Turning "\n" into "\r\n"
    // depends on this: the new text holds the old one, and a search from the same place would find
    // it again without end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Reads through an ini object of its own, so the result shows what is on disk and nothing a
// previous save kept in memory. A file that does not exist is no error; it gives the defaults of
// testContext.
TSettings loadFrom(const std::string& fileName)
{
    TBigIniFile ini(fileName);
    TSettings s;
    LoadSettings(ini, s, testContext());
    return s;
}

// Each call uses the same in.cfg, so a second call in a test replaces the text of the first. An
// empty text stands for a file that holds no keys.
TSettings loadText(const char* text)
{
    return loadFrom(S(testenv::writeFile(QStringLiteral("in.cfg"), QByteArray(text))));
}

// The ini is opened on the file as it stands, so keys that SaveSettings does not write stay there.
// The result is false when the file could not be written.
bool saveTo(const std::string& fileName, const TSettings& s)
{
    TBigIniFile ini(fileName);
    return SaveSettings(ini, s);
}

// What a first close writes: every key at its default, in the groups and order of the shut-down,
// between the marks that show the file whole. "@SP" marks a trailing blank.
const char* const kDefaultsGolden = R"([SettingsFile]
EndsWith=EndOfFile

[Options]
LastSeries=
ProjectGoalSound=@PROG@Sounds/Project Goal Reached!.wav
ChapterGoalSound=@PROG@Sounds/Chapter Goal Reached!.wav
DailyGoalSound=
MonthlyGoalSound=
AchievementSound=@PROG@Sounds/You have gained an achievement!.wav
AutoSave=1
AutoBackup=1
LastFile=
AutoCorrect=0
AutoOpenOnExport=1
Quick=1
GatherTags=1
VisibleRibbon=1
MoreButtons=0
DefaultChapterFile=
DefaultChapterGoal=1000
QSearch=1
UpdateCILOND=1
OnNewType=1
DefaultToFirstViewpoint=1
DontIncludeSceneTag=0
ViewSceneProgressBar=0
NotifierType=0
OnNewShowProperties=1
NotificationOnArc=1
SoundOnArc=1
ToggleFormatTabs=1
InformOnUpdate=0
ModifyOnLoad=0
DropCap=0
ImageCenter=0
SyntaxHighlighting=0
DoBackupOnNewChapter=1
NameCapRunAfterQuick=1
ShowMoreTools=0
ChangePanel=1
SearchOptions_WholeWord=0
SearchOptions_MatchCase=0
ExportFancyQuote=0
HTMLScenesKeepTogether=1
ModifyOnExport=0
HTMLTextIndent=0
HTMLParaKeepTogether=0
ConvertToSingle=0
ZizaTags=1
UseHTMLBreak=1
UseTextBreak=1
HTMLBreak=<HR width=30%>
TextBreak=* * *
BreakBeforeScene=0
OutputToUTF=0
ExportStripSceneHeaders=0
UseChapterHeaders=1
EditorName=
EditorEMAIL=
EditorWWW=
ViewSceneSelector=1
ScenePanelHeight=120
AutoTrimAndTidy=1
Top=0
Left=0
ImageResizeToFit=1
Calibre=
LastMediaDir=@PICS@
CurrentDir=@CWD@
WordWrap=1
LastDocDir=@DOCS@
Font_Name=Courier New
Font_Size=12
Font_ColorFG=clBlack
Font_ColorBG=clWhite
ShowNotifications=1
DefaultZoom=1.0
AutoSaveTimer=15
ExportDir=@DOCS@Export/
MediaDir=@PICS@
DocumentDir=@DOCS@
BackupDir=@DOCS@Backup/
InterchangeDir=@DOCS@Interchange/
IncludeZizaValues=0
EnableBlackBox=1
IdeasFile=@CFG@Quillaro.qliDOC
RegistryFile=@CFG@Quillaro.qlrDOC
SubmissionFile=@CFG@Quillaro.qlsDOC
TimedInt=300000
EnabledTimedBU=1
SaveToProject=1
EnableQuilBak=1
EnableFTPBackup=0
FTPInterval=45
GoalsPanel=1
FormatedEditing=0

[Options_HTMLHeader]
Count=0

[Options_HTMLFooter]
Count=0

[Export]
Chapter_BBCode=[CENTER]* * *[/CENTER]
Chapter_HTML=<CENTER><HR width=30% align="center"></CENTER>
Chapter_LaTeX=* * *
Chapter_Text=* * *
Chapter_MarkDown=* * *
Tag_BBCode=[CENTER]* * *[/CENTER]
Tag_HTML=<CENTER><HR width=30% align="center"></CENTER>
Tag_LaTeX=* * *
Tag_Text=* * *
Tag_MarkDown=* * *
Scene_Text_Open=-~-
Scene_Text_Close=-~-
Scene_HTML_Open=<table width=100% border=1 class="scene"><tr><td class="scene" valign="middle"><center><h3 align="center">
Scene_HTML_Close=</h3></center></td></tr></table>
Scene_LaTeX_Open=
Scene_LaTeX_Close=
Scene_MarkDown_Open=##@SP
Scene_MarkDown_Close=
Scene_BBCode_Open=[CENTER][H2]
Scene_BBCode_Close=[/H2][/CENTER]
AN_Text_Open=AN:
AN_Text_Close=
AN_HTML_Open=<blockquote>
AN_HTML_Close=</blockquote>
AN_LaTeX_Open=
AN_LaTeX_Close=
AN_MarkDown_Open=###@SP
AN_MarkDown_Close=
AN_BBCode_Open=[CENTER][H3]
AN_BBCode_Close=[/H3][/CENTER]
Speech_Text_Open="
Speech_Text_Close="
Speech_HTML_Open="
Speech_HTML_Close="
Speech_LaTeX_Open="
Speech_LaTeX_Close="
Speech_MarkDown_Open="
Speech_MarkDown_Close="
Speech_BBCode_Open="
Speech_BBCode_Close="
Thought_Text_Open='
Thought_Text_Close='
Thought_HTML_Open='
Thought_HTML_Close='
Thought_LaTeX_Open='
Thought_LaTeX_Close='
Thought_MarkDown_Open='
Thought_MarkDown_Close='
Thought_BBCode_Open='
Thought_BBCode_Close='

[External]
ProofEXE=

[Default]
Author=quill
EMail=quill@
Website=http://
Copyright=Copyright © 2025, quill

[EndOfFile]
Whole=1

)";

} // namespace

// The expected names are spelled out from the folder down, so a change to any of them fails here.
// Such a change would leave a user's existing files unread under their old names.
TEST(SettingsPaths, FormedInsideTheUsersConfigFolder)
{
    const TSettingsPaths p = TSettingsPaths::ForCurrentUser();
    const std::string dir = S(testenv::path(QStringLiteral(".config/Quillaro"))) + "/";
    EXPECT_EQ(p.SettingsDir, dir);
    EXPECT_EQ(p.SettingsFileName, dir + "Quillaro.cfg");
    EXPECT_EQ(p.SettingsBackupFileName(), dir + "Quillaro.bak");
    EXPECT_EQ(p.SettingsLastBackupFileName(), dir + "Quillaro.last.bak");
    EXPECT_EQ(p.AutoCorrectFileName, dir + "AutoCorrect.lst");
    EXPECT_EQ(p.DictionaryFileName, dir + "Quillaro.dict");
    EXPECT_EQ(p.CustomDictionaryFileName, dir + "Custom.dict");
    EXPECT_EQ(p.SnipsDir, dir + "Snips/");
    EXPECT_EQ(p.BlackBoxDir, dir + "BlackBox/");
    EXPECT_EQ(p.TemplatesDir, dir + "Templates/");
    EXPECT_EQ(p.IdeasFileName, dir + "Quillaro.qliDOC");
    EXPECT_EQ(p.RegistryFileName, dir + "Quillaro.qlrDOC");
    EXPECT_EQ(p.SubmissionFileName, dir + "Quillaro.qlsDOC");
    EXPECT_EQ(LastCopyFileName(p.IdeasFileName), dir + "Quillaro.last.qliDOC");
    EXPECT_EQ(LastCopyFileName(p.RegistryFileName), dir + "Quillaro.last.qlrDOC");
}

// Three cases fix where ".last" goes. A dot in a folder name, as in b.c, is no extension; a name
// without an extension gets ".last" at its end; and with several dots only the part after the last
// one counts, so My.Ideas stays together.
TEST(SettingsPaths, LastCopyNameTakesOnlyTheLastExtensionOfTheFileName)
{
    EXPECT_EQ(LastCopyFileName("/a/b.c/Ideas.qliDOC"), "/a/b.c/Ideas.last.qliDOC");
    EXPECT_EQ(LastCopyFileName("/a/b.c/Ideas"), "/a/b.c/Ideas.last");
    EXPECT_EQ(LastCopyFileName("/a/My.Ideas.qliDOC"), "/a/My.Ideas.last.qliDOC");
}

TEST(SettingsPaths, FirstRunCreatesTheSettingsFolderAndItsSubfolders)
{
    const TSettingsPaths p = TSettingsPaths::ForCurrentUser();
    // Forming the paths must not create anything. This also makes sure the folder is not left over
    // from elsewhere, which would let the checks below pass without CreateFolders doing its work.
    ASSERT_FALSE(QFileInfo::exists(Q(p.SettingsDir)));
    EXPECT_TRUE(p.CreateFolders());
    for (const std::string& dir : {p.SettingsDir, p.SnipsDir, p.TemplatesDir, p.BlackBoxDir})
        EXPECT_TRUE(QFileInfo(Q(dir)).isDir()) << dir;
    EXPECT_FALSE(QFileInfo::exists(Q(p.SettingsFileName))) << "making the folders writes no settings file";
}

TEST(SettingsPaths, FolderThatCannotBeMadeIsReported)
{
    // A plain file stands where the parent folder should be, so the folders cannot be made
    // whatever rights the user running the test has.
    testenv::writeFile(QStringLiteral("blocked"), "a file where the configuration folder should be");
    const TSettingsPaths p = TSettingsPaths::InConfigFolder(S(testenv::path(QStringLiteral("blocked"))));
    EXPECT_FALSE(p.CreateFolders());
}

TEST(SettingsFile, FirstCloseWritesEveryKeyWithItsDefault)
{
    installProgramSounds();
    const TSettingsContext c = testContext();
    const std::string fileName = TSettingsPaths::ForCurrentUser().SettingsFileName;
    // The folder has to exist before the save further down. Making it writes no settings file, so
    // the load that follows still starts from nothing.
    ASSERT_TRUE(TSettingsPaths::ForCurrentUser().CreateFolders());

    const TSettings s = loadFrom(fileName); // no file yet: every default
    EXPECT_EQ(s, DefaultSettings(c));
    ASSERT_TRUE(saveTo(fileName, s));

    // The marks in the expected text are filled in from the same context that the load used. "@SP"
    // keeps the blanks at the end of the MarkDown openings visible in the source, where an editor
    // could strip them unnoticed. The line ends become "\r\n" because the comparison is made byte
    // by byte with the saved file.
    std::string expected = kDefaultsGolden;
    expected = replaceAll(expected, "@SP", " ");
    expected = replaceAll(expected, "@PROG@", c.ProgramDir);
    expected = replaceAll(expected, "@CFG@", c.SettingsDir);
    expected = replaceAll(expected, "@CWD@", c.CurrentDir);
    expected = replaceAll(expected, "@DOCS@", c.DocumentsDir);
    expected = replaceAll(expected, "@PICS@", c.PicturesDir);
    expected = replaceAll(expected, "\n", "\r\n");
    EXPECT_EQ(testenv::readFile(Q(fileName)).toStdString(), expected);
}

TEST(SettingsFile, EverySettingSurvivesACloseAndTheNextStart)
{
    const TSettingsContext c = testContext();
    TSettings s = DefaultSettings(c);
    // Every field away from its default, each with a value of its own.
    const std::string sound = S(testenv::writeFile(QStringLiteral("sounds/ding.wav"), "RIFF"));
    // Real files stand behind the sounds and the proofing program, since a load turns a name
    // without a file into an empty one. The documents and folders under /w need none: their names
    // are kept as written.
    const std::string proof = S(testenv::writeFile(QStringLiteral("bin/proof"), "#!"));
    s.ProjectGoalSound = sound;
    s.ChapterGoalSound = S(testenv::writeFile(QStringLiteral("sounds/chapter.wav"), "RIFF"));
    s.AchievementSound = S(testenv::writeFile(QStringLiteral("sounds/arc.wav"), "RIFF"));
    s.DailyGoalSound = S(testenv::writeFile(QStringLiteral("sounds/daily.wav"), "RIFF"));
    s.MonthlyGoalSound = S(testenv::writeFile(QStringLiteral("sounds/month.wav"), "RIFF"));
    s.IncludeZizaValues = !s.IncludeZizaValues;
    s.EnableBlackBox = !s.EnableBlackBox;
    s.AutoSave = !s.AutoSave;
    s.AutoBackup = !s.AutoBackup;
    s.AutoCorrect = !s.AutoCorrect;
    s.Quick = !s.Quick;
    s.WordWrap = !s.WordWrap;
    s.DefaultZoom = "2.0";
    s.LastFile = "/w/Novel.quil";
    s.LastSeries = "/w/Saga.quilseries";
    s.CurrentDir = "/w/current/";
    s.AutoOpenOnExport = !s.AutoOpenOnExport;
    s.ShowNotifications = !s.ShowNotifications;
    s.GatherTags = !s.GatherTags;
    s.DoBackupOnNewChapter = !s.DoBackupOnNewChapter;
    s.ImageResizeToFit = !s.ImageResizeToFit;
    s.ImageCenter = !s.ImageCenter;
    s.VisibleRibbon = !s.VisibleRibbon;
    s.MoreButtons = !s.MoreButtons;
    s.DefaultChapterFile = "/w/chapter.txt";
    s.DefaultChapterGoal = 2500;
    s.QSearch = !s.QSearch;
    s.UpdateCILOND = !s.UpdateCILOND;
    s.IdeasFile = "/w/ideas.qliDOC";
    s.RegistryFile = "/w/works.qlrDOC";
    s.ViewSceneSelector = !s.ViewSceneSelector;
    s.ScenePanelHeight = 211;
    s.OnNewType = 2;
    s.DefaultToFirstViewpoint = !s.DefaultToFirstViewpoint;
    s.EnableQuilBak = !s.EnableQuilBak;
    s.EnableFTPBackup = !s.EnableFTPBackup;
    // Must not be 0 here. The upload was switched on just above, and a load switches it off again
    // when the interval is 0, so the final comparison would fail.
    s.FTPInterval = 30;
    s.DontIncludeSceneTag = !s.DontIncludeSceneTag;
    s.ViewSceneProgressBar = !s.ViewSceneProgressBar;
    s.NotifierType = 3;
    s.OnNewShowProperties = !s.OnNewShowProperties;
    s.NotificationOnArc = !s.NotificationOnArc;
    s.SoundOnArc = !s.SoundOnArc;
    s.ModifyOnLoad = !s.ModifyOnLoad;
    s.ToggleFormatTabs = !s.ToggleFormatTabs;
    s.InformOnUpdate = !s.InformOnUpdate;
    s.EditorName = "Ed Itor";
    s.EditorEMAIL = "ed@example.org";
    s.EditorWWW = "https://ed.example.org";
    s.NameCapRunAfterQuick = !s.NameCapRunAfterQuick;
    s.ChangePanel = !s.ChangePanel;
    s.SyntaxHighlighting = !s.SyntaxHighlighting;
    s.AutoTrimAndTidy = !s.AutoTrimAndTidy;
    s.ShowMoreTools = 1;
    s.SearchOptions_WholeWord = !s.SearchOptions_WholeWord;
    s.SearchOptions_MatchCase = !s.SearchOptions_MatchCase;
    s.ExportFancyQuote = !s.ExportFancyQuote;
    s.HTMLScenesKeepTogether = !s.HTMLScenesKeepTogether;
    s.ModifyOnExport = !s.ModifyOnExport;
    s.HTMLTextIndent = !s.HTMLTextIndent;
    s.HTMLParaKeepTogether = !s.HTMLParaKeepTogether;
    s.DropCap = !s.DropCap;
    s.ConvertToSingle = !s.ConvertToSingle;
    s.ZizaTags = !s.ZizaTags;
    s.UseHTMLBreak = !s.UseHTMLBreak;
    s.UseTextBreak = !s.UseTextBreak;
    s.HTMLBreak = "<hr>";
    s.TextBreak = "# # #";
    s.OptionsHTMLHeader = {"<meta charset=\"utf-8\">", "<title>Draft</title>"};
    s.OptionsHTMLFooter = {"<p>The end</p>"};
    s.BreakBeforeScene = !s.BreakBeforeScene;
    s.OutputToUTF = !s.OutputToUTF;
    s.ExportStripSceneHeaders = !s.ExportStripSceneHeaders;
    s.UseChapterHeaders = !s.UseChapterHeaders;
    // Gives each text a value made from its own indexes, such as "<0.1>" for part 0 and format 1,
    // so two keys that were mixed up would show. None may be blank, as a blank chapter or tag text
    // is replaced by a break text on load.
    for (std::size_t part = 0; part < s.Export.size(); ++part)
        for (std::size_t format = 0; format < s.Export[part].size(); ++format)
            s.Export[part][format] = "<" + std::to_string(part) + "." + std::to_string(format) + ">";
    s.FormatedEditing = !s.FormatedEditing;
    s.GoalsPanel = !s.GoalsPanel;
    s.SaveToProject = !s.SaveToProject;
    s.EnabledTimedBU = !s.EnabledTimedBU;
    s.TimedInt = 120000;
    // A negative position has to come back with its sign.
    s.Top = -8;
    s.Left = 1920;
    s.Calibre = "/usr/bin/ebook-convert";
    s.Font_Name = "DejaVu Sans Mono";
    s.Font_Size = 14;
    // One colour is given by name and one as a plain number, so both have to pass through the text
    // of the file unchanged.
    s.Font_ColorFG = clNavy;
    s.Font_ColorBG = 0xF0F0F0;
    s.Author = "A. Writer";
    s.Email = "writer@example.org";
    s.Website = "https://writer.example.org";
    s.Copyright = "(c) 2024 A. Writer";
    s.ProofEXE = proof;
    // Folder values in this test end with a slash because a load adds a missing one; "/w/out"
    // would come back as "/w/out/" and not compare equal.
    s.ExportDir = "/w/out/";
    s.MediaDir = "/w/media/";
    s.DocumentDir = "/w/";
    s.BackupDir = "/w/backup/";
    s.InterchangeDir = "/w/swap/";
    s.SubmissionFile = "/w/subs.qlsDOC";
    s.AutoSaveTimer = 7;
    s.OnNoFile = 0; // not written at close: the default comes back
    // One differing field is enough to pass this check. A new setting therefore has to be changed
    // in the list above by hand; left at its default, it would compare equal at the end even if
    // its key were never saved.
    ASSERT_NE(s, DefaultSettings(c));

    const std::string fileName = S(testenv::path(QStringLiteral("Quillaro.cfg")));
    ASSERT_TRUE(saveTo(fileName, s));
    TSettings back = loadFrom(fileName);
    // Written at close but never read back; the next start begins them from the folders again.
    EXPECT_EQ(back.LastDocDir, s.DocumentDir);
    // Both last-used folders are set to the saved values before the whole is compared, because a
    // load takes them from DocumentDir and MediaDir and not from their own keys.
    back.LastDocDir = s.LastDocDir;
    back.LastMediaDir = s.LastMediaDir;
    EXPECT_EQ(back, s);
}

// The file starts with a value for OnNoFile that another writer put there. A close has to keep it,
// neither dropping the key nor replacing it with the value in memory.
TEST(SettingsFile, CloseLeavesOnNoFileAsTheOptionsDialogWroteIt)
{
    const std::string fileName =
        S(testenv::writeFile(QStringLiteral("Quillaro.cfg"), "[Options]\r\nOnNoFile=2\r\nAutoSave=0\r\n"));
    TSettings s = loadFrom(fileName);
    EXPECT_EQ(s.OnNoFile, 2);
    s.OnNoFile = 3; // a value in memory never reaches the file at close
    ASSERT_TRUE(saveTo(fileName, s));
    TBigIniFile ini(fileName);
    // The fallback "missing" tells a key that was removed from one that was kept with another
    // value.
    EXPECT_EQ(ini.ReadString("Options", "OnNoFile", "missing"), "2");
    EXPECT_EQ(ini.ReadString("Options", "AutoSave", "missing"), "0");
}

// Covers numbers, booleans and colours that cannot be read. A number must convert as a whole, so
// "12px" gives the default 120 and not 12, and an empty value counts as unreadable too. A negative
// number is a valid one and is not replaced.
TEST(SettingsFile, ValuesThatDoNotConvertFallBackToTheirDefaults)
{
    const TSettings s = loadText("[Options]\n"
                                 "DefaultChapterGoal=lots\n"
                                 "Font_Size=\n"
                                 "ScenePanelHeight=12px\n"
                                 "FTPInterval=0x10\n"
                                 "TimedInt=$3E8\n"
                                 "NotifierType=-1\n"
                                 "AutoSave=yes\n"
                                 "AutoCorrect=True\n"
                                 "WordWrap=0\n"
                                 "ImageCenter=2\n"
                                 "Quick=-1\n"
                                 "GoalsPanel=\n"
                                 "Font_ColorFG=clNavy\n"
                                 "Font_ColorBG=not a colour\n");
    EXPECT_EQ(s.DefaultChapterGoal, 1000);
    EXPECT_EQ(s.Font_Size, 12);
    EXPECT_EQ(s.ScenePanelHeight, 120);
    // Hexadecimal is accepted in both spellings: 0x10 is 16, and $3E8 is 3*256 + 14*16 + 8 = 1000.
    EXPECT_EQ(s.FTPInterval, 16);
    EXPECT_EQ(s.TimedInt, 1000);
    EXPECT_EQ(s.NotifierType, -1);
    // AutoSave is on by default and AutoCorrect off, so this pair shows that a word is ignored in
    // both directions: "yes" does not count as true by luck, and "True" does not switch anything
    // on.
    EXPECT_TRUE(s.AutoSave) << "a word is not a boolean: the default holds";
    EXPECT_FALSE(s.AutoCorrect) << "a word is not a boolean: the default holds";
    EXPECT_FALSE(s.WordWrap);
    EXPECT_TRUE(s.ImageCenter) << "any number but 0 is true";
    EXPECT_TRUE(s.Quick);
    EXPECT_TRUE(s.GoalsPanel);
    EXPECT_EQ(s.Font_ColorFG, clNavy);
    EXPECT_EQ(s.Font_ColorBG, clWhite);
}

// Hand-edited files may spell sections and keys in any case. The values keep theirs: "Me" is not
// folded.
TEST(SettingsFile, KeysAndSectionsMatchWithoutRegardToCase)
{
    const TSettings s = loadText("[OPTIONS]\n"
                                 "qsearch=0\n"
                                 "autosavetimer=20\n"
                                 "[default]\n"
                                 "email=me@example.org\n"
                                 "AUTHOR=Me\n");
    EXPECT_FALSE(s.QSearch);
    EXPECT_EQ(s.AutoSaveTimer, 20);
    EXPECT_EQ(s.Email, "me@example.org");
    EXPECT_EQ(s.Author, "Me");
}

TEST(SettingsFile, EmailReadFromEmailIsWrittenBackAsEMail)
{
    const std::string fileName =
        S(testenv::writeFile(QStringLiteral("Quillaro.cfg"), "[Default]\r\nEmail=me@example.org\r\n"));
    const TSettings s = loadFrom(fileName);
    EXPECT_EQ(s.Email, "me@example.org");
    ASSERT_TRUE(saveTo(fileName, s));
    const std::string text = testenv::readFile(Q(fileName)).toStdString();
    // The line is searched for with its line ends, so the value must match in full. The search for
    // "Email=" below minds the case, and finding nothing proves that the old spelling was replaced
    // and not left as a second key beside the new one.
    EXPECT_NE(text.find("\r\nEMail=me@example.org\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Email="), std::string::npos) << text;
}

TEST(SettingsFile, DefaultsForNewWorksFollowTheUserAndTheAuthorRead)
{
    const TSettings fresh = loadText("");
    EXPECT_EQ(fresh.Author, "quill");
    EXPECT_EQ(fresh.Email, "quill@");
    EXPECT_EQ(fresh.Website, "http://");
    EXPECT_EQ(fresh.Copyright, "Copyright © 2025, quill");

    const TSettings named = loadText("[Default]\nAuthor=Mary Ann\n");
    EXPECT_EQ(named.Email, "quill@") << "the e-mail default comes from the user, not the author";
    EXPECT_EQ(named.Copyright, "Copyright © 2025, Mary Ann");
}

// A chapter or tag break that is present but blank takes HTMLBreak for the HTML format and
// TextBreak for the others tried here. Blanks and tabs alone count as blank, yet a text with
// something in it keeps the blanks around it, as " x " shows.
TEST(SettingsFile, EmptyBreakTextsTakeTheTextOrHtmlBreak)
{
    const TSettings s = loadText("[Options]\n"
                                 "HTMLBreak=<hr class=b>\n"
                                 "TextBreak=~~~\n"
                                 "[Export]\n"
                                 "Chapter_HTML=\n"
                                 "Chapter_Text=   \n"
                                 "Tag_HTML=\t\n"
                                 "Tag_BBCode=\n"
                                 "Chapter_LaTeX= x \n"
                                 "Scene_Text_Open=\n"
                                 "AN_HTML_Close=   \n");
    EXPECT_EQ(s.ExportText(TExportPart::Chapter, TExportFormat::HTML), "<hr class=b>");
    EXPECT_EQ(s.ExportText(TExportPart::Chapter, TExportFormat::Text), "~~~");
    EXPECT_EQ(s.ExportText(TExportPart::Tag, TExportFormat::HTML), "<hr class=b>");
    EXPECT_EQ(s.ExportText(TExportPart::Tag, TExportFormat::BBCode), "~~~");
    EXPECT_EQ(s.ExportText(TExportPart::Chapter, TExportFormat::LaTeX), " x ");
    // A missing key is not the same as an empty one: it gives the built-in "* * *", although
    // TextBreak was set to "~~~" in this file.
    EXPECT_EQ(s.ExportText(TExportPart::Chapter, TExportFormat::MarkDown), "* * *") << "missing key: its default";
    // Only the breaks fall back; an empty scene or note text is a choice.
    EXPECT_EQ(s.ExportText(TExportPart::SceneOpen, TExportFormat::Text), "");
    EXPECT_EQ(s.ExportText(TExportPart::ANClose, TExportFormat::HTML), "   ");
}

// These names are the keys stored in users' files, so a change in how they are put together would
// lose the saved texts. Chapter and tag breaks are single texts and have no side; the paired parts
// end in Open or Close after the format.
TEST(SettingsFile, ExportKeysNameThePartTheFormatAndTheSide)
{
    EXPECT_EQ(ExportKey(TExportPart::Chapter, TExportFormat::Text), "Chapter_Text");
    EXPECT_EQ(ExportKey(TExportPart::Tag, TExportFormat::BBCode), "Tag_BBCode");
    EXPECT_EQ(ExportKey(TExportPart::SceneOpen, TExportFormat::HTML), "Scene_HTML_Open");
    EXPECT_EQ(ExportKey(TExportPart::ANClose, TExportFormat::MarkDown), "AN_MarkDown_Close");
    EXPECT_EQ(ExportKey(TExportPart::SpeechOpen, TExportFormat::BBCode), "Speech_BBCode_Open");
    EXPECT_EQ(ExportKey(TExportPart::ThoughtClose, TExportFormat::Text), "Thought_Text_Close");
}

TEST(SettingsFile, FtpIntervalOfZeroSwitchesTheUploadOffAndCloseStoresIt)
{
    const std::string fileName = S(testenv::writeFile(QStringLiteral("Quillaro.cfg"),
                                                      "[Options]\r\nEnableFTPBackup=1\r\nFTPInterval=0\r\n"));
    const TSettings s = loadFrom(fileName);
    // The file says the upload is on, but the interval of 0 wins during the load. The close then
    // stores the 0, so a later change of the interval alone does not bring the upload back.
    EXPECT_FALSE(s.EnableFTPBackup);
    ASSERT_TRUE(saveTo(fileName, s));
    TBigIniFile ini(fileName);
    EXPECT_EQ(ini.ReadString("Options", "EnableFTPBackup", ""), "0");
    EXPECT_EQ(ini.ReadString("Options", "FTPInterval", ""), "0");

    // The counterpart: with a proper interval the same switch stays on, so it was the 0 that
    // turned it off.
    EXPECT_TRUE(loadText("[Options]\nEnableFTPBackup=1\nFTPInterval=30\n").EnableFTPBackup);
}

TEST(SettingsFile, SoundsAndProofingProgramNamingMissingFilesReadAsEmpty)
{
    const std::string present = S(testenv::writeFile(QStringLiteral("s/here.wav"), "RIFF"));
    const std::string missing = S(testenv::path(QStringLiteral("s/gone.wav")));
    // The monthly sound names the folder "s", which exists because here.wav was written into it.
    // An existing path is thus not enough; it must be a file.
    const std::string text = "[Options]\nProjectGoalSound=" + missing + "\nChapterGoalSound=" + present +
                             "\nDailyGoalSound=" + missing + "\nMonthlyGoalSound=" + S(testenv::path("s")) +
                             "\n[External]\nProofEXE=" + missing + "\n";
    const TSettings s = loadText(text.c_str());
    EXPECT_EQ(s.ProjectGoalSound, "");
    EXPECT_EQ(s.ChapterGoalSound, present);
    EXPECT_EQ(s.AchievementSound, "") << "the program's own sound is not installed here";
    EXPECT_EQ(s.DailyGoalSound, "");
    EXPECT_EQ(s.MonthlyGoalSound, "") << "a folder is no sound";
    EXPECT_EQ(s.ProofEXE, "");

    // Installed only now, as the check of AchievementSound above needs the program's sounds to be
    // absent. With the files in place, the same default gives the full path.
    installProgramSounds();
    EXPECT_EQ(loadText("").AchievementSound, testContext().ProgramDir + "Sounds/You have gained an achievement!.wav");
    const std::string proof = S(testenv::writeFile(QStringLiteral("bin/proof"), "#!"));
    // The joined string lives until the end of this whole expression, so the pointer from c_str()
    // stays valid while loadText uses it.
    EXPECT_EQ(loadText(("[External]\nProofEXE=" + proof + "\n").c_str()).ProofEXE, proof);
}

// Other code joins file names to these folders by appending, so a load adds the slash where it is
// missing and does not double one that is there. A relative folder gets its slash but is not made
// absolute.
TEST(SettingsFile, FoldersEndWithASlashAndAnEmptyFolderIsTheDefault)
{
    const TSettings s = loadText("[Options]\n"
                                 "CurrentDir=/w/here\n"
                                 "ExportDir=/w/out/\n"
                                 "MediaDir=\n"
                                 "DocumentDir=/w/docs\n"
                                 "BackupDir=\n"
                                 "InterchangeDir=relative\n");
    const TSettingsContext c = testContext();
    EXPECT_EQ(s.CurrentDir, "/w/here/");
    EXPECT_EQ(s.ExportDir, "/w/out/");
    EXPECT_EQ(s.MediaDir, c.PicturesDir) << "an empty folder must not become the root folder";
    EXPECT_EQ(s.DocumentDir, "/w/docs/");
    EXPECT_EQ(s.BackupDir, c.DocumentsDir + "Backup/");
    EXPECT_EQ(s.InterchangeDir, "relative/");
    // The last-used folders begin from the values just settled: the document folder with its added
    // slash, and the media folder after its empty value became the default.
    EXPECT_EQ(s.LastDocDir, "/w/docs/");
    EXPECT_EQ(s.LastMediaDir, c.PicturesDir);

    const TSettings fresh = loadText("");
    EXPECT_EQ(fresh.CurrentDir, c.CurrentDir);
    EXPECT_EQ(fresh.ExportDir, c.DocumentsDir + "Export/");
    EXPECT_EQ(fresh.InterchangeDir, c.DocumentsDir + "Interchange/");
}

// Lines are stored under the numbers 1, 2, 3 and so on. Here 2 is absent and becomes an empty
// line, so that the third line keeps its place. A Count that is no number, with no lines after it,
// gives an empty list.
TEST(SettingsFile, HtmlHeaderAndFooterListsAreReadAndRewritten)
{
    const std::string fileName = S(testenv::writeFile(
        QStringLiteral("Quillaro.cfg"),
        "[Options_HTMLHeader]\r\nCount=3\r\n1=<meta a>\r\n3=<meta c>\r\n4=stale\r\n[Options_HTMLFooter]\r\nCount=x\r\n"));
    TSettings s = loadFrom(fileName);
    // Up to the last line held, the one past the count too.
    EXPECT_EQ(s.OptionsHTMLHeader, (std::vector<std::string>{"<meta a>", "", "<meta c>", "stale"}));
    EXPECT_TRUE(s.OptionsHTMLFooter.empty());

    s.OptionsHTMLHeader = {"<link b>"};
    ASSERT_TRUE(saveTo(fileName, s));
    EXPECT_EQ(loadFrom(fileName).OptionsHTMLHeader, (std::vector<std::string>{"<link b>"}));
}

TEST(SettingsFile, CloseReportsAFileThatCannotBeWritten)
{
    // A plain file used as a folder makes the write fail whatever rights the user has.
    testenv::writeFile(QStringLiteral("notafolder"), "x");
    const std::string fileName = S(testenv::path(QStringLiteral("notafolder/Quillaro.cfg")));
    EXPECT_FALSE(saveTo(fileName, DefaultSettings(testContext())));
}

TEST(SettingsFile, AWriteThatFailsPartWayLeavesThePreviousSaveWhole)
{
    installProgramSounds();
    const std::string fileName = S(testenv::path(QStringLiteral("Quillaro.cfg")));
    const TSettings before = DefaultSettings(testContext());
    ASSERT_TRUE(saveTo(fileName, before));
    const QByteArray first = testenv::readFile(Q(fileName));

    // The first group grows by one byte, the last by far more than the disk has room for.
    TSettings after = before;
    after.LastSeries = "x";
    after.FormatedEditing = !before.FormatedEditing;
    // The growth must lie in a group written after [Options]; that group then fits within the
    // limit on its own, and only the later one runs over. This makes the failure fall in the
    // middle of the save and not at its start.
    after.Author = std::string(4096, 'a');
    {
        // One byte more than the first save is just enough for the "x" in LastSeries; switching
        // FormatedEditing swaps one digit for another and adds nothing. The braces end the limit
        // before the file is read again.
        FileSizeLimit disk(static_cast<rlim_t>(first.size() + 1));
        EXPECT_FALSE(saveTo(fileName, after));
    }
    EXPECT_EQ(testenv::readFile(Q(fileName)), first) << "no group of the failed save reaches the file";
}

TEST(SettingsFile, SecondCloseWithNothingChangedLeavesTheFileAlone)
{
    // With the sound files in place, their names come back from the load as they were saved, so
    // the second save has nothing to change.
    installProgramSounds();
    const std::string fileName = S(testenv::path(QStringLiteral("Quillaro.cfg")));
    ASSERT_TRUE(saveTo(fileName, DefaultSettings(testContext())));
    const QByteArray first = testenv::readFile(Q(fileName));
    // The ini is held here and not made inside saveTo, so that it can be asked after the save
    // whether anything changed.
    TBigIniFile ini(fileName);
    ASSERT_TRUE(SaveSettings(ini, loadFrom(fileName)));
    EXPECT_FALSE(ini.Changed());
    EXPECT_EQ(testenv::readFile(Q(fileName)), first);
}

TEST(SettingTimers, MinutesAndMillisecondsBecomeTimerSetups)
{
    struct Case {
        std::int32_t minutes;
        bool enabled;
        int ms;
    };
    // One minute is 60000 ms, so 15 gives 900000. Zero and negative minutes switch the timer off,
    // and the interval is then not compared. 40000 minutes would be 2400000000 ms, more than an
    // int holds, so the result stops at INT_MAX.
    for (const Case& c : {Case{15, true, 900000}, Case{1, true, 60000}, Case{0, false, 0}, Case{-5, false, 0},
                          Case{40000, true, INT_MAX}}) {
        const TTimerSetup t = AutoSaveTimerSetup(c.minutes);
        EXPECT_EQ(t.Enabled, c.enabled) << c.minutes;
        if (c.enabled) {
            EXPECT_EQ(t.IntervalMs, c.ms) << c.minutes;
        }
    }
    EXPECT_EQ(MinutesToMs(45), 2700000);
    EXPECT_EQ(MinutesToMs(INT32_MAX), INT_MAX) << "must not wrap round";

    EXPECT_TRUE(TimedBackupTimerSetup(true, 300000).Enabled);
    EXPECT_EQ(TimedBackupTimerSetup(true, 300000).IntervalMs, 300000);
    EXPECT_FALSE(TimedBackupTimerSetup(false, 300000).Enabled);
    EXPECT_FALSE(TimedBackupTimerSetup(true, 0).Enabled) << "an interval of 0 keeps the timed backup off";
    EXPECT_FALSE(TimedBackupTimerSetup(true, -1).Enabled);

    // Here 0 does not mean off, as it does for the auto-save: the timer keeps the interval passed
    // in as the second argument. Any caller has to switch the upload off by other means.
    EXPECT_EQ(FtpTimerIntervalMs(30, kFtpTimerDesignIntervalMs), 1800000);
    EXPECT_EQ(FtpTimerIntervalMs(0, kFtpTimerDesignIntervalMs), kFtpTimerDesignIntervalMs);
    EXPECT_EQ(FtpTimerIntervalMs(0, 600000), 600000) << "0 leaves the interval the timer has";
}

TEST(SettingsContext, CurrentUserDefaultsComeFromTheUsersFolders)
{
    const TSettingsPaths p = TSettingsPaths::ForCurrentUser();
    const TSettingsContext c = TSettingsContext::ForCurrentUser(p);
    EXPECT_EQ(c.SettingsDir, p.SettingsDir);
    EXPECT_EQ(c.DocumentsDir, S(testenv::path(QStringLiteral("Documents"))) + "/");
    EXPECT_EQ(c.PicturesDir, S(testenv::path(QStringLiteral("Pictures"))) + "/");
    EXPECT_EQ(c.CurrentDir, S(QDir::currentPath()) + "/");
    // The name depends on the account that runs the test, so the only demand is that there is one.
    EXPECT_FALSE(c.UserName.empty());
    EXPECT_EQ(c.Year, 2025) << "the year comes from the program's clock";
    EXPECT_EQ(c.ProgramDir.back(), '/');
}
