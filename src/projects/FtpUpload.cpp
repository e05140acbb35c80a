#include "projects/FtpUpload.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <sys/stat.h>

namespace {

// Each network wait is bounded.
constexpr long kWaitSeconds = 300;

void initLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool validPort(const std::string& port, long& value)
{
    if (port.empty() || port.size() > 5)
        return false;
    value = 0;
    for (char c : port) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

// A command line must stay one command: text that would end it early is not sent.
bool oneLine(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos && !text.empty(); }

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Url = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;
using Slist = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;
using File = std::unique_ptr<FILE, decltype(&std::fclose)>;

} // namespace

bool FtpUploadFile(const std::string& Host, const std::string& Port, const std::string& Directory,
                   const std::string& RemoteName, const std::string& LocalFile, const std::string& User,
                   const std::string& Password)
{
    long port = 0;
    if (Host.empty() || !validPort(Port, port) || !oneLine(RemoteName))
        return false;
    File in(std::fopen(LocalFile.c_str(), "rb"), &std::fclose);
    struct stat st {};
    if (!in || ::fstat(fileno(in.get()), &st) != 0 || !S_ISREG(st.st_mode))
        return false;

    initLibrary();
    // The address is built part by part so that no field can change its scheme, host or path.
    Url url(curl_url(), &curl_url_cleanup);
    if (!url || curl_url_set(url.get(), CURLUPART_SCHEME, "ftp", 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_HOST, Host.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_PORT, Port.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_PATH, ("/" + RemoteName).c_str(), CURLU_URLENCODE) != CURLUE_OK)
        return false;

    Easy curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return false;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_CURLU, url.get());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kWaitSeconds);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, kWaitSeconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kWaitSeconds);
    // Passive mode (no PORT), binary transfer, a fresh store.
    curl_easy_setopt(c, CURLOPT_FTPPORT, nullptr);
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(c, CURLOPT_APPEND, 0L);
    curl_easy_setopt(c, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(0));
    // The store names the file relative to the current folder; curl itself changes no folder.
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    if (!User.empty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, User.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, Password.c_str());
    }
    // "*" lets the transfer go on when the folder cannot be entered.
    Slist quote(nullptr, &curl_slist_free_all);
    if (oneLine(Directory)) {
        const std::string cwd = "*CWD " + Directory;
        quote.reset(curl_slist_append(nullptr, cwd.c_str()));
        curl_easy_setopt(c, CURLOPT_PREQUOTE, nullptr);
        curl_easy_setopt(c, CURLOPT_QUOTE, quote.get());
    }
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READDATA, in.get());
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(st.st_size));

    const CURLcode rc = curl_easy_perform(c);
    return rc == CURLE_OK;
}
