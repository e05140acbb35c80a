// The file commands: New, New by the setting, Open, Save, Save As and Save As Template.
#include "projects/ProjectsFront.h"

#include "core/AppTitle.h"
#include "core/FileRoutines.h"
#include "window/WriterText.h"
#include "window/HeaderBar.h"
#include "core/Settings.h"
#include "core/SettingsPaths.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uDLGInputTXT.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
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
#include "projects/NewWorkDocument.h"
#include "projects/ProjectDocument.h"
#include "projects/ProjectNames.h"
#include "work/ProjectProperties.h"
#include "projects/ProjectRows.h"
#include "projects/WorkFileCheck.h"
#include "reports/ReportsFront.h"
#include "window/WriterLabel.h"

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
    if (!work().ProjectFolder.empty())
        return;
    const std::string dir = prefs().Settings.DocumentDir;
    work().ProjectFolder = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    if (!work().ProjectFolder.empty())
        QDir().mkdir(Q(work().ProjectFolder));
}

void ProjectsFront::resetWindow()
{
    work().ProjectFileName.clear();
    status().setProjectFileName(std::string());
    // The refresh that names the file leaves a window without a work alone.
    status().setPanelText(TMainStatus::PanelFile, QStringLiteral("No current file, please create or open one!"));
    timerLabel()->setText(QStringLiteral(" : 00:00:00"));
    reports().ClearGoalRows();
    projectTabs()->setCurrentIndex(0);
    work().Chapters->ClearChapterStore();
    projectPages()->setCurrentIndex(0);
    // Releasing the document writes what it still holds; written first while the window still
    // shows the work's lists, so that the write holds them too.
    if (work().ProjectIni)
        work().ProjectIni->UpdateFile();
    work().ProjectIni.reset();
    // Every list goes with the document it came from, its views following: a work made next
    // starts with none of them, so its first chapter's viewpoint cannot take a character of the
    // work cleared away.
    for (int list = 0; list < kRecordListCount; ++list)
        work().SetList(static_cast<TRecordList>(list), {});
    work().ClearChapterLines();
    toDoList()->clear();
    currentChapterIndex() = -1;
    *layout_ = TProjectLayout{};
    // A work opened without a remembered chapter shows none: nothing of the work before stays.
    chapters().ShowNoChapter();
}

void ProjectsFront::clearWorkLists()
{
    chapterEditor()->clear();
    chapterEditor()->SetModified(false);
    chapters().EditorCleared();
    // The element lists are the work's: emptied there, their views follow.
    for (TRecordList list : {TRecordList::Characters, TRecordList::Items, TRecordList::Locations,
                             TRecordList::Organizations, TRecordList::Notes, TRecordList::Dictionary, TRecordList::Plan,
                             TRecordList::Documents})
        work().SetList(list, {});
    for (QTreeWidget* lv : {quickSearchList(), favouritesList()})
        lv->clear();
    elements().ShowElementPreviews();
    work().ProjectGoalValue = 0;
    // The first chapter of a new work is shown already and took its goal from the work's default;
    // zeroed here, the goal of 0 would be stored with the chapter and claimed reached.
    if (!work().ProjectIni)
        work().ChapterGoalValue = 0;
    reports().GoalReachedFlags.Project = reports().GoalReachedFlags.Chapter = false;
    const QDateTime now = platform::clock().now();
    work().LastBackupHour = now.time().hour();
    work().LastBackupDay = now.date().day();
    lastActivityTick() = platform::clock().tickCount();
    // The count, the goal and the difference: none of them belongs to the window cleared.
    const QString zero = QStringLiteral("000,000");
    for (int s : {0, 1, 2})
        projectHeader()->setSectionText(s, zero);
    for (int s : {2, 3, 4, 7})
        chapterHeader()->setSectionText(s, zero);
    editorPages()->setCurrentIndex(0);
    ShowWriterText(*chapterTitleLabel(), QStringLiteral("Title : "));
    ShowWriterText(*navigatorTitleLabel(), QStringLiteral("Title : "));
    const std::string title =
        work().ProjectFileName.empty() ? "Quillaro - Untitled" : S(QFileInfo(Q(work().ProjectFileName)).fileName());
    SetApplicationTitle(title);
    projectPages()->setCurrentIndex(silentNew() || work().ProjectFileName.empty() ? kNoWorkPage : 0);
    // The title bar and the list's caption name what the window now shows, not the work cleared away.
    refreshTitle();
    status().sysTray().setHint(ShownWindowTitle(*window()));
}

bool ProjectsFront::makeNewWork(const std::string& FileName)
{
    work().ProjectFileName = WorkFileName(FileName);
    work().ProjectFolder = folderWithSlash(work().ProjectFileName);
    applyNewWorkFolders();
    work().ProjectIni = ReadWorkDocument(work().ProjectFileName);
    TBigIniFile& doc = *work().ProjectIni;
    // A file chosen to be replaced gives no sections to the new work.
    TStrings old;
    doc.ReadSections(old);
    for (const std::string& section : old)
        doc.EraseSection(section);
    work().GuardWrites();

    const QDate today = platform::clock().today();
    const std::string fileTitle = S(QFileInfo(Q(work().ProjectFileName)).completeBaseName());
    work().ProjectGUID = NewGUIDString();
    doc.WriteString("Properties", "GUID", work().ProjectGUID);
    doc.WriteString("Properties", "CreatedDate", platform::shortDateFormat().toText(today));
    doc.WriteString("Properties", "CreatedBy", platform::userName());
    doc.WriteString("Properties", "CreatedOn", platform::machineName());
    const TSettings& s = prefs().Settings;
    if (!work().SeriesFileName.empty()) {
        // A work made while a series is open takes the series' folders and details.
        const TBigIniFile series(work().SeriesFileName);
        work().ProjectExportDir = series.ReadString("Defaults", "ExportDir", work().ProjectExportDir);
        work().ProjectMediaDir = series.ReadString("Defaults", "MediaDir", work().ProjectMediaDir);
        work().ProjectBackupDir = series.ReadString("Defaults", "BackupDir", work().ProjectBackupDir);
        const int rows = seriesList()->topLevelItemCount();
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
    stored.ExportDir = work().ProjectExportDir;
    stored.BackupDir = work().ProjectBackupDir;
    stored.MediaDir = work().ProjectMediaDir;
    doc.WriteString("Project", "LastExportDir", stored.ExportDir);
    doc.WriteString("Project", "BackUpDir", stored.BackupDir);
    doc.WriteString("Project", "LastMediaDir", stored.MediaDir);
    doc.WriteInteger("Options", "DefaultChapterGoal", s.DefaultChapterGoal);
    CompleteFirstWrite(work(), s);
    if (!writeNewWork("New Project"))
        return false;
    if (prefs().Settings.OnNewShowProperties)
        actFilePropertiesExecute();
    OfferSeriesMembership(work().ProjectFileName, "Add to current series?");
    countDownSeconds() = -1;
    SaveProjectProperties();
    RegisterWork(work().ProjectFileName);
    return true;
}

bool ProjectsFront::writeNewWork(const std::string& caption)
{
    std::string why;
    {
        // One write: the file is a work the open accepts from its first write on, or there is none.
        TWriteBatch first(work().ProjectIni);
        LoadProjectProperties();
        addFirstChapter();
        AddAuditEntry("Created", work().ProjectFileName);
        if (first.Finish())
            return true;
        why = work().ProjectIni->LastError();
    }
    const std::string fileName = work().ProjectFileName;
    // Nothing is open when the new file cannot be written.
    work().ProjectIni.reset();
    resetWindow();
    work().ProjectGUID.clear();
    projectPages()->setCurrentIndex(kNoWorkPage);
    refreshTitle();
    ShowWarning(caption, "The new work could not be created at " + fileName + (why.empty() ? std::string() : "\n" + why));
    return false;
}

void ProjectsFront::addFirstChapter()
{
    TBigIniFile& doc = *work().ProjectIni;
    const std::string guid = NewGUIDString();
    doc.WriteString(guid, "Title", "Chapter 01");
    doc.WriteNumberedList(guid + "_Content", TStrings{std::string()});
    work().Chapters->AddChapterSlot(guid, "\r\n");
    TChapterLoad chapter;
    chapter.GUID = guid;
    chapter.Title = "Chapter 01";
    chapters().InsertChapter(-1, guid, ChapterLineOf(chapter, 0));
    if (QLineEdit* title = chapters().panel().txtChapter_Title)
        title->setText(QStringLiteral("Chapter 01"));
    doc.UpdateFile();
    chapters().selectChapterOnly(work().IndexOf(TRecordList::Chapters, guid));
    currentChapterIndex() = -1;
    lvProjectClick();
}

void ProjectsFront::actFileNewExecute()
{
    // While a load or save runs only the load's own silent reset may clear the window.
    if (loadSaveBusy() && !silentNew())
        return;
    bool proceed = silentNew() || Ask("Okay to clear to new document?") == TfrmAsk::ResultYes;
    // The words typed into the shown chapter stay with the work being cleared away.
    if (proceed && !silentNew())
        SaveCurrentChapter();
    if (proceed) {
        resetWindow();
        if (!silentNew()) {
            // New works start in the documents folder, not wherever the last backup left the program.
            const std::string documents = AddBackslash(prefs().Settings.DocumentDir);
            if (!documents.empty())
                QDir().mkpath(Q(documents));
            const QString chosen = platform::chooseSaveFile(window(), QStringLiteral("Create new File..."), Q(documents),
                                                            QStringLiteral("Quillaro Projects (*.quil)"));
            if (!chosen.isEmpty())
                makeNewWork(S(chosen));
        }
        clearWorkLists();
    }
    silentNew() = false;
    work().SessionStartCount = 0;
    work().SessionStartTime = platform::clock().now().toMSecsSinceEpoch();
}

void ProjectsFront::actFileNewGenericExecute()
{
    const std::string before = work().ProjectGUID;
    switch (prefs().Settings.OnNewType) {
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
    if (work().ProjectIni) {
        work().ProjectIni->WriteString("Properties", "CreatedDate",
                                      platform::shortDateFormat().toText(platform::clock().today()));
        work().ProjectIni->UpdateFile();
    }
    // Only a work that was made is rewarded: not one cancelled, nor one the disk had no room for.
    if (!silentNew() && work().ProjectIni && work().ProjectGUID != before)
        reports().AwardGlobalAchievement("NewDocument", "Achievement! First New File", "Created First New File!");
}

namespace {
constexpr const char* kNotInSeriesQuestion = "This doesn't exist in the current series, would you like to add it?";
} // namespace

bool ProjectsFront::LeaveOpenWork(const std::string& Question, bool AlwaysAsk)
{
    if (loadSaveBusy())
        return false;
    if (!work().ProjectIni)
        return true;
    // What was typed since the last commit belongs to the work being left, whatever is answered.
    SaveCurrentChapter();
    if (work().ProjectFileName.empty() || !(AlwaysAsk || work().IsModified() || chapterEditor()->Modified()))
        return true;
    switch (AskYesNoCancel(Question)) {
    case TfrmAsk::ResultYes:
        return SaveProject(work().ProjectFileName, TSaveQuestions::SeriesMembership);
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
    // The shown chapter stays the editor's until another work is really loaded: a cancelled file
    // choice leaves the writer typing into it.
    if (!LeaveOpenWork())
        return;
    quietLoad() = false;
    ensureProjectFolder();
    const QString chosen = platform::chooseOpenFile(window(), QStringLiteral("Load previously created project file"),
                                                    Q(work().ProjectFolder),
                                                    QStringLiteral("Quillaro Projects (*.quil);;Any File (*)"));
    if (chosen.isEmpty())
        return;
    const std::string file = S(chosen);
    const std::string folderBefore = work().ProjectFolder;
    work().ProjectFolder = folderWithSlash(file);
    // The load asked whether to add the work to the open series.
    if (!LoadProject(file))
        work().ProjectFolder = folderBefore;
}

void ProjectsFront::actFileSaveExecute() { saveKeepingPlaces(TSaveQuestions::SeriesMembership); }

bool ProjectsFront::saveKeepingPlaces(TSaveQuestions Questions)
{
    std::vector<TCaret> carets;
    const TChapterPanel& panel = chapters().panel();
    for (QPlainTextEdit* pe : {panel.memChapter_Notes, panel.memChapter_Description, panel.memChapter_Plan})
        if (pe)
            carets.push_back({pe, pe->textCursor().position()});
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (!work().ProjectIni)
        return false;
    bool saved = false;
    if (!work().ProjectFileName.empty()) {
        saved = SaveProject(work().ProjectFileName, Questions);
    } else if (Questions != TSaveQuestions::None) {
        actFileSaveAsExecute();
        saved = work().ProjectIni && !work().IsModified();
    } else {
        return false;
    }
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
    return saved;
}

void ProjectsFront::actFileSaveAsExecute()
{
    if (loadSaveBusy())
        return;
    if (!work().ProjectIni)
        return;
    ensureProjectFolder();
    const QString chosen = platform::chooseSaveFile(window(), QStringLiteral("Save to another filename"),
                                                    Q(work().ProjectFolder), QStringLiteral("Quillaro Project (*.quil)"));
    if (chosen.isEmpty())
        return;
    const std::string target = WorkFileName(S(chosen));
    work().ProjectFolder = folderWithSlash(target);
    bool saved = false;
    if (!work().ProjectFileName.empty()) {
        if (std::string why; !CopyFileKeepTime(work().ProjectFileName, target, &why)) {
            ShowWarning("Save As Failed", "The work could not be copied to " + target + "\n" + why +
                                              "\nIt stays open as " + work().ProjectFileName + " with its changes unsaved.");
            work().ProjectFolder = folderWithSlash(work().ProjectFileName);
            return;
        }
        work().ProjectFileName = target;
        work().ProjectIni.reset();
        work().ProjectIni = ReadWorkDocument(target);
        work().GuardWrites();
        // A new file: saved in full, with its own first safety copies and log line.
        work().SetModified(true);
        saved = SaveProject(target);
    } else {
        saved = SaveProject(target);
    }
    if (saved) {
        OfferSeriesMembership(target, kNotInSeriesQuestion);
        work().SetModified(false);
    }
}

void ProjectsFront::actFileSaveAsTemplateExecute()
{
    if (loadSaveBusy())
        return;
    if (!work().ProjectIni)
        return;
    const std::string own = work().ProjectFileName;
    const std::string name = InputText("Quillaro", "Enter name, no ext.", "");
    if (name.empty())
        return;
    const std::string templateFile = TemplateFileName(prefs().Paths.TemplatesDir, name);
    if (templateFile.empty() || own.empty())
        return;
    // A template of that name is the author's own file: it is replaced only on Yes.
    if (QFileInfo::exists(Q(templateFile)) &&
        Ask("A template named [" + S(QFileInfo(Q(templateFile)).completeBaseName()) + "] exists already.\nReplace it?") !=
            TfrmAsk::ResultYes)
        return;
    QDir().mkpath(Q(prefs().Paths.TemplatesDir));
    if (!CopyFileKeepTime(own, templateFile)) {
        ShowWarning("Save As Template", "The template could not be written to " + templateFile);
        return;
    }
    // The document stays bound to the work's own file; the template keeps the copied content.
    SaveProject(templateFile);
    work().ProjectFileName = own;
    if (SaveProject(work().ProjectFileName))
        Notify("Saved to Template!\n" + templateFile);
}
