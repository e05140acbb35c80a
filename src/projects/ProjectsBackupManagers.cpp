// The commands that open the project and the global backup manager.
#include "projects/ProjectsFront.h"

#include "core/uBigIni.h"
#include "reports/ReportsFront.h"
#include "work/OpenWork.h"
#include "platform/Modal.h"
#include "projects/uDLGBackupManager.h"

void ProjectsFront::actContentBackupManagerExecute()
{
    TOpenWork& w = work();
    // This manager works on one project, so it needs a named, open work. Leaving before the award
    // means a click without one earns nothing.
    if (w.ProjectFileName.empty() || !w.ProjectIni)
        return;
    reports().AwardProjectAchievement("BackupManager", "First Use: Backup Manager",
                                      "You've used the Backup Manager for the first time!");
    // The lambdas fetch folder and file name when called, so the dialog gets the values of that
    // moment.
    TfrmDLGBackupManager dlg({[&w] { return w.ProjectBackupDir; }, [&w] { return w.ProjectFileName; }}, window());
    // Scans before showing, because showModal holds this function until the dialog closes.
    dlg.actScanScanExecute();
    platform::showModal(dlg);
}

void ProjectsFront::actToolsGlobalBackupManagerExecute()
{
    // No open work is required here, so both paths may be empty.
    TOpenWork& w = work();
    reports().AwardGlobalAchievement("GlobalBackupManager", "First Use: Global Backup Manager",
                                     "You've used the Global Backup Manager for the first time!");
    TfrmDLGGlobalBackupManager dlg({[&w] { return w.ProjectBackupDir; }, [&w] { return w.ProjectFileName; }}, window());
    dlg.actScanScanExecute();
    platform::showModal(dlg);
}
