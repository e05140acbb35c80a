// The commands that open the project and the global backup manager.
#include "projects/ProjectsFront.h"

#include "core/uBigIni.h"
#include "window/uMain.h"
#include "reports/ReportsFront.h"
#include "window/uNotify.h"
#include "platform/Modal.h"
#include "projects/uDLGBackupManager.h"

void ProjectsFront::actContentBackupManagerExecute()
{
    TfrmMain& m = main_;
    if (m.work().ProjectFileName.empty() || !m.work().ProjectIni)
        return;
    m.reports().AwardProjectAchievement("BackupManager", "First Use: Backup Manager",
                                        "You've used the Backup Manager for the first time!");
    TfrmDLGBackupManager dlg({[&m] { return m.work().ProjectBackupDir; }, [&m] { return m.work().ProjectFileName; }}, &m);
    dlg.actScanScanExecute();
    platform::showModal(dlg);
}

void ProjectsFront::actToolsGlobalBackupManagerExecute()
{
    TfrmMain& m = main_;
    m.reports().AwardGlobalAchievement("GlobalBackupManager", "First Use: Global Backup Manager",
                                       "You've used the Global Backup Manager for the first time!");
    TfrmDLGGlobalBackupManager dlg({[&m] { return m.work().ProjectBackupDir; }, [&m] { return m.work().ProjectFileName; }}, &m);
    dlg.actScanScanExecute();
    platform::showModal(dlg);
}
