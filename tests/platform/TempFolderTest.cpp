// The program's private temporary folders: its own goes at exit, those of ended runs at start.
#include "harness/TestEnv.h"
#include "platform/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The id of a process that has ended.
pid_t endedProcess()
{
    const pid_t child = fork();
    // The child leaves through _exit, so the test runner's exit handlers and buffered output do
    // not run a second time in the copy of the process.
    if (child == 0)
        _exit(0);
    int status = 0;
    // Without this wait the child would stay a zombie, and its id would still count as an existing
    // process.
    waitpid(child, &status, 0);
    return child;
}

// Makes the folder with one empty file in it, so a later check can tell a folder kept whole from
// one that was emptied. An existing folder is reused.
QString folder(const QString& name, const char* file = "left.tmp")
{
    const QString path = QDir::tempPath() + QLatin1Char('/') + name;
    QDir().mkpath(path);
    QFile f(path + QLatin1Char('/') + QLatin1String(file));
    f.open(QIODevice::WriteOnly);
    return path;
}

} // namespace

TEST(TempFolders, OnlyThisUsersFoldersOfEndedRunsAreRemovedAtStart)
{
    const QString uid = QString::number(getuid());
    // For user 1000 and ended process 4321 the name is "quillaro-1000-4321". The folders below
    // each change one part of that form.
    const QString ended = folder(QStringLiteral("quillaro-%1-%2").arg(uid).arg(endedProcess()));
    const QString running = folder(QStringLiteral("quillaro-%1-1").arg(uid)); // pid 1 always runs
    const QString ours = platform::privateTempFolder();
    // Opening creates the file. This folder has no left.tmp, which is why the check below accepts
    // either name.
    QFile(ours + QStringLiteral("/report.html")).open(QIODevice::WriteOnly);
    const QString otherUser = folder(QStringLiteral("quillaro-%1-%2").arg(getuid() + 1).arg(endedProcess()));
    const QString oddName = folder(QStringLiteral("quillaro-%1-%2x").arg(uid).arg(endedProcess()));
    // A link of such a name that points at a folder with the author's files.
    const QString precious = folder(QStringLiteral("precious"), "work.quil");
    const QString link = QDir::tempPath() + QStringLiteral("/quillaro-%1-%2").arg(uid).arg(endedProcess());
    ASSERT_TRUE(QFile::link(precious, link));

    platform::removeStaleTempFolders();

    EXPECT_FALSE(QFileInfo::exists(ended));
    for (const QString& kept : {running, ours, otherUser, oddName})
        EXPECT_TRUE(QFileInfo::exists(kept + QStringLiteral("/left.tmp")) ||
                    QFileInfo::exists(kept + QStringLiteral("/report.html")))
            << kept.toStdString();
    // isSymLink() looks at the link itself, while exists() would follow it to the target.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(precious + QStringLiteral("/work.quil")));
}

TEST(TempFolders, TheProgramsOwnFolderGoesWithWhatItHolds)
{
    const QString ours = platform::privateTempFolder();
    ASSERT_FALSE(ours.isEmpty());
    QDir().mkpath(ours + QStringLiteral("/ebook"));
    QFile(ours + QStringLiteral("/ebook/page.html")).open(QIODevice::WriteOnly);
    const QString precious = folder(QStringLiteral("precious"), "work.quil");
    // The link leads out of the folder, so a removal that went through it would take work.quil
    // too.
    ASSERT_TRUE(QFile::link(precious, ours + QStringLiteral("/linked")));

    platform::removePrivateTempFolder();

    EXPECT_FALSE(QFileInfo::exists(ours));
    EXPECT_TRUE(QFileInfo::exists(precious + QStringLiteral("/work.quil"))) << "a link inside is not followed";
}
