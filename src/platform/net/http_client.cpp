/*
 * Runs HTTP GETs on one worker thread that drives a libcurl multi handle. start queues a transfer
 * and wakes the worker; run wraps it in an Active, which curl's callbacks reach by pointer, and
 * stores the response before finished raises `done`. mutex_ guards incoming_, inFlight_ and
 * stopping_, while limits_, started_ and the opening of curl are used without it, so start and
 * setLimits belong on one thread. The destructor joins the worker before it cleans up curl.
 */
#include "platform/net/http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <map>
#include <optional>

#include "platform/net/curl_library.h"
#include "platform/net/http_outcome.h"

namespace lr {
namespace {

// The worker's state for one transfer. The easy handle keeps pointers to it and to `error`, so it
// must stay at one address and outlive the handle.
struct Active {
    std::shared_ptr<HttpTransfer> transfer;
    std::string body;
    bool overLimit = false;
    std::string refused; // an address the transfer was not let connect to
    char error[CURL_ERROR_SIZE] = {};
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* a = static_cast<Active*>(user);
    const std::size_t n = size * count;
    // Checked before appending, so the body never grows past the limit, even when the server
    // announces no length. With a limit of 100 and 90 bytes held, 10 more are kept and 11 are
    // refused.
    if (a->body.size() + n > a->transfer->limits.maxBodyBytes) {
        a->overLimit = true;
        return 0; // curl ends the transfer with a write error
    }
    a->body.append(data, n);
    return n;
}

// Link-local addresses (169.254.0.0/16, fe80::/10, and the first as an IPv4-mapped IPv6 address)
// are where cloud machines answer questions about themselves and their credentials: a level's
// address, or a redirect from one, never reaches them.
std::optional<std::string> linkLocal(const sockaddr* address) {
    char shown[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(address);
        // The address is in network byte order, so b[0] is the first number of the dotted form on
        // every machine.
        const auto* b = reinterpret_cast<const unsigned char*>(&in->sin_addr);
        if (b[0] != 169 || b[1] != 254) return std::nullopt;
        ::inet_ntop(AF_INET, &in->sin_addr, shown, sizeof shown);
        return shown;
    }
    if (address->sa_family == AF_INET6) {
        const auto* in = reinterpret_cast<const sockaddr_in6*>(address);
        const unsigned char* b = in->sin6_addr.s6_addr;
        // The ten fixed bits are all of b[0] and the top two of b[1]: fe80 to febf match, fec0
        // does not. A mapped address carries its IPv4 part in bytes 12 to 15.
        const bool local6 = b[0] == 0xFE && (b[1] & 0xC0) == 0x80;
        const bool mapped = IN6_IS_ADDR_V4MAPPED(&in->sin6_addr) && b[12] == 169 && b[13] == 254;
        if (!local6 && !mapped) return std::nullopt;
        ::inet_ntop(AF_INET6, &in->sin6_addr, shown, sizeof shown);
        return shown;
    }
    return std::nullopt;
}

// curl calls this with the address it is about to connect to, after the name lookup, and again
// when a redirect needs a new connection. That is why the check is here and not on the text of the
// URL.
curl_socket_t openSocket(void* user, curlsocktype, curl_sockaddr* address) {
    auto* a = static_cast<Active*>(user);
    if (std::optional<std::string> local = linkLocal(&address->addr)) {
        a->refused = *local;
        return CURL_SOCKET_BAD;
    }
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// `a` must outlive the returned handle, which keeps pointers to it for the callbacks and the error
// text.
CURL* makeEasy(const CurlLibrary& curl, Active& a) {
    const HttpTransfer& t = *a.transfer;
    CURL* easy = curl.easyInit();
    if (!easy) return nullptr;
    curl.easySetopt(easy, CURLOPT_URL, t.url.c_str());
    curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // easy_setopt is variadic and cannot convert its arguments: number options need a long, hence
    // 1L and 5L, and the _LARGE one a curl_off_t.
    curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easySetopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for its time-outs, which would not suit a worker thread.
    curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, t.limits.connectTimeoutMs);
    curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, t.limits.totalTimeoutMs);
    curl.easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limits.maxBodyBytes));
    curl.easySetopt(easy, CURLOPT_USERAGENT, "linerunner");
    curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl.easySetopt(easy, CURLOPT_WRITEDATA, &a);
    curl.easySetopt(easy, CURLOPT_ERRORBUFFER, a.error);
    curl.easySetopt(easy, CURLOPT_PRIVATE, &a);
    curl.easySetopt(easy, CURLOPT_OPENSOCKETFUNCTION, openSocket);
    curl.easySetopt(easy, CURLOPT_OPENSOCKETDATA, &a);
    return easy;
}

// Must run while the handle still exists, since it asks it for the status. The size limit is
// tested first because a stop by collect otherwise looks like a plain write error.
HttpResponse finish(const CurlLibrary& curl, Active& a, CURL* easy, CURLcode code) {
    long status = 0;
    curl.easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (a.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
        HttpResponse r{HttpOutcome::DataProcessingError, status, {}, nullptr, {}};
        r.error = "the body is larger than " + std::to_string(a.transfer->limits.maxBodyBytes) + " bytes";
        return r;
    }
    // A refused address counts only when the transfer failed: curl may have gone on to another
    // address of the same host and succeeded.
    if (code != CURLE_OK && !a.refused.empty())
        return {HttpOutcome::ConnectionError,
                status,
                {},
                nullptr,
                "refused to connect to the link-local address " + a.refused};
    if (code != CURLE_OK)
        return {HttpOutcome::ConnectionError,
                status,
                {},
                nullptr,
                a.error[0] ? a.error : curl.easyStrerror(code)};
    return answeredResponse(*a.transfer, status, std::move(a.body));
}

} // namespace

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() = default;

bool HttpClient::openCurl() {
    // The outcome of the first try is kept, success in multi_ and failure in curlError_, so a
    // missing library is not looked for with each request.
    if (multi_ || !curlError_.empty()) return multi_ != nullptr;
    std::optional<CurlLibrary> curl = CurlLibrary::open(CurlLibrary::kFile, curlError_);
    if (!curl) return false;
    curl_ = std::make_unique<CurlLibrary>(*curl);
    curl_->globalInit(CURL_GLOBAL_DEFAULT);
    multi_ = curl_->multiInit();
    if (!multi_) curlError_ = "libcurl could not start";
    return multi_ != nullptr;
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Without the wake-up the join could wait until the worker's poll runs out.
    wake();
    if (worker_.joinable()) worker_.join();
    if (!curl_) return;
    curl_->multiCleanup(static_cast<CURLM*>(multi_));
    curl_->globalCleanup();
}

// The wake-up is a multi call that curl allows from another thread while the worker is polling.
void HttpClient::wake() {
    if (multi_) curl_->multiWakeup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<HttpTransfer> HttpClient::start(const std::string& url, bool picture) {
    // The transfer gets the limits as they are now; a later setLimits affects only requests
    // started after it.
    auto t = std::make_shared<HttpTransfer>(url, picture, limits_);
    ++started_;
    if (!openCurl()) {
        // As a machine without a network: the request fails, and the content it brings is missing.
        t->response.outcome = HttpOutcome::ConnectionError;
        t->response.error = curlError_;
        // This transfer was never counted in inFlight_, so it is marked done here and not through
        // finished, which would lower the count.
        t->done.store(true, std::memory_order_release);
        return t;
    }
    {
        std::lock_guard lock(mutex_);
        // Counted as soon as it is queued, so waitUntilIdle called right after start waits for it.
        // The worker thread is created by the first request that gets here.
        ++inFlight_;
        incoming_.push_back(t);
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake();
    return t;
}

// Only sets a flag; the worker ends the transfer on its next pass, and `done` is raised for it as
// well.
void HttpClient::abandon(HttpTransfer& transfer) {
    transfer.abandoned.store(true, std::memory_order_release);
    wake();
}

void HttpClient::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return inFlight_ == 0 || stopping_; });
}

void HttpClient::finished(HttpTransfer& transfer) {
    // The response must be complete before this store, which publishes it to the reader. `done` is
    // raised before the count falls, so whoever waitUntilIdle lets go finds it set.
    transfer.done.store(true, std::memory_order_release);
    {
        std::lock_guard lock(mutex_);
        --inFlight_;
    }
    finished_.notify_all();
}

void HttpClient::run() {
    const CurlLibrary& curl = *curl_;
    auto* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Active>> active;
    // The order matters: the response is written before finished publishes it, and the handle is
    // cleaned up before erase frees the Active it points to.
    auto complete = [&](CURL* easy, HttpResponse response) {
        Active& a = *active.at(easy);
        a.transfer->response = std::move(response);
        finished(*a.transfer);
        curl.multiRemoveHandle(multi, easy);
        curl.easyCleanup(easy);
        active.erase(easy);
    };
    for (;;) {
        std::vector<std::shared_ptr<HttpTransfer>> added;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            // Taking the whole queue at once keeps the lock short, so start does not wait while
            // curl works.
            added.swap(incoming_);
        }
        for (auto& t : added) {
            auto a = std::make_unique<Active>();
            a->transfer = std::move(t);
            CURL* easy = makeEasy(curl, *a);
            if (!easy) {
                a->transfer->response.outcome = HttpOutcome::ConnectionError;
                a->transfer->response.error = "could not start the request";
                finished(*a->transfer);
                continue;
            }
            curl.multiAddHandle(multi, easy);
            active.emplace(easy, std::move(a));
        }
        // Collected first because complete erases from `active`, which would break the loop over
        // it.
        std::vector<CURL*> dropped;
        for (auto& [easy, a] : active)
            if (a->transfer->abandoned.load(std::memory_order_acquire)) dropped.push_back(easy);
        for (CURL* easy : dropped)
            complete(easy, HttpResponse{HttpOutcome::ConnectionError, 0, {}, nullptr, "abandoned"});

        int running = 0;
        curl.multiPerform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl.multiInfoRead(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Both values are copied out because the message is no longer valid once complete
            // removes the handle.
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            complete(easy, finish(curl, *active.at(easy), easy, code));
        }
        // Sleeps until there is network activity, a wake-up or one second has passed. A wake-up
        // sent before the poll begins makes it return at once, so a transfer queued meanwhile is
        // not held up.
        curl.multiPoll(multi, nullptr, 0, 1000, nullptr);
    }
    // Each handle must leave the multi handle before the destructor, which is waiting in join,
    // cleans that up.
    for (auto& [easy, a] : active) {
        curl.multiRemoveHandle(multi, easy);
        curl.easyCleanup(easy);
    }
}

} // namespace lr
