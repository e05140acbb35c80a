/*
 * Turns the open work into what an export writes, namely expanded headings, converted chapter text
 * and the page frame, and saves the finished lines. A chapter's text runs through variables,
 * template, footnote list, converter and anchor, each step taking the last one's result. The
 * document ProjectIni must be loaded, while ProjectProperties may be null. A TWorkWrites held
 * around the export gathers the document's writes until it is destroyed.
 */
#include "markup/ExportSupport.h"

#include "core/FileRoutines.h"
#include "core/Settings.h"
#include "core/UserMessages.h"
#include "core/uBigIni.h"
#include "markup/ChapterVariables.h"
#include "markup/ExportWork.h"
#include "markup/TagConverters.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"
#include "work/ProjectProperties.h"

#include <algorithm>
#include <QFile>
#include <QFileInfo>

namespace markup::exports {

namespace {
// No lines at all count as blank too, since all_of is true for an empty list.
bool blankLines(const TStrings& lines)
{
    return std::all_of(lines.begin(), lines.end(),
                       [](const std::string& l) { return l.find_first_not_of(" \t\r\n") == std::string::npos; });
}
} // namespace

std::string ChapterTitle(const TOpenWork& work, const std::string& guid, const std::string& rowCaption)
{
    return work.ProjectIni->ReadString(guid, "Title", rowCaption);
}

std::string WorkAuthor(const TOpenWork& work, const TSettings& settings)
{
    return work.ProjectIni->ReadString("Properties", "Author", settings.Author);
}

bool UseChapterHeaders(const TOpenWork& work) { return work.ProjectIni->ReadBool("Export", "UseChapterHeaders", true); }

std::string ExportText(const TOpenWork& work, const char* key)
{
    const TProjectProperties* p = work.ProjectProperties.get();
    const std::string* text = p ? p->exportText(key) : nullptr;
    return text ? *text : std::string();
}

std::string ExpandHeading(const TExportWork& w, const std::string& title, const std::string& guid,
                          const std::string& templateName)
{
    // Each step works on the last one's result, so what a work variable brings in is searched for
    // chapter variables too.
    std::string t = ExpandWorkVariables(w, title);
    t = ExpandChapterVariables(w, t, guid, TFootnoteListForm::Plain);
    return ExpandWorkTemplate(w, t, templateName);
}

std::string ConvertedChapterText(const TExportWork& w, const std::string& guid, const std::string& targetFile, bool html,
                                 const std::string& footnoteAnchor)
{
    const TOpenWork& work = w.Work;
    const std::string written = work.Chapters->GetChapterText(guid);
    std::string text = written;
    const bool expand = !work.ProjectIni->ReadBool(guid, "Export_DisableZiza", false);
    const bool convert = !work.ProjectIni->ReadBool(guid, "Export_ForceRaw", false);
    if (expand) {
        text = ExpandWorkVariables(w, text, html);
        // The HTML form of the template step is used only where TagsToHTML follows; a chapter
        // exported raw gets the plain form.
        text = html && convert ? ExpandWorkTemplateForHtml(w, text, targetFile)
                               : ExpandWorkTemplate(w, text, targetFile);
        text = ExpandChapterVariables(w, text, guid, TFootnoteListForm::Plain, html);
    }
    // Done before the conversion, so that the list goes through the converter with the text. An
    // unexpanded chapter comes here too, and `expand` passes that on.
    text = AppendChapterFootnotes(work, text, written, guid, expand, html ? TFootnoteListForm::HTML : TFootnoteListForm::Plain);
    if (convert)
        text = html ? TagsToHTML(text, WorkConvertContext(w)) : TagsToText(text, WorkConvertContext(w));
    // Comes last because it looks for finished href and name attributes. Raw HTML passes through
    // it as well; plain text has no anchors to settle.
    return html ? SettleFootnoteAnchor(text, footnoteAnchor) : text;
}

THtmlFrame WorkPageFrame(const TOpenWork& work)
{
    THtmlFrame f;
    f.Title = WorkTitle(*work.ProjectIni, work.ProjectFileName);
    if (const TProjectProperties* p = work.ProjectProperties.get()) {
        f.KeepScenesTogether = p->KeepScenesTogether;
        f.TextIndent = p->TextIndent;
        f.DropCap = p->DropCap;
    }
    work.ProjectIni->ReadNumberedList("Properties_HTMLHeader", f.Header);
    work.ProjectIni->ReadNumberedList("Properties_HTMLFooter", f.Footer);
    // A work without lines of its own has taken the settings' default lines on loading; they
    // reach the document only with the next save, but belong on the page already.
    if (const TProjectProperties* p = work.ProjectProperties.get()) {
        // One line with text is enough to keep the document's own list. Header and footer are
        // judged apart, so a work can have its own header and the default footer.
        if (blankLines(f.Header) && p->HTMLHeader)
            f.Header = *p->HTMLHeader;
        if (blankLines(f.Footer) && p->HTMLFooter)
            f.Footer = *p->HTMLFooter;
    }
    return f;
}

bool SaveExportLines(const std::string& fileName, const TStrings& lines,
                     const std::function<void(const std::string&)>& failed)
{
    // Text is held as UTF-8 throughout, so the "output as UTF-8" option has nothing left to convert.
    // Written beside the target and renamed over it when whole: a failed export keeps the
    // previous file.
    if (QString reason; !platform::writeFileWhole(Q(fileName), JoinExportLines(lines), reason)) {
        const std::string message = "Cannot create file \"" + fileName + "\".\n" + S(reason);
        if (failed)
            failed(message);
        else
            WarnUser("Quillaro", message);
        return false;
    }
    return true;
}

bool FileExists(const std::string& fileName) { return !fileName.empty() && QFileInfo(Q(fileName)).isFile(); }

void DeleteFileIfThere(const std::string& fileName)
{
    // FileExists is false for a folder and for an empty name, so neither reaches the removal.
    if (FileExists(fileName))
        QFile::remove(Q(fileName));
}

// A relative name is resolved against the current folder. The separator at the end lets a file
// name be appended directly.
std::string FolderOf(const std::string& fileName) { return AddBackslash(S(QFileInfo(Q(fileName)).absolutePath())); }

TWorkWrites::TWorkWrites(TOpenWork& work, std::function<void(const std::string&)> warn)
    : work_(work), warn_(std::move(warn)), batch_(work.ProjectIni)
{
}

TWorkWrites::~TWorkWrites()
{
    // Finish stands first in the test, so that the batch is ended here even without a `warn_` to
    // tell. In the destructor's body the members are still alive, so the error can be read and
    // reported.
    if (!batch_.Finish() && warn_)
        warn_("The work could not be written: " + work_.ProjectIni->LastError());
}

} // namespace markup::exports
