/*
 * Turns chapters and frame lines into custom-tagged text. Text passes through the work's
 * variables, then the template, then the chapter's variables; a chapter then gets its footnotes,
 * and the tag conversion comes last. The interactive exports build their files from the two
 * smaller functions, while the batch form runs its own loop with per-chapter switches and saves
 * the result itself.
 */
#include "markup/CustomTagWorkExports.h"

#include "core/uBigIni.h"
#include "markup/ChapterVariables.h"
#include "markup/CustomTagFile.h"
#include "markup/ExportRules.h"
#include "markup/ExportWork.h"
#include "markup/ExportSupport.h"
#include "markup/ExportWriting.h"
#include "markup/TagConverters.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"
#include "work/ProjectProperties.h"

#include <QDateTime>
#include <QFileInfo>

namespace markup {

namespace {

// The converter frames its output with the file's header and footer; the exports write those once
// per file themselves, so each chapter is converted without them.
recTagFile withoutFrame(const recTagFile& tagFile)
{
    recTagFile body = tagFile;
    body.Header.clear();
    body.Footer.clear();
    return body;
}

} // namespace

// Each line gets its own line break before the expansion, the last one too: "a" and "b" become
// "a\r\nb\r\n". The block is then expanded as one text, and no tags are converted here.
std::string CustomTagLines(const TExportWork& w, const std::vector<std::string>& lines, const std::string& guid,
                           const std::string& fileName)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    text = ExpandWorkVariables(w, text);
    text = ExpandWorkTemplate(w, text, fileName);
    return ExpandChapterVariables(w, text, guid, TFootnoteListForm::Plain);
}

std::string CustomTagChapter(const TExportWork& w, const std::string& guid, const std::string& fileName,
                             const recTagFile& tagFile)
{
    // Kept as stored beside the expanded copy, because the footnote step takes both. Converting
    // last means that tags brought in by a variable, the template or a footnote are converted as
    // well.
    const std::string written = w.Work.Chapters->GetChapterText(guid);
    std::string text = ExpandWorkVariables(w, written);
    text = ExpandWorkTemplate(w, text, fileName);
    text = ExpandChapterVariables(w, text, guid, TFootnoteListForm::Plain);
    text = AppendChapterFootnotes(w.Work, text, written, guid, true, TFootnoteListForm::Plain);
    return TagsToCustomExport(text, withoutFrame(tagFile), WorkConvertContext(w));
}

bool ExportWorkCustomTags(const TExportWork& w, const TChapterRows& rows, const std::string& target,
                          const std::string& tagFileName, bool includeExcluded, const std::string& tagList, int tagMode)
{
    TOpenWork& work = w.Work;
    // Checked before anything is written: a failed export leaves the previous file.
    if (!work.ProjectIni || !QFileInfo::exists(Q(tagFileName)))
        return false;
    recTagFile tagFile;
    if (!LoadCustomTagFile(tagFile, tagFileName))
        return false;

    TBigIniFile& doc = *work.ProjectIni;
    const TProjectProperties* options = work.ProjectProperties.get();
    const exports::TWorkWrites writes(work, w.WriteFailed);
    TStrings out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (w.Progress)
            w.Progress(static_cast<int>(i));
        const std::string& guid = rows[i].GUID;
        // Selection follows the caller's rule and this export's own key, not the plain
        // ExportChapter flag that the interactive exports read. Progress has already heard the
        // row, so skipped rows count too.
        if (!IncludedInExport(doc, guid, includeExcluded, "ExportWhen_CTFSingle", tagList, tagMode))
            continue;
        StampChapterExport(doc, guid, platform::clock().now());
        const std::string written = work.Chapters->GetChapterText(guid);
        std::string text = written;
        // Two independent switches: this one leaves variables and template alone, Export_ForceRaw
        // below skips the tag conversion. The footnote step runs in either case and is told
        // whether the text was expanded.
        const bool expand = !doc.ReadBool(guid, "Export_DisableZiza", false);
        if (expand) {
            text = ExpandWorkVariables(w, text);
            text = ExpandWorkTemplate(w, text, "test" + tagFile.DefaultEXT);
            text = ExpandChapterVariables(w, text, guid, TFootnoteListForm::Plain);
        }
        text = AppendChapterFootnotes(work, text, written, guid, expand, TFootnoteListForm::Plain);
        if (!doc.ReadBool(guid, "Export_ForceRaw", false))
            text = TagsToCustomExport(text, withoutFrame(tagFile), WorkConvertContext(w));
        out.push_back(text);
        // The break text follows each exported chapter, the last one included, and goes in as it
        // is, without expansion or conversion.
        if (options && options->UseTextBreak)
            if (const std::string* breakText = options->exportText("Chapter_Text"))
                out.push_back(*breakText);
    }
    if (w.Progress)
        w.Progress(0);
    // The tag file decides the extension: target "book.txt" with DefaultEXT ".html" is saved as
    // "book.html". The save is attempted even when no chapter took part.
    return SaveExportLines(out, ChangeFileExt(target, tagFile.DefaultEXT), w.Warn);
}

} // namespace markup
