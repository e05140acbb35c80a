// A write of the settings file while another copy of the program holds its lock (stopped inside its
// own write): with a window to call it again, the write does not stand and wait; it stays pending,
// is said once it has waited as long as a write may, and is made once the other copy lets go. A write
// that fails otherwise is said once, and the next write carries what it held.
#include "core/SharedWrites.h"
#include "core/uBigIni.h"
#include "SettingsFileSupport.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "platform/SharedFile.h"
#include "platform/Str.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<TBigIniFile> openShared(const std::string& fileName)
{
    return TBigIniFile::OpenShared(fileName, [](const std::string&) { return TBigIniReadOptions{}; });
}

// Stands for the window: counts the times it was asked to call the pending writes again.
struct TWindowCallsBack {
    int asked = 0;
    TWindowCallsBack() { sharedwrites::SetRetryStarter(this, [this] { ++asked; }); }
    ~TWindowCallsBack() { sharedwrites::RemoveRetryStarter(this); }
};

} // namespace

TEST(SharedWrites, AWriteWhileTheOtherCopyHoldsTheFileWaitsPendingIsSaidOnceAndIsMadeWhenItLetsGo)
{
    const std::string file = S(testenv::path(QStringLiteral("Quillaro.cfg")));
    testenv::writeFile(QStringLiteral("Quillaro.cfg"), "[Options]\r\nAutoBackup=1\r\n\r\n");
    const QByteArray before = testenv::readFile(Q(file));
    TWindowCallsBack window;
    auto settings = openShared(file);
    ScriptedAnswerer answers;
    auto holder = std::make_unique<platform::SharedFileLock>(Q(file));
    QString why;
    ASSERT_TRUE(holder->lock(why)) << why.toStdString();

    settings->WriteString("Default", "Author", "Alma");
    EXPECT_TRUE(settings->UpdateFile()) << "left pending, not failed";
    EXPECT_TRUE(settings->WritePending());
    EXPECT_EQ(window.asked, 1) << "the window is asked to call again";
    EXPECT_EQ(testenv::readFile(Q(file)), before);
    // A later change goes with the pending one.
    settings->WriteString("Default", "Email", "alma@example.org");
    EXPECT_TRUE(settings->UpdateFile());
    EXPECT_TRUE(sharedwrites::RetryPendingWrites());
    EXPECT_TRUE(answers.asked().empty()) << "nothing said before the write has waited its time";

    testenv::clock().advance(sharedwrites::kGiveUpMs);
    answers.then(0);
    EXPECT_TRUE(sharedwrites::RetryPendingWrites()) << "still pending";
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_TRUE(answers.asked()[0].text.contains(QStringLiteral("another copy of the program")))
        << answers.asked()[0].text.toStdString();
    EXPECT_TRUE(answers.asked()[0].text.contains(Q(file)));
    EXPECT_TRUE(sharedwrites::RetryPendingWrites());
    settings->WriteString("Default", "Website", "https://alma.example");
    EXPECT_TRUE(settings->UpdateFile());
    EXPECT_EQ(answers.asked().size(), 1u) << "said once";
    EXPECT_EQ(testenv::readFile(Q(file)), before);

    holder.reset();
    EXPECT_FALSE(sharedwrites::RetryPendingWrites()) << "made once the other copy let go";
    EXPECT_FALSE(settings->WritePending());
    EXPECT_FALSE(settings->Changed());
    const TValues values = valuesOf(file);
    EXPECT_EQ(values.at("Options/AutoBackup"), "1");
    EXPECT_EQ(values.at("Default/Author"), "Alma");
    EXPECT_EQ(values.at("Default/Email"), "alma@example.org");
    EXPECT_EQ(values.at("Default/Website"), "https://alma.example");
    EXPECT_EQ(answers.asked().size(), 1u);
}

// A write that cannot be made for another reason (here its folder is a plain file) is said at once,
// once however often it is tried; the next write that can be made carries every change, and a
// failure after it is said again.
TEST(SharedWrites, AFailedWriteIsSaidOnceAndTheNextWriteCarriesItsChange)
{
    TWindowCallsBack window;
    testenv::writeFile(QStringLiteral("Settings"), "a file where the folder should be");
    const std::string file = S(testenv::path(QStringLiteral("Settings/Quillaro.cfg")));
    auto settings = openShared(file);
    ScriptedAnswerer answers;
    answers.then(0);
    settings->WriteString("Default", "Author", "Alma");
    EXPECT_FALSE(settings->UpdateFile());
    settings->WriteString("Default", "Email", "alma@example.org");
    EXPECT_FALSE(settings->UpdateFile());
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_TRUE(answers.asked()[0].text.contains(Q(file))) << answers.asked()[0].text.toStdString();
    EXPECT_EQ(window.asked, 0) << "nothing for the window to call again";
    EXPECT_TRUE(settings->Changed());

    ASSERT_TRUE(QFile::remove(testenv::path(QStringLiteral("Settings"))));
    ASSERT_TRUE(QDir().mkpath(testenv::path(QStringLiteral("Settings"))));
    settings->WriteString("Default", "Website", "https://alma.example");
    ASSERT_TRUE(settings->UpdateFile()) << settings->LastError();
    const TValues values = valuesOf(file);
    EXPECT_EQ(values.at("Default/Author"), "Alma");
    EXPECT_EQ(values.at("Default/Email"), "alma@example.org");

    ASSERT_TRUE(QDir(testenv::path(QStringLiteral("Settings"))).removeRecursively());
    testenv::writeFile(QStringLiteral("Settings"), "a file again");
    answers.then(0);
    settings->WriteString("Default", "Author", "Bee");
    EXPECT_FALSE(settings->UpdateFile());
    EXPECT_EQ(answers.asked().size(), 2u) << "said again after a write was made";
    settings->Detach();
}
