// The compressed text document's commands (".ctd", see CtdFile.h): the export of the open work,
// and the import that makes a new work of a document and shows its chapters.
#include "markup/MarkupFront.h"

#include "markup/ChapterImport.h"
#include "markup/CtdFile.h"

#include "core/TitleFileName.h"
#include "core/FileFilters.h"
#include "core/ProcessRoutines.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChapterPanel.h"
#include "chapters/ChaptersFront.h"
#include "work/ChapterStore.h"
#include "markup/ExportCommands.h"
#include "markup/ExportWriting.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ListRows.h"
#include "projects/ProjectRows.h"
#include "projects/ProjectsFront.h"
#include "reports/ReportsFront.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTreeWidget>

#include <optional>

using namespace markup;

namespace {

void pump() { QCoreApplication::processEvents(); }

} // namespace

bool MarkupFront::ExportDocumentCTD(const std::string& target, bool IncludeExcluded, const std::string& TagList,
                                    int TagMode)
{
    TfrmMain& m = main_;
    if (!m.work().ProjectIni)
        return false;
    TCtdView view;
    if (const QTreeWidgetItem* selected = exports::SelectedChapterRow(chapterList())) {
        view.selectedRow = m.ui.lvProject->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(selected));
        view.selStart = m.ui.rtfEditor->SelStart();
    }
    view.panelWidth = m.ui.pnlChapters ? m.ui.pnlChapters->width() : 0;
    const auto expand = [this](std::string text, const std::string& chapter) {
        text = ReplaceProjectVariables(text);
        text = ExpandExportTemplate(text, "test.ctd");
        return ReplaceChapterVariables(text, chapter);
    };
    const auto progress = [&m](int i) {
        m.ui.pbar->setValue(i);
        pump();
    };
    const TCtdWriteResult result = WriteCtdDocument(m.work(), m.chapters().chapterRows(), target, IncludeExcluded,
                                                    TagList, TagMode, view, expand, progress);
    if (!result.made)
        ShowWarning("Quillaro", "Cannot create file \"" + target + "\".\n" + result.why);
    m.ui.pbar->setValue(0);
    return result.written;
}

void MarkupFront::actExportDocumentCTDExecute()
{
    TfrmMain& m = main_;
    if (m.work().ProjectFileName.empty() || !m.work().ProjectIni)
        return;
    m.projects().lvProjectClick();
    QDir().mkdir(Q(m.work().ProjectExportDir));
    const std::string proposed = AddBackslash(m.work().ProjectExportDir) + TitleFileName(ProjectTitleOrFileName(m.work()), ".ctd");
    const std::string fileName = WithDefaultExtension(
        S(platform::chooseSaveFile(&m, QStringLiteral("Export to CTD File"), Q(proposed),
                                   ToQtFileFilter("Compressed Text Document|*.ctd"))),
        ".ctd");
    if (fileName.empty())
        return;
    if (ExportDocumentCTD(fileName, false, "", 0)) {
        if (m.prefs().Settings.AutoOpenOnExport)
            OpenFolder(m.work().ProjectExportDir);
        Notify("Document exported to CTD File: " + fileName);
    } else {
        Notify("Failed to export to CTD File: " + fileName);
    }
    m.ui.pbar->setValue(0);
}

void MarkupFront::actImportProjectCTDExecute()
{
    TfrmMain& m = main_;
    QDir().mkdir(Q(m.work().ProjectExportDir));
    const std::string chosen = S(platform::chooseOpenFile(&m, QStringLiteral("Import (.CTD) as Project"),
                                                          Q(AddBackslash(m.work().ProjectExportDir)),
                                                          ToQtFileFilter("CTD File|*.ctd")));
    const auto finish = [&m] {
        m.TimersPaused = false;
        m.SilentNew = false;
        m.tmrUpdateTimer();
    };
    if (chosen.empty()) {
        finish();
        return;
    }
    // Timers keep still while the work is rebuilt; the chapter switch below still commits.
    m.TimersPaused = true;
    m.SilentNew = false;
    if (m.ui.nbProject)
        m.ui.nbProject->setCurrentIndex(0);
    pump();
    m.projects().actFileNewExecute();
    pump();

    const std::optional<TCtdDocument> ctd = ReadCtdDocument(chosen, m.prefs().Settings.Author);
    if (!ctd || !m.work().ProjectIni || m.work().ProjectFileName.empty()) {
        finish();
        return;
    }
    TakeCtdProperties(m.work(), *ctd);
    m.projects().LoadProjectProperties();

    QTreeWidget* lv = m.ui.lvProject;
    for (std::size_t i = 0; i < ctd->sections.size(); ++i) {
        m.ui.pbar->setValue(static_cast<int>(i));
        pump();
        const std::string& name = ctd->sections[i].name;
        const TStrings& lines = ctd->sections[i].lines;
        const std::string text = ChapterStore::JoinLines(lines);
        const std::string guid = AddImportedChapter(m.work(), name, text);
        if (QLineEdit* title = m.chapters().panel().txtChapter_Title)
            title->setText(Q(name));
        TChapterLoad chapter;
        chapter.GUID = guid;
        chapter.Title = name;
        QTreeWidgetItem* row = AddListRow(*lv, ChapterRow(chapter, m.reports().CountWords(text)));
        m.CurrentChapterIndex = -1;
        lv->clearSelection();
        lv->setCurrentItem(row);
        row->setSelected(true);
        m.projects().lvProjectClick();
        // The editor ends the last line itself; a trailing break would add an empty line.
        std::string shown;
        for (std::size_t l = 0; l < lines.size(); ++l)
            shown += (l ? "\n" : "") + lines[l];
        m.ui.rtfEditor->SetText(shown);
        m.projects().lvProjectClick();
        m.work().ProjectIni->UpdateFile();
    }
    m.ui.pbar->setValue(0);
    m.projects().actFileSaveExecute();
    Notify("CTD File\n" + chosen + "\nImported!");
    m.projects().actFilePropertiesExecute();
    finish();
}
