// The whole work as one HTML page or one page per chapter, and the selected chapter as a page.
#include "markup/MarkupFront.h"

#include "core/TitleFileName.h"
#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "markup/ExportSupport.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "work/ProjectProperties.h"
#include "projects/ProjectsFront.h"

#include <QAction>
#include <QFileInfo>
#include <QTreeWidget>

using namespace markup::exports;

namespace {

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

bool useHTMLBreakOption(TfrmMain& m) { return m.work().ProjectProperties && m.work().ProjectProperties->UseHTMLBreak; }

// The settings document the maker's compile tool reads beside the page.
void writeMorphelDocument(TfrmMain& m, const std::string& htmlFile)
{
    const QFileInfo info(Q(htmlFile));
    const std::string docName = S(info.path() + QLatin1Char('/') + info.completeBaseName()) + ".morphel";
    DeleteFileIfThere(docName);
    {
        TBigIniFile doc(docName);
        const TBigIniFile& work = *m.work().ProjectIni;
        const std::string defaultAuthor = m.prefs().Settings.Author;
        doc.WriteString("Desc", "File", htmlFile);
        doc.WriteString("Desc", "Author", work.ReadString("Properties", "Author", defaultAuthor));
        doc.WriteString("Desc", "Site", work.ReadString("Properties", "PublisherName", "Published By (" + defaultAuthor + ")"));
        doc.WriteString("Desc", "Cover", work.ReadString("Properties", "Cover", ""));
        doc.WriteString("Desc", "Summary", work.ReadString("Properties", "Subject", ""));
        doc.UpdateFile();
    }
    if (FileExists(docName) &&
        Ask("Run compile using Halvorn' \"Morphel\"?\n\rThis will fail if not installed!") == 6)
        ShellExecuteFile("compile", docName);
}

} // namespace

void MarkupFront::initDocumentExports()
{
    const auto connect = [this](const char* name, void (MarkupFront::*handler)()) {
        QObject::connect(main_.action(QLatin1String(name)), &QAction::triggered, &main_, [this, handler] { (this->*handler)(); });
    };
    connect("actExportDocumentHTMLSingle", &MarkupFront::actExportDocumentHTMLSingleExecute);
    connect("actExportCurrentHTML", &MarkupFront::actExportCurrentHTMLExecute);
    connect("actExportDocumentHTMLMulti", &MarkupFront::actExportDocumentHTMLMultiExecute);
    connect("actExportDocumentTXTSingle", &MarkupFront::actExportDocumentTXTSingleExecute);
    connect("actExportDocumentTXTMulti", &MarkupFront::actExportDocumentTXTMultiExecute);
    connect("actExportCurrentTXT", &MarkupFront::actExportCurrentTXTExecute);
}

bool MarkupFront::ExportDocumentHTML(const std::string& FileName, bool IncludeExcluded, const std::string& TagList,
                                     int TagMode)
{
    TfrmMain& m = main_;
    if (m.work().ProjectFileName.empty() || !m.work().ProjectIni)
        return false;
    // Checked before anything is written: a failed export leaves the previous file.
    if (!SelectedChapterRow(m)) {
        NotifyWarning("Please Select A Chapter First!");
        return false;
    }
    const TWorkWrites writes(m);
    const markup::THtmlFrame frame = WorkPageFrame(m);
    TStrings page = markup::HtmlPageHead(frame);
    const bool headers = UseChapterHeaders(m);
    const bool chapterBreak = useHTMLBreakOption(m);
    const std::string breakText = ExportText(m, "Chapter_HTML");
    QTreeWidget* lv = m.ui.lvProject;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        ProgressStep(m, i);
        const QTreeWidgetItem* row = lv->topLevelItem(i);
        const std::string guid = RowGuid(row);
        if (!markup::ChapterTakesPart(*m.work().ProjectIni, guid, "ExportWhen_HTMLSingle", IncludeExcluded, TagList, TagMode))
            continue;
        markup::StampChapterExport(*m.work().ProjectIni, guid, platform::clock().now());
        if (headers && m.work().ProjectIni->ReadBool(guid, "Export_WriteHeader", true)) {
            std::string title = ChapterTitle(m, guid, RowCaption(row));
            const std::string sub = m.work().ProjectIni->ReadString(guid, "SubTitle", "");
            if (!trimmed(sub).empty())
                title += "\n\r<BR>" + sub;
            page.push_back("<h1 class=\"chapter\">" + ExpandHeading(m, title, guid, "test.html") + "</h1>");
        }
        // One page holds every chapter: each chapter's marks lead to its own list.
        page.push_back(ConvertedChapterText(m, guid, FileName, true, markup::ChapterFootnoteAnchor(i + 1)));
        if (chapterBreak)
            page.push_back(breakText);
    }
    const TStrings tail = markup::HtmlPageTail(frame, "</html>");
    page.insert(page.end(), tail.begin(), tail.end());
    return SaveExportLines(FileName, page);
}

bool MarkupFront::ExportCurrentChapterHTML(const std::string& FileName, bool /*IncludeExcluded*/,
                                           const std::string& TagList, int TagMode)
{
    TfrmMain& m = main_;
    if (m.work().ProjectFileName.empty() || !m.work().ProjectIni)
        return false;
    const QTreeWidgetItem* row = SelectedChapterRow(m);
    if (!row) {
        NotifyWarning("Please Select A Chapter First!");
        return false;
    }
    const std::string guid = RowGuid(row);
    const markup::THtmlFrame frame = WorkPageFrame(m);
    TStrings page = markup::HtmlPageHead(frame);
    ProgressStep(m, 0);
    if (TagList.empty() || markup::MatchesTagFilter(TagList, m.work().ProjectIni->ReadString(guid, "Tags", ""), TagMode)) {
        markup::StampChapterExport(*m.work().ProjectIni, guid, platform::clock().now());
        if (UseChapterHeaders(m) && m.work().ProjectIni->ReadBool(guid, "Export_WriteHeader", true)) {
            std::string title = ChapterTitle(m, guid, RowCaption(row));
            const std::string sub = m.work().ProjectIni->ReadString(guid, "SubTitle", "");
            if (!trimmed(sub).empty())
                title += "\n\r" + sub;
            page.push_back("<h1 class=\"chapter\">" + ExpandHeading(m, title, guid, "test.html") + "</h1>");
        }
        if (useHTMLBreakOption(m))
            page.push_back(ExportText(m, "Chapter_HTML"));
        page.push_back(ConvertedChapterText(m, guid, FileName, true));
    }
    const TStrings tail = markup::HtmlPageTail(frame, "</html>");
    page.insert(page.end(), tail.begin(), tail.end());
    return SaveExportLines(FileName, page);
}

bool MarkupFront::ExportDocumentHTMLMultiple(const std::string& Folder, bool IncludeExcluded,
                                             const std::string& TagList, int TagMode)
{
    TfrmMain& m = main_;
    if (m.work().ProjectFileName.empty() || !m.work().ProjectIni)
        return false;
    const TWorkWrites writes(m);
    const std::string workTitle = WorkPageFrame(m).Title;
    int written = 0;
    QTreeWidget* lv = m.ui.lvProject;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        ProgressStep(m, i);
        const QTreeWidgetItem* row = lv->topLevelItem(i);
        const std::string guid = RowGuid(row);
        if (!markup::ChapterTakesPart(*m.work().ProjectIni, guid, "ExportWhen_HTMLMultiple", IncludeExcluded, TagList, TagMode))
            continue;
        markup::StampChapterExport(*m.work().ProjectIni, guid, platform::clock().now());
        const std::string title = ChapterTitle(m, guid, RowCaption(row));
        const std::string file = markup::ChapterFileName(Folder, title, ".html");
        const TStrings page = ChapterHtmlPage(guid, workTitle, ExpandHeading(m, title, guid, "test.html"), file);
        // A folder that cannot be written stops the export instead of reporting it as done.
        if (!SaveExportLines(file, page))
            return false;
        ++written;
    }
    return written > 0;
}

std::string MarkupFront::ChapterExportTitle(const std::string& guid, const std::string& rowCaption,
                                            const std::string& templateName)
{
    return ExpandHeading(main_, ChapterTitle(main_, guid, rowCaption), guid, templateName);
}

TStrings MarkupFront::ChapterHtmlPage(const std::string& guid, const std::string& pageTitle,
                                      const std::string& heading, const std::string& fileName)
{
    TfrmMain& m = main_;
    markup::THtmlFrame frame = WorkPageFrame(m);
    const std::string workTitle = frame.Title;
    frame.Title = pageTitle;
    TStrings page = markup::HtmlPageHead(frame);
    page.push_back("<h1 align=\"center\">" + workTitle + "<BR>");
    page.push_back("By " + WorkAuthor(m) + "</H1>");
    const bool writeBreak = m.work().ProjectIni->ReadBool(guid, "Export_WriteBreak", true);
    if (UseChapterHeaders(m)) {
        if (writeBreak)
            page.push_back(ExportText(m, "Chapter_HTML"));
        if (m.work().ProjectIni->ReadBool(guid, "Export_WriteHeader", true))
            page.push_back("<h1 class=\"chapter\">" + heading + "</h1>");
    }
    page.push_back(ConvertedChapterText(m, guid, fileName, true));
    if (m.work().ProjectIni->ReadBool("Export", "UseHTMLBreak", true) && writeBreak)
        page.push_back(m.work().ProjectIni->ReadString("Export", "HTMLBreak", "<hr width=\"30%\" align=\"center\">"));
    const TStrings tail = markup::HtmlPageTail(frame, "</HTML>");
    page.insert(page.end(), tail.begin(), tail.end());
    return page;
}

void MarkupFront::actExportDocumentHTMLSingleExecute()
{
    TfrmMain& m = main_;
    if (m.work().ProjectFileName.empty() || !m.work().ProjectIni)
        return;
    m.projects().lvProjectClick();
    const std::string title = markup::WorkTitle(*m.work().ProjectIni, m.work().ProjectFileName);
    const std::string sub = m.work().ProjectIni->ReadString("Properties", "SubTitle", "");
    const std::string proposed = TitleFileName(trimmed(sub).empty() ? title : title + " - " + sub, ".html");
    const std::string file =
        AskExportFile(m, "Export to HTML Single File", "HTML Document|*.html;*.htm", proposed, ".html");
    if (file.empty())
        return;
    if (!ExportDocumentHTML(file, false, "", 0)) {
        NotifyWarning("Failed to Export  - " + file);
    } else {
        m.work().ProjectExportDir = FolderOf(file);
        if (Ask("Create Halvorn' \"Morphel\" Settings Document?") == 6)
            writeMorphelDocument(m, file);
        if (FileExists(file)) {
            Notify("Exported to - " + file);
            OpenFolderWhenAsked(m, FolderOf(file));
        } else {
            NotifyWarning("Not Exported to - " + file);
        }
    }
    ProgressReset(m);
}

void MarkupFront::actExportCurrentHTMLExecute()
{
    TfrmMain& m = main_;
    if (m.work().ProjectFileName.empty() || !m.work().ProjectIni || !SelectedChapterRow(m))
        return;
    m.projects().lvProjectClick();
    const QTreeWidgetItem* row = SelectedChapterRow(m);
    if (!row)
        return;
    const std::string file = AskExportFile(m, "Export Current To HTML File", "HTML Files|*.html;*.htm",
                                           TitleFileName(RowCaption(row), ".html"), ".html");
    if (file.empty())
        return;
    PlainQuotesMode = false;
    m.work().ProjectExportDir = FolderOf(file);
    if (ExportCurrentChapterHTML(file, false, "", 0)) {
        Notify("Chapter exported to (" + file + ")");
        OpenFolderWhenAsked(m, m.work().ProjectExportDir);
    } else {
        Notify("Failed to export current chapter!");
    }
}

void MarkupFront::actExportDocumentHTMLMultiExecute()
{
    TfrmMain& m = main_;
    if (m.work().ProjectFileName.empty() || !m.work().ProjectIni)
        return;
    m.projects().lvProjectClick();
    const std::string folder = AskExportFolder(m);
    if (folder.empty())
        return;
    m.work().ProjectExportDir = folder;
    if (ExportDocumentHTMLMultiple(folder, false, "", 0)) {
        Notify("Exported files to - " + folder);
        OpenFolderWhenAsked(m, folder);
    } else {
        Notify("Export to Multiple HTML Failed!");
    }
    ProgressReset(m);
}
