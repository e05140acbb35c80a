// The whole work as one plain-text file or one file per chapter, and the selected chapter as a file.
#include "markup/MarkupFront.h"

#include "core/TitleFileName.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "markup/ChapterVariables.h"
#include "markup/ExportSupport.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"

#include <QTreeWidget>

using namespace markup::exports;

namespace {

struct TextBreaks {
    bool use = true;
    std::string chapter; // before each chapter's text
    std::string after;   // after it
};

TextBreaks workTextBreaks(TfrmMain& m)
{
    return {m.work().ProjectIni->ReadBool("Export", "UseTextBreak", true), ExportText(m, "Chapter_Text"),
            m.work().ProjectIni->ReadString("Export", "TextBreak", "* * *")};
}

TStrings workHeaderLines(TfrmMain& m)
{
    return {"Project Title:" + markup::WorkTitle(*m.work().ProjectIni, m.work().ProjectFileName), "Project Author:" + WorkAuthor(m)};
}

// Heading and opening break of a chapter; the caller adds what stands between them and the text.
void addChapterOpening(TfrmMain& m, TStrings& lines, const std::string& guid, const std::string& title,
                       const TextBreaks& breaks)
{
    if (m.work().ProjectIni->ReadBool(guid, "Export_WriteHeader", true))
        lines.push_back("Chapter Title:" + ExpandHeading(m, title, guid, "test.txt"));
    if (breaks.use && m.work().ProjectIni->ReadBool(guid, "Export_WriteBreak", true))
        lines.push_back(breaks.chapter);
}

void addChapterText(TfrmMain& m, TStrings& lines, const std::string& guid, const std::string& target,
                    const TextBreaks& breaks)
{
    lines.push_back(ConvertedChapterText(m, guid, target, false));
    if (breaks.use && m.work().ProjectIni->ReadBool(guid, "Export_WriteBreak", true))
        lines.push_back(breaks.after);
}

} // namespace

bool MarkupFront::ExportDocumentText(const std::string& FileName, bool IncludeExcluded, const std::string& TagList,
                                     int TagMode)
{
    TfrmMain& m = main_;
    if (m.work().ProjectFileName.empty() || !m.work().ProjectIni)
        return false;
    const TWorkWrites writes(m);
    const TextBreaks breaks = workTextBreaks(m);
    TStrings lines = workHeaderLines(m);
    lines.push_back("-=-=-=-=-=-=-=-=-");
    lines.push_back("");
    QTreeWidget* lv = m.ui.lvProject;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        ProgressStep(m, i);
        const QTreeWidgetItem* row = lv->topLevelItem(i);
        const std::string guid = RowGuid(row);
        if (!markup::ChapterTakesPart(*m.work().ProjectIni, guid, "ExportWhen_TextSingle", IncludeExcluded, TagList, TagMode))
            continue;
        markup::StampChapterExport(*m.work().ProjectIni, guid, platform::clock().now());
        addChapterOpening(m, lines, guid, ChapterTitle(m, guid, RowCaption(row)), breaks);
        addChapterText(m, lines, guid, "test.txt", breaks);
    }
    lines.push_back("");
    lines.push_back("EOF");
    return SaveExportLines(FileName, lines);
}

bool MarkupFront::ExportDocumentTextMultiple(const std::string& Folder, bool IncludeExcluded,
                                             const std::string& TagList, int TagMode)
{
    TfrmMain& m = main_;
    if (m.work().ProjectFileName.empty() || !m.work().ProjectIni)
        return false;
    const TWorkWrites writes(m);
    const TextBreaks breaks = workTextBreaks(m);
    const TStrings header = workHeaderLines(m);
    int written = 0;
    QTreeWidget* lv = m.ui.lvProject;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        ProgressStep(m, i);
        const QTreeWidgetItem* row = lv->topLevelItem(i);
        const std::string guid = RowGuid(row);
        if (!markup::ChapterTakesPart(*m.work().ProjectIni, guid, "ExportWhen_TextMultiple", IncludeExcluded, TagList, TagMode))
            continue;
        markup::StampChapterExport(*m.work().ProjectIni, guid, platform::clock().now());
        const std::string title = ChapterTitle(m, guid, RowCaption(row));
        const std::string file = markup::ChapterFileName(Folder, title, ".txt");
        TStrings lines = header;
        addChapterOpening(m, lines, guid, title, breaks);
        lines.push_back("");
        addChapterText(m, lines, guid, file, breaks);
        lines.push_back("");
        lines.push_back("EOF");
        // A folder that cannot be written stops the export instead of reporting it as done.
        if (!SaveExportLines(file, lines))
            return false;
        ++written;
    }
    return written > 0;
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
                         "Project Author:" + WorkAuthor(m),
                         "Chapter Title:" + ChapterTitle(m, guid, caption),
                         "-=-=-=-=-=-=-=-=-",
                         "",
                         TagsToText(AppendFootnoteList(text, text, guid, false, TFootnoteListForm::Plain))};
    if (SaveExportLines(file, lines)) {
        Notify("Chapter exported to (" + file + ")");
        OpenFolderWhenAsked(m, m.work().ProjectExportDir);
    }
}
