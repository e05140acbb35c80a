// Two copies of the program running at once on one settings folder: what each changes (a macro, a
// tag, a work opened, an option in the settings dialog, a switch written at the close) is in the
// settings file whichever closes first.
#include "OptionsTestSupport.h"

#include "chapters/uDLGCliche.h"
#include "core/SharedWrites.h"
#include "core/WordLists.h"
#include "options/MacroSets.h"
#include "options/OptionsDictionaryPage.h"
#include "options/OptionsQuickCorrectPage.h"
#include "platform/Clock.h"
#include "window/RecentFiles.h"
#include "harness/StoppedCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void addMacro(OptionsStudio& s, const char* name, const char* value)
{
    s.runSettings([&](TfrmDLGOptions& d) {
        new QTreeWidgetItem(control<QTreeWidget>(d, "lvTags"), QStringList{QLatin1String(name), QLatin1String(value)});
        return 1;
    });
}

void addCloudTag(OptionsStudio& s, const char* tag)
{
    s.runSettings([&](TfrmDLGOptions& d) {
        ScriptedAnswerer answers;
        answers.then([tag](platform::ModalRequest& req) {
            auto* edit = req.dialog ? req.dialog->findChild<QLineEdit*>(QStringLiteral("txtInput")) : nullptr;
            EXPECT_NE(edit, nullptr);
            if (edit)
                edit->setText(QLatin1String(tag));
            return platform::ModalAnswer{1, {}};
        });
        control<QToolButton>(d, "ToolButton12")->click();
        EXPECT_TRUE(answers.allAnswered());
        return 1;
    });
}

TStrings listOnDisk(const OptionsStudio& s, const char* section)
{
    TStrings items;
    s.onDisk().ReadNumberedList(section, items);
    return items;
}

// An entry of the quick-correct page, added as the writer adds one.
void addQuickCorrect(TfrmDLGOptions& d, const char* wrong, const char* right)
{
    d.quickCorrect->txtToCorrect->setText(QString::fromUtf8(wrong));
    d.quickCorrect->txtCorrection->setText(QString::fromUtf8(right));
    d.quickCorrect->btnAutoCorrect_Add->click();
}

// The quick-correct page's row correcting `wrong` given the correction `right`, as the writer does:
// the row picked, the fields typed, Update.
void updateQuickCorrect(TfrmDLGOptions& d, const char* wrong, const char* right)
{
    QTreeWidget* rows = d.quickCorrect->lvAutoCorrect;
    const QList<QTreeWidgetItem*> found = rows->findItems(QString::fromUtf8(wrong), Qt::MatchExactly, 0);
    ASSERT_EQ(found.size(), 1) << wrong;
    rows->clearSelection();
    rows->setCurrentItem(found.front());
    found.front()->setSelected(true);
    d.quickCorrect->txtToCorrect->setText(QString::fromUtf8(wrong));
    d.quickCorrect->txtCorrection->setText(QString::fromUtf8(right));
    d.quickCorrect->btnAutoCorrect_Update->click();
}

// A word of the dictionary page, typed into its input box.
void addWord(TfrmDLGOptions& d, const char* word)
{
    ScriptedAnswerer answers;
    answers.then([word](platform::ModalRequest& req) {
        auto* edit = req.dialog ? req.dialog->findChild<QLineEdit*>(QStringLiteral("txtInput")) : nullptr;
        EXPECT_NE(edit, nullptr);
        if (edit)
            edit->setText(QString::fromUtf8(word));
        return platform::ModalAnswer{1, {}};
    });
    d.dictionary->ToolButton1->click();
    EXPECT_TRUE(answers.allAnswered());
}

// The cliché manager of the copy; `edit` works on it, and OK closes it.
void editCliches(OptionsStudio& s, const std::function<void(TfrmDLGCliche&)>& edit)
{
    ScriptedAnswerer answers;
    answers.then([&](platform::ModalRequest& req) {
        auto* dlg = qobject_cast<TfrmDLGCliche*>(req.dialog);
        EXPECT_NE(dlg, nullptr);
        if (dlg)
            edit(*dlg);
        return platform::ModalAnswer{1, {}};
    });
    QAction* manager = s.act("actSearchClicheEditor");
    manager->setEnabled(true);
    manager->trigger();
    EXPECT_TRUE(answers.allAnswered());
}

// The lines of a list file beside the settings file, as the disk holds them.
QStringList fileLines(const std::string& fileName)
{
    QStringList lines;
    for (const QByteArray& line : testenv::readFile(Q(fileName)).split('\n'))
        if (!line.trimmed().isEmpty())
            lines << QString::fromUtf8(line.trimmed());
    return lines;
}

} // namespace

TEST(TwoCopies, EveryChangeOfEitherCopyOutlivesTheOthersClose)
{
    const std::string work = tp(QStringLiteral("Works/Sweep.quil"));
    testenv::writeFile(QStringLiteral("Works/Sweep.quil"), "[Project]\r\nWordGoal=0\r\n");
    for (const bool aClosesFirst : {true, false}) {
        SCOPED_TRACE(aClosesFirst ? "A closes first" : "B closes first");
        QFile::remove(Q(TSettingsPaths::ForCurrentUser().SettingsFileName));
        auto b = std::make_unique<OptionsStudio>(); // started before A
        auto a = std::make_unique<OptionsStudio>();

        addMacro(*a, "HarbourA", "Quay");
        addCloudTag(*b, "NIGHT");
        a->w.recentFiles().AddToMRU(work);
        EXPECT_EQ(listOnDisk(*a, "GlobalTagCloud"), TStrings{"NIGHT"}) << "B's tag outlives A's opening a work";
        addMacro(*b, "HarbourB", "Pier");
        a->runSettings([](TfrmDLGOptions& d) {
            control<QLineEdit>(d, "txtDefault_Author")->setText(QStringLiteral("Alma"));
            return 1;
        });
        QAction* autoSave = b->act("actSettingsAutoSave");
        autoSave->setChecked(!autoSave->isChecked());
        const bool autoSaveB = autoSave->isChecked();

        (aClosesFirst ? a : b)->w.FormClose();
        (aClosesFirst ? b : a)->w.FormClose();

        const TBigIniFile onDisk = a->onDisk();
        const std::vector<TMacro> macros = ReadMacroSet(onDisk);
        ASSERT_EQ(macros.size(), 2u);
        EXPECT_EQ(macros[0].Name, "HarbourA");
        EXPECT_EQ(macros[0].Value, "Quay");
        EXPECT_EQ(macros[1].Name, "HarbourB");
        EXPECT_EQ(macros[1].Value, "Pier");
        EXPECT_EQ(listOnDisk(*a, "GlobalTagCloud"), TStrings{"NIGHT"});
        EXPECT_EQ(listOnDisk(*a, "FileMRU"), TStrings{work});
        EXPECT_EQ(onDisk.ReadString("Default", "Author", ""), "Alma");
        EXPECT_EQ(onDisk.ReadBool("Options", "AutoSave", !autoSaveB), autoSaveB);
    }
}

// Copy A's Settings dialog is open while copy B turns Auto Backup off and adds a macro, in its own
// Settings dialog; A changes only the author and presses OK. The file keeps B's switch and macro
// (with its value) beside A's author, then and after either close order.
TEST(TwoCopies, WhatTheOtherCopyWritesWhileTheSettingsDialogIsOpenStays)
{
    for (const bool aClosesFirst : {true, false}) {
        SCOPED_TRACE(aClosesFirst ? "A closes first" : "B closes first");
        QFile::remove(Q(TSettingsPaths::ForCurrentUser().SettingsFileName));
        auto b = std::make_unique<OptionsStudio>();
        auto a = std::make_unique<OptionsStudio>();
        addMacro(*a, "Hero", "Ann Marlow");

        a->runSettings([&](TfrmDLGOptions& d) {
            addMacro(*b, "HarbourB", "Pier");
            b->runSettings([](TfrmDLGOptions& other) {
                control<QCheckBox>(other, "chkGeneral_AutoBackup")->setChecked(false);
                return 1;
            });
            control<QLineEdit>(d, "txtDefault_Author")->setText(QStringLiteral("Alma"));
            return 1;
        });
        const auto expectBoth = [&a](const char* when) {
            SCOPED_TRACE(when);
            const TBigIniFile onDisk = a->onDisk();
            EXPECT_FALSE(onDisk.ReadBool("Options", "AutoBackup", true));
            EXPECT_EQ(onDisk.ReadString("Default", "Author", ""), "Alma");
            TStrings macros = listOnDisk(*a, "ZizaTags");
            std::sort(macros.begin(), macros.end());
            EXPECT_EQ(macros, (TStrings{"HarbourB", "Hero"}));
            EXPECT_EQ(onDisk.ReadString("var_HarbourB", "Value", ""), "Pier");
        };
        expectBoth("after A's OK");
        (aClosesFirst ? a : b)->w.FormClose();
        (aClosesFirst ? b : a)->w.FormClose();
        expectBoth("after both closed");
    }
}

// Copy B is another process: it turns Auto Backup off and adds a macro while A's Settings dialog is
// open, and is gone before A presses OK having changed only the author. The file read from disk
// holds both, after the OK and after A's close.
TEST(TwoCopies, AnotherProcessWritingWhileTheSettingsDialogIsOpenKeepsItsChanges)
{
    OptionsStudio a;
    addMacro(a, "Hero", "Ann Marlow");
    const std::string file = a.settingsFile();
    a.runSettings([&file](TfrmDLGOptions& d) {
        const pid_t b = ::fork();
        if (b == 0) {
            auto doc = TBigIniFile::OpenShared(file, [](const std::string&) { return TBigIniReadOptions{}; });
            doc->WriteBool("Options", "AutoBackup", false);
            std::vector<TMacro> macros = ReadMacroSet(*doc);
            macros.push_back({"HarbourB", "Pier"});
            WriteMacroSet(*doc, macros);
            ::_exit(doc->UpdateFile() ? 0 : 1);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(b, &status, 0), b);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process wrote the file";
        control<QLineEdit>(d, "txtDefault_Author")->setText(QStringLiteral("Alma"));
        return 1;
    });
    const auto expectBoth = [&a](const char* when) {
        SCOPED_TRACE(when);
        const TBigIniFile onDisk = a.onDisk();
        EXPECT_FALSE(onDisk.ReadBool("Options", "AutoBackup", true));
        EXPECT_EQ(onDisk.ReadString("Default", "Author", ""), "Alma");
        EXPECT_EQ(listOnDisk(a, "ZizaTags"), (TStrings{"Hero", "HarbourB"}));
        EXPECT_EQ(onDisk.ReadString("var_HarbourB", "Value", ""), "Pier");
    };
    expectBoth("after A's OK");
    a.w.FormClose();
    expectBoth("after A's close");
}

// B adds "harbuor" to Quick Correct, a word to the dictionary and a cliché while A's Settings
// dialog (and cliché manager) is open; A adds its own; each adds a word of the writer's own. Closed
// in either order, every file beside the settings holds the entries of both.
TEST(TwoCopies, EachCopysListEntriesReachTheirFilesWhicheverClosesFirst)
{
    for (const bool aClosesFirst : {true, false}) {
        SCOPED_TRACE(aClosesFirst ? "A closes first" : "B closes first");
        const TSettingsPaths paths = TSettingsPaths::ForCurrentUser();
        for (const std::string* file : {&paths.SettingsFileName, &paths.AutoCorrectFileName, &paths.DictionaryFileName,
                                        &paths.CustomDictionaryFileName})
            QFile::remove(Q(*file));
        auto b = std::make_unique<OptionsStudio>();
        auto a = std::make_unique<OptionsStudio>();

        a->runSettings([&](TfrmDLGOptions& d) {
            b->runSettings([](TfrmDLGOptions& other) {
                addQuickCorrect(other, "harbuor", "harbour");
                addWord(other, "Harbourmaster");
                return 1;
            });
            addQuickCorrect(d, "quya", "quay");
            addWord(d, "Seawall");
            return 1;
        });
        editCliches(*a, [&](TfrmDLGCliche& d) {
            editCliches(*b, [](TfrmDLGCliche& other) { other.AddRow(QStringLiteral("salt spray"), QStringLiteral("brine")); });
            d.AddRow(QStringLiteral("calm seas"), QStringLiteral("stillness"));
        });
        ASSERT_TRUE(b->w.prefs().WordLists && a->w.prefs().WordLists);
        EXPECT_TRUE(b->w.prefs().WordLists->AddToUserDictionary("Harbourside"));
        EXPECT_TRUE(a->w.prefs().WordLists->AddToUserDictionary("Quayside"));

        (aClosesFirst ? a : b)->w.FormClose();
        (aClosesFirst ? b : a)->w.FormClose();

        const QStringList quick = fileLines(paths.AutoCorrectFileName);
        EXPECT_TRUE(quick.contains(QStringLiteral("harbuor|harbour||||"))) << quick.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(quick.contains(QStringLiteral("quya|quay||||"))) << quick.join(QLatin1Char(' ')).toStdString();
        const QStringList words = fileLines(paths.DictionaryFileName);
        EXPECT_TRUE(words.contains(QStringLiteral("harbourmaster")));
        EXPECT_TRUE(words.contains(QStringLiteral("seawall")));
        EXPECT_EQ(fileLines(paths.CustomDictionaryFileName), QStringList({"harbourside", "quayside"}));
        const TStrings cliches = listOnDisk(*a, "Cliche");
        EXPECT_EQ(std::count(cliches.begin(), cliches.end(), "salt spray|brine||||"), 1);
        EXPECT_EQ(std::count(cliches.begin(), cliches.end(), "calm seas|stillness||||"), 1);
    }
}

// Copy A's Settings dialog is open while copy B, another process, changes the quick-correct list and
// closes; A's page then changes nothing, or changes words of its own. The file read from disk holds
// one entry a word: what A left alone is as B wrote it, a word both changed is A's (the later), a
// word B took out and A changed stays out and A is told; a line the page cannot show stays as found,
// and what the page writes is a record line like every other of the file.
TEST(TwoCopies, TheQuickCorrectPageWritesOnlyWhatTheWriterChangedThere)
{
    const TStrings found{"adn|and||||", "odd line", "teh|the||||"};
    const struct {
        const char* what;
        TStrings bLeaves;
        std::function<void(TfrmDLGOptions&)> aDoes;
        TStrings onDisk;
        const char* aIsTold;
    } rows[] = {
        {"B took out adn; A changed only the author", {"odd line", "teh|the||||"}, {},
         {"odd line", "teh|the||||"}, nullptr},
        {"both changed teh", {"adn|and||||", "odd line", "teh|tea||||"},
         [](TfrmDLGOptions& d) { updateQuickCorrect(d, "teh", "thee"); },
         {"adn|and||||", "odd line", "teh|thee||||"}, nullptr},
        {"B took out adn, A changed it", {"odd line", "teh|the||||"},
         [](TfrmDLGOptions& d) { updateQuickCorrect(d, "adn", "an"); }, {"odd line", "teh|the||||"}, "adn|an||||"},
        {"both put in wnat", {"adn|and||||", "odd line", "teh|the||||", "wnat|want||||"},
         [](TfrmDLGOptions& d) { addQuickCorrect(d, "wnat", "what"); },
         {"adn|and||||", "odd line", "teh|the||||", "wnat|what||||"}, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const TSettingsPaths paths = TSettingsPaths::ForCurrentUser();
        QFile::remove(Q(paths.SettingsFileName));
        QDir().mkpath(QFileInfo(Q(paths.AutoCorrectFileName)).absolutePath());
        QFile file(Q(paths.AutoCorrectFileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("adn|and||||\r\nodd line\r\nteh|the||||\r\n");
        file.close();
        auto a = std::make_unique<OptionsStudio>();
        ASSERT_EQ(a->w.prefs().QuickCorrectList, found);

        ScriptedAnswerer answers;
        answers.then([&](platform::ModalRequest& req) {
            auto* d = qobject_cast<TfrmDLGOptions*>(req.dialog);
            EXPECT_NE(d, nullptr);
            if (!d)
                return platform::ModalAnswer{0, {}};
            const pid_t b = ::fork();
            if (b == 0) {
                TProgramSettings other;
                other.Paths = paths;
                ::_exit(other.WriteQuickCorrect(found, row.bLeaves) ? 0 : 1);
            }
            int status = 0;
            EXPECT_EQ(::waitpid(b, &status, 0), b);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other copy wrote the list";
            control<QLineEdit>(*d, "txtDefault_Author")->setText(QStringLiteral("Alma"));
            if (row.aDoes)
                row.aDoes(*d);
            return platform::ModalAnswer{1, {}};
        });
        if (row.aIsTold)
            answers.then(0);
        a->w.options().actApplicationSettingsExecute();
        const QByteArray told = answers.texts().join(QLatin1Char('\n')).toUtf8();
        if (row.aIsTold)
            EXPECT_TRUE(told.contains(row.aIsTold)) << told.toStdString();
        else
            EXPECT_EQ(answers.asked().size(), 1u) << told.toStdString();
        a->w.FormClose();

        QStringList lines = fileLines(paths.AutoCorrectFileName);
        lines.sort();
        QStringList expected;
        for (const std::string& line : row.onDisk)
            expected << Q(line);
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(a->onDisk().ReadString("Default", "Author", ""), "Alma");
    }
}

// Another copy stopped inside its write of the settings (a process holding the file's lock): the
// window's settings writes do not wait for it. Each command returns at once and the window goes on;
// the write stays pending, is said once it has waited as long as a write may, and is made once the
// other copy is gone.
TEST(TwoCopies, AStoppedCopyHoldingTheSettingsNeitherFreezesTheWindowNorHidesTheFailure)
{
    OptionsStudio a;
    const std::string lockName = a.settingsFile() + ".lock";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        const int fd = ::open(lockName.c_str(), O_RDWR | O_CREAT, 0644);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            ::_exit(1);
        if (::write(ready[1], "x", 1) != 1)
            ::_exit(1);
        ::raise(SIGSTOP);
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, WUNTRACED), other);
    ASSERT_TRUE(WIFSTOPPED(status)) << "the other copy stopped holding the lock";

    ScriptedAnswerer answers;
    a.runSettings([](TfrmDLGOptions& d) {
        control<QLineEdit>(d, "txtDefault_Author")->setText(QStringLiteral("Alma"));
        return 1;
    });
    // The window goes on: another command runs, and writes the settings too.
    addMacro(a, "HarbourA", "Quay");
    EXPECT_TRUE(answers.asked().empty()) << "nothing said yet";
    EXPECT_TRUE(a.w.tmrSharedWrites->isActive()) << "the window tries the write again";
    EXPECT_EQ(a.onDisk().ReadString("Default", "Author", ""), "");
    a.w.tmrSharedWritesTimer();
    EXPECT_TRUE(answers.asked().empty());

    testenv::clock().advance(sharedwrites::kGiveUpMs);
    answers.then(0);
    a.w.tmrSharedWritesTimer();
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_TRUE(answers.asked()[0].text.contains(Q(a.settingsFile())));
    EXPECT_TRUE(answers.asked()[0].text.contains(QStringLiteral("another copy of the program")))
        << answers.asked()[0].text.toStdString();
    a.w.tmrSharedWritesTimer();
    EXPECT_EQ(answers.asked().size(), 1u) << "said once";
    EXPECT_TRUE(a.w.tmrSharedWrites->isActive());

    ::kill(other, SIGKILL);
    ::waitpid(other, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    a.w.tmrSharedWritesTimer();
    EXPECT_FALSE(a.w.tmrSharedWrites->isActive());
    const TBigIniFile onDisk = a.onDisk();
    EXPECT_EQ(onDisk.ReadString("Default", "Author", ""), "Alma");
    EXPECT_EQ(onDisk.ReadString("var_HarbourA", "Value", ""), "Quay");
    EXPECT_EQ(answers.asked().size(), 1u);
}

// A's quick-correct entry waits while B (a process of its own) is stopped inside its write of the
// list, and is said to wait; B goes on and writes its own entry; A's next try fails for another
// reason (the file's lock cannot be made), which is said too. At A's close the entry is not dropped
// unsaid: the writer is asked, told the entry, and once the cause is mended the entry is written
// beside B's.
TEST(TwoCopies, AListEntryThatWaitedIsWrittenOrAskedAboutAtTheClose)
{
    OptionsStudio a;
    const std::string file = TSettingsPaths::ForCurrentUser().AutoCorrectFileName;
    testenv::writeFile(Q(file).mid(testenv::home().size() + 1), "teh|the||||\r\n");
    TStrings shown;
    wordlists::ReadLines(file, shown);
    a.w.prefs().QuickCorrectList = shown;
    StoppedCopy b(file, [&file] {
        return wordlists::WriteLines(file, {"harbuor|harbour||||", "teh|the||||"});
    });
    ASSERT_TRUE(b.Holding());

    ScriptedAnswerer answers;
    TStrings edited = shown;
    edited.insert(edited.begin(), "adn|and||||");
    EXPECT_TRUE(a.w.prefs().WriteQuickCorrect(shown, edited));
    EXPECT_TRUE(a.w.tmrSharedWrites->isActive());
    testenv::clock().advance(sharedwrites::kGiveUpMs);
    answers.then(0);
    a.w.tmrSharedWritesTimer();
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_TRUE(answers.asked()[0].text.contains(QStringLiteral("kept here"))) << answers.asked()[0].text.toStdString();

    ASSERT_TRUE(b.GoOn());
    const QString lockName = Q(file + ".lock");
    ASSERT_TRUE(QFile::remove(lockName) && QDir().mkdir(lockName));
    answers.then(0);
    a.w.tmrSharedWritesTimer();
    ASSERT_EQ(answers.asked().size(), 2u) << "the new failure is said";
    EXPECT_TRUE(answers.asked()[1].text.contains(lockName)) << answers.asked()[1].text.toStdString();

    answers.then([&lockName](platform::ModalRequest&) {
        EXPECT_TRUE(QDir().rmdir(lockName));
        return platform::ModalAnswer{QMessageBox::Yes, {}};
    });
    a.w.FormClose();
    ASSERT_EQ(answers.asked().size(), 3u) << answers.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(answers.asked()[2].text.contains(QStringLiteral("adn|and||||"))) << answers.asked()[2].text.toStdString();
    EXPECT_EQ(fileLines(file), QStringList({"adn|and||||", "harbuor|harbour||||", "teh|the||||"}));
}
