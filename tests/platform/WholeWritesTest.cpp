// Save files on a full disk: the old file stays and the system's reason comes back.
#include "harness/FileSizeLimit.h"
#include "harness/TestEnv.h"
#include "platform/WholeWrites.h"

#include <QDir>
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
