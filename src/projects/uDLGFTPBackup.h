#pragma once
#include "projects/FtpUpload.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <string>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;

// The FTP backup window: the connection fields, and the Upload button that zips the open work into
// ZipFileName and sends it.
class TfrmDLGFTPBackup : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGFTPBackup(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* imgIcon = nullptr;
    QLineEdit* txtServer = nullptr;
    QSpinBox* sePort = nullptr;
    QLineEdit* txtDirectory = nullptr;
    QLineEdit* txtUsername = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtPasswordRepeat = nullptr;
    QWidget* pnlGo = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;
    QTimer* tmrUpdate = nullptr;

    // The archive to make and send, and the work file it holds.
    std::string ZipFileName;
    std::string ProjectFileName;
    // The last transfer started from this window succeeded.
    bool Uploaded = false;
    // Seconds the transfer waits for the server to connect or answer before it gives up.
    int WaitSeconds = TFtpWaits().Seconds;

    // The Upload button: checks the fields, then zips and sends.
    void BitBtn1Click();
    // Zips and sends without checking the fields (the timed upload).
    void UploadProjectByFTP();
    // Both password fields green when they match and are not blank, else red.
    void txtPasswordExit();
    // Upload and OK are available only with a server, a user name and a confirmed password.
    void tmrUpdateTimer();
    void FormCreate();

private:
    void zipAndSend();
    // Runs `upload` on a worker thread under a progress window whose Cancel sets the flag it gets;
    // the window's messages run meanwhile.
    TFtpResult waitForUpload(const std::string& what,
                             const std::function<TFtpResult(const std::atomic<bool>&)>& upload);
};
