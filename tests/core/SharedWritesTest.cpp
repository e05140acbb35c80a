// A write of the settings file while another copy of the program holds its lock (stopped inside its
// own write): with a window to call it again, the write does not stand and wait; it stays pending,
// is said once it has waited as long as a write may, and is made once the other copy lets go. A write
// that fails otherwise is said once, and the next write carries what it held.
#include "core/SharedListFile.h"
#include "core/SharedWrites.h"
#include "core/uBigIni.h"
#include "SettingsFileSupport.h"
#include "harness/FileSizeLimit.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "platform/SharedFile.h"
#include "platform/Str.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

std::unique_ptr<TBigIniFile> openShared(const std::string& fileName)
{
    return TBigIniFile::OpenShared(fileName, [](const std::string&) { return TBigIniReadOptions{}; });
}

// The file's lock, held as another copy stopped inside its write holds it.
std::unique_ptr<platform::SharedFileLock> heldLock(const std::string& fileName)
{
    auto lock = std::make_unique<platform::SharedFileLock>(Q(fileName));
    QString why;
    EXPECT_TRUE(lock->lock(why)) << why.toStdString();
    return lock;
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
    auto holder = heldLock(file);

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

// A write that waited for the other copy, and was said to wait, then fails for another reason (the
// disk is full by the time the other copy lets go): that is said too, once; the next write that can
// be made carries the change.
TEST(SharedWrites, AWriteThatWaitedAndThenFailsOtherwiseIsSaidAgain)
{
    const std::string file = S(testenv::path(QStringLiteral("Quillaro.cfg")));
    testenv::writeFile(QStringLiteral("Quillaro.cfg"), "[Options]\r\nAutoBackup=1\r\n\r\n");
    TWindowCallsBack window;
    auto settings = openShared(file);
    ScriptedAnswerer answers;
    auto holder = heldLock(file);
    settings->WriteString("Default", "Author", "Alma");
    EXPECT_TRUE(settings->UpdateFile());
    testenv::clock().advance(sharedwrites::kGiveUpMs);
    answers.then(0);
    EXPECT_TRUE(sharedwrites::RetryPendingWrites());
    ASSERT_EQ(answers.asked().size(), 1u);

    holder.reset();
    {
        const FileSizeLimit full(16);
        answers.then(0);
        EXPECT_FALSE(sharedwrites::RetryPendingWrites()) << "failed: it waits for the next write";
        ASSERT_EQ(answers.asked().size(), 2u) << "the new failure is said";
        EXPECT_TRUE(answers.asked()[1].text.contains(FileSizeLimit::reason())) << answers.asked()[1].text.toStdString();
        settings->WriteString("Default", "Email", "alma@example.org");
        EXPECT_FALSE(settings->UpdateFile());
        EXPECT_EQ(answers.asked().size(), 2u) << "the same failure is said once";
    }
    ASSERT_TRUE(settings->UpdateFile()) << settings->LastError();
    const TValues values = valuesOf(file);
    EXPECT_EQ(values.at("Default/Author"), "Alma");
    EXPECT_EQ(values.at("Default/Email"), "alma@example.org");
}

// The close's last word on a list file's change that waited for the other copy and then cannot be
// written (the disk filled meanwhile): the writer is asked, told the entry; Yes waits for the file
// again and writes it (room was made), No closes without it and nothing more is said. An owner that
// goes with a change not written says what is lost.
TEST(SharedWrites, TheCloseAsksAboutEachChangeItCannotWriteNamingIt)
{
    const std::string file = S(testenv::path(QStringLiteral("AutoCorrect.lst")));
    for (const bool waitAgain : {true, false}) {
        SCOPED_TRACE(waitAgain ? "Yes: wait again" : "No: close without it");
        testenv::writeFile(QStringLiteral("AutoCorrect.lst"), "teh|the||||\r\n");
        TWindowCallsBack window;
        ScriptedAnswerer answers;
        int owner = 0;
        auto holder = heldLock(file);
        EXPECT_TRUE(WriteListChange(&owner, {file, {"teh|the||||"}, {"adn|and||||", "teh|the||||"}, {}, {}, {}}));
        testenv::clock().advance(sharedwrites::kGiveUpMs);
        answers.then(0);
        sharedwrites::RetryPendingWrites();
        holder.reset();

        auto full = std::make_optional<FileSizeLimit>(8);
        answers.then([&](platform::ModalRequest&) {
            if (!waitAgain)
                return platform::ModalAnswer{QMessageBox::No, {}};
            full.reset();
            return platform::ModalAnswer{QMessageBox::Yes, {}};
        });
        sharedwrites::WriteLeftAtClose();
        full.reset();
        ASSERT_EQ(answers.asked().size(), 2u);
        const QString question = answers.asked()[1].text;
        EXPECT_TRUE(question.contains(QStringLiteral("adn|and||||"))) << question.toStdString();
        EXPECT_TRUE(question.contains(Q(file))) << question.toStdString();
        EXPECT_EQ(testenv::readFile(Q(file)), waitAgain ? QByteArray("adn|and||||\r\nteh|the||||\r\n")
                                                        : QByteArray("teh|the||||\r\n"));
        EXPECT_FALSE(sharedwrites::IsPending(&owner));
        sharedwrites::Forget(&owner);
        EXPECT_EQ(answers.asked().size(), 2u) << "nothing more is said";
    }

    // An owner gone with a change that failed: what is lost is said.
    testenv::writeFile(QStringLiteral("AutoCorrect.lst"), "teh|the||||\r\n");
    ScriptedAnswerer answers;
    int owner = 0;
    answers.then(0);
    {
        const FileSizeLimit full(8);
        EXPECT_FALSE(WriteListChange(&owner, {file, {"teh|the||||"}, {"adn|and||||", "teh|the||||"}, {}, {}, {}}));
    }
    answers.then(0);
    sharedwrites::Forget(&owner);
    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_TRUE(answers.asked()[1].text.contains(QStringLiteral("lost"))) << answers.asked()[1].text.toStdString();
    EXPECT_TRUE(answers.asked()[1].text.contains(QStringLiteral("adn|and||||")));
}

// A retry made inside another window's event loop (a dialog's, whose code may be reading what this
// copy holds) writes the files but swaps nothing held: the document keeps its text and revision and
// a list's owner its list until the next retry outside that loop.
TEST(SharedWrites, ARetryInsideAnotherWindowsLoopSwapsNothingHeld)
{
    const std::string file = S(testenv::path(QStringLiteral("Quillaro.cfg")));
    const std::string listFile = S(testenv::path(QStringLiteral("AutoCorrect.lst")));
    testenv::writeFile(QStringLiteral("Quillaro.cfg"), "[Options]\r\nAutoBackup=1\r\n\r\n");
    testenv::writeFile(QStringLiteral("AutoCorrect.lst"), "teh|the||||\r\n");
    TWindowCallsBack window;
    auto settings = openShared(file);
    int afterWrites = 0;
    settings->SetAfterWrite([&afterWrites](const TBigIniFile&) { ++afterWrites; });
    TStrings held{"teh|the||||"};
    int owner = 0;
    {
        const auto settingsLock = heldLock(file);
        const auto listLock = heldLock(listFile);
        settings->WriteString("Default", "Author", "Alma");
        EXPECT_TRUE(settings->UpdateFile());
        EXPECT_TRUE(WriteListChange(&owner, {listFile, held, {"adn|and||||", "teh|the||||"}, {}, {},
                                             [&held](const TStrings& written) { held = written; }}));
        // The other copy writes both files meanwhile.
        TBigIniFile other(file);
        other.WriteString("Options", "AutoSave", "0");
        ASSERT_TRUE(other.UpdateFile());
        testenv::writeFile(QStringLiteral("AutoCorrect.lst"), "teh|the||||\r\nwnat|want||||\r\n");
    }
    const std::uint64_t revision = settings->Revision();

    EXPECT_TRUE(sharedwrites::RetryPendingWrites(true)) << "something is left for later";
    EXPECT_FALSE(settings->WritePending());
    const TValues values = valuesOf(file);
    EXPECT_EQ(values.at("Default/Author"), "Alma");
    EXPECT_EQ(values.at("Options/AutoSave"), "0");
    EXPECT_EQ(testenv::readFile(Q(listFile)), QByteArray("adn|and||||\r\nteh|the||||\r\nwnat|want||||\r\n"));
    EXPECT_EQ(settings->Revision(), revision) << "the document was not swapped";
    EXPECT_EQ(settings->ReadString("Options", "AutoSave", "none"), "none");
    EXPECT_EQ(held, TStrings{"teh|the||||"}) << "the list held was not swapped";
    EXPECT_EQ(afterWrites, 0);

    EXPECT_FALSE(sharedwrites::RetryPendingWrites());
    EXPECT_EQ(held, (TStrings{"adn|and||||", "teh|the||||", "wnat|want||||"}));
    EXPECT_EQ(afterWrites, 1);
    EXPECT_TRUE(settings->TakeInOtherWrites());
    EXPECT_EQ(settings->ReadString("Options", "AutoSave", ""), "0");
    EXPECT_EQ(settings->ReadString("Default", "Author", ""), "Alma");
    EXPECT_FALSE(settings->Changed());
}
