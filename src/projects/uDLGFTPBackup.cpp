/*
 * Shows the FTP connection fields, packs the open work into an archive and sends that archive to
 * the server. The Upload button and UploadProjectByFTP both end in zipAndSend, which makes the
 * archive, hands the transfer to waitForUpload and records success in Uploaded. ZipFileName and
 * ProjectFileName must be set from outside before either is started. A repeating timer keeps the
 * buttons in step with the fields, and the transfer runs on a worker thread while a local event
 * loop keeps the windows drawing.
 */
#include "projects/uDLGFTPBackup.h"

#include "core/ArchiveRoutines.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "platform/Str.h"
#include "projects/FtpSettings.h"
#include "projects/FtpUpload.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kLabelWidth = 152;

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setFixedWidth(kLabelWidth);
    return l;
}

QLineEdit* edit(const char* name, const QString& hint, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setPlaceholderText(hint);
    return e;
}

void setTextColour(QLineEdit* e, const QColor& colour)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Text, colour);
    e->setPalette(p);
}

// Drops the folder part: "/tmp/a/work.zip" gives "work.zip". The result serves both as the name in
// the messages and as the name handed to the upload.
std::string nameOnly(const std::string& fileName) { return S(QFileInfo(Q(fileName)).fileName()); }

} // namespace

TfrmDLGFTPBackup::TfrmDLGFTPBackup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGFTPBackup"));
    setWindowTitle(QStringLiteral("Quillaro :: FTP Backup"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(432, 250);

    auto* root = new QVBoxLayout(this);
    auto* strip = new QHBoxLayout;
    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
    Label1 = new QLabel(QStringLiteral("FTP Backup"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titleFont = Label1->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    Label1->setFont(titleFont);
    strip->addWidget(imgIcon);
    strip->addWidget(Label1, 1);
    root->addLayout(strip);

    txtServer = edit("txtServer", QStringLiteral("Enter a FTP Sever"), this);
    sePort = new QSpinBox(this);
    sePort->setObjectName(QStringLiteral("sePort"));
    sePort->setRange(0, 65535);
    sePort->setValue(21);
    txtDirectory = edit("txtDirectory", QStringLiteral("Enter a FTP Remote Directory"), this);
    txtDirectory->setText(QStringLiteral("/"));
    txtUsername = edit("txtUsername", QStringLiteral("Enter your FTP Username"), this);
    txtPassword = edit("txtPassword", QStringLiteral("Enter your FTP Password (Encrypted in Project)"), this);
    txtPasswordRepeat = edit("txtPasswordRepeat", QStringLiteral("Repeat your FTP Password"), this);
    for (QLineEdit* e : {txtPassword, txtPasswordRepeat})
        e->setEchoMode(QLineEdit::Password);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    const std::pair<const char*, QWidget*> rows[] = {
        {"FTP IP : ", txtServer},   {"FTP Port : ", sePort},   {"FTP Directory : ", txtDirectory},
        {"Username : ", txtUsername}, {"Password : ", txtPassword}, {"Password (Repeat) : ", txtPasswordRepeat},
    };
    int row = 0;
    for (const auto& [caption, field] : rows) {
        // The row advances only in the second call, so a caption and its field share it: the
        // server gets row 0, the port row 1, the repeated password row 5.
        grid->addWidget(boldLabel(QLatin1String(caption), this), row, 0);
        grid->addWidget(field, row++, 1);
    }
    root->addLayout(grid);

    auto* bottom = new QHBoxLayout;
    pnlGo = new QWidget(this);
    pnlGo->setObjectName(QStringLiteral("pnlGo"));
    auto* goLayout = new QHBoxLayout(pnlGo);
    goLayout->setContentsMargins(0, 0, 0, 0);
    BitBtn1 = new QPushButton(QStringLiteral("&Upload"), pnlGo);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Push buttons in a dialog are auto-default unless told otherwise; without this, Enter in a
    // field could start an upload.
    BitBtn1->setAutoDefault(false);
    goLayout->addWidget(BitBtn1);
    // Disabling the panel disables the button inside it; tmrUpdateTimer opens it once the fields
    // are complete.
    pnlGo->setEnabled(false);
    ButtonPanel1 = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
    bottom->addWidget(pnlGo);
    bottom->addWidget(ButtonPanel1, 1);
    root->addLayout(bottom);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmDLGFTPBackup::BitBtn1Click);
    connect(ButtonPanel1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ButtonPanel1, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Either field triggers the check, because the colour depends on both and a change in one can
    // make or break the match.
    for (QLineEdit* e : {txtPassword, txtPasswordRepeat})
        connect(e, &QLineEdit::textChanged, this, &TfrmDLGFTPBackup::txtPasswordExit);

    tmrUpdate = new QTimer(this);
    tmrUpdate->setObjectName(QStringLiteral("tmrUpdate"));
    tmrUpdate->setInterval(150);
    connect(tmrUpdate, &QTimer::timeout, this, &TfrmDLGFTPBackup::tmrUpdateTimer);
    tmrUpdate->start();

    txtServer->setFocus();
    FormCreate();
    // Sets the button states at once; otherwise OK would stay enabled until the first tick, 150 ms
    // later.
    tmrUpdateTimer();
}

void TfrmDLGFTPBackup::FormCreate() { Uploaded = false; }

void TfrmDLGFTPBackup::txtPasswordExit()
{
    const QString a = txtPassword->text();
    const QString b = txtPasswordRepeat->text();
    // Trimming serves only the blank test, while the comparison is exact: "abc" and "abc " differ
    // and turn red. Two empty fields are equal but still red.
    const bool good = a == b && !a.trimmed().isEmpty() && !b.trimmed().isEmpty();
    const QColor colour = good ? QColor(0, 128, 0) : QColor(Qt::red);
    setTextColour(txtPassword, colour);
    setTextColour(txtPasswordRepeat, colour);
}

void TfrmDLGFTPBackup::tmrUpdateTimer()
{
    // Applies the same password rule as txtPasswordExit and adds the server and user name. Port
    // and directory play no part in it.
    const bool ready = !txtUsername->text().trimmed().isEmpty() &&
                       txtPassword->text() == txtPasswordRepeat->text() &&
                       !txtPassword->text().trimmed().isEmpty() && !txtPasswordRepeat->text().trimmed().isEmpty() &&
                       !txtServer->text().isEmpty();
    pnlGo->setEnabled(ready);
    if (ready)
        txtPasswordExit();
    if (QPushButton* ok = ButtonPanel1->button(QDialogButtonBox::Ok))
        ok->setEnabled(ready);
}

void TfrmDLGFTPBackup::BitBtn1Click()
{
    // Cleared before the check, so a refused attempt does not keep the success of an earlier one.
    Uploaded = false;
    if (IsBlank(S(txtServer->text())) || IsBlank(S(txtUsername->text())) || IsBlank(S(txtPassword->text()))) {
        ShowWarning("Quillaro - FTP Upload", "Details not filled in properly!");
        return;
    }
    zipAndSend();
}

void TfrmDLGFTPBackup::UploadProjectByFTP()
{
    Uploaded = false;
    zipAndSend();
    QCoreApplication::processEvents();
}

// The checks run in order and stop at the first failure, so ZipFiles is called only with an
// absolute target and a named work file, and its success counts only if the archive is then on
// disk. Uploaded is only ever set to true here; both callers clear it first.
void TfrmDLGFTPBackup::zipAndSend()
{
    const std::string name = nameOnly(ZipFileName);
    // Without a temporary folder there is no absolute archive path: nothing is written elsewhere.
    const bool zipped = QFileInfo(Q(ZipFileName)).isAbsolute() && !ProjectFileName.empty() &&
                        ZipFiles(ZipFileName, S(QFileInfo(Q(ProjectFileName)).absolutePath()),
                                 {ProjectFileName}) &&
                        QFileInfo::exists(Q(ZipFileName));
    if (!zipped) {
        Notify(name + " - Unable to ZIP Project!");
        return;
    }
    // The fields are copied here because widgets may be read only on the GUI thread, while the
    // lambda below runs on the worker. It can capture these locals by reference since
    // waitForUpload returns only after the worker has ended.
    const std::string host = S(txtServer->text());
    const std::string port = std::to_string(sePort->value());
    const std::string folder = S(txtDirectory->text());
    const std::string user = S(txtUsername->text());
    const std::string password = S(txtPassword->text());
    const int seconds = WaitSeconds;
    const TFtpResult sent = waitForUpload("Uploading " + name + " to " + host + "...", [&](const std::atomic<bool>& cancel) {
        return FtpUploadFile(host, port, folder, name, ZipFileName, user, password, TFtpWaits{seconds, &cancel});
    });
    // Removed before the outcome is examined, so a failed transfer discards the archive too and
    // the next attempt zips the work afresh.
    QFile::remove(Q(ZipFileName));
    if (sent.Stored()) {
        Notify(name + " - File Uploaded!");
        Uploaded = true;
    } else {
        Notify(name + " - File NOT Uploaded!\n" + sent.Reason);
    }
}

TFtpResult TfrmDLGFTPBackup::waitForUpload(const std::string& what,
                                           const std::function<TFtpResult(const std::atomic<bool>&)>& upload)
{
    // The transfer runs beside the window, which goes on drawing and takes no other command
    // meanwhile: the progress window is modal to it, and its Cancel (or Escape) stops the transfer.
    std::atomic<bool> cancel{false};
    // Written by the worker and read here only after wait(), so it needs no lock; the cancel flag
    // is atomic because both threads use it during the transfer.
    TFtpResult result;
    // A range of 0 to 0 shows a busy indicator without a percentage. When this window is hidden,
    // as it may be when UploadProjectByFTP is called, its parent becomes the owner.
    QProgressDialog progress(Q(what), QStringLiteral("&Cancel"), 0, 0, isVisible() ? this : parentWidget());
    progress.setObjectName(QStringLiteral("dlgFtpProgress"));
    progress.setWindowTitle(QStringLiteral("Quillaro - FTP Upload"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    // Setting the flag only requests a stop; the loop below keeps running until the upload
    // function returns.
    connect(&progress, &QProgressDialog::canceled, &progress, [&cancel, &progress] {
        cancel = true;
        // The dialog hides itself on Cancel; it stays up, and the window blocked, until the
        // transfer has stopped (within a second).
        progress.setLabelText(QStringLiteral("Stopping the upload..."));
        progress.show();
    });
    QEventLoop waiting;
    std::unique_ptr<QThread> worker(QThread::create([&result, &upload, &cancel] { result = upload(cancel); }));
    // Connected before the start so that the signal cannot be missed. It is emitted on the worker
    // and queued to this thread, so even a transfer that ends before exec() still makes the loop
    // quit.
    connect(worker.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    progress.show();
    worker->start();
    waiting.exec();
    // The finished signal comes slightly before the thread has really ended, and the loop can also
    // leave early if the application quits. Waiting makes the result complete and keeps the
    // QThread from being destroyed while running.
    worker->wait();
    progress.hide();
    return result;
}
