#include "platform/Sound.h"

#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <memory>

namespace platform {

namespace {
// The one sound of the program; a new one replaces it.
std::unique_ptr<QSoundEffect>& current()
{
    static std::unique_ptr<QSoundEffect> effect;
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
    if (effect)
        effect->stop();
    effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
    if (effect->status() == QSoundEffect::Error)
        return false;
    effect->play();
    return true;
}

} // namespace platform
