#include "platform/FileLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool isFileLockedByOther(const QString& fileName)
{
    const QByteArray native = QFile::encodeName(fileName);
    struct stat st {};
    if (native.isEmpty() || ::stat(native.constData(), &st) != 0)
        return false;
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return true;
    bool locked = false;
    // Record locks of other processes.
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    if (::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
        locked = true;
    // Whole-file locks of any other open handle, this process's included.
    if (!locked) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::flock(fd, LOCK_UN);
        else
            locked = (errno == EWOULDBLOCK);
    }
    // Closing drops every record lock this process holds on the file; the program takes none.
    ::close(fd);
    return locked;
}

} // namespace platform
