// The safety-copy commands driven through the main window's actions, headless.
#include "core/ArchiveRoutines.h"
#include "core/CompressedCopy.h"
#include "window/uAsk.h"
#include "window/uNotify.h"
#include "chapters/ChapterEditor.h"
#include "ProjectsTestSupport.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QObject>
#include <QTreeWidget>
#include <QUrl>

namespace {

// Stands in for the file manager: records the folders handed to the desktop.
class FolderCatcher : public QObject {
    Q_OBJECT
public:
    FolderCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FolderCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList folders;
public Q_SLOTS:
    void open(const QUrl& url) { folders << url.toLocalFile(); }
};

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
    const QString plain = testenv::writeFile(QStringLiteral("plain.quil"), text);
    return CompressFile(p(name), S(plain));
}

} // namespace

TEST(SafetyCommands, EnabledAsSoonAsConnectedExceptThoseTheRefreshGoverns)
{
    Studio s;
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
    s.w.Modified = true;

    s.trigger("actFileBackup");

    const std::string archive = p(QStringLiteral("Backups/Novel - 10032025 - 0930.zip"));
    ASSERT_TRUE(QFileInfo::exists(Q(archive)));
    EXPECT_FALSE(s.w.Modified) << "the work was saved before it was zipped";
    const QByteArray stored = zipped(archive, QStringLiteral("Novel.quil"));
    EXPECT_TRUE(stored.contains("Typed after the last save.")) << stored.left(200).constData();
    EXPECT_EQ(stored, testenv::readFile(Q(s.w.ProjectFileName)));
    EXPECT_TRUE(s.w.mainStatus().panelText(TMainStatus::PanelMessage).contains(QStringLiteral("Backed Up To:-")));

    // While a save runs the command leaves everything alone.
    QFile::remove(Q(archive));
    s.w.LoadSaveBusy = true;
    s.w.action(QStringLiteral("actFileBackup"))->trigger();
    s.w.LoadSaveBusy = false;
    EXPECT_FALSE(QFileInfo::exists(Q(archive)));
    EXPECT_TRUE(answers.allAnswered());
}

TEST(SafetyCommands, RestoreInflatesIntoTheNamedFileAndOpensItOnlyOnYes)
{
    const QByteArray work = "[Properties]\r\nTitle=Restored Tale\r\n\r\n[ChapterList]\r\nCount=0\r\n";
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        const QString tale = yes ? QStringLiteral("Tale") : QStringLiteral("Other");
        ScriptedAnswerer answers;
        Studio s;
        s.newWork(answers, QStringLiteral("Works/Open%1.quil").arg(tale));
        const std::string openWork = s.w.ProjectFileName;
        const std::string bak = compressedWork(QStringLiteral("Backups/%1.quilBak").arg(tale), work);

        answers.then(1, Q(bak))
            .then(1, testenv::path(QStringLiteral("Works/") + tale))
            .then(yes ? TfrmAsk::ResultYes : TfrmAsk::ResultNo);
        s.trigger("actFileRestoreBak");

        const auto& asked = answers.asked();
        ASSERT_GE(asked.size(), 5u);
        EXPECT_EQ(asked[2].kind, platform::ModalKind::OpenFile);
        EXPECT_EQ(asked[2].caption, QStringLiteral("Select Backup File To Restore"));
        EXPECT_EQ(asked[2].value, Q(s.w.ProjectBackupDir));
        EXPECT_EQ(asked[3].kind, platform::ModalKind::SaveFile);
        EXPECT_EQ(asked[3].caption, QStringLiteral("Enter a filename to restore to..."));
        EXPECT_EQ(asked[3].value, Q(s.w.Settings.DocumentDir));
        EXPECT_TRUE(asked[4].text.contains(QStringLiteral("File is decompressed, would you like to open it?")));

        const std::string target = p(QStringLiteral("Works/%1.quil").arg(tale));
        ASSERT_TRUE(QFileInfo::exists(Q(target))) << "the default extension is added";
        EXPECT_EQ(s.w.ProjectFileName, yes ? target : openWork);
        if (!yes) {
            EXPECT_EQ(testenv::readFile(Q(target)), work);
        } else {
            ASSERT_TRUE(s.w.ProjectIni);
            EXPECT_EQ(s.w.ProjectIni->ReadString("Properties", "Title", ""), "Restored Tale");
        }
        EXPECT_TRUE(answers.allAnswered());
    }
}

TEST(SafetyCommands, ViewBackupFolderRecreatesAMissingFolderAndOpensIt)
{
    FolderCatcher desktop;
    Studio s;
    QDir(Q(s.w.ProjectBackupDir)).removeRecursively();

    s.trigger("actToolsViewBackupDir");

    EXPECT_TRUE(QFileInfo(Q(s.w.ProjectBackupDir)).isDir());
    ASSERT_EQ(desktop.folders.size(), 1);
    EXPECT_EQ(QDir(desktop.folders[0]), QDir(Q(s.w.ProjectBackupDir)));
}

TEST(SafetyCommands, ViewBlackBoxShowsTheBlackBoxPage)
{
    FolderCatcher desktop;
    Studio s;
    s.w.Paths.BlackBoxDir = p(QStringLiteral("settings/BlackBox/"));
    ScriptedAnswerer answers;
    answers.then(0);

    s.trigger("actToolsViewBlackBox");

    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].name, QStringLiteral("frmDLGOptions"));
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
    const QString other = testenv::writeFile(QStringLiteral("Works/Other.~tmp"), "another work's");
    s.newWork(answers, QStringLiteral("Works/Second.quil"));

    ASSERT_TRUE(s.projects().LoadProject(p(QStringLiteral("Works/Novel.quil"))));
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_TRUE(answers.allAnswered());
}
