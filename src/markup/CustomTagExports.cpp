// Exports through the author's custom tag file: the shown chapter or the whole work into one file,
// one file per chapter, and the batch form without header and footer.
#include "markup/MarkupFront.h"

#include "core/TitleFileName.h"
#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "work/ChapterStore.h"
#include "markup/ChapterVariables.h"
#include "markup/CustomTagFile.h"
#include "markup/CustomTagWorkExports.h"
#include "markup/ExportWork.h"
#include "markup/ExportRules.h"
#include "markup/ExportCommands.h"
#include "markup/ExportWriting.h"
#include "markup/uDLGCustomTagEditor.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "work/ProjectProperties.h"
#include "projects/ProjectsFront.h"
#include "chapters/ChaptersFront.h"
#include "work/ChapterRows.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QTreeWidget>

using namespace markup;

void MarkupFront::initCustomExports()
{
    const auto connect = [this](const char* name, void (MarkupFront::*handler)()) {
        QObject::connect(main_.action(QLatin1String(name)), &QAction::triggered, &main_, [this, handler] { (this->*handler)(); });
    };
    connect("actExportCurrentCustomTag", &MarkupFront::actExportCurrentCustomTagExecute);
    connect("actExportDocumentCustomTagSingle", &MarkupFront::actExportDocumentCustomTagSingleExecute);
    connect("actExportDocumentCustomTagMuli", &MarkupFront::actExportDocumentCustomTagMuliExecute);
    connect("actExportDocumentCTD", &MarkupFront::actExportDocumentCTDExecute);
    connect("actImportProjectCTD", &MarkupFront::actImportProjectCTDExecute);
    connect("actToolsCustomTagFileEditor", &MarkupFront::actToolsCustomTagFileEditorExecute);
    connect("actExportConditional", &MarkupFront::actExportConditionalExecute);
    connect("actToolsOpenLastExportDir", &MarkupFront::actToolsOpenLastExportDirExecute);
    connect("actExportCustomTool", &MarkupFront::actExportCustomToolExecute);
    // Each checks for an open work itself where it needs one; the CTD import makes a new work of its own.
    for (const char* name : {"actToolsCustomTagFileEditor", "actExportConditional", "actToolsOpenLastExportDir",
                             "actExportCustomTool", "actImportProjectCTD"})
        main_.action(QLatin1String(name))->setEnabled(true);
}

void MarkupFront::actToolsCustomTagFileEditorExecute()
{
    TfrmDLGCustomTagEditor editor(&main_);
    platform::showModal(editor);
}

bool MarkupFront::chooseCustomTagFile(recTagFile& tagFile)
{
    TfrmMain& m = main_;
    QDir().mkdir(Q(m.work().ProjectExportDir));
    const QString proposed = m.work().LastCTFile.empty() ? Q(AddBackslash(m.work().ProjectExportDir)) : Q(m.work().LastCTFile);
    const std::string chosen = S(platform::chooseOpenFile(&m, QStringLiteral("Select Custom Tag Filename..."), proposed,
                                                          ToQtFileFilter("Quillaro Custom Tag Files|*.qlctf")));
    if (chosen.empty()) {
        ShowWarning("Quillaro", "Must supply a custom tag filename to continue!");
        return false;
    }
    LoadCustomTagFile(tagFile, chosen);
    m.work().LastCTFile = chosen;
    return true;
}

void MarkupFront::actExportCurrentCustomTagExecute() { exportCustomTagsSingle(true); }
void MarkupFront::actExportDocumentCustomTagSingleExecute() { exportCustomTagsSingle(false); }

void MarkupFront::exportCustomTagsSingle(bool currentOnly)
{
    TfrmMain& m = main_;
    if (m.work().ProjectFileName.empty() || !m.work().ProjectIni)
        return;
    m.projects().lvProjectClick();
    recTagFile tagFile;
    if (!chooseCustomTagFile(tagFile))
        return;

    const std::string proposed = TitleFileName(ProjectTitleOrFileName(m.work()), tagFile.DefaultEXT);
    const std::string fileName =
        WithDefaultExtension(S(platform::chooseSaveFile(&m, QStringLiteral("Export to Single File (Custom Tags)"),
                                                        Q(AddBackslash(m.work().ProjectExportDir) + proposed),
                                                        ToQtFileFilter("Any File|*.*"))),
                             tagFile.DefaultEXT);
    if (fileName.empty())
        return;
    m.work().ProjectExportDir = FolderOf(fileName);

    TBigIniFile& doc = *m.work().ProjectIni;
    QTreeWidget* lv = m.ui.lvProject;
    const QTreeWidgetItem* selected = exports::SelectedChapterRow(m);
    const std::string selectedGuid = selected ? S(selected->text(kChapterGuidColumn)) : std::string();

    const markup::TExportWork w = exportWork();
    TStrings out;
    AppendLines(out, CustomTagLines(w, tagFile.Header, selectedGuid, fileName));
    if (currentOnly) {
        if (selected) {
            markup::StampExport(doc, selectedGuid);
            doc.UpdateFile();
            out.push_back(CustomTagChapter(w, selectedGuid, fileName, tagFile));
        }
    } else {
        for (int i = 0; i < lv->topLevelItemCount(); ++i) {
            m.ui.pbar->setValue(i);
            QCoreApplication::processEvents();
            const std::string guid = S(lv->topLevelItem(i)->text(kChapterGuidColumn));
            if (!doc.ReadBool(guid, "ExportChapter", true))
                continue;
            markup::StampExport(doc, guid);
            doc.UpdateFile();
            out.push_back(CustomTagChapter(w, guid, fileName, tagFile));
        }
    }
    AppendLines(out, CustomTagLines(w, tagFile.Footer, selectedGuid, fileName));
    if (SaveExportLines(out, fileName, NotifyWarning)) {
        Notify("Exported to - " + fileName);
        if (m.prefs().Settings.AutoOpenOnExport)
            OpenFolder(FolderOf(fileName));
    }
    m.ui.pbar->setValue(0);
}

void MarkupFront::actExportDocumentCustomTagMuliExecute()
{
    TfrmMain& m = main_;
    if (m.work().ProjectFileName.empty() || !m.work().ProjectIni)
        return;
    m.projects().lvProjectClick();
    recTagFile tagFile;
    if (!chooseCustomTagFile(tagFile))
        return;
    QDir().mkdir(Q(m.work().ProjectExportDir));
    const std::string chosen =
        S(platform::chooseFolder(&m, QStringLiteral("Select Directory to Export To..."), Q(AddBackslash(m.work().ProjectExportDir))));
    if (chosen.empty())
        return;
    const std::string folder = AddBackslash(chosen);
    m.work().ProjectExportDir = folder;

    const markup::TExportWork w = exportWork();
    TBigIniFile& doc = *m.work().ProjectIni;
    QTreeWidget* lv = m.ui.lvProject;
    int count = 0;
    bool written = true;
    for (int i = 0; written && i < lv->topLevelItemCount(); ++i) {
        m.ui.pbar->setValue(i);
        QCoreApplication::processEvents();
        const QTreeWidgetItem* row = lv->topLevelItem(i);
        const std::string guid = S(row->text(kChapterGuidColumn));
        if (!doc.ReadBool(guid, "ExportChapter", true))
            continue;
        markup::StampExport(doc, guid);
        doc.UpdateFile();
        ++count;
        const std::string title = doc.ReadString(guid, "Title", S(row->text(0)));
        const std::string fileName = folder + TitleFileName(title, tagFile.DefaultEXT);
        TStrings out;
        AppendLines(out, CustomTagLines(w, tagFile.Header, guid, fileName));
        out.push_back(CustomTagChapter(w, guid, fileName, tagFile));
        AppendLines(out, CustomTagLines(w, tagFile.Footer, guid, fileName));
        // A folder that cannot be written stops the export; the warning names the file.
        written = SaveExportLines(out, fileName, NotifyWarning);
    }
    if (written)
        Notify("Exported (" + FormatThousands(count) + ") Files to - " + folder);
    if (m.prefs().Settings.AutoOpenOnExport)
        OpenFolder(folder);
    m.ui.pbar->setValue(0);
}

bool MarkupFront::ExportDocumentCustomTags(const std::string& target, const std::string& tagFileName,
                                           bool IncludeExcluded, const std::string& TagList, int TagMode)
{
    TfrmMain& m = main_;
    markup::TExportWork w = exportWork();
    w.Progress = [&m](int row) {
        m.ui.pbar->setValue(row);
        QCoreApplication::processEvents();
    };
    return markup::ExportWorkCustomTags(w, m.chapters().chapterRows(), target, tagFileName, IncludeExcluded, TagList,
                                        TagMode);
}
