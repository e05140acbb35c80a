/*
 * Makes a folder run out of space by mounting a tmpfs of limited size on it, or limits the
 * process's file size where mounting fails.
 */
#include "harness/SmallDisk.h"

#include <QDir>
#include <QFile>

#include <sched.h>
#include <sys/mount.h>

namespace {

// A namespace of the calling thread's own, whose mounts the rest of the machine never sees.
bool ownMountNamespace()
{
    // Tried once per process. Making the mounts private keeps the later tmpfs from spreading back
    // to the parent namespace.
    static const bool own = unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return own;
}

} // namespace

SmallDisk::SmallDisk(const QString& folder, qint64 bytes) : folder_(folder)
{
    // The mount point has to exist before mount().
    QDir().mkpath(folder);
    const QByteArray path = QFile::encodeName(folder);
    const QByteArray size = "size=" + QByteArray::number(bytes);
    mounted_ = ownMountNamespace() && mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, size.constData()) == 0;
    if (!mounted_)
        limit_ = std::make_unique<FileSizeLimit>(static_cast<rlim_t>(bytes));
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH takes the folder away even while a file in it is still open.
    if (mounted_)
        umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

QString SmallDisk::reason() const
{
    return mounted_ ? QString::fromLocal8Bit(std::strerror(ENOSPC)) : FileSizeLimit::reason();
}
