#pragma once
// Input scripts for headless runs: one event a line, "<frame> <event> [args]" or
// "<seconds>s <event> [args]" (a time after the first tick began, counted in the tick that
// holds it); '#' starts a comment. Events: key <Space|R|A|1|2|Escape>, pointer, focus on|off,
// background on|off, reachability on|off, call <object path> <Component>.<operation> [args].
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/input.h"

namespace lr {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class InputScript {
  public:
    // The last frame a script may name, which is also the longest run: over 46 hours of game
    // time at 60 frames a second.
    static constexpr long kMaxFrame = 10'000'000;
    // The latest time a line may give: the same span at 60 frames a second.
    static constexpr double kMaxSeconds = kMaxFrame / 60.0;
    // The largest script read: 16 MiB, about a million events.
    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

    static InputScript parse(const std::string& text, const std::string& sourceName);
    // Only a plain file of at most kMaxBytes is read; anything else throws ScriptError.
    static InputScript load(const std::filesystem::path& file);

    // The input of frame `frame` (frames are numbered from 1), with the lines given by time
    // whose time falls in that frame's span when a frame lasts `tick` seconds.
    InputFrame frame(long frame, double tick = 1.0 / 60.0) const;
    long lastFrame(double tick = 1.0 / 60.0) const;
    // The lines given by time, in time order, each with its time (seconds after the first
    // frame began).
    const std::vector<std::pair<double, InputFrame>>& timed() const { return timed_; }

  private:
    std::map<long, InputFrame> frames_;
    std::vector<std::pair<double, InputFrame>> timed_;
};

} // namespace lr
