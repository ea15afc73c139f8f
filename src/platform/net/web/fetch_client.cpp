// The HTTP client of the web build: the browser's fetch through emscripten_fetch, in place of
// libcurl and its worker thread. The browser runs every transfer itself and calls back on the
// main thread between frames, so a transfer is done in some later frame and no frame waits. The
// browser follows redirects and applies its own origin rules; the body limit and the picture
// budget are ours, as on the desktop.
#include <cstring>
#include <emscripten.h>
#include <emscripten/fetch.h>

#include "platform/net/http_client.h"
#include "platform/net/http_outcome.h"

namespace lr {

// The desktop client's libcurl table, which the browser build never fills.
struct CurlLibrary {};

namespace {

struct Pending {
    std::shared_ptr<HttpTransfer> transfer;
};

void complete(emscripten_fetch_t* fetch, HttpResponse response) {
    auto* pending = static_cast<Pending*>(fetch->userData);
    HttpTransfer& t = *pending->transfer;
    if (!t.abandoned.load(std::memory_order_acquire)) t.response = std::move(response);
    t.done.store(true, std::memory_order_release);
    delete pending;
    emscripten_fetch_close(fetch);
}

void answered(emscripten_fetch_t* fetch) {
    const HttpTransfer& t = *static_cast<Pending*>(fetch->userData)->transfer;
    if (fetch->numBytes > t.limits.maxBodyBytes) {
        HttpResponse r{HttpOutcome::DataProcessingError, fetch->status, {}, nullptr, {}};
        r.error = "the body is larger than " + std::to_string(t.limits.maxBodyBytes) + " bytes";
        return complete(fetch, std::move(r));
    }
    std::string body(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    complete(fetch, answeredResponse(t, fetch->status, std::move(body)));
}

void failed(emscripten_fetch_t* fetch) {
    // A status means the server answered (an error page); none means the network failed.
    if (fetch->status != 0) return answered(fetch);
    complete(fetch,
             {HttpOutcome::ConnectionError, 0, {}, nullptr, "the browser could not fetch the address"});
}

// Node, where the runner is tested, has no browser fetch: it is a machine without a network.
bool browserCanFetch() {
    return EM_ASM_INT({ return typeof XMLHttpRequest == 'undefined' ? 0 : 1; }) != 0;
}

} // namespace

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() = default;
HttpClient::~HttpClient() = default;

std::shared_ptr<HttpTransfer> HttpClient::start(const std::string& url, bool picture) {
    auto t = std::make_shared<HttpTransfer>(url, picture, limits_);
    ++started_;
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web || !browserCanFetch()) {
        t->response.outcome = HttpOutcome::ConnectionError;
        t->response.error = web ? "no network in this build" : "only http and https addresses are fetched";
        t->done.store(true, std::memory_order_release);
        return t;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(limits_.totalTimeoutMs);
    attr.onsuccess = answered;
    attr.onerror = failed;
    attr.userData = new Pending{t};
    emscripten_fetch(&attr, url.c_str());
    return t;
}

void HttpClient::abandon(HttpTransfer& transfer) {
    transfer.abandoned.store(true, std::memory_order_release);
}

// Nothing to wait for: the browser completes transfers between frames, on its own loop.
void HttpClient::waitUntilIdle() {}

} // namespace lr
