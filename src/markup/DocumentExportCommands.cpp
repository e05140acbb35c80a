// The commands of the whole-work and chapter exports to HTML and plain text: they ask for the
// file or folder, run the plain export on the open work and the chapter rows, and tell the result.
#include "markup/MarkupFront.h"

#include "chapters/ChaptersFront.h"
#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "core/TitleFileName.h"
#include "core/uBigIni.h"
#include "markup/ChapterVariables.h"
#include "markup/ExportCommands.h"
#include "markup/ExportSupport.h"
#include "markup/ExportWork.h"
#include "markup/WorkExports.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"
#include "window/uAsk.h"
#include "window/uMain.h"
#include "window/uNotify.h"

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
    return markup::ExportWorkHtml(exportWork(), main_.chapters().chapterRows(), FileName, IncludeExcluded, TagList,
                                  TagMode);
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
    TChapterRow chapter;
    chapter.GUID = RowGuid(row);
    chapter.Title = RowCaption(row);
    chapter.Selected = true;
    return markup::ExportChapterHtml(exportWork(), chapter, FileName, TagList, TagMode);
}

bool MarkupFront::ExportDocumentHTMLMultiple(const std::string& Folder, bool IncludeExcluded,
                                             const std::string& TagList, int TagMode)
{
    return markup::ExportWorkHtmlPages(exportWork(), main_.chapters().chapterRows(), Folder, IncludeExcluded, TagList,
                                       TagMode);
}

bool MarkupFront::ExportDocumentText(const std::string& FileName, bool IncludeExcluded, const std::string& TagList,
                                     int TagMode)
{
    return markup::ExportWorkText(exportWork(), main_.chapters().chapterRows(), FileName, IncludeExcluded, TagList,
                                  TagMode);
}

bool MarkupFront::ExportDocumentTextMultiple(const std::string& Folder, bool IncludeExcluded,
                                             const std::string& TagList, int TagMode)
{
    return markup::ExportWorkTextFiles(exportWork(), main_.chapters().chapterRows(), Folder, IncludeExcluded, TagList,
                                       TagMode);
}

std::string MarkupFront::ChapterExportTitle(const std::string& guid, const std::string& rowCaption,
                                            const std::string& templateName)
{
    return markup::ChapterExportTitle(exportWork(), guid, rowCaption, templateName);
}

TStrings MarkupFront::ChapterHtmlPage(const std::string& guid, const std::string& pageTitle,
                                      const std::string& heading, const std::string& fileName)
{
    return markup::ChapterHtmlPage(exportWork(), guid, pageTitle, heading, fileName);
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

void MarkupFront::actExportDocumentTXTSingleExecute()
{
    TfrmMain& m = main_;
    if (m.work().ProjectFileName.empty() || !m.work().ProjectIni)
        return;
    m.projects().lvProjectClick();
    const std::string proposed = TitleFileName(markup::WorkTitle(*m.work().ProjectIni, m.work().ProjectFileName), ".txt");
    const std::string file =
        AskExportFile(m, "Export Document to Single TXT File", "Plain Text Files|*.txt", proposed, ".txt");
    if (!file.empty()) {
        m.work().ProjectExportDir = FolderOf(file);
        if (ExportDocumentText(file, false, "", 0)) {
            Notify("Document exported to (" + file + ")");
            OpenFolderWhenAsked(m, m.work().ProjectExportDir);
        }
    }
    ProgressReset(m);
}

void MarkupFront::actExportDocumentTXTMultiExecute()
{
    TfrmMain& m = main_;
    if (m.work().ProjectFileName.empty() || !m.work().ProjectIni)
        return;
    m.projects().lvProjectClick();
    const std::string folder = AskExportFolder(m);
    if (!folder.empty()) {
        m.work().ProjectExportDir = folder;
        if (ExportDocumentTextMultiple(folder, false, "", 0)) {
            OpenFolderWhenAsked(m, folder);
            Notify("Exported files to: \n" + folder);
        } else {
            Notify("Failed to Export to \n" + folder);
        }
    }
    ProgressReset(m);
}

void MarkupFront::actExportCurrentTXTExecute()
{
    TfrmMain& m = main_;
    if (m.work().ProjectFileName.empty() || !m.work().ProjectIni || !SelectedChapterRow(m))
        return;
    m.projects().lvProjectClick();
    const QTreeWidgetItem* row = SelectedChapterRow(m);
    if (!row)
        return;
    const std::string caption = RowCaption(row);
    const std::string file = AskExportFile(m, "Export Editor to .TXT File", "Plain Text Documents|*.txt",
                                           TitleFileName(caption, ".txt"), ".txt");
    if (file.empty())
        return;
    m.work().ProjectExportDir = FolderOf(file);
    const std::string guid = RowGuid(row);
    TStrings content;
    m.work().ProjectIni->ReadNumberedList(guid + "_Content", content);
    std::string text;
    for (const std::string& l : content)
        text += l + "\r\n";
    const TStrings lines{"Project Title:" + markup::WorkTitle(*m.work().ProjectIni, m.work().ProjectFileName),
                         "Project Author:" + WorkAuthor(m.work(), m.prefs().Settings),
                         "Chapter Title:" + ChapterTitle(m.work(), guid, caption),
                         "-=-=-=-=-=-=-=-=-",
                         "",
                         TagsToText(AppendFootnoteList(text, text, guid, false, TFootnoteListForm::Plain))};
    if (SaveExportLines(file, lines)) {
        Notify("Chapter exported to (" + file + ")");
        OpenFolderWhenAsked(m, m.work().ProjectExportDir);
    }
}
