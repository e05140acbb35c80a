/*
 * Checks two platform services against the real system: the file lock query with a lock held by a
 * forked process, and wave playback where the file or the sound device is missing.
 */
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/FileLock.h"
#include "platform/Sound.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(FileLock, RecordLockOfAnotherProcessCounts)
{
    const QString file = testenv::writeFile(QStringLiteral("Book.quil"), "x");
    const QByteArray native = file.toLocal8Bit();
    // Two pipes keep the processes in step: ready says that the lock attempt is over, release
    // keeps the child and its lock alive until the first query is done.
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another program holding the file: a write lock, kept until told to let go.
        const int fd = ::open(native.constData(), O_RDWR);
        // The zeroed l_start and l_len make the lock cover the whole file.
        struct flock lk {};
        lk.l_type = F_WRLCK;
        lk.l_whence = SEEK_SET;
        const char ok = (fd >= 0 && ::fcntl(fd, F_SETLK, &lk) == 0) ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        char c;
        (void)!::read(release[0], &c, 1);
        ::_exit(0);
    }
    char ok = '0';
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, '1');
    EXPECT_TRUE(platform::isFileLockedByOther(file));
    (void)!::write(release[1], "x", 1);
    ::waitpid(child, nullptr, 0);
    // Record locks end with their process, so this is asked only after waitpid has seen the child
    // go.
    EXPECT_FALSE(platform::isFileLockedByOther(file));
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);
}

TEST(Sound, QuietWhenTheFileOrTheDeviceIsMissing)
{
    EXPECT_FALSE(platform::playWave(testenv::path(QStringLiteral("missing.wav"))));
    EXPECT_FALSE(platform::playWave(testenv::home())); // a folder is no sound
    // The checks above run on every machine, the one below only where there is no audio output.
    if (!QMediaDevices::audioOutputs().isEmpty())
        GTEST_SKIP() << "this machine has a sound device";
    // QSoundEffect would claim to play here; nothing must be started.
    const QString wav = testenv::writeFile(QStringLiteral("ding.wav"), "RIFF....WAVEfmt ");
    EXPECT_FALSE(platform::playWave(wav));
}
