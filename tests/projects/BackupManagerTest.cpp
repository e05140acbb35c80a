// The two backup managers over a backup folder of the test, headless.
#include "core/ArchiveRoutines.h"
#include "core/CompressedCopy.h"
#include "window/HeaderBar.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "harness/SettingsOnDisk.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "projects/BackupFiles.h"
#include "projects/ProjectsFront.h"
#include "projects/uDLGBackupManager.h"
#include "ProjectsTestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The closing slash is part of the value: file names are appended to it directly, and the row
// texts are compared with the result.
QString backups() { return testenv::path(QStringLiteral("Backups/")); }

// A file in the backup folder last written `days` days before the test clock's now.
QString aged(const QString& name, int days, const QByteArray& bytes = "x")
{
    const QString file = testenv::writeFile(QStringLiteral("Backups/") + name, bytes);
    QFile f(file);
    // ReadWrite keeps the bytes just written, where WriteOnly alone would empty the file.
    // setFileTime() needs the file open. The time is counted back from the test clock, so the ages
    // do not depend on the day the test runs.
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    EXPECT_TRUE(f.setFileTime(testenv::clock().now().addDays(-days), QFileDevice::FileModificationTime));
    return file;
}

// Cuts full paths down to file names and sorts them, so a comparison does not depend on the order
// of the scan or of the selection. The sort goes by character code, and the expected lists must
// follow it: a space comes before a dot, and "Novel.7z" before "Novel.Last.zip".
QStringList names(const TStrings& files)
{
    QStringList out;
    for (const std::string& f : files)
        out << QFileInfo(Q(f)).fileName();
    out.sort();
    return out;
}

// Gives a window its two sources, the backup folder and the path of the current work, as
// callbacks. The project is captured by value because the callback outlives this function's
// parameter. The tests of the global manager may pass an empty project.
TBackupManagerContext context(const std::string& project)
{
    return {[] { return S(backups()); }, [project] { return project; }};
}

// Sets every row to selected or not, so whatever was selected before is replaced. The first column
// holds the full path, hence the cut to the file name.
void selectNamed(TBackupManagerWindow& w, const QStringList& wanted)
{
    for (int i = 0; i < w.lvFiles->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = w.lvFiles->topLevelItem(i);
        row->setSelected(wanted.contains(QFileInfo(row->text(0)).fileName()));
    }
}

// Only the path is used and no such file is made. Its base name, "Novel", decides which backups
// belong to the work.
const std::string kNovel = "/anywhere/Novel.quil";

} // namespace

// The project list takes names that contain the work's name in either case, so "My novel
// Notes.zip" is in it. Both lists leave out .seriesBak and .txt files and whatever lies in a
// subfolder, even when the name fits.
TEST(BackupFiles, TheProjectManagerListsTheWorksFilesAndTheGlobalOneEveryArchive)
{
    for (const char* name : {"Novel.zip", "Novel.Last.zip", "Novel - 1400.zip",
                             "Novel - OnOpenFile - 05032024 - 0907.zip", "Novel.quilBak", "My novel Notes.zip",
                             "Novel.7z", "Ideas File - Quillaro - 1400.zip", "Saga.seriesBak", "Novel.seriesBak",
                             "Novel.txt", "Older/Novel.zip"})
        testenv::writeFile(QStringLiteral("Backups/") + QLatin1String(name), "x");
    const QStringList project = {QStringLiteral("My novel Notes.zip"), QStringLiteral("Novel - 1400.zip"),
                                 QStringLiteral("Novel - OnOpenFile - 05032024 - 0907.zip"),
                                 QStringLiteral("Novel.7z"), QStringLiteral("Novel.Last.zip"),
                                 QStringLiteral("Novel.quilBak"), QStringLiteral("Novel.zip")};
    EXPECT_EQ(names(ScanBackupFolder(S(backups()), TBackupScope::Project, kNovel)), project);
    QStringList global = project;
    global << QStringLiteral("Ideas File - Quillaro - 1400.zip");
    // The added name was put last but belongs first, and names() returns a sorted list.
    global.sort();
    EXPECT_EQ(names(ScanBackupFolder(S(backups()), TBackupScope::Global, kNovel)), global);
    // A backup folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(ScanBackupFolder(S(testenv::path(QStringLiteral("Missing/"))), TBackupScope::Global, kNovel).empty());
}

TEST(BackupManager, ScanFillsSortedRowsWithAgesCaptionAndFooter)
{
    aged(QStringLiteral("Novel.zip"), 0);
    aged(QStringLiteral("Novel.quilBak"), 1200);
    aged(QStringLiteral("Novel - 1400.zip"), 31);
    // This one does not carry the work's name: the project manager shows three rows and the global
    // one four.
    aged(QStringLiteral("Other.zip"), 2);
    TfrmDLGBackupManager w(context(kNovel));
    w.actScanScanExecute();

    EXPECT_EQ(w.windowTitle(), QStringLiteral("Backup Manager - [/anywhere/Novel.quil]"));
    ASSERT_EQ(w.lvFiles->topLevelItemCount(), 3);
    // "Novel - 1400.zip" comes first because a space sorts before a dot. An age of 0 days reads
    // "Recent", and 1200 gets a thousands separator.
    const struct {
        const char* name;
        const char* days;
    } rows[] = {{"Novel - 1400.zip", "31 Days Old"}, {"Novel.quilBak", "1,200 Days Old"}, {"Novel.zip", "Recent"}};
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem* row = w.lvFiles->topLevelItem(i);
        EXPECT_EQ(row->text(0), backups() + QLatin1String(rows[i].name)) << "sorted by full path";
        EXPECT_EQ(row->text(3), QLatin1String(rows[i].days));
    }
    w.lvFiles->topLevelItem(0)->setSelected(true);
    // The footer is brought up to date by the timer's handler. Calling it directly shows the new
    // selection without waiting for the event loop.
    w.tmrUpdateTimer();
    EXPECT_EQ(w.hdrFooter->sectionText(0), QStringLiteral("Novel.quil"));
    EXPECT_EQ(w.hdrFooter->sectionText(1), QStringLiteral("Files : 3"));
    EXPECT_EQ(w.hdrFooter->sectionText(2), QStringLiteral("Selected : 1"));

    // The context still names a work here, yet the global manager leaves it out of its title and
    // lists the other work's archive too.
    TfrmDLGGlobalBackupManager g(context(kNovel));
    g.actScanScanExecute();
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Global Backup Manager"));
    EXPECT_EQ(g.lvFiles->topLevelItemCount(), 4);
}

TEST(BackupManager, AgeSelectionsTakeFilesStrictlyOlderThanTheDays)
{
    // The ages sit on both sides of the limits: 30 and 31, 90 and 91. A file of exactly 30 days
    // must stay out of "older than 30", which leaves 31, 90, 91, 181 and 100, five files. The
    // leading letters keep the sorted names in a plain order.
    for (const auto& [name, days] : {std::pair{"A30.zip", 30}, {"B31.zip", 31}, {"C90.zip", 90}, {"D91.zip", 91},
                                     {"E181.zip", 181}, {"F0.zip", 0}, {"G100.zip", 100}})
        aged(QLatin1String(name), days);
    TfrmDLGGlobalBackupManager w(context(""));
    w.actScanScanExecute();

    struct Case {
        const char* action;
        QString typed; // for "older than XX"
        QStringList selected;
        QString notice;
    };
    const Case cases[] = {
        {"actSelectOlder30", {}, {"B31.zip", "C90.zip", "D91.zip", "E181.zip", "G100.zip"}, "[5] Files Selected"},
        {"actSelectOlder90", {}, {"D91.zip", "E181.zip", "G100.zip"}, "[3] Files Selected"},
        {"actSelectOlder180", {}, {"E181.zip"}, "[1] Files Selected"},
        {"actSelectXX", QStringLiteral("99"), {"E181.zip", "G100.zip"}, "[2] Files Selected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Starting from a full selection shows that each command replaces the selection rather
        // than adding to it: F0.zip is selected here and must be gone afterwards.
        w.actSelectAllExecute();
        ScriptedAnswerer answers;
        // Only the command with a free number of days asks for input first, so its answer has to
        // be queued ahead of the one for the notice.
        if (!c.typed.isEmpty())
            answers.then([&](platform::ModalRequest& req) {
                EXPECT_EQ(req.text.trimmed(), QStringLiteral("Select Files Older Than Days :"));
                // The number goes into the dialog's own field and the answer's text stays empty,
                // so the command has to read the field.
                req.dialog->findChild<QLineEdit*>(QStringLiteral("txtInput"))->setText(c.typed);
                return platform::ModalAnswer{1, QString()};
            });
        answers.then(1);
        w.action(QLatin1String(c.action))->trigger();
        EXPECT_EQ(names(w.selectedFiles()), c.selected);
        EXPECT_EQ(answers.asked().back().text, c.notice);
    }

    // Both rounds begin with all seven files selected and end with none. A typed 0 is not used as
    // a limit, since six of the seven files are older than 0 days and would have been selected.
    for (const int result : {2, 1}) { // cancelled, and the default left as it is (0 typed over it below)
        ScriptedAnswerer answers;
        w.actSelectAllExecute();
        answers.then([&](platform::ModalRequest& req) {
            if (result == 1)
                req.dialog->findChild<QLineEdit*>(QStringLiteral("txtInput"))->setText(QStringLiteral("0"));
            return platform::ModalAnswer{result, QString()};
        });
        w.actSelectXXExecute();
        EXPECT_TRUE(w.selectedFiles().empty()) << "the selection stays cleared";
        EXPECT_EQ(answers.asked().size(), 1u) << "no report";
    }
}

TEST(BackupManager, CopyKeepsRowsMoveRemovesThemAndFailuresAreCounted)
{
    // The two files differ in their bytes, so the checks on the target can tell by content that
    // each arrived under its own name.
    aged(QStringLiteral("Novel.zip"), 3, "zip bytes");
    aged(QStringLiteral("Novel.Last.zip"), 40, "last bytes");
    aged(QStringLiteral("Novel - 1400.zip"), 1);
    const QString target = testenv::path(QStringLiteral("Elsewhere"));
    QDir().mkpath(target);
    TfrmDLGBackupManager w(context(kNovel));
    w.actScanScanExecute();
    selectNamed(w, {QStringLiteral("Novel.zip"), QStringLiteral("Novel.Last.zip")});

    ScriptedAnswerer answers;
    // Answers are used in the order the boxes come: the question, the folder choice, the report.
    // That is why the report is asked()[2] below.
    answers.then(2).then(1, target).then(1); // closing the question goes on
    w.actFileCopyToExecute();
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("This will copy [2] files, is this okay?"));
    EXPECT_EQ(answers.asked()[2].text, QStringLiteral("[2] Files Copied.\n[0] Failed Files!"));
    EXPECT_EQ(w.lvFiles->topLevelItemCount(), 3);
    EXPECT_EQ(testenv::readFile(target + QStringLiteral("/Novel.Last.zip")), "last bytes");
    // The ages in the list come from the modification time, so a copy stamped with the present
    // would turn a backup of 40 days into a recent one.
    EXPECT_EQ(QFileInfo(target + QStringLiteral("/Novel.Last.zip")).lastModified(),
              QFileInfo(backups() + QStringLiteral("Novel.Last.zip")).lastModified())
        << "the copy keeps the time stamp";

    // 6 is Yes. The target lies beneath a regular file, so neither file can be put there: both
    // count as failed and all three rows stay, still selected for the next move.
    answers.then(6).then(1, backups() + QStringLiteral("Novel.zip/")).then(1); // a file is no folder
    w.actFileMoveToExecute();
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("[0] Files Moved.\n[2] Failed Files!"));
    EXPECT_EQ(w.lvFiles->topLevelItemCount(), 3);

    // A move never replaces a file of the same name in the target.
    QFile::remove(target + QStringLiteral("/Novel.zip"));
    answers.then(6).then(1, target).then(1);
    w.actFileMoveToExecute();
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("[1] Files Moved.\n[1] Failed Files!"));
    // Only the moved file loses its row. The failed one keeps both its row and its file.
    EXPECT_EQ(names(w.rowFiles()), (QStringList{QStringLiteral("Novel - 1400.zip"), QStringLiteral("Novel.Last.zip")}));
    EXPECT_TRUE(QFileInfo::exists(backups() + QStringLiteral("Novel.Last.zip")));
    EXPECT_FALSE(QFileInfo::exists(backups() + QStringLiteral("Novel.zip")));
    EXPECT_EQ(testenv::readFile(target + QStringLiteral("/Novel.zip")), "zip bytes");

    // One answer is enough here, because after No there is neither a folder choice nor a report.
    answers.then(7); // No ends the move before the folder choice
    w.actSelectAllExecute();
    w.actFileMoveToExecute();
    answers.then(6).then(0, QString()); // folder choice cancelled: nothing, no report
    w.actFileCopyToExecute();
    EXPECT_EQ(w.lvFiles->topLevelItemCount(), 2);
    EXPECT_TRUE(answers.allAnswered());
}

TEST(BackupManager, DeleteOnlyOnYesAndRemovesTheDeletedRows)
{
    aged(QStringLiteral("Novel.zip"), 3);
    aged(QStringLiteral("Novel.Last.zip"), 40);
    TfrmDLGBackupManager w(context(kNovel));
    w.actScanScanExecute();
    selectNamed(w, {QStringLiteral("Novel.Last.zip")});

    ScriptedAnswerer answers;
    // Closing the question counts as No for a deletion, while the same answer 2 lets a copy go
    // ahead.
    answers.then(7).then(2); // No, then the question closed without an answer
    w.action(QStringLiteral("actFileDelete"))->trigger();
    w.action(QStringLiteral("actFileDelete"))->trigger();
    EXPECT_TRUE(QFileInfo::exists(backups() + QStringLiteral("Novel.Last.zip")));
    EXPECT_EQ(w.lvFiles->topLevelItemCount(), 2);

    answers.then(6).then(1);
    w.action(QStringLiteral("actFileDelete"))->trigger();
    // The two refused questions took places 0 and 1 in asked(), so the accepted one is at 2 and
    // its report at 3.
    EXPECT_EQ(answers.asked()[2].text, QStringLiteral("This will delete [1] files, is this okay?"));
    EXPECT_EQ(answers.asked()[3].text, QStringLiteral("[1] Files Deleted!"));
    EXPECT_FALSE(QFileInfo::exists(backups() + QStringLiteral("Novel.Last.zip")));
    EXPECT_EQ(names(w.rowFiles()), QStringList{QStringLiteral("Novel.zip")});
}

TEST(BackupManager, ExtractUnpacksZipsAndInflatesCompressedCopiesIntoOwnFolders)
{
    const QString work = testenv::writeFile(QStringLiteral("Works/Novel.quil"), "[Properties]\r\nTitle=Novel\r\n");
    QDir().mkpath(backups());
    // The base folder is given apart from the file, so the archive holds "Novel.quil" without
    // "Works/", and it comes out directly in the folder named after the archive.
    ASSERT_TRUE(ZipFiles(S(backups() + QStringLiteral("Novel.zip")), S(testenv::path(QStringLiteral("Works/"))),
                         {S(work)}));
    const QString copy = testenv::writeFile(QStringLiteral("Works/copy.tmp"), "[Old]\r\nA=1\r\n");
    // The copy is made from copy.tmp, but the extracted file is named after the backup:
    // "Novel.last.quilBak" becomes "Novel.last/Novel.last.quil".
    CompressFile(S(backups() + QStringLiteral("Novel.last.quilBak")), S(copy));
    testenv::writeFile(QStringLiteral("Backups/Novel broken.zip"), "not a zip at all");
    // A .7z file is listed but not unpacked, and it counts neither as extracted nor as failed. So
    // the report accounts for three of the four selected files, two and one.
    testenv::writeFile(QStringLiteral("Backups/Novel notes.7z"), "7z");
    const QString root = testenv::path(QStringLiteral("Out"));
    TfrmDLGBackupManager w(context(kNovel));
    w.actScanScanExecute();
    w.actSelectAllExecute();

    ScriptedAnswerer answers;
    // The three answers are for the root folder, the report and the offer to open the folder,
    // which 7 declines.
    answers.then(1, root).then(1).then(7);
    w.action(QStringLiteral("actFileExtractTo"))->trigger();
    ASSERT_EQ(answers.asked().size(), 3u);
    EXPECT_EQ(answers.asked()[1].text, QStringLiteral("[2] Files Extracted To Root Directory [") + root +
                                           QStringLiteral("/]\n[1] Failed to Extract!\nCannot extract ") +
                                           backups() + QStringLiteral("Novel broken.zip: it is not a readable zip archive."))
        << "a damaged archive is a failure, and why is said";
    EXPECT_EQ(answers.asked()[2].text, QStringLiteral("Open Extraction Root Directory?"));
    EXPECT_EQ(testenv::readFile(root + QStringLiteral("/Novel/Novel.quil")), "[Properties]\r\nTitle=Novel\r\n");
    EXPECT_EQ(testenv::readFile(root + QStringLiteral("/Novel.last/Novel.last.quil")), "[Old]\r\nA=1\r\n");
    EXPECT_TRUE(QDir(root + QStringLiteral("/Novel notes")).isEmpty()) << "a passed-over kind still gets its folder";
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Novel broken"))) << "an archive that failed leaves no folder";
    // The three folders are Novel, Novel.last and Novel notes.
    EXPECT_EQ(QDir(root).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 3);
    EXPECT_EQ(w.lvFiles->topLevelItemCount(), 4) << "rows stay";
}

// A work's archive and its compressed copy both hold "<name>.quil": extracted together, and into a
// folder that holds an earlier extraction, every file is kept under a name of its own, and the
// count is the files that came out.
TEST(BackupManager, ExtractKeepsEveryFileWhereNamesMeet)
{
    QDir().mkpath(backups());
    const QString root = testenv::path(QStringLiteral("Out"));
    // Index 0 collects the contents expected for Novel and index 1 those for Saga. The Title lines
    // all differ, so a file that was overwritten would show as a missing content.
    std::vector<QByteArray> expected[2];
    for (int w = 0; w < 2; ++w) {
        const QString name = w ? QStringLiteral("Saga") : QStringLiteral("Novel");
        const QByteArray zipped = "[Properties]\r\nTitle=" + name.toUtf8() + " as zipped\r\n";
        const QByteArray copied = "[Properties]\r\nTitle=" + name.toUtf8() + " as copied\r\n";
        const QString work = testenv::writeFile(QStringLiteral("Works/") + name + QStringLiteral(".quil"), zipped);
        ASSERT_TRUE(ZipFiles(S(backups() + name + QStringLiteral(".zip")), S(testenv::path(QStringLiteral("Works/"))),
                             {S(work)}));
        // Both rounds write the same copy.tmp. That works because CompressFile has made its backup
        // before the next round replaces the source.
        const QString copy = testenv::writeFile(QStringLiteral("Works/copy.tmp"), copied);
        CompressFile(S(backups() + name + QStringLiteral(".quilBak")), S(copy));
        expected[w] = {zipped, copied};
    }
    const QByteArray earlier = "[Properties]\r\nTitle=Novel, extracted and edited before\r\n";
    // This file holds the name Novel.quil before the extraction starts, so both of Novel's backups
    // have to find other names, while in Saga's folder only the second has to.
    testenv::writeFile(QStringLiteral("Out/Novel/Novel.quil"), earlier);
    expected[0].push_back(earlier);

    TfrmDLGGlobalBackupManager w(context(""));
    w.actScanScanExecute();
    w.actSelectAllExecute();
    ScriptedAnswerer answers;
    answers.then(1, root).then(1).then(7);
    w.actFileExtractToExecute();
    ASSERT_EQ(answers.asked().size(), 3u);
    // Two works with two backups each make four. The file from the earlier extraction is not
    // counted, though it lies in the same folder.
    EXPECT_EQ(answers.asked()[1].text,
              QStringLiteral("[4] Files Extracted To Root Directory [") + root + QStringLiteral("/]\n[0] Failed to Extract!"));
    for (int i = 0; i < 2; ++i) {
        const QDir folder(root + (i ? QStringLiteral("/Saga") : QStringLiteral("/Novel")));
        std::vector<QByteArray> found;
        for (const QString& file : folder.entryList(QDir::Files | QDir::Hidden))
            found.push_back(testenv::readFile(folder.filePath(file)));
        // Which content got which name is left open, so both sides are sorted and compared as
        // sets: three files for Novel, two for Saga. Hidden files are listed too, so a leftover
        // temporary would fail the comparison.
        std::sort(found.begin(), found.end());
        std::sort(expected[i].begin(), expected[i].end());
        EXPECT_EQ(found, expected[i]) << S(folder.path()) << ": " << S(folder.entryList(QDir::AllEntries | QDir::Hidden |
                                                                                          QDir::NoDotAndDotDot).join(QLatin1Char('|')));
    }
    EXPECT_EQ(testenv::readFile(root + QStringLiteral("/Novel/Novel.quil")), earlier) << "a file there is never replaced";
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/Saga/Saga (2).quil")));
}

// Extract To says everything in its one report: the count is of the files written (two from one
// archive of two), and a compressed copy that does not inflate is a failure with its reason there,
// no box of its own, and no empty folder of its name left behind.
TEST(BackupManager, ExtractCountsTheFilesWrittenAndSaysADamagedCopyInItsReport)
{
    const QString work = testenv::writeFile(QStringLiteral("Works/Novel.quil"), "[Properties]\r\nTitle=Novel\r\n");
    const QString notes = testenv::writeFile(QStringLiteral("Works/Notes.txt"), "notes");
    QDir().mkpath(backups());
    // One archive with two files must count as 2, which tells a count of files from a count of
    // archives.
    ASSERT_TRUE(ZipFiles(S(backups() + QStringLiteral("Novel.zip")), S(testenv::path(QStringLiteral("Works/"))),
                         {S(work), S(notes)}));
    testenv::writeFile(QStringLiteral("Backups/Novel damaged.quilBak"), "not a compressed copy");
    const QString root = testenv::path(QStringLiteral("Out"));
    TfrmDLGBackupManager w(context(kNovel));
    w.actScanScanExecute();
    w.actSelectAllExecute();

    ScriptedAnswerer answers;
    answers.then(1, root).then(1).then(7);
    w.action(QStringLiteral("actFileExtractTo"))->trigger();
    ASSERT_TRUE(answers.allAnswered());
    // Three boxes are the folder choice, the report and the offer to open the folder. A separate
    // message about the damaged copy would make a fourth.
    ASSERT_EQ(answers.asked().size(), 3u) << S(answers.texts().join(QLatin1Char('|')));
    EXPECT_EQ(answers.asked()[1].text, QStringLiteral("[2] Files Extracted To Root Directory [") + root +
                                           QStringLiteral("/]\n[1] Failed to Extract!\nUnable to decompress file! - "
                                                          "Novel damaged.quilBak\nIt is damaged, or not a compressed copy."));
    EXPECT_EQ(QDir(root + QStringLiteral("/Novel")).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Notes.txt"), QStringLiteral("Novel.quil")}));
    EXPECT_EQ(QDir(root).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{QStringLiteral("Novel")});
}

TEST(BackupManager, CancelledExtractStillReportsZeroAndAsksNothingMore)
{
    aged(QStringLiteral("Novel.zip"), 1);
    TfrmDLGGlobalBackupManager w(context(""));
    w.actScanScanExecute();
    w.actSelectAllExecute();
    ScriptedAnswerer answers;
    // 0 cancels the folder choice. Unlike a cancelled copy, the extraction still reports, with
    // nothing between the brackets for the root. The offer to open the folder does not follow, so
    // two answers are enough.
    answers.then(0, QString()).then(1);
    w.actFileExtractToExecute();
    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_EQ(answers.asked()[1].text, QStringLiteral("[0] Files Extracted To Root Directory []\n[0] Failed to Extract!"));
}

TEST(BackupManager, CommandsAwardFirstUseOnceAndOpenTheScannedWindow)
{
    ScriptedAnswerer answers;
    Studio s;
    // Runs the handler that enables and disables the commands at once, instead of waiting for its
    // timer.
    s.w.tmrUpdateControlsTimer();
    EXPECT_FALSE(s.w.action(QStringLiteral("actContentBackupManager"))->isEnabled()) << "needs a work with a file";
    // The callback runs while the dialog is open, so the window can be looked at as the user would
    // first see it. Answering 0 then closes it.
    answers.then([](platform::ModalRequest& req) {
        auto* g = qobject_cast<TfrmDLGGlobalBackupManager*>(req.dialog);
        EXPECT_NE(g, nullptr);
        // EXPECT_NE records a failure but goes on, so a dialog of another type must not be used
        // through the null pointer.
        if (g) {
            EXPECT_EQ(g->windowTitle(), QStringLiteral("Global Backup Manager")) << "scanned before showing";
        }
        return platform::ModalAnswer{0, QString()};
    });
    s.trigger("actToolsGlobalBackupManager");
    // The default is false, so true can only come from a stored value.
    EXPECT_TRUE(settingsOnDisk(s.w.prefs()).ReadBool("Achievements", "GlobalBackupManager", false));

    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    aged(QStringLiteral("Novel.zip"), 5);
    // Saga.zip lies beside the work's own backup, so the single row seen below shows that the scan
    // ran for the open work.
    aged(QStringLiteral("Saga.zip"), 5);
    // In the second round the award is already stored. The command must still open the scanned
    // window, and the stored value must stay true.
    for (int round = 0; round < 2; ++round) {
        answers.then([](platform::ModalRequest& req) {
            auto* m = qobject_cast<TfrmDLGBackupManager*>(req.dialog);
            EXPECT_NE(m, nullptr);
            if (m) {
                EXPECT_EQ(m->lvFiles->topLevelItemCount(), 1);
            }
            return platform::ModalAnswer{0, QString()};
        });
        s.trigger("actContentBackupManager");
        EXPECT_TRUE(s.reread().ReadBool("Achievements", "BackupManager", false));
    }
    EXPECT_TRUE(answers.allAnswered());
}
