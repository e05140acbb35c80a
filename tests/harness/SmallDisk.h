#pragma once
// A folder on a small file system that fills up: files in it can take `bytes` in all, and a write
// past that comes up short and then fails with the system's "No space left on device", as on a
// nearly full disk. Where the test may mount (as root, which CI is) it is a tmpfs of that size,
// mounted in a mount namespace of the test's own thread so that it goes with the process however
// the test ends. Elsewhere a file size limit of the process stands in: the same short write, with
// the reason "File too large". Keep it around the one operation under test.
#include "harness/FileSizeLimit.h"

#include <QString>

#include <memory>

class SmallDisk {
public:
    SmallDisk(const QString& folder, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // What the system says when a write finds the disk full.
    QString reason() const;

private:
    QString folder_;
    bool mounted_ = false;
    std::unique_ptr<FileSizeLimit> limit_;
};
