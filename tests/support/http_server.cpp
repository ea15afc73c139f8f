/*
 * Accepts loopback connections on one thread and answers each on a thread of its own, from a table
 * of answers keyed by path. A connection reads one request head, counts its path, copies the
 * answer under the mutex, sends it with the lock released and closes. The stop pipe ends it all:
 * the byte the destructor writes is never read, so the pipe stays readable for every thread that
 * polls it.
 */
#include "support/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace lr::test {
namespace {

sockaddr_in loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// The caller owns the returned descriptor and closes it; the port comes back through the pointer.
int boundSocket(int* port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("test server: no socket");
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a = loopback(0);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        throw std::runtime_error("test server: cannot bind");
    // Binding to port 0 lets the system pick a free port, so the number has to be asked for
    // afterwards.
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    *port = ntohs(a.sin_port);
    return fd;
}

// A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that hung up
// into a false result instead of a SIGPIPE that would end the test process.
bool sendAll(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        ssize_t sent = ::send(fd, data, n, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        n -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool sendAll(int fd, const std::string& s) { return sendAll(fd, s.data(), s.size()); }

// The length is announced as given and not compared with what is sent, which the truncated answer
// relies on. A redirect reads "302 Error", since only codes below 300 get OK.
std::string header(int status, const std::string& type, std::size_t length,
                   const std::string& location = {}) {
    return "HTTP/1.1 " + std::to_string(status) + (status < 300 ? " OK" : " Error") +
           "\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(length) +
           (location.empty() ? "" : "\r\nLocation: " + location) + "\r\nConnection: close\r\n\r\n";
}

} // namespace

HttpServer::HttpServer() {
    listenFd_ = boundSocket(&port_);
    if (::listen(listenFd_, 64) != 0) throw std::runtime_error("test server: cannot listen");
    // The pipe must exist before the acceptor starts, as its first poll already watches it.
    if (::pipe2(stopPipe_, O_CLOEXEC) != 0) throw std::runtime_error("test server: no pipe");
    acceptor_ = std::thread([this] { acceptLoop(); });
}

HttpServer::~HttpServer() {
    char c = 1;
    [[maybe_unused]] ssize_t w = ::write(stopPipe_[1], &c, 1);
    // The acceptor is joined first, so no connection can be added once the list is taken.
    acceptor_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        // The threads are moved out and joined with the mutex free: handle() takes it too, and
        // joining under the lock could deadlock.
        connections.swap(connections_);
    }
    for (std::thread& t : connections)
        t.join();
    ::close(listenFd_);
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
}

std::string HttpServer::refusingBase() {
    int port = 0;
    int fd = boundSocket(&port); // bound but never listening: connections are refused
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(port);
}

// A second call for the same path replaces the answer; a request already being answered keeps its
// own copy.
void HttpServer::serve(const std::string& path, HttpAnswer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
}

std::string HttpServer::base() const { return "http://127.0.0.1:" + std::to_string(port_); }

int HttpServer::requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

int HttpServer::requests() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& [path, count] : counts_)
        n += count;
    return n;
}

// A negative time waits without limit; running out of time gives false.
bool HttpServer::waitStop(int ms) {
    pollfd p{stopPipe_[0], POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

void HttpServer::acceptLoop() {
    for (;;) {
        pollfd p[2] = {{listenFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) continue;
        // Stop is looked at before new connections, so one that is waiting cannot delay the
        // shutdown.
        if (p[1].revents) return;
        if (!(p[0].revents & POLLIN)) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        // The thread owns fd and closes it on whichever way handle() returns. Finished threads
        // stay in the list until the destructor joins them.
        connections_.emplace_back([this, fd] {
            handle(fd);
            ::close(fd);
        });
    }
}

void HttpServer::handle(int fd) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd p[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        // Five seconds without data, or a stop, drops the connection with no answer and no count.
        if (::poll(p, 2, 5000) <= 0 || p[1].revents) return;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        request.append(buf, static_cast<std::size_t>(n));
    }
    // "GET /path HTTP/1.1"
    const std::size_t start = request.find(' ') + 1;
    // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, so two characters, "/a", are
    // taken. A query string stays part of the path.
    const std::string path = request.substr(start, request.find(' ', start) - start);
    HttpAnswer answer = HttpAnswer::text("not found", 404);
    {
        std::lock_guard lock(mutex_);
        // Counted before any delay and for unknown paths as well, so a request the client gave up
        // on still shows.
        ++counts_[path];
        if (auto it = answers_.find(path); it != answers_.end()) answer = it->second;
    }
    if (answer.delayMs > 0 && waitStop(answer.delayMs)) return;
    switch (answer.kind) {
    case HttpAnswer::Kind::Body:
        sendAll(fd,
                header(answer.status, answer.contentType, answer.body.size(), answer.location) + answer.body);
        break;
    case HttpAnswer::Kind::Silent:
        // Holds the connection open without a byte until the server stops, so the client has to
        // time out by itself.
        waitStop(-1);
        break;
    case HttpAnswer::Kind::Endless: {
        const std::string head =
            answer.announceLength
                ? header(200, answer.contentType, answer.claimedBytes)
                : "HTTP/1.1 200 OK\r\nContent-Type: " + answer.contentType + "\r\nConnection: close\r\n\r\n";
        if (!sendAll(fd, head)) return;
        const std::string chunk(64 * 1024, 'x');
        // The last chunk is trimmed to the exact total: 100000 bytes go out as 65536 and then
        // 34464.
        for (std::size_t sent = 0; sent < answer.claimedBytes; sent += chunk.size())
            if (!sendAll(fd, chunk.data(), std::min(chunk.size(), answer.claimedBytes - sent))) return;
        break;
    }
    case HttpAnswer::Kind::Truncated:
        // Announces claimedBytes but sends only the body; the close that follows cuts it short for
        // the client.
        sendAll(fd, header(200, answer.contentType, answer.claimedBytes) + answer.body);
        break;
    }
}

} // namespace lr::test
