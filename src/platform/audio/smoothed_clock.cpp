#include "platform/audio/smoothed_clock.h"

#include <algorithm>
#include <cmath>

namespace lr {
namespace {

double wrap(double time, double length) {
    double wrapped = std::fmod(time, length);
    return wrapped < 0 ? wrapped + length : wrapped;
}

} // namespace

void SmoothedClock::reset(double time, double deviceTime) {
    time_ = time;
    lastRead_ = deviceTime;
    gap_ = 0;
}

void SmoothedClock::advance(double dt, double pitch, double deviceTime, double length, bool loop) {
    time_ += dt * pitch;
    if (length > 0) time_ = loop ? wrap(time_, length) : std::min(time_, length);
    if (deviceTime == lastRead_) return;
    lastRead_ = deviceTime;

    // The device mixed at some moment since the last frame (or since its last period, if it mixes
    // more often): on average half of that ago, and the song has moved on by as much.
    const double heard = deviceTime + 0.5 * std::min(dt, mixPeriod_) * pitch;
    double gap = heard - time_;
    if (loop && length > 0) gap = wrap(gap + 0.5 * length, length) - 0.5 * length;
    if (std::fabs(gap) > snapDistance) {
        time_ = heard;
        gap_ = 0;
    } else {
        gap_ = gap;
        time_ += gap * correction;
    }
    if (length > 0) time_ = loop ? wrap(time_, length) : std::min(time_, length);
}

} // namespace lr
