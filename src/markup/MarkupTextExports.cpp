// Raw, Word-compatible and obscured text files of the chapters.
#include "markup/MarkupFront.h"

#include "core/TitleFileName.h"
#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "core/Settings.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChaptersFront.h"
#include "work/ChapterStore.h"
#include "markup/EbookExportSupport.h"
#include "markup/ExportCommands.h"
#include "markup/ExportFrame.h"
#include "markup/ExportSupport.h"
#include "markup/PlainTextExports.h"
#include "markup/RawTextExports.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>

using namespace exportsupport;

namespace {

// A failed write is told, not swallowed: the author would otherwise believe the file is there.
bool writeOrWarn(const std::string& file, const std::string& text)
{
    // The reason filled in here goes on the second line of the box, under the file name. Callers
    // test the result, so a failed write skips their success message.
    QString why;
    if (writeTextFile(file, text, &why))
        return true;
    ShowFailure("Unable to write [" + file + "]!\n" + S(why));
    return false;
}

// The progress bar across the chapter rows, the window kept answering.
markup::TRawTextProgress rawProgress(QProgressBar* bar, int rows)
{
    // Rows count from 0, so 12 rows give a maximum of 11 and the last row fills the bar. With no
    // rows the value would be -1, hence the floor of 0.
    bar->setMaximum(std::max(0, rows - 1));
    // The callback keeps the bare pointer, so the bar must outlive the export that calls it.
    // Pending events are handled after each row, which means other slots can run while the export
    // is still in its loop.
    return {[bar](int row) {
                bar->setValue(row);
                QCoreApplication::processEvents();
            },
            ShowFailure};
}

// True when the raw export wrote every file. One that stopped at a file it could not write says
// that instead of what it exported: the failure, its reason, and the files written before it.
bool wroteEveryFile(const markup::TRawFilesWritten& done, std::size_t chapters, const std::string& folder)
{
    // An empty Failure is the only sign of success; Written alone does not tell, since a stopped
    // export may have written some files.
    if (done.Failure.empty())
        return true;
    // If the third of 12 files fails, the box reads "(2) of (12)" below the failure text.
    ShowFailure(done.Failure + "\nThe export stopped: (" + FormatThousands(done.Written) + ") of (" +
                FormatThousands(static_cast<int>(chapters)) + ") chapter files were written to [" + folder + "]");
    return false;
}

// The last line gets its line end too: "a" and "b" give "a\r\nb\r\n", while an empty list gives an
// empty string and so an empty file.
std::string joinLines(const std::vector<std::string>& lines)
{
    std::string t;
    for (const std::string& l : lines)
        t += l + "\r\n";
    return t;
}

} // namespace

void MarkupFront::initTextExports()
{
    // The window is the context object of each connection, so Qt drops the connection when the
    // window is destroyed. The lambda also holds this front, which must live as long as the action
    // can fire.
    const auto connect = [this](const char* name, void (MarkupFront::*handler)()) {
        QObject::connect(action(name), &QAction::triggered, window(), [this, handler] { (this->*handler)(); });
    };
    connect("actExportChapterDirectText", &MarkupFront::actExportChapterDirectTextExecute);
    connect("actExportDocumentDirectTXT", &MarkupFront::actExportDocumentDirectTXTExecute);
    connect("actExportDocumentRawMulti", &MarkupFront::actExportDocumentRawMultiExecute);
    connect("actExportWordCompatRawDocument", &MarkupFront::actExportWordCompatRawDocumentExecute);
    connect("actExportChapterNano", &MarkupFront::actExportChapterNanoExecute);
    connect("actExportNaNoWriMoObscuredText", &MarkupFront::actExportNaNoWriMoObscuredTextExecute);
}

void MarkupFront::actExportChapterDirectTextExecute()
{
    const std::string guid = chapters().selectedChapterGUID();
    if (!work().ProjectIni || guid.empty() || trim(work().ProjectFileName).empty())
        return;
    // The folder is made before the dialog opens, because the proposed file path lies in it.
    QDir().mkpath(Q(work().ProjectExportDir));
    const QString chosen =
        platform::chooseSaveFile(window(), QStringLiteral("Export Chapter to Raw Text"),
                                 Q(AddBackslash(work().ProjectExportDir) + TitleFileName(work().ChapterLine(guid).Title, ".txt")),
                                 ToQtFileFilter("Plain Text Files|*.txt"));
    // Cancelling returns before the export folder is changed.
    if (chosen.isEmpty())
        return;
    const std::string file = S(chosen);
    // The folder is remembered before the write, so a failed write still leaves it as the next
    // proposal. The trailing backslash lets a file name be appended directly.
    work().ProjectExportDir = AddBackslash(S(QFileInfo(chosen).absolutePath()));
    ExportRun run(*this);
    // The editor's own lines: what the author sees, uncommitted, with no display wrapping.
    if (!writeOrWarn(file, joinLines(editor()->Lines())))
        return;
    // The stamp comes after the successful write; a chapter whose file failed is not marked as
    // exported.
    markup::StampChapterExport(*work().ProjectIni, guid, platform::clock().now());
    exportDone("Exported Chapter to - [" + S(QFileInfo(chosen).fileName()) + "] - Raw Content");
}

void MarkupFront::actExportDocumentDirectTXTExecute()
{
    if (!work().ProjectIni || !work().Chapters)
        return;
    // No start folder is given here, and the choice is not stored in ProjectExportDir, unlike in
    // rawDocumentFiles.
    const QString chosen = platform::chooseFolder(window(), QString(), QString());
    if (chosen.isEmpty())
        return;
    const std::string folder = AddBackslash(S(chosen));
    ExportRun run(*this);
    const TChapterRows rows = chapters().chapterRows();
    const markup::TRawFilesWritten done = markup::ExportRawChapterFiles(
        work(), rows, folder, markup::TRawFileNames::RowTitle, false, rawProgress(progressBar(), chapterCount()));
    // The folder opens when there is something to see: after a failure on the very first file
    // Written is 0 and it stays closed, but after a later failure the files already written are
    // shown.
    if (done.Failure.empty() || done.Written > 0)
        openExportFolder(prefs().Settings, folder);
    if (wroteEveryFile(done, rows.size(), folder))
        exportDone("Exported Raw Content Chapter to [" + folder + "]");
    // Reached after success and failure alike, so a stopped export does not leave the bar half
    // full.
    progressBar()->setValue(0);
}

void MarkupFront::actExportDocumentRawMultiExecute() { rawDocumentFiles(false); }
void MarkupFront::actExportWordCompatRawDocumentExecute() { rawDocumentFiles(true); }

// Shared by the plain and the Word-compatible command; the flag goes to the chapter export and
// decides how the bar is reset at the end.
void MarkupFront::rawDocumentFiles(bool wordCompatible)
{
    if (!work().ProjectIni || !work().Chapters)
        return;
    // Done before the rows are collected below, and skipped when no chapter is selected.
    if (chapters().selectedChapterIndex() >= 0)
        projects().lvProjectClick();
    QDir().mkpath(Q(work().ProjectExportDir));
    const QString chosen = platform::chooseFolder(window(), QString(), Q(work().ProjectExportDir));
    if (chosen.isEmpty())
        return;
    const std::string folder = AddBackslash(S(chosen));
    work().ProjectExportDir = folder;
    ExportRun run(*this);
    const TChapterRows rows = chapters().chapterRows();
    const markup::TRawFilesWritten done =
        markup::ExportRawChapterFiles(work(), rows, folder, markup::TRawFileNames::ChapterTitle, wordCompatible,
                                      rawProgress(progressBar(), chapterCount()));
    if (done.Failure.empty() || done.Written > 0)
        openExportFolder(prefs().Settings, folder);
    if (wroteEveryFile(done, rows.size(), folder))
        exportDone("Exported (" + FormatThousands(done.Written) + ") Raw Content Text Files to: \n" + folder);
    // A Word-compatible run over one chapter leaves the maximum at 0, which Qt draws as a busy
    // bar; a range of 0 to 1 at value 0 is drawn empty.
    if (wordCompatible)
        progressBar()->setMaximum(1);
    progressBar()->setValue(0);
}

void MarkupFront::actExportChapterNanoExecute() { obscuredExport(false); }
void MarkupFront::actExportNaNoWriMoObscuredTextExecute() { obscuredExport(true); }

// One path for both commands: gather the text, optionally expand and strip it, obscure it, write
// it. A cancelled dialog skips all that but still falls through to the cleanup at the end.
void MarkupFront::obscuredExport(bool wholeWork)
{
    if (!work().ProjectIni || !work().Chapters || trim(work().ProjectFileName).empty())
        return;
    const std::string selected = chapters().selectedChapterGUID();
    // A selection is required for the single chapter only; the whole work can be exported without
    // one.
    if (!wholeWork && selected.empty())
        return;
    if (!wholeWork)
        projects().lvProjectClick();
    QDir().mkpath(Q(work().ProjectExportDir));
    const std::string proposed = TitleFileName(wholeWork ? projectTitle(work()) : work().ChapterLine(selected).Title, ".txt");
    const QString chosen = platform::chooseSaveFile(window(), QStringLiteral("Export to NaNoWriMo Obscured Text"),
                                                    Q(AddBackslash(work().ProjectExportDir) + proposed),
                                                    ToQtFileFilter("Plain Text Document|*.txt"));
    TMainStatus& status = mainStatus();
    ExportRun run(*this);
    // Set only once the file is written; a cancelled dialog or a failed write leaves it false, and
    // the status panel is then cleared.
    bool told = false;
    if (!chosen.isEmpty()) {
        const std::string file = S(chosen);
        work().ProjectExportDir = AddBackslash(S(QFileInfo(chosen).absolutePath()));
        // Qt stacks override cursors, so this needs exactly one matching restore. An early return
        // added between the two would leave the wait cursor on.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        status.setPanelText(TMainStatus::PanelMessage, QStringLiteral("Getting Project Text..."));
        std::string text;
        if (wholeWork) {
            const TChapterRows rows = chapters().chapterRows();
            progressBar()->setMaximum(std::max(0, static_cast<int>(rows.size()) - 1));
            text = markup::GatherWorkRawText(work(), rows, {[this](int row) { progressBar()->setValue(row); }, ShowFailure});
        } else {
            text = markup::GatherChapterRawText(work(), selected);
        }
        // Without a selected row the work's variables still apply; chapter variables need a chapter.
        const std::string& variablesGUID = selected;
        // Any answer but 6 leaves variables and templates as they were gathered. The order
        // matters: each step works on the result of the one before, so chapter variables brought
        // in by the template are still replaced.
        if (Ask("Replace ZizaTags?") == 6) {
            text = ReplaceProjectVariables(text);
            text = ExpandExportTemplate(text, "test.txt");
            if (!variablesGUID.empty())
                text = ReplaceChapterVariables(text, variablesGUID);
        }
        // Stripping follows the expansions, so tags that came in with a variable or template go as
        // well.
        if (Ask("Strip CTD Tags?") == 6)
            text = StripTags(text);
        status.setPanelText(TMainStatus::PanelMessage, QStringLiteral("Obscuring Project Text..."));
        // The bar takes an int, so the byte count is capped at 2147483647 before the cast; a
        // larger size would not fit.
        progressBar()->setMaximum(static_cast<int>(std::min<std::size_t>(text.size(), 0x7fffffff)));
        text = markup::ObscureText(std::move(text));
        progressBar()->setValue(progressBar()->maximum());
        // The pointer is the writer's again before a box may say the write failed.
        QApplication::restoreOverrideCursor();
        if (writeOrWarn(file, text)) {
            status.setPanelText(TMainStatus::PanelMessage, QStringLiteral("Finished!"));
            exportDone("NaNoWriMo Obscured Text Output To: \n" + file, wholeWork);
            told = true;
            // ProjectExportDir was set from the chosen path above, so this is the folder that
            // holds the new file.
            openExportFolder(prefs().Settings, work().ProjectExportDir);
        }
    }
    // The closing message shares the status panel: clearing it would hide the result.
    if (!told)
        status.setPanelText(TMainStatus::PanelMessage, QString());
    progressBar()->setValue(0);
    QCoreApplication::processEvents();
}
