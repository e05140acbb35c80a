#pragma once
// A small HTTP (or HTTPS) server on 127.0.0.1 for download tests: canned answers by path, served
// from its own thread; it stops when destroyed.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

class LocalHttpServer {
public:
    struct Response {
        int status = 200;
        std::string reason = "OK";
        std::string body;
        std::string location; // a Location header when not empty
    };

    // With tls the server presents a freshly made self-signed certificate nobody trusts.
    explicit LocalHttpServer(bool tls = false);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Paths without a route answer 404 Not Found.
    void route(const std::string& path, Response r);
    void route(const std::string& path, const std::string& body) { route(path, Response{200, "OK", body, {}}); }
    // "http://127.0.0.1:<port>" (or https) followed by path.
    std::string url(const std::string& path) const;
    // The paths asked for so far.
    std::vector<std::string> requests() const;

    // A port on 127.0.0.1 where nothing listens.
    static int refusedPort();

private:
    void serve();
    void answer(int client);

    int listenFd_ = -1;
    int port_ = 0;
    bool tls_ = false;
    SSL_CTX* ssl_ = nullptr;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Response> routes_;
    std::vector<std::string> requests_;
    std::thread thread_;
};
