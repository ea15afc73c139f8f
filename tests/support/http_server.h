#pragma once
// A small HTTP server on 127.0.0.1 for tests: answers GETs from a table of paths, and can also
// misbehave the ways real servers do (never answer, send far too much, cut a body short).
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lr::test {

struct HttpAnswer {
    enum class Kind { Body, Silent, Endless, Truncated };
    Kind kind = Kind::Body;
    int status = 200;
    std::string body; // Body, and the part of a Truncated body that is sent
    std::string contentType = "text/plain";
    std::string location;         // sent as a Location header when set (a redirect)
    std::size_t claimedBytes = 0; // Endless: bytes sent; Truncated: the length announced
    bool announceLength = true;   // Endless: send a Content-Length (else the body ends at close)
    int delayMs = 0;              // before answering

    static HttpAnswer text(std::string body, int status = 200) {
        HttpAnswer a;
        a.status = status;
        a.body = std::move(body);
        return a;
    }
    static HttpAnswer file(std::string bytes, std::string type) {
        HttpAnswer a = text(std::move(bytes));
        a.contentType = std::move(type);
        return a;
    }
    static HttpAnswer redirect(std::string to) {
        HttpAnswer a = text("", 302);
        a.location = std::move(to);
        return a;
    }
    static HttpAnswer silent() {
        HttpAnswer a;
        a.kind = Kind::Silent;
        return a;
    }
    static HttpAnswer endless(std::size_t bytes, bool announce) {
        HttpAnswer a;
        a.kind = Kind::Endless;
        a.claimedBytes = bytes;
        a.announceLength = announce;
        return a;
    }
    static HttpAnswer truncated(std::string part, std::size_t claimed, std::string type) {
        HttpAnswer a = file(std::move(part), std::move(type));
        a.kind = Kind::Truncated;
        a.claimedBytes = claimed;
        return a;
    }
};

class HttpServer {
  public:
    HttpServer();  // listening on a free port of 127.0.0.1
    ~HttpServer(); // stops and joins every connection
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    void serve(const std::string& path, HttpAnswer answer);
    // "http://127.0.0.1:PORT" (no trailing slash).
    std::string base() const;
    std::string url(const std::string& path) const { return base() + path; }
    int requests(const std::string& path) const;
    int requests() const;

    // A base on 127.0.0.1 where nothing listens, so connections are refused.
    static std::string refusingBase();

  private:
    void acceptLoop();
    void handle(int fd);
    bool waitStop(int ms); // true when the server is stopping

    int listenFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, HttpAnswer> answers_;
    std::map<std::string, int> counts_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

} // namespace lr::test
