// New from a template and the new-project wizard: two further ways to start a work, both ending
// with the new work open.
#include "projects/ProjectsFront.h"

#include "core/FileRoutines.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "core/SettingsPaths.h"
#include "window/uAsk.h"
#include "core/ProgramSettings.h"
#include "core/SettingsEdit.h"
#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "window/uWarning.h"
#include "window/uNotify.h"
#include "chapters/ChaptersFront.h"
#include "work/ChapterStore.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ProjectDocument.h"
#include "projects/NewWorkDocument.h"
#include "projects/ProjectNames.h"
#include "work/ProjectProperties.h"
#include "projects/Series.h"
#include "projects/uDLGTemplate.h"
#include "projects/uWizNewProject.h"
#include "projects/WorkFileCheck.h"
#include "reports/ReportsFront.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

const char* const kDialogs = "Dialogs";

void pump() { QCoreApplication::processEvents(); }

std::string withSlash(const std::string& folder)
{
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

std::string baseName(const std::string& file) { return S(QFileInfo(Q(file)).completeBaseName()); }

// The seven wizard inputs the settings file keeps for the next wizard.
void writeWizardInputs(TBigIniFile& doc, const TfrmWizNewProject& wiz)
{
    doc.WriteString(kDialogs, "NewProjectWiz_Copyright", S(wiz.txtProj_Copyright->text()));
    doc.WriteString(kDialogs, "NewProjectWiz_LastAuthor", S(wiz.txtProj_Author->text()));
    doc.WriteString(kDialogs, "NewProjectWiz_LastEmail", S(wiz.txtProj_EMail->text()));
    doc.WriteString(kDialogs, "NewProjectWiz_LastWWW", S(wiz.txtProj_WWW->text()));
    doc.WriteInteger(kDialogs, "NewProjectWiz_LastCategory", TfrmWizNewProject::textPosition(wiz.cboProj_Category));
    doc.WriteInteger(kDialogs, "NewProjectWiz_LastSubCategory",
                     TfrmWizNewProject::textPosition(wiz.cboProj_SubCategory));
    doc.WriteInteger(kDialogs, "NewProjectWiz_LastRating", wiz.cboProj_Rating->currentIndex());
}

// The author, e-mail and copyright notice the New command takes for a blank work.
void writeAuthor(TBigIniFile& doc, const std::string& author, const std::string& email, const std::string& copyright)
{
    namespace k = settingkeys;
    doc.WriteString(k::Author.Section, k::Author.Key, author);
    doc.WriteString(k::Email.Section, k::Email.WrittenKey, email);
    doc.WriteString(k::Copyright.Section, k::Copyright.Key, copyright);
}

// What the writer changed of what the wizard showed is kept for the next wizard, and the author
// named in the wizard is the author of the works made next; what is as the wizard showed it and the
// settings held it is not written (another copy may have written it since). A write that could not
// be made is said where every write of the settings is.
void keepWizardInputs(TSettingsEdit& edit, TSettings& settings, const TfrmWizNewProject& wiz)
{
    const std::string author = S(wiz.txtProj_Author->text());
    const std::string email = S(wiz.txtProj_EMail->text());
    const std::string copyright = S(wiz.txtProj_Copyright->text());
    writeWizardInputs(edit.Edited(), wiz);
    writeAuthor(edit.Edited(), author, email, copyright);
    settings.Author = author;
    settings.Email = email;
    settings.Copyright = copyright;
    edit.Write();
}

} // namespace

void ProjectsFront::initTemplates()
{
    const std::pair<const char*, void (ProjectsFront::*)()> commands[] = {
        {"actFileNewWithTemplate", &ProjectsFront::actFileNewWithTemplateExecute},
        {"actFileNewWithWizard", &ProjectsFront::actFileNewWithWizardExecute},
    };
    for (const auto& [name, handler] : commands)
        if (QAction* a = action(name)) {
            QObject::connect(a, &QAction::triggered, window(), [this, h = handler] { (this->*h)(); });
            a->setEnabled(true);
        }
}

void ProjectsFront::actFileNewWithTemplateExecute()
{
    if (loadSaveBusy())
        return;
    if (!LeaveOpenWork("Save file first?", true))
        return;

    TfrmDLGTemplate chooser(window(), prefs().Paths.TemplatesDir);
    const bool chosen = platform::showModal(chooser) == QDialog::Accepted;
    const std::string templateFile = chooser.selectedTemplate();
    if (chosen && !templateFile.empty())
        newFromTemplate(templateFile);
    // The open work counts as changed even when nothing was made.
    work().SetModified(true);
    work().SessionStartCount = 0;
    work().SessionStartTime = platform::clock().now().toMSecsSinceEpoch();
}

void ProjectsFront::newFromTemplate(const std::string& templateFile)
{
    resetDisplays();
    projectPages()->setCurrentIndex(0);

    const std::string documents = withSlash(prefs().Settings.DocumentDir);
    if (!documents.empty())
        QDir().mkdir(Q(documents));
    const QString proposed = Q(documents) + QStringLiteral("New - ") + Q(baseName(templateFile)) + ".quil";
    const QString answer = platform::chooseSaveFile(window(), QStringLiteral("Create from template, choose filename"),
                                                    proposed, QStringLiteral("Quillaro Projects (*.quil)"));
    if (answer.isEmpty())
        return;
    const std::string target = WorkFileName(S(answer));
    // The save dialog asked about the name chosen; the work's extension may name another file.
    if (target != S(answer) && QFileInfo::exists(Q(target)) &&
        Ask("The file " + target + " exists already.\nReplace it with the new work?") != TfrmAsk::ResultYes)
        return;
    // A file of that name is replaced only by a whole copy. Going on after a failed copy would
    // load that other file and stamp it as the new work.
    if (!CopyFileKeepTime(templateFile, target)) {
        ShowWarning("Quillaro", "The template could not be copied to " + target + ".\nNo new work was made.");
        return;
    }

    work().ProjectFileName = target;
    silentNew() = true;
    actFileNewExecute();
    if (!LoadProject(target))
        return;
    pump();

    // The copy's chapters start their history today.
    TBigIniFile& doc = *work().ProjectIni;
    StampTemplateChapters(doc, chapters().chapterRows(), platform::clock().now());
    currentChapterIndex() = -1;
    lvProjectClick();
    doc.WriteNumberedList("AuditLog", TStrings{});

    applyNewWorkFolders();
    LoadProjectProperties();
    WriteTemplateWorkProperties(work(), prefs().Settings);
    pump();
    // The properties record still holds the template's GUID: read the new one before saving.
    work().ProjectProperties->ProjectGUID.clear();
    LoadProjectProperties();
    pump();
    SaveProjectProperties();

    showPropertiesWhenAsked();
    countDownSeconds() = -1;
    RegisterWork(work().ProjectFileName);
    AddAuditEntry("Created", work().ProjectFileName);
}

void ProjectsFront::actFileNewWithWizardExecute()
{
    if (loadSaveBusy())
        return;
    if (!LeaveOpenWork("This will load a new project, save first?"))
        return;

    TfrmWizNewProject wiz(window());
    const TSettings& s = prefs().Settings;
    const std::string documents = withSlash(s.DocumentDir);
    if (!documents.empty())
        QDir().mkdir(Q(documents));
    const QString year = QString::number(platform::clock().today().year());
    const QString copyright = QStringLiteral("Copyright © ") + year + QStringLiteral(", ") + Q(s.Author);
    wiz.InitialDir = Q(documents);

    {
        const TBigIniFile& ini = prefs().SettingsIni();
        TStrings categories;
        ini.ReadNumberedList("PropertiesCategories", categories);
        if (!categories.empty()) {
            QStringList list;
            for (const std::string& c : categories)
                list << Q(c);
            wiz.setCategories(list);
        }
        wiz.txtProj_Copyright->setText(Q(ini.ReadString(kDialogs, "NewProjectWiz_Copyright", S(copyright))));
        if (!work().ProjectFolder.empty())
            wiz.InitialDir = Q(withSlash(work().ProjectFolder));
        wiz.txtProj_Author->setText(Q(ini.ReadString(kDialogs, "NewProjectWiz_LastAuthor", s.Author)));
        wiz.txtProj_EMail->setText(Q(ini.ReadString(kDialogs, "NewProjectWiz_LastEmail", s.Email)));
        wiz.txtProj_WWW->setText(Q(ini.ReadString(kDialogs, "NewProjectWiz_LastWWW", s.Website)));
        TfrmWizNewProject::selectPosition(wiz.cboProj_Category, ini.ReadInteger(kDialogs, "NewProjectWiz_LastCategory", 0));
        TfrmWizNewProject::selectPosition(wiz.cboProj_SubCategory,
                                          ini.ReadInteger(kDialogs, "NewProjectWiz_LastSubCategory", 0));
        TfrmWizNewProject::selectPosition(wiz.cboProj_Rating, ini.ReadInteger(kDialogs, "NewProjectWiz_LastRating", 0));
    }

    const int seriesWorks = seriesList()->topLevelItemCount();
    if (!work().SeriesFileName.empty()) {
        const TBigIniFile series(work().SeriesFileName);
        wiz.txtProj_Title->setText(Q(series.ReadString("Properties", "Title", std::string()) + " Book " +
                                     std::to_string(seriesWorks + 1)));
        wiz.txtProj_Author->setText(Q(series.ReadString("Properties", "Author", s.Author)));
        wiz.txtProj_EMail->setText(Q(series.ReadString("Properties", "Email", s.Email)));
        wiz.txtProj_WWW->setText(Q(series.ReadString("Properties", "Website", s.Website)));
        wiz.txtProj_Copyright->setText(copyright);
        wiz.cboProj_Category->setEditText(Q(series.ReadString("Properties", "Category", std::string())));
        wiz.cboProj_SubCategory->setEditText(Q(series.ReadString("Properties", "SubCategory", std::string())));
    }

    // What the wizard shows, as its OK writes it: OK writes only what the writer changes.
    TSettingsEdit edit(prefs().SettingsIni());
    {
        TBigIniFile shown{std::string()};
        writeWizardInputs(shown, wiz);
        writeAuthor(shown, s.Author, s.Email, s.Copyright);
        edit.NoteShown(shown);
    }
    if (platform::showModal(wiz) == QDialog::Accepted && !wiz.feFilename->text().trimmed().isEmpty()) {
        keepWizardInputs(edit, prefs().Settings, wiz);
        newFromWizard(wiz);
    }
    work().SessionStartCount = 0;
    work().SessionStartTime = platform::clock().now().toMSecsSinceEpoch();
}

void ProjectsFront::newFromWizard(const TfrmWizNewProject& wiz)
{
    resetDisplays();
    silentNew() = true;
    actFileNewExecute();

    const std::string chosen = S(wiz.feFilename->text().trimmed());
    work().ProjectFileName = WorkFileName(chosen);
    work().ProjectFolder = S(QFileInfo(Q(work().ProjectFileName)).absolutePath()) + "/";
    applyNewWorkFolders();
    work().ProjectIni = ReadWorkDocument(work().ProjectFileName);
    TBigIniFile& doc = *work().ProjectIni;
    // A work the author agreed to replace (the wizard asked) starts empty here and is replaced on
    // disk only when the new one is written whole: a failed write keeps it.
    TStrings previous;
    doc.ReadSections(previous);
    for (const std::string& section : previous)
        doc.EraseSection(section);
    work().GuardWrites();
    work().ProjectGUID = NewGUIDString();
    work().ProjectProperties->ProjectGUID.clear();
    WriteNewWorkProperties(doc, work().ProjectGUID, prefs().Settings.DefaultChapterGoal);
    doc.WriteString("Properties", "Title", S(wiz.txtProj_Title->text()));
    doc.WriteString("Properties", "Author", S(wiz.txtProj_Author->text()));
    doc.WriteString("Properties", "Email", S(wiz.txtProj_EMail->text()));
    doc.WriteString("Properties", "WWW", S(wiz.txtProj_WWW->text()));
    doc.WriteString("Properties", "Copyright", S(wiz.txtProj_Copyright->text()));
    doc.WriteString("Properties", "Series", "(None)");
    doc.WriteInteger("Properties", "SeriesOrder", 1);
    doc.WriteString("Properties", "Category", S(wiz.cboProj_Category->currentText()));
    doc.WriteString("Properties", "SubCategory", S(wiz.cboProj_SubCategory->currentText()));
    doc.WriteString("Properties", "Rating", S(wiz.cboProj_Rating->currentText()));
    WriteWorkFolders(work());
    CompleteFirstWrite(work(), prefs().Settings);
    if (!writeNewWork("New Project Wizard"))
        return;
    pump();

    if (!work().SeriesFileName.empty() && Ask("Add to current series?") == TfrmAsk::ResultYes) {
        TakeSeriesDefaults(work(), work().SeriesFileName, S(wiz.cboProj_Rating->currentText()),
                           seriesList()->topLevelItemCount() + 1);
        // The properties record follows, or the next save would put the old series back.
        LoadProjectProperties();
        // The series reads the work from disk.
        doc.UpdateFile();
        this->series().AddProjectToSeries(work().ProjectFileName);
    }
    doc.UpdateFile();
    showPropertiesWhenAsked();
    projectPages()->setCurrentIndex(0);
    Notify("New Project Created - " + S(QFileInfo(Q(work().ProjectFileName)).fileName()));
    countDownSeconds() = -1;
    RegisterWork(work().ProjectFileName);
}

void ProjectsFront::applyNewWorkFolders()
{
    TFolderSettings fs{prefs().Settings.ExportDir, prefs().Settings.DocumentDir, prefs().Settings.BackupDir, prefs().Settings.MediaDir,
                       prefs().Settings.InterchangeDir};
    const TProjectFolders folders = NewProjectFolders(work().ProjectFileName, fs, TUserFolders::ForCurrentUser());
    prefs().Settings.BackupDir = fs.BackupDir;
    work().ProjectBackupDir = folders.BackupDir;
    work().ProjectExportDir = folders.ExportDir;
    work().ProjectMediaDir = folders.MediaDir;
}

void ProjectsFront::showPropertiesWhenAsked()
{
    if (!prefs().Settings.OnNewShowProperties)
        return;
    if (QAction* a = action("actFileProperties"); a && a->isEnabled())
        a->trigger();
}
