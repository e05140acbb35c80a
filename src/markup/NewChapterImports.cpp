// Outside documents turned into new chapters, one chapter per chosen file.
#include "markup/MarkupFront.h"

#include "markup/ChapterImport.h"

#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChaptersFront.h"
#include "chapters/TimerPause.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ProjectRows.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>

#include <optional>

namespace {

// The values are used as indexes into kImportKinds and kTexts, so a new kind goes in at the same
// place in all three lists.
enum Kind { HTML, RTF, TXT, VoskTXT };
const TChapterImportKind kImportKinds[] = {TChapterImportKind::HTML, TChapterImportKind::RTF, TChapterImportKind::Text,
                                           TChapterImportKind::VoskEdit};

// What the open dialog and the closing message say for one kind; the filter is written as a
// description and its patterns with "|" between them, and goes through ToQtFileFilter before the
// dialog gets it.
struct KindTexts {
    const char* filter;
    const char* title;
    const char* before; // closing message around the count
    const char* after;
};

const KindTexts kTexts[] = {
    {"HTML Documents|*.html;*.htm;*.xhtml;*.htm?", "Import HTML File(s)", "HTML Import Complete - [",
     "] file(s) imported!"},
    {"Rich Text Documents|*.rtf", "Import Rich Text File(s)", "Rich Text Import Complete - ", " file(s) imported!"},
    {"Plain Text Documents|*.txt", "Import Plain Text File(s)", "Text Import Complete - ", " file(s) imported!"},
    {"voskTXT Documents|*.voskTXT", "Import voskTXT File(s)", "VoskEdit Import Complete - ", " file(s) imported!"},
};

// Handles the events that are waiting, so that the window can repaint during a long import. Timers
// and input can get their turn here too, which is why importNewChapters holds a TTimerPause around
// its calls.
void pump() { QCoreApplication::processEvents(); }

// A chapter just imported: no marker, no state, no words counted yet.
TChapterLine importedLine(const std::string& guid, const std::string& title)
{
    TChapterLoad chapter;
    chapter.GUID = guid;
    chapter.Title = title;
    return ChapterLineOf(chapter, 0);
}

} // namespace

void MarkupFront::initFileImports()
{
    // Ties an action to a member handler by name. The window is the connection's context object,
    // so Qt drops the connection when the window is destroyed.
    const auto connect = [this](const char* name, void (MarkupFront::*handler)()) {
        QObject::connect(action(name), &QAction::triggered, window(),
                         [this, handler] { (this->*handler)(); });
    };
    connect("actImportVekChap", &MarkupFront::actImportVekChapExecute);
    connect("actImportCurrentVekChap", &MarkupFront::actImportCurrentVekChapExecute);
    connect("actImportHTML", &MarkupFront::actImportHTMLExecute);
    connect("actImportRTF", &MarkupFront::actImportRTFExecute);
    connect("actImportTXT", &MarkupFront::actImportTXTExecute);
    connect("actImportVoskTXT", &MarkupFront::actImportVoskTXTExecute);
    action("actImportRTF")->setStatusTip(QStringLiteral("Import into Project \".rtf\" file(s)"));
    action("actImportRTF")->setToolTip(QStringLiteral("Import into Project \".rtf\" file(s)"));
}

void MarkupFront::actImportHTMLExecute() { importNewChapters(HTML); }
void MarkupFront::actImportRTFExecute() { importNewChapters(RTF); }
void MarkupFront::actImportTXTExecute() { importNewChapters(TXT); }
void MarkupFront::actImportVoskTXTExecute() { importNewChapters(VoskTXT); }

// Runs one import from dialog to closing message. A file that fails is noted and passed over, so
// the others still come in; what went wrong is told after the loop.
void MarkupFront::importNewChapters(int kindNumber)
{
    const auto kind = static_cast<Kind>(kindNumber);
    // A new chapter needs a work to go into: without an open project file, or with a name of
    // blanks only, nothing happens, not even a message.
    if (!work().ProjectIni || S(Q(work().ProjectFileName).trimmed()).empty())
        return;
    chapters().lvProjectClick();
    if (kind == HTML)
        ShowWarning("Quillaro",
                    "Please be aware the HTML import is experimental!\n\rIt may not produce the results you were hoping for!");
    // Stays empty for every kind but HTML, which opens the dialog in the work's export folder;
    // mkpath creates that folder first if it is not there yet.
    QString startFolder;
    if (kind == HTML) {
        startFolder = Q(AddBackslash(work().ProjectExportDir));
        QDir().mkpath(startFolder);
    }
    QProgressBar* bar = progressBar();
    // Built before the dialog opens and before the batch and switches below. Locals are destroyed
    // in reverse order, so on the way out this pause is the last of them to go. HTML holds three
    // timers, the other kinds only the auto-save.
    TTimerPause pause(kind == HTML ? std::initializer_list<QTimer*>{timer(TWindowTimer::AutoSave), timer(TWindowTimer::UpdateScenes), timer(TWindowTimer::SaveToProject)}
                                   : std::initializer_list<QTimer*>{timer(TWindowTimer::AutoSave)},
                      [this, bar] {
                          bar->setValue(0);
                          work().SetModified(true);
                          pump();
                      });
    const KindTexts& t = kTexts[kind];
    const QStringList files =
        platform::chooseOpenFiles(window(), QLatin1String(t.title), startFolder, ToQtFileFilter(t.filter));
    if (files.isEmpty())
        return;
    // The folder of the first file stands for the whole choice. For HTML it also becomes the
    // work's export folder, and so the place where the next HTML import starts.
    const std::string folder = AddBackslash(S(QFileInfo(files.first()).absolutePath()));
    if (kind == HTML)
        work().ProjectExportDir = folder;
    else
        bar->setVisible(true);
    // The bar is given the zero-based index of a file, so its maximum is the last index: five
    // files give 4, and the fifth file sets the bar to 4.
    bar->setMaximum(std::max(0, static_cast<int>(files.size()) - 1));

    TChapterEditor* editor = this->editor();
    // The work's file is written once after the last file, not once per file; the refreshes over
    // every chapter run once too.
    TWriteBatch writes(work().ProjectIni);
    // Held in optionals so that both can be ended by reset() right after the loop, before the work
    // is written and the boxes open, instead of at the end of the method.
    std::optional<ChaptersFront::TBulkSwitches> bulk(std::in_place, chapters());
    std::optional<TChapterEditor::TLayoutPause> noLayout(std::in_place, *editor);
    const TChapterImportKind importKind = kImportKinds[kind];
    int imported = 0;
    std::string unread;
    std::string notes; // what could not be read of files that were imported
    for (int i = 0; i < files.size(); ++i) {
        const std::string fileName = S(files[i]);
        std::string text;
        int goal = -1; // stays so when the document could not be read
        if (kind == VoskTXT) {
            // Fills in `goal` as well as returning the text. The goal, not the text, tells
            // success: an empty document with a goal of 0 still gives a chapter.
            text = ImportVoskEditDocument(fileName, goal);
            // A document that could not be read (its box said why) gives no chapter.
            if (goal < 0) {
                unread += "\n" + fileName;
                continue;
            }
        } else {
            // An unreadable file gives no chapter rather than an empty one.
            const std::optional<std::string> bytes = ReadImportFile(fileName);
            if (!bytes) {
                unread += "\n" + fileName;
                continue;
            }
            std::string note;
            // The text is used even when a note comes back; the note only adds the file to the
            // second closing box.
            text = ImportedChapterText(importKind, *bytes, folder, &note);
            if (!note.empty())
                notes += "\n" + fileName + ": " + note;
        }
        // Only the last suffix is cut: "Part.1.html" gives the title "Part.1".
        const std::string title = S(QFileInfo(files[i]).completeBaseName());
        // The chapter is put into the work first, because its GUID is needed for the row in the
        // list and for the IndexOf lookup that selects it.
        const std::string guid = AddImportedChapter(work(), title, text);
        chapters().InsertChapter(-1, guid, importedLine(guid, title));
        chapters().selectChapterOnly(work().IndexOf(TRecordList::Chapters, guid));
        currentChapterIndex() = -1;
        chapters().lvProjectClick();

        editor->SetFileText(text);
        if (kind == VoskTXT) {
            // Pending events are handled before the text is read back, so that what the editor has
            // queued for the new text is done by then.
            pump();
            // The chapter takes the text as the editor holds it, with the document's goal.
            PutImportedText(work(), guid, editor->Text());
            PutImportedWordGoal(work(), guid, goal);
        }
        chapters().lvProjectClick();
        // Reached only by files that gave a chapter. Unread ones leave through `continue`, so they
        // neither count nor move the bar.
        ++imported;
        bar->setValue(i);
        pump();
    }
    noLayout.reset();
    bulk.reset();
    // A failed write is told but ends nothing: the lists of files and the count still follow.
    if (!writes.Finish())
        NotifyWarning("The work could not be written: " + work().ProjectFileName);
    // Named together in a box that stays, not in notices the next one covers.
    if (!unread.empty())
        ShowWarning("Quillaro", "These files could not be read and were not imported:" + unread);
    if (!notes.empty())
        ShowWarning("Quillaro", "Not all of these files could be read:" + notes);
    // Shown even when the count is 0. Three HTML files give "HTML Import Complete - [3] file(s)
    // imported!", three text files the same form without brackets.
    Notify(t.before + FormatThousands(imported) + t.after);
}
