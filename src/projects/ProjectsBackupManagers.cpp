// The commands that open the project and the global backup manager.
#include "projects/ProjectsFront.h"

#include "app/uBigIni.h"
#include "app/uMain.h"
#include "app/uNotify.h"
#include "platform/Modal.h"
#include "projects/uDLGBackupManager.h"

namespace {

// The first-use banner; until the achievement banner exists the tray and status bar carry it.
void showAchievement(const std::string& title, const std::string& text) { NotifyInfo(title + "\n" + text); }

} // namespace

void ProjectsFront::actContentBackupManagerExecute()
{
    TfrmMain& m = main_;
    if (m.ProjectFileName.empty() || !m.ProjectIni)
        return;
    if (!m.ProjectIni->ReadBool("Achievements", "BackupManager", false)) {
        m.ProjectIni->WriteBool("Achievements", "BackupManager", true);
        m.ProjectIni->UpdateFile();
        showAchievement("First Use: Backup Manager", "You've used the Backup Manager for the first time!");
    }
    TfrmDLGBackupManager dlg({[&m] { return m.ProjectBackupDir; }, [&m] { return m.ProjectFileName; }}, &m);
    dlg.actScanScanExecute();
    platform::showModal(dlg);
}

void ProjectsFront::actToolsGlobalBackupManagerExecute()
{
    TfrmMain& m = main_;
    {
        TBigIniFile settings(m.Paths.SettingsFileName);
        if (!settings.ReadBool("Achievements", "GlobalBackupManager", false)) {
            showAchievement("First Use: Global Backup Manager",
                            "You've used the Global Backup Manager for the first time!");
            settings.WriteBool("Achievements", "GlobalBackupManager", true);
            settings.UpdateFile();
        }
    }
    TfrmDLGGlobalBackupManager dlg({[&m] { return m.ProjectBackupDir; }, [&m] { return m.ProjectFileName; }}, &m);
    dlg.actScanScanExecute();
    platform::showModal(dlg);
}
