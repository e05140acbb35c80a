#include "window/Ribbon.h"
#include "core/SettingsPaths.h"
#include "core/uBigIni.h"
#include "core/ProgramFolder.h"
#include "window/uAsk.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "harness/FileSizeLimit.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/SmallDisk.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace {

TSettingsPaths paths() { return TSettingsPaths::ForCurrentUser(); }

bool exists(const std::string& path) { return QFileInfo::exists(Q(path)); }

std::set<std::string> keysOf(const std::string& file)
{
    const TBigIniFile ini(file);
    TStrings sections;
    ini.ReadSections(sections);
    std::set<std::string> keys;
    for (const std::string& section : sections) {
        TStrings names;
        ini.ReadSection(section, names);
        for (const std::string& n : names)
            keys.insert(S(Q(section).toLower()) + "/" + S(Q(n).toLower()));
    }
    return keys;
}

// One run of the program: start, then close.
void runOnce()
{
    TfrmMain w;
    w.FormClose();
}

} // namespace

TEST(Startup, FirstRunMakesTheFoldersAndCopiesButWritesNoSettings)
{
    const TSettingsPaths p = paths();
    ASSERT_FALSE(QFileInfo::exists(Q(p.SettingsDir)));
    TfrmMain w;
    for (const std::string& dir : {p.SettingsDir, p.SnipsDir, p.TemplatesDir, p.BlackBoxDir})
        EXPECT_TRUE(QFileInfo(Q(dir)).isDir()) << dir;
    EXPECT_TRUE(exists(p.AutoCorrectFileName));
    EXPECT_TRUE(exists(p.DictionaryFileName));
    EXPECT_FALSE(exists(p.SettingsFileName));
    EXPECT_FALSE(exists(p.SettingsBackupFileName()));
    // The copied lists are in use.
    EXPECT_FALSE(w.prefs().QuickCorrectList.empty());
    EXPECT_EQ(w.prefs().QuickCorrectList.front(), "teh|the||||");
    // No work is open, the window stands on its welcome page.
    EXPECT_FALSE(w.work().ProjectIni);
    EXPECT_EQ(w.CurrentChapterIndex, -1);
    EXPECT_TRUE(w.StartupPending);
}

TEST(Startup, MissingWordListsAreReportedAndStartUpGoesOn)
{
    testenv::writeFile(QStringLiteral("empty-data/README"), "nothing here");
    SetProgramDataDir(S(testenv::path(QStringLiteral("empty-data/"))));
    ScriptedAnswerer answers;
    answers.then(1).then(1);
    TfrmMain w;
    EXPECT_EQ(answers.texts(), (QStringList{QStringLiteral("Auto Correct File Missing!"),
                                            QStringLiteral("Dictionary File Missing!")}));
    EXPECT_TRUE(w.prefs().QuickCorrectList.empty());
}

TEST(Startup, SettingsRotateOverThreeRuns)
{
    const TSettingsPaths p = paths();
    runOnce();
    ASSERT_TRUE(exists(p.SettingsFileName));
    const QByteArray first = testenv::readFile(Q(p.SettingsFileName));

    // A mark in the file tells the copies apart.
    {
        TBigIniFile ini(p.SettingsFileName);
        ini.WriteString("Marks", "Run", "2");
    }
    const QByteArray second = testenv::readFile(Q(p.SettingsFileName));
    runOnce();
    // The settings as they were when this run started.
    EXPECT_EQ(testenv::readFile(Q(p.SettingsBackupFileName())), second);

    {
        TBigIniFile ini(p.SettingsFileName);
        ini.WriteString("Marks", "Run", "3");
    }
    const QByteArray third = testenv::readFile(Q(p.SettingsFileName));
    runOnce();
    EXPECT_EQ(testenv::readFile(Q(p.SettingsBackupFileName())), third);
    EXPECT_EQ(testenv::readFile(Q(p.SettingsLastBackupFileName())), second);
    EXPECT_NE(first, second);
}

TEST(Startup, SettingsCopiesOnAFullDiskKeepTheOlderCopyAndSaySo)
{
    const TSettingsPaths p = paths();
    runOnce();
    {
        TBigIniFile ini(p.SettingsFileName);
        ini.WriteString("Marks", "Long", std::string(20000, 'm'));
    }
    testenv::writeFile(Q(p.SettingsBackupFileName()).mid(testenv::home().size() + 1), "the older copy");
    std::unique_ptr<TfrmMain> w;
    {
        FileSizeLimit disk(8192);
        w = std::make_unique<TfrmMain>();
    }
    EXPECT_EQ(testenv::readFile(Q(p.SettingsBackupFileName())), QByteArray("the older copy"));
    EXPECT_EQ(testenv::readFile(Q(p.SettingsLastBackupFileName())), QByteArray("the older copy"));
    const QString told = w->mainStatus().panelText(TMainStatus::PanelMessage);
    EXPECT_TRUE(told.contains(Q(p.SettingsBackupFileName()) + QStringLiteral(": ") + FileSizeLimit::reason()))
        << told.toStdString();
}

// A settings file cut short (its macros half gone) is read as far as it goes; before the close
// writes the program's settings over it, it is kept as it was beside them, and the writer told once.
TEST(Startup, ASettingsFileCutShortIsKeptBesideTheNewOne)
{
    const TSettingsPaths p = paths();
    runOnce();
    {
        TBigIniFile ini(p.SettingsFileName);
        ini.WriteNumberedList("Macros", {"first macro", "second macro"});
    }
    const QByteArray whole = testenv::readFile(Q(p.SettingsFileName));
    const QByteArray cut = whole.left(whole.indexOf("second macro") + 3);
    testenv::writeFile(Q(p.SettingsFileName).mid(testenv::home().size() + 1), cut);
    const QString kept = Q(p.SettingsDir) + QStringLiteral("Quillaro - Cut Short.cfg");

    ScriptedAnswerer answers;
    answers.then(1);
    {
        TfrmMain w;
        ASSERT_TRUE(answers.allAnswered());
        EXPECT_EQ(answers.asked().back().caption, QStringLiteral("Settings Cut Short"));
        EXPECT_TRUE(answers.asked().back().text.contains(kept)) << answers.asked().back().text.toStdString();
        EXPECT_EQ(testenv::readFile(kept), cut);
        w.FormClose();
    }
    EXPECT_TRUE(TBigIniFile(p.SettingsFileName).HasSection("Options"));
    EXPECT_EQ(testenv::readFile(kept), cut) << "and the kept file stays as it was";

    // Said once: the next start says nothing more, and the kept file stays as it was.
    const std::size_t asked = answers.asked().size();
    runOnce();
    EXPECT_EQ(answers.asked().size(), asked);
    EXPECT_EQ(testenv::readFile(kept), cut);
}

// Cut right after a section's empty line (the writer's macros after it gone), or inside the line of
// the submissions document: the start says so and keeps the file, and the close writes neither a
// half path nor a half line back.
TEST(Startup, EveryCutIsKeptAndSaidAndNoHalfLineIsWrittenBack)
{
    const TSettingsPaths p = paths();
    runOnce();
    {
        TBigIniFile ini(p.SettingsFileName);
        ini.WriteNumberedList("ZizaTags", {"Hero"});
        ini.WriteString("var_Hero", "Value", "Ann Marlow");
    }
    const QByteArray whole = testenv::readFile(Q(p.SettingsFileName));
    ASSERT_EQ(TBigIniFile(p.SettingsFileName).ReadString("Options", "SubmissionFile", ""), p.SubmissionFileName);
    const QString kept = Q(p.SettingsDir) + QStringLiteral("Quillaro - Cut Short.cfg");
    const struct {
        const char* what;
        qsizetype at;
    } cuts[] = {
        {"after a section's empty line, before the macros", whole.indexOf("[ZizaTags]")},
        {"inside the submissions document's line", whole.indexOf("SubmissionFile=") + 25},
    };
    for (const auto& c : cuts) {
        SCOPED_TRACE(c.what);
        QFile::remove(kept);
        const QByteArray cut = whole.left(c.at);
        testenv::writeFile(Q(p.SettingsFileName).mid(testenv::home().size() + 1), cut);
        ScriptedAnswerer answers;
        answers.then(1);
        runOnce();
        ASSERT_TRUE(answers.allAnswered());
        EXPECT_EQ(answers.asked().back().caption, QStringLiteral("Settings Cut Short"));
        // Nothing untrue: the kept copy ends where the file was cut.
        const QString told = answers.asked().back().text;
        EXPECT_TRUE(told.contains(kept)) << S(told);
        EXPECT_FALSE(told.contains(QStringLiteral("everything after the cut"))) << S(told);
        EXPECT_EQ(testenv::readFile(kept), cut);
        const TBigIniFile after(p.SettingsFileName);
        EXPECT_EQ(after.ReadString("Options", "SubmissionFile", ""), p.SubmissionFileName);
        EXPECT_FALSE(after.HasSection("ZizaTags"));
    }
}

// A whole settings file edited by hand as editors leave files is not taken for cut: no box, no
// copy, and the writer's own sections are still there after the close.
TEST(Startup, AWholeSettingsFileEditedByHandRaisesNoAlarm)
{
    const TSettingsPaths p = paths();
    runOnce();
    {
        TBigIniFile ini(p.SettingsFileName);
        ini.WriteNumberedList("ZizaTags", {"Hero"});
        ini.WriteString("var_Hero", "Value", "Ann Marlow");
    }
    runOnce();
    const QByteArray whole = testenv::readFile(Q(p.SettingsFileName));
    ASSERT_TRUE(whole.endsWith("\r\n\r\n"));
    QByteArray lf = whole;
    lf.replace("\r\n", "\n");
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"its last empty line trimmed", whole.chopped(2)},
        {"no line break at its end", whole.chopped(4)},
        {"LF line ends", lf},
        {"LF line ends, no line break at its end", lf.chopped(2)},
    };
    const QString kept = Q(p.SettingsDir) + QStringLiteral("Quillaro - Cut Short.cfg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::writeFile(Q(p.SettingsFileName).mid(testenv::home().size() + 1), c.bytes);
        ScriptedAnswerer answers;
        runOnce();
        EXPECT_TRUE(answers.asked().empty()) << S(answers.texts().join(QLatin1Char('\n')));
        EXPECT_FALSE(QFileInfo::exists(kept));
        EXPECT_EQ(TBigIniFile(p.SettingsFileName).ReadString("var_Hero", "Value", ""), "Ann Marlow");
    }
}

// While a cut file is in use, the whole copy the start before it kept stays in ".last.bak": the
// next start does not turn it out for the cut one.
TEST(Startup, TheWholeCopyOutlastsACutFileInUse)
{
    const TSettingsPaths p = paths();
    runOnce();
    runOnce();
    const QByteArray whole = testenv::readFile(Q(p.SettingsFileName));
    testenv::writeFile(Q(p.SettingsFileName).mid(testenv::home().size() + 1), whole.left(whole.indexOf("[Default]")));
    QByteArray lastWhole;
    {
        ScriptedAnswerer answers;
        answers.then(1);
        runOnce();
        ASSERT_TRUE(answers.allAnswered());
        lastWhole = testenv::readFile(Q(p.SettingsLastBackupFileName()));
        EXPECT_TRUE(lastWhole.contains("[Default]"));
        EXPECT_TRUE(answers.asked().back().text.contains(Q(p.SettingsLastBackupFileName())))
            << answers.asked().back().text.toStdString();
    }
    runOnce();
    EXPECT_EQ(testenv::readFile(Q(p.SettingsLastBackupFileName())), lastWhole);
}

TEST(Startup, PreparedSettingsAreReadWithTheirFallBacks)
{
    const TSettingsPaths p = paths();
    p.CreateFolders();
    testenv::writeFile(QStringLiteral(".config/Quillaro/Quillaro.cfg"),
                       "[Options]\r\n"
                       "AutoSaveTimer=0\r\n"
                       "EnabledTimedBU=1\r\n"
                       "TimedInt=0\r\n"
                       "FTPInterval=0\r\n"
                       "EnableFTPBackup=1\r\n"
                       "VisibleRibbon=0\r\n"
                       "Quick=0\r\n"
                       "ProjectGoalSound=/nowhere/Goal.wav\r\n"
                       "ShowMoreTools=1\r\n"
                       "Font_Size=oops\r\n"
                       "TextBreak=~ ~ ~\r\n"
                       "[options]\r\n"
                       "QSearch=0\r\n"
                       "[Export]\r\n"
                       "Chapter_Text=   \r\n");
    ScriptedAnswerer answers;
    answers.then(1);
    TfrmMain w;
    // The start names the section written twice, whose later line it does not read.
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_TRUE(answers.asked()[0].text.contains(QStringLiteral("\"Options\" a second time"))) << answers.asked()[0].text.toStdString();
    EXPECT_FALSE(w.tmrAutoSave->isActive());
    EXPECT_FALSE(w.tmrTimedBU->isActive());
    EXPECT_FALSE(w.prefs().Settings.EnableFTPBackup);
    EXPECT_FALSE(w.action(QStringLiteral("actSettingsRibbon"))->isChecked());
    EXPECT_TRUE(w.ui.spkMain->isHidden());
    EXPECT_TRUE(w.ui.tbQuick->isHidden());
    EXPECT_TRUE(w.prefs().Settings.ProjectGoalSound.empty());
    EXPECT_EQ(w.findChild<TRibbonPane*>(QStringLiteral("pnlTools"))->tag(), 1);
    EXPECT_EQ(w.prefs().Settings.Font_Size, 12);
    EXPECT_EQ(w.prefs().Settings.ExportText(settingkeys::TExportPart::Chapter, settingkeys::TExportFormat::Text), "~ ~ ~");
    // The second section spelled in lower case is the same section: the first one wins.
    EXPECT_TRUE(w.prefs().Settings.QSearch);
}

TEST(Shutdown, CloseWritesEverySettingAndTheNextStartReadsItBack)
{
    const TSettingsPaths p = paths();
    {
        TfrmMain w;
        w.action(QStringLiteral("actSettingsAutoSave"))->setChecked(false);
        w.action(QStringLiteral("actSettingsWordWrap"))->setChecked(false);
        w.FormClose();
    }
    // Every key of the settings is in the file after the first close.
    {
        TBigIniFile golden(S(testenv::path(QStringLiteral("golden.cfg"))));
        TfrmMain probe;
        SaveSettings(golden, probe.prefs().Settings);
    }
    const std::set<std::string> written = keysOf(p.SettingsFileName);
    for (const std::string& key : keysOf(S(testenv::path(QStringLiteral("golden.cfg")))))
        EXPECT_TRUE(written.count(key)) << key;
    EXPECT_FALSE(written.count("options/onnofile"));

    TfrmMain again;
    EXPECT_FALSE(again.action(QStringLiteral("actSettingsAutoSave"))->isChecked());
    EXPECT_FALSE(again.action(QStringLiteral("actSettingsWordWrap"))->isChecked());
    EXPECT_TRUE(again.action(QStringLiteral("actSettingsAutoBackup"))->isChecked());
    // Without a work, the last document folder is the documents folder.
    EXPECT_EQ(TBigIniFile(p.SettingsFileName).ReadString("Options", "LastDocDir", ""), again.prefs().Settings.DocumentDir);
}

// A close that cannot write the settings (a full disk) says so with the system's reason and may
// try again: given up, the file keeps what it held; tried again with room, the settings are in it.
TEST(Shutdown, ASettingsWriteThatFailsIsSaidAndMayBeTriedAgain)
{
    const TSettingsPaths p = paths();
    runOnce();
    const QByteArray before = testenv::readFile(Q(p.SettingsFileName));
    const std::string author(20000, 'a');
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "tried again with room" : "given up");
        TfrmMain w;
        w.prefs().Settings.Author = author;
        auto disk = std::make_unique<FileSizeLimit>(static_cast<rlim_t>(before.size() + 1024));
        ScriptedAnswerer answers;
        answers.then([&](platform::ModalRequest&) {
            if (again)
                disk.reset();
            return platform::ModalAnswer{again ? 6 : 7, QString()};
        });
        w.FormClose();
        disk.reset();
        ASSERT_TRUE(answers.allAnswered());
        EXPECT_TRUE(answers.asked().front().text.contains(Q(p.SettingsFileName) + QStringLiteral(": ") +
                                                          FileSizeLimit::reason()))
            << answers.asked().front().text.toStdString();
        if (again)
            EXPECT_EQ(TBigIniFile(p.SettingsFileName).ReadString("Default", "Author", ""), author);
        else
            EXPECT_EQ(testenv::readFile(Q(p.SettingsFileName)), before);
    }
}

// On a small laptop's screen with the settings on a disk that is full, the question at the close
// is read whole without scrolling: the reason, the file's long name and its last line, "Try
// again?", all in sight, in a box within the screen.
TEST(Shutdown, TheFullDiskQuestionIsReadWholeOnASmallScreen)
{
    QScreen* small = nullptr;
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == QStringLiteral("small-laptop"))
            small = s;
    ASSERT_NE(small, nullptr);
    ASSERT_EQ(small->size(), QSize(1024, 768));
    runOnce();

    TfrmMain w;
    w.setGeometry(small->availableGeometry());
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    w.prefs().Settings.Author = std::string(20000, 'a');
    const QString stick = testenv::path(QStringLiteral("Stick"));
    SmallDisk disk(stick, 8 * 1024);
    const QString folder = stick + QStringLiteral("/Quillaro_settings_kept_on_the_small_stick_for_the_summer_at_the_coast_with_the_children");
    ASSERT_TRUE(QDir().mkpath(folder));
    w.prefs().Paths.SettingsFileName = S(folder + QStringLiteral("/Quillaro.cfg"));

    struct Seen {
        QString text;
        QScreen* screen = nullptr;
        QRect outer;
        bool scrollBar = true;
        int scrollRange = -1;
        qreal widestLine = 0;
        QRect shown, lastLine;
    } seen;
    ScriptedAnswerer answers;
    answers.then([&](platform::ModalRequest& req) {
        QDialog& box = *req.dialog;
        box.show();
        QApplication::processEvents();
        auto* memo = box.findChild<QTextEdit*>(QStringLiteral("Memo1"));
        seen.text = memo->toPlainText();
        seen.screen = box.screen();
        seen.outer = box.frameGeometry();
        seen.scrollBar = memo->verticalScrollBar()->isVisible();
        seen.scrollRange = memo->verticalScrollBar()->maximum();
        seen.widestLine = memo->document()->idealWidth();
        seen.shown = memo->viewport()->rect();
        QTextCursor last = memo->document()->find(QStringLiteral("(Make room first when the disk is full.)"));
        seen.lastLine = last.isNull() ? QRect() : memo->cursorRect(last);
        box.hide();
        return platform::ModalAnswer{TfrmAsk::ResultNo, QString()};
    });
    w.FormClose();
    ASSERT_TRUE(answers.allAnswered());
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_TRUE(seen.text.contains(Q(w.prefs().Paths.SettingsFileName) + QStringLiteral(": ") + disk.reason()))
        << seen.text.toStdString();
    EXPECT_TRUE(seen.text.endsWith(QStringLiteral("Try again? (Make room first when the disk is full.)")));
    EXPECT_EQ(seen.screen, small) << "on the screen the writer works on";
    EXPECT_TRUE(small->availableGeometry().contains(seen.outer))
        << seen.outer.x() << "," << seen.outer.y() << " " << seen.outer.width() << "x" << seen.outer.height();
    EXPECT_FALSE(seen.scrollBar);
    EXPECT_EQ(seen.scrollRange, 0);
    EXPECT_LE(seen.widestLine, seen.shown.width()) << "the long file name wraps";
    EXPECT_FALSE(seen.lastLine.isNull());
    EXPECT_TRUE(seen.shown.contains(seen.lastLine)) << "the last line is in sight";
}

// Answers the real question box the way a writer does: a key, a button or its close button.
ScriptedAnswerer::Step onTheBox(std::function<void(QDialog&)> act)
{
    return [act](platform::ModalRequest& req) {
        req.dialog->show();
        act(*req.dialog);
        const int result = req.dialog->isVisible() ? 0 : req.dialog->result();
        req.dialog->hide();
        return platform::ModalAnswer{result, QString()};
    };
}

// Escape, the close button and Cancel keep the program open with the work; only No lets it go unsaved.
TEST(Shutdown, OnlyNoClosesWithoutSaving)
{
    const auto key = [](int k) {
        return onTheBox([k](QDialog& d) {
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
            QApplication::sendEvent(&d, &press);
        });
    };
    const auto button = [](const char* name) {
        return onTheBox([name](QDialog& d) {
            auto* b = d.findChild<QPushButton*>(QLatin1String(name));
            ASSERT_NE(b, nullptr) << name;
            ASSERT_TRUE(b->isVisibleTo(&d)) << name;
            b->click();
        });
    };
    struct Case {
        const char* name;
        ScriptedAnswerer::Step answer;
        bool closes;
    };
    const Case cases[] = {
        {"Escape", key(Qt::Key_Escape), false},
        {"close button of the question", onTheBox([](QDialog& d) { d.close(); }), false},
        {"Cancel", button("BitBtn3"), false},
        {"No", button("BitBtn2"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmMain w;
        w.work().ProjectFileName = S(testenv::path(QStringLiteral("Novel.quil")));
        w.work().ProjectIni = std::make_unique<TBigIniFile>(w.work().ProjectFileName);
        w.work().ProjectIni->WriteString("Project", "Title", "Novel");
        w.work().SetModified(true);
        w.show();
        ScriptedAnswerer answers;
        answers.then(c.answer);
        EXPECT_EQ(w.close(), c.closes);
        EXPECT_EQ(w.isVisible(), !c.closes);
        EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("Save file first?")});
        EXPECT_TRUE(w.work().IsModified()) << "nothing was saved, nothing was dropped";
    }
}

TEST(Shutdown, SaveQuestionAtClose)
{
    struct Case {
        int answer;
        bool saveFails;
        bool closes;
    };
    for (const Case& c : {Case{7, false, true}, Case{2, false, false}, Case{6, false, true}, Case{6, true, false}}) {
        TfrmMain w;
        const QString folder = c.saveFails ? QStringLiteral("blocker/Novel.quil") : QStringLiteral("Novel.quil");
        if (c.saveFails)
            testenv::writeFile(QStringLiteral("blocker"), "a file where a folder should be");
        w.work().ProjectFileName = S(testenv::path(folder));
        w.work().ProjectIni = std::make_unique<TBigIniFile>(w.work().ProjectFileName);
        w.work().ProjectIni->WriteString("Project", "Title", "Novel");
        w.work().SetModified(true);
        ScriptedAnswerer answers;
        answers.then(c.answer);
        if (c.answer == 6 && c.saveFails)
            answers.then(1); // the save's own error message
        EXPECT_EQ(w.FormCloseQuery(), c.closes) << "answer " << c.answer << (c.saveFails ? ", failing save" : "");
        EXPECT_EQ(answers.asked().front().text, QStringLiteral("Save file first?"));
        if (c.answer == 6 && !c.saveFails) {
            EXPECT_TRUE(QFileInfo::exists(testenv::path(folder)));
            EXPECT_FALSE(w.work().IsModified());
        }
        if (!c.closes) {
            EXPECT_TRUE(w.work().IsModified()) << "the work is still there to be saved";
        }
    }
}

// A 1280x800 screen holds the whole window, the title bar and a panel of the desktop included,
// whichever page is shown and also while the goal banner and the timer row show.
TEST(Startup, TheWindowFitsALaptopScreenWhateverItShows)
{
    TfrmMain w;
    w.show();
    w.ui.pnlArch->show();
    w.ui.pnlTimer->show();
    for (int page = 0; page < w.ui.nbProject->count(); ++page) {
        w.ui.nbProject->setCurrentIndex(page);
        EXPECT_LE(w.minimumSizeHint().height(), 700) << w.ui.nbProject->currentWidget()->objectName().toStdString();
    }
}
