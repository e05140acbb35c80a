// The recycle-bin command; the restore of a binned chapter into the chapter list is in ProjectsChapters.cpp.
#include "projects/ProjectsFront.h"

#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "platform/Modal.h"
#include "projects/SafetyCopies.h"
#include "projects/uDLGRecycleBin.h"

#include <QAction>

void ProjectsFront::initRecycle()
{
    const std::pair<const char*, void (ProjectsFront::*)()> commands[] = {
        {"actContentRecycleBin", &ProjectsFront::actContentRecycleBinExecute},
        {"actContentBackupManager", &ProjectsFront::actContentBackupManagerExecute},
        {"actToolsGlobalBackupManager", &ProjectsFront::actToolsGlobalBackupManagerExecute},
    };
    for (const auto& [name, handler] : commands) {
        if (QAction* a = action(name))
            QObject::connect(a, &QAction::triggered, window(), [this, h = handler] { (this->*h)(); });
    }
    // The global manager needs no open work; the control refresh enables the other two.
    if (QAction* a = action("actToolsGlobalBackupManager"))
        a->setEnabled(true);
}

void ProjectsFront::actContentRecycleBinExecute()
{
    // The bin writes the work's file, so it needs a work that has one.
    if (!work().ProjectIni || work().ProjectFileName.empty())
        return;
    TfrmDLGRecycleBin dlg(
        *work().ProjectIni,
        [this](const std::string& id, const std::string& title) { return RestoreBinnedChapter(id, title); },
        window());
    dlg.LoadRecycleBin();
    platform::showModal(dlg);
    dlg.SaveRecycleBin();
}

void ProjectsFront::ZipBeforeChange(const std::string& Reason)
{
    ::ZipBackupBeforeChange(safetyState(), safetyServices(), Reason);
}
