/*
 * Exports the checked rows of a chapter table into one file per chapter, either converted to a
 * text form or as a chapter file. Both functions walk the rows in the order given, tell `progress`
 * each index before looking at the check mark, and take file names from one naming object that
 * lives for the run. The text route stamps the chapter in the work's document and saves that, then
 * builds the content and writes it; the chapter file route only reads the document. The first
 * failed write ends a run, with its file and reason in the result beside the count already
 * written.
 */
#include "chapters/ChapterFileExports.h"

#include "chapters/ChapterFile.h"
#include "core/TitleFileName.h"
#include "core/uBigIni.h"
#include "markup/ChapterVariables.h"
#include "markup/CustomTags.h"
#include "markup/ExportFrame.h"
#include "markup/ExportWork.h"
#include "markup/TagConverters.h"
#include "markup/WorkExports.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"

#include <QDateTime>
#include <QFileInfo>

TChapterFilesResult ExportChapterFiles(const markup::TExportWork& w, const TChapterRows& rows, const std::string& folder,
                                       TChapterFileForm form, const std::function<void(int)>& progress)
{
    TChapterFilesResult result;
    TBigIniFile& doc = *w.Work.ProjectIni;
    // Indexed by the enum's value, so the entries must keep the order of TChapterFileForm:
    // Markdown is 4 and picks ".md" with "test.md". A form added to the enum needs its entry here
    // at the same place.
    const struct {
        const char* extension;
        const char* templateName; // nullptr: the title as it stands
    } forms[] = {{".txt", nullptr}, {".html", "test.html"}, {".txt", "test.txt"}, {".txt", "test.txt"}, {".md", "test.md"}};
    const auto& shape = forms[static_cast<int>(form)];
    // The stored text of the chapter, line by line as the work keeps it, with its footnote list
    // after it when it has footnote marks (in Markdown as the notes its marks refer to).
    const TFootnoteListForm listForm = form == TChapterFileForm::Markdown ? TFootnoteListForm::Markdown : TFootnoteListForm::Plain;
    // Serves the Text, BBCode and Markdown cases; Raw and HTML get their text by other calls. It
    // runs inside the loop, after the stamps are saved.
    const auto storedText = [&w, &doc, listForm](const std::string& guid) {
        TStrings lines;
        doc.ReadNumberedList(guid + "_Content", lines);
        const std::string text = ChapterStore::JoinLines(lines);
        return markup::AppendChapterFootnotes(w.Work, text, text, guid, false, listForm);
    };
    // Outside the loop, so that it can know the names already given when a later chapter has the
    // same title.
    TDistinctFileNames names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (progress)
            progress(static_cast<int>(i));
        if (!rows[i].Checked)
            continue;
        const std::string& guid = rows[i].GUID;
        // Read once for both stamps: two readings around midnight could pair the old date with the
        // new time.
        const QDateTime now = platform::clock().now();
        doc.WriteString(guid, "DateLastExported", platform::shortDateFormat().toText(now.date()));
        doc.WriteString(guid, "TimeLastExported", platform::longTimeText(now.time()));
        // A chapter without the key counts from 0, so its first export stores 1. The count is
        // saved before the file is tried, so it counts attempts.
        doc.WriteInteger(guid, "ExportCount", doc.ReadInteger(guid, "ExportCount", 0) + 1);
        doc.UpdateFile();
        const std::string& caption = rows[i].Title;
        // Raw has no template and takes the stored title, or the row's caption where the document
        // has none.
        const std::string title = shape.templateName ? markup::ChapterExportTitle(w, guid, caption, shape.templateName)
                                                     : doc.ReadString(guid, "Title", caption);
        const std::string file = folder + names.Next(title, shape.extension);
        std::string content;
        switch (form) {
        case TChapterFileForm::Raw: content = w.Work.Chapters->GetChapterText(guid); break;
        case TChapterFileForm::HTML: content = markup::JoinExportLines(markup::ChapterHtmlPage(w, guid, title, title, file)); break;
        case TChapterFileForm::Text:
            // Converted first, then stripped with the work's custom tags, so only what the
            // conversion left is stripped.
            content = markup::JoinExportLines({markup::StripTags(markup::TagsToText(storedText(guid), markup::WorkConvertContext(w)),
                                                                 markup::ReadCustomTags(&doc))});
            break;
        case TChapterFileForm::BBCode:
            content = markup::JoinExportLines({markup::TagsToBBCode(storedText(guid), markup::WorkConvertContext(w))});
            break;
        case TChapterFileForm::Markdown:
            content = markup::JoinExportLines({markup::TagsToMarkdown(storedText(guid), markup::WorkConvertContext(w))});
            break;
        }
        // Replaced only by a whole file: a failed write keeps the previous one.
        if (QString reason; !platform::writeFileWhole(Q(file), content, reason)) {
            result.Unwritten = file;
            result.Why = S(reason);
            break;
        }
        if (QFileInfo::exists(Q(file)))
            ++result.Written;
    }
    return result;
}

// The document is const here, so this export leaves no date, time or count in it, unlike the text
// forms.
TChapterFilesResult ExportChapterFilesAsChapters(const TBigIniFile& doc, const TChapterRows& rows,
                                                 const std::string& folder, const std::function<void(int)>& progress)
{
    TChapterFilesResult result;
    TDistinctFileNames names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (progress)
            progress(static_cast<int>(i));
        if (!rows[i].Checked)
            continue;
        const std::string file = folder + names.Next(rows[i].Title, kChapterFileExtension);
        // WriteChapterFile updates a file that is already there, keeping what it doesn't write
        // itself, where the text forms replace the whole file.
        if (!WriteChapterFile(doc, rows[i].GUID, file, platform::clock().now(), &result.Why)) {
            result.Unwritten = file;
            break;
        }
        if (QFileInfo::exists(Q(file)))
            ++result.Written;
    }
    return result;
}
