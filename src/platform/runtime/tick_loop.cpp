#include "platform/runtime/tick_loop.h"

#include <algorithm>
#include <cmath>

namespace lr {

TickLoop::TickLoop(double tick) : tick_(tick) {}

long TickLoop::tickAt(double time) const {
    if (time < 0) return 1;
    return static_cast<long>(std::floor(time / tick_)) + 1;
}

void TickLoop::setOffset(double seconds) {
    offset_ = seconds;
    hold_ = std::max(0.0, seconds);
}

void TickLoop::add(double time, const InputFrame& input) {
    const double placed = time - skipped_ - offset_;
    InputFrame stamped = input;
    if (stamped.pressed()) stamped.pressTime = placed;
    pending_.emplace(placed, Pending{std::move(stamped), false});
}

int TickLoop::due(double now, double maxBehind) {
    const double local = now - skipped_ - hold_;
    const long ended = static_cast<long>(std::floor(local / tick_));
    long count = std::max(0L, ended - ticksRun_);
    const long most = std::max(1L, static_cast<long>(std::floor(maxBehind / tick_ + 1e-9)));
    if (count > most) {
        // The stall's ticks beyond the cap are given up: the timeline moves on by as much, so the
        // last tick that runs ends now. Input made in the span given up moves with it; it then
        // lies in ticks that have run and counts in the next ones to run, in its order.
        const double gap = static_cast<double>(count - most) * tick_;
        const double kept = static_cast<double>(ticksRun_ + most) * tick_;
        skipped_ += gap;
        std::multimap<double, Pending> moved;
        for (auto& [time, pending] : pending_)
            if (time >= kept)
                moved.emplace(kept, Pending{std::move(pending.input), true});
            else
                moved.emplace(time, std::move(pending));
        pending_ = std::move(moved);
        count = most;
    }
    return static_cast<int>(count);
}

InputFrame TickLoop::next() {
    ++ticksRun_;
    InputFrame in;
    in.pointerPosition = pointer_;
    // Input placed in this tick all counts here, two presses as one. A press placed in a tick
    // that has run already is late: one such press a tick, so that none is lost.
    bool lateTaken = false;
    auto it = pending_.begin();
    for (; it != pending_.end() && tickAt(it->first) <= ticksRun_; ++it) {
        const Pending& p = it->second;
        if (p.input.pressed()) {
            if (lateTaken) break;
            lateTaken = p.late || tickAt(it->first) < ticksRun_;
        }
        in.add(p.input);
        pointer_ = p.input.pointerPosition;
    }
    pending_.erase(pending_.begin(), it);
    return in;
}

void TickLoop::follow(double gap) {
    // A twentieth of the gap a drawn frame: a device whose clock runs a little fast or slow is
    // followed within a second, and the step of one read never shows.
    constexpr double kShare = 0.05;
    skipped_ -= std::clamp(gap, -tick_, tick_) * kShare;
}

float TickLoop::blend(double now) const {
    const double past = (now - skipped_ - hold_) / tick_ - static_cast<double>(ticksRun_);
    return static_cast<float>(std::clamp(past, 0.0, 1.0));
}

} // namespace lr
