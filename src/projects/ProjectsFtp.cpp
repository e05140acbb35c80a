// FTP upload of the open work: the interactive command with its settings window, and the timed upload.
#include "projects/ProjectsFront.h"

#include "core/FileRoutines.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "platform/Clock.h"
#include "platform/Credentials.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/FtpSettings.h"
#include "projects/uDLGFTPBackup.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

namespace {

const std::string kDialogs = "Dialogs";
const std::string kProperties = "Properties";

// "<temporary folder>/Novel - 05032024.zip"; "" without a temporary folder.
std::string ftpArchiveName(const std::string& projectFile)
{
    const std::string temp = GetTempFolder();
    if (temp.empty())
        return std::string();
    const QString stamp = platform::clock().today().toString(QStringLiteral("ddMMyyyy"));
    return temp + S(QFileInfo(Q(projectFile)).completeBaseName()) + " - " + S(stamp) + ".zip";
}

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
    dlg.ZipFileName = ftpArchiveName(m.work().ProjectFileName);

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

    const std::string server = S(dlg.txtServer->text());
    const std::string directory = S(dlg.txtDirectory->text());
    const std::string user = S(dlg.txtUsername->text());
    const std::string password = S(dlg.txtPassword->text());
    bool safe = true;
    {
        TBigIniFile settings(m.prefs().Paths.SettingsFileName);
        settings.WriteString(kDialogs, "FTP_Server", server);
        settings.WriteInteger(kDialogs, "FTP_Port", dlg.sePort->value());
        settings.WriteString(kDialogs, "FTP_Directory", directory);
        safe = WriteStoredCredential(settings, kDialogs, "FTP_Username", user) && safe;
        settings.UpdateFile();
    }
    if (!dlg.Uploaded && Ask("Do Upload Now?") == TfrmAsk::ResultYes)
        dlg.BitBtn1Click();
    if (!m.work().ProjectIni)
        return;
    TBigIniFile& ini = *m.work().ProjectIni;
    ini.WriteString(kProperties, "FTP_Server", server);
    ini.WriteInteger(kProperties, "FTP_Port", dlg.sePort->value());
    ini.WriteString(kProperties, "FTP_Directory", directory);
    safe = WriteStoredCredential(ini, kProperties, "FTP_UserName", user) && safe;
    safe = WriteStoredCredential(ini, kProperties, "FTP_Password", IsBlank(password) ? std::string() : password) &&
           safe;
    ini.UpdateFile();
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
    TFtpConnection c = ReadFtpDefaults(TBigIniFile(m.prefs().Paths.SettingsFileName), true);
    if (m.work().ProjectIni)
        ApplyProjectFtpSettings(*m.work().ProjectIni, c);
    if (c.Directory.empty())
        c.Directory = "/";

    if (m.work().ProjectIni && !IsBlank(c.Server) && !IsBlank(c.UserName) && !IsBlank(c.Password)) {
        m.mainStatus().sysTray().setVisible(false);
        const std::string archive = ftpArchiveName(m.work().ProjectFileName);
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
