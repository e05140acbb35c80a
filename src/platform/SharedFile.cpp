/*
 * Reads a file's stamp through stat() and guards writes with an exclusive flock() on a lock file
 * beside it. lock() opens that file once, keeps the descriptor for later calls and polls until it
 * has the lock or the time is up. The lock is advisory: it holds back only those who take it too.
 */
#include "platform/SharedFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileStamp fileStamp(const QString& fileName)
{
    struct stat st {};
    const QByteArray native = QFile::encodeName(fileName);
    // A file that stat() cannot reach gives the same default stamp as a missing one, so two such
    // stamps compare equal.
    if (native.isEmpty() || ::stat(native.constData(), &st) != 0)
        return {};
    FileStamp s;
    s.exists = true;
    s.size = static_cast<std::int64_t>(st.st_size);
    s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    return s;
}

SharedFileLock::SharedFileLock(const QString& fileName) : lockName_(fileName + QStringLiteral(".lock")) {}

SharedFileLock::~SharedFileLock()
{
    if (fd_ >= 0)
        ::close(fd_); // closing lets go of the lock
}

bool SharedFileLock::lock(QString& why, int waitMs, const std::function<void()>& whileWaiting)
{
    heldByAnother_ = false;
    if (fd_ < 0)
        fd_ = ::open(QFile::encodeName(lockName_).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd_ < 0) {
        why = QStringLiteral("its lock file %1 could not be made: %2").arg(lockName_, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // The steady clock keeps a change of the system time from shortening or stretching the wait; a
    // negative waitMs counts as 0.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
            return true;
        // A lock held elsewhere and a call interrupted by a signal are both tried again; any other
        // error ends the wait at once.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            why = QStringLiteral("its lock file %1 could not be locked: %2").arg(lockName_, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        // Checked after an attempt, so a waitMs of 0 still tries once.
        if (std::chrono::steady_clock::now() >= deadline) {
            heldByAnother_ = true;
            why = waitMs >= 1000 ? QStringLiteral("another copy of the program has been writing it for longer than %1 seconds")
                                       .arg(waitMs / 1000)
                                 : QStringLiteral("another copy of the program is writing it");
            return false;
        }
        if (whileWaiting)
            whileWaiting();
        std::this_thread::sleep_for(pause);
        // The pauses run 1, 2, 4, 8, 16, 32 and then 50 ms, so a short write is noticed quickly
        // and a long one costs few looks.
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

} // namespace platform
