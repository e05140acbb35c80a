/*
 * Checks the update check from its small helpers up to the complete start-up run. The first tests
 * call the version comparison, the description reader and the address helpers directly. The
 * StartupCheck tests run the whole check against a local HTTP server: dialog answers are scripted
 * beforehand, and the outcome is read afterwards from the status panels, the opened addresses and
 * the server's request log. The fixture is rebuilt for each test, but its state carries over
 * between the cases within one test.
 */
#include "window/UpdateCheck.h"

#include "harness/LocalHttpServer.h"
#include "harness/OpenedUrls.h"
#include "harness/QtPrint.h"
#include "core/FileRoutines.h"
#include "core/VersionInfo.h"
#include "core/uBigIni.h"
#include "window/uNotify.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <gtest/gtest.h>

#include <optional>

namespace {

std::string fixtureText(const char* name)
{
    // EXPECT_TRUE is used because ASSERT_TRUE cannot return from a function with a result. A file
    // that fails to open is reported by name and yields an empty string.
    QFile f(testenv::fixture(QStringLiteral("update/") + QLatin1String(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll().toStdString();
}

// Update descriptions left behind in the temporary folder.
QStringList leftoverDescriptions()
{
    // Counts every match in the folder, so files from an earlier run would show up too.
    return QDir(QString::fromStdString(GetTempFolder())).entryList({QStringLiteral("*.halvornUDF")}, QDir::Files);
}

} // namespace

TEST(UpdateCheck, VersionComparison)
{
    struct Case {
        const char* local;
        const char* remote;
        // No value means that one of the two versions could not be read, which is different from
        // false, "not newer".
        std::optional<bool> newer;
    };
    const Case cases[] = {
        {"1.0.0.1106", "1.0.0.1106", false},
        {"1.0.0.1106", "1.0.0.1107", true},
        {"1.0.0.1106", "1.0.1.0", true},   // release counts before build
        {"1.0.0.1106", "1.0.0.1105", false},
        {"1.0.0.1106", "2.0.0.0", true},   // a new major version is newer
        {"1.0.1.5", "1.0.0.1107", false},  // a higher build of an older release is not
        {"2.0.0.0", "1.9.9.9", false},
        {"1.0.0.9", "1.0.0.10", true},     // numbers, not texts
        {"1.0", "1.0.0.1", true},          // missing parts count as 0
        {"1.0.0.0", "1", false},
        {"1.0.0.1106", " 1.0.0.1107 ", true},
        {"1.0.0.1106", "1.0.0.x", std::nullopt},
        {"1.0.0.1106", "1.0.beta.0", std::nullopt},
        {"1.0.0.1106", "1.0..1", std::nullopt},
        {"1.0.0.1106", "1.0.0.", std::nullopt},
        {"1.0.0.1106", "", std::nullopt},
        {"1.0.0.1106", "1.0.0.0.1", std::nullopt},
        {"1.0.0.1106", "1.0.0.-1", std::nullopt},
        {"1.0.0.1106", "1.0.0.99999999999", std::nullopt},
        {"x", "1.0.0.0", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.local) + " vs " + c.remote);
        // Comparing optionals keeps false and "no value" apart, so a malformed version reported as
        // merely not newer fails here.
        EXPECT_EQ(IsNewerVersion(c.local, c.remote), c.newer);
    }
}

TEST(UpdateCheck, DescriptionReadFromDocument)
{
    const TBigIniFile full(testenv::fixture(QStringLiteral("update/Quillaro.halvornUDF")).toStdString());
    // The second argument replaces AppURL only when the document has none.
    const TUpdateDescription d = ReadUpdateDescription(full, "https://maker.invalid/");
    EXPECT_EQ(d.Version, "1.0.1.0");
    EXPECT_EQ(d.AppURL, "https://quillaro.invalid/download/");
    EXPECT_EQ(d.URL, "https://quillaro.invalid/download/quillaro-1.0.1.0.deb");
    EXPECT_EQ(d.ReleaseNotes, (TStrings{"New: chapter styles can be copied between works.",
                                        "Fixed: the word count of a chapter with comments.",
                                        "Faster opening of large works."}));

    const TBigIniFile empty(testenv::path(QStringLiteral("no-such-file.halvornUDF")).toStdString());
    const TUpdateDescription none = ReadUpdateDescription(empty, "https://maker.invalid/");
    // The default is a well-formed version, so Version alone cannot reveal that the document was
    // absent.
    EXPECT_EQ(none.Version, "1.0.0.0");
    EXPECT_EQ(none.AppURL, "https://maker.invalid/");
    EXPECT_EQ(none.URL, "");
    EXPECT_TRUE(none.ReleaseNotes.empty());
}

TEST(UpdateCheck, AddressComesFromTheSettings)
{
    const std::string file = testenv::writeFile(QStringLiteral("settings.ini"),
                                                "[Options]\nInformOnUpdate=1\n").toStdString();
    {
        TBigIniFile settings(file);
        EXPECT_EQ(ReadUpdateAddress(settings), kDefaultUpdateAddress);
        settings.WriteString("Options", "UpdateAddress", "  https://mirror.invalid/q/  ");
        EXPECT_EQ(ReadUpdateAddress(settings), "https://mirror.invalid/q/");
        // An empty entry is not a missing one: a missing entry gives the default address, an empty
        // one stays empty.
        settings.WriteString("Options", "UpdateAddress", "");
        EXPECT_EQ(ReadUpdateAddress(settings), ""); // checks switched off
    }
}

TEST(UpdateCheck, OnlyWebAddressesCount)
{
    EXPECT_TRUE(IsWebAddress("https://quillaro.invalid/download/"));
    EXPECT_TRUE(IsWebAddress("HTTP://127.0.0.1:8080/x"));
    EXPECT_FALSE(IsWebAddress(""));
    EXPECT_FALSE(IsWebAddress("file:///home/user/run.desktop"));
    EXPECT_FALSE(IsWebAddress("javascript:alert(1)"));
    EXPECT_FALSE(IsWebAddress("quillaro.invalid/download"));
    // A web scheme alone is not enough; something must follow it.
    EXPECT_FALSE(IsWebAddress("https://"));
}

class StartupCheck : public ::testing::Test {
protected:
    StartupCheck() : status(bar)
    {
        status.settings().NotifierType = 2; // status bar only
        // The folder selects the scenario while the file name stays the same, since the check
        // appends it to the folder. A folder without a route serves as the missing description.
        server.route("/updates/Quillaro.halvornUDF", fixtureText("Quillaro.halvornUDF"));
        server.route("/plain/Quillaro.halvornUDF", fixtureText("NoAppURL.halvornUDF"));
        server.route("/local-file/Quillaro.halvornUDF",
                     "[Header]\nVersion=1.0.1.0\nAppURL=file:///home/user/install.desktop\n");
        server.route("/same/Quillaro.halvornUDF", "[Header]\nVersion=1.0.0.1106\nAppURL=https://q.invalid/\n");
        server.route("/bad/Quillaro.halvornUDF", "[Header]\nVersion=1.0.one.0\nAppURL=https://q.invalid/\n");
    }

    // The tests read panels and requests right after this returns, so the check has to finish
    // within the call. The default local version equals the one under /same/ and is older than the
    // one under /updates/.
    void check(const std::string& folder, bool inform, const std::string& local = "1.0.0.1106")
    {
        CheckForUpdateAgainst(local, "Quillaro", {server.url(folder), inform}, status);
    }
    QString panel5() const { return status.panelText(TMainStatus::PanelUpdate); }
    QString message() const { return status.panelText(TMainStatus::PanelMessage); }

    // Must stay declared before status, which is constructed from it; members are initialised in
    // declaration order.
    QStatusBar bar;
    TMainStatus status;
    LocalHttpServer server;
    OpenedUrls opened;
};

TEST_F(StartupCheck, SameVersionShowsTheLocalVersion)
{
    ScriptedAnswerer answers;
    check("/same/", true);
    EXPECT_EQ(panel5(), QStringLiteral("Local Version: 1.0.0.1106"));
    EXPECT_TRUE(opened.urls.isEmpty());
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/same/Quillaro.halvornUDF"}));
    EXPECT_TRUE(leftoverDescriptions().isEmpty());
}

TEST_F(StartupCheck, NewerVersionWithoutAskingWhenInformIsOff)
{
    ScriptedAnswerer answers;
    check("/updates", false); // the missing "/" is added
    EXPECT_EQ(panel5(), QStringLiteral("New Version: 1.0.1.0"));
    EXPECT_TRUE(answers.asked().empty());
    EXPECT_TRUE(opened.urls.isEmpty());
    // Without the added slash the request would have been /updatesQuillaro.halvornUDF.
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/updates/Quillaro.halvornUDF"}));
}

TEST_F(StartupCheck, NewerVersionOffersTheDownloadPage)
{
    struct Case {
        const char* name;
        const char* folder;
        int answer;
        QStringList opened;
        // Serves only as a flag: any text means the malformed message is expected, empty means it
        // must not appear.
        QString message;
    };
    // A bad page address does not suppress the question or the new version in the panel. It
    // matters once the answer is yes (6), when the message appears and nothing is opened.
    const Case cases[] = {
        {"yes opens the page", "/updates/", 6, {QStringLiteral("https://quillaro.invalid/download/")}, {}},
        {"no opens nothing", "/updates/", 7, {}, {}},
        {"closed opens nothing", "/updates/", 2, {}, {}},
        {"page missing", "/plain/", 6, {}, QStringLiteral("Malformed update file!")},
        {"not a web page", "/local-file/", 6, {}, QStringLiteral("Malformed update file!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all cases, so the page opened by the first would otherwise
        // still be listed in the second.
        opened.urls.clear();
        status.setPanelText(TMainStatus::PanelMessage, QString());
        ScriptedAnswerer answers;
        answers.then(c.answer);
        check(c.folder, true);
        // Asserted, because the next check reads element 0.
        ASSERT_EQ(answers.asked().size(), 1u);
        EXPECT_EQ(answers.asked()[0].text,
                  QStringLiteral("There is a new version available!\nWould you like to visit page to download?"));
        EXPECT_EQ(panel5(), QStringLiteral("New Version: 1.0.1.0"));
        EXPECT_EQ(opened.encoded(), c.opened);
        EXPECT_EQ(message().contains(QStringLiteral("Malformed update file!")), !c.message.isEmpty()) << message().toStdString();
    }
}

TEST_F(StartupCheck, FailuresLeaveTheStatusAsItWas)
{
    const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::refusedPort()) + "/";
    {
        SCOPED_TRACE("unreachable");
        ScriptedAnswerer answers;
        answers.then(1);
        CheckForUpdateAgainst("1.0.0.1106", "Quillaro", {refused, true}, status);
        ASSERT_EQ(answers.asked().size(), 1u);
        EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Download Error!"));
        EXPECT_EQ(panel5(), QStringLiteral("Update"));
    }
    {
        SCOPED_TRACE("missing description is no version 1.0.0.0");
        ScriptedAnswerer answers;
        answers.then(1);
        check("/nowhere/", true, "0.9.0.0");
        ASSERT_EQ(answers.asked().size(), 1u);
        EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Download Error!"));
        EXPECT_EQ(panel5(), QStringLiteral("Update"));
    }
    {
        SCOPED_TRACE("malformed version");
        ScriptedAnswerer answers;
        // 1.0.one.0 gives no comparison result, so neither the local nor a new version is written
        // to the panel.
        check("/bad/", true);
        EXPECT_EQ(panel5(), QStringLiteral("Update"));
    }
    {
        SCOPED_TRACE("checks switched off");
        ScriptedAnswerer answers;
        // The blocks above share this server, so the count is compared with its value here and not
        // with zero.
        const std::size_t before = server.requests().size();
        CheckForUpdateAgainst("1.0.0.1106", "Quillaro", {"", true}, status);
        EXPECT_EQ(server.requests().size(), before);
        EXPECT_EQ(panel5(), QStringLiteral("Update"));
    }
    EXPECT_TRUE(opened.urls.isEmpty());
    EXPECT_TRUE(leftoverDescriptions().isEmpty());
}

TEST_F(StartupCheck, ProgramOwnVersionIsCompared)
{
    ScriptedAnswerer answers;
    server.route("/own/Quillaro.halvornUDF", "[Header]\nVersion=0.0.0.1\n");
    CheckForUpdate("Quillaro", {server.url("/own/"), true}, status);
    const std::string own = TVersionInfo(ProgramFileName()).FileVersionString();
    ASSERT_NE(own, "0.0.0.0");
    EXPECT_EQ(panel5(), QString::fromStdString("Local Version: " + own));
}
