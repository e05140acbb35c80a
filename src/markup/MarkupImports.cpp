// Imports that replace the text of the chapter selected in the chapter list with a file's content.
#include "markup/MarkupFront.h"

#include "markup/ChapterImport.h"

#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/IncomingText.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "core/Settings.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChaptersFront.h"
#include "markup/MarkupToTags.h"
#include "markup/uDLGPassword.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"
#include "reports/ReportsFront.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QTimer>

#include <optional>

namespace {

std::string nameOnly(const std::string& fileName) { return S(QFileInfo(Q(fileName)).fileName()); }
// The path is made absolute first, so a relative name is resolved against the current directory.
std::string folderOf(const std::string& fileName) { return AddBackslash(S(QFileInfo(Q(fileName)).absolutePath())); }

// Lets the editor and the window catch up between the steps of an import.
void pump() { QCoreApplication::processEvents(); }

// A file that is not there is said as the import always said it; one that is there but could not be
// taken (a picture, a read error) with why, in a box that stays.
void tellNotImported(const std::string& fileName, const std::string& why)
{
    // Existence is checked only now, after the read has failed, to choose between the passing
    // notice and the box with the reason.
    if (!QFileInfo::exists(Q(fileName)))
        NotifyWarning(fileName + " - Doesn't Exist!");
    else
        ShowWarning("Quillaro", "[" + fileName + "] was not imported: " + why + ".");
}

// The dialog filter, dialog title and closing notice of one import kind; the file's name is
// appended to the notice.
struct ImportTexts {
    const char* filter;
    const char* title;
    const char* notice;
};

} // namespace

// The window is the context object of each connection, so the connections end with it. The last
// line hands the editor its converter for pasted rich text.
void MarkupFront::initImports()
{
    const auto connect = [this](const char* name, void (MarkupFront::*handler)()) {
        QObject::connect(action(name), &QAction::triggered, window(), [this, handler] { (this->*handler)(); });
    };
    connect("actCurrentTXT", &MarkupFront::actCurrentTXTExecute);
    connect("actCurrentHTML", &MarkupFront::actCurrentHTMLExecute);
    connect("actCurrentRTF", &MarkupFront::actCurrentRTFExecute);
    connect("actCurrentVoskTXT", &MarkupFront::actCurrentVoskTXTExecute);
    connect("actChapterLoadFromTXT", &MarkupFront::actChapterLoadFromTXTExecute);
    editor()->RichPasteConverter = [this](const std::string& rtf) { return RichPasteToTags(rtf); };
}

void MarkupFront::actCurrentTXTExecute() { importIntoCurrentChapter(ImportKind::Text); }
void MarkupFront::actCurrentHTMLExecute() { importIntoCurrentChapter(ImportKind::HTML); }
void MarkupFront::actCurrentRTFExecute() { importIntoCurrentChapter(ImportKind::RTF); }
void MarkupFront::actCurrentVoskTXTExecute() { importIntoCurrentChapter(ImportKind::VoskEdit); }

// Shows the selected chapter, lets the author choose a file, converts it by kind, then puts the
// text into both the editor and the work and writes the project file. The editor and the work have
// to receive the text together, or a later save or reload would bring back the old one.
void MarkupFront::importIntoCurrentChapter(ImportKind kind)
{
    if (work().ProjectFileName.empty() || !work().ProjectIni || chapters().selectedChapterIndex() < 0)
        return;
    // Comes before the TakesText check so that the check concerns the selected chapter and not one
    // shown earlier.
    projects().lvProjectClick();
    // The file goes into the chapter now shown: not while its text may not change.
    if (!editor()->TakesText())
        return;
    const bool pausesAutoSave = kind != ImportKind::HTML;
    // Remembered before the stop, so that a timer that was already off is not switched on at the
    // end. HTML imports leave the timer alone.
    const bool autoSaveWasOn = timer(TWindowTimer::AutoSave)->isActive();
    if (pausesAutoSave)
        timer(TWindowTimer::AutoSave)->stop();
    if (kind == ImportKind::HTML)
        ShowWarning("Quillaro",
                    "Please beware the HTML import is experimental!\n\rIt may not produce the results you were hoping for!");

    // The rows follow the order of ImportKind, whose value is the index: RTF is 2 and takes the
    // third row. A new kind needs its row at the same position.
    static const ImportTexts texts[] = {
        {"Plain Text Documents|*.txt", "Import Plain Text File", "Text Import Complete - \n"},
        {"HTML Documents|*.html;*.htm;*.xhtml;*.htm?", "Import HTML File", "HTML Import Complete - \n"},
        {"Rich Text Documents|*.rtf", "Import Rich Text File", "Rich Text Import Complete\n"},
        {"voskTXT Documents|*.voskTXT", "Import voskTXT File", "VoskEdit Import Complete - \n"},
    };
    const ImportTexts& t = texts[static_cast<int>(kind)];
    const std::string fileName =
        S(platform::chooseOpenFile(window(), QLatin1String(t.title), QString(), ToQtFileFilter(t.filter)));
    // A cancelled dialog gives an empty name and skips the whole import, but the timer below is
    // still restored.
    if (const std::string guid = chapters().selectedChapterGUID(); !fileName.empty() && !guid.empty()) {
        TChapterEditor* editor = this->editor();
        std::optional<std::string> bytes;
        // A VoskEdit document is read by its own reader further down, so bytes stays empty for it.
        // For the other kinds empty bytes mean a failed read, and then none of the three branches
        // below runs.
        if (kind != ImportKind::VoskEdit) {
            std::string why;
            bytes = ReadImportFile(fileName, &why);
            if (!bytes)
                tellNotImported(fileName, why);
        }
        bool imported = bytes.has_value();
        bool written = true;
        if (bytes && kind == ImportKind::Text) {
            const std::string text = ImportedChapterText(TChapterImportKind::Text, *bytes, std::string());
            editor->SetFileText(text);
            PutImportedText(work(), guid, text);
            projects().lvProjectClick();
            pump();
            written = work().ProjectIni->UpdateFile();
        } else if (bytes) {
            std::string note;
            // Unlike plain text, these two kinds are converted with the file's folder at hand and
            // may return a note, which is shown once the text is in place.
            const std::string text = ImportedChapterText(
                kind == ImportKind::HTML ? TChapterImportKind::HTML : TChapterImportKind::RTF, *bytes, folderOf(fileName), &note);
            editor->SetFileText(text);
            PutImportedText(work(), guid, text);
            pump();
            projects().lvProjectClick();
            written = work().ProjectIni->UpdateFile();
            if (!note.empty())
                ShowWarning("Quillaro", "[" + fileName + "] " + note);
        } else if (kind == ImportKind::VoskEdit) {
            int goal = -1; // stays so when the document could not be read
            const std::string text = ImportVoskEditDocument(fileName, goal);
            // The goal and not the text tells success: ImportVoskEditDocument returns early on
            // failure without touching it, so -1 remains and the chapter keeps its text.
            if (goal >= 0) {
                editor->SetFileText(text);
                pump();
                // Stores what the editor holds after taking the text, where the other kinds store
                // the converted text itself.
                PutImportedText(work(), guid, editor->Text());
                PutImportedWordGoal(work(), guid, goal);
                pump();
                projects().lvProjectClick();
                written = work().ProjectIni->UpdateFile();
                imported = true;
            }
        }
        // A failed write is told apart from a failed import: the text is already in the editor and
        // the work, only the project file was not updated.
        if (imported) {
            if (written)
                Notify(t.notice + nameOnly(fileName));
            else
                NotifyWarning("The work could not be written: " + work().ProjectFileName);
        }
    }
    if (kind == ImportKind::Text || kind == ImportKind::RTF)
        progressBar()->setValue(0);
    if (pausesAutoSave && autoSaveWasOn)
        timer(TWindowTimer::AutoSave)->start();
    work().SetModified(true);
}

// Each failure status shows its own warning and returns before WordGoal is assigned, which the
// caller relies on to recognise a failure. The password is asked for through the callback given to
// the reader.
std::string MarkupFront::ImportVoskEditDocument(const std::string& FileName, int& WordGoal)
{
    const TVoskEditDocument doc =
        ReadVoskEditChapter(FileName, [&] { return AskPassword(nameOnly(FileName), window()); });
    switch (doc.status) {
    case TVoskEditDocument::Status::Unreadable:
        ShowWarning("voskEdit", "The file could not be opened.\n\r" + FileName + "\n\r" + doc.why);
        return std::string();
    case TVoskEditDocument::Status::Empty:
        ShowWarning("voskEdit", "File is corrupt, or empty!\n\r" + FileName);
        return std::string();
    case TVoskEditDocument::Status::Encrypted:
        ShowWarning("voskEdit", "File is encrypted, and requires a password to open!");
        return std::string();
    case TVoskEditDocument::Status::WrongPassword:
        // Deciphering with the wrong key gives noise; it must not replace the chapter's text.
        ShowWarning("voskEdit", "The password is wrong, or the file is damaged!\n\r" + FileName);
        return std::string();
    case TVoskEditDocument::Status::Read:
        break;
    }
    // Reached only with status Read. Characters that could not be read cause a warning, but the
    // rest of the text is still returned.
    WordGoal = VoskEditWordGoal(doc, [this](const std::string& text) { return reports().CountWords(text); });
    if (const std::string note = UnreadCharactersNote(doc.unreadCharacters); !note.empty())
        ShowWarning("voskEdit", "[" + FileName + "] " + note);
    return doc.text;
}

// Converts first and drops control characters from the result; unread characters are counted
// during the conversion and give a notice, while the text is pasted all the same.
std::string MarkupFront::RichPasteToTags(const std::string& rtf)
{
    int unread = 0;
    std::string text = DropControlCharacters(RTFImportToTags(rtf, GetTempFolder(), false, &unread));
    if (const std::string note = UnreadCharactersNote(unread); !note.empty())
        NotifyWarning("Pasted rich text: " + note);
    return text;
}

// Unlike the imports above, this one starts in the work's export folder and asks before it
// overwrites. The file is read before the question, so an unreadable one is reported without
// asking and leaves the chapter as it was.
void MarkupFront::actChapterLoadFromTXTExecute()
{
    const std::string guid = chapters().selectedChapterGUID();
    // The path is trimmed for this test, so one of spaces alone counts as no project.
    if (S(Q(work().ProjectFileName).trimmed()).empty() || guid.empty() || !work().ProjectIni ||
        !editor()->TakesText())
        return;
    const std::string folder = AddBackslash(work().ProjectExportDir);
    // Creates the folder if needed, so the dialog has a place to open in.
    QDir().mkpath(Q(folder));
    const std::string fileName = S(platform::chooseOpenFile(window(), QStringLiteral("Load from '.txt' Files..."), Q(folder),
                                                            ToQtFileFilter("Plain Text Files|*.txt;*.lst")));
    if (!fileName.empty()) {
        std::string why;
        const std::optional<std::string> bytes = ReadImportFile(fileName, &why);
        if (bytes) {
            projects().SaveCurrentChapter();
            // Remembered even if the author then says no: choosing /texts/in/a.txt makes the next
            // dialog open in /texts/in/.
            work().ProjectExportDir = folderOf(fileName);
            if (Ask("Are you sure, this will overwrite current content?") == TfrmAsk::ResultYes) {
                TChapterEditor* editor = this->editor();
                editor->clear();
                pump();
                editor->SetFileText(ImportedChapterText(TChapterImportKind::Text, *bytes, std::string()));
                // Nothing selected: the first key typed must not replace the whole loaded text.
                editor->SetSelStart(0);
                // Set before the click, because with -1 here the click would load the chapter
                // instead of keeping to the text just put in.
                currentChapterIndex() = work().IndexOf(TRecordList::Chapters, guid);
                projects().lvProjectClick();
                Notify(fileName + " - Imported to Chapter!");
            } else {
                NotifyWarning(fileName + " - Not Impoted!");
            }
        } else {
            tellNotImported(fileName, why);
        }
    }
    // Both refreshes also run after a cancelled dialog or a refused overwrite; only the early
    // return above skips them.
    updateNow();
    updateControlsNow();
}
