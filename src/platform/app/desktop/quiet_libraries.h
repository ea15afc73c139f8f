#pragma once
// Keeps the libraries' own chatter off the player's terminal. SDL's log and ALSA's error lines
// (one for every sound card it probes and cannot open) are handed to `note`, which keeps them in
// the log file; OpenAL Soft and Mesa's EGL have no hook and are told through the environment
// variables they read when they start (a value the user set is left alone). Call it before SDL
// or OpenAL start.
#include <functional>
#include <string_view>

namespace lr {

void quietLibraries(std::function<void(std::string_view)> note);

} // namespace lr
