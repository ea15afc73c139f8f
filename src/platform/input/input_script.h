#pragma once
// Input scripts for headless runs: one event a line, "<frame> <event> [args]"; '#' starts a
// comment. Events: key <Space|R|A|1|2|Escape>, pointer, focus on|off, background on|off,
// reachability on|off, call <object path> <Component>.<operation> [args].
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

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
    // The largest script read: 16 MiB, about a million events.
    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

    static InputScript parse(const std::string& text, const std::string& sourceName);
    // Only a plain file of at most kMaxBytes is read; anything else throws ScriptError.
    static InputScript load(const std::filesystem::path& file);

    // The input of frame `frame` (frames are numbered from 1).
    InputFrame frame(long frame) const;
    long lastFrame() const { return frames_.empty() ? 0 : frames_.rbegin()->first; }

  private:
    std::map<long, InputFrame> frames_;
};

} // namespace lr
