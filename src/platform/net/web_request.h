#pragma once
// A web request as components use it: made on the main thread, sent, and awaited in a timed
// routine, which goes on in the first frame after the request completes.
//   WebRequest req = WebRequest::Get(url);
//   co_await req.SendWebRequest();
//   label->text = req.text();
// A failed request (no connection, a time-out, a status outside 2xx, a body over the limit, a
// picture that does not decode) yields the empty text and no picture, and writes one warning
// with the reason to the log when the routine resumes.
#include <coroutine>
#include <memory>
#include <string>

#include "platform/net/http_client.h"
#include "platform/scene/routine.h"

namespace lr {

class WebRequest {
  public:
    // `address` is a whole http or https address or a path under the online base.
    static WebRequest Get(const std::string& address);
    static WebRequest GetTexture(const std::string& address);

    WebRequest(WebRequest&&) noexcept = default;
    WebRequest& operator=(WebRequest&&) noexcept;
    ~WebRequest(); // a request still in flight is abandoned

    struct Send {
        WebRequest& request;
        bool await_ready() const noexcept { return request.isDone(); }
        void await_suspend(std::coroutine_handle<Routine::promise_type> h);
        void await_resume();
        std::coroutine_handle<Routine::promise_type> handle{};
    };
    // Starts the request (once) and waits for it.
    Send SendWebRequest();

    const std::string& url() const { return address_; }
    bool isDone() const;
    bool failed() const;
    const std::string& error() const;
    long responseCode() const;
    // The body as text; empty unless the request succeeded.
    const std::string& text() const;
    // The decoded picture of a GetTexture request; null unless it succeeded.
    std::shared_ptr<Texture> texture() const;

  private:
    WebRequest(std::string address, bool picture) : address_(std::move(address)), picture_(picture) {}
    void start();
    void release();

    std::string address_;
    bool picture_ = false;
    bool sent_ = false;
    bool reported_ = false;
    std::string refused_; // why the address was not fetched at all
    std::shared_ptr<HttpTransfer> transfer_;
};

} // namespace lr
