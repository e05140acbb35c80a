#pragma once
// The desktop's wallpaper, set through the desktop's own mechanism.
#include <QString>
#include <functional>

namespace platform {

// Asks the desktop to show the picture as its wallpaper. `style` is how the caller wants it placed
// (6 fitted, 1 tiled); desktops that place pictures themselves ignore it. False, with the reason
// in `error`, when the desktop offers no way to set it or refuses; nothing is changed then.
bool setDesktopWallpaper(const QString& path, int style, QString* error);

// Replaces the desktop by `handler` (tests); an empty handler restores it.
using WallpaperHandler = std::function<bool(const QString& path, int style, QString* error)>;
void setWallpaperHandler(WallpaperHandler handler);

} // namespace platform
