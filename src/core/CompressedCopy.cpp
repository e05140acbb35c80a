#include "core/CompressedCopy.h"

#include "core/ArchiveRoutines.h"
#include "core/FileRoutines.h"
#include "core/UserMessages.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zlib.h>

namespace {

constexpr qint64 kChunk = 64 * 1024;

// Streams the whole of `source` through deflate into a fresh `target`; the old target is replaced
// only when everything was written.
bool compressInto(const QString& target, const QString& source)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    z_stream zs {};
    if (deflateInit(&zs, Z_BEST_COMPRESSION) != Z_OK)
        return false;
    std::vector<char> inBuf(kChunk), outBuf(kChunk);
    bool ok = true;
    int flush = Z_NO_FLUSH;
    while (ok && flush != Z_FINISH) {
        const qint64 n = in.read(inBuf.data(), kChunk);
        if (n < 0) {
            ok = false;
            break;
        }
        flush = in.atEnd() || n == 0 ? Z_FINISH : Z_NO_FLUSH;
        zs.next_in = reinterpret_cast<Bytef*>(inBuf.data());
        zs.avail_in = static_cast<uInt>(n);
        do {
            zs.next_out = reinterpret_cast<Bytef*>(outBuf.data());
            zs.avail_out = static_cast<uInt>(kChunk);
            if (deflate(&zs, flush) == Z_STREAM_ERROR) {
                ok = false;
                break;
            }
            const qint64 produced = kChunk - zs.avail_out;
            if (produced > 0 && out.write(outBuf.data(), produced) != produced)
                ok = false;
        } while (ok && zs.avail_out == 0);
    }
    deflateEnd(&zs);
    if (!ok) {
        out.cancelWriting();
        return false;
    }
    return platform::commitWhole(out);
}

// Writes inflated text with every line ended by CR LF; a line ends at CR, LF or CR LF.
class LineWriter {
public:
    explicit LineWriter(QSaveFile& out) : out_(out) {}
    bool put(const char* data, qint64 size)
    {
        buf_.clear();
        for (qint64 i = 0; i < size; ++i) {
            const char c = data[i];
            if (c == '\n' && afterCR_) {
                afterCR_ = false;
                continue;
            }
            afterCR_ = c == '\r';
            if (c == '\r' || c == '\n') {
                buf_.append("\r\n", 2);
                lineOpen_ = false;
            } else {
                buf_.append(c);
                lineOpen_ = true;
            }
        }
        written_ += buf_.size();
        return buf_.isEmpty() || out_.write(buf_) == buf_.size();
    }
    bool finish() { return !lineOpen_ || out_.write("\r\n", 2) == 2; }
    qint64 written() const { return written_; }

private:
    QSaveFile& out_;
    QByteArray buf_;
    bool afterCR_ = false;
    bool lineOpen_ = false;
    qint64 written_ = 0;
};

// Inflates `source` into `target`. False for anything but one whole, intact zlib stream of at
// most `limit` bytes; `tooLarge` tells the last case apart.
bool inflateInto(const QString& target, const QString& source, qint64 limit, bool& tooLarge)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    z_stream zs {};
    if (inflateInit(&zs) != Z_OK)
        return false;
    LineWriter lines(out);
    std::vector<char> inBuf(kChunk), outBuf(kChunk);
    bool ok = true;
    bool ended = false;
    while (ok && !ended) {
        const qint64 n = in.read(inBuf.data(), kChunk);
        if (n <= 0) {
            ok = false; // read error, or the stream stops short of its end
            break;
        }
        zs.next_in = reinterpret_cast<Bytef*>(inBuf.data());
        zs.avail_in = static_cast<uInt>(n);
        while (ok && !ended && (zs.avail_in > 0 || zs.avail_out == 0)) {
            zs.next_out = reinterpret_cast<Bytef*>(outBuf.data());
            zs.avail_out = static_cast<uInt>(kChunk);
            const int rc = inflate(&zs, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
                ok = false;
                break;
            }
            if (!lines.put(outBuf.data(), kChunk - zs.avail_out))
                ok = false;
            if (lines.written() > limit) {
                tooLarge = true;
                ok = false;
            }
            if (rc == Z_STREAM_END)
                ended = true;
            else if (rc == Z_BUF_ERROR && zs.avail_in == 0)
                break; // needs more input
        }
    }
    // A compressed copy holds nothing after its stream.
    if (ok && (zs.avail_in > 0 || !in.atEnd()))
        ok = false;
    inflateEnd(&zs);
    if (!ok || !lines.finish()) {
        out.cancelWriting();
        return false;
    }
    return platform::commitWhole(out);
}

} // namespace

std::string CompressFile(const std::string& Target, const std::string& Source, bool* written)
{
    if (written)
        *written = false;
    const QString source = Q(Source);
    if (Source.empty() || !QFileInfo(source).isFile()) {
        TellUser("Unable to find file! - Compress");
        return Source;
    }
    const bool ok = !Target.empty() && compressInto(Q(Target), source);
    if (written)
        *written = ok;
    QFile::remove(source);
    if (!ok) {
        // The older copy was never touched, so it is already what the user gets back.
        TellUser("File may be in use!");
        TellUser("Failed to compress, reverting to back-up!");
    }
    return Target;
}

std::string DecompressFile(const std::string& Source)
{
    const QFileInfo info(Q(Source));
    if (Source.empty() || !info.isFile()) {
        TellUser("Unable to find file! - Save");
        return std::string();
    }
    const std::string folder = GetTempFolder();
    if (folder.empty()) {
        TellUser("Unable to decompress file! - " + S(info.fileName()));
        return std::string();
    }
    // The tick count names the file; calls within one tick take the next free number.
    const std::string stem = folder + S(info.completeBaseName());
    std::uint32_t number = platform::clock().tickCount();
    std::string target;
    do {
        target = stem + std::to_string(number++) + ".~ini";
    } while (QFileInfo::exists(Q(target)));
    const std::int64_t limit = UnpackLimit(info.size());
    bool tooLarge = false;
    if (!inflateInto(Q(target), info.absoluteFilePath(), limit, tooLarge)) {
        TellUser("Unable to decompress file! - " + S(info.fileName()) +
                 (tooLarge ? "\nIt would unpack to more than " + std::to_string(limit >> 20) +
                                 " MB, far more than its size allows (a damaged or hostile file)."
                           : std::string()));
        return std::string();
    }
    return target;
}
