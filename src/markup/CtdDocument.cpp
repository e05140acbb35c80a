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
#include "work/OpenWork.h"
#include "core/Settings.h"
#include "core/ProgramSettings.h"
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
#include "projects/ProjectRows.h"
#include "projects/ProjectsFront.h"
#include "reports/ReportsFront.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QStackedWidget>

#include <optional>

using namespace markup;

namespace {

// Lets waiting paint and input events run, so the progress bar moves during a long loop. Other
// handlers can therefore run inside this call.
void pump() { QCoreApplication::processEvents(); }

} // namespace

// Gathers what WriteCtdDocument cannot reach by itself: the selected chapter and caret, the
// panel's width, and callbacks for variables and progress. Returns true only when the compressed
// document stands at the target.
bool MarkupFront::ExportDocumentCTD(const std::string& target, bool IncludeExcluded, const std::string& TagList,
                                    int TagMode)
{
    if (!work().ProjectIni)
        return false;
    TCtdView view;
    // Row 0 is a valid selection, hence >= 0. With none, selectedRow stays unset and the writer
    // leaves out both the last section and the last position.
    if (const int selected = chapters().selectedChapterIndex(); selected >= 0) {
        view.selectedRow = selected;
        view.selStart = editor()->SelStart();
    }
    view.panelWidth = chapterPanel() ? chapterPanel()->width() : 0;
    // Each step works on the result of the one before, so text put in by a project variable still
    // passes through the template and chapter steps. The writer skips all three for a chapter with
    // "Export_DisableZiza" set.
    const auto expand = [this](std::string text, const std::string& chapter) {
        text = ReplaceProjectVariables(text);
        text = ExpandExportTemplate(text, "test.ctd");
        return ReplaceChapterVariables(text, chapter);
    };
    const auto progress = [this](int i) {
        progressBar()->setValue(i);
        pump();
    };
    const TCtdWriteResult result = WriteCtdDocument(work(), chapters().chapterRows(), target, IncludeExcluded,
                                                    TagList, TagMode, view, expand, progress);
    // why holds the working file's error or, when that file was made, the reason the compression
    // gave, so one message serves both failures.
    if (!result.written)
        exportFailure_ = "Cannot create file \"" + target + "\".\n" + result.why;
    // A document that could not be compressed into place was told of as it failed.
    if (!result.made)
        showExportFailure(exportFailure_);
    progressBar()->setValue(0);
    return result.written;
}

void MarkupFront::actExportDocumentCTDExecute()
{
    if (work().ProjectFileName.empty() || !work().ProjectIni)
        return;
    projects().lvProjectClick();
    QDir().mkdir(Q(work().ProjectExportDir));
    const std::string proposed = AddBackslash(work().ProjectExportDir) + TitleFileName(ProjectTitleOrFileName(work()), ".ctd");
    const std::string fileName = WithDefaultExtension(
        S(platform::chooseSaveFile(window(), QStringLiteral("Export to CTD File"), Q(proposed),
                                   ToQtFileFilter("Compressed Text Document|*.ctd"))),
        ".ctd");
    // This check relies on WithDefaultExtension leaving an empty name empty; otherwise a cancelled
    // dialog would go on to write a file.
    if (fileName.empty())
        return;
    ExportRun run(*this);
    // ExportDocumentCTD sets exportFailure_ on failure but does not clear it on success, so an
    // earlier cause has to go before the run.
    ForgetExportFailure();
    if (ExportDocumentCTD(fileName, false, "", 0)) {
        // The writer has set ProjectExportDir to the target's folder by now, so this opens the
        // folder picked in the dialog, not the one proposed.
        if (prefs().Settings.AutoOpenOnExport)
            OpenFolder(work().ProjectExportDir);
        exportDone("Document exported to CTD File: " + fileName);
    } else {
        exportFailed("Failed to export to CTD File: " + fileName);
    }
    progressBar()->setValue(0);
}

// Makes a new work with the ordinary New command, then fills it from the document: properties
// first, then each section as a chapter in the store, the list and the editor, and a save at the
// end.
void MarkupFront::actImportProjectCTDExecute()
{
    QDir().mkdir(Q(work().ProjectExportDir));
    const std::string chosen = S(platform::chooseOpenFile(window(), QStringLiteral("Import (.CTD) as Project"),
                                                          Q(AddBackslash(work().ProjectExportDir)),
                                                          ToQtFileFilter("CTD File|*.ctd")));
    // Each way out of the import has to pass through here, or the timers would stay paused.
    const auto finish = [this] {
        timersPaused() = false;
        silentNew() = false;
        updateNow();
    };
    if (chosen.empty()) {
        finish();
        return;
    }
    // Timers keep still while the work is rebuilt; the chapter switch below still commits.
    timersPaused() = true;
    silentNew() = false;
    if (projectPages())
        projectPages()->setCurrentIndex(0);
    pump();
    projects().actFileNewExecute();
    pump();

    std::string why;
    const std::optional<TCtdDocument> ctd = ReadCtdDocument(chosen, prefs().Settings.Author, &why);
    // why stays empty when the unpacking failed, as that reports itself; only a document that
    // unpacked but could not be read is warned of here.
    if (!ctd && !why.empty())
        ShowWarning("Import (.CTD) as Project", why);
    // The New command may also have left no work open, and TakeCtdProperties uses ProjectIni
    // without a test.
    if (!ctd || !work().ProjectIni || work().ProjectFileName.empty()) {
        finish();
        return;
    }
    TakeCtdProperties(work(), *ctd);
    projects().LoadProjectProperties();

    for (std::size_t i = 0; i < ctd->sections.size(); ++i) {
        progressBar()->setValue(static_cast<int>(i));
        pump();
        const std::string& name = ctd->sections[i].name;
        const TStrings& lines = ctd->sections[i].lines;
        const std::string text = ChapterStore::JoinLines(lines);
        const std::string guid = AddImportedChapter(work(), name, text);
        if (QLineEdit* title = chapters().panel().txtChapter_Title)
            title->setText(Q(name));
        TChapterLoad chapter;
        chapter.GUID = guid;
        chapter.Title = name;
        chapters().InsertChapter(-1, guid, ChapterLineOf(chapter, reports().CountWords(text)));
        currentChapterIndex() = -1;
        // The place is looked up by GUID rather than taken from i, so it holds even when the new
        // work's chapter list does not start empty.
        chapters().selectChapterOnly(work().IndexOf(TRecordList::Chapters, guid));
        projects().lvProjectClick();
        // The editor ends the last line itself; a trailing break would add an empty line.
        std::string shown;
        // Breaks go between lines only: "a" and "b" give "a\nb", and a section without lines gives
        // an empty text.
        for (std::size_t l = 0; l < lines.size(); ++l)
            shown += (l ? "\n" : "") + lines[l];
        editor()->SetText(shown);
        projects().lvProjectClick();
        // Written once per chapter, so the chapters done so far are kept if the import is cut
        // short.
        work().ProjectIni->UpdateFile();
    }
    progressBar()->setValue(0);
    projects().actFileSaveExecute();
    Notify("CTD File\n" + chosen + "\nImported!");
    projects().actFilePropertiesExecute();
    // Comes last, so the timers stay paused until the save, the notice and the properties command
    // have returned.
    finish();
}
