#pragma once
// The player's calibrated timing: how many milliseconds their presses come late by (negative:
// early), stored in the preference store. The window shifts every press by it before placing it
// on a tick; the timing screen measures and stores it.
namespace lr {

inline constexpr const char* kTimingOffsetKey = "timingOffset";
inline constexpr int kMaxTimingOffsetMs = 300;

} // namespace lr
