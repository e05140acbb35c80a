#include "platform/WholeWrites.h"

#include <QDateTime>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <utility>

namespace platform {

namespace {

std::function<void(const QString&)>& wholeWriteWatch()
{
    static std::function<void(const QString&)> watch;
    return watch;
}

} // namespace

void watchWholeWrites(std::function<void(const QString& fileName)> watch) { wholeWriteWatch() = std::move(watch); }

bool writeWhole(QIODevice& out, const char* data, qint64 size)
{
    bool flushedAgain = false;
    while (size > 0) {
        const qint64 n = out.write(data, size);
        if (n > 0) {
            data += n;
            size -= n;
            flushedAgain = false;
            continue;
        }
        // A file's buffer that the system took only part of (a nearly full disk) fails the write
        // without the system's reason, which is only given to a write that gets nothing through:
        // writing the rest of the buffer out again gets it. Should that rest fit after all, the
        // write is tried once more.
        auto* file = qobject_cast<QFileDevice*>(&out);
        if (!file || flushedAgain || !file->flush())
            return false;
        flushedAgain = true;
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
    if (wholeWriteWatch())
        wholeWriteWatch()(out.fileName());
    return true;
}

bool commitWhole(QSaveFile& out)
{
    QString reason;
    return commitWhole(out, reason);
}

void removeStaleTemporaries(const QString& fileName)
{
    constexpr qint64 kYoungestStaleSecs = 60;
    const QFileInfo target(fileName);
    if (target.fileName().isEmpty())
        return;
    static const QRegularExpression suffix(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    const QDateTime settled = QDateTime::currentDateTimeUtc().addSecs(-kYoungestStaleSecs);
    const QDir folder(target.absolutePath());
    const QString own = target.fileName();
    // Names first: only the few that match cost a look at the file.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        if (!name.startsWith(own) || !suffix.match(name.mid(own.size())).hasMatch())
            continue;
        const QFileInfo f(folder.filePath(name));
        if (!f.isSymLink() && f.isFile() && f.lastModified().toUTC() < settled)
            QFile::remove(f.absoluteFilePath());
    }
}

bool openWhole(QSaveFile& out, QIODevice::OpenMode mode)
{
    removeStaleTemporaries(out.fileName());
    return out.open(mode);
}

bool writeFileWhole(const QString& fileName, QByteArrayView bytes, QString& reason)
{
    QSaveFile out(fileName);
    if (!openWhole(out)) {
        reason = out.errorString();
        return false;
    }
    if (!writeWhole(out, bytes.data(), bytes.size())) {
        reason = out.errorString();
        out.cancelWriting();
        return false;
    }
    return commitWhole(out, reason);
}

} // namespace platform
