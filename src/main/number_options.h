#pragma once
// Checks for the command line's numbers. A number is written out plainly and must lie in its
// option's range: "1e20", "1.5" or "-1" for a frame count, or a count too large for its type, is
// refused with a message naming the range rather than wrapped, rounded or saturated.
#include <CLI/CLI.hpp>

#include <string>

#include "platform/input/input_script.h"

namespace lr::cli {

// Frames a run may last, the last frame an input script may name.
inline constexpr long kMaxFrames = InputScript::kMaxFrame;
// The longest frame the engine plays: longer frames are cut to this.
inline constexpr double kMaxFrameTime = 1.0 / 3.0;
// The shortest frame a run may ask for: a microsecond. Anything shorter would round towards a
// frame time of 0 in the engine's single-precision clock.
inline constexpr double kMinFrameTime = 1e-6;
// The fastest display the runner stands in for, and the most a display frame may vary by.
inline constexpr double kMaxDisplayFps = 1000;
inline constexpr double kMaxDisplayJitterMs = 1000;

// A whole number in [lo, hi], in decimal digits with an optional minus sign.
CLI::Validator wholeNumber(long long lo, long long hi);
// A whole number from 0 to 2^64 - 1 (seeds).
CLI::Validator unsignedNumber();
// A finite number above 0 and at most `hi`.
CLI::Validator positiveNumber(double hi);
// A finite number from `lo` (above 0) to `hi`.
CLI::Validator numberIn(double lo, double hi);

} // namespace lr::cli
