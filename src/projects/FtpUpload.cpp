#include "projects/FtpUpload.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>
#include <sys/stat.h>

namespace {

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

// The transfer library asks about once a second, and more often while bytes move, whether to go on.
int keepGoing(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* flag = static_cast<const std::atomic<bool>*>(cancel);
    return flag && flag->load() ? 1 : 0;
}

TFtpResult result(TFtpOutcome outcome, std::string reason) { return {outcome, std::move(reason)}; }

// What the writer is told of a transfer that did not store the file.
TFtpResult failure(CURLcode rc, long osError, const char* detail, const std::string& host, int waitSeconds)
{
    const std::string seconds = std::to_string(waitSeconds) + (waitSeconds == 1 ? " second." : " seconds.");
    switch (rc) {
    case CURLE_COULDNT_CONNECT:
        if (osError == ECONNREFUSED)
            return result(TFtpOutcome::Refused, "The server " + host + " refused the connection: nothing listens at that port.");
        if (osError == EHOSTUNREACH || osError == ENETUNREACH)
            return result(TFtpOutcome::Unreachable, "The server " + host + " cannot be reached from this computer.");
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        return result(TFtpOutcome::UnknownHost, "No server is known by the name " + host + ".");
    case CURLE_OPERATION_TIMEDOUT:
        return result(TFtpOutcome::NoAnswer, "The server " + host + " gave no answer within " + seconds);
    case CURLE_LOGIN_DENIED:
        return result(TFtpOutcome::LoginRefused, "The server refused the user name or password.");
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_DISK_FULL:
        return result(TFtpOutcome::StoreRefused, "The server did not take the file.");
    case CURLE_ABORTED_BY_CALLBACK:
        return result(TFtpOutcome::Cancelled, "The upload was cancelled.");
    case CURLE_READ_ERROR:
        return result(TFtpOutcome::NotTried, "The archive to send could not be read.");
    default:
        break;
    }
    // The library's own words; its detail names the server and the step, never the log-in.
    return result(TFtpOutcome::Failed, std::string("The upload failed: ") + (*detail ? detail : curl_easy_strerror(rc)));
}

} // namespace

namespace {

// A connection to the server as every request of an upload makes it: the address built part by
// part so that no field can change its scheme, host or path, the waits, the log-in, and the folder
// entered ("*": when it cannot be, the request goes on in the folder the log-in leaves).
struct TFtpRequest {
    Url url{curl_url(), &curl_url_cleanup};
    Easy curl{curl_easy_init(), &curl_easy_cleanup};
    Slist quote{nullptr, &curl_slist_free_all};
    Slist postQuote{nullptr, &curl_slist_free_all};
    char detail[CURL_ERROR_SIZE] = {};

    // False when the server, port or path cannot make an address, or the library fails.
    bool Open(const std::string& host, const std::string& port, const std::string& path, const std::string& directory,
              const std::string& user, const std::string& password, long wait, const std::atomic<bool>* cancel)
    {
        if (!url || !curl || curl_url_set(url.get(), CURLUPART_SCHEME, "ftp", 0) != CURLUE_OK ||
            curl_url_set(url.get(), CURLUPART_HOST, host.c_str(), 0) != CURLUE_OK ||
            curl_url_set(url.get(), CURLUPART_PORT, port.c_str(), 0) != CURLUE_OK ||
            curl_url_set(url.get(), CURLUPART_PATH, ("/" + path).c_str(), CURLU_URLENCODE) != CURLUE_OK)
            return false;
        CURL* c = curl.get();
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
        curl_easy_setopt(c, CURLOPT_CURLU, url.get());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_VERBOSE, 0L);
        // A server that accepts no connection, or one that never answers, is given up after the wait.
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, wait);
        curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, wait);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, wait);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &keepGoing);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
        // Passive mode (no PORT).
        curl_easy_setopt(c, CURLOPT_FTPPORT, nullptr);
        // Files are named relative to the current folder; curl itself changes no folder.
        curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
        if (!user.empty()) {
            curl_easy_setopt(c, CURLOPT_USERNAME, user.c_str());
            curl_easy_setopt(c, CURLOPT_PASSWORD, password.c_str());
        }
        if (oneLine(directory))
            Quote("*CWD " + directory);
        return true;
    }
    // Commands sent after the log-in and the folder, before the transfer.
    void Quote(const std::string& command)
    {
        quote.reset(curl_slist_append(quote.release(), command.c_str()));
        curl_easy_setopt(curl.get(), CURLOPT_PREQUOTE, nullptr);
        curl_easy_setopt(curl.get(), CURLOPT_QUOTE, quote.get());
    }
    // Commands sent once the transfer is whole, on the same connection.
    void AfterTransfer(const std::string& command)
    {
        postQuote.reset(curl_slist_append(postQuote.release(), command.c_str()));
        curl_easy_setopt(curl.get(), CURLOPT_POSTQUOTE, postQuote.get());
    }
};

} // namespace

std::string FtpPartName(const std::string& RemoteName) { return RemoteName + ".part"; }

TFtpResult FtpUploadFile(const std::string& Host, const std::string& Port, const std::string& Directory,
                         const std::string& RemoteName, const std::string& LocalFile, const std::string& User,
                         const std::string& Password, const TFtpWaits& Waits)
{
    long port = 0;
    if (Host.empty() || !validPort(Port, port))
        return result(TFtpOutcome::NotTried, "No valid server and port are given.");
    if (!oneLine(RemoteName))
        return result(TFtpOutcome::NotTried, "The archive's name cannot be sent.");
    File in(std::fopen(LocalFile.c_str(), "rb"), &std::fclose);
    struct stat st {};
    if (!in || ::fstat(fileno(in.get()), &st) != 0 || !S_ISREG(st.st_mode))
        return result(TFtpOutcome::NotTried, "The archive to send could not be read.");

    initLibrary();
    const long wait = std::max(1, Waits.Seconds);
    // The archive goes under a name of its own and takes its name once the server holds it whole:
    // an upload cut short (the network, a cancel, a kill) leaves the archive stored before whole.
    const std::string part = FtpPartName(RemoteName);
    TFtpRequest store;
    if (!store.Open(Host, Port, part, Directory, User, Password, wait, Waits.Cancel))
        return result(TFtpOutcome::NotTried, "No valid server and port are given.");
    CURL* c = store.curl.get();
    // Binary transfer, a fresh store.
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(c, CURLOPT_APPEND, 0L);
    curl_easy_setopt(c, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(0));
    store.AfterTransfer("RNFR " + part);
    store.AfterTransfer("RNTO " + RemoteName);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READDATA, in.get());
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(st.st_size));

    CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_QUOTE_ERROR) {
        // Some servers rename onto no file that exists: the archive stored before goes only once
        // the new one is whole on the server.
        TFtpRequest rename;
        if (rename.Open(Host, Port, std::string(), Directory, User, Password, wait, Waits.Cancel)) {
            rename.Quote("DELE " + RemoteName);
            rename.Quote("RNFR " + part);
            rename.Quote("RNTO " + RemoteName);
            curl_easy_setopt(rename.curl.get(), CURLOPT_NOBODY, 1L);
            if (curl_easy_perform(rename.curl.get()) == CURLE_OK)
                return result(TFtpOutcome::Stored, std::string());
        }
        return result(TFtpOutcome::StoreRefused, "The server holds the archive whole as " + part +
                                                     " but did not give it its name " + RemoteName + ".");
    }
    if (rc == CURLE_OK)
        return result(TFtpOutcome::Stored, std::string());
    long osError = 0;
    curl_easy_getinfo(c, CURLINFO_OS_ERRNO, &osError);
    return failure(rc, osError, store.detail, Host, static_cast<int>(wait));
}
