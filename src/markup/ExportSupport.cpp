#include "markup/ExportSupport.h"

#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "work/ChapterStore.h"
#include "markup/ChapterVariables.h"
#include "markup/MarkupFront.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"
#include "work/ProjectProperties.h"

#include <QCoreApplication>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QProgressBar>
#include <QTreeWidget>

namespace markup::exports {

namespace {
constexpr int kGuidColumn = 2; // chapter rows: sub-item 1

bool blankLines(const TStrings& lines)
{
    return std::all_of(lines.begin(), lines.end(),
                       [](const std::string& l) { return l.find_first_not_of(" \t\r\n") == std::string::npos; });
}
} // namespace

QTreeWidgetItem* SelectedChapterRow(TfrmMain& m)
{
    QTreeWidget* lv = m.ui.lvProject;
    QTreeWidgetItem* row = lv->currentItem();
    if (row && row->isSelected())
        return row;
    const auto selected = lv->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

std::string RowGuid(const QTreeWidgetItem* row) { return S(row->text(kGuidColumn)); }
std::string RowCaption(const QTreeWidgetItem* row) { return S(row->text(0)); }

std::string ChapterTitle(TfrmMain& m, const std::string& guid, const std::string& rowCaption)
{
    return m.work().ProjectIni->ReadString(guid, "Title", rowCaption);
}

std::string WorkAuthor(TfrmMain& m) { return m.work().ProjectIni->ReadString("Properties", "Author", m.prefs().Settings.Author); }

bool UseChapterHeaders(TfrmMain& m) { return m.work().ProjectIni->ReadBool("Export", "UseChapterHeaders", true); }

std::string ExportText(TfrmMain& m, const char* key)
{
    const TProjectProperties* p = m.work().ProjectProperties.get();
    const std::string* text = p ? p->exportText(key) : nullptr;
    return text ? *text : std::string();
}

std::string ExpandHeading(TfrmMain& m, const std::string& title, const std::string& guid,
                          const std::string& templateName)
{
    MarkupFront& mk = m.markup();
    std::string t = mk.ReplaceProjectVariables(title);
    t = mk.ReplaceChapterVariables(t, guid);
    return mk.ExpandExportTemplate(t, templateName);
}

std::string ConvertedChapterText(TfrmMain& m, const std::string& guid, const std::string& targetFile, bool html,
                                 const std::string& footnoteAnchor)
{
    MarkupFront& mk = m.markup();
    const std::string written = m.work().Chapters->GetChapterText(guid);
    std::string text = written;
    const bool expand = !m.work().ProjectIni->ReadBool(guid, "Export_DisableZiza", false);
    if (expand) {
        text = mk.ReplaceProjectVariables(text);
        text = mk.ExpandExportTemplate(text, targetFile);
        text = mk.ReplaceChapterVariables(text, guid);
    }
    text = mk.AppendFootnoteList(text, written, guid, expand, html ? TFootnoteListForm::HTML : TFootnoteListForm::Plain);
    if (!m.work().ProjectIni->ReadBool(guid, "Export_ForceRaw", false))
        text = html ? mk.TagsToHTML(text) : mk.TagsToText(text);
    return html ? SettleFootnoteAnchor(text, footnoteAnchor) : text;
}

THtmlFrame WorkPageFrame(TfrmMain& m)
{
    THtmlFrame f;
    f.Title = WorkTitle(*m.work().ProjectIni, m.work().ProjectFileName);
    if (const TProjectProperties* p = m.work().ProjectProperties.get()) {
        f.KeepScenesTogether = p->KeepScenesTogether;
        f.TextIndent = p->TextIndent;
        f.DropCap = p->DropCap;
    }
    m.work().ProjectIni->ReadNumberedList("Properties_HTMLHeader", f.Header);
    m.work().ProjectIni->ReadNumberedList("Properties_HTMLFooter", f.Footer);
    // A work without lines of its own has taken the settings' default lines on loading; they
    // reach the document only with the next save, but belong on the page already.
    if (const TProjectProperties* p = m.work().ProjectProperties.get()) {
        if (blankLines(f.Header) && p->HTMLHeader)
            f.Header = *p->HTMLHeader;
        if (blankLines(f.Footer) && p->HTMLFooter)
            f.Footer = *p->HTMLFooter;
    }
    return f;
}

bool SaveExportLines(const std::string& fileName, const TStrings& lines)
{
    // Text is held as UTF-8 throughout, so the "output as UTF-8" option has nothing left to convert.
    // Written beside the target and renamed over it when whole: a failed export keeps the
    // previous file.
    QSaveFile file(Q(fileName));
    const QByteArray bytes = QByteArray::fromStdString(JoinExportLines(lines));
    QString why;
    if (!platform::openWhole(file) || !platform::writeWhole(file, bytes.constData(), bytes.size()) ||
        !platform::commitWhole(file, why)) {
        const QString reason = why.isEmpty() ? file.errorString() : why;
        ShowWarning("Quillaro", "Cannot create file \"" + fileName + "\".\n" + S(reason));
        return false;
    }
    return true;
}

bool FileExists(const std::string& fileName) { return !fileName.empty() && QFileInfo(Q(fileName)).isFile(); }

void DeleteFileIfThere(const std::string& fileName)
{
    if (FileExists(fileName))
        QFile::remove(Q(fileName));
}

std::string FolderOf(const std::string& fileName) { return AddBackslash(S(QFileInfo(Q(fileName)).absolutePath())); }

void MakeExportDir(TfrmMain& m)
{
    if (!m.work().ProjectExportDir.empty())
        QDir().mkdir(Q(m.work().ProjectExportDir));
}

std::string AskExportFile(TfrmMain& m, const char* title, const char* filter, const std::string& proposedName,
                          const std::string& ext)
{
    MakeExportDir(m);
    std::string file = S(platform::chooseSaveFile(&m, QLatin1String(title), Q(AddBackslash(m.work().ProjectExportDir) + proposedName),
                                                  ToQtFileFilter(filter)));
    if (!file.empty() && QFileInfo(Q(file)).suffix().isEmpty())
        file += ext;
    return file;
}

std::string AskExportFolder(TfrmMain& m)
{
    MakeExportDir(m);
    const std::string folder = S(platform::chooseFolder(&m, QString(), Q(m.work().ProjectExportDir)));
    return folder.empty() ? folder : AddBackslash(folder);
}

void OpenFolderWhenAsked(TfrmMain& m, const std::string& folder)
{
    if (m.prefs().Settings.AutoOpenOnExport)
        OpenFolder(folder);
}

void ProgressStep(TfrmMain& m, int row)
{
    m.ui.pbar->setMaximum(std::max(0, m.ui.lvProject->topLevelItemCount() - 1));
    m.ui.pbar->setValue(row);
    QCoreApplication::processEvents();
}

void ProgressReset(TfrmMain& m) { m.ui.pbar->setValue(0); }

TWorkWrites::TWorkWrites(TfrmMain& m) : main_(m), batch_(m.work().ProjectIni) {}

TWorkWrites::~TWorkWrites()
{
    if (!batch_.Finish())
        NotifyWarning("The work could not be written: " + main_.work().ProjectIni->LastError());
}

} // namespace markup::exports
