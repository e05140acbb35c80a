/*
 * Shows one picture centred on black over the whole screen. ShowMedia builds the window, loads the
 * picture before the modal run and returns when the window closes. A click closes it as accepted
 * and Escape as rejected, a difference ShowMedia does not use.
 */
#include "elements/uMedia.h"

#include "platform/Modal.h"
#include "platform/Str.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

TfrmMedia::TfrmMedia(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmMedia"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("QDialog { background: black; }"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    imgFullScreen = new QLabel(this);
    imgFullScreen->setObjectName(QStringLiteral("imgFullScreen"));
    imgFullScreen->setAlignment(Qt::AlignCenter);
    imgFullScreen->setToolTip(QStringLiteral("Click to close"));
    // The label fills the window without margins, so clicks land on it and are caught by the
    // filter.
    imgFullScreen->installEventFilter(this);
    box->addWidget(imgFullScreen);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    setWindowState(Qt::WindowFullScreen);
}

bool TfrmMedia::LoadPicture(const std::string& fileName)
{
    // Set before reading, so FileName() names the last file asked for even when loading fails.
    fileName_ = fileName;
    QImageReader reader(Q(fileName));
    // Applies the orientation stored in the file, so the size compared below is that of the turned
    // picture.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    QPixmap pm = QPixmap::fromImage(image);
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : size();
    // One side too large is enough to scale: 4000x2000 on a 1920x1080 screen becomes 1920x960.
    if (pm.width() > screen.width() || pm.height() > screen.height())
        pm = pm.scaled(screen, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    imgFullScreen->setPixmap(pm);
    return true;
}

void TfrmMedia::keyPressEvent(QKeyEvent* event)
{
    // Only Escape closes; other keys, Enter included, do nothing.
    if (event->key() == Qt::Key_Escape)
        reject();
}

void TfrmMedia::mouseReleaseEvent(QMouseEvent*) { accept(); }

bool TfrmMedia::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imgFullScreen && event->type() == QEvent::MouseButtonRelease) {
        accept();
        // Stops the release here; passed on, it could reach mouseReleaseEvent and accept a second
        // time.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ShowMedia(const std::string& fileName)
{
    TfrmMedia media;
    media.LoadPicture(fileName);
    platform::showModal(media);
}
