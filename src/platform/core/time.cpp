/*
 * Advances the frame clocks and returns them to their starting state.
 */
#include "platform/core/time.h"

#include "platform/core/math.h"

namespace lr {

// At scale 0 a fixed step lasts 0 seconds; at any other scale it stays 0.02.
float Time::deltaTime() { return inFixedStep_ ? fixedDeltaTime * (timeScale_ > 0 ? 1.0f : 0.0f) : dt_; }

void Time::beginFrame(float unscaledDt) {
    // A one-second stall counts as 1/3 of a second, before scaling.
    unscaledDt_ = clampf(unscaledDt, 0.0f, maximumDeltaTime);
    dt_ = unscaledDt_ * timeScale_;
    time_ += dt_;
    unscaledTime_ += unscaledDt_;
    ++frameCount_;
}

void Time::reset() {
    unscaledDt_ = dt_ = 0;
    timeScale_ = 1;
    time_ = unscaledTime_ = 0;
    frameCount_ = 0;
    inFixedStep_ = false;
    displayCounts_ = false;
    drawnFrames_ = 0;
}

} // namespace lr
