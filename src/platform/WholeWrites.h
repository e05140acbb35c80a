#pragma once
// Writes that either reach the file whole or fail with the system's reason ("No space left on
// device"), never with "Unknown error" and never by renaming a shortened file over a good one.
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <functional>

class QSaveFile;

namespace platform {

// Writes all `size` bytes. A short write (a full disk takes what fits), whether of the bytes
// themselves or of a file's buffer, is followed by a write of the rest, which fails with the
// system's reason in the device's errorString().
bool writeWhole(QIODevice& out, const char* data, qint64 size);

// Commits a save file only when all that was written reached it: QSaveFile::commit() renames the
// file over the old one even when the last buffered part could not be written. On failure the old
// file stays, the temporary one goes and `reason` gets the system's words.
bool commitWhole(QSaveFile& out, QString& reason);
// The same where only success matters to the caller.
bool commitWhole(QSaveFile& out);

// Runs `hook` with the file's name after every whole write that reached its file (empty: none).
// Where a test stops the program between two writes, as a kill or a power cut does.
void setWholeWriteCommitted(std::function<void(const QString& fileName)> hook);

// A write through a temporary file that is killed part way leaves that file beside its target:
// "<file name>." and six letters or digits (the temporary names of QSaveFile and of libzip).
// Removes such files of `fileName`: plain files of exactly that name, last written more than a
// minute ago (a younger one may be the write of another instance of the program going on now).
// Anything else of a similar name stays.
void removeStaleTemporaries(const QString& fileName);

// Opens `out` for writing through its temporary file, after removing what killed earlier writes of
// the same file left (removeStaleTemporaries): every whole write of a file is its clean-up moment.
bool openWhole(QSaveFile& out, QIODevice::OpenMode mode = QIODevice::WriteOnly);

// Replaces `fileName` by `bytes`: written to a temporary file in the same folder, flushed and
// renamed over the old one only once all of it is there. False when that failed: the old file (if
// any) stays as it was, no temporary file is left and `reason` gets the system's words.
bool writeFileWhole(const QString& fileName, QByteArrayView bytes, QString& reason);

} // namespace platform
