// Writes and extractions killed with SIGKILL at random moments, as a crash or a `kill -9` stops the
// program: what they leave never costs the author a file, and the next write or extraction clears
// it away.
#include "core/ArchiveRoutines.h"
#include "core/uBigIni.h"

#include "harness/KilledChild.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <random>

#include <zip.h>

namespace {

using namespace std::chrono;

std::mt19937& randomMoments()
{
    static std::mt19937 rng([] {
        const unsigned seed = std::random_device{}();
        std::printf("kill moments drawn with seed %u\n", seed);
        return seed;
    }());
    return rng;
}

microseconds momentWithin(microseconds span)
{
    return microseconds(std::uniform_int_distribution<long long>(0, span.count())(randomMoments()));
}

QStringList temporariesOf(const QString& file)
{
    const QFileInfo info(file);
    static const QRegularExpression suffix(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    QStringList found;
    for (const QString& name : QDir(info.absolutePath()).entryList(QDir::Files | QDir::Hidden))
        if (name.startsWith(info.fileName()) && suffix.match(name.mid(info.fileName().size())).hasMatch())
            found << name;
    return found;
}

} // namespace

// An archive is written under a temporary name for the whole of its write: kills leave such files.
TEST(KilledWrites, TemporariesKilledArchiveWritesLeaveGoAtTheNextWriteOfThatArchive)
{
    QByteArray text;
    for (int i = 0; i < 200000; ++i)
        text += "Line" + QByteArray::number(i) + "=" + QByteArray::number(i * 7919) + "\r\n";
    const QString doc = testenv::writeFile(QStringLiteral("Docs/Registry.qlrDOC"), text);
    const QString zip = testenv::path(QStringLiteral("Backups/Registry File.zip"));
    QDir().mkpath(QFileInfo(zip).absolutePath());
    const auto write = [&] { ZipFiles(S(zip), S(QFileInfo(doc).absolutePath()), {S(doc)}); };
    const microseconds span = killedchild::timeOf(write);

    for (int round = 0; round < 40 && temporariesOf(zip).size() < 3; ++round)
        killedchild::runKilledAfter(write, momentWithin(span));
    const QStringList left = temporariesOf(zip);
    ASSERT_FALSE(left.isEmpty()) << "no kill landed inside a write";

    // Found some time later, beside files of similar names that are no temporaries of it.
    const QString folder = QFileInfo(zip).absolutePath() + QLatin1Char('/');
    for (const QString& name : left)
        testenv::ageFile(folder + name, 600);
    const char* others[] = {"Registry File.zip.backup1", "Registry File.zip.bak", "Other.zip.AbCdEf"};
    for (const char* name : others)
        testenv::ageFile(testenv::writeFile(QStringLiteral("Backups/") + QLatin1String(name), "the author's"), 600);

    write();
    EXPECT_TRUE(temporariesOf(zip).isEmpty()) << temporariesOf(zip).join(QLatin1Char(' ')).toStdString();
    for (const char* name : others)
        EXPECT_EQ(testenv::readFile(folder + QLatin1String(name)), QByteArray("the author's")) << name;
}

// A document is written through an unnamed file that gets its temporary name only for the moment
// before it replaces the document (on a file system that has no unnamed files, for the whole
// write): a kill then leaves "<document>.XXXXXX". Its next write takes such files away.
TEST(KilledWrites, TemporariesKilledDocumentWritesLeaveGoAtTheNextWriteOfThatDocument)
{
    const QString doc = testenv::writeFile(QStringLiteral("Docs/Submissions.qlsDOC"), "[Header]\r\nCreatedDate=x\r\n\r\n");
    const QString folder = QFileInfo(doc).absolutePath() + QLatin1Char('/');
    const char* left[] = {"Submissions.qlsDOC.AbCdEf", "Submissions.qlsDOC.QwErTy"};
    const char* others[] = {"Submissions.qlsDOC.backup1", "Submissions.last.qlsDOC", "Registry.qlrDOC.AbCdEf"};
    for (const char* name : left)
        testenv::ageFile(testenv::writeFile(QStringLiteral("Docs/") + QLatin1String(name), "[Header]\r\n"), 600);
    for (const char* name : others)
        testenv::ageFile(testenv::writeFile(QStringLiteral("Docs/") + QLatin1String(name), "the author's"), 600);

    TBigIniFile ini(S(doc));
    ini.WriteString("{S1}", "Paid", "10");
    ASSERT_TRUE(ini.UpdateFile());
    for (const char* name : left)
        EXPECT_FALSE(QFileInfo::exists(folder + QLatin1String(name))) << name;
    for (const char* name : others)
        EXPECT_EQ(testenv::readFile(folder + QLatin1String(name)), QByteArray("the author's")) << name;
}

namespace {

constexpr int kEntries = 800;

QString entryName(int i) { return QStringLiteral("chapters/part%1/c%2.txt").arg(i % 7).arg(i, 5, 10, QLatin1Char('0')); }

void writeArchive(const QString& zipName, const std::vector<std::pair<QString, QByteArray>>& entries)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(zipName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto& [name, data] : entries) {
        zip_source_t* src = zip_source_buffer(za, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        ASSERT_GE(zip_file_add(za, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(za), 0);
}

// The folder as the author had it: every entry's place holding an older file, some files of
// their own, and no place yet for the archive's new files.
void writeOriginals(const QString& target)
{
    QDir(target).removeRecursively();
    for (int i = 0; i < kEntries; i += 2)
        testenv::writeFile(QStringLiteral("Restore/") + entryName(i), "old " + QByteArray::number(i));
    testenv::writeFile(QStringLiteral("Restore/own notes.txt"), "the author's");
}

// "old" when every place is as before the extraction, "new" when every one holds the archive's
// file, else what is mixed.
std::string stateOf(const QString& target)
{
    int olds = 0, news = 0, gaps = 0;
    for (int i = 0; i < kEntries; ++i) {
        const QByteArray text = testenv::readFile(target + QLatin1Char('/') + entryName(i));
        if (text == "new " + QByteArray::number(i))
            ++news;
        else if (text == "old " + QByteArray::number(i))
            ++olds;
        else if (!text.isEmpty() || i % 2 == 0)
            ++gaps;
    }
    if (gaps == 0 && news == kEntries)
        return "new";
    if (gaps == 0 && news == 0 && olds == kEntries / 2)
        return "old";
    return "mixed: " + std::to_string(olds) + " old, " + std::to_string(news) + " new, " + std::to_string(gaps) +
           " missing or foreign";
}

} // namespace

TEST(KilledWrites, AKilledExtractionOverExistingFilesIsUndoneBeforeTheNextOne)
{
    const QString target = testenv::path(QStringLiteral("Restore"));
    const QString restore = testenv::path(QStringLiteral("restore.zip"));
    const QString other = testenv::path(QStringLiteral("other.zip"));
    std::vector<std::pair<QString, QByteArray>> entries;
    for (int i = 0; i < kEntries; ++i)
        entries.emplace_back(entryName(i), "new " + QByteArray::number(i));
    writeArchive(restore, entries);
    writeArchive(other, {{QStringLiteral("elsewhere/other.txt"), "other"}});

    writeOriginals(target);
    const microseconds span = killedchild::timeOf([&] { UnzipFile(S(restore), S(target)); });
    ASSERT_EQ(stateOf(target), "new");

    int killed = 0;
    for (int round = 0; round < 20; ++round) {
        writeOriginals(target);
        killed += killedchild::runKilledAfter([&] { UnzipFile(S(restore), S(target)); }, momentWithin(span)) ? 1 : 0;
        // The next extraction into the folder, of an archive that touches none of those files.
        std::string why;
        ASSERT_TRUE(UnzipFile(S(other), S(target), &why)) << why;
        const std::string state = stateOf(target);
        EXPECT_TRUE(state == "old" || state == "new") << "round " << round << ": " << state;
        EXPECT_EQ(testenv::readFile(target + QStringLiteral("/own notes.txt")), QByteArray("the author's"));
        EXPECT_EQ(testenv::readFile(target + QStringLiteral("/elsewhere/other.txt")), QByteArray("other"));
        EXPECT_TRUE(QDir(target).entryList({QStringLiteral(".quillaro-unzip-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
    }
    EXPECT_GT(killed, 0);
}
