#include "platform/Sound.h"

#include <QFileInfo>
#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QPointer>
#include <QUrl>

namespace platform {

namespace {
// The one sound of the program; a new one replaces it. Owned by the application object so that it
// goes before the sound system does.
QPointer<QSoundEffect>& current()
{
    static QPointer<QSoundEffect> effect;
    return effect;
}
} // namespace

bool playWave(const QString& fileName)
{
    if (!QFileInfo(fileName).isFile())
        return false;
    // QSoundEffect claims to play when there is no device at all.
    if (QMediaDevices::audioOutputs().isEmpty())
        return false;
    auto& effect = current();
    if (effect) {
        effect->stop();
        effect->deleteLater();
    }
    effect = new QSoundEffect(QCoreApplication::instance());
    effect->setSource(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
    if (effect->status() == QSoundEffect::Error)
        return false;
    effect->play();
    return true;
}

} // namespace platform
