#pragma once
// A file that two running copies of the program write: what tells a copy that the file moved since
// it last read or wrote it, and the lock beside the file that a copy holds for the length of one
// write.
#include <QString>

#include <cstdint>
#include <functional>

namespace platform {

// What the file system says of a file: its size, its time to the nanosecond and the file itself (a
// whole write renames a new file over the old one, so even a write of the same size within the
// same tick gives another stamp).
struct FileStamp {
    bool exists = false;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const FileStamp&) const = default;
};

FileStamp fileStamp(const QString& fileName);

// Holds a lock on "<file name>.lock" beside the file while it lives, once lock() took it. It is a
// lock of the system's, which ends with the process holding it: a copy killed at its write never
// keeps the others out, as a lock file left to be judged stale can. The lock file stays, empty.
class SharedFileLock {
public:
    explicit SharedFileLock(const QString& fileName);
    ~SharedFileLock();
    SharedFileLock(const SharedFileLock&) = delete;
    SharedFileLock& operator=(const SharedFileLock&) = delete;

    // Waits at most `waitMs` for another copy's write to end (0: only looks), running `whileWaiting`
    // (when given) between looks. False when the lock could not be taken; `why` then says why, and
    // heldByAnother() whether it was for another copy holding it all that time.
    bool lock(QString& why, int waitMs = kWaitMs, const std::function<void()>& whileWaiting = {});
    bool heldByAnother() const { return heldByAnother_; }

    static constexpr int kWaitMs = 10000;

private:
    QString lockName_;
    int fd_ = -1;
    bool heldByAnother_ = false;
};

} // namespace platform
