// FTP upload of the open work: the interactive command with its settings window, and the timed upload.
#include "projects/ProjectsFront.h"

#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "platform/Credentials.h"
#include "platform/Modal.h"
#include "platform/Str.h"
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

} // namespace

void ProjectsFront::initFtp()
{
    TfrmMain& m = main_;
    // The key that protects stored log-ins lives beside the settings.
    platform::setCredentialKeyFile(Q(m.prefs().Paths.SettingsDir + "Credentials.key"));
    if (QAction* a = m.action(QStringLiteral("actFileFTPUpload"))) {
        QObject::connect(a, &QAction::triggered, &m, [this] { actFileFTPUploadExecute(); });
        // The command checks for an open work itself.
        a->setEnabled(true);
    }
    QObject::connect(m.tmrFTP, &QTimer::timeout, &m, [this] { tmrFTPTimer(); });
    m.tmrFTP->start();
}

void ProjectsFront::actFileFTPUploadExecute()
{
    TfrmMain& m = main_;
    if (m.work().ProjectFileName.empty() || !m.work().ProjectIni)
        return;
    m.work().ProjectIni->UpdateFile();
    if (m.work().Modified)
        actFileSaveExecute();
    if (!m.work().ProjectIni)
        return;

    TfrmDLGFTPBackup dlg(&m);
    dlg.ProjectFileName = m.work().ProjectFileName;
    TFtpConnection c = ReadFtpDefaults(TBigIniFile(m.prefs().Paths.SettingsFileName), false);
    fillFields(dlg, c);
    dlg.Uploaded = false;
    dlg.ZipFileName = FtpArchiveName(m.work().ProjectFileName);

    const TBigIniFile& project = *m.work().ProjectIni;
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
    bool safe = SaveFtpDefaults(m.prefs(), chosen);
    if (!dlg.Uploaded && Ask("Do Upload Now?") == TfrmAsk::ResultYes)
        dlg.BitBtn1Click();
    if (!m.work().ProjectIni)
        return;
    safe = SaveWorkFtpSettings(m.work(), chosen) && safe;
    if (!safe)
        warnNotProtected();
}

void ProjectsFront::tmrFTPTimer()
{
    TfrmMain& m = main_;
    if (!m.prefs().Settings.EnableFTPBackup || !m.work().ProjectIni || m.work().ProjectFileName.empty() || m.LoadSaveBusy)
        return;
    const bool autoSaveWasOn = m.tmrAutoSave->isActive();
    m.tmrAutoSave->stop();
    m.tmrHourly->stop();

    if (m.work().Modified) {
        if (m.CurrentChapterIndex != -1)
            SaveCurrentChapter();
        QCoreApplication::processEvents();
        actFileSaveExecute();
    }
    const TFtpConnection c = TimedFtpConnection(m.work(), m.prefs());

    if (m.work().ProjectIni && !IsBlank(c.Server) && !IsBlank(c.UserName) && !IsBlank(c.Password)) {
        m.mainStatus().sysTray().setVisible(false);
        const std::string archive = FtpArchiveName(m.work().ProjectFileName);
        {
            TfrmDLGFTPBackup dlg(&m);
            dlg.ProjectFileName = m.work().ProjectFileName;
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
        if (!m.work().ProjectIni || IsBlank(m.work().ProjectIni->ReadString(kProperties, "FTP_Server", std::string())))
            m.prefs().Settings.EnableFTPBackup = false;
    }
    // Auto-save (and with it the hourly watcher) resumes only if it ran before.
    if (autoSaveWasOn)
        m.tmrAutoSave->start();
}
