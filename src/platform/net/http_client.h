#pragma once
// HTTP GET on libcurl, off the main thread; libcurl is loaded with the first request
// (curl_library.h), and a machine without it fails every request as one without a network. One worker thread
// drives every transfer; the main thread only starts transfers and reads a finished one's response, so no
// frame ever waits on the network. A transfer is finished when `done` is raised; its response is complete
// then.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/texture.h"

namespace lr {

struct CurlLibrary;

// What a request may cost. A server that is slow, sends too much or claims a huge picture
// ends the request with an error; the player loses only that content.
struct HttpLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    std::size_t maxBodyBytes = 8u << 20;
    long long maxPixels = 4096LL * 4096LL; // pictures: width x height the header may claim
};

enum class HttpOutcome { Pending, Success, ConnectionError, ProtocolError, DataProcessingError };

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Pending;
    long status = 0;                  // the HTTP status, 0 when none came
    std::string body;                 // the whole body on success (bad UTF-8 replaced), else empty
    std::shared_ptr<Texture> picture; // decoded, for picture requests that succeeded
    std::string error;                // why it failed, for the log
};

class HttpTransfer {
  public:
    HttpTransfer(std::string url, bool picture, HttpLimits limits)
        : url(std::move(url)), picture(picture), limits(limits) {}
    const std::string url;
    const bool picture; // decode the body as a picture (on the worker)
    const HttpLimits limits;

    std::atomic<bool> done{false};
    std::atomic<bool> abandoned{false}; // nobody waits any more: the worker drops it
    HttpResponse response;              // written by the worker before `done`; read after it
};

class HttpClient {
  public:
    static HttpClient& instance();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET; only http and https addresses are fetched. Without libcurl the transfer is
    // done at once, failed with a ConnectionError that says why.
    std::shared_ptr<HttpTransfer> start(const std::string& url, bool picture);
    // The worker lets go of a transfer nobody waits for.
    void abandon(HttpTransfer& transfer);

    const HttpLimits& limits() const { return limits_; }
    void setLimits(const HttpLimits& limits) { limits_ = limits; }
    // Requests started since the process began (the runner's `requests` watch).
    long startedCount() const { return started_; }
    // Blocks until no transfer is in flight (each ends by its time-outs at the latest). The
    // headless runner calls it before each frame, so a request completes in the frame after
    // the one that sent it and a run against the same server prints the same bytes.
    void waitUntilIdle();

  private:
    HttpClient();
    bool openCurl(); // loads libcurl and starts its multi handle, once; false when it cannot
    void run();
    void wake();
    void finished(HttpTransfer& transfer);

    HttpLimits limits_;
    long started_ = 0;
    std::mutex mutex_;
    std::condition_variable finished_;
    int inFlight_ = 0;
    std::vector<std::shared_ptr<HttpTransfer>> incoming_;
    bool stopping_ = false;
    std::unique_ptr<CurlLibrary> curl_;
    std::string curlError_; // why libcurl could not be used, once that is known
    void* multi_ = nullptr; // CURLM, kept out of this header
    std::thread worker_;
};

} // namespace lr
