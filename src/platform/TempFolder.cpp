#include "platform/TempFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString privateTempFolder()
{
    // Built from the current temporary folder each time: it may change (tests give every case its own).
    // A temporary folder that does not exist comes back empty: never fall through to the root folder.
    const QString base = QDir::tempPath();
    if (base.isEmpty())
        return QString();
    const QString folder = base + QStringLiteral("/quillaro-%1-%2").arg(getuid()).arg(getpid());
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    // Another user could have put a folder or a link of that name there first: use only our own.
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return QString();
    if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return QString();
    return folder;
}

} // namespace platform
