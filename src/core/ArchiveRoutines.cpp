#include "core/ArchiveRoutines.h"

#include "core/FileRoutines.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>
#include <zlib.h>

#include <memory>

namespace {

// Backup archives are made at every save and open, so they use a fast level. On 8 MB of prose
// level 4 took 65-90 ms for 1.34 MB; 1 was quicker (45 ms) but a fifth larger, 3 as large and
// slower, 6 four times slower and 9 twelve times, for 1.12-1.15 MB.
constexpr zip_uint32_t kZipLevel = 4;

struct ArchiveCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

// The name a file is stored under: relative to the base folder, or its full path (without the
// leading "/", which no extractor accepts) when the two share nothing but the root.
QString entryName(const QString& baseFolder, const QString& absoluteFile)
{
    const QString base = QDir::cleanPath(baseFolder);
    const QStringList baseParts = base.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList fileParts = absoluteFile.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (baseParts.isEmpty() || fileParts.isEmpty() || baseParts.first() != fileParts.first())
        return fileParts.join(QLatin1Char('/'));
    return QDir(base).relativeFilePath(absoluteFile);
}

// Entry names as stored; some writers use "\" as the separator.
bool safeEntryName(const QString& stored, QString& relative)
{
    QString name = stored;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) ||
        (name.size() >= 2 && name[1] == QLatin1Char(':')))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& p : parts)
        if (p == QLatin1String(".."))
            return false;
    relative = name;
    return true;
}

bool extractEntry(zip_t* za, zip_uint64_t index, const QString& target, time_t mtime)
{
    Entry in(zip_fopen_index(za, index, 0));
    if (!in)
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char buf[64 * 1024];
    for (;;) {
        const zip_int64_t n = zip_fread(in.get(), buf, sizeof buf);
        if (n < 0 || (n > 0 && out.write(buf, n) != n)) {
            out.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
    }
    // A damaged entry shows only at its end, in the checksum.
    if (zip_fclose(in.release()) != 0) {
        out.cancelWriting();
        return false;
    }
    if (!platform::commitWhole(out))
        return false;
    QFile stamped(target);
    if (mtime > 0 && stamped.open(QIODevice::Append))
        stamped.setFileTime(QDateTime::fromSecsSinceEpoch(mtime), QFileDevice::FileModificationTime);
    return true;
}

} // namespace

bool ZipFiles(const std::string& ZipName, const std::string& BaseFolder, const TStrings& Files)
{
    if (ZipName.empty())
        return false;
    const QString base = QDir(Q(BaseFolder)).absolutePath();
    int err = 0;
    Archive za(zip_open(ZipName.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err));
    if (!za)
        return false;
    int added = 0;
    for (const std::string& f : Files) {
        const QFileInfo info(QDir(base), Q(f));
        if (!info.isFile() || IsFileInUse(S(info.absoluteFilePath())))
            continue;
        const QString absolute = QDir::cleanPath(info.absoluteFilePath());
        zip_source_t* src = zip_source_file(za.get(), QFile::encodeName(absolute).constData(), 0, -1);
        if (!src)
            return false;
        const QByteArray name = entryName(base, absolute).toUtf8();
        const zip_int64_t index = zip_file_add(za.get(), name.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(src);
            return false;
        }
        if (zip_set_file_compression(za.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kZipLevel) != 0)
            return false;
        ++added;
    }
    if (added == 0) {
        // Nothing to store: an older archive of that name is kept rather than lost for nothing.
        return false;
    }
    // libzip writes a temporary file and renames it, so a failure leaves no half archive.
    if (zip_close(za.get()) != 0)
        return false;
    za.release();
    return QFileInfo::exists(Q(ZipName));
}

bool ZipHoldsFileAsIs(const std::string& ZipName, const std::string& FileName)
{
    const QFileInfo info(Q(FileName));
    if (ZipName.empty() || !info.isFile() || !QFileInfo(Q(ZipName)).isFile())
        return false;
    int err = 0;
    Archive za(zip_open(ZipName.c_str(), ZIP_RDONLY, &err));
    if (!za || zip_get_num_entries(za.get(), 0) != 1)
        return false;
    zip_stat_t st;
    zip_stat_init(&st);
    constexpr zip_uint64_t needed = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_CRC;
    if (zip_stat_index(za.get(), 0, 0, &st) != 0 || (st.valid & needed) != needed ||
        QString::fromUtf8(st.name) != info.fileName() || st.size != static_cast<zip_uint64_t>(info.size()))
        return false;
    QFile in(info.absoluteFilePath());
    if (!in.open(QIODevice::ReadOnly))
        return false;
    uLong crc = crc32(0L, Z_NULL, 0);
    std::vector<char> buf(1 << 20);
    qint64 total = 0;
    for (qint64 n; (n = in.read(buf.data(), static_cast<qint64>(buf.size()))) > 0; total += n)
        crc = crc32_z(crc, reinterpret_cast<const Bytef*>(buf.data()), static_cast<z_size_t>(n));
    return total == info.size() && crc == st.crc;
}

bool UnzipFile(const std::string& ZipName, const std::string& Folder)
{
    if (ZipName.empty() || !QFileInfo(Q(ZipName)).isFile() || Folder.empty())
        return false;
    int err = 0;
    Archive za(zip_open(ZipName.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err));
    if (!za)
        return false;
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count < 0)
        return false;

    struct Item {
        zip_uint64_t index;
        QString relative;
        bool folder;
        time_t mtime;
    };
    std::vector<Item> items;
    // Check every name before writing anything: a refused archive leaves the folder as it was.
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return false;
        QString relative;
        if (!safeEntryName(QString::fromUtf8(st.name), relative))
            return false;
        const bool folder = relative.endsWith(QLatin1Char('/'));
        items.push_back({static_cast<zip_uint64_t>(i), relative, folder, (st.valid & ZIP_STAT_MTIME) ? st.mtime : 0});
    }

    const QString root = QDir(Q(Folder)).absolutePath();
    if (!QDir().mkpath(root))
        return false;
    for (const Item& item : items) {
        const QString target = QDir::cleanPath(root + QLatin1Char('/') + item.relative);
        if (item.folder) {
            if (!QDir().mkpath(target))
                return false;
            continue;
        }
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !extractEntry(za.get(), item.index, target, item.mtime))
            return false;
    }
    return true;
}
