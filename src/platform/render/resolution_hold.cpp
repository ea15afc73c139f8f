#include "platform/render/resolution_hold.h"

#include <algorithm>
#include <cmath>

namespace lr {

void ResolutionHold::step(float by, float lowest, float highest) {
    // Scales sit on whole steps below the level's own, so a step down and back up returns to it.
    const float steps = std::round((highest - scale_) / kStep) - by;
    scale_ = std::clamp(highest - steps * kStep, lowest, highest);
    elapsed_ = 0, frames_ = 0, held_ = 0;
}

void ResolutionHold::frame(double seconds, double displayPeriod, float lowest, float highest) {
    lowest = std::min(lowest, highest);
    if (scale_ < 0) scale_ = highest;
    scale_ = std::clamp(scale_, lowest, highest);
    if (!(seconds > 0) || !(displayPeriod > 0)) return;
    elapsed_ += seconds, ++frames_;
    if (elapsed_ < kWindow) return;

    const double window = elapsed_, mean = elapsed_ / static_cast<double>(frames_);
    elapsed_ = 0, frames_ = 0;
    if (mean > displayPeriod / 0.95) {
        // A step up that could not hold the rate waits longer before the next try.
        if (probing_) probeAfter_ = std::min(probeAfter_ * 2, kLongestProbe);
        probing_ = false;
        step(-1, lowest, highest);
    } else if (scale_ < highest && mean < displayPeriod * 0.75) {
        probing_ = false;
        step(1, lowest, highest);
    } else {
        probing_ = false;
        held_ += window;
        if (scale_ < highest && held_ >= probeAfter_) {
            probing_ = true;
            step(1, lowest, highest);
        }
    }
}

} // namespace lr
