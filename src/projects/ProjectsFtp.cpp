// FTP upload of the open work: the interactive command with its settings window, and the timed upload.
#include "projects/ProjectsFront.h"

#include "window/uAsk.h"
#include "core/ProgramSettings.h"
#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "window/uNotify.h"
#include "platform/Credentials.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "chapters/TimerPause.h"
#include "projects/FtpJob.h"
#include "projects/uDLGFTPBackup.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

namespace {

const std::string kProperties = "Properties";

void warnNotProtected()
{
    NotifyWarning("The FTP log-in could not be stored safely and was left out.");
}

void fillFields(TfrmDLGFTPBackup& dlg, const TFtpConnection& c)
{
    dlg.txtServer->setText(Q(c.Server));
    dlg.sePort->setValue(c.Port);
    dlg.txtDirectory->setText(Q(c.Directory));
    dlg.txtUsername->setText(Q(c.UserName));
}

// The upload waits for the server with the window's messages running: an FTP timer that went on
// would start another upload of the same archive to the same file on the server whenever one
// outlasts the interval. It stands still for the command and goes on afterwards as it was, its
// interval counted from the end.
TTimerPause holdStill(QTimer* ftpTimer) { return TTimerPause({ftpTimer}); }

} // namespace

void ProjectsFront::initFtp()
{
    // The key that protects stored log-ins lives beside the settings.
    platform::setCredentialKeyFile(Q(prefs().Paths.SettingsDir + "Credentials.key"));
    if (QAction* a = action("actFileFTPUpload")) {
        QObject::connect(a, &QAction::triggered, window(), [this] { actFileFTPUploadExecute(); });
        // The command checks for an open work itself.
        a->setEnabled(true);
    }
    QObject::connect(ftpTimer(), &QTimer::timeout, window(), [this] { tmrFTPTimer(); });
    ftpTimer()->start();
}

void ProjectsFront::actFileFTPUploadExecute()
{
    if (work().ProjectFileName.empty() || !work().ProjectIni)
        return;
    const TTimerPause oneUploadAtATime = holdStill(ftpTimer());
    work().ProjectIni->UpdateFile();
    if (work().IsModified())
        actFileSaveExecute();
    if (!work().ProjectIni)
        return;

    TfrmDLGFTPBackup dlg(window());
    dlg.ProjectFileName = work().ProjectFileName;
    TFtpConnection c = ReadFtpDefaults(prefs().SettingsIni(), false);
    const TFtpConnection defaults = c;
    fillFields(dlg, c);
    dlg.Uploaded = false;
    dlg.ZipFileName = FtpArchiveName(work().ProjectFileName);

    const TBigIniFile& project = *work().ProjectIni;
    c.Server = S(dlg.txtServer->text());
    c.Port = dlg.sePort->value();
    c.Directory = S(dlg.txtDirectory->text());
    ApplyProjectFtpSettings(project, c);
    fillFields(dlg, c);
    // The stored password is shown masked; the user confirms it by typing it again.
    dlg.txtPassword->setText(Q(c.Password));
    dlg.txtPasswordRepeat->clear();
    dlg.txtPasswordExit();
    dlg.tmrUpdateTimer();

    if (platform::showModal(dlg) != QDialog::Accepted)
        return;

    TFtpConnection chosen;
    chosen.Server = S(dlg.txtServer->text());
    chosen.Port = dlg.sePort->value();
    chosen.Directory = S(dlg.txtDirectory->text());
    chosen.UserName = S(dlg.txtUsername->text());
    chosen.Password = S(dlg.txtPassword->text());
    bool safe = SaveFtpDefaults(prefs(), defaults, chosen);
    if (!dlg.Uploaded && Ask("Do Upload Now?") == TfrmAsk::ResultYes)
        dlg.BitBtn1Click();
    if (!work().ProjectIni)
        return;
    safe = SaveWorkFtpSettings(work(), chosen) && safe;
    if (!safe)
        warnNotProtected();
}

void ProjectsFront::tmrFTPTimer()
{
    if (!prefs().Settings.EnableFTPBackup || !work().ProjectIni || work().ProjectFileName.empty() || loadSaveBusy())
        return;
    const TTimerPause oneUploadAtATime = holdStill(ftpTimer());
    const bool autoSaveWasOn = autoSaveTimer()->isActive();
    autoSaveTimer()->stop();
    hourlyTimer()->stop();

    if (work().IsModified()) {
        if (currentChapterIndex() != -1)
            SaveCurrentChapter();
        QCoreApplication::processEvents();
        saveKeepingPlaces(TSaveQuestions::None);
    }
    const TFtpConnection c = TimedFtpConnection(work(), prefs());

    if (work().ProjectIni && !IsBlank(c.Server) && !IsBlank(c.UserName) && !IsBlank(c.Password)) {
        status().sysTray().setVisible(false);
        const std::string archive = FtpArchiveName(work().ProjectFileName);
        {
            TfrmDLGFTPBackup dlg(window());
            dlg.ProjectFileName = work().ProjectFileName;
            dlg.Uploaded = false;
            dlg.ZipFileName = archive;
            fillFields(dlg, c);
            dlg.txtPassword->setText(Q(c.Password));
            dlg.txtPasswordRepeat->setText(Q(c.Password));
            dlg.UploadProjectByFTP();
            QCoreApplication::processEvents();
        }
        if (!archive.empty())
            QFile::remove(Q(archive));
    } else {
        NotifyWarning("No credential's saved, showing FTP Form. Please upload this first time from there.");
        actFileFTPUploadExecute();
        if (!work().ProjectIni || IsBlank(work().ProjectIni->ReadString(kProperties, "FTP_Server", std::string())))
            prefs().Settings.EnableFTPBackup = false;
    }
    // Auto-save (and with it the hourly watcher) resumes only if it ran before.
    if (autoSaveWasOn)
        autoSaveTimer()->start();
}
