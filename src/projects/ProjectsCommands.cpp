// The file commands: New, New by the setting, Open, Save, Save As and Save As Template.
#include "projects/ProjectsFront.h"

#include "core/AppTitle.h"
#include "core/FileRoutines.h"
#include "window/HeaderBar.h"
#include "core/Settings.h"
#include "core/SettingsPaths.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uDLGInputTXT.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChapterPanel.h"
#include "chapters/ChaptersFront.h"
#include "work/ChapterStore.h"
#include "elements/ElementsFront.h"
#include "platform/Clock.h"
#include "platform/Identity.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "projects/ListRows.h"
#include "projects/ProjectDocument.h"
#include "projects/ProjectNames.h"
#include "work/ProjectProperties.h"
#include "projects/ProjectRows.h"
#include "reports/ReportsFront.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

constexpr int kNoWorkPage = 5;

void pump() { QCoreApplication::processEvents(); }

std::string folderWithSlash(const std::string& fileName) { return S(QFileInfo(Q(fileName)).absolutePath()) + "/"; }

// Caret positions of the chapter's text fields, kept across a save.
struct TCaret {
    QPointer<QWidget> field;
    int position = 0;
};

} // namespace

void ProjectsFront::ensureProjectFolder()
{
    if (!main_.work().ProjectFolder.empty())
        return;
    const std::string dir = main_.prefs().Settings.DocumentDir;
    main_.work().ProjectFolder = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    if (!main_.work().ProjectFolder.empty())
        QDir().mkdir(Q(main_.work().ProjectFolder));
}

void ProjectsFront::resetWindow()
{
    TfrmMain& m = main_;
    m.work().ProjectFileName.clear();
    m.mainStatus().setProjectFileName(std::string());
    // The refresh that names the file leaves a window without a work alone.
    m.mainStatus().setPanelText(TMainStatus::PanelFile, QStringLiteral("No current file, please create or open one!"));
    m.ui.stTimer->setText(QStringLiteral(" : 00:00:00"));
    m.reports().ClearGoalRows();
    m.ui.pcProject->setCurrentIndex(0);
    m.work().Chapters->ClearChapterStore();
    m.ui.nbProject->setCurrentIndex(0);
    // Releasing the document writes what it still holds; written first while the window still
    // shows the work's lists, so that the write holds them too.
    if (m.work().ProjectIni)
        m.work().ProjectIni->UpdateFile();
    m.work().ProjectIni.reset();
    m.work().SetList(TRecordList::Chapters, {});
    m.ui.lvToDo->clear();
    m.CurrentChapterIndex = -1;
    *layout_ = TProjectLayout{};
    // A work opened without a remembered chapter shows none: nothing of the work before stays.
    m.chapters().ShowNoChapter();
}

void ProjectsFront::clearWorkLists()
{
    TfrmMain& m = main_;
    m.ui.rtfEditor->clear();
    m.ui.rtfEditor->SetModified(false);
    m.chapters().EditorCleared();
    // The element lists are the work's: emptied there, their views follow.
    for (TRecordList list : {TRecordList::Characters, TRecordList::Items, TRecordList::Locations,
                             TRecordList::Organizations, TRecordList::Notes, TRecordList::Dictionary, TRecordList::Plan,
                             TRecordList::Documents})
        m.work().SetList(list, {});
    for (QTreeWidget* lv : {m.ui.lvQuickSearch, m.ui.lvFavs})
        lv->clear();
    m.elements().ShowElementPreviews();
    m.work().ProjectGoalValue = 0;
    // The first chapter of a new work is shown already and took its goal from the work's default;
    // zeroed here, the goal of 0 would be stored with the chapter and claimed reached.
    if (!m.work().ProjectIni)
        m.work().ChapterGoalValue = 0;
    m.reports().GoalReachedFlags.Project = m.reports().GoalReachedFlags.Chapter = false;
    const QDateTime now = platform::clock().now();
    m.work().LastBackupHour = now.time().hour();
    m.work().LastBackupDay = now.date().day();
    m.LastActivityTick = platform::clock().tickCount();
    const QString zero = QStringLiteral("000,000");
    for (int s : {0, 1})
        m.ui.hdrProject->setSectionText(s, zero);
    for (int s : {2, 3, 4, 7})
        m.ui.hdrChapter->setSectionText(s, zero);
    m.ui.pcEditor->setCurrentIndex(0);
    m.ui.tsChapterTitle->setText(QStringLiteral("Title : "));
    m.ui.tsChapterTitle_Nav->setText(QStringLiteral("Title : "));
    const std::string title =
        m.work().ProjectFileName.empty() ? "Quillaro - Untitled" : S(QFileInfo(Q(m.work().ProjectFileName)).fileName());
    SetApplicationTitle(title);
    m.ui.nbProject->setCurrentIndex(m.SilentNew || m.work().ProjectFileName.empty() ? kNoWorkPage : 0);
    // The title bar and the list's caption name what the window now shows, not the work cleared away.
    m.tmrUpdateTitleTimer();
    m.mainStatus().sysTray().setHint(m.windowTitle());
    AddAuditEntry("Created", m.work().ProjectFileName);
}

bool ProjectsFront::makeNewWork(const std::string& FileName)
{
    TfrmMain& m = main_;
    m.work().ProjectFileName = WorkFileName(FileName);
    m.work().ProjectFolder = folderWithSlash(m.work().ProjectFileName);
    TFolderSettings fs{m.prefs().Settings.ExportDir, m.prefs().Settings.DocumentDir, m.prefs().Settings.BackupDir, m.prefs().Settings.MediaDir,
                       m.prefs().Settings.InterchangeDir};
    const TProjectFolders folders = NewProjectFolders(m.work().ProjectFileName, fs, TUserFolders::ForCurrentUser());
    m.prefs().Settings.BackupDir = fs.BackupDir;
    m.work().ProjectBackupDir = folders.BackupDir;
    m.work().ProjectExportDir = folders.ExportDir;
    m.work().ProjectMediaDir = folders.MediaDir;
    m.work().ProjectIni = std::make_unique<TBigIniFile>(m.work().ProjectFileName);
    TBigIniFile& doc = *m.work().ProjectIni;
    // A file chosen to be replaced gives no sections to the new work.
    TStrings old;
    doc.ReadSections(old);
    for (const std::string& section : old)
        doc.EraseSection(section);
    m.work().KeepListsWithWrites();

    const QDate today = platform::clock().today();
    const std::string fileTitle = S(QFileInfo(Q(m.work().ProjectFileName)).completeBaseName());
    m.work().ProjectGUID = NewGUIDString();
    doc.WriteString("Properties", "GUID", m.work().ProjectGUID);
    doc.WriteString("Properties", "CreatedDate", platform::shortDateFormat().toText(today));
    doc.WriteString("Properties", "CreatedBy", platform::userName());
    doc.WriteString("Properties", "CreatedOn", platform::machineName());
    const TSettings& s = m.prefs().Settings;
    if (!m.work().SeriesFileName.empty()) {
        // A work made while a series is open takes the series' folders and details.
        const TBigIniFile series(m.work().SeriesFileName);
        m.work().ProjectExportDir = series.ReadString("Defaults", "ExportDir", m.work().ProjectExportDir);
        m.work().ProjectMediaDir = series.ReadString("Defaults", "MediaDir", m.work().ProjectMediaDir);
        m.work().ProjectBackupDir = series.ReadString("Defaults", "BackupDir", m.work().ProjectBackupDir);
        const int rows = m.ui.lvSeries->topLevelItemCount();
        const std::string seriesTitle = series.ReadString("Properties", "Title", std::string());
        doc.WriteString("Properties", "Title", seriesTitle + " Book " + std::to_string(rows + 1));
        doc.WriteString("Properties", "Author", series.ReadString("Properties", "Author", s.Author));
        doc.WriteString("Properties", "Email", series.ReadString("Properties", "EMail", s.Email));
        doc.WriteString("Properties", "WWW", series.ReadString("Properties", "Website", s.Website));
        doc.WriteString("Properties", "Copyright", s.Copyright);
        doc.WriteString("Properties", "Series", seriesTitle);
        doc.WriteInteger("Properties", "SeriesOrder", rows + 1);
        doc.WriteString("Properties", "Category", series.ReadString("Properties", "Category", std::string()));
        doc.WriteString("Properties", "SubCategory", series.ReadString("Properties", "SubCategory", std::string()));
        doc.WriteString("Properties", "Rating", series.ReadString("Properties", "Rating", std::string()));
    } else {
        doc.WriteString("Properties", "Title", fileTitle);
        doc.WriteString("Properties", "Author", s.Author);
        doc.WriteString("Properties", "Email", s.Email);
        doc.WriteString("Properties", "WWW", s.Website);
        doc.WriteString("Properties", "Series", "(None)");
        doc.WriteInteger("Properties", "SeriesOrder", 1);
        doc.WriteString("Properties", "Category", "General");
    }
    doc.WriteString("Properties", "Subject", "Fiction");
    doc.WriteInteger("Properties", "Status", 0);
    TProjectFolders stored;
    stored.ExportDir = m.work().ProjectExportDir;
    stored.BackupDir = m.work().ProjectBackupDir;
    stored.MediaDir = m.work().ProjectMediaDir;
    doc.WriteString("Project", "LastExportDir", stored.ExportDir);
    doc.WriteString("Project", "BackUpDir", stored.BackupDir);
    doc.WriteString("Project", "LastMediaDir", stored.MediaDir);
    doc.WriteInteger("Options", "DefaultChapterGoal", s.DefaultChapterGoal);
    if (!doc.UpdateFile()) {
        const std::string why = doc.LastError();
        // Nothing is open when the new file cannot be written.
        m.work().ProjectIni.reset();
        m.work().ProjectFileName.clear();
        m.work().ProjectGUID.clear();
        ShowWarning("New Project", "The new work could not be created at " + WorkFileName(FileName) +
                                       (why.empty() ? std::string() : "\n" + why));
        return false;
    }
    LoadProjectProperties();
    addFirstChapter();
    if (m.prefs().Settings.OnNewShowProperties)
        actFilePropertiesExecute();
    OfferSeriesMembership(m.work().ProjectFileName, "Add to current series?");
    m.CountDownSeconds = -1;
    SaveProjectProperties();
    RegisterWork(m.work().ProjectFileName);
    return true;
}

void ProjectsFront::addFirstChapter()
{
    TfrmMain& m = main_;
    TBigIniFile& doc = *m.work().ProjectIni;
    const std::string guid = NewGUIDString();
    doc.WriteString(guid, "Title", "Chapter 01");
    doc.WriteNumberedList(guid + "_Content", TStrings{std::string()});
    m.work().Chapters->AddChapterSlot(guid, "\r\n");
    TChapterLoad chapter;
    chapter.GUID = guid;
    chapter.Title = "Chapter 01";
    QTreeWidgetItem* row = m.chapters().InsertChapter(-1, NewListRow(ChapterRow(chapter, 0)));
    if (QLineEdit* title = m.chapters().panel().txtChapter_Title)
        title->setText(QStringLiteral("Chapter 01"));
    doc.UpdateFile();
    m.ui.lvProject->setCurrentItem(row);
    m.CurrentChapterIndex = -1;
    lvProjectClick();
}

void ProjectsFront::actFileNewExecute()
{
    TfrmMain& m = main_;
    // While a load or save runs only the load's own silent reset may clear the window.
    if (m.LoadSaveBusy && !m.SilentNew)
        return;
    bool proceed = m.SilentNew || Ask("Okay to clear to new document?") == TfrmAsk::ResultYes;
    // The words typed into the shown chapter stay with the work being cleared away.
    if (proceed && !m.SilentNew)
        SaveCurrentChapter();
    if (proceed) {
        resetWindow();
        if (!m.SilentNew) {
            // New works start in the documents folder, not wherever the last backup left the program.
            const std::string documents = AddBackslash(m.prefs().Settings.DocumentDir);
            if (!documents.empty())
                QDir().mkpath(Q(documents));
            const QString chosen = platform::chooseSaveFile(&m, QStringLiteral("Create new File..."), Q(documents),
                                                            QStringLiteral("Quillaro Projects (*.quil)"));
            if (!chosen.isEmpty())
                makeNewWork(S(chosen));
        }
        clearWorkLists();
    }
    m.SilentNew = false;
    m.work().SessionStartCount = 0;
    m.work().SessionStartTime = platform::clock().now().toMSecsSinceEpoch();
}

void ProjectsFront::actFileNewGenericExecute()
{
    switch (main_.prefs().Settings.OnNewType) {
    case 0:
        actFileNewExecute();
        break;
    case 2:
        actFileNewWithTemplateExecute();
        break;
    default:
        actFileNewWithWizardExecute();
        break;
    }
    pump();
    if (main_.work().ProjectIni) {
        main_.work().ProjectIni->WriteString("Properties", "CreatedDate",
                                      platform::shortDateFormat().toText(platform::clock().today()));
        main_.work().ProjectIni->UpdateFile();
    }
    if (!main_.SilentNew)
        main_.reports().AwardGlobalAchievement("NewDocument", "Achievement! First New File", "Created First New File!");
}

namespace {
constexpr const char* kNotInSeriesQuestion = "This doesn't exist in the current series, would you like to add it?";
} // namespace

bool ProjectsFront::LeaveOpenWork(const std::string& Question, bool AlwaysAsk)
{
    TfrmMain& m = main_;
    if (m.LoadSaveBusy)
        return false;
    if (!m.work().ProjectIni)
        return true;
    // What was typed since the last commit belongs to the work being left, whatever is answered.
    SaveCurrentChapter();
    if (m.work().ProjectFileName.empty() || !(AlwaysAsk || m.work().IsModified() || m.ui.rtfEditor->Modified()))
        return true;
    switch (AskYesNoCancel(Question)) {
    case TfrmAsk::ResultYes:
        return SaveProject(m.work().ProjectFileName);
    case TfrmAsk::ResultNo:
        return true;
    default:
        return false;
    }
}

bool ProjectsFront::OpenWork(std::string FileName)
{
    return LeaveOpenWork() && LoadProject(FileName);
}

void ProjectsFront::actFileOpenExecute()
{
    TfrmMain& m = main_;
    // The shown chapter stays the editor's until another work is really loaded: a cancelled file
    // choice leaves the writer typing into it.
    if (!LeaveOpenWork())
        return;
    m.QuietLoad = false;
    ensureProjectFolder();
    const QString chosen = platform::chooseOpenFile(&m, QStringLiteral("Load previously created project file"),
                                                    Q(m.work().ProjectFolder),
                                                    QStringLiteral("Quillaro Projects (*.quil);;Any File (*)"));
    if (chosen.isEmpty())
        return;
    const std::string file = S(chosen);
    const std::string folderBefore = m.work().ProjectFolder;
    m.work().ProjectFolder = folderWithSlash(file);
    if (!LoadProject(file)) {
        m.work().ProjectFolder = folderBefore;
        return;
    }
    OfferSeriesMembership(file, kNotInSeriesQuestion);
}

void ProjectsFront::actFileSaveExecute()
{
    TfrmMain& m = main_;
    std::vector<TCaret> carets;
    const TChapterPanel& panel = m.chapters().panel();
    for (QPlainTextEdit* pe : {panel.memChapter_Notes, panel.memChapter_Description, panel.memChapter_Plan})
        if (pe)
            carets.push_back({pe, pe->textCursor().position()});
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (!m.work().ProjectIni)
        return;
    if (!m.work().ProjectFileName.empty())
        SaveProject(m.work().ProjectFileName);
    else
        actFileSaveAsExecute();
    if (focused)
        focused->setFocus();
    pump();
    for (const TCaret& c : carets) {
        if (auto* te = qobject_cast<QTextEdit*>(c.field.data())) {
            QTextCursor cur = te->textCursor();
            cur.setPosition(std::min(c.position, te->document()->characterCount() - 1));
            te->setTextCursor(cur);
        } else if (auto* pe = qobject_cast<QPlainTextEdit*>(c.field.data())) {
            QTextCursor cur = pe->textCursor();
            cur.setPosition(std::min(c.position, pe->document()->characterCount() - 1));
            pe->setTextCursor(cur);
        }
    }
}

void ProjectsFront::actFileSaveAsExecute()
{
    TfrmMain& m = main_;
    if (m.LoadSaveBusy)
        return;
    if (!m.work().ProjectIni)
        return;
    ensureProjectFolder();
    const QString chosen = platform::chooseSaveFile(&m, QStringLiteral("Save to another filename"),
                                                    Q(m.work().ProjectFolder), QStringLiteral("Quillaro Project (*.quil)"));
    if (chosen.isEmpty())
        return;
    const std::string target = WorkFileName(S(chosen));
    m.work().ProjectFolder = folderWithSlash(target);
    bool saved = false;
    if (!m.work().ProjectFileName.empty()) {
        if (std::string why; !CopyFileKeepTime(m.work().ProjectFileName, target, &why)) {
            ShowWarning("Save As Failed", "The work could not be copied to " + target + "\n" + why +
                                              "\nIt stays open as " + m.work().ProjectFileName + " with its changes unsaved.");
            m.work().ProjectFolder = folderWithSlash(m.work().ProjectFileName);
            return;
        }
        m.work().ProjectFileName = target;
        m.work().ProjectIni.reset();
        m.work().ProjectIni = std::make_unique<TBigIniFile>(target);
        // A new file: saved in full, with its own first safety copies and log line.
        m.work().SetModified(true);
        saved = SaveProject(target);
    } else {
        saved = SaveProject(target);
    }
    if (saved) {
        OfferSeriesMembership(target, kNotInSeriesQuestion);
        m.work().SetModified(false);
    }
}

void ProjectsFront::actFileSaveAsTemplateExecute()
{
    TfrmMain& m = main_;
    if (m.LoadSaveBusy)
        return;
    if (!m.work().ProjectIni)
        return;
    const std::string own = m.work().ProjectFileName;
    const std::string name = InputText("Quillaro", "Enter name, no ext.", "");
    if (name.empty())
        return;
    const std::string templateFile = TemplateFileName(m.prefs().Paths.TemplatesDir, name);
    if (templateFile.empty() || own.empty())
        return;
    // A template of that name is the author's own file: it is replaced only on Yes.
    if (QFileInfo::exists(Q(templateFile)) &&
        Ask("A template named [" + S(QFileInfo(Q(templateFile)).completeBaseName()) + "] exists already.\nReplace it?") !=
            TfrmAsk::ResultYes)
        return;
    QDir().mkpath(Q(m.prefs().Paths.TemplatesDir));
    if (!CopyFileKeepTime(own, templateFile)) {
        ShowWarning("Save As Template", "The template could not be written to " + templateFile);
        return;
    }
    // The document stays bound to the work's own file; the template keeps the copied content.
    SaveProject(templateFile);
    m.work().ProjectFileName = own;
    if (SaveProject(m.work().ProjectFileName))
        Notify("Saved to Template!\n" + templateFile);
}
