// Chapter files (".vekChap") read back into the open work: as new chapters, or over the chapter
// selected in the chapter list.
#include "markup/MarkupFront.h"

#include "markup/ChapterImport.h"

#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChapterFile.h"
#include "chapters/ChaptersFront.h"
#include "chapters/TimerPause.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ProjectRows.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>

namespace {

const char* const kChapterFileFilter = "Quillaro Chapter Files|*.vekChap";

// Lets waiting window events run between the steps of an import, so the chapter list, editor and
// progress bar can redraw while the loop still holds the thread.
void pump() { QCoreApplication::processEvents(); }

// Both halves are needed: a document in memory and a file name that is more than blanks. A name of
// spaces alone counts as no work.
bool hasWork(const TOpenWork& work) { return work.ProjectIni && !S(Q(work.ProjectFileName).trimmed()).empty(); }

QString exportFolder(const TOpenWork& work)
{
    // The folder is made, missing parents included, before its name goes to the file dialog as the
    // starting place.
    const std::string folder = AddBackslash(work.ProjectExportDir);
    QDir().mkpath(Q(folder));
    return Q(folder);
}

// A chapter just imported: no marker, no state, no words counted yet.
TChapterLine importedLine(const std::string& guid, const std::string& title)
{
    TChapterLoad chapter;
    chapter.GUID = guid;
    chapter.Title = title;
    return ChapterLineOf(chapter, 0);
}

// Puts a break between lines and none after the last, so "a" and "b" give "a\nb" and an empty list
// gives an empty text.
std::string editorText(const TStrings& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    return text;
}

} // namespace

// Takes the chosen files one at a time. ImportChapterFileAsNew changes the work; this method then
// adds the row and shows the chapter. A file that fails is noted and passed over, so it does not
// stop the ones after it.
void MarkupFront::actImportVekChapExecute()
{
    if (!hasWork(work()))
        return;
    // The shown chapter is saved before the loop selects and shows others in its place.
    chapters().SaveCurrentChapter();
    pump();
    currentChapterIndex() = -1;
    updateControlsNow();
    int imported = 0;
    int existing = 0;
    std::string unread;
    {
        // The pause is local to this block, so it covers the file dialog and the loop and is over
        // before the closing boxes wait for an answer.
        TTimerPause pause({timer(TWindowTimer::Update), timer(TWindowTimer::UpdateCounts), timer(TWindowTimer::UpdateControls), timer(TWindowTimer::AutoSave)}, [this] {
            updateNow();
            updateControlsNow();
        });
        pump();
        const QStringList files =
            platform::chooseOpenFiles(window(), QStringLiteral("Import '.vekChap' File(s) into New Chapter(s)..."),
                                      exportFolder(work()), ToQtFileFilter(kChapterFileFilter));
        QProgressBar* bar = progressBar();
        // Kept at 1 or more, because a progress bar whose range is 0 to 0 shows a busy indicator
        // instead of a value. With no files chosen the loop is skipped and the closing notice
        // reports 0 and 0.
        bar->setMaximum(std::max(1, static_cast<int>(files.size())));
        for (int i = 0; i < files.size(); ++i) {
            bar->setValue(i);
            // The rows are asked for again on each pass, so that chapters inserted for earlier
            // files of the same batch count when this file's GUID is looked up.
            const TChapterFileImport in =
                ImportChapterFileAsNew(work(), chapters().chapterRows(), S(files[i]), platform::clock().now());
            if (in.result == TChapterFileImport::Result::AlreadyThere)
                ++existing;
            if (in.result == TChapterFileImport::Result::NotAFile)
                unread += "\n" + S(files[i]);
            if (in.result == TChapterFileImport::Result::Refused)
                unread += "\n" + S(files[i]) + " - " + in.why;
            if (in.result != TChapterFileImport::Result::Imported)
                continue;
            ++imported;
            chapters().InsertChapter(-1, in.guid, importedLine(in.guid, in.title));
            // A failed write does not undo the import: the chapter stays in the open work and in
            // the list, and the remaining files are still read.
            if (!in.written)
                NotifyWarning("The work could not be written: " + work().ProjectFileName);
            // The position is looked up by GUID in the work's chapter records, not assumed from
            // where the row was inserted.
            chapters().selectChapterOnly(work().IndexOf(TRecordList::Chapters, in.guid));
            currentChapterIndex() = -1;
            pump();
            chapters().lvProjectClick();
            pump();
        }
    }
    progressBar()->setMaximum(1);
    progressBar()->setValue(0);
    // Named together in a box, as the other imports of several files name theirs.
    if (!unread.empty())
        ShowWarning("Quillaro", "These files could not be read as chapter files and were not imported:" + unread);
    ShowNotice("Quillaro", "[" + FormatThousands(imported) + "] Chapters Imported!\n[" + FormatThousands(existing) +
                               "] Chapters Already Exist!");
}

// Makes every check that can end the import before the file's content touches the chapter: the
// file exists, can be read, is a chapter file, and both questions are passed.
// ReplaceChapterFromFile runs only after the last of them, so each earlier return leaves the
// chapter as it was saved.
void MarkupFront::actImportCurrentVekChapExecute()
{
    if (!hasWork(work()) || chapters().selectedChapterIndex() < 0 || !editor()->TakesText())
        return;
    chapters().SaveCurrentChapter();
    TTimerPause pause({timer(TWindowTimer::Update), timer(TWindowTimer::AutoSave), timer(TWindowTimer::UpdateCounts), timer(TWindowTimer::UpdateControls)}, [this] {
        updateControlsNow();
        updateNow();
    });
    const QString chosen = platform::chooseOpenFile(window(), QStringLiteral("Import '.vekChap' File into Current Chapter..."),
                                                    exportFolder(work()), ToQtFileFilter(kChapterFileFilter));
    // Read once the dialog has closed and then kept, so the ID check and the replacement below
    // work on the same chapter.
    const std::string guid = chapters().selectedChapterGUID();
    if (chosen.isEmpty() || guid.empty())
        return;
    const std::string fileName = S(chosen);
    if (!QFileInfo(chosen).isFile()) {
        NotifyWarning(fileName + " - Doesn't Exist!");
        return;
    }
    const TChapterFileRead read = ReadChapterFileDocument(fileName);
    if (!read.Doc) {
        ShowWarning("Quillaro", fileName + "\n\n" + read.Why + "\nThe chapter was left as it was.");
        return;
    }
    const TBigIniFile& file = *read.Doc;
    // Anything else under a chapter file's name would replace the chapter with nothing.
    if (!IsChapterFile(file)) {
        ShowWarning("Quillaro", "[" + fileName + "] is not a chapter file; the chapter is left as it was.");
        return;
    }
    // Only a plain No stops here, while the next question needs a plain Yes. Any other answer
    // therefore gets past this box but not past the next. A file that holds no GUID counts as a
    // mismatch too, since the chapter's own is not empty here.
    if (ChapterFileGUID(file) != guid && Ask("ID Mismatch, is it okay to continue?") == TfrmAsk::ResultNo)
        return;
    if (Ask("This will overwrite the current content, okay to continue?") != TfrmAsk::ResultYes)
        return;
    bool written = false;
    const TStrings content = ReplaceChapterFromFile(work(), guid, file, fileName, platform::clock().now(), written);
    // The editor is given the same lines the store now holds, so a save from it does not carry the
    // old text back over the import.
    editor()->SetText(editorText(content));
    pump();
    currentChapterIndex() = -1;
    chapters().lvProjectClick();
    pump();
    chapters().SaveCurrentChapter();
    if (written)
        Notify(S(QFileInfo(chosen).fileName()) + " - Imported into current chapter.");
    else
        NotifyWarning("The work could not be written: " + work().ProjectFileName);
}
