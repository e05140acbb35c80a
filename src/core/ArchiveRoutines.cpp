#include "core/ArchiveRoutines.h"

#include "core/FileRoutines.h"
#include "core/StagedMoves.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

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

std::string tooLarge(std::int64_t limit)
{
    return "it would unpack to more than " + std::to_string(limit >> 20) +
           " MB, far more than its size allows (a damaged or hostile archive)";
}

// Writes one entry to `target` (a new file in the staging folder), counting what it writes
// against `budget` (of `limit`); false with `why` on failure: "Cannot write <path>: <reason>", or
// what is wrong with the archive.
bool extractEntry(zip_t* za, zip_uint64_t index, const QString& target, time_t mtime, std::int64_t& budget,
                  std::int64_t limit, std::string& why)
{
    Entry in(zip_fopen_index(za, index, 0));
    if (!in) {
        why = "its entry \"" + std::string(zip_get_name(za, index, 0)) + "\" cannot be read";
        return false;
    }
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        why = "Cannot write " + S(target) + ": " + S(out.errorString());
        return false;
    }
    std::vector<char> buf(1 << 16);
    for (zip_int64_t n; (n = zip_fread(in.get(), buf.data(), buf.size())) != 0;) {
        if (n < 0) {
            why = "its entry \"" + std::string(zip_get_name(za, index, 0)) + "\" is damaged";
            return false;
        }
        budget -= n;
        if (budget < 0) {
            why = tooLarge(limit);
            return false;
        }
        if (!platform::writeWhole(out, buf.data(), n)) {
            why = "Cannot write " + S(target) + ": " + S(out.errorString());
            return false;
        }
    }
    // A damaged entry shows only at its end, in the checksum.
    if (zip_fclose(in.release()) != 0) {
        why = "its entry \"" + std::string(zip_get_name(za, index, 0)) + "\" is damaged";
        return false;
    }
    if (mtime > 0)
        out.setFileTime(QDateTime::fromSecsSinceEpoch(mtime), QFileDevice::FileModificationTime);
    return true;
}

// True when `relative` can be put below `root`: every folder on its way is a real folder (or
// not there yet), and the place itself holds nothing of the other kind.
bool placeIsFree(const QString& root, const QString& relative, bool folder)
{
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = root;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        path += QLatin1Char('/') + parts[i];
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            return true;
        const bool last = i == parts.size() - 1;
        if (!last && (info.isSymLink() || !info.isDir()))
            return false;
        if (last && (folder ? info.isSymLink() || !info.isDir() : info.isDir() && !info.isSymLink()))
            return false;
    }
    return true;
}

// What libzip says went wrong, in the system's words where the system refused ("No space left on
// device"), as a failed save says it.
std::string zipReason(zip_error_t* error)
{
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0)
        return std::strerror(zip_error_code_system(error));
    return zip_error_strerror(error);
}

bool zipInto(const std::string& ZipName, const std::string& BaseFolder, const TStrings& Files, std::string& why)
{
    if (ZipName.empty()) {
        why = "the archive has no name";
        return false;
    }
    RemoveArchiveLeftovers(ZipName);
    const QString base = QDir(Q(BaseFolder)).absolutePath();
    int err = 0;
    Archive za(zip_open(ZipName.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err));
    if (!za) {
        zip_error_t error;
        zip_error_init_with_code(&error, err);
        why = zipReason(&error);
        zip_error_fini(&error);
        return false;
    }
    int added = 0;
    for (const std::string& f : Files) {
        const QFileInfo info(QDir(base), Q(f));
        if (!info.isFile() || IsFileInUse(S(info.absoluteFilePath())))
            continue;
        const QString absolute = QDir::cleanPath(info.absoluteFilePath());
        zip_source_t* src = zip_source_file(za.get(), QFile::encodeName(absolute).constData(), 0, -1);
        if (!src) {
            why = zipReason(zip_get_error(za.get()));
            return false;
        }
        const QByteArray name = entryName(base, absolute).toUtf8();
        const zip_int64_t index = zip_file_add(za.get(), name.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(src);
            why = zipReason(zip_get_error(za.get()));
            return false;
        }
        if (zip_set_file_compression(za.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kZipLevel) != 0) {
            why = zipReason(zip_get_error(za.get()));
            return false;
        }
        ++added;
    }
    if (added == 0) {
        // Nothing to store: an older archive of that name is kept rather than lost for nothing.
        why = "there is no file to store in it";
        return false;
    }
    // libzip writes a temporary file and renames it, so a failure leaves no half archive.
    if (zip_close(za.get()) != 0) {
        why = zipReason(zip_get_error(za.get()));
        return false;
    }
    za.release();
    return QFileInfo::exists(Q(ZipName));
}

} // namespace

void RemoveArchiveLeftovers(const std::string& ZipName) { platform::removeStaleTemporaries(Q(ZipName)); }

bool ZipFiles(const std::string& ZipName, const std::string& BaseFolder, const TStrings& Files, std::string* Why)
{
    std::string why;
    const bool written = zipInto(ZipName, BaseFolder, Files, why);
    if (Why)
        *Why = written ? std::string() : why;
    return written;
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

std::int64_t UnpackLimit(std::int64_t packedSize)
{
    constexpr std::int64_t kRatio = 100;
    constexpr std::int64_t kFloor = std::int64_t{64} << 20;
    constexpr std::int64_t kCeiling = std::int64_t{2} << 30;
    return std::clamp(std::max<std::int64_t>(packedSize, 0) * kRatio, kFloor, kCeiling);
}

namespace {

// The hidden folders an extraction stages its entries in, inside the folder it extracts to.
const QString kStagePrefix = QStringLiteral(".quillaro-unzip-");

// A run killed while it extracted leaves its staging folders behind, and when it was killed while
// it moved the entries into place, also the files they replaced, with the journal of the moves.
// Before anything else the next extraction into the same folder puts those files back, so the
// folder is as it was before the killed run, then takes the folders away (real folders of exactly
// that name only, never a link). "" when done; else why the folder is left alone.
std::string undoLeftStages(const QString& root)
{
    static const QRegularExpression stageName(QStringLiteral("^\\.quillaro-unzip-[A-Za-z0-9]{6}$"));
    QFileInfoList stages;
    for (const QFileInfo& f : QDir(root).entryInfoList({kStagePrefix + QStringLiteral("*")},
                                                       QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!f.isSymLink() && stageName.match(f.fileName()).hasMatch())
            stages.push_back(f);
    // All are undone before any goes: the journal names the staged files of another of them.
    for (const QFileInfo& f : stages)
        if (!UndoInterruptedMoves(S(f.absoluteFilePath()), S(root)))
            return "Cannot write " + S(root) + ": an earlier extraction into it was cut short, and the files it "
                   "replaced, kept in " + S(f.absoluteFilePath()) + ", could not all be put back.";
    for (const QFileInfo& f : stages)
        QDir(f.absoluteFilePath()).removeRecursively();
    return {};
}

// The hidden folders are the extraction's own: an archive may not bring one of that name.
bool reservedEntryName(const QString& relative)
{
    return relative.section(QLatin1Char('/'), 0, 0).startsWith(kStagePrefix);
}

// `relative` when nothing is at its place below `root` and no earlier entry took it; else the same
// name with " (2)", " (3)"... before its extension ("Novel.quil" gives "Novel (2).quil").
QString freeRelativeName(const QString& root, const QString& relative, const QSet<QString>& taken)
{
    const auto freeAt = [&](const QString& rel) {
        const QFileInfo info(root + QLatin1Char('/') + rel);
        return !taken.contains(rel) && !info.exists() && !info.isSymLink();
    };
    if (freeAt(relative))
        return relative;
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    const QString folder = relative.left(slash + 1);
    const QString name = relative.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    for (int n = 2;; ++n)
        if (const QString candidate = folder + stem + QStringLiteral(" (%1)").arg(n) + extension; freeAt(candidate))
            return candidate;
}

std::string unzipInto(const std::string& ZipName, const std::string& Folder, TUnzipClash Clash, int& Files)
{
    Files = 0;
    const std::string refused = "Cannot extract " + ZipName + ": ";
    if (ZipName.empty() || !QFileInfo(Q(ZipName)).isFile())
        return refused + "there is no such archive.";
    if (Folder.empty())
        return refused + "no folder to extract into.";
    int err = 0;
    Archive za(zip_open(ZipName.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err));
    const zip_int64_t count = za ? zip_get_num_entries(za.get(), 0) : -1;
    if (count < 0)
        return refused + "it is not a readable zip archive.";
    if (count > MaxArchiveEntries)
        return refused + "it holds " + std::to_string(count) + " entries, more than the " +
               std::to_string(MaxArchiveEntries) + " an archive may unpack to (a damaged or hostile archive).";

    struct Item {
        zip_uint64_t index;
        QString relative;
        bool folder;
        time_t mtime;
    };
    std::vector<Item> items;
    const std::int64_t limit = UnpackLimit(QFileInfo(Q(ZipName)).size());
    std::int64_t declared = 0;
    // Check every name and size before writing anything.
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return refused + "it is not a readable zip archive.";
        QString relative;
        if (!safeEntryName(QString::fromUtf8(st.name), relative))
            return refused + "its entry \"" + st.name + "\" would land outside the folder.";
        if (reservedEntryName(QDir::cleanPath(relative)))
            return refused + "its entry \"" + st.name + "\" takes the name of the program's own working folder.";
        const bool folder = relative.endsWith(QLatin1Char('/'));
        relative = QDir::cleanPath(relative);
        if (relative == QLatin1String(".")) {
            if (folder)
                continue; // the folder itself
            return refused + "its entry \"" + st.name + "\" names the folder itself.";
        }
        if (st.valid & ZIP_STAT_SIZE)
            declared += static_cast<std::int64_t>(std::min<zip_uint64_t>(st.size, std::uint64_t{1} << 62));
        if (declared > limit)
            return refused + tooLarge(limit) + ".";
        items.push_back({static_cast<zip_uint64_t>(i), relative, folder, (st.valid & ZIP_STAT_MTIME) ? st.mtime : 0});
    }

    const QString root = QDir(Q(Folder)).absolutePath();
    const std::vector<std::string> made = MissingFolders(S(root));
    if (!QDir().mkpath(root))
        return "Cannot write " + S(root) + ": the folder cannot be made.";
    if (std::string why = undoLeftStages(root); !why.empty())
        return why;
    // Everything goes into a hidden folder inside the target first and moves into place only when
    // every entry came out whole: a refused archive leaves the folder as it was.
    std::string why;
    {
        QTemporaryDir stage(root + QStringLiteral("/") + kStagePrefix + QStringLiteral("XXXXXX"));
        if (!stage.isValid()) {
            why = "Cannot write " + S(root) + ": " + S(stage.errorString());
        } else {
            std::int64_t budget = limit;
            for (const Item& item : items) {
                const QString staged = stage.path() + QLatin1Char('/') + item.relative;
                if (item.folder ? !QDir().mkpath(staged) : !QDir().mkpath(QFileInfo(staged).absolutePath())) {
                    why = refused + "its entry \"" + S(item.relative) + "\" clashes with another entry.";
                    break;
                }
                if (!item.folder && !extractEntry(za.get(), item.index, staged, item.mtime, budget, limit, why)) {
                    if (why.rfind("Cannot write ", 0) != 0)
                        why = refused + why + ".";
                    break;
                }
            }
            // Where each entry goes: its own name, or with KeepBoth a free one beside a file there.
            // An entry stored twice goes to one place (its later copy is the one staged).
            std::vector<QString> places;
            QHash<QString, QString> placeOf;
            QSet<QString> placed;
            for (const Item& item : items) {
                if (Clash != TUnzipClash::KeepBoth || item.folder) {
                    places.push_back(item.relative);
                } else if (const auto known = placeOf.constFind(item.relative); known != placeOf.constEnd()) {
                    places.push_back(*known);
                } else {
                    places.push_back(freeRelativeName(root, item.relative, placed));
                    placeOf.insert(item.relative, places.back());
                }
                placed.insert(places.back());
            }
            for (std::size_t i = 0; why.empty() && i < items.size(); ++i)
                if (!placeIsFree(root, places[i], items[i].folder))
                    why = refused + "\"" + S(places[i]) + "\" is taken by something else in " + S(root) + ".";
            std::vector<TStagedFile> files;
            QSet<QString> listed; // an entry stored twice is staged once, the later copy winning
            for (std::size_t i = 0; why.empty() && i < items.size(); ++i) {
                const Item& item = items[i];
                if (!item.folder && listed.contains(item.relative))
                    continue;
                listed.insert(item.relative);
                const std::string target = S(root + QLatin1Char('/') + places[i]);
                files.push_back({item.folder ? std::string() : S(stage.path() + QLatin1Char('/') + item.relative),
                                 target});
            }
            if (why.empty()) {
                QTemporaryDir aside(root + QStringLiteral("/") + kStagePrefix + QStringLiteral("XXXXXX"));
                why = aside.isValid() ? MoveAllOrNothing(files, S(aside.path()))
                                      : "Cannot write " + S(root) + ": " + S(aside.errorString());
                if (why.empty())
                    Files = static_cast<int>(std::count_if(files.begin(), files.end(),
                                                           [](const TStagedFile& f) { return !f.From.empty(); }));
            }
        }
    }
    if (!why.empty())
        for (const std::string& folder : made)
            QDir().rmdir(Q(folder));
    return why;
}

} // namespace

bool UnzipFile(const std::string& ZipName, const std::string& Folder, std::string* Why, TUnzipClash Clash, int* Files)
{
    int files = 0;
    const std::string why = unzipInto(ZipName, Folder, Clash, files);
    if (Why)
        *Why = why;
    if (Files)
        *Files = files;
    return why.empty();
}
