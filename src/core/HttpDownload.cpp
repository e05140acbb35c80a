/*
 * Fetches an http or https address into a file with libcurl and accepts nothing but status 200.
 * DownloadFile opens the target, turns away reserved host names, then runs the transfer and blocks
 * until it ends. Meanwhile libcurl calls onHeader and onBody, which record the status line,
 * refusals and write errors in a shared Transfer. Afterwards those records are judged before
 * libcurl's own result, and each failure is shown to the user once, through fail.
 */
#include "core/HttpDownload.h"

#include "core/UserMessages.h"
#include "version.h"

#include <QFile>
#include <QString>

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace {

constexpr long kMaxRedirections = 10;
// A server that accepts and then says nothing must not freeze the program for good.
constexpr long kConnectTimeoutSeconds = 30;
constexpr long kStallSeconds = 60;

// Lives on DownloadFile's stack and is reached by the callbacks through a plain pointer, so it
// must last until the transfer has ended.
struct Transfer {
    CURL* curl = nullptr;
    QFile* file = nullptr;
    std::string statusLine; // of the latest response, for the error text
    bool refusedStatus = false;
    bool writeFailed = false;
};

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    std::string line(data, n);
    // A redirected download brings several responses, each with its own status line; the last one
    // seen replaces the earlier ones. The data has no closing zero, hence the explicit length
    // above.
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        t->statusLine = line;
    }
    // Any other count than the one received would make libcurl abort the transfer.
    return n;
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    long code = 0;
    curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &code);
    // Checked before writing, so that the text of an error page never lands in the file.
    if (code != 200) {
        t->refusedStatus = true;
        return 0; // ends the transfer with a write error
    }
    if (t->file->write(data, static_cast<qint64>(n)) != static_cast<qint64>(n)) {
        t->writeFailed = true;
        return 0;
    }
    return n;
}

std::string lowerAscii(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Names under ".invalid" never resolve; answering that here keeps such an address off the network.
bool hostIsReservedInvalid(const std::string& url, std::string& host)
{
    CURLU* u = curl_url();
    char* h = nullptr;
    bool invalid = false;
    // An address that does not parse counts as not reserved, and the transfer itself then reports
    // what is wrong with it.
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK && h) {
        host = h;
        std::string name = lowerAscii(host);
        // A fully qualified name may end with a dot: "Example.INVALID." is compared as
        // "example.invalid". The dot in ".invalid" keeps a name like "notinvalid" from matching.
        while (!name.empty() && name.back() == '.')
            name.pop_back();
        invalid = name == "invalid" || (name.size() > 8 && name.compare(name.size() - 8, 8, ".invalid") == 0);
    }
    curl_free(h);
    curl_url_cleanup(u);
    return invalid;
}

void initLibrary()
{
    // Global setup must run once per process, even when downloads start on several threads.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool fail(const std::string& message)
{
    WarnUser("Download Error!", message);
    return false;
}

} // namespace

bool DownloadFile(const std::string& URL, const std::string& FileName)
{
    initLibrary();

    QFile file(QString::fromStdString(FileName));
    if (file.exists())
        file.remove();
    if (FileName.empty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail("Cannot create the file \"" + FileName + "\".");

    std::string host;
    if (hostIsReservedInvalid(URL, host))
        return fail("Could not resolve host: " + host);

    CURL* curl = curl_easy_init();
    if (!curl)
        return fail("The download could not be started.");

    Transfer t;
    t.curl = curl;
    t.file = &file;
    // Starts out empty, so an empty text after the transfer means libcurl gave no details and its
    // general wording is used.
    char errorText[CURL_ERROR_SIZE] = {};
    const std::string agent = std::string(QUILLARO_PRODUCT_NAME "/") + QUILLARO_VERSION;

    curl_easy_setopt(curl, CURLOPT_URL, URL.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirections are held to the same two protocols, so a server cannot lead the transfer to a
    // file: address.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirections);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // Less than 1 byte per second for 60 seconds ends the transfer; a slow but steady download has
    // no overall time limit.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);

    const CURLcode rc = curl_easy_perform(curl);
    long code = 0;
    // Must be read before the cleanup, which frees the handle.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_cleanup(curl);
    file.close();

    // Comes before the test of rc, because a refusal in onBody also ends as a libcurl write error
    // and would hide the server's answer. The second half catches a status such as 404 without a
    // body, where onBody has nothing to refuse.
    if (t.refusedStatus || (rc == CURLE_OK && code != 200))
        return fail(t.statusLine.empty() ? "HTTP status " + std::to_string(code) : t.statusLine);
    if (t.writeFailed)
        return fail("Cannot write the file \"" + FileName + "\".");
    if (rc != CURLE_OK)
        return fail(errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(rc)));
    if (file.error() != QFileDevice::NoError)
        return fail("Cannot write the file \"" + FileName + "\".");
    return true;
}
