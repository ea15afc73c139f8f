#pragma once
// Timed routines: a behaviour's coroutine that waits on game time between its steps.
//   Routine Fade() { alpha = 1; co_await WaitForSeconds{0.5f}; alpha = 0; }
//   StartCoroutine(Fade());
#include <atomic>
#include <coroutine>
#include <exception>
#include <utility>

namespace lr {

class Routine {
  public:
    struct promise_type {
        double resumeAt = 0;  // game time at which the routine goes on
        long resumeFrame = 0; // and never in the frame that suspended it
        // Set while the routine waits for work on another thread (a web request): it goes on
        // in the first routine step that sees the flag raised.
        const std::atomic<bool>* until = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool done() const { return !h_ || h_.done(); }
    bool due(double time, long frame) const {
        if (!h_ || h_.done()) return false;
        const promise_type& p = h_.promise();
        if (p.until) return p.until->load(std::memory_order_acquire);
        return time >= p.resumeAt && frame >= p.resumeFrame;
    }
    void resume() {
        if (!done()) h_.resume();
    }

  private:
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    std::coroutine_handle<promise_type> h_;
};

// Waits the given seconds of game time (which stands still at time scale 0).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

} // namespace lr
