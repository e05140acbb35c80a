#pragma once
// A full disk as this process sees it: while one is alive no file grows past `bytes`, and a write
// beyond fails with the system's reason (EFBIG, "File too large") instead of killing the process.
// Keep it around the one operation under test: the test's own log files obey it too.
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Only the soft limit moves: lowering the hard one could not be undone without privilege.
        const rlimit lower{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // What the system says when a write passes the limit.
    static QString reason() { return QString::fromLocal8Bit(std::strerror(EFBIG)); }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};
