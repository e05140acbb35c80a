// The whole work as one HTML page or one page per chapter, and one chapter as a page.
#include "markup/WorkExports.h"

#include "core/TextRoutines.h"
#include "core/FileRoutines.h"
#include "core/TitleFileName.h"
#include "core/uBigIni.h"
#include "markup/ExportSupport.h"
#include "markup/ExportWork.h"
#include "platform/Clock.h"
#include "work/OpenWork.h"
#include "work/ProjectProperties.h"

#include <algorithm>

using namespace markup::exports;

namespace markup {

namespace {

// Cuts blanks, tabs and line ends from both ends. For "  ab \n" the first kept character is at 2
// and the last at 3, so the length taken is 3 - 2 + 1 = 2.
std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    // A text of blanks alone has no first character to keep; substr called with npos would throw,
    // so that case gives the empty text.
    return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

bool useHTMLBreakOption(const TOpenWork& work) { return work.ProjectProperties && work.ProjectProperties->UseHTMLBreak; }

// `row` is an index into the list of chapters given, not a count of those exported. The callback
// may be unset.
void progress(const TExportWork& w, int row)
{
    if (w.Progress)
        w.Progress(row);
}

void warn(const TExportWork& w, const std::string& message)
{
    if (w.Warn)
        w.Warn(message);
}

// Both conditions matter: the exports below dereference ProjectIni without testing it again, so
// each asks this first.
bool workOpen(const TOpenWork& work) { return !work.ProjectFileName.empty() && work.ProjectIni; }

// The chapter's heading: its title and, after `joiner`, its subtitle, each through the variables
// and the template, and written into the page as text ("&" and "<" in a title are letters).
std::string headingLine(const TExportWork& w, const std::string& guid, const std::string& title, const char* joiner)
{
    // Escaping comes after the expansion, so that "&" or "<" brought in by a variable is turned
    // into text too. `joiner` is added unescaped because it may hold markup.
    std::string heading = HtmlEscapeText(ExpandHeading(w, title, guid, "test.html"));
    const std::string sub = w.Work.ProjectIni->ReadString(guid, "SubTitle", "");
    // A subtitle of blanks alone counts as none, and then the joiner is left out with it.
    if (!trimmed(sub).empty())
        heading += joiner + HtmlEscapeText(ExpandHeading(w, sub, guid, "test.html"));
    return "<h1 class=\"chapter\">" + heading + "</h1>";
}

} // namespace

bool ExportWorkHtml(const TExportWork& w, const TChapterRows& rows, const std::string& fileName, bool includeExcluded,
                    const std::string& tagList, int tagMode)
{
    TOpenWork& work = w.Work;
    if (!workOpen(work))
        return false;
    // Checked before anything is written: a failed export leaves the previous file.
    if (std::none_of(rows.begin(), rows.end(), [](const TChapterRow& r) { return r.Selected; })) {
        warn(w, "Please Select A Chapter First!");
        return false;
    }
    return ExportWholeWorkHtml(w, rows, fileName, includeExcluded, tagList, tagMode);
}

// Gathers the whole page in memory and saves it once at the end, so the result is that of the
// save. When no chapter takes part, a page of head and tail alone is still saved.
bool ExportWholeWorkHtml(const TExportWork& w, const TChapterRows& rows, const std::string& fileName,
                         bool includeExcluded, const std::string& tagList, int tagMode)
{
    TOpenWork& work = w.Work;
    if (!workOpen(work))
        return false;
    TBigIniFile& doc = *work.ProjectIni;
    // A named object, so that it lives until the function returns, across every stamp and the
    // save; a temporary would be gone after this line.
    const TWorkWrites writes(work, w.WriteFailed);
    const THtmlFrame frame = WorkPageFrame(work);
    TStrings page = HtmlPageHead(frame);
    const bool headers = UseChapterHeaders(work);
    const bool chapterBreak = useHTMLBreakOption(work);
    const std::string breakText = ExportText(work, "Chapter_HTML");
    // The index also numbers the footnote anchors, and skipped rows count: with row 0 left out,
    // the chapter in row 1 still gets 2. Numbers therefore may have gaps but never repeat within
    // the page.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Reported before the filter, so that progress moves on over skipped chapters too.
        progress(w, static_cast<int>(i));
        const std::string& guid = rows[i].GUID;
        if (!ChapterTakesPart(doc, guid, "ExportWhen_HTMLSingle", includeExcluded, tagList, tagMode))
            continue;
        StampChapterExport(doc, guid, platform::clock().now());
        // The work's switch and the chapter's own must both allow a heading; a chapter without the
        // key has one.
        if (headers && doc.ReadBool(guid, "Export_WriteHeader", true))
            page.push_back(headingLine(w, guid, ChapterTitle(work, guid, rows[i].Title), "\n\r<BR>"));
        // One page holds every chapter: each chapter's marks lead to its own list.
        page.push_back(ConvertedChapterText(w, guid, fileName, true, ChapterFootnoteAnchor(static_cast<int>(i) + 1)));
        // Follows each exported chapter, the last one included.
        if (chapterBreak)
            page.push_back(breakText);
    }
    const TStrings tail = HtmlPageTail(frame, "</html>");
    page.insert(page.end(), tail.begin(), tail.end());
    return SaveExportLines(fileName, page, w.WriteFailed);
}

// Only the tag filter can leave the chapter out here; its export conditions are not asked. A
// chapter left out gets no stamp, but the page is still saved with its head and tail.
bool ExportChapterHtml(const TExportWork& w, const TChapterRow& row, const std::string& fileName,
                       const std::string& tagList, int tagMode)
{
    TOpenWork& work = w.Work;
    if (!workOpen(work))
        return false;
    TBigIniFile& doc = *work.ProjectIni;
    const std::string& guid = row.GUID;
    const THtmlFrame frame = WorkPageFrame(work);
    TStrings page = HtmlPageHead(frame);
    progress(w, 0);
    // An empty tag list means no filtering.
    if (tagList.empty() || MatchesTagFilter(tagList, doc.ReadString(guid, "Tags", ""), tagMode)) {
        StampChapterExport(doc, guid, platform::clock().now());
        if (UseChapterHeaders(work) && doc.ReadBool(guid, "Export_WriteHeader", true))
            page.push_back(headingLine(w, guid, ChapterTitle(work, guid, row.Title), "\n\r"));
        // Here the break stands between heading and text, whereas the page of the whole work puts
        // it after the text.
        if (useHTMLBreakOption(work))
            page.push_back(ExportText(work, "Chapter_HTML"));
        page.push_back(ConvertedChapterText(w, guid, fileName, true));
    }
    const TStrings tail = HtmlPageTail(frame, "</html>");
    page.insert(page.end(), tail.begin(), tail.end());
    return SaveExportLines(fileName, page, w.WriteFailed);
}

// Saves each chapter's page as soon as it is made, so pages written before a failure stay in the
// folder. Succeeds only if at least one page was written.
bool ExportWorkHtmlPages(const TExportWork& w, const TChapterRows& rows, const std::string& folder,
                         bool includeExcluded, const std::string& tagList, int tagMode)
{
    TOpenWork& work = w.Work;
    if (!workOpen(work))
        return false;
    TBigIniFile& doc = *work.ProjectIni;
    const TWorkWrites writes(work, w.WriteFailed);
    const std::string workTitle = WorkPageFrame(work).Title;
    int written = 0;
    // One object serves the whole loop; a new one for each chapter would know nothing of the names
    // already given, and two chapters may share a title.
    TDistinctFileNames names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        progress(w, static_cast<int>(i));
        const std::string& guid = rows[i].GUID;
        if (!ChapterTakesPart(doc, guid, "ExportWhen_HTMLMultiple", includeExcluded, tagList, tagMode))
            continue;
        StampChapterExport(doc, guid, platform::clock().now());
        const std::string title = ChapterTitle(work, guid, rows[i].Title);
        // The file is named from the title before expansion, while the heading on the page gets
        // the expanded one.
        const std::string file = AddBackslash(folder) + names.Next(title, ".html");
        const TStrings page = ChapterHtmlPage(w, guid, workTitle, ExpandHeading(w, title, guid, "test.html"), file);
        // A folder that cannot be written stops the export instead of reporting it as done.
        if (!SaveExportLines(file, page, w.WriteFailed))
            return false;
        ++written;
    }
    return written > 0;
}

// The result is plain text, not HTML: whoever puts it into a page must escape it, as
// ChapterHtmlPage does with its heading.
std::string ChapterExportTitle(const TExportWork& w, const std::string& guid, const std::string& rowCaption,
                               const std::string& templateName)
{
    return ExpandHeading(w, ChapterTitle(w.Work, guid, rowCaption), guid, templateName);
}

// Builds the page's lines and leaves saving to the caller. `heading` must come already expanded
// but not escaped, since it is only escaped here; escaping it earlier would show "&amp;" to the
// reader.
TStrings ChapterHtmlPage(const TExportWork& w, const std::string& guid, const std::string& pageTitle,
                         const std::string& heading, const std::string& fileName)
{
    const TOpenWork& work = w.Work;
    const TBigIniFile& doc = *work.ProjectIni;
    THtmlFrame frame = WorkPageFrame(work);
    // Copied before the next line overwrites the frame's title; the visible heading names the work
    // even where `pageTitle` is something else.
    const std::string workTitle = frame.Title;
    frame.Title = pageTitle;
    TStrings page = HtmlPageHead(frame);
    // The element opened here is closed by the next line pushed, so the two must stay together.
    page.push_back("<h1 align=\"center\">" + HtmlEscapeText(workTitle) + "<BR>");
    page.push_back("By " + HtmlEscapeText(WorkAuthor(work, w.Settings)) + "</H1>");
    // Governs both breaks of the page, the one ahead of the heading and the one after the text.
    const bool writeBreak = doc.ReadBool(guid, "Export_WriteBreak", true);
    if (UseChapterHeaders(work)) {
        if (writeBreak)
            page.push_back(ExportText(work, "Chapter_HTML"));
        if (doc.ReadBool(guid, "Export_WriteHeader", true))
            page.push_back("<h1 class=\"chapter\">" + HtmlEscapeText(heading) + "</h1>");
    }
    page.push_back(ConvertedChapterText(w, guid, fileName, true));
    // Unlike the break above, this one does not depend on chapter headers being on. Without keys
    // in the "Export" section it is written, as a short centred rule.
    if (doc.ReadBool("Export", "UseHTMLBreak", true) && writeBreak)
        page.push_back(doc.ReadString("Export", "HTMLBreak", "<hr width=\"30%\" align=\"center\">"));
    const TStrings tail = HtmlPageTail(frame, "</HTML>");
    page.insert(page.end(), tail.begin(), tail.end());
    return page;
}

} // namespace markup
