// The safety-copy commands driven through the main window's actions, headless.
#include "core/ArchiveRoutines.h"
#include "core/CompressedCopy.h"
#include "platform/Clock.h"
#include "window/uAsk.h"
#include "window/uNotify.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChaptersFront.h"
#include "ProjectsTestSupport.h"
#include "testpaths.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QObject>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QTimer>
#include <QUrl>

#include <map>

namespace {

// Stands in for the file manager: records the folders handed to the desktop.
class FolderCatcher : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by method name through the meta-object, so `open` has to stay a slot
    // under exactly this name. While the catcher lives, file URLs given to the desktop services
    // land in `folders`, and no real file manager is started.
    FolderCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // URL handlers are registered for the whole process, so the scheme is given back here and a
    // later test does not inherit the redirection.
    ~FolderCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList folders;
public Q_SLOTS:
    void open(const QUrl& url) { folders << url.toLocalFile(); }
};

// Unpacks the archive into a new numbered folder on each call (unzipped1, unzipped2 and so on), so
// an entry left by an earlier archive cannot be read by mistake. A failed unpacking returns a
// marker text, which shows up in the assertion's message.
QByteArray zipped(const std::string& zip, const QString& entry)
{
    static int n = 0;
    const QString out = testenv::path(QStringLiteral("unzipped%1").arg(++n));
    if (!UnzipFile(zip, S(out)))
        return QByteArray("<no archive>");
    return testenv::readFile(out + QLatin1Char('/') + entry);
}

// A compressed copy of a small work, as the save makes it.
std::string compressedWork(const QString& name, const QByteArray& text)
{
    // The plain file has the same name on each call; only the compressed file is named by the
    // caller. The restore test uses the returned path as the file picked in the open window.
    const QString plain = testenv::writeFile(QStringLiteral("plain.quil"), text);
    return CompressFile(p(name), S(plain));
}

} // namespace

TEST(SafetyCommands, EnabledAsSoonAsConnectedExceptThoseTheRefreshGoverns)
{
    Studio s;
    // The refresh is called by hand, before and after a work is opened, so the result does not
    // depend on the event loop firing the timer.
    s.w.tmrUpdateControlsTimer();
    for (const char* name : {"actFileRestoreBak", "actToolsViewBackupDir", "actToolsViewBlackBox"})
        EXPECT_TRUE(s.w.action(QLatin1String(name))->isEnabled()) << name;
    EXPECT_FALSE(s.w.action(QStringLiteral("actFileBackup"))->isEnabled()) << "no work is open";
    EXPECT_FALSE(s.w.action(QStringLiteral("actFileRestoreSeriesBak"))->isEnabled()) << "the series restore is not offered";

    ScriptedAnswerer answers;
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    s.w.tmrUpdateControlsTimer();
    EXPECT_TRUE(s.w.action(QStringLiteral("actFileBackup"))->isEnabled());
}

TEST(SafetyCommands, CreateBackupSavesTheWindowFirstAndZipsTheWorkStamped)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    s.w.ui.rtfEditor->SetText("Typed after the last save.");
    // The flag is set explicitly, so the test does not depend on whether setting the editor's text
    // marks the work as modified.
    s.w.work().SetModified(true);

    s.trigger("actFileBackup");

    // The name is expected exactly, stamp included, so this holds only while the program takes its
    // time from the test's clock and not from the machine's.
    const std::string archive = p(QStringLiteral("Backups/Novel - 10032025 - 0930.zip"));
    ASSERT_TRUE(QFileInfo::exists(Q(archive)));
    EXPECT_FALSE(s.w.work().IsModified()) << "the work was saved before it was zipped";
    const QByteArray stored = zipped(archive, QStringLiteral("Novel.quil"));
    EXPECT_TRUE(stored.contains("Typed after the last save.")) << stored.left(200).constData();
    // Comparing with the project file byte for byte also shows that the file was not changed again
    // after it went into the archive.
    EXPECT_EQ(stored, testenv::readFile(Q(s.w.work().ProjectFileName)));
    EXPECT_TRUE(s.w.mainStatus().panelText(TMainStatus::PanelMessage).contains(QStringLiteral("Backed Up To:-")));

    // While a save runs the command leaves everything alone.
    QFile::remove(Q(archive));
    // The flag is raised by hand to imitate a save in progress. The first archive is removed
    // beforehand because a backup with the same stamp would have the same name, and its absence
    // afterwards would otherwise prove nothing.
    s.w.LoadSaveBusy = true;
    s.w.action(QStringLiteral("actFileBackup"))->trigger();
    s.w.LoadSaveBusy = false;
    EXPECT_FALSE(QFileInfo::exists(Q(archive)));
    EXPECT_TRUE(answers.allAnswered());
}

TEST(SafetyCommands, RestoreInflatesIntoTheNamedFileAndOpensItOnlyOnYes)
{
    const QByteArray work = "[Properties]\r\nTitle=Restored Tale\r\n\r\n[ChapterList]\r\nCount=0\r\n";
    // Each round has its own file names, so a target restored in the Yes round cannot satisfy the
    // existence check of the No round.
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        const QString tale = yes ? QStringLiteral("Tale") : QStringLiteral("Other");
        ScriptedAnswerer answers;
        Studio s;
        s.newWork(answers, QStringLiteral("Works/Open%1.quil").arg(tale));
        const std::string openWork = s.w.work().ProjectFileName;
        const std::string bak = compressedWork(QStringLiteral("Backups/%1.quilBak").arg(tale), work);

        // The answers are used in the order the windows appear: the copy to restore, the target,
        // then whether to open it. The target is given without an extension on purpose: Works/Tale
        // has to become Works/Tale.quil.
        answers.then(1, Q(bak))
            .then(1, testenv::path(QStringLiteral("Works/") + tale))
            .then(yes ? TfrmAsk::ResultYes : TfrmAsk::ResultNo);
        s.trigger("actFileRestoreBak");

        const auto& asked = answers.asked();
        // The first two entries were asked before the restore began, so its three windows are at
        // 2, 3 and 4. The size is asserted because the indexing below would otherwise run past the
        // end.
        ASSERT_GE(asked.size(), 5u);
        EXPECT_EQ(asked[2].kind, platform::ModalKind::OpenFile);
        EXPECT_EQ(asked[2].caption, QStringLiteral("Select Backup File To Restore"));
        EXPECT_EQ(asked[2].value, Q(s.w.work().ProjectBackupDir));
        EXPECT_EQ(asked[3].kind, platform::ModalKind::SaveFile);
        EXPECT_EQ(asked[3].caption, QStringLiteral("Enter a filename to restore to..."));
        EXPECT_EQ(asked[3].value, Q(s.w.prefs().Settings.DocumentDir));
        EXPECT_TRUE(asked[4].text.contains(QStringLiteral("File is decompressed, would you like to open it?")));

        const std::string target = p(QStringLiteral("Works/%1.quil").arg(tale));
        ASSERT_TRUE(QFileInfo::exists(Q(target))) << "the default extension is added";
        EXPECT_EQ(s.w.work().ProjectFileName, yes ? target : openWork);
        // Only the file left unopened is compared byte for byte. After Yes, the title is read
        // through the open work instead, which shows that the restored content was really loaded.
        if (!yes) {
            EXPECT_EQ(testenv::readFile(Q(target)), work);
        } else {
            ASSERT_TRUE(s.w.work().ProjectIni);
            EXPECT_EQ(s.w.work().ProjectIni->ReadString("Properties", "Title", ""), "Restored Tale");
        }
        EXPECT_TRUE(answers.allAnswered());
    }
}

namespace {

// A work saved twice with different text, every kind of safety copy on: each copy and its
// predecessor exist and differ.
struct TwiceSaved {
    // Members are built in this order and destroyed in reverse, so the answerer exists before the
    // window and outlives it.
    ScriptedAnswerer answers;
    Studio s;
    // The tests index this list, so its order matters: an even index is the newest copy and the
    // next odd one its predecessor. 0 and 1 are the compressed copies, 2 and 3 the zips, 4 and 5
    // the black box.
    QStringList copies;
    TwiceSaved()
    {
        // The switches and the black box folder have to be set before the first save, or that save
        // would not leave the copies that the second one turns into predecessors.
        s.w.prefs().Settings.EnableQuilBak = true;
        s.w.prefs().Settings.EnableBlackBox = true;
        s.w.prefs().Paths.BlackBoxDir = p(QStringLiteral("settings/BlackBox/"));
        s.w.action(QStringLiteral("actSettingsAutoBackup"))->setChecked(true);
        s.newWork(answers, QStringLiteral("Works/Novel.quil"));
        // Two saves are needed to fill both generations. Afterwards copies[0] holds "The second
        // state" and copies[1] holds "The first state".
        for (const char* text : {"The first state of the chapter.", "The second state of the chapter."}) {
            s.w.ui.rtfEditor->SetText(text);
            s.w.work().SetModified(true);
            s.trigger("actFileSave");
        }
        const QString backups = testenv::path(QStringLiteral("Backups/"));
        const QString blackBox = Q(s.w.prefs().Paths.BlackBoxDir);
        copies = {backups + "Novel.quilBak", backups + "Novel.last.quilBak", backups + "Novel.zip",
                  backups + "Novel.Last.zip", blackBox + "Novel.quil", blackBox + "Novel.last.quil"};
    }
    // A snapshot of the raw content, keyed by path. It does not look at file times, so a copy
    // rewritten with identical bytes counts as unchanged, while a rotation shows because the
    // predecessor's bytes change.
    std::map<QString, QByteArray> bytes() const
    {
        std::map<QString, QByteArray> out;
        for (const QString& f : copies)
            out[f] = testenv::readFile(f);
        return out;
    }
};

// DecompressFile writes to a file and returns its path. The text is read from there and the file
// removed, so repeated checks leave nothing behind.
std::string inflated(const QString& compressedCopy)
{
    const std::string tmp = DecompressFile(S(compressedCopy));
    const QByteArray text = testenv::readFile(Q(tmp));
    QFile::remove(Q(tmp));
    return text.toStdString();
}

} // namespace

// Saving again with nothing changed (the Save key, the timed backup, auto-save) makes no new
// generation: the predecessors keep the text from before the last change.
TEST(SafetyCommands, SavingAnUnchangedWorkLeavesEverySafetyCopyAsItWas)
{
    TwiceSaved t;
    Studio& s = t.s;
    const auto before = t.bytes();
    // Without this, copies that were missing both before and after could compare as equal.
    for (const auto& [file, content] : before)
        ASSERT_FALSE(content.isEmpty()) << S(file);
    // If a copy and its predecessor were alike, a rotation would leave the same bytes behind and
    // the comparison further down could not notice it.
    ASSERT_NE(before.at(t.copies[0]), before.at(t.copies[1]));
    ASSERT_NE(before.at(t.copies[4]), before.at(t.copies[5]));
    TStrings log;
    s.reread().ReadNumberedList("AuditLog", log);

    // Time moves on, so a save that did go through would not be hidden by carrying the same time
    // as the last one.
    testenv::clock().setNow(testenv::clock().now().addSecs(90));
    s.trigger("actFileSave");
    // The timer handlers are called directly, each after its own setting is switched on, so that a
    // disabled feature is not the reason why nothing is written.
    s.w.prefs().Settings.EnabledTimedBU = true;
    s.projects().tmrTimedBUTimer();
    s.w.action(QStringLiteral("actSettingsAutoSave"))->setChecked(true);
    s.projects().tmrAutoSaveTimer();

    for (const auto& [file, content] : t.bytes())
        EXPECT_EQ(content, before.at(file)) << S(file);
    TStrings after;
    s.reread().ReadNumberedList("AuditLog", after);
    EXPECT_EQ(after, log) << "nothing new was saved";
    EXPECT_FALSE(s.w.work().IsModified());

    // A missing copy is made again, and a real change makes the next generation as before.
    QFile::remove(t.copies[0]);
    s.trigger("actFileSave");
    EXPECT_EQ(testenv::readFile(t.copies[1]), before.at(t.copies[1])) << "made, not rotated";
    EXPECT_TRUE(QFileInfo::exists(t.copies[0]));
    s.w.ui.rtfEditor->SetText("The third state of the chapter.");
    s.w.work().SetModified(true);
    s.trigger("actFileSave");
    // The copy just made again held the second state, so the real change moves that text to
    // copies[1] and puts the third state in copies[0].
    EXPECT_NE(inflated(t.copies[1]).find("The second state"), std::string::npos);
    EXPECT_NE(inflated(t.copies[0]).find("The third state"), std::string::npos);
    EXPECT_TRUE(t.answers.allAnswered());
}

// The story elements and properties go to the file at once without marking the work modified: a
// save after such an edit still makes the copies' next generation. The timed commit of a chapter
// nobody typed in only stamps its time, which is no change for the copies.
TEST(SafetyCommands, AnEditWrittenAtOnceStillReachesTheNextCopies)
{
    TwiceSaved t;
    Studio& s = t.s;
    s.w.action(QStringLiteral("actSettingsSaveToProject"))->setChecked(true);
    // The clock moves before the commit so that the time it stamps differs from the one already in
    // the file. The save then meets a file that differs in its stamp alone.
    testenv::clock().setNow(testenv::clock().now().addSecs(90));
    s.w.chapters().tmrSaveToProjectTimer();
    // The snapshot is taken after the commit, so the comparison measures what the save does to the
    // copies and nothing else.
    const auto before = t.bytes();
    s.trigger("actFileSave");
    EXPECT_EQ(t.bytes(), before) << "a commit with nothing typed is no change";

    // The edit goes straight into the project's ini and to disk, and the modified flag stays
    // false. The save therefore cannot go by that flag to decide whether the copies need a new
    // generation.
    s.w.work().ProjectIni->WriteString("{CA000000-0000-0000-0000-000000000001}", "Description", "A keeper of clocks.");
    ASSERT_TRUE(s.w.work().ProjectIni->UpdateFile());
    ASSERT_FALSE(s.w.work().IsModified());
    s.trigger("actFileSave");
    EXPECT_NE(inflated(t.copies[0]).find("A keeper of clocks."), std::string::npos);
    EXPECT_NE(inflated(t.copies[1]).find("The second state"), std::string::npos) << "the generation before it";
    // The black box copies are plain files, so the rotation can be checked on the bytes: the
    // former newest copy is now the predecessor.
    EXPECT_EQ(testenv::readFile(t.copies[5]), before.at(t.copies[4]));
    EXPECT_TRUE(t.answers.allAnswered());
}

// The copy the writer picks is the copy restored: nothing saves or rotates copies while the
// restore's windows are open, also when a timer comes due then and the work has unsaved changes.
TEST(SafetyCommands, RestoreGivesBackExactlyTheCopyPicked)
{
    TwiceSaved t;
    Studio& s = t.s;
    // The predecessor is picked because it is the most exposed: a single rotation would replace
    // its first state with the second. Its text is kept now, to be compared with the restored file
    // at the end.
    const std::string picked = inflated(t.copies[1]);
    ASSERT_NE(picked.find("The first state"), std::string::npos);
    s.w.ui.rtfEditor->SetText("Typed while the restore is open.");
    s.w.work().SetModified(true);
    s.w.prefs().Settings.EnabledTimedBU = true;
    s.w.action(QStringLiteral("actSettingsAutoSave"))->setChecked(true);
    // The timers are started explicitly, because the handlers below are called only for active
    // ones. Together with the unsaved text, any of them left running would have something to
    // write.
    for (QTimer* due : {s.w.tmrTimedBU, s.w.tmrAutoSave, s.w.tmrSaveToProject})
        due->start();
    // While each window is open, the timers that are running get their turn, as in the program
    // (the test's event loop holds them).
    const auto timersRun = [&s](platform::ModalRequest&) {
        if (s.w.tmrTimedBU->isActive())
            s.projects().tmrTimedBUTimer();
        if (s.w.tmrAutoSave->isActive())
            s.projects().tmrAutoSaveTimer();
        if (s.w.tmrSaveToProject->isActive())
            s.w.chapters().tmrSaveToProjectTimer();
    };
    const QString target = testenv::path(QStringLiteral("Works/Restored.quil"));
    // These answers are functions that run while their window is open, so the timers get their
    // turn before each choice is returned. That covers the time before the copy is picked, before
    // the target is named and before the final question is answered.
    t.answers
        .then([&](platform::ModalRequest& req) {
            timersRun(req);
            return platform::ModalAnswer{1, t.copies[1]};
        })
        .then([&](platform::ModalRequest& req) {
            timersRun(req);
            return platform::ModalAnswer{1, target};
        })
        .then([&](platform::ModalRequest& req) {
            timersRun(req);
            // No keeps the current work open, so its modified flag can still be checked
            // afterwards.
            return platform::ModalAnswer{TfrmAsk::ResultNo, {}};
        });
    s.trigger("actFileRestoreBak");

    EXPECT_TRUE(t.answers.allAnswered());
    const std::string restored = testenv::readFile(target).toStdString();
    EXPECT_NE(restored.find("The first state of the chapter."), std::string::npos);
    // Comparing inside EXPECT_TRUE makes a failure print the short message and not both whole
    // texts.
    EXPECT_TRUE(restored == picked) << "the restored file is not the copy picked";
    EXPECT_TRUE(s.w.work().IsModified()) << "nothing was saved while the restore ran";
    EXPECT_TRUE(s.w.tmrTimedBU->isActive()) << "the timers run again afterwards";
}

TEST(SafetyCommands, ViewBackupFolderRecreatesAMissingFolderAndOpensIt)
{
    FolderCatcher desktop;
    Studio s;
    // The folder is removed after the window is built, so it is the command itself that has to
    // make it again.
    QDir(Q(s.w.work().ProjectBackupDir)).removeRecursively();

    s.trigger("actToolsViewBackupDir");

    EXPECT_TRUE(QFileInfo(Q(s.w.work().ProjectBackupDir)).isDir());
    ASSERT_EQ(desktop.folders.size(), 1);
    // The paths are compared as QDir objects, so a trailing slash or another spelling of the same
    // folder makes no difference.
    EXPECT_EQ(QDir(desktop.folders[0]), QDir(Q(s.w.work().ProjectBackupDir)));
}

TEST(SafetyCommands, ViewBlackBoxShowsTheBlackBoxPage)
{
    FolderCatcher desktop;
    Studio s;
    s.w.prefs().Paths.BlackBoxDir = p(QStringLiteral("settings/BlackBox/"));
    ScriptedAnswerer answers;
    // The options window is modal, so it needs a scripted answer; 0 lets the command return
    // without accepting anything.
    answers.then(0);

    s.trigger("actToolsViewBlackBox");

    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].name, QStringLiteral("frmDLGOptions"));
    // The command must lead to the options window alone and must not also open the folder on the
    // desktop.
    EXPECT_TRUE(desktop.folders.isEmpty());
}

#include "SafetyCommandsTest.moc"

TEST(SafetyCommands, OpeningAWorkRemovesTheWorkingCopyAKilledSaveLeftBesideIt)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    s.trigger("actFileSave");
    const QString left = testenv::writeFile(QStringLiteral("Works/Novel.~tmp"), "a whole copy of the work");
    // The second leftover belongs to a work that is not being opened. It shows that the cleanup
    // goes by the work's own name and does not sweep the folder.
    const QString other = testenv::writeFile(QStringLiteral("Works/Other.~tmp"), "another work's");
    // Another work is opened in between, so that loading Novel is a real opening and not a reload
    // of the current work.
    s.newWork(answers, QStringLiteral("Works/Second.quil"));

    ASSERT_TRUE(s.projects().LoadProject(p(QStringLiteral("Works/Novel.quil"))));
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_TRUE(answers.allAnswered());
}

namespace {

// The cell of the backups help page's table for a kind of copy.
QString helpRowOf(const QString& page, const QString& kind)
{
    // The kind is escaped so that it matches literally. The lazy group stops at the first end of a
    // cell, and the dot also matches line breaks, so a cell may span several lines. Without a
    // match the result is empty, and the count of names in the test fails.
    const QRegularExpression row(QStringLiteral("<tr><td><b>") + QRegularExpression::escape(kind) +
                                     QStringLiteral("</b></td><td>(.*?)</td></tr>"),
                                 QRegularExpression::DotMatchesEverythingOption);
    return row.match(page).captured(1);
}

// The file names a cell gives for the work "Sweep" without a date or hour stamp: the copies every
// save writes.
QStringList everySaveNames(const QString& cell)
{
    QStringList names;
    // The name must fill the whole code element and contain no space. "Sweep.last.quilBak" is
    // taken, while a stamped name such as "Sweep - 10032025 - 0930.zip" is passed over.
    const QRegularExpression code(QStringLiteral("<code>(Sweep[^< ]*)</code>"));
    for (auto it = code.globalMatch(cell); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

// What a copy holds of the work "Sweep", whatever its kind.
std::string sweepIn(const QString& copy)
{
    // The suffix decides how the content is reached: .quilBak is inflated, .zip is unpacked for
    // its Sweep.quil entry, and anything else, such as the black box's .quil files, is read as it
    // is.
    if (copy.endsWith(QStringLiteral(".quilBak")))
        return inflated(copy);
    if (copy.endsWith(QStringLiteral(".zip")))
        return zipped(S(copy), QStringLiteral("Sweep.quil")).toStdString();
    return testenv::readFile(copy).toStdString();
}

} // namespace

// The backups help names the copies a save writes as the program names them, in the folder that
// holds them, and says what two works of one file name share: the copies on disk are checked
// against the page.
TEST(SafetyCommands, TheBackupsHelpSaysWhereEachCopyIsAndWhatWorksOfOneFileNameShare)
{
    const QString page = QString::fromUtf8(testenv::readFile(QStringLiteral(QUILLARO_DATA_DIR "/Help/backups.html")));
    // An empty page would pass the check for "beside" below without proving anything.
    ASSERT_FALSE(page.isEmpty());
    EXPECT_FALSE(page.contains(QStringLiteral("beside"))) << "every copy is in a folder of copies, none beside a work";

    ScriptedAnswerer answers;
    Studio s;
    s.w.prefs().Settings.EnableQuilBak = true;
    s.w.prefs().Settings.EnableBlackBox = true;
    s.w.prefs().Paths.BlackBoxDir = p(QStringLiteral("settings/BlackBox/"));
    s.w.action(QStringLiteral("actSettingsAutoBackup"))->setChecked(true);
    // The order matters: b is saved last, so its text is the one expected in the shared copies.
    for (const char* folder : {"a", "b"}) {
        const QString work = QStringLiteral("Works/%1/Sweep.quil").arg(QLatin1String(folder));
        QDir().mkpath(QFileInfo(testenv::path(work)).path());
        s.newWork(answers, work);
        // Two saves per work are needed. After a single save of b, the predecessor could still
        // hold text of a; the second one fills both generations with b.
        for (const char* state : {"first", "second"}) {
            s.w.ui.rtfEditor->SetText(std::string("The ") + state + " words of " + folder + ".");
            s.w.work().SetModified(true);
            s.trigger("actFileSave");
        }
    }

    // Ties each row of the help page to the folder where its copies must be found. The row text
    // has to match the bold text in the page's table exactly.
    const struct {
        const char* row;
        QString folder;
    } kinds[] = {
        {"Compressed copy", testenv::path(QStringLiteral("Backups/"))},
        {"Zip copies", testenv::path(QStringLiteral("Backups/"))},
        {"Black box", Q(s.w.prefs().Paths.BlackBoxDir)},
    };
    int copies = 0;
    for (const auto& kind : kinds) {
        const QStringList names = everySaveNames(helpRowOf(page, QLatin1String(kind.row)));
        SCOPED_TRACE(kind.row);
        EXPECT_EQ(names.size(), 2) << "the copy and the one before it";
        for (const QString& name : names) {
            SCOPED_TRACE(S(name));
            ++copies;
            ASSERT_TRUE(QFileInfo::exists(kind.folder + name));
            // (The black box's newest copy bears the work's own name.)
            for (const char* work : {"Works/a/", "Works/b/"})
                if (name != QStringLiteral("Sweep.quil")) {
                    EXPECT_FALSE(QFileInfo::exists(testenv::path(QLatin1String(work)) + name)) << work;
                }
            // Both works wrote the same names: the later work's saves replaced the earlier's.
            const std::string held = sweepIn(kind.folder + name);
            // The fragment leaves out the state, so it matches both "first words of b." and
            // "second words of b.", whichever generation the copy is.
            EXPECT_NE(held.find(" words of b."), std::string::npos) << held.substr(0, 300);
            EXPECT_EQ(held.find(" words of a."), std::string::npos);
        }
    }
    // Three kinds with two names each. The total shows that the checks inside the loops really ran
    // for all of them.
    EXPECT_EQ(copies, 6);
    const QString shared = page.mid(page.indexOf(QStringLiteral("what is shared")));
    for (const char* said : {"<code>a/Sweep.quil</code>", "<code>b/Sweep.quil</code>", "the black box all hold <code>b</code>"})
        EXPECT_TRUE(shared.contains(QLatin1String(said))) << said;
    EXPECT_TRUE(answers.allAnswered());
}
