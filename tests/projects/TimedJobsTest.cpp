// The timed jobs driven through the main window with the test clock.
#include "ProjectsTestSupport.h"

#include "core/ArchiveRoutines.h"
#include "core/FileRoutines.h"
#include "window/uNotify.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChaptersFront.h"
#include "platform/Clock.h"
#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Returns the names of the zips in the Backups folder, sorted by name, so a test can compare the
// whole list with a literal one. A folder that does not exist gives an empty list, the same as one
// without zips.
QStringList backups()
{
    return QDir(testenv::path(QStringLiteral("Backups"))).entryList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name);
}

// Reads the message panel as it stands now. A later message replaces an earlier one, so a check
// sees only the last job that announced itself.
QString message(Studio& s) { return s.w.mainStatus().panelText(TMainStatus::PanelMessage); }

// Sets the test clock to an absolute moment, backwards as well as forwards. Nothing fires by
// itself when the clock moves: each test calls the timer handler it wants directly afterwards.
void at(const QDate& day, const QTime& time) { testenv::clock().setNow(QDateTime(day, time)); }

// Sees every notice and warning, also where the platform has no tray.
class RecordingTray : public TTrayIcon {
public:
    // Keeps a reference to the test's own list, so clearing that list in the test also empties
    // what this tray goes on adding to.
    explicit RecordingTray(QStringList& seen) : seen_(seen) {}
    bool available() const override { return true; }
    void setVisible(bool v) override { visible_ = v; }
    bool isVisible() const override { return visible_; }
    void showBalloon(const QString&, const QString& text, BalloonIcon icon, int) override
    {
        // Only warnings get a prefix; text with any other icon is stored bare. A check for an
        // exact entry therefore also tells a plain notice from a warning with the same words.
        seen_ << (icon == BalloonIcon::Warning ? QStringLiteral("warning: ") : QString()) + text;
    }

private:
    QStringList& seen_;
    bool visible_ = false;
};

} // namespace

// Walks one work through several days by moving the clock and calling the hourly handler by hand.
// The steps build on each other: the hour and day the last tick left behind decide what the next
// one archives, so they cannot be reordered.
TEST(TimedJobs, HourlyAndDailyArchivesFollowTheClock)
{
    const QDate day(2025, 3, 10);
    // The clock must stand at 13:30 before the work is made, because the new work takes its last
    // backup hour from it.
    at(day, QTime(13, 30));
    ScriptedAnswerer answers;
    Studio s;
    s.w.action(QStringLiteral("actSettingsAutoBackup"))->setChecked(true);
    s.w.prefs().Settings.IdeasFile = S(testenv::writeFile(QStringLiteral("Config/Ideas.qliDOC"), "[Header]\r\nA=1\r\n"));
    s.w.prefs().Settings.RegistryFile = p(QStringLiteral("Config/Works.reg")); // made by registering the work
    // This file is never created. It is there to show that a missing side document yields no zip
    // and does not stop the others.
    s.w.prefs().Settings.SubmissionFile = p(QStringLiteral("Config/Missing.qsub"));
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    // Everything below counts from this hour: were it not 13, the tick at 13:59:59 could archive,
    // or the one at 14:00 could do nothing.
    ASSERT_EQ(s.w.work().LastBackupHour, 13);

    // The last second of hour 13 still matches the recorded hour, so the tick finds nothing due.
    at(day, QTime(13, 59, 59));
    s.projects().tmrHourlyTimer();
    EXPECT_TRUE(backups().isEmpty());

    // The hour goes from 13 to 14, so one archive is due for each document that exists. The names
    // end in hour and minute, hence 1400; the day is still the 10th, so no daily archives join
    // them.
    at(day, QTime(14, 0, 0));
    s.projects().tmrHourlyTimer();
    EXPECT_EQ(backups(), (QStringList{QStringLiteral("Ideas File - Ideas - 1400.zip"), QStringLiteral("Novel - 1400.zip"),
                                      QStringLiteral("Registry File - Works - 1400.zip")}))
        << "side documents that do not exist are skipped";
    EXPECT_TRUE(message(s).endsWith(QStringLiteral("Hourly Backed Up - (Novel - 1400.zip)"))) << S(message(s));
    EXPECT_TRUE(s.w.tmrHourly->isActive()) << "the watcher starts itself again";

    // The archive holds the work under its own name.
    const QString out = testenv::path(QStringLiteral("unzipped"));
    ASSERT_TRUE(UnzipFile(p(QStringLiteral("Backups/Novel - 1400.zip")), S(out)));
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{QStringLiteral("Novel.quil")});
    EXPECT_EQ(testenv::readFile(out + QStringLiteral("/Novel.quil")), testenv::readFile(Q(s.w.work().ProjectFileName)));

    // Both ticks, one a second later and one with the clock set back to the full hour, fall in
    // hour 14, which has already been served.
    at(day, QTime(14, 0, 1));
    s.projects().tmrHourlyTimer();
    at(day, QTime(14, 0, 0));
    s.projects().tmrHourlyTimer();
    EXPECT_EQ(backups().size(), 3) << "one hourly job per hour";

    // A daily archive the user put back for the coming date stays as it is.
    const QString kept = testenv::writeFile(QStringLiteral("Backups/Novel - 11032025.zip"), "the user's copy");
    // Midnight changes the hour from 14 to 0 and the day from 10 to 11, so one tick does both
    // jobs. The hourly zip is named 0000, the daily one by day, month and year: 11032025. The zip
    // already there is kept for the work alone; the Ideas file still gets its daily archive.
    at(day.addDays(1), QTime(0, 0, 0));
    s.projects().tmrHourlyTimer();
    EXPECT_EQ(testenv::readFile(kept), QByteArray("the user's copy"));
    EXPECT_TRUE(backups().contains(QStringLiteral("Novel - 0000.zip")));
    EXPECT_TRUE(backups().contains(QStringLiteral("Ideas File - Ideas - 11032025.zip")));
    // No daily zip was made for the work, so the hourly message is the last one in the panel.
    EXPECT_TRUE(message(s).endsWith(QStringLiteral("Hourly Backed Up - (Novel - 0000.zip)"))) << "no daily message";

    // The hour is 0 as it was at the tick before; what has changed is the day, from 11 to 12. No
    // zip of that name exists yet, so this time the daily archive is made and its message ends up
    // in the panel.
    at(day.addDays(2), QTime(0, 0, 0));
    s.projects().tmrHourlyTimer();
    EXPECT_TRUE(backups().contains(QStringLiteral("Novel - 12032025.zip")));
    EXPECT_TRUE(message(s).endsWith(QStringLiteral("Daily Backed Up - (Novel - 12032025.zip)"))) << S(message(s));

    // With automatic backup off the day still rolls over, but nothing is archived.
    s.w.action(QStringLiteral("actSettingsAutoBackup"))->setChecked(false);
    const QStringList before = backups();
    at(day.addDays(3), QTime(0, 0, 0));
    s.projects().tmrHourlyTimer();
    EXPECT_EQ(backups(), before);
    // The value is the day of the month, 10 + 3 = 13, and it moves on although no archive was
    // made.
    EXPECT_EQ(s.w.work().LastBackupDay, 13);

    // Nothing runs while a load or save is in progress.
    s.w.action(QStringLiteral("actSettingsAutoBackup"))->setChecked(true);
    s.w.LoadSaveBusy = true;
    // Hour 5 would be a new hour with automatic backup on again, so the busy flag is what holds
    // the archive back.
    at(day.addDays(3), QTime(5, 0, 0));
    s.projects().tmrHourlyTimer();
    EXPECT_EQ(backups(), before);
    s.w.LoadSaveBusy = false;
}

// Makes every write into the backup folder fail and checks two things for each kind of archive: a
// warning names the full path and the system's reason, and no success notice appears. The hourly,
// daily, on-open and running zips are each covered.
TEST(TimedJobs, BackupsThatCannotBeWrittenAreReportedWithTheirPathNeverAnnounced)
{
    const QDate day(2025, 3, 10);
    at(day, QTime(13, 30));
    ScriptedAnswerer answers;
    Studio s;
    QStringList notices;
    s.w.mainStatus().settings().ShowNotifications = true;
    s.w.mainStatus().settings().NotifierType = 0;
    // The main status takes ownership of the tray, while the list it fills stays with the test.
    s.w.mainStatus().setTrayIcon(std::make_unique<RecordingTray>(notices));
    s.w.action(QStringLiteral("actSettingsAutoBackup"))->setChecked(true);
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    // The backup folder is a plain file: no archive can be written into it.
    ASSERT_EQ(AddBackslash(s.w.work().ProjectBackupDir), p(QStringLiteral("Backups/")));
    // The folder has to go first, since a file cannot be created under a name a directory holds.
    ASSERT_TRUE(QDir(testenv::path(QStringLiteral("Backups"))).removeRecursively());
    testenv::writeFile(QStringLiteral("Backups"), "a file, not a folder");
    // Matches one whole entry: prefix, path and reason. The folder part already ends in a slash,
    // so the archive name follows it directly. The list is captured by reference, so each call
    // looks at the notices gathered since the last clear.
    const auto warned = [&](const std::string& archive) {
        return notices.contains(Q("warning: Backup failed - could not write (" + p(QStringLiteral("Backups/")) +
                                  archive + "): Not a directory"));
    };

    // Drops whatever making the work announced, so that only the timed jobs are judged.
    notices.clear();
    at(day, QTime(14, 0, 0));
    s.projects().tmrHourlyTimer();
    EXPECT_TRUE(warned("Novel - 1400.zip")) << S(notices.join(QLatin1Char('|')));
    at(day.addDays(1), QTime(0, 0, 0));
    s.projects().tmrHourlyTimer();
    EXPECT_TRUE(warned("Novel - 11032025.zip")) << S(notices.join(QLatin1Char('|')));
    // The filter is case-sensitive: "Backed Up" is the wording of the hourly and daily messages,
    // "Backed up" that of the running zip checked after the opening.
    EXPECT_TRUE(notices.filter(QStringLiteral("Backed Up")).isEmpty()) << S(notices.join(QLatin1Char('|')));

    // Opening the work: its zip cannot be written either, so the opening does not claim one.
    notices.clear();
    // The failed archives must not stop the opening, so the load still has to succeed.
    ASSERT_TRUE(s.projects().LoadProject(s.w.work().ProjectFileName));
    // The archive of the file being opened is written beside the loading; its warning still comes.
    EXPECT_TRUE(warned("Novel - OnOpenFile - 11032025 - 0000.zip")) << S(notices.join(QLatin1Char('|')));
    EXPECT_TRUE(warned("Novel.zip")) << S(notices.join(QLatin1Char('|')));
    EXPECT_TRUE(notices.contains(QStringLiteral("File loaded: Novel.quil"))) << S(notices.join(QLatin1Char('|')));
    EXPECT_TRUE(notices.filter(QStringLiteral("Backed up")).isEmpty()) << S(notices.join(QLatin1Char('|')));
}

TEST(TimedJobs, OpeningAWorkRestartsTheBackupClock)
{
    at(QDate(2025, 3, 10), QTime(13, 30));
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    s.trigger("actFileSave");
    // Hour 2 and day 1 differ from the clock's 13 and 10, so the values checked after the load can
    // only have been set by it.
    s.w.work().LastBackupHour = 2;
    s.w.work().LastBackupDay = 1;
    ASSERT_TRUE(s.projects().LoadProject(s.w.work().ProjectFileName));
    EXPECT_EQ(s.w.work().LastBackupHour, 13);
    EXPECT_EQ(s.w.work().LastBackupDay, 10);
}

// A work nobody works on is left alone by the timed jobs: minute after minute the timed commit of
// the shown chapter and the timed backup neither stamp the chapter nor write the file, and no save
// is announced. The first keys typed are committed, stamped and saved again.
TEST(TimedJobs, AnIdleWorksFileIsNotRewritten)
{
    ScriptedAnswerer answers;
    Studio s;
    s.w.prefs().Settings.EnabledTimedBU = true;
    s.w.action(QStringLiteral("actSettingsSaveToProject"))->setChecked(true);
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    ASSERT_EQ(s.w.CurrentChapterIndex, 0);
    // The third column holds the name of the chapter's section in the file; its text stands in the
    // section of that name with "_Content" added.
    const std::string chapter = S(s.w.ui.lvProject->topLevelItem(0)->text(2));
    const QString file = testenv::path(QStringLiteral("Works/Novel.quil"));
    s.w.ui.rtfEditor->SetText("Words of the day.");
    s.w.work().SetModified(true);
    s.trigger("actFileSave");
    const QByteArray saved = testenv::readFile(file);
    const std::string stamp = s.reread().ReadString(chapter, "TimeUpdated", "");
    // Empties the panel, or the message of the save just made could be taken for one from the
    // timers.
    s.w.mainStatus().setPanelText(TMainStatus::PanelMessage, QString());

    for (int minute = 0; minute < 3; ++minute) {
        // Each step passes a full minute, so a stamp written now would differ from the saved one
        // even if it held only minutes.
        testenv::clock().setNow(testenv::clock().now().addSecs(61));
        // The commit runs before the backup, so a change it wrongly marked would be written by the
        // backup in the same round.
        s.w.chapters().tmrSaveToProjectTimer();
        s.projects().tmrTimedBUTimer();
    }
    EXPECT_EQ(s.reread().ReadString(chapter, "TimeUpdated", ""), stamp);
    EXPECT_TRUE(testenv::readFile(file) == saved) << "the file was written again";
    EXPECT_FALSE(message(s).contains(QStringLiteral("Saved to File"))) << S(message(s));
    EXPECT_FALSE(s.w.work().IsModified());

    // Real key events, with no call to SetModified: the editor itself has to report the change.
    QTest::keyClicks(s.w.ui.rtfEditor, QStringLiteral(" More."));
    s.w.chapters().tmrSaveToProjectTimer();
    EXPECT_NE(s.reread().ReadString(chapter, "TimeUpdated", ""), stamp);
    EXPECT_NE(s.reread().ReadString(chapter + "_Content", "1", "").find("More."), std::string::npos);
    // The commit has already stored the text, yet the work still counts as changed, so the timed
    // backup saves and announces it.
    s.projects().tmrTimedBUTimer();
    EXPECT_TRUE(message(s).contains(QStringLiteral("Saved to File"))) << S(message(s));
    EXPECT_TRUE(answers.allAnswered());
}

// Each timed backup of a changed work makes one new generation of the running zip, announced; an
// unchanged work gets none, so the predecessor keeps the state from before the last change.
TEST(TimedJobs, TimedBackupMakesOneGenerationPerChange)
{
    ScriptedAnswerer answers;
    Studio s;
    QStringList notices;
    s.w.mainStatus().settings().ShowNotifications = true;
    s.w.mainStatus().settings().NotifierType = 0;
    s.w.mainStatus().setTrayIcon(std::make_unique<RecordingTray>(notices));
    s.w.action(QStringLiteral("actSettingsAutoBackup"))->setChecked(true);
    s.w.prefs().Settings.EnabledTimedBU = true;
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    const std::string chapter = S(s.w.ui.lvProject->topLevelItem(0)->text(2));
    const QString zip = testenv::path(QStringLiteral("Backups/Novel.zip"));
    const QString last = testenv::path(QStringLiteral("Backups/Novel.Last.zip"));
    // Replaces the whole text and marks the work changed by hand, which makes the next timed
    // backup due.
    const auto typed = [&](const char* text) {
        s.w.ui.rtfEditor->SetText(text);
        s.w.work().SetModified(true);
    };

    typed("Words in the editor.");
    s.projects().tmrTimedBUTimer();
    EXPECT_EQ(backups(), QStringList{QStringLiteral("Novel.zip")}) << "one zip of one state";
    EXPECT_EQ(notices.filter(QStringLiteral("Backed up to")).size(), 1) << S(notices.join(QLatin1Char('|')));
    // Nothing committed the editor's text beforehand; the timed backup stores it in the work's
    // file itself.
    EXPECT_EQ(s.reread().ReadString(chapter + "_Content", "1", ""), "Words in the editor.");
    const QByteArray first = testenv::readFile(zip);

    // A second run without a change must not move the zip on, or both generations would hold the
    // same state.
    s.projects().tmrTimedBUTimer();
    EXPECT_EQ(backups(), QStringList{QStringLiteral("Novel.zip")}) << "nothing changed";
    EXPECT_EQ(testenv::readFile(zip), first);
    EXPECT_EQ(notices.filter(QStringLiteral("Backed up to")).size(), 1) << "no backup, no announcement";

    typed("Words written later.");
    s.projects().tmrTimedBUTimer();
    // The earlier zip becomes Novel.Last.zip byte for byte, and the new state takes its old name.
    EXPECT_EQ(backups(), (QStringList{QStringLiteral("Novel.Last.zip"), QStringLiteral("Novel.zip")}));
    EXPECT_EQ(testenv::readFile(last), first) << "the predecessor holds the state before the change";

    s.w.prefs().Settings.EnabledTimedBU = false;
    QFile::remove(testenv::path(QStringLiteral("Backups/Novel.zip")));
    s.projects().tmrTimedBUTimer();
    EXPECT_FALSE(QFile::exists(testenv::path(QStringLiteral("Backups/Novel.zip"))));
}

// Opened and left alone, a work keeps its file as it was, however little its chapters' records
// hold: the timed commit of the shown chapter neither fills in the keys the record lacks nor stamps
// it. The first keys typed are committed and stamped as ever.
TEST(TimedJobs, TheTimedCommitOfAChapterNobodyTypedInWritesNothing)
{
    // Both works below have this chapter as the one shown, so the same section name serves for
    // either.
    const std::string chapter = "{6C1E2A54-3B7D-4F0A-9E21-5A8C0D7B1F01}";
    const struct {
        const char* what;
        QByteArray bytes;
    } works[] = {
        {"the shipped example", testenv::readFile(QStringLiteral(QUILLARO_DATA_DIR "/quillaro.quil"))},
        {"a work whose chapter holds only its title and text",
         QByteArray::fromStdString("[Project]\r\nCurrentChapter=0\r\n\r\n[ChapterList]\r\nCount=1\r\n1=" + chapter +
                                   "\r\n\r\n[" + chapter + "]\r\nTitle=Alone\r\n\r\n[" + chapter +
                                   "_Content]\r\nCount=2\r\n1=The first line.\r\n2=The second line.\r\n\r\n")},
    };
    for (const auto& work : works) {
        ScriptedAnswerer answers;
        Studio s;
        s.w.action(QStringLiteral("actSettingsSaveToProject"))->setChecked(true);
        const QString file = testenv::writeFile(QStringLiteral("Works/Left.quil"), work.bytes);
        ASSERT_TRUE(s.projects().LoadProject(S(file))) << work.what;
        // Called directly instead of waiting for the timer. The first chapter must be the current
        // one before the commits below have anything to work on.
        s.projects().tmrSelectorTimer();
        ASSERT_EQ(s.w.CurrentChapterIndex, 0) << work.what;
        // Taken after the opening, so the comparison covers the timed commits alone.
        const QByteArray opened = testenv::readFile(file);
        // The file time also reveals a rewrite with identical bytes, which comparing the contents
        // would miss.
        const QDateTime written = QFileInfo(file).lastModified();

        for (int minute = 0; minute < 2; ++minute) {
            testenv::clock().setNow(testenv::clock().now().addSecs(41));
            s.w.chapters().tmrSaveToProjectTimer();
        }
        EXPECT_TRUE(testenv::readFile(file) == opened) << work.what << ": the file was written again";
        EXPECT_EQ(QFileInfo(file).lastModified(), written) << work.what;
        // "none" is the default for a missing key, so getting it back shows that the commit did
        // not add the key.
        EXPECT_EQ(s.reread().ReadString(chapter, "DateUpdated", "none"), "none") << work.what;

        QTest::keyClicks(s.w.ui.rtfEditor, QStringLiteral("Typed. "));
        s.w.chapters().tmrSaveToProjectTimer();
        const TBigIniFile after = s.reread();
        EXPECT_NE(after.ReadString(chapter, "DateUpdated", "none"), "none") << work.what;
        EXPECT_NE(after.ReadString(chapter + "_Content", "1", "").find("Typed."), std::string::npos) << work.what;
        EXPECT_TRUE(answers.allAnswered()) << work.what;
    }
}
