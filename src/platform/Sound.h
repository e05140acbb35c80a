#pragma once
#include <QString>

namespace platform {

// Starts playing a wave file and returns at once, cutting off the sound an earlier call started.
// False (and silence) when the file is missing, no sound device exists or the file cannot be played.
bool playWave(const QString& fileName);

} // namespace platform
