// The commands of the whole-work and chapter exports to HTML and plain text: they ask for the
// file or folder, run the plain export on the open work and the chapter rows, and tell the result.
#include "markup/MarkupFront.h"

#include "chapters/ChaptersFront.h"
#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "core/TitleFileName.h"
#include "core/uBigIni.h"
#include "core/Settings.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "markup/ChapterVariables.h"
#include "markup/ExportCommands.h"
#include "markup/ExportSupport.h"
#include "markup/ExportWork.h"
#include "markup/WorkExports.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"
#include "window/uAsk.h"
#include "window/uNotify.h"

#include <QAction>
#include <QFileInfo>

using namespace markup::exports;

namespace {

// Cuts spaces, tabs and line ends from both ends and keeps those inside: " a b " has its first
// mark at 1 and its last at 3, so three characters from 1 on give "a b".
std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    // Blank text has to be caught here, because substr with npos as its start throws.
    return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// The settings document the maker's compile tool reads beside the page.
void writeMorphelDocument(const TBigIniFile& work, const TSettings& settings, const std::string& htmlFile)
{
    // Only the last suffix is replaced, so "/out/My.Book.html" gives "/out/My.Book.morphel" in the
    // same folder.
    const QFileInfo info(Q(htmlFile));
    const std::string docName = S(info.path() + QLatin1Char('/') + info.completeBaseName()) + ".morphel";
    // An older document of that name goes first, so that the new one holds nothing but the keys
    // written below.
    DeleteFileIfThere(docName);
    {
        // The inner block ends the life of doc before the file is looked for and handed to the
        // compile tool; UpdateFile has to come last in it, after all the values are set.
        TBigIniFile doc(docName);
        // Stands in twice: as the author when the work names none, and inside the default site
        // line, where "Ann" gives "Published By (Ann)".
        const std::string defaultAuthor = settings.Author;
        doc.WriteString("Desc", "File", htmlFile);
        doc.WriteString("Desc", "Author", work.ReadString("Properties", "Author", defaultAuthor));
        doc.WriteString("Desc", "Site", work.ReadString("Properties", "PublisherName", "Published By (" + defaultAuthor + ")"));
        doc.WriteString("Desc", "Cover", work.ReadString("Properties", "Cover", ""));
        doc.WriteString("Desc", "Summary", work.ReadString("Properties", "Subject", ""));
        doc.UpdateFile();
    }
    // The file is checked first, so the question isn't even asked when no document was written.
    if (FileExists(docName) &&
        Ask("Run compile using Halvorn' \"Morphel\"?\n\rThis will fail if not installed!") == 6)
        ShellExecuteFile("compile", docName);
}

} // namespace

void MarkupFront::initDocumentExports()
{
    // The handler is captured by value, because the inner lambda is called long after this helper
    // has returned. With window() as the context object, Qt drops the connections when the window
    // is destroyed.
    const auto connect = [this](const char* name, void (MarkupFront::*handler)()) {
        QObject::connect(action(name), &QAction::triggered, window(), [this, handler] { (this->*handler)(); });
    };
    // Each name is looked up as a string at run time, so renaming an action means changing it here
    // too; the compiler won't notice a mismatch.
    connect("actExportDocumentHTMLSingle", &MarkupFront::actExportDocumentHTMLSingleExecute);
    connect("actExportCurrentHTML", &MarkupFront::actExportCurrentHTMLExecute);
    connect("actExportDocumentHTMLMulti", &MarkupFront::actExportDocumentHTMLMultiExecute);
    connect("actExportDocumentTXTSingle", &MarkupFront::actExportDocumentTXTSingleExecute);
    connect("actExportDocumentTXTMulti", &MarkupFront::actExportDocumentTXTMultiExecute);
    connect("actExportCurrentTXT", &MarkupFront::actExportCurrentTXTExecute);
}

// Passes the open work and the chapter rows, as they are at the time of the call, to the free
// function. Its result goes back unreported: telling the user is left to the command that called.
bool MarkupFront::ExportDocumentHTML(const std::string& FileName, bool IncludeExcluded, const std::string& TagList,
                                     int TagMode)
{
    return markup::ExportWorkHtml(exportWork(), chapters().chapterRows(), FileName, IncludeExcluded, TagList,
                                  TagMode);
}

// Exports the selected chapter alone. IncludeExcluded has no effect here, since the one row passed
// on is marked as selected anyway.
bool MarkupFront::ExportCurrentChapterHTML(const std::string& FileName, bool /*IncludeExcluded*/,
                                           const std::string& TagList, int TagMode)
{
    // Without an open work the answer is a silent false; a missing selection also brings up a
    // warning. The menu command tests both before it asks for a file.
    if (work().ProjectFileName.empty() || !work().ProjectIni)
        return false;
    if (chapters().selectedChapterIndex() < 0) {
        NotifyWarning("Please Select A Chapter First!");
        return false;
    }
    // The row is built by hand from the selected GUID instead of being taken from chapterRows();
    // the title comes from the work's own line for that chapter.
    TChapterRow chapter;
    chapter.GUID = chapters().selectedChapterGUID();
    chapter.Title = work().ChapterLine(chapter.GUID).Title;
    chapter.Selected = true;
    return markup::ExportChapterHtml(exportWork(), chapter, FileName, TagList, TagMode);
}

// Takes a folder, not a file name, as the export writes several pages into it.
bool MarkupFront::ExportDocumentHTMLMultiple(const std::string& Folder, bool IncludeExcluded,
                                             const std::string& TagList, int TagMode)
{
    return markup::ExportWorkHtmlPages(exportWork(), chapters().chapterRows(), Folder, IncludeExcluded, TagList,
                                       TagMode);
}

bool MarkupFront::ExportDocumentText(const std::string& FileName, bool IncludeExcluded, const std::string& TagList,
                                     int TagMode)
{
    return markup::ExportWorkText(exportWork(), chapters().chapterRows(), FileName, IncludeExcluded, TagList,
                                  TagMode);
}

bool MarkupFront::ExportDocumentTextMultiple(const std::string& Folder, bool IncludeExcluded,
                                             const std::string& TagList, int TagMode)
{
    return markup::ExportWorkTextFiles(exportWork(), chapters().chapterRows(), Folder, IncludeExcluded, TagList,
                                       TagMode);
}

std::string MarkupFront::ChapterExportTitle(const std::string& guid, const std::string& rowCaption,
                                            const std::string& templateName)
{
    // The markup:: prefix is needed: inside the class the bare name would find this member before
    // the free function. The same holds for ChapterHtmlPage below.
    return markup::ChapterExportTitle(exportWork(), guid, rowCaption, templateName);
}

TStrings MarkupFront::ChapterHtmlPage(const std::string& guid, const std::string& pageTitle,
                                      const std::string& heading, const std::string& fileName)
{
    return markup::ChapterHtmlPage(exportWork(), guid, pageTitle, heading, fileName);
}

void MarkupFront::actExportDocumentHTMLSingleExecute()
{
    if (work().ProjectFileName.empty() || !work().ProjectIni)
        return;
    // Comes before the title and subtitle are read, so the proposed name is built from the work as
    // it stands after this call.
    projects().lvProjectClick();
    const std::string title = markup::WorkTitle(*work().ProjectIni, work().ProjectFileName);
    const std::string sub = work().ProjectIni->ReadString("Properties", "SubTitle", "");
    // A blank subtitle drops out together with its dash: "Dawn" with "Part One" proposes "Dawn -
    // Part One", with "  " just "Dawn". trimmed only decides this; the subtitle itself goes in
    // untrimmed.
    const std::string proposed = TitleFileName(trimmed(sub).empty() ? title : title + " - " + sub, ".html");
    const std::string file =
        AskExportFile(window(), work(), "Export to HTML Single File", "HTML Document|*.html;*.htm", proposed, ".html");
    // An empty name means no file was chosen; nothing has been changed up to here, so the command
    // can simply leave.
    if (file.empty())
        return;
    // Has to be a named local: it lives until the command returns and so spans the export, the
    // questions and the messages.
    ExportRun run(*this);
    ForgetExportFailure();
    if (!ExportDocumentHTML(file, false, "", 0)) {
        exportFailed("Failed to Export  - " + file);
    } else {
        // Here the folder is remembered only once the export has succeeded; the other commands set
        // it before they start writing.
        work().ProjectExportDir = FolderOf(file);
        if (Ask("Create Halvorn' \"Morphel\" Settings Document?") == 6)
            writeMorphelDocument(*work().ProjectIni, prefs().Settings, file);
        // A true result alone isn't reported as success: the file must also be found on disk
        // before the message and the offer to open its folder.
        if (FileExists(file)) {
            exportDone("Exported to - " + file);
            OpenFolderWhenAsked(prefs().Settings, FolderOf(file));
        } else {
            exportFailed("Not Exported to - " + file);
        }
    }
    // Reached after success and failure alike, but not after the early returns, which come before
    // any export has begun.
    ProgressReset(progressBar());
}

void MarkupFront::actExportCurrentHTMLExecute()
{
    if (work().ProjectFileName.empty() || !work().ProjectIni || chapters().selectedChapterIndex() < 0)
        return;
    projects().lvProjectClick();
    // Checked a second time because lvProjectClick() has run since the first check, and the GUID
    // read next needs a selected chapter.
    if (chapters().selectedChapterIndex() < 0)
        return;
    const std::string caption = work().ChapterLine(chapters().selectedChapterGUID()).Title;
    const std::string file = AskExportFile(window(), work(), "Export Current To HTML File", "HTML Files|*.html;*.htm",
                                           TitleFileName(caption, ".html"), ".html");
    if (file.empty())
        return;
    // Set only after a file was chosen, so a cancelled dialog leaves the mode as it was. It isn't
    // put back after the export.
    PlainQuotesMode = false;
    work().ProjectExportDir = FolderOf(file);
    ExportRun run(*this);
    ForgetExportFailure();
    if (ExportCurrentChapterHTML(file, false, "", 0)) {
        exportDone("Chapter exported to (" + file + ")");
        OpenFolderWhenAsked(prefs().Settings, work().ProjectExportDir);
    } else {
        exportFailed("Failed to export current chapter!");
    }
}

void MarkupFront::actExportDocumentHTMLMultiExecute()
{
    if (work().ProjectFileName.empty() || !work().ProjectIni)
        return;
    projects().lvProjectClick();
    const std::string folder = AskExportFolder(window(), work());
    if (folder.empty())
        return;
    // Remembered before the export runs, so the folder is kept even if the export fails.
    work().ProjectExportDir = folder;
    ExportRun run(*this);
    ForgetExportFailure();
    if (ExportDocumentHTMLMultiple(folder, false, "", 0)) {
        exportDone("Exported files to - " + folder);
        OpenFolderWhenAsked(prefs().Settings, folder);
    } else {
        exportFailed("Export to Multiple HTML Failed!");
    }
    ProgressReset(progressBar());
}

void MarkupFront::actExportDocumentTXTSingleExecute()
{
    if (work().ProjectFileName.empty() || !work().ProjectIni)
        return;
    projects().lvProjectClick();
    const std::string proposed = TitleFileName(markup::WorkTitle(*work().ProjectIni, work().ProjectFileName), ".txt");
    const std::string file =
        AskExportFile(window(), work(), "Export Document to Single TXT File", "Plain Text Files|*.txt", proposed, ".txt");
    // The work is nested here instead of returning early, so a cancelled dialog still reaches the
    // progress reset at the end.
    if (!file.empty()) {
        work().ProjectExportDir = FolderOf(file);
        ExportRun run(*this);
        if (ExportDocumentText(file, false, "", 0)) {
            exportDone("Document exported to (" + file + ")");
            OpenFolderWhenAsked(prefs().Settings, work().ProjectExportDir);
        }
    }
    ProgressReset(progressBar());
}

void MarkupFront::actExportDocumentTXTMultiExecute()
{
    if (work().ProjectFileName.empty() || !work().ProjectIni)
        return;
    projects().lvProjectClick();
    const std::string folder = AskExportFolder(window(), work());
    if (!folder.empty()) {
        work().ProjectExportDir = folder;
        ExportRun run(*this);
        ForgetExportFailure();
        if (ExportDocumentTextMultiple(folder, false, "", 0)) {
            OpenFolderWhenAsked(prefs().Settings, folder);
            exportDone("Exported files to: \n" + folder);
        } else {
            exportFailed("Failed to Export to \n" + folder);
        }
    }
    ProgressReset(progressBar());
}

// Unlike the other commands, this one builds its text itself and doesn't go through the shared
// export functions.
void MarkupFront::actExportCurrentTXTExecute()
{
    if (work().ProjectFileName.empty() || !work().ProjectIni || chapters().selectedChapterIndex() < 0)
        return;
    projects().lvProjectClick();
    if (chapters().selectedChapterIndex() < 0)
        return;
    const std::string guid = chapters().selectedChapterGUID();
    const std::string caption = work().ChapterLine(guid).Title;
    const std::string file = AskExportFile(window(), work(), "Export Editor to .TXT File", "Plain Text Documents|*.txt",
                                           TitleFileName(caption, ".txt"), ".txt");
    if (file.empty())
        return;
    work().ProjectExportDir = FolderOf(file);
    TStrings content;
    // The text is read from the work's document under the chapter's GUID plus "_Content", not from
    // an editor control.
    work().ProjectIni->ReadNumberedList(guid + "_Content", content);
    std::string text;
    // Every line gets its own CR LF, the last one included: "a" and "b" become "a\r\nb\r\n". A
    // chapter without lines gives an empty text.
    for (const std::string& l : content)
        text += l + "\r\n";
    // A heading of fixed lines, then the chapter as one entry with its line ends inside. The
    // footnote list is appended while the tags are still in place, so TagsToText converts the
    // chapter and its notes in one go.
    const TStrings lines{"Project Title:" + markup::WorkTitle(*work().ProjectIni, work().ProjectFileName),
                         "Project Author:" + WorkAuthor(work(), prefs().Settings),
                         "Chapter Title:" + ChapterTitle(work(), guid, caption),
                         "-=-=-=-=-=-=-=-=-",
                         "",
                         TagsToText(AppendFootnoteList(text, text, guid, false, TFootnoteListForm::Plain))};
    if (SaveExportLines(file, lines)) {
        Notify("Chapter exported to (" + file + ")");
        OpenFolderWhenAsked(prefs().Settings, work().ProjectExportDir);
    }
}
