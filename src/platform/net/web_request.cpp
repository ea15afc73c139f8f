/*
 * Carries one web request from address to result. start() resolves the address and either gets a
 * shared HttpTransfer from HttpClient or stores a refusal; the accessors then read the transfer,
 * but only once its done flag is set. A sent request with no transfer therefore means a refused
 * one, and counts as both done and failed.
 */
#include "platform/net/web_request.h"

#include "platform/core/log.h"
#include "platform/net/online_base.h"

namespace lr {
namespace {
// Some accessors return references, so their empty answer needs storage that outlives the call.
const std::string kEmpty;
}

WebRequest WebRequest::Get(const std::string& address) { return WebRequest(address, false); }
WebRequest WebRequest::GetTexture(const std::string& address) { return WebRequest(address, true); }

WebRequest& WebRequest::operator=(WebRequest&& o) noexcept {
    if (this != &o) {
        release();
        address_ = std::move(o.address_);
        picture_ = o.picture_;
        sent_ = o.sent_;
        reported_ = o.reported_;
        refused_ = std::move(o.refused_);
        transfer_ = std::move(o.transfer_);
    }
    return *this;
}

WebRequest::~WebRequest() { release(); }

void WebRequest::release() {
    if (transfer_ && !transfer_->done.load(std::memory_order_acquire))
        HttpClient::instance().abandon(*transfer_);
    transfer_.reset();
}

void WebRequest::start() {
    if (sent_) return;
    sent_ = true;
    std::string why;
    if (auto url = OnlineBase::resolve(address_, &why))
        transfer_ = HttpClient::instance().start(*url, picture_);
    else
        refused_ = why.empty() ? "not fetched" : why;
}

WebRequest::Send WebRequest::SendWebRequest() {
    start();
    return Send{*this};
}

void WebRequest::Send::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    handle = h;
    // transfer_ is not null here, because await_ready() lets refused requests through without
    // suspending. Send refers to the request and the routine to the transfer's flag, so the
    // request must stay in place and alive while it is awaited.
    h.promise().until = &request.transfer_->done;
}

void WebRequest::Send::await_resume() {
    // handle is set only if the routine suspended; clearing until leaves no pointer to a flag that
    // may go away with the transfer.
    if (handle) handle.promise().until = nullptr;
    if (request.failed() && !request.reported_) {
        request.reported_ = true;
        const std::string& where = request.transfer_ ? request.transfer_->url : request.address_;
        const std::string line = "web request to '" + where + "' failed: " + request.error();
        // A game built without an online base is offline by choice, not by a fault: the
        // player's terminal stays quiet about it (the log file still has the line).
        const bool offlineByChoice = !request.transfer_ && !OnlineBase::isSet() && !isWebAddress(where);
        if (offlineByChoice)
            Log::info(line);
        else
            Log::warning(line);
    }
}

bool WebRequest::isDone() const {
    if (!sent_) return false;
    // The acquire load makes the response written before done was set visible here, and the
    // accessors rely on that.
    return !transfer_ || transfer_->done.load(std::memory_order_acquire);
}

bool WebRequest::failed() const {
    if (!isDone()) return false;
    return !transfer_ || transfer_->response.outcome != HttpOutcome::Success;
}

const std::string& WebRequest::error() const {
    if (!isDone()) return kEmpty;
    return transfer_ ? transfer_->response.error : refused_;
}

long WebRequest::responseCode() const { return isDone() && transfer_ ? transfer_->response.status : 0; }

const std::string& WebRequest::text() const {
    return isDone() && transfer_ ? transfer_->response.body : kEmpty;
}

std::shared_ptr<Texture> WebRequest::texture() const {
    return isDone() && transfer_ ? transfer_->response.picture : nullptr;
}

} // namespace lr
