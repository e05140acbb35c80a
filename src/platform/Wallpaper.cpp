/*
 * Sets the desktop wallpaper by a D-Bus call to the desktop portal, unless an installed handler
 * takes the request instead. Without a handler the picture file is checked first, then the portal
 * is looked for on the session bus, and only then is the call made. Each failure on this route
 * returns false with its reason written through the error pointer.
 */
#include "platform/Wallpaper.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

namespace platform {

namespace {

WallpaperHandler& handler()
{
    static WallpaperHandler h;
    return h;
}

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");

// The desktop portal starts on demand, so it counts when it runs or can be started.
bool portalAvailable(const QDBusConnection& bus)
{
    QDBusConnectionInterface* names = bus.interface();
    if (!names)
        return false;
    if (names->isServiceRegistered(kPortalService))
        return true;
    const QDBusReply<QStringList> activatable = names->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(kPortalService);
}

// Writes through `error` without testing it, so the pointer must not be null. The path has to be
// absolute to make a complete file URL.
bool viaPortal(const QString& path, QString* error)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !portalAvailable(bus)) {
        *error = QStringLiteral("The desktop offers no way to set the wallpaper.");
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, QStringLiteral("/org/freedesktop/portal/desktop"),
                                                       QStringLiteral("org.freedesktop.portal.Wallpaper"),
                                                       QStringLiteral("SetWallpaperURI"));
    QVariantMap options;
    options.insert(QStringLiteral("show-preview"), false);
    options.insert(QStringLiteral("set-on"), QStringLiteral("background"));
    call << QString() << QUrl::fromLocalFile(path).toString() << options;
    // Blocks the calling thread for up to ten seconds (10000 ms); running out of time shows up as
    // an invalid reply.
    const QDBusReply<QDBusObjectPath> reply = bus.call(call, QDBus::Block, 10000);
    if (!reply.isValid()) {
        *error = QStringLiteral("The desktop did not set the wallpaper: ") + reply.error().message();
        return false;
    }
    return true;
}

} // namespace

bool setDesktopWallpaper(const QString& path, int style, QString* error)
{
    QString ignored;
    // Gives the code below a string to write to even when the caller passed no `error`.
    QString& why = error ? *error : ignored;
    // Asked before the file check, so a handler also receives paths that do not exist, together
    // with `style`, which the portal route does not pass on.
    if (handler())
        return handler()(path, style, &why);
    if (!QFileInfo(path).isFile()) {
        why = QStringLiteral("The picture does not exist.");
        return false;
    }
    return viaPortal(QFileInfo(path).absoluteFilePath(), &why);
}

void setWallpaperHandler(WallpaperHandler h) { handler() = std::move(h); }

} // namespace platform
