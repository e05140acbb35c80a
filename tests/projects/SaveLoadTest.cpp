// The file commands, the save and the load driven through the main window, headless.
#include "core/Settings.h"
#include "harness/SettingsOnDisk.h"
#include "harness/ElementListRows.h"
#include "core/SettingsPaths.h"
#include "core/uBigIni.h"
#include "window/uDLGInputTXT.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChapterPanel.h"
#include "chapters/ChaptersFront.h"
#include "work/ChapterStore.h"
#include "harness/FileSizeLimit.h"
#include "harness/SmallDisk.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"
#include "projects/uProgressForm.h"
#include "window/WorkListViews.h"
#include "work/ProjectProperties.h"
#include "work/OpenWork.h"
#include "projects/WorkFile.h"
#include "projects/WorkFileCheck.h"
#include "projects/uWizNewProject.h"
#include "ProjectsTestSupport.h"

#include "core/FileRoutines.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The list takes ownership of the row. The returned pointer lets the caller go on to set a check
// state and is good until the row is deleted.
QTreeWidgetItem* addRow(QTreeWidget* list, const QStringList& columns)
{
    auto* item = new QTreeWidgetItem(columns);
    list->addTopLevelItem(item);
    return item;
}

// Turns the out parameter of ReadNumberedList into a return value, so that a list can be compared
// in one expression. Such a section holds Count and the entries under 1, 2 and so on.
TStrings list(const TBigIniFile& doc, const char* section)
{
    TStrings items;
    doc.ReadNumberedList(section, items);
    return items;
}

// Sorted by name, so that a comparison with a written-out list does not depend on the order the
// folder gives. Subfolders are left out.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

// Goes once through the whole round: New, changes in the window, Save, and a fresh read of the
// file. The values checked have been through the disk and are not just those in memory.
TEST(SaveLoad, NewThenSaveWritesWhatTheWindowHolds)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Novel.txt"));
    ASSERT_EQ(s.w.work().ProjectFileName, p(QStringLiteral("Works/Novel.quil"))) << "the typed extension becomes .quil";
    ASSERT_TRUE(s.w.work().ProjectIni);
    ASSERT_EQ(s.w.ui.lvProject->topLevelItemCount(), 1);
    // Column 2 of a chapter row holds the identity under which the chapter's sections are stored;
    // the tests below use it to find the chapter in the file.
    const std::string chapter = S(s.w.ui.lvProject->topLevelItem(0)->text(2));
    EXPECT_EQ(s.w.CurrentChapterIndex, 0) << "the first chapter is shown";
    EXPECT_EQ(s.w.ui.nbProject->currentIndex(), 0);

    s.w.ui.rtfEditor->SetText("It was a dark and stormy night.");
    // Set by hand, so that the flag found cleared after the save was cleared by the save.
    s.w.work().SetModified(true);
    // Of the three character rows just this first one may reach the file: the second has no
    // identity, and the third has one for which no section is written below.
    AddElementListRow(s.w, TRecordList::Characters, {QStringLiteral("{CH-1}"), QStringLiteral("Ada")});
    AddElementListRow(s.w, TRecordList::Characters, {QString(), QStringLiteral("no identity")});
    AddElementListRow(s.w, TRecordList::Characters, {QStringLiteral("{CH-2}"), QStringLiteral("no record")});
    // An organization without a name is still stored, because its identity and its section decide,
    // not the text shown.
    AddElementListRow(s.w, TRecordList::Organizations, {QStringLiteral("{OR-1}"), QString()});
    // Documents carry their identity in the third column. The second document has none and is
    // expected in the file as an empty entry, where a character row without identity is dropped.
    AddElementListRow(s.w, TRecordList::Documents, {QStringLiteral("Notes"), QString(), QStringLiteral("{DO-1}")});
    AddElementListRow(s.w, TRecordList::Documents, {QStringLiteral("Loose"), QString(), QString()});
    // As the editors do: a listed element has its own section.
    for (const char* id : {"{CH-1}", "{OR-1}", "{DO-1}"})
        s.w.work().ProjectIni->WriteString(id, "Title", "x");
    addRow(s.w.ui.lvFavs, {QStringLiteral("Opening"), QString::fromStdString(chapter)});
    for (const char* title : {"Outline", "Names", "Ending"})
        addRow(s.w.ui.lvToDo, {QLatin1String(title)})->setCheckState(0, Qt::Unchecked);
    // One of three is checked, so the stored states show that a check mark stays with its own
    // title.
    s.w.ui.lvToDo->topLevelItem(1)->setCheckState(0, Qt::Checked);
    s.w.work().LastSearch = "storm";
    s.w.work().ProjectGoalValue = 90000;

    s.trigger("actFileSave");

    // What the save switches for its duration has to be back afterwards: the busy flag, the timers
    // and the chapter panel.
    EXPECT_FALSE(s.w.work().IsModified());
    EXPECT_FALSE(s.w.LoadSaveBusy);
    EXPECT_FALSE(s.w.TimersPaused);
    EXPECT_TRUE(s.w.ui.pnlChapters->isEnabled());
    EXPECT_TRUE(s.w.mainStatus().panelText(TMainStatus::PanelMessage).startsWith(QStringLiteral("Saved to File @ ")));

    const TBigIniFile doc = s.reread();
    EXPECT_EQ(list(doc, "ChapterList"), TStrings{chapter});
    TStrings content;
    doc.ReadNumberedList(chapter + "_Content", content);
    EXPECT_EQ(content, TStrings{"It was a dark and stormy night."}) << "the shown chapter is committed";
    // The position of the shown chapter, counted from 0. The next check is its word count: It was
    // a dark and stormy night makes 7.
    EXPECT_EQ(doc.ReadString("Project", "CurrentChapter", ""), "0");
    EXPECT_EQ(doc.ReadString("Project", "CurrentWC", ""), "7");
    EXPECT_EQ(doc.ReadString("Project", "WordGoal", ""), "90000");
    // The day of the month on the test clock, which stands at 10 March 2025.
    EXPECT_EQ(doc.ReadString("Project", "DailyDay", ""), "10");
    EXPECT_EQ(doc.ReadString("Project", "BackUpDir", ""), p(QStringLiteral("Backups/")));
    // The default \x01 is no value the save would write, so getting it back means that the key is
    // missing, while a key stored with an empty value still passes.
    for (const char* key : {"Column01", "Column02", "PanelWidth", "PlanHeight", "NotesHeight", "pcChapterReport",
                            "LastExportDir", "LastMediaDir", "DailyStartCount"})
        EXPECT_NE(doc.ReadString("Project", key, "\x01"), "\x01") << key;
    EXPECT_EQ(doc.ReadString("Options", "LastSearch", ""), "storm");
    EXPECT_EQ(doc.ReadString(chapter, "Flag", ""), "-1");
    EXPECT_EQ(doc.ReadString(chapter, "Color", ""), "clSilver");
    EXPECT_EQ(doc.ReadString(chapter, "Face", ""), "default");

    EXPECT_EQ(list(doc, "CharacterList"), TStrings{"{CH-1}"})
        << "a row without identity, or whose record is missing, is not stored";
    EXPECT_EQ(list(doc, "OrganizationList"), TStrings{"{OR-1}"});
    EXPECT_EQ(list(doc, "Documents"), (TStrings{"{DO-1}", ""})) << "documents keep empty entries";
    EXPECT_EQ(list(doc, "Favorites"), TStrings{chapter});

    EXPECT_EQ(doc.ReadString("ToDo", "Count", ""), "3");
    // To-do keys count from 0, unlike the numbered lists, so ItemTitle1 is the second row, Names,
    // and its state is the one that was checked.
    EXPECT_EQ(doc.ReadString("ToDo", "ItemTitle1", ""), "Names");
    EXPECT_EQ(doc.ReadString("ToDo", "ItemChecked1", ""), "1");
    EXPECT_EQ(doc.ReadString("ToDo", "ItemChecked2", ""), "0");

    // A shorter to-do list leaves no key of the removed items behind.
    delete s.w.ui.lvToDo->topLevelItem(2);
    // The last row goes first. Deleting row 1 before row 2 would shift the rows, and index 2 would
    // no longer exist.
    delete s.w.ui.lvToDo->topLevelItem(1);
    s.trigger("actFileSave");
    TStrings todoKeys;
    // ReadSection gives the names of the keys, so a title left over from the longer list would
    // show even though Count no longer covers it.
    s.reread().ReadSection("ToDo", todoKeys);
    EXPECT_EQ(todoKeys, (TStrings{"Count", "ItemChecked0", "ItemTitle0"}));

    const TStrings audit = list(s.reread(), "AuditLog");
    ASSERT_GE(audit.size(), 2u);
    // The log has its newest entry first, so entry 0 belongs to the second save.
    EXPECT_NE(audit[0].find("|Saved|" + s.w.work().ProjectFileName + "|"), std::string::npos) << audit[0];
    EXPECT_TRUE(answers.allAnswered());
}

// The first chapter of a new work is shown with the work's default chapter goal and keeps it.
TEST(SaveLoad, ANewWorksFirstChapterKeepsTheDefaultChapterGoal)
{
    ScriptedAnswerer answers;
    Studio s;
    // Has to be set before New, which takes the default over into the work.
    s.w.prefs().Settings.DefaultChapterGoal = 1500;
    s.newWork(answers, QStringLiteral("Works/Goal.quil"));
    EXPECT_EQ(s.w.work().ChapterGoalValue, 1500);
    s.w.ui.rtfEditor->SetText("Three small words");
    s.w.work().SetModified(true);
    s.trigger("actFileSave");
    const std::string chapter = S(s.w.ui.lvProject->topLevelItem(0)->text(2));
    // A missing key would give -1, so this also shows that the goal is stored with the chapter and
    // not just held by the window.
    EXPECT_EQ(s.reread().ReadInteger(chapter, "WordGoal", -1), 1500);
}

// The first save leaves one copy and no predecessor. The second has to move that copy, unchanged
// to the byte, to Novel.last.quilBak before it puts the new one in its place.
TEST(SaveLoad, TwoSavesKeepTwoCompressedCopiesAndNoWorkingCopy)
{
    ScriptedAnswerer answers;
    Studio s;
    s.w.prefs().Settings.EnableQuilBak = true;
    s.newWork(answers, QStringLiteral("Works/Novel"));
    const QString backups = testenv::path(QStringLiteral("Backups"));

    s.trigger("actFileSave");
    EXPECT_EQ(filesIn(backups), QStringList{QStringLiteral("Novel.quilBak")});
    const QByteArray first = testenv::readFile(backups + QStringLiteral("/Novel.quilBak"));
    EXPECT_FALSE(first.isEmpty());

    // Without a change of text the two copies might not differ, and a rotation could not be told
    // from a copy left alone.
    s.w.ui.rtfEditor->SetText("A second state of the chapter.");
    s.trigger("actFileSave");
    EXPECT_EQ(filesIn(backups), (QStringList{QStringLiteral("Novel.last.quilBak"), QStringLiteral("Novel.quilBak")}));
    EXPECT_EQ(testenv::readFile(backups + QStringLiteral("/Novel.last.quilBak")), first);
    EXPECT_NE(testenv::readFile(backups + QStringLiteral("/Novel.quilBak")), first);
    // The working copy stands beside the work and not in the backup folder, so it is looked for
    // there.
    EXPECT_TRUE(QDir(testenv::path(QStringLiteral("Works"))).entryList({QStringLiteral("*.~tmp")}).isEmpty());
}

// The compressed copy is made beside the rest of the save; when it cannot be written the author
// is told so by the save itself, the work is saved and no working copy is left.
TEST(SaveLoad, ACompressedCopyThatCannotBeWrittenIsReportedAndTheSaveStillDone)
{
    ScriptedAnswerer answers;
    Studio s;
    s.w.prefs().Settings.EnableQuilBak = true;
    s.newWork(answers, QStringLiteral("Works/Novel"));
    // A folder where the copy goes: no file can replace it.
    ASSERT_TRUE(QDir().mkpath(testenv::path(QStringLiteral("Backups/Novel.quilBak"))));
    s.w.ui.rtfEditor->SetText("Words that reach the work file.");
    s.w.work().SetModified(true);
    // Two messages are expected, the reason for the failure and then the note on the copy; each
    // needs an answer.
    answers.then(1).then(1);
    s.trigger("actFileSave");
    // New has asked its own questions before, so the two messages are taken from the end.
    const QStringList told = answers.texts().mid(answers.texts().size() - 2);
    ASSERT_EQ(told.size(), 2);
    // The system's reason follows the copy's name.
    const QString prefix =
        QStringLiteral("File may be in use!\n") + testenv::path(QStringLiteral("Backups/Novel.quilBak")) + ": ";
    EXPECT_TRUE(told[0].startsWith(prefix)) << S(told[0]);
    // The wording of the reason belongs to the system, so just its presence is checked.
    EXPECT_FALSE(told[0].mid(prefix.size()).trimmed().isEmpty()) << S(told[0]);
    EXPECT_EQ(told[1], QStringLiteral("Failed to compress, reverting to back-up!"));
    EXPECT_TRUE(answers.allAnswered());
    // The copy is an extra: its failure must neither keep the work marked as modified nor keep the
    // text out of the work's file.
    EXPECT_FALSE(s.w.work().IsModified());
    EXPECT_NE(testenv::readFile(testenv::path(QStringLiteral("Works/Novel.quil"))).indexOf("Words that reach the work file."), -1);
    EXPECT_TRUE(QDir(testenv::path(QStringLiteral("Works"))).entryList({QStringLiteral("*.~tmp")}).isEmpty());
}

TEST(SaveLoad, AWorkingCopyLeftByAKilledSaveGoesAtTheNextSave)
{
    // With copies switched off the save makes no working copy of its own, so a leftover is not
    // overwritten and cleared on the way. The removal must not depend on the setting.
    for (const bool copies : {true, false}) {
        ScriptedAnswerer answers;
        Studio s;
        s.w.prefs().Settings.EnableQuilBak = copies;
        s.newWork(answers, QStringLiteral("Works/Novel.quil"));
        const QString left = testenv::writeFile(QStringLiteral("Works/Novel.~tmp"), "half a copy");
        s.trigger("actFileSave");
        EXPECT_FALSE(QFileInfo::exists(left)) << "compressed copies " << copies;
    }
}

TEST(SaveLoad, SaveAsTemplateKeepsTheWorkBoundToItsOwnFile)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    const std::string own = s.w.work().ProjectFileName;
    // The name has to be typed into the dialog before it is accepted, so a function answers it.
    // The question mark is dropped on the way to the file name: Plan? gives Plan.quilDOT.
    answers.then([](platform::ModalRequest& r) {
        qobject_cast<TfrmDLGInput*>(r.dialog)->txtInput->setText(QStringLiteral("Plan?"));
        return platform::ModalAnswer{TfrmDLGInput::ResultOK, QString()};
    });
    s.w.ui.rtfEditor->SetText("Kept in the work.");
    s.trigger("actFileSaveAsTemplate");

    const std::string templateFile = s.w.prefs().Paths.TemplatesDir + "Plan.quilDOT";
    EXPECT_TRUE(QFile::exists(Q(templateFile)));
    // Writing the template must not bind the work to it. Name, document and folder are checked
    // separately, since each could be left pointing at the template.
    EXPECT_EQ(s.w.work().ProjectFileName, own);
    EXPECT_EQ(s.w.work().ProjectIni->FileName(), own);
    EXPECT_EQ(s.w.work().ProjectFolder, p(QStringLiteral("Works/")));
    const std::string chapter = S(s.w.ui.lvProject->topLevelItem(0)->text(2));
    TStrings content;
    // The work's own file is read back here: the text typed before the command has to be in it as
    // well.
    s.reread().ReadNumberedList(chapter + "_Content", content);
    EXPECT_EQ(content, TStrings{"Kept in the work."});

    // An empty answer makes nothing.
    answers.then(2);
    s.trigger("actFileSaveAsTemplate");
    EXPECT_EQ(filesIn(Q(s.w.prefs().Paths.TemplatesDir)), QStringList{QStringLiteral("Plan.quilDOT")});

    // The same name again: the template is replaced only on Yes.
    const QByteArray kept = testenv::readFile(Q(templateFile));
    // Makes the work differ from the template, so that a replacement can be seen in the bytes.
    s.w.ui.rtfEditor->SetText("Changed since.");
    const auto typePlan = [](platform::ModalRequest& r) {
        qobject_cast<TfrmDLGInput*>(r.dialog)->txtInput->setText(QStringLiteral("Plan"));
        return platform::ModalAnswer{TfrmDLGInput::ResultOK, QString()};
    };
    // Two questions follow each other, the name and whether to replace. 7 declines, and the
    // template must stay as it was to the byte.
    answers.then(typePlan).then(7);
    s.trigger("actFileSaveAsTemplate");
    EXPECT_TRUE(answers.asked().back().text.contains(QStringLiteral("[Plan] exists already")));
    EXPECT_EQ(testenv::readFile(Q(templateFile)), kept);
    // The same two questions again, this time with 6 for Yes.
    answers.then(typePlan).then(6);
    s.trigger("actFileSaveAsTemplate");
    EXPECT_NE(testenv::readFile(Q(templateFile)), kept);
    EXPECT_TRUE(answers.allAnswered());
}

TEST(SaveLoad, SaveAsMovesTheWorkToTheCopy)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    s.trigger("actFileSave");
    const QByteArray before = testenv::readFile(Q(s.w.work().ProjectFileName));
    // The target exists already, so Save As has to replace a foreign file whole. The path given
    // below has no extension, and the command finds this file by adding .quil.
    testenv::writeFile(QStringLiteral("Works/Copy.quil"), "old content of another file");

    // Not saved before Save As, so the sentence may turn up in the copy alone. A command that
    // first saved the original would change the bytes kept in before.
    s.w.ui.rtfEditor->SetText("Only in the copy.");
    s.w.work().SetModified(true);
    answers.then(1, testenv::path(QStringLiteral("Works/Copy")));
    s.trigger("actFileSaveAs");

    EXPECT_EQ(s.w.work().ProjectFileName, p(QStringLiteral("Works/Copy.quil")));
    // The document in memory has to follow the work to the new file; otherwise later writes would
    // still go to the original.
    EXPECT_EQ(s.w.work().ProjectIni->FileName(), s.w.work().ProjectFileName);
    EXPECT_FALSE(s.w.work().IsModified());
    EXPECT_EQ(testenv::readFile(testenv::path(QStringLiteral("Works/Novel.quil"))), before)
        << "the original keeps its last saved state";
    const std::string chapter = S(s.w.ui.lvProject->topLevelItem(0)->text(2));
    TStrings content;
    s.reread().ReadNumberedList(chapter + "_Content", content);
    EXPECT_EQ(content, TStrings{"Only in the copy."});
}

TEST(SaveLoad, FailedSaveAsKeepsTheWorkModifiedAndWarns)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    s.trigger("actFileSave");
    const std::string own = s.w.work().ProjectFileName;
    const QByteArray before = testenv::readFile(Q(own));
    // A Save As that fails must not leave an entry in the log of the original.
    const int auditBefore = static_cast<int>(list(s.reread(), "AuditLog").size());
    // The save above has put its own message here. Emptied, the panel shows whether the failing
    // command claims a success.
    s.w.mainStatus().setPanelText(TMainStatus::PanelMessage, QString());

    // A folder that cannot exist: its parent is a regular file.
    testenv::writeFile(QStringLiteral("blocker"), "a file, not a folder");
    s.w.work().SetModified(true);
    // The first answer names the target, the second closes the message about the failure.
    answers.then(1, testenv::path(QStringLiteral("blocker/Novel.quil"))).then(1);
    s.trigger("actFileSaveAs");

    EXPECT_TRUE(s.w.work().IsModified());
    EXPECT_EQ(s.w.work().ProjectFileName, own);
    EXPECT_EQ(s.w.work().ProjectIni->FileName(), own);
    // The original must stay the same to the byte, so a failed attempt may not write anything into
    // it on the way.
    EXPECT_EQ(testenv::readFile(Q(own)), before);
    EXPECT_EQ(static_cast<int>(list(s.reread(), "AuditLog").size()), auditBefore);
    EXPECT_TRUE(s.w.mainStatus().panelText(TMainStatus::PanelMessage).isEmpty());
    ASSERT_TRUE(answers.allAnswered()) << "the failure is shown";
    EXPECT_TRUE(answers.asked().back().text.contains(QStringLiteral("could not be copied")));
}

TEST(SaveLoad, ASaveThatCannotWriteKeepsChangesFlagsAndTimers)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    s.trigger("actFileSave");
    const QByteArray saved = testenv::readFile(Q(s.w.work().ProjectFileName));
    // The work's folder goes away and a plain file takes its name.
    ASSERT_TRUE(QDir().rename(testenv::path(QStringLiteral("Works")), testenv::path(QStringLiteral("Moved"))));
    // The path of the work now leads through a plain file, so it can be neither written nor
    // created again. The folder was renamed instead of deleted to keep the saved file for the
    // comparison below.
    testenv::writeFile(QStringLiteral("Works"), "not a folder");

    s.w.ui.rtfEditor->SetText("Unsaved words.");
    s.w.work().SetModified(true);
    // Started here so that its state after the failure means something: an error path that left
    // the timer stopped would silently end the auto-saving.
    s.w.tmrAutoSave->start();
    // Cleared of the message of the first save, so that an empty panel afterwards shows that no
    // success was reported.
    s.w.mainStatus().setPanelText(TMainStatus::PanelMessage, QString());
    answers.then(1);
    s.trigger("actFileSave");


    // The changes are in the window alone now, so the work has to stay modified. The checks after
    // this one make sure that the failure left nothing switched off that a save switches off while
    // it runs.
    EXPECT_TRUE(s.w.work().IsModified());
    EXPECT_FALSE(s.w.LoadSaveBusy);
    EXPECT_FALSE(s.w.TimersPaused);
    EXPECT_FALSE(s.w.EditorBusy);
    EXPECT_TRUE(s.w.tmrAutoSave->isActive());
    EXPECT_TRUE(s.w.ui.lvProject->isEnabled());
    EXPECT_TRUE(s.w.ui.pnlChapters->isEnabled());
    EXPECT_TRUE(s.w.mainStatus().panelText(TMainStatus::PanelMessage).isEmpty());
    EXPECT_EQ(testenv::readFile(testenv::path(QStringLiteral("Moved/Novel.quil"))), saved);
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_TRUE(answers.asked().back().text.contains(QStringLiteral("could not be saved")));
}

TEST(SaveLoad, ASaveOnAFullDiskSaysWhyAndKeepsTheFile)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    s.trigger("actFileSave");
    const QByteArray saved = testenv::readFile(Q(s.w.work().ProjectFileName));

    // A work written in one small write (which Qt keeps buffered until the commit) and one of
    // many writes.
    for (const int lines : {200, 10000}) {
        std::string text;
        for (int i = 0; i < lines; ++i)
            text += "A line of twenty letters.\n";
        s.w.ui.rtfEditor->SetText(text);
        s.w.work().SetModified(true);
        answers.then(1);
        {
            // Enough for the file as it was, not for the new text. The block ends before the
            // checks, so they run without the limit.
            FileSizeLimit disk(saved.size() + 1024);
            s.trigger("actFileSave");
        }

        EXPECT_TRUE(s.w.work().IsModified()) << lines;
        // The write broke off partway, yet the old bytes are there. The new content must not go
        // into the work's file directly but replace it when it is complete.
        EXPECT_EQ(testenv::readFile(Q(s.w.work().ProjectFileName)), saved) << lines;
        ASSERT_TRUE(answers.allAnswered());
        const QString told = answers.asked().back().text;
        EXPECT_TRUE(told.contains(QStringLiteral("Cannot write ") + Q(s.w.work().ProjectFileName) + QStringLiteral(": ") +
                                  FileSizeLimit::reason()))
            << told.toStdString();
    }
}

// The chapter commit writes into the work's file between saves. A save that then does not fit on
// the disk says what the file holds: the previous content only when nothing was written since the
// last save, otherwise what was last written to it whole.
TEST(SaveLoad, ASaveThatDoesNotFitSaysWhatTheFileHolds)
{
    // 96 KiB hold the small work and what a small commit needs, but not the long text built below.
    SmallDisk disk(testenv::path(QStringLiteral("Small")), 96 * 1024);
    ScriptedAnswerer answers;
    Studio s;
    // Without compressed copies, just the writing of the work can run out of room, and one message
    // per failing save is enough.
    s.w.prefs().Settings.EnableQuilBak = false;
    s.newWork(answers, QStringLiteral("Small/Novel.quil"));
    const QString file = Q(s.w.work().ProjectFileName);
    s.w.ui.rtfEditor->SetText("The words of the last save.");
    s.w.work().SetModified(true);
    s.trigger("actFileSave");
    const QByteArray saved = testenv::readFile(file);
    ASSERT_TRUE(saved.contains("The words of the last save."));
    std::string tooLong;
    // 6,000 lines of 55 characters make 330,000 bytes, more than three times the 98,304 of the
    // disk.
    for (int i = 0; i < 6000; ++i)
        tooLong += "A line typed after the save, more than the disk holds.\n";
    // Types the long text, saves and returns the message shown. It is used twice with the same
    // text, so a different message can come just from what happened to the file before.
    const auto saveTooLong = [&] {
        s.w.ui.rtfEditor->SetText(tooLong);
        s.w.work().SetModified(true);
        answers.then(1);
        s.trigger("actFileSave");
        EXPECT_TRUE(answers.allAnswered());
        EXPECT_TRUE(s.w.work().IsModified());
        return answers.asked().back().text;
    };

    // Nothing was written since the save, so the file still is what that save left, and the
    // message may say so.
    QString told = saveTooLong();
    EXPECT_TRUE(told.contains(disk.reason())) << S(told);
    EXPECT_TRUE(told.endsWith(QStringLiteral("\nThe file on disk keeps its previous content."))) << S(told);
    EXPECT_EQ(testenv::readFile(file), saved);

    s.w.ui.rtfEditor->SetText("Committed after the save.");
    // Writes the shown chapter into the work's file without a full save. From here on the file
    // differs from what the last save wrote.
    s.w.chapters().SaveCurrentChapter();
    const QByteArray committed = testenv::readFile(file);
    ASSERT_TRUE(committed.contains("Committed after the save.")) << "the commit writes the work's file";
    told = saveTooLong();
    EXPECT_TRUE(told.contains(disk.reason())) << S(told);
    EXPECT_FALSE(told.contains(QStringLiteral("previous content"))) << S(told);
    EXPECT_TRUE(told.endsWith(QStringLiteral("\nThe file on disk holds what was last written to it whole, with the "
                                             "changes written to it since the last save.")))
        << S(told);
    // The failing save must keep the committed text too, not go back to the content of the last
    // save.
    EXPECT_EQ(testenv::readFile(file), committed);
}

// New is pointed at a file that holds another work. Nothing of it may survive: neither its lists
// nor its chapter sections nor its identity.
TEST(SaveLoad, NewOverAnExistingFileStartsAnEmptyWork)
{
    const QString file = testenv::writeFile(QStringLiteral("Works/Odd.quil"),
                                            testenv::readFile(testenv::fixture(QStringLiteral("projects/OddCases.quil"))));
    ScriptedAnswerer answers;
    Studio s;
    // 6 agrees to the first question, and the file dialog then gets the name of the existing work.
    answers.then(6).then(1, file);
    const QString before = QDir::currentPath();
    QDir::setCurrent(testenv::path(QStringLiteral("Backups"))); // where a backup may have left the program
    s.trigger("actFileNew");
    QDir::setCurrent(before);
    EXPECT_EQ(answers.asked().at(1).value, Q(AddBackslash(s.w.prefs().Settings.DocumentDir))) << "new works start in the documents folder";
    const TBigIniFile doc = s.reread();
    EXPECT_TRUE(list(doc, "OrganizationList").empty());
    ASSERT_EQ(s.w.ui.lvProject->topLevelItemCount(), 1);
    EXPECT_EQ(list(doc, "ChapterList"), TStrings{S(s.w.ui.lvProject->topLevelItem(0)->text(2))})
        << "the new work lists its own first chapter, none of the file replaced";
    // The default gone comes back when the chapter's section is missing. An emptied list alone
    // would leave such a section in the file unnoticed.
    EXPECT_EQ(doc.ReadString("{C0000000-0000-0000-0000-000000000001}", "Title", "gone"), "gone");
    EXPECT_EQ(doc.ReadString("Properties", "Title", ""), "Odd");
    // This is the identity the old file carried; the new work must have one of its own.
    EXPECT_NE(s.w.work().ProjectGUID, "{5A1E0000-0000-0000-0000-000000000001}");
}

// A work made with New while another is open holds nothing of the other: its file lists none of
// the other's entries, and its first chapter takes no viewpoint, the new work having no characters.
TEST(SaveLoad, ANewWorkTakesNoEntriesNorViewpointFromTheWorkOpenBefore)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/First.quil"));
    AddElementListRow(s.w, TRecordList::Characters, {QStringLiteral("{CHAR-1}"), QStringLiteral("Anna")});
    AddElementListRow(s.w, TRecordList::Items, {QStringLiteral("{ITEM-1}"), QStringLiteral("Lamp")});
    // The viewpoint box takes up the new character while events are processed, so they have to run
    // before it is counted.
    QCoreApplication::processEvents();
    // The starting point has to be real: had the box been empty already, finding it empty for the
    // second work would show nothing.
    ASSERT_EQ(s.w.chapters().panel().cboChapter_Viewpoint->count(), 1) << "the shown chapter offers Anna";

    s.newWork(answers, QStringLiteral("Works/Second.quil"));
    ASSERT_EQ(s.w.work().ProjectFileName, p(QStringLiteral("Works/Second.quil")));
    ASSERT_EQ(s.w.ui.lvProject->topLevelItemCount(), 1);
    const std::string chapter = S(s.w.ui.lvProject->topLevelItem(0)->text(2));
    const TBigIniFile doc = s.reread();
    // none is the default passed in, so it stands for a key that is not there at all, as opposed
    // to an empty viewpoint.
    EXPECT_EQ(doc.ReadString(chapter, "ViewPoint", "none"), "none");
    EXPECT_TRUE(list(doc, "CharacterList").empty());
    EXPECT_TRUE(list(doc, "ItemsList").empty());
    EXPECT_EQ(s.w.chapters().panel().cboChapter_Viewpoint->count(), 0);
    // -1 is what Qt gives for a box with no current entry.
    EXPECT_EQ(s.w.chapters().panel().cboChapter_Viewpoint->currentIndex(), -1);
    EXPECT_TRUE(answers.allAnswered());
}

TEST(SaveLoad, NewAnsweredNoKeepsTheWorkAndCancelledLeavesNone)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    const std::string own = s.w.work().ProjectFileName;
    // 7 answers No to the first question, so New stops before it closes anything.
    answers.then(7);
    s.trigger("actFileNew");
    EXPECT_EQ(s.w.work().ProjectFileName, own);
    EXPECT_EQ(s.w.ui.lvProject->topLevelItemCount(), 1);

    // A new work in a folder that cannot exist is not made.
    testenv::writeFile(QStringLiteral("blocker"), "a file, not a folder");
    // Yes, then a path that cannot be made, then the answer to the message about it.
    answers.then(6).then(1, testenv::path(QStringLiteral("blocker/Other.quil"))).then(1);
    s.trigger("actFileNew");
    // The old work is closed by the time the new one fails, so no work is open and neither a
    // document nor a name may remain.
    EXPECT_FALSE(s.w.work().ProjectIni);
    EXPECT_TRUE(s.w.work().ProjectFileName.empty());
    EXPECT_TRUE(answers.asked().back().text.contains(QStringLiteral("could not be created")));

    // The first question comes even though no work is open; after it, 0 cancels the file dialog.
    answers.then(6).then(0, QString());
    s.trigger("actFileNew");
    EXPECT_FALSE(s.w.work().ProjectIni);
    EXPECT_TRUE(s.w.work().ProjectFileName.empty());
    // Page 5 is what the window shows without a work, page 0 what it shows after a New that
    // succeeded.
    EXPECT_EQ(s.w.ui.nbProject->currentIndex(), 5);
    EXPECT_EQ(s.w.ui.lvProject->topLevelItemCount(), 0);
    EXPECT_TRUE(answers.allAnswered());
}

// New on a disk with room for only part of a new work (its properties, not its first chapter and
// log) makes no file that pretends to be a work: nothing is left, nothing stays open and the writer
// is told why. With room, the file New leaves is one the program's own open accepts.
TEST(SaveLoad, NewOnAFullDiskLeavesNoHalfWorkAndSaysSo)
{
    // The commands that make a new work, once with too little room and, for two of them, once with
    // plenty. 1,200 bytes let a start of the file through but not the whole; 1 << 20 is 1 MiB.
    const struct {
        const char* what;
        const char* command;
        rlim_t room;
        bool made;
    } cases[] = {
        {"New", "actFileNew", 1200, false},
        {"New with the wizard", "actFileNewWithWizard", 1200, false},
        {"New with room", "actFileNew", 1 << 20, true},
        {"New with the wizard with room", "actFileNewWithWizard", 1 << 20, true},
        {"New as the New button makes it", "actFileNewGeneric", 1200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = testenv::path(QStringLiteral("Works/%1.quil").arg(QLatin1String(c.what)));
        ScriptedAnswerer answers;
        Studio s;
        // With this setting actFileNewGeneric asks the same two questions as actFileNew, so the
        // answers below serve both.
        s.w.prefs().Settings.OnNewType = 0;
        // The plain commands ask first and then open a file dialog. The wizard has a field for the
        // file name, so its answer is a function that fills in the field before accepting.
        if (QLatin1String(c.command) != QLatin1String("actFileNewWithWizard"))
            answers.then(6).then(1, file);
        else
            answers.then([&file](platform::ModalRequest& req) {
                qobject_cast<TfrmWizNewProject*>(req.dialog)->feFilename->setText(file);
                return platform::ModalAnswer{1, {}};
            });
        // A New that fails shows one message more, and that needs an answer too.
        if (!c.made)
            answers.then(1);
        auto* reward = s.w.ui.pnlArch->findChild<QLabel*>(QStringLiteral("stArchTitle"));
        // Emptied, so that a text found later was put there by this command.
        reward->clear();
        {
            FileSizeLimit disk(c.room);
            s.trigger(c.command);
        }
        ASSERT_TRUE(answers.allAnswered());
        if (c.made) {
            std::unique_ptr<TBigIniFile> doc;
            // An empty reason means that the check made when opening a work accepts the file.
            EXPECT_EQ(CheckWorkFile(S(file), doc).Why, "");
            EXPECT_EQ(s.w.work().ProjectFileName, S(file));
            continue;
        }
        // The part that did fit has to be removed again, or a file would be left that looks like a
        // work and lacks its chapter.
        EXPECT_FALSE(QFileInfo::exists(file));
        const QString told = answers.asked().back().text;
        EXPECT_TRUE(told.contains(QStringLiteral("could not be created")) && told.contains(FileSizeLimit::reason()))
            << S(told);
        EXPECT_FALSE(s.w.work().ProjectIni);
        EXPECT_TRUE(s.w.work().ProjectFileName.empty());
        EXPECT_EQ(s.w.ui.lvProject->topLevelItemCount(), 0);
        EXPECT_EQ(s.w.ui.nbProject->currentIndex(), 5);
        EXPECT_TRUE(reward->text().isEmpty()) << "no reward for a work that was not made: " << S(reward->text());
    }
}

// The first new work and the first opened work of the program's life are rewarded once each.
TEST(SaveLoad, FirstNewAndFirstOpenAreRewardedOnce)
{
    ScriptedAnswerer answers;
    Studio s;
    s.w.prefs().Settings.OnNewType = 0;
    auto* title = s.w.ui.pnlArch->findChild<QLabel*>(QStringLiteral("stArchTitle"));
    // Reads the settings file anew, so a reward counts when it has been stored and not just shown.
    const auto rewarded = [&s](const char* key) {
        return settingsOnDisk(s.w.prefs()).ReadBool("Achievements", key, false);
    };
    answers.then(6).then(1, testenv::path(QStringLiteral("Works/First.quil")));
    s.trigger("actFileNewGeneric");
    EXPECT_TRUE(rewarded("NewDocument"));
    EXPECT_EQ(title->text(), QStringLiteral("Achievement! First New File"));
    // New also shows a work in the window, but that must not pass for an opening.
    EXPECT_FALSE(rewarded("OpenDocument"));

    title->clear();
    answers.then(1, testenv::path(QStringLiteral("Works/First.quil")));
    s.trigger("actFileOpen");
    EXPECT_TRUE(rewarded("OpenDocument"));
    EXPECT_EQ(title->text(), QStringLiteral("Achievement Opened File"));

    // Cleared again: the label stays empty if opening the same work once more gives no second
    // reward.
    title->clear();
    answers.then(1, testenv::path(QStringLiteral("Works/First.quil")));
    s.trigger("actFileOpen");
    answers.then(7);
    s.trigger("actFileNewGeneric");
    EXPECT_TRUE(title->text().isEmpty()) << "each reward is given once";
    EXPECT_TRUE(answers.allAnswered());
}

// The first work opened is rewarded whichever way it was opened (here as a recent file or the
// last work at start do it), not at the first use of the Open command; the batch export's quiet
// loads are no opening of the author's.
TEST(SaveLoad, TheFirstOpenIsRewardedWhicheverWayTheWorkWasOpened)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    const std::string file = s.w.work().ProjectFileName;
    auto* title = s.w.ui.pnlArch->findChild<QLabel*>(QStringLiteral("stArchTitle"));
    const auto rewarded = [&s] {
        return settingsOnDisk(s.w.prefs()).ReadBool("Achievements", "OpenDocument", false);
    };
    // The New above may have put its own reward here.
    title->clear();
    // The flag belongs to the window and lasts until it is reset, so it is taken back right after
    // the one load it is meant for.
    s.w.QuietLoad = true;
    ASSERT_TRUE(s.projects().LoadProject(file));
    s.w.QuietLoad = false;
    EXPECT_FALSE(rewarded());

    ASSERT_TRUE(s.projects().LoadProject(file));
    EXPECT_TRUE(rewarded());
    EXPECT_EQ(title->text(), QStringLiteral("Achievement Opened File"));

    title->clear();
    // The reward was given by the direct load above, so the first use of the Open command must not
    // bring it again.
    answers.then(1, Q(file));
    s.trigger("actFileOpen");
    EXPECT_EQ(s.w.work().ProjectFileName, file);
    EXPECT_TRUE(title->text().isEmpty()) << "shown at the first opening only";
    EXPECT_TRUE(answers.allAnswered());
}

TEST(SaveLoad, LoadFillsTheWindowFromTheDocument)
{
    // The work is opened from a copy, because a load writes an entry into the file's log and would
    // change the fixture.
    const QString file = testenv::writeFile(QStringLiteral("Works/Odd.quil"),
                                            testenv::readFile(testenv::fixture(QStringLiteral("projects/OddCases.quil"))));
    ScriptedAnswerer answers;
    Studio s;
    answers.then(1, file);
    s.trigger("actFileOpen");

    ASSERT_EQ(s.w.work().ProjectFileName, S(file));
    EXPECT_FALSE(s.w.LoadSaveBusy);
    EXPECT_FALSE(s.w.TimersPaused);
    EXPECT_FALSE(s.w.work().IsModified());
    EXPECT_EQ(s.projects().progressForm(), nullptr);
    // The load does not show the remembered chapter itself. It notes the row and starts the timer,
    // whose tick displays it; further down the tick is called by hand.
    EXPECT_EQ(s.w.PendingChapterIndex, 1);
    EXPECT_TRUE(s.w.tmrSelector->isActive());
    EXPECT_EQ(s.w.work().ProjectGoalValue, 50000);
    EXPECT_EQ(s.w.work().ProjectGUID, "{5A1E0000-0000-0000-0000-000000000001}");
    EXPECT_TRUE(QFile::exists(testenv::path(QStringLiteral("Backups/Odd - OnOpenFile - 10032025 - 0930.zip"))))
        << "the first work opened is zipped into the settings' backup folder";

    QTreeWidget& chapters = *s.w.ui.lvProject;
    ASSERT_EQ(chapters.topLevelItemCount(), 2) << "the empty entry of the chapter list gives no row";
    EXPECT_EQ(chapters.topLevelItem(0)->text(0), QStringLiteral("Opening"));
    // Column 3 is the word count. The chapter reads The first line. Second line here. and so has
    // six words; the [B] marks around first do not count.
    EXPECT_EQ(chapters.topLevelItem(0)->text(3), QStringLiteral("6"));
    EXPECT_EQ(chapters.topLevelItem(1)->text(0), QStringLiteral("Chapter 2"));
    // The store ends the last line with a line break, while the editor further down shows the same
    // text without it.
    EXPECT_EQ(s.w.work().Chapters->GetChapterText("{C0000000-0000-0000-0000-000000000003}"), "Three words here\r\n");
    EXPECT_EQ(s.w.work().Chapters->GetChapterFace("{C0000000-0000-0000-0000-000000000003}"), "Georgia");
    EXPECT_EQ(s.w.work().Chapters->GetChapterColor("{C0000000-0000-0000-0000-000000000001}"), clRed);
    // The six words of the first chapter alone. With the three of the second it would be nine.
    EXPECT_EQ(s.w.work().SessionStartCount, 6) << "the excluded chapter with its state picture does not count";

    ASSERT_EQ(s.w.ui.lvOrganizations->topLevelItemCount(), 2);
    EXPECT_EQ(s.w.ui.lvPlan->topLevelItem(0)->text(3), QStringLiteral("Opening"));
    EXPECT_EQ(s.w.ui.lvDocu->topLevelItem(0)->text(0), QStringLiteral("Untitled"));
    EXPECT_EQ(s.w.ui.lvFavs->topLevelItem(0)->text(0), QStringLiteral("Opening"));
    ASSERT_EQ(s.w.ui.lvToDo->topLevelItemCount(), 3);
    EXPECT_EQ(s.w.ui.lvToDo->topLevelItem(1)->text(0), QStringLiteral("Untitled"));
    EXPECT_EQ(s.w.ui.lvToDo->topLevelItem(0)->checkState(0), Qt::Checked);

    // The delayed display shows the remembered chapter.
    s.projects().tmrSelectorTimer();
    EXPECT_EQ(s.w.CurrentChapterIndex, 1);
    EXPECT_EQ(s.w.ui.rtfEditor->Text(), "Three words here");

    const TStrings audit = list(s.reread(), "AuditLog");
    ASSERT_FALSE(audit.empty());
    EXPECT_NE(audit[0].find("|Loaded|"), std::string::npos);

    // The organisation without a display name survives the next save.
    s.trigger("actFileSave");
    EXPECT_EQ(list(s.reread(), "OrganizationList"),
              (TStrings{"{0A000000-0000-0000-0000-000000000001}", "{0A000000-0000-0000-0000-000000000002}"}));
    // The gap in the chapter list is closed by the save: the two real chapters follow each other
    // directly.
    EXPECT_EQ(list(s.reread(), "ChapterList"),
              (TStrings{"{C0000000-0000-0000-0000-000000000001}", "{C0000000-0000-0000-0000-000000000003}"}));
    EXPECT_EQ(s.reread().ReadString("{C0000000-0000-0000-0000-000000000003}", "Flag", ""), "3");
    EXPECT_TRUE(answers.allAnswered());
}

// The window opens a work with the open that works without one: both give the work the same lists,
// chapter records, texts, properties and settled values, and the window shows the work's lists.
TEST(SaveLoad, TheWindowOpensAWorkAsTheOpenWithoutAWindowDoes)
{
    const QString file = testenv::writeFile(QStringLiteral("Works/Odd.quil"),
                                            testenv::readFile(testenv::fixture(QStringLiteral("projects/OddCases.quil"))));
    ScriptedAnswerer answers;
    Studio s;
    // A copy of the settings, so that whatever the open without a window does to them stays out of
    // the window's own.
    TSettings settings = s.w.prefs().Settings;
    TOpenWork plain;
    std::string why;
    // Runs before the load of the window, which adds an entry to the file, so the plain open reads
    // the file as it was written.
    ASSERT_TRUE(OpenWorkFile(plain, settings, S(file), &why)) << why;
    ASSERT_TRUE(s.projects().LoadProject(S(file)));
    const TOpenWork& shown = s.w.work();

    // Goes through the kinds of list by number and not by name, so a new kind is compared as soon
    // as it is counted.
    for (int i = 0; i < kRecordListCount; ++i) {
        const auto list = static_cast<TRecordList>(i);
        EXPECT_EQ(shown.List(list), plain.List(list)) << kRecordLists[i]->Section;
        // The second half of the comparison: the first shows that both works hold the same list,
        // this one that the rows in the window match it.
        EXPECT_EQ(s.w.listViews()[list].Shown(), shown.List(list)) << kRecordLists[i]->Section;
    }
    EXPECT_EQ(shown.List(TRecordList::Chapters).size(), 2u) << "the empty entry names no chapter";
    const TChapterRows rows = shown.ChapterRows();
    const TChapterRows plainRows = plain.ChapterRows();
    // Stops here if the counts differ, since the loop uses one index for both.
    ASSERT_EQ(rows.size(), plainRows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Title, plainRows[i].Title) << i;
        EXPECT_EQ(rows[i].Flag, plainRows[i].Flag) << i;
        EXPECT_EQ(rows[i].StateIndex, plainRows[i].StateIndex) << i;
        EXPECT_EQ(rows[i].GoalState, plainRows[i].GoalState) << i;
        EXPECT_EQ(shown.Chapters->GetChapterText(rows[i].GUID), plain.Chapters->GetChapterText(rows[i].GUID)) << i;
        EXPECT_EQ(shown.Chapters->GetChapterFace(rows[i].GUID), plain.Chapters->GetChapterFace(rows[i].GUID)) << i;
    }
    EXPECT_EQ(shown.ProjectGUID, plain.ProjectGUID);
    EXPECT_EQ(shown.ProjectProperties->Title, plain.ProjectProperties->Title);
    EXPECT_EQ(shown.ProjectGoalValue, plain.ProjectGoalValue);
    EXPECT_EQ(shown.LastSearch, plain.LastSearch);
    EXPECT_EQ(shown.ProjectBackupDir, plain.ProjectBackupDir);
    EXPECT_EQ(shown.ProjectExportDir, plain.ProjectExportDir);
    EXPECT_EQ(shown.ProjectFolder, plain.ProjectFolder);
}

TEST(SaveLoad, ListsWhoseCountIsDamagedOpenWithTheirRealRowsOnly)
{
    // A count of a million with one entry took minutes and showed a million empty rows.
    const QString file = testenv::writeFile(QStringLiteral("Works/Counted.quil"),
                                            "[ChapterList]\r\nCount=1\r\n1={C1}\r\n"
                                            "[CharacterList]\r\nCount=1000000\r\n1={CA1}\r\n"
                                            "[ItemsList]\r\nCount=4\r\n1=\r\n3={IT1}\r\n"
                                            "[Documents]\r\nCount=3\r\n2={DO1}\r\n"
                                            "[ToDo]\r\nCount=1000000\r\nItemTitle0=Plot\r\nItemTitle2=Names\r\n"
                                            "[{C1}]\r\nTitle=One\r\n[{CA1}]\r\nDisplayName=Ada\r\n"
                                            "[{IT1}]\r\nDisplayName=Lamp\r\n[{DO1}]\r\nTitle=Notes\r\n");
    ScriptedAnswerer answers;
    // The load shows one message about the damage, which this closes. It has to be ready before
    // the load, as the message comes up during it.
    answers.then(1);
    Studio s;
    ASSERT_TRUE(s.projects().LoadProject(S(file)));
    // The open says which lists claimed more than they hold.
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Damaged File"));
    for (const char* said : {"\"CharacterList\" counts 1000000 entries but holds 1", "\"ToDo\" counts 1000000 entries but holds 3"})
        EXPECT_TRUE(answers.asked()[0].text.contains(QLatin1String(said))) << answers.asked()[0].text.toStdString();
    ASSERT_EQ(s.w.ui.lvCharacters->topLevelItemCount(), 1);
    EXPECT_EQ(s.w.ui.lvCharacters->topLevelItem(0)->text(1), QStringLiteral("Ada"));
    // ItemsList counts 4, with entry 1 empty and entry 3 filled. The empty and the missing ones
    // give no row.
    ASSERT_EQ(s.w.ui.lvItems->topLevelItemCount(), 1);
    EXPECT_EQ(s.w.ui.lvItems->topLevelItem(0)->text(1), QStringLiteral("Lamp"));
    // The single document stands under number 2, after a missing entry 1, so reading must not stop
    // at the first gap.
    ASSERT_EQ(s.w.ui.lvDocu->topLevelItemCount(), 1);
    EXPECT_EQ(s.w.ui.lvDocu->topLevelItem(0)->text(0), QStringLiteral("Notes"));
    ASSERT_EQ(s.w.ui.lvToDo->topLevelItemCount(), 3) << "up to the last item; a gap keeps its row";
    EXPECT_EQ(s.w.ui.lvToDo->topLevelItem(1)->text(0), QStringLiteral("Untitled"));

    s.trigger("actFileSave");
    EXPECT_EQ(list(s.reread(), "CharacterList"), TStrings{"{CA1}"}) << "the save writes the true count";
}

TEST(SaveLoad, AWorkWithoutLayoutOpensAndSavesWithTheDefaultLayout)
{
    const QString file = testenv::writeFile(QStringLiteral("Works/Bare.quil"),
                                            "[ChapterList]\r\nCount=1\r\n1={B}\r\n[{B}]\r\nTitle=Bare\r\n");
    ScriptedAnswerer answers;
    Studio s;
    ASSERT_TRUE(s.projects().LoadProject(S(file)));
    // -1 stands for no remembered chapter, as the file has no [Project] section to name one.
    EXPECT_EQ(s.w.PendingChapterIndex, -1);
    EXPECT_EQ(s.w.ui.lvProject->columnWidth(0), 180);
    EXPECT_EQ(s.w.ui.lvProject->columnWidth(1), 95);

    s.trigger("actFileSave");
    const TBigIniFile doc = s.reread();
    // The values the save has to write for a work that brought none. The two column widths are the
    // ones seen in the window above.
    const std::pair<const char*, const char*> layout[] = {
        {"CurrentChapter", "-1"}, {"Column01", "180"},   {"Column02", "95"},         {"PanelWidth", "275"},
        {"PlanHeight", "220"},    {"NotesHeight", "220"}, {"pcChapterReport", "561"}, {"WordGoal", "0"}};
    for (const auto& [key, value] : layout)
        EXPECT_EQ(doc.ReadString("Project", key, ""), value) << key;
}

TEST(SaveLoad, ReopeningTheOpenWorkByItsOwnFileNameOpensIt)
{
    const QString file = testenv::writeFile(QStringLiteral("Works/Again.quil"),
                                            "[ChapterList]\r\nCount=1\r\n1={B}\r\n[{B}]\r\nTitle=Again\r\n");
    ScriptedAnswerer answers;
    Studio s;
    ASSERT_TRUE(s.projects().LoadProject(S(file)));
    // The argument is the name held by the open work itself, which is emptied when that work is
    // closed. The load has to hold on to the name before it closes anything.
    ASSERT_TRUE(s.projects().LoadProject(s.w.work().ProjectFileName));
    EXPECT_EQ(s.w.work().ProjectFileName, S(file));
    ASSERT_EQ(s.w.ui.lvProject->topLevelItemCount(), 1);
    EXPECT_EQ(s.w.ui.lvProject->topLevelItem(0)->text(0), QStringLiteral("Again"));
}

TEST(SaveLoad, QuietLoadShowsNoProgressWindowAsksNothingAndLeavesTheTagCloud)
{
    const QString series = testenv::writeFile(QStringLiteral("Works/Saga.qlSeries"), "[Properties]\r\nTitle=Saga\r\n");
    const QString file = testenv::writeFile(QStringLiteral("Works/Quiet.quil"),
                                            "[Project]\r\nSeriesDoc=" + series.toUtf8() +
                                                "\r\n[Properties]\r\nTags=storm\r\n[ChapterList]\r\nCount=1\r\n1={Q}\r\n"
                                                "[{Q}]\r\nTitle=Only\r\nTags=harbour\r\n");
    for (bool quiet : {true, false}) {
        ScriptedAnswerer answers; // no window but the series question of a load that is not quiet
        // The work names a series that exists, so a normal load asks about it; 7 declines. In the
        // quiet case no answer is prepared, because no question may come.
        if (!quiet)
            answers.then(7);
        Studio s;
        s.w.prefs().Settings.GatherTags = true;
        s.w.QuietLoad = quiet;
        bool progressShown = false;
        QTimer probe;
        // The progress window is gone when LoadProject returns, so it has to be caught during the
        // load. A timer of 0 ms fires whenever the load lets events through and notes whether the
        // window is visible.
        QObject::connect(&probe, &QTimer::timeout, [&] {
            if (TfrmProgForm* f = s.projects().progressForm())
                progressShown = progressShown || f->isVisible();
        });
        probe.start(0);
        ASSERT_TRUE(s.projects().LoadProject(S(file)));
        probe.stop();
        EXPECT_EQ(progressShown, !quiet) << "quiet " << quiet;
        EXPECT_EQ(s.w.ui.lvProject->topLevelItemCount(), 1);
        EXPECT_EQ(answers.asked().size(), quiet ? 0u : 1u);
        EXPECT_TRUE(answers.allAnswered());
        TStrings cloud;
        settingsOnDisk(s.w.prefs()).ReadNumberedList("GlobalTagCloud", cloud);
        // The tags of the work and of its chapter are gathered in capitals and in order of the
        // alphabet: storm and harbour give HARBOUR, STORM. The quiet load adds none.
        EXPECT_EQ(cloud, quiet ? TStrings{} : (TStrings{"HARBOUR", "STORM"})) << "quiet " << quiet;
        // Checked in both cases: a quiet load still updates the caption and the hint that follows
        // it.
        EXPECT_EQ(s.w.mainStatus().sysTray().hint(), QStringLiteral("Quillaro :: Quiet.quil")) << "the window caption";
    }
}

TEST(SaveLoad, OpeningAndSavingReadTheClicheMenuAfreshFromTheSettings)
{
    ScriptedAnswerer answers;
    Studio s;
    // Written by another running copy of the program.
    const auto writeCliches = [&s](const TStrings& lines) {
        // A second document on the same settings file, so the change goes past the one the window
        // holds in memory.
        TBigIniFile other(s.w.prefs().Paths.SettingsFileName);
        other.WriteNumberedList("Cliche", lines);
        ASSERT_TRUE(other.UpdateFile());
    };
    // The captions of the menu as it stands. A caption is the part of an entry before the first
    // bar: dark and stormy|gloomy gives dark and stormy.
    const auto menuCaptions = [&s] {
        QStringList captions;
        for (QAction* a : s.w.findChild<QMenu*>(QStringLiteral("mnuUserDefinedSearchOnly"))->actions())
            captions << a->text();
        return captions;
    };
    // Another copy of the program changed the list after this one started.
    writeCliches({"dark and stormy|gloomy||||"});
    const QString file = testenv::writeFile(QStringLiteral("Works/Cliches.quil"),
                                            "[ChapterList]\r\nCount=1\r\n1={C}\r\n[{C}]\r\nTitle=One\r\n");
    ASSERT_TRUE(s.projects().LoadProject(S(file)));
    EXPECT_EQ(menuCaptions(), QStringList{QStringLiteral("dark and stormy")});

    // Changed once more behind the window's back, so the second caption can just come from a new
    // read at the save.
    writeCliches({"dark and stormy|gloomy||||", "cool as ice|calm||||"});
    s.w.work().SetModified(true);
    s.trigger("actFileSave");
    EXPECT_EQ(menuCaptions(), (QStringList{QStringLiteral("dark and stormy"), QStringLiteral("cool as ice")}));
}

TEST(SaveLoad, NewGivesTheTrayIconTheWindowCaptionAsItsHint)
{
    ScriptedAnswerer answers;
    Studio s;
    // A caption from an earlier work. If New took the hint before it set the caption, the hint
    // would still name Harbour.
    s.w.setWindowTitle(QStringLiteral("Quillaro :: Harbour.quil"));
    s.newWork(answers, QStringLiteral("Works/Fresh.quil"));
    EXPECT_EQ(s.w.windowTitle(), QStringLiteral("Quillaro :: - (Fresh.quil)")) << "the caption names the new work";
    EXPECT_EQ(s.w.mainStatus().sysTray().hint(), s.w.windowTitle());
    // The hint is a copy made at New, not a link to the caption, so a later change of the caption
    // alone leaves it as it was.
    s.w.setWindowTitle(QStringLiteral("Quillaro :: Other.quil"));
    EXPECT_EQ(s.w.mainStatus().sysTray().hint(), QStringLiteral("Quillaro :: - (Fresh.quil)")) << "taken at the New";
}

TEST(SaveLoad, AutoTidyOfTheAuditLogStartsAbove250Lines)
{
    // The two sides of the limit: 250 lines stay, 251 are tidied.
    for (int lines : {250, 251}) {
        QByteArray text = "[Project]\r\nCurrentChapter=-1\r\n[AuditLog]\r\nCount=" + QByteArray::number(lines) + "\r\n";
        // The entries count from 1, as in the numbered lists, so Count matches the last number and
        // the file does not pass for damaged.
        for (int i = 1; i <= lines; ++i)
            text += QByteArray::number(i) + "=09/03/2025 10:00:00|Saved|x.quil|Ann||||\r\n";
        const QString file = testenv::writeFile(QStringLiteral("Works/Log%1.quil").arg(lines), text);
        ScriptedAnswerer answers;
        Studio s;
        s.w.action(QStringLiteral("actSettingsAutoTrimAndTidy"))->setChecked(true);
        ASSERT_TRUE(s.projects().LoadProject(S(file)));
        const TStrings audit = list(s.reread(), "AuditLog");
        const bool tidied = lines == 251;
        // Under 250 lines remain exactly when the log was tidied. The untouched log cannot be
        // shorter than the 250 it started with.
        EXPECT_EQ(audit.size() < 250u, tidied) << lines << " lines, now " << audit.size();
        EXPECT_EQ(s.w.mainStatus().panelText(TMainStatus::PanelFile).startsWith(
                      QStringLiteral("File Loaded, Audit Log Auto Tidied! (")),
                  tidied);
    }
}

TEST(SaveLoad, ADamagedOrForeignFileIsRefusedWithNothingChangedOnDisk)
{
    const QByteArray work = testenv::readFile(testenv::fixture(QStringLiteral("projects/OddCases.quil")));
    // Each case is a file the open has to refuse. Those made from the fixture are cut just before
    // the text searched for, at a different depth each time. The binary one gives its lengths
    // explicitly, because its second part begins with a zero byte, where a plain string would end.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"binary", QByteArray("[Project]\r\nCurrentChapter=0\r\n", 28) + QByteArray("\x00\x01\x02PK\x03\x04", 8)},
        {"truncated", work.left(work.indexOf("3={C0000000-0000-0000-0000-000000000003}"))},
        {"cut after its chapter list", work.left(work.indexOf("[{C0000000-0000-0000-0000-000000000001}]"))},
        {"cut inside a chapter's text", work.left(work.indexOf("2=Second line here."))},
        {"foreign", "[Options]\r\nAutoSave=1\r\n[Default]\r\nAuthor=Ann\r\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        ScriptedAnswerer answers;
        Studio s;
        answers.then(6).then(1, testenv::path(QStringLiteral("Works/Current.quil")));
        s.trigger("actFileNew");
        // Saved once, so that the open work has nothing unsaved that the attempt to open another
        // could write out.
        s.trigger("actFileSave");
        const std::string current = s.w.work().ProjectFileName;
        const QString file = testenv::writeFile(QStringLiteral("Works/Bad.quil"), c.bytes);
        // Taken after the bad file was written, so the comparison covers that file as well as the
        // open work.
        const auto before = snapshot();

        // The first answer picks the bad file, the second closes the message that refuses it.
        answers.then(1, file).then(1);
        s.trigger("actFileOpen");

        EXPECT_EQ(snapshot(), before) << c.what;
        // The check of the file has to come before the open work is closed, or a refusal would
        // leave the author without any work.
        EXPECT_EQ(s.w.work().ProjectFileName, current) << c.what << ": the open work stays open";
        EXPECT_FALSE(s.w.LoadSaveBusy) << c.what;
        ASSERT_TRUE(answers.allAnswered()) << c.what;
        EXPECT_TRUE(answers.asked().back().text.contains(file)) << c.what;
    }
}

TEST(SaveLoad, AutoSaveSavesOnlyAModifiedWork)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    s.w.action(QStringLiteral("actSettingsAutoSave"))->setChecked(true);

    // Called directly instead of waiting for the timer. New has left the work unmodified, so this
    // first tick must report that and save nothing.
    s.projects().tmrAutoSaveTimer();
    EXPECT_TRUE(s.w.mainStatus().panelText(TMainStatus::PanelMessage).endsWith(QStringLiteral(" - Not Modified (Novel.quil)")));

    s.w.ui.rtfEditor->SetText("Typed since the last save.");
    s.w.work().SetModified(true);
    s.projects().tmrAutoSaveTimer();
    EXPECT_FALSE(s.w.work().IsModified());
    EXPECT_TRUE(s.w.mainStatus().panelText(TMainStatus::PanelMessage).endsWith(QStringLiteral(" - Auto Saved (Novel.quil)")));
    TStrings content;
    // Read from the file again: the auto save has to take the text out of the editor first, as the
    // Save command does.
    s.reread().ReadNumberedList(S(s.w.ui.lvProject->topLevelItem(0)->text(2)) + "_Content", content);
    EXPECT_EQ(content, TStrings{"Typed since the last save."});
}

TEST(SaveLoad, TheChapterSwitchCommitsTheShownChapter)
{
    const QString file = testenv::writeFile(QStringLiteral("Works/Odd.quil"),
                                            testenv::readFile(testenv::fixture(QStringLiteral("projects/OddCases.quil"))));
    ScriptedAnswerer answers;
    Studio s;
    ASSERT_TRUE(s.projects().LoadProject(S(file)));
    s.projects().tmrSelectorTimer();
    ASSERT_EQ(s.w.CurrentChapterIndex, 1);

    // The test does not set the modified flag itself; the text has to be committed by the switch
    // all the same.
    s.w.ui.rtfEditor->SetText("Rewritten in four words");
    QTreeWidget& chapters = *s.w.ui.lvProject;
    // The list already points at the new row when the click is handled, as with a real click. The
    // text must still go to the chapter shown until then, row 1, and not to the row now current.
    chapters.setCurrentItem(chapters.topLevelItem(0));
    s.projects().lvProjectClick();

    const std::string third = "{C0000000-0000-0000-0000-000000000003}";
    // The edited text has to arrive in three places: the document in memory here, the chapter
    // store next, and the file on disk at the end. Without the last, a crash before the next save
    // would lose it.
    EXPECT_EQ(s.w.work().ProjectIni->ReadString(third + "_Content", "1", ""), "Rewritten in four words");
    EXPECT_EQ(s.w.work().Chapters->GetChapterText(third), "Rewritten in four words\r\n");
    EXPECT_EQ(chapters.topLevelItem(1)->text(3), QStringLiteral("4"));
    EXPECT_EQ(s.w.CurrentChapterIndex, 0);
    EXPECT_EQ(s.w.ui.rtfEditor->Text(), "The [B]first[/B] line.\nSecond line here.");
    EXPECT_EQ(s.reread().ReadString(third + "_Content", "1", ""), "Rewritten in four words") << "written to disk";
}

// The author clicks a chapter right after opening, before the remembered one is shown.
TEST(SaveLoad, AChapterShownBeforeTheDelayedDisplayKeepsItsEdits)
{
    const QString file = testenv::writeFile(QStringLiteral("Works/Odd.quil"),
                                            testenv::readFile(testenv::fixture(QStringLiteral("projects/OddCases.quil"))));
    ScriptedAnswerer answers;
    Studio s;
    ASSERT_TRUE(s.projects().LoadProject(S(file)));
    // The display of the remembered chapter, row 1, is still due, which is the situation the click
    // below has to deal with.
    ASSERT_TRUE(s.w.tmrSelector->isActive());
    QTreeWidget& chapters = *s.w.ui.lvProject;
    chapters.setCurrentItem(chapters.topLevelItem(0));
    s.projects().lvProjectClick();
    EXPECT_FALSE(s.w.tmrSelector->isActive()) << "the delayed display is dropped";
    // The row to be shown is forgotten along with the timer, so a late tick finds nothing to
    // display.
    EXPECT_EQ(s.w.PendingChapterIndex, -1);

    s.w.ui.rtfEditor->SetText("Typed at once");
    // The regular refresh also looks at which chapter is shown, so it is run here to see that it
    // does not bring the remembered one back.
    s.w.tmrUpdateControlsTimer();
    EXPECT_EQ(s.w.CurrentChapterIndex, 0) << "the refresh keeps the shown chapter";
    s.projects().tmrSelectorTimer(); // came due anyway: shows nothing over the author's chapter
    EXPECT_EQ(s.w.CurrentChapterIndex, 0);
    EXPECT_EQ(s.w.ui.rtfEditor->Text(), "Typed at once");

    s.trigger("actFileSave");
    // The save must file the text under the chapter clicked, whose identity ends in 1, and not
    // under the remembered one.
    EXPECT_EQ(s.reread().ReadString("{C0000000-0000-0000-0000-000000000001}_Content", "1", ""), "Typed at once");
    EXPECT_TRUE(answers.allAnswered());
}

TEST(SaveLoad, FileCommandsWaitWhileALoadFillsTheWindow)
{
    const QString file = testenv::writeFile(QStringLiteral("Works/Odd.quil"),
                                            testenv::readFile(testenv::fixture(QStringLiteral("projects/OddCases.quil"))));
    ScriptedAnswerer answers; // a command that ran would ask for a file or a name
    Studio s;
    // Opens a work by hand, without a load, so that the refresh below finds one and the commands
    // have something to act on. Commands that were off for lack of a work would prove nothing.
    s.w.work().ProjectIni = std::make_unique<TBigIniFile>(S(file));
    s.w.work().ProjectFileName = S(file);
    s.w.tmrUpdateControlsTimer();
    int attempts = 0;
    QTimer meddler;
    // A timer of 0 ms gets its turn whenever the load processes events. That is the moment at
    // which an impatient author could reach the menu.
    QObject::connect(&meddler, &QTimer::timeout, [&] {
        // Ticks outside the load are ignored: the commands may run there.
        if (!s.w.LoadSaveBusy)
            return;
        ++attempts;
        for (const char* name : {"actFileSave", "actFileSaveAs", "actFileSaveAsTemplate", "actFileOpen", "actFileNew"})
            s.w.action(QLatin1String(name))->trigger();
    });
    meddler.start(0);
    ASSERT_TRUE(s.projects().LoadProject(S(file)));
    meddler.stop();
    // If the load had let no event through, no command would have been tried and the checks below
    // would be empty.
    ASSERT_GT(attempts, 0);
    EXPECT_EQ(list(s.reread(), "OrganizationList").size(), 2u) << "no save wrote half-filled lists";
    // The writes after the load list the chapters the window shows: the list's gap names none.
    EXPECT_EQ(list(s.reread(), "ChapterList"),
              (TStrings{"{C0000000-0000-0000-0000-000000000001}", "{C0000000-0000-0000-0000-000000000003}"}));
    EXPECT_EQ(s.w.ui.lvProject->topLevelItemCount(), 2);
    EXPECT_TRUE(answers.asked().empty());
}

TEST(SaveLoad, SavingAndOpeningPutTheWorkFirstInTheRecentFiles)
{
    ScriptedAnswerer answers;
    Studio s;
    const std::string settings = s.w.prefs().Paths.SettingsFileName;
    // Opens the settings file anew at each call, so the list compared is the stored one.
    auto recent = [&settings] {
        TStrings l;
        TBigIniFile(settings).ReadNumberedList("FileMRU", l);
        return l;
    };
    // A full list of 36 works that exist.
    TStrings older;
    for (int i = 0; i < 36; ++i)
        older.push_back(S(testenv::writeFile(QStringLiteral("Old/W%1.quil").arg(i), "[Project]\r\nWordGoal=0\r\n")));
    {
        // Written through the session, as the program's other commands write.
        TBigIniFile& ini = s.w.prefs().SettingsIni();
        ini.WriteNumberedList("FileMRU", older);
        ini.UpdateFile();
    }

    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    s.trigger("actFileSave");
    TStrings after = recent();
    // 36 older works and the new one make 37 entries, which is over the limit, and the list is cut
    // back.
    ASSERT_EQ(after.size(), 35u) << "the 37th entry cuts the list to 35";
    EXPECT_EQ(after.front(), s.w.work().ProjectFileName);
    // The order of the older entries is kept; the first of them moves down by one place.
    EXPECT_EQ(after[1], older[0]);

    // Taken from the middle. The list now holds the new work and older[0] to older[33], so this
    // one is in it, at position 21, and has to be moved and not added.
    const std::string other = older[20];
    ASSERT_TRUE(s.projects().LoadProject(other));
    after = recent();
    // Moving an entry leaves the length alone; had the work been added a second time, there would
    // be 36.
    ASSERT_EQ(after.size(), 35u);
    EXPECT_EQ(after[0], other) << "the opened work moves to the top";
    EXPECT_EQ(after[1], p(QStringLiteral("Works/Novel.quil")));
    // The old place of the entry has to be cleared, or the work would appear twice.
    EXPECT_EQ(std::count(after.begin(), after.end(), other), 1);
}
