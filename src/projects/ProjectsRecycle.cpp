// The recycle-bin command and the restore of a binned chapter into the chapter list.
#include "projects/ProjectsFront.h"

#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uWarning.h"
#include "work/ChapterStore.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/SafetyCopies.h"
#include "projects/uDLGRecycleBin.h"

#include <QAction>
#include <QTreeWidget>

void ProjectsFront::initRecycle()
{
    const std::pair<const char*, void (ProjectsFront::*)()> commands[] = {
        {"actContentRecycleBin", &ProjectsFront::actContentRecycleBinExecute},
        {"actContentBackupManager", &ProjectsFront::actContentBackupManagerExecute},
        {"actToolsGlobalBackupManager", &ProjectsFront::actToolsGlobalBackupManagerExecute},
    };
    for (const auto& [name, handler] : commands) {
        if (QAction* a = main_.action(QLatin1String(name)))
            QObject::connect(a, &QAction::triggered, &main_, [this, h = handler] { (this->*h)(); });
    }
    // The global manager needs no open work; the control refresh enables the other two.
    if (QAction* a = main_.action(QStringLiteral("actToolsGlobalBackupManager")))
        a->setEnabled(true);
}

void ProjectsFront::actContentRecycleBinExecute()
{
    // The bin writes the work's file, so it needs a work that has one.
    if (!main_.work().ProjectIni || main_.work().ProjectFileName.empty())
        return;
    TfrmDLGRecycleBin dlg(
        *main_.work().ProjectIni,
        [this](const std::string& id, const std::string& title) { return RestoreBinnedChapter(id, title); },
        &main_);
    dlg.LoadRecycleBin();
    platform::showModal(dlg);
    dlg.SaveRecycleBin();
}

bool ProjectsFront::RestoreBinnedChapter(const std::string& id, const std::string& title)
{
    TfrmMain& m = main_;
    if (!m.work().ProjectIni)
        return false;
    // Without a slot the row would show no text, and the next commit would write that empty text
    // over the chapter's own.
    if (m.work().Chapters->FreeSlotCount() == 0) {
        ShowWarning("Quillaro", "The work holds as many chapters as it can (" + std::to_string(ChapterStoreSize) +
                                    "): [" + title + "] stays in the Recycle Bin.");
        return false;
    }
    SaveCurrentChapter();
    QTreeWidget* lv = m.ui.lvProject;
    auto* row = new QTreeWidgetItem({Q(title), QStringLiteral("0"), Q(id), QStringLiteral("0"), QStringLiteral("0"),
                                     QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                     QStringLiteral("0")});
    lv->addTopLevelItem(row);
    m.CurrentChapterIndex = -1;
    lv->clearSelection();
    lv->setCurrentItem(row);
    row->setSelected(true);
    TStrings lines;
    m.work().ProjectIni->ReadNumberedList(id + "_Content", lines);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\r\n" : "") + lines[i];
    m.work().Chapters->AddChapterSlot(id, text);
    lvProjectClick();
    // The chapter is out of the bin but in the chapter order only after a save: closing unsaved
    // would leave it in neither list.
    m.work().Modified = true;
    return true;
}

void ProjectsFront::ZipBeforeChange(const std::string& Reason)
{
    ::ZipBackupBeforeChange(safetyState(), safetyServices(), Reason);
}
