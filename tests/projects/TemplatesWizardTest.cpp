// New from a template, the template chooser and the new-project wizard, headless.
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "chapters/ChapterEditor.h"
#include "harness/SettingsOnDisk.h"
#include "harness/FileSizeLimit.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "work/ProjectProperties.h"
#include "projects/ProjectsFront.h"
#include "projects/uDLGTemplate.h"
#include "projects/uWizNewProject.h"
#include "ProjectsTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Returns the row texts in display order, so comparing with a list checks the sorting as well as
// the content.
QStringList captions(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// ReadNumberedList fills a list passed by reference; the wrapper turns that into a return value
// that fits inside an EXPECT_EQ.
TStrings numbered(const TBigIniFile& doc, const std::string& section)
{
    TStrings items;
    doc.ReadNumberedList(section, items);
    return items;
}

// Built from the platform clock and short date format rather than a literal, so the expected text
// follows whatever date and format the program is given.
std::string today() { return platform::shortDateFormat().toText(platform::clock().today()); }

// A studio that does not open the properties dialog after a New.
struct NewWorkStudio : Studio {
    // With the preference off, a New raises no properties dialog, and the scripted replies need no
    // extra entry for it.
    NewWorkStudio()
    {
        w.prefs().Settings.OnNewShowProperties = false;
        // QFile::copy does not create missing folders, so the templates folder has to exist before
        // makeTemplate copies into it.
        QDir().mkpath(Q(w.prefs().Paths.TemplatesDir));
    }
    // Joins by plain concatenation, which relies on TemplatesDir ending in a separator.
    QString templateFile(const char* name) const { return Q(w.prefs().Paths.TemplatesDir) + QLatin1String(name); }
};

// Gives a scripted reply typed access to the dialog being shown. It uses EXPECT because
// googletest's ASSERT macros need a function returning void; a window of another type is reported
// by name and gives null.
template <typename D>
D* dialogOf(platform::ModalRequest& req)
{
    auto* d = qobject_cast<D*>(req.dialog);
    EXPECT_NE(d, nullptr) << req.name.toStdString();
    return d;
}

// A saved work whose chapter has a history, and a template copied from it.
std::string makeTemplate(NewWorkStudio& s, ScriptedAnswerer& answers)
{
    s.newWork(answers, QStringLiteral("Works/Source.quil"));
    // Column 2 of a chapter row holds its GUID, which is also the name of the chapter's section in
    // the work file. The copy keeps it, so callers can use the returned value to find the chapter
    // in works made from the template.
    const std::string guid = S(s.w.ui.lvProject->topLevelItem(0)->text(2));
    s.w.ui.rtfEditor->SetText("Chapter text of the template.");
    // These values differ from what a fresh work gets, so a reset can be told from a value that
    // was left alone: the export count is 7 here and has to be 0 later.
    TBigIniFile& doc = *s.w.work().ProjectIni;
    doc.WriteString(guid, "DateCreated", "02/02/2001");
    doc.WriteString(guid, "DateLastExported", "03/03/2003");
    doc.WriteInteger(guid, "ExportCount", 7);
    doc.WriteString("Properties", "Title", "Old Title");
    doc.WriteString("Properties", "Category", "Horror");
    // The template is copied from disk, so the editor text and the edited keys must be saved
    // first.
    s.projects().SaveProject(s.w.work().ProjectFileName);
    const std::string target = S(s.templateFile("Novel.quilDOT"));
    EXPECT_TRUE(QFile::copy(Q(s.w.work().ProjectFileName), Q(target)));
    return guid;
}

} // namespace

TEST(TemplateChooser, ListsOnlyTemplatesByNameAndEnablesOkWithASelection)
{
    const QString dir = testenv::path(QStringLiteral("tpl/"));
    // Two of the five names carry the template extension, in different case, and both must be
    // listed. The text file, the work and the template in the subfolder must be left out.
    for (const char* f : {"tpl/Novel.quilDOT", "tpl/short.QUILDOT", "tpl/notes.txt", "tpl/work.quil",
                          "tpl/sub/deep.quilDOT"})
        testenv::writeFile(QLatin1String(f), "[Properties]\r\n");
    TfrmDLGTemplate dlg(nullptr, S(dir));
    EXPECT_EQ(captions(dlg.lvTemplates), (QStringList{"Novel", "short"}));
    EXPECT_FALSE(dlg.btnOK->isEnabled());
    dlg.lvTemplates->item(1)->setSelected(true);
    // The button state is refreshed by the timer's handler. The test calls it directly instead of
    // waiting for the timer to fire.
    dlg.tmrUpdateTimer();
    EXPECT_TRUE(dlg.btnOK->isEnabled());
    // The row shows the bare name, but the selection gives the full path, with the extension in
    // the case the file has on disk.
    EXPECT_EQ(dlg.selectedTemplate(), S(dir + QStringLiteral("short.QUILDOT")));
}

TEST(TemplateChooser, MissingFolderGivesAnEmptyList)
{
    TfrmDLGTemplate dlg(nullptr, S(testenv::path(QStringLiteral("nowhere/"))));
    EXPECT_EQ(dlg.lvTemplates->count(), 0);
    EXPECT_FALSE(dlg.btnOK->isEnabled());
}

TEST(TemplateChooser, AddCopiesTheFileAndShowsItWithItsExtension)
{
    const QString dir = testenv::path(QStringLiteral("tpl/"));
    QDir().mkpath(dir);
    const QString outside = testenv::writeFile(QStringLiteral("elsewhere/Saga.quilDOT"), "[Properties]\r\nTitle=Saga\r\n");
    TfrmDLGTemplate dlg(nullptr, S(dir));
    ScriptedAnswerer answers;
    // The reply stands for the file dialog: 1 confirms it and the second argument is the chosen
    // file.
    answers.then(1, outside);
    dlg.btnAddToTemplatesClick();
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Add existing file to templates"));
    // A row added in this session keeps its extension, unlike the rows listed when the dialog
    // opens, which show the name alone.
    EXPECT_EQ(captions(dlg.lvTemplates), (QStringList{"Saga.quilDOT"}));
    EXPECT_EQ(testenv::readFile(dir + QStringLiteral("Saga.quilDOT")), testenv::readFile(outside));

    // Another file of that name replaces the template only on Yes, and is listed once.
    const QString other = testenv::writeFile(QStringLiteral("other/Saga.quilDOT"), "[Properties]\r\nTitle=Other\r\n");
    // Two replies are needed now: the chosen file, then 7 for No to the replacement question. In
    // these scripts 6 is Yes.
    answers.then(1, other).then(7);
    dlg.btnAddToTemplatesClick();
    EXPECT_EQ(testenv::readFile(dir + QStringLiteral("Saga.quilDOT")), testenv::readFile(outside));
    answers.then(1, other).then(6);
    dlg.btnAddToTemplatesClick();
    EXPECT_EQ(testenv::readFile(dir + QStringLiteral("Saga.quilDOT")), testenv::readFile(other));
    EXPECT_EQ(captions(dlg.lvTemplates), (QStringList{"Saga.quilDOT"}));
    // The template itself chosen again: nothing to copy, nothing asked.
    const std::size_t asked = answers.asked().size();
    answers.then(1, dir + QStringLiteral("Saga.quilDOT"));
    dlg.btnAddToTemplatesClick();
    // One request more means that just the file dialog was shown. A replacement question would
    // have made it two.
    EXPECT_EQ(answers.asked().size(), asked + 1);
    EXPECT_EQ(testenv::readFile(dir + QStringLiteral("Saga.quilDOT")), testenv::readFile(other));

    // A templates folder that cannot exist: the copy fails and no row is added.
    testenv::writeFile(QStringLiteral("blocked"), "a file, not a folder");
    TfrmDLGTemplate blocked(nullptr, S(testenv::path(QStringLiteral("blocked/"))));
    answers.then(1, outside);
    blocked.btnAddToTemplatesClick();
    EXPECT_EQ(blocked.lvTemplates->count(), 0);
}

TEST(TemplateChooser, DeleteAsksRemovesAndClosesWhenTheLastIsGone)
{
    const QString a = testenv::writeFile(QStringLiteral("tpl/A.quilDOT"), "x");
    const QString b = testenv::writeFile(QStringLiteral("tpl/B.quilDOT"), "x");
    TfrmDLGTemplate dlg(nullptr, S(testenv::path(QStringLiteral("tpl/"))));
    // A new QDialog has the result 0, which equals Rejected. Starting from -1 lets the checks
    // below tell a dialog that is still open from one that was closed.
    dlg.setResult(-1);
    ScriptedAnswerer answers;

    dlg.lvTemplates->item(0)->setSelected(true);
    answers.then(7);
    dlg.btnDeleteTemplateClick();
    EXPECT_TRUE(QFileInfo::exists(a)) << "No keeps the template";
    EXPECT_EQ(dlg.lvTemplates->count(), 2);

    // After the No the row is still selected, so the second click needs no new selection.
    answers.then(6);
    dlg.btnDeleteTemplateClick();
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("Are you sure?"));
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_EQ(captions(dlg.lvTemplates), (QStringList{"B"}));
    EXPECT_EQ(dlg.result(), -1) << "still open";

    // The selected row went with its file, and B has moved up to row 0, so it must be selected
    // before the next delete.
    dlg.lvTemplates->item(0)->setSelected(true);
    answers.then(6);
    dlg.btnDeleteTemplateClick();
    EXPECT_FALSE(QFileInfo::exists(b));
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST(NewFromTemplate, MakesAFreshWorkFromTheTemplate)
{
    NewWorkStudio s;
    ScriptedAnswerer answers;
    const std::string guid = makeTemplate(s, answers);
    // The template's GUID and raw bytes are taken before the command runs, to show afterwards that
    // the work got its own GUID and the template was not written to.
    const TBigIniFile before(S(s.templateFile("Novel.quilDOT")));
    const std::string templateGUID = before.ReadString("Properties", "GUID", "");
    const QByteArray templateBytes = testenv::readFile(s.templateFile("Novel.quilDOT"));
    const std::string target = p(QStringLiteral("Works/FromTemplate.quil"));

    // makeTemplate may already have used requests, so positions are counted from here: base is the
    // save question, base + 1 the chooser, base + 2 the file name dialog.
    const std::size_t base = answers.asked().size();
    answers.then(7) // Save file first? No
        .then([&](platform::ModalRequest& req) {
            // The reply runs with the dialog at hand, so it can check the list and select a row
            // before it returns 1 to confirm.
            auto* dlg = dialogOf<TfrmDLGTemplate>(req);
            EXPECT_EQ(captions(dlg->lvTemplates), (QStringList{"Novel"}));
            dlg->lvTemplates->item(0)->setSelected(true);
            return platform::ModalAnswer{1, {}};
        })
        .then(1, Q(target));
    s.trigger("actFileNewWithTemplate");
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.asked()[base + 2].caption, QStringLiteral("Create from template, choose filename"));
    // The proposed name is "New - " plus the template's base name, with the template extension
    // exchanged for that of a work.
    EXPECT_EQ(QFileInfo(answers.asked()[base + 2].value).fileName(), QStringLiteral("New - Novel.quil"));

    EXPECT_EQ(s.w.work().ProjectFileName, target);
    // The new work counts as modified although its file is already on disk.
    EXPECT_TRUE(s.w.work().IsModified());
    const TBigIniFile doc(target);
    // The GUID must differ from the template's and must be the same in the file and in the open
    // work.
    EXPECT_NE(doc.ReadString("Properties", "GUID", ""), templateGUID);
    EXPECT_EQ(doc.ReadString("Properties", "GUID", ""), s.w.work().ProjectGUID);
    // The title comes from the chosen file name and not from the template's "Old Title"; likewise
    // the category goes from "Horror" back to "General".
    EXPECT_EQ(doc.ReadString("Properties", "Title", ""), "FromTemplate");
    EXPECT_EQ(doc.ReadString("Properties", "Category", ""), "General");
    EXPECT_EQ(doc.ReadString("Properties", "Series", ""), "(None)");
    // The chapter keeps its section and its text, but its history starts again: created today
    // instead of 02/02/2001, with the last export set back from 03/03/2003 to 01/01/1990.
    EXPECT_EQ(doc.ReadString(guid, "DateCreated", ""), today());
    EXPECT_EQ(doc.ReadString(guid, "DateLastExported", ""), "01/01/1990");
    EXPECT_EQ(doc.ReadString(guid, "TimeLastExported", ""), "00:00");
    // The default of -1 keeps a missing key from passing as a count of 0.
    EXPECT_EQ(doc.ReadInteger(guid, "ExportCount", -1), 0);
    EXPECT_EQ(numbered(doc, guid + "_Content"), TStrings{"Chapter text of the template."});
    const TStrings audit = numbered(doc, "AuditLog");
    // ASSERT stops the test here if the list is empty, because the next check reads its first
    // entry.
    ASSERT_EQ(audit.size(), 1u) << "the template's history is gone, the creation is logged";
    EXPECT_NE(audit[0].find("Created"), std::string::npos);
    EXPECT_EQ(testenv::readFile(s.templateFile("Novel.quilDOT")), templateBytes) << "the template is untouched";
}

TEST(NewFromTemplate, AFailedCopyOrARefusedReplacementLeavesTheOtherWorkAndTheOpenOne)
{
    NewWorkStudio s;
    ScriptedAnswerer answers;
    makeTemplate(s, answers);
    const std::string open = s.w.work().ProjectFileName;
    // This file has a title but no GUID, which later shows whether it was left alone or replaced.
    const QString other = testenv::writeFile(QStringLiteral("Works/Other.quil"), "[Properties]\r\nTitle=Other\r\n");
    const QString otherText = testenv::path(QStringLiteral("Works/Other.txt"));
    // Shared by the three runs below: selects the single template and confirms the chooser.
    const auto chooseTemplate = [&](platform::ModalRequest& req) {
        dialogOf<TfrmDLGTemplate>(req)->lvTemplates->item(0)->setSelected(true);
        return platform::ModalAnswer{1, {}};
    };

    // "Other.txt" becomes the work "Other.quil", which the save dialog never asked about: No keeps it.
    answers.then(7).then(chooseTemplate).then(1, otherText).then(7);
    s.trigger("actFileNewWithTemplate");
    EXPECT_EQ(answers.asked().back().text,
              QStringLiteral("The file ") + other + QStringLiteral(" exists already.\nReplace it with the new work?"));

    // The template is gone by the time it is copied: a warning, and nothing is replaced or loaded.
    const QByteArray templateBytes = testenv::readFile(s.templateFile("Novel.quilDOT"));
    // The name given here already ends in .quil, so no replacement question follows. The four
    // replies are No to saving, the chooser, the file name, and 1 to dismiss the warning.
    answers.then(7)
        .then([&](platform::ModalRequest& req) {
            const platform::ModalAnswer chosen = chooseTemplate(req);
            // The file is removed after the selection is made, so the chooser still returns its
            // path and the failure comes at the copy.
            QFile::remove(s.templateFile("Novel.quilDOT"));
            return chosen;
        })
        .then(1, other)
        .then(1);
    s.trigger("actFileNewWithTemplate");
    {
        // Puts the template back for the last run. The inner scope destroys the QFile, which
        // flushes and closes it before the template is read again.
        QFile back(s.templateFile("Novel.quilDOT"));
        ASSERT_TRUE(back.open(QIODevice::WriteOnly));
        back.write(templateBytes);
    }
    EXPECT_EQ(answers.asked().back().text,
              QStringLiteral("The template could not be copied to ") + other + QStringLiteral(".\nNo new work was made."));
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(testenv::readFile(other), QByteArray("[Properties]\r\nTitle=Other\r\n"));
    // The work that was open before the command must still be the open one after both the refusal
    // and the failed copy.
    EXPECT_EQ(s.w.work().ProjectFileName, open);

    // Yes replaces it with the template's copy.
    answers.then(7).then(chooseTemplate).then(1, otherText).then(6);
    s.trigger("actFileNewWithTemplate");
    EXPECT_EQ(s.w.work().ProjectFileName, S(other));
    // "Other" would match the replaced file's title as well, so this check alone proves little.
    // The GUID on the next line settles it, since the old file had none.
    EXPECT_EQ(TBigIniFile(S(other)).ReadString("Properties", "Title", ""), "Other");
    EXPECT_NE(TBigIniFile(S(other)).ReadString("Properties", "GUID", ""), "");
    EXPECT_TRUE(answers.allAnswered());
}

TEST(NewFromTemplate, CancellingStillMarksTheOpenWorkModified)
{
    NewWorkStudio s;
    ScriptedAnswerer answers;
    s.newWork(answers, QStringLiteral("Works/Open.quil"));
    s.projects().SaveProject(s.w.work().ProjectFileName);
    // The flag is cleared after a save, so if the work is modified at the end, the cancelled
    // command must have set it.
    s.w.work().SetModified(false);
    const std::string open = s.w.work().ProjectFileName;
    answers.then(7).then(0); // no save, chooser cancelled
    s.trigger("actFileNewWithTemplate");
    EXPECT_EQ(s.w.work().ProjectFileName, open);
    EXPECT_TRUE(s.w.work().IsModified());

    // Chooser confirmed, file name cancelled: the work stays open too.
    ASSERT_TRUE(QFile::copy(Q(open), s.templateFile("T.quilDOT")));
    answers.then(7)
        .then([&](platform::ModalRequest& req) {
            auto* list = dialogOf<TfrmDLGTemplate>(req)->lvTemplates;
            EXPECT_EQ(list->count(), 1);
            // The lambda returns a value and so cannot use ASSERT. The condition keeps item(0)
            // from being used on an empty list after the count check has failed.
            if (list->count() > 0)
                list->item(0)->setSelected(true);
            return platform::ModalAnswer{1, {}};
        })
        .then(0, QString());
    s.trigger("actFileNewWithTemplate");
    EXPECT_EQ(s.w.work().ProjectFileName, open);
    EXPECT_TRUE(answers.allAnswered());
}

TEST(Wizard, ButtonsFollowThePageAndTheFileName)
{
    // Without a studio behind it the wizard fills its boxes from built-in lists, and these counts
    // pin their length.
    TfrmWizNewProject wiz(nullptr);
    EXPECT_EQ(wiz.windowTitle(), QStringLiteral("New Project Wizard"));
    EXPECT_EQ(wiz.cboProj_Category->count(), 114);
    EXPECT_EQ(wiz.cboProj_Rating->count(), 5);
    // Back, Next and Finish are enabled or disabled in this handler, so it is called after each
    // change of the name before the buttons are checked.
    wiz.tmrUpdateButtonsEtcTimer();
    EXPECT_FALSE(wiz.btnBack->isEnabled());
    EXPECT_FALSE(wiz.btnNext->isEnabled());
    EXPECT_FALSE(wiz.btnComplete->isEnabled());

    wiz.feFilename->setText(QStringLiteral("  "));
    wiz.tmrUpdateButtonsEtcTimer();
    EXPECT_FALSE(wiz.btnNext->isEnabled()) << "blanks are no name";

    wiz.feFilename->setText(testenv::path(QStringLiteral("Novel.txt")));
    // Leaving the name field puts the name right: the .txt extension is replaced by .quil, not
    // followed by it.
    wiz.feFilenameExit();
    EXPECT_EQ(wiz.feFilename->text(), testenv::path(QStringLiteral("Novel.quil")));
    wiz.tmrUpdateButtonsEtcTimer();
    EXPECT_TRUE(wiz.btnNext->isEnabled());
    EXPECT_TRUE(wiz.btnComplete->isEnabled());

    wiz.btnNextClick();
    EXPECT_EQ(wiz.nbWizard->currentIndex(), 1);
    EXPECT_EQ(wiz.txtProj_Title->text(), QStringLiteral("Novel")) << "an empty title takes the file's name";
    // The progress bar shows the index of the page.
    EXPECT_EQ(wiz.pbWizard->value(), 1);
    EXPECT_TRUE(wiz.btnBack->isEnabled());
    // Two steps from page 1 would lead to 3. The wizard has to stop at its last page, index 2.
    wiz.btnNextClick();
    wiz.btnNextClick();
    EXPECT_EQ(wiz.nbWizard->currentIndex(), 2);
    EXPECT_FALSE(wiz.btnNext->isEnabled());
    // Three steps back from page 2 go one beyond the start, and the index must stay at 0.
    wiz.btnBackClick();
    wiz.btnBackClick();
    wiz.btnBackClick();
    EXPECT_EQ(wiz.nbWizard->currentIndex(), 0);
}

// The file name is settled on its own page: nothing typed later is lost to a folder that is
// missing or to a work that exists already.
TEST(Wizard, TheNamePageSettlesMissingFoldersAndExistingFiles)
{
    ScriptedAnswerer answers;
    TfrmWizNewProject wiz(nullptr);
    // Both Books and Drafts are missing, so a Yes has to create more than one level.
    const QString inNewFolder = testenv::path(QStringLiteral("Books/Drafts/Novel.quil"));
    wiz.feFilename->setText(inNewFolder);

    // After No the wizard stays on the name page and creates no part of the path, not even the
    // outer folder.
    answers.then(7); // Create the folder? No
    wiz.btnNextClick();
    EXPECT_EQ(wiz.nbWizard->currentIndex(), 0);
    EXPECT_EQ(wiz.feFilename->text(), inNewFolder) << "the name stays as typed";
    EXPECT_FALSE(QFileInfo::exists(testenv::path(QStringLiteral("Books"))));
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].text,
              QStringLiteral("The folder ") + testenv::path(QStringLiteral("Books/Drafts")) +
                  QStringLiteral(" does not exist.\nCreate it?"));

    answers.then(6);
    wiz.btnNextClick();
    EXPECT_EQ(wiz.nbWizard->currentIndex(), 1);
    EXPECT_TRUE(QFileInfo(testenv::path(QStringLiteral("Books/Drafts"))).isDir());

    // A folder that cannot be made (its parent is a file) is refused with a message.
    wiz.btnBackClick();
    testenv::writeFile(QStringLiteral("plain.txt"), "x");
    wiz.feFilename->setText(testenv::path(QStringLiteral("plain.txt/Novel.quil")));
    // Yes to creating the folder, then 1 to dismiss the message that it could not be made.
    answers.then(6).then(1);
    wiz.btnNextClick();
    EXPECT_EQ(wiz.nbWizard->currentIndex(), 0);
    // The four requests so far are the folder question answered No, the same one answered Yes, the
    // question for the path below a file, and the message.
    ASSERT_EQ(answers.asked().size(), 4u);
    EXPECT_EQ(answers.asked()[3].caption, QStringLiteral("New Project Wizard"));

    // An existing work is replaced only after a Yes, and Finish does not ask again.
    const QString existing = testenv::writeFile(QStringLiteral("Old.quil"), "[Properties]\r\n");
    wiz.feFilename->setText(existing);
    answers.then(7);
    wiz.btnNextClick();
    EXPECT_EQ(wiz.nbWizard->currentIndex(), 0);
    answers.then(6);
    wiz.btnNextClick();
    EXPECT_EQ(wiz.nbWizard->currentIndex(), 1);
    EXPECT_EQ(answers.asked().back().text,
              QStringLiteral("The file ") + existing + QStringLiteral(" exists already.\nReplace it with the new work?"));
    wiz.btnNextClick();
    // QPushButton::click() does nothing on a disabled button, so this also shows that Finish is
    // enabled on the last page.
    wiz.btnComplete->click();
    EXPECT_EQ(wiz.result(), QDialog::Accepted);
    // Two replacement questions, one No and one Yes, were added to the four earlier requests.
    EXPECT_EQ(answers.asked().size(), 6u) << "Finish asks nothing more";

    // A bare name goes into the start folder.
    TfrmWizNewProject bare(nullptr);
    // Books exists since the Yes given above, so this wizard has no folder to ask about. "Short"
    // gains both the folder and the extension.
    bare.InitialDir = testenv::path(QStringLiteral("Books/"));
    bare.feFilename->setText(QStringLiteral("Short"));
    bare.btnNextClick();
    EXPECT_EQ(bare.feFilename->text(), testenv::path(QStringLiteral("Books/Short.quil")));
}

TEST(Wizard, AWorkThatCannotBeWrittenIsReportedInABox)
{
    NewWorkStudio s;
    testenv::writeFile(QStringLiteral("plain.txt"), "x");
    ScriptedAnswerer answers;
    answers
        .then([&](platform::ModalRequest& req) {
            // The path leads through a plain file, so the work cannot be created there. Setting
            // the field and returning 1 bypasses the Next button and its checks, which leaves the
            // failure to the step that writes the work.
            dialogOf<TfrmWizNewProject>(req)->feFilename->setText(testenv::path(QStringLiteral("plain.txt/W.quil")));
            return platform::ModalAnswer{1, {}};
        })
        .then(1);
    s.trigger("actFileNewWithWizard");
    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_EQ(answers.asked()[1].caption, QStringLiteral("New Project Wizard"));
    EXPECT_TRUE(answers.asked()[1].text.contains(QStringLiteral("could not be created")));
    // No work was open before, and a failed creation must not leave its name behind as the open
    // one.
    EXPECT_TRUE(s.w.work().ProjectFileName.empty());
}

TEST(Wizard, AWorkToBeReplacedStaysWhenTheNewOneCannotBeWritten)
{
    NewWorkStudio s;
    // At 48 bytes this content is longer than the limit of 16 set below, and it is compared byte
    // for byte afterwards, so a cut or partly overwritten file would show.
    const QByteArray before = "[Properties]\r\nTitle=The work written last year\r\n";
    const QString existing = testenv::writeFile(QStringLiteral("Works/Old.quil"), before);
    ScriptedAnswerer answers;
    answers
        .then([&](platform::ModalRequest& req) {
            dialogOf<TfrmWizNewProject>(req)->feFilename->setText(existing);
            return platform::ModalAnswer{1, {}};
        })
        .then(1)
        .then(1);
    {
        // The limit lasts as long as this object. The scope ends it right after the command, so
        // the second attempt below can write normally.
        FileSizeLimit full(16);
        s.trigger("actFileNewWithWizard");
    }
    // The full disk takes the settings write with it, and that is said too.
    ASSERT_EQ(answers.asked().size(), 3u);
    // The order matters: the settings file is reported first and the work second, each in its own
    // box.
    EXPECT_TRUE(answers.asked()[1].text.contains(Q(s.w.prefs().Paths.SettingsFileName)))
        << answers.asked()[1].text.toStdString();
    EXPECT_TRUE(answers.asked()[2].text.contains(QStringLiteral("could not be created")));
    EXPECT_EQ(testenv::readFile(existing), before);
    EXPECT_TRUE(s.w.work().ProjectFileName.empty());

    // Written whole, the new work replaces it and keeps nothing of it.
    answers.then([&](platform::ModalRequest& req) {
        dialogOf<TfrmWizNewProject>(req)->feFilename->setText(existing);
        return platform::ModalAnswer{1, {}};
    });
    s.trigger("actFileNewWithWizard");
    EXPECT_EQ(s.w.work().ProjectFileName, S(existing));
    const TBigIniFile made(S(existing));
    // The default "none" separates a title written as empty from a missing key, and the old title
    // must be gone as well.
    EXPECT_EQ(made.ReadString("Properties", "Title", "none"), "");
    EXPECT_EQ(made.ReadString("Properties", "GUID", ""), s.w.work().ProjectGUID);
    EXPECT_TRUE(answers.allAnswered());
}

TEST(Wizard, BrowseGivesTheWorkExtension)
{
    TfrmWizNewProject wiz(nullptr);
    ScriptedAnswerer answers;
    // The name is chosen without an extension, so .quil has to be added by the wizard after the
    // dialog returns.
    answers.then(1, testenv::path(QStringLiteral("Saga")));
    wiz.feFilenameButtonClick();
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Create New Project File"));
    EXPECT_EQ(wiz.feFilename->text(), testenv::path(QStringLiteral("Saga.quil")));
}

TEST(Wizard, FinishMakesTheWorkAndRemembersTheEntries)
{
    NewWorkStudio s;
    s.w.prefs().Settings.Author = "Ann Writer";
    const QString target = testenv::path(QStringLiteral("Works/Wizard.quil"));
    // The target exists already and has a section a new work does not use. If the new content were
    // merged into the file instead of replacing it, "stale" would still be readable.
    testenv::writeFile(QStringLiteral("Works/Wizard.quil"), "[Old]\r\nKey=stale\r\n");
    ScriptedAnswerer answers;
    answers.then([&](platform::ModalRequest& req) {
        auto* wiz = dialogOf<TfrmWizNewProject>(req);
        // The author set in the preferences fills both the author field and the notice when the
        // wizard opens.
        EXPECT_EQ(wiz->txtProj_Author->text(), QStringLiteral("Ann Writer"));
        EXPECT_EQ(wiz->txtProj_Copyright->text(), QStringLiteral("Copyright © 2025, Ann Writer"));
        EXPECT_EQ(wiz->cboProj_Category->currentIndex(), 0);
        wiz->feFilename->setText(target);
        wiz->txtProj_Title->setText(QStringLiteral("The Long Road"));
        wiz->txtProj_Author->setText(QStringLiteral("A. N. Other"));
        wiz->txtProj_EMail->setText(QStringLiteral("ano@example.invalid"));
        // This category is typed and not in the list, so it has no index. The work stores the text
        // itself, while the settings remember -1.
        wiz->cboProj_Category->setEditText(QStringLiteral("Space Western"));
        wiz->cboProj_SubCategory->setCurrentIndex(3);
        wiz->cboProj_Rating->setCurrentIndex(2);
        return platform::ModalAnswer{1, {}};
    });
    s.trigger("actFileNewWithWizard");
    ASSERT_TRUE(answers.allAnswered());

    EXPECT_EQ(s.w.work().ProjectFileName, S(target));
    const TBigIniFile doc(S(target));
    EXPECT_EQ(doc.ReadString("Old", "Key", ""), "") << "the replaced file leaves nothing behind";
    EXPECT_EQ(doc.ReadString("Properties", "Title", ""), "The Long Road");
    EXPECT_EQ(doc.ReadString("Properties", "Author", ""), "A. N. Other");
    EXPECT_EQ(doc.ReadString("Properties", "Category", ""), "Space Western");
    // The boxes are stored as text in the work: index 3 becomes "Alternate History" and rating
    // index 2 becomes "T". The settings checked below hold the indexes.
    EXPECT_EQ(doc.ReadString("Properties", "SubCategory", ""), "Alternate History");
    EXPECT_EQ(doc.ReadString("Properties", "Rating", ""), "T");
    EXPECT_EQ(doc.ReadString("Properties", "Copyright", ""), "Copyright © 2025, A. N. Other")
        << "the notice made from the author follows the author typed";
    EXPECT_EQ(doc.ReadString("Properties", "CreatedDate", ""), today());
    EXPECT_EQ(doc.ReadString("Properties", "GUID", ""), s.w.work().ProjectGUID);
    ASSERT_EQ(s.w.ui.lvProject->topLevelItemCount(), 1);
    EXPECT_EQ(s.w.ui.lvProject->topLevelItem(0)->text(0), QStringLiteral("Chapter 01"));
    EXPECT_EQ(s.w.ui.nbProject->currentIndex(), 0);
    const TStrings audit = numbered(doc, "AuditLog");
    ASSERT_FALSE(audit.empty());
    EXPECT_NE(audit[0].find("Created"), std::string::npos);

    // Read back from the file, not from the preferences in memory, to show that the entries have
    // really been written.
    const TBigIniFile settings = settingsOnDisk(s.w.prefs());
    EXPECT_EQ(settings.ReadString("Dialogs", "NewProjectWiz_LastAuthor", ""), "A. N. Other");
    // The stored value may itself be -1, so the default is 99, which can only mean that the key is
    // missing.
    EXPECT_EQ(settings.ReadInteger("Dialogs", "NewProjectWiz_LastCategory", 99), -1);
    EXPECT_EQ(settings.ReadInteger("Dialogs", "NewProjectWiz_LastSubCategory", 99), 3);
    EXPECT_EQ(settings.ReadInteger("Dialogs", "NewProjectWiz_LastRating", 99), 2);

    // The next wizard starts from what was entered, with no category selected.
    answers.then([&](platform::ModalRequest& req) {
        auto* wiz = dialogOf<TfrmWizNewProject>(req);
        EXPECT_EQ(wiz->txtProj_Author->text(), QStringLiteral("A. N. Other"));
        EXPECT_EQ(wiz->cboProj_Category->currentIndex(), -1);
        EXPECT_TRUE(wiz->cboProj_Category->currentText().isEmpty());
        EXPECT_EQ(wiz->cboProj_SubCategory->currentIndex(), 3);
        EXPECT_EQ(wiz->cboProj_Rating->currentText(), QStringLiteral("T"));
        return platform::ModalAnswer{0, {}};
    });
    // With the flag cleared there is nothing to offer to save, so the wizard is the first window
    // and receives the queued reply.
    s.w.work().SetModified(false);
    s.trigger("actFileNewWithWizard");
    EXPECT_EQ(s.w.work().ProjectFileName, S(target)) << "a cancelled wizard leaves the work open";

    // A blank work made next (Ctrl+N) is the wizard's author's too.
    s.newWork(answers, QStringLiteral("Works/Blank.quil"));
    const TBigIniFile blank(s.w.work().ProjectFileName);
    // The author and the e-mail address typed in the wizard have become the defaults for works
    // made in other ways, in place of "Ann Writer".
    EXPECT_EQ(blank.ReadString("Properties", "Author", ""), "A. N. Other");
    EXPECT_EQ(blank.ReadString("Properties", "Email", ""), "ano@example.invalid");
    EXPECT_EQ(s.w.work().ProjectProperties->Copyright, "Copyright © 2025, A. N. Other");
    const TBigIniFile kept = settingsOnDisk(s.w.prefs());
    EXPECT_EQ(kept.ReadString("Default", "Author", ""), "A. N. Other") << "kept for the next start";
    EXPECT_TRUE(answers.allAnswered());
}

// The notice made from the author follows the author field; a notice in other words stays.
TEST(Wizard, TheCopyrightNoticeFollowsTheAuthor)
{
    TfrmWizNewProject wiz(nullptr);
    // A notice with an empty name still counts as made from the author: typing "Jo" completes it,
    // and its year stays 2024.
    wiz.txtProj_Copyright->setText(QStringLiteral("Copyright © 2024, "));
    wiz.txtProj_Author->setText(QStringLiteral("Jo"));
    EXPECT_EQ(wiz.txtProj_Copyright->text(), QStringLiteral("Copyright © 2024, Jo"));
    // The earlier name is replaced, not added to, so the notice must not read "JoJo March".
    wiz.txtProj_Author->setText(QStringLiteral("Jo March"));
    EXPECT_EQ(wiz.txtProj_Copyright->text(), QStringLiteral("Copyright © 2024, Jo March"));
    wiz.txtProj_Copyright->setText(QStringLiteral("(c) The March Estate"));
    wiz.txtProj_Author->setText(QStringLiteral("J. March"));
    EXPECT_EQ(wiz.txtProj_Copyright->text(), QStringLiteral("(c) The March Estate"));
}

TEST(Wizard, CategoriesOfTheSettingsFileReplaceTheDefaults)
{
    NewWorkStudio s;
    {
        TBigIniFile& ini = s.w.prefs().SettingsIni();
        ini.WriteNumberedList("PropertiesCategories", TStrings{"Memoir", "Saga"});
        // The list is written to the settings file before the wizard is opened by the command
        // below.
        ini.UpdateFile();
    }
    ScriptedAnswerer answers;
    answers.then([&](platform::ModalRequest& req) {
        auto* wiz = dialogOf<TfrmWizNewProject>(req);
        // One section of the settings feeds both boxes. Each must hold just the two entries, with
        // the first selected.
        for (QComboBox* box : {wiz->cboProj_Category, wiz->cboProj_SubCategory}) {
            EXPECT_EQ(box->count(), 2);
            EXPECT_EQ(box->currentText(), QStringLiteral("Memoir"));
        }
        return platform::ModalAnswer{0, {}};
    });
    s.trigger("actFileNewWithWizard");
    EXPECT_TRUE(answers.allAnswered());
}

TEST(Wizard, WithASeriesOpenProposesTheNextBookAndJoinsTheSeries)
{
    NewWorkStudio s;
    // A series file with its own author, rating and export folder, so that values taken from it
    // can be told from the usual defaults.
    const QString series = testenv::writeFile(
        QStringLiteral("Works/Saga.quilSeries"),
        "[Properties]\r\nTitle=Saga\r\nAuthor=Series Author\r\nRating=M\r\n[Defaults]\r\nExportDir=/tmp/saga-export/\r\n");
    s.w.work().SeriesFileName = S(series);
    // Two rows stand for the books already in the series. The next number is the row count plus
    // one, which gives "Saga Book 3" and the order 3.
    for (int i = 0; i < 2; ++i)
        s.w.ui.lvSeries->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Book")}));
    const QString target = testenv::path(QStringLiteral("Works/Book3.quil"));
    ScriptedAnswerer answers;
    answers
        .then([&](platform::ModalRequest& req) {
            auto* wiz = dialogOf<TfrmWizNewProject>(req);
            EXPECT_EQ(wiz->txtProj_Title->text(), QStringLiteral("Saga Book 3"));
            EXPECT_EQ(wiz->txtProj_Author->text(), QStringLiteral("Series Author"));
            wiz->feFilename->setText(target);
            return platform::ModalAnswer{1, {}};
        })
        .then(6); // Add to current series?
    s.trigger("actFileNewWithWizard");
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.asked()[1].text, QStringLiteral("Add to current series?"));
    // The export folder comes from the series file's Defaults section, while author and rating
    // come from its Properties.
    EXPECT_EQ(s.w.work().ProjectExportDir, "/tmp/saga-export/");
    const TBigIniFile doc(S(target));
    EXPECT_EQ(doc.ReadString("Properties", "Series", ""), "Saga");
    EXPECT_EQ(doc.ReadInteger("Properties", "SeriesOrder", 0), 3);
    EXPECT_EQ(doc.ReadString("Properties", "Rating", ""), "M");
    // The work joins the series as its last row.
    ASSERT_EQ(s.w.ui.lvSeries->topLevelItemCount(), 3);
    // Column 1 of a series row holds the path of the work. The link goes both ways, since the
    // work's own file names the series in SeriesDoc.
    EXPECT_EQ(s.w.ui.lvSeries->topLevelItem(2)->text(1), target);
    EXPECT_EQ(doc.ReadString("Project", "SeriesDoc", ""), S(series));

    // The next save keeps the series entries.
    s.projects().SaveProject(s.w.work().ProjectFileName);
    // The file is opened anew instead of using doc again, so the checks see what the save has
    // written.
    EXPECT_EQ(TBigIniFile(S(target)).ReadString("Properties", "Series", ""), "Saga");
    EXPECT_EQ(TBigIniFile(S(target)).ReadInteger("Properties", "SeriesOrder", 0), 3);
}

TEST(NewBySetting, OnNewTypeChoosesTheWayToStart)
{
    // Each value leads to a different first window: 0 asks, 1 opens the wizard and 2 the template
    // chooser. The 9 stands for a value outside that range, which falls back to the wizard.
    const struct {
        int type;
        const char* firstWindow;
    } cases[] = {{0, "frmAsk"}, {1, "frmWizNewProject"}, {2, "frmDLGTemplate"}, {9, "frmWizNewProject"}};
    for (const auto& c : cases) {
        // A new studio for each case keeps the settings and the open work of one case from
        // affecting the next.
        NewWorkStudio s;
        s.w.prefs().Settings.OnNewType = c.type;
        ScriptedAnswerer answers;
        // The single reply 0 cancels the first window, which is the one whose name is checked.
        answers.then(0);
        s.trigger("actFileNewGeneric");
        ASSERT_FALSE(answers.asked().empty());
        EXPECT_EQ(answers.asked()[0].name, QLatin1String(c.firstWindow)) << c.type;
    }
}
