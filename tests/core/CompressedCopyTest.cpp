/*
 * Packs and unpacks files through CompressFile and DecompressFile and checks the bytes on disk,
 * the returned names and the messages shown. Most tests write a file in the test folder, call one
 * function or both in turn, and read the result back. The bytes are judged against zlib itself, so
 * a fault shared by both functions can't cancel itself out. Failure tests queue their dialog
 * answers before the call, then compare what was asked. Several checks count on the program's temp
 * folder holding only what the test itself unpacked.
 */
#include "core/CompressedCopy.h"

#include "core/FileRoutines.h"
#include "harness/FileSizeLimit.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <zlib.h>

#include <optional>

namespace {

std::string str(const QString& s) { return s.toStdString(); }

// The reference stream: zlib's own one-shot level-9 result, used both as the expected output of
// CompressFile and as hand-made input for DecompressFile.
QByteArray deflated(const QByteArray& data)
{
    // size works both ways: it goes in as the room available, here zlib's worst case, and comes
    // out as the length written, which the resize below trims to.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    QByteArray out(static_cast<qsizetype>(size), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
              static_cast<uLong>(data.size()), 9);
    out.resize(static_cast<qsizetype>(size));
    return out;
}

QStringList tempFolderEntries()
{
    return QDir(QString::fromStdString(GetTempFolder())).entryList(QDir::Files);
}

} // namespace

TEST(CompressFile, RoundTripMakesALevelNineZlibStreamAndRemovesTheWorkingCopy)
{
    // The text ends in CR LF, so unpacking, which ends every line that way, gives back the same
    // bytes. The two-byte UTF-8 letter must pass through unchanged.
    const QByteArray text = "[Project]\r\nTitle=Book\r\n\r\n[Chapter]\r\nText=\xc3\xa4\r\n";
    const QString work = testenv::writeFile(QStringLiteral("Novels/Book.~tmp"), text);
    const QString bak = testenv::path(QStringLiteral("Novels/Backup/Book.quilBak"));
    QDir().mkpath(QFileInfo(bak).absolutePath());

    // The target's name also comes back when writing fails, so this alone proves nothing; the
    // checks on the files below do.
    EXPECT_EQ(CompressFile(str(bak), str(work)), str(bak));
    EXPECT_FALSE(QFileInfo::exists(work));
    const QByteArray packed = testenv::readFile(bak);
    ASSERT_GE(packed.size(), 2);
    EXPECT_EQ(packed.left(2), QByteArray("\x78\xDA"));
    EXPECT_EQ(packed, deflated(text)); // one stream and nothing else

    const std::string restored = DecompressFile(str(bak));
    EXPECT_EQ(restored, GetTempFolder() + "Book1000000.~ini"); // named after the copy and the tick count
    EXPECT_EQ(testenv::readFile(QString::fromStdString(restored)), text);
    // The same tick again gives a new file, not the one a caller may still be using.
    const std::string again = DecompressFile(str(bak));
    EXPECT_NE(again, restored);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(again)));
}

TEST(CompressFile, EmptyFileGivesAValidEmptyStream)
{
    // Packing no text still gives a stream with a header and checksum. A copy of zero bytes is
    // another matter: DecompressFile refuses it as damaged.
    const QString work = testenv::writeFile(QStringLiteral("empty.~tmp"), QByteArray());
    const QString bak = testenv::path(QStringLiteral("empty.quilBak"));
    EXPECT_EQ(CompressFile(str(bak), str(work)), str(bak));
    EXPECT_EQ(testenv::readFile(bak).left(2), QByteArray("\x78\xDA"));
    const std::string restored = DecompressFile(str(bak));
    ASSERT_FALSE(restored.empty());
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(restored)));
    // No line end is added here: the missing last CR LF is supplied only where there is text.
    EXPECT_EQ(QFileInfo(QString::fromStdString(restored)).size(), 0);
}

TEST(DecompressFile, LinesComeBackEndedWithCrLf)
{
    // 65535 letters plus the CR make 65536 bytes, so the LF is the first byte of the next 64 KB.
    // If the CR were forgotten between chunks, that LF would count as a second line end and add an
    // empty line.
    const QByteArray longLine(65535, 'x'); // its CR ends one inflate chunk, the LF starts the next
    // A lone LF, a lone CR and a CR LF pair each end one line. LF followed by CR is two ends, so
    // "a\n\rb" gains an empty line between a and b.
    const struct {
        QByteArray stored, restored;
    } cases[] = {
        {"a\nb", "a\r\nb\r\n"},
        {"a\rb\r\n", "a\r\nb\r\n"},
        {"a\r\n\r\nb", "a\r\n\r\nb\r\n"},
        {"a\n\rb", "a\r\n\r\nb\r\n"},
        {"\n", "\r\n"},
        {longLine + "\r\ny", longLine + "\r\ny\r\n"},
    };
    for (const auto& c : cases) {
        // Packed with zlib directly, so the odd line ends reach DecompressFile exactly as listed.
        const QString bak = testenv::writeFile(QStringLiteral("case.quilBak"), deflated(c.stored));
        const std::string restored = DecompressFile(str(bak));
        ASSERT_FALSE(restored.empty());
        EXPECT_EQ(testenv::readFile(QString::fromStdString(restored)), c.restored) << c.stored.left(20).toStdString();
    }
}

TEST(DecompressFile, LargeFileRoundTrip)
{
    // 60000 lines of about 35 bytes make some 2 MB, with a different number in each line.
    QByteArray text;
    for (int i = 0; i < 60000; ++i)
        text += "Line " + QByteArray::number(i * 7919 % 100003) + "=some value of the line\r\n";
    const QString work = testenv::writeFile(QStringLiteral("big.~tmp"), text);
    const QString bak = testenv::path(QStringLiteral("big.quilBak"));
    ASSERT_EQ(CompressFile(str(bak), str(work)), str(bak));
    const std::string restored = DecompressFile(str(bak));
    ASSERT_FALSE(restored.empty());
    // Compared as a plain truth value so that a failure doesn't print megabytes of text.
    EXPECT_TRUE(testenv::readFile(QString::fromStdString(restored)) == text);

    // A long work is deflated in pieces side by side, still as one level-9 zlib stream that any
    // reader inflates whole, and hardly larger than the stream made in one go.
    const QByteArray packed = testenv::readFile(bak);
    EXPECT_EQ(packed.left(2), QByteArray("\x78\xDA"));
    // The spare byte lets a stream that yields one byte too many show as a difference; a longer
    // one makes uncompress fail for lack of room.
    QByteArray back(text.size() + 1, '\0');
    uLongf backSize = static_cast<uLongf>(back.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(back.data()), &backSize,
                         reinterpret_cast<const Bytef*>(packed.constData()), static_cast<uLong>(packed.size())),
              Z_OK);
    back.resize(static_cast<qsizetype>(backSize));
    EXPECT_TRUE(back == text);
    // At most one percent larger. Multiplying before dividing keeps the integer arithmetic from
    // losing that percent.
    EXPECT_LT(packed.size(), deflated(text).size() * 101 / 100);
}

TEST(CompressFile, MissingSourceLeavesTheTargetAlone)
{
    const QString bak = testenv::writeFile(QStringLiteral("Book.quilBak"), deflated("old"));
    const std::string missing = str(testenv::path(QStringLiteral("Book.~tmp")));
    ScriptedAnswerer answers;
    answers.then(QDialog::Accepted);
    // With no source, the source's own name comes back instead of the target's, which is how a
    // caller can tell this case from a failed write.
    EXPECT_EQ(CompressFile(str(bak), missing), missing);
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Unable to find file! - Compress")});
    EXPECT_EQ(testenv::readFile(bak), deflated("old"));
}

// A copy that cannot be written is reported with the system's reason; the older copy stays and
// the working copy still goes.
TEST(CompressFile, TargetThatCannotBeWrittenIsReportedWithTheReasonAndTheSourceStillGoes)
{
    // Letters in no order: they do not compress to the little room a full disk leaves.
    QByteArray letters;
    // The fixed seed gives the same letters on every run. One of 26 letters carries about 4.7
    // bits, so 64 KB can't pack much below 38 KB, far over the 4096 bytes allowed below.
    QRandomGenerator random(38);
    for (int i = 0; i < 64 * 1024; ++i)
        letters += static_cast<char>('a' + random.bounded(26));
    testenv::writeFile(QStringLiteral("plainfile"), "x");
    const struct {
        const char* what;
        QString target;
        bool fullDisk;
    } cases[] = {
        {"a folder that is a file", testenv::path(QStringLiteral("plainfile/Book.quilBak")), false},
        {"a full disk", testenv::writeFile(QStringLiteral("Backup/Book.quilBak"), deflated("old")), true},
    };
    // The working copy is written anew for each case because CompressFile removes it even when it
    // fails.
    for (const auto& c : cases) {
        const QString work = testenv::writeFile(QStringLiteral("Book.~tmp"), letters);
        ScriptedAnswerer answers;
        answers.then(QDialog::Accepted).then(QDialog::Accepted);
        {
            // The limit holds only inside this block, so it is lifted before the results are read
            // and the next case writes its files.
            std::optional<FileSizeLimit> disk;
            if (c.fullDisk)
                disk.emplace(4096);
            EXPECT_EQ(CompressFile(str(c.target), str(work)), str(c.target)) << c.what;
        }
        ASSERT_EQ(answers.texts().size(), 2) << c.what;
        const QString first = answers.texts()[0];
        EXPECT_TRUE(first.startsWith(QStringLiteral("File may be in use!\n") + c.target + QStringLiteral(": ")))
            << c.what << ": " << str(first);
        // Cuts at the first ": ", which works as long as the target's path contains none.
        const QString reason = first.mid(first.indexOf(QStringLiteral(": ")) + 2);
        EXPECT_FALSE(reason.isEmpty()) << c.what;
        EXPECT_NE(reason, QStringLiteral("Unknown error")) << c.what;
        if (c.fullDisk) {
            EXPECT_EQ(reason, FileSizeLimit::reason());
        }
        EXPECT_EQ(answers.texts()[1], QStringLiteral("Failed to compress, reverting to back-up!")) << c.what;
        EXPECT_FALSE(QFileInfo::exists(work)) << c.what;
        if (c.fullDisk) {
            EXPECT_EQ(testenv::readFile(c.target), deflated("old")) << "the older copy stays";
        } else {
            EXPECT_FALSE(QFileInfo::exists(c.target));
        }
    }
}

TEST(DecompressFile, DamagedCopiesAreRefusedWithoutLeavingAFile)
{
    const QByteArray good = deflated(QByteArray("[Project]\r\nTitle=Book\r\n").repeated(50));
    QByteArray badChecksum = good;
    // A zlib stream ends with its checksum, so flipping one bit of the last byte leaves the packed
    // text whole. The fault can show only after all the text has been unpacked, when output may
    // already have been written.
    badChecksum[badChecksum.size() - 1] = static_cast<char>(badChecksum.back() ^ 1);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"plain text", "[Project]\r\nTitle=Book\r\n"},
        {"empty file", QByteArray()},
        {"truncated", good.left(good.size() / 2)},
        {"checksum wrong", badChecksum},
        {"data after the stream", good + "trailing"},
    };
    for (const auto& c : cases) {
        const QString bak = testenv::writeFile(QStringLiteral("Book.quilBak"), c.bytes);
        ScriptedAnswerer answers;
        answers.then(QDialog::Accepted);
        EXPECT_EQ(DecompressFile(str(bak)), "") << c.what;
        EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Unable to decompress file! - Book.quilBak")}) << c.what;
        // Checked after each case, so a leftover is blamed on the copy that caused it.
        EXPECT_TRUE(tempFolderEntries().isEmpty()) << c.what << ": " << tempFolderEntries().join(',').toStdString();
    }
}

TEST(DecompressFile, ACopyThatWouldUnpackFarPastItsSizeIsRefused)
{
    // 70 MB of one letter pack into some 70 KB: past the least limit (64 MB) for any copy.
    const QString bak = testenv::writeFile(QStringLiteral("Bomb.quilBak"), deflated(QByteArray(70 << 20, 'a')));
    ScriptedAnswerer answers;
    answers.then(QDialog::Accepted);
    EXPECT_EQ(DecompressFile(str(bak)), "");
    // Stops the test before the indexing below if nothing was asked.
    ASSERT_EQ(answers.asked().size(), 1u);
    // Only the start is compared: unlike the message for a damaged copy, this one goes on to a
    // second line giving the limit.
    EXPECT_TRUE(answers.asked()[0].text.startsWith(QStringLiteral("Unable to decompress file! - Bomb.quilBak\n")));
    EXPECT_TRUE(answers.asked()[0].text.contains(QStringLiteral("more than 64 MB")));
    EXPECT_TRUE(tempFolderEntries().isEmpty()) << tempFolderEntries().join(',').toStdString();
}

TEST(DecompressFile, MissingSource)
{
    ScriptedAnswerer answers;
    answers.then(QDialog::Accepted);
    // An empty name means failure here, for a missing copy as for a damaged one; only the message
    // tells them apart.
    EXPECT_EQ(DecompressFile(str(testenv::path(QStringLiteral("none.quilBak")))), "");
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Unable to find file! - Save")});
}
