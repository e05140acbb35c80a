/*
 * Serves canned responses over HTTP or HTTPS on the loopback address, from a thread that the
 * constructor starts and the destructor joins. That thread takes one connection at a time, reads
 * the request up to the end of its headers, notes the path and sends the response set for it, or a
 * 404. The routes and the noted paths are shared with the test's thread and are touched only under
 * the mutex.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace {

// The longest single wait for a socket, and so roughly how late the thread notices that it has to
// stop.
constexpr int kPollMs = 50;
// Connections are answered one after another, so a client that never finishes its headers would
// hold up the rest without this limit.
constexpr auto kRequestTimeout = std::chrono::seconds(5);

// Requests to this server must never go through a proxy the environment names.
void bypassProxies()
{
    // This changes the environment of the whole process, and nothing puts the variables back.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        ::unsetenv(name);
}

// Returns the listening socket, which the caller closes, or -1 with `port` untouched.
int listenOnLoopback(int& port)
{
    bypassProxies();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname then tells which one, so it has to
    // come after bind.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(addr.sin_port);
    return fd;
}

// A self-signed certificate for 127.0.0.1, made for this server only.
SSL_CTX* makeUntrustedContext()
{
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    bool ok = ctx && key && cert;
    if (ok) {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from an hour ago until an hour from now.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                                   -1, -1, 0);
        // The issuer is the subject itself, which makes the certificate self-signed. Signing comes
        // after the fields are set, because the signature covers them.
        X509_set_issuer_name(cert, name);
        ok = X509_sign(cert, key, EVP_sha256()) > 0 && SSL_CTX_use_certificate(ctx, cert) == 1 &&
             SSL_CTX_use_PrivateKey(ctx, key) == 1;
    }
    // The context holds its own references to the certificate and the key, so these are released
    // on success too. The free functions accept null, which covers a failed creation.
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!ok) {
        SSL_CTX_free(ctx);
        return nullptr;
    }
    return ctx;
}

} // namespace

LocalHttpServer::LocalHttpServer(bool tls) : tls_(tls)
{
    listenFd_ = listenOnLoopback(port_);
    if (listenFd_ < 0) {
        ADD_FAILURE() << "cannot listen on 127.0.0.1";
        return;
    }
    if (tls_ && !(ssl_ = makeUntrustedContext()))
        ADD_FAILURE() << "cannot make a certificate";
    // The thread starts last, since it uses the socket and the TLS context set above. When
    // listening failed it is not started at all.
    thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    // The order matters: the thread still uses the socket and the context until it has been
    // joined, so both are released after that.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (listenFd_ >= 0)
        ::close(listenFd_);
    SSL_CTX_free(ssl_);
}

// Can be called while the server runs; a second response for the same path replaces the first.
void LocalHttpServer::route(const std::string& path, Response r)
{
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(r);
}

// The path is appended as it is, so it has to begin with "/".
std::string LocalHttpServer::url(const std::string& path) const
{
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LocalHttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

// Binds a free port and closes it again, so that a connection to it is refused as long as no other
// program takes it. Gives 0 when no socket could be opened.
int LocalHttpServer::refusedPort()
{
    int port = 0;
    const int fd = listenOnLoopback(port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

void LocalHttpServer::serve()
{
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        // A timeout leads back to the test of `stop_`; blocking in accept would leave the
        // destructor waiting for a client.
        if (::poll(&p, 1, kPollMs) <= 0)
            continue;
        const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        answer(client);
        ::close(client);
    }
}

// Answers one request and leaves the socket open, as serve() closes it.
void LocalHttpServer::answer(int client)
{
    SSL* ssl = nullptr;
    if (tls_) {
        ssl = SSL_new(ssl_);
        SSL_set_fd(ssl, client);
        if (SSL_accept(ssl) != 1) { // a client that does not trust us hangs up here
            SSL_free(ssl);
            return;
        }
    }
    const auto receive = [&](char* buf, int n) {
        return ssl ? SSL_read(ssl, buf, n) : static_cast<int>(::recv(client, buf, static_cast<size_t>(n), 0));
    };
    const auto sendAll = [&](const std::string& s) {
        std::size_t done = 0;
        while (done < s.size()) {
            // One call may send only a part, so the loop goes on from `done`. MSG_NOSIGNAL turns a
            // client that has hung up into an error instead of a SIGPIPE that would end the
            // process.
            const int n = ssl ? SSL_write(ssl, s.data() + done, static_cast<int>(s.size() - done))
                              : static_cast<int>(::send(client, s.data() + done, s.size() - done, MSG_NOSIGNAL));
            if (n <= 0)
                return;
            done += static_cast<std::size_t>(n);
        }
    };

    std::string request;
    const auto deadline = std::chrono::steady_clock::now() + kRequestTimeout;
    while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline && !stop_) {
        pollfd p{client, POLLIN, 0};
        // TLS may already hold decrypted bytes that no longer show on the socket, so polling is
        // skipped while some are pending.
        if (!(ssl && SSL_pending(ssl) > 0) && ::poll(&p, 1, kPollMs) <= 0)
            continue;
        char buf[4096];
        const int n = receive(buf, sizeof buf);
        if (n <= 0)
            break;
        request.append(buf, static_cast<std::size_t>(n));
    }
    // In "GET /a HTTP/1.1" the blanks are at 3 and 6, so the path is the two characters from 4 on.
    // A request without two blanks is neither noted nor answered.
    const std::size_t sp1 = request.find(' ');
    const std::size_t sp2 = sp1 == std::string::npos ? sp1 : request.find(' ', sp1 + 1);
    if (sp2 != std::string::npos) {
        const std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);
        Response r{404, "Not Found", "<html>no such page</html>", {}};
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(path);
            // The path is matched whole, including any query string. The response is copied, so
            // the lock is not held while sending.
            if (const auto it = routes_.find(path); it != routes_.end())
                r = it->second;
        }
        std::string head = "HTTP/1.1 " + std::to_string(r.status) + " " + r.reason + "\r\n" +
                           "Content-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n";
        if (!r.location.empty())
            head += "Location: " + r.location + "\r\n";
        sendAll(head + "\r\n" + r.body);
    }
    if (ssl) {
        // Tells the client that the TLS stream ends here on purpose, before the socket is closed.
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
}
