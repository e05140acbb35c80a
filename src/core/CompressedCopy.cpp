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

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr qint64 kChunk = 64 * 1024;

// Deflates `data` at the highest level as raw deflate blocks. A piece after the first starts
// from the 32 KB before it, as one stream would, and every piece but the last ends byte-aligned
// with an empty stored block, so the pieces laid end to end are one deflate stream.
bool deflatePiece(const char* data, std::size_t size, const char* dictionary, std::size_t dictionarySize, bool last,
                  std::vector<unsigned char>& out)
{
    z_stream zs {};
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    bool ok = dictionarySize == 0 || deflateSetDictionary(&zs, reinterpret_cast<const Bytef*>(dictionary),
                                                           static_cast<uInt>(dictionarySize)) == Z_OK;
    out.resize(deflateBound(&zs, static_cast<uLong>(size)) + 16);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    zs.avail_in = static_cast<uInt>(size);
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = ok ? deflate(&zs, last ? Z_FINISH : Z_SYNC_FLUSH) : Z_STREAM_ERROR;
    ok = ok && (last ? rc == Z_STREAM_END : rc == Z_OK && zs.avail_in == 0);
    out.resize(out.size() - zs.avail_out);
    deflateEnd(&zs);
    return ok;
}

// Compresses `data` into one zlib stream of the highest level (header 78 DA), the pieces of a
// long work deflated side by side on the processor's cores: the level-9 copy is most of a save.
bool compressWhole(const QByteArray& data, QSaveFile& out)
{
    constexpr std::size_t kPiece = 512 * 1024;
    constexpr std::size_t kWindow = 32 * 1024;
    const std::size_t size = static_cast<std::size_t>(data.size());
    const std::size_t pieces = std::max<std::size_t>(1, (size + kPiece - 1) / kPiece);
    std::vector<std::vector<unsigned char>> deflated(pieces);
    std::vector<char> done(pieces, 0);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < pieces; i = next++) {
            const std::size_t from = i * kPiece;
            const std::size_t window = std::min(from, kWindow);
            done[i] = deflatePiece(data.constData() + from, std::min(kPiece, size - from),
                                   data.constData() + from - window, window, i + 1 == pieces, deflated[i]);
        }
    };
    const std::size_t helpers =
        std::min<std::size_t>(pieces, std::max(1u, std::min(4u, std::thread::hardware_concurrency()))) - 1;
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < helpers; ++t)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
    if (std::find(done.begin(), done.end(), 0) != done.end())
        return false;
    const uLong check = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.constData()),
                                static_cast<uInt>(size));
    const char header[2] = {'\x78', '\xDA'};
    const char trailer[4] = {static_cast<char>(check >> 24), static_cast<char>(check >> 16),
                             static_cast<char>(check >> 8), static_cast<char>(check)};
    // Whole writes: a short one on a full disk leaves the system's reason in errorString().
    if (!platform::writeWhole(out, header, 2))
        return false;
    for (const auto& piece : deflated)
        if (!platform::writeWhole(out, reinterpret_cast<const char*>(piece.data()), static_cast<qint64>(piece.size())))
            return false;
    return platform::writeWhole(out, trailer, 4);
}

// Compresses the whole of `source` into a fresh `target`; the old target is replaced only when
// everything was written. On failure `reason` names the file and the system's words.
bool compressInto(const QString& target, const QString& source, QString& reason)
{
    const auto fail = [&reason](const QString& file, const QString& why) {
        reason = file + QStringLiteral(": ") + why;
        return false;
    };
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(source, in.errorString());
    const QByteArray data = in.readAll();
    if (in.error() != QFileDevice::NoError || data.size() != in.size())
        return fail(source, in.errorString());
    QSaveFile out(target);
    if (!platform::openWhole(out))
        return fail(target, out.errorString());
    if (!compressWhole(data, out)) {
        const QString why = out.errorString();
        out.cancelWriting();
        return fail(target, why);
    }
    QString why;
    return platform::commitWhole(out, why) || fail(target, why);
}

// Writes inflated text with every line ended by CR LF; a line ends at CR, LF or CR LF. A text in
// UTF-16 (known by its byte-order mark) is written as it is: its line ends are two bytes each.
class LineWriter {
public:
    explicit LineWriter(QSaveFile& out) : out_(out) {}
    bool put(const char* data, qint64 size)
    {
        buf_.clear();
        if (first_ && size > 0) {
            first_ = false;
            const QByteArray start(data, static_cast<qsizetype>(std::min<qint64>(size, 2)));
            wide_ = start == QByteArray("\xFF\xFE", 2) || start == QByteArray("\xFE\xFF", 2);
        }
        if (wide_) {
            written_ += size;
            return size == 0 || out_.write(data, size) == size;
        }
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
    bool finish() { return wide_ || !lineOpen_ || out_.write("\r\n", 2) == 2; }
    qint64 written() const { return written_; }

private:
    QSaveFile& out_;
    QByteArray buf_;
    bool afterCR_ = false;
    bool lineOpen_ = false;
    bool first_ = true;
    bool wide_ = false;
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
    if (!platform::openWhole(out))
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

TCompressResult CompressFileQuietly(const std::string& Target, const std::string& Source)
{
    const QString source = Q(Source);
    if (Source.empty() || !QFileInfo(source).isFile())
        return {TCompressOutcome::NoSource, std::string()};
    QString reason = QStringLiteral("No file name for the compressed copy");
    const bool ok = !Target.empty() && compressInto(Q(Target), source, reason);
    QFile::remove(source);
    if (ok)
        return {TCompressOutcome::Written, std::string()};
    return {TCompressOutcome::Failed, S(reason)};
}

void ReportCompressOutcome(const TCompressResult& result)
{
    if (result.Outcome == TCompressOutcome::NoSource) {
        TellUser("Unable to find file! - Compress");
    } else if (result.Outcome == TCompressOutcome::Failed) {
        // The older copy was never touched, so it is already what the user gets back.
        TellUser("File may be in use!\n" + result.Reason);
        TellUser("Failed to compress, reverting to back-up!");
    }
}

std::string CompressFile(const std::string& Target, const std::string& Source, bool* written)
{
    const TCompressResult result = CompressFileQuietly(Target, Source);
    if (written)
        *written = result.Outcome == TCompressOutcome::Written;
    ReportCompressOutcome(result);
    return result.Outcome == TCompressOutcome::NoSource ? Source : Target;
}

std::string DecompressFile(const std::string& Source, std::string* Why)
{
    const auto fail = [Why](const std::string& why) {
        if (Why)
            *Why = why;
        else
            TellUser(why);
        return std::string();
    };
    const QFileInfo info(Q(Source));
    if (Source.empty() || !info.isFile())
        return Why ? fail("Unable to find file! - " + Source) : fail("Unable to find file! - Save");
    const std::string folder = GetTempFolder();
    if (folder.empty())
        return fail("Unable to decompress file! - " + S(info.fileName()));
    // The tick count names the file; calls within one tick take the next free number.
    const std::string stem = folder + S(info.completeBaseName());
    std::uint32_t number = platform::clock().tickCount();
    std::string target;
    do {
        target = stem + std::to_string(number++) + ".~ini";
    } while (QFileInfo::exists(Q(target)));
    const std::int64_t limit = UnpackLimit(info.size());
    bool tooLarge = false;
    if (!inflateInto(Q(target), info.absoluteFilePath(), limit, tooLarge))
        return fail("Unable to decompress file! - " + S(info.fileName()) +
                    (tooLarge ? "\nIt would unpack to more than " + std::to_string(limit >> 20) +
                                    " MB, far more than its size allows (a damaged or hostile file)."
                              : std::string(Why ? "\nIt is damaged, or not a compressed copy." : "")));
    if (Why)
        Why->clear();
    return target;
}
