// Chapter files (".vekChap") read back into the open work: as new chapters, or over the chapter
// selected in the chapter list.
#include "markup/MarkupFront.h"

#include "markup/ChapterImport.h"

#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChapterFile.h"
#include "chapters/ChaptersFront.h"
#include "chapters/TimerPause.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ListRows.h"
#include "projects/ProjectRows.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QTreeWidget>

namespace {

const char* const kChapterFileFilter = "Quillaro Chapter Files|*.vekChap";

void pump() { QCoreApplication::processEvents(); }

bool hasWork(const TfrmMain& m) { return m.work().ProjectIni && !S(Q(m.work().ProjectFileName).trimmed()).empty(); }

QString exportFolder(const TfrmMain& m)
{
    const std::string folder = AddBackslash(m.work().ProjectExportDir);
    QDir().mkpath(Q(folder));
    return Q(folder);
}

QTreeWidgetItem* selectedRow(const QTreeWidget* lv)
{
    const auto selected = lv->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void selectOnly(QTreeWidget* lv, QTreeWidgetItem* row)
{
    lv->clearSelection();
    lv->setCurrentItem(row);
    row->setSelected(true);
}

QTreeWidgetItem* chapterRow(const std::string& guid, const std::string& title)
{
    TChapterLoad chapter;
    chapter.GUID = guid;
    chapter.Title = title;
    const TLoadRow row = ChapterRow(chapter, 0);
    auto* item = new QTreeWidgetItem;
    item->setText(0, Q(row.Caption));
    for (std::size_t i = 0; i < row.SubItems.size(); ++i)
        item->setText(static_cast<int>(i) + 1, Q(row.SubItems[i]));
    item->setData(0, kImageIndexRole, -1);
    item->setData(0, kStateIndexRole, row.StateIndex);
    return item;
}

std::string editorText(const TStrings& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    return text;
}

} // namespace

void MarkupFront::actImportVekChapExecute()
{
    TfrmMain& m = main_;
    if (!hasWork(m))
        return;
    m.chapters().SaveCurrentChapter();
    pump();
    m.CurrentChapterIndex = -1;
    m.tmrUpdateControlsTimer();
    int imported = 0;
    int existing = 0;
    {
        TTimerPause pause({m.tmrUpdate, m.tmrUpdateCounts, m.tmrUpdateControls, m.tmrAutoSave}, [&m] {
            m.tmrUpdateTimer();
            m.tmrUpdateControlsTimer();
        });
        pump();
        const QStringList files =
            platform::chooseOpenFiles(&m, QStringLiteral("Import '.vekChap' File(s) into New Chapter(s)..."),
                                      exportFolder(m), ToQtFileFilter(kChapterFileFilter));
        QProgressBar* bar = m.ui.pbar;
        bar->setMaximum(std::max(1, static_cast<int>(files.size())));
        QTreeWidget* lv = m.ui.lvProject;
        for (int i = 0; i < files.size(); ++i) {
            bar->setValue(i);
            const TChapterFileImport in =
                ImportChapterFileAsNew(m.work(), m.chapters().chapterRows(), S(files[i]), platform::clock().now());
            if (in.result == TChapterFileImport::Result::AlreadyThere)
                ++existing;
            if (in.result != TChapterFileImport::Result::Imported)
                continue;
            ++imported;
            QTreeWidgetItem* row = chapterRow(in.guid, in.title);
            lv->addTopLevelItem(row);
            if (!in.written)
                NotifyWarning("The work could not be written: " + m.work().ProjectFileName);
            selectOnly(lv, row);
            m.CurrentChapterIndex = -1;
            pump();
            m.chapters().lvProjectClick();
            pump();
        }
    }
    m.ui.pbar->setMaximum(1);
    m.ui.pbar->setValue(0);
    ShowNotice("Quillaro", "[" + FormatThousands(imported) + "] Chapters Imported!\n[" + FormatThousands(existing) +
                               "] Chapters Already Exist!");
}

void MarkupFront::actImportCurrentVekChapExecute()
{
    TfrmMain& m = main_;
    QTreeWidget* lv = m.ui.lvProject;
    if (!hasWork(m) || !selectedRow(lv))
        return;
    m.chapters().SaveCurrentChapter();
    TTimerPause pause({m.tmrUpdate, m.tmrAutoSave, m.tmrUpdateCounts, m.tmrUpdateControls}, [&m] {
        m.tmrUpdateControlsTimer();
        m.tmrUpdateTimer();
    });
    const QString chosen = platform::chooseOpenFile(&m, QStringLiteral("Import '.vekChap' File into Current Chapter..."),
                                                    exportFolder(m), ToQtFileFilter(kChapterFileFilter));
    QTreeWidgetItem* row = selectedRow(lv);
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile() || !row)
        return;
    const std::string fileName = S(chosen);
    const std::string guid = S(row->text(kChapterGuidColumn));
    const TBigIniFile file(fileName);
    if (ChapterFileGUID(file) != guid && Ask("ID Mismatch, is it okay to continue?") == TfrmAsk::ResultNo)
        return;
    if (Ask("This will overwrite the current content, okay to continue?") != TfrmAsk::ResultYes)
        return;
    bool written = false;
    const TStrings content = ReplaceChapterFromFile(m.work(), guid, file, fileName, platform::clock().now(), written);
    m.ui.rtfEditor->SetText(editorText(content));
    pump();
    m.CurrentChapterIndex = -1;
    m.chapters().lvProjectClick();
    pump();
    m.chapters().SaveCurrentChapter();
    if (written)
        Notify(S(QFileInfo(chosen).fileName()) + " - Imported into current chapter.");
    else
        NotifyWarning("The work could not be written: " + m.work().ProjectFileName);
}
