#include "platform/WholeWrites.h"

#include <QSaveFile>

namespace platform {

bool writeWhole(QIODevice& out, const char* data, qint64 size)
{
    while (size > 0) {
        const qint64 n = out.write(data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

bool commitWhole(QSaveFile& out, QString& reason)
{
    // A short write-out keeps the rest buffered; flushing again gives the system's reason.
    if (!out.flush() && !out.flush()) {
        reason = out.errorString();
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        reason = out.errorString();
        return false;
    }
    return true;
}

bool commitWhole(QSaveFile& out)
{
    QString reason;
    return commitWhole(out, reason);
}

} // namespace platform
