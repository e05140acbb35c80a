/*
 * Looks a shell-folder name up in a fixed table and asks QStandardPaths for the writable location
 * paired with it.
 */
#include "platform/ShellFolders.h"

#include <QStandardPaths>

namespace platform {

namespace {
struct FolderName {
    const char* name;
    QStandardPaths::StandardLocation location;
};

// Names match without regard to case, as the names of the shell's folder table do.
constexpr FolderName kFolders[] = {
    {"AppData", QStandardPaths::GenericConfigLocation},
    {"Local AppData", QStandardPaths::GenericDataLocation},
    {"Personal", QStandardPaths::DocumentsLocation},
    {"My Pictures", QStandardPaths::PicturesLocation},
    {"My Music", QStandardPaths::MusicLocation},
    {"My Video", QStandardPaths::MoviesLocation},
    {"Desktop", QStandardPaths::DesktopLocation},
    {"Cache", QStandardPaths::GenericCacheLocation},
};
} // namespace

QString shellFolder(const QString& name, bool* known)
{
    for (const FolderName& f : kFolders) {
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) {
            if (known)
                *known = true;
            // QStandardPaths gives an empty string when it cannot determine a location, so
            // `known`, not an empty result, tells whether the name is in the table.
            return QStandardPaths::writableLocation(f.location);
        }
    }
    // Set on both ways out, so the caller need not initialise it.
    if (known)
        *known = false;
    return QString();
}

} // namespace platform
