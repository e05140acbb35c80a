// The HTML export of only the chapters that carry chosen tags, its choices kept per work.
#include "markup/MarkupFront.h"

#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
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
    TfrmMain& m = main_;
    if (!m.work().ProjectIni || m.work().ProjectFileName.empty())
        return;
    if (m.work().Modified && Ask("File is modified, save first?") == TfrmAsk::ResultYes)
        m.projects().actFileSaveExecute();

    TBigIniFile& doc = *m.work().ProjectIni;
    TfrmDLGConditionalExport dlg(&m);
    dlg.setWindowTitle(Q("Conditional Export for [" + S(QFileInfo(Q(m.work().ProjectFileName)).fileName()) + "]"));
    dlg.InitialDir = Q(AddBackslash(m.work().ProjectExportDir));
    dlg.SettingsFileName = m.prefs().Paths.SettingsFileName;
    TConditionalExportChoices choices = ReadConditionalExportChoices(doc, m.work().ProjectExportDir);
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

    // The single file is replaced only by a whole new page of a single-file export; the folder
    // export leaves it alone.
    if (exportType == 0) {
        const bool written = ConditionalSingleExport ? ConditionalSingleExport(fileName, false, tagList, tagMode)
                                                     : ExportDocumentHTML(fileName, false, tagList, tagMode);
        if (written && QFileInfo::exists(Q(fileName)))
            ShowNotice("Quillaro", "Conditional Export Complete\nExported To : [" + fileName + "]");
        else
            ShowWarning("Quillaro", "Conditional Export Failed!");
        if (m.prefs().Settings.AutoOpenOnExport)
            OpenFolder(markup::FolderOf(fileName));
    } else {
        QDir().mkpath(Q(folder));
        if (ConditionalMultipleExport)
            ConditionalMultipleExport(folder, false, tagList, tagMode);
        else
            ExportDocumentHTMLMultiple(folder, false, tagList, tagMode);
        if (m.prefs().Settings.AutoOpenOnExport)
            OpenFolder(folder);
    }
}

void MarkupFront::actToolsOpenLastExportDirExecute()
{
    if (!main_.work().ProjectExportDir.empty())
        OpenFolder(AddBackslash(main_.work().ProjectExportDir));
}

void MarkupFront::actExportCustomToolExecute()
{
    TfrmMain& m = main_;
    // The batch replaces the open work; what it holds unsaved is offered for saving first.
    if (!m.projects().LeaveOpenWork("Save First, this action loads and saves projects?"))
        return;
    m.QuietLoad = true;
    m.SilentNew = true;
    m.projects().actFileNewExecute();
    m.SilentNew = false;
    QTimer* timers[] = {m.tmrUpdate, m.tmrAutoSave, m.tmrHourly};
    for (QTimer* t : timers)
        t->stop();
    m.CurrentChapterIndex = -1;
    {
        TfrmDLGCustomExport dlg(m, &m);
        platform::showModal(dlg);
    }
    // The last work loaded stays without a file name, so nothing writes over it.
    m.work().Modified = false;
    m.work().ProjectFileName.clear();
    m.SilentNew = false;
    m.QuietLoad = false;
    m.CurrentChapterIndex = -1;
    for (QTimer* t : timers)
        t->start();
    // The captions named the last work loaded, whose file is no longer the one shown.
    m.tmrUpdateTitleTimer();
}
