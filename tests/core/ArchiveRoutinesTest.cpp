/*
 * Checks packing, unpacking and the all-or-nothing file moves on real files in the test folder.
 * Archives come either from ZipFiles or, where names, links or damage are needed that it would not
 * produce, from craftArchive, which talks to libzip directly. Failure tests take a snapshot of the
 * target with contentsOf, run the call and compare the whole tree again, so a changed file and a
 * leftover temporary both show. Reasons for failures are read from the optional text argument or,
 * for MoveAllOrNothing, from the returned string, which is empty on success.
 */
#include "core/ArchiveRoutines.h"
#include "core/StagedMoves.h"

#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>
#include <zip.h>

namespace {

std::string str(const QString& s) { return s.toStdString(); }

// The entry names of an archive in stored order; empty when it cannot be opened.
TStrings entryNames(const QString& zipName)
{
    TStrings names;
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(zipName).constData(), ZIP_RDONLY, &err);
    if (!za)
        return names;
    // The names belong to libzip and go with the archive handle, so they are copied into strings
    // before it is discarded.
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        names.push_back(zip_get_name(za, static_cast<zip_uint64_t>(i), 0));
    // Discarding closes the archive without writing anything, which suits one opened for reading
    // only.
    zip_discard(za);
    return names;
}

// Writes an archive with exactly these entry names and contents, as another program might; the
// names in `links` are stored as symbolic links (their content is the link's target).
void craftArchive(const QString& zipName, const std::vector<std::pair<std::string, std::string>>& entries,
                  const std::vector<std::string>& links = {})
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(zipName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto& [name, data] : entries) {
        // The final 0 leaves the buffer with the caller: libzip reads it only in zip_close, so
        // `entries` has to stay alive and unmoved until then.
        zip_source_t* src = zip_source_buffer(za, data.data(), data.size(), 0);
        ASSERT_NE(src, nullptr);
        const zip_int64_t index = zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << name;
        // The Unix mode sits in the upper 16 bits of the external attributes: S_IFLNK | 0777 is
        // 0xA1FF, stored as 0xA1FF0000. Without it an unpacker sees a plain file whose content
        // happens to be a path.
        if (std::find(links.begin(), links.end(), name) != links.end())
            zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(za), 0);
}

// Every entry below `folder`, hidden ones included, with its bytes ("<dir>" for a folder).
std::map<QString, QByteArray> contentsOf(const QString& folder)
{
    std::map<QString, QByteArray> found;
    // Links are listed but not entered, as FollowSymlinks is not given. Hidden entries have to be
    // included, or a staging folder with a leading dot would go unnoticed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        // Folders get an entry of their own, so an empty folder left behind also makes two
        // snapshots differ. The map sorts by path, which makes the comparison independent of the
        // order the disk lists them in.
        found[f] = QFileInfo(f).isDir() ? QByteArray("<dir>") : testenv::readFile(f);
    }
    return found;
}

// The entries of contentsOf as lines "name: bytes", names relative to `folder`, for readable failures.
QStringList listing(const QString& folder, const std::map<QString, QByteArray>& contents)
{
    QStringList lines;
    for (const auto& [name, bytes] : contents)
        lines << QDir(folder).relativeFilePath(name) + QStringLiteral(": ") + QString::fromUtf8(bytes);
    return lines;
}

} // namespace

TEST(ZipFiles, EntriesAreNamedRelativeToTheBaseFolder)
{
    const QString base = testenv::path(QStringLiteral("Novels"));
    const QString book = testenv::writeFile(QStringLiteral("Novels/Book.quil"), "[Project]\r\n");
    const QString plan = testenv::writeFile(QStringLiteral("Novels/Notes/plan.txt"), "plan");
    const QString cover = testenv::writeFile(QStringLiteral("Shared/cover.txt"), "cover");
    testenv::writeFile(QStringLiteral("Novels/Second.quil"), "second");
    const QString zipName = testenv::path(QStringLiteral("Backup.zip"));
    // The archive's place is already taken by a file that is no archive; the write has to replace
    // it rather than try to add to it.
    testenv::writeFile(QStringLiteral("Backup.zip"), "an older file of that name");

    // Covers five kinds of name: directly in the base, below it, missing, outside it, and
    // relative. The missing one is left out without failing the call, the outside one gets "../",
    // and "Second.quil" is looked up in the base folder.
    const TStrings files {str(book), str(plan), str(testenv::path(QStringLiteral("Novels/missing.quil"))),
                          str(cover), "Second.quil"};
    EXPECT_TRUE(ZipFiles(str(zipName), str(base) + "/", files));
    EXPECT_EQ(entryNames(zipName), (TStrings {"Book.quil", "Notes/plan.txt", "../Shared/cover.txt", "Second.quil"}));

    // Sharing nothing but the root, a file keeps its full path (without the leading "/").
    const QString far = testenv::path(QStringLiteral("far.zip"));
    // The base shares no folder with the book, so a path such as /tmp/a/Book.quil is stored as
    // tmp/a/Book.quil; substr(1) builds that expectation.
    EXPECT_TRUE(ZipFiles(str(far), "/no-such-root-folder/x/", {str(book)}));
    EXPECT_EQ(entryNames(far), TStrings {str(book).substr(1)});
}

TEST(ZipFiles, FileInUseIsLeftOut)
{
    const QString base = testenv::path(QStringLiteral("Work"));
    const QString a = testenv::writeFile(QStringLiteral("Work/a.quil"), "a");
    const QString held = testenv::writeFile(QStringLiteral("Work/held.quil"), "held");
    const int fd = ::open(held.toLocal8Bit().constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    // An flock belongs to the open file description, so another open of the same file meets it
    // even within this process. LOCK_NB makes the call fail at once instead of hanging the test if
    // the lock is already held.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const QString zipName = testenv::path(QStringLiteral("out.zip"));
    // The held file comes first in the list, so the test also shows that skipping it does not stop
    // the files after it.
    EXPECT_TRUE(ZipFiles(str(zipName), str(base), {str(held), str(a)}));
    ::close(fd);
    EXPECT_EQ(entryNames(zipName), TStrings {"a.quil"});
}

TEST(ZipFiles, NothingWrittenKeepsAnOlderArchive)
{
    const QString base = testenv::path(QStringLiteral("Work"));
    const QString a = testenv::writeFile(QStringLiteral("Work/a.quil"), "a");
    const QString zipName = testenv::path(QStringLiteral("Work/a.zip"));
    ASSERT_TRUE(ZipFiles(str(zipName), str(base), {str(a)}));
    const QByteArray before = testenv::readFile(zipName);

    // Two ways to end up with nothing to pack, a list of missing files only and an empty list.
    // Both must report failure and leave the bytes of the earlier archive alone.
    EXPECT_FALSE(ZipFiles(str(zipName), str(base), {str(base) + "/missing.quil"}));
    EXPECT_FALSE(ZipFiles(str(zipName), str(base), {}));
    EXPECT_EQ(testenv::readFile(zipName), before);

    // A path below a regular file can never be created, which gives a write failure that does not
    // depend on permissions.
    testenv::writeFile(QStringLiteral("plainfile"), "x");
    EXPECT_FALSE(ZipFiles(str(testenv::path(QStringLiteral("plainfile/a.zip"))), str(base), {str(a)}));
}

TEST(UnzipFile, RoundTripRecreatesFoldersTimesAndReplacesFiles)
{
    const QString base = testenv::path(QStringLiteral("Novels"));
    const QString book = testenv::writeFile(QStringLiteral("Novels/Book.quil"), "[Project]\r\nTitle=Book\r\n");
    const QString plan = testenv::writeFile(QStringLiteral("Novels/Notes/plan.txt"), QByteArray(100000, 'p'));
    // A whole, even second, because the classic time field of a zip entry counts in steps of two
    // seconds; an odd second might not come back exactly.
    const QDateTime stamp(QDate(2021, 6, 1), QTime(12, 0, 0));
    {
        // setFileTime needs an open file, and Append opens it for writing without cutting its
        // content. The time has to be set before the archive is made, since it is read from the
        // file then.
        QFile f(book);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.setFileTime(stamp, QFileDevice::FileModificationTime);
    }
    const QString zipName = testenv::path(QStringLiteral("Novels.zip"));
    ASSERT_TRUE(ZipFiles(str(zipName), str(base), {str(book), str(plan)}));

    const QString target = testenv::path(QStringLiteral("Restore/deep/er"));
    // The target already holds an older Book.quil but no Notes folder, so one call has to both
    // replace a file and create a folder.
    testenv::writeFile(QStringLiteral("Restore/deep/er/Book.quil"), "stale");
    EXPECT_TRUE(UnzipFile(str(zipName), str(target)));
    EXPECT_EQ(testenv::readFile(target + QStringLiteral("/Book.quil")), QByteArray("[Project]\r\nTitle=Book\r\n"));
    EXPECT_EQ(testenv::readFile(target + QStringLiteral("/Notes/plan.txt")), QByteArray(100000, 'p'));
    EXPECT_EQ(QFileInfo(target + QStringLiteral("/Book.quil")).lastModified(), stamp);
}

// Told to keep both, an extraction replaces nothing: an entry whose place holds a file, a folder or
// an entry of its own archive comes out beside it under a numbered name.
TEST(UnzipFile, KeepingBothReplacesNothing)
{
    const QString zipName = testenv::path(QStringLiteral("both.zip"));
    // "Novel.quil" finds the old file and becomes "Novel (2).quil". The archive's own entry of
    // that name then finds its place taken and becomes "Novel (2) (2).quil", so names given out
    // during the extraction count as taken too.
    craftArchive(zipName, {{"Novel.quil", "new"}, {"sub/notes.txt", "new notes"}, {"README", "new readme"},
                           {"Novel (2).quil", "second new"}});
    const QString target = testenv::path(QStringLiteral("Both"));
    testenv::writeFile(QStringLiteral("Both/Novel.quil"), "old");
    testenv::writeFile(QStringLiteral("Both/sub/notes.txt"), "old notes");
    // Here a folder, not a file, holds the entry's place; the entry must step aside as "README
    // (2)" rather than go into the folder.
    QDir().mkpath(target + QStringLiteral("/README"));
    std::string why;
    ASSERT_TRUE(UnzipFile(str(zipName), str(target), &why, TUnzipClash::KeepBoth)) << why;
    const std::map<QString, QByteArray> expected = {
        {QStringLiteral("Novel.quil"), "old"},           {QStringLiteral("Novel (2).quil"), "new"},
        {QStringLiteral("Novel (2) (2).quil"), "second new"}, {QStringLiteral("sub/notes.txt"), "old notes"},
        {QStringLiteral("sub/notes (2).txt"), "new notes"}, {QStringLiteral("README (2)"), "new readme"},
    };
    // Only files are collected, so the README folder does not appear among the results.
    std::map<QString, QByteArray> found;
    for (QDirIterator it(target, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        found[QDir(target).relativeFilePath(file)] = testenv::readFile(file);
    }
    EXPECT_EQ(found, expected);
}

TEST(UnzipFile, EntriesLeavingTheFolderRefuseTheWholeArchive)
{
    // Five ways out: a parent step, a climb that first goes down, an absolute path, a backslash as
    // separator and a drive letter.
    const std::string outside[] = {"../evil.txt", "sub/../../evil.txt", "/tmp/evil.txt", "..\\evil.txt",
                                   "C:/evil.txt"};
    for (const std::string& name : outside) {
        const QString zipName = testenv::path(QStringLiteral("crafted.zip"));
        // The harmless entry comes first. If names were checked one at a time while extracting,
        // good.txt would already be on disk when the second is refused.
        craftArchive(zipName, {{"good.txt", "fine"}, {name, "evil"}});
        const QString target = testenv::path(QStringLiteral("Extract/Here"));
        EXPECT_FALSE(UnzipFile(str(zipName), str(target))) << name;
        EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/good.txt"))) << name;
        // The target is Extract/Here, so both "../evil.txt" and "sub/../../evil.txt" would land in
        // Extract, one level above it.
        EXPECT_FALSE(QFileInfo::exists(testenv::path(QStringLiteral("Extract/evil.txt")))) << name;
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/evil.txt"))) << name;
    }
    // Names that only look odd stay inside and are fine.
    const QString zipName = testenv::path(QStringLiteral("odd.zip"));
    // Dots inside a longer name are no parent step, a leading "./" drops away, and a backslash
    // separates folders, so "sub\e.txt" comes out as sub/e.txt.
    craftArchive(zipName, {{"a..b/..c.txt", "1"}, {"./d.txt", "2"}, {"sub\\e.txt", "3"}});
    const QString target = testenv::path(QStringLiteral("Odd"));
    EXPECT_TRUE(UnzipFile(str(zipName), str(target)));
    EXPECT_EQ(testenv::readFile(target + QStringLiteral("/a..b/..c.txt")), QByteArray("1"));
    EXPECT_EQ(testenv::readFile(target + QStringLiteral("/d.txt")), QByteArray("2"));
    EXPECT_EQ(testenv::readFile(target + QStringLiteral("/sub/e.txt")), QByteArray("3"));
}

TEST(UnzipFile, ARefusedArchiveLeavesTheFolderExactlyAsItWas)
{
    // 70 MiB of zeros deflate to well under a hundredth of their size, so the fixed lower bound of
    // 64 MiB decides, and the entry exceeds it.
    const std::string big(70 << 20, '\0');
    // In three of the cases a good entry or link precedes the part that cannot be extracted. The
    // last case is refused only because Sub is a folder in the target; in an empty folder it would
    // be an ordinary file, so its flag is false.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> entries;
        std::vector<std::string> links;
        bool anywhere; // refused whatever the folder holds
    } cases[] = {
        {"a link with a path below it", {{"Notes.txt", "new"}, {"x", "/etc"}, {"x/passwd", "evil"}}, {"x"}, true},
        {"\"./x\" and \".\"", {{"./x", "new x"}, {".", "the folder itself"}}, {}, true},
        {"far more than its size", {{"Notes.txt", "new"}, {"zeros.bin", big}}, {}, true},
        {"a file where a folder is", {{"Notes.txt", "new"}, {"Sub", "a file"}}, {}, false},
    };
    for (const auto& c : cases) {
        const QString zipName = testenv::path(QStringLiteral("crafted.zip"));
        craftArchive(zipName, c.entries, c.links);
        const QString target = testenv::path(QStringLiteral("Restore"));
        // Written anew in every round and before the snapshot, so each case starts from the same
        // files whatever the round before did.
        testenv::writeFile(QStringLiteral("Restore/Notes.txt"), "the author's notes");
        testenv::writeFile(QStringLiteral("Restore/x"), "older x");
        testenv::writeFile(QStringLiteral("Restore/Sub/kept.txt"), "kept");
        const auto before = contentsOf(target);
        std::string why;
        EXPECT_FALSE(UnzipFile(str(zipName), str(target), &why)) << c.what;
        EXPECT_EQ(contentsOf(target), before) << c.what;
        // rfind with start position 0 can match only at the beginning, so this asks whether the
        // reason starts with that text.
        EXPECT_EQ(why.rfind("Cannot extract " + str(zipName) + ": ", 0), 0u) << c.what << ": " << why;

        if (!c.anywhere)
            continue;
        // Into a folder not there yet: none is left behind.
        const QString fresh = testenv::path(QStringLiteral("Fresh/Deeper"));
        EXPECT_FALSE(UnzipFile(str(zipName), str(fresh))) << c.what;
        // Looks at Fresh, not Fresh/Deeper: the parent made on the way has to be gone as well.
        EXPECT_FALSE(QFileInfo::exists(testenv::path(QStringLiteral("Fresh")))) << c.what;
    }
    // Damaged after its first entry: the first is not left in the folder either.
    const QString zipName = testenv::path(QStringLiteral("damaged.zip"));
    craftArchive(zipName, {{"Notes.txt", "new"}, {"Book.quil", std::string(5000, 'a') + "unique tail"}});
    QByteArray bytes = testenv::readFile(zipName);
    // The first match is the name in the entry's local header, which stands before its data; the
    // archive's directory at the end repeats it. Nine bytes skip the name and ten more reach into
    // the data.
    const qsizetype at = bytes.indexOf("Book.quil") + 9 + 10;
    // XOR with a value other than zero changes the byte whatever it was, so the damage is certain.
    bytes[at] = static_cast<char>(bytes[at] ^ 0x55);
    testenv::writeFile(QStringLiteral("damaged.zip"), bytes);
    const auto before = contentsOf(testenv::path(QStringLiteral("Restore")));
    std::string why;
    EXPECT_FALSE(UnzipFile(str(zipName), str(testenv::path(QStringLiteral("Restore"))), &why));
    EXPECT_EQ(contentsOf(testenv::path(QStringLiteral("Restore"))), before);
    EXPECT_NE(why.find("damaged"), std::string::npos) << why;
}

TEST(UnzipFile, TheLimitIsAHundredTimesTheSizeWithinFixedBounds)
{
    constexpr std::int64_t MB = 1 << 20;
    // The four calls cover both bounds and the range between. 10 KiB times 100 is about 1 MiB and
    // is raised to 64; 1 MiB gives 100 as it is; 100 MiB would give 10000 and is cut to 2048. MB
    // is 64 bits wide, so these products do not overflow.
    EXPECT_EQ(UnpackLimit(0), 64 * MB);
    EXPECT_EQ(UnpackLimit(10 * 1024), 64 * MB);
    EXPECT_EQ(UnpackLimit(1 * MB), 100 * MB);
    EXPECT_EQ(UnpackLimit(100 * MB), 2048 * MB);
}

TEST(UnzipFile, MissingOrDamagedArchivesFail)
{
    const QString target = testenv::path(QStringLiteral("Out"));
    EXPECT_FALSE(UnzipFile(str(testenv::path(QStringLiteral("missing.zip"))), str(target)));
    EXPECT_FALSE(QFileInfo::exists(target)); // nothing happens for a missing archive

    const QString junk = testenv::writeFile(QStringLiteral("junk.zip"), "this is no archive");
    EXPECT_FALSE(UnzipFile(str(junk), str(target)));

    // Stored data damaged after the archive was written: the checksum catches it, no file is left.
    const QString zipName = testenv::path(QStringLiteral("damaged.zip"));
    craftArchive(zipName, {{"Book.quil", std::string(5000, 'a') + "unique tail of the book"}});
    QByteArray bytes = testenv::readFile(zipName);
    const qsizetype at = bytes.indexOf("Book.quil") + 9 + 10; // inside the compressed data
    bytes[at] = static_cast<char>(bytes[at] ^ 0x55);
    testenv::writeFile(QStringLiteral("damaged.zip"), bytes);
    EXPECT_FALSE(UnzipFile(str(zipName), str(target)));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/Book.quil")));
}

TEST(UnzipFile, AnArchiveOfMoreEntriesThanTheLimitIsRefusedBeforeAnythingIsWritten)
{
    std::vector<std::pair<std::string, std::string>> entries;
    // The loop includes the limit itself, so the archive gets one entry more than is allowed.
    for (std::int64_t i = 0; i <= MaxArchiveEntries; ++i)
        entries.push_back({"e" + std::to_string(i), ""});
    const QString zipName = testenv::path(QStringLiteral("many.zip"));
    craftArchive(zipName, entries);
    const QString target = testenv::path(QStringLiteral("Many"));
    std::string why;
    EXPECT_FALSE(UnzipFile(str(zipName), str(target), &why));
    EXPECT_NE(why.find(std::to_string(MaxArchiveEntries + 1) + " entries"), std::string::npos) << why;
    EXPECT_FALSE(QFileInfo::exists(target));

    // Dropping one entry gives exactly the limit. craftArchive truncates the file, so nothing of
    // the larger archive remains in it.
    entries.pop_back();
    craftArchive(zipName, entries);
    EXPECT_TRUE(UnzipFile(str(zipName), str(target))) << "as many as the limit are fine";
    EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), MaxArchiveEntries);
}

TEST(UnzipFile, StagingFoldersLeftByAKilledExtractionGoAtTheNextOne)
{
    const QString target = testenv::path(QStringLiteral("Restore"));
    // The name decides what is a leftover: ".quillaro-unzip-" with a six-character ending such as
    // Ab12Cd goes, with its subfolders, while the one ending in "mine" stays.
    testenv::writeFile(QStringLiteral("Restore/.quillaro-unzip-Ab12Cd/Book.quil"), "half");
    testenv::writeFile(QStringLiteral("Restore/.quillaro-unzip-Ab12Cd/Notes/plan.txt"), "half");
    testenv::writeFile(QStringLiteral("Restore/.quillaro-unzip-mine/kept.txt"), "the author's own folder");
    testenv::writeFile(QStringLiteral("Elsewhere/kept.txt"), "behind a link");
    // A link whose name does look like a leftover. It must be neither removed nor followed, or the
    // files in Elsewhere would be deleted through it.
    ASSERT_TRUE(QFile::link(testenv::path(QStringLiteral("Elsewhere")), target + QStringLiteral("/.quillaro-unzip-Zz99zz")));
    const QString zipName = testenv::path(QStringLiteral("good.zip"));
    craftArchive(zipName, {{"Book.quil", "whole"}});

    ASSERT_TRUE(UnzipFile(str(zipName), str(target)));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/.quillaro-unzip-Ab12Cd")));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/.quillaro-unzip-mine/kept.txt")));
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/.quillaro-unzip-Zz99zz")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(testenv::path(QStringLiteral("Elsewhere/kept.txt"))));
    EXPECT_EQ(testenv::readFile(target + QStringLiteral("/Book.quil")), QByteArray("whole"));
}

TEST(ZipFiles, TemporariesOfAKilledWriteOfTheSameArchiveGo)
{
    const QString book = testenv::writeFile(QStringLiteral("Works/Book.quil"), "[Project]\r\n");
    const QString zipName = testenv::path(QStringLiteral("Backups/Book.zip"));
    // All four files are aged alike, so age is not what keeps three of them. Only
    // "Book.zip.Ab12Cd" is a temporary of this archive; the others have a different ending,
    // another archive's name, or an extra ".part" in between.
    for (const char* name : {"Book.zip.Ab12Cd", "Book.zip.notes", "Other.zip.Ab12Cd", "Book.zip.part.Ab12Cd"})
        testenv::ageFile(testenv::writeFile(QStringLiteral("Backups/") + QLatin1String(name), "left"), 600);
    ASSERT_TRUE(ZipFiles(str(zipName), str(testenv::path(QStringLiteral("Works"))), {str(book)}));
    EXPECT_EQ(QDir(testenv::path(QStringLiteral("Backups"))).entryList(QDir::Files, QDir::Name),
              QStringList({"Book.zip", "Book.zip.notes", "Book.zip.part.Ab12Cd", "Other.zip.Ab12Cd"}));
}

TEST(ZipFiles, AFailedWriteSaysWhy)
{
    const QString book = testenv::writeFile(QStringLiteral("Works/Book.quil"), "[Project]\r\n");
    testenv::writeFile(QStringLiteral("plainfile"), "x");
    std::string why;
    EXPECT_FALSE(ZipFiles(str(testenv::path(QStringLiteral("plainfile/a.zip"))), str(testenv::path(QStringLiteral("Works"))),
                          {str(book)}, &why));
    // This is the system's message for ENOTDIR, so the reason given has to carry the text of the
    // underlying error.
    EXPECT_NE(why.find("Not a directory"), std::string::npos) << why;
}

TEST(StagedMoves, AMoveThatFailsPutsBackEveryOneMadeBeforeIt)
{
    const QString target = testenv::path(QStringLiteral("Target"));
    const QString stage = testenv::path(QStringLiteral("Target/.stage"));
    testenv::writeFile(QStringLiteral("Target/a.txt"), "old a");
    testenv::writeFile(QStringLiteral("Target/sub/b.txt"), "old b");
    // Mixes the kinds of move: two replace a file, two go to new places, one of them below folders
    // not there yet. An empty source stands for a folder to create, which needs no rename.
    const std::vector<TStagedFile> files = {
        {S(stage + QStringLiteral("/a.txt")), S(target + QStringLiteral("/a.txt"))},
        {S(stage + QStringLiteral("/new.txt")), S(target + QStringLiteral("/new.txt"))},
        {std::string(), S(target + QStringLiteral("/empty/folder"))},
        {S(stage + QStringLiteral("/deep/er/c.txt")), S(target + QStringLiteral("/deep/er/c.txt"))},
        {S(stage + QStringLiteral("/sub/b.txt")), S(target + QStringLiteral("/sub/b.txt"))},
    };
    // Fills the stage again before each attempt. The content names the file, so a file moved to
    // the wrong place would show.
    auto stageAll = [&] {
        for (const char* name : {"a.txt", "new.txt", "deep/er/c.txt", "sub/b.txt"})
            testenv::writeFile(QStringLiteral("Target/.stage/") + QLatin1String(name), QByteArray("new ") + name);
    };
    // The renames the moves make: the second one to reach a new place fails as a mount point would.
    for (int failing = 1; failing <= 6; ++failing) {
        stageAll();
        // The stage lies inside the target, so the snapshot covers the staged files too: undoing
        // has to return them to the stage, not merely restore the old files.
        const auto before = contentsOf(target);
        int calls = 0;
        const auto rename = [&](const std::string& from, const std::string& to) -> std::error_code {
            // Only the call with this number fails. The counter has moved past it when the undo
            // begins, so the renames that put files back go through.
            if (++calls == failing)
                return std::make_error_code(std::errc::cross_device_link);
            std::error_code ec;
            std::filesystem::rename(from, to, ec);
            return ec;
        };
        const std::string why = MoveAllOrNothing(files, S(testenv::path(QStringLiteral("Aside"))), rename);
        // The expected text comes from the same error code, so the check holds whatever wording
        // the platform uses.
        EXPECT_NE(why.find(std::make_error_code(std::errc::cross_device_link).message()), std::string::npos)
            << "rename " << failing << ": " << why;
        // Compared as joined text instead of as maps, so a failure prints which file differs.
        EXPECT_EQ(listing(target, contentsOf(target)).join(QLatin1Char('\n')).toStdString(),
                  listing(target, before).join(QLatin1Char('\n')).toStdString())
            << "rename " << failing << " failed: every file is as it was";
    }

    stageAll();
    ASSERT_EQ(MoveAllOrNothing(files, S(testenv::path(QStringLiteral("Aside")))), "");
    EXPECT_EQ(testenv::readFile(target + QStringLiteral("/a.txt")), QByteArray("new a.txt"));
    EXPECT_EQ(testenv::readFile(target + QStringLiteral("/sub/b.txt")), QByteArray("new sub/b.txt"));
    EXPECT_EQ(testenv::readFile(target + QStringLiteral("/deep/er/c.txt")), QByteArray("new deep/er/c.txt"));
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/empty/folder")).isDir());
}
