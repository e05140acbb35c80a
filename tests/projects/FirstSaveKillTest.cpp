// The first save of a new work, killed right after each of its writes of the work's file: the
// program (this test program started again as a worker) makes a new work, types into its chapter,
// saves, and is stopped with SIGKILL when the save has written the file for the Nth time. Every
// file so left opens, with the chapter as New made it or as typed.
#include "ProjectsTestSupport.h"

#include "chapters/ChapterEditor.h"
#include "platform/WholeWrites.h"
#include "projects/WorkFile.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <csignal>

namespace {

constexpr char kDirVariable[] = "QUILLARO_FIRST_SAVE_DIR";
constexpr char kKillAtVariable[] = "QUILLARO_FIRST_SAVE_KILL_AT";
constexpr char kTyped[] = "Words typed before the first save.";

void note(const QString& dir, const QByteArray& text)
{
    QFile f(dir + QStringLiteral("/worker.txt"));
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
}

// Makes the new work and saves it; killed after the save's `killAt`th write of the work's file
// (0: never), else notes how many writes the save made.
void runWorker(const QString& dir, int killAt)
{
    ScriptedAnswerer answers;
    Studio s;
    const QString file = dir + QStringLiteral("/Novel.quil");
    answers.then(6).then(1, file);
    s.trigger("actFileNew");
    if (s.w.work().ProjectFileName != S(file) || !s.w.ui.rtfEditor->SetSelText(kTyped)) {
        note(dir, "FAILED: no new work to type into");
        return;
    }
    int writes = 0;
    platform::watchWholeWrites([&](const QString& written) {
        if (QFileInfo(written).absoluteFilePath() == QFileInfo(file).absoluteFilePath() && ++writes == killAt)
            ::raise(SIGKILL);
    });
    s.trigger("actFileSave");
    platform::watchWholeWrites({});
    note(dir, QByteArray::number(writes));
}

// Runs the worker in `dir`; true when it was killed.
bool runKilledWorker(const QString& dir, int killAt)
{
    QDir().mkpath(dir);
    QProcess worker;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kDirVariable), dir);
    env.insert(QLatin1String(kKillAtVariable), QString::number(killAt));
    worker.setProcessEnvironment(env);
    worker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    worker.setStandardOutputFile(QProcess::nullDevice());
    worker.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"),
                  QStringLiteral("--gtest_filter=DISABLED_FirstSaveKillWorker.Run")});
    EXPECT_TRUE(worker.waitForStarted());
    EXPECT_TRUE(worker.waitForFinished(120000));
    return worker.exitStatus() == QProcess::CrashExit;
}

} // namespace

// The worker: run only by the test below, in a process of its own.
TEST(DISABLED_FirstSaveKillWorker, Run)
{
    const QString dir = qEnvironmentVariable(kDirVariable);
    ASSERT_FALSE(dir.isEmpty());
    runWorker(dir, qEnvironmentVariableIntValue(kKillAtVariable));
}

TEST(FirstSaveKills, AKillAfterAnyWriteOfTheFirstSaveLeavesAWorkThatOpens)
{
    const QString whole = testenv::path(QStringLiteral("Whole"));
    ASSERT_FALSE(runKilledWorker(whole, 0));
    const QByteArray counted = testenv::readFile(whole + QStringLiteral("/worker.txt"));
    bool isNumber = false;
    const int writes = counted.toInt(&isNumber);
    ASSERT_TRUE(isNumber && writes > 0) << counted.toStdString();
    std::cout << "[          ] the first save wrote the work's file " << writes << " time(s)\n";

    TSettings settings;
    for (int killAt = 1; killAt <= writes + 1; ++killAt) {
        // The last round is the save left to end: its file holds what was typed.
        const bool last = killAt > writes;
        SCOPED_TRACE(last ? std::string("the whole save") : "killed after write " + std::to_string(killAt));
        const QString dir = last ? whole : testenv::path(QStringLiteral("Kill%1").arg(killAt));
        if (!last)
            ASSERT_TRUE(runKilledWorker(dir, killAt)) << testenv::readFile(dir + QStringLiteral("/worker.txt")).toStdString();
        TOpenWork work;
        std::string why;
        ASSERT_TRUE(OpenWorkFile(work, settings, S(dir + QStringLiteral("/Novel.quil")), &why)) << why;
        const TChapterRows rows = work.ChapterRows();
        ASSERT_EQ(rows.size(), 1u);
        std::string text = work.Chapters->GetChapterText(rows[0].GUID);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        if (last)
            EXPECT_EQ(text, kTyped);
        else
            EXPECT_TRUE(text.empty() || text == kTyped) << text;
    }
}
