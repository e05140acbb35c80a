// The HTML export of only the chapters that carry chosen tags, its choices kept per work.
#include "markup/MarkupFront.h"

#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "window/uAsk.h"
#include "window/WriterText.h"
#include "core/uBigIni.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "window/uWarning.h"
#include "markup/ConditionalExportChoices.h"
#include "markup/ExportWriting.h"
#include "markup/uDLGConditionalExport.h"
#include "markup/uDLGCustomExport.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

void MarkupFront::actExportConditionalExecute()
{
    if (!work().ProjectIni || work().ProjectFileName.empty())
        return;
    if (work().IsModified() && Ask("File is modified, save first?") == TfrmAsk::ResultYes)
        projects().actFileSaveExecute();

    TBigIniFile& doc = *work().ProjectIni;
    TfrmDLGConditionalExport dlg(window());
    ShowWriterTitle(dlg, Q("Conditional Export for [" + S(QFileInfo(Q(work().ProjectFileName)).fileName()) + "]"));
    dlg.InitialDir = Q(AddBackslash(work().ProjectExportDir));
    dlg.Settings = &prefs().SettingsIni();
    TConditionalExportChoices choices = ReadConditionalExportChoices(doc, work().ProjectExportDir);
    dlg.feFilename->setText(Q(choices.FileName));
    dlg.deDirectory->setText(Q(choices.Folder));
    dlg.cboType->setCurrentIndex(choices.TagType);
    dlg.cboExportType->setCurrentIndex(choices.ExportType);
    for (const std::string& tag : choices.Tags)
        dlg.lbTags->addItem(Q(tag));
    dlg.cboExportTypeChange();
    dlg.tmrUpdateTimer();
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;

    choices.Tags.clear();
    for (int i = 0; i < dlg.lbTags->count(); ++i)
        choices.Tags.push_back(S(dlg.lbTags->item(i)->text()));
    choices.FileName = S(dlg.feFilename->text());
    choices.Folder = AddBackslash(S(dlg.deDirectory->text()));
    choices.TagType = dlg.cboType->currentIndex();
    choices.ExportType = dlg.cboExportType->currentIndex();
    WriteConditionalExportChoices(doc, choices);
    const std::string tagList = ConditionalTagList(choices);
    const std::string& fileName = choices.FileName;
    const std::string& folder = choices.Folder;
    const int exportType = choices.ExportType;
    const int tagMode = choices.TagType == 0 ? 0 : 1;
    ExportRun run(*this);

    // The single file is replaced only by a whole new page of a single-file export; the folder
    // export leaves it alone.
    if (exportType == 0) {
        const bool written = ConditionalSingleExport ? ConditionalSingleExport(fileName, false, tagList, tagMode)
                                                     : ExportDocumentHTML(fileName, false, tagList, tagMode);
        if (written && QFileInfo::exists(Q(fileName)))
            ShowNotice("Quillaro", withExportNotes("Conditional Export Complete\nExported To : [" + fileName + "]"));
        else
            ShowWarning("Quillaro", withExportNotes("Conditional Export Failed!"));
        if (prefs().Settings.AutoOpenOnExport)
            OpenFolder(markup::FolderOf(fileName));
    } else {
        QDir().mkpath(Q(folder));
        if (ConditionalMultipleExport)
            ConditionalMultipleExport(folder, false, tagList, tagMode);
        else
            ExportDocumentHTMLMultiple(folder, false, tagList, tagMode);
        if (prefs().Settings.AutoOpenOnExport)
            OpenFolder(folder);
    }
}

void MarkupFront::actToolsOpenLastExportDirExecute()
{
    if (!work().ProjectExportDir.empty())
        OpenFolder(AddBackslash(work().ProjectExportDir));
}

void MarkupFront::actExportCustomToolExecute()
{
    // The batch replaces the open work; what it holds unsaved is offered for saving first.
    if (!projects().LeaveOpenWork("Save First, this action loads and saves projects?"))
        return;
    quietLoad() = true;
    silentNew() = true;
    projects().actFileNewExecute();
    silentNew() = false;
    ExportRun run(*this);
    QTimer* timers[] = {timer(TWindowTimer::Update), timer(TWindowTimer::AutoSave), timer(TWindowTimer::Hourly)};
    for (QTimer* t : timers)
        t->stop();
    currentChapterIndex() = -1;
    {
        TfrmDLGCustomExport dlg(customExportLinks(), window());
        platform::showModal(dlg);
    }
    // The window is left empty, as it was while the exporter was open: the last work loaded is not
    // shown without its file (its words on screen, Save enabled, a title naming no file), and
    // nothing the batch loaded is written over.
    work().SetModified(false);
    silentNew() = true;
    projects().actFileNewExecute();
    silentNew() = false;
    quietLoad() = false;
    currentChapterIndex() = -1;
    for (QTimer* t : timers)
        t->start();
    // The captions named the last work loaded, whose file is no longer the one shown.
    updateTitleNow();
}
