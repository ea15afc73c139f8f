#pragma once
// Keeps the libraries' own chatter off the player's terminal. SDL's log and ALSA's error lines
// (one for every sound card it probes and cannot open) are handed to `note`, which keeps them in
// the log file; OpenAL Soft and Mesa's EGL have no hook and are told through the environment
// variables they read when they start (a value the user set is left alone). Call it before SDL
// or OpenAL start, and keep it while the session lasts: once it is gone, their lines are dropped.
#include <functional>
#include <string_view>

namespace lr {

class QuietLibraries {
  public:
    explicit QuietLibraries(std::function<void(std::string_view)> note);
    ~QuietLibraries();
    QuietLibraries(const QuietLibraries&) = delete;
    QuietLibraries& operator=(const QuietLibraries&) = delete;
};

} // namespace lr
