/*
 * Checks the copies kept of a work: running, before-change and manual zips, black box copies, and
 * compressed copies that can be restored. The fixture fills a state with folders and flags, and a
 * set of callbacks that record what was announced, warned, asked, saved and opened. A test calls
 * the commands, then reads the files on disk together with those records. Dated names carry the
 * minute of the test clock, 10032025 - 0930 where a test sets none. Failures are provoked with a
 * size limit, a plain file in place of a folder, or a child process killed during a save.
 */
#include "projects/SafetyCopies.h"

#include "core/ArchiveRoutines.h"
#include "core/CompressedCopy.h"
#include "core/FileRoutines.h"
#include "harness/FileSizeLimit.h"
#include "harness/KilledChild.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "projects/ProjectNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include <zlib.h>

#include <sys/stat.h>

namespace {

// True for folders as well as files; the test of the vanished backup folder relies on that.
bool exists(const std::string& p) { return QFileInfo::exists(Q(p)); }

// The content of the one entry `entry` of a zip archive.
QByteArray zipped(const std::string& zip, const QString& entry)
{
    // Counts up with each call so that an archive is unpacked into a folder of its own. In a
    // shared folder an entry left by an earlier unzip could be read instead.
    static int n = 0;
    const QString out = testenv::path(QStringLiteral("unzipped%1").arg(++n));
    // The marker matches none of the expected contents, so a missing archive fails a comparison
    // with a readable value instead of looking like an empty entry.
    if (!UnzipFile(zip, S(out)))
        return QByteArray("<no archive>");
    return testenv::readFile(out + QLatin1Char('/') + entry);
}

// Holds one work, Novel.quil with the text v=1, in folders below the test home. The backup folder
// is named here but not created, so the functions under test have to make it themselves.
class SafetyCopiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The other switches keep their defaults: AutoBackup and BlackBox are on, Modified and the
        // busy flags are off. Tests change just the one they are about.
        state.ProjectOpen = true;
        state.ProjectFileName = S(testenv::writeFile(QStringLiteral("works/Novel.quil"), "[Project]\r\nv=1\r\n"));
        state.ProjectBackupDir = S(testenv::path("works/Backup/"));
        state.BlackBoxDir = S(testenv::path(".config/Quillaro/BlackBox/"));
        state.DocumentDir = S(testenv::path("Documents/"));
        services.Notify = [this](const std::string& t) { notes.push_back(t); };
        services.NotifyWarning = [this](const std::string& t) { warnings.push_back(t); };
        // Stands in for the real save and writes a text of its own, v=saved, so that an archive
        // made after the save can be told from one made before it.
        services.SaveProject = [this](const std::string& f) {
            saved.push_back(f);
            testenv::writeFile(QStringLiteral("works/Novel.quil"), "[Project]\r\nv=saved\r\n");
        };
        // Reads answerYes when the question comes, not when the callback is set, so a test may
        // still change the answer after SetUp.
        services.AskYes = [this](const std::string& q) {
            questions.push_back(q);
            return answerYes;
        };
        // Opened works and opened folders go into the same list, so an empty list shows that
        // neither was opened. LoadSeries is left unset here; the series test supplies its own.
        services.LoadProject = [this](const std::string& f) { opened.push_back(f); };
        services.OpenFolder = [this](const std::string& f) {
            opened.push_back(f);
            return true;
        };
    }

    // Changes the file on disk without touching state.Modified, as if the work had been saved in
    // the meantime.
    void setProjectText(const QByteArray& text) { testenv::writeFile(QStringLiteral("works/Novel.quil"), text); }
    // Plain concatenation, which needs ProjectBackupDir to end with a slash, as SetUp writes it.
    std::string backup(const char* name) const { return state.ProjectBackupDir + name; }

    TSafetyCopyState state;
    TSafetyCopyServices services;
    std::vector<std::string> notes, warnings, saved, questions, opened;
    bool answerYes = true;
};

// Just the last extension is dropped: My.Novel.quil gives My.Novel, so a dot in the title is kept.
// The zips replace the extension, while the black box copies keep it and a series stays .qlSeries.
TEST(SafetyCopyNames, FollowTheBaseNameAndTheClock)
{
    // Day, month, hour and minute are all below ten, so the expected 05032024 - 0907 shows the
    // padding with zeros as well as the order of the parts.
    const QDateTime at(QDate(2024, 3, 5), QTime(9, 7));
    struct Case {
        const char* file;
        const char* running;
        const char* previous;
        const char* beforeChange;
        const char* manual;
        const char* blackBox;
        const char* blackBoxPrevious;
    } cases[] = {
        {"/w/Novel.quil", "/b/Novel.zip", "/b/Novel.Last.zip", "/b/Novel - MultiChapterAdd - 05032024 - 0907.zip",
         "/b/Novel - 05032024 - 0907.zip", "/k/Novel.quil", "/k/Novel.last.quil"},
        {"/w/My.Novel.quil", "/b/My.Novel.zip", "/b/My.Novel.Last.zip",
         "/b/My.Novel - MultiChapterAdd - 05032024 - 0907.zip", "/b/My.Novel - 05032024 - 0907.zip",
         "/k/My.Novel.quil", "/k/My.Novel.last.quil"},
        {"/w/Saga.qlSeries", "/b/Saga.zip", "/b/Saga.Last.zip", "/b/Saga - MultiChapterAdd - 05032024 - 0907.zip",
         "/b/Saga - 05032024 - 0907.zip", "/k/Saga.qlSeries", "/k/Saga.last.qlSeries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(RunningZipName("/b/", c.file), c.running);
        // The folder comes without its closing slash here, and the expected name has one all the
        // same, so the function has to add it.
        EXPECT_EQ(PreviousZipName("/b", c.file), c.previous);
        EXPECT_EQ(BeforeChangeZipName("/b/", c.file, "MultiChapterAdd", at), c.beforeChange);
        EXPECT_EQ(ManualZipName("/b/", c.file, at), c.manual);
        EXPECT_EQ(BlackBoxName("/k/", c.file), c.blackBox);
        EXPECT_EQ(BlackBoxPreviousName("/k/", c.file), c.blackBoxPrevious);
    }
    // 25 cannot be a month, which settles that the day comes first, and 23:59 shows the 24-hour
    // clock.
    EXPECT_EQ(ManualZipName("/b/", "/w/Novel.quil", QDateTime(QDate(2024, 12, 25), QTime(23, 59))),
              "/b/Novel - 25122024 - 2359.zip");
    // A chapter title cannot turn the archive name into a path elsewhere.
    EXPECT_EQ(BeforeChangeZipName("/b/", "/w/Novel.quil", "Chapter (../../etc)", at),
              "/b/Novel - Chapter (....etc) - 05032024 - 0907.zip");
}

// The second call has to move Novel.zip to Novel.Last.zip before it writes the new archive: v=1
// ends up in the predecessor, v=2 in the running zip.
TEST_F(SafetyCopiesTest, TheRunningZipKeepsOnePredecessor)
{
    // The last argument makes the call silent, so the one note expected below comes from the
    // second call.
    ASSERT_TRUE(ZipBackupProject(state, services, true));
    setProjectText("[Project]\r\nv=2\r\n");
    ASSERT_TRUE(ZipBackupProject(state, services, false));

    EXPECT_EQ(zipped(backup("Novel.Last.zip"), "Novel.quil"), "[Project]\r\nv=1\r\n");
    EXPECT_EQ(zipped(backup("Novel.zip"), "Novel.quil"), "[Project]\r\nv=2\r\n");
    ASSERT_EQ(notes.size(), 1u) << "the silent call announces nothing";
    EXPECT_NE(notes[0].find(" : (Novel.quil) - Backed up to - (" + backup("Novel.zip") + ")"), std::string::npos);
    EXPECT_TRUE(warnings.empty());
}

// An archive of v=1 exists when the work's file disappears. If a failing call rotated first, the
// good archive would leave its name at the first failure and could be pushed out by the second.
// Both calls must therefore fail before they move anything.
TEST_F(SafetyCopiesTest, FailedRunningZipsWarnAndNeverEatTheOlderArchives)
{
    ASSERT_TRUE(ZipBackupProject(state, services, true));
    QFile::remove(Q(state.ProjectFileName));
    EXPECT_FALSE(ZipBackupProject(state, services, false));
    EXPECT_FALSE(ZipBackupProject(state, services, true));

    EXPECT_TRUE(notes.empty()) << "nothing is announced as backed up";
    ASSERT_EQ(warnings.size(), 2u) << "also a silent backup that fails is reported";
    EXPECT_NE(warnings[0].find(backup("Novel.zip")), std::string::npos);
    EXPECT_EQ(zipped(backup("Novel.zip"), "Novel.quil"), "[Project]\r\nv=1\r\n");
}

// AutoBackup governs the running zip alone. Switched off, it makes the call return false without a
// warning, since nothing went wrong, while the zip before a change is still written.
TEST_F(SafetyCopiesTest, AutoBackupOffStopsOnlyTheRunningZip)
{
    state.AutoBackup = false;
    EXPECT_FALSE(ZipBackupProject(state, services, false));
    EXPECT_FALSE(exists(backup("Novel.zip")));

    testenv::clock().setNow(QDateTime(QDate(2024, 3, 5), QTime(9, 7)));
    ASSERT_TRUE(ZipBackupBeforeChange(state, services, "OnOpenFile"));
    EXPECT_TRUE(exists(backup("Novel - OnOpenFile - 05032024 - 0907.zip")));
    EXPECT_TRUE(notes.empty() && warnings.empty());
}

// The file on disk is behind the open work, so SaveProject has to run before the zipping. The
// archive must hold v=saved, not the v=1 that was on disk.
TEST_F(SafetyCopiesTest, ABeforeChangeZipSavesAModifiedWorkFirst)
{
    state.Modified = true;
    ASSERT_TRUE(ZipBackupBeforeChange(state, services, "Chapter (Storm)"));
    EXPECT_EQ(saved, (std::vector<std::string>{state.ProjectFileName}));
    EXPECT_EQ(zipped(backup("Novel - Chapter (Storm) - 10032025 - 0930.zip"), "Novel.quil"),
              "[Project]\r\nv=saved\r\n");

    // During a load or save only the file on disk is archived.
    saved.clear();
    // The fake save does not clear Modified, so it is the busy flag that has to hold back a second
    // save here.
    state.LoadSaveBusy = true;
    ZipBackupBeforeChange(state, services, "OnOpenFile");
    EXPECT_TRUE(saved.empty());
}

// Manual names go down to the minute. Two backups within 09:30 get the same name, and the later
// one replaces the earlier.
TEST_F(SafetyCopiesTest, ManualBackupsOfOneMinuteShareAnArchive)
{
    actFileBackupExecute(state, services);
    setProjectText("[Project]\r\nv=later\r\n");
    testenv::clock().advance(20'000);
    actFileBackupExecute(state, services);

    const std::string archive = backup("Novel - 10032025 - 0930.zip");
    EXPECT_EQ(zipped(archive, "Novel.quil"), "[Project]\r\nv=later\r\n");
    // One file in the folder means no predecessor either: unlike the running zip, a manual archive
    // is replaced without rotation.
    EXPECT_EQ(QDir(Q(state.ProjectBackupDir)).entryList(QDir::Files).size(), 1);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1], "(Novel.quil) - Backed Up To:- \n" + archive);
}

TEST_F(SafetyCopiesTest, AManualBackupThatCannotBeWrittenIsNotAnnounced)
{
    // A plain file stands where the parent of the backup folder should be. The folder then cannot
    // be created whatever rights the test runs with, which a removed write permission would not
    // ensure for root.
    testenv::writeFile(QStringLiteral("works/NoFolder"), "a file, not a folder");
    state.ProjectBackupDir = S(testenv::path("works/NoFolder/Backup/"));
    actFileBackupExecute(state, services);
    EXPECT_TRUE(notes.empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(ManualZipName(state.ProjectBackupDir, state.ProjectFileName, testenv::clock().now())),
              std::string::npos);

    // Busy or without a work the command does nothing at all.
    warnings.clear();
    // The plus sign turns each lambda into a plain function pointer. Without it the three would
    // have three different types, and the loop could not deduce a type for the braced list.
    for (auto change : {+[](TSafetyCopyState& s) { s.EditorBusy = true; },
                        +[](TSafetyCopyState& s) { s.LoadSaveBusy = true; },
                        +[](TSafetyCopyState& s) { s.ProjectOpen = false; }}) {
        // A fresh copy per case, so that one reason to refuse applies at a time. The backup folder
        // is still the impossible one and Modified is set, so a command that ran would give itself
        // away by a warning or a save.
        TSafetyCopyState busy = state;
        busy.Modified = true;
        change(busy);
        actFileBackupExecute(busy, services);
    }
    EXPECT_TRUE(warnings.empty() && notes.empty() && saved.empty());
}

TEST_F(SafetyCopiesTest, ArchivesThatDoNotFitOnTheDiskSayWhy)
{
    // Letters in no order: they do not compress to the little room left.
    QByteArray text = "[Project]\r\nv=";
    // The fixed seed gives the same letters in each run. A letter out of 26 carries about 4.7
    // bits, so 65,536 of them need some 38,000 bytes even when compressed, far above the 4,096
    // allowed below.
    QRandomGenerator letters(38);
    for (int i = 0; i < 64 * 1024; ++i)
        text += static_cast<char>('a' + letters.bounded(26));
    setProjectText(text + "\r\n");
    {
        FileSizeLimit disk(4096);
        EXPECT_FALSE(ZipBackupProject(state, services, true));
        EXPECT_FALSE(ZipBackupBeforeChange(state, services, "OnOpenFile"));
        actFileBackupExecute(state, services);
    }
    // One warning for each of the three kinds of zip, the silent running one included.
    ASSERT_EQ(warnings.size(), 3u);
    for (const std::string& warning : warnings)
        EXPECT_NE(warning.find("): " + S(FileSizeLimit::reason())), std::string::npos) << warning;
    // Position 0 means that the message begins with this text; the loop above has checked that the
    // system's reason follows the closing bracket.
    EXPECT_EQ(warnings[0].find("Backup failed - could not write (" + backup("Novel.zip") + ")"), 0u) << warnings[0];
    EXPECT_TRUE(notes.empty());
}

TEST_F(SafetyCopiesTest, LeftoversOfAKilledArchiveOfTheWorkGoWhenItIsWrittenAgain)
{
    // A leftover is the archive's name, perhaps with .part, followed by six letters or digits. The
    // names to keep each miss that in one way: another archive's name, my-notes as the ending, or
    // .txt after the six characters.
    const char* left[] = {"Novel.zip.part.Ab12Cd", "Novel - 10032025 - 0930.zip.x1Y2z3"};
    const char* kept[] = {"Other.zip.part.Ab12Cd", "Novel.zip.part.my-notes", "Novel.zip.Ab12Cd.txt"};
    // Left by a run killed some time ago; and of other names, however old.
    for (const char* name : left)
        testenv::ageFile(testenv::writeFile(QStringLiteral("works/Backup/") + QLatin1String(name), "left by a killed run"), 600);
    // Aged like the leftovers, so that the name alone decides what goes.
    for (const char* name : kept)
        testenv::ageFile(testenv::writeFile(QStringLiteral("works/Backup/") + QLatin1String(name), "someone else's"), 600);
    // As an open makes them: the running zip is a copy of the open-time one of the unchanged file.
    TLastZip last;
    // With LastZip set the running zip may be copied instead of compressed, and the leftovers have
    // to go on that path too.
    services.LastZip = &last;
    ASSERT_TRUE(ZipBackupBeforeChange(state, services, "OnOpenFile"));
    ASSERT_TRUE(ZipBackupProject(state, services, true));
    // At the clock's 09:30 this writes Novel - 10032025 - 0930.zip, the archive the second
    // leftover belongs to.
    actFileBackupExecute(state, services);
    for (const char* name : left)
        EXPECT_FALSE(exists(backup(name))) << name;
    for (const char* name : kept)
        EXPECT_TRUE(exists(backup(name))) << name;
}

// A call moves the earlier copy to the .last name and then copies the file as it stands. After
// first and second the pair therefore holds second and first.
TEST_F(SafetyCopiesTest, TheBlackBoxKeepsTheFileAsItWasBeforeEachSave)
{
    const std::string file = S(testenv::writeFile(QStringLiteral("works/My.Novel.quil"), "first"));
    EXPECT_TRUE(CopyToBlackBox(state, file));
    testenv::writeFile(QStringLiteral("works/My.Novel.quil"), "second");
    EXPECT_TRUE(CopyToBlackBox(state, file));
    EXPECT_EQ(testenv::readFile(Q(state.BlackBoxDir + "My.Novel.quil")), "second");
    EXPECT_EQ(testenv::readFile(Q(state.BlackBoxDir + "My.Novel.last.quil")), "first");

    // A file not yet on disk (a first save) leaves both copies alone.
    EXPECT_FALSE(CopyToBlackBox(state, S(testenv::path("works/other/My.Novel.quil"))));
    // The missing file has the same name in another folder and so maps to the same two copies.
    // Rotating before looking for the source would have replaced first by second here.
    EXPECT_EQ(testenv::readFile(Q(state.BlackBoxDir + "My.Novel.last.quil")), "first");

    state.BlackBox = false;
    testenv::writeFile(QStringLiteral("works/My.Novel.quil"), "third");
    EXPECT_FALSE(CopyToBlackBox(state, file));
    EXPECT_EQ(testenv::readFile(Q(state.BlackBoxDir + "My.Novel.quil")), "second");
}

// Adds a compressed copy to restore from. The dialogs of the restore commands are answered by a
// ScriptedAnswerer, in the order the answers were added, and it keeps what was asked.
class RestoreTest : public SafetyCopiesTest {
protected:
    // A compressed copy of `text` in the backup folder.
    std::string compressedCopy(const QByteArray& text)
    {
        const QString work = testenv::writeFile(QStringLiteral("scratch/copy.quil"), text);
        QDir().mkpath(Q(state.ProjectBackupDir));
        return CompressFile(backup("Novel.quilBak"), S(work));
    }
};

TEST_F(RestoreTest, ACompressedCopyIsRestoredIntoTheNamedFileAndOffered)
{
    const QByteArray text = "[Properties]\r\nTitle=Novel\r\n[ChapterList]\r\nCount=0\r\n";
    const std::string bak = compressedCopy(text);
    const QString target = testenv::path("Documents/Restored");
    ScriptedAnswerer answers;
    // The first answer picks the copy, the second names the target, here without an extension.
    answers.then(1, Q(bak)).then(1, target);

    actFileRestoreBakExecute(state, services);

    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_EQ(answers.asked()[0].caption, "Select Backup File To Restore");
    EXPECT_EQ(answers.asked()[0].value, Q(state.ProjectBackupDir));
    EXPECT_TRUE(answers.asked()[0].filter.contains("*.quilBak"));
    EXPECT_EQ(answers.asked()[1].caption, "Enter a filename to restore to...");
    EXPECT_EQ(answers.asked()[1].value, Q(state.DocumentDir));
    EXPECT_EQ(testenv::readFile(target + ".quil"), text) << "the default extension is added";
    EXPECT_EQ(questions, (std::vector<std::string>{"File is decompressed, would you like to open it?"}));
    // answerYes is true, so the question is followed by a load, which must get the completed name
    // and not the one typed.
    EXPECT_EQ(opened, (std::vector<std::string>{S(target) + ".quil"}));
}

TEST_F(RestoreTest, ATruncatedCopyLeavesTheTargetUntouched)
{
    const std::string bak = compressedCopy(QByteArray(4000, 'x') + "\r\n");
    const QByteArray whole = testenv::readFile(Q(bak));
    QFile f(Q(bak));
    // Opening with WriteOnly empties the file, so afterwards it holds exactly the first half of
    // the compressed bytes.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(whole.left(whole.size() / 2));
    f.close();
    const QString target = testenv::writeFile(QStringLiteral("Documents/Keep.quil"), "precious");

    ScriptedAnswerer answers;
    // The third answer closes the message about the failure, which comes up as a window of its
    // own.
    answers.then(1, Q(bak)).then(1, target).then(1);
    actFileRestoreBakExecute(state, services);

    // The target existed before the restore, so the copy has to prove whole before the target is
    // touched.
    EXPECT_EQ(testenv::readFile(target), "precious");
    ASSERT_EQ(answers.asked().size(), 3u);
    EXPECT_TRUE(answers.asked()[2].text.contains("Unable to decompress file!")) << "the author is told";
    EXPECT_TRUE(questions.empty()) << "nothing is offered to open";
    EXPECT_TRUE(opened.empty());
}

// The copy itself is good here and the target's folder is a plain file. This failure arrives
// through NotifyWarning and names the target.
TEST_F(RestoreTest, ATargetThatCannotBeWrittenIsReportedNotOffered)
{
    const std::string bak = compressedCopy("[Properties]\r\n");
    testenv::writeFile(QStringLiteral("Documents/blocked"), "file");
    const QString target = testenv::path("Documents/blocked/Novel.quil");
    ScriptedAnswerer answers;
    answers.then(1, Q(bak)).then(1, target);
    actFileRestoreBakExecute(state, services);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(S(target)), std::string::npos);
    EXPECT_TRUE(questions.empty());
}

TEST_F(RestoreTest, CancelOrAMissingCopyEndsQuietly)
{
    {
        ScriptedAnswerer answers;
        answers.then(0);
        actFileRestoreBakExecute(state, services);
    }
    {
        ScriptedAnswerer answers;
        // The chosen copy does not exist. No target may be created for it, even though a name for
        // one stands ready.
        answers.then(1, testenv::path("works/Backup/gone.quilBak")).then(1, testenv::path("Documents/X.quil"));
        actFileRestoreBakExecute(state, services);
    }
    EXPECT_FALSE(exists(S(testenv::path("Documents/X.quil"))));
    EXPECT_TRUE(questions.empty() && warnings.empty());
}

TEST_F(RestoreTest, ASeriesCopyIsRestoredAndOpenedAsASeries)
{
    const std::string bak = compressedCopy("[Series]\r\n");
    std::vector<std::string> series;
    services.LoadSeries = [&](const std::string& f) { series.push_back(f); };
    ScriptedAnswerer answers;
    // The copy is called Novel.quilBak although the dialog filters for *.seriesBak; the scripted
    // answer hands over the path directly, so the filter does not hold it back.
    answers.then(1, Q(bak)).then(1, testenv::path("Documents/Saga"));
    actFileRestoreSeriesBakExecute(state, services);
    EXPECT_EQ(answers.asked()[0].caption, "Select Series Backup File To Restore");
    EXPECT_TRUE(answers.asked()[0].filter.contains("*.seriesBak")) << "the name the series save gives its copies";
    EXPECT_EQ(series, (std::vector<std::string>{S(testenv::path("Documents/Saga.qlSeries"))}));
    EXPECT_TRUE(opened.empty());
}

TEST_F(SafetyCopiesTest, ViewingAVanishedBackupFolderRecreatesIt)
{
    // If the folder were already there, the rest would show nothing about making it.
    ASSERT_FALSE(exists(state.ProjectBackupDir));
    actToolsViewBackupDirExecute(state, services);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"The Back Up Directory Doesn't Exist!  Attempting to create and open..."}));
    EXPECT_TRUE(QFileInfo(Q(state.ProjectBackupDir)).isDir());
    EXPECT_EQ(opened, (std::vector<std::string>{state.ProjectBackupDir}));
}

} // namespace

TEST_F(SafetyCopiesTest, TheOpeningsTwoArchivesOfTheUnchangedFileAreIdentical)
{
    // services holds a pointer to this memory, so it has to outlive the calls below.
    TLastZip last;
    services.LastZip = &last;
    ASSERT_TRUE(ZipBackupBeforeChange(state, services, "OnOpenFile"));
    const std::string onOpen = backup("Novel - OnOpenFile - 10032025 - 0930.zip");
    // What a fresh compression of the file gives.
    const std::string fresh = S(testenv::path("fresh.zip"));
    ASSERT_TRUE(ZipFiles(fresh, S(QFileInfo(Q(state.ProjectFileName)).absolutePath()), {state.ProjectFileName}));

    ASSERT_TRUE(ZipBackupProject(state, services, true));
    // The zip made at the opening, the running zip and a fresh compression must agree to the byte,
    // so that it makes no difference whether an archive was copied or compressed.
    const QByteArray running = testenv::readFile(Q(backup("Novel.zip")));
    EXPECT_EQ(running, testenv::readFile(Q(onOpen)));
    EXPECT_EQ(running, testenv::readFile(Q(fresh)));

    // A changed file of the same size and time stamp must not be taken for the archived one.
    const auto stamp = std::filesystem::last_write_time(state.ProjectFileName);
    // v=9 is as long as v=1, and the next line puts the old time stamp back. Size and time then
    // say nothing, and the content has to be compared.
    setProjectText("[Project]\r\nv=9\r\n");
    std::filesystem::last_write_time(state.ProjectFileName, stamp);
    ASSERT_TRUE(ZipBackupProject(state, services, true));
    EXPECT_EQ(zipped(backup("Novel.zip"), "Novel.quil"), "[Project]\r\nv=9\r\n");
    EXPECT_EQ(zipped(backup("Novel.Last.zip"), "Novel.quil"), "[Project]\r\nv=1\r\n");

    // Nor is an archive whose file was edited since: the time stamp moved.
    setProjectText("[Project]\r\nv=10\r\n");
    ASSERT_TRUE(ZipBackupProject(state, services, true));
    EXPECT_EQ(zipped(backup("Novel.zip"), "Novel.quil"), "[Project]\r\nv=10\r\n");

    // The memory of the last archive survives its deletion without harm.
    QFile::remove(Q(backup("Novel.zip")));
    // The archive remembered last may be the one just deleted, so the new zip has to be made from
    // the work itself.
    ASSERT_TRUE(ZipBackupBeforeChange(state, services, "MultiChapterAdd"));
    EXPECT_EQ(zipped(backup("Novel - MultiChapterAdd - 10032025 - 0930.zip"), "Novel.quil"), "[Project]\r\nv=10\r\n");
    EXPECT_TRUE(warnings.empty());
}

// Opening the same unchanged work twice within a minute asks for the same archive twice: it
// already holds the file as it is, so it is left as it was instead of being written again.
TEST_F(SafetyCopiesTest, AnArchiveAlreadyHoldingTheUnchangedFileIsNotWrittenAgain)
{
    TLastZip last;
    services.LastZip = &last;
    // An archive written anew and moved into place gets another inode, one left alone keeps its
    // own. The content could not show the difference, as two zips of the same file are identical.
    // 0 stands for a failed stat.
    const auto inode = [](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    ASSERT_TRUE(ZipBackupBeforeChange(state, services, "OnOpenFile"));
    const std::string onOpen = backup("Novel - OnOpenFile - 10032025 - 0930.zip");
    const auto first = inode(onOpen);
    // Without this check a missing archive would compare 0 with 0 below and pass.
    ASSERT_NE(first, 0u);
    ASSERT_TRUE(ZipBackupBeforeChange(state, services, "OnOpenFile"));
    EXPECT_EQ(inode(onOpen), first);

    // A changed file is archived again under that name.
    setProjectText("[Project]\r\nv=2\r\n");
    ASSERT_TRUE(ZipBackupBeforeChange(state, services, "OnOpenFile"));
    EXPECT_EQ(zipped(onOpen, "Novel.quil"), "[Project]\r\nv=2\r\n");
    EXPECT_TRUE(warnings.empty());
}

namespace {

// The text a compressed copy holds, or "" when it does not inflate whole.
QByteArray inflated(const std::string& copy, qsizetype expectedSize)
{
    // uncompress needs a buffer that is large enough beforehand. The extra 1,024 bytes leave room
    // for a generation whose number has a digit more than the expected one.
    const QByteArray packed = testenv::readFile(Q(copy));
    QByteArray text(expectedSize + 1024, '\0');
    // Goes in as the room available and comes back as the length of the text, to which the buffer
    // is cut below.
    uLongf size = static_cast<uLongf>(text.size());
    if (packed.isEmpty() || uncompress(reinterpret_cast<Bytef*>(text.data()), &size,
                                       reinterpret_cast<const Bytef*>(packed.constData()),
                                       static_cast<uLong>(packed.size())) != Z_OK)
        return QByteArray();
    text.resize(static_cast<qsizetype>(size));
    return text;
}

} // namespace

// Kills a save at random moments and checks that the current copy and its predecessor are both
// whole and differ. One good save after each kill shows that the remains do not hinder the next.
TEST_F(SafetyCopiesTest, ASaveKilledWhileItCompressesItsCopyLeavesTwoDifferentGenerations)
{
    // A work long enough that compressing it is most of a save, one generation per save.
    const auto text = [](int generation) {
        QByteArray t = "[Project]\r\nGeneration=" + QByteArray::number(generation) + "\r\n[Text]\r\n";
        // The fixed seed makes a text depend on its generation alone, so it can be built again
        // later to compare with a copy.
        QRandomGenerator words(7);
        for (int i = 0; i < 30000; ++i)
            t += "Line" + QByteArray::number(i) + "=" + QByteArray::number(words.generate()) + " the sea\r\n";
        return t;
    };
    // Follows the steps of a save: the work's file, a working copy of it, then the compressed copy
    // made from the working copy. A failed ASSERT leaves this lambda, not the whole test.
    const auto save = [&](int generation) {
        setProjectText(text(generation));
        const std::string working = CompressedCopyWorkName(state.ProjectFileName);
        ASSERT_TRUE(CopyFileKeepTime(state.ProjectFileName, working)); // over what a killed save left
        const TCompressResult result = WriteCompressedCopy(working, state.ProjectBackupDir, state.ProjectFileName);
        ASSERT_EQ(result.Outcome, TCompressOutcome::Written) << result.Reason;
    };
    const std::string current = CompressedCopyName(state.ProjectBackupDir, state.ProjectFileName);
    const std::string previous = LastCompressedCopyName(state.ProjectBackupDir, state.ProjectFileName);
    QDir().mkpath(Q(state.ProjectBackupDir));
    save(1);
    // The time of one undisturbed save bounds the random pause, so that the kills spread over the
    // whole length of a save.
    const auto span = killedchild::timeOf([&] { save(2); });
    ASSERT_EQ(inflated(current, text(2).size()), text(2));
    ASSERT_EQ(inflated(previous, text(1).size()), text(1));

    std::mt19937 moments(std::random_device{}());
    int killed = 0;
    for (int round = 0; round < 10; ++round) {
        // Two generations per round: round 0 kills 3 and completes 4, round 1 kills 5 and
        // completes 6. Together with 1 and 2 above, no number comes twice.
        const int generation = 2 * round + 3;
        const auto pause = std::chrono::microseconds(
            std::uniform_int_distribution<long long>(0, span.count())(moments));
        killed += killedchild::runKilledAfter([&] { save(generation); }, pause) ? 1 : 0;
        // Found after the kill: the copy and the one before it, each whole, of two generations. (For
        // the moment between the two renames of the rotation the new copy is still the ".part".)
        const QByteArray now =
            inflated(exists(current) ? current : current + ".part", text(generation).size());
        const QByteArray before = inflated(previous, text(generation).size());
        ASSERT_FALSE(now.isEmpty()) << "round " << round;
        ASSERT_FALSE(before.isEmpty()) << "round " << round;
        EXPECT_NE(now, before) << "round " << round << ": both copies hold the same generation";
        // The next save (after the start that follows the kill) goes on from there.
        save(generation + 1);
        EXPECT_EQ(inflated(current, text(generation + 1).size()), text(generation + 1));
    }
    // A save may finish before its pause is over, so a round without a kill is allowed, but with
    // no kill at all the test would have shown nothing.
    EXPECT_GT(killed, 0);
}
