// Save files on a full disk: the old file stays and the system's reason comes back.
#include "harness/FileSizeLimit.h"
#include "harness/SmallDisk.h"
#include "harness/TestEnv.h"
#include "platform/WholeWrites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <gtest/gtest.h>

TEST(WholeWrites, AFullDiskNeverReplacesTheOldFileAndGivesTheReason)
{
    const struct {
        const char* what;
        int size;
        QIODevice::OpenMode mode;
    } cases[] = {
        // Qt keeps a small write in its buffer and writes it out at commit(), unchecked.
        {"one small buffered write", 3000, QIODevice::WriteOnly},
        {"one large buffered write", 300000, QIODevice::WriteOnly},
        {"unbuffered writes", 300000, QIODevice::WriteOnly | QIODevice::Unbuffered},
    };
    for (const auto& c : cases) {
        const QString file = testenv::writeFile(QStringLiteral("saves/Notes.txt"), "the older text");
        const QByteArray bytes(c.size, 'x');
        bool written = false;
        bool committed = true;
        QString reason;
        {
            FileSizeLimit disk(1024);
            QSaveFile out(file);
            ASSERT_TRUE(out.open(c.mode));
            written = platform::writeWhole(out, bytes.constData(), bytes.size());
            if (!written)
                reason = out.errorString();
            committed = written ? platform::commitWhole(out, reason) : false;
        }
        EXPECT_FALSE(committed) << c.what;
        EXPECT_EQ(reason, FileSizeLimit::reason()) << c.what;
        EXPECT_EQ(testenv::readFile(file), QByteArray("the older text")) << c.what;
        EXPECT_EQ(QDir(testenv::path(QStringLiteral("saves"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("Notes.txt")})
            << c.what;
    }
    // Room enough: the new text replaces the old.
    const QString file = testenv::writeFile(QStringLiteral("saves/Notes.txt"), "the older text");
    QSaveFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    QString reason;
    ASSERT_TRUE(platform::writeWhole(out, "new", 3));
    EXPECT_TRUE(platform::commitWhole(out, reason));
    EXPECT_EQ(testenv::readFile(file), QByteArray("new"));
}

// A file written line by line fills Qt's buffer many times over; on a disk with some room left the
// system takes part of one buffer and the write fails there. The reason is the system's all the
// same, however much room there was.
TEST(WholeWrites, ADiskThatFillsPartWayGivesTheSystemsReason)
{
    const QByteArray line = QByteArray(98, 'x') + "\r\n";
    for (const qint64 room : {20 * 1024, 100 * 1024}) {
        SCOPED_TRACE(room);
        const QString folder = testenv::path(QStringLiteral("small") + QString::number(room));
        SmallDisk disk(folder, room);
        const QString file = testenv::writeFile(QStringLiteral("small") + QString::number(room) + QStringLiteral("/Notes.txt"),
                                                "the older text");
        QSaveFile out(file);
        ASSERT_TRUE(platform::openWhole(out));
        bool written = true;
        for (int i = 0; i < 3000 && written; ++i)
            written = platform::writeWhole(out, line.constData(), line.size());
        QString reason = out.errorString();
        if (written)
            written = platform::commitWhole(out, reason);
        else
            out.cancelWriting();
        EXPECT_FALSE(written);
        EXPECT_EQ(reason, disk.reason());
        EXPECT_EQ(testenv::readFile(file), QByteArray("the older text"));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Notes.txt")});
    }
}

TEST(WholeWrites, AWriteRemovesWhatKilledWritesOfTheSameFileLeftAndNothingElse)
{
    const QString folder = testenv::path(QStringLiteral("Docs"));
    const QString doc = folder + QStringLiteral("/Notes [draft].qlsDOC");
    const struct {
        const char* name;
        bool removed;
    } cases[] = {
        {"Notes [draft].qlsDOC.AbCdEf", true}, // QSaveFile's temporary
        {"Notes [draft].qlsDOC.x1Y2z3", true}, // libzip's
        {"Notes [draft].qlsDOC.bak", false},
        {"Notes [draft].qlsDOC.AbCdEfG", false},
        {"Notes [draft].qlsDOC.Ab-dEf", false},
        {"Notes [draft].qlsDOC.AbCdEf.txt", false},
        {"Notes [draft].qlsdoc.AbCdEf", false}, // another file's, on a file system that tells case
        {"Other.qlsDOC.AbCdEf", false},
        {"Notes [draft].qlsDOC", false},
    };
    for (const auto& c : cases) {
        testenv::writeFile(QStringLiteral("Docs/") + QLatin1String(c.name), "left");
        testenv::ageFile(folder + QLatin1Char('/') + QLatin1String(c.name), 600);
    }
    // A temporary written moments ago may be the write of another instance going on now.
    testenv::writeFile(QStringLiteral("Docs/Notes [draft].qlsDOC.NowNow"), "being written");
    // Neither a folder nor a link of that form is a temporary of a write.
    QDir().mkpath(folder + QStringLiteral("/Notes [draft].qlsDOC.FoLdEr"));
    const QString outside = testenv::writeFile(QStringLiteral("elsewhere.txt"), "someone's");
    testenv::ageFile(outside, 600);
    QFile::link(outside, folder + QStringLiteral("/Notes [draft].qlsDOC.LiNkEd"));

    QSaveFile out(doc);
    ASSERT_TRUE(platform::openWhole(out));
    out.write("[Header]\r\n\r\n");
    ASSERT_TRUE(platform::commitWhole(out));

    for (const auto& c : cases)
        EXPECT_EQ(QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(c.name)), !c.removed) << c.name;
    for (const char* kept : {"Notes [draft].qlsDOC.NowNow", "Notes [draft].qlsDOC.FoLdEr", "Notes [draft].qlsDOC.LiNkEd"})
        EXPECT_TRUE(QFileInfo(folder + QLatin1Char('/') + QLatin1String(kept)).exists()) << kept;
    EXPECT_EQ(testenv::readFile(outside), QByteArray("someone's"));
}
