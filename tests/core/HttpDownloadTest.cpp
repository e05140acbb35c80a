/*
 * Checks what DownloadFile leaves in its target and what it tells the user, mostly against a small
 * web server run by the test itself. The tests set up routes, run the download and then look at
 * the result, the file, the warning's text and the list of requests the server received. Warnings
 * go to a ScriptedAnswerer, so an answer has to be queued before the download that raises the
 * warning.
 */
#include "core/HttpDownload.h"

#include "harness/LocalHttpServer.h"
#include "harness/QtPrint.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

std::string target() { return testenv::path(QStringLiteral("file.bin")).toStdString(); }

QByteArray contents(const std::string& file) { return testenv::readFile(QString::fromStdString(file)); }

// Sets up the download folder with a stale file that every download must replace.
std::string staleTarget()
{
    return testenv::writeFile(QStringLiteral("download/file.bin"), "stale contents that are longer").toStdString();
}

} // namespace

TEST(DownloadFile, WholeBodyReplacesTheFileAndRedirectionsAreFollowed)
{
    // Steps of 7 run through all 256 byte values before repeating, zeros and line ends included,
    // so a body handled as text or cut short would not compare equal.
    std::string body(200000, '\0');
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>(i * 7 + 3);
    LocalHttpServer server;
    server.route("/big.bin", body);
    server.route("/short.txt", "new");
    server.route("/moved", LocalHttpServer::Response{302, "Found", "", server.url("/short.txt")});
    ScriptedAnswerer answers; // any warning would fail the test

    const std::string file = staleTarget();
    EXPECT_TRUE(DownloadFile(server.url("/big.bin"), file));
    EXPECT_EQ(contents(file), QByteArray::fromStdString(body));

    // The same target is used again: the 200000 bytes of the first download must be gone, not just
    // overwritten in their first three.
    EXPECT_TRUE(DownloadFile(server.url("/moved"), file));
    EXPECT_EQ(contents(file), QByteArray("new"));
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/big.bin", "/moved", "/short.txt"}));
}

TEST(DownloadFile, FailuresWarnAndLeaveNoOldContents)
{
    LocalHttpServer server;
    server.route("/gone", LocalHttpServer::Response{500, "Internal Server Error", "oops", {}});
    server.route("/empty", LocalHttpServer::Response{204, "No Content", "", {}});
    server.route("/loop", LocalHttpServer::Response{302, "Found", "", server.url("/loop")});
    server.route("/to-file", LocalHttpServer::Response{302, "Found", "", "file:///etc/hostname"});
    const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::refusedPort()) + "/x";

    struct Case {
        const char* name;
        std::string url;
        // Only a fragment is compared, ignoring case, so the wording around it may change.
        QString expectedInText;
    };
    // A 204 lies in HTTP's success range and still has to fail here. A file: address is refused
    // both when given directly and when a server redirects to it, so no local file is ever copied
    // in the guise of a download.
    const Case cases[] = {
        {"missing page", server.url("/nothing-here"), QStringLiteral("404 Not Found")},
        {"server error", server.url("/gone"), QStringLiteral("500 Internal Server Error")},
        {"no content is not a success", server.url("/empty"), QStringLiteral("204")},
        {"connection refused", refused, QStringLiteral("127.0.0.1")},
        {"endless redirection", server.url("/loop"), QStringLiteral("redirect")},
        {"redirection to a local file", server.url("/to-file"), QStringLiteral("file")},
        {"not a web address", "file:///etc/hostname", QStringLiteral("file")},
        {"reserved name never looked up", "https://quillaro.invalid/updates/Quillaro.halvornUDF",
         QStringLiteral("Could not resolve host: quillaro.invalid")},
    };
    // The stale file and the answerer are made anew for each row, so the single warning counted
    // below belongs to that row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAnswerer answers;
        answers.then(1);
        const std::string file = staleTarget();
        EXPECT_FALSE(DownloadFile(c.url, file));
        ASSERT_EQ(answers.asked().size(), 1u);
        EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Download Error!"));
        EXPECT_TRUE(answers.asked()[0].text.contains(c.expectedInText, Qt::CaseInsensitive))
            << answers.asked()[0].text.toStdString();
        // After a failure the target exists but is empty, even where no transfer began. A caller
        // must go by the returned value, not by whether the file is there.
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(file)));
        EXPECT_EQ(contents(file), QByteArray());
    }
}

TEST(DownloadFile, UntrustedCertificateIsRefused)
{
    LocalHttpServer server(/*tls=*/true);
    server.route("/Quillaro.halvornUDF", "[Header]\nVersion=9.9.9.9\n");
    ScriptedAnswerer answers;
    answers.then(1);
    const std::string file = target();
    EXPECT_FALSE(DownloadFile(server.url("/Quillaro.halvornUDF"), file));
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Download Error!"));
    EXPECT_TRUE(answers.asked()[0].text.contains(QStringLiteral("certificate"), Qt::CaseInsensitive))
        << answers.asked()[0].text.toStdString();
    EXPECT_EQ(contents(file), QByteArray());
    // The connection is given up during the TLS handshake, before any path is sent, so the server
    // has no request to record.
    EXPECT_TRUE(server.requests().empty());
}

TEST(DownloadFile, FileThatCannotBeCreatedWarnsWithoutFetching)
{
    LocalHttpServer server;
    server.route("/a.txt", "abc");
    // A plain file stands where the path needs a folder. The route itself works, so a download
    // that fetched first and opened the file afterwards would show up in the server's requests.
    testenv::writeFile(QStringLiteral("blocker"), "a file where a folder should be");
    ScriptedAnswerer answers;
    answers.then(1);
    EXPECT_FALSE(DownloadFile(server.url("/a.txt"), testenv::path(QStringLiteral("blocker/a.txt")).toStdString()));
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Download Error!"));
    EXPECT_TRUE(server.requests().empty());
}
