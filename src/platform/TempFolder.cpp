#include "platform/TempFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString folderName(uid_t user, pid_t process) { return QStringLiteral("quillaro-%1-%2").arg(user).arg(process); }

// A real folder (not a link) that belongs to this user.
bool ownFolder(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
}

} // namespace

QString privateTempFolder()
{
    // Built from the current temporary folder each time: it may change (tests give every case its own).
    // A temporary folder that does not exist comes back empty: never fall through to the root folder.
    const QString base = QDir::tempPath();
    if (base.isEmpty())
        return QString();
    const QString folder = base + QLatin1Char('/') + folderName(getuid(), getpid());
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

void removePrivateTempFolder()
{
    const QString folder = QDir::tempPath() + QLatin1Char('/') + folderName(getuid(), getpid());
    if (ownFolder(folder))
        QDir(folder).removeRecursively();
}

void removeStaleTempFolders()
{
    const QString base = QDir::tempPath();
    const QString prefix = QStringLiteral("quillaro-%1-").arg(getuid());
    const QStringList names = QDir(base).entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot |
                                                                                   QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        bool number = false;
        const qlonglong pid = name.mid(prefix.size()).toLongLong(&number);
        if (!number || pid <= 0 || pid == getpid() || name != prefix + QString::number(pid))
            continue;
        // A process that still runs (or that this user may not signal) keeps its folder.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        const QString folder = base + QLatin1Char('/') + name;
        if (ownFolder(folder))
            QDir(folder).removeRecursively();
    }
}

} // namespace platform
